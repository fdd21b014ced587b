// Authentication tokens over the reference server: a token made for a user and a
// terminal is shown once, copied and written into a launcher file while the window is
// open, kept on the server only as a hash and its first characters, and logs in from its
// terminal until it is revoked; missing fields, duplicates and a user who is not a user
// of the system are refused with nothing stored; without the right nothing opens.

#include "registertestsupport.h"

#include "admin/worker.h"
#include "masterdata/registers/authtoken.h"
#include "masterdata/registers/terminal.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace registertest;
using qiro::test::pressKey;

namespace {

class AuthTokenTest : public RegisterTest
{
protected:
    bool openRegister(const std::function<void(Tsecurity_auth_token_frm *)> &action)
    {
        OnModal<Tsecurity_auth_token_frm> user([&](Tsecurity_auth_token_frm *w) {
            action(w);
            if (w->isVisible())
                w->reject();
        });
        ShowAuthTokenRegister(0, true, true);
        return user.answered();
    }

    // Fills the creation dialog through its pickers (Kiss Anna on DEMO-PC unless told
    // otherwise) and presses OK; the shown token is returned.
    QString create(Tsecurity_auth_token_frm *w, bool withUser, bool withTerminal, const QString &mode = QString())
    {
        QString token;
        OnModal<Tsecurity_auth_token_insupd_frm> dialog([&](Tsecurity_auth_token_insupd_frm *d) {
            if (withUser) {
                typeInto(d, "e_user", QStringLiteral("Kiss Anna"));
                OnModal<Tworker_frm> picker([](Tworker_frm *p) {
                    p->tv_worker->setFocus();
                    pressKey(p->tv_worker, Qt::Key_Return);
                });
                qiro::test::click(d->b_user);
            }
            if (withTerminal) {
                OnModal<Tterminal_inst_frm> picker([](Tterminal_inst_frm *p) {
                    p->LocateBy(QStringLiteral("COMPUTER"), QStringLiteral("DEMO-PC"));
                    pressKey(p->tv, Qt::Key_Return);
                });
                qiro::test::click(d->b_terminal);
            }
            if (!mode.isEmpty()) {
                auto *box = d->findChild<QComboBox *>(QStringLiteral("dbc_startup_mode"));
                if (box)
                    box->setCurrentIndex(box->findText(mode));
            }
            OnModal<Tsecurity_auth_token_shown_frm> shown([&](Tsecurity_auth_token_shown_frm *s) {
                token = s->e_token->text();
                qiro::test::click(s->b_close);
            });
            qiro::test::click(d->btn_Ok);
            if (d->isVisible())
                d->reject();
        });
        pressKey(w->tv, Qt::Key_Minus);
        return token;
    }

    int tokenLogin(const QString &token)
    {
        qiro::test::RpcTestClient client(server.port());
        const QJsonObject reply = client.call(
            QStringLiteral("SecurityInterface.check_zsm_auth_token"),
            QJsonArray{token, QString(), QStringLiteral("DEMO-PC"), QStringLiteral("demo"), QStringLiteral("10.0.0.7")});
        return reply.value(QStringLiteral("result")).toInt(-1);
    }
};

TEST_F(AuthTokenTest, ANewTokenIsShownOnceKeptAsAHashAndLogsInUntilRevoked)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QTemporaryDir dir;
    const QString launcher = dir.filePath(QStringLiteral("demo.zsys"));
    QString token, listed, clipboard, copyBefore;
    int revokedLogin = -1, restoredLogin = -1;
    QStringList users;
    ASSERT_TRUE(openRegister([&](Tsecurity_auth_token_frm *w) {
        copyBefore = w->b_copy_to_clipboard->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
        token = create(w, true, true);
        users = columnTexts(w, QStringLiteral("USER_NAME"));
        listed = current(w, QStringLiteral("TOKEN"));
        qiro::test::click(w->b_copy_to_clipboard);
        clipboard = QGuiApplication::clipboard()->text();
        OnModal<QFileDialog> save([&](QFileDialog *f) {
            // Typed into the name box as a user would: the dialog's own initial selection may
            // still be applied after a programmatic selectFile.
            if (auto *name = f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(launcher);
            else
                f->selectFile(launcher);
            static_cast<QDialog *>(f)->accept();
        });
        qiro::test::click(w->b_save_file_as);
        // Revoked: "." asks first; restored the same way among the deleted ones.
        const int id = w->currentId;
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Period);
        revokedLogin = tokenLogin(token);
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton, {}, QPoint(4, w->cbx_deleted_too->height() / 2));
        w->LocateBy(QStringLiteral("ID"), id);
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Period);
        restoredLogin = tokenLogin(token);
    }));
    ASSERT_GE(token.size(), 32);
    EXPECT_EQ(copyBefore, QStringLiteral("disabled")) << "the demo token's text is not known here";
    EXPECT_TRUE(users.contains(QStringLiteral("Kiss Anna")));
    EXPECT_EQ(listed, token.left(4) + QStringLiteral("…"));
    EXPECT_EQ(clipboard, token);
    QFile file(launcher);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("authtoken=") + token)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("mode="))) << "a token without a mode";
    // Only the hash (which the login finds) and the first characters stay on the server.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from zsm_auth_token where token like '%") + token.mid(4, 8) +
                           QStringLiteral("%'")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(revokedLogin, 3) << "revoked";
    EXPECT_EQ(restoredLogin, 0);
}

TEST_F(AuthTokenTest, MissingFieldsDuplicatesAndUnknownUsersAreRefused)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString before = serverValues(QStringLiteral("select count(*) from zsm_auth_token")).value(0);
    QStringList shown;
    ASSERT_TRUE(openRegister([&](Tsecurity_auth_token_frm *w) {
        create(w, false, true);
        create(w, true, false);
        create(w, true, true, QStringLiteral("Ügyfélhívó kioszk"));
        create(w, true, true); // without a mode: the kiosk token of the same user blocks it
        create(w, true, true, QStringLiteral("Ügyfélhívó kioszk"));
        shown = dialogs.messages();
    }));
    EXPECT_EQ(shown, (QStringList{"Ügyintéző kötelező!", "Terminál kötelező!", "Duplicated auth token specified!",
                                  "Duplicated auth token specified!"}));
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from zsm_auth_token")).value(0),
              QString::number(before.toInt() + 1));
    // The server itself refuses a token for someone who is not a user of the system.
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    const QJsonObject reply = admin.call(
        QStringLiteral("db.execute_procedure"),
        QJsonArray{QStringLiteral("PKG_AUTH_TOKEN.INSERT_ZSM_AUTH_TOKEN"),
                   QJsonArray{QJsonObject{{"name", "psite_id"}, {"kind", "NUMBER"}, {"inout", "IN"}, {"value", 1}},
                              QJsonObject{{"name", "puser_id"}, {"kind", "NUMBER"}, {"inout", "IN"}, {"value", 999}},
                              QJsonObject{{"name", "pterminal_id"}, {"kind", "NUMBER"}, {"inout", "IN"}, {"value", 7}},
                              QJsonObject{{"name", "pid"}, {"kind", "NUMBER"}, {"inout", "OUT"}, {"value", QJsonValue()}}},
                   QStringLiteral("default")});
    EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QLatin1String("is not a user of the system")))
        << qiro::test::errorMessage(reply).toStdString();
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from zsm_auth_token")).value(0),
              QString::number(before.toInt() + 1));
}

TEST_F(AuthTokenTest, WithoutTheRightNothingOpensAndTheServerRefuses)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    EXPECT_EQ(ShowAuthTokenRegister(5, true, true), 5);
    EXPECT_EQ(dialogs.messages().size(), 1);
    qiro::test::RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    EXPECT_FALSE(qiro::test::errorMessage(kissa.query(QStringLiteral("select id from zsm_auth_token"))).isEmpty());
}

} // namespace
