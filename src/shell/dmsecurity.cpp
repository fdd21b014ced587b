/*
 * Sends login and password-change requests to the server and turns each refusal or raised error
 * into a message and a plain false. The login checks all follow one path: a progress display
 * opens, the server call runs inside a common error wrapper, the reply is compared with "0", and
 * the progress closes before a message appears. One shared module holds the session and global
 * data these checks use, so it should be created before they run; without its session they fall
 * back to the data module's application session.
 */
#include "shell/dmsecurity.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/progress.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/globaldata.h"
#include "framework/ui/notificationpoller.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <exception>

namespace {

QPointer<TdmSecurity> &moduleRef()
{
    // The session owns the module and may delete it. The guarded pointer then turns null by
    // itself, so dmSecurity() gives nullptr and the next CreateSecurityModule builds a new module.
    static QPointer<TdmSecurity> module;
    return module;
}

int &osKindRef()
{
    static int kind = 0;
    return kind;
}

// The progress of a login call: shown at once and kept painted while the call waits.
class LoginProgress
{
public:
    // The displayer is shared, so its delay is saved before being set to 0 and put back by the
    // destructor; otherwise later tasks would also show at once. Without a displayer the task
    // still begins and ends.
    LoginProgress() : m_displayer(TZAdvProgressDisplayer::Instance())
    {
        if (m_displayer) {
            m_delay = m_displayer->AutoShowDelay();
            m_displayer->SetAutoShowDelay(0);
            m_displayer->SetAutoProcessMessages(true);
        }
        TAdvProgressHandler::Instance().BeginTask(GetLangText(-30204, QStringLiteral("Authentication ...")),
                                                  0);
    }
    ~LoginProgress()
    {
        // Does nothing if hide() already ran for a message, so each BeginTask gets exactly one
        // EndTask.
        hide();
        if (m_displayer) {
            m_displayer->SetAutoProcessMessages(false);
            m_displayer->SetAutoShowDelay(m_delay);
        }
    }
    // A copy would end the same task a second time and restore the delay twice.
    LoginProgress(const LoginProgress &) = delete;
    LoginProgress &operator=(const LoginProgress &) = delete;

    // Messages come after the progress is gone.
    void hide()
    {
        if (m_running)
            TAdvProgressHandler::Instance().EndTask();
        m_running = false;
    }

private:
    QPointer<TZAdvProgressDisplayer> m_displayer;
    int m_delay = 0;
    bool m_running = true;
};

// Uses the global data's message display when the module has one, and a plain message box
// otherwise, so a message also appears before the module is set up.
void showMessage(const QString &text)
{
    TdmSecurity *module = dmSecurity();
    if (TZGlobalData *globalData = module ? module->GlobalData() : nullptr)
        globalData->ShowMessage(text);
    else
        AppMessageDlg(text, mtCustom, mbOK);
}

// The "Error while running" box of a failed call.
void showCallError(const QString &defaultText, const QString &className, const QString &message)
{
    AppMessageDlg(FormatB(GetLangText(-1, defaultText), QVariantList{className, message}), mtError, mbOK);
}

// Only the text "0", with or without surrounding blanks, is success. An empty or null reply and a
// text such as "00" count as failure.
bool isSuccess(const QVariant &reply)
{
    return reply.toString().trimmed() == QLatin1String("0");
}

// Runs call; a raised error shows the box with the error's class and message and
// gives false.
template <class F> bool guarded(const QString &errorText, LoginProgress *progress, F call)
{
    // The progress object lives in the caller, outside this try, so it still exists in the
    // handlers and can be hidden before the box opens. A null progress means the call shows none.
    // Errors of other types pass through to the caller.
    try {
        return call();
    } catch (const Exception &e) {
        if (progress)
            progress->hide();
        showCallError(errorText, QString::fromLatin1(e.ClassName()), e.Message());
    } catch (const std::exception &e) {
        if (progress)
            progress->hide();
        showCallError(errorText, QStringLiteral("std::exception"), QString::fromLocal8Bit(e.what()));
    }
    return false;
}

TZRpcClientDBSession *applicationSession()
{
    // The module's session comes first, then the data module's; the result is null when neither
    // exists, which callers must check.
    TdmSecurity *module = dmSecurity();
    if (module && module->Session())
        return module->Session();
    Tdata_mod *dataModule = Tdata_mod::Instance();
    return dataModule ? dataModule->GetAppSession() : nullptr;
}

QVariant callApplicationSession(const QString &method, const QVariantList &params)
{
    TZRpcClientDBSession *session = applicationSession();
    // Callers run this inside guarded(), so the exception ends as an error box and a false result.
    if (!session)
        throw Exception(QStringLiteral("No application session"));
    return session->Call(method, params);
}

} // namespace

TdmSecurity::TdmSecurity(QObject *owner)
    : QObject(owner), m_query(std::make_unique<TZRpcClientDBQuery>()),
      m_storedProc(std::make_unique<TZRpcClientDBStoredProc>())
{
    setObjectName(QStringLiteral("dmSecurity"));
    m_query->Name = QStringLiteral("Query");
    m_query->SetOwner(this);
    m_storedProc->Name = QStringLiteral("StoredProc");
    m_storedProc->SetOwner(this);
}

// Defined here because the header only forward-declares the query and procedure types, and
// unique_ptr needs the complete types to delete them.
TdmSecurity::~TdmSecurity() = default;

TZRpcClientDBSession *TdmSecurity::Session() const
{
    // The pointer is kept as a QObject, but SetSession is the only place that fills it, so the
    // cast back is valid. It gives null once the session has been destroyed.
    return static_cast<TZRpcClientDBSession *>(m_session.data());
}

void TdmSecurity::SetSession(TZRpcClientDBSession *session)
{
    m_session = session;
    m_query->SetSession(session);
    m_storedProc->SetSession(session);
}

void TdmSecurity::SetSecurityLanguage(const QString &shortName)
{
    // The comparison ignores case, so "hu" finds "HU", while the stored name keeps the caller's
    // spelling. Both members change only after Open, so an error raised there leaves the previous
    // language in place and reaches the caller.
    TZRpcClientDBQuery q;
    q.SetSession(sessionOr(nullptr));
    q.SetSql({QStringLiteral("select id from zsm_language where upper(short_name) = upper(:pshort_name)")});
    qiro::Param *p = q.ParamByName(QStringLiteral("pshort_name"));
    p->dataType = ftString;
    p->value = shortName;
    q.Open();
    m_languageId = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("id"))->AsInteger();
    m_language = shortName;
    q.Close();
}

QString TdmSecurity::NewGuid()
{
    TZRpcClientDBQuery q;
    q.SetSession(sessionOr(nullptr));
    q.SetSql({QStringLiteral("select ZSM_Core_Pck.GET_GUID() as guid from dual")});
    // No guarded() here: an error from the query goes to the caller. Selecting from dual yields
    // one row, so the field is read without an empty check.
    q.Open();
    const QString guid = q.FieldByName(QStringLiteral("guid"))->AsString();
    q.Close();
    return guid;
}

TZRpcClientDBSession *TdmSecurity::sessionOr(TZRpcClientDBSession *session) const
{
    // An explicitly passed session wins over the module's, and that over the application's. The
    // result can still be null.
    if (session)
        return session;
    return m_session ? Session() : applicationSession();
}

bool TdmSecurity::Authenticate(const QString &userName, const QString &password, bool quick,
                               TZRpcClientDBSession *session)
{
    LoginProgress progress;
    const QString errorText = QStringLiteral("Error while running \"ZSM_Core_Pck.checkZSmPassword\", login "
                                             "unsuccessful!%b%b!Error %s with message %s.");
    return guarded(errorText, &progress, [&] {
        TZRpcClientDBSession *target = sessionOr(session);
        if (!target)
            throw Exception(QStringLiteral("No application session"));
        const QVariant reply =
            target->Call(QStringLiteral("ClientSupportInterface.authenticate"),
                         {userName, password, QStringLiteral("y"), quick ? QStringLiteral("y") : QString()});
        // Any other reply is read as an error number: "7" hides the progress and calls
        // ShowAuthError(7).
        if (isSuccess(reply))
            return true;
        progress.hide();
        Tdata_mod::ShowAuthError(reply.toString().trimmed().toInt());
        return false;
    });
}

bool TdmSecurity::ChangePassword(const QString &userName, const QString &oldPassword,
                                 TZRpcClientDBSession *session, const QString &newPassword)
{
    const QString errorText =
        QStringLiteral("Error while running \"ZSM_Core_Pck.changeZSmPassword\", password "
                       "change unsuccessful!%b%b!Error %s with message %s.");
    return guarded(errorText, nullptr, [&] {
        TZRpcClientDBSession *target = sessionOr(session);
        if (!target)
            throw Exception(QStringLiteral("No application session"));
        const QVariant reply = target->Call(QStringLiteral("SecurityInterface.change_zsm_password"),
                                            {userName, oldPassword, newPassword});
        if (!isSuccess(reply)) {
            Tdata_mod::ShowAuthError(reply.toString().trimmed().toInt());
            return false;
        }
        // The login record is updated only after the server accepted the change, so a refused
        // change keeps the old password there. The name comparison is case-sensitive, and changing
        // another user's password leaves the record alone.
        qiro::LoginRecord login = qiro::CurrentLoginData();
        if (login.UserName == userName) {
            login.Password = newPassword;
            qiro::SetLoginData(login);
        }
        return true;
    });
}

TdmSecurity *dmSecurity()
{
    return moduleRef().data();
}

void CreateSecurityModule(TZGlobalData *globalData, TZRpcClientDBSession *session)
{
    // A repeated call keeps the existing module and its first owner, and replaces only the global
    // data and session.
    if (!moduleRef())
        moduleRef() = new TdmSecurity(session);
    moduleRef()->SetGlobalData(globalData);
    moduleRef()->SetSession(session);
}

bool CheckTokenLogin()
{
    TZApplicationCore *core = qiro::ApplicationCore();
    // Without an application core, empty texts are sent and the server decides.
    return CheckTokenLogin(core ? core->Config().AuthToken : QString(),
                           core ? core->Config().Mode : QString());
}

bool CheckTokenLogin(const QString &token, const QString &runMode)
{
    LoginProgress progress;
    const QString errorText =
        QStringLiteral("Error while running \"SecurityInterface.check_zsm_auth_token\", "
                       "login unsuccessful!%b%b!Error %s with message %s.");
    return guarded(errorText, &progress, [&] {
        const QVariant reply = callApplicationSession(
            QStringLiteral("SecurityInterface.check_zsm_auth_token"),
            {token, runMode, GetWindowsComputerName(), GetWindowsUserName(), GetLocalIpAddress()});
        if (isSuccess(reply))
            return true;
        progress.hide();
        showMessage(FormatB(GetLangText(-30154, QStringLiteral("Invalid token/terminal (%s)!")),
                            QVariantList{reply.toString()}));
        return false;
    });
}

bool CheckKerberosLogin()
{
    LoginProgress progress;
    const QString errorText =
        QStringLiteral("Error while running \"SecurityInterface.check_zsm_kerb_user_name\", "
                       "login unsuccessful!%b%b!Error %s with message %s.");
    return guarded(errorText, &progress, [&] {
        TZRpcClientDBSession *session = applicationSession();
        const QString userName = session ? session->KerberosUserName() : QString();
        // Only the user name is replaced in the copied record. This happens before the server is
        // asked, so the name stays there after a refusal too.
        qiro::LoginRecord login = qiro::CurrentLoginData();
        login.UserName = userName;
        qiro::SetLoginData(login);
        if (userName.isEmpty()) {
            progress.hide();
            showMessage(QStringLiteral("Kerberos authentication unsuccessful!"));
        }
        const QVariant reply =
            callApplicationSession(QStringLiteral("SecurityInterface.check_zsm_kerb_user_name"), {userName});
        // An empty name never logs in, even if the server replies "0".
        if (!userName.isEmpty() && isSuccess(reply))
            return true;
        progress.hide();
        showMessage(
            FormatB(QStringLiteral("Invalid/bad kerberos username (%s)!"), QVariantList{reply.toString()}));
        return false;
    });
}

// Gives 0 until CheckOsVersion has run.
int OsKind()
{
    return osKindRef();
}

void CheckOsVersion()
{
    // Stored before the check, so OsKind() returns the same code that the warning was based on.
    osKindRef() = qiro::OsVersionCode();
    qiro::CheckOsVersion(nullptr, osKindRef());
}
