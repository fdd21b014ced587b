#pragma once
// Moving work where it belongs: a job to another open repair order of the same vehicle,
// or work items to another job, with the buyer orders' deposits following the work and
// the deposit invoices the move made shown. The repair-order window calls these and
// reads its lists again afterwards.

#include <QList>
#include <QString>

class QWidget;

struct TJobMoveContext
{
    QWidget *owner = nullptr;
    int workOrderId = 0, workOrderStatus = 0;
    QString plate, vin, workOrderNumber;
};

struct TJobMoveResult
{
    // Something moved; a handled server error stopped the move (the lists stay as they are).
    bool moved = false, failed = false;
    // The repair order's new status after a job moved away (0: unchanged).
    int newStatus = 0;
};

TJobMoveResult MoveJobToOtherWorkform(const TJobMoveContext &context, int jobId);
TJobMoveResult MoveItemsToOtherJob(const TJobMoveContext &context, int currentJobId, const QList<int> &itemIds);

// The storno and deposit invoices a deposit change made (ids of 0 skipped), opened in the
// sales invoice form unless the cashier prints them.
void ShowDepositInvoices(QWidget *owner, const QList<int> &invoices);
