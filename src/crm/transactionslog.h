#pragma once
// The server's history of record locks: who held a lock on what, from when to when,
// searched by period, information text, login name and transaction id.

#include "controls/zform.h"

#include <QDateTime>
#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;
class QTimeEdit;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

namespace qiro {
class NamedValueDocument;
}

// The search values of the window as the server receives them.
struct TTransactionsLogFilter
{
    QDate fromDate; // null: no lower bound
    QTime fromTime;
    QDate toDate; // null: no upper bound
    QTime toTime; // null: the end of the to date's day
    QString info;
    QString userName;
    int tranId = 0;
};

// The named-value document of get_lock_history, in the server's order and formats.
qiro::NamedValueDocument BuildLockHistoryFilter(const TTransactionsLogFilter &filter);

class Tview_transactions_log_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tview_transactions_log_frm(QWidget *owner = nullptr);
    ~Tview_transactions_log_frm() override;

    QDateEdit *de_from_date = nullptr;
    QTimeEdit *dtp_from_date = nullptr;
    QDateEdit *de_to_date = nullptr;
    QTimeEdit *dtp_to_date = nullptr;
    QLineEdit *e_info = nullptr;
    QComboBox *cmbeUser = nullptr;
    QSpinBox *e_tran_id = nullptr;
    TZButton *b_search = nullptr;
    TZButton *b_close = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> qryHistory;
    std::unique_ptr<TDataSource> dsHistory;

    TTransactionsLogFilter Filter() const;
    void b_searchClick();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int result) override;

private:
    void searchChanged();
    bool m_shownOnce = false;
};

// Opens the log modally; a transaction id other than 0 is searched at once.
void ShowTransactionsLog(int tranId);
