#pragma once
// Builds the real main menu from the menu definition and shows an evaluated state on
// it. Every item becomes a TZMenuItem (object name = item name, caption through the
// language link with the item's text id; no translation for text id 0); a separator
// becomes a separator action with the item's name; an item with sub-items gets its
// TZPopupMenu. A click on a command item calls the handler with the item's definition
// (the main window runs the command through TModuleOpeners).
//
//     auto def = std::make_shared<const TMenuDefinition>(TMenuDefinition::FromResources());
//     TMainMenuBuilder builder(def);
//     builder.Build(menuQiro, [this](const TMenuItemDef &item) { TModuleOpeners::Run(this, item.command); });
//     state = EvaluateMenu(*def, context, state, false);
//     builder.Apply(state);

#include "shell/menudefinition.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class TZMainMenu;
class TZPopupMenu;
class TMenuState;

class TMainMenuBuilder
{
public:
    using ClickHandler = std::function<void(const TMenuItemDef &item)>;

    explicit TMainMenuBuilder(std::shared_ptr<const TMenuDefinition> definition);

    const TMenuDefinition &Definition() const { return *m_definition; }

    // Adds the whole tree to menuBar (meant for an empty bar; call once). The actions
    // belong to the menus they are in. The click handlers keep the definition alive, so
    // the builder may go before the menu.
    void Build(TZMainMenu *menuBar, ClickHandler onClick);

    // Shows state: visible and enabled of every action (of a submenu: its menu action).
    void Apply(const TMenuState &state) const;

    // The action of an item (a TZMenuItem, or a plain QAction for a separator);
    // nullptr for an unknown name or once the menu is gone.
    QAction *Action(const QString &name) const;
    // The menu level of an item with sub-items; nullptr otherwise.
    TZPopupMenu *SubMenu(const QString &name) const;

    // Replaces an item's caption and text id (0: the caption is shown untranslated),
    // as the checklist search and the proofreading switch need.
    void SetCaption(const QString &name, const QString &caption, int textId) const;

private:
    std::shared_ptr<const TMenuDefinition> m_definition;
    QList<QPointer<QAction>> m_actions; // by item index
};
