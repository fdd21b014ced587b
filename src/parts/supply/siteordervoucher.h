#pragma once
// The site order voucher ("Site order"): an order between two sites of the dealer. Buyer
// order kinds 2 and 4 are orders another site places at this one, supplier order kinds 9
// and 10 orders this site places at another. The order is edited as a temporary voucher
// (items of kind 3) and handed to the server on OK, which writes the order and drops the
// temporary rows; closing without OK drops the voucher or keeps it for later.

#include "parts/supply/ordervoucherkeys.h"

#include <QString>

class QLabel;
class QLineEdit;
class TZButton;
class TZDBLookupComboBox;
class TZMemo;
struct TSiteOrderVoucherRequest;

class TSite_order_vou_frm : public TOrderVoucherForm
{
    Q_OBJECT
public:
    explicit TSite_order_vou_frm(QWidget *owner = nullptr);
    ~TSite_order_vou_frm() override;

    // The opening steps; false (with the reason shown) when the window may not open.
    bool Setup(const TSiteOrderVoucherRequest &request);
    bool Written() const { return m_written; }
    int OrderHeadId() const { return m_headId; }
    bool Editable() const { return m_editable; }
    // The numbers of the orders written while the window was open, each ended by a CR.
    QString WrittenNumbers() const { return m_writtenNumbers; }

    QLineEdit *e_supply_voucher = nullptr, *e_date = nullptr;
    TZMemo *m_memo = nullptr, *memo_site = nullptr, *memo_other_site = nullptr;
    QLabel *l_site = nullptr, *l_other_site = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr, *dbc_other_site = nullptr;
    TZButton *b_new = nullptr, *b_print = nullptr;

    void b_newClick();
    void b_mod_recClick() override;
    void b_deleteallClick() override;
    void b_printClick();
    void b_OkClick() override;
    void b_closeClick() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    TOrderVoucherKeys Keys() override;

private:
    bool buyerKind() const { return m_kind == 2 || m_kind == 4; }
    bool write_temp();
    void read_head();
    void refresh();
    void rowChanged();
    bool write_head();
    bool write_order(bool dropTemp);
    bool closeproc();
    bool print(bool fromOrder);
    void otherSiteChanged();
    void showAddress(TZMemo *memo, int siteId);
    void showStateName(int state);
    int RowStyle(int position) const;

    QString m_writtenNumbers;
    int m_kind = 0, m_otherSite = 0;
    bool m_written = false, m_changed = false, m_closing = false, m_printed = false,
         m_printAfterWrite = false, m_openedWithOrder = false;
};

// Opens the voucher modally; true when an order was written (its id then in request.headId).
bool OpenSiteOrderVoucher(TSiteOrderVoucherRequest &request);
