#include "shell/qirosession.h"
#include "framework/dataseterrors.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/progress.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/globalhotkeys.h"
#include "framework/ui/idletimer.h"
#include "framework/ui/notificationpoller.h"
#include "framework/ui/qirocore.h"
#include "framework/ui/rpcappmainform.h"
#include "framework/ui/smallhelpers.h"
#include "framework/ui/startupdialogs.h"
#include "framework/ui/tvxdatamodule.h"
#include "rpc/clientidentity.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/dmsecurity.h"
#include "shell/errorreportservices.h"
#include "shell/logindialog.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/programareas.h"
#include "shell/runmodes.h"
#include "shell/shareddatamod.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QScopeGuard>
#include <QWidget>

#include <map>

namespace {

std::map<QString, std::function<void()>> &sessionEndWork()
{
    static std::map<QString, std::function<void()>> work;
    return work;
}

// How long the end of a session may talk to the server: the exit must not wait for a
// server that is down or silent.
constexpr int FinalizeTimeLimitMs = 5000;

int &runModeExitCode()
{
    static int code = -1;
    return code;
}

// Ends a progress task whatever way the scope is left.
struct TaskCloser
{
    ~TaskCloser()
    {
        try {
            TAdvProgressHandler::Instance().EndTask();
        } catch (...) {
        }
    }
};

} // namespace

TQiroSession::TQiroSession(const QString &serverUrl, TZApplicationCore *core)
    : TZApplicationSession(serverUrl, core)
{}

TQiroSession::~TQiroSession() = default;

void TQiroSession::Register()
{
    TQiroCore::SetSessionClass(TZSessionClass::Of<TQiroSession>());
    InstallDataSetErrorDisplay();
    TZApplicationCore::RunModeCheck() = [](const QString &mode) {
        return TZApplicationCore::TRunModeVerdict{qiro::RefuseUnknownRunMode(mode),
                                                  qiro::IsUnattendedRunMode(mode)};
    };
}

int TQiroSession::RunModeExitCode()
{
    return runModeExitCode();
}

void TQiroSession::InitSession()
{
    TZApplicationSession::InitSession();
    Logger->DebugObjFmt(this, QStringLiteral("Creating..."), {});
    // The modules take a while to make: the progress window names each as it comes.
    TAdvProgressHandler &progress = TAdvProgressHandler::Instance();
    TZAdvProgressDisplayer *displayer = TZAdvProgressDisplayer::Instance();
    const bool processedMessages = displayer && displayer->AutoProcessMessages();
    if (displayer) {
        displayer->SetAutoShow(true);
        displayer->SetAutoProcessMessages(true);
    }
    progress.BeginTask(QStringLiteral("Creating Session"), 9);
    const auto finished = qScopeGuard([displayer, processedMessages] {
        try {
            TAdvProgressHandler::Instance().Done();
        } catch (...) {
        }
        // The main window's displayer keeps the setting it had for the later tasks.
        if (displayer && TZAdvProgressDisplayer::Instance() == displayer)
            displayer->SetAutoProcessMessages(processedMessages);
    });
    SetDatabaseName(QStringLiteral("GlobalDB"));
    SetGlobal(true);
    Logger->DebugObjFmt(this, GetLangText(-30153, QStringLiteral("Creating forms and modules")), {});
    // An unattended run (a job that ends the program, or an unknown mode) must not wait
    // for a button nobody presses: its messages are logged and answered by default.
    if (const QString mode = Core()->Config().Mode; !mode.isEmpty()) {
        if (qiro::IsUnattendedRunMode(mode))
            qiro::InstallAutoAnswer();
    }

    auto creating = [this, &progress](const char *className) {
        const QString name = QString::fromLatin1(className);
        Logger->DebugObjFmt(this, QStringLiteral("Creating Component %s..."), {name});
        progress.Step(FormatB(QStringLiteral("Creating Component %s..."), {name}));
    };
    auto created = [this](const char *className) {
        Logger->DebugObjFmt(this, QStringLiteral("Created Component: %s"), {QString::fromLatin1(className)});
    };
    creating("TShared_Data_Mod");
    m_sharedDataMod = new TShared_Data_Mod(this);
    created("TShared_Data_Mod");
    creating("Tdata_mod");
    m_dataMod = new Tdata_mod(this, this);
    created("Tdata_mod");
    auto *core = qobject_cast<TQiroCore *>(Core());
    CreateSecurityModule(core ? core->GlobalData() : nullptr, this);
    creating("TMainForm");
    m_mainForm = new TMainForm(this, m_dataMod);
    created("TMainForm");
    creating("Tbase_datas_modul");
    m_baseDatas = new Tbase_datas_modul(this, m_dataMod, this);
    created("Tbase_datas_modul");
    creating("Tcrm_Data_Mod");
    new Tcrm_Data_Mod(this);
    created("Tcrm_Data_Mod");
    // The accounting data modules, made by the accounting area when it is part of the program.
    TNeighbourServices::AccountingModulesFactory(this);
    qiro::InstallShellErrorReportServices(m_dataMod);

    progress.Step(GetLangText(0, QStringLiteral("Loading profile")));
    Logger->DebugFmt(QStringLiteral("Loading profile"), {});
    // Created here, outside any key handling: its input filter is then installed once,
    // before the idle-timer step arms it.
    IdleTimer();
    SetMainForm(m_mainForm);
}

void TQiroSession::Login()
{
    TZApplicationSession::Login();
    if (m_dataMod)
        m_dataMod->setMainFormScreenInfo(false, true);
    Logger->DebugObjFmt(this, QStringLiteral("login"), {});

    qiro::LoginRecord login = qiro::CurrentLoginData();
    login.Authenticated = false;
    login.Password.clear();
    qiro::SetLoginData(login);

    const TZAppConfig &config = Core()->Config();
    if (!config.AuthToken.isEmpty() && CheckTokenLogin()) {
        login = qiro::CurrentLoginData();
        login.Authenticated = true;
        login.UserName.clear();
        login.Password.clear();
        login.SiteId = 0;
        qiro::SetLoginData(login);
    }
    if (!qiro::CurrentLoginData().Authenticated && !config.KerberosUserName.isEmpty() &&
        CheckKerberosLogin()) {
        login = qiro::CurrentLoginData();
        login.Authenticated = true;
        qiro::SetLoginData(login);
    }

    do {
        if (!qiro::CurrentLoginData().Authenticated) {
            QString userName = qiro::CurrentLoginData().UserName;
            QString password;
            if (!m_dataMod || !m_dataMod->ShowLoginDialog(userName, password, false, false)) {
                GiveUp();
                break;
            }
        }
        // The main window waits for the login (it is not painted before it); from here
        // on the steps after the login show their progress over it, as every later
        // login does.
        if (QWidget *window = Core()->MainWindow(); window && !window->isVisible())
            window->show();
        if (!PostLogin())
            break;
    } while (!qiro::CurrentLoginData().Authenticated && !GivenUp());

    // The server may have ended this user's sessions on other terminals.
    QString ended = qiro::CurrentLoginData().EndedSessions;
    if (ended.isEmpty() && m_dataMod && !GivenUp())
        ended = m_dataMod->DeletedSessionsOther();
    if (ended.isEmpty())
        return;
    if (ended.contains(QLatin1String("This user working in terminal"))) {
        AppMessageDlg(
            GetLangText(1013280, QStringLiteral("Önnek másik terminálon futó művelete van, ezért ez a "
                                                "munkamenet leáll")),
            mtWarning, mbOK);
        GiveUp();
        QCoreApplication::exit(1);
        return;
    }
    AppMessageDlg(GetLangText(1013279, QStringLiteral("Ön a következő terminál(ok)on is bejelentkezett, "
                                                      "ez(eke)t leállítottuk:")) +
                      QStringLiteral("\r\n") + ended,
                  mtInformation, mbOK);
}

bool TQiroSession::runStep(const char *name, int textId, const char *defaultText)
{
    Logger->DebugObjFmt(this, QString::fromLatin1(name), {});
    if (textId != 0)
        TAdvProgressHandler::Instance().Step(GetLangText(textId, QString::fromUtf8(defaultText)));
    return true;
}

bool TQiroSession::PostLogin()
{
    // A login without the dialog (a token, Kerberos) comes here first.
    qiro::JoinProgramAreas();
    TAdvProgressHandler &progress = TAdvProgressHandler::Instance();
    progress.BeginTask(QStringLiteral("Initialize"), 20);
    TaskCloser closer;
    Tdata_mod *dm = m_dataMod;
    TMainForm *form = m_mainForm;
    const TZAppConfig &config = Core()->Config();
    const bool runMode = !config.Mode.isEmpty();

    runStep("getInitData", -30208, "Loading default data ...");
    QString step;
    if (!dm || !dm->getInitData(step)) {
        GiveUp();
        return false;
    }
    if (!qiro::CurrentLoginData().Authenticated)
        return true; // the dialog asks again

    runStep("initSessionBrand_site", -30151, "Initializing brand_site ...");
    if (!dm->initSessionBrand_site()) {
        GiveUp();
        return false;
    }
    runStep("initTvxDataModule", -10086, "Initializing Trevix ...");
    SetUpErrorReports(form ? form->MenuItem(QStringLiteral("miRiportError")) : nullptr);
    runStep("checkSiteCode", -30197, "Checking application parameters  ...");
    if (!dm->checkSiteCode()) {
        GiveUp();
        return false;
    }
    runStep("createMainMenu", -30198, "Create application menu ...");
    if (form)
        form->CreateMainMenu();
    runStep("getIniFileData", -30152, "Loading user profile data ...");
    if (!dm->getIniFileData())
        throw EQiroSessionError(
            AdvFormat(QStringLiteral("Failed to get ini file data: %s"), {dm->ResultStr()}));
    runStep("setMainFormScreenInfo", -30211, "Loading version information ...");
    dm->setMainFormScreenInfo(true, true);
    runStep("initMainWindowBrowser", -30127, "Initialising Main window browser...");
    dm->initMainWindowBrowser();
    runStep("setApplicationHelpFile", -30149, "Setting application help file ...");
    dm->setApplicationHelpFile();
    runStep("setApplicationIconColor", -30148, "Setting application icon color ...");
    dm->setApplicationIconColor();
    runStep("checkLocalCurrentYear", -30147, "Setting current year ...");
    dm->checkLocalCurrentYear();
    runStep("checkOsVersion", -30146, "Checking OS version ...");
    CheckOsVersion();

    if (!runMode) {
        runStep("checkSuspendedVouchers", 0, "");
        dm->checkSuspendedVouchers();
        runStep("checkDefaultBank", -30144, "Checking default bank ...");
        dm->checkDefaultBank();
        // The login's printer list found the program unable to print: it works on, and says so.
        if (const QString problem = PrintModuleProblem(); !problem.isEmpty())
            AppMessageDlg(problem, mtWarning, mbOK);
        runStep("checkTvxDataModulePendingReports", -10085,
                "Checking and sending Trevix pending error reports ...");
        CheckPendingErrorReports();
        progress.Step(GetLangText(-30142, QStringLiteral("Initializing timers ...")));
        Logger->DebugObjFmt(this, QStringLiteral("initIdleTimerProc"), {});
        dm->initIdleTimerProc();
        dm->RestartMainFormTimers();
        progress.Step(GetLangText(-1, QStringLiteral("Initializing notification ...")));
        Logger->DebugObjFmt(this, QStringLiteral("initNotification"), {});
        qiro::InitNotification(
            form, config.SocketMode, config.NotificationInterval,
            [core = Core()]() -> TZRpcClientDBSession * { return core ? core->CurrentSession() : nullptr; });
    }

    if (runMode && form) {
        Logger->DebugObjFmt(this, QStringLiteral("executeRunModeChooser"), {});
        progress.Step(GetLangText(-30143, QStringLiteral("Execute special startup mode ...")));
        progress.EndTask();
        // The dispatcher runs after the login has returned, from the message loop.
        QMetaObject::invokeMethod(
            form,
            [form] {
                const int code = form->ExecuteRunModeChooser();
                if (code >= 0) {
                    runModeExitCode() = code;
                    if (TZApplicationCore *core = qiro::ApplicationCore())
                        core->SetExitCode(code);
                    if (!form->ClickMenuItem(QStringLiteral("Exit1")))
                        form->Exit1Click();
                }
            },
            Qt::QueuedConnection);
    }
    return true;
}

bool TQiroSession::RunUserChange()
{
    try {
        for (;;) {
            if (!PostLogin() || GivenUp())
                break;
            if (qiro::CurrentLoginData().Authenticated)
                return true;
            // The server refused the new user: ask again, as the first login does. A
            // cancelled dialog here ends the program.
            QString userName = qiro::CurrentLoginData().UserName;
            QString password;
            if (!m_dataMod || !m_dataMod->ShowLoginDialog(userName, password, false, true))
                return false;
        }
    } catch (const Exception &e) {
        AppMessageDlg(e.Message(), mtError, mbOK);
    }
    // A failing step ends the session, as it does at the first login; the core frees
    // it once this handler has returned.
    GiveUp();
    if (TZRPCApplicationMainForm *coreWindow = Core() ? Core()->RpcMainForm() : nullptr)
        QMetaObject::invokeMethod(coreWindow->DisconnectActn, &QAction::trigger, Qt::QueuedConnection);
    return false;
}

QWidget *TQiroSession::FindForm(const QString &name) const
{
    for (const QPointer<QWidget> &form : m_moduleForms)
        if (form && form->objectName() == name)
            return form.data();
    return nullptr;
}

QWidget *TQiroSession::AddForm(QWidget *form)
{
    m_moduleForms.removeIf([](const QPointer<QWidget> &kept) { return kept.isNull(); });
    m_moduleForms.append(form);
    return form;
}

void TQiroSession::RemoveForm(const QString &name)
{
    for (qsizetype i = 0; i < m_moduleForms.size(); ++i) {
        if (m_moduleForms.at(i) && m_moduleForms.at(i)->objectName() == name) {
            delete m_moduleForms.takeAt(i).data();
            return;
        }
    }
}

TQiroSession *TQiroSession::Current()
{
    TZApplicationCore *core = qiro::ApplicationCore();
    return core ? qobject_cast<TQiroSession *>(core->CurrentSession()) : nullptr;
}

void TQiroSession::CloseModuleForms()
{
    for (const QPointer<QWidget> &form : std::as_const(m_moduleForms))
        if (form && form->isVisible())
            QMetaObject::invokeMethod(form, "close", Qt::QueuedConnection);
}

void TQiroSession::ClearForms()
{
    for (const QPointer<QWidget> &form : std::as_const(m_moduleForms))
        delete form.data();
    m_moduleForms.clear();
}

void TQiroSession::FinalizeSession()
{
    if (!IsPollSession()) {
        ClearForms();
        qiro::FreeNotificationPoller();
        // Every call from here on, the poll session's too, ends within the time limit
        // and is not retried.
        const QDeadlineTimer deadline(FinalizeTimeLimitMs);
        SetDeadline(deadline);
        if (TZRpcClientDBSession *poll = Core() ? Core()->PollSession() : nullptr)
            poll->SetDeadline(deadline);
        if (Connected())
            RunBeforeSessionEnds();
        if (m_dataMod && Connected()) {
            // The user's part of the session ends first; failures do not stop the exit.
            try {
                m_dataMod->DropSessionUser();
            } catch (const Exception &e) {
                Logger->LogObj(qiro::LevelWarning, this, e.Message());
            }
        }
        if (Connected()) {
            try {
                Call(QStringLiteral("servermanager.set_session_expires"), QVariantList(), true);
            } catch (const Exception &e) {
                Logger->LogObj(qiro::LevelWarning, this, e.Message());
            }
        }
        if (m_dataMod && m_mainForm)
            m_dataMod->setMainFormScreenInfo(false, false);
        ClearGlobalHotKeys();
        // The password must not outlive the login; the user name and site stay for the
        // next dialog and the user ini.
        const qiro::LoginRecord login = qiro::CurrentLoginData();
        qiro::ClearIdentityRecords();
        qiro::LoginRecord kept;
        kept.UserName = login.UserName;
        kept.SiteId = login.SiteId;
        qiro::SetLoginData(kept);
    }
    TZApplicationSession::FinalizeSession();
}

void TQiroSession::PollSessionOpened(TZApplicationSession *poll)
{
    // The periodic refreshes (cash list, receipts, reminders) go over the poll session
    // from now on, between the user's own calls on this one.
    if (!m_dataMod)
        return;
    m_dataMod->SetPollSession(poll);
    try {
        m_dataMod->TellPollSessionState();
    } catch (const Exception &e) {
        Logger->LogObj(qiro::LevelWarning, this,
                       QStringLiteral("The poll session did not take the session's site and brand: %1")
                           .arg(e.Message()));
    }
}

void TQiroSession::DestroySession()
{
    TZApplicationSession::DestroySession();
    delete m_mainForm;
    m_mainForm = nullptr;
}

void TQiroSession::BeforeSessionEnds(const QString &name, std::function<void()> work)
{
    if (work)
        sessionEndWork()[name] = std::move(work);
    else
        sessionEndWork().erase(name);
}

void TQiroSession::RunBeforeSessionEnds()
{
    for (const auto &work : sessionEndWork())
        work.second();
}
