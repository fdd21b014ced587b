#pragma once
// The sale line editor ("Sale article item"): one part line of a sale on its temporary
// voucher (a sales invoice, a delivery note, the counter). The part found through the
// part search, the stock rows it can be taken from, the line priced (list price,
// discount, unit and gross price, currency price, cost, profit and margin), checked
// against the stock row, the user's limits and the stock-taking, and written as an item
// of the voucher; a parts menu is written as its parts by the server.

#include "base/decimal.h"
#include "controls/zform.h"
#include "parts/core/saleline.h"

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;
struct TSaleArticleItemRequest;

class Tsell_item_frm : public TZForm
{
    Q_OBJECT
public:
    Tsell_item_frm(TSaleArticleItemRequest &request, QWidget *owner);
    ~Tsell_item_frm() override;

    TZComboEdit *ce_part = nullptr;
    QCheckBox *chk_by_name = nullptr;
    QSpinBox *CurrencyEdit6 = nullptr;
    QLineEdit *Edit1 = nullptr;
    TZDBLookupComboBox *dbc_unit = nullptr;
    TZCustomNumEdit *ne_q = nullptr;
    TZCustomNumEdit *ne_price = nullptr;
    TZCustomNumEdit *ne_sprice = nullptr;
    TZCustomNumEdit *ne_disc = nullptr;
    QLabel *l_disc = nullptr;
    QLabel *l_disc_group = nullptr;
    QCheckBox *chk_disc_toprice = nullptr;
    TZCustomNumEdit *ne_curr_price = nullptr;
    TZCustomNumEdit *ne_curr_price_brutto = nullptr;
    QLabel *l_def_dev = nullptr, *l_akt_dev = nullptr;
    QLineEdit *ce_disc = nullptr;
    TZCustomNumEdit *ne_taxrate = nullptr;
    TZCustomNumEdit *ne_maxdisc = nullptr;
    // The free stock of the site, all its stores summed ("Szabad készlet összesen").
    TZCustomNumEdit *ne_freesum = nullptr;
    // What the line may take from the chosen stock row, the figure a refused quantity names.
    TZCustomNumEdit *ne_rowfree = nullptr;
    TZCustomNumEdit *ne_listprice = nullptr;
    // The list price in the view, where the parts data are hidden.
    TZCustomNumEdit *ne_listprice_1 = nullptr;
    QLabel *l_listprice_1 = nullptr;
    TZCustomNumEdit *ne_servmin = nullptr;
    QLineEdit *Edit3 = nullptr;
    // The reserved quantity of the line's buyer order.
    TZCustomNumEdit *CurrencyEdit7 = nullptr;
    // The original invoice of a credit line, and the box that says it has none.
    QLineEdit *e_ref_inv = nullptr;
    QCheckBox *chk_not_prev_invoice = nullptr;
    TZcxGridDBTableView *cxGrid1 = nullptr;
    TZCustomNumEdit *ne_part_cost = nullptr, *ne_part_profit = nullptr, *ne_part_margin = nullptr,
                    *ne_part_profit_per = nullptr;
    TZButton *rb_show_discount = nullptr;
    QLineEdit *e_project = nullptr;
    TZButton *b_prjsel = nullptr;
    QLabel *l_project = nullptr;
    // The make-specific sale classification.
    TZDBLookupComboBox *dbc_sprint_sale_type = nullptr;
    QLabel *l_sprint_sale_type = nullptr;
    QCheckBox *chk_dims_relevant = nullptr;
    // The item type (a sale from stock, an ordered item, a lost sale) where the caller
    // offers a choice, with the lost-sale type, and the supplier order type, add charge,
    // raised-price flag and supplier of an ordered item.
    QComboBox *dbc_itemtype = nullptr;
    QLabel *l_itemtype = nullptr;
    QComboBox *dbc_lost_sale_type = nullptr;
    QLabel *l_lost_sale_type = nullptr;
    QComboBox *dbc_order_type = nullptr;
    QLabel *l_order_type = nullptr;
    QCheckBox *chk_sellprice_1 = nullptr;
    TZCustomNumEdit *ne_add_charge = nullptr;
    TZComboEdit *ce_supplier = nullptr;
    QLabel *l_supplier = nullptr;
    TZButton *bOk = nullptr;
    TZButton *b_cancel = nullptr;

    TZRpcClientDBQuery *q_store() const { return m_store.get(); }
    int StoreType() const { return m_storeType; }
    int StockId() const { return m_stockId; }

    void ce_partButtonClick();
    void LoadStockRows();
    // The buyer's open orders of the part: one confirmed binds the line to it.
    void takeOpenBuyerOrder();
    void StockRowChanged();
    void Calculate();
    void ItemTypeChanged();
    void OrderTypeChanged();
    bool Verify();
    void bOkClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant storeValue(const char *field) const;
    // The stock checks of the quantity against the chosen row, as OK makes them.
    qiro::parts::TSaleQuantityCheck quantityCheck(const qiro::Decimal &quantity) const;
    // The chosen row's free quantity shown beside the site's free stock.
    void showRowFree();
    // The unit price from the list price: discounted where the discount goes into the price
    // (the discount then cleared unless the rate is kept), then in the voucher's currency.
    void priceFromList(const qiro::Decimal &list);
    void setCurrencyPriceFromUnitPrice();
    void setUnitPriceFromCurrencyPrice();
    void setHandDiscount(bool hand);
    void showDiscountState();
    void enableDiscount();
    void setMakeClassification();
    int sprintSaleType() const;
    int currentItemType() const;
    bool write();
    void updateCallerLine();
    void run(const std::function<void()> &work);

    TSaleArticleItemRequest &m_r;
    std::unique_ptr<TZRpcClientDBQuery> m_store;
    std::unique_ptr<TDataSource> m_storeSource;
    int m_menuHeadId = 0, m_supplierPartId = 0, m_storeType = 0, m_stockId = 0, m_defaultStockId = 0;
    int m_homeDecimals = 2;
    qiro::Decimal m_rate, m_costPrice, m_initialPrice, m_net, m_vat, m_currNet, m_currVat;
    bool m_stockBound = true, m_keepRate = false, m_hospice = false;
    // A scanner's last character typed into the part edit looks the part up (none: 0).
    QChar m_barcodeSuffix;
    bool m_busy = false, m_initialising = false, m_onPriceList = false;
    int m_initialItemType = 1;
};

// The sale line editor as the request says; true when the line was written (request.itemId
// its temporary item, -1 for a parts menu written as its parts).
bool EditSaleArticleItem(TSaleArticleItemRequest &request);
