// The change-password window on the security module against the reference server:
// a change the server accepts, one it refuses (the window stays open), and local
// refusals that never reach the server.

#include "shellfixture.h"

#include "controls/zstdctrls.h"
#include "framework/ui/changepasswordform.h"
#include "shell/changepassword.h"
#include "shell/dmsecurity.h"
#include "widgets/widgettestsupport.h"

#include <QJsonDocument>
#include <QTest>

namespace {

using qiro::test::ModalAnswerer;

// Logs a user in through the security module before each test and reads back from the server's
// journal which password changes were really sent. That lets a refusal made in the window be told
// from one made by the server.
class ChangePasswordDialogTest : public shelltest::ShellServerTest
{
protected:
    void SetUp() override
    {
        ShellServerTest::SetUp();
        session = std::make_unique<TZRpcClientDBSession>();
        session->SetServerUrl(server.url());
        session->SetReconnectDelay(1);
        // The module must exist before dmSecurity() is used, and it works on this fixture's
        // session.
        CreateSecurityModule(nullptr, session.get());
        ASSERT_TRUE(dmSecurity()->Authenticate(QStringLiteral("kissa"), QStringLiteral("secret"), false));
        // Empties the journal, so the login is not among the calls looked at later.
        server.journal(true);
    }
    void TearDown() override
    {
        // The session goes first, while what the base class set up for it is still there.
        session.reset();
        ShellServerTest::TearDown();
    }

    // The parameters of the password changes sent since the last look.
    QList<QJsonArray> changesSent()
    {
        // Reading the journal also empties it, so each call reports only the changes since the one
        // before. The body is kept as text and has to be parsed to reach its parameters.
        QList<QJsonArray> out;
        for (const QJsonValue &entry : server.journal(true)) {
            const QJsonObject e = entry.toObject();
            if (e.value(QStringLiteral("method")).toString() !=
                QLatin1String("SecurityInterface.change_zsm_password"))
                continue;
            const QJsonObject body =
                QJsonDocument::fromJson(e.value(QStringLiteral("body")).toString().toUtf8()).object();
            out << body.value(QStringLiteral("params")).toArray();
        }
        return out;
    }

    // Owned by the fixture; the security module and the window only get a plain pointer to it.
    std::unique_ptr<TZRpcClientDBSession> session;
};

TEST_F(ChangePasswordDialogTest, TheWindowChangesThePasswordOnTheServer)
{
    struct Case
    {
        const char *name;
        const char *oldPassword;
        const char *newPassword;
        const char *confirmation;
        bool changed;
        QStringList messages;
        // 0 marks a refusal made in the window itself, 1 a change that the server decided on.
        int callsSent;
    };
    // The accepted case has to come last: it changes the password on the server, and a case after
    // it could no longer use "secret".
    const Case cases[] = {
        {"repetition differs",
         "secret",
         "newsecret",
         "newsecrex",
         false,
         {QStringLiteral("Passwords do not match")},
         0},
        {"old password wrong",
         "wrong",
         "newsecret",
         "newsecret",
         false,
         {QStringLiteral("Hibás felhasználónév vagy jelszó")},
         1},
        {"accepted", "secret", "newsecret", "newsecret", true, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.texts.clear();
        bool stayedOpen = false;
        // Set up before the window is shown, because the modal call returns only once the window
        // closes; the lambda types into it meanwhile.
        ModalAnswerer answer([&](QWidget *modal) {
            auto *form = qobject_cast<TfrmSecurityChangePassword *>(modal);
            ASSERT_NE(form, nullptr);
            form->ebOldPassword->setFocus();
            QTest::keyClicks(form->ebOldPassword, QString::fromUtf8(c.oldPassword));
            form->ebNewPassword->setFocus();
            QTest::keyClicks(form->ebNewPassword, QString::fromUtf8(c.newPassword));
            form->ebNewPasswordConfirm->setFocus();
            QTest::keyClicks(form->ebNewPasswordConfirm, QString::fromUtf8(c.confirmation));
            QTest::keyClick(form->ebNewPasswordConfirm, Qt::Key_Return);
            stayedOpen = form->isVisible();
            // A refused change leaves the window open, and without the reject the modal call would
            // not end.
            if (stayedOpen)
                form->reject();
        });
        EXPECT_EQ(
            ShowChangePasswordDialog(nullptr, 0, QStringLiteral("kissa"), QString(), true, session.get()),
            c.changed);
        EXPECT_TRUE(answer.answered());
        EXPECT_EQ(stayedOpen, !c.changed);
        EXPECT_EQ(dialogs.texts, c.messages);
        const QList<QJsonArray> sent = changesSent();
        ASSERT_EQ(sent.size(), c.callsSent);
        if (c.callsSent) {
            // The expected parameters are put through the same form in which the journal keeps
            // them, as the raw passwords need not appear there.
            EXPECT_EQ(sent[0],
                      qiro::test::AsJournalKeepsIt(QStringLiteral("SecurityInterface.change_zsm_password"),
                                                   QJsonArray{"kissa", QString::fromUtf8(c.oldPassword),
                                                              QString::fromUtf8(c.newPassword)}));
        }
    }
    // Both logins are needed: the new password must work and the old one must have stopped
    // working.
    EXPECT_TRUE(dmSecurity()->Authenticate(QStringLiteral("kissa"), QStringLiteral("newsecret"), false));
    EXPECT_FALSE(dmSecurity()->Authenticate(QStringLiteral("kissa"), QStringLiteral("secret"), false));
}

TEST_F(ChangePasswordDialogTest, AnAdministratorSuppliesTheOldPassword)
{
    ModalAnswerer answer([&](QWidget *modal) {
        auto *form = qobject_cast<TfrmSecurityChangePassword *>(modal);
        ASSERT_NE(form, nullptr);
        // With the old password handed in by the caller there is nothing to ask, so its field is
        // hidden.
        EXPECT_FALSE(form->ebOldPassword->isVisible());
        QTest::keyClicks(form->ebNewPassword, QStringLiteral("fromadmin"));
        QTest::keyClicks(form->ebNewPasswordConfirm, QStringLiteral("fromadmin"));
        QTest::keyClick(form->ebNewPasswordConfirm, Qt::Key_Return);
        // Reached with the window open only if the change failed; closing it lets the test fail
        // instead of hang.
        if (form->isVisible())
            form->reject();
    });
    EXPECT_TRUE(ShowChangePasswordDialog(nullptr, 0, QStringLiteral("kissa"), QStringLiteral("secret"), false,
                                         nullptr));
    // The old password sent is the caller's "secret". The change reaches the server although no
    // session was passed to the window.
    EXPECT_EQ(changesSent(),
              qiro::test::AsJournalKeepsThem(QStringLiteral("SecurityInterface.change_zsm_password"),
                                             {QJsonArray{"kissa", "secret", "fromadmin"}}));
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

} // namespace
