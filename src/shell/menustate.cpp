/*
 * Turns the menu rules into one visible and one enabled flag per item. EvaluateMenu builds a
 * short-lived MenuEvaluation whose Run settles the shown rules, then tidies the tree, then settles
 * the enabled states. Rules reach other items through Refs, which calls back into the evaluation,
 * so answers are worked out on demand and cached under a Mark. The order of the stages matters:
 * the enabled stage reads visibility that is final only after separators and submenus have been
 * tidied.
 */
#include "shell/menustate.h"

TMenuState::TMenuState(const TMenuDefinition &definition)
    : m_names(definition.NameIndex()), m_visible(definition.Count(), false),
      m_enabled(definition.Count(), false)
{}

namespace {

// Open is the start value of an item, Busy holds while its rule runs, and Done means the cached
// answer may be read. Meeting Busy again means that a rule has come back to itself.
enum class Mark : char
{
    Open,
    Busy,
    Done
};

class MenuEvaluation
{
public:
    MenuEvaluation(const TMenuDefinition &def, TMenuRuleContext &context, const TMenuState &previous,
                   bool withAccounting)
        : m_def(def), m_context(context), m_previous(previous), m_withAccounting(withAccounting),
          m_n(def.Count()), m_shown(m_n, false), m_shownMark(m_n, Mark::Open), m_enabled1(m_n, false),
          m_enabled1Mark(m_n, Mark::Open), m_visible(m_n, false), m_enabled(m_n, false),
          m_enabledMark(m_n, Mark::Open)
    {}

    TMenuState Run()
    {
        for (int i = 0; i < m_n; ++i)
            shown(i);
        // The tidy steps change m_visible only; m_shown keeps the raw answers of the rules.
        m_visible = m_shown;
        tidyLevel(m_def.TopLevel());
        for (int i : m_def.TopLevel())
            hideBelowHidden(i, m_visible.at(i));
        for (int i = 0; i < m_n; ++i)
            finalEnabled(i);

        TMenuState state(m_def);
        for (int i = 0; i < m_n; ++i) {
            state.SetVisible(i, m_visible.at(i));
            state.SetEnabled(i, m_enabled.at(i));
        }
        return state;
    }

private:
    // The answers a rule of item `m_item` gets about other items.
    class Refs : public TMenuItemRefs
    {
    public:
        // afterTidy picks the source of the answers: false evaluates the raw rules on demand, true
        // reads m_visible, which must be final by then.
        Refs(MenuEvaluation &ev, int item, bool afterTidy) : m_ev(ev), m_item(item), m_afterTidy(afterTidy) {}
        bool ItemShown(const QString &name) override
        {
            const int i = m_ev.indexOf(name);
            return m_afterTidy ? m_ev.m_visible.at(i) : m_ev.shown(i);
        }
        bool ItemEnabled(const QString &name) override
        {
            const int i = m_ev.indexOf(name);
            return m_afterTidy ? m_ev.finalEnabled(i) : m_ev.enabledDuringRules(i);
        }
        bool BelowShown() override
        {
            for (int d : m_ev.m_def.Descendants(m_item)) {
                if (m_ev.m_def.Item(d).IsCountedLeaf() &&
                    (m_afterTidy ? m_ev.m_visible.at(d) : m_ev.shown(d)))
                    return true;
            }
            return false;
        }

    private:
        MenuEvaluation &m_ev;
        int m_item;
        bool m_afterTidy;
    };

    int indexOf(const QString &name) const
    {
        const int i = m_def.IndexOf(name);
        // This message does not start with "menu item ", so evaluate() adds the item whose rule
        // holds the unknown name.
        if (i < 0)
            throw EMenuRuleError(QStringLiteral("a rule names the unknown menu item %1").arg(name));
        return i;
    }

    // A rule that reads other items can answer differently after tidying, so finalEnabled must not
    // reuse its earlier answer.
    static bool readsItems(const TMenuRule &rule)
    {
        QStringList shown, enabled;
        rule.CollectItemRefs(&shown, &enabled);
        return !shown.isEmpty() || !enabled.isEmpty() || rule.UsesBelowShown();
    }

    bool kept(int i) const { return !m_withAccounting && m_def.InAccountingScope(i); }

    bool evaluate(int i, const TMenuRule &rule, const char *column, bool afterTidy)
    {
        Refs refs(*this, i, afterTidy);
        try {
            return rule.Evaluate(m_context, &refs);
        } catch (const EMenuRuleError &e) {
            // Name the item once, at the innermost rule that failed.
            if (e.Message().startsWith(QLatin1String("menu item ")))
                throw;
            throw EMenuRuleError(QStringLiteral("menu item %1, %2 rule: %3")
                                     .arg(m_def.Item(i).name, QLatin1String(column), e.Message()));
        }
    }

    // The message starts with "menu item ", so evaluate() passes it up unchanged through the outer
    // rules.
    [[noreturn]] void cycle(int i, const char *what)
    {
        throw EMenuRuleError(QStringLiteral("menu item %1: its %2 rule depends on itself")
                                 .arg(m_def.Item(i).name, QLatin1String(what)));
    }

    bool shown(int i)
    {
        if (m_shownMark.at(i) == Mark::Done)
            return m_shown.at(i);
        if (m_shownMark.at(i) == Mark::Busy)
            cycle(i, "shown");
        // Set before the rule runs: if A's rule asks for B shown and B's rule for A shown, the
        // second call for A finds Busy and raises instead of recursing without end.
        m_shownMark[i] = Mark::Busy;
        const bool value = kept(i) ? m_previous.Visible(i) : evaluate(i, m_def.Item(i).shown, "shown", false);
        m_shown[i] = value;
        m_shownMark[i] = Mark::Done;
        return value;
    }

    // `X` enabled while the shown rules run: X's own enabled rule, else X's shown state.
    bool enabledDuringRules(int i)
    {
        if (m_enabled1Mark.at(i) == Mark::Done)
            return m_enabled1.at(i);
        if (m_enabled1Mark.at(i) == Mark::Busy)
            cycle(i, "enabled");
        m_enabled1Mark[i] = Mark::Busy;
        const TMenuItemDef &item = m_def.Item(i);
        bool value;
        if (kept(i))
            value = m_previous.Enabled(i);
        else if (item.enabled.IsEmpty())
            value = shown(i);
        else
            value = evaluate(i, item.enabled, "enabled", false);
        m_enabled1[i] = value;
        m_enabled1Mark[i] = Mark::Done;
        return value;
    }

    bool finalEnabled(int i)
    {
        if (m_enabledMark.at(i) == Mark::Done)
            return m_enabled.at(i);
        if (m_enabledMark.at(i) == Mark::Busy)
            cycle(i, "enabled");
        m_enabledMark[i] = Mark::Busy;
        const TMenuItemDef &item = m_def.Item(i);
        bool value;
        // A kept item follows its tidied visibility here, while enabledDuringRules takes its
        // enabled state from the previous run.
        if (kept(i) || item.enabled.IsEmpty())
            value = m_visible.at(i);
        else if (m_enabled1Mark.at(i) == Mark::Done && !readsItems(item.enabled))
            value = m_enabled1.at(i); // the same answer: a rule is not asked twice
        else
            value = evaluate(i, item.enabled, "enabled", true);
        m_enabled[i] = value;
        m_enabledMark[i] = Mark::Done;
        return value;
    }

    // count holds the visible non-separators since the last separator. For separator, A,
    // separator, separator, hidden B: the first separator finds 0 and goes, the second finds 1 and
    // stays, the third finds 0 and goes. Nothing visible follows the second, so the check after
    // the loop hides it too and only A remains.
    void tidyLevel(const QList<int> &level)
    {
        int count = 0;
        int lastSeparator = -1;
        for (int i : level) {
            const TMenuItemDef &item = m_def.Item(i);
            if (item.IsSeparator()) {
                if (!m_visible.at(i))
                    continue; // hidden by its own rule: not a separator of this level
                m_visible[i] = count > 0;
                if (m_visible.at(i))
                    lastSeparator = i;
                count = 0;
                continue;
            }
            if (!m_visible.at(i))
                continue;
            if (item.HasSubItems()) {
                // Children come first, because the submenu's own visibility depends on what is
                // left of them and must be settled before count is raised. A submenu hidden by its
                // own rule is skipped above, so its children keep their raw states until
                // hideBelowHidden clears them.
                tidyLevel(item.children);
                bool any = false;
                for (int c : item.children)
                    any = any || m_visible.at(c);
                m_visible[i] = any;
            }
            if (m_visible.at(i))
                ++count;
        }
        if (lastSeparator >= 0 && count == 0)
            m_visible[lastSeparator] = false;
    }

    void hideBelowHidden(int i, bool parentVisible)
    {
        if (!parentVisible)
            m_visible[i] = false;
        for (int c : m_def.Item(i).children)
            hideBelowHidden(c, m_visible.at(i));
    }

    const TMenuDefinition &m_def;
    TMenuRuleContext &m_context;
    const TMenuState &m_previous;
    const bool m_withAccounting;
    // Declared before the lists because their initialisers use it and members are initialised in
    // declaration order.
    const int m_n;
    QList<bool> m_shown;
    QList<Mark> m_shownMark;
    QList<bool> m_enabled1;
    QList<Mark> m_enabled1Mark;
    QList<bool> m_visible;
    QList<bool> m_enabled;
    QList<Mark> m_enabledMark;
};

} // namespace

TMenuState EvaluateMenu(const TMenuDefinition &definition, TMenuRuleContext &context,
                        const TMenuState &previous, bool withAccounting)
{
    // The result is a separate state, so a caller may assign it over the one passed as previous.
    MenuEvaluation evaluation(definition, context, previous, withAccounting);
    return evaluation.Run();
}
