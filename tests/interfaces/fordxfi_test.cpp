// The xFI interface on the reference server: the fault texts by their tags, the repair
// order queued through its slot, and the queue window with its search document, its
// per-row blocking, resending (sent and failing entries), and the entry window's test
// case id of unsent entries only.

#include "chooserfixture.h"

#include "base/clock.h"
#include "base/programerror.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "framework/ui/idletimer.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/core/fordxfirules.h"
#include "interfaces/ford/xfi/fordxfi.h"
#include "interfaces/ford/xfi/fordxfiwindows.h"
#include "qtwait.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QHeaderView>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;
using choosertest::Sent;
using namespace qiro::ford;

// These are plain functions from text to text, so the test needs no fixture, server or login.
// Fault text, location and support contact all come in as arguments, and each expectation checks
// one branch of the tag recognition.
TEST(XfiRules, TheLastTagDecidesAndDetailsAreRead)
{
    const TXfiSupport support{QStringLiteral("support@example.hu"), QStringLiteral("+36 1 555 0100")};
    // Both tags: the later one of the list wins.
    const QString both = QStringLiteral("FordXfiSoapFaultCommon NetworkError: a kapcsolat megszakadt");
    // The input holds the SOAP tag first and NetworkError second, yet the bracketed part must
    // begin at NetworkError. A search that stopped at the first tag found in the text would take
    // the SOAP branch, which the missing "SOAP Fault received" below rules out.
    const QString network = FordXfiFaultText(both, QStringLiteral("DSR"), support);
    EXPECT_TRUE(network.startsWith(QStringLiteral("ford_xfi_interface NetworkError (NetworkError: ")));
    EXPECT_TRUE(network.contains(QStringLiteral("Email support at: support@example.hu or call +36 1 555 0100")));
    EXPECT_FALSE(network.contains(QStringLiteral("SOAP Fault received")));
    // The tag at the start is cut with its separator.
    EXPECT_TRUE(FordXfiFaultText(QStringLiteral("DatabaseFault:ORA-1"), QString(), support)
                    .startsWith(QStringLiteral("ford_xfi_interface DatabaseFault (DatabaseFault:ORA-1)")));
    // Here a JSON object follows the tag. Its code, message and detail become labelled parts,
    // while the second argument, "DSR", is printed as the location. The message "Rossz jelszó"
    // gets its full stop from the function, not from the input.
    const QString soap = FordXfiFaultText(
        QStringLiteral("FordXfiSoapFaultSecurity: {\"code\": \"401\", \"message\": \"Rossz jelszó\", \"detail\": \"x\"}"),
        QStringLiteral("DSR"), support);
    // Each part is looked for on its own, so the wording between them stays free. Only the details
    // have a fixed position rule: an empty line comes before them.
    for (const char *part : {"Code: 401", "Message: Rossz jelszó.", "Location: DSR", "\n\nDetails: x"})
        EXPECT_TRUE(soap.contains(QString::fromUtf8(part))) << part << soap.toStdString();
    // The hard error differs in form from the SOAP fault: a space instead of a colon follows the
    // tag, and the member names begin with capitals. Both forms have to be read.
    const QString hard = FordXfiFaultText(
        QStringLiteral("FordXfiHardErrorDSR {\"Code\": \"E12\", \"Description\": \"Hiányzó km\", \"ActionCode\": \"A1\"}"),
        QString(), support);
    EXPECT_TRUE(hard.contains(QStringLiteral("Code: E12 Description: Hiányzó km.\n\nActionCode: A1")))
        << hard.toStdString();
    // The input has no such member, so its label must not appear with nothing behind it.
    EXPECT_FALSE(hard.contains(QStringLiteral("ExpressionLanguage")));
    // An empty result is the answer for a text in which no known tag is found.
    EXPECT_TRUE(FordXfiFaultText(QStringLiteral("valami más"), QString(), support).isEmpty());

    // NetworkError is a known fault tag but not a soft error, so it yields no question. Only a
    // soft error offers sending the request again.
    EXPECT_TRUE(FordXfiSoftErrorQuestion(QStringLiteral("NetworkError")).isEmpty());
    const QString question = FordXfiSoftErrorQuestion(
        QStringLiteral("FordXfiSoftErrorDSR {\"Code\": \"W1\", \"Description\": \"Figyelem\"}"));
    EXPECT_TRUE(question.startsWith(QStringLiteral("Ford XFI DSR warning received.")));
    EXPECT_TRUE(question.contains(QStringLiteral("Code: W1 Description: Figyelem.")));
    EXPECT_TRUE(question.endsWith(QStringLiteral("original request will be resubmitting without any modification.")));

    EXPECT_EQ(FordXfiErrorMemo(QStringLiteral("egyszerű hiba")), QStringLiteral("egyszerű hiba"));
    // The doubled backslash puts a backslash and the letter n into the text as two characters, not
    // a line break. The value of 'full' is lifted out, that pair becomes a carriage return, and
    // after two more carriage returns the whole original text follows: "első", "második", an empty
    // line, then the raw error. A text without 'full', as above, passes through unchanged.
    const QString full = QStringLiteral("E: {u'full': u'első\\nmásodik'}");
    EXPECT_EQ(FordXfiErrorMemo(full), QStringLiteral("első\rmásodik\r\r") + full);
}

// Every test starts from four queue rows in different states: 40681 open, 40682 blocked, 40683
// sent and 40684 failed. The tests work the real windows with mouse and keyboard, then compare
// what the grid shows, what was sent and what the table holds. Program errors are collected in
// programErrors instead of being shown, so a test can count and read them.
class FordXfiTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        // The rows are stamped with the program's clock because the window's first search starts
        // from today's date by that same clock. Rows with a fixed past date would fall outside it.
        const QString today = qiro::ClockNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // One arg() call fills every %1, which gives all four creation dates and the sent date of
        // 40683 the same value. The stand_in_fault of 40684 is what makes its resending fail
        // later. Its doubled quotes are SQL escapes, so the stored error reads {u'full':
        // u'sor1\nsor2'}, with the backslash and the n as two characters.
        serverSql(QStringLiteral(
                      "insert into ford_xfi_queue (queue_id, xfi_queue_id, wkf_id, kind, dsr_flag, queue_type, "
                      "queue_status, record_create_date, record_create_user_id, document_number, sent_date, "
                      "blocked_flag, test_case_id, stand_in_fault, site_id, last_error_message) values "
                      "(40681, 40681, 1, 'DSR', 'y', 'DSR', 'QUEUED', '%1', 1, 'XFT-1', null, null, null, null, 1, null), "
                      "(40682, 40682, 1, 'DSR', 'y', 'DSR', 'QUEUED', '%1', 1, 'XFT-2', null, 'B', null, null, 1, null), "
                      "(40683, 40683, 1, 'CU', null, 'CU', 'SENT', '%1', 1, 'XFT-3', '%1', null, 'TC-9', null, 1, null), "
                      "(40684, 40684, 1, 'DSR', 'y', 'DSR', 'ERROR', '%1', 1, 'XFT-4', null, null, null, "
                      "'NetworkError: a Ford szerver nem érhető el', 1, 'FordXfiHardErrorDSR {u''full'': u''sor1\\nsor2''}')")
                      .arg(today));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        m_previousProgramError = qiro::setProgramErrorHandler([this](const QString &m) { programErrors << m; });
    }
    void TearDown() override
    {
        // The installed handler captures this fixture, so it has to be taken out before the
        // fixture is gone.
        qiro::setProgramErrorHandler(m_previousProgramError);
        ChooserSessionTest::TearDown();
    }
    // Reads the table on the server directly, so a check does not depend on what the window
    // displays. Null comes back as "-", which lets a test tell a cleared flag from an empty
    // string. The name is placed in the statement as a column name, not as a value.
    QString column(int id, const char *name)
    {
        return serverValue(QStringLiteral("select coalesce(%1, '-') from ford_xfi_queue where xfi_queue_id = %2")
                               .arg(QLatin1String(name))
                               .arg(id));
    }
    // This test's rows the window shows, by id, in the grid's order.
    QList<int> shown(Tfrm_ford_xfi_queue *w)
    {
        QList<int> ids;
        // A closed dataset gives the same empty list as a search without hits. A test that must
        // tell the two apart asks Active() itself.
        if (!w->qQueue->Active())
            return ids;
        const int col = w->tv->ColumnByFieldName(QStringLiteral("XFI_QUEUE_ID"))->Index();
        for (int r = 0; r < w->tv->RowCount(); ++r) {
            const int id = w->tv->CellValue(r, col).toInt();
            // Entries outside the range 40681 to 40689 are skipped, so other rows in the queue
            // cannot disturb the comparisons.
            if (id >= 40681 && id <= 40689)
                ids << id;
        }
        return ids;
    }
    // Clicks the row as a user would, so that the current row changes and the buttons follow it.
    // visualRect() answers in viewport coordinates, hence the click goes to the viewport and not
    // to the grid. If the id is missing the test is marked as failed but runs on with the former
    // row still current.
    void focusId(Tfrm_ford_xfi_queue *w, int id)
    {
        const int col = w->tv->ColumnByFieldName(QStringLiteral("XFI_QUEUE_ID"))->Index();
        for (int r = 0; r < w->tv->RowCount(); ++r)
            if (w->tv->CellValue(r, col).toInt() == id) {
                QTest::mouseClick(w->tv->viewport(), Qt::LeftButton, {},
                                  w->tv->visualRect(w->tv->model()->index(r, col)).center());
                return;
            }
        ADD_FAILURE() << "row " << id << " not shown";
    }
    // Adds a row to the selection, or removes it if it is already selected. A missing id is passed
    // over silently here, so the caller checks the number of selected rows.
    void ctrlClickId(Tfrm_ford_xfi_queue *w, int id)
    {
        const int col = w->tv->ColumnByFieldName(QStringLiteral("XFI_QUEUE_ID"))->Index();
        for (int r = 0; r < w->tv->RowCount(); ++r)
            if (w->tv->CellValue(r, col).toInt() == id)
                QTest::mouseClick(w->tv->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  w->tv->visualRect(w->tv->model()->index(r, col)).center());
    }
    // Takes the calls recorded so far and returns the document of the latest search. Without a
    // search the object is empty: checks on a value then fail, but checks that a member is absent
    // would still pass.
    QJsonObject lastSearch()
    {
        const QList<QJsonArray> calls = qiro::test::paramsOf(takeSent(), QStringLiteral("ford_xfi_interface.get_ford_xfi_queue"));
        return calls.isEmpty() ? QJsonObject() : calls.last().at(0).toObject();
    }
    // The responder must exist before the opener is called, because the window is modal and the
    // action has to run while it is open. An ASSERT inside the action leaves only that lambda, so
    // the window is still closed by the click after it. An ASSERT in this method likewise ends
    // only openQueue(), not the test that called it.
    void openQueue(const std::function<void(Tfrm_ford_xfi_queue *)> &action)
    {
        OnModal<Tfrm_ford_xfi_queue> user([&](Tfrm_ford_xfi_queue *w) {
            action(w);
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_xfi_queue"), {}, QStringLiteral("interfaces")));
        EXPECT_TRUE(user.answered());
    }

    QStringList programErrors;
    qiro::ProgramErrorHandler m_previousProgramError;
};

TEST_F(FordXfiTest, SearchDocumentFollowsTheFilters)
{
    ASSERT_TRUE(IsFordXfiActive());
    openQueue([this](Tfrm_ford_xfi_queue *w) {
        EXPECT_GE(w->de_queue_from->Date(), 1.0);
        takeSent();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        QJsonObject doc = lastSearch();
        EXPECT_EQ(doc.value(QStringLiteral("list_only_not_sended")).toString(), QStringLiteral("N"));
        // A filter that is not set is left out of the document altogether rather than sent as an
        // empty value.
        for (const char *member : {"blocked_flag", "queue_status", "queue_type", "site_id", "document_number",
                                   "record_create_user_id", "xfi_queue_id", "sent_date_from"})
            EXPECT_FALSE(doc.contains(QLatin1String(member))) << member;
        EXPECT_EQ(doc.value(QStringLiteral("record_create_date_from")).toString(),
                  qiro::ClockToday().toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(shown(w), (QList<int>{40681, 40682, 40683, 40684}));

        // The three states of "Blokkolt", the open entries and the document number.
        QTest::mouseClick(w->cb_blocked, Qt::LeftButton);
        // Changing the filter closes the dataset, so rows found under the old filter are not left
        // standing beside the new one.
        EXPECT_FALSE(w->qQueue->Active());
        // The state that the first click leads to is read instead of assumed. Checked sends "Y"
        // and finds only 40682, whose column holds 'B'; unchecked sends "N" and finds the other
        // three.
        const Qt::CheckState first = w->cb_blocked->checkState();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        doc = lastSearch();
        EXPECT_EQ(doc.value(QStringLiteral("blocked_flag")).toString(),
                  first == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N"));
        const QList<int> expected = first == Qt::Checked ? QList<int>{40682} : QList<int>{40681, 40683, 40684};
        EXPECT_EQ(shown(w), expected);
        // The middle state means no filter on blocking, so the member disappears from the next
        // document.
        w->cb_blocked->setCheckState(Qt::PartiallyChecked);
        QTest::mouseClick(w->cb_open_only, Qt::LeftButton);
        QTest::keyClicks(w->e_document_number, QStringLiteral("xft-"));
        EXPECT_EQ(w->e_document_number->text(), QStringLiteral("XFT-"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        doc = lastSearch();
        EXPECT_EQ(doc.value(QStringLiteral("list_only_not_sended")).toString(), QStringLiteral("Y"));
        EXPECT_FALSE(doc.contains(QStringLiteral("blocked_flag")));
        EXPECT_EQ(doc.value(QStringLiteral("document_number")).toString(), QStringLiteral("XFT-"));
        // 40683 drops out because it is sent, while the failed 40684 still counts as unsent. The
        // typed "XFT-" matches as the beginning of all the document numbers.
        EXPECT_EQ(shown(w), (QList<int>{40681, 40682, 40684}));
        // The sent entry cannot be resent, blocked or prepared.
        w->cb_open_only->setChecked(false);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        focusId(w, 40683);
        EXPECT_FALSE(w->b_resend->isEnabled());
        EXPECT_FALSE(w->b_block->isEnabled());
        EXPECT_FALSE(w->b_prepare->isEnabled());
        EXPECT_TRUE(w->b_item->isEnabled());
        focusId(w, 40681);
        EXPECT_TRUE(w->b_resend->isEnabled());
        EXPECT_FALSE(w->b_request_file->isEnabled());
    });
}

TEST_F(FordXfiTest, BlockingTogglesEachRowAndResendTellsTheFault)
{
    openQueue([this](Tfrm_ford_xfi_queue *w) {
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // The focus ends on an open row: a sent current row offers no blocking.
        focusId(w, 40683);
        EXPECT_FALSE(w->b_block->isEnabled());
        ctrlClickId(w, 40682);
        ctrlClickId(w, 40681);
        EXPECT_EQ(w->tv->SelectedRows().size(), 3);
        dialogs.clear();
        QTest::mouseClick(w->b_block, Qt::LeftButton);
        // One click turns each selected row around by its own state: 40681 goes from null to 'B'
        // and 40682 from 'B' to null. Setting all rows to one common value would fail one of these
        // two checks.
        EXPECT_EQ(column(40681, "blocked_flag"), QStringLiteral("B")) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(column(40682, "blocked_flag"), QStringLiteral("-"));
        // The sent row stays as it is.
        EXPECT_EQ(column(40683, "blocked_flag"), QStringLiteral("-"));

        // A failing entry: the network text, and the error stays on the entry.
        focusId(w, 40684);
        dialogs.clear();
        QTest::mouseClick(w->b_resend, Qt::LeftButton);
        // This has to be an ASSERT, because the next lines read element 0.
        ASSERT_EQ(programErrors.size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(programErrors.at(0).startsWith(QStringLiteral("ford_xfi_interface NetworkError (NetworkError:")))
            << programErrors.at(0).toStdString();
        EXPECT_TRUE(programErrors.at(0).contains(QStringLiteral("a Ford szerver nem érhető el")));
        // The fault is reported once, through the program error handler, and no message box comes
        // on top of it.
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(column(40684, "queue_status"), QStringLiteral("ERROR"));

        // An entry that goes: "Ok: " and the files of the sending.
        focusId(w, 40682);
        QTest::mouseClick(w->b_resend, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Ok: 40682: elküldve"));
        EXPECT_EQ(column(40682, "queue_status"), QStringLiteral("SENT"));
        // The row is clicked again so that the buttons are judged with the entry just sent as the
        // current one.
        focusId(w, 40682);
        EXPECT_TRUE(w->b_response_file->isEnabled());
        EXPECT_FALSE(w->b_resend->isEnabled());
    });
}

TEST_F(FordXfiTest, TestCaseIdChangesOnlyWhileUnsent)
{
    openQueue([this](Tfrm_ford_xfi_queue *w) {
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        focusId(w, 40684);
        bool seen = false;
        // The responder is in place before b_item is clicked, since the entry window is modal too.
        // The error stored for 40684 reaches the memo as "sor1", "sor2", an empty line and the raw
        // text; the edit control gives the carriage returns back as "\n".
        OnModal<Tfrm_ford_xfi_queue_item> item([&seen](Tfrm_ford_xfi_queue_item *i) {
            seen = true;
            // The memo keeps the line ends as its own paragraphs.
            EXPECT_TRUE(i->m_error->toPlainText().startsWith(QStringLiteral("sor1\nsor2\n\nFordXfiHardErrorDSR")))
                << i->m_error->toPlainText().toStdString();
            EXPECT_TRUE(i->b_test_case->isEnabled());
            // Without clearing first, the typed characters would be added to whatever the field
            // already holds.
            i->e_test_case_id->clear();
            QTest::keyClicks(i->e_test_case_id, QStringLiteral("TC-42"));
            QTest::mouseClick(i->b_test_case, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_item, Qt::LeftButton);
        EXPECT_TRUE(seen);
        EXPECT_EQ(column(40684, "test_case_id"), QStringLiteral("TC-42"));

        focusId(w, 40683);
        // The flag is shared by both responders. Left at true, it would hide that the second
        // window never opened.
        seen = false;
        OnModal<Tfrm_ford_xfi_queue_item> sent([&seen](Tfrm_ford_xfi_queue_item *i) {
            seen = true;
            EXPECT_FALSE(i->b_test_case->isEnabled());
            EXPECT_TRUE(i->e_test_case_id->isReadOnly());
            EXPECT_EQ(i->e_test_case_id->text(), QStringLiteral("TC-9"));
            i->SaveTestCase();
            i->reject();
        });
        QTest::mouseClick(w->b_item, Qt::LeftButton);
        EXPECT_TRUE(seen);
        EXPECT_EQ(column(40683, "test_case_id"), QStringLiteral("TC-9"));
    });
}

// While the list refreshes itself, its searches go over the poll session, between the
// user's own calls on the application session; a search by hand goes over the latter.
TEST_F(FordXfiTest, TheAutomaticRefreshSearchesOnThePollSession)
{
    // A second connection to the same server that carries the application session's id. Only its
    // name sets its calls apart in the record.
    TZRpcClientDBSession poll;
    poll.SetServerUrl(server.url());
    poll.SetDatabaseName(QStringLiteral("PollDB"));
    poll.SetSessionId(session->SessionId());
    poll.Connect();
    dm->SetPollSession(&poll);
    // Declared after the poll session, the guard runs before that session is destroyed, so the
    // data module never keeps a pointer to a dead object.
    const auto detach = qScopeGuard([this] { dm->SetPollSession(nullptr); });
    // Each call takes the recorded calls away, so it answers only for the time since the previous
    // look.
    const auto searchedBy = [this](const QString &appName) {
        for (const Sent &s : takeSent())
            if (s.method == u"ford_xfi_interface.get_ford_xfi_queue" && s.appName == appName)
                return true;
        return false;
    };
    openQueue([&](Tfrm_ford_xfi_queue *w) {
        takeSent();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        EXPECT_TRUE(searchedBy(QStringLiteral("qiro-client")));
        QTest::mouseClick(w->cb_auto_refresh, Qt::LeftButton);
        ASSERT_TRUE(w->cb_auto_refresh->isChecked());
        // The bar shows how far the wait for the next refresh has come. Setting it to its maximum
        // makes the refresh due without sitting out the interval.
        w->pb_refresh->setValue(w->pb_refresh->maximum());
        bool polled = false;
        // The condition is evaluated repeatedly, and every look empties the record. Therefore
        // polled keeps a hit once it has been seen; without it a later look could turn the result
        // false again.
        QIRO_WAIT_TRUE((polled = polled || searchedBy(QStringLiteral("qiro-client-POLL"))), 5000);
        EXPECT_EQ(shown(w), (QList<int>{40681, 40682, 40683, 40684}));
        QTest::mouseClick(w->cb_auto_refresh, Qt::LeftButton);
    });
}

// Resending switches the program's idle timer off for the sending: without an idle time
// of the installation it stays off afterwards.
TEST_F(FordXfiTest, ResendingSwitchesTheIdleTimerOff)
{
    // The idle timer belongs to the whole program, so it is reset even when an ASSERT ends the
    // action early. Otherwise it would run on into the following tests.
    const auto restore = qScopeGuard([] { ConfigureIdleTimer(0, false); });
    openQueue([this](Tfrm_ford_xfi_queue *w) {
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        focusId(w, 40681);
        ConfigureIdleTimer(600000, true);
        // Shows that the timer really runs before the sending; without this the final check could
        // pass on a timer that had never started.
        ASSERT_TRUE(IdleTimer()->Active());
        dialogs.clear();
        QTest::mouseClick(w->b_resend, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Ok: 40681: elküldve"));
        EXPECT_FALSE(IdleTimer()->Active());
    });
}

// The window keeps its size under its own name and its columns under "XFI_EXPORT" for
// the user: a column widened in one opening comes back as wide in the next.
TEST_F(FordXfiTest, TheWindowKeepsItsSizeAndItsColumnsForTheUser)
{
    // Saved layouts from earlier runs are removed, so the rows counted below can only come from
    // this opening.
    serverSql(QStringLiteral("delete from saved_form_datas where form_name in ('frm_ford_xfi_queue', 'XFI_EXPORT')"));
    // If the action never runs, section stays -1 and the ASSERT after the window stops the test
    // before that index is used.
    int section = -1, width = 0;
    openQueue([&](Tfrm_ford_xfi_queue *w) {
        section = w->tv->ColumnByFieldName(QStringLiteral("DOCUMENT_NUMBER"))->Index();
        // The addition gives a width that differs from the one the window came with, so finding it
        // again cannot be a coincidence of the default.
        width = w->tv->horizontalHeader()->sectionSize(section) + 57;
        w->tv->horizontalHeader()->resizeSection(section, width);
    });
    ASSERT_GE(section, 0);
    EXPECT_NE(serverValue(QStringLiteral("select count(*) from saved_form_datas where form_name = "
                                         "'frm_ford_xfi_queue' and key_value = 'width'")),
              QStringLiteral("0"));
    EXPECT_NE(serverValue(QStringLiteral("select count(*) from saved_form_datas where form_name = 'XFI_EXPORT'")),
              QStringLiteral("0"));
    int reopened = 0;
    openQueue([&](Tfrm_ford_xfi_queue *w) { reopened = w->tv->horizontalHeader()->sectionSize(section); });
    EXPECT_EQ(reopened, width);
}

TEST_F(FordXfiTest, TheRepairOrderQueuesThroughItsSlotOnlyWhileActive)
{
    // A repair order is queued under its edit right, which the demo's administrator does
    // not hold.
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (1, 'workform_edit')"));
    QVariant reply;
    dialogs.clear();
    qiro::NamedValueDocument request;
    request.put(QStringLiteral("wkf_id"), 1);
    request.put(QStringLiteral("dsr_flag"), QStringLiteral("y"));
    // The call goes through the repair order's slot and not straight to the interface function, so
    // the connection between the two modules is tested as well.
    ASSERT_TRUE(
        TRepairOrderNeighbours::WriteFordXfiQueueRepairOrder(QVariant::fromValue(request), reply, QStringLiteral("DSR")));
    EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("A munkalap az xFI sorba került."));
    // The four prepared rows also belong to wkf_id 1, with 40684 as the highest id. Only a maximum
    // above that proves that a new row was written.
    const QString id = serverValue(QStringLiteral("select max(xfi_queue_id) from ford_xfi_queue where wkf_id = 1"));
    EXPECT_GT(id.toInt(), 40684);
    EXPECT_EQ(column(id.toInt(), "queue_status"), QStringLiteral("QUEUED"));
    EXPECT_EQ(column(id.toInt(), "queue_type"), QStringLiteral("DSR"));

    // Inactive: nothing is called.
    serverSql(QStringLiteral("update system_params set flag = null where code = 'ford_xfi_active'"));
    // The changed parameter takes effect with a new login; until then the client goes on with the
    // settings it has.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_FALSE(IsFordXfiActive());
    // The calls of the login itself are dropped, so the loop below sees only what the three
    // functions send.
    takeSent();
    EXPECT_FALSE(WriteFordXfiQueueRepairOrder(QVariant(), reply, QStringLiteral("DSR")));
    EXPECT_FALSE(ManageFordXfiDocuments(reply, QStringLiteral("DSR"), 40681));
    EXPECT_FALSE(CheckFordXfiSettings());
    for (const Sent &s : takeSent())
        EXPECT_FALSE(s.method.startsWith(QStringLiteral("ford_xfi_interface"))) << s.method.toStdString();
}

} // namespace
