// The credentials dialog driven by keys, the waiting window, and the login services
// against the reference server (password, quick code, token, Kerberos name, password
// change).

#include "shellfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zstdctrls.h"
#include "qtwait.h"
#include "shell/dmsecurity.h"
#include "shell/logindialog.h"
#include "widgets/widgettestsupport.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

using qiro::test::ModalAnswerer;

// Types over the box's text, as a user does who selected it first (under load the
// dialog's own selection on showing may come after the keys).
void typeInto(QWidget *w, const QString &text)
{
    w->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->selectAll();
    QTest::keyClicks(w, text);
}

// --- The dialog alone ----------------------------------------------------------

class LoginDialogTest : public ::testing::Test
{
protected:
    shelltest::DialogRecorder dialogs;
};

TEST_F(LoginDialogTest, RefusesEmptyOrBlankedUserNamesAndStaysOpen)
{
    struct Case
    {
        const char *user;
        QString expected;
    };
    const Case cases[] = {
        {"", QStringLiteral("User name required!")},
        {"   ", QStringLiteral("User name required!")},
        {"ab cd", QStringLiteral("A bejelentkezési név nem tartalmazhat betüközt.\n"
                                 "Ha már felvettek ilyen bej.nevű usert, kérem módosítsák!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        dialogs.texts.clear();
        TfrmSecurityLogin dialog(nullptr, false, QString(), false, QString(), QString());
        ASSERT_TRUE(qiro::test::showAndActivate(&dialog));
        typeInto(dialog.ebUserName, QString::fromUtf8(c.user));
        typeInto(dialog.ebPassword, QStringLiteral("pw"));
        QTest::keyClick(dialog.ebPassword, Qt::Key_Return);
        ASSERT_EQ(dialogs.texts, QStringList{c.expected});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(dialog.ebUserName->hasFocus());
    }
}

TEST_F(LoginDialogTest, OkReturnsTypedCredentialsAndCancelKeepsTheOldOnes)
{
    struct Case
    {
        const char *name;
        std::function<void(TfrmSecurityLogin *)> act;
        bool accepted;
        QString user;
        QString password;
    };
    const Case cases[] = {
        {"Enter in the password box",
         [](TfrmSecurityLogin *d) {
             typeInto(d->ebUserName, QStringLiteral("kissa"));
             typeInto(d->ebPassword, QStringLiteral("secret"));
             QTest::keyClick(d->ebPassword, Qt::Key_Return);
         },
         true, QStringLiteral("kissa"), QStringLiteral("secret")},
        // The remembered name is selected when the field is clicked into: a typed name
        // replaces it.
        {"a name typed after a click",
         [](TfrmSecurityLogin *d) {
             QTest::mouseClick(d->ebUserName, Qt::LeftButton);
             QIRO_WAIT_TRUE(d->ebUserName->hasSelectedText(), 2000);
             QTest::keyClicks(d->ebUserName, QStringLiteral("admin"));
             typeInto(d->ebPassword, QStringLiteral("pw3"));
             QTest::keyClick(d->ebPassword, Qt::Key_Return);
         },
         true, QStringLiteral("admin"), QStringLiteral("pw3")},
        {"Login button",
         [](TfrmSecurityLogin *d) {
             typeInto(d->ebPassword, QStringLiteral("pw2"));
             qiro::test::click(d->LoginBtn);
         },
         true, QStringLiteral("old"), QStringLiteral("pw2")},
        {"Cancel button",
         [](TfrmSecurityLogin *d) {
             typeInto(d->ebPassword, QStringLiteral("typed"));
             qiro::test::click(d->CancelBtn);
         },
         false, QStringLiteral("old"), QStringLiteral("kept")},
        {"Escape",
         [](TfrmSecurityLogin *d) {
             typeInto(d->ebPassword, QStringLiteral("typed"));
             QTest::keyClick(d->ebPassword, Qt::Key_Escape);
         },
         false, QStringLiteral("old"), QStringLiteral("kept")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString user = QStringLiteral("old");
        QString password = QStringLiteral("kept");
        bool shownEmpty = true;
        ModalAnswerer answer([&](QWidget *w) {
            auto *d = qobject_cast<TfrmSecurityLogin *>(w);
            ASSERT_NE(d, nullptr);
            shownEmpty = d->ebPassword->text().isEmpty();
            c.act(d);
            if (d->isVisible())
                d->done(-1); // fails the case below instead of hanging
        });
        const bool ok = ShowCredentialsDialog(nullptr, user, password, false, QString(), nullptr, false);
        EXPECT_TRUE(answer.answered());
        EXPECT_TRUE(shownEmpty) << "the given password must not be shown";
        EXPECT_EQ(ok, c.accepted);
        EXPECT_EQ(user, c.user);
        EXPECT_EQ(password, c.password);
        EXPECT_TRUE(dialogs.texts.isEmpty());
    }
}

TEST_F(LoginDialogTest, LayoutCaptionFocusAndLockedName)
{
    TfrmSecurityLogin fresh(nullptr, false, QStringLiteral(" - demo (host:1)"), false, QStringLiteral("pw"),
                            QString());
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Belépés  - demo (host:1)"));
    EXPECT_EQ(fresh.ebPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(fresh.ebPassword->text().isEmpty());
    ASSERT_TRUE(qiro::test::showAndActivate(&fresh));
    EXPECT_TRUE(fresh.ebUserName->hasFocus());
    EXPECT_FALSE(fresh.dblcmbSite->isVisible());
    EXPECT_FALSE(fresh.ebUserName->SoftDisabled());

    TfrmSecurityLogin named(nullptr, false, QString(), false, QString(), QStringLiteral("kissa"));
    EXPECT_EQ(named.windowTitle(), QStringLiteral("Belépés"));
    ASSERT_TRUE(qiro::test::showAndActivate(&named));
    EXPECT_TRUE(named.ebPassword->hasFocus());

    TfrmSecurityLogin locked(nullptr, false, QString(), true, QString(), QString());
    EXPECT_TRUE(locked.ebUserName->SoftDisabled());
    ASSERT_TRUE(qiro::test::showAndActivate(&locked));
    EXPECT_TRUE(locked.ebPassword->hasFocus()) << "a locked name box never takes the focus";
}

TEST_F(LoginDialogTest, CapsLockShowsABlinkingWarningUntilPressedAgain)
{
    TfrmSecurityLogin dialog(nullptr, false, QString(), false, QString(), QString());
    ASSERT_TRUE(qiro::test::showAndActivate(&dialog));
    EXPECT_FALSE(dialog.CapsLockLabel->isVisible());

    QTest::keyClick(dialog.ebUserName, Qt::Key_CapsLock);
    EXPECT_TRUE(dialog.CapsLockLabel->isVisible());
    EXPECT_TRUE(dialog.CapsLockTimer->isActive());
    EXPECT_EQ(dialog.CapsLockTimer->interval(), 250);
    EXPECT_TRUE(dialog.ebUserName->text().isEmpty()) << "the key is consumed";
    const QString first = dialog.CapsLockLabel->styleSheet();
    dialog.CapsLockTimerTimer();
    const QString second = dialog.CapsLockLabel->styleSheet();
    dialog.CapsLockTimerTimer();
    EXPECT_NE(first, second);
    EXPECT_EQ(dialog.CapsLockLabel->styleSheet(), first);

    // A dialog opened meanwhile starts with the warning on.
    {
        TfrmSecurityLogin other(nullptr, false, QString(), false, QString(), QString());
        ASSERT_TRUE(qiro::test::showAndActivate(&other));
        EXPECT_TRUE(other.CapsLockLabel->isVisible());
    }

    QTest::keyClick(dialog.ebPassword, Qt::Key_CapsLock);
    EXPECT_FALSE(dialog.CapsLockLabel->isVisible());
    EXPECT_FALSE(dialog.CapsLockTimer->isActive());
}

TEST(ConnectingWindowTest, ShowsPleaseWaitWithHiddenBars)
{
    Tfrm_Connecting window;
    window.show();
    EXPECT_TRUE(window.Label2->isVisible());
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Please wait!"));
    EXPECT_TRUE(window.Label2->font().bold());
    EXPECT_FALSE(window.ZProgressBar1->isVisible());
    EXPECT_FALSE(window.RProgressBar2->isVisible());
}

// --- Against the reference server -------------------------------------------------

class LoginServiceTest : public shelltest::ShellServerTest
{
protected:
    void SetUp() override
    {
        ShellServerTest::SetUp();
        session = std::make_unique<TZRpcClientDBSession>();
        session->SetServerUrl(server.url());
        session->SetReconnectDelay(1);
        CreateSecurityModule(nullptr, session.get());
        server.journal(true);
    }
    void TearDown() override
    {
        session.reset();
        ShellServerTest::TearDown();
    }

    // The parameters of the requests for method since the last look.
    QList<QJsonArray> paramsOf(const QString &method)
    {
        QList<QJsonArray> out;
        for (const QJsonValue &entry : server.journal(true)) {
            const QJsonObject e = entry.toObject();
            if (e.value(QStringLiteral("method")).toString() != method)
                continue;
            const QJsonObject body =
                QJsonDocument::fromJson(e.value(QStringLiteral("body")).toString().toUtf8()).object();
            out << body.value(QStringLiteral("params")).toArray();
        }
        return out;
    }

    // Whether the session is logged in as user, asked from the server.
    QString loggedInUser()
    {
        Tdata_mod dataModule(session.get());
        qiro::SetLoginData(qiro::LoginRecord()); // the session itself must carry the login
        QString step;
        if (!dataModule.getInitData(step) || !dataModule.Authenticated())
            return QString();
        return dataModule.LoggedUserData().username;
    }

    std::unique_ptr<TZRpcClientDBSession> session;
};

TEST_F(LoginServiceTest, AuthenticateSendsTheCredentialsAndShowsTheErrorCode)
{
    struct Case
    {
        const char *user;
        const char *password;
        bool ok;
        QStringList messages;
    };
    const Case cases[] = {
        {"kissa", "secret", true, {}},
        {"kissa", "wrong", false, {QStringLiteral("Hibás felhasználónév vagy jelszó")}},
        {"nobody", "secret", false, {QStringLiteral("Hibás felhasználónév vagy jelszó")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.password);
        dialogs.texts.clear();
        EXPECT_EQ(dmSecurity()->Authenticate(QString::fromUtf8(c.user), QString::fromUtf8(c.password), false),
                  c.ok);
        EXPECT_EQ(dialogs.texts, c.messages);
        const QList<QJsonArray> sent = paramsOf(QStringLiteral("ClientSupportInterface.authenticate"));
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0], qiro::test::AsJournalKeepsIt(QStringLiteral("ClientSupportInterface.authenticate"),
                                                        QJsonArray{QString::fromUtf8(c.user),
                                                                   QString::fromUtf8(c.password), "y", ""}));
        EXPECT_EQ(loggedInUser(), c.ok ? QString::fromUtf8(c.user) : QString());
    }
}

TEST_F(LoginServiceTest, QuickLoginVerifiesTheSixthCharacterOnce)
{
    QString user = QStringLiteral("old");
    QString password = QStringLiteral("kept");
    QStringList userBoxAfterEachKey;
    int callsBeforeSixth = -1;
    bool enterClosed = true;
    ModalAnswerer answer([&](QWidget *w) {
        auto *d = qobject_cast<TfrmSecurityLogin *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->LoginBtn->isHidden());
        EXPECT_TRUE(d->ebUserName->SoftDisabled());
        EXPECT_EQ(d->ebPassword->maxLength(), 6);
        EXPECT_FALSE(d->CancelBtn->text().isEmpty()) << "no blank caption without a language store";
        d->ebPassword->setFocus();
        for (QChar ch : QStringLiteral("KS246")) {
            QTest::keyClicks(d->ebPassword, QString(ch));
            userBoxAfterEachKey << d->ebUserName->text();
        }
        QTest::keyClick(d->ebPassword, Qt::Key_Return);
        enterClosed = !d->isVisible();
        callsBeforeSixth = int(paramsOf(QStringLiteral("ClientSupportInterface.authenticate")).size());
        QTest::keyClicks(d->ebPassword, QStringLiteral("8"));
        if (d->isVisible())
            d->done(-1);
    });
    EXPECT_TRUE(ShowCredentialsDialog(nullptr, user, password, true, QString(), session.get(), false));
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(userBoxAfterEachKey, (QStringList{"K", "KS", "KS", "KS", "KS"}));
    EXPECT_FALSE(enterClosed);
    EXPECT_EQ(callsBeforeSixth, 0);
    EXPECT_EQ(user, QStringLiteral("KS"));
    EXPECT_EQ(password, QStringLiteral("2468"));
    const QList<QJsonArray> sent = paramsOf(QStringLiteral("ClientSupportInterface.authenticate"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], qiro::test::AsJournalKeepsIt(QStringLiteral("ClientSupportInterface.authenticate"),
                                                    QJsonArray{"KS", "2468", "y", "y"}));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_EQ(loggedInUser(), QStringLiteral("kissa"));
}

TEST_F(LoginServiceTest, WrongQuickCodeKeepsTheDialogOpenAndRepeatedFailuresLock)
{
    TfrmSecurityLogin dialog(nullptr, true, QString(), false, QString(), QString());
    dialog.SetSession(session.get());
    ASSERT_TRUE(qiro::test::showAndActivate(&dialog));
    QTest::keyClicks(dialog.ebPassword, QStringLiteral("KS1111"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Hibás felhasználónév vagy jelszó")});
    EXPECT_EQ(dialog.ebPassword->text(), QStringLiteral("KS1111")) << "the code stays in place";

    // After five failures even the right PIN is refused.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(dmSecurity()->Authenticate(QStringLiteral("KS"), QStringLiteral("0000"), true));
    dialogs.texts.clear();
    dialog.ebPassword->clear();
    QTest::keyClicks(dialog.ebPassword, QStringLiteral("KS2468"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialogs.texts.size(), 1);
}

TEST_F(LoginServiceTest, TokenLoginSendsTheWorkstationAndLogsTheSessionIn)
{
    struct Case
    {
        const char *token;
        bool ok;
        QStringList messages;
        QString user;
    };
    const Case cases[] = {
        {"DEMO-TOKEN-0001", true, {}, QStringLiteral("kissa")},
        {"DEMO-TOKEN-REVOKED", false, {QStringLiteral("Invalid token/terminal (3)!")}, QString()},
        {"no-such-token", false, {QStringLiteral("Invalid token/terminal (1)!")}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.token);
        dialogs.texts.clear();
        EXPECT_EQ(CheckTokenLogin(QString::fromUtf8(c.token), QStringLiteral("cashier")), c.ok);
        EXPECT_EQ(dialogs.texts, c.messages);
        const QList<QJsonArray> sent = paramsOf(QStringLiteral("SecurityInterface.check_zsm_auth_token"));
        ASSERT_EQ(sent.size(), 1);
        ASSERT_EQ(sent[0].size(), 5);
        EXPECT_EQ(sent[0][0].toString(), QString::fromUtf8(c.token));
        EXPECT_EQ(sent[0][1].toString(), QStringLiteral("cashier"));
        EXPECT_EQ(sent[0][2].toString(), QStringLiteral("DEMO-PC"));
        EXPECT_EQ(sent[0][3].toString(), GetWindowsUserName());
        EXPECT_FALSE(sent[0][4].toString().isEmpty());
        EXPECT_EQ(loggedInUser(), c.user);
    }
}

TEST_F(LoginServiceTest, KerberosNameMustBeRegisteredAndNotEmpty)
{
    struct Case
    {
        const char *name;
        bool ok;
        QStringList messages;
    };
    const Case cases[] = {
        {"kissa@DEMO.EXAMPLE", true, {}},
        {"kissa", false, {QStringLiteral("Invalid/bad kerberos username (1)!")}},
        {"",
         false,
         {QStringLiteral("Kerberos authentication unsuccessful!"),
          QStringLiteral("Invalid/bad kerberos username (1)!")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.texts.clear();
        session->SetKerberosUserName(QString::fromUtf8(c.name));
        EXPECT_EQ(CheckKerberosLogin(), c.ok);
        EXPECT_EQ(dialogs.texts, c.messages);
        EXPECT_EQ(qiro::CurrentLoginData().UserName, QString::fromUtf8(c.name));
        EXPECT_EQ(paramsOf(QStringLiteral("SecurityInterface.check_zsm_kerb_user_name")),
                  QList<QJsonArray>{QJsonArray{QString::fromUtf8(c.name)}});
        EXPECT_EQ(loggedInUser(), c.ok ? QStringLiteral("kissa") : QString());
    }
}

TEST_F(LoginServiceTest, ServerErrorsShowTheCallThatFailed)
{
    struct Case
    {
        const char *call;
        std::function<bool()> run;
    };
    const Case cases[] = {
        {"ZSM_Core_Pck.checkZSmPassword",
         [] { return dmSecurity()->Authenticate(QStringLiteral("kissa"), QStringLiteral("secret"), false); }},
        {"SecurityInterface.check_zsm_auth_token",
         [] { return CheckTokenLogin(QStringLiteral("DEMO-TOKEN-0001"), {}); }},
        {"SecurityInterface.check_zsm_kerb_user_name",
         [this] {
             session->SetKerberosUserName(QStringLiteral("kissa@DEMO.EXAMPLE"));
             return CheckKerberosLogin();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call);
        dialogs.texts.clear();
        server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("database is down"));
        EXPECT_FALSE(c.run());
        ASSERT_EQ(dialogs.texts.size(), 1);
        EXPECT_TRUE(dialogs.texts[0].startsWith(
            QStringLiteral("Error while running \"%1\"").arg(QLatin1String(c.call))))
            << dialogs.texts[0].toStdString();
        EXPECT_TRUE(dialogs.texts[0].contains(QStringLiteral("database is down")))
            << dialogs.texts[0].toStdString();
        EXPECT_EQ(dialogs.types[0], mtError);
    }
}

TEST_F(LoginServiceTest, ChangePasswordUpdatesTheServerAndTheOwnLoginRecord)
{
    ASSERT_TRUE(dmSecurity()->Authenticate(QStringLiteral("kissa"), QStringLiteral("secret"), false));
    qiro::LoginRecord record;
    record.UserName = QStringLiteral("kissa");
    record.Password = QStringLiteral("secret");
    qiro::SetLoginData(record);

    struct Case
    {
        const char *oldPassword;
        const char *newPassword;
        bool ok;
        QStringList messages;
    };
    const Case cases[] = {
        {"wrong", "newsecret", false, {QStringLiteral("Hibás felhasználónév vagy jelszó")}},
        {"secret", "abc", false, {QStringLiteral("A jelszó minimális hossza 5 karakter!")}},
        {"secret", "newsecret", true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.newPassword);
        dialogs.texts.clear();
        EXPECT_EQ(dmSecurity()->ChangePassword(QStringLiteral("kissa"), QString::fromUtf8(c.oldPassword),
                                               nullptr, QString::fromUtf8(c.newPassword)),
                  c.ok);
        EXPECT_EQ(dialogs.texts, c.messages);
        EXPECT_EQ(paramsOf(QStringLiteral("SecurityInterface.change_zsm_password")),
                  qiro::test::AsJournalKeepsThem(QStringLiteral("SecurityInterface.change_zsm_password"),
                                                 {QJsonArray{"kissa", QString::fromUtf8(c.oldPassword),
                                                             QString::fromUtf8(c.newPassword)}}));
    }
    EXPECT_EQ(qiro::CurrentLoginData().Password, QStringLiteral("newsecret"));
    EXPECT_TRUE(dmSecurity()->Authenticate(QStringLiteral("kissa"), QStringLiteral("newsecret"), false));
    EXPECT_FALSE(dmSecurity()->Authenticate(QStringLiteral("kissa"), QStringLiteral("secret"), false));
}

} // namespace
