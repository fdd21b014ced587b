#pragma once
// The buyer order item editor ("Buyer order item"): one line of a buyer order, the part
// with its stock and prices, the quantity with its unit, the discount (applied or built
// into the unit price), dates and memo; checked against the stock, the ordering
// permission and the user's price and discount limits, then written into the order's
// temporary voucher as an item of kind 3.

#include "base/decimal.h"
#include "controls/zform.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QTableWidget;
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
    QString memo, infoMemo, projectGuid;
    // The supplier the line is ordered from, the supplier order type with its add charge
    // and whether the line sells at the raised price.
    int supplierId = 0, supOrderType = 0;
    qiro::Decimal addCharge;
    bool sellPrice1 = false;
    // The price model of the line: the price-list date and the supplier's reference price.
    QDateTime itemDate;
    double refSupplierPrice = 0;
    // The rate of the order's currency (0 for the home currency).
    double rate = 0;
    // The part's Sprint flag ("M": a Sprint article) and the Sprint sale type of the order.
    QString sprintFlag;
    int sprintSaleType = 0;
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
    // The name of the line's discount kind.
    QLineEdit *ce_disc = nullptr;
    TZCustomNumEdit *ne_taxrate = nullptr;
    TZCustomNumEdit *ne_freesum = nullptr;
    TZCustomNumEdit *ne_maxdisc = nullptr;
    // The partner system's free stock of the part number (shown in systems of type 5).
    TZCustomNumEdit *ne_freesore_link = nullptr;
    QLabel *l_freesore_link = nullptr;
    QCheckBox *chk_disc_toprice = nullptr;
    QDateEdit *de_order_date = nullptr;
    QDateEdit *de_est_date = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPlainTextEdit *m_info = nullptr;
    QLineEdit *e_project = nullptr;
    QPushButton *b_project = nullptr;
    QLabel *l_project = nullptr;
    QComboBox *dbc_order_type = nullptr;
    QLabel *l_order_type = nullptr;
    QCheckBox *chk_sellprice_1 = nullptr;
    TZCustomNumEdit *ne_add_charge = nullptr;
    QLabel *l_add_charge = nullptr;
    TZComboEdit *ce_supplier = nullptr;
    QLabel *l_supplier = nullptr;
    QPushButton *rb_show_discount = nullptr;
    QCheckBox *chk_dims_relevant = nullptr;
    // The part's free stock at the other sites.
    QTableWidget *g_freestores = nullptr;
    QPushButton *bOk = nullptr;
    QPushButton *bCancel = nullptr;

    bool verify();
    void brutto();
    void ce_partButtonClick();
    // The part number came from the bar-code reader: looked up as such, the order date next.
    void barcodeEntry();
    void chk_disc_topriceClick();
    void ne_priceExit();
    void ne_spriceExit();
    void bOkClick();
    void dbc_unitChange();
    void dbc_order_typeKeyValueChanged();
    void rb_show_discountClick();
    void set_sprint_exceptional();
    void freestore_link();
    void freestore_reserve();
    bool can_order();
    void b_projectClick();
    void ce_supplierButtonClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool write();
    int orderType() const;
    bool isPriceListArticle() const;
    bool checkPriceDiscount();
    bool writeMenu();
    void showAddCharge();
    void showDiscountButton();
    // The line's discount becomes the manual one (named after discount kind 2), or none.
    void setManualDiscount(bool manual);
    void colourDiscount();
    void enableDiscountByPriceRule();

    TBuyerOrderItemArgs &m_args;
    qiro::Decimal m_startQuantity, m_rememberedDiscount, m_net, m_vat;
    int m_homeDecimals = 2;
    bool m_keepRate = false;
    // The part is in a supplier's price list; the supplier order type before the last change.
    bool m_priceListArticle = false;
    int m_prevOrderType = 0;
    // The supplier from whose price list the part was chosen, while it is no article yet.
    int m_priceListSupplier = 0;
    // A parts menu chosen instead of a part: written as its parts.
    int m_menuHeadId = 0;
    // The lookup under way is of a bar code.
    bool m_barcodeEntry = false;
    double m_rushMultiplier = 1;
    bool loading = false;
};

// The editor for a new line (tempItemId 0) or the line given; true when it was written.
bool OpenBuyerOrderItem(TBuyerOrderItemArgs &args, QWidget *owner);
