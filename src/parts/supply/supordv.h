#pragma once
// The supplier order voucher ("Supplier order"): one order of parts from a supplier,
// edited as a temporary voucher of kind 2 items and written into the order tables by the
// server. Its lines come from the proposal, the order list or the server; here they are
// changed, cancelled, received and dated, the order is printed and sent, moved through its
// states and handed to the ordering channel of the session's make.

#include "parts/core/suporderrules.h"
#include "parts/supply/ordervoucherkeys.h"

#include <QString>
#include <QVariantMap>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TZButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZMemo;
class TZRpcClientDBQuery;

struct TSupplierOrderVoucherArgs
{
    int tempHeadId = 0, supplierId = 0;
    bool editable = true;
    // A new order's number text (its prefix).
    QString numberText;
    // In: the order to read (0: none); out: the window's order.
    int supplierOrderHeadId = 0;
};

class Tsup_order_voucher_frm : public TOrderVoucherForm
{
    Q_OBJECT
public:
    explicit Tsup_order_voucher_frm(QWidget *owner = nullptr);
    ~Tsup_order_voucher_frm() override;

    // The opening steps; false (with the reason shown) when the window may not open.
    bool Setup(const TSupplierOrderVoucherArgs &args);
    bool Result() const { return m_saved || m_statusSet; }
    int SupplierOrderHeadId() const { return m_headId; }

    QLineEdit *e_own_order_number = nullptr, *e_sprint_serial = nullptr, *ce_own_data = nullptr;
    QLabel *l_sprint_serial = nullptr;
    QDateEdit *DateEdit1 = nullptr, *ZDateEdit1 = nullptr, *ZDateEdit2 = nullptr;
    TZComboEdit *ComboEdit3 = nullptr, *ce_search_admin = nullptr;
    TZMemo *Memo1 = nullptr, *Memo2 = nullptr, *memo_own_data = nullptr, *m_footer = nullptr;
    TZButton *ZSpb_cusevents = nullptr, *btn_suppl_date = nullptr, *b_prjsel = nullptr,
             *ZSpeedButton1 = nullptr;
    TZButton *b_receipt = nullptr, *b_send = nullptr, *Rapidbtn = nullptr, *b_send_sap = nullptr,
             *b_exportlog = nullptr, *btn_sup_buyer_order_report = nullptr, *b_log = nullptr;
    TZCustomNumEdit *Number_edit6 = nullptr, *Number_edit7 = nullptr, *Number_edit8 = nullptr;

    void b_mod_recClick() override;
    void b_deleteallClick() override;
    void b_receiptClick();
    void b_sendClick();
    void b_OkClick() override;
    void b_closeClick() override;
    void RapidbtnClick();
    void b_send_sapClick();
    void btn_suppl_dateClick();
    void b_logClick();
    void b_xlsClick();
    void btn_sup_buyer_order_reportClick();
    bool closeproc();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    TOrderVoucherKeys Keys() override;

private:
    bool write_temp();
    void read_head();
    void reload();
    void refresh();
    void v_sum();
    void item_to_memo(int itemId);
    bool write_head();
    bool write_order(bool finish);
    void delete_item(int itemId);
    void clear_temp();
    bool set_status(int state, const QString &marker, const QString &send);
    void Q_itemAfterScroll();
    void headChange();
    void ComboEdit3ButtonClick();
    void ce_search_adminButtonClick();
    void ZenthoFormShowChecks();
    TSupplierOrderExportRules ExportRules() const;
    void ApplyFordEnabling();
    bool PrintOrderNow();
    void ShowStateName(int state);
    // Insert in the grid: new lines through the item dialog, one after the other while the
    // dialog asks for the next.
    void NewItem();
    bool MayAddItems() const;

    std::unique_ptr<TZRpcClientDBQuery> Q_head, Q_item;
    int m_supplierId = 0, m_priceKind = 0, m_agentId = 0;
    bool m_saved = false, m_headChanged = false, m_itemsChanged = false, m_ownNumberAuto = false,
         m_statusSet = false, m_closingByButton = false, m_shownOnce = false;
    bool m_lastPrint = false, m_printedBefore = false;
    // The temporary voucher is this window's own copy of the order (not one it was handed).
    bool m_ownCopy = false;
};

// Opens the order modally; true when it was written or its state set (the order's head id
// then in args.supplierOrderHeadId).
bool OpenSupplierOrderVoucher(TSupplierOrderVoucherArgs &args, QWidget *owner = nullptr);
