#pragma once
// "Repair history": the repair orders of a vehicle, those of the system and those
// imported from the earlier one, with numbers, vouchers, values, jobs and memos, as
// one row per repair order with the lines of the chosen one below, or as one row per
// line grouped by repair order; filtered by plate, VIN, payer, owner, work and payment
// type and period; the payer's and owner's memo and events at hand.

#include "controls/zform.h"
#include "workshop/jobsearchsql.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

// What the openers pass, in the order of the routine's arguments.
struct TRepairHistoryRequest
{
    int carId = 0;
    QString plate, vin, payerName, ownerName;
    int workTypeId = 0, payTypeId = 0, payerId = 0, ownerId = 0;
    int wkfId = 0;
    QString origin;
    bool onlyThisOrder = false;
    bool byItems = false;
    bool fetchFromByd = false;
};

class Tjob_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tjob_search_frm(const TRepairHistoryRequest &request, QWidget *owner = nullptr);
    ~Tjob_search_frm() override;

    QLineEdit *e_lic_plate = nullptr, *e_vin = nullptr, *e_model = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    TZButton *b_interval = nullptr;
    QComboBox *cb_work_type = nullptr, *cb_paytype = nullptr;
    TZComboEdit *cmbe_payer = nullptr, *cmbe_owner = nullptr;
    TZButton *b_payer_memo = nullptr, *b_owner_memo = nullptr, *b_payer_events = nullptr, *b_owner_events = nullptr;
    QCheckBox *cb_items = nullptr;
    TZcxGridDBTableView *tv_head = nullptr, *tv_items = nullptr;
    QWidget *p_items = nullptr;
    TZButton *b_search = nullptr, *b_workform = nullptr, *b_print = nullptr, *b_export = nullptr, *b_close = nullptr;

    TZRpcClientDBQuery *q_head() const { return m_head.get(); }
    TZRpcClientDBQuery *q_items() const { return m_items.get(); }

    void refresh();
    void set_customers();
    void ShowCurrentLines();
    void cb_itemsClick();
    void b_workformClick();
    void PrintOrExport(bool print);
    // The filters as the search uses them.
    TRepairHistoryFilter Filter() const;
    // The filters for the print's subtitle.
    QString FilterDescription() const;
    // The payer's and owner's memo shown read-only after the search (when the system
    // flag asks for it).
    void ShowCustomerMemos();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void filterChanged();
    void chooseCustomer(TZComboEdit *edit);
    void showMemo(TZComboEdit *edit);
    QString customerMemo(int id) const;
    void saveState();
    TRepairHistoryRequest m_request;
    std::unique_ptr<TZRpcClientDBQuery> m_head, m_items;
    std::unique_ptr<TDataSource> m_headSource, m_itemsSource;
    bool m_shownOnce = false;
    bool m_saved = false;
    bool m_lastGridLines = false;
    // The text of the list's cell clicked last (what "Copy" takes).
    QString m_lastCellText;
};

void ShowRepairHistory(const TRepairHistoryRequest &request, QWidget *owner = nullptr);
