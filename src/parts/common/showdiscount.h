#pragma once
// "discount data": where an item's price came from. The discount rule and the price-shift
// rule the price calculation chose for the item, each with its conditions, whom it
// favours, its values and who recorded it; a rule id of 0 or less leaves its part out.

#include "controls/zform.h"

#include <QMap>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QWidget;
class TZCheckListBox;
struct TCustomerDiscountInfo;

class Tshow_discount_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tshow_discount_frm(QWidget *owner = nullptr);
    ~Tshow_discount_frm() override;

    // Reads both rules and sizes the dialog to the parts shown.
    void Fill(const TCustomerDiscountInfo &info);

    // One part of the dialog: the rule's values by their column names (upper case).
    struct TRulePart
    {
        QGroupBox *group = nullptr;
        QMap<QString, QLineEdit *> values;
        QCheckBox *chk_company = nullptr, *chk_private = nullptr;
        TZCheckListBox *sites = nullptr;
    };
    TRulePart discount, shift;
    // Counter and service "Saját árrés" and "Max.engedmény" of the discount rule.
    QCheckBox *chk_own_margin = nullptr, *chk_own_margin_service = nullptr, *chk_max_discount = nullptr,
              *chk_max_discount_service = nullptr;
    // The reference supplier price and its date, for the purchase-price based shifts.
    QWidget *p_reference = nullptr;

private:
    // Shows the rule's row in its part; false when the rule was not found.
    bool showRule(TRulePart &part, const QVariantMap &row);
};

// Shows the dialog modally for the item's two rules.
void ShowCustomerDiscountInfo(const TCustomerDiscountInfo &info);
