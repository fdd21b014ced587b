#include "shell/qirosession.h"

#include "base/langtext.h"
#include "base/logger.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/qirocore.h"
#include "rpc/clientidentity.h"
#include "shell/datamod.h"
#include "shell/dmsecurity.h"
#include "shell/logindialog.h"

#include <QCoreApplication>

TQiroSession::TQiroSession(const QString &serverUrl, TZApplicationCore *core) : TZApplicationSession(serverUrl, core)
{}

TQiroSession::~TQiroSession() = default;

void TQiroSession::Register()
{
    TQiroCore::SetSessionClass(TZSessionClass::Of<TQiroSession>());
}

void TQiroSession::InitSession()
{
    TZApplicationSession::InitSession();
    Logger->DebugObjFmt(this, QStringLiteral("Creating..."), {});
    SetDatabaseName(QStringLiteral("GlobalDB"));
    SetGlobal(true);
    Logger->DebugObjFmt(this, GetLangText(-30153, QStringLiteral("Creating forms and modules")), {});
    m_dataMod = new Tdata_mod(this, this);
    auto *core = qobject_cast<TQiroCore *>(Core());
    CreateSecurityModule(core ? core->GlobalData() : nullptr, this);
    Logger->DebugFmt(QStringLiteral("Loading profile"), {});
}

void TQiroSession::Login()
{
    TZApplicationSession::Login();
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
    if (!qiro::CurrentLoginData().Authenticated && !config.KerberosUserName.isEmpty() && CheckKerberosLogin()) {
        login = qiro::CurrentLoginData();
        login.Authenticated = true;
        qiro::SetLoginData(login);
    }

    do {
        if (!qiro::CurrentLoginData().Authenticated) {
            login = qiro::CurrentLoginData();
            QString userName = login.UserName;
            QString password;
            if (!ShowCredentialsDialog(Core()->MainWindow(), userName, password, false, QString(), this, false)) {
                GiveUp();
                break;
            }
            login.UserName = userName;
            login.Password = password;
            qiro::SetLoginData(login);
        }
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
        AppMessageDlg(GetLangText(1013280, QStringLiteral("Önnek másik terminálon futó művelete van, ezért ez a "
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

bool TQiroSession::PostLogin()
{
    Logger->DebugObjFmt(this, QStringLiteral("getInitData"), {});
    QString step;
    if (!m_dataMod || !m_dataMod->getInitData(step)) {
        GiveUp();
        return false;
    }
    if (!qiro::CurrentLoginData().Authenticated)
        return true; // the dialog asks again
    Logger->InfoObjFmt(this, QStringLiteral("Post-login chain is not available in this version"), {});
    return true;
}

void TQiroSession::FinalizeSession()
{
    if (!IsPollSession()) {
        // Ends this login's server session; the reply does not matter when leaving.
        if (Connected()) {
            try {
                Call(QStringLiteral("servermanager.set_session_expires"), QVariantList(), true);
            } catch (const Exception &e) {
                Logger->LogObj(qiro::LevelWarning, this, e.Message());
            }
        }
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

void TQiroSession::DestroySession()
{
    TZApplicationSession::DestroySession();
}
