// The norm times of a repair order: a repair order another user edits does not open; the
// labour-type items of a job are listed, deleted, and the lock goes with the window; a
// divided item's new quantity is written as it is left.

#include "../masterdata/registertestsupport.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "repairorder/common/repairordermodule.h"
#include "controls/znumedit.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/jobs/witemedit.h"
#include "repairorder/jobs/worknorma.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"

#include <QScopeGuard>

using namespace registertest;

namespace {

class NormTimes : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The service advisor keeps repair orders and their items.
        login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
        RegisterRepairOrderModule();
    }
    void TearDown() override
    {
        TRepairOrderNeighbours::OpenRepairOrderNormsSlot() = nullptr;
        RegisterTest::TearDown();
    }
    // The seeded labour item 13001 opened from the repair order's norm times and driven by
    // the case; the norm window closes after it.
    void editSeededItem(const std::function<void(Tjob_item_frm *)> &drive)
    {
        OnModal<Tworknorma_frm> user([&](Tworknorma_frm *w) {
            for (int row = 0; row < w->g_job->RowCount(); ++row) {
                w->g_job->SetFocusedRowIndex(row);
                if (w->CurrentJob() == 13001)
                    break;
            }
            ASSERT_EQ(w->CurrentItem(), 13001);
            OnModal<Tjob_item_frm> editor(drive);
            QTest::mouseClick(w->b_mod, Qt::LeftButton);
            EXPECT_TRUE(editor.answered());
            w->reject();
        });
        TRepairOrderNeighbours::OpenRepairOrderNorms(nullptr, 13001, 0, QStringLiteral("MJK-130"), QStringLiteral("MUN/2024/130"));
        EXPECT_TRUE(user.answered());
    }
    // Whether another user gets the repair order's lock (and then gives it back).
    bool otherUserLocks(int workOrderId)
    {
        qiro::test::RpcTestClient other(server.port());
        if (!other.login(QStringLiteral("kissa"), QStringLiteral("secret")))
            return false;
        const QJsonObject doc{{QStringLiteral("tablename"), QStringLiteral("WORKFORM")},
                              {QStringLiteral("record_id"), QString::number(workOrderId)},
                              {QStringLiteral("info"), QStringLiteral("Próba")}};
        const QJsonObject reply = other.call(QStringLiteral("ClientSupportInterface.lock_record"), QJsonArray{doc});
        const bool granted =
            reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("oRET_CODE")).toInt() == 0 &&
            qiro::test::errorMessage(reply).isEmpty();
        if (granted)
            other.call(QStringLiteral("ClientSupportInterface.unlock_record"), QJsonArray{doc});
        return granted;
    }
};

TEST_F(NormTimes, TheJobsLabourItemsAreListedAndDeletedWhileTheOrderIsLocked)
{
    dialogs.setDefaultAnswer(mrYes);
    QList<int> items;
    int itemsAfterDelete = -1;
    bool lockedByOther = true;
    OnModal<Tworknorma_frm> user([&](Tworknorma_frm *w) {
        for (int row = 0; row < w->g_job->RowCount(); ++row) {
            w->g_job->SetFocusedRowIndex(row);
            if (w->CurrentJob() == 13001)
                break;
        }
        ASSERT_EQ(w->CurrentJob(), 13001);
        for (int row = 0; row < w->ItemCount(); ++row) {
            w->g_jobitem->SetFocusedRowIndex(row);
            items << w->CurrentItem();
        }
        EXPECT_TRUE(w->b_new->isEnabled());
        EXPECT_TRUE(w->b_del->isEnabled());
        lockedByOther = otherUserLocks(13001);
        w->g_jobitem->SetFocusedRowIndex(0);
        QTest::mouseClick(w->b_del, Qt::LeftButton);
        itemsAfterDelete = w->ItemCount();
        w->reject();
    });
    TRepairOrderNeighbours::OpenRepairOrderNorms(nullptr, 13001, 0, QStringLiteral("ABC-123"), QStringLiteral("MUN/2024/1"));
    EXPECT_TRUE(user.answered());
    // Only the labour line of the seeded job: its part and text lines are not norm items.
    EXPECT_EQ(items, QList<int>{13001});
    EXPECT_FALSE(lockedByOther);
    EXPECT_EQ(itemsAfterDelete, 0) << errors.join(u'|').toStdString() << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from work_item where witem_id = 13001")), QStringList{"0"});
    // Closed, the repair order is free again.
    EXPECT_TRUE(otherUserLocks(13001));
}

// A new item starts from the labour category of the repair order's prefix; the item
// buttons are offered while the items are in front, not while the jobs are.
TEST_F(NormTimes, ANewItemTakesThePrefixsLabourCategoryAndTheButtonsFollowTheList)
{
    const QString former = serverValues(QStringLiteral("select coalesce(cat_id, 0) from prefix where prefix_value = "
                                                       "'MUN'"))
                               .value(0);
    serverSql(QStringLiteral("update prefix set cat_id = 2 where prefix_value = 'MUN'"));
    const auto restore = qScopeGuard([this, former] {
        serverSql(QStringLiteral("update prefix set cat_id = nullif(%1, 0) where prefix_value = 'MUN'").arg(former));
    });
    int category = -1;
    bool offeredWithJobs = true, offeredWithItems = false;
    OnModal<Tworknorma_frm> user([&](Tworknorma_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        for (int row = 0; row < w->g_job->RowCount(); ++row) {
            w->g_job->SetFocusedRowIndex(row);
            if (w->CurrentJob() == 13001)
                break;
        }
        ASSERT_EQ(w->CurrentJob(), 13001);
        w->g_job->setFocus();
        QIRO_WAIT_TRUE(w->g_job->hasFocus(), 5000);
        offeredWithJobs = w->b_new->isEnabled() || w->b_mod->isEnabled() || w->b_del->isEnabled();
        w->g_jobitem->setFocus();
        QIRO_WAIT_TRUE(w->g_jobitem->hasFocus(), 5000);
        offeredWithItems = w->b_new->isEnabled() && w->b_mod->isEnabled() && w->b_del->isEnabled();
        OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
            category = qiro::repairorder::JobComboId(d->cdb_category);
            d->reject();
        });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        w->reject();
    });
    TRepairOrderNeighbours::OpenRepairOrderNorms(nullptr, 13001, 0, QStringLiteral("MJK-130"), QStringLiteral("MUN/2024/130"));
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(offeredWithJobs);
    EXPECT_TRUE(offeredWithItems);
    EXPECT_EQ(category, 2);
}

// Each labour item tells how far it is divided between workers: not at all, in part (less
// time than its quantity) or wholly.
TEST_F(NormTimes, EachItemTellsHowFarItIsDividedBetweenWorkers)
{
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status, orign_id) values (13081, 13001, "
                             "'Felosztás', 2, 3)"));
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                             "discount, tax_rate, item_no, wkstat_id) values (130811, 13081, 2, 'Semmi', 2, 10000, 0, "
                             "27, 1, 2), (130812, 13081, 2, 'Részben', 2, 10000, 0, 27, 2, 2), (130813, 13081, 2, "
                             "'Egészen', 2, 10000, 0, 27, 3, 2)"));
    serverSql(QStringLiteral("insert into labour_worker (witem_id, cus_link_id, inv_time) values (130812, 3, 1), "
                             "(130813, 3, 1.5), (130813, 4, 0.5)"));
    QStringList states;
    OnModal<Tworknorma_frm> user([&](Tworknorma_frm *w) {
        for (int row = 0; row < w->g_job->RowCount(); ++row) {
            w->g_job->SetFocusedRowIndex(row);
            if (w->CurrentJob() == 13081)
                break;
        }
        ASSERT_EQ(w->CurrentJob(), 13081);
        TZcxGridDBColumn *state = w->g_jobitem->ColumnByFieldName(QStringLiteral("prodstate"));
        ASSERT_NE(state, nullptr);
        for (int row = 0; row < w->g_jobitem->RowCount(); ++row)
            states << w->g_jobitem->CellText(row, state->Index());
        w->reject();
    });
    TRepairOrderNeighbours::OpenRepairOrderNorms(nullptr, 13001, 0, QStringLiteral("ABC-123"), QStringLiteral("MUN/2024/1"));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(states, (QStringList{GetLangText(1004587, QStringLiteral("Nincs felosztva")),
                                   GetLangText(1004588, QStringLiteral("Részben felosztva")),
                                   GetLangText(1004589, QStringLiteral("Felosztva"))}));
}

// A changed item of a customer's job is followed by the check of the repair order's total
// against its approved estimate; a warranty job is not checked.
TEST_F(NormTimes, AChangedItemWarnsWhenTheTotalPassesTheEstimate)
{
    serverSql(QStringLiteral("update workform set est_price = 1000 where wkf_id = 13001"));
    QStringList warnings;
    for (const int payType : {1, 3}) {
        serverSql(QStringLiteral("update job set wptype_id = %1 where job_id = 13001").arg(payType));
        const QString warning = QStringLiteral("A munkalap értéke meghaladja a jóváhagyott összeget!");
        const qsizetype before = dialogs.messages().count(warning);
        editSeededItem([&](Tjob_item_frm *d) {
            d->ne_quantity->SetValue(2);
            d->ne_quantityExit();
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        warnings << QString::number(dialogs.messages().count(warning) - before);
    }
    EXPECT_EQ(warnings, (QStringList{"1", "0"}));
}

// A divided labour item's new quantity is written at once and marks the item's XENTRY link
// changed, so that the next transfer sends it again; an item no worker shares yet is written
// with the item, and its link keeps no mark.
TEST_F(NormTimes, ADividedItemsNewQuantityMarksItsXentryLinkChanged)
{
    struct
    {
        bool divided;
        const char *quantity, *mark;
    } cases[] = {{true, "2|2", "y"}, {false, "<null>", "<null>"}};
    for (const auto &c : cases) {
        serverSql(QStringLiteral("delete from labour_worker where witem_id = 13001"));
        serverSql(QStringLiteral("delete from work_item_xentry"));
        serverSql(QStringLiteral("update work_item set quantity = 1, complete_quantity = 1 where witem_id = 13001"));
        if (c.divided)
            serverSql(QStringLiteral("insert into labour_worker (labour_worker_id, witem_id, cus_link_id, inv_time) "
                                     "values (13091, 13001, 11, 1)"));
        serverSql(QStringLiteral("insert into work_item_xentry (witem_id) values (13001)"));
        QString written;
        editSeededItem([&](Tjob_item_frm *d) {
            d->ne_quantity->SetValue(2);
            d->ne_quantityExit();
            // Read before OK: the item is written as the quantity is left, not with the item.
            written = serverValues(QStringLiteral("select quantity || '|' || complete_quantity from work_item "
                                                  "where witem_id = 13001 and quantity = 2"))
                          .value(0, QStringLiteral("<null>"));
            d->reject();
        });
        EXPECT_EQ(written, QString::fromLatin1(c.quantity)) << c.divided << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValues(QStringLiteral("select modified from work_item_xentry where witem_id = 13001")),
                  QStringList{QString::fromLatin1(c.mark)})
            << c.divided << errors.join(u'|').toStdString();
    }
}

} // namespace
