#pragma once
// Which items of the main menu a user sees and may click: the rules of the menu
// definition evaluated against the session, then tidied.
//
// One run (EvaluateMenu):
//  1. Every shown rule is evaluated once; a rule that names another item (`X` shown,
//     `X` enabled, "an item below it is shown") has that item's rule evaluated first.
//     `X` enabled read here is X's own enabled rule (or X's shown state when X has
//     none). "an item below it is shown": some item below without sub-items, with a
//     caption other than "" and "-", is shown.
//  2. Tidy, depth first over the whole menu: a separator shows only with a visible
//     item between it and the previous shown separator (or the start of the level);
//     the last one hides when nothing visible follows; a submenu with no visible item
//     hides. A separator whose own rule hides it stays hidden and does not count.
//     Everything below a hidden item is hidden too.
//  3. Enabled = visible for every item; then the enabled rules, reading the final
//     states (`X` shown is X's final visibility).
//
// The accounting menu (`konyveles` and everything below it) is decided only when the
// caller asks for it (the menu creation after login). In any other run its items keep
// the visibility of the previous run (hidden before the first accounting run) and are
// enabled exactly when visible; rules of other items that name them read those kept
// states.

#include "shell/menudefinition.h"
#include "shell/menurules.h"

#include <QHash>
#include <QList>
#include <QString>

class TMenuState
{
public:
    // An empty state: every item hidden and disabled.
    TMenuState() = default;
    explicit TMenuState(const TMenuDefinition &definition);

    int Count() const { return int(m_visible.size()); }
    bool Visible(int index) const { return index >= 0 && index < m_visible.size() && m_visible.at(index); }
    bool Enabled(int index) const { return index >= 0 && index < m_enabled.size() && m_enabled.at(index); }
    // By item name; false for an unknown name.
    bool Visible(const QString &name) const { return Visible(m_names.value(name, -1)); }
    bool Enabled(const QString &name) const { return Enabled(m_names.value(name, -1)); }

    void SetVisible(int index, bool value) { m_visible[index] = value; }
    void SetEnabled(int index, bool value) { m_enabled[index] = value; }

private:
    QHash<QString, int> m_names; // shared with the definition
    QList<bool> m_visible;
    QList<bool> m_enabled;
};

// Runs the rules of definition against context. previous is the state of the last
// run (an empty TMenuState before the first); withAccounting also decides the
// accounting menu. Raises EMenuRuleError for rules that depend on themselves (the
// loader already rejects those) or that cannot be evaluated; errors of the context
// pass through.
TMenuState EvaluateMenu(const TMenuDefinition &definition, TMenuRuleContext &context,
                        const TMenuState &previous, bool withAccounting);
