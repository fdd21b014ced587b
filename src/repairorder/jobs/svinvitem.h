#pragma once
// "Service ivoice item": the price, discount, VAT and quantity of one line of a repair
// order's draft invoice, written back to the draft by UPDATE_MOVETEMP_PRICE.

#include "controls/zform.h"

#include "repairorder/core/svinvitemrules.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TZButton;
class TZCustomNumEdit;

struct TServiceInvoiceItem
{
    int articleId = 0, articleGroupId = 0;
    QString currencyName, memo, description;
    bool quantityLocked = false, netAndVatShown = false, priceCheck = false, stornoMode = false;
    double vatRate = 0, currencyVat = 0, vat = 0, currencyNet = 0, net = 0, reserved = 0, rate = 1;
    double currencyPrice = 0, discount = 0, multiplier = 1, quantity = 0, price = 0;
    int taxId = 0, currencyDecimals = 2, currencyId = 0, unitId = 0, discountId = 0, itemId = 0;
};

class Tservice_invitem_frm : public TZForm
{
    Q_OBJECT
public:
    Tservice_invitem_frm(const TServiceInvoiceItem &item, QWidget *owner = nullptr);

    TZCustomNumEdit *ne_price = nullptr, *ne_curr_price = nullptr, *ne_disc = nullptr, *ne_maxdiscount = nullptr,
                    *ne_listprice = nullptr, *ne_q = nullptr, *ne_netto = nullptr, *ne_taxvalue = nullptr,
                    *ne_curr_netto = nullptr, *ne_curr_vat = nullptr, *ne_taxrate = nullptr;
    QLineEdit *ce_disc = nullptr, *Edit1 = nullptr, *Edit2 = nullptr;
    QComboBox *dbc_unit = nullptr, *lc_vat_code = nullptr;
    QWidget *p_quantity = nullptr, *p_net_vat = nullptr;
    // The names of the home currency and of the line's (the draft's) currency.
    QLabel *l_home_currency = nullptr, *l_item_currency = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;
    void bOkClick();
    void ne_priceExit();
    void ne_qExit();

private:
    void Recalculate(qiro::repairorder::TSvInvItemAmounts::TLast last);
    void ToControls(const qiro::repairorder::TSvInvItemAmounts &a);
    qiro::repairorder::TSvInvItemAmounts FromControls() const;
    void ManualDiscount();
    TServiceInvoiceItem m_item;
    bool m_refreshing = true;
    double m_listPrice = 0;
    int m_discountId = 0;
};

// True when the line was written.
bool ShowServiceInvoiceItem(TServiceInvoiceItem &item);
