#pragma once
// The framework's menus: a menu bar, a pop-up menu and the menu item with a
// translatable caption and a help topic. Items follow language changes through
// their caption link. In translation mode a click with Ctrl held on an item opens
// the translation editor for its caption instead of running the item.
//
// A TZMenuItem is a QAction; put it into a TZMainMenu or TZPopupMenu with addAction().
// An item with sub-items gets its TZPopupMenu from SubMenu().

#include "base/languagelink.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

class TZMenuItem;
class TZPopupMenu;

// The caption link of a menu item; accelerator characters stay in the caption.
class TZLangMenu : public TZCaption
{
    Q_OBJECT
public:
    TZLangMenu(TZMenuItem *item, const QString &defaultText = QString());

    TZMenuItem *Item() const { return m_item; }
    // Nothing while busy or while the language id is 0; otherwise the translated
    // text (when active) or the default text becomes the item's caption.
    void Changed() override;
    // The link's rule and the Ctrl key held down.
    bool CanEdit() const override;

private:
    QPointer<TZMenuItem> m_item;
    bool m_busy = false;
};

class TZMenuItem : public QAction
{
    Q_OBJECT
    Q_PROPERTY(QString Topic READ Topic WRITE SetTopic)
public:
    explicit TZMenuItem(QObject *owner = nullptr);
    // Caption, text id and name at once, as the windows build their menus.
    TZMenuItem(const QString &caption, int languageId, const QString &name, QObject *owner = nullptr);
    ~TZMenuItem() override;

    TZLangMenu *Language() const { return m_language; }
    void SetLanguage(const TZLanguageLink &link);
    QString Topic() const { return m_topic; }
    void SetTopic(const QString &value) { m_topic = value; }
    // The object name goes through the house naming rule first.
    void SetName(const QString &name);

    // The sub-menu of the item, created on first use.
    TZPopupMenu *SubMenu();

    // With the link's CanEdit the translation editor opens and the item does not
    // run; otherwise the item runs (trigger()).
    void Click();

private:
    TZLangMenu *m_language = nullptr;
    QString m_topic;
};

class TZPopupMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TZPopupMenu(QWidget *parent = nullptr);
    void SetName(const QString &name);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool m_ctrlPress = false;
};

class TZMainMenu : public QMenuBar
{
    Q_OBJECT
public:
    explicit TZMainMenu(QWidget *parent = nullptr);
    void SetName(const QString &name);

protected:
    void mousePressEvent(QMouseEvent *e) override;
};

// The help topic of the menu's active item (following open sub-menus); empty for none.
QString FindMenuItemTopic(const QMenu *menu);

namespace qiro::detail {
// Ctrl+click on an item in translation mode: opens the editor and returns true.
bool editMenuItemCaption(QAction *action, Qt::KeyboardModifiers modifiers);
} // namespace qiro::detail
