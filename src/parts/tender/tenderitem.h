#pragma once
// The tender item dialog ("Tender item"): one line of a customer tender's temporary voucher,
// the part with its proposed unit, list price, discount and VAT; the price and discount are
// checked against the user's limits and the line is written as a temporary item of kind 6.

#include "base/decimal.h"
#include "controls/zform.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;
struct TTenderItemEdit;

class TTen_order_item_frm : public TZForm
{
    Q_OBJECT
public:
    TTen_order_item_frm(TTenderItemEdit &args, QWidget *owner);
    ~TTen_order_item_frm() override;

    TZComboEdit *ce_part = nullptr;
    QLineEdit *e_item_no = nullptr, *e_memo = nullptr, *ce_disc = nullptr;
    TZDBLookupComboBox *dbc_unit = nullptr;
    TZCustomNumEdit *ne_q = nullptr, *ne_price = nullptr, *ne_sprice = nullptr, *ne_disc = nullptr;
    TZCustomNumEdit *ne_maxdisc = nullptr, *ne_taxrate = nullptr, *ne_listprice = nullptr;
    QPushButton *rb_show_discount = nullptr;
    QCheckBox *chk_disc_toprice = nullptr, *chk_by_name = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;

    void ce_partButtonClick();
    void chk_disc_topriceClick();
    void bOkClick();
    // The line's net value and VAT as the dialog now computes them.
    qiro::Decimal NetValue() const { return m_net; }
    qiro::Decimal VatValue() const { return m_vat; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void brutto();
    bool verify();
    bool write();
    void ne_priceExit();
    void setManualDiscount(bool manual);
    void showDiscountButton();
    void rb_show_discountClick();
    // A scan or the scanner's suffix key: the lookup may take a unique part barcode.
    void barcodeEntry();

    TTenderItemEdit &m_args;
    qiro::Decimal m_savedDiscount, m_net, m_vat;
    // The supplier whose price list holds the part while it is no article yet.
    int m_supplierId = 0;
    int m_homeDecimals = 2;
    bool m_keepRate = false, busy = false, m_barcodeEntry = false;
};

// The dialog on a new line (lineId 0) or the one given; true when it was written.
bool EditTenderItem(TTenderItemEdit &args);
