#pragma once
// The invoice item search (`Tbill_list_frm`, "Invoice item search"): the items of issued
// and received invoices by header and item criteria, grouped by the fields the user
// chooses, with summed values. It browses (from the menu) or chooses items of earlier
// invoices for a caller (ShowInvoiceItemSearch, ChooseOldInvoiceItems), which then gets
// the chosen invoice item ids. The query is built by invoicing/core/invoiceitemsql.h.

#include "controls/zform.h"
#include "invoicing/core/invoiceitemsql.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDataSource;
class TZDBCheckComboBox;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

// What ShowInvoiceItemSearch is opened with (the callers' presets).
struct TInvoiceItemSearchArgs
{
    int articleId = 0;
    int customerId = 0;
    int payTypeId = 0;
    int invoiceTypeId = 0;
    int valueColumns = 0; // bit set (invoicing/core/invoiceitemsql.h); 0: quantity and net
    bool chooseItems = false;
    bool multiSelect = false;
    bool searchAtOnce = false;
    bool creditMode = false;
    QString documentNumber;
    QString articleNumber, articleName;
    QList<int> fields;
    QString invoiceTypeList;
    int currencyFilter = 0;
    QString orderNumber;
    QWidget *owner = nullptr;
    QStringList chosenItems; // out: the invoice item ids chosen
};

class Tbill_list_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tbill_list_frm(QWidget *owner = nullptr);
    ~Tbill_list_frm() override;

    QTabWidget *PageControl1 = nullptr;
    QWidget *ts_searchcrit = nullptr, *ts_result = nullptr;
    // Criteria.
    QCheckBox *chk_outgoing = nullptr, *chk_incoming = nullptr, *chk_allinvtype = nullptr, *chk_by_items = nullptr,
              *chk_by_part = nullptr;
    TZDBCheckComboBox *dbc_invtype = nullptr, *dbc_paytype = nullptr;
    QLineEdit *e_customer = nullptr, *e_artnumber = nullptr, *e_artname = nullptr, *e_invnumber_from = nullptr,
              *e_invnumber_to = nullptr, *e_order_no = nullptr, *e_item_memo = nullptr, *e_head_memo = nullptr;
    QToolButton *e_customerButton = nullptr;
    QDateEdit *de_perform_from = nullptr, *de_perform_to = nullptr, *de_create_from = nullptr,
              *de_create_to = nullptr;
    QCheckBox *chk_quantity = nullptr, *chk_netto = nullptr, *chk_vat = nullptr, *chk_brutto = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr, *b_search = nullptr, *b_close = nullptr, *b_delete_crit = nullptr;
    // Result.
    TZcxGrid *datagrid = nullptr;
    TZcxGridDBTableView *dbgrid3 = nullptr;
    QCheckBox *chk_selectall = nullptr;
    QPushButton *b_back = nullptr, *Okbtn = nullptr, *cancelbtn = nullptr, *b_wiew = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_sum, q_invtype, q_paytype;
    std::unique_ptr<TDataSource> ds_sum, ds_invtype, ds_paytype;

    bool loading = false;
    bool opened_by_routine = false;
    bool credit_mode = false;
    bool view_allowed = false;
    int article_id = 0;
    int customer_id = 0;
    int currency_filter = 0;
    QList<int> fields;

    void init_form(const TInvoiceItemSearchArgs &args);
    qiro::invoicing::TInvoiceItemCriteria Criteria() const;
    // One search; false when it could not run (the criteria page stays).
    bool refresh();
    void b_searchClick();
    void b_closeClick();
    void Button1Click();
    void b_delete_critClick();
    void b_wiewClick();
    void search_reset();
    void e_customerButtonClick();
    void directionClick(QCheckBox *clicked);
    // The invoice item ids of the selected data rows.
    QStringList SelectedItemIds() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void showFields();
    void updateOk();
    bool m_searchAtOnce = false;
};

// The search for a caller; true when the window ended with OK and item ids were shown
// (they come back in args.chosenItems).
bool ShowInvoiceItemSearch(TInvoiceItemSearchArgs &args);
// Choosing items of earlier invoices (not in credit mode).
bool ChooseOldInvoiceItems(TInvoiceItemSearchArgs &args);
