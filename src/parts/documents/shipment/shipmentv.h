#pragma once
// The delivery note voucher: a note handing parts, non-article and memo lines to a buyer
// before they are invoiced, edited as a temporary voucher (a move_temp_head with its
// items) that this window locks while it holds it. The head (prefix, buyer, shipping
// address, agent, date, currency with its rate, sale direction) and the item list of the
// temporary voucher; closing asks whether to drop the voucher, keep it or stay. Lines come
// from the sale line editor, the clipboard, a scanner, the stock, buyer orders and tenders.
// OK writes the note with its stock voucher; the note, its proforma and the issue ticket
// print on the voucher print. Amounts are exact decimals (base/decimal.h) rounded to the
// home currency's decimals.

#include "base/decimal.h"
#include "controls/zform.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataSet;
class TDataSource;
class TTempVoucherSession;
class TZComboEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
struct TShipmentVoucherRequest;

class Tshipment_v_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tshipment_v_frm(QWidget *owner = nullptr);
    ~Tshipment_v_frm() override;

    // Head.
    QLineEdit *e_vnumber = nullptr;
    QDateEdit *de_create_d = nullptr;
    TZComboEdit *cb_customer = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *btn_sh_addr = nullptr;
    QLineEdit *e_memo = nullptr;
    // Who recorded a written note (shown with written notes only).
    QLineEdit *e_user = nullptr;
    QLabel *l_user = nullptr;
    TZComboEdit *ce_agent = nullptr;
    QLabel *l_agent = nullptr;
    QComboBox *cdb_currency = nullptr;
    QLineEdit *ne_rate = nullptr;
    QComboBox *export_type = nullptr;
    QComboBox *cdb_defstore = nullptr;
    QLabel *l_defstore = nullptr;
    QComboBox *cdb_itemtype = nullptr;
    QCheckBox *chk_print_afterwrite = nullptr;
    // Shows the store value (ELÁBÉ) of the lines.
    QCheckBox *chk_elabe = nullptr;
    QCheckBox *chk_auto_shipment_write = nullptr, *chk_send_to_vuv = nullptr;
    QPushButton *b_shipment_write = nullptr;
    QLineEdit *ce_own_data = nullptr;
    QPlainTextEdit *memo_own_data = nullptr;
    // Items and sums.
    TZcxGridDBTableView *DbGrid1 = nullptr;
    QLabel *l_netto = nullptr, *l_vat = nullptr, *l_brutto = nullptr;
    QPushButton *B_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr, *b_Ok = nullptr,
                *b_cancel = nullptr;
    QPushButton *btn_orders = nullptr, *btn_tender = nullptr, *b_store = nullptr, *b_print = nullptr,
                *btn_style_help = nullptr;

    // The note's state.
    int temp_head_id = 0, shipment_id = 0, store_voucher_id = 0, customer_id = 0, shipment_address_id = 0, agent_id = 0, current_temp_id = 0;
    int default_book_id = 0, last_customer_id = 0, last_currency_id = 0;
    // The discount of the last new part line, offered on the next one when given by hand.
    int last_discount_id = 0;
    double last_discount_percent = 0;
    QString prefix, footer_text;
    bool can_edit = false, loading = false, written = false, items_changed = false, close_after_write = false;
    bool warn_zero_price = false, forbid_zero_price = false, hide_part_numbers = false, sprint_not_needed = false;
    // The buyer is of the exceptional customer type (its Sprint parts are sold under type 2).
    bool exceptional_customer = false;
    bool without_price = false, firm_flag = false, customer_has_part_numbers = false, printed = false;
    bool print_only = false, print_flag = false;
    int default_format_id = 0;
    // The customer's electronic delivery note format; empty when it has none.
    QString enote_format;
    QDate date_on_enter;

    // Opens a new note (prefix) or continues a temporary voucher, locking it; false when
    // the lock was refused (the window is then not to be shown).
    bool Open(const TShipmentVoucherRequest &request);
    void init_head(const QString &notePrefix);
    bool prefix_datas(const QString &notePrefix);
    void read_head();
    bool write_head(int &headId);
    bool new_head(bool keepUnlocked);
    void qmem_reread();
    void customer_datas();
    void cus_datas();
    bool closeproc();
    void form_clear();

    void cb_customerButtonClick();
    void ce_agentButtonClick();
    void btn_sh_addrClick();
    void currencyOrDateChanged(bool byDate);
    void export_typeChanged();
    void B_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();
    // Rows pasted into the list become sale lines on the server.
    void DbGrid1OptionsDataAfterPaste();
    // Writes the note with its stock voucher and shows its number.
    void b_OkClick();

    // Lines loaded by a server procedure from chosen ids (stock rows, order or tender items).
    // Keep unlocked: a head written here is left unlocked for the note window the caller
    // opens on it next.
    bool insert_order_items(const QString &procedure, const QStringList &ids, bool keepUnlocked, bool allRows);
    // Pressed, or opened by choosing a buyer with open orders.
    void btn_ordersClick(bool pressed = true);
    void btn_tenderClick();
    void b_storeClick();
    // Buyer-order lines whose price or discount changed since the order: which one counts.
    void change_order_prices();
    // The colour style of a line: 91 a line not yet on the server, 148 a part without a
    // price where the prefix warns about it, else by the buyer-order check; 0 none.
    static int ItemRowStyle(int itemId, int itemType, int verify, const qiro::Decimal &price, bool temporary,
                            bool zeroPriceWarned);

    // Prints the written note, or the temporary voucher as a proforma note.
    bool b_printClick();
    bool print_after_write(int noteId, int stockVoucherId);
    bool printshipment(TDataSet *rows, bool secondPrint, bool afterWrite);
    bool print_proforma_shipment(TDataSet *rows, bool secondPrint, bool afterWrite);
    // The issue ticket of the stock voucher: the part lines at their certified prices.
    bool print_voucher(int stockVoucherId, bool secondPrint, bool afterWrite);
    // The electronic delivery note of the written note.
    void shipment_write();

    TZRpcClientDBQuery *q_mem() const { return m_items.get(); }
    TTempVoucherSession *voucher() const { return m_voucher.get(); }

protected:
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public:
    // Runs a handler, an error going to the error trap.
    void run(const std::function<void()> &work);

private:
    QVariant itemValue(const char *field) const;
    void rowChanged();
    // The current line may be changed and removed (not only viewed).
    bool lineChangeable() const;
    void showSums();
    void showCurrency(int currencyId, const qiro::Decimal &rate);
    int homeCurrency() const;
    qiro::Decimal rate() const;
    // The part line editor on a new line (itemId 0) or on the current one.
    bool editPartLine(int itemId, bool editable, bool &next, const QString &partText = QString());
    void scanned(const QString &code);
    void sourcesChanged();
    void showAutoShipment(const QVariant &autoShipment);
    QVariantMap writtenHead() const;
    static QStringList writtenItemSql(bool merged);
    static bool mergedLines(int noteId);

    std::unique_ptr<TTempVoucherSession> m_voucher;
    std::unique_ptr<TZRpcClientDBQuery> m_items;
    std::unique_ptr<TDataSource> m_source;
    int m_homeDecimals = 2, m_prefixYear = 0, m_prefixSerial = 0;
    bool m_closing = false, m_writing = false;
    qiro::Decimal m_gross, m_net, m_vat, m_storeValue;
    // The copy texts of the last print (one copy per text).
    TDataSource *m_copyTexts = nullptr;
};

// Opens the delivery note window as the request says; true when a note was written.
bool OpenShipmentVoucher(TShipmentVoucherRequest &request);
// The VAT summary a written note prints (per rate: net, tax and gross), opened.
std::unique_ptr<TZRpcClientDBQuery> OpenNoteVatSummary(int shipmentId);
// The customer's licence line a note prints ("Vevő jövedéki engedély szám:" and the
// number, else the business licence, else empty).
QString NoteLicenceText(const QString &exciseNumber, const QString &businessLicence);
