#pragma once
// The client manager window: the client versions installed in the repository, and
// the versions the connected server offers that are not installed yet, with the
// commands to install and remove them. Where this workstation cannot install the
// server's packages the commands say so.

#include "controls/zform.h"

#include <QVariant>

class QAction;
class QTimer;
class QTreeWidget;
class TZButton;
class TZListView;
class TZPageControl;
class TZTabSheet;
class TZUpdatingClientManager;

class TZRPCClientManagerForm : public TZForm
{
    Q_OBJECT
public:
    // The manager must outlive the window.
    TZRPCClientManagerForm(QWidget *owner, TZUpdatingClientManager *manager);
    ~TZRPCClientManagerForm() override;

    TZUpdatingClientManager *ClientManager() const { return m_manager; }

    // Rescans the repository and fills the list of the current tab.
    void Refresh();

    TZPageControl *PageControl = nullptr;
    TZTabSheet *tsInstalled = nullptr;
    TZTabSheet *tsAvailable = nullptr;
    // Columns: code (hidden), "Kliens", "Version", "State", "Source", "Installer URL".
    TZListView *tlInstalled = nullptr;
    // Columns: "Név", "Verzió".
    TZListView *tlAvailable = nullptr;
    TZButton *btnInstall = nullptr;
    TZButton *btnUninstall = nullptr;
    TZButton *btnRefresh = nullptr;
    TZButton *btnClose = nullptr;
    QAction *actRefresh = nullptr;
    QAction *actCheckForUpdates = nullptr;
    QTimer *RefreshTimer = nullptr;

    void btnInstallClick();
    void btnUninstallClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The server's clients offered for installation (read once per window).
    const QVariantList &OfferedClients();
    bool IsOfferedVersion(const QString &version);
    void FillInstalled();
    void FillAvailable();
    void UpdateButtons();
    // Where packages cannot be installed: tells the user; true when it did.
    bool ReportNotAvailable();

    TZUpdatingClientManager *m_manager;
    QVariantList m_offered;
    bool m_offeredRead = false;
};
