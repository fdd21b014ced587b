// The repair order's job and item lists against the reference server: the keys, the double
// click and the popup menus act as the buttons; a job dragged onto another row takes that
// row's number on the server and the list follows, a drop beside the rows does nothing;
// labour and subcontractor lines show their own status texts; the job deadline sets the
// expected end of work; empty jobs are asked about. Without a screen: the status texts and
// the deadline that counts.

#include "workformfixture.h"

#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zdateedit.h"
#include "documents/output/bigquestion.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "repairorder/workform/uniformdiscount.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/core/joblistrules.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"
#include "shell/gridlayouts.h"
#include "parts/common/partsservices.h"
#include "shell/runslot.h"

#include <QAction>
#include <QFont>
#include <QRegularExpression>
#include <QTimeEdit>

using namespace workformtest;
using namespace qiro::repairorder;

namespace {

// The fixture adds small helpers to the shared suite. The tests drive a real window with mouse and
// keys through them and read the outcome from the window's datasets or straight from the server.
// The tests without a screen, further down, are plain TEST cases and do not use it.
class WorkformJobListsTest : public WorkformSuite
{
protected:
    // The base set-up comes first, then the module registers itself. A test that replaces a slot
    // does so in its own body, so its override is placed after this registration and lasts only as
    // long as the override object lives.
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // The point is the middle of the cell in column 1, in the coordinates of the viewport. Mouse
    // events must therefore go to the viewport and not to the grid, whose origin lies elsewhere
    // once there is a header. A row outside the model gives an invalid index and so no usable
    // point.
    static QPoint rowCentre(TZcxGridDBTableView *grid, int row)
    {
        return grid->visualRect(grid->model()->index(row, 1)).center();
    }

    // A real click rather than a call that sets the row, so the grid's own handling makes the row
    // current and the dataset and the item list follow it as they do for a user.
    static void clickRow(TZcxGridDBTableView *grid, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(grid, row));
    }

    // The order is read from the dataset behind the grid, record by record, without moving the
    // current record. If JOB_ID is not found the list stays empty, and the comparison in the test
    // fails instead of a null field being used.
    static QList<int> jobOrder(Tworkform_frm *w)
    {
        QList<int> ids;
        const TField *id = w->q_job->FindField(QStringLiteral("JOB_ID"));
        for (int r = 0; id && r < w->q_job->RecordCount(); ++r)
            ids << w->q_job->ValueAt(r, id).toInt();
        return ids;
    }
};

// The job editor and the division window are replaced by functions that only note what they were
// asked for. The order is opened twice, first to change and then to view, with the same
// replacements in force both times.
TEST_F(WorkformJobListsTest, KeysDoubleClickAndMenusActAsTheButtons)
{
    login();
    // The seeded jobs are numbered from the order: its number times ten plus the job's place, so
    // order 12891 with two jobs has 128911 and 128912. The SQL and the expected values in the
    // other tests rely on this, and the labour line of each job carries the same number as its
    // job.
    seedWorkform(12891, site(), 4, {4, 4}, 891);
    QList<int> edited;
    TSlotOverride<TRepairOrderNeighbours::EditWorkshopJobFn> editor(
        TRepairOrderNeighbours::EditWorkshopJobSlot(), [&](JobEditRequest &request) {
            // Returning false tells the window that nothing was changed in the editor. The number
            // is noted before that, so each way of opening the editor leaves one entry, in the
            // order of the actions.
            edited << request.jobId;
            return false;
        });
    int dividedOrder = 0;
    TSlotOverride norms(TRepairOrderNeighbours::OpenRepairOrderNormsSlot(),
                        [&](QWidget *, int id, int, const QString &, const QString &) { dividedOrder = id; });
    open(12891, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        // The second row is chosen on purpose: a key or menu that wrongly took the first job would
        // show up as 128911 in the list of edited jobs.
        clickRow(w->g_job, 1);
        ASSERT_EQ(WfField(w->q_job, "JOB_ID").toInt(), 128912);
        // These three actions and the menu's Modify further down must stay in this order, because
        // the expected list is compared by position. Insert asks for a new job, which reaches the
        // editor as job number 0.
        QTest::keyClick(w->g_job, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(w->g_job, Qt::Key_Insert);
        QTest::mouseDClick(w->g_job->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(w->g_job, 1));
        // The menu: Modify as the button, the division of the order's work.
        auto *modify = w->findChild<QAction *>(QStringLiteral("act_job_modify"));
        auto *divide = w->findChild<QAction *>(QStringLiteral("act_job_divide"));
        // An ASSERT inside the lambda leaves only the lambda, and the test body goes on after
        // open(). The values collected outside therefore start from something that fails the later
        // checks, such as an empty list or 0.
        ASSERT_TRUE(modify && divide);
        EXPECT_TRUE(modify->isVisible());
        EXPECT_FALSE(w->findChild<QAction *>(QStringLiteral("act_item_modify"))->isVisible())
            << "the item menu follows the item list";
        modify->trigger();
        ASSERT_TRUE(divide->isVisible());
        divide->trigger();
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(edited, (QList<int>{128912, 0, 128912, 128912})) << "Ctrl+Enter, Insert, double click, menu";
    EXPECT_EQ(dividedOrder, 12891);

    // Opened to view, the same keys open nothing.
    edited.clear();
    // The editor's replacement is still in place, so a key that opened the editor in a viewed
    // order would add to the list that has just been emptied.
    open(12891, false, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        clickRow(w->g_job, 0);
        QTest::keyClick(w->g_job, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(w->g_job, Qt::Key_Insert);
        EXPECT_FALSE(w->findChild<QAction *>(QStringLiteral("act_job_divide"))->isVisible());
    });
    EXPECT_TRUE(edited.isEmpty());
}

// The drag is made of single press, move and release events on the viewport. Both ends are
// checked: the order in the window's dataset and the numbers stored on the server.
TEST_F(WorkformJobListsTest, AJobDraggedOntoARowTakesItsNumber)
{
    login();
    // The extra statement gives the jobs the numbers 1, 2 and 3: 128921 - 128920 = 1, and so on.
    // The drag needs distinct starting numbers for the expected result to be definite.
    seedWorkform(12892, site(), 4, {4, 4, 4}, 892,
                 QStringLiteral("update job set job_item_no = job_id - 128920 where wkf_id = 12892"));
    open(12892, true, [&](Tworkform_frm *w) {
        // On a laptop screen the job list has room below its rows.
        w->resize(1366, 698);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        ASSERT_EQ(jobOrder(w), (QList<int>{128921, 128922, 128923}));
        QWidget *rows = w->g_job->viewport();
        // Beside the rows: nothing moves and nothing stays dragged.
        QTest::mousePress(rows, Qt::LeftButton, Qt::NoModifier, rowCentre(w->g_job, 0));
        // The move over another row is what makes a drag of the press. The release further down
        // that has no press and move before it must leave the list as it is.
        QTest::mouseMove(rows, rowCentre(w->g_job, 1));
        // This point is two pixels above the bottom edge of the viewport, so it lies below the
        // last row only while the list is taller than its three rows. The window size set above
        // provides for that.
        QTest::mouseRelease(rows, Qt::LeftButton, Qt::NoModifier, QPoint(5, rows->height() - 2));
        EXPECT_EQ(jobOrder(w), (QList<int>{128921, 128922, 128923}));
        // If the drop beside the rows had left the first job held, this release on the last row
        // would move it now. The unchanged order shows that the drag ended with the earlier
        // release.
        QTest::mouseRelease(rows, Qt::LeftButton, Qt::NoModifier, rowCentre(w->g_job, 2));
        EXPECT_EQ(jobOrder(w), (QList<int>{128921, 128922, 128923})) << "a release without a drag";
        // The first job onto the last row.
        QTest::mousePress(rows, Qt::LeftButton, Qt::NoModifier, rowCentre(w->g_job, 0));
        QTest::mouseMove(rows, rowCentre(w->g_job, 1));
        QTest::mouseRelease(rows, Qt::LeftButton, Qt::NoModifier, rowCentre(w->g_job, 2));
        EXPECT_EQ(jobOrder(w), (QList<int>{128922, 128923, 128921}));
        // The list is read again after the move, and the current record has to be found by job and
        // not by position: 128921 was in the first row and is now in the last.
        EXPECT_EQ(WfField(w->q_job, "JOB_ID").toInt(), 128921) << "the dragged job stays current";
    });
    ASSERT_TRUE(m_shown);
    // The numbers are listed by job, not by place in the list. The dragged 128921 took number 3,
    // and 128922 and 128923 moved up to 1 and 2, which reads as 3,1,2.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(job_item_no) from (select job_item_no from job "
                                         "where wkf_id = 12892 order by job_id)")),
              QStringLiteral("3,1,2"));
}

// One order carries three concerns, spread over its jobs: the first two jobs supply the status
// texts, the second the deadline that counts, and the third, left without items, the question
// about empty jobs.
TEST_F(WorkformJobListsTest, StatusTextsDeadlinesAndEmptyJobs)
{
    login();
    // The arrival time is fixed because the expected end of work is counted from it. With a date
    // of today the expected value below could not be a constant.
    seedWorkform(12893, site(), 4, {4, 4, 4}, 893,
                 QStringLiteral("update workform set arrdate = '2026-12-15 08:00:00' where wkf_id = 12893"));
    // A labour line in work with end status 2 has to read as divided, "Felosztva".
    serverSql(QStringLiteral("update work_item set wkstat_id = 4, endstatus = '2' where witem_id = 128931"));
    // Changing the item type to 4 turns the seeded labour line into subcontracted work, and in
    // status 6 that reads as ordered, "Megrendelve". The same status on a labour line would give a
    // different text.
    serverSql(QStringLiteral("update work_item set wkstat_id = 6, witype_id = 4 where witem_id = 128932"));
    // The second job's deadline counts: the third is larger but typed by hand.
    serverSql(QStringLiteral("update job set deadline_days = 1, deadline_hours = 0.25 where job_id = 128931"));
    // Days and hours are added as they stand, so this job counts 2.5 against 1.25 for the first.
    // From 15 December that leads to 17 December at 12:00, the value expected below; the
    // hand-typed 9 days of the third job must not be taken.
    serverSql(QStringLiteral("update job set deadline_days = 2, deadline_hours = 0.5 where job_id = 128932"));
    serverSql(QStringLiteral("update job set deadline_days = 9, deadline_manual = 'y' where job_id = 128933"));
    // The third job is empty.
    serverSql(QStringLiteral("delete from work_item where witem_id = 128933"));
    // (The demo site asks about empty jobs: "empty_job_manage" is 1.)
    dialogs.setDefaultAnswer(ModalResultOf(mbNo));
    QStringList statuses;
    int answered = 0;
    open(12893, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        EXPECT_EQ(WfDateTime(w->de_closedate, w->dtp_closedate),
                  QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
        // Only the first two rows are visited, since the third job has no item to read a status
        // from. Each click makes another job current, and the item dataset then holds that job's
        // lines.
        for (int row : {0, 1}) {
            w->PageControl1->setCurrentWidget(w->ts_jobs);
            clickRow(w->g_job, row);
            statuses << WfField(w->q_jobitem, "status_name").toString();
        }
        // Raising the status would ask about the empty job: Cancel stops it.
        choosertest::OnModal<Tbigqfrm> cancel([&](Tbigqfrm *q) {
            ++answered;
            QTest::mouseClick(q->ZButton3, Qt::LeftButton);
        });
        // The question is modal, so the call does not return until the dialog is answered. That is
        // why the answering object has to exist before the call. The third button gives false: the
        // status change must not go on.
        EXPECT_FALSE(w->ask_empty_jobs());
        choosertest::OnModal<Tbigqfrm> remove([&](Tbigqfrm *q) {
            ++answered;
            QTest::mouseClick(q->ZButton2, Qt::LeftButton);
        });
        // The second button lets the change go on, so the call returns true, and the choice is
        // kept in the window's state as mode 2.
        EXPECT_TRUE(w->ask_empty_jobs());
        EXPECT_EQ(w->State().emptyJobMode, 2) << "the empty jobs go";
    });
    ASSERT_TRUE(m_shown);
    // Two answers in all show that the question really came up both times. Without this count a
    // call that returned without asking could pass unnoticed.
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("Felosztva"), QStringLiteral("Megrendelve")}));
}

// Three jobs with different payers make the separate totals tell apart. Each has a labour line of
// 10000 net, so a sum put under the wrong payer shows as a wrong multiple of 10000.
TEST_F(WorkformJobListsTest, TheTotalsByPayerWithProfitAndTheUniformDiscount)
{
    login();
    dm->SetServiceLimits(30, 0);
    // A customer job with a part (cost 6000 at its register price) and labour; a warranty
    // job with labour; an own-account job with labour.
    seedWorkform(12894, site(), 4, {4, 4, 4}, 894);
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, storeprice) values (12894, "
                             "'T12894', 'Teszt alkatrész', 3000)"));
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_id, art_number, description, "
                             "quantity, price, discount, tax_rate, item_no, wkstat_id) values (128945, 128941, 1, "
                             "12894, 'T12894', 'Alkatrész', 2, 2500, 0, 27, 2, 2)"));
    // Pay type 3 makes the second job a warranty job and 6 makes the third an own-account job. The
    // first keeps its seeded type and stays the customer's.
    serverSql(QStringLiteral("update job set wptype_id = 3 where job_id = 128942"));
    serverSql(QStringLiteral("update job set wptype_id = 6 where job_id = 128943"));
    const QString rights = UserRights();
    // The rights are a text with a comma after each entry, so a further right is added at the end
    // with its own comma. The earlier text is kept to be put back.
    SetUserRights(rights + QStringLiteral("VIEW_SEVICE_MARGIN,"));
    // The number fields are looked up by name. A name that is not found gives -99999, a value no
    // total here can have, so the check fails with a readable number instead of a null pointer
    // being used.
    const auto value = [](Tworkform_frm *w, const char *name) {
        auto *edit = w->findChild<TZCustomNumEdit *>(QLatin1String(name));
        return edit ? edit->Value() : -99999.0;
    };
    bool red = false, blackLabour = false, profitShown = false;
    open(12894, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        profitShown = !w->p_wkf_profit->isHidden();
        // The customer's totals leave out the other two jobs: parts 2 x 2500 = 5000, labour 10000,
        // together 15000 net, and with 27 % VAT 15000 x 1.27 = 19050 gross.
        EXPECT_DOUBLE_EQ(value(w, "ne_parts_netto"), 5000);
        EXPECT_DOUBLE_EQ(value(w, "ne_lab_netto"), 10000);
        EXPECT_DOUBLE_EQ(value(w, "ne_sum_netto"), 15000);
        EXPECT_DOUBLE_EQ(value(w, "ne_sum_brutto_1"), 19050);
        EXPECT_DOUBLE_EQ(value(w, "ne_guar_lab"), 10000);
        EXPECT_DOUBLE_EQ(value(w, "ne_self_sum"), 10000);
        // The hours do not follow the payer split of the net totals above: the three jobs give 3,
        // one hour each.
        EXPECT_DOUBLE_EQ(value(w, "ne_sum_hours"), 3);
        // Parts: 5000 net less 6000 cost is a loss of 1000, -20 %.
        EXPECT_DOUBLE_EQ(value(w, "ne_part_cost"), 6000);
        EXPECT_DOUBLE_EQ(value(w, "ne_part_profit"), -1000);
        EXPECT_DOUBLE_EQ(value(w, "ne_part_margin"), -20);
        // The labour has no cost set against it, so its whole net value is profit and the margin
        // is 100 %.
        EXPECT_DOUBLE_EQ(value(w, "ne_lab_margin"), 100);
        EXPECT_DOUBLE_EQ(value(w, "ne_other_margin"), 0) << "no net, no division";
        // The total profit spans all payers: three labour lines of 10000 make 30000, and the loss
        // of 1000 on the parts leaves 29000.
        EXPECT_DOUBLE_EQ(value(w, "ne_profit_total"), 29000);
        red = w->findChild<TZCustomNumEdit *>(QStringLiteral("ne_part_profit"))->palette().color(QPalette::Text) ==
              QColor(Qt::red);
        blackLabour = w->findChild<TZCustomNumEdit *>(QStringLiteral("ne_lab_profit"))
                          ->palette()
                          .color(QPalette::Text) != QColor(Qt::red);
        // The uniform discount of the customer's job: 10 % on parts, 20 % on labour.
        clickRow(w->g_job, 0);
        // The discount goes to the current job, so the customer's row is clicked first.
        // Discounting another job would leave the customer's totals unchanged.
        ASSERT_TRUE(w->b_discount_job->isEnabled());
        // The dialog opens modally from the click below, so its answer is prepared beforehand. The
        // two percentages differ so that a mix-up of parts and labour would be seen.
        choosertest::OnModal<Twkf_deposit_frm> discount([](Twkf_deposit_frm *d) {
            d->ceServicePartDiscount->SetValue(10);
            d->ceServiceWorkDiscount->SetValue(20);
            QTest::mouseClick(d->bGlobalOK, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_discount_job, Qt::LeftButton);
        // The totals follow as soon as the dialog closes: 5000 less 10 % is 4500, and 10000 less
        // 20 % is 8000.
        EXPECT_DOUBLE_EQ(value(w, "ne_parts_netto"), 4500);
        EXPECT_DOUBLE_EQ(value(w, "ne_lab_netto"), 8000);
    });
    // The rights are put back before the first ASSERT after open(), because a failing ASSERT
    // leaves the test at once and the added right would stay for the tests that follow.
    SetUserRights(rights);
    ASSERT_TRUE(m_shown);
    EXPECT_TRUE(profitShown);
    EXPECT_TRUE(red) << "a negative profit is red";
    EXPECT_TRUE(blackLabour);
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(discount) from (select discount from work_item where "
                                         "job_id = 128941 order by witem_id)")),
              QStringLiteral("20,10"));
    EXPECT_EQ(serverValue(QStringLiteral("select discount from work_item where job_id = 128942")),
              QStringLiteral("0")) << "only the current job";
}

// Each switch is clicked as a user would click it, and its effect is noted inside the lambda. The
// checks follow after the window has closed and the rights are restored.
TEST_F(WorkformJobListsTest, ThePricingSwitchesOfTheOrder)
{
    login();
    seedWorkform(12895, site(), 4, {4}, 895);
    const QString rights = UserRights();
    SetUserRights(rights + QStringLiteral("RUST_FEE,"));
    // The parameter lives on the server and outlasts the test. The destructor sets it to 0 on
    // every way out, also when an ASSERT returns early.
    struct Restore
    {
        ~Restore() { serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'rust_fee_reason'")); }
    } restore;
    QStringList shown;
    bool rustRefused = false, contactRefused = false;
    double rustFee = -1;
    open(12895, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        // The contact's discount without a contact.
        QTest::mouseClick(w->chk_order_discount, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        contactRefused = !w->chk_order_discount->isChecked();
        // The urgency surcharge without its booking title is refused, with it shows its amount.
        ASSERT_TRUE(w->chk_rust_fee->isEnabled());
        QTest::mouseClick(w->chk_rust_fee, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        // A refusal has two marks: the box is unchecked again and the amount is still 0.
        rustRefused = !w->chk_rust_fee->isChecked() && w->e_rust_fee->Value() == 0;
        // The parameter is changed while the window is open, and the next click has to see it. A
        // value kept from the opening of the window would refuse the surcharge again.
        serverSql(QStringLiteral("update system_params set num_value = 5 where code = 'rust_fee_reason'"));
        QTest::mouseClick(w->chk_rust_fee, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        rustFee = w->e_rust_fee->Value();
        // The regular maintenance is written at once.
        w->chk_karbantartott->show();
        QTest::mouseClick(w->chk_karbantartott, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        // The window has not been saved at this point, so the value can only have come from the
        // click itself. The first click stores Y; the second sets the column back to NULL, which
        // coalesce turns into a dash.
        shown << serverValue(QStringLiteral("select coalesce(cus_card_number, '-') from workform where wkf_id = 12895"));
        QTest::mouseClick(w->chk_karbantartott, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        shown << serverValue(QStringLiteral("select coalesce(cus_card_number, '-') from workform where wkf_id = 12895"));
    });
    SetUserRights(rights);
    ASSERT_TRUE(m_shown);
    EXPECT_TRUE(contactRefused);
    // The text is only searched for the word for the contact person, so the rest of the message
    // may be worded differently.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("kapcsolattartó"))) << "the refusal is told";
    EXPECT_TRUE(rustRefused);
    EXPECT_DOUBLE_EQ(rustFee, 10);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Y"), QStringLiteral("-")}));
}

// What the two lists show of a job and its items, by their columns: the origin, job type,
// productive and norm time, fixed price and paying partner of the job; the code in bold,
// the unit, the list prices net and gross, the gross sale price summed under the items.
TEST_F(WorkformJobListsTest, TheListsShowWhatTheJobsAndItemsHold)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (128960, 'Munkafizető Teszt Kft.')"));
    seedWorkform(12896, site(), 4, {4}, 896,
                 QStringLiteral("update job set job_type_id = 1, fixed_price = 50000, pay_cus_id = 128960, "
                                "campaign_code = 'K-896' where job_id = 128961"));
    // This is the labour line. Its 1.5 hours differ from the 2.5 hours worked that are entered
    // next, so the job's norm time and productive time cannot be confused.
    serverSql(QStringLiteral("update work_item set quantity = 1.5 where witem_id = 128961"));
    serverSql(QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours) values "
                             "(128961, 1, 128961, '2026-12-15 08:00:00', '2026-12-15 10:30:00', 2.5)"));
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_number, description, quantity, "
                             "price, discount, tax_rate, item_no, wkstat_id, unit_id) values (128962, 128961, 1, "
                             "'T-896', 'Olajszűrő', 2, 1000, 10, 27, 2, 2, 2)"));
    QMap<QString, QString> job, part;
    bool codeBold = false, hiddenAsSaid = false;
    QString footer;
    open(12896, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        clickRow(w->g_job, 0);
        // The cells are collected by field name over all columns, hidden ones included, so values
        // that are not on screen can be checked too. If two columns had the same field, the later
        // one would remain in the map.
        const auto cells = [](TZcxGridDBTableView *grid, int row, QMap<QString, QString> &out) {
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                out.insert(grid->GetColumn(c)->FieldName(), grid->model()->index(row, c).data().toString());
        };
        cells(w->g_job, 0, job);
        const TField *id = w->q_jobitem->FindField(QStringLiteral("WITEM_ID"));
        int partRow = -1;
        // The part is found by its number instead of by an assumed position. The record's row is
        // then used as the grid's row, which holds while the grid shows the records in dataset
        // order.
        for (int r = 0; id && r < w->q_jobitem->RecordCount(); ++r)
            if (w->q_jobitem->ValueAt(r, id).toInt() == 128962)
                partRow = r;
        ASSERT_GE(partRow, 0);
        cells(w->g_jobitem, partRow, part);
        const int code = FindGridColumnIndex(w->g_jobitem, QStringLiteral("grid_art_number"));
        codeBold = w->g_jobitem->model()->index(partRow, code).data(Qt::FontRole).value<QFont>().bold();
        // The flag turns true only here and is then narrowed column by column. If the lambda ends
        // earlier it stays false and the check at the end fails.
        hiddenAsSaid = true;
        for (const char *field : {"discount_ne_price", "discount_brutto", "ne_storeprice", "netto_value"})
            hiddenAsSaid = hiddenAsSaid &&
                           !w->g_jobitem->GetColumn(FindGridColumnIndex(w->g_jobitem, QLatin1String(field)))->Visible();
        // The footer has to be read while the window is open, since it belongs to the grid and not
        // to the data.
        footer = w->g_jobitem->FooterText(FindGridColumnIndex(w->g_jobitem, QStringLiteral("brutto_value")));
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    // Makes a number of a formatted cell: spaces and no-break spaces go, and the decimal comma
    // becomes a point, so "2 286,00" gives 2286. A text that is not a number gives 0.
    const auto number = [](const QString &text) {
        return QString(text).remove(QRegularExpression(QStringLiteral("[\\s\\x{00a0}]"))).replace(u',', u'.').toDouble();
    };
    EXPECT_EQ(job.value(QStringLiteral("ORIGNNAME")), QStringLiteral("Felvett munka"));
    EXPECT_EQ(job.value(QStringLiteral("JOBTYPENAME")), QStringLiteral("Szerviz"));
    EXPECT_EQ(job.value(QStringLiteral("pay_cus_name")), QStringLiteral("Munkafizető Teszt Kft."));
    EXPECT_EQ(job.value(QStringLiteral("campaign_code")), QStringLiteral("K-896"));
    EXPECT_DOUBLE_EQ(number(job.value(QStringLiteral("prod_time"))), 2.5);
    EXPECT_DOUBLE_EQ(number(job.value(QStringLiteral("labour_time"))), 1.5) << "the job's labour hours";
    EXPECT_DOUBLE_EQ(number(job.value(QStringLiteral("FIXED_PRICE"))), 50000);
    EXPECT_EQ(part.value(QStringLiteral("grid_art_number")), QStringLiteral("T-896"));
    // The part's prices build on each other: list price 1000 net and 1270 gross; less 10 % it is
    // 900 net and 1143 gross; two pieces make 2286.
    EXPECT_DOUBLE_EQ(number(part.value(QStringLiteral("SHOW_PRICE"))), 1000);
    EXPECT_DOUBLE_EQ(number(part.value(QStringLiteral("BRUTTO"))), 1270);
    EXPECT_DOUBLE_EQ(number(part.value(QStringLiteral("discount_ne_price"))), 900);
    EXPECT_DOUBLE_EQ(number(part.value(QStringLiteral("discount_brutto"))), 1143);
    EXPECT_DOUBLE_EQ(number(part.value(QStringLiteral("brutto_value"))), 2286);
    EXPECT_FALSE(part.value(QStringLiteral("SHOW_UNITNAME")).isEmpty());
    EXPECT_TRUE(codeBold);
    EXPECT_TRUE(hiddenAsSaid);
    // The footer adds the labour to the part: 1.5 hours at 12700 gross are 19050, and with 2286
    // that is 21336.
    EXPECT_DOUBLE_EQ(number(footer), 2286 + 1.5 * 12700) << footer.toStdString();
}

// Each line's unit reads as the unit register names it: the labour line in the demo's labour
// unit (the hour, "óra") as the part line in its litre.
TEST_F(WorkformJobListsTest, TheItemListNamesEachLinesUnitFromTheUnitRegister)
{
    login();
    // The labour unit is taken from the system parameters and not written here as a number. The
    // check that follows stops the test early if the register does not call it "óra", so a
    // different demo setting is not mistaken for a fault of the list.
    const QString labourUnit =
        serverValue(QStringLiteral("select num_value from system_params where code = 'def_lab_unit'"));
    ASSERT_EQ(serverValue(QStringLiteral("select paramsname('ART_UNIT', 1, %1) from dual").arg(labourUnit)),
              QStringLiteral("óra"));
    seedWorkform(12898, site(), 4, {4}, 898);
    serverSql(QStringLiteral("update work_item set unit_id = %1 where witem_id = 128981").arg(labourUnit));
    serverSql(QStringLiteral(
        "insert into work_item (witem_id, job_id, witype_id, art_number, description, quantity, "
        "price, discount, tax_rate, item_no, wkstat_id, unit_id) values (128982, 128981, 1, "
        "'T-898', 'Fékfolyadék', 1, 3000, 0, 27, 2, 2, 2)"));
    QString labour, part;
    open(12898, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        clickRow(w->g_job, 0);
        const TField *id = w->q_jobitem->FindField(QStringLiteral("WITEM_ID"));
        const int unit = FindGridColumnIndex(w->g_jobitem, QStringLiteral("SHOW_UNITNAME"));
        ASSERT_GE(unit, 0);
        // The conditional picks the variable that is written to. Any line other than the labour
        // line goes to the part, which is clear only because the job has exactly these two lines.
        for (int r = 0; id && r < w->q_jobitem->RecordCount(); ++r)
            (w->q_jobitem->ValueAt(r, id).toInt() == 128981 ? labour : part) =
                w->g_jobitem->CellText(r, unit);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(labour, QStringLiteral("óra"));
    EXPECT_EQ(part, QStringLiteral("liter"));
}

// The item list's prices read as every other figure of the program: the labour at 18 000
// an hour shows its gross list price "22 860", not "22860"; two parts at 10 000 their net
// and gross list prices and their gross sale value with their thousands grouped.
TEST_F(WorkformJobListsTest, TheItemListsPricesShowTheirThousandsGrouped)
{
    login();
    seedWorkform(12897, site(), 4, {4}, 897);
    // Only the price is changed, so the line stays at one hour: 18000 x 1.27 = 22860 gross.
    serverSql(QStringLiteral("update work_item set price = 18000 where witem_id = 128971"));
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_number, description, quantity, "
                             "price, discount, tax_rate, item_no, wkstat_id, unit_id) values (128972, 128971, 1, "
                             "'T-897', 'Fékbetét', 2, 10000, 0, 27, 2, 2, 2)"));
    QMap<QString, QString> labour, part;
    open(12897, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        clickRow(w->g_job, 0);
        const TField *id = w->q_jobitem->FindField(QStringLiteral("WITEM_ID"));
        for (int r = 0; id && r < w->q_jobitem->RecordCount(); ++r) {
            // The reference chooses the map for this row, and the loop below fills it with the
            // texts as the grid displays them. The formatting is what is tested here, so the raw
            // field values would not do.
            QMap<QString, QString> &cells = w->q_jobitem->ValueAt(r, id).toInt() == 128971 ? labour : part;
            for (int c = 0; c < w->g_jobitem->model()->columnCount(); ++c)
                cells.insert(w->g_jobitem->GetColumn(c)->FieldName(), w->g_jobitem->CellText(r, c));
        }
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    // Any kind of space, also the no-break and the narrow one, becomes a plain space. The
    // separator is kept, unlike in a conversion to a number, because a missing one is the very
    // thing to be found. The loop below then drops decimals only if they are all zeros, so "25
    // 400,50" would still fail.
    const auto grouped = [](const QString &text) {
        return QString(text).replace(QRegularExpression(QStringLiteral("[\\s\\x{00a0}\\x{202f}]")), QStringLiteral(" "));
    };
    const struct
    {
        // The rows refer to the maps filled above and do not copy them, so the table has to come
        // after open() and both maps must outlive it.
        const QMap<QString, QString> &row;
        const char *field, *shows;
    } cases[] = {
        {labour, "SHOW_PRICE", "18 000"},
        {labour, "BRUTTO", "22 860"},
        {part, "SHOW_PRICE", "10 000"},
        {part, "BRUTTO", "12 700"},
        {part, "brutto_value", "25 400"},
    };
    // Whole amounts may show their decimals ("25 400,00").
    for (const auto &c : cases)
        EXPECT_EQ(grouped(c.row.value(QLatin1String(c.field))).remove(QRegularExpression(QStringLiteral(",0+$"))),
                  QString::fromLatin1(c.shows))
            << c.field;
}

// The rule is a plain function that is handed its texts from outside, so neither a window nor a
// server is needed.
TEST(WorkformJobListRules, WorkItemStatusTexts)
{
    // Stands in for the text table by returning the number in angle brackets. The cases thus name
    // which text is chosen, whatever the language, while the status's own name passes through in
    // plain words.
    const auto text = [](int id) { return QStringLiteral("<%1>").arg(id); };
    const struct
    {
        // The fields are, in order, whether the line is a part, its item type, its status, its end
        // status and the name of the status. The flag matters by itself: type 1 in status 4 gives
        // the waiting text with it and the plain status name without it.
        TItemStatusInput in;
        QString result;
    } cases[] = {
        // Labour in work: its division.
        {{false, 2, 4, QString(), QStringLiteral("Munkában")}, QStringLiteral("<1004587>")},
        {{false, 2, 5, QStringLiteral("1"), QStringLiteral("Munkában")}, QStringLiteral("<1004588>")},
        {{false, 2, 8, QStringLiteral("2"), QStringLiteral("Kész")}, QStringLiteral("<1004589>")},
        // Subcontracted work: ordered, received, divided.
        {{false, 4, 6, QString(), QStringLiteral("x")}, QStringLiteral("<1004946>")},
        {{false, 4, 8, QStringLiteral("1"), QStringLiteral("x")}, QStringLiteral("<1004589>, <1004947>")},
        {{false, 9, 5, QString(), QStringLiteral(" Folyik ")}, QStringLiteral("Folyik")},
        // Outside work, and other lines: the status's name, with a long end status.
        {{false, 2, 2, QStringLiteral("1"), QStringLiteral("Ajánlat")}, QStringLiteral("Ajánlat: <1004588>")},
        {{false, 1, 4, QString(), QStringLiteral("Munkában")}, QStringLiteral("Munkában")},
        // Parts: waiting for issue while in work.
        {{true, 1, 4, QString(), QStringLiteral("Munkában")}, QStringLiteral("<1005454>")},
        {{true, 1, 9, QStringLiteral("AB"), QStringLiteral("Kész")}, QStringLiteral("Kész: AB")},
        {{true, 8, 4, QString(), QStringLiteral("Munkában")}, QStringLiteral("Munkában")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WorkItemStatusText(c.in, text), c.result) << c.in.itemType << "/" << c.in.status;
}

// Each entry holds days, hours and whether the deadline was typed by hand. The result is the index
// of the row that counts, or -1 when none does.
TEST(WorkformJobListRules, TheDeadlineThatCounts)
{
    EXPECT_EQ(DeadlineJobRow({}), -1);
    // The sums are 1 + 2.5 and 3 + 0.5, both 3.5. A later row has to be strictly larger to win, so
    // the result does not depend on which of the equal rows has more days.
    EXPECT_EQ(DeadlineJobRow({{1, 2.5, false}, {3, 0.5, false}}), 0) << "an equal sum keeps the earlier row";
    EXPECT_EQ(DeadlineJobRow({{1, 0, false}, {1, 0.25, false}}), 1);
    EXPECT_EQ(DeadlineJobRow({{9, 0, true}, {1, 0, false}}), 1) << "a deadline typed by hand does not count";
    EXPECT_EQ(DeadlineJobRow({{9, 0, true}}), -1);
}

// The jobs still to divide: the button of the current job's pay type answers Enter; the
// guarantee button is offered for a guarantee job of an order that uses the warranty sheet,
// and never while the order is only viewed. After the parts issue the issued parts' gross
// value is read again.
TEST_F(WorkformJobListsTest, TheJobsToDivideChooseTheirPayersButton)
{
    login();
    // The order itself gets pay type 3, so it counts as a guarantee order, while its jobs get
    // different types below. The button must follow the current job and not the order.
    seedWorkform(13580, site(), 4, {4, 4}, 580,
                 QStringLiteral("update workform set wptype_id = 3 where wkf_id = 13580"));
    serverSql(QStringLiteral("update job set wptype_id = 1 where job_id = 135801"));
    serverSql(QStringLiteral("update job set wptype_id = 3 where job_id = 135802"));
    // A part of the first job, 2 pieces at 1000 net, 27 % VAT, that the parts issue hands out.
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, kiadott, "
                             "price, discount, tax_rate, item_no, wkstat_id) values (135803, 135801, 1, "
                             "'Olajszűrő', 2, 0, 1000, 0, 27, 2, 2)"));
    // Takes the place of the parts issue: it writes two issued pieces on the server only and
    // reports success. The window can show the new amount only by reading it again.
    TSlotOverride<TPartsServices::OpenWorkformPartsMoveFn> issue(
        TPartsServices::OpenWorkformPartsMoveSlot(), [](TWorkformPartsMoveArgs &) {
            serverSql(QStringLiteral("update work_item set kiadott = 2 where witem_id = 135803"));
            return true;
        });
    struct Seen
    {
        bool customerDefault = false, guaranteeDefault = false, guaranteeEnabled = false;
    };
    // The pass that changes the order comes first. The issue it makes stays on the server, so the
    // viewing pass starts with the part already issued.
    for (bool modify : {true, false}) {
        SCOPED_TRACE(modify ? "modify" : "view");
        Seen opened, first, second;
        int rows = 0;
        double issuedBefore = -1, issued = -1;
        open(13580, modify, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            // The amount is read right after opening, before any page is chosen, and 0 is expected
            // here in both passes.
            issuedBefore = w->ne_parts_voucher_brutto->Value();
            if (modify) {
                w->PageControl1->setCurrentWidget(w->ts_jobs);
                // Events still waiting after the change of page are handled before the button's
                // state is looked at.
                QCoreApplication::processEvents();
                ASSERT_TRUE(w->btn_workmove->isEnabled());
                QTest::mouseClick(w->btn_workmove, Qt::LeftButton);
                issued = w->ne_parts_voucher_brutto->Value();
            }
            w->PageControl1->setCurrentWidget(w->ts_toinvoice);
            QCoreApplication::processEvents();
            rows = w->q_jobstodivide->RecordCount();
            ASSERT_EQ(rows, 2) << dialogs.messages().join(u'|').toStdString();
            // Clicks a row and takes the state of the buttons at once, so that each result belongs
            // to the row that was just chosen.
            const auto seen = [w](int row) {
                TZcxGridDBTableView *grid = w->gd_jobstodivide;
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  grid->visualRect(grid->model()->index(row, 1)).center());
                return Seen{w->btn_custpay->isDefault(), w->btn_guarpay->isDefault(), w->btn_guarpay->isEnabled()};
            };
            // As the list was read: its first job's button.
            opened = Seen{w->btn_custpay->isDefault(), w->btn_guarpay->isDefault(), w->btn_guarpay->isEnabled()};
            // The second row is clicked before the first. Clicking the first then is a real change
            // of job, and the buttons have to turn back from the guarantee to the customer.
            second = seen(1);
            first = seen(0);
        });
        ASSERT_TRUE(m_shown);
        EXPECT_DOUBLE_EQ(issuedBefore, 0);
        if (modify) {
            // Two pieces at 1000 net with 27 % VAT: 2 x 1270 = 2540.
            EXPECT_DOUBLE_EQ(issued, 2540) << "read again after the parts issue";
        }
        // The state found without any click has to match the state after clicking the first row,
        // so the buttons are set when the list is read and not only when the row changes.
        EXPECT_EQ(opened.customerDefault, first.customerDefault);
        EXPECT_EQ(opened.guaranteeEnabled, first.guaranteeEnabled);
        EXPECT_TRUE(first.customerDefault);
        EXPECT_FALSE(first.guaranteeDefault);
        EXPECT_FALSE(first.guaranteeEnabled) << "a customer's job is not the guarantee's";
        EXPECT_FALSE(second.customerDefault);
        EXPECT_TRUE(second.guaranteeDefault);
        // The second job makes the guarantee button the default in both passes, but the button can
        // be used only while the order is being changed.
        EXPECT_EQ(second.guaranteeEnabled, modify);
    }
}

// The rule behind the buttons, without a window. Default kind 0 means that no payer button answers
// Enter, and this does not depend on whether the guarantee button is offered.
TEST(WorkformJobListRules, TheButtonsBesideTheJobsToDivide)
{
    // The cases differ in the two pay types and three flags; modify is true unless a case says
    // otherwise, and the list has rows. The empty list is tried separately at the end.
    const auto in = [](int jobPay, int orderPay, bool warranty, bool warrantyCustomer, bool ownAccount,
                       bool modify = true) {
        TDivideButtonsInput i;
        i.modify = modify;
        i.listHasRows = true;
        i.jobPayType = jobPay;
        i.workOrderPayType = orderPay;
        i.warrantyInUse = warranty;
        i.warrantyCustomerInUse = warrantyCustomer;
        i.ownAccountVouchers = ownAccount;
        return i;
    };
    const struct
    {
        TDivideButtonsInput in;
        int defaultKind;
        bool guarantee, ownAccount;
    } cases[] = {
        {in(1, 1, false, false, false), 1, false, false},
        {in(2, 1, false, false, false), 2, false, false},
        {in(3, 1, true, false, false), 3, true, false},
        // A warranty-customer job goes to the guarantee button only where a warranty sheet is used.
        {in(10, 1, false, false, false), 0, false, false},
        {in(10, 1, false, true, false), 0, true, false},
        {in(4, 1, false, false, false), 4, false, false},
        // The own-account voucher: by the order's pay type or by its prefix, never for liability.
        {in(1, 6, false, false, false), 1, false, true},
        {in(11, 1, false, false, true), 11, false, true},
        {in(5, 6, false, false, true), 5, false, false},
        {in(6, 1, false, false, false), 0, false, false},
        // Viewed only: the default button still follows, nothing is offered.
        {in(3, 6, true, true, true, false), 3, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "job " << c.in.jobPayType << ", order " << c.in.workOrderPayType);
        const TDivideButtons b = JobsToDivideButtons(c.in);
        // Visible and offered are different things: with rows in the list the payer buttons show
        // in every case here, even in the viewed order where nothing may be used.
        EXPECT_TRUE(b.payerButtonsVisible);
        EXPECT_EQ(b.defaultKind, c.defaultKind);
        EXPECT_EQ(b.guarantee, c.guarantee);
        EXPECT_EQ(b.ownAccount, c.ownAccount);
    }
    // The same input as the viewed case but open to changes, so everything would be offered if
    // there were a job. Without rows the buttons are hidden and there is no default either.
    TDivideButtonsInput empty = in(3, 6, true, true, true);
    empty.listHasRows = false;
    const TDivideButtons none = JobsToDivideButtons(empty);
    EXPECT_FALSE(none.payerButtonsVisible);
    EXPECT_EQ(none.defaultKind, 0);
    EXPECT_FALSE(none.guarantee || none.ownAccount);
}

// Modify and Delete of the jobs, and of the items while their list has the focus, by the
// order's status, the job's and the item's state.
TEST(WorkformJobListRules, ModifyAndDeleteFollowTheJobAndTheItem)
{
    // An open order with one job of origin 3 and, unless a case says otherwise, no items in work
    // and no job being edited. The focus is left at its default, which the item cases turn off.
    const auto job = [](int status, int jobStatus, int inWork = 0, int activeJob = 0) {
        TListButtonsInput i;
        i.modify = true;
        i.status = status;
        i.jobRows = true;
        i.jobId = 43250;
        i.jobStatus = jobStatus;
        i.jobOrigin = 3;
        i.itemsInWork = inWork;
        i.activeJobId = activeJob;
        return i;
    };
    // Builds on the job case with the order in status 2 and moves the focus away from the job
    // list, so the answer concerns the item. Line number 1 marks an ordinary line; the overhead
    // case sets 0.
    const auto item = [&job](int itemType, int itemStatus, int jobStatus = 2, int origin = 3) {
        TListButtonsInput i = job(2, jobStatus);
        i.jobGridFocused = false;
        i.itemRows = true;
        i.jobOrigin = origin;
        i.item.itemType = itemType;
        i.item.status = itemStatus;
        i.item.itemNo = 1;
        return i;
    };
    TListButtonsInput viewed = job(2, 2);
    viewed.modify = false;
    TListButtonsInput overhead = item(1, 2);
    overhead.item.itemNo = 0;
    overhead.item.onOverheadBook = true;
    TListButtonsInput invoiced = item(2, 2);
    // A number in tempId marks the line as taken onto a draft invoice. It can still be modified
    // but no longer deleted.
    invoiced.item.tempId = 43251;
    TListButtonsInput completed = item(1, 2);
    // The status stays 2 here, so it is the issued quantity alone that forbids the deletion.
    completed.item.issued = 1;
    // Origin 1 would by itself not be the origin 3 of the other lines. With the campaign mark the
    // line may be changed and deleted, while the line of origin 2 without the mark may only be
    // modified.
    TListButtonsInput campaign = item(2, 2, 2, 1);
    campaign.campaignItem = true;
    TListButtonsInput changePart = item(1, 2);
    // The mark on the line and the setting for automatic change parts are both on; together they
    // close the line to both buttons.
    changePart.item.changePart = true;
    changePart.autoChangePart = true;
    const struct
    {
        const char *name;
        TListButtonsInput in;
        bool modify, remove;
    } cases[] = {
        {"open job", job(2, 2), true, true},
        {"order viewed", viewed, false, false},
        {"order closed", job(9, 2), false, false},
        {"job closed", job(8, 9), false, false},
        {"job 16", job(8, 16), true, true},
        {"job at work, items in work", job(2, 4, 1), true, false},
        {"job at work, none in work", job(2, 5, 0), true, true},
        {"job under its editor", job(2, 2, 0, 43252), false, true},
        {"labour", item(2, 2), true, true},
        {"labour of a finished job", item(2, 2, 6), false, false},
        {"part issued", item(1, 8), true, false},
        {"part completed", completed, true, false},
        {"subcontract received", item(4, 6, 7), false, false},
        {"subcontract ordered", item(4, 4, 7), true, false},
        {"overhead line", overhead, false, false},
        {"on a draft invoice", invoiced, true, false},
        {"other origin", item(2, 2, 2, 2), true, false},
        {"campaign line", campaign, true, true},
        {"change part", changePart, false, false},
    };
    // The case's name is added to the message of a failure, since the two booleans would not tell
    // which line of the table was wrong.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TListButtons b = ListButtons(c.in);
        EXPECT_EQ(b.modify, c.modify);
        EXPECT_EQ(b.remove, c.remove);
    }
}

// "Bevásárló lista import" puts a list on a new job of an order still open, or on the
// current job where buyer orders may be taken over; never on an order only viewed or unsaved.
TEST(WorkformJobListRules, TheShoppingListImportNeedsASavedOrderBeingChanged)
{
    // Without a current job the order's status decides: 8 still lets a new job be made, 9 in the
    // next line does not.
    EXPECT_TRUE(ShoppingListImportEnabled(true, 43260, 0, 8, false));
    EXPECT_FALSE(ShoppingListImportEnabled(true, 43260, 0, 9, false));
    // With a current job the last argument decides and not the status: it is accepted in status 9
    // with the flag, and refused in the next line in status 2 without it.
    EXPECT_TRUE(ShoppingListImportEnabled(true, 43260, 432601, 9, true));
    EXPECT_FALSE(ShoppingListImportEnabled(true, 43260, 432601, 2, false));
    EXPECT_FALSE(ShoppingListImportEnabled(false, 43260, 0, 2, false));
    // Order number 0 stands for an order that has not been saved yet, so there is nothing the list
    // could be attached to, although the status would allow it.
    EXPECT_FALSE(ShoppingListImportEnabled(true, 0, 0, 2, false));
}

} // namespace
