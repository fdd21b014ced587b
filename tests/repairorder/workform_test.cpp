// The repair-order window against the reference server: an existing repair order opened
// to modify (shown with its head, vehicle, customers and jobs, locked while open and
// unlocked on closing) and to view (no lock, no status step); the refusals of the opening
// (no right, another site's order, an open parts issue, a lock another user holds); a
// repair order without a number dropped on closing; the status steps up and down with
// their refusals; deleting jobs and work items with the server's refusals; and the
// opener's argument forms.

#include "workformfixture.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformopeners.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "vehicles/register/vhcform.h"

#include <QTabWidget>

using namespace workformtest;
using choosertest::OnModal;
using qiro::repairorder::WfField;

namespace {

// The cases' own layer over the shared suite: it registers the repair order module and adds a
// reader of the stored status. The cases seed an order under an id of their own, open it through
// open() with a callback that works on the live window, and then check the server's tables once
// the window has gone.
class WorkformWindowTest : public WorkformSuite
{
protected:
    // The suite's own set-up runs first and the module is registered on top of it. Login is left
    // to the cases, because they need different users: the default one, the administrator, or one
    // without the rights.
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // Reads the status the server has stored, as text, hence the comparisons with strings. It is
    // independent of State().status, which is what the window believes. The cases compare both, so
    // a step that changes one side alone is noticed. A write to wkstat_id shows up here too, as
    // the case that sets it to 10 relies on.
    static QString status(int id)
    {
        return serverValue(QStringLiteral("select status from workform where wkf_id = %1").arg(id));
    }

};

// The lock is counted twice: inside the callback, while the window is up, and again after open()
// has returned. The first must be 1 and the second 0, so both a missing lock and one left behind
// make the case fail.
TEST_F(WorkformWindowTest, AnExistingRepairOrderOpensToModifyUnderALockReleasedOnClosing)
{
    login();
    // The list in braces gives the jobs' statuses, one job per entry, so {4, 4} makes two jobs.
    // Job ids are the order's id followed by a running digit (12512 has 125121 and 125122), and
    // the first job's item carries the same number; later statements rely on this.
    seedWorkform(12501, site(), 4, {4, 4});
    // Paid for and owned by the demo's fleet partner.
    serverSql(QStringLiteral("update workform set payer = %1, owner = %1 where wkf_id = 12501")
                  .arg(dunakanyarId()));
    // Starts at a value no count can have, so a callback that never ran fails the check below
    // instead of passing by accident.
    int locksWhileOpen = -1;
    open(12501, true, [&](Tworkform_frm *w) {
        locksWhileOpen = lockCount(12501);
        EXPECT_EQ(w->e_wkf_number->text(), QStringLiteral("MU-2026/000001"));
        EXPECT_EQ(w->e_status->text(), QStringLiteral("Jármű beérkezett"));
        EXPECT_EQ(w->eb_lic_plate_num->text(), QStringLiteral("KLM-204"));
        EXPECT_EQ(w->eb_vin->text(), QStringLiteral("WF0XXXGCDX9876543"));
        EXPECT_TRUE(w->ce_payer->text().contains(QStringLiteral("Dunakanyar Flotta Kft.")))
            << w->ce_payer->text().toStdString();
        EXPECT_EQ(w->mCustomerMemo->toPlainText(), QStringLiteral("Teszt panasz 12501"));
        // Status 4 without a temporary invoice opens on the jobs.
        EXPECT_EQ(w->PageControl1->currentWidget(), w->ts_jobs);
        ASSERT_TRUE(w->q_job->Active());
        EXPECT_EQ(w->q_job->RecordCount(), 2);
        EXPECT_EQ(w->g_job->RowCount(), 2);
        // The item list follows the current job: the order has two jobs, but just the items of the
        // one the cursor stands on are counted.
        EXPECT_EQ(w->q_jobitem->RecordCount(), 1) << "the current job's items";
        EXPECT_TRUE(w->b_stat_up->isEnabled());
        EXPECT_TRUE(w->b_ok1->isEnabled());
        EXPECT_TRUE(w->btn_workmove->isEnabled());
        EXPECT_FALSE(w->btn_from_adv->isEnabled());
    });
    // Checked outside the callback because an ASSERT in a lambda leaves the lambda alone, and a
    // window that never opened would skip all the checks in it. The collected messages then say
    // why the opening failed.
    EXPECT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(locksWhileOpen, 1);
    EXPECT_EQ(lockCount(12501), 0);
}

// A command the order's status keeps disabled says why in its tooltip, naming the status;
// a command enabled, or disabled for another reason, has no such tip.
TEST_F(WorkformWindowTest, ACommandTheStatusDisablesSaysWhyInItsTooltip)
{
    login();
    // One order for each of three statuses, with the part of the tooltip expected on each of four
    // buttons. At status 2 the order has not arrived, at 4 everything is without a tip, and at 8
    // the work is done, so the same button must name a different current status in the first and
    // last rows.
    const struct
    {
        int id, status;
        const char *workmove, *print, *bills, *gatherer; // tooltip parts, "" for none
    } cases[] = {
        {12591, 2, "\"Jármű beérkezett\" státuszú munkalapon lehetséges, a munkalap most \"Folyamatban\"",
         "\"Folyamatban\" státuszban még nem nyomtatható", "", "most \"Folyamatban\""},
        {12592, 4, "", "", "", ""},
        {12593, 8, "a munkalap most \"Munka kész\"", "", "", "most \"Munka kész\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        seedWorkform(c.id, site(), c.status, {c.status}, c.id);
        // Tips and states are copied out as text because the buttons belong to the window and are
        // read after it has closed.
        QStringList tips, enabled;
        open(c.id, true, [&](Tworkform_frm *w) {
            // The order of the buttons here must match the order in wanted[] below, since the two
            // are paired by index alone.
            for (TZButton *b : {w->btn_workmove, w->b_print, w->btn_szamlaz, w->btn_gatherer}) {
                tips << b->toolTip();
                enabled << (b->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
            }
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        // Guards the indexing below: with fewer than four entries tips[i] would run past the end.
        ASSERT_EQ(tips.size(), 4);
        const char *wanted[] = {c.workmove, c.print, c.bills, c.gatherer};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // For an empty entry the tooltip must be empty, but the button's state is left
            // unchecked, as it may be disabled for a reason other than the status. At status 2
            // this is the case of btn_szamlaz.
            if (!*wanted[i]) {
                EXPECT_TRUE(tips[i].isEmpty()) << tips[i].toStdString();
                continue;
            }
            // A tip that gives a reason is valid on a disabled button alone, so the state is
            // checked together with the text.
            EXPECT_EQ(enabled[i], QStringLiteral("off"));
            EXPECT_TRUE(tips[i].contains(QString::fromUtf8(wanted[i]))) << tips[i].toStdString();
        }
    }
}

// The same status 4 that offers the step up when opened to modify offers neither step here, so it
// is the view mode, not the status, that takes the commands away.
TEST_F(WorkformWindowTest, ToViewNothingIsLockedAndNoStatusStepIsOffered)
{
    // The administrator only looks at repair orders.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedWorkform(12502, site(), 4, {4});
    int locksWhileOpen = -1;
    open(12502, false, [&](Tworkform_frm *w) {
        // Counted while the window is open; after closing, a lock wrongly taken and then released
        // would look the same as none.
        locksWhileOpen = lockCount(12502);
        EXPECT_FALSE(w->b_stat_up->isEnabled());
        EXPECT_FALSE(w->b_stat_down->isEnabled());
        EXPECT_FALSE(w->b_ok1->isEnabled());
        EXPECT_FALSE(w->btn_new->isEnabled());
        EXPECT_TRUE(w->ce_payer->SoftDisabled());
    });
    EXPECT_TRUE(m_shown);
    EXPECT_EQ(locksWhileOpen, 0);
}

// Three refusals in one case: another site's order, an open parts issue, and a lock held by
// someone else. The first two need no answer from the user, while the third depends on one and is
// therefore played separately after the loop.
TEST_F(WorkformWindowTest, TheOpeningRefusesAndLeavesNothingLocked)
{
    login();
    seedWorkform(12503, otherSite(), 4, {4}, 1);
    seedWorkform(12504, site(), 4, {4}, 2,
                 QStringLiteral("update workform set open_workmove = 'y' where wkf_id = 12504"));
    seedWorkform(12505, site(), 4, {4}, 3);
    const struct
    {
        int id;
        const char *message;
        bool window;
    } cases[] = {{12503, "nem ehhez a telephelyhez tartozik", true},
                 {12504, "alkatrész kiadása nyitott", false}};
    for (const auto &c : cases) {
        // The recorded dialogs pile up over the rounds, so the count before the opening is kept.
        // Without it the second round could be satisfied by the message of the first.
        const int before = int(dialogs.records().size());
        // Starts at -1 so that the 0 expected below proves that open() has written to it.
        int after = -1;
        // No callback is passed as no window should come up. m_shown is checked on its own,
        // because it also reports a window opened without a callback, as the case of the order
        // without a number shows.
        EXPECT_FALSE(open(c.id, true, nullptr, &after)) << c.id;
        EXPECT_FALSE(m_shown) << c.id;
        EXPECT_EQ(after, 0) << c.id;
        ASSERT_GT(dialogs.records().size(), before) << c.id;
        EXPECT_TRUE(dialogs.records().last().Message.contains(QString::fromUtf8(c.message)))
            << dialogs.records().last().Message.toStdString();
        EXPECT_EQ(lockCount(c.id), 0) << c.id;
    }

    // Another user holds the lock: the user gives up, nothing of ours stays locked.
    qiro::test::RpcTestClient other(s_server->port());
    // A second client with a login of its own takes the lock, so the server sees a different user
    // from the one the window runs under.
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    other.call(QStringLiteral("ClientSupportInterface.lock_record"),
               QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("WORKFORM")},
                                      {QStringLiteral("record_id"), QStringLiteral("12505")},
                                      {QStringLiteral("info"), QStringLiteral("MU/2026/3")}}});
    // Makes sure the foreign lock really stands before the opening is tried; otherwise the refusal
    // below would prove nothing about locks.
    ASSERT_EQ(lockCount(12505), 1);
    // Set before the opening, because the question about the held lock comes up inside open().
    dialogs.setDefaultAnswer(ModalResultOf(mbNo));
    EXPECT_FALSE(open(12505, true, nullptr));
    EXPECT_FALSE(m_shown);
    // Asks for the holder rather than the count: one lock would also be found if ours had replaced
    // the other user's.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select username from lock_table where table_name = 'WORKFORM' and record_id "
                  "= '12505'")),
              QStringLiteral("kissa"));
}

// Viewing and modifying are both tried, since the two modes need different rights and a user with
// neither must be stopped in both, with a message each time and no lock left.
TEST_F(WorkformWindowTest, WithoutTheRightsNoWindowOpens)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    seedWorkform(12506, site(), 2, {2});
    for (bool modify : {false, true}) {
        const int before = int(dialogs.records().size());
        EXPECT_FALSE(open(12506, modify, nullptr));
        EXPECT_FALSE(m_shown);
        ASSERT_GT(dialogs.records().size(), before);
    }
    EXPECT_EQ(lockCount(12506), 0);
}

TEST_F(WorkformWindowTest, ARepairOrderWithoutANumberIsDroppedOnClosing)
{
    login();
    // The fifth argument is the order's number, and 0 makes an order that has not been given one.
    seedWorkform(12507, site(), 2, {2}, 0);
    int after = -1;
    // The opening itself succeeds and the window is shown; the order disappears on closing, with
    // its job, so that no job is left pointing at a missing order. The lock must go as well,
    // although its record no longer exists.
    EXPECT_TRUE(open(12507, true, nullptr, &after));
    EXPECT_TRUE(m_shown);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from workform where wkf_id = 12507")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where wkf_id = 12507")),
              QStringLiteral("0"));
    EXPECT_EQ(lockCount(12507), 0);
}

// Follows one order through a refused step, a step that skips a status and a step back, and a
// second order through a refusal for lack of jobs. After a step both the window's state and the
// stored status matter, as they can drift apart.
TEST_F(WorkformWindowTest, StatusStepsUpAndDownWithTheirRefusals)
{
    login();
    seedWorkform(12508, site(), 2, {2});
    // An empty list makes an order without any job.
    seedWorkform(12509, site(), 2, {});
    // Arrived with a promised completion: from 2 straight to 4, then back to 3.
    open(12508, true, [&](Tworkform_frm *w) {
        // The arrival alone is not enough: without a promised completion the first click must be
        // refused and the stored status stay at 2.
        w->de_car_arrived->SetDate(qiro::ToDateTime(QDate(2026, 12, 15)));
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        // Either the wording or the message's number is accepted, so the check holds whether the
        // text was found for it or not.
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("várható elkészülés")) ||
                    dialogs.messages().last().contains(QStringLiteral("1004913")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(status(12508), QStringLiteral("2"));
        w->de_closedate->SetDate(qiro::ToDateTime(QDate(2026, 12, 17)));
        // With both dates filled in, the same button now goes from 2 to 4 in a single click and
        // skips 3.
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        EXPECT_EQ(w->State().status, 4);
        EXPECT_EQ(status(12508), QStringLiteral("4"));
        EXPECT_EQ(w->e_status->text(), QStringLiteral("Jármű beérkezett"));
        EXPECT_TRUE(w->b_stat_down->isVisible());
        // Going back from 4 to 3 takes the arrival back too: the box is cleared in the window, and
        // the stored arrival date must be null once the window has closed.
        QTest::mouseClick(w->b_stat_down, Qt::LeftButton);
        EXPECT_EQ(status(12508), QStringLiteral("3"));
        EXPECT_FALSE(w->chk_car_arrived->isChecked());
    });
    EXPECT_EQ(serverValue(QStringLiteral("select arrdate from workform where wkf_id = 12508")),
              QStringLiteral("<null>"));

    // Without jobs and a warranty payment type the step up is refused.
    open(12509, true, [&](Tworkform_frm *w) {
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("nincs job")))
            << dialogs.messages().last().toStdString();
        EXPECT_EQ(w->State().status, 2);
    });
    EXPECT_EQ(status(12509), QStringLiteral("2"));
}

// Reopening a closed repair order needs the right and payer sheets without lines; a refusal
// changes nothing, not even the export type chosen for the invoicing. An empty draft does
// not keep the order closed.
TEST_F(WorkformWindowTest, AReopeningRefusedChangesNothing)
{
    login();
    // Read after login, as it is the logged-in user's list. The rounds below set it with one right
    // added or taken out and leave the others as they were.
    const QStringList rights = UserRights().split(u',', Qt::SkipEmptyParts);
    QStringList withoutReopen = rights;
    withoutReopen.removeIf([](const QString &r) { return r.compare(u"workform_reopen", Qt::CaseInsensitive) == 0; });
    // Three closed orders. 13576 lacks the right; 13577 has it, but its draft holds a line; both
    // stay at 9 and keep the export type. 13578 has the right and an empty draft, so it reopens to
    // 4 and loses the export type.
    const struct
    {
        int id;
        bool right;
        int draftLines; // -1: no draft
        int statusAfter;
        bool exportKept;
    } cases[] = {{13576, false, -1, 9, true}, {13577, true, 1, 9, true}, {13578, true, 0, 4, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // The order's number is taken from the last three digits of its id, so 13576 becomes
        // number 576.
        seedWorkform(c.id, site(), 9, {4}, c.id % 1000);
        // The draft's head gets an id derived from the order's, so 13577 gives 135775, and points
        // back to the order through original_id. With 0 lines the head still exists, which is what
        // sets the empty draft apart from no draft.
        if (c.draftLines >= 0)
            serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, "
                                     "original_id, service_type, customer, rate) values (%1, 3, 'SZ', 2026, %2, 1, "
                                     "2, 1)")
                          .arg(c.id * 10 + 5)
                          .arg(c.id));
        if (c.draftLines > 0)
            serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                     "description, quantity, price, value, tax_rate, witype_id, itemtype) values "
                                     "(%1, %2, 1, 1, 'Munkadíj', 1, 10000, 10000, 27, 2, 1)")
                          .arg(c.id * 100 + 51)
                          .arg(c.id * 10 + 5));
        // The list is set whole in every round, with or without the right, so nothing carries over
        // from the round before. It must happen before the opening, since the window works with
        // the rights in force at that time.
        SetUserRights((c.right ? rights + QStringList{QStringLiteral("workform_reopen")} : withoutReopen)
                          .join(u','));
        int exportType = 0, exportAfter = -1;
        const int before = int(dialogs.messages().size());
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            // The drafts are read on the invoicing page.
            w->PageControl1->setCurrentWidget(w->ts_toinvoice);
            // Lets the events queued by the page change run before the lists of that page are
            // examined.
            QCoreApplication::processEvents();
            // A missing list source gives a null pointer here, which the assertion below reports
            // as a failure instead of the case crashing.
            TDataSet *types = w->dbc_export_type->ListSource() ? w->dbc_export_type->ListSource()->DataSet() : nullptr;
            ASSERT_TRUE(types && types->Active() && types->RecordCount() > 0);
            types->First();
            // Takes whichever export type comes first instead of a fixed id, so the case does not
            // depend on how that list is filled. The id is kept for comparison after the click.
            exportType = types->FieldByName(QStringLiteral("ID"))->AsInteger();
            w->dbc_export_type->SetKeyValue(exportType);
            // The button is enabled in all three rounds, even without the right; the refusal comes
            // from the click, not from a disabled button.
            ASSERT_TRUE(w->b_stat_down->isEnabled());
            QTest::mouseClick(w->b_stat_down, Qt::LeftButton);
            // Read straight after the click, while the control still exists.
            exportAfter = w->dbc_export_type->KeyValue().toInt();
            dialogs.setDefaultAnswer(mrNo);
        });
        ASSERT_TRUE(m_shown);
        EXPECT_EQ(status(c.id), QString::number(c.statusAfter)) << dialogs.messages().mid(before).join(u'|').toStdString();
        // A refusal must leave the chosen id in place. After a reopening the field is empty, and
        // an empty value converts to 0.
        EXPECT_EQ(exportAfter, c.exportKept ? exportType : 0);
        const QStringList shown = dialogs.messages().mid(before);
        if (c.draftLines > 0) {
            // The refusal is recognised by its wording or by its number. Only if neither is found
            // among this round's messages does the check fail.
            EXPECT_FALSE(shown.filter(QStringLiteral("nem nyitható vissza")).isEmpty() &&
                         shown.filter(QStringLiteral("1004736")).isEmpty())
                << shown.join(u'|').toStdString();
        }
    }
}

// The window opens at status 3, and the server's status is then moved to 10 behind its back. The
// step up must notice that the two differ, leave the window at 3, and above all not overwrite the
// 10.
TEST_F(WorkformWindowTest, AStatusTheServerChangedMeanwhileIsRefused)
{
    login();
    seedWorkform(12510, site(), 3, {3});
    open(12510, true, [&](Tworkform_frm *w) {
        serverSql(QStringLiteral("update workform set wkstat_id = 10 where wkf_id = 12510"));
        // Arrival and completion are filled in so that the step is not refused for a missing date
        // before the changed status is noticed.
        w->chk_car_arrived->setChecked(true);
        w->de_closedate->SetDate(qiro::ToDateTime(QDate(2026, 12, 17)));
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        EXPECT_EQ(w->State().status, 3);
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("közben megváltozott")))
            << dialogs.messages().last().toStdString();
    });
    EXPECT_EQ(status(12510), QStringLiteral("10"));
}

// Covers three outcomes: a job refused as the order's last one, a job refused because of an issued
// part, and work items that do get deleted. The delete button serves both grids, so the cases
// first make sure which of them counts as focused.
TEST_F(WorkformWindowTest, DeletingJobsAndItemsWithTheServersRefusals)
{
    login();
    // The schedule row belongs to job 125111, the order's one job, and makes it a job with
    // scheduled work.
    seedWorkform(12511, site(), 4, {4}, 1,
                 QStringLiteral("insert into job_schedule_state (job_id, wsch) values (125111, 1)"));
    // Item 125121, in the first of the two jobs, is turned into an issued part. The second job
    // stays free of such parts so that its items can be deleted.
    seedWorkform(
        12512, site(), 4, {4, 4}, 2,
        QStringLiteral("update work_item set kiadott = 1, witype_id = 1, art_number = '1883037' where "
                       "witem_id = 125121"));
    // A second item for job 125122, beside the one it was seeded with, so that a range of rows can
    // be selected below.
    serverSql(QStringLiteral(
        "insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
        "discount, tax_rate, item_no, wkstat_id) values (125129, 125122, 2, 'Második munka', 1, "
        "5000, 0, 27, 2, 2)"));
    dialogs.setDefaultAnswer(ModalResultOf(mbYes));
    // The only job with scheduled work stays.
    open(12511, true, [&](Tworkform_frm *w) {
        // Called directly in place of entering the job grid with the mouse, so that the delete
        // button is aimed at the job and not at its items.
        w->DBGrid2Enter();
        QTest::mouseClick(w->btn_delete, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("legalább egy megrendelt munkának")))
            << dialogs.messages().last().toStdString();
    });
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where wkf_id = 12511")),
              QStringLiteral("1"));

    open(12512, true, [&](Tworkform_frm *w) {
        // A job with an issued part is refused by the server and stays.
        QTest::mouseClick(w->g_job->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->g_job->visualRect(w->g_job->model()->index(0, 1)).center());
        EXPECT_TRUE(w->State().jobGridFocused);
        // Deleting a job works on the record the cursor stands on, so the cursor is put on the job
        // with the issued part whatever row was clicked before.
        ASSERT_TRUE(w->q_job->Locate(QStringLiteral("JOB_ID"), 125121, 0));
        QTest::mouseClick(w->btn_delete, Qt::LeftButton);
        EXPECT_EQ(w->q_job->RecordCount(), 2);
        // The second job's items: both go.
        ASSERT_TRUE(w->q_job->Locate(QStringLiteral("JOB_ID"), 125122, 0));
        // Moving to the other job has refilled the item grid; both its rows must be there before
        // they are clicked.
        ASSERT_EQ(w->g_jobitem->RowCount(), 2);
        QWidget *items = w->g_jobitem->viewport();
        const auto rowCentre = [w](int row) {
            return w->g_jobitem->visualRect(w->g_jobitem->model()->index(row, 1)).center();
        };
        QTest::mouseClick(items, Qt::LeftButton, Qt::NoModifier, rowCentre(0));
        // With Shift held the selection extends from row 0 to row 1, so a single delete has to
        // handle several rows.
        QTest::mouseClick(items, Qt::LeftButton, Qt::ShiftModifier, rowCentre(1));
        ASSERT_EQ(w->g_jobitem->SelectedRows().size(), 2);
        // The click into the item grid has moved the focus flag over. If it still pointed at the
        // jobs, the next delete would go for job 125122 itself.
        EXPECT_FALSE(w->State().jobGridFocused);
        QTest::mouseClick(w->btn_delete, Qt::LeftButton);
        EXPECT_EQ(w->q_jobitem->RecordCount(), 0) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(w->State().changed);
    });
    // The final state: the issued part is still in its job, the other job is empty, and both jobs
    // exist, so deleting the last item of a job does not take the job with it.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from work_item where job_id = 125121")),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from work_item where job_id = 125122")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where wkf_id = 12512")),
              QStringLiteral("2"));
}

// A part line of the demo's longest part number and a price of ten digits: the job's
// part lines show the number and every amount whole, not cut to "CONTI-20…".
TEST_F(WorkformWindowTest, ThePartLinesShowLongPartNumbersAndLargeAmountsWhole)
{
    login();
    // Both values are chosen for their width: a part number of 16 characters and a price of
    // 98765432.12, which at a quantity of 4 comes to 395061728.48.
    seedWorkform(12519, site(), 4, {4}, 19,
                 QStringLiteral("update work_item set witype_id = 1, art_number = 'CONTI-2055516-WC', "
                                "description = 'Téli gumi', quantity = 4, price = 98765432.12 where "
                                "witem_id = 125191"));
    QStringList cut, numbers;
    open(12519, false, [&](Tworkform_frm *w) {
        ASSERT_TRUE(w->q_job->Locate(QStringLiteral("JOB_ID"), 125191, 0));
        TZcxGridDBTableView *items = w->g_jobitem;
        ASSERT_EQ(items->RowCount(), 1);
        QList<int> columns;
        // Hidden columns are left out of both lists. The part number looked for after closing must
        // therefore stand in a column the user can see.
        for (int c = 0; c < items->ColumnCount(); ++c)
            if (items->GetColumn(c)->Visible()) {
                columns << c;
                numbers << items->CellText(0, c);
            }
        // The rows' widths are measured once they have come.
        QIRO_WAIT_TRUE(qiro::test::CutCells(items, columns).isEmpty(), 2000);
        // Measured once more after the wait, so that if it ran out the cells still cut are named
        // in the failure message.
        cut = qiro::test::CutCells(items, columns);
    });
    EXPECT_TRUE(numbers.contains(QStringLiteral("CONTI-2055516-WC"))) << numbers.join(u'|').toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
}

// Goes through the opener registered by name, not through the fixture's open(), so the window is
// driven by a modal hook of its own. The four texts are the prefix, the VIN, the plate and the own
// order number; no id is given, and so nothing may be stored.
TEST_F(WorkformWindowTest, TheWeeklyPlannersOpenerMakesANewRepairOrderFromAPrefix)
{
    login();
    QString number, status, vin, plate;
    QWidget *page = nullptr;
    // The starting values are the opposite of what is expected, so a driver that never ran cannot
    // pass for a correct window.
    bool stepUp = false, fromBooking = false, newJob = true;
    OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        number = w->e_wkf_number->text();
        status = w->e_status->text();
        vin = w->eb_vin->text();
        plate = w->eb_lic_plate_num->text();
        // Keeps the page's address merely as a yes or no for the base-data page. The window may be
        // gone by the time it is checked, so it is compared with null and never followed.
        page = w->PageControl1->currentWidget() == w->ts_basedata ? w->ts_basedata : nullptr;
        stepUp = w->b_stat_up->isEnabled();
        fromBooking = w->btn_from_adv->isEnabled();
        newJob = w->btn_new->isEnabled();
        w->close();
    });
    // The number of orders is compared before and after, as other orders may already be in the
    // table.
    const int before = serverValue(QStringLiteral("select count(*) from workform")).toInt();
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkform"),
                                     {QStringLiteral("MU"), QStringLiteral("WF0AXXGCDA7654999"),
                                      QStringLiteral("TST-125"), QStringLiteral("R-125")},
                                     QStringLiteral("service")));
    EXPECT_EQ(number, QStringLiteral("MU"));
    // The prefix's default status.
    EXPECT_EQ(status, serverValue(QStringLiteral(
                          "select n.description from prefix p join params_name n on n.table_id = "
                          "'WORK_STATUS' and n.lang_id = 1 and n.record_id = p.def_wkstat_id "
                          "where p.prefix_value = 'MU'")));
    // Rules out that the two statuses agree just because both are empty.
    EXPECT_FALSE(status.isEmpty());
    EXPECT_EQ(vin, QStringLiteral("WF0AXXGCDA7654999"));
    EXPECT_EQ(plate, QStringLiteral("TST-125"));
    EXPECT_NE(page, nullptr);
    // Taking over a booking is offered for an order not yet saved, whereas the existing order of
    // the first case has the same button disabled.
    EXPECT_TRUE(fromBooking);
    EXPECT_FALSE(newJob) << "a repair order without an id takes no jobs";
    EXPECT_TRUE(stepUp);
    // Nothing was stored for a repair order that was never saved.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from workform")).toInt(), before);
}

// The job editor is replaced by a function that records what it is asked for. The case is thus
// about the request the window puts together, not about the editor.
TEST_F(WorkformWindowTest, ANewJobGoesToTheJobEditorWithTheRepairOrdersContext)
{
    login();
    seedWorkform(12520, site(), 4, {4}, 1,
                 QStringLiteral("update workform set guar_confirm = 'GC-12520' where wkf_id = 12520"));
    JobEditRequest seen;
    int calls = 0;
    TSlotOverride<TRepairOrderNeighbours::EditWorkshopJobFn> editor(
        TRepairOrderNeighbours::EditWorkshopJobSlot(), [&](JobEditRequest &request) {
            ++calls;
            // Copied, because the request is a reference to the caller's object and is examined
            // after the window has closed.
            seen = request;
            // Cancelled: nothing is saved.
            return false;
        });
    open(12520, true, [&](Tworkform_frm *w) {
        // A click into the job grid first, so that the new button stands for a new job and not for
        // an item.
        QTest::mouseClick(w->g_job->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->g_job->visualRect(w->g_job->model()->index(0, 1)).center());
        ASSERT_TRUE(w->btn_new->isEnabled());
        QTest::mouseClick(w->btn_new, Qt::LeftButton);
    });
    // Asserted before the fields are read: without a call, seen would hold its defaults, and more
    // than one call would leave just the last request in it.
    ASSERT_EQ(calls, 1);
    // An id of 0 marks a job that does not exist yet; the order's own id goes along separately.
    EXPECT_EQ(seen.jobId, 0);
    EXPECT_EQ(seen.workOrderId, 12520);
    EXPECT_EQ(seen.status, 5) << "a new job on an arrived repair order";
    EXPECT_EQ(seen.payerId, 2);
    EXPECT_EQ(seen.licencePlate, QStringLiteral("KLM-204"));
    EXPECT_EQ(seen.workOrderNumber, QStringLiteral("MU-2026/000001"));
    EXPECT_EQ(seen.warrantyConfirmNumber, QStringLiteral("GC-12520"));
    EXPECT_EQ(seen.customerMemo, QStringLiteral("Teszt panasz 12520"));
}

// Three clicks on the same button, with one obstacle removed before each of the last two: first
// the export type is missing, then a part is still unissued, and the third click closes the order.
// The page shown afterwards leads the user to the place concerned.
TEST_F(WorkformWindowTest, ClosingChecksTheExportTypeAndOpenItemsBeforeStatusNine)
{
    login();
    seedWorkform(
        12540, site(), 4, {4}, 1,
        QStringLiteral("insert into workform_open_work (wkf_id, open_items, open_ijob, open_witype) values "
                       "(12540, 125401, 125401, 1)"));
    // Yes to all questions, including the offer to show the unissued part, which is why the window
    // ends up on the jobs page after the second click.
    dialogs.setDefaultAnswer(ModalResultOf(mbYes));
    open(12540, true, [&](Tworkform_frm *w) {
        w->de_closedate->SetDate(qiro::ToDateTime(QDate(2026, 12, 20)));
        // Without an export type.
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        EXPECT_EQ(w->PageControl1->currentWidget(), w->ts_basedata);
        EXPECT_EQ(status(12540), QStringLiteral("4"));
        // An unissued part: shown and located when asked, no closing.
        w->dbc_export_type->SetKeyValue(1);
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        // Here the whole message has to match, since the search is in the list of messages and not
        // within one text.
        EXPECT_TRUE(
            dialogs.messages().contains(QStringLiteral("Kiadatlan alkatrész tétel van a munkalapon!")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w->PageControl1->currentWidget(), w->ts_jobs);
        EXPECT_EQ(status(12540), QStringLiteral("4"));
        // Nothing open any more: closed, with the closing date and user.
        serverSql(QStringLiteral("update workform_open_work set open_items = 0 where wkf_id = 12540"));
        // The row of open work is still there, but its item is now 0, and that is enough for the
        // closing to go through from 4 to 9.
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        EXPECT_EQ(w->State().status, 9);
        EXPECT_TRUE(w->State().changed);
        // At 9 there is no further step, so the button is hidden and not merely disabled.
        EXPECT_FALSE(w->b_stat_up->isVisible());
        EXPECT_EQ(w->PageControl1->currentWidget(), w->ts_toinvoice);
    });
    EXPECT_EQ(status(12540), QStringLiteral("9"));
    EXPECT_NE(serverValue(QStringLiteral("select close_date from workform where wkf_id = 12540")),
              QStringLiteral("<null>"));
    EXPECT_EQ(serverValue(QStringLiteral("select close_user from workform where wkf_id = 12540")),
              QStringLiteral("Nagy Béla"));
}

// The check concerns a vehicle that is not in the register yet, so the order is stripped of its
// vehicle and a plate is typed in. With "-" configured, ABC123 is refused and ABC-123 is let
// through.
TEST_F(WorkformWindowTest, ANewVehiclesPlateMustHoldTheConfiguredSeparator)
{
    // The separator this case works with, the installation's own put back afterwards.
    const QString before =
        serverValue(QStringLiteral("select str_value from system_params where code = 'lic_plate_separator'"));
    // Set before login, so that the session starts with this separator.
    serverSql(QStringLiteral("update system_params set str_value = '-' where code = 'lic_plate_separator'"));
    // Puts the setting back from its destructor, so it is restored even when an assertion ends the
    // case early. Otherwise later cases would run with this one's separator.
    struct TParamCleanup
    {
        QString value;
        ~TParamCleanup()
        {
            // The text <null> is how serverValue reports a null, so it has to be written back as
            // null and not as a string; any other value is put in quotes.
            serverSql(
                QStringLiteral("update system_params set str_value = %1 where code = 'lic_plate_separator'")
                    .arg(value == u"<null>" ? QStringLiteral("null") : u'\'' + value + u'\''));
        }
    } cleanup{before};
    login();
    seedWorkform(12550, site(), 2, {2}, 1,
                 QStringLiteral("update workform set car_id = null where wkf_id = 12550"));
    open(12550, true, [&](Tworkform_frm *w) {
        // The null vehicle reaches the window as 0. With a vehicle attached, the plate typed below
        // would not be that of a new one.
        ASSERT_EQ(w->State().carId, 0);
        w->eb_lic_plate_num->setText(QStringLiteral("ABC123"));
        w->eb_vin->setText(QStringLiteral("WF0AXXGCDA1255012"));
        // Both dates are filled in, so the missing separator is the one thing left for the first
        // click to be refused for.
        w->de_car_arrived->SetDate(qiro::ToDateTime(QDate(2026, 12, 15)));
        w->de_closedate->SetDate(qiro::ToDateTime(QDate(2026, 12, 17)));
        // Leaving the plate of a vehicle not yet chosen searches the register for it; no
        // vehicle carries it, and the user closes the register to go on with a new one.
        {
            // The hook must be in place before the click, because the register opens modally
            // during it and the click does not return until it has been closed.
            OnModal<TfrmVHC> reg([](TfrmVHC *v) { v->reject(); }, 5000);
            QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        }
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("\"-\"")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w->State().status, 2);
        w->eb_lic_plate_num->setText(QStringLiteral("ABC-123"));
        {
            // The plate has been changed, so leaving it searches the register again and needs a
            // hook of its own.
            OnModal<TfrmVHC> reg([](TfrmVHC *v) { v->reject(); }, 5000);
            QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        }
        EXPECT_EQ(w->State().status, 4) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_EQ(status(12550), QStringLiteral("4"));
}

// A plain test without the fixture: turning arguments into a request needs no server, login or
// window.
TEST(WorkformOpener, TheArgumentFormsOfEarlierCallers)
{
    // An id alone takes its mode from canEdit; a second argument of false forces viewing even
    // where editing is allowed, and the id may come as text. Four texts mean a new order: id 0 and
    // modify true even with canEdit false. No arguments, 0 and an empty text are refused.
    const struct
    {
        QVariantList args;
        bool canEdit, ok;
        int id;
        bool modify;
        const char *prefix, *vin, *plate, *own;
    } cases[] = {
        {{12001}, true, true, 12001, true, "", "", "", ""},
        {{12001}, false, true, 12001, false, "", "", "", ""},
        {{QStringLiteral("12001"), false}, true, true, 12001, false, "", "", "", ""},
        {{QStringLiteral("MU"), QStringLiteral("WF0X"), QStringLiteral("ABC-123"), QStringLiteral("R-1")},
         false,
         true,
         0,
         true,
         "MU",
         "WF0X",
         "ABC-123",
         "R-1"},
        {{}, true, false, 0, false, "", "", "", ""},
        {{0}, true, false, 0, false, "", "", "", ""},
        {{QString()}, true, false, 0, false, "", "", "", ""},
    };
    for (const auto &c : cases) {
        // A fresh request in every round, so that a field the function leaves alone shows its
        // default and not the value of the previous row.
        TWorkformOpenRequest request;
        EXPECT_EQ(qiro::repairorder::WorkformRequestFromArgs(c.args, request, c.canEdit), c.ok);
        // For refused arguments the return value is all that counts; what the request holds then
        // is not checked.
        if (!c.ok)
            continue;
        EXPECT_EQ(request.workOrderId, c.id);
        EXPECT_EQ(request.modify, c.modify);
        EXPECT_EQ(request.prefix, QLatin1String(c.prefix));
        EXPECT_EQ(request.vin, QLatin1String(c.vin));
        EXPECT_EQ(request.plateNumber, QLatin1String(c.plate));
        EXPECT_EQ(request.ownOrderNumber, QLatin1String(c.own));
    }
}

} // namespace

namespace {

// A promised completion typed into an open repair order and never stored by a status
// step: closing asks whether to store it, Yes stores it through the status routine
// (the status stays), No leaves the server's date as it was.
TEST_F(WorkformWindowTest, ClosingOffersToStoreAnEditedCompletionDate)
{
    login();
    // Both orders start with 18 December and get 22 December typed in. Yes must store the 22nd,
    // and No must leave the 18th.
    const struct
    {
        int id;
        int answer;
        const char *stored;
    } cases[] = {{12560, mrYes, "2026-12-22"}, {12561, mrNo, "2026-12-18"}};
    for (const auto &c : cases) {
        seedWorkform(c.id, site(), 4, {4}, 1,
                     QStringLiteral("update workform set cldate = '2026-12-18 16:00:00' where wkf_id = %1")
                         .arg(c.id));
        // Queued before the opening, because the question comes while the window closes, which is
        // still inside open().
        dialogs.answerNext(c.answer);
        const int before = dialogs.messages().size();
        open(c.id, true, [&](Tworkform_frm *w) {
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            w->de_closedate->setFocus();
            // Selects the old date so that the digits replace it. They are typed as year, month
            // and day without separators.
            w->de_closedate->selectAll();
            QTest::keyClicks(w->de_closedate, QStringLiteral("20261222"));
            // Leaving the field makes the typed text count as its date. The change is made by
            // keyboard to go the way a user's edit goes, and the window must then mark it as
            // unsaved.
            QTest::keyClick(w->de_closedate, Qt::Key_Tab);
            EXPECT_EQ(qiro::ToQDate(w->de_closedate->Date()), QDate(2026, 12, 22));
            EXPECT_TRUE(w->State().unsavedDateChange);
        });
        SCOPED_TRACE(c.id);
        const QStringList asked = dialogs.messages().mid(before);
        // Exactly one question: none would lose the edit silently, and a second one would ask for
        // the same thing twice.
        EXPECT_EQ(asked.filter(QStringLiteral("Menti")).size(), 1) << asked.join(u'|').toStdString();
        // The stored value carries a time as well, so just the first ten characters, the date, are
        // compared.
        EXPECT_EQ(serverValue(QStringLiteral("select substr(cldate, 1, 10) from workform where wkf_id = %1").arg(c.id)),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(status(c.id), QStringLiteral("4"));
        EXPECT_EQ(lockCount(c.id), 0);
    }
}

// Opening a repair order without touching its dates asks nothing on closing.
TEST_F(WorkformWindowTest, ClosingAnUntouchedRepairOrderAsksNothingAboutDates)
{
    login();
    seedWorkform(12562, site(), 4, {4});
    // The flag must be false right after loading: filling in the stored date is not an edit.
    // Otherwise merely looking at an order would end with a question.
    open(12562, true, [&](Tworkform_frm *w) { EXPECT_FALSE(w->State().unsavedDateChange); });
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("Menti")).isEmpty())
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

// The repair order, its job and its work item name a status by one list: the status
// box the job editor fills from the server's status list shows the same name for the
// job's status as the window's status field and its item list.
TEST_F(WorkformWindowTest, RepairOrderJobAndItemNameAStatusAlike)
{
    login();
    // A part line names its status as the order does (a labour line in work shows how it is
    // divided among the workers instead).
    seedWorkform(12565, site(), 4, {4}, 1,
                 QStringLiteral("update work_item set wkstat_id = 4, witype_id = 1 where witem_id = 125651"));
    QString orderStatus, jobStatus, itemStatus;
    open(12565, true, [&](Tworkform_frm *w) {
        // The names are copied while the window is open, since its datasets go with it.
        orderStatus = w->e_status->text();
        jobStatus = WfField(w->q_job, "WKSTAT_NAME").toString();
        itemStatus = WfField(w->q_jobitem, "status_name").toString();
    });
    TDataSource *list = base->GetWorkStatusDS(QString(), QStringLiteral("y"), QString(), QString());
    ASSERT_NE(list, nullptr);
    TDataSet *set = list->DataSet();
    ASSERT_NE(set, nullptr);
    // Looks up the same status 4 that the order, the job and the item were seeded with.
    ASSERT_TRUE(set->Locate(QStringLiteral("ID"), 4, 0));
    const QString listed = WfField(set, "DESCRIPTION").toString();
    // Tied to a fixed name first. The three comparisons that follow would also hold if all the
    // names were empty.
    EXPECT_EQ(orderStatus, QStringLiteral("Jármű beérkezett"));
    EXPECT_EQ(jobStatus, orderStatus);
    EXPECT_EQ(itemStatus, orderStatus);
    EXPECT_EQ(listed, orderStatus);
}

} // namespace
