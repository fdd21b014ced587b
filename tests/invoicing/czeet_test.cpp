// The Czech electronic sales records against the reference server's module: a written
// cash document is sent once (a second send says so), a refusal shows the authority's
// codes, the log lists and filters the attempts and resends the focused one; without the
// module only its message is shown and nothing is sent.

#include "chooserfixture.h"

#include "invoicing/eet/czeetcommunication.h"
#include "shell/crmdatamod.h"
#include "invoicing/invoicingservices.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTableWidget>

using namespace choosertest;

// Checks how a send result becomes one or two user messages, then sends cash documents and works
// the log window against the server. The module counts as installed once its row is inserted,
// which the tests do before login. A row in cz_eet_fault makes the next send be refused, so the
// order of sends decides which document fails. Requests are watched through takeSent(), which is
// also called just to drop earlier ones.
TEST(CzEetMessages, EveryResultHasItsMessages)
{
    const QString sendError = QStringLiteral("Hiba a EET küldéskor!");
    const struct
    {
        QVariantMap values;
        // The second text stays empty for results that have a single message.
        QString first, second;
    } cases[] = {
        {{{QStringLiteral("result"), -100}, {QStringLiteral("error_code"), QStringLiteral("5")},
          {QStringLiteral("error_string"), QStringLiteral("x")}},
         sendError,
         QStringLiteral("5 x\r\n ")},
        {{{QStringLiteral("result"), -101}, {QStringLiteral("exception_str"), QStringLiteral("timeout")}},
         sendError,
         QStringLiteral("timeout")},
        {{{QStringLiteral("result"), -4}}, QStringLiteral("Nincsen megadva a EET pénztár hely kód!"), QString()},
        {{{QStringLiteral("result"), -3}}, QStringLiteral("Nincsen megadva a EET telephely kód!"), QString()},
        {{{QStringLiteral("result"), -1}}, QStringLiteral("A bizonylat márt el volt küldve a EET-be!"), QString()},
        {{{QStringLiteral("result"), 0}}, QString(), QString()},
    };
    for (const auto &c : cases) {
        QVariant doc;
        // The values go through JSON text and back, so the function gets them in the form of a
        // parsed reply.
        JsonParseVar(QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(c.values)).toJson()), doc);
        // Result -100 joins code and text: 5 and x become "5 x", followed by a line break and a
        // blank. Result -101 passes the exception text on unchanged, and 0 yields no message.
        const TEetSendMessages m = EetSendMessages(doc);
        EXPECT_EQ(m.first, c.first) << c.values.value(QStringLiteral("result")).toInt();
        EXPECT_EQ(m.second, c.second);
    }
}

namespace {

class CzEetTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInvoicingModule();
    }
    // This row alone makes the module installed for these tests; without it the send stops at a
    // message.
    void installModule() { serverSql(QStringLiteral("INSERT INTO installed_interface (name) VALUES ('cz_eet_interface')")); }
    // Counts the send requests since the last takeSent(). Reading them uses them up, so a second
    // call starts again from zero.
    int sends()
    {
        int count = 0;
        for (const Sent &s : takeSent())
            count += s.method == QLatin1String("cz_eet_interface.send_to_eet") ? 1 : 0;
        return count;
    }
    // Both documents are already in the server's data; no test here inserts them.
    const QString doc1 = QStringLiteral("{7C1A0001-0000-4000-8000-000000000001}");
    const QString doc2 = QStringLiteral("{7C1A0001-0000-4000-8000-000000000002}");
};

} // namespace

TEST_F(CzEetTest, WithoutTheModuleOnlyItsMessageIsShown)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Drops the requests made by the login, so that only those of the call below are counted.
    takeSent();
    TInvoicingServices::RunCzEetCommunication(nullptr, doc1);
    // The whole list is compared, so a second message would fail the test too.
    EXPECT_EQ(dialogs.messages(), QStringList{GetLangText(2060333, QStringLiteral("EET interface nincsen telepítve!"))});
    EXPECT_EQ(sends(), 0);
}

TEST_F(CzEetTest, ADocumentIsSentOnceAndARefusalShowsTheCodes)
{
    installModule();
    // The code and text of this fault come back in the message as "5 x".
    serverSql(QStringLiteral("INSERT INTO cz_eet_fault VALUES ('5', 'x', NULL, NULL)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The first send meets the fault, which is why doc2 is refused and doc1 goes through
    // afterwards.
    TInvoicingServices::RunCzEetCommunication(nullptr, doc2);
    // The message box shows the line break as one; the text it got is the server's codes.
    EXPECT_EQ(dialogs.messages().join(u'|').remove(u'\r'),
              GetLangText(2060332, QStringLiteral("Hiba a EET küldéskor!")) + QStringLiteral("|5 x\n "));
    const qsizetype before = dialogs.messages().size();
    // Sent through the opener by name this time, the way other modules reach it.
    TModuleOpeners::Call(nullptr, QStringLiteral("RunCzEetCommunication"), {doc1}, QStringLiteral("cash"));
    EXPECT_EQ(dialogs.messages().size(), before) << "sent: nothing to say";
    // A fik in the log shows that the send was recorded with its result, not merely that no
    // message appeared.
    EXPECT_NE(serverValue(QStringLiteral("select fik from cz_eet_log where cash_document_guid = '%1'").arg(doc1)),
              QStringLiteral("<none>"));
    // The log already holds a successful send of doc1, so this attempt is answered with the
    // already-sent message.
    TInvoicingServices::RunCzEetCommunication(nullptr, doc1);
    EXPECT_EQ(dialogs.messages().last(), GetLangText(2060328, QStringLiteral("A bizonylat márt el volt küldve a EET-be!")));
}

TEST_F(CzEetTest, TheLogFiltersAtOnceAndResendsTheFocusedDocument)
{
    installModule();
    serverSql(QStringLiteral("INSERT INTO cz_eet_fault VALUES ('5', 'x', NULL, NULL)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TInvoicingServices::RunCzEetCommunication(nullptr, doc2); // refused: not sent
    TInvoicingServices::RunCzEetCommunication(nullptr, doc1); // sent
    // The counts start at -1, so a handler that never ran cannot pass for an empty log.
    int unsentRows = -1, allRows = -1, afterResend = -1;
    QString notSendedFlag, shownGuid;
    OnModal<Tcz_eet_communication_frm> window([&](Tcz_eet_communication_frm *w) {
        // The window opens with the filter on and lists only the refused document.
        unsentRows = w->qry_eet->rowCount();
        // The row is read only if there is exactly one, since first() needs a list that is not
        // empty.
        if (unsentRows == 1)
            shownGuid = w->logRows().first().value(QStringLiteral("cash_document_guid")).toString();
        // Earlier requests are dropped, so the log request found below is the one made by the
        // filter click.
        takeSent();
        // This click takes the filter off, and the list is reloaded without any further button.
        QTest::mouseClick(w->cb_only_not_sended, Qt::LeftButton);
        allRows = w->qry_eet->rowCount();
        for (const Sent &s : takeSent())
            if (s.method == QLatin1String("cz_eet_interface.get_communication_log"))
                notSendedFlag = s.params.at(0).toObject().value(QStringLiteral("ponly_not_sended")).toString();
        // The refused document is sent again from the log.
        for (int r = 0; r < w->logRows().size(); ++r)
            if (w->logRows().at(r).value(QStringLiteral("cash_document_guid")).toString() == doc2)
                w->qry_eet->setCurrentCell(r, 0);
        // The fault was used up by the first send, so the focused document goes through this time.
        QTest::mouseClick(w->bt_ujrakuld, Qt::LeftButton);
        // The filter is put back on to count what is still unsent.
        QTest::mouseClick(w->cb_only_not_sended, Qt::LeftButton);
        afterResend = w->qry_eet->rowCount();
        QTest::mouseClick(w->btn_exit, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_cz_eet_communication"), {}, QStringLiteral("invoicing"));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(unsentRows, 1);
    EXPECT_EQ(shownGuid, doc2);
    EXPECT_EQ(allRows, 2) << "each document's last attempt";
    EXPECT_EQ(notSendedFlag, QStringLiteral("n"));
    EXPECT_EQ(afterResend, 0) << "both documents are sent now";
}

// The log keeps its size for the user between openings, closed by its own button too.
TEST_F(CzEetTest, TheLogKeepsItsSizeWhenClosedByItsButton)
{
    installModule();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tcrm_Data_Mod crm;
    // Taller than the window's own size and within the screen (a saved size is fitted to
    // the screen and only ever enlarges the window).
    QSize designed, chosen, reopened;
    OnModal<Tcz_eet_communication_frm> first([&](Tcz_eet_communication_frm *w) {
        designed = w->size();
        // Only the height grows, by 60.
        chosen = QSize(designed.width(), designed.height() + 60);
        w->resize(chosen);
        // Closing by the button is the path under test: the size has to be kept on this way out as
        // well.
        QTest::mouseClick(w->btn_exit, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_cz_eet_communication"), {}, QStringLiteral("invoicing"));
    ASSERT_TRUE(first.answered());
    OnModal<Tcz_eet_communication_frm> second([&](Tcz_eet_communication_frm *w) {
        // Read before anything in the second window could change it.
        reopened = w->size();
        QTest::mouseClick(w->btn_exit, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_cz_eet_communication"), {}, QStringLiteral("invoicing"));
    ASSERT_TRUE(second.answered());
    ASSERT_NE(designed, chosen);
    EXPECT_EQ(reopened, chosen);
}
