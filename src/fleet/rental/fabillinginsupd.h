#pragma once
// One other billable item of a lend (a fee, a damage, fuel, an item type of the rental):
// chosen from the item types with their booking code, VAT code, unit and price, or typed;
// net, VAT and gross follow each other (a typed gross is split back by the VAT rate). In
// view mode nothing is written.

#include "base/decimal.h"
#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZCurrencyEdit;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;

namespace qiro::fleet {

struct TLendItemEdit
{
    int mode = 0; // 0 new, 1 modify, 2 view
    int lendId = 0;
    int itemId = 0; // out: the written item
    int maintanceId = 0, kshId = 0, costcoverId = 0, bookId = 0, unitId = 0, taxId = 0, exportType = 0;
    int decimals = 2;
    QString exportFlag, currencyName, projectGuid, memo, description;
    bool onlyValue = false;
    Decimal taxRate, discount, taxValue, value, quantity, price;
    // A temporary head given: the editor changes that voucher's line (itemId is its temp id)
    // instead of a lend item.
    int tempHeadId = 0, itemNo = 0;
    QString orderNo, licPlate;
    // The invoice's exchange rate, kept on the voucher's line; with a foreign currency the
    // shown amounts are in it and the line's home amounts are converted at the rate.
    double rate = 1;
    bool foreignCurrency = false;
};

class TFa_billing_insupd : public TZForm
{
    Q_OBJECT
public:
    explicit TFa_billing_insupd(TLendItemEdit &item, QWidget *owner = nullptr);
    ~TFa_billing_insupd() override;

    // The item type's defaults (booking code, VAT code, unit, price and name).
    void LoadMaintanceItem(bool takeDefaults);
    void Recalc();
    // The first missing input with its message and focus; true when all is there.
    bool Verify();
    void OkClick();
    // Takes a saved line (its title, statistical number, cost centre, texts, amounts and VAT
    // code) into the item.
    void b_ldsavedClick();

    TZDBLookupComboBox *cbe_maintance_id = nullptr, *jogcim_choi = nullptr, *dbc_unit = nullptr,
                       *lc_vat_code = nullptr, *DBLookupComboBox3 = nullptr;
    QLineEdit *Edit2 = nullptr, *Edit1 = nullptr, *ce_ksh = nullptr, *e_project = nullptr, *jogcim_szoveg = nullptr;
    TZCurrencyEdit *ne_q = nullptr, *ne_price = nullptr, *ne_disc = nullptr, *ne_netto = nullptr,
                   *ne_taxrate = nullptr, *ne_taxvalue = nullptr, *ne_brutto = nullptr;
    QCheckBox *cb_printonlyvalue = nullptr, *chk_save = nullptr;
    QPushButton *b_ldsaved = nullptr, *b_ok = nullptr, *b_cancel = nullptr, *b_ksh = nullptr,
                *b_prjsel = nullptr, *b_jogcim = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ApplyVatCode();
    // The booking code's statistical number and cost centre (asked when the user set others)
    // and its VAT code into an empty VAT field.
    void BookIdChanged(bool questionAllowed);
    void ChooseTitle();
    // Kind, number and name of the statistical number, joined by commas; empty for none.
    void ShowKshNumber(int kshId);
    void AmountLeft(TZCurrencyEdit *sender);
    // With "save" ticked, the item written is stored as a saved line as well.
    void StoreWhenAsked();

    TLendItemEdit &m_item;
    std::unique_ptr<TZRpcClientDBQuery> m_types;
    std::unique_ptr<TDataSource> m_typeSource;
    bool m_loading = false, m_grossDriven = false, m_typePriced = false, m_kshByHand = false, m_costByHand = false;
    double m_maxDiscount = 0;
    Decimal m_lastNet, m_lastGross;
};

// Opens the editor; true when the item was written (its id in item.itemId). Without the
// invoicing right no window opens.
bool EditLendBillingItem(TLendItemEdit &item, QWidget *owner = nullptr);

} // namespace qiro::fleet
