#pragma once
// The package chooser: a button that shows the office package its window uses and
// lets the user pick another one, or go back to the application-wide choice, from a
// drop-down menu.

#include "office/ovapi.h"

#include <QPushButton>

class QAction;
class QActionGroup;
class QMenu;
class TOVProviderStorage;
class TZOVLocalProvider;

class TZOVChooser : public QPushButton
{
public:
    explicit TZOVChooser(QWidget *owner = nullptr);
    ~TZOVChooser() override;

    // Links the window's local provider (the last one among the owner's children),
    // then takes or applies the window's remembered choice. Call once the window is
    // built.
    void Loaded();
    TZOVLocalProvider *Provider() const { return m_provider; }
    void SetProvider(TZOVLocalProvider *provider);
    void SetWantEnabled(bool value);
    bool WantEnabled() const { return m_wantEnabled; }
    TOVProviderStorage *Storage() const { return m_storage; }
    QMenu *Menu() const { return m_menu; }
    QAction *UseDefaultAction() const { return m_useDefault; }
    // The menu item of the package at a position of the package list.
    QAction *PackageAction(int index) const { return m_packageActions.value(index); }
    void Refresh();
    static QString VersionText();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showMenu();
    void updateEnabled();
    void refreshItems();

    TZOVLocalProvider *m_provider = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_useDefault = nullptr;
    QActionGroup *m_group = nullptr;
    QList<QAction *> m_packageActions;
    bool m_wantEnabled = true;
    TOVProviderStorage *m_storage = nullptr;
    QMetaObject::Connection m_destroyedConnection;
};
