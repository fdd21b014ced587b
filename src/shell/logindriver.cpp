// The login driver: puts a user in front of the session and takes him away again
// without ending the program (lock, re-login, idle lock, change of user).
//
// The password typed last is kept in the login record for the re-login checks only;
// it is never logged and is cleared at logout and whenever the window is locked.

#include "base/format.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/progress.h"
#include "controls/zform.h"
#include "framework/ui/applicationcore.h"
#include "framework/updatingclientmanager.h"
#include "rpc/clientidentity.h"
#include "rpc/dataset.h"
#include "rpc/rpcsession.h"
#include "shell/changepassword.h"
#include "shell/datamod.h"
#include "shell/dmsecurity.h"
#include "shell/logindialog.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/qirosession.h"
#include "shell/sharedprogress.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QUrl>
#include <QWidget>

#include <cstdlib>

namespace {

// The core's session is preferred over the module's own, which serves when there is no core or the
// core has no session yet. The result can be null if the fallback is.
TZRpcClientDBSession *currentSession(TZRpcClientDBSession *fallback)
{
    TZApplicationCore *core = qiro::ApplicationCore();
    if (core && core->CurrentSession())
        return core->CurrentSession();
    return fallback;
}

QWidget *dialogOwner()
{
    TZApplicationCore *core = qiro::ApplicationCore();
    return core ? core->MainWindow() : nullptr;
}

// Changes a copy of the record and stores it whole, so the user name and site survive; LockWindow
// reads the name right afterwards.
void clearStoredPassword()
{
    qiro::LoginRecord login = qiro::CurrentLoginData();
    login.Password.clear();
    qiro::SetLoginData(login);
}

} // namespace

// The data of the live session comes first, then what was last remembered. With neither the result
// is a null variant, and LoginTitle then shows empty parts.
QVariant Tdata_mod::CurrentServerInfo()
{
    TZApplicationCore *core = qiro::ApplicationCore();
    QVariant info;
    if (core && core->CurrentSession())
        info = core->CurrentSession()->ServerInfo();
    if (info.isNull())
        info = qiro::LastServerInfo();
    return info;
}

QString Tdata_mod::LoginTitle()
{
    const QVariant info = CurrentServerInfo();
    // After the host: the server's jail; a server that runs in none is told apart by
    // the port it answers on.
    QString place = qiro::DocumentPathValue(info, QStringLiteral("host.zjail")).toString();
    if (place.isEmpty()) {
        const QUrl url(qiro::DocumentPathValue(info, QStringLiteral("instance.url")).toString());
        const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
        if (url.isValid() && !url.host().isEmpty())
            place = QString::number(port);
    }
    return FormatB(QStringLiteral(" - %s (%s:%s)"),
                   {qiro::DocumentPathValue(info, QStringLiteral("instance.name")).toString(),
                    qiro::DocumentPathValue(info, QStringLiteral("host.name")).toString(), place});
}

// Returns a reference to the stored function, so it can be replaced as well as called; hence the
// double parentheses at the calls.
std::function<void()> &Tdata_mod::TerminateApplication()
{
    static std::function<void()> terminate = [] {
        TZApplicationCore *core = qiro::ApplicationCore();
        if (core && core->MainWindow()) {
            // Queued, so the code that asked for the end returns first and the window closes from
            // the event loop. Callers therefore go on running and need m_terminating to know.
            QMetaObject::invokeMethod(core->MainWindow(), "close", Qt::QueuedConnection);
            return;
        }
        if (QCoreApplication::instance()) {
            QCoreApplication::exit(0);
            return;
        }
        std::exit(1);
    };
    return terminate;
}

// Repeats until the dialog is cancelled or its input accepted. With a locked name the password is
// verified here and a refusal opens the dialog again; otherwise the input is just recorded. The
// arguments change only on success.
bool Tdata_mod::ShowLoginDialog(QString &loginName, QString &password, bool lockName, bool terminateOnCancel)
{
    const QString title = LoginTitle();
    TZRpcClientDBSession *session = currentSession(m_session.data());
    for (;;) {
        // Fresh copies for each round keep a refused attempt out of the caller's variables.
        QString name = loginName;
        QString typed = password;
        if (!ShowCredentialsDialog(dialogOwner(), name, typed, false, title, session, lockName)) {
            if (terminateOnCancel)
                TerminateForMissingPassword();
            return false;
        }
        if (lockName) {
            TdmSecurity *security = dmSecurity();
            if (!security || !security->Authenticate(loginName, typed, false, session))
                continue; // the refusal has been shown; the dialog again
        }
        qiro::LoginRecord login = qiro::CurrentLoginData();
        // The stored site belongs to the previous user, so another name resets it; the same user
        // keeps the site.
        if (name != login.UserName)
            login.SiteId = 0;
        login.UserName = name;
        login.Password = typed;
        qiro::SetLoginData(login);
        loginName = name;
        password = typed;
        return true;
    }
}

void Tdata_mod::TerminateForMissingPassword()
{
    qiro::detail::ShowShellMessage(
        GetLangText(1011729, QStringLiteral("Mivel nem adott jelszót, a program befejezi működését!")));
    // Set before the terminate call, which may merely queue the closing and return.
    m_terminating = true;
    TerminateApplication()();
}

// True means the same user has come back. False means either another user or a cancelled dialog,
// and m_terminating tells the two apart, so a caller has to look at both.
bool Tdata_mod::RequireReLogin(bool quick)
{
    const QString title = LoginTitle();
    TZRpcClientDBSession *session = currentSession(m_session.data());
    const QString stored = qiro::CurrentLoginData().UserName;
    QString name;
    QString typed;
    for (;;) {
        name.clear();
        typed.clear();
        if (!ShowCredentialsDialog(dialogOwner(), name, typed, quick, title, session, false)) {
            m_terminating = true;
            TerminateApplication()();
            return false;
        }
        // Only the stored user's password is checked at this point. A quick code was verified by
        // the dialog, and another user's input is recorded unchecked for the login that follows.
        if (!quick && name == stored) {
            TdmSecurity *security = dmSecurity();
            if (!security || !security->Authenticate(name, typed, false, session))
                continue;
        }
        break;
    }
    // The comparison is case-sensitive: "Anna" and "anna" count as two users and lead to a logout.
    const bool same = stored == name;
    qiro::LoginRecord login = qiro::CurrentLoginData();
    login.UserName = name;
    login.Password = typed;
    login.SiteId = 0;
    qiro::SetLoginData(login);
    return same;
}

void Tdata_mod::ReLoginFromMenu()
{
    qiro::LoginRecord login = qiro::CurrentLoginData();
    login.SiteId = 0;
    qiro::SetLoginData(login);
    if (TMainForm *form = TMainForm::Instance())
        form->ShowSiteName(QString());
    // A cancelled dialog ends the program: there is no other user to log in.
    if (RequireReLogin(m_iniValues.quick_login_enabled) || m_terminating)
        return;
    // A document waiting to be reopened belongs to the user who leaves; without this,
    // AfterUserChanged would open it for the next one.
    m_pending.kind = pdNone;
    LogoutSessionUser();
}

void Tdata_mod::LockWindow()
{
    // The locked window asks for the password again: what was typed before must not
    // open it.
    clearStoredPassword();
    QString name = qiro::CurrentLoginData().UserName;
    QString password;
    // The name is locked and cancelling ends the program, so the way back is the current user's
    // password. On success ShowLoginDialog stores that password in the record again.
    ShowLoginDialog(name, password, true, true);
}

void Tdata_mod::ChangeOwnPassword()
{
    ShowChangePasswordDialog(QApplication::activeWindow(), 0, qiro::CurrentLoginData().UserName, QString(),
                             true, currentSession(m_session.data()));
}

// The order matters: the brand is saved and the forms are told to close before the user is dropped
// on the server. The main window hears of the change last.
void Tdata_mod::LogoutSessionUser()
{
    m_pending.savedBrand = m_currentBrandId;
    // The server's locks end with this login: no count of them may outlive it.
    m_lockShares.clear();
    TZApplicationCore *core = qiro::ApplicationCore();
    if (auto *session = core ? qobject_cast<TQiroSession *>(core->CurrentSession()) : nullptr)
        session->CloseModuleForms();
    TMainForm *form = TMainForm::Instance();
    if (form)
        CloseChildModuleForms(form);
    DropSessionUser();
    // The next user gets a server session of their own: the old id must not lead to
    // their data.
    if (m_session)
        m_session->ForgetServerSession();
    // Queued behind the reject calls posted by CloseChildModuleForms, so those are delivered
    // before the window reacts to the new state.
    if (form)
        QMetaObject::invokeMethod(form, &TMainForm::wmuserchanged, Qt::QueuedConnection);
}

// Goes through the visible forms depth first, the newest child first, so a form's own children are
// asked to close before it. A hidden form is skipped together with everything below it.
void Tdata_mod::CloseChildModuleForms(QObject *owner)
{
    if (!owner)
        return;
    const QObjectList children = owner->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *form = qobject_cast<TZForm *>(*it);
        if (!form || !form->isVisible())
            continue;
        CloseChildModuleForms(form);
        form->setResult(QDialog::Rejected);
        // The rejection runs from the event loop, so no form closes while the lists of children
        // are still being walked.
        QMetaObject::invokeMethod(form, "reject", Qt::QueuedConnection);
    }
}

void Tdata_mod::DropSessionUser()
{
    const QString guid = m_systemData.qiro_user_session_guid;
    // An empty guid means that no user is logged in, which makes a second call harmless. It is
    // cleared after the server calls, so one that raises leaves it in place for another attempt.
    if (guid.isEmpty())
        return;
    m_session->Call(QStringLiteral("ClientSupportInterface.drop_session_user"), {guid});
    TZApplicationCore *core = qiro::ApplicationCore();
    if (TZRpcClientDBSession *poll = core ? core->PollSession() : nullptr)
        poll->Call(QStringLiteral("servermanager.set_session_expires"), {});
    m_systemData.qiro_user_session_guid.clear();
    m_loggedUserData.id = 0;
}

void Tdata_mod::AfterUserChanged()
{
    TZApplicationCore *core = qiro::ApplicationCore();
    auto *session = core ? qobject_cast<TQiroSession *>(core->CurrentSession()) : nullptr;
    if (!session)
        return;
    bool ok = false;
    {
        // The progress is closed also when the chain fails.
        struct ProgressCloser
        {
            // Runs at the end of the block on a normal return and on an exception alike.
            ~ProgressCloser() { TAdvProgressHandler::Instance().Done(); }
        } closer;
        ok = session->RunUserChange();
    }
    if (!ok)
        return;

    if (m_pending.savedBrand != 0) {
        TDataSet *brands = BrandList();
        // The old brand is restored only if the new user's list contains it; otherwise the current
        // one stays, and the comparison further down then blocks the pending document.
        if (brands && brands->Active() && brands->Locate(QStringLiteral("brand_id"), m_pending.savedBrand, 0))
            SetSessionBrand(m_pending.savedBrand, true, 0);
    }
    // Copied and cleared before anything is opened, so the request is used up even if the opener
    // raises or another user change comes in between.
    const TPendingDocument pending = m_pending;
    m_pending.kind = pdNone;
    // The range check keeps the kind a valid index into the table below, whose entries must follow
    // the order of the kind values. The document is reopened only under the brand that was active
    // at logout.
    if (pending.kind <= pdNone || pending.kind > pdCashDocument || m_currentBrandId != pending.savedBrand)
        return;
    // Each voucher window registers the routine that reopens its pending document.
    static const char *const openers[] = {
        nullptr,           "OpenPendingRepairOrder", "OpenPendingCounterVoucher",
        "ShowSellInvoice", "OpenBuyerOrderVoucher",  "OpenPendingCashDocument"};
    const QString opener = QString::fromLatin1(openers[pending.kind]);
    // Without a registered routine the pending document is dropped silently.
    if (!TModuleOpeners::IsRegistered(opener))
        return;
    TMenuCommand command;
    command.calls.append(
        TMenuCall{opener, {pending.documentId, pending.type, pending.text}, QString(), opener});
    TModuleOpeners::Run(QApplication::activeWindow(), command);
}
