#pragma once
// The waiting-queue panel: while customers wait for the adviser, their ticket numbers stand
// in a small window at the top right of the screen, refreshed on the main window's
// customer-flow timer; a ticket's hint tells its arrival, a double click calls it, and the
// panel goes when nobody waits. A record lock of the user keeps one panel per user, on
// every computer.

#include "controls/zform.h"

#include <memory>

class QTimer;
class TDataSource;
class TZButton;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class TZCFM_Queue_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TZCFM_Queue_frm(QWidget *owner = nullptr);
    ~TZCFM_Queue_frm() override;

    // The queue read again; an empty one closes the panel (true when rows remain).
    bool btn_searchClick();
    void timerTimer();
    void table_queueDblClick();
    // The hint of the current ticket.
    void ds_queueDataChange();
    int RowCount() const;
    // Puts the current row on the ticket's queue row; false when it is not listed.
    bool SelectQueueRow(int queueId);

    TZcxGrid *grid_queue = nullptr;
    TZcxGridDBTableView *table_queue = nullptr;
    TZButton *btn_search = nullptr;
    QTimer *timer = nullptr;

    // The open panel of this program, if any.
    static TZCFM_Queue_frm *Current();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend void ShowWaitingQueuePanel();
    void release();
    std::unique_ptr<TZRpcClientDBDataset> qry_queue;
    std::unique_ptr<TDataSource> ds_queue;
    bool m_locked = false;
};

// Loads the user's waiting customers into the data set through the poll session.
void LoadWaitingQueue(TZRpcClientDBDataset &queue);
// Opens the panel when the user has nobody else's panel open and customers wait.
void ShowWaitingQueuePanel();
