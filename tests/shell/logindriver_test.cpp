// The login driver of the global data module against the reference server: the lock
// window, the re-login from the menu (same user, another user, quick code), the drop
// of the session user and the credentials dialog's effect on the login site. The
// credentials dialog is the real modal window, answered by typing into it.

#include "postloginfixture.h"

#include "controls/zcaptionctrls.h"

using shelltest::CredentialsScript;
using shelltest::paramsOf;
using shelltest::PostLoginTest;
using shelltest::Sent;

namespace {

using Step = CredentialsScript::Step;

// Compared whole with the texts the dialogs showed, so a changed accent or punctuation mark in the
// program's message fails the tests.
const QString WrongPassword = QStringLiteral("Hibás felhasználónév vagy jelszó");
const QString NoPassword = QStringLiteral("Mivel nem adott jelszót, a program befejezi működését!");
const QString Authenticate = QStringLiteral("ClientSupportInterface.authenticate");
const QString DropUser = QStringLiteral("ClientSupportInterface.drop_session_user");
const QString InitData = QStringLiteral("ClientSupportInterface.get_init_data");

// A log-in request as the server's journal keeps it (its password masked): which password a
// try sent shows in the session's own login data and in the server's answer.
QJsonArray auth(const char *user, const char *password, bool quick = false)
{
    // The expected value goes through the same masking as the journal, so the entries for "wrong"
    // and "secret" come out alike. Comparing them proves the number of tries, the user and the
    // quick flag, but not which password was sent.
    return qiro::test::AsJournalKeepsIt(
        Authenticate,
        QJsonArray{QString::fromUtf8(user), QString::fromUtf8(password), "y", quick ? "y" : ""});
}

// GoogleTest builds a new fixture object for each TEST_F, but the cases looped over inside one
// test share it. That is why the loops reset the counters, texts and sent requests themselves.
class LoginDriverTest : public PostLoginTest
{
protected:
    // The credentials the start-up request sent, as the journal keeps them (the password
    // masked: which one was sent shows in the session's own login data).
    static QJsonArray credentialsOf(const QList<Sent> &sent)
    {
        // The last start-up request counts, and its second parameter holds the credentials. With
        // no such request the result is an empty array, so a comparison fails cleanly instead of
        // last() being called on an empty list.
        const QList<QJsonArray> init = paramsOf(sent, InitData);
        return init.isEmpty() ? QJsonArray() : init.last().at(1).toArray();
    }

    // The start-up data again, as the chain does after a change of user.
    bool loadStartUpData()
    {
        // The step text is not looked at. Both conditions are needed: the call has to succeed and
        // the module has to regard the user as logged in afterwards.
        QString step;
        return dm->getInitData(step) && dm->Authenticated();
    }
};

// The lock window is opened on a logged-in session and answered by script. It has to forget the
// password while open, keep the user name fixed, ask again after a refused password, and request
// termination when cancelled.
TEST_F(LoginDriverTest, LockWindowAsksForThePasswordOfTheLoggedInUser)
{
    struct Case
    {
        const char *name;
        std::vector<Step> steps;
        QStringList messages;
        // One entry for each password submitted. A cancelled dialog sends nothing, so "wrong, then
        // cancelled" expects a single request for its two steps.
        QList<QJsonArray> checked;
        int terminated;
        // Empty after a cancel, because the password cleared at locking is not put back.
        QString passwordAfter;
    };
    const Case cases[] = {
        {"right password",
         {CredentialsScript::typePassword(QStringLiteral("secret"))},
         {},
         {auth("kissa", "secret")},
         0,
         QStringLiteral("secret")},
        {"wrong, then right",
         {CredentialsScript::typePassword(QStringLiteral("wrong")),
          CredentialsScript::typePassword(QStringLiteral("secret"))},
         {WrongPassword},
         {auth("kissa", "wrong"), auth("kissa", "secret")},
         0,
         QStringLiteral("secret")},
        {"cancelled", {CredentialsScript::cancel()}, {NoPassword}, {}, 1, QString()},
        {"wrong, then cancelled",
         {CredentialsScript::typePassword(QStringLiteral("wrong")), CredentialsScript::cancel()},
         {WrongPassword, NoPassword},
         {auth("kissa", "wrong")},
         1,
         QString()},
    };
    loginAndRunChain();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cancelled case leaves the stored password empty. Putting "secret" back first means
        // that an empty password seen in the dialog was cleared by this lock, not by the case
        // before.
        qiro::LoginRecord record = qiro::CurrentLoginData();
        record.Password = QStringLiteral("secret");
        qiro::SetLoginData(record);
        dialogs.texts.clear();
        terminateRequests = 0;
        // Throws away what has been sent so far, so that the later takeSent() returns this case's
        // requests alone.
        takeSent();

        // While the window is locked nothing typed before can open it.
        QStringList heldWhileOpen;
        QStringList shownName;
        // Combined with "and" over the openings, so one opening with an editable name is enough to
        // turn it false for good.
        bool nameLocked = true;
        std::vector<Step> steps;
        // Each step is wrapped so that the dialog's state is recorded before the step answers it.
        // The lambda holds references to the locals above, which therefore have to outlive the
        // script.
        for (const Step &s : c.steps)
            steps.push_back(CredentialsScript::inspectThen(
                [&](TfrmSecurityLogin *d) {
                    heldWhileOpen << qiro::CurrentLoginData().Password;
                    shownName << d->ebUserName->text();
                    nameLocked = nameLocked && d->ebUserName->SoftDisabled();
                },
                s));
        // The script has to exist before LockWindow(), which runs a modal window and does not
        // return until that window has been answered.
        CredentialsScript script(steps);
        dm->LockWindow();
        const QList<Sent> sent = takeSent();

        EXPECT_EQ(script.answered(), int(c.steps.size()));
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_EQ(script.stuck(), 0);
        // One empty string for each opening. For "wrong, then right" that is two, so the password
        // is still empty when the window asks again after the refused try.
        EXPECT_EQ(heldWhileOpen, QStringList(qsizetype(c.steps.size()), QString()));
        EXPECT_EQ(shownName, QStringList(qsizetype(c.steps.size()), QStringLiteral("kissa")));
        EXPECT_TRUE(nameLocked);
        EXPECT_EQ(dialogs.texts, c.messages);
        EXPECT_EQ(paramsOf(sent, Authenticate), c.checked);
        EXPECT_EQ(terminateRequests, c.terminated);
        EXPECT_EQ(qiro::CurrentLoginData().UserName, QStringLiteral("kissa"));
        EXPECT_EQ(qiro::CurrentLoginData().Password, c.passwordAfter);
        // Locking keeps the server session: even a cancelled lock does not drop the session user.
        EXPECT_TRUE(paramsOf(sent, DropUser).isEmpty());
    }
}

// Naming the current user again only has the password checked. The server session, the user data
// and the loaded start-up data stay as they are, also after a wrong try or a cancel.
TEST_F(LoginDriverTest, ReLoginFromMenuWithTheSameUserKeepsTheSession)
{
    struct Case
    {
        const char *name;
        std::vector<Step> steps;
        QStringList messages;
        QList<QJsonArray> checked;
        int terminated;
    };
    const Case cases[] = {
        {"same user",
         {CredentialsScript::typeUserAndPassword(QStringLiteral("kissa"), QStringLiteral("secret"))},
         {},
         {auth("kissa", "secret")},
         0},
        {"same user, wrong password first",
         {CredentialsScript::typeUserAndPassword(QStringLiteral("kissa"), QStringLiteral("bad")),
          CredentialsScript::typeUserAndPassword(QStringLiteral("kissa"), QStringLiteral("secret"))},
         {WrongPassword},
         {auth("kissa", "bad"), auth("kissa", "secret")},
         0},
        // Cancel ends the program without a word; no other user is logged in meanwhile.
        {"cancelled", {CredentialsScript::cancel()}, {}, {}, 1},
    };
    loginAndRunChain();
    // Read once before the loop and compared after each case, so a session replaced in one case
    // would also fail the later ones.
    const QString guid = serverSessionGuid();
    ASSERT_FALSE(guid.isEmpty());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.texts.clear();
        terminateRequests = 0;
        takeSent();
        QStringList shownName;
        std::vector<Step> steps;
        for (const Step &s : c.steps)
            steps.push_back(CredentialsScript::inspectThen(
                [&](TfrmSecurityLogin *d) { shownName << d->ebUserName->text(); }, s));
        CredentialsScript script(steps);
        dm->ReLoginFromMenu();
        // A change of user is carried out by a posted event. Running the event loop before
        // collecting the requests lets a wrongly posted change show itself here.
        QCoreApplication::processEvents();
        const QList<Sent> sent = takeSent();

        EXPECT_EQ(script.answered(), int(c.steps.size()));
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_EQ(script.stuck(), 0);
        EXPECT_EQ(shownName, QStringList(qsizetype(c.steps.size()), QString())) << "the dialog starts empty";
        EXPECT_EQ(dialogs.texts, c.messages);
        EXPECT_EQ(paramsOf(sent, Authenticate), c.checked);
        EXPECT_EQ(terminateRequests, c.terminated);
        EXPECT_TRUE(paramsOf(sent, DropUser).isEmpty());
        EXPECT_TRUE(paramsOf(sent, InitData).isEmpty());
        EXPECT_EQ(serverSessionGuid(), guid);
        EXPECT_EQ(dm->LoggedUserData().id, 2);
        EXPECT_EQ(qiro::CurrentLoginData().UserName, QStringLiteral("kissa"));
        EXPECT_EQ(qiro::CurrentLoginData().SiteId, 0);
        EXPECT_TRUE(form->e_site->text().isEmpty());
    }
}

// Follows a change of user in two halves: first the menu command, which drops the old user and
// stores the new credentials, then the start-up data and the chain, which log the new user in.
TEST_F(LoginDriverTest, ReLoginFromMenuWithAnotherUserDropsTheSessionUserAndLogsTheNextOneIn)
{
    loginAndRunChain();
    const QString guid = serverSessionGuid();
    ASSERT_FALSE(guid.isEmpty());
    takeSent();

    CredentialsScript script(
        {CredentialsScript::typeUserAndPassword(QStringLiteral("nagyb"), QStringLiteral("secret2"))});
    dm->ReLoginFromMenu();
    // Collected before the event loop runs, so the drop request below is proved to come from the
    // menu command itself.
    QList<Sent> sent = takeSent();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    // Another user's password is judged by the start-up data, not beforehand.
    EXPECT_TRUE(paramsOf(sent, Authenticate).isEmpty());
    // Compared with the guid saved beforehand, since the client has already forgotten its own by
    // now.
    EXPECT_EQ(paramsOf(sent, DropUser), QList<QJsonArray>{QJsonArray{guid}});
    EXPECT_TRUE(serverSessionGuid().isEmpty());
    // Between the two halves nobody is logged in, although the login data already names the next
    // user.
    EXPECT_EQ(dm->LoggedUserData().id, 0);
    EXPECT_EQ(qiro::CurrentLoginData().UserName, QStringLiteral("nagyb"));
    EXPECT_EQ(qiro::CurrentLoginData().Password, QStringLiteral("secret2"));
    EXPECT_EQ(qiro::CurrentLoginData().SiteId, 0);
    // The server has let the old user go: the session is nobody's until the next login.
    EXPECT_THROW(session->Call(QStringLiteral("ClientSupportInterface.get_user_data")), Exception);

    // The user change is posted, not run inside the menu command.
    QCoreApplication::processEvents();
    takeSent();
    // Asserted, because the checks below would say nothing about the new user if the load or the
    // chain had failed.
    ASSERT_TRUE(loadStartUpData());
    ASSERT_TRUE(runChain());
    sent = takeSent();
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(credentialsOf(sent), (QJsonArray{"nagyb", "********"}));
    EXPECT_EQ(dm->LoggedUserData().username, QStringLiteral("nagyb"));
    EXPECT_EQ(dm->CurrentSiteId(), 2);
    EXPECT_EQ(form->PanelText(1), QStringLiteral("Ügyintéző: Nagy Béla (nagyb)"));
    EXPECT_FALSE(serverSessionGuid().isEmpty());
    // The next user has a server session of their own: the old id, which the old
    // user's client held, reaches nothing of theirs.
    EXPECT_NE(serverSessionGuid(), guid);
    // A separate client that presents the old guid as its session cookie, so the refusal is the
    // server's and does not depend on what dm has forgotten.
    qiro::test::RpcTestClient holder(server.port());
    holder.setCookie("QIROSESSION=" + guid.toLatin1());
    EXPECT_FALSE(qiro::test::errorMessage(holder.call(QStringLiteral("ClientSupportInterface.get_user_data")))
                     .isEmpty());
}

// The order of the cases matters: the first call uses up the guid, which leaves the second with
// nothing to drop.
TEST_F(LoginDriverTest, DropSessionUserSendsNothingWithoutAGuid)
{
    loginAndRunChain();
    const QString guid = serverSessionGuid();
    ASSERT_FALSE(guid.isEmpty());
    const struct
    {
        const char *name;
        QList<QJsonArray> dropped;
    } cases[] = {{"the session's guid", {QJsonArray{guid}}}, {"guid already dropped", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        takeSent();
        dm->DropSessionUser();
        const QList<Sent> sent = takeSent();
        EXPECT_EQ(paramsOf(sent, DropUser), c.dropped);
        // Counts requests of every kind, so the first call sends exactly one and the second none
        // at all.
        EXPECT_EQ(sent.size(), c.dropped.size());
        EXPECT_TRUE(serverSessionGuid().isEmpty());
        EXPECT_EQ(dm->LoggedUserData().id, 0);
    }
}

TEST_F(LoginDriverTest, ConfirmedNameInAnotherLetterCaseIsAnotherUser)
{
    ASSERT_TRUE(startSession(QStringLiteral("kissa"), QStringLiteral("secret")));
    const struct
    {
        const char *typed;
        // The site survives only an exact match of the name: "kissa" keeps 2, while "KISSA" and
        // "Kissa" reset it to 0 just as "nagyb" does.
        int siteAfter;
    } cases[] = {{"kissa", 2}, {"KISSA", 0}, {"Kissa", 0}, {"nagyb", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The previous case left its typed name and perhaps site 0 behind, so the starting point
        // "kissa" at site 2 is set up again.
        qiro::LoginRecord record = qiro::CurrentLoginData();
        record.UserName = QStringLiteral("kissa");
        record.SiteId = 2;
        qiro::SetLoginData(record);
        takeSent();
        CredentialsScript script(
            {CredentialsScript::typeUserAndPassword(QString::fromUtf8(c.typed), QStringLiteral("pw"))});
        // Name and password are passed in and overwritten with what was typed. "pw" is not the
        // password that opened the session, yet the dialog returns true.
        QString name = QStringLiteral("kissa");
        QString password;
        EXPECT_TRUE(dm->ShowLoginDialog(name, password, false, false));
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(name, QString::fromUtf8(c.typed));
        EXPECT_EQ(password, QStringLiteral("pw"));
        EXPECT_EQ(qiro::CurrentLoginData().UserName, QString::fromUtf8(c.typed));
        EXPECT_EQ(qiro::CurrentLoginData().Password, QStringLiteral("pw"));
        EXPECT_EQ(qiro::CurrentLoginData().SiteId, c.siteAfter);
        // The login loop's dialog judges nothing itself.
        EXPECT_TRUE(takeSent().isEmpty());
    }
    // Cancelled in the login loop: nothing changes and the program goes on.
    CredentialsScript script({CredentialsScript::cancel()});
    QString name = QStringLiteral("kissa");
    QString password = QStringLiteral("kept");
    EXPECT_FALSE(dm->ShowLoginDialog(name, password, false, false));
    EXPECT_EQ(password, QStringLiteral("kept"));
    // Unlike a cancel in the lock window or from the menu, which requests termination once.
    EXPECT_EQ(terminateRequests, 0);
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_F(LoginDriverTest, LoginCaptionNamesTheServersHostAndJailOrPortOnOneLine)
{
    // The real dialog, after the post-login chain has set the windows' caption suffix
    // (whose data-system text has a line break in the status bar).
    loginAndRunChain();
    QString caption;
    // The title is read while the dialog is open, and the cancel then closes it without a login.
    CredentialsScript script({CredentialsScript::inspectThen(
        [&](TfrmSecurityLogin *d) { caption = d->windowTitle(); }, CredentialsScript::cancel())});
    QString name = QStringLiteral("kissa");
    QString password;
    dm->ShowLoginDialog(name, password, false, false);
    ASSERT_EQ(script.answered(), 1);
    const QString port = QString::number(server.port());
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Belépés  - reference (127.0.0.1:%1) - ").arg(port)))
        << caption.toStdString();
    EXPECT_FALSE(caption.contains(u'\r') || caption.contains(u'\n')) << caption.toStdString();

    // What the title says for other servers' information.
    const struct
    {
        // The part after the colon is the jail name if there is one, here "qiro7". With an empty
        // jail it is the port in the address, 8090, or 443 for an https address that names none.
        // Without an address nothing follows the colon.
        const char *info;
        const char *title;
    } cases[] = {
        {R"({"instance":{"name":"prod","url":"https://dms.example.hu/"},"host":{"name":"srv1","zjail":"qiro7"}})",
         " - prod (srv1:qiro7)"},
        {R"({"instance":{"name":"test","url":"http://10.0.0.5:8090/"},"host":{"name":"10.0.0.5","zjail":""}})",
         " - test (10.0.0.5:8090)"},
        {R"({"instance":{"name":"cloud","url":"https://dms.example.hu"},"host":{"name":"web"}})",
         " - cloud (web:443)"},
        {R"({"instance":{"name":"bare"},"host":{"name":"h"}})", " - bare (h:)"},
    };
    // The server information is shared by the whole program, so it is saved here and put back
    // after the loop.
    const QVariant previous = qiro::LastServerInfo();
    for (const auto &c : cases) {
        QVariant info;
        ASSERT_TRUE(JsonParseVar(QString::fromUtf8(c.info), info)) << c.info;
        qiro::SetLastServerInfo(info);
        EXPECT_EQ(Tdata_mod::LoginTitle(), QString::fromUtf8(c.title)) << c.info;
    }
    qiro::SetLastServerInfo(previous);
}

TEST_F(LoginDriverTest, QuickReLoginWithACodeLogsTheCodesUserIn)
{
    ASSERT_TRUE(startSession(QStringLiteral("kissa"), QStringLiteral("secret")));
    // Written before the chain runs, since the check below expects the chain to have picked the
    // setting up.
    dm->WriteUserProfileValue(QStringLiteral("VNKINI_STORE"), QStringLiteral("quick_login_enabled"), 0, 7, 0,
                              QStringLiteral("y"), QVariant(), QVariant(), QStringLiteral("F"));
    ASSERT_TRUE(runChain());
    ASSERT_TRUE(dm->IniFileValues().quick_login_enabled);

    struct Case
    {
        const char *name;
        bool userChange;
    };
    // The session was opened as "kissa": the first code "KS" counts as another user,
    // the next one with the same code as the same user.
    const Case cases[] = {{"first quick login", true}, {"same code again", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Read again in each round, because the first case ends with a new login and the earlier
        // guid would no longer match.
        const QString guid = serverSessionGuid();
        takeSent();
        bool quickDialog = false;
        CredentialsScript script(
            {CredentialsScript::inspectThen([&](TfrmSecurityLogin *d) { quickDialog = d->QuickLogin(); },
                                            CredentialsScript::typeQuickCode(QStringLiteral("KS2468")))});
        dm->ReLoginFromMenu();
        QList<Sent> sent = takeSent();
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.stuck(), 0);
        EXPECT_TRUE(quickDialog);
        EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
        // "KS2468" is split into the user "KS" and the password "2468". The code is checked at
        // once even when it counts as another user, unlike a typed name and password.
        EXPECT_EQ(paramsOf(sent, Authenticate), QList<QJsonArray>{auth("KS", "2468", true)});
        EXPECT_EQ(qiro::CurrentLoginData().UserName, QStringLiteral("KS"));
        EXPECT_EQ(qiro::CurrentLoginData().Password, QStringLiteral("2468"));
        EXPECT_EQ(paramsOf(sent, DropUser),
                  c.userChange ? QList<QJsonArray>{QJsonArray{guid}} : QList<QJsonArray>());
        // With the same code the session stands, so there is no posted change to run and no
        // start-up data to load.
        if (!c.userChange)
            continue;
        QCoreApplication::processEvents();
        takeSent();
        ASSERT_TRUE(loadStartUpData());
        sent = takeSent();
        EXPECT_EQ(credentialsOf(sent), (QJsonArray{"KS", "********"}));
        // The login data keeps the code "KS" while the server's answer names its owner, "kissa"
        // with id 2. The next case is compared with the stored code.
        EXPECT_EQ(dm->LoggedUserData().username, QStringLiteral("kissa"));
        EXPECT_EQ(dm->LoggedUserData().id, 2);
        ASSERT_TRUE(runChain());
    }
}

} // namespace
