// Labour lines added in batches: chosen productive times become one labour line with each
// worker's hours.

#include "../masterdata/registertestsupport.h"

#include "repairorder/common/repairordermodule.h"
#include "repairorder/jobs/jobmenus.h"
#include "repairorder/neighbours.h"
#include "shell/runslot.h"

using namespace registertest;

namespace {

// The test seeds three productive times for one job, lets a slot override choose two of them and
// has the labour line written from that choice. It then reads the line and its workers' hours back
// from the server.
class JobMenus : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
        RegisterRepairOrderModule();
    }
};

TEST_F(JobMenus, ChosenProductiveTimesBecomeOneLabourLineWithEachWorkersHours)
{
    // Times 13061 and 13063 have no stored hours, so theirs must come from start and end: 08:00 to
    // 09:30 gives 1.5. Time 13062 brings its own 0.5.
    serverSql(QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours) values "
                             "(13061, 11, 13001, '2024-09-10 08:00:00', '2024-09-10 09:30:00', null), (13062, 12, 13001, "
                             "'2024-09-10 09:30:00', '2024-09-10 10:00:00', 0.5), (13063, 11, 13001, '2024-09-10 "
                             "10:00:00', '2024-09-10 10:15:00', null)"));
    // Takes the place of the chooser. Time 13063 is left out, so its quarter of an hour must not
    // reach the line.
    TSlotOverride times(TRepairOrderNeighbours::ShowJobProductiveTimesSlot(), [](TJobProductiveTimes &t) {
        EXPECT_EQ(t.jobId, 13001);
        t.chosen = {13061, 13062};
        return true;
    });
    TProdTimeLabour r;
    r.workOrderId = 13001;
    r.jobId = 13001;
    r.defaultLabourCategoryId = 2;
    ASSERT_TRUE(WriteLabourFromProductiveTimes(r)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(r.labourCategoryId, 2);
    // The highest id is taken as the line just written, as the job may hold other labour lines.
    const QString item = serverValues(QStringLiteral("select max(witem_id) from work_item where job_id = 13001 and "
                                                     "witype_id = 2"))
                             .value(0);
    // The quantity is the sum of the chosen times, 1.5 + 0.5 = 2, in the default category 2.
    EXPECT_EQ(serverValues(QStringLiteral("select quantity || '|' || price || '|' || cat_id from work_item where "
                                          "witem_id = %1")
                               .arg(item)),
              QStringList{QStringLiteral("2|21000|2")});
    // Each worker keeps his own share: 1.5 for link 11 and 0.5 for link 12.
    EXPECT_EQ(serverValues(QStringLiteral("select cus_link_id || ':' || inv_time from labour_worker where witem_id = %1 "
                                          "order by cus_link_id")
                               .arg(item)),
              (QStringList{QStringLiteral("11:1.5"), QStringLiteral("12:0.5")}));
}

} // namespace
