#include "framework/ui/applicationcore.h"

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
#include "framework/servermanager.h"
#include "framework/updatingclientmanager.h"
#include "framework/applocations.h"
#include "framework/commandline.h"
#include "framework/debugger.h"
#include "framework/ui/clientmanagerform.h"
#include "framework/ui/rpcappmainform.h"
#include "framework/ui/servermanagerform.h"
#include "framework/ui/startupdialogs.h"
#include "framework/ui/zapplication.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

TZApplicationCore *g_core = nullptr;

const QString kExecuteSource = QStringLiteral("TZApplicationCore.Execute");
constexpr qint32 SignalTest = 2000;
constexpr qint32 SignalCloseSession = 2001;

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
        reader.ShowErrors = true;
        qiro::DeclareProgramOptions(reader);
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
    if (!QDir(userFolder).exists() && !QDir().mkpath(userFolder))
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
        m_serverManagerForm = new TZRPCServerManagerForm(m_serverManager.get(), m_userIni.get(), m_mainWindow);
    if (m_serverManagerForm->exec() != mrOk)
        return QString();
    return m_serverManagerForm->GetSelectedServerUrl();
}

void TZApplicationCore::ShowClientManager()
{
    if (!m_clientManager) {
        AppMessageDlg(QStringLiteral("The client manager is not available in socket mode."), mtInformation, mbOK);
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
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                             QStringLiteral(".log");
    if (on && !m_fileBackend) {
        m_fileBackend = LoggerManager->CreateFileBackend(fileName);
        if (m_fileBackend)
            m_logFileName = QDir(LoggerManager->GetLogDir()).filePath(fileName);
    }
    if (m_fileBackend)
        Logger->SetBackend(m_fileBackend->GetHandler());
}

int TZApplicationCore::Run()
{
    if (TZRPCApplicationMainForm *form = RpcMainForm()) {
        form->show();
        form->AutoConnectTimer->start();
    } else if (m_mainWindow) {
        m_mainWindow->show();
    }
    if (auto *application = qobject_cast<TZApplication *>(QCoreApplication::instance())) {
        // SIGTERM and SIGINT leave the program as its Exit command does.
        application->SetTerminationHandler([this] {
            if (TZRPCApplicationMainForm *form = RpcMainForm())
                form->ExitActn->trigger();
            else if (m_mainWindow)
                m_mainWindow->close();
            else
                QCoreApplication::exit(0);
        });
    }
    const int exitCode = TZApplicationBaseCore::Run();
    if (auto *application = qobject_cast<TZApplication *>(QCoreApplication::instance()))
        application->SetTerminationHandler({});
    FreeSessions();
    return exitCode;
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
    hooks.IsConnected = [] { return false; };
    hooks.Connect = [this] {
        const QString url = SelectServer();
        if (!url.isEmpty())
            AppMessageDlg(AdvFormat(QStringLiteral("Connecting to %s is not available in this version."), {url}),
                          mtInformation, mbOK);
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
}

void TZApplicationCore::OnTestSignal(const TAdvSignalRec &)
{
    Logger->LogObj(qiro::LevelCritical, this, QStringLiteral("test"));
}

void TZApplicationCore::OnCloseSessionSignal(const TAdvSignalRec &)
{
    // Sessions come with the connect work; there is none to close yet.
}

void TZApplicationCore::ReleaseMainWindowObjects() {}

void TZApplicationCore::ShowAbout() {}
