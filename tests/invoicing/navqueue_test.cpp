// The online-invoice reporting queue and its registration data against the reference
// server's stand-in of the reporting module: the filter document, the operations and
// their button states, the resend of failed rows once per search, manual closing and
// addition, group updates stopping at the first refusal, the XML file and the technical
// report; the registration window's checks, its communication test and what it saves.

#include "chooserfixture.h"

#include "documents/prefixes/prefixchooser.h"
#include "invoicing/nav/navexternal.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/nav/navqueue.h"
#include "invoicing/nav/navsettings.h"
#include "invoicing/search/billheadersearch.h"

#include "base/jsondoc.h"
#include "base/programerror.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QScopeGuard>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

using namespace choosertest;

namespace {

// Gives the tests a logged-in session with the reporting module switched on, and helpers that
// drive the real windows by mouse and keyboard. Results are judged from three sides: the call log
// kept on the server, the columns of the queue table, and the program errors gathered in
// programErrors.
class NavQueueTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The handler captures this fixture, and the one it replaces is kept for TearDown.
        m_previousErrors = qiro::setProgramErrorHandler([this](const QString &m) { programErrors << m; });
    }
    void TearDown() override
    {
        // Put back before the base class tears down: the lambda points into this object and must
        // not be called once the test is gone.
        qiro::setProgramErrorHandler(m_previousErrors);
        ChooserSessionTest::TearDown();
    }
    void start()
    {
        // Both statements run before the login, so the session starts with the interface installed
        // and its parameter on. Test data that the session should find from its beginning is
        // likewise inserted before start() is called.
        serverSql(QStringLiteral("insert into installed_interface (name) values ('nav_online_invoice_interface')"));
        serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'nav_online_invoice_active'"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(IsNavOnlineInvoiceActive());
    }
    // A registration value as the settings window reads it (as the administrator).
    QString envValue(const QString &key)
    {
        // A client of its own, separate from the session the windows use, so the answer shows what
        // the server has stored and not what a window still holds.
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        return admin.call(QStringLiteral("nav_online_invoice_interface.get_env_data"))
            .value(QStringLiteral("result"))
            .toObject()
            .value(key)
            .toString(QStringLiteral("<none>"));
    }
    // A running total for the whole test, not per window: a test either knows how many calls came
    // before or reads the number first and compares with it.
    int calls(const QString &method)
    {
        // The method name is put straight into the SQL text, so it must hold no quote.
        return serverValue(QStringLiteral("select count(*) from nav_call_log where method = '%1'").arg(method)).toInt();
    }
    // The highest call_id is the latest call. The arguments come back as JSON text and are
    // compared as text, so the order of the keys and the quoting of numbers matter to the callers.
    QString lastArguments(const QString &method)
    {
        return serverValue(QStringLiteral("select arguments from nav_call_log where method = '%1' order by call_id desc "
                                          "limit 1")
                               .arg(method));
    }
    // A null column is returned as "-", so an expectation of "-" means that the value was cleared
    // or never set.
    QString queueValue(int id, const QString &column)
    {
        return serverValue(QStringLiteral("select nvl(%1, '-') from nav_online_invoice_queue where "
                                          "nav_online_invoice_queue_id = %2")
                               .arg(column)
                               .arg(id));
    }
    // The ids of the listed queue rows, in the list's order.
    static QStringList listedIds(Tnav_online_invoice_queue_frm *w)
    {
        QStringList ids;
        // The field is looked up in an open dataset alone; with a closed one f stays null, the
        // loop does not start and the list is empty.
        const TField *f = w->md_queue->Active() ? w->md_queue->FindField(QStringLiteral("nav_online_invoice_queue_id"))
                                                 : nullptr;
        // RowPosition turns the row on the screen into the record's position in the dataset, so
        // the ids follow the sorting the user sees.
        for (int r = 0; f && r < w->tv_queue->RowCount(); ++r)
            ids << w->md_queue->ValueAt(w->tv_queue->RowPosition(r), f).toString();
        return ids;
    }
    // Moves the focus to the listed row of the queue id with the arrow keys.
    static void focusRow(Tnav_online_invoice_queue_frm *w, const QString &id)
    {
        // The keys go to the widget under test, so the focused row changes in the same way as for
        // a user, together with the buttons that depend on it.
        w->tv_queue->setFocus();
        QTest::keyClick(w->tv_queue, Qt::Key_Home, Qt::ControlModifier);
        // Starts from the top and stops at the id. With 4, 3, 2, 1 listed, reaching "1" takes
        // three steps. RowCount bounds the loop, so an id that is not listed ends in the failed
        // assertion below and not in an endless loop.
        for (int i = 0; i < w->tv_queue->RowCount() && w->RowText(QStringLiteral("nav_online_invoice_queue_id")) != id; ++i)
            QTest::keyClick(w->tv_queue, Qt::Key_Down);
        ASSERT_EQ(w->RowText(QStringLiteral("nav_online_invoice_queue_id")), id);
    }
    // The queue dates the menu's opening sets are cleared (the demo's rows are older).
    static void clearDates(Tnav_online_invoice_queue_frm *w)
    {
        // Call this before pressing search: changing a criterion closes the list.
        w->de_queue_from->SetDate(NoDate);
        w->de_queue_to->SetDate(NoDate);
    }
    // Opens the queue as the menu does, runs the steps and closes it.
    void withQueue(const std::function<void(Tnav_online_invoice_queue_frm *)> &steps, const QString &number = QString(),
                   bool blocked = false)
    {
        // Set after the steps and asserted once the window has closed, so a queue that never
        // opened cannot pass unnoticed.
        bool ran = false;
        OnModal<Tnav_online_invoice_queue_frm> window(
            [&](Tnav_online_invoice_queue_frm *w) {
                // An ASSERT that fails inside the steps returns from the steps alone; the two
                // lines after it still run, so the window is closed and the test does not hang in
                // it.
                steps(w);
                ran = true;
                QTest::mouseClick(w->b_exit, Qt::LeftButton);
            },
            60000);
        // Returns when the window has been closed, which is why the callback is set up beforehand
        // and does the closing itself.
        ShowNavOnlineInvoiceQueue(number, blocked);
        ASSERT_TRUE(ran);
    }

    // Texts passed to the program error handler during the test, in order. The resend notice and
    // the technical report both arrive here.
    QStringList programErrors;

private:
    qiro::ProgramErrorHandler m_previousErrors;
};

} // namespace

// FilterDocument() is read straight from the boxes without searching, then the same criteria are
// checked in the arguments the server logged. The three windows cover the three ways of opening:
// plain, for blocking problems and for one invoice number.
TEST_F(NavQueueTest, FiltersAreSentAsTheBoxesStandAndTheListWaitsForTheSearch)
{
    start();
    withQueue([&](Tnav_online_invoice_queue_frm *w) {
        // Opened without a number: nothing searched, the queue dates on today.
        EXPECT_EQ(calls(QStringLiteral("get_nav_online_invoice_queue")), 0);
        EXPECT_EQ(qiro::ToQDate(w->de_queue_from->Date()), qiro::ClockToday());
        EXPECT_EQ(qiro::ToQDate(w->de_queue_to->Date()), qiro::ClockToday());
        EXPECT_FALSE(w->md_queue->Active());
        // A grey box sends nothing, ticked "Y", unticked "N".
        QVariant doc = w->FilterDocument();
        // Null stands for the grey third state, in which the box starts; the "only not sent" box
        // has no such state at the start and gives "N" at once.
        EXPECT_TRUE(JsonReadVar(doc, QStringLiteral("blocked_flag")).isNull());
        EXPECT_EQ(JsonReadStr(doc, QStringLiteral("list_only_not_sended")), QStringLiteral("N"));
        EXPECT_EQ(JsonReadStr(doc, QStringLiteral("record_create_date_from")),
                  qiro::ClockToday().toString(QStringLiteral("yyyy-MM-dd")));
        // Three clicks go round the whole cycle: grey to "Y", "Y" to "N", "N" back to grey.
        QTest::mouseClick(w->chk_blocked, Qt::LeftButton);
        EXPECT_EQ(JsonReadStr(w->FilterDocument(), QStringLiteral("blocked_flag")), QStringLiteral("Y"));
        QTest::mouseClick(w->chk_blocked, Qt::LeftButton);
        EXPECT_EQ(JsonReadStr(w->FilterDocument(), QStringLiteral("blocked_flag")), QStringLiteral("N"));
        QTest::mouseClick(w->chk_blocked, Qt::LeftButton);
        EXPECT_TRUE(JsonReadVar(w->FilterDocument(), QStringLiteral("blocked_flag")).isNull());
        // Only the open ones: the queue dates go, every invoice status is chosen and
        // the status choice is set aside.
        QTest::mouseClick(w->chk_not_closed, Qt::LeftButton);
        doc = w->FilterDocument();
        EXPECT_EQ(JsonReadStr(doc, QStringLiteral("list_only_not_sended")), QStringLiteral("Y"));
        EXPECT_TRUE(JsonReadVar(doc, QStringLiteral("record_create_date_from")).isNull());
        // All five statuses are sent although the user picked none, and the list they are picked
        // from is locked meanwhile.
        EXPECT_EQ(JsonCount(JsonReadVar(doc, QStringLiteral("invoice_status"))), 5);
        EXPECT_FALSE(w->dbc_invoice_status->isEnabled());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // The done row is left out; the failed one was sent again at once.
        EXPECT_EQ(listedIds(w), (QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2")}));
        // Any change closes the list until the next search.
        QTest::keyClicks(w->e_invoice_number, QStringLiteral("KSZ"));
        EXPECT_FALSE(w->md_queue->Active());
        // With the list closed there is no row to work on, so the row buttons go off and Enter
        // leads to the search.
        EXPECT_TRUE(w->b_search->isDefault());
        EXPECT_FALSE(w->b_send->isEnabled());
        QTest::mouseClick(w->chk_not_closed, Qt::LeftButton);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // Row 1, the finished one, is back now that the box is unticked, while the typed "KSZ"
        // drops rows 3 and 4.
        EXPECT_EQ(listedIds(w), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
        const QString sent = lastArguments(QStringLiteral("get_nav_online_invoice_queue"));
        EXPECT_TRUE(sent.contains(QStringLiteral("\"list_only_not_sended\":\"N\""))) << sent.toStdString();
        EXPECT_TRUE(sent.contains(QStringLiteral("\"invoice_number\":\"KSZ\""))) << sent.toStdString();
        // Unticking the box does not bring back the queue dates that ticking it had removed.
        EXPECT_FALSE(sent.contains(QStringLiteral("record_create_date"))) << sent.toStdString();
    });
    // Opened for the blocking problems: blocked and not closed rows at once.
    withQueue([&](Tnav_online_invoice_queue_frm *w) {
        EXPECT_EQ(listedIds(w), QStringList{QStringLiteral("2")});
        // Searched as one piece of text, so the two flags must stand side by side in this order.
        EXPECT_TRUE(lastArguments(QStringLiteral("get_nav_online_invoice_queue"))
                        .contains(QStringLiteral("\"blocked_flag\":\"Y\",\"closed_flag\":\"N\"")));
        // The blocked row is painted red.
        QColor text, brush(Qt::white);
        // The paint handler is called directly for the first row. The brush starts out white, so
        // red can come from the handler alone.
        w->tv_queue->OnCustomDrawRow(0, false, text, brush);
        EXPECT_EQ(brush, QColor(Qt::red));
    }, QString(), true);
    // Opened for an invoice number: searched at once.
    withQueue([&](Tnav_online_invoice_queue_frm *w) { EXPECT_EQ(listedIds(w), QStringList{QStringLiteral("1")}); },
              QStringLiteral("KSZ-2024/000041"));
}

// The four seeded rows stand for different states: 1 reported and done, 2 with a data error, 3
// with a failed send, 4 not reported yet. The steps build on each other, since every operation
// changes the row that later lines look at.
TEST_F(NavQueueTest, RowOperationsFollowTheRowAndReachTheServer)
{
    start();
    withQueue([&](Tnav_online_invoice_queue_frm *w) {
        // Without this the search would be limited to today and would not list the four seeded
        // rows.
        clearDates(w);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        ASSERT_EQ(listedIds(w).size(), 4);
        // A failed send was sent again directly, once, and said so.
        EXPECT_EQ(calls(QStringLiteral("manageInvoice")), 1);
        // The arguments are the document number, the queue id as text and the operation.
        EXPECT_EQ(lastArguments(QStringLiteral("manageInvoice")),
                  QStringLiteral("[{\"document_number\":\"ESZ-2024/000003\"},\"3\",\"CREATE\"]"));
        EXPECT_EQ(programErrors, QStringList{QStringLiteral("A hibás számla újra lett küldve!")});
        // The resend during the search has already moved row 3 on, so the server's row is checked
        // and not just the notice.
        EXPECT_EQ(queueValue(3, QStringLiteral("queue_status")), QStringLiteral("SENDED"));
        // Reported and done: no second send, but status and annulment.
        focusRow(w, QStringLiteral("1"));
        // The finished row keeps the status query and the annulment because it has been reported;
        // sending is the one operation closed to it.
        EXPECT_FALSE(w->b_send->isEnabled());
        EXPECT_TRUE(w->b_status->isEnabled());
        EXPECT_TRUE(w->b_annul->isEnabled());
        // A data error may be sent again.
        focusRow(w, QStringLiteral("2"));
        EXPECT_TRUE(w->b_send->isEnabled());
        // Not reported yet: no status to ask.
        focusRow(w, QStringLiteral("4"));
        EXPECT_TRUE(w->b_send->isEnabled());
        EXPECT_FALSE(w->b_status->isEnabled());
        EXPECT_FALSE(w->b_annul->isEnabled());
        // Closed by hand and opened again by the same button.
        QTest::mouseClick(w->b_close_row, Qt::LeftButton);
        // The flag is checked twice, in the server's table and in the list, since the row on the
        // screen has to follow without a new search.
        EXPECT_EQ(queueValue(4, QStringLiteral("closed_flag")), QStringLiteral("Y"));
        EXPECT_EQ(w->RowText(QStringLiteral("closed_flag_indicator")), QStringLiteral("Y"));
        QTest::mouseClick(w->b_close_row, Qt::LeftButton);
        EXPECT_EQ(queueValue(4, QStringLiteral("closed_flag")), QStringLiteral("-"));
        // Reopening sends a single blank, not an empty text; the column then reads as null, which
        // queueValue shows as "-".
        EXPECT_TRUE(lastArguments(QStringLiteral("write_nav_online_invoice_queue")).contains(QStringLiteral("\"closed_flag\":\" \"")));
        // The status query of a reported row, with the module's version.
        focusRow(w, QStringLiteral("1"));
        QTest::mouseClick(w->b_status, Qt::LeftButton);
        // The second argument is the queue id: "1" for this row and "4" for the one refreshed
        // below.
        EXPECT_EQ(lastArguments(QStringLiteral("queryTransactionStatus")),
                  QStringLiteral("[{\"transactionId\":\"3T8K2ZQ9F1LBQ0A1\"},\"1\"]"));
        // The queue refreshed from the authority: its transaction asked at once.
        focusRow(w, QStringLiteral("4"));
        QTest::mouseClick(w->b_refresh_queue, Qt::LeftButton);
        // Row 4 had no transaction before. The refresh stores one, and the status query that
        // follows must already use the new id.
        EXPECT_EQ(queueValue(4, QStringLiteral("transaction_id")), QStringLiteral("3T8K2ZQ9F1LBQ004"));
        EXPECT_EQ(lastArguments(QStringLiteral("queryTransactionStatus")),
                  QStringLiteral("[{\"transactionId\":\"3T8K2ZQ9F1LBQ004\"},\"4\"]"));
        EXPECT_EQ(w->RowText(QStringLiteral("transaction_id")), QStringLiteral("3T8K2ZQ9F1LBQ004"));
        // As a job the send names its queue row.
        w->chk_run_as_job->setChecked(true);
        focusRow(w, QStringLiteral("2"));
        QTest::mouseClick(w->b_send, Qt::LeftButton);
        const QString job = lastArguments(QStringLiteral("execute_job"));
        EXPECT_TRUE(job.contains(QStringLiteral("\"api_function\":\"manageInvoice\""))) << job.toStdString();
        EXPECT_TRUE(job.contains(QStringLiteral("\"queue_id\":\"2\""))) << job.toStdString();
        // Task details: the row's operations and the focused one's messages.
        QTest::mouseClick(w->chk_details, Qt::LeftButton);
        EXPECT_TRUE(w->p_details->isVisible());
        focusRow(w, QStringLiteral("2"));
        // Asserted because the Down key below needs a second task to move to.
        ASSERT_EQ(w->tv_task->RowCount(), 3); // two seeded and the job's
        EXPECT_EQ(w->tv_message->RowCount(), 0);
        w->tv_task->setFocus();
        QTest::keyClick(w->tv_task, Qt::Key_Down);
        // The message list follows the focused task: the first has none, and one step down the
        // second has two.
        EXPECT_EQ(w->tv_message->RowCount(), 2);
        QTest::mouseClick(w->chk_details, Qt::LeftButton);
        // Hiding the panel also closes its dataset, so no task list is kept for a panel nobody
        // sees.
        EXPECT_FALSE(w->md_task->Active());
        // Automatic refresh shows its bar while ticked.
        QTest::mouseClick(w->chk_auto_refresh, Qt::LeftButton);
        EXPECT_TRUE(w->pb_refresh->isVisible());
        EXPECT_TRUE(w->t_refresh->isActive());
        QTest::mouseClick(w->chk_auto_refresh, Qt::LeftButton);
        // Unticking must stop the timer as well as hide the bar; a running timer would go on
        // refreshing unseen.
        EXPECT_FALSE(w->t_refresh->isActive());
        EXPECT_FALSE(w->pb_refresh->isVisible());
    });
}

// Guards the limit on automatic resending. In job mode the row still carries its error after the
// send, so the error alone cannot tell the window that the row has been dealt with.
TEST_F(NavQueueTest, AFailedSendStillFailingIsSentOncePerSearch)
{
    start();
    withQueue([&](Tnav_online_invoice_queue_frm *w) {
        // As a job nothing changes before the server runs it: the row still fails.
        w->chk_run_as_job->setChecked(true);
        QTest::mouseClick(w->chk_not_closed, Qt::LeftButton);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // A second call here would mean that the row was sent again within the same search.
        EXPECT_EQ(calls(QStringLiteral("execute_job")), 1);
        EXPECT_EQ(programErrors.size(), 1);
        // Shows that the premise holds: the row is still failing although it was just sent.
        EXPECT_EQ(w->RowText(QStringLiteral("last_result_errorcode")), QStringLiteral("OPERATION_FAILED"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // A new search allows one more attempt, so both counters go from 1 to 2.
        EXPECT_EQ(calls(QStringLiteral("execute_job")), 2);
        EXPECT_EQ(programErrors.size(), 2);
    });
}

// The group buttons send one call per selected row, from the top down. The middle one of three
// rows is made to fail, so that there is a row before the refusal and a row after it to compare.
TEST_F(NavQueueTest, GroupUpdatesStopAtTheFirstRefusal)
{
    start();
    withQueue([&](Tnav_online_invoice_queue_frm *w) {
        ASSERT_TRUE(w->b_group_resend->isVisible()) << "the administrator is first-level support";
        QTest::mouseClick(w->chk_not_closed, Qt::LeftButton);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // The order matters below: 4 has to come first, 3 in the middle and 2 last.
        ASSERT_EQ(listedIds(w), (QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2")}));
        // Meanwhile another user renumbered the middle row's invoice.
        serverSql(QStringLiteral("update nav_online_invoice_queue set invoice_number = 'ESZ-2024/999999' where "
                                 "nav_online_invoice_queue_id = 3"));
        // Focus on the first row, then two steps down with Shift, selects 4, 3 and 2 together.
        focusRow(w, QStringLiteral("4"));
        QTest::keyClick(w->tv_queue, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(w->tv_queue, Qt::Key_Down, Qt::ShiftModifier);
        ASSERT_EQ(w->tv_queue->SelectedRows().size(), 3);
        QTest::mouseClick(w->b_group_resend, Qt::LeftButton);
        // Row 4 is accepted, row 3 is refused because its invoice number no longer matches the
        // list, and row 2 is never sent: two calls for three rows.
        EXPECT_EQ(calls(QStringLiteral("batch_update_queue_data")), 2);
        EXPECT_EQ(queueValue(4, QStringLiteral("queue_status")), QStringLiteral("RESEND"));
        // Row 2 comes after the refusal and so keeps its data error and its block.
        EXPECT_EQ(queueValue(2, QStringLiteral("queue_status")), QStringLiteral("DATAERROR"));
        EXPECT_EQ(queueValue(2, QStringLiteral("blocked_flag")), QStringLiteral("Y"));
        // The selection of three is gone afterwards, so the next group button cannot act on all of
        // them again by accident.
        EXPECT_TRUE(w->tv_queue->SelectedRows().size() <= 1);
        // The annulment of one row clears the invoice status and the block.
        focusRow(w, QStringLiteral("2"));
        QTest::mouseClick(w->b_group_annul, Qt::LeftButton);
        EXPECT_EQ(queueValue(2, QStringLiteral("queue_status")), QStringLiteral("ANNUL"));
        // "-" is the cleared column; the blocking flag, in contrast, is written as "N".
        EXPECT_EQ(queueValue(2, QStringLiteral("invoice_status")), QStringLiteral("-"));
        EXPECT_EQ(queueValue(2, QStringLiteral("blocked_flag")), QStringLiteral("N"));
        // The transaction id stays, unlike the invoice status.
        EXPECT_EQ(queueValue(2, QStringLiteral("transaction_id")), QStringLiteral("3T8K2ZQ9F1LBQ0B7"));
    });
}

// The folder dialog, the opening of addresses and the invoice search are replaced by functions of
// the test, so no system dialog, viewer or mail program is started. The replacements use local
// variables by reference and have to be undone before the test ends.
TEST_F(NavQueueTest, InvoicesAddedByHandXmlSavedAndTheTechnicalReport)
{
    start();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The three functions in force are kept here and put back in the last lines.
    const auto chooser = NavQueueFolderChooser();
    const auto opener = NavQueueUrlOpener();
    const auto search = TNeighbourServices::InvoiceHeaderSearchHook();
    QList<QUrl> opened;
    NavQueueFolderChooser() = [&](const QString &caption, const QString &) {
        EXPECT_EQ(caption, QStringLiteral("Válassza ki a mappát!"));
        return folder.path();
    };
    NavQueueUrlOpener() = [&](const QUrl &url) { opened << url; };
    bool multiple = false;
    // Takes the place of the search window: it checks the request and answers as if one invoice of
    // this site and one of another site had been chosen.
    TNeighbourServices::InvoiceHeaderSearchHook() = [&](TInvoiceSearchRequest &r) {
        // The presets are gathered into one flag, which is checked after the click on the button;
        // its false start also covers a search that was never called.
        multiple = r.multiSelect && r.baseType == 2 && r.amountFrom == 100000 && r.hasTaxNumber == 0 &&
                   r.domestic == 0 && r.sentToNav == 2 && r.performDate == -1 &&
                   r.createDateFrom == qiro::ClockToday().addDays(-30) && r.fieldList.size() == 15;
        // Ids of this site are numbers, those of other sites text with the site in front. Both end
        // up as text in one list: "3" and "BP,11".
        r.chosen = {3};
        r.otherSiteIds = {QStringLiteral("BP,11")};
        return true;
    };
    withQueue([&](Tnav_online_invoice_queue_frm *w) {
        QTest::mouseClick(w->b_add, Qt::LeftButton);
        EXPECT_TRUE(multiple);
        EXPECT_EQ(lastArguments(QStringLiteral("ins_nav_online_invoice_queue")),
                  QStringLiteral("[[\"3\",\"BP,11\"],\"y\"]"));
        // The seeded rows end at id 4, so anything above it was added by the button. There must be
        // one row for each of the two invoices, marked as added by hand.
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(invoice_number || '/' || manual_flag, ' ') from "
                                             "nav_online_invoice_queue where nav_online_invoice_queue_id > 4")),
                  QStringLiteral("SZB-2024/000007/Y ESZ-2024/000004/Y"));
        // The XML of an invoice whose number holds slashes.
        clearDates(w);
        // Narrowing the list to this invoice also keeps the failing row 3 out, so no resend notice
        // gets into programErrors ahead of the report below.
        w->e_invoice_number->setText(QStringLiteral("KSZ-2024/000042"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        ASSERT_EQ(listedIds(w), QStringList{QStringLiteral("2")});
        QTest::mouseClick(w->b_xml, Qt::LeftButton);
        const QStringList files = QDir(folder.path()).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        // The slash becomes an underscore in the file name; left as it is, "KSZ-2024/000042" would
        // mean a file inside a subfolder.
        EXPECT_TRUE(files.at(0).endsWith(QStringLiteral("_KSZ-2024_000042.xml"))) << files.at(0).toStdString();
        QFile xml(QDir(folder.path()).filePath(files.at(0)));
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
        // Inside the XML the number keeps its slash; the replacement concerns the file name alone.
        EXPECT_TRUE(xml.readAll().contains("<invoiceNumber>KSZ-2024/000042</invoiceNumber>"));
        ASSERT_EQ(opened.size(), 1);
        // The saved file is opened at once, by the very path it was written to.
        EXPECT_EQ(opened.at(0), QUrl::fromLocalFile(xml.fileName()));
        // The technical data as a program error and as a new mail.
        QTest::mouseClick(w->b_report_trevix, Qt::LeftButton);
        ASSERT_EQ(programErrors.size(), 1);
        // Kept for the comparison with the mail further down, which must carry the same text.
        const QString report = programErrors.at(0);
        EXPECT_TRUE(report.startsWith(
            QStringLiteral("NAV ONLINE INVOICE - dealer: Demo Autóház Kft., invoice: KSZ-2024/000042, status: ABORTED\r\n"
                           "queue_id: 2\r\nqueue_status: DATAERROR\r\n")))
            << report.toStdString();
        // With the line ends on both sides the whole line is compared, so a longer name or value
        // would not match.
        EXPECT_TRUE(report.contains(QStringLiteral("\r\nlast_validate_errorcode: INVALID_CUSTOMER_TAX_NUMBER\r\n")));
        EXPECT_TRUE(report.contains(QStringLiteral("\r\nauth_tax_number: 12345678\r\n")));
        QTest::mouseClick(w->b_report_email, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 2);
        const QUrl mail = opened.at(1);
        EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
        // No recipient is filled in; the user adds it in the mail program.
        EXPECT_TRUE(mail.path().isEmpty());
        const QUrlQuery query(mail);
        EXPECT_TRUE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded).endsWith(QStringLiteral("status: ABORTED")));
        // Decoded again, the body must equal the report to the letter, accents and slashes
        // included.
        EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), report);
        // The line breaks have to travel percent-encoded as CR LF in a mailto address, otherwise
        // the report would lose its lines.
        EXPECT_TRUE(mail.toEncoded().contains("%0D%0A"));
    });
    // Reached after the window has closed; from here on the local variables used by the
    // replacements may go out of scope.
    NavQueueFolderChooser() = chooser;
    NavQueueUrlOpener() = opener;
    TNeighbourServices::InvoiceHeaderSearchHook() = search;
}

// The manual addition opens the invoice header search in choose mode with the report's
// presets; only the invoices those presets allow are listed, and the one chosen by mouse
// lands in the queue on the server.
TEST_F(NavQueueTest, TheManualAddChoosesInTheHeaderSearchAndQueuesTheChosenInvoice)
{
    start();
    // Saved before the registration below changes the hook. The guard puts it back however the
    // test ends, including at the assertion on chose halfway through.
    const auto saved = TNeighbourServices::InvoiceHeaderSearchHook();
    const auto restore = qScopeGuard([&] { TNeighbourServices::InvoiceHeaderSearchHook() = saved; });
    RegisterInvoiceHeaderSearch();
    // Partner 2 as he stood on the invoices: domestic with a tax number; partner 1 without one.
    serverSql(QStringLiteral("insert into cus_history (cus_version_id, cus_id, cus_h_name, cus_h_cessnum, "
                             "country_code_id) values (99501, 2, 'Dunakanyar Flotta Kft.', '23456789-2-13', 1), "
                             "(99502, 1, 'Kovács Péter', null, 1), (99503, 2, 'Dunakanyar Flotta GmbH', "
                             "'ATU12345678', 2)"));
    // Read once, so the invoices' dates and the expected preset are counted from the same day.
    const QDate today = qiro::ClockToday();
    // id, type, partner version, days ago, gross
    const struct
    {
        // The version points to the partner's data as they stood on the invoice, the age is in
        // days before today and the gross is a whole amount. Each of the last five rows misses one
        // preset and meets the others, so a preset that is not applied shows up as its own extra
        // invoice.
        int id, type, version, age, gross;
    } invoices[] = {
        {99511, 1, 99501, 3, 254000},  // listed
        {99512, 7, 99501, 10, 1270000}, // listed
        {99513, 1, 99501, 2, 99000},   // under the amount limit
        {99514, 1, 99501, 45, 500000}, // older than 30 days
        {99515, 1, 99502, 2, 300000},  // partner without a tax number
        {99516, 3, 99501, 2, 300000},  // incoming
        {99517, 1, 99503, 2, 300000},  // foreign partner
    };
    // The net is the gross without 27 percent, in whole numbers, and the tax is the rest, so the
    // two add up to the gross even when the division is not exact: 254000 gives 200000 and 54000,
    // 99000 gives 77952 and 21048. The id also serves as the serial and as the end of the number:
    // 99511 becomes KSZ-2026/099511.
    for (const auto &i : invoices)
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                                 "perform_date, currency_id, rate, inv_year, inv_serial, site_id, inv_value, tax_value, "
                                 "curr_netto, curr_vat, to_pay, gross_value, inv_guid, cus_version_id) values (%1, %2, "
                                 "'KSZ', (select cus_id from cus_history where cus_version_id = %3), 'KSZ-2026/0%1', "
                                 "'%4', '%4', 1, 1, 2026, %1, 1, %5, %6, %5, %6, %7, %7, '{NQ-%1}', %3)")
                      .arg(i.id)
                      .arg(i.type)
                      .arg(i.version)
                      .arg(today.addDays(-i.age).toString(QStringLiteral("yyyy-MM-dd")))
                      .arg(i.gross * 100 / 127)
                      .arg(i.gross - i.gross * 100 / 127)
                      .arg(i.gross));
    QStringList listed;
    // Set when the expected invoice was really clicked; without it the checks of the queue below
    // would have nothing to stand on.
    bool chose = false;
    withQueue([&](Tnav_online_invoice_queue_frm *w) {
        // Set up inside the queue's own steps, since the search opens on top of the queue and the
        // click on the add button returns after it has closed.
        OnModal<TBillheader_search_frm> search(
            [&](TBillheader_search_frm *s) {
                // The presets: outgoing only and locked, Ok shown, 100 000 up, the last 30
                // days by invoice date, no performance dates, the partner's radio groups.
                EXPECT_TRUE(s->chk_out->isChecked());
                EXPECT_FALSE(s->chk_in->isChecked());
                // Unticked is not enough: the box is locked too, so the user cannot add incoming
                // invoices to the search.
                EXPECT_FALSE(s->chk_in->isEnabled());
                EXPECT_TRUE(s->b_ok->isVisible());
                EXPECT_EQ(s->ne_amount_from->text(), QStringLiteral("100000"));
                EXPECT_EQ(s->de_create_from->date(), today.addDays(-30));
                // An empty date is held as the smallest one the editor allows.
                EXPECT_EQ(s->de_perform_from->date(), s->de_perform_from->minimumDate());
                EXPECT_EQ(s->rg_has_tax_number->ItemIndex(), 0);
                EXPECT_EQ(s->rg_domestic->ItemIndex(), 0);
                EXPECT_EQ(s->rg_sent_to_nav->ItemIndex(), 2);
                // As text, the seven numbers 099511 to 099517 lie between 0995 and 0996, so the
                // number range lets all of them through and the presets alone decide what is
                // listed.
                qiro::test::typeText(s->e_number_from, QStringLiteral("KSZ-2026/0995"));
                // The to-number took the from-number: replaced by the range's end.
                EXPECT_EQ(s->e_number_to->text(), QStringLiteral("KSZ-2026/0995"));
                // Everything is selected first so that the typed text replaces the copied number
                // and is not added to it.
                QTest::keyClick(s->e_number_to, Qt::Key_A, Qt::ControlModifier);
                qiro::test::typeText(s->e_number_to, QStringLiteral("KSZ-2026/0996"));
                QTest::mouseClick(s->b_search, Qt::LeftButton);
                // Null when the search gave no open dataset; the list then stays empty and the
                // comparison after the window closes reports it.
                const TField *number = s->q_inv->Active() ? s->q_inv->FindField(QStringLiteral("INVOICE_NUMBER")) : nullptr;
                for (int r = 0; number && r < s->tv->RowCount(); ++r)
                    listed << s->q_inv->ValueAt(s->tv->RowPosition(r), number).toString();
                // The older listed invoice chosen by mouse, then Ok.
                if (const qsizetype row = listed.indexOf(QStringLiteral("KSZ-2026/099512")); s->tv->RowCount() == 2 && row >= 0) {
                    // The click goes to the viewport because visualRect gives its coordinates
                    // relative to it.
                    QTest::mouseClick(s->tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                                      s->tv->visualRect(s->tv->model()->index(int(row), 0)).center());
                    chose = true;
                }
                QTest::mouseClick(s->b_ok, Qt::LeftButton);
            },
            30000);
        QTest::mouseClick(w->b_add, Qt::LeftButton);
        // Checked while the queue is still open: the add button must have led to the search
        // window.
        EXPECT_TRUE(search.answered());
    });
    // In the columns the report asks for, sorted by the first of them (the invoice date),
    // the older one first.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("KSZ-2026/099512"), QStringLiteral("KSZ-2026/099511")}))
        << dialogs.messages().join(u'|').toStdString();
    // Stops here if the click never happened, because then nothing can have been queued.
    ASSERT_TRUE(chose);
    // All seven inserted ids are covered, so a second queued invoice would show up next to the
    // chosen one.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(invoice_number || '/' || manual_flag, ' ') from "
                                         "nav_online_invoice_queue where invoice_id between 99511 and 99517")),
              QStringLiteral("KSZ-2026/099512/Y"));
    // The id is sent as text, in a list even for a single invoice.
    EXPECT_EQ(lastArguments(QStringLiteral("ins_nav_online_invoice_queue")), QStringLiteral("[[\"99512\"],\"y\"]"));
    // Closing the search without Ok adds nothing.
    const int before = calls(QStringLiteral("ins_nav_online_invoice_queue"));
    withQueue([&](Tnav_online_invoice_queue_frm *w) {
        OnModal<TBillheader_search_frm> search([](TBillheader_search_frm *s) {
            QTest::mouseClick(s->b_close, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_add, Qt::LeftButton);
        EXPECT_TRUE(search.answered());
    });
    EXPECT_EQ(calls(QStringLiteral("ins_nav_online_invoice_queue")), before);
    // "A számla NAV-nak elküldve" at "Igen" now finds the queued invoice alone, at "Nem"
    // the other one; a single choice hands the id back.
    QWidget caller;
    caller.show();
    // The two runs differ in this filter alone: 0 asks for invoices sent to the authority, 1 for
    // those not sent.
    for (const int sent : {0, 1}) {
        TInvoiceHeaderSearchArgs args;
        args.owner = &caller;
        // Choose mode without multiple selection, so a double click on a row is enough to pick it
        // and close the window.
        args.choose = true;
        args.invoiceNumber = QStringLiteral("KSZ-2026/09951");
        args.sentToNav = sent;
        QStringList found;
        OnModal<TBillheader_search_frm> search([&](TBillheader_search_frm *s) {
            QTest::keyClick(s->e_number_to, Qt::Key_A, Qt::ControlModifier);
            // Just the upper end is typed; the lower one comes from args.invoiceNumber. As text,
            // the seven numbers again lie between 09951 and 09952.
            qiro::test::typeText(s->e_number_to, QStringLiteral("KSZ-2026/09952"));
            QTest::mouseClick(s->b_search, Qt::LeftButton);
            const TField *number = s->q_inv->Active() ? s->q_inv->FindField(QStringLiteral("INVOICE_NUMBER")) : nullptr;
            for (int r = 0; number && r < s->tv->RowCount(); ++r)
                found << s->q_inv->ValueAt(s->tv->RowPosition(r), number).toString();
            if (s->tv->RowCount() > 0) {
                const QPoint at = s->tv->visualRect(s->tv->model()->index(0, 0)).center();
                // A single click first, then the double click on the same point, as a mouse would
                // send them.
                QTest::mouseClick(s->tv->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseDClick(s->tv->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            }
            // Still open (no double click taken): closed so that the test ends.
            if (s->isVisible())
                QTest::mouseClick(s->b_close, Qt::LeftButton);
        });
        // The result tells whether something was chosen; the ids themselves come back in args,
        // which therefore has to live on after the call.
        const bool chosen = ShowInvoiceHeaderSearch(args);
        EXPECT_TRUE(search.answered());
        if (sent == 0) {
            EXPECT_EQ(found, QStringList{QStringLiteral("KSZ-2026/099512")});
            EXPECT_TRUE(chosen);
            EXPECT_EQ(args.chosenIds, QStringList{QStringLiteral("99512")});
        } else {
            // Contained, not equal: no date, amount or partner limit is set in these arguments, so
            // other invoices of the seven may be listed too. For the same reason nothing is
            // expected of the one picked by the double click.
            EXPECT_TRUE(found.contains(QStringLiteral("KSZ-2026/099511")));
            EXPECT_FALSE(found.contains(QStringLiteral("KSZ-2026/099512")));
        }
    }
}

// Walks the test environment's panel from empty fields to a passed communication test. Each try
// gets one step further: blank user name, unconfirmed password, unequal passwords, no signing key,
// wrong signing key, right signing key. The messages are gathered in seen and compared after the
// window has closed.
TEST_F(NavQueueTest, RegistrationIsCheckedTestedAndSavedPerEnvironment)
{
    start();
    QStringList seen;
    OnModal<Tnav_online_invoice_settings_frm> window([&](Tnav_online_invoice_settings_frm *w) {
        auto &t = w->test;
        // Both environments show the one tax number; the production test passed.
        EXPECT_EQ(w->prod.e_tax_number->text(), QStringLiteral("12345678-2-41"));
        EXPECT_EQ(t.e_tax_number->text(), QStringLiteral("12345678-2-41"));
        EXPECT_EQ(w->prod.e_user_login->text(), QStringLiteral("qirodemoprod"));
        // Asked relative to the window, so the answer concerns the icon itself and not whether the
        // window is on the screen.
        EXPECT_TRUE(w->prod.i_ok->isVisibleTo(w));
        EXPECT_FALSE(w->prod.i_error->isVisibleTo(w));
        // Neither icon is shown for an environment that has not been tested yet.
        EXPECT_FALSE(t.i_ok->isVisibleTo(w));
        EXPECT_FALSE(t.i_error->isVisibleTo(w));
        for (QLineEdit *secret : {t.e_user_password, t.e_user_password2, t.e_xml_sign_key, t.e_xml_exchange_key,
                                  w->prod.e_user_password})
            EXPECT_EQ(secret->echoMode(), QLineEdit::Password) << secret->objectName().toStdString();
        EXPECT_TRUE(w->m_users->toPlainText().contains(QStringLiteral("- Administrator")));
        // Missing and unequal fields stop before anything is sent.
        QTest::keyClicks(t.e_user_login, QStringLiteral("   "));
        QTest::mouseClick(t.b_test_save, Qt::LeftButton);
        seen << dialogs.messages().last();
        t.e_user_login->clear();
        QTest::keyClicks(t.e_user_login, QStringLiteral("qirodemoteszt"));
        // The blank at the end is intended; it makes the passwords unequal two steps later.
        QTest::keyClicks(t.e_user_password, QStringLiteral("Demo-Teszt-Jelszo1 "));
        QTest::mouseClick(t.b_test_save, Qt::LeftButton);
        seen << dialogs.messages().last();
        // The message speaks of the password, but the focus goes to the confirmation, which is the
        // field left empty.
        EXPECT_EQ(w->focusWidget(), t.e_user_password2);
        // Typed without the closing blank, so the two differ by that one character and the
        // comparison must not trim it away.
        QTest::keyClicks(t.e_user_password2, QStringLiteral("Demo-Teszt-Jelszo1"));
        QTest::mouseClick(t.b_test_save, Qt::LeftButton);
        seen << dialogs.messages().last();
        // Now the passwords match, and the next check in the row, the signing key, stops the test.
        t.e_user_password->setText(QStringLiteral("Demo-Teszt-Jelszo1"));
        QTest::mouseClick(t.b_test_save, Qt::LeftButton);
        seen << dialogs.messages().last();
        // None of the four refused tries got as far as asking for a token.
        EXPECT_EQ(calls(QStringLiteral("tokenExchange")), 0);
        // A wrong signing key: tested, refused and saved with its error.
        QTest::keyClicks(t.e_xml_sign_key, QStringLiteral("b2-rossz-kulcs"));
        QTest::keyClicks(t.e_xml_exchange_key, QStringLiteral("demoTestXchg002"));
        QTest::mouseClick(t.b_test_save, Qt::LeftButton);
        // The failed result is shown with its status, the error's code, the user and the time of
        // the test.
        EXPECT_EQ(t.e_communication_status->text(), QStringLiteral("ERROR"));
        EXPECT_TRUE(t.i_error->isVisibleTo(w));
        EXPECT_FALSE(t.i_ok->isVisibleTo(w));
        EXPECT_TRUE(t.m_communication_result->toPlainText().contains(QStringLiteral("INVALID_REQUEST_SIGNATURE")));
        EXPECT_EQ(t.e_communication_user->text(), QStringLiteral("Administrator"));
        EXPECT_FALSE(t.e_communication_date->text().isEmpty());
        // Read from the server at this moment, since the successful test below overwrites the
        // status. It shows that the data are saved even when the communication test fails.
        seen << QStringList{envValue(QStringLiteral("test_communication_status")),
                            envValue(QStringLiteral("test_communication_user")),
                            envValue(QStringLiteral("test_user_login")),
                            envValue(QStringLiteral("test_xml_sign_key"))}
                    .join(u'|');
        // Corrected: the test passes.
        t.e_xml_sign_key->setText(QStringLiteral("b2-demo-test-sign-key-0002"));
        QTest::mouseClick(t.b_test_save, Qt::LeftButton);
        // The same button both repeats the test and saves; the status stored by it is read after
        // the window has closed.
        EXPECT_TRUE(t.i_ok->isVisibleTo(w));
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowNavOnlineInvoiceSettings();
    ASSERT_TRUE(window.answered());
    // Asserted before the list is indexed: four refusals and one reading of the stored values.
    ASSERT_EQ(seen.size(), 5);
    EXPECT_EQ(seen.at(0), QStringLiteral("Felhasználónév kötelezo!"));
    EXPECT_EQ(seen.at(1), QStringLiteral("Jelszó kötelezo!")) << "an empty confirmation names the password";
    EXPECT_EQ(seen.at(2), QStringLiteral("Jelszavak nem egyeznek!"));
    EXPECT_EQ(seen.at(3), QStringLiteral("XML aláírókulcs kötelezo"));
    // The secrets are stored, and handed out only as the mask.
    EXPECT_EQ(seen.at(4), QStringLiteral("ERROR|Administrator|qirodemoteszt|********"));
    EXPECT_EQ(envValue(QStringLiteral("test_communication_status")), QStringLiteral("OK"));
    // Typing in the test panel left the tax number, which both environments show, as it was.
    EXPECT_EQ(envValue(QStringLiteral("test_tax_number")), QStringLiteral("12345678-2-41"));
    // The production environment stays as it was; the secrets never reach the call log.
    EXPECT_EQ(envValue(QStringLiteral("prod_communication_date")), QStringLiteral("2024-01-15 09:00:00"));
    // Looks through the arguments of every logged call, for the password and for the beginning of
    // the corrected signing key.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from nav_call_log where arguments like '%Demo-Teszt-Jelszo1%' "
                                         "or arguments like '%b2-demo%'")),
              QStringLiteral("0"));
}

TEST_F(NavQueueTest, OtherSystemsInvoicesAreListedImportedAndTheirDocumentsOpened)
{
    // Prefix 5 gets its entry before the login. The import further down counts on an incoming
    // prefix with items that can be taken without asking.
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, temptype_id) values (5, 1)"));
    start();
    QList<QVariantList> supplierInvoices;
    // Stands in for the supplier invoice window and records what it was asked to open. It writes
    // to a local list by reference and is therefore unregistered at the end.
    TModuleOpeners::Register(QStringLiteral("OpenSupplierInvoice"), [&](QWidget *, const QVariantList &a) {
        supplierInvoices << a;
        return true;
    });
    QTemporaryDir folder;
    const auto chooser = NavQueueFolderChooser();
    const auto opener = NavQueueUrlOpener();
    NavQueueFolderChooser() = [&](const QString &, const QString &) { return folder.path(); };
    // The saved XML would be opened after the export; here the address is simply dropped.
    NavQueueUrlOpener() = [](const QUrl &) {};
    // Filled while the header import is open and compared after both windows have closed.
    QVariant headerCriteria;
    bool ran = false;
    OnModal<Tnav_online_invoice_query_invoice_data_frm> window(
        [&](Tnav_online_invoice_query_invoice_data_frm *w) {
            ran = true;
            // From the menu: incoming, pre-recorded ones, not yet registered, the last 30 days.
            QVariant doc = w->FilterDocument();
            // The defaults are read from the filter document before anything is touched; the later
            // steps change them.
            EXPECT_EQ(JsonReadStr(doc, QStringLiteral("invoice_direction")), QStringLiteral("INBOUND"));
            EXPECT_EQ(JsonReadStr(doc, QStringLiteral("temp_exists_flag")), QStringLiteral("Y"));
            EXPECT_EQ(JsonReadStr(doc, QStringLiteral("invoice_exists_flag")), QStringLiteral("N"));
            EXPECT_EQ(JsonReadStr(doc, QStringLiteral("chk_inv_manual")), QStringLiteral("N"));
            EXPECT_EQ(JsonReadStr(doc, QStringLiteral("invoice_issue_date_to")),
                      qiro::ClockToday().toString(QStringLiteral("yyyy-MM-dd")));
            EXPECT_FALSE(w->b_import_file->isVisibleTo(w));
            // Both directions ticked filter on neither.
            QTest::mouseClick(w->chk_outbound, Qt::LeftButton);
            EXPECT_TRUE(JsonReadVar(w->FilterDocument(), QStringLiteral("invoice_direction")).isNull());
            // A typed number wipes the dates and the other criteria.
            w->e_transaction_id->setText(QStringLiteral("X"));
            // Typed by key, not set by code, since it is the user's typing that clears the other
            // criteria.
            QTest::keyClicks(w->e_invoice_number, QStringLiteral("DFK"));
            doc = w->FilterDocument();
            EXPECT_TRUE(JsonReadVar(doc, QStringLiteral("invoice_issue_date_from")).isNull());
            EXPECT_TRUE(JsonReadVar(doc, QStringLiteral("transaction_id")).isNull());
            EXPECT_TRUE(JsonReadVar(doc, QStringLiteral("temp_exists_flag")).isNull());
            QTest::mouseClick(w->b_search, Qt::LeftButton);
            // Asserted because the steps below work on the one row found.
            ASSERT_EQ(w->tv->RowCount(), 1);
            EXPECT_EQ(w->RowText(QStringLiteral("temp_exists_indicator")), QStringLiteral("Y"));
            EXPECT_TRUE(w->b_import->isEnabled());
            // There is no registered invoice to look at yet, just the pre-recorded one.
            EXPECT_FALSE(w->b_view->isEnabled());
            // Pre-recorded already: after the question its document opens, nothing is imported.
            dialogs.answerNext(mrNo);
            QTest::mouseClick(w->b_import, Qt::LeftButton);
            ASSERT_EQ(supplierInvoices.size(), 1);
            // The last value is the id of the pre-recorded document, 7001 here; the import below
            // is checked against the same place in the list.
            EXPECT_EQ(supplierInvoices.at(0), (QVariantList{0, false, 7001}));
            EXPECT_EQ(calls(QStringLiteral("importInvoiceData")), 0);
            // A new one: the prefix chosen, imported itemised, the new document opened.
            w->e_invoice_number->clear();
            QTest::keyClicks(w->e_invoice_number, QStringLiteral("ANK-2024"));
            QTest::mouseClick(w->b_search, Qt::LeftButton);
            ASSERT_EQ(w->tv->RowCount(), 1);
            EXPECT_EQ(w->RowText(QStringLiteral("temp_exists_indicator")), QStringLiteral("N"));
            // The answer is laid ready beforehand, because the question comes up while the key
            // press below is still being handled.
            dialogs.answerNext(mrYes);
            {
                // The demo's one incoming prefix with items is taken without the chooser.
                OnModal<TPrefix_chose_frm> prefix([](TPrefix_chose_frm *p) {
                    // Not expected to run. If the chooser does appear, the test fails with a clear
                    // message, and the window is rejected so that the run does not hang.
                    ADD_FAILURE() << "the prefix chooser was shown";
                    p->reject();
                });
                w->tv->setFocus();
                // Ctrl+Return on the row starts the same import as the button used above.
                QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
            }
            const QString sent = lastArguments(QStringLiteral("importInvoiceData"));
            // The arguments are checked piece by piece: itemised import, direction and the
            // supplier's tax number, which identifies the issuer of an incoming invoice.
            EXPECT_TRUE(sent.contains(QStringLiteral("\"itemized\":\"I\""))) << sent.toStdString();
            EXPECT_TRUE(sent.contains(QStringLiteral("\"invoiceDirection\":\"INBOUND\""))) << sent.toStdString();
            EXPECT_TRUE(sent.contains(QStringLiteral("\"supplierTaxNumber\":\"10987654-2-13\""))) << sent.toStdString();
            EXPECT_TRUE(sent.endsWith(QStringLiteral(",\"\",true]"))) << "non-interactive: " << sent.toStdString();
            // One opening from the pre-recorded invoice and one from the import, no more.
            ASSERT_EQ(supplierInvoices.size(), 2);
            // The new document opened is the one recorded against the invoice.
            EXPECT_EQ(
                supplierInvoices.at(1),
                (QVariantList{0, false,
                              serverValue(QStringLiteral("select move_temp_head_id from nav_external_invoice "
                                                         "where invoice_number = 'ANK-2024/01873'"))
                                  .toInt()}));
            // The row shows the new document without another search.
            EXPECT_EQ(w->RowText(QStringLiteral("temp_exists_indicator")), QStringLiteral("Y"));
            // The XML of an incoming invoice names its supplier.
            QTest::mouseClick(w->b_xml, Qt::LeftButton);
            EXPECT_TRUE(lastArguments(QStringLiteral("getInvoiceDataXML"))
                            .contains(QStringLiteral("\"supplierTaxNumber\":\"10987654-2-13\"")));
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
            // The header import gets this window's criteria.
            OnModal<Tnav_online_invoice_import_invoice_data_frm> import([&](Tnav_online_invoice_import_invoice_data_frm *i) {
                // Read while the window is open: it holds the criteria handed over by the query
                // window.
                headerCriteria = i->QueryDocument();
                QTest::mouseClick(i->b_exit, Qt::LeftButton);
            });
            QTest::mouseClick(w->b_import_headers, Qt::LeftButton);
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        },
        60000);
    ShowNavOnlineInvoiceQueryDefault();
    EXPECT_TRUE(ran);
    EXPECT_EQ(JsonReadStr(headerCriteria, QStringLiteral("queryType")), QStringLiteral("invoiceQuery"));
    // The number typed in the query window arrives unchanged, and it is what turns the query type
    // into "invoiceQuery".
    EXPECT_EQ(JsonReadStr(JsonReadVar(headerCriteria, QStringLiteral("queryData")), QStringLiteral("invoiceNumber")),
              QStringLiteral("ANK-2024"));
    // Undone together with the two hooks below, since all three refer to variables of this test.
    TModuleOpeners::Unregister(QStringLiteral("OpenSupplierInvoice"));
    NavQueueFolderChooser() = chooser;
    NavQueueUrlOpener() = opener;
}

// Three refused date settings, then one accepted import, each tried through the same helper;
// afterwards the window is opened a second time with criteria handed to it.
TEST_F(NavQueueTest, HeaderImportChecksItsDatesAndStartsTheServerJob)
{
    start();
    const auto day = [](int y, int m, int d) { return qiro::ToDateTime(QDate(y, m, d)); };
    QStringList seen;
    QVariant fromQuery;
    OnModal<Tnav_online_invoice_import_invoice_data_frm> window([&](Tnav_online_invoice_import_invoice_data_frm *w) {
        EXPECT_EQ(qiro::ToQDate(w->de_issue_to->Date()), qiro::ClockToday());
        EXPECT_FALSE(w->de_delivery_from->isEnabled());
        // Clicks the import button and notes the first message that this click brought up, or an
        // empty text if there was none. The number of messages before the click is the index of
        // the first new one.
        const auto import = [&] {
            const qsizetype before = dialogs.messages().size();
            QTest::mouseClick(w->b_import, Qt::LeftButton);
            seen << (dialogs.messages().size() > before ? dialogs.messages().at(before) : QString());
        };
        // With neither number nor issue date the import has nothing to limit it and is refused.
        w->de_issue_from->SetDate(NoDate);
        w->de_issue_to->SetDate(NoDate);
        import();
        // 1 March to 4 April is 35 days with both ends; one more is refused.
        w->de_issue_from->SetDate(day(2023, 3, 1));
        // March has 31 days, so 1 March to 5 April is 31 + 5 = 36 days, one above the limit.
        w->de_issue_to->SetDate(day(2023, 4, 5));
        import();
        w->de_issue_from->SetDate(NoDate);
        import();
        // All three refusals happen in the window; no job has reached the server.
        EXPECT_EQ(calls(QStringLiteral("execute_job")), 0);
        w->de_issue_from->SetDate(day(2023, 3, 1));
        w->de_issue_to->SetDate(day(2023, 4, 4));
        QTest::mouseClick(w->rb_outbound, Qt::LeftButton);
        // The partner's label follows the direction: for outgoing invoices the tax number is the
        // customer's.
        EXPECT_EQ(w->l_tax_number->text(), QStringLiteral("Vevő adószám"));
        QTest::keyClicks(w->e_tax_number, QStringLiteral("23456789"));
        import();
        // The panel is locked during the import and must be usable again afterwards.
        EXPECT_TRUE(w->p_buttons->isEnabled() && w->b_import->isEnabled());
        // Enabled again after the import, the panels keep what is never typed closed.
        EXPECT_TRUE(w->e_tax_number->isEnabled());
        // The casts give the list one element type; the four widgets are of different classes and
        // the loop could not deduce it otherwise.
        for (QWidget *fixed : {static_cast<QWidget *>(w->de_delivery_from), static_cast<QWidget *>(w->de_delivery_to),
                               static_cast<QWidget *>(w->b_delivery_dates), static_cast<QWidget *>(w->chk_source)})
            EXPECT_FALSE(fixed->isEnabled()) << fixed->objectName().toStdString();
        fromQuery = w->QueryDocument();
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    ShowNavOnlineInvoiceImportDefault();
    ASSERT_TRUE(window.answered());
    // One entry for each of the four clicks on import.
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.at(0), QStringLiteral("\"Számlaszám\" vagy \"Számla kiállítás dátum\" megadása kötelező!"));
    EXPECT_TRUE(seen.at(1).endsWith(QStringLiteral("\" dátumparaméterek engedélyezett legnagyobb intervalluma 35 nap!")));
    EXPECT_TRUE(seen.at(1).contains(QStringLiteral("2023")));
    EXPECT_TRUE(seen.at(2).endsWith(QStringLiteral("35 nap!"))) << "a to-date alone counts from day zero";
    const QString job = lastArguments(QStringLiteral("execute_job"));
    EXPECT_TRUE(job.contains(QStringLiteral("\"api_function\":\"importInvoiceDigestData\""))) << job.toStdString();
    // Without an invoice number the query goes by parameters; the second window shows the other
    // type.
    EXPECT_TRUE(job.contains(QStringLiteral("\"queryType\":\"queryParams\""))) << job.toStdString();
    // Compared as one piece, so the order of the four values counts too, as does the absence of
    // anything between them, such as empty delivery dates.
    EXPECT_TRUE(job.contains(QStringLiteral("\"invoiceDirection\":\"OUTBOUND\",\"invoiceIssueDateFrom\":\"2023-03-01\","
                                            "\"invoiceIssueDateTo\":\"2023-04-04\",\"taxNumber\":\"23456789\"")))
        << job.toStdString();
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Import sikeresen befejeződött!")));
    // With a number the query asks for the invoice alone; opened from the query window the
    // delivery dates come along.
    OnModal<Tnav_online_invoice_import_invoice_data_frm> second([&](Tnav_online_invoice_import_invoice_data_frm *w) {
        // Taken with the number still filled in, so the type is the one for a single invoice.
        seen << JsonReadStr(w->QueryDocument(), QStringLiteral("queryType"));
        // Once the number is gone the query goes back to parameters, and the dates handed over
        // become visible in it.
        w->e_invoice_number->clear();
        const QVariant data = JsonReadVar(w->QueryDocument(), QStringLiteral("queryData"));
        // The query window's names differ from the ones used here: invoiceDeliveryGreaterThan
        // arrives as invoiceDeliveryFrom and invoiceDeliveryLessThan as invoiceDeliveryTo.
        seen << JsonReadStr(data, QStringLiteral("invoiceDeliveryFrom")) + QLatin1Char('/') +
                    JsonReadStr(data, QStringLiteral("invoiceDeliveryTo"));
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    // Built by hand in the form the query window hands over, with a number, one issue date and
    // both delivery dates.
    QVariant criteria;
    JsonNewObject(criteria);
    JsonPut(criteria, QStringLiteral("invoiceNumber"), QStringLiteral("ANK-2024/01873"));
    JsonPut(criteria, QStringLiteral("invoiceIssueDateFrom"), QStringLiteral("2024-03-01"));
    JsonPut(criteria, QStringLiteral("invoiceDeliveryGreaterThan"), QStringLiteral("2024-02-01"));
    JsonPut(criteria, QStringLiteral("invoiceDeliveryLessThan"), QStringLiteral("2024-02-29"));
    ShowNavOnlineInvoiceImport(criteria);
    // The four entries of the first window and two from the second.
    ASSERT_EQ(seen.size(), 6);
    EXPECT_EQ(seen.at(4), QStringLiteral("invoiceQuery"));
    EXPECT_EQ(seen.at(5), QStringLiteral("2024-02-01/2024-02-29"));
}
