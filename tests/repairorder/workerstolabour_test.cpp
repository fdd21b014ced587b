// The split of a repair order's labour between workers: shares above 100 are refused, a
// new worker is offered what is left, OK writes each worker's time on the labour items
// without a worker, Close leaves no temporary rows behind.

#include "../masterdata/registertestsupport.h"

#include "controls/znumedit.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/jobs/workerstolabour.h"
#include "repairorder/neighbours.h"
#include "shell/datamod.h"

#include <QComboBox>

using namespace registertest;

namespace {

class WorkerSplit : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The norm division is the repair order's (its menu item asks "workform_edit", and the
        // server asks it of the working copies the window writes): the administrator holds it
        // here, for the case alone.
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (1, 'WORKFORM_EDIT')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterRepairOrderModule();
    }
    void TearDown() override
    {
        TRepairOrderNeighbours::ShowWorkersToLabourSlot() = nullptr;
        RegisterTest::TearDown();
    }
};

// The split is among the workers of the session's site: one of another site only is not
// offered.
TEST_F(WorkerSplit, OnlyTheSitesWorkersAreOffered)
{
    const int here = Tdata_mod::Instance()->CurrentSiteId();
    serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name) values (13991, 2, 'Távoli "
                             "Dolgozó')"));
    serverSql(QStringLiteral("insert into cus_link_site (cus_link_id, site_id, def_site) values (13991, %1, 'y')")
                  .arg(here == 1 ? 2 : 1));
    int offered = 0, found = -2;
    OnModal<Tworkers_to_labour_frm> user([&](Tworkers_to_labour_frm *w) {
        offered = w->cb_worker->count();
        found = w->cb_worker->findData(13991);
        w->reject();
    });
    TRepairOrderNeighbours::ShowWorkersToLabour(nullptr, 13001, QStringLiteral("ABC-123"), QStringLiteral("MUN/2024/1"));
    ASSERT_TRUE(user.answered());
    EXPECT_GE(offered, 3);
    EXPECT_EQ(found, -1);
}

TEST_F(WorkerSplit, SharesAreCheckedAndOkWritesTheWorkersTimes)
{
    QStringList refusals;
    double preset = -1;
    bool newAfterFull = true;
    int firstWorker = 0, secondWorker = 0;
    OnModal<Tworkers_to_labour_frm> user([&](Tworkers_to_labour_frm *w) {
        ASSERT_GE(w->cb_worker->count(), 3);
        firstWorker = w->cb_worker->itemData(1).toInt();
        secondWorker = w->cb_worker->itemData(2).toInt();
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        w->cb_worker->setCurrentIndex(1);
        w->ne_percent->SetValue(60);
        QTest::mouseClick(w->b_edit_ok, Qt::LeftButton);
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        preset = w->ne_percent->Value();
        w->cb_worker->setCurrentIndex(2);
        w->ne_percent->SetValue(50);
        QTest::mouseClick(w->b_edit_ok, Qt::LeftButton); // 110 %
        EXPECT_TRUE(w->EditMode());
        w->cb_worker->setCurrentIndex(1);
        w->ne_percent->SetValue(40);
        QTest::mouseClick(w->b_edit_ok, Qt::LeftButton); // the same worker twice
        w->cb_worker->setCurrentIndex(2);
        QTest::mouseClick(w->b_edit_ok, Qt::LeftButton);
        refusals = dialogs.messages();
        EXPECT_EQ(w->RowCount(), 2);
        newAfterFull = w->b_new->isEnabled();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        if (w->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            w->reject();
        }
    });
    EXPECT_TRUE(TRepairOrderNeighbours::ShowWorkersToLabour(nullptr, 13001, QStringLiteral("ABC-123"), QStringLiteral("MUN/2024/1")));
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(preset, 40);
    EXPECT_EQ(refusals.size(), 2);
    EXPECT_FALSE(newAfterFull);
    EXPECT_EQ(serverValues(QStringLiteral("select cus_link_id || ':' || inv_time from labour_worker where witem_id = "
                                          "13001 order by inv_time desc")),
              (QStringList{QStringLiteral("%1:0.3").arg(firstWorker), QStringLiteral("%1:0.2").arg(secondWorker)}));
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from labour_worker_tmp where wkf_id = 13001")), QStringList{"0"});
}

TEST_F(WorkerSplit, OkBelowAHundredIsRefusedAndCloseForgetsTheSplit)
{
    QStringList refusals;
    OnModal<Tworkers_to_labour_frm> user([&](Tworkers_to_labour_frm *w) {
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        w->cb_worker->setCurrentIndex(1);
        w->ne_percent->SetValue(90);
        QTest::mouseClick(w->b_edit_ok, Qt::LeftButton);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        refusals = dialogs.messages();
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_FALSE(ShowWorkersToLabour(nullptr, 13001, QString(), QString()));
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(refusals.size(), 1);
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from labour_worker_tmp where wkf_id = 13001")), QStringList{"0"});
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from labour_worker where witem_id = 13001")), QStringList{"0"});
}

} // namespace
