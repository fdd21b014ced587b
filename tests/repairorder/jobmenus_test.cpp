// Jobs and lines added in batches: a service menu becomes a job with its labour, part and
// fluid lines (the fixed price asked when the menu has one); a cancelled fluid choice
// takes the menu's new job away but leaves an older job as it was; chosen productive
// times become one labour line with each worker's hours.

#include "../masterdata/registertestsupport.h"

#include "documents/output/bigquestion.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/jobs/jobmenus.h"
#include "repairorder/neighbours.h"
#include "shell/runslot.h"
#include "workshop/fluidpart.h"

using namespace registertest;

namespace {

class JobMenus : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
        RegisterRepairOrderModule();
        // A menu of its own: a labour, a part and a fluid with two articles.
        serverSql(QStringLiteral("insert into labour_codes (lab_id, code, witype_id, cat_id, last_level, hours, "
                                 "description) values (13061, '13L61', 2, 1, 'y', 1.5, 'Klíma tisztítás')"));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values "
                                 "(13061, 'KS-13061', 'Pollenszűrő', 1, 1), (13062, 'KF-13062', 'Klímafolyadék A', 1, "
                                 "2), (13063, 'KF-13063', 'Klímafolyadék B', 1, 2)"));
        serverSql(QStringLiteral("insert into sup_price (sup_id, art_number, price_type, price) values (1, 'KS-13061', "
                                 "1, 5200), (1, 'KF-13062', 1, 1800), (1, 'KF-13063', 1, 2100)"));
        serverSql(QStringLiteral("insert into fluids (fluid_id, code, description) values (13061, 'KF61', 'Klímafolyadék')"));
        serverSql(QStringLiteral("insert into fluid_article (fluid_id, art_id, priority) values (13061, 13062, 1), "
                                 "(13061, 13063, 2)"));
        serverSql(QStringLiteral("insert into fcj_head (fcj_id, ref_id, menu_level, code, orign_id, last_level, "
                                 "fixed_price, tax_value, description) values (13061, null, 1, 'K61', 2, 'y', 30000, "
                                 "8100, 'Klíma szerviz')"));
        serverSql(QStringLiteral("insert into fcj_item (id, fcj_id, item_no, code, partnumber, fluid_code, labour_code, "
                                 "quantity, art_unit_id) values (13061, 13061, 1, 'L', null, null, '13L61', 1.5, 2), "
                                 "(13062, 13061, 2, 'P', 'KS-13061', null, null, 1, 1), (13063, 13061, 3, 'F', null, "
                                 "'KF61', null, 0.5, 2)"));
    }
    // The demo menu of the fixture on the seeded repair order, its fixed price to be asked.
    static TFcjMenuJobWrite menuJob()
    {
        TFcjMenuJobWrite w;
        w.workOrderId = 13001;
        w.menuId = 13061;
        w.menuFixedPrice = 30000;
        w.useFixPrice = QStringLiteral("a");
        return w;
    }
    QStringList jobLines(int job)
    {
        return serverValues(QStringLiteral("select witype_id || '|' || quantity || '|' || price || '|' || "
                                           "coalesce(labour_code, art_number, description) from work_item where "
                                           "job_id = %1 order by item_no")
                                .arg(job));
    }
};

TEST_F(JobMenus, AMenuBecomesAJobAndACancelledFluidTakesItAway)
{
    // The menu's fixed price is chosen, then its fluid is left open.
    OnModal<Tbigqfrm> question([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
    TFcjMenuJobWrite w = menuJob();
    ASSERT_TRUE(WriteFcjMenuJob(w)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_GT(w.jobId, 0);
    EXPECT_TRUE(question.answered());
    EXPECT_EQ(serverValues(QStringLiteral("select description || '|' || fixed_price || '|' || wkf_id from job where "
                                          "job_id = %1")
                               .arg(w.jobId)),
              QStringList{QStringLiteral("Klíma szerviz|30000|13001")});
    // Labour at the category's hour price, the part at its selling price, the fluid open.
    EXPECT_EQ(jobLines(w.jobId), (QStringList{QStringLiteral("2|1.5|18000|13L61"), QStringLiteral("1|1|5200|KS-13061"),
                                              QStringLiteral("6|0.5|0|KF61 Klímafolyadék")}));

    for (const bool newJob : {false, true}) {
        OnModal<Tworkitem_fluid_frm> user([](Tworkitem_fluid_frm *d) { d->reject(); });
        TJobFluidLines fluids;
        fluids.jobId = w.jobId;
        fluids.newJob = newJob;
        EXPECT_FALSE(ResolveJobFluidLines(fluids));
        EXPECT_TRUE(user.answered());
        EXPECT_EQ(fluids.jobDeleted, newJob);
        EXPECT_EQ(serverValues(QStringLiteral("select count(*) from job where job_id = %1").arg(w.jobId)),
                  QStringList{newJob ? QStringLiteral("0") : QStringLiteral("1")});
    }
}

TEST_F(JobMenus, TheCalculatedPriceAndTheResolvedFluid)
{
    OnModal<Tbigqfrm> question([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton3, Qt::LeftButton); });
    TFcjMenuJobWrite w = menuJob();
    ASSERT_TRUE(WriteFcjMenuJob(w));
    EXPECT_TRUE(question.answered());
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(fixed_price, 0) from job where job_id = %1").arg(w.jobId)),
              QStringList{"0"});
    OnModal<Tworkitem_fluid_frm> user([](Tworkitem_fluid_frm *d) {
        d->tv->setCurrentCell(0, 0);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    TJobFluidLines fluids;
    fluids.jobId = w.jobId;
    fluids.newJob = true;
    EXPECT_TRUE(ResolveJobFluidLines(fluids));
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(jobLines(w.jobId).value(2), QStringLiteral("1|0.5|2100|KF-13063"));

    // A closed repair order takes no menu; the refusal is shown and no job is made.
    serverSql(QStringLiteral("update workform set wkstat_id = 9 where wkf_id = 13001"));
    TFcjMenuJobWrite closed = w;
    closed.useFixPrice = QStringLiteral("f");
    const qsizetype before = dialogs.messages().size();
    EXPECT_FALSE(WriteFcjMenuJob(closed));
    EXPECT_EQ(closed.jobId, 0);
    EXPECT_EQ(dialogs.messages().size() + errors.size(), before + 1);
}

TEST_F(JobMenus, ChosenProductiveTimesBecomeOneLabourLineWithEachWorkersHours)
{
    serverSql(QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours) values "
                             "(13061, 11, 13001, '2024-09-10 08:00:00', '2024-09-10 09:30:00', null), (13062, 12, 13001, "
                             "'2024-09-10 09:30:00', '2024-09-10 10:00:00', 0.5), (13063, 11, 13001, '2024-09-10 "
                             "10:00:00', '2024-09-10 10:15:00', null)"));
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
    const QString item = serverValues(QStringLiteral("select max(witem_id) from work_item where job_id = 13001 and "
                                                     "witype_id = 2"))
                             .value(0);
    EXPECT_EQ(serverValues(QStringLiteral("select quantity || '|' || price || '|' || cat_id from work_item where "
                                          "witem_id = %1")
                               .arg(item)),
              QStringList{QStringLiteral("2|21000|2")});
    EXPECT_EQ(serverValues(QStringLiteral("select cus_link_id || ':' || inv_time from labour_worker where witem_id = %1 "
                                          "order by cus_link_id")
                               .arg(item)),
              (QStringList{QStringLiteral("11:1.5"), QStringLiteral("12:0.5")}));
}

} // namespace
