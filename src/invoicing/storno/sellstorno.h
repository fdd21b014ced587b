#pragma once
// The sales credit note (`Tsell_storno_frm`, "Sale return"): an outgoing invoice with
// negative quantities that takes back what an earlier sales invoice sold. While it is
// prepared it is a temporary voucher on the server (head and items, locked by the window);
// OK hands it to the server, which turns it into the final credit note.
//
// Items: returned parts through the credit line editor, non-article and memo lines, and
// the lines of earlier invoices of the buyer with what is left to credit of them (the
// server never takes back more than a line still holds).

#include "base/decimal.h"
#include "invoicing/sellvoucherform.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;
struct TSellStornoItemArgs;

class Tsell_storno_frm : public TSellVoucherForm
{
    Q_OBJECT
public:
    explicit Tsell_storno_frm(QWidget *owner = nullptr);
    ~Tsell_storno_frm() override;

    // Seller and buyer.
    QLineEdit *ce_own_data = nullptr;
    QPlainTextEdit *memo_own_data = nullptr;
    QLineEdit *ce_customer = nullptr;
    QToolButton *ce_customerButton = nullptr;
    QPlainTextEdit *m_customer = nullptr;
    // The agent of the sale (where the installation records agents).
    QLabel *Label47 = nullptr;
    QLineEdit *ce_agent = nullptr;
    QToolButton *ce_agentButton = nullptr;
    QPlainTextEdit *m_agent = nullptr;
    // Head.
    QComboBox *cdb_paytype = nullptr, *cdb_currency = nullptr, *export_type = nullptr, *dbc_defstore = nullptr,
              *dbc_itemtype = nullptr;
    QDateEdit *de_deadline_d = nullptr, *de_create_d = nullptr, *de_perform_d = nullptr, *de_vat_d = nullptr;
    QLineEdit *e_invnumber = nullptr, *e_memo = nullptr, *e_original_invoice = nullptr, *ne_rate = nullptr;
    QLabel *Label10 = nullptr, *l_vat_date = nullptr, *l_credate = nullptr;
    QCheckBox *chk_print_after_write = nullptr;
    // Items.
    TZcxGrid *DBGrid1 = nullptr;
    TZcxGridDBTableView *tv_items = nullptr;
    QLineEdit *ce_nettosum = nullptr, *ce_vatsum = nullptr, *ce_brutto = nullptr;
    QPushButton *B_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr, *btn_old_invitems = nullptr,
                *b_insert_handling_fee = nullptr, *b_print = nullptr, *b_Ok = nullptr, *b_close = nullptr;

    std::unique_ptr<TZRpcClientDBDataset> Q_head, Q_item;
    std::unique_ptr<TDataSource> ds_item;

    // State.
    int temp_head_id = 0;
    int customer_id = 0;
    int original_id = 0;
    QString prefix;
    bool editable = true;
    bool loading = false;
    int current_item_id = 0;
    bool result_written = false;
    int new_invoice_id = 0;
    int stock_voucher_id = 0;
    // The written credit note through the sales invoice form in print-only mode.
    void printWrittenInvoice();
    QString cash_doc_id;
    int cash_desk_id = 0;
    int def_book_id = 0;
    bool is_export = false, is_receipt = false;
    int cus_def_paytype = 0, cus_deadline_days = 0;
    bool deadline_default = false;
    int deadline_days = 0;
    int previous_currency = 0;
    int agent_id = 0;
    QDate perform_before_edit;
    bool in_exit = false;
    int currency_decimals = 0;
    qiro::Decimal net_total, vat_total, gross_total, stock_value_total;
    QStringList original_inv_ids;

    // Opening.
    bool prefix_settings();
    void read_head();
    void refresh();
    void v_sum();
    void cus_data();
    bool new_head();
    // Items.
    void B_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();
    void btn_old_invitemsClick();
    void b_insert_handling_feeClick();
    bool insert_invoice_items(const QStringList &ids);
    // Head fields.
    void ce_customerButtonClick();
    void customerChanged();
    void ce_customerExit();
    void ce_agentButtonClick();
    void ce_agentExit();
    void showAgent(int agentId);
    void de_deadline_dExit();
    void de_perform_dExit();
    // The rate of the currency for the performance date; byPerformDate: the date changed,
    // so a missing rate brings the earlier date back instead of the earlier currency.
    void cdb_currencyKeyValueChanged(bool byPerformDate = false);
    void export_typeKeyValueChanged();
    void set_to_export();
    void cdb_paytypeCloseUp();
    // Writing and printing.
    bool write_head(int &draftId);
    bool write_invoice();
    void b_OkClick();
    void b_printClick();
    void print_after_write();
    bool closeproc() override;

    QVariant itemValue(const QString &field) const;
    void updateButtons();
    void setCurrencyDecimals();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *e) override;

private:
    void fillLists();
    bool checkCurrency();
    void fillStornoItemArgs(TSellStornoItemArgs &a) const;
    // Runs an action on the items: a failure is shown, and the focus goes back to the items.
    void onItems(const std::function<void()> &action);
};

// Opens the credit note for a draft (0: a new one) of the buyer; the original invoice's
// number text names the prefix (and, when it is a whole number, the invoice). True when a
// credit note was written; its id goes to newInvoiceId.
bool ShowSellStornoForm(QWidget *owner, int draftId, int customerId, int &newInvoiceId,
                        const QString &originalInvoiceText, bool editable, int currencyId);
// A suspended draft resumed.
bool ShowSellStorno(QWidget *owner, int draftId, int &newInvoiceId, const QString &originalInvoiceText,
                    bool editable);
