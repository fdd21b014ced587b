#pragma once
// The application's shell window: connect and disconnect, the log viewer, the
// client manager, help and About. It hosts the one progress displayer and a logger
// controller through which critical log records open the critical-error window,
// and connects on its own once the message loop runs (AutoConnectTimer).

#include "controls/zform.h"

#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
struct TAdvLogRecord;
class TAdvSignalChannel;
struct TAdvSignalRec;
class TZAdvLoggerController;
class TZAdvProgressDisplayer;
class TZApplicationCore;
class TZLogViewerForm;

class TZRPCApplicationMainForm : public TZForm
{
    Q_OBJECT
public:
    explicit TZRPCApplicationMainForm(QWidget *owner = nullptr);
    ~TZRPCApplicationMainForm() override;

    // Leaves the previous core's channel and joins the new core's; the core's
    // signal 1000 then shows the log viewer.
    void AttachCore(TZApplicationCore *core);
    TZApplicationCore *Core() const { return m_core; }
    TAdvSignalChannel *Channel() const { return m_channel.get(); }

    // Created on first use, owned by this window.
    TZLogViewerForm *GetLogViewer();
    // Shows the log viewer unless it is visible.
    void ShowLogViewer();

    // What the window asks of the core and of the connect work; an empty hook does
    // nothing. The core fills them when it attaches the window.
    struct Hooks
    {
        // Whether the core has a server manager: Connect and Disconnect follow it, and
        // without one nothing connects. Empty: the core's answer.
        std::function<bool()> HasServerManager;
        // The first tick of AutoConnectTimer, when there is a server manager.
        std::function<void()> AutoConnect;
        // ConnectActn: let the user pick a server and connect.
        std::function<void()> Connect;
        // ShowDocsActn: true when the current session exists and is connected.
        std::function<bool()> IsConnected;
        // About.
        std::function<void()> ShowAbout;
        // ShowClientManagerActn; empty: the client manager is not available.
        std::function<void()> ShowClientManager;
        // A record of level CRITICAL or above (the critical-error window).
        std::function<void(const QString &message)> ShowCriticalError;
        // OnClose, every failure swallowed: remove an obsolete client, end the sessions.
        std::function<void()> Closing;
    };
    Hooks &GetHooks() { return m_hooks; }

    // The documentation site ShowDocsActn opens.
    static QString DocumentationUrl();

    // Components.
    QMenuBar *MainMenu = nullptr;
    QMenu *FileMenu = nullptr;
    QMenu *MaintenanceMenu = nullptr;
    QMenu *HelpMenu = nullptr;
    QAction *ConnectActn = nullptr;
    QAction *ConnectUrlActn = nullptr;
    QAction *DisconnectActn = nullptr;
    QAction *ShowLogViewerActn = nullptr;
    QAction *ExitActn = nullptr;
    QAction *ShowClientManagerActn = nullptr;
    QAction *ShowSystemInfoActn = nullptr;
    QAction *ShowDocsActn = nullptr;
    QAction *AboutActn = nullptr;
    QStatusBar *StatusBar = nullptr;
    // The four status panels: "Offline", "0 Active Session(s)", version, spare.
    QLabel *StatusPanels[4] = {};
    QLabel *DMSLogoImage = nullptr;
    TZAdvProgressDisplayer *ZAdvProgressDisplayer1 = nullptr;
    TZAdvLoggerController *ZAdvLoggerController1 = nullptr;
    QTimer *AutoConnectTimer = nullptr;
    // The start of the program: the auto-connect (and with it the login) runs as soon as
    // the message loop does, before the window is first shown and painted, and the
    // window shows once it is done, unless it was closed meanwhile (the program ends).
    void ConnectBeforeShowing();

    // Puts a window into the work area (null: the empty area again). While it is there
    // the window's own status bar is hidden; the window's menu bar shows when the
    // client has none of its own (SetCoreMenuVisible).
    void SetClientForm(QWidget *form);
    QWidget *ClientForm() const { return m_clientForm; }
    void SetCoreMenuVisible(bool visible);

    // The text of a status panel (0 .. 3).
    void SetStatusText(int panel, const QString &text);
    QString StatusText(int panel) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFullRoom();
    bool m_closedWhileConnecting = false;
    void BuildMenu();
    void RetranslateMenu();
    void AutoConnectTimerTimer();
    void ConnectActnExecute();
    void DisconnectActnExecute();
    void ShowClientManagerActnExecute();
    void ShowDocsActnExecute();
    void AboutActnExecute();
    void LoggerRecord(const TAdvLogRecord &record);
    void NotAvailable(const QAction *command);
    void HandleShowLogViewer(const TAdvSignalRec &signal);

    TZApplicationCore *m_core = nullptr;
    TAdvSignalChannel *m_coreChannel = nullptr;
    std::unique_ptr<TAdvSignalChannel> m_channel;
    TZLogViewerForm *m_logViewer = nullptr;
    Hooks m_hooks;
    QWidget *m_area = nullptr;
    QPointer<QWidget> m_clientForm;
};
