#pragma once
// The delivery note voucher: a note handing parts, non-article and memo lines to a buyer
// before they are invoiced, edited as a temporary voucher (a move_temp_head with its
// items) that this window locks while it holds it. The head (prefix, buyer, shipping
// address, agent, date, currency with its rate, sale direction) and the item list of the
// temporary voucher; closing asks whether to drop the voucher, keep it or stay. Amounts
// are exact decimals (base/decimal.h) rounded to the home currency's decimals.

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
    TZComboEdit *ce_agent = nullptr;
    QLabel *l_agent = nullptr;
    QComboBox *cdb_currency = nullptr;
    QLineEdit *ne_rate = nullptr;
    QComboBox *export_type = nullptr;
    QComboBox *cdb_defstore = nullptr;
    QLabel *l_defstore = nullptr;
    QComboBox *cdb_itemtype = nullptr;
    QCheckBox *chk_print_afterwrite = nullptr;
    QLineEdit *ce_own_data = nullptr;
    QPlainTextEdit *memo_own_data = nullptr;
    // Items and sums.
    TZcxGridDBTableView *DbGrid1 = nullptr;
    QLabel *l_netto = nullptr, *l_vat = nullptr, *l_brutto = nullptr;
    QPushButton *B_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr, *b_Ok = nullptr,
                *b_cancel = nullptr;

    // The note's state.
    int temp_head_id = 0, shipment_id = 0, store_voucher_id = 0, customer_id = 0, shipment_address_id = 0, agent_id = 0, current_temp_id = 0;
    int default_book_id = 0, last_customer_id = 0, last_currency_id = 0;
    QString prefix, footer_text;
    bool can_edit = false, loading = false, written = false, items_changed = false, close_after_write = false;
    bool warn_zero_price = false, forbid_zero_price = false, hide_part_numbers = false, sprint_not_needed = false;
    bool without_price = false;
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

    TZRpcClientDBQuery *q_mem() const { return m_items.get(); }
    TTempVoucherSession *voucher() const { return m_voucher.get(); }

protected:
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void run(const std::function<void()> &work);
    QVariant itemValue(const char *field) const;
    void rowChanged();
    void showSums();
    void showCurrency(int currencyId, const qiro::Decimal &rate);
    int homeCurrency() const;
    qiro::Decimal rate() const;
    // The part line editor on a new line (itemId 0) or on the current one.
    bool editPartLine(int itemId, bool editable, bool &next, const QString &partText = QString());
    void scanned(const QString &code);

    std::unique_ptr<TTempVoucherSession> m_voucher;
    std::unique_ptr<TZRpcClientDBQuery> m_items;
    std::unique_ptr<TDataSource> m_source;
    int m_homeDecimals = 2, m_prefixYear = 0, m_prefixSerial = 0;
    bool m_closing = false, m_writing = false;
    qiro::Decimal m_gross;
};

// Opens the delivery note window as the request says; true when a note was written.
bool OpenShipmentVoucher(TShipmentVoucherRequest &request);
