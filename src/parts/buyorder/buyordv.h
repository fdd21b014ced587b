#pragma once
// The buyer order voucher ("Buyer order"): a customer's order for parts to be procured,
// edited as a temporary copy of the order (a new order as an empty temporary head), its
// items entered in the item editor, its sums and proposed deposit shown, and written back
// with its deposit invoices by the server. Cancel drops the copy, keeps it as a suspended
// voucher or stays.

#include "base/decimal.h"
#include "controls/zform.h"
#include "parts/common/partsservices.h"
#include "parts/core/buyerorder.h"
#include "workshop/partscatalogue.h"

#include <QPointer>
#include <QString>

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
class TZcxGridDBTableView;
class TZRpcClientDBQuery;
struct TBuyerOrderVoucherRequest;

class TBuyer_order_vou_frm : public TZForm, public TCounterOrderCompanion
{
    Q_OBJECT
public:
    TBuyer_order_vou_frm(const TBuyerOrderVoucherRequest &request, QWidget *owner);
    ~TBuyer_order_vou_frm() override;

    // The counter voucher's companion: its deposit goes over and comes back.
    QString ProposedDepositText() const override;
    QString DepositText(bool &typed) const override;
    void TakeCounterHead(const QString &deposit, bool typed, const QVariant &currencyId, const QString &rate,
                         const QVariant &exportType) override;
    void ReadCounterLines() override { qmem_reread(); }

    // Header: the buyer with its address, order data, sums.
    TZComboEdit *ce_cus_name = nullptr;
    QPlainTextEdit *m_cus_address = nullptr;
    QLineEdit *e_order_number = nullptr;
    QDateEdit *de_orderdate = nullptr;
    QLineEdit *e_cus_ord_num = nullptr;
    QDateEdit *de_est_date = nullptr;
    QLineEdit *e_memo = nullptr;
    TZComboEdit *ce_cus_contact = nullptr;
    TZComboEdit *ce_agent = nullptr;
    QLabel *l_agent = nullptr;
    TZComboEdit *ce_supplier = nullptr;
    QLabel *l_supplier = nullptr;
    // The supplier order type new lines start with.
    QComboBox *dbc_order_type = nullptr;
    QLabel *l_order_type = nullptr;
    TZComboEdit *eb_lic_plate_num = nullptr;
    QLineEdit *eb_vin = nullptr;
    QLineEdit *eb_fin = nullptr;
    QPushButton *btn_sh_addr = nullptr, *ZSpeedButton1 = nullptr;
    QComboBox *export_type = nullptr;
    QLabel *l_export_type = nullptr, *l_shipment_type = nullptr;
    QComboBox *dbc_shipment_type = nullptr;
    QComboBox *cdb_currency = nullptr;
    QLineEdit *ne_rate = nullptr;
    QLineEdit *e_status = nullptr;
    QLineEdit *ce_deposit = nullptr;
    QLineEdit *e_old_dep_invoice = nullptr;
    QLabel *l_dep_invoice = nullptr;
    QLabel *l_proposed_deposit = nullptr;
    QLabel *l_netto = nullptr;
    QLabel *l_vat = nullptr;
    QLabel *l_brutto = nullptr;
    QCheckBox *chk_print = nullptr;
    QCheckBox *chk_disc_toprice = nullptr;
    // The buyer's consents: order arrived per item (ZIZ kind 5, e-mail 12) and for the
    // whole order (6, 13), and the buttons that send those messages.
    QCheckBox *chk_ziz_1 = nullptr, *chk_ziz_all = nullptr, *chk_email_1 = nullptr, *chk_email_all = nullptr;
    QPushButton *btn_send_ziz = nullptr, *btn_send_email = nullptr;
    QPushButton *btn_view_ziz = nullptr, *btn_view_email = nullptr;
    QCheckBox *chk_all = nullptr;
    TZcxGridDBTableView *DbGrid1 = nullptr;
    QPushButton *B_new_rec = nullptr;
    QPushButton *b_mod_rec = nullptr;
    QPushButton *b_del_rec = nullptr;
    QPushButton *b_deleteall = nullptr;
    QPushButton *b_Ok = nullptr;
    QPushButton *b_save = nullptr;
    QPushButton *b_close = nullptr;
    QPushButton *b_ertesit = nullptr;
    QPushButton *btn_reserves = nullptr;
    QPushButton *b_print = nullptr;
    QPushButton *btn_style_help = nullptr;
    QPushButton *b_showkiegy = nullptr;
    QPushButton *b_log = nullptr;
    QPushButton *btn_workform = nullptr;
    QPushButton *b_pel_plv = nullptr;
    // The Mercedes parts catalogue: the catalogue or, with the XENTRY box, the diagnostic
    // system's parts list of the order, and the import of the parts chosen there.
    QCheckBox *chk_uses_xentry = nullptr;
    QPushButton *b_start_EPC = nullptr, *btnECAT = nullptr;
    QLabel *l_xentry_id = nullptr;
    QLineEdit *e_xentry_id = nullptr;
    QPushButton *btn_xentry_edit = nullptr, *b_del_xentry_list = nullptr;
    bool mercedes_mode = false, has_xentry = false;
    TPartsCatalogueLink catalogue;

    // Window state (see the members of the voucher).
    int cus_id = 0;
    int contact_id = 0, agent_id = 0, supplier_id = 0, car_id = 0, ship_address_id = 0;
    int border_head_id = 0;
    int temp_head_id = 0;
    int temp_item_id = 0;
    QString prefix_value;
    int prefix_order_type = 0;
    int head_state = 0;
    int order_state = 0;
    int suporder_count = 0;
    qiro::Decimal head_deposit;
    qiro::Decimal deposit_value;
    bool deposit_typed = false;
    bool edit_mode = true;
    bool permit_mode = false, reserve_mode = false, notify_mode = false;
    bool unchanged = false;
    bool written = false;
    bool items_changed = false;
    bool loading = false;
    bool nullprice_warning = false, nullprice_prohibit = false;
    bool ok_allowed = false;
    bool item_modify_allowed = false;
    bool has_deposit_invoices = false;
    // The buyer whose deposit rule was read last, and whether he orders without a deposit.
    int m_depositRuleBuyer = -1;
    bool m_buyerWithoutDeposit = false;
    bool auto_action = false;
    int preset_sup_order_type = 0;
    // Closing without the closing question (the voucher was left for another user).
    bool close_silently = false;
    // The window that holds this one when it is not modal (the counter voucher).
    QPointer<QWidget> owner_form;
    int last_discount_id = 0;
    qiro::Decimal last_discount;

    TZRpcClientDBQuery *q_mem() const { return m_items.get(); }
    TTempVoucherSession &voucher() const { return *m_voucher; }
    const qiro::parts::TBuyerOrderSums &Sums() const { return m_sums; }

    // Opening: the order copied (locked) or a temporary head taken (locked in edit mode);
    // false when it cannot be opened.
    bool Open(const TBuyerOrderVoucherRequest &request);

    void form_clear();
    bool write_temp();
    void read_head(int headId);
    void qmem_reread();
    void refresh();
    void v_sum();
    bool write_head(int &headId);
    bool new_head();
    bool closeproc();
    void customer_datas();
    // The kind of the buyer's default payment type (1: cash; 0 without one).
    int buyerPaytypeKind() const;
    void update_tmp_discount();

    void B_new_recClick();
    void b_mod_recClick();
    void b_del_recClick();
    void b_deleteallClick();
    // "Ok" (close after writing) or "Mentés" (stay on the written order).
    void b_OkClick(bool stay);
    void b_closeClick();
    // Permits the order (permit mode) or records that the buyer was told it arrived.
    void b_ertesitClick();
    void btn_reservesClick();
    // The order-arrived ZIZ (email false) or e-mail to the buyer.
    void btn_send_zizClick(bool email);
    void chk_zizClick(QCheckBox *box);
    // "Munkalapra": the order goes to a chosen workshop job's repair order (opened with the
    // right to edit it), or to a quick repair order; the window closes with OK.
    void btn_workformClick();
    // "Rendelés küldés": the order, written when changed, is sent to the partner system
    // and the window reloads it.
    void b_pel_plvClick();
    // The sent order-arrived ZIZ (email false) or e-mail messages of the order.
    void btn_view_zizClick(bool email);
    void b_printClick();
    void ce_cus_nameButtonClick();
    void export_typeKeyValueChanged();
    void ce_cus_contactButtonClick();
    void ce_agentButtonClick();
    void ce_supplierButtonClick();
    int defaultSupOrderType() const;
    double foreignRate() const;
    void importEcatShoppingList();
    void selectOrderType(int type);
    void eb_lic_plate_numButtonClick();
    void btn_sh_addrClick();
    void chk_uses_xentryClick();
    void b_start_EPCClick();
    void btnECATClick();
    void b_del_xentry_listClick();
    // Rows pasted into the items: their part numbers and quantities become order lines.
    void DbGrid1OptionsDataAfterPaste();
    // Part numbers with their quantities written as order lines by the server (brand 0:
    // any); the numbers it could not place are named. False when the head could not be
    // saved first.
    bool write_article_temp_items(const QStringList &partNumbers, const QStringList &quantities, int brandId);

protected:
    void reject() override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The installation's SYSTEM_TYPE (5: a partner-system installation).
    int m_systemType = 0;
    QVariant itemValue(const char *field) const;
    QVariant rowValue(int row, const char *field) const;
    void rowChanged();
    void updateNewItemButton();
    // The XENTRY id, its label and the list's buttons while the order has a parts list;
    // with the XENTRY box "EPC hívás" only without a list and the import only with one.
    void showXentryList();
    // The order's currency (0: the home currency) and its rate (1 for the home currency).
    void showCurrency(int currencyId, const qiro::Decimal &rate);
    bool verifyBeforeWrite();
    // The buyer's message consents into their boxes.
    void loadConsents();
    // The supplier of the items still to come (0: none).
    void setSupplier(int supplierId);
    // A partner chosen into the edit from the partner list of that kind; 0 when none was.
    int choosePartner(TZComboEdit *edit, int currentId, int listKind);
    // The free stock of the current row's part for the order type.
    qiro::Decimal freeOfCurrentPart() const;
    // Another user logged in by quick login: the voucher is left for him (kept, unlocked)
    // and the session's user is logged out; true when it was left.
    bool leftForAnotherUser(bool writeHead);
    bool writeOrder();
    // The order written when changed and the voucher's copy closed (its locks released);
    // false when the write or the closing stopped.
    bool writeAndLeaveCopy();
    void showWriteError(const QString &message);
    void run(const std::function<void()> &work);

    std::unique_ptr<TTempVoucherSession> m_voucher;
    std::unique_ptr<TZRpcClientDBQuery> m_items;
    std::unique_ptr<TDataSource> m_source;
    qiro::parts::TBuyerOrderSums m_sums;
    int m_prefixYear = 0, m_prefixSerial = 0;
    int m_homeDecimals = 2;
    bool m_writing = false;
};

// Opens the buyer order voucher as the request says; true when the order was written
// (the written order's id in request.orderId).
bool OpenBuyerOrderVoucher(TBuyerOrderVoucherRequest &request);
// Prints a written buyer order with its live items; whether it printed.
bool PrintBuyerOrder(QWidget *owner, int orderId);
