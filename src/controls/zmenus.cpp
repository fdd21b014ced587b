/*
 * Keeps menu captions in step with the language and lets a Ctrl+click edit a caption instead of
 * running the item. Each menu item has a caption link that writes the translated or default text
 * back into the action. The pop-up menu and the menu bar catch the click before Qt acts on it and
 * share one helper that decides whether the editor opens.
 */
#include "controls/zmenus.h"

#include "base/componentname.h"
#include "controls/zcontrols.h"

#include <QApplication>
#include <QMouseEvent>

// ---------------------------------------------------------------------------------
// TZLangMenu

TZLangMenu::TZLangMenu(TZMenuItem *item, const QString &defaultText) : TZCaption(item), m_item(item)
{
    // While the flag is set, Changed() does nothing, so storing the default text cannot overwrite
    // the caption the item already has.
    m_busy = true;
    SetDefCaption(defaultText);
    m_busy = false;
}

void TZLangMenu::Changed()
{
    if (m_busy || LanguageID() == 0 || !m_item)
        return;
    const QString text = IsActive() ? GetText() : GetDefCaption();
    if (text != m_item->text())
        m_item->setText(text);
}

bool TZLangMenu::CanEdit() const
{
    return TZCaption::CanEdit() && qiro::CtrlKeyHeld();
}

// ---------------------------------------------------------------------------------
// TZMenuItem

TZMenuItem::TZMenuItem(QObject *owner) : QAction(owner)
{
    m_language = new TZLangMenu(this);
}

TZMenuItem::TZMenuItem(const QString &caption, int languageId, const QString &name, QObject *owner)
    : TZMenuItem(owner)
{
    // The text is set directly because with a language id of 0 the link never writes to the item.
    setText(caption);
    m_language->SetDefCaption(caption);
    m_language->SetLanguageID(languageId);
    if (!name.isEmpty())
        SetName(name);
}

TZMenuItem::~TZMenuItem() = default;

void TZMenuItem::SetLanguage(const TZLanguageLink &link)
{
    m_language->Assign(link);
}

void TZMenuItem::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

TZPopupMenu *TZMenuItem::SubMenu()
{
    // Only a TZPopupMenu counts as existing; with no menu, or one of another class, a new sub-menu
    // is created and set.
    if (auto *existing = qobject_cast<TZPopupMenu *>(menu()))
        return existing;
    auto *sub = new TZPopupMenu();
    // The title is taken once, at creation.
    sub->setTitle(text());
    // The item owns its sub-menu (a menu has no widget parent of its own here).
    connect(this, &QObject::destroyed, sub, &QObject::deleteLater);
    setMenu(sub);
    return sub;
}

void TZMenuItem::Click()
{
    if (m_language->CanEdit()) {
        m_language->Edit(nullptr);
        return;
    }
    trigger();
}

// ---------------------------------------------------------------------------------
// Menus

bool qiro::detail::editMenuItemCaption(QAction *action, Qt::KeyboardModifiers modifiers)
{
    // The cast also yields null for a null action, so callers may pass the result of actionAt()
    // for a click beside the items.
    auto *item = qobject_cast<TZMenuItem *>(action);
    if (!item || !modifiers.testFlag(Qt::ControlModifier))
        return false;
    // The link's own rule without the Ctrl test: the click's modifiers decide.
    if (!item->Language()->TZCaption::CanEdit())
        return false;
    item->Language()->Edit(nullptr);
    return true;
}

TZPopupMenu::TZPopupMenu(QWidget *parent) : QMenu(parent) {}

void TZPopupMenu::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

void TZPopupMenu::mousePressEvent(QMouseEvent *e)
{
    m_ctrlPress = e->modifiers().testFlag(Qt::ControlModifier);
    QMenu::mousePressEvent(e);
}

// QMenu runs an item on release, so the edit has to step in here. Items with a sub-menu are left
// to QMenu.
void TZPopupMenu::mouseReleaseEvent(QMouseEvent *e)
{
    QAction *action = actionAt(e->position().toPoint());
    if (action && !action->menu() && e->button() == Qt::LeftButton) {
        auto *item = qobject_cast<TZMenuItem *>(action);
        if (item && e->modifiers().testFlag(Qt::ControlModifier) && item->Language()->TZCaption::CanEdit()) {
            // The item does not run: close the open menus, then edit its caption.
            const QList<QWidget *> windows = QApplication::topLevelWidgets();
            for (QWidget *w : windows) {
                // Open pop-up menus are top-level windows of their own, so this closes the whole
                // chain, this menu included, before the editor appears.
                if (qobject_cast<QMenu *>(w) && w->isVisible())
                    w->close();
            }
            qiro::detail::editMenuItemCaption(action, e->modifiers());
            e->accept();
            return;
        }
    }
    QMenu::mouseReleaseEvent(e);
}

TZMainMenu::TZMainMenu(QWidget *parent) : QMenuBar(parent) {}

void TZMainMenu::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

void TZMainMenu::mousePressEvent(QMouseEvent *e)
{
    // A menu bar opens its menus on press, so unlike the pop-up menu it must catch the click here.
    if (e->button() == Qt::LeftButton &&
        qiro::detail::editMenuItemCaption(actionAt(e->position().toPoint()), e->modifiers())) {
        e->accept();
        return;
    }
    QMenuBar::mousePressEvent(e);
}

QString FindMenuItemTopic(const QMenu *menu)
{
    QAction *active = menu ? menu->activeAction() : nullptr;
    // Goes down only while the sub-menu is open and has an active item of its own. With "File" and
    // "Export" open and "PDF" highlighted, the result is the topic of "PDF"; with nothing
    // highlighted under "Export" it is that of "Export".
    while (active && active->menu() && active->menu()->isVisible() && active->menu()->activeAction())
        active = active->menu()->activeAction();
    auto *item = qobject_cast<TZMenuItem *>(active);
    return item ? item->Topic() : QString();
}
