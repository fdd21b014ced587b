// A fluid line whose part the user does not choose: a menu job just written from the FCJ
// menu goes again, while an older job of the repair order keeps its work and its fluid
// line and the user is told so.

#include "workformfixture.h"

#include "controls/zgrid.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "service/workshopservices.h"
#include "shell/runslot.h"
#include "workshop/fluidpart.h"

using namespace workformtest;

namespace {

class JobFluidLinesTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // The click goes to the grid's viewport, which is the widget that receives mouse events in a
    // Qt item view, at the middle of the row's cell in column 1.
    static void clickJob(Tworkform_frm *w, int row)
    {
        QTest::mouseClick(w->g_job->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->g_job->visualRect(w->g_job->model()->index(row, 1)).center());
    }
};

TEST_F(JobFluidLinesTest, ACancelledFluidChoiceDropsOnlyTheMenuJobJustWritten)
{
    login();
    seedWorkform(13701, site(), 4, {4}, 1371);
    serverSql(QStringLiteral("insert into fcj_head (fcj_id, ref_id, menu_level, code, orign_id, last_level, "
                             "fixed_price, description) values (13701, NULL, 1, 'T13701', 4, 'y', 0, "
                             "'Olajcsere')"));
    serverSql(QStringLiteral("insert into fcj_item (id, fcj_id, item_no, code, labour_code, quantity, description) "
                             "values (137011, 13701, 1, 'L', '0101', 0.5, 'Olajcsere munkadíj'), (137012, 13701, 2, "
                             "'F', NULL, 4.5, 'Motorolaj 5W30')"));
    // The hook answers the menu choice with the seeded menu and returns true.
    TSlotOverride menus(TWorkshopServices::FcjMenuJobHook(), [&](TFcjMenuJobRequest &request) {
        request.fcjId = 13701;
        return true;
    });
    // Set up before the form opens, because the chooser is modal and the click that raises it does
    // not return until it is closed.
    choosertest::OnModal<Tworkitem_fluid_frm> fluid([](Tworkitem_fluid_frm *d) { d->reject(); });
    // Starting at -1 makes the counts below fail if the form's callback never runs.
    int before = -1, after = -1;
    open(13701, true, [&](Tworkform_frm *w) {
        clickJob(w, 0);
        before = w->q_job->RecordCount();
        // A failed ASSERT inside a lambda leaves only the lambda; the count after the click then
        // stays -1 and fails the test further down.
        ASSERT_TRUE(w->btn_fcj->isEnabled());
        QTest::mouseClick(w->btn_fcj, Qt::LeftButton);
        after = w->q_job->RecordCount();
    });
    EXPECT_TRUE(fluid.answered());
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1) << dialogs.messages().join(u'|').toStdString();
    // Only the seeded job is left, with its own line.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(job_id) from job where wkf_id = 13701")),
              QStringLiteral("137011"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from work_item where job_id = 137011")), QStringLiteral("1"));
}

TEST_F(JobFluidLinesTest, AnOlderJobKeepsItsWorkAndItsFluidLineWhenTheChoiceIsCancelled)
{
    login();
    seedWorkform(13702, site(), 4, {4}, 1372);
    // The fluid line is type 6 at place 2, behind the line the seeding gave the job.
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                             "discount, tax_rate, item_no, wkstat_id) values (137022, 137021, 6, 'Fékfolyadék', 1, 0, "
                             "0, 27, 2, 2)"));
    bool answer = false;
    TSlotOverride<TRepairOrderNeighbours::EditWorkshopJobFn> editor(
        TRepairOrderNeighbours::EditWorkshopJobSlot(), [&](JobEditRequest &request) {
            // The request may come without callbacks; the answer then stays false and the check
            // below fails.
            answer = request.callbacks && request.callbacks->ResolveFluidItems(137021);
            return false;
        });
    choosertest::OnModal<Tworkitem_fluid_frm> fluid([](Tworkitem_fluid_frm *d) { d->reject(); });
    int jobsShown = 0;
    open(13702, true, [&](Tworkform_frm *w) {
        clickJob(w, 0);
        QTest::mouseClick(w->btn_new, Qt::LeftButton);
        jobsShown = w->q_job->RecordCount();
    });
    EXPECT_TRUE(fluid.answered());
    EXPECT_TRUE(answer) << "the job is still there";
    EXPECT_EQ(jobsShown, 1);
    // Sorting by item_no in the inner select puts the seeded type 2 line before the fluid line of
    // type 6.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(witype_id) from (select witype_id from work_item where "
                                         "job_id = 137021 order by item_no)")),
              QStringLiteral("2,6"));
    // An ASSERT, since last() must not be called on an empty list.
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("korábban felvett munka megmarad")))
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace
