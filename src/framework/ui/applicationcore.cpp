#include "framework/ui/applicationcore.h"
#include "base/serviceslots.h"
#include "base/clock.h"

#include "rpc/rpcsession.h"

#include "base/advsignals.h"
#include "base/advutils.h"
#include "base/format.h"
#include "base/inifile.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logfiles.h"
#include "base/logger.h"
#include "base/progress.h"
#include "controls/controlhooks.h"
#include "controls/zmessagedlg.h"
#include "framework/applocations.h"
#include "framework/commandline.h"
#include "framework/debugger.h"
#include "framework/servermanager.h"
#include "framework/ui/clientmanagerform.h"
#include "framework/ui/rpcappmainform.h"
#include "framework/ui/servermanagerform.h"
#include "framework/ui/startupdialogs.h"
#include "framework/ui/zapplication.h"
#include "framework/ui/zsession.h"
#include "framework/updatingclientmanager.h"
#include "rpc/clientidentity.h"
#include "rpc/httpclient.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

TZApplicationCore *g_core = nullptr;

const QString kExecuteSource = QStringLiteral("TZApplicationCore.Execute");
constexpr qint32 SignalTest = 2000;
constexpr qint32 SignalCloseSession = 2001;
// The exit code of a run that ended because the server needs another client version
// that could not be started.
constexpr int IncompatibleServerExitCode = 3;

// Opens the process's standard handles for pipe mode; the core owns them.
QFile *openStandardHandle(int fd, QIODevice::OpenMode mode)
{
    auto *file = new QFile;
    if (!file->open(fd, mode | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
        delete file;
        throw EAppFrameworkError(kExecuteSource,
                                 QStringLiteral("Unable to open the standard handle %1.").arg(fd));
    }
    return file;
}

} // namespace

TZApplicationCore *qiro::ApplicationCore()
{
    return g_core;
}

void qiro::SetApplicationCore(TZApplicationCore *core)
{
    g_core = core;
}

// ---------------------------------------------------------------------------------------------

TZApplicationBaseCore::TZApplicationBaseCore(const TZAppFrameworkConfig &fwConfig) : m_fwConfig(fwConfig) {}

TZApplicationBaseCore::~TZApplicationBaseCore()
{
    if (qiro::CurrentLocationProvider() == m_locations.get())
        qiro::SetCurrentLocationProvider(nullptr);
    delete m_config.StdOut;
    delete m_config.StdErr;
    delete m_config.StdIn;
}

void TZApplicationBaseCore::Create()
{
    m_config = TZAppConfig();
    GetAppConfig(m_config);
    m_channel = std::make_unique<TAdvSignalChannel>(this);
    if (!qiro::IsDebuggerAttached() || m_fwConfig.ForceProduction)
        m_locations = std::make_unique<TZProductionLocationProvider>(&m_config);
    else
        m_locations = std::make_unique<TZDebugLocationProvider>(&m_config);
    qiro::SetCurrentLocationProvider(m_locations.get());
}

void TZApplicationBaseCore::Initialize()
{
    if (!TAdvProgressManager::Instance())
        InitProgressManager();
    QGuiApplication::setApplicationDisplayName(m_config.Title);
}

int TZApplicationBaseCore::Run()
{
    return QCoreApplication::exec();
}

void TZApplicationBaseCore::Finalize() {}

int TZApplicationBaseCore::ExecuteCore(int &argc, char **argv, const TZAppFrameworkConfig &fwConfig,
                                       const QString &coreClassName, const TCoreFactory &factory)
{
    // The application object: its own task-bar button, shown at start. The control
    // library's real dialogs go into the base library's message hooks once it exists.
    TZApplication application(argc, argv);
    InstallControlLibraryHooks();

    if (g_core)
        throw EAppFrameworkError(kExecuteSource,
                                 QStringLiteral("Application framework is allready initialized."));

    Logger->InfoFmt(QStringLiteral("Processing command line params ..."), {});
    qiro::TProgramOptions options;
    {
        TCommandLineReader reader;
        // On a platform without a screen nobody could ever close the error box, and the
        // program would wait for good: there the text goes to standard error alone.
        const QString platform = QGuiApplication::platformName();
        const bool screenless =
            platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
        reader.ShowErrors = !screenless;
        if (screenless) {
            reader.OnError = [](const QString &message) {
                const QByteArray bytes = message.toLocal8Bit() + '\n';
                std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
                std::fflush(stderr);
            };
        }
        qiro::DeclareProgramOptions(reader);
        // SIGTERM while the error box shows answers the box as its button does: the start
        // then ends on the command-line error instead of waiting for a click.
        application.SetTerminationHandler([] {
            for (int open = 0; open < 8; ++open) {
                QWidget *box = QApplication::activeModalWidget();
                if (!box)
                    break;
                box->close();
            }
        });
        const auto noHandler = qScopeGuard([&application] { application.SetTerminationHandler({}); });
        reader.ParseCommandLine();
        options = qiro::ReadProgramOptions(reader);
    }

    QString step;
    std::unique_ptr<TZApplicationBaseCore> core;
    int exitCode = 0;
    try {
        step = QStringLiteral("create");
        core.reset(factory(fwConfig));
        g_core = qobject_cast<TZApplicationCore *>(core.get());
        core->Create();

        step = QStringLiteral("initialize");
        TZAppConfig &config = core->Config();
        config.ServerUrl = options.Server;
        config.Mode = options.Mode;
        config.AuthToken = options.AuthToken;
        if (!config.AuthToken.isEmpty())
            config.AppName = (config.AppName + QStringLiteral("-background")).left(qiro::AppNameMaxLength);
        config.Log = options.Log;
        config.SocketMode = false;
        config.SocketHost = QStringLiteral("127.0.0.1");
        config.SocketPort = options.SocketPort;
        config.TabId = options.TabId;
        config.KerberosUserName = options.KerberosUserName;
        config.NotificationInterval = 50;
        if (config.SocketPort == qiro::PipeModeSocketPort) {
            config.StdOut = openStandardHandle(1, QIODevice::WriteOnly);
            config.StdErr = openStandardHandle(2, QIODevice::WriteOnly);
            config.StdIn = openStandardHandle(0, QIODevice::ReadOnly);
        }
        if (qiro::IsDebuggerAttached() && config.SocketPort == 0 && options.NoCheckSocketPortEnv == 0) {
            const QString port = qEnvironmentVariable("DEVEL_LISTENING_PORT");
            if (!port.isEmpty()) {
                bool ok = false;
                const qint32 value = qiro::detail::parseInteger(port, ok);
                if (!ok)
                    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(port));
                config.SocketPort = value;
            }
        }
        if (config.SocketPort != 0) {
            config.SocketMode = true;
            if (config.ServerUrl.isEmpty())
                config.ServerUrl = QStringLiteral("legacyurl");
        }
        core->Initialize();

        step = QStringLiteral("execute");
        try {
            exitCode = core->Run();
        } catch (...) {
            step = QStringLiteral("finalize");
            core->Finalize();
            step = QStringLiteral("free");
            g_core = nullptr;
            core.reset();
            throw;
        }
        step = QStringLiteral("finalize");
        core->Finalize();
        step = QStringLiteral("free");
        g_core = nullptr;
        core.reset();
    } catch (const Exception &e) {
        const QString text =
            AdvFormat(QStringLiteral("Failed to %s %s: %s: %s "),
                      {step, coreClassName, QString::fromLatin1(e.ClassName()), e.Message()});
        Logger->SafeLogSource(qiro::LevelCritical, kExecuteSource, text);
        qiro::ShowStartupFailure(text);
        // A core that failed before its message loop is not finalised; it is freed so
        // that nothing it holds outlives the process's own clean-up.
        g_core = nullptr;
        try {
            core.reset();
        } catch (...) {
            core.release();
        }
        return FailedStartExitCode;
    }
    return exitCode;
}

// ---------------------------------------------------------------------------------------------

TZApplicationCore::TZApplicationCore(const TZAppFrameworkConfig &fwConfig) : TZApplicationBaseCore(fwConfig)
{}

TZApplicationCore::~TZApplicationCore()
{
    FreeSessions();
    FreeMainWindow();
    if (m_fileBackend) {
        // The logger must not write into a backend that is gone.
        if (Logger && Logger->Backend() == m_fileBackend->GetHandler())
            Logger->SetBackend(TAdvSignalHandler());
        delete m_fileBackend;
        m_fileBackend = nullptr;
    }
    if (g_core == this)
        g_core = nullptr;
}

void TZApplicationCore::Create()
{
    TZApplicationBaseCore::Create();
    m_fileBackend = nullptr;
    SetFileLogging(false);
    Channel()->RegisterHandler(SignalTest, TAdvSignalHandler::Of<&TZApplicationCore::OnTestSignal>(this));
    Channel()->RegisterHandler(SignalCloseSession,
                               TAdvSignalHandler::Of<&TZApplicationCore::OnCloseSessionSignal>(this));
    m_globalIni = std::make_unique<TZIniFile>(Locations()->GetGlobalIni());
    OpenUserIni();
    m_mainWindow = CreateMainWindow();
    if (m_mainWindow) {
        m_mainWindow->setWindowTitle(Config().Title);
        if (TZRPCApplicationMainForm *form = RpcMainForm())
            form->SetStatusText(
                2, AdvFormat(QStringLiteral("%s: %s"),
                             {GetLangText(-30115, QStringLiteral("QIRO version")), Config().Version}));
    }
}

void TZApplicationCore::OpenUserIni()
{
    const QString userIni = Locations()->GetUserIni();
    const QString userFolder = QFileInfo(userIni).absolutePath();
    if (!qiro::ForcePrivateDirectories(userFolder))
        throw EAppFrameworkError(QStringLiteral("TZApplicationCore.Create"),
                                 QStringLiteral("Unable to create the folder %1.").arg(userFolder));
    m_userIni = std::make_unique<TZIniFile>(userIni);
}

void TZApplicationCore::Initialize()
{
    TZApplicationBaseCore::Initialize();
    // A token run has its own application name by now, and with it its own user ini:
    // a background process must not overwrite the interactive user's settings.
    if (Locations()->GetUserIni() != m_userIni->FileName()) {
        OpenUserIni();
        UserIniReopened();
    }
    // Every re-authentication of a session tells the server this client's version, and
    // every window that shows the program's version shows the same one.
    qiro::SetClientVersionValues({Config().Version, QString(), QString()});
    if (!Config().Version.isEmpty())
        QCoreApplication::setApplicationVersion(Config().Version);
    try {
        TZAppConfig &config = Config();
        if (config.Log.isEmpty() && m_userIni->ValueExists(QStringLiteral("General"), QStringLiteral("Log")))
            config.Log = m_userIni->ReadString(QStringLiteral("General"), QStringLiteral("Log"), QString());
        if (qiro::IsLogSwitchOn(config.Log))
            SetFileLogging(true);
        ReadProxySettings();
    } catch (const Exception &e) {
        Logger->SafeLogObj(qiro::LevelCritical, this,
                           AdvFormat(QStringLiteral("Failed to initialize Proxy: %s: %s"),
                                     {QString::fromLatin1(e.ClassName()), e.Message()}));
    }
    try {
        m_serverManager = std::make_unique<TZApplicationServerManager>(&Config(), Locations());
    } catch (const Exception &e) {
        Logger->SafeLogObj(qiro::LevelCritical, this,
                           AdvFormat(QStringLiteral("Failed to initialize ServerManager: %s: %s"),
                                     {QString::fromLatin1(e.ClassName()), e.Message()}));
    }
    if (!Config().SocketMode) {
        try {
            m_clientManager = std::make_unique<TZUpdatingClientManager>(&Config(), Locations());
        } catch (const Exception &e) {
            Logger->SafeLogObj(qiro::LevelCritical, this,
                               AdvFormat(QStringLiteral("Failed to initialize ClientManager: %s: %s"),
                                         {QString::fromLatin1(e.ClassName()), e.Message()}));
        }
    }
}

QString TZApplicationCore::SelectServer()
{
    if (!m_serverManager)
        return QString();
    if (!m_serverManagerForm)
        m_serverManagerForm =
            new TZRPCServerManagerForm(m_serverManager.get(), m_userIni.get(), m_mainWindow);
    // After a disconnect the server of the command line is offered, also when
    // servers.ini does not list it.
    m_serverManagerForm->OfferServer(Config().ServerUrl);
    if (m_serverManagerForm->exec() != mrOk)
        return QString();
    return m_serverManagerForm->GetSelectedServerUrl();
}

void TZApplicationCore::ShowClientManager()
{
    if (!m_clientManager) {
        AppMessageDlg(QStringLiteral("The client manager is not available in socket mode."), mtInformation,
                      mbOK);
        return;
    }
    if (!m_clientManagerForm)
        m_clientManagerForm = new TZRPCClientManagerForm(m_mainWindow, m_clientManager.get());
    m_clientManagerForm->exec();
}

void TZApplicationCore::ReadProxySettings()
{
    const QString section = QStringLiteral("Connection");
    if (!m_userIni->SectionExists(section))
        return;
    if (!m_userIni->ValueExists(section, QStringLiteral("ProxyUrl")) &&
        !m_userIni->ValueExists(section, QStringLiteral("ProxyServer")))
        return;
    const QString url = m_userIni->ReadString(section, QStringLiteral("ProxyUrl"), QString());
    QString server = m_userIni->ReadString(section, QStringLiteral("ProxyServer"), QString());
    int port = m_userIni->ReadInteger(section, QStringLiteral("ProxyPort"), 0);
    const QString user = m_userIni->ReadString(section, QStringLiteral("ProxyUsername"), QString());
    const QString password = m_userIni->ReadString(section, QStringLiteral("ProxyPassword"), QString());
    const QString byPass = m_userIni->ReadString(section, QStringLiteral("ProxyByPass"), QString());
    if (!url.isEmpty() && server.isEmpty()) {
        server = UrlHost(url);
        port = UrlPort(url);
    }
    TZAppConfig &config = Config();
    config.ProxyServer = server;
    config.ProxyPort = port;
    config.ProxyUsername = user;
    config.ProxyPassword = password;
    config.ProxyByPass = byPass;
    Logger->InfoObjFmt(this, QStringLiteral("Using proxy server: %s, port %d, username: %s, ByPassList: %s"),
                       {server, port, user, byPass});
}

void TZApplicationCore::SetFileLogging(bool on)
{
    LoggerManager->SetLogDir(Locations()->GetLogsPath());
    LoggerManager->SetAutoCreateDir(true);
    const QString fileName = Config().AppName + QLatin1Char('-') +
                             qiro::ClockNow().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                             QStringLiteral(".log");
    if (on && !m_fileBackend) {
        m_fileBackend = LoggerManager->CreateFileBackend(fileName);
        if (m_fileBackend)
            m_logFileName = QDir(LoggerManager->GetLogDir()).filePath(fileName);
    }
    if (m_fileBackend)
        Logger->SetBackend(m_fileBackend->GetHandler());
}

std::function<TZApplicationCore::TRunModeVerdict(const QString &)> &TZApplicationCore::RunModeCheck()
{
    static std::function<TRunModeVerdict(const QString &)> check;
    QIRO_NOTE_SLOT(check);
    return check;
}

int TZApplicationCore::Run()
{
    // A mode nobody can run is refused at once: an unattended run must not first wait
    // for a server that may not answer, nor for a login nobody gives.
    if (!Config().Mode.isEmpty() && RunModeCheck()) {
        const TRunModeVerdict verdict = RunModeCheck()(Config().Mode);
        if (verdict.refusedExitCode != 0)
            return verdict.refusedExitCode;
        m_unattended = verdict.unattended;
    }
    if (TZRPCApplicationMainForm *form = RpcMainForm()) {
        // The login comes first: the window (and the session's main form in it) is not
        // painted for nothing before it, and the user sees the login the sooner.
        form->ConnectBeforeShowing();
    } else if (m_mainWindow) {
        m_mainWindow->show();
    }
    if (auto *application = qobject_cast<TZApplication *>(QCoreApplication::instance()))
        application->SetTerminationHandler([this] { RequestTermination(); });
    // The network notice's button and a refused re-authentication end the program the same way.
    qiro::RpcSessionHooks hooks = qiro::CurrentRpcSessionHooks();
    hooks.terminateApplication = [this] {
        // A worker's poll session asks from its thread: the windows are the main thread's.
        QMetaObject::invokeMethod(
            this, [this] { RequestTermination(); }, Qt::AutoConnection);
        return true;
    };
    hooks.showMessage = [](const QString &text) { qiro::ShowBaseMessage(qiro::MessageBoxKind::Plain, text); };
    const qiro::RpcSessionHooks previousHooks = qiro::SetRpcSessionHooks(hooks);
    const int exitCode = TZApplicationBaseCore::Run();
    if (auto *application = qobject_cast<TZApplication *>(QCoreApplication::instance()))
        application->SetTerminationHandler({});
    delete m_terminationTimer;
    m_terminationTimer = nullptr;
    qiro::SetRpcSessionHooks(previousHooks);
    FreeSessions();
    return m_exitCode != 0 ? m_exitCode : exitCode;
}

void TZApplicationCore::RequestTermination()
{
    qiro::HttpClient::InterruptTransfers();
    CloseModalWindows();
    if (!m_terminationTimer) {
        m_terminationTimer = new QTimer(this);
        connect(m_terminationTimer, &QTimer::timeout, this, &TZApplicationCore::ContinueTermination);
        m_terminationTimer->start(100);
    }
    // The exit itself runs once the windows' own loops have returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (TZRPCApplicationMainForm *form = RpcMainForm(); form && form->isVisible())
                form->ExitActn->trigger();
            else
                ExitOnce();
        },
        Qt::QueuedConnection);
}

void TZApplicationCore::ContinueTermination()
{
    CloseModalWindows();
    if (!QApplication::activeModalWidget())
        ExitOnce();
}

void TZApplicationCore::ExitOnce()
{
    if (m_mainWindow && m_mainWindow->isVisible())
        m_mainWindow->close();
    else
        QCoreApplication::exit(0);
}

void TZApplicationCore::CloseModalWindows()
{
    // A window that refuses to close is left after a few tries rather than looped on.
    for (int tries = 0; tries < 10; ++tries) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

void TZApplicationCore::Finalize()
{
    FreeMainWindow();
    TZApplicationBaseCore::Finalize();
}

void TZApplicationCore::FreeMainWindow()
{
    delete m_mainWindow;
    m_mainWindow = nullptr;
}

QWidget *TZApplicationCore::CreateMainWindow()
{
    auto *form = new TZRPCApplicationMainForm(nullptr);
    form->AttachCore(this);
    TZRPCApplicationMainForm::Hooks &hooks = form->GetHooks();
    hooks.AutoConnect = [this] { AutoConnect(); };
    hooks.ShowAbout = [this] { ShowAbout(); };
    hooks.IsConnected = [this] { return IsConnected(); };
    hooks.Connect = [this] {
        const QString url = SelectServer();
        if (!url.isEmpty())
            ConnectSelected(url);
    };
    hooks.ShowClientManager = [this] { ShowClientManager(); };
    return form;
}

TZRPCApplicationMainForm *TZApplicationCore::RpcMainForm() const
{
    return qobject_cast<TZRPCApplicationMainForm *>(m_mainWindow);
}

void TZApplicationCore::AutoConnect()
{
    if (!HasServerManager())
        return;
    QString url = Config().ServerUrl;
    if (url.isEmpty() && Config().AppName != QLatin1String("zsysmgr"))
        m_serverManager->GetDefaultServer(url);
    if (url.isEmpty())
        url = SelectServer();
    if (!url.isEmpty())
        ConnectSelected(url);
}

void TZApplicationCore::ConnectSelected(const QString &serverUrl)
{
    // Called from the window's timer and menu: a failure is shown, and the window stays.
    try {
        CreateSession(serverUrl);
    } catch (const Exception &e) {
        if (!m_unattended) {
            AppMessageDlg(e.Message(), mtError, mbOK);
        } else {
            // Nobody would close the box, and a scheduler must see the failure.
            Logger->SafeLogObj(
                qiro::LevelCritical, this,
                AdvFormat(QStringLiteral("Failed to connect to %s: %s"), {serverUrl, e.Message()}));
            SetExitCode(FailedStartExitCode);
            RequestTermination();
        }
    }
    UpdateSessionStatus();
}

TZSessionClass TZApplicationCore::GetSessionClass()
{
    return TZSessionClass::Of<TZSession>();
}

void TZApplicationCore::CreateSession(const QString &serverUrl)
{
    CreateSession(serverUrl, GetSessionClass());
}

void TZApplicationCore::CreateSession(const QString &serverUrl, const TZSessionClass &sessionClass)
{
    const TZSessionClass cls = sessionClass.Create ? sessionClass : GetSessionClass();
    const bool debugging = qiro::IsDebuggerAttached() && !FWConfig().ForceProduction;
    if (!Config().SocketMode) {
        QVariant info;
        try {
            cls.CheckServer(serverUrl, this, info);
            // The session keeps what the server told about itself when it connects.
            if (!info.isNull())
                qiro::SetProcessServerInfo(info);
            if (m_clientManager)
                m_clientManager->install_zsysmgr(serverUrl);
        } catch (const EZSessionError &e) {
            const bool incompatible = dynamic_cast<const EZIncompatibleServer *>(&e) != nullptr ||
                                      dynamic_cast<const EZIncompatibleClient *>(&e) != nullptr;
            if (!incompatible)
                throw;
            if (!debugging) {
                HandOver(serverUrl, e.Message());
                return;
            }
            Logger->LogObj(qiro::LevelWarning, this, e.Message());
        }
    }

    TZSession *session = cls.Create(serverUrl, this);
    m_sessions.push_back(session);
    try {
        session->Connect();
        if (auto *appSession = qobject_cast<TZApplicationSession *>(session)) {
            if (m_currentSession) {
                // Another server gets a process of its own; this one keeps its session.
                if (debugging)
                    AppMessageDlg(QStringLiteral("Creating new instance is not available in debug mode!"),
                                  mtInformation, mbOK);
                else if (m_clientManager)
                    m_clientManager->ExecuteClient(
                        qiro::LastServerInfo(),
                        qiro::DocumentPathValue(qiro::LastServerInfo(), QStringLiteral("meta.name"))
                            .toString(),
                        qiro::DocumentPathValue(qiro::LastServerInfo(), QStringLiteral("meta.version"))
                            .toString(),
                        ClientCommandLine(serverUrl), serverUrl);
                FreeSession(session);
                return;
            }
            m_currentSession = appSession;
            ReleaseMainWindowObjects();
        }
        session->InitSession();
        UpdateSessionStatus();
        session->Login();
    } catch (const Exception &e) {
        Logger->LogObj(qiro::LevelCritical, this,
                       AdvFormat(QStringLiteral("Failed to create session to server: %s - %s: %s"),
                                 {serverUrl, QString::fromLatin1(e.ClassName()), e.Message()}));
        m_currentSession = nullptr;
        FreeSession(session);
        throw;
    }
    if (session->GivenUp()) {
        FreeSession(session);
        return;
    }

    if (m_currentSession && Config().AuthToken.isEmpty()) {
        TZSession *poll = cls.Create(serverUrl, this);
        m_sessions.push_back(poll);
        try {
            poll->SetDatabaseName(QStringLiteral("PollDB"));
            poll->Connect();
            if (auto *appPoll = qobject_cast<TZApplicationSession *>(poll)) {
                m_pollSession = appPoll;
                poll->Reconnect(Config().AuthToken, Config().Mode, GetWindowsComputerName(),
                                GetWindowsUserName(), GetLocalIpAddress());
                m_currentSession->PollSessionOpened(appPoll);
            }
        } catch (const Exception &e) {
            Logger->LogObj(qiro::LevelCritical, this,
                           AdvFormat(QStringLiteral("Failed to create session to server: %s - %s: %s"),
                                     {serverUrl, QString::fromLatin1(e.ClassName()), e.Message()}));
            m_pollSession = nullptr;
            FreeSession(poll);
            throw;
        }
    }
}

void TZApplicationCore::HandOver(const QString &serverUrl, const QString &message)
{
    const QVariant info = qiro::LastServerInfo();
    bool started = false;
    if (m_clientManager) {
        try {
            m_clientManager->ExecuteClient(
                info, qiro::DocumentPathValue(info, QStringLiteral("meta.name")).toString(),
                qiro::DocumentPathValue(info, QStringLiteral("server_client_version")).toString(),
                ClientCommandLine(serverUrl), serverUrl);
            started = true;
        } catch (const Exception &e) {
            Logger->LogObj(
                qiro::LevelError, this,
                AdvFormat(QStringLiteral("%s: %s"), {QString::fromLatin1(e.ClassName()), e.Message()}));
        }
    }
    if (!started) {
        // No client for this server can run here: say why and end with a failure.
        Logger->LogObj(qiro::LevelError, this, message);
        AppMessageDlg(message, mtError, mbOK);
        m_exitCode = IncompatibleServerExitCode;
    }
    qiro::SetLastServerInfo(QVariant());
    if (m_mainWindow)
        m_mainWindow->close();
    QCoreApplication::exit(m_exitCode);
}

QString TZApplicationCore::ClientCommandLine(const QString &serverUrl) const
{
    QString line = QStringLiteral(" --server ") + serverUrl;
    const TZAppConfig &config = Config();
    if (serverUrl == config.ServerUrl) {
        if (!config.Mode.isEmpty())
            line += QStringLiteral(" --mode ") + config.Mode;
        if (!config.AuthToken.isEmpty())
            line += QStringLiteral(" --authtoken ") + config.AuthToken;
        if (!config.Log.isEmpty())
            line += QStringLiteral(" --log ") + config.Log;
    }
    return line;
}

void TZApplicationCore::FreeSession(TZSession *session)
{
    if (!session)
        return;
    try {
        session->FinalizeSession();
    } catch (const Exception &e) {
        Logger->LogObj(qiro::LevelError, session,
                       AdvFormat(QStringLiteral("Session finalization failed: %s: %s"),
                                 {QString::fromLatin1(e.ClassName()), e.Message()}));
    }
    try {
        session->DestroySession();
    } catch (const Exception &e) {
        Logger->LogObj(qiro::LevelError, session,
                       AdvFormat(QStringLiteral("Session destroy failed: %s: %s"),
                                 {QString::fromLatin1(e.ClassName()), e.Message()}));
    }
    m_sessions.erase(std::remove(m_sessions.begin(), m_sessions.end(), session), m_sessions.end());
    if (m_currentSession == session)
        m_currentSession = nullptr;
    if (m_pollSession == session)
        m_pollSession = nullptr;
    session->m_core = nullptr;
    delete session;
    UpdateSessionStatus();
}

void TZApplicationCore::FreeSessions()
{
    while (!m_sessions.empty())
        FreeSession(m_sessions.back());
}

void TZApplicationCore::SetCurrentSession(TZApplicationSession *session)
{
    m_currentSession = session;
}

bool TZApplicationCore::IsConnected() const
{
    return m_currentSession && m_currentSession->Connected();
}

void TZApplicationCore::UpdateSessionStatus()
{
    TZRPCApplicationMainForm *form = RpcMainForm();
    if (!form)
        return;
    form->SetStatusText(0, IsConnected() ? QStringLiteral("Online") : QStringLiteral("Offline"));
    form->SetStatusText(1, AdvFormat(QStringLiteral("%d Active Session(s)"), {SessionCount()}));
}

void TZApplicationCore::OnTestSignal(const TAdvSignalRec &)
{
    Logger->LogObj(qiro::LevelCritical, this, QStringLiteral("test"));
}

void TZApplicationCore::OnCloseSessionSignal(const TAdvSignalRec &)
{
    // The poll session goes with the current one.
    TZApplicationSession *poll = m_pollSession;
    if (m_currentSession)
        FreeSession(m_currentSession);
    if (poll)
        FreeSession(poll);
}

void TZApplicationCore::ReleaseMainWindowObjects() {}

void TZApplicationCore::ShowAbout() {}
