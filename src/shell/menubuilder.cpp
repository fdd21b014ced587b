/*
 * Turns the flat item list of the definition into nested menus and later pushes evaluated states
 * onto the actions. Build walks the tree level by level and files each action under its item's
 * index. Apply, Action, SubMenu and SetCaption all find their action through that index, so they
 * have nothing to work on until Build has run.
 */
#include "shell/menubuilder.h"

#include "controls/zmenus.h"
#include "shell/menustate.h"

TMainMenuBuilder::TMainMenuBuilder(std::shared_ptr<const TMenuDefinition> definition)
    : m_definition(std::move(definition))
{
    // A null definition becomes an empty one, so the other methods can dereference m_definition
    // without a test.
    if (!m_definition)
        m_definition = std::make_shared<const TMenuDefinition>();
}

void TMainMenuBuilder::Build(TZMainMenu *menuBar, ClickHandler onClick)
{
    const TMenuDefinition &def = *m_definition;
    m_actions = QList<QPointer<QAction>>(def.Count());
    // All click connections share this one handler; each holds its own reference, so it outlives
    // this call.
    auto handler = std::make_shared<const ClickHandler>(std::move(onClick));
    const std::shared_ptr<const TMenuDefinition> keep = m_definition;

    std::function<void(QWidget *, const QList<int> &)> addLevel = [&](QWidget *container,
                                                                      const QList<int> &level) {
        for (int i : level) {
            const TMenuItemDef &item = def.Item(i);
            QAction *action = nullptr;
            // A separator that has sub-items takes the other branch, since it needs a menu to hold
            // them.
            if (item.IsSeparator() && !item.HasSubItems()) {
                action = new QAction(container);
                action->setSeparator(true);
            } else {
                auto *menuItem = new TZMenuItem(item.caption, item.textId, QString(), container);
                action = menuItem;
                if (item.HasSubItems()) {
                    TZPopupMenu *sub = menuItem->SubMenu();
                    sub->setObjectName(item.name);
                    addLevel(sub, item.children);
                } else {
                    QObject::connect(action, &QAction::triggered, action, [handler, keep, i]() {
                        if (*handler)
                            (*handler)(keep->Item(i));
                    });
                }
            }
            // Exactly the item's name: the house naming rule would rename designer-like names.
            action->setObjectName(item.name);
            container->addAction(action);
            m_actions[i] = action;
        }
    };
    addLevel(menuBar, def.TopLevel());
}

void TMainMenuBuilder::Apply(const TMenuState &state) const
{
    for (int i = 0; i < m_actions.size(); ++i) {
        QAction *action = m_actions.at(i);
        // The pointer turns null when its menu has been deleted.
        if (!action)
            continue;
        action->setVisible(state.Visible(i));
        action->setEnabled(state.Enabled(i));
    }
}

QAction *TMainMenuBuilder::Action(const QString &name) const
{
    const int i = m_definition->IndexOf(name);
    // Before Build the list is empty, so a known name also gives nullptr here.
    return i >= 0 && i < m_actions.size() ? m_actions.at(i).data() : nullptr;
}

TZPopupMenu *TMainMenuBuilder::SubMenu(const QString &name) const
{
    QAction *action = Action(name);
    return action ? qobject_cast<TZPopupMenu *>(action->menu()) : nullptr;
}

void TMainMenuBuilder::SetCaption(const QString &name, const QString &caption, int textId) const
{
    auto *item = qobject_cast<TZMenuItem *>(Action(name));
    if (!item)
        return;
    // Without a text id the link leaves the caption alone: set it first.
    item->Language()->SetLanguageID(0);
    item->Language()->SetDefCaption(caption);
    item->setText(caption);
    // The new id goes in last, when the default caption and the visible text already agree.
    item->Language()->SetLanguageID(textId);
}
