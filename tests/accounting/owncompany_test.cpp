// The own company window of accounting as the demo accountant: shown from the record,
// changed with the country check, the save question and the name check, a site's values
// taken over, the SMTP test with the user's e-mail name, and the rights it needs.

#include "accountingsession.h"

#include "accounting/masterdata/owncompany.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zstdctrls.h"
#include "framework/ui/tvxdatamodule.h"
#include "qtwait.h"
#include "shell/moduleopeners.h"

#include <QProgressBar>

namespace {

// Drives the own company window with simulated clicks and keys and compares the widgets with the
// stored row and with the procedure calls sent to the server. The window is reached through the
// module opener, so the rights of the logged-in user decide whether there is one at all. The SMTP
// connection is a function slot shared by the whole process. Cases that need it put in a lambda of
// their own, and the fixture keeps the slot's first value to put back afterwards.
class OwnCompany : public accountingtest::AccountingSession
{
protected:
    // The cases' tester lambdas capture locals by reference, and those are gone when this runs, so
    // the slot must not keep such a lambda for the next case. The session is closed last, after
    // the window that was opened in it.
    void TearDown() override
    {
        // The pointer turns null when the window is destroyed, so a case that has deleted its
        // window already leaves nothing to delete here.
        delete window.data();
        Tfrm_Sajat_Cegadatok::SmtpTester() = m_previousTester;
        AccountingSession::TearDown();
    }
    Tfrm_Sajat_Cegadatok *open()
    {
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_Sajat_Cegadatok"), {},
                             QStringLiteral("accounting"));
        // The window is looked up after the call. With no right to view it there is none, and
        // open() returns null, which the rights case relies on.
        window = OwnCompanyWindow();
        if (window)
            qiro::test::showAndActivate(window);
        return window.data();
    }
    QString stored(const char *column)
    {
        // Reads the row of the own site held by dm, whatever site is picked in the window. The
        // column name goes into the statement as it is, so pass literals.
        return serverValue(QStringLiteral("select nvl(%1, '') from sajat_cegadatok where telephely = '%2'")
                               .arg(QLatin1String(column), dm->OwnSiteData().code));
    }
    // Replaces the text as a user would, with focus, select all, delete and keys, so the edit's
    // own key handling takes part, which setText would pass by.
    static void retype(TZEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // The test's keys are ASCII; accented letters arrive as an input method gives them.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }

    QPointer<Tfrm_Sajat_Cegadatok> window;
    // Filled when the fixture is constructed, before a test body can replace the slot.
    std::function<void(const QString &, const QString &, int)> m_previousTester =
        Tfrm_Sajat_Cegadatok::SmtpTester();
};

TEST_F(OwnCompany, TheRecordIsChangedAfterTheChecksAndTheQuestion)
{
    // A live report data module: the last checks read from it the SMTP host and port that the save
    // passed on.
    TTvxDataModule reports;
    Tfrm_Sajat_Cegadatok *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Editing());
    EXPECT_EQ(w->edCegnev->text(), stored("cegnev"));
    EXPECT_EQ(w->cmbxTelephely->KeyValue().toString(), dm->OwnSiteData().code);
    // Opened again it comes to the front: one window.
    EXPECT_EQ(open(), w);

    // One button does both jobs: the first click starts editing, the later ones try to save.
    QTest::mouseClick(w->btnModositas, Qt::LeftButton);
    ASSERT_TRUE(w->Editing());
    retype(w->edCegnev, QStringLiteral("Qiro Autóház Zrt."));
    retype(w->edOrszag, QStringLiteral("XQ"));
    // The space is typed as a thousands separator; the save must turn "2 525" into 2525.
    retype(w->edSmtpPort, QStringLiteral("2 525"));
    retype(w->edSmtpServer, QStringLiteral("smtp.qiro.example"));
    // No answer is queued for this click: the country code is refused before the save question is
    // reached.
    QTest::mouseClick(w->btnModositas, Qt::LeftButton);
    EXPECT_TRUE(w->Editing());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().last(), GetLangText(9002031, QStringLiteral("Ismeretlen országkód!")));
    EXPECT_TRUE(w->edOrszag->hasFocus());

    // An empty name is refused after the question.
    retype(w->edOrszag, QStringLiteral("hu"));
    const QString name = w->edCegnev->text();
    w->edCegnev->clear();
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btnModositas, Qt::LeftButton);
    EXPECT_TRUE(w->Editing());
    EXPECT_EQ(dialogs.messages().last(), GetLangText(9001312, QStringLiteral("A cégnév nem lehet üres!")));
    EXPECT_EQ(stored("cegnev"), QStringLiteral("Demo Autóház Kft."));

    retype(w->edCegnev, name);
    dialogs.answerNext(mrYes);
    // Empties the log of sent calls, so that the count below covers this one save.
    takeSent();
    QTest::mouseClick(w->btnModositas, Qt::LeftButton);
    EXPECT_FALSE(w->Editing());
    EXPECT_EQ(stored("cegnev"), QStringLiteral("Qiro Autóház Zrt."));
    EXPECT_EQ(stored("smtp_port"), QStringLiteral("2525"));
    EXPECT_EQ(stored("country_iso_kod"), QStringLiteral("hu"));
    const QList<QJsonObject> calls = procedureCalls(takeSent(), QStringLiteral("SAJAT_CEGADATOK_UPD"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().value(QStringLiteral("pTelephely")).toString(), dm->OwnSiteData().code);
    EXPECT_EQ(calls.first().value(QStringLiteral("psmtp_port")).toInt(), 2525);
    EXPECT_EQ(reports.Values.SmtpHost, QStringLiteral("smtp.qiro.example"));
    EXPECT_EQ(reports.Values.SmtpPort, 2525);
}

TEST_F(OwnCompany, NoDropsTheInputAndASiteFillsOnlyItsValues)
{
    // Site 002 gets one value missing and one of its own, to show both outcomes of taking a site
    // over: a missing city leaves the text in the edit, the telephone replaces it.
    serverSql(QStringLiteral(
        "update sajat_cegadatok set varos = null, telefon = '+36 96 555 0299' where telephely = '002'"));
    Tfrm_Sajat_Cegadatok *w = open();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->btnModositas, Qt::LeftButton);
    const QString city = w->edVaros->text();
    w->cmbxTelephely->SetKeyValue(QStringLiteral("002"));
    // The exit handler is called directly, since setting the key in code moves no focus.
    w->cmbxTelephelyExit();
    EXPECT_EQ(w->edVaros->text(), city);
    EXPECT_EQ(w->edTelefon->text(), QStringLiteral("+36 96 555 0299"));
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->btnModositas, Qt::LeftButton);
    EXPECT_FALSE(w->Editing());
    // After "no" the edit shows the own site's stored number again, not the one taken from 002.
    EXPECT_EQ(w->edTelefon->text(), stored("telefon"));
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("SAJAT_CEGADATOK_UPD")).isEmpty());
}

TEST_F(OwnCompany, TheSmtpTestConnectsAsTheUsersMailName)
{
    TTvxDataModule reports;
    // A marker value: it must survive the failed test and be replaced by the successful one.
    reports.Values.SmtpHost = QStringLiteral("before");
    QStringList tried;
    bool fail = false;
    // Stands in for the connection, so no network is used. A failure is reported by throwing, as
    // the lambda does while fail is set.
    Tfrm_Sajat_Cegadatok::SmtpTester() = [&](const QString &user, const QString &host, int port) {
        tried << QStringLiteral("%1@%2:%3").arg(user, host).arg(port);
        if (fail)
            throw Exception(QStringLiteral("connection refused"));
    };
    Tfrm_Sajat_Cegadatok *w = open();
    ASSERT_NE(w, nullptr);
    const QString email = dm->LoggedUserData().email;
    ASSERT_TRUE(email.contains(u'@'));
    // The window is not in editing mode here: the test works with the texts shown, saved or not.
    w->edSmtpServer->setText(QStringLiteral("mail.qiro.example"));
    w->edSmtpPort->setText(QStringLiteral("2 525"));
    fail = true;
    QTest::mouseClick(w->bSmtpTest, Qt::LeftButton);
    EXPECT_EQ(w->lblSmtpStatus->text(), GetLangText(9111035, QStringLiteral("A kapcsolódás sikertelen")));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(reports.Values.SmtpHost, QStringLiteral("before"));
    fail = false;
    QTest::mouseClick(w->bSmtpTest, Qt::LeftButton);
    EXPECT_EQ(w->lblSmtpStatus->text(), GetLangText(9111034, QStringLiteral("A kapcsolat rendben")));
    EXPECT_FALSE(w->pbSmtp->isVisible());
    EXPECT_EQ(reports.Values.SmtpHost, QStringLiteral("mail.qiro.example"));
    // The user name is the part before the at sign, and the port has lost its space. Both attempts
    // must have used the same values.
    const QString expected = email.section(u'@', 0, 0) + QStringLiteral("@mail.qiro.example:2525");
    EXPECT_EQ(tried, QStringList({expected, expected}));
}

TEST_F(OwnCompany, AUserWithoutAMailAddressIsToldAndNothingConnects)
{
    int tries = 0;
    Tfrm_Sajat_Cegadatok::SmtpTester() = [&](const QString &, const QString &, int) { ++tries; };
    // No address; an address without an at sign, which the message names.
    struct Case
    {
        const char *email;
        bool namesAddress;
    };
    for (const Case &c : {Case{"", false}, Case{"kissa.demo.example", true}}) {
        serverSql(QStringLiteral("update users set email = '%1' where username = 'kissa'")
                      .arg(QLatin1String(c.email)));
        // A new login makes dm hold the changed address.
        loginAccountant();
        dialogs.clear();
        Tfrm_Sajat_Cegadatok *w = open();
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->bSmtpTest, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1) << c.email;
        // One carriage return means a message of two lines.
        EXPECT_EQ(dialogs.messages().first().count(u'\r'), 1);
        EXPECT_TRUE(dialogs.messages().first().contains(dm->LoggedUserData().displayname));
        if (c.namesAddress) {
            EXPECT_TRUE(dialogs.messages().first().contains(QLatin1String(c.email)));
        }
        // An open window would only come to the front again, so the next address needs this one
        // gone.
        delete window.data();
    }
    EXPECT_EQ(tries, 0);
}

TEST_F(OwnCompany, ItOpensWithAViewRightAndChangesOnlyWithTheEditRight)
{
    // The pattern takes away the view right and the edit right together; below, the view right
    // alone is given back.
    serverSql(QStringLiteral(
        "delete from zsm_function_functiongroup where sm_functiongroup_id = "
        "'2b7e1a40-0000-4000-8000-000000000002' and sm_function_id like 'konyvfunc_sajatcegadatok%'"));
    loginAccountant();
    EXPECT_EQ(open(), nullptr);
    serverSql(QStringLiteral(
        "insert into zsm_function_functiongroup values ('2b7e1a40-0000-4000-8000-000000000002', "
        "'konyvfunc_sajatcegadatok_lek')"));
    loginAccountant();
    Tfrm_Sajat_Cegadatok *w = open();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->btnModositas, Qt::LeftButton);
    EXPECT_FALSE(w->Editing());
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The server refuses the write as well.
    qiro::test::RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    // Calls the procedure without the window, so the refusal can come from nowhere but the server.
    const QJsonObject reply = kissa.procedure(
        QStringLiteral("SAJAT_CEGADATOK_UPD"),
        {qiro::test::RpcTestClient::param(QStringLiteral("pTelephely"), QStringLiteral("CHAR"), "001"),
         qiro::test::RpcTestClient::param(QStringLiteral("pCegnev"), QStringLiteral("CHAR"), "X")});
    EXPECT_FALSE(qiro::test::errorMessage(reply).isEmpty());
    EXPECT_EQ(stored("cegnev"), QStringLiteral("Demo Autóház Kft."));
}

} // namespace
