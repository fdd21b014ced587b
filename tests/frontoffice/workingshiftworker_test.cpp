// The shift planner against the reference server: the month bands of a period, a worker
// group of this case with its stored shifts, and a save that sends only the changed cells
// (a cleared one as shift 0).
#include "schedulefixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "frontoffice/common/frontofficemodule.h"
#include "frontoffice/scheduling/monthdaygrid.h"
#include "frontoffice/scheduling/workingshiftworker.h"
#include "rpc/memtable.h"

#include <QComboBox>
#include <QTest>

namespace {

// The worker ids serve as both cus_link_id and custype_link_id in the seed below, so one number
// finds a worker in the link table, the group table and the stored shifts.
constexpr int kGroup = 25120, kWorker = 251201, kOther = 251202;

class ShiftPlanner : public scheduletest::ScheduleSuite
{
protected:
    void SetUp() override
    {
        ScheduleSuite::SetUp();
        // The shifts are the workshop's settings: the server asks their right too.
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (3, 'service_params')"));
        login(QStringLiteral("SERVICE_PARAMS,"));
        RegisterFrontOfficeModule();
        // TearDown leaves the group and its workers on the server, so they are inserted only when
        // the count is 0. A later SetUp against the same server finds them and skips the block.
        if (serverValue(QStringLiteral("select count(*) from custype where custype_id = %1").arg(kGroup)) == u"0") {
            serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code, standard_flag) "
                                     "values (%1, 'T120', 'Műszakos próbacsoport', 253, 'D')")
                          .arg(kGroup));
            // The first pair fixes the element type of the list, which is why the second one can
            // be a bare brace list.
            for (const auto &[id, name] : {std::pair{kWorker, "Műszakos Márta"}, {kOther, "Műszakos Ottó"}}) {
                serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name, enabled) values (%1, 1, "
                                         "'%2', 'y')")
                              .arg(id)
                              .arg(QString::fromUtf8(name)));
                serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, custype_id) values (%1, "
                                         "%1, %2)")
                              .arg(id)
                              .arg(kGroup));
            }
        }
        // The case saves changes to these rows, so they are deleted and written anew for every
        // run: Márta has shift 1 on 31 January and shift 2 on 1 February, Ottó has shift 1 on 30
        // January.
        serverSql(QStringLiteral("delete from working_shift_worker where worker_id in (%1, %2)").arg(kWorker).arg(kOther));
        serverSql(QStringLiteral("insert into working_shift_worker values (%1, '2031-01-31 00:00:00', 1), (%1, "
                                 "'2031-02-01 00:00:00', 2), (%2, '2031-01-30 00:00:00', 1)")
                      .arg(kWorker)
                      .arg(kOther));
    }
    void TearDown() override
    {
        // SetUp inserts this row without looking for an old one, so it has to be gone again before
        // the next SetUp.
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = 'service_params'"));
        ScheduleSuite::TearDown();
    }

    // Gives the record's index from 0, or -1 when the table is closed or has no such worker. The
    // callers below use the result unchecked, so they may ask only for workers of the loaded
    // group.
    static int rowOf(TZMemTable *t, int worker)
    {
        for (int r = 0; t->Active() && r < t->RecordCount(); ++r)
            if (t->ValueAt(r, t->FindField(QStringLiteral("WORKER_ID"))).toInt() == worker)
                return r;
        return -1;
    }

    // The day is an offset from the start of the period, not a day of the month: with a period
    // from 30 January, day 0 is the 30th, day 1 the 31st and day 2 is 1 February.
    static QVariant cell(TZMemTable *t, int worker, int day)
    {
        return t->ValueAt(rowOf(t, worker), t->FindField(PlannerNewField(day)));
    }
};

TEST_F(ShiftPlanner, ThePeriodsMonthsTheGroupsShiftsAndASaveOfTheChangedCellsOnly)
{
    Tworking_shift_worker_frm w;
    // Before anything is set, the period starts three days before today and covers 61 days.
    EXPECT_EQ(w.PeriodStart(), qiro::ClockNow().date().addDays(-3));
    EXPECT_EQ(w.Days(), 61);
    w.de_from->SetDate(qiro::ToDateTime(QDate(2031, 1, 30)));
    // The period is just 32 days (2 in January, 28 in February, 2 in March) but touches three
    // months, so partial months must get a band too.
    w.de_to->SetDate(qiro::ToDateTime(QDate(2031, 3, 2)));
    QTest::mouseClick(w.btn_set, Qt::LeftButton);
    ASSERT_EQ(w.tv->BandCount(), 4) << "the workers and three months";
    EXPECT_EQ(w.tv->Bands(1)->Caption(), QStringLiteral("January 2031"));
    EXPECT_EQ(w.tv->Bands(3)->Caption(), QStringLiteral("March 2031"));
    EXPECT_EQ(w.Table()->RecordCount(), 0) << "no group, no workers";

    // Choosing the group loads its workers at once; the set button is not needed again.
    w.cb_group->setCurrentIndex(w.cb_group->findData(kGroup));
    TZMemTable *t = w.Table();
    ASSERT_EQ(t->RecordCount(), 2);
    // A day without a stored shift is null, not 0. The 0 appears only in the call that saves a
    // cleared cell.
    EXPECT_TRUE(cell(t, kWorker, 0).isNull());
    EXPECT_EQ(cell(t, kWorker, 1).toInt(), 1);
    EXPECT_EQ(cell(t, kWorker, 2).toInt(), 2);
    EXPECT_EQ(cell(t, kOther, 0).toInt(), 1);

    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    EXPECT_TRUE(w.EditMode() && w.btn_save->isEnabled() && !w.cb_group->isEnabled());
    // The cell editor writes the chosen shift into the day's field: Márta gets shift 2 on
    // the 30th and loses the 31st's.
    const auto set = [t](int worker, int day, const QVariant &value) {
        // Record numbers count from 1 while rowOf counts from 0.
        t->SetRecNo(rowOf(t, worker) + 1);
        t->Edit();
        t->FieldByName(PlannerNewField(day))->SetValue(value);
        t->Post();
    };
    set(kWorker, 0, 2);
    set(kWorker, 1, QVariant());
    // The journal is switched on after the edits, so that the calls examined are those of the
    // save.
    s_server->journal(true);
    QTest::mouseClick(w.btn_save, Qt::LeftButton);
    const QList<QJsonArray> writes =
        qiro::test::paramsOf(s_server->requests(true), QStringLiteral("WorkingShiftInterface.writeWorkingShiftWorker"));
    ASSERT_EQ(writes.size(), 2) << "unchanged cells are not sent";
    EXPECT_EQ(writes.at(0).at(1).toString(), QStringLiteral("2031.01.30. 00:00"));
    EXPECT_EQ(writes.at(0).at(2).toInt(), 2);
    EXPECT_EQ(writes.at(1).at(1).toString(), QStringLiteral("2031.01.31. 00:00"));
    EXPECT_EQ(writes.at(1).at(2).toInt(), 0) << "a cleared cell sends shift 0";
    EXPECT_FALSE(w.EditMode());
    // Márta had two rows; the save adds the 30th and removes the 31st, which leaves two. Had shift
    // 0 been stored as a row, the count would be 3.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from working_shift_worker where worker_id = %1").arg(kWorker)),
              QStringLiteral("2"));
    EXPECT_EQ(serverValue(QStringLiteral("select working_shift_id from working_shift_worker where worker_id = %1 and "
                                         "work_date = '2031-01-30 00:00:00'")
                              .arg(kWorker)),
              QStringLiteral("2"));

    // "Nem ment" reads the stored shifts again.
    QTest::mouseClick(w.btn_edit, Qt::LeftButton);
    set(kOther, 0, 2);
    // The edit was posted to the table but not saved, so only a reload can bring back Ottó's
    // stored shift 1.
    QTest::mouseClick(w.btn_cancel, Qt::LeftButton);
    EXPECT_EQ(cell(t, kOther, 0).toInt(), 1);
    EXPECT_FALSE(w.EditMode());
}

} // namespace
