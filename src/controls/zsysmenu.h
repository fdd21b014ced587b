#pragma once
// Adds the items of a popup menu to the window menu of the window that owns it. The window
// managers of the Linux desktops keep their window menu to themselves, so the items are offered
// where the window itself can offer them: Alt+Space and the context menu of the window's own
// area (where no control has a menu of its own) pop them up at the window, and their
// shortcuts work while the window is active even though the menu is not shown.

#include <QObject>
#include <QPointer>

class QMenu;
class QPoint;
class QShortcut;
class QWidget;

class TZSysMenu : public QObject
{
    Q_OBJECT
public:
    // The window whose menu gets the items; the component belongs to it.
    explicit TZSysMenu(QWidget *form);
    ~TZSysMenu() override;

    // The menu whose top-level items are added; not owned, forgotten when it is destroyed.
    QMenu *Menu() const { return m_menu; }
    void SetMenu(QMenu *menu);
    // Off: the items are neither offered nor handled.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    // Whether the items are offered now (enabled, with a menu).
    bool Inserted() const { return m_inserted; }
    // Pops the items up at a point of the screen.
    void Popup(const QPoint &globalPos);

    // The component of a window, or none.
    static TZSysMenu *FindSysMenu(QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InsertSysMenuItems();
    void RemoveSysMenuItems();

    QWidget *m_form;
    QPointer<QMenu> m_menu;
    bool m_enabled = true;
    bool m_inserted = false;
    QShortcut *m_key = nullptr;
};
