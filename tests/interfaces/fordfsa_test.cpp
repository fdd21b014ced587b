// The FSA recall check on the reference server: the request window in both server ways
// (campaigns, the service's refusal, a contradictory answer, time-outs, error classes),
// its refusals of bad input before anything is sent, and the query window over the
// requests the test recorded, with the data window of one request.

#include "chooserfixture.h"

#include "base/clock.h"
#include "base/programerror.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/core/fordfsarules.h"
#include "interfaces/ford/fsa/fordfsa.h"
#include "interfaces/ford/fsa/fordfsawindows.h"
#include "qtwait.h"
#include "repairorder/neighbours.h"
#include "rpc/memtable.h"
#include "shell/moduleopeners.h"

#include <QJsonDocument>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;
using choosertest::Sent;
using namespace qiro::ford;

// VINs of this test only: Ford VINs (WF0) the demo data does not hold.
const QString kRecallVin = QStringLiteral("WF0XXXGCDX8T16101");
// This VIN gets no row in the recall table or among the prepared service answers, so a request for
// it finds nothing. It also shares the start WF0XXXGCDX8T161 with the other VINs here, which is
// what the search tests filter on; a VIN added without that start would not appear in their lists.
const QString kQuietVin = QStringLiteral("WF0XXXGCDX8T16102");
const QString kRefusedVin = QStringLiteral("WF0XXXGCDX8T16103");
const QString kContradictionVin = QStringLiteral("WF0XXXGCDX8T16104");
const QString kSendTimeoutVin = QStringLiteral("WF0XXXGCDX8T16105");
const QString kAnswerTimeoutVin = QStringLiteral("WF0XXXGCDX8T16106");
const QString kOtherErrorVin = QStringLiteral("WF0XXXGCDX8T16107");
const QString kNetworkVin = QStringLiteral("WF0XXXGCDX8T16108");
const QString kOddClassVin = QStringLiteral("WF0XXXGCDX8T16109");

// These checks call the rule functions directly, with no session or window, so the texts and
// limits the later tests meet in dialogs are settled here first.
TEST(FsaRules, ProcedureAnswersTimeoutsAndFailureTexts)
{
    struct Case
    {
        const char *message, *value;
        TFsaProcedureAnswer answer;
    };
    // The answer depends on which of the two strings holds more than spaces: a value alone means
    // campaigns, neither means nothing found, a message alone means a refusal, and both together
    // contradict each other. The pair of "  " and " " shows that spaces count as blank on both
    // sides.
    for (const Case &c : {Case{"", "17", TFsaProcedureAnswer::Items}, Case{"  ", " ", TFsaProcedureAnswer::Nothing},
                          Case{"Nincs adat", "", TFsaProcedureAnswer::Refused},
                          Case{"Nincs adat", "17", TFsaProcedureAnswer::Contradiction}})
        EXPECT_EQ(DecideFsaProcedureAnswer(QString::fromUtf8(c.message), QLatin1String(c.value)), c.answer)
            << c.message << "/" << c.value;
    // Both limits are inclusive: 2 and 120 pass, while their neighbours 1 and 121 do not.
    EXPECT_FALSE(FsaTimeoutAllowed(1));
    EXPECT_TRUE(FsaTimeoutAllowed(2));
    EXPECT_TRUE(FsaTimeoutAllowed(120));
    EXPECT_FALSE(FsaTimeoutAllowed(121));

    // Two codes have a text of their own, -20101 for sending and -20102 for receiving. Another
    // code such as -20100 falls to the unknown error, whose text ends with the code and the
    // message so that neither is lost.
    EXPECT_TRUE(FsaProcedureErrorText(-20101, QStringLiteral("m")).startsWith(QStringLiteral("Időtúllépés az FSA információk küldésekor")));
    EXPECT_TRUE(FsaProcedureErrorText(-20102, QStringLiteral("m")).startsWith(QStringLiteral("Időtúllépés az FSA információk fogadásakor")));
    EXPECT_TRUE(FsaProcedureErrorText(-20100, QStringLiteral("m")).startsWith(QStringLiteral("Ismeretlen FSA hiba")));
    EXPECT_TRUE(FsaProcedureErrorText(-20100, QStringLiteral("m")).endsWith(QStringLiteral("Hibakód: -20100, üzenet: m")));

    // With the first argument true, a known service class is given as class, then class and
    // message in brackets, and the client's own class EZClientDBError stays out of the text.
    // OtherError adds nothing useful, so there the message stands alone.
    EXPECT_EQ(FsaCallErrorText(true, QStringLiteral("FordFSANetworkError"), QStringLiteral("EZClientDBError"),
                               QStringLiteral("nincs hálózat")),
              QStringLiteral("FordFSANetworkError (FordFSANetworkError: nincs hálózat)"));
    EXPECT_EQ(FsaCallErrorText(true, QStringLiteral("OtherError"), QStringLiteral("EZClientDBError"),
                               QStringLiteral("csak az üzenet")),
              QStringLiteral("csak az üzenet"));
    // With the first argument false the failure is described by the client's class. A message
    // naming UnknownInterface is turned into a hint about the interface's configuration; other
    // messages are shown with their class.
    EXPECT_TRUE(FsaCallErrorText(false, QString(), QStringLiteral("EZClientError"), QStringLiteral("UnknownInterface x"))
                    .contains(QStringLiteral("qiro-ford-fsa interface beállítása")));
    EXPECT_TRUE(FsaCallErrorText(false, QString(), QStringLiteral("EZClientError"), QStringLiteral("kapcsolat"))
                    .contains(QStringLiteral("Error EZClientError with message kapcsolat")));
}

// Prepares one server answer per VIN, so a test picks an outcome simply by choosing the VIN.
// Program errors are collected in a list instead of reaching the handler that was set before, and
// each test starts in the procedure way unless it calls interfaceWay().
class FordFsaTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        // 16B02 is inserted before 16A01 on purpose for the checks: the tests expect 16A01 first,
        // so a list shown in insertion order would fail. The single arg() fills both places marked
        // %1.
        serverSql(QStringLiteral("insert into ford_fsa_recall (vin, campaign_code, description) values "
                                 "('%1', '16B02', 'Fékcső ellenőrzése'), ('%1', '16A01', 'Ülésrögzítés javítása')")
                      .arg(kRecallVin));
        // Each row sets just the columns its outcome needs: a message alone is a refusal, a
        // message with with_head 'Y' gives both a message and a stored head, error_code makes the
        // procedure way fail, and error_class gives the failure class told in the interface way.
        serverSql(QStringLiteral("insert into fsa_service_answer (vin, message, with_head, error_code, error_class) "
                                 "values ('%1', 'A jármű nem azonosítható', null, null, null), "
                                 "('%2', 'Ellentmondó válasz', 'Y', null, null), "
                                 "('%3', 'küldés', null, -20101, null), ('%4', 'fogadás', null, -20102, null), "
                                 "('%5', 'más', null, -20100, null), "
                                 "('%6', 'a szolgáltatás nem érhető el', null, null, 'FordFSANetworkError'), "
                                 "('%7', 'furcsa hiba', null, null, 'FordFSAOtherError')")
                      .arg(kRefusedVin, kContradictionVin, kSendTimeoutVin, kAnswerTimeoutVin, kOtherErrorVin,
                           kNetworkVin, kOddClassVin));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The handler captures this fixture, so it must not outlive it; the one it replaces is
        // kept for TearDown to put back.
        m_previousProgramError = qiro::setProgramErrorHandler([this](const QString &m) { programErrors << m; });
    }
    void TearDown() override
    {
        // Put back before the base class tears down, so that nothing reported from then on is
        // written into this fixture's list.
        qiro::setProgramErrorHandler(m_previousProgramError);
        ChooserSessionTest::TearDown();
    }

    // Switches a test to the interface way. The row goes in before the second login, so the new
    // session begins with the interface already installed. What the login sends is recorded too,
    // so tests that look at the traffic call takeSent() afterwards.
    void interfaceWay()
    {
        serverSql(QStringLiteral("insert into installed_interface (name, method) values ('ford_fsa', 'rpc')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // Whether anything sent since the last look named the text (a method or a procedure).
    bool sentAny(const QString &text)
    {
        // The whole record is taken even when the first entry matches, so a second question about
        // the same traffic would find it gone. The parameters are searched as JSON text because a
        // procedure's name may travel there and not in the method name.
        for (const Sent &s : takeSent())
            if (s.method.contains(text) || QJsonDocument(s.params).toJson().contains(text.toUtf8()))
                return true;
        return false;
    }
    // Counts the heads the server stored for the VIN, which tells a request that left a record
    // from one that failed before that.
    int headsOf(const QString &vin)
    {
        return serverValue(QStringLiteral("select count(*) from fsa_head where vin = '%1'").arg(vin)).toInt();
    }
    // Types the VIN and presses "Lekérés".
    void request(TfrmFordFSARequest *w, const QString &vin)
    {
        // The field is emptied first because key clicks add to the text already there. Typing,
        // unlike setText(), sends the keys through the field's own input handling, which the
        // upper-case check relies on.
        w->cmbeVIN->clear();
        QTest::keyClicks(w->cmbeVIN, vin);
        QTest::mouseClick(w->btnRequest, Qt::LeftButton);
    }

    QStringList programErrors;
    qiro::ProgramErrorHandler m_previousProgramError;
};

TEST_F(FordFsaTest, RequestWindowInTheProcedureWay)
{
    // The handler is set up before the window opens, since the opening call at the end of the test
    // does not return until the window closes. The handler therefore has to end with reject(), and
    // answered() afterwards proves that it ran at all.
    OnModal<TfrmFordFSARequest> user([this](TfrmFordFSARequest *w) {
        EXPECT_EQ(w->cueTIMEOUT->Value(), 30);
        takeSent();
        // Lower case is typed as upper case.
        request(w, kRecallVin.toLower());
        EXPECT_EQ(w->cmbeVIN->text(), kRecallVin);
        EXPECT_EQ(w->mResult->toPlainText(),
                  QStringLiteral("16A01 - Ülésrögzítés javítása\n16B02 - Fékcső ellenőrzése"));
        EXPECT_EQ(dialogs.messages().value(0),
                  QStringLiteral("Összesen 2 db FSA található a(z) \"%1\" alvázszámhoz!").arg(kRecallVin));
        EXPECT_EQ(headsOf(kRecallVin), 1);
        EXPECT_EQ(serverValue(QStringLiteral("select fsa_count from fsa_head where vin = '%1'").arg(kRecallVin)),
                  QStringLiteral("2"));

        // An empty message or programError stands for none expected: value(0) on an empty list
        // gives an empty string, which equals QString(). The heads are those on the server after
        // the request.
        struct Case
        {
            QString vin, memo, message, programError;
            int heads;
        };
        // Heads are left by requests the service completed, even with no campaign found: the quiet
        // VIN has 1, the refused one 0. The contradictory answer also has 1, because its row asks
        // for a head along with the message, and it is reported as a program error, not in a
        // dialog.
        const Case cases[] = {
            {kQuietVin, QString(), QStringLiteral("Nem található aktív FSA a(z) \"%1\" alvázszámhoz!").arg(kQuietVin),
             QString(), 1},
            // The refusal is told as a failed query, with the service's words in the memo.
            {kRefusedVin, QStringLiteral("A jármű nem azonosítható"),
             QStringLiteral("FSA lekérdezés a(z) \"%1\" alvázszámra sikertelen!").arg(kRefusedVin), QString(), 0},
            {kContradictionVin, QString(), QString(), QStringLiteral("checkFordFSA(): Programmer Error!"), 1},
            {kSendTimeoutVin, QString(), QString(), QStringLiteral("Időtúllépés az FSA információk küldésekor"), 0},
            {kAnswerTimeoutVin, QString(), QString(), QStringLiteral("Időtúllépés az FSA információk fogadásakor"), 0},
            {kOtherErrorVin, QString(), QString(), QStringLiteral("Ismeretlen FSA hiba keletkezett."), 0},
        };
        for (const Case &c : cases) {
            // Both lists are emptied on each pass, because the checks read entry 0 and would
            // otherwise see the previous VIN's message.
            dialogs.clear();
            programErrors.clear();
            // The memo is given old text so that an empty result proves the window cleared it, and
            // not merely that nothing was ever written.
            w->mResult->setPlainText(QStringLiteral("előző"));
            request(w, c.vin);
            const QString name = c.vin;
            EXPECT_EQ(w->mResult->toPlainText(), c.memo) << name.toStdString();
            EXPECT_EQ(dialogs.messages().value(0), c.message) << name.toStdString();
            // Compared by its beginning only, as the time-out and unknown error texts go on with
            // further details such as the code and message.
            EXPECT_EQ(programErrors.value(0).left(c.programError.size()), c.programError) << name.toStdString();
            EXPECT_EQ(headsOf(c.vin), c.heads) << name.toStdString();
        }
        w->reject();
    });
    OpenFordFsaRequest(nullptr, QString());
    EXPECT_TRUE(user.answered());
}

TEST_F(FordFsaTest, RequestWindowRefusesBadInputBeforeSending)
{
    OnModal<TfrmFordFSARequest> user([this](TfrmFordFSARequest *w) {
        // The window is opened with the VIN in lower case, so this also shows that a VIN handed in
        // by the caller is turned to upper case, not just a typed one.
        EXPECT_EQ(w->cmbeVIN->text(), kRecallVin);
        takeSent();
        // Blank VIN.
        w->cmbeVIN->setText(QStringLiteral("   "));
        QTest::mouseClick(w->btnRequest, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Alvázszám kötelező!"));
        // A widget reports focus only while its window is active, which a test run can't count on;
        // the check therefore holds the window to it only when it is active.
        EXPECT_TRUE(w->cmbeVIN->hasFocus() || !w->isActiveWindow());
        // Time-outs outside 2 to 120 seconds.
        for (double seconds : {1.0, 121.0}) {
            // 1 and 121 are the nearest whole seconds outside the range. The VIN is set to a good
            // one again, so the time-out is the only thing left to refuse.
            dialogs.clear();
            w->cueTIMEOUT->SetValue(seconds);
            w->cmbeVIN->setText(kRecallVin);
            QTest::mouseClick(w->btnRequest, Qt::LeftButton);
            EXPECT_EQ(dialogs.messages().value(0),
                      QStringLiteral("Az időtúllépési küszöb 2 és 120 másodperc között lehet!"));
        }
        // Back to an allowed value, otherwise the time-out message would come in place of the
        // question about the VIN.
        w->cueTIMEOUT->SetValue(30);
        // A VIN that is no Ford VIN asks first; No sends nothing.
        dialogs.clear();
        // The answer is queued before the click, because the question is raised and answered while
        // the click is still being handled.
        dialogs.answerNext(mrNo);
        w->cmbeVIN->setText(QStringLiteral("VF1AB000123456789"));
        QTest::mouseClick(w->btnRequest, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().value(0).startsWith(QStringLiteral("\"VF1AB000123456789\" alvázszám nem valós FORD alvázszám!")))
            << dialogs.messages().join(u'|').toStdString();
        // One message means the question alone: after No there is neither a result nor an error.
        EXPECT_EQ(dialogs.messages().size(), 1);
        // Nothing has taken the record since the handler began, so this covers the blank VIN and
        // both refused time-outs as well as the No.
        EXPECT_FALSE(sentAny(QStringLiteral("FSA_CLIENT_CALL")));
        EXPECT_EQ(headsOf(kRecallVin), 0);
        // Yes sends it.
        dialogs.clear();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btnRequest, Qt::LeftButton);
        EXPECT_TRUE(sentAny(QStringLiteral("FSA_CLIENT_CALL")));
        // Entry 0 is the question again, so the result of the request is entry 1. The field still
        // holds the VIN from before, as No does not clear it.
        EXPECT_EQ(dialogs.messages().value(1),
                  QStringLiteral("Nem található aktív FSA a(z) \"VF1AB000123456789\" alvázszámhoz!"));
        w->reject();
    });
    OpenFordFsaRequest(nullptr, kRecallVin.toLower());
    EXPECT_TRUE(user.answered());
}

TEST_F(FordFsaTest, InterfaceWayWritesThroughTheServiceAndTellsItsErrorClasses)
{
    interfaceWay();
    // Asserted, since in the procedure way the checks on the service's calls below would have no
    // meaning.
    ASSERT_TRUE(FordFsaInterfaceWay());
    TZMemTable items;
    TFsaCheckResult result;
    // Drops what the second login sent, so that the writes counted below come from the one check.
    takeSent();
    ASSERT_TRUE(checkFordFSA(kRecallVin, 30, &items, result));
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_EQ(items.RecordCount(), 2);
    // Exactly one write is expected per check. Its first parameter is an object that carries the
    // VIN and the id of the logged-in user.
    const QList<QJsonArray> writes = qiro::test::paramsOf(takeSent(), QStringLiteral("ford_fsa.write_ford_fsa"));
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes.at(0).at(0).toObject().value(QStringLiteral("vin")).toString(), kRecallVin);
    EXPECT_EQ(writes.at(0).at(0).toObject().value(QStringLiteral("user_id")).toInt(), dm->LoggedUserData().id);
    // The date is valid once a request has been stored for that VIN, and another VIN's request
    // does not count.
    EXPECT_EQ(GetFordFsaLatestRequestDate(kRecallVin).isValid(), true);
    EXPECT_FALSE(GetFordFsaLatestRequestDate(kQuietVin).isValid());

    // The service's error classes: a known one by its text, another by its message alone.
    dialogs.clear();
    EXPECT_FALSE(checkFordFSA(kNetworkVin, 30, &items, result));
    EXPECT_EQ(dialogs.messages().value(0),
              QStringLiteral("FordFSANetworkError (FordFSANetworkError: a szolgáltatás nem érhető el)"));
    // The table held two campaigns from the check before; a failed check must leave it empty, or a
    // caller would show them under the wrong VIN.
    EXPECT_EQ(items.RecordCount(), 0);
    dialogs.clear();
    EXPECT_FALSE(checkFordFSA(kOddClassVin, 30, &items, result));
    // The class is not one with a text of its own, so it must not lead the message in the form the
    // network error has above.
    EXPECT_TRUE(dialogs.messages().value(0).contains(QStringLiteral("furcsa hiba")));
    EXPECT_FALSE(dialogs.messages().value(0).contains(QStringLiteral("FordFSAOtherError (")));
    // Counts can't be negative, so a sum of 0 means that neither failed request left a head.
    EXPECT_EQ(headsOf(kNetworkVin) + headsOf(kOddClassVin), 0);

    // A blank VIN sends nothing and leaves the head id.
    int head = 77;
    // 77 is an arbitrary mark: still finding it after the call shows that the output argument was
    // not touched, not even set to 0.
    takeSent();
    EXPECT_FALSE(WriteFordFsa(nullptr, QStringLiteral("  "), head));
    EXPECT_EQ(head, 77);
    EXPECT_FALSE(sentAny(QStringLiteral("write_ford_fsa")));
    // Releasing a pipe: nothing in the interface way, nor with an empty name.
    ClearFordFsaRequest(QStringLiteral("pipe1"));
    // The pipe has a name here, so it is the interface way alone that keeps the release from being
    // sent.
    EXPECT_FALSE(sentAny(QStringLiteral("FSA_CLEAR_REQUEST")));
}

TEST_F(FordFsaTest, ProcedureWayLatestDateAndRelease)
{
    // The fixture has not installed the interface, so the same functions now go through the stored
    // procedure.
    ASSERT_FALSE(FordFsaInterfaceWay());
    EXPECT_FALSE(GetFordFsaLatestRequestDate(kRecallVin).isValid());
    TZMemTable items;
    TFsaCheckResult result;
    ASSERT_TRUE(checkFordFSA(kRecallVin, 30, &items, result));
    // Here the answer carries a value, the sign of campaigns in the procedure way.
    EXPECT_FALSE(result.value.isEmpty());
    EXPECT_TRUE(GetFordFsaLatestRequestDate(kRecallVin).isValid());
    takeSent();
    // Without a pipe name there is nothing to release, so the call must stay silent; the named
    // pipe below shows that the procedure is otherwise called.
    ClearFordFsaRequest(QString());
    EXPECT_FALSE(sentAny(QStringLiteral("FSA_CLEAR_REQUEST")));
    ClearFordFsaRequest(QStringLiteral("FSA_PIPE_1"));
    EXPECT_TRUE(sentAny(QStringLiteral("FSA_CLEAR_REQUEST")));
}

// Adds stored requests to the prepared answers, for the tests that look up past requests instead
// of making new ones.
class FordFsaSearchTest : public FordFsaTest
{
protected:
    void SetUp() override
    {
        FordFsaTest::SetUp();
        // Dates are reckoned from the program's clock, so the rows stay inside or outside the
        // window's default of today whenever the test runs.
        const QString today = qiro::ClockNow().date().toString(QStringLiteral("yyyy-MM-dd"));
        const QString old = qiro::ClockNow().date().addDays(-40).toString(QStringLiteral("yyyy-MM-dd"));
        // Two heads fall on today and one 40 days back, so a search for today finds two and one
        // without dates finds three. The ids are fixed so that the items, and the test that opens
        // a request by its id, can name them.
        serverSql(QStringLiteral("insert into ford_fsa_head (head_id, vin, user_id, create_date, result) values "
                                 "(40691, '%1', 1, '%3 08:00:00', 'Y'), (40692, '%2', 1, '%3 09:00:00', 'N'), "
                                 "(40693, '%1', 1, '%4 09:00:00', 'Y')")
                      .arg(kRecallVin, kQuietVin, today, old));
        // Only head 40691 gets items, so its count is 2 and that of the others 0. The codes are
        // again inserted out of order, to show that the data window sorts them.
        serverSql(QStringLiteral("insert into fsa_item (fsa_head_id, fsa_code, fsa_description) values "
                                 "(40691, '16B02', 'Fékcső ellenőrzése'), (40691, '16A01', 'Ülésrögzítés javítása')"));
    }
    // The VINs and counts the window shows of this test's requests, in the grid's order.
    QStringList shown(TfrmFordFSASearch *w)
    {
        // Gives one text per row, such as the VIN followed by "|2". Before the first search, and
        // after the criteria are cleared, the data set is not active and the list is empty.
        // Columns are found by field name, so their order in the grid does not matter, and rows of
        // other VINs are passed over.
        QStringList rows;
        if (!w->mdSearch->Active())
            return rows;
        const int vin = w->tvSearch->ColumnByFieldName(QStringLiteral("VIN"))->Index();
        const int count = w->tvSearch->ColumnByFieldName(QStringLiteral("COUNT"))->Index();
        for (int r = 0; r < w->tvSearch->RowCount(); ++r)
            if (w->tvSearch->CellText(r, vin).startsWith(QStringLiteral("WF0XXXGCDX8T161")))
                rows << w->tvSearch->CellText(r, vin) + u'|' + w->tvSearch->CellValue(r, count).toString();
        return rows;
    }
};

TEST_F(FordFsaSearchTest, FiltersDetailsAndNewRequest)
{
    OnModal<TfrmFordFSASearch> user([this](TfrmFordFSASearch *w) {
        // Opened for today's requests of the given VIN prefix.
        EXPECT_EQ(w->cmbeVIN->text(), QStringLiteral("WF0XXXGCDX8T161"));
        EXPECT_EQ(w->lboxFields->count(), 4);
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        QStringList rows = shown(w);
        // Sorted here because this check is about which requests are found, not the order the grid
        // gives them.
        rows.sort();
        EXPECT_EQ(rows, (QStringList{kRecallVin + QStringLiteral("|2"), kQuietVin + QStringLiteral("|0")}));
        EXPECT_TRUE(w->CriteriaText.contains(QStringLiteral("Alvázszám = WF0XXXGCDX8T161")));
        EXPECT_TRUE(w->CriteriaText.contains(QStringLiteral("Lekérés dátum = ")));

        // Without dates the older request shows too, and the subtitle names no dates.
        w->deDateFrom->SetDate(NoDate);
        w->deDateTo->SetDate(NoDate);
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        EXPECT_EQ(shown(w).size(), 3);
        EXPECT_FALSE(w->CriteriaText.contains(QStringLiteral("Lekérés dátum")));
        // The user filter holds for a chosen user only.
        w->cmbeUser->setText(QStringLiteral("valaki"));
        // No stored request belongs to this id, so the search must come back empty.
        w->cmbeUser->SetCustomValue(999999);
        dialogs.clear();
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        EXPECT_EQ(shown(w).size(), 0);
        EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Nem talált adatot"));
        // Only the value changes while the text stays as it was, and all three rows return: the
        // filter goes by the chosen user's id, not by the text shown.
        w->cmbeUser->SetCustomValue(1);
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        EXPECT_EQ(shown(w).size(), 3);

        // Details of the request with two campaigns.
        w->cmbeVIN->setText(kRecallVin);
        // This VIN has two heads, today's and the older one; setting both dates to today leaves
        // the one with items as the single row for the details button.
        w->deDateFrom->SetDate(qiro::ToDateTime(qiro::ClockNow().date()));
        w->deDateTo->SetDate(qiro::ToDateTime(qiro::ClockNow().date()));
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        ASSERT_EQ(shown(w).size(), 1);
        bool opened = false;
        // Set up before the click, as the details window opens and closes within it. The flag
        // shows afterwards that the window really came up.
        OnModal<TfrmFordFSAData> data([&opened](TfrmFordFSAData *d) {
            opened = true;
            EXPECT_EQ(d->eVIN->text(), kRecallVin);
            EXPECT_FALSE(d->eUser->text().isEmpty());
            ASSERT_EQ(d->tvItems->RowCount(), 2);
            EXPECT_EQ(d->tvItems->CellText(0, 0), QStringLiteral("16A01"));
            // The codes stand right-aligned in their cells.
            EXPECT_TRUE(d->tvItems->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
            EXPECT_EQ(d->tvItems->CellText(1, 1), QStringLiteral("Fékcső ellenőrzése"));
            d->reject();
        });
        QTest::mouseClick(w->btnDetails, Qt::LeftButton);
        EXPECT_TRUE(opened);

        // A new request for the VIN of the filter.
        QString requested = QStringLiteral("<none>");
        OnModal<TfrmFordFSARequest> newRequest([&requested](TfrmFordFSARequest *r) {
            requested = r->cmbeVIN->text();
            r->reject();
        });
        QTest::mouseClick(w->btnNewRequest, Qt::LeftButton);
        EXPECT_EQ(requested, kRecallVin);

        // Clearing the criteria: no VIN, no dates, the default fields; an empty VIN with no
        // rows opens the request window with no VIN.
        QTest::mouseClick(w->b_criteria_delete, Qt::LeftButton);
        EXPECT_TRUE(w->cmbeVIN->text().isEmpty());
        // A date value below 1.0 is how the field tells that no date is set.
        EXPECT_LT(w->deDateFrom->Date(), 1.0);
        EXPECT_EQ(w->lboxFields->count(), 4);
        EXPECT_FALSE(w->mdSearch->Active());
        // Marked again, since the expected VIN is now empty and an empty start value would pass
        // even if the window never opened.
        requested = QStringLiteral("<none>");
        OnModal<TfrmFordFSARequest> emptyRequest([&requested](TfrmFordFSARequest *r) {
            requested = r->cmbeVIN->text();
            r->reject();
        });
        QTest::mouseClick(w->btnNewRequest, Qt::LeftButton);
        EXPECT_EQ(requested, QString());

        // A read-only VIN stays when the criteria are cleared.
        w->cmbeVIN->setText(kQuietVin);
        w->cmbeVIN->setReadOnly(true);
        QTest::mouseClick(w->b_criteria_delete, Qt::LeftButton);
        EXPECT_EQ(w->cmbeVIN->text(), kQuietVin);

        // No chosen field: the message and no search.
        w->lboxFields->clear();
        // The messages and the record are emptied first: earlier searches left both behind, and
        // either could spoil the checks on this one.
        dialogs.clear();
        takeSent();
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Nincs megjelenítendő mező kiválasztva"));
        EXPECT_FALSE(sentAny(QStringLiteral("fsa_head")));
        w->reject();
    });
    // The repair order's FSA button reaches the window through its slot.
    TRepairOrderNeighbours::ShowFordFsaSearch(nullptr, QStringLiteral("wf0xxxgcdx8t161"));
    // The slot was given the VIN start in lower case, while the handler found it in upper case;
    // the whole handler ran inside that call.
    EXPECT_TRUE(user.answered());
}

TEST_F(FordFsaSearchTest, MenuOpenerAndTheInterfaceWayDataWindow)
{
    interfaceWay();
    bool opened = false;
    OnModal<TfrmFordFSASearch> user([&opened](TfrmFordFSASearch *w) {
        opened = true;
        EXPECT_TRUE(w->cmbeVIN->text().isEmpty());
        // Opened from the menu there is no VIN to filter by, but the starting date is still filled
        // in.
        EXPECT_GE(w->deDateFrom->Date(), 1.0);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_fsa_search"), {}, QStringLiteral("interfaces")));
    EXPECT_TRUE(opened);
    OnModal<TfrmFordFSAData> data([](TfrmFordFSAData *d) {
        EXPECT_EQ(d->eVIN->text(), kRecallVin);
        EXPECT_EQ(d->tvItems->RowCount(), 2);
        d->reject();
    });
    // Taken here so that the two calls looked for below can only come from opening the data
    // window.
    takeSent();
    OpenFordFsaData(nullptr, 40691);
    EXPECT_TRUE(data.answered());
    const QList<Sent> sent = takeSent();
    // An index of 0 or more means the call was found. The head and its items are fetched by
    // separate service calls, and both must appear in the interface way.
    EXPECT_GE(qiro::test::indexOf(sent, QStringLiteral("ford_fsa.get_ford_fsa_head")), 0);
    EXPECT_GE(qiro::test::indexOf(sent, QStringLiteral("ford_fsa.get_ford_fsa_item")), 0);
}

} // namespace
