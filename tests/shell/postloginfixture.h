#pragma once
// The session's global objects as the session builds them (application session,
// global data module, security module, main window, lookup cache) against the
// reference server, a login through the start-up data, the post-login steps of the
// global data module in the chain's order, and a script that answers the credentials
// dialogs the login driver opens.

#include "shellfixture.h"

#include "base/jsondoc.h"
#include "controls/controlhooks.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zstdctrls.h"
#include "framework/ui/globalhotkeys.h"
#include "framework/ui/idletimer.h"
#include "framework/ui/zsession.h"
#include "shell/basedatasmodul.h"
#include "shell/dmsecurity.h"
#include "shell/logindialog.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <vector>

namespace shelltest {

// A request that reached the server.
using Sent = qiro::test::ReferenceServer::Request;
using qiro::test::indexOf;
using qiro::test::paramsOf;

// Answers the credentials dialogs one step per dialog, in the order they open. A
// dialog beyond the steps is cancelled and counted; a dialog a step left open is
// cancelled after a while so that a failing test never hangs.
class CredentialsScript : public QObject
{
public:
    using Step = std::function<void(TfrmSecurityLogin *)>;

    explicit CredentialsScript(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        m_timer = new QTimer(this);
        m_timer->setInterval(10);
        connect(m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer->start();
    }

    int answered() const { return int(m_next); }
    int unexpected() const { return m_unexpected; }
    int stuck() const { return m_stuck; }

    // Typing into the boxes and the buttons, as a user does.
    static Step typePassword(const QString &password)
    {
        return [password](TfrmSecurityLogin *d) {
            d->ebPassword->setFocus();
            QTest::keyClicks(d->ebPassword, password);
            QTest::keyClick(d->ebPassword, Qt::Key_Return);
        };
    }
    static Step typeUserAndPassword(const QString &user, const QString &password)
    {
        return [user, password](TfrmSecurityLogin *d) {
            d->ebUserName->setFocus();
            d->ebUserName->selectAll();
            QTest::keyClick(d->ebUserName, Qt::Key_Delete);
            QTest::keyClicks(d->ebUserName, user);
            d->ebPassword->setFocus();
            QTest::keyClicks(d->ebPassword, password);
            QTest::keyClick(d->ebPassword, Qt::Key_Return);
        };
    }
    static Step typeQuickCode(const QString &code)
    {
        return [code](TfrmSecurityLogin *d) {
            d->ebPassword->setFocus();
            QTest::keyClicks(d->ebPassword, code);
        };
    }
    static Step cancel()
    {
        return [](TfrmSecurityLogin *d) { QTest::mouseClick(d->CancelBtn, Qt::LeftButton); };
    }
    // Runs check on the dialog first (what it shows, what the program holds meanwhile).
    static Step inspectThen(std::function<void(TfrmSecurityLogin *)> check, Step then)
    {
        return [check, then](TfrmSecurityLogin *d) {
            check(d);
            then(d);
        };
    }

private:
    void poll()
    {
        auto *dialog = qobject_cast<TfrmSecurityLogin *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (dialog == m_last.data()) {
            if (++m_waited > 500) { // a step left it open: give up instead of hanging
                ++m_stuck;
                m_waited = 0;
                dialog->done(QDialog::Rejected);
            }
            return;
        }
        m_last = dialog;
        m_waited = 0;
        if (m_next >= m_steps.size()) {
            ++m_unexpected;
            dialog->done(QDialog::Rejected);
            return;
        }
        m_steps[m_next++](dialog);
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    QPointer<TfrmSecurityLogin> m_last;
    int m_waited = 0;
    int m_unexpected = 0;
    int m_stuck = 0;
    QTimer *m_timer = nullptr;
};

class PostLoginTest : public ShellServerTest
{
protected:
    void SetUp() override
    {
        ShellServerTest::SetUp();
        // The program keeps the caption of the user's last command from its start on; a
        // "not available" message names it.
        InstallCommandCaptionHook();
        ClearGlobalHotKeys();
        resetIdleTimer();
        SetListPriceVoucherMode(false);
        m_previousSiteChooser = Tdata_mod::SiteChooser();
        m_previousTerminate = Tdata_mod::TerminateApplication();
        Tdata_mod::TerminateApplication() = [this] { ++terminateRequests; };
        // What the core's server check leaves for the session (instance, host, version).
        QVariant info;
        ASSERT_TRUE(JsonParseVar(TZRpcClientDBSession::GetServerInfo(server.url(), true), info));
        qiro::SetLastServerInfo(info);
    }

    void TearDown() override
    {
        closeSession();
        Tdata_mod::SiteChooser() = m_previousSiteChooser;
        Tdata_mod::TerminateApplication() = m_previousTerminate;
        ClearGlobalHotKeys();
        resetIdleTimer();
        SetListPriceVoucherMode(false);
        SetUserRights(QString());
        SetIsSuperUser(false);
        qiro::SetLastServerInfo(QVariant());
        ShellServerTest::TearDown();
    }

    static void resetIdleTimer()
    {
        ConfigureIdleTimer(0, false);
        SetIdleTimerCallback({});
    }

    // Changes this test's own server database (as the administrator).
    void serverSql(const QString &sql)
    {
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login());
        const QJsonObject reply = admin.seedSql(sql);
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty())
            << sql.toStdString() << ": " << qiro::test::errorMessage(reply).toStdString();
    }

    // The session's objects in the session's order, the window shown, the login record
    // of the dialog, the screen before login, then the start-up data. False when the
    // server refused the user.
    bool startSession(const QString &user, const QString &password)
    {
        closeSession();
        session = std::make_unique<TZApplicationSession>(server.url(), nullptr);
        session->SetReconnectDelay(1);
        session->Connect();
        dm = std::make_unique<Tdata_mod>(session.get());
        CreateSecurityModule(nullptr, session.get());
        form = std::make_unique<TMainForm>(session.get(), dm.get());
        base = std::make_unique<Tbase_datas_modul>(session.get(), dm.get());
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return false;
        qiro::LoginRecord record;
        record.UserName = user;
        record.Password = password;
        qiro::SetLoginData(record);
        dm->setMainFormScreenInfo(false, true);
        QString step;
        return dm->getInitData(step) && dm->Authenticated();
    }

    // The global data module's steps of the post-login chain, in the chain's order;
    // false where a step ends the session.
    bool runChain()
    {
        if (!dm->initSessionBrand_site())
            return false;
        if (!dm->checkSiteCode())
            return false;
        form->CreateMainMenu();
        if (!dm->getIniFileData())
            return false;
        dm->setMainFormScreenInfo(true, true);
        dm->initMainWindowBrowser();
        dm->setApplicationHelpFile();
        dm->setApplicationIconColor();
        dm->checkLocalCurrentYear();
        dm->checkSuspendedVouchers();
        dm->checkDefaultBank();
        dm->initIdleTimerProc();
        return true;
    }

    // startSession and runChain for a user that must get in.
    void loginAndRunChain(const QString &user = QStringLiteral("kissa"),
                          const QString &password = QStringLiteral("secret"))
    {
        ASSERT_TRUE(startSession(user, password)) << user.toStdString();
        ASSERT_TRUE(runChain()) << dialogs.texts.join(u'|').toStdString();
    }

    // The requests since the last look.
    QList<Sent> takeSent() { return server.requests(true); }

    // Frees the session's objects, the window first.
    void closeSession()
    {
        form.reset();
        base.reset();
        dm.reset();
        session.reset();
    }

    // The server's session id: the user session guid of the start-up data.
    QString serverSessionGuid() const { return dm->SystemData().qiro_user_session_guid; }

    std::unique_ptr<TZApplicationSession> session;
    std::unique_ptr<Tdata_mod> dm;
    std::unique_ptr<Tbase_datas_modul> base;
    std::unique_ptr<TMainForm> form;
    int terminateRequests = 0;

private:
    std::function<int(QWidget *, int)> m_previousSiteChooser;
    std::function<void()> m_previousTerminate;
};

} // namespace shelltest
