// The norm times of a repair order: a repair order another user edits does not open; the
// labour-type items of a job are listed, deleted, and the lock goes with the window.

#include "../masterdata/registertestsupport.h"

#include "repairorder/common/repairordermodule.h"
#include "controls/znumedit.h"
#include "repairorder/jobs/witemedit.h"
#include "repairorder/jobs/worknorma.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"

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
        OnModal<Tworknorma_frm> user([&](Tworknorma_frm *w) {
            for (int row = 0; row < w->g_job->RowCount(); ++row) {
                w->g_job->SetFocusedRowIndex(row);
                if (w->CurrentJob() == 13001)
                    break;
            }
            ASSERT_EQ(w->CurrentItem(), 13001);
            OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
                d->ne_quantity->SetValue(2);
                d->ne_quantityExit();
                QTest::mouseClick(d->b_ok, Qt::LeftButton);
                if (d->isVisible()) {
                    ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
                    d->reject();
                }
            });
            QTest::mouseClick(w->b_mod, Qt::LeftButton);
            EXPECT_TRUE(editor.answered());
            w->reject();
        });
        TRepairOrderNeighbours::OpenRepairOrderNorms(nullptr, 13001, 0, QStringLiteral("MJK-130"), QStringLiteral("MUN/2024/130"));
        EXPECT_TRUE(user.answered());
        warnings << QString::number(dialogs.messages().count(warning) - before);
    }
    EXPECT_EQ(warnings, (QStringList{"1", "0"}));
}

} // namespace
