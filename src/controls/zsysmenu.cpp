/*
 * Offers a menu's actions on a window through Alt+Space, a context menu event and the actions' own
 * shortcuts. m_inserted is the state all of this hangs on: InsertSysMenuItems raises it once form,
 * menu and Enabled are all there, and RemoveSysMenuItems or the menu's destruction lowers it. The
 * shortcut, the event filter and Popup act only while it is set.
 */
#include "controls/zsysmenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

TZSysMenu::TZSysMenu(QWidget *form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("SysMenu"));
    if (!m_form)
        return;
    m_form->installEventFilter(this);
    // The key that opens a window's menu on the desktops.
    m_key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), m_form);
    // Stays off until items are inserted, so a window without a menu does not claim Alt+Space.
    m_key->setEnabled(false);
    connect(m_key, &QShortcut::activated, this, [this] { Popup(m_form->mapToGlobal(QPoint(0, 0))); });
}

TZSysMenu::~TZSysMenu()
{
    RemoveSysMenuItems();
    if (m_form)
        m_form->removeEventFilter(this);
}

void TZSysMenu::SetMenu(QMenu *menu)
{
    if (menu == m_menu)
        return;
    // Must run while m_menu still names the old menu, because the removal walks that menu's
    // actions.
    RemoveSysMenuItems();
    if (m_menu)
        disconnect(m_menu, nullptr, this, nullptr);
    m_menu = menu;
    if (m_menu)
        connect(m_menu, &QObject::destroyed, this, [this] {
            // The menu's actions are gone with it.
            m_inserted = false;
            if (m_key)
                m_key->setEnabled(false);
        });
    InsertSysMenuItems();
}

void TZSysMenu::SetEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (on)
        InsertSysMenuItems();
    else
        RemoveSysMenuItems();
}

void TZSysMenu::InsertSysMenuItems()
{
    // m_inserted makes repeated calls harmless. The action list is read once here, so actions
    // added to the menu later reach the window at the next insertion.
    if (!m_form || !m_enabled || !m_menu || m_inserted)
        return;
    // Actions of the window answer their shortcuts while it is active.
    m_form->addActions(m_menu->actions());
    if (m_key)
        m_key->setEnabled(true);
    m_inserted = true;
}

void TZSysMenu::RemoveSysMenuItems()
{
    if (!m_inserted)
        return;
    m_inserted = false;
    if (m_key)
        m_key->setEnabled(false);
    // When the menu is already gone there is nothing to walk.
    if (m_form && m_menu)
        for (QAction *action : m_menu->actions())
            m_form->removeAction(action);
}

void TZSysMenu::Popup(const QPoint &globalPos)
{
    if (m_inserted && m_menu)
        m_menu->popup(globalPos);
}

TZSysMenu *TZSysMenu::FindSysMenu(QWidget *form)
{
    // The empty name matches any; looking at direct children only keeps a component of a nested
    // widget from being taken for this window's.
    return form ? form->findChild<TZSysMenu *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool TZSysMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form && event->type() == QEvent::ContextMenu && m_inserted && m_menu) {
        Popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        // The event is consumed, so the window's own context menu handling does not run as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
