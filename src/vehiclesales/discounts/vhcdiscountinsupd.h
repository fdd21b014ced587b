#pragma once
// "Endedmény tétel": the value of one discount item of a new-vehicle deal (its percent
// and its net and gross amount against the item's base, in the deal's sell currency).
// What it shows follows the item's type: the value group, the marketing action with its
// supplier claim, the dealer margin, or the read-only amount the server computes for a
// base modifier of the options, the registration tax or the claims and costs.

#include "controls/zform.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
struct TVhcDiscountItemEdit;

class Tvhc_discount_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    // Reads the server's amounts of the item's type; throws what the server refused.
    Tvhc_discount_insupd_frm(QWidget *owner, TVhcDiscountItemEdit &item);

    QWidget *panelEditbox = nullptr;
    QGroupBox *gb_values = nullptr, *gb_Action = nullptr, *gb_name = nullptr, *gb_margin = nullptr,
              *gb_dbm_claims = nullptr, *gb_dbm_regtax = nullptr, *gb_dbm_option = nullptr;
    QLabel *lbPercent = nullptr, *lbValue = nullptr;
    TZCurrencyEdit *ceDISCOUNT_PERCENTAGE_NE = nullptr, *ceDISCOUNT_PERCENTAGE_BR = nullptr,
                   *ceDISCOUNT_PRICE_NE = nullptr, *ceDISCOUNT_PRICE_BR = nullptr, *ceDISCOUNT_BASE_NE = nullptr,
                   *ceDISCOUNT_BASE_BR = nullptr;
    TZComboEdit *ceACTION = nullptr;
    QLineEdit *ceACTION_CATEGORY = nullptr, *e_description = nullptr;
    TZButton *btnClaimAction = nullptr;
    TZCurrencyEdit *ce_margin_base = nullptr, *ce_variable_margin = nullptr, *ce_margin_all = nullptr;
    QCheckBox *chk_use_variable_margin = nullptr;
    TZCurrencyEdit *cueVHC_CLAIM_DISC_BASE_MOD_NE = nullptr, *cueREG_VAT_PRICE_NE = nullptr,
                   *cueOPTIONS_LIST_PRICE_NE = nullptr, *cueOPTIONS_LIST_PRICE_BR = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

    void ceDISCOUNTChange(TZCurrencyEdit *sender);
    void ceACTIONPropertiesButtonClick();
    void ceACTIONChange();
    void ceACTIONExit();
    void btnClaimActionClick();
    void btn_OkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void showActionCategory();
    bool write_data();
    QVariant deal(const char *field) const;

    TVhcDiscountItemEdit &m_item;
    bool m_suspended = false;
    double m_initialNet = 0;
    int m_decimals = 2;
};

// Opens the dialog modally for the item (from the discount items frame); true when the
// value was written. A server error while reading its amounts is shown and nothing opens.
bool EditVhcDiscountValueDialog(TVhcDiscountItemEdit &item);
