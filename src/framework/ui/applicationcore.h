#pragma once
// The application core: the one object that runs the program. Execute prepares the
// application object, reads the command line, creates the product's core, initialises
// it, runs the message loop, finalises and frees it, and turns a failure of any of
// these steps into one logged and displayed message and a non-zero exit code.
//
// TZApplicationBaseCore holds the configuration, the core's signal channel and the
// location provider; TZApplicationCore adds the ini files, file logging and the core
// window. Construction is two-phase: Execute constructs the class and then calls
// Create(), so that the virtual steps (GetAppConfig, CreateMainWindow) reach the
// product's overrides.

#include "base/loggedexception.h"
#include "framework/appconfig.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QTimer;
class QWidget;
class TAdvLoggerStreamBackend;
class TAdvSignalChannel;
class TAdvSignalRec;
class TZAppLocationProvider;
class TZIniFile;
class TZRPCApplicationMainForm;
class TZApplicationServerManager;
class TZRPCServerManagerForm;
class TZUpdatingClientManager;
class TZRPCClientManagerForm;
class TZSession;
class TZApplicationSession;
struct TZSessionClass;

QIRO_DECLARE_LOGGED_ERROR(EAppFrameworkError, ELoggedError)

class TZApplicationBaseCore : public QObject
{
    Q_OBJECT

public:
    using TCoreFactory = std::function<TZApplicationBaseCore *(const TZAppFrameworkConfig &config)>;

    explicit TZApplicationBaseCore(const TZAppFrameworkConfig &fwConfig);
    ~TZApplicationBaseCore() override;

    // The construction steps; a product core calls its base's first.
    virtual void Create();
    // Creates the progress manager and sets the application title.
    virtual void Initialize();
    // Runs the message loop until the application ends; its exit code.
    virtual int Run();
    virtual void Finalize();
    // Fills the application's configuration; a product core gives its constants.
    virtual void GetAppConfig(TZAppConfig &config) = 0;

    const TZAppFrameworkConfig &FWConfig() const { return m_fwConfig; }
    TZAppConfig &Config() { return m_config; }
    const TZAppConfig &Config() const { return m_config; }
    TAdvSignalChannel *Channel() const { return m_channel.get(); }
    TZAppLocationProvider *Locations() const { return m_locations.get(); }

    // Runs the whole program with the core class TCore; the process's exit code.
    // A command-line error or a second start raises out of it.
    template <class TCore> static int Execute(int &argc, char **argv, const TZAppFrameworkConfig &fwConfig)
    {
        return ExecuteCore(argc, argv, fwConfig, QString::fromLatin1(TCore::staticMetaObject.className()),
                           [](const TZAppFrameworkConfig &config) { return new TCore(config); });
    }
    static int ExecuteCore(int &argc, char **argv, const TZAppFrameworkConfig &fwConfig,
                           const QString &coreClassName, const TCoreFactory &factory);

    // The exit code of a start that failed in one of the core's steps.
    static constexpr int FailedStartExitCode = 1;

private:
    TZAppFrameworkConfig m_fwConfig;
    TZAppConfig m_config;
    std::unique_ptr<TAdvSignalChannel> m_channel;
    std::unique_ptr<TZAppLocationProvider> m_locations;
};

class TZApplicationCore : public TZApplicationBaseCore
{
    Q_OBJECT

public:
    explicit TZApplicationCore(const TZAppFrameworkConfig &fwConfig);
    ~TZApplicationCore() override;

    void Create() override;
    void Initialize() override;
    int Run() override;
    void Finalize() override;

    virtual QWidget *CreateMainWindow();
    // The session class CreateSession uses when none is given.
    virtual TZSessionClass GetSessionClass();
    virtual void OnTestSignal(const TAdvSignalRec &signal);
    virtual void OnCloseSessionSignal(const TAdvSignalRec &signal);
    // Switching on opens the run's log file (once) and sends the log into it;
    // switching off does not close an open one.
    virtual void SetFileLogging(bool on);
    virtual void ReleaseMainWindowObjects();
    virtual void ShowAbout();

    // The first tick of the core window's auto-connect timer: the command line's server,
    // else the server manager's default, else the one the user picks.
    virtual void AutoConnect();
    // Whether the server manager exists (the window's Connect and Disconnect follow it).
    bool HasServerManager() const { return m_serverManager != nullptr; }
    TZApplicationServerManager *ServerManager() const { return m_serverManager.get(); }
    // Null in socket mode, where the launcher looks after client versions.
    TZUpdatingClientManager *ClientManager() const { return m_clientManager.get(); }
    // Shows the server manager window; the URL the user chose, or empty.
    QString SelectServer();
    void ShowClientManager();

    // The core window; null before CreateMainWindow and after Finalize.
    QWidget *MainWindow() const { return m_mainWindow; }
    TZRPCApplicationMainForm *RpcMainForm() const;
    TZIniFile *UserIni() const { return m_userIni.get(); }
    TZIniFile *GlobalIni() const { return m_globalIni.get(); }
    TAdvLoggerStreamBackend *FileBackend() const { return m_fileBackend; }
    // The log file of this run (empty until file logging was switched on).
    const QString &LogFileName() const { return m_logFileName; }

    // Checks the server, connects a new session and logs it in; an incompatible server
    // is handed over to a matching client. Errors go to the caller.
    void CreateSession(const QString &serverUrl);
    void CreateSession(const QString &serverUrl, const TZSessionClass &sessionClass);
    // The command line of a new client process for the server.
    QString ClientCommandLine(const QString &serverUrl) const;
    // Frees every session, the last first.
    void FreeSessions();
    // Runs the session's finalisation hooks (their errors are logged) and frees it.
    void FreeSession(TZSession *session);
    TZApplicationSession *CurrentSession() const { return m_currentSession; }
    void SetCurrentSession(TZApplicationSession *session);
    TZApplicationSession *PollSession() const { return m_pollSession; }
    int SessionCount() const { return int(m_sessions.size()); }
    bool IsConnected() const;
    // The exit code the program ends with when the message loop itself reports 0 (an
    // unattended run that failed asks for a non-zero one).
    void SetExitCode(int code) { m_exitCode = code; }
    int ExitCode() const { return m_exitCode; }
    // Ends the program as its Exit command does (SIGTERM, SIGINT, the network notice's
    // button): a request under way is interrupted, modal windows are closed, and the
    // Exit is repeated from a timer until the program has ended, since one that runs
    // inside a busy nested loop may be lost.
    void RequestTermination();
    // What the program that knows its run modes says of the command line's --mode
    // before anything connects.
    struct TRunModeVerdict
    {
        int refusedExitCode = 0; // non-zero: the program ends with it at once
        bool unattended = false; // nobody answers: a failed connection ends the run
    };
    // Installed at start by the program that knows its run modes; empty: every mode
    // goes on to the login and is interactive.
    static std::function<TRunModeVerdict(const QString &mode)> &RunModeCheck();

protected:
    // Closes the program's modal windows (the end of the program must not wait for them).
    void CloseModalWindows();
    // Frees the core window now (the product core's Finalize leaves it to the end).
    void FreeMainWindow();
    // The user ini was opened again under another application name (a token run
    // keeps its own); what was read from the first one is read again.
    virtual void UserIniReopened() {}

private:
    void ReadProxySettings();
    void OpenUserIni();
    // Starts the client the server offers (or one matching it) and ends this process.
    void HandOver(const QString &serverUrl, const QString &message);
    void UpdateSessionStatus();
    void ConnectSelected(const QString &serverUrl);
    // One attempt to leave: closes the window when it is still shown, else ends the loop.
    void ExitOnce();
    void ContinueTermination();

    std::vector<TZSession *> m_sessions;
    TZApplicationSession *m_currentSession = nullptr;
    TZApplicationSession *m_pollSession = nullptr;
    int m_exitCode = 0;
    bool m_unattended = false;
    QTimer *m_terminationTimer = nullptr;

    QWidget *m_mainWindow = nullptr;
    std::unique_ptr<TZApplicationServerManager> m_serverManager;
    std::unique_ptr<TZUpdatingClientManager> m_clientManager;
    // Children of the core window, created on first use.
    TZRPCServerManagerForm *m_serverManagerForm = nullptr;
    TZRPCClientManagerForm *m_clientManagerForm = nullptr;
    std::unique_ptr<TZIniFile> m_globalIni;
    std::unique_ptr<TZIniFile> m_userIni;
    TAdvLoggerStreamBackend *m_fileBackend = nullptr;
    QString m_logFileName;
};

namespace qiro {
// The process-wide core; null before Execute creates it and after it is freed.
TZApplicationCore *ApplicationCore();
// Makes core the process-wide core of a process that builds its session itself instead
// of running Execute (the menu crawl); null: none. A core that is freed clears it.
void SetApplicationCore(TZApplicationCore *core);
} // namespace qiro
