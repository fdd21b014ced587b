#pragma once
// The buyer order item editor ("Buyer order item"): one line of a buyer order, the part
// with its stock and prices, the quantity with its unit, the discount (applied or built
// into the unit price), dates and memo; checked against the stock, the ordering
// permission and the user's price and discount limits, then written into the order's
// temporary voucher as an item of kind 3.

#include "base/decimal.h"
#include "controls/zform.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TZComboEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;

// The line as the voucher hands it over; the in/out values come back on OK.
struct TBuyerOrderItemArgs
{
    bool readOnly = false;
    int tempHeadId = 0, itemNo = 0;
    // In and out: 0 for a new line.
    int tempItemId = 0;
    QString partText;
    int artId = 0, artGroupId = 0, taxId = 0, unitId = 0, state = 0, customerId = 0, originalId = 0;
    int prefixOrderType = 0, exportType = 0, agentId = 0;
    qiro::Decimal listPrice, price, taxRate, quantity, freeStock, reserved, openQuantity;
    // In and out.
    qiro::Decimal discount;
    int discountId = 0, pmDiscountId = 0;
    QDate orderDate, estDate;
    QString memo;
    bool nullpriceWarning = false, nullpriceProhibit = false, discountToPrice = false, exportFlag = false;
    // Out: the user asked for one more new line.
    bool nextItem = false;
};

class Tbuy_order_item_frm : public TZForm
{
    Q_OBJECT
public:
    Tbuy_order_item_frm(TBuyerOrderItemArgs &args, QWidget *owner);
    ~Tbuy_order_item_frm() override;

    QSpinBox *CurrencyEdit6 = nullptr;
    TZComboEdit *ce_part = nullptr;
    QCheckBox *chk_by_name = nullptr;
    TZDBLookupComboBox *dbc_unit = nullptr;
    TZCustomNumEdit *ne_q = nullptr;
    TZCustomNumEdit *ne_listprice = nullptr;
    TZCustomNumEdit *ne_price = nullptr;
    TZCustomNumEdit *ne_sprice = nullptr;
    TZCustomNumEdit *ne_disc = nullptr;
    TZCustomNumEdit *ne_taxrate = nullptr;
    TZCustomNumEdit *ne_freesum = nullptr;
    TZCustomNumEdit *ne_maxdisc = nullptr;
    QCheckBox *chk_disc_toprice = nullptr;
    QDateEdit *de_order_date = nullptr;
    QDateEdit *de_est_date = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *bOk = nullptr;
    QPushButton *bCancel = nullptr;

    bool verify();
    void brutto();
    void ce_partButtonClick();
    void chk_disc_topriceClick();
    void ne_priceExit();
    void ne_spriceExit();
    void bOkClick();
    void dbc_unitChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    qiro::Decimal num(TZCustomNumEdit *edit) const;
    void setNum(TZCustomNumEdit *edit, const qiro::Decimal &value);
    bool write();

    TBuyerOrderItemArgs &m_args;
    qiro::Decimal m_startQuantity, m_rememberedDiscount, m_net, m_vat;
    int m_homeDecimals = 2;
    bool m_keepRate = false;
    bool loading = false;
};

// The editor for a new line (tempItemId 0) or the line given; true when it was written.
bool OpenBuyerOrderItem(TBuyerOrderItemArgs &args, QWidget *owner);
