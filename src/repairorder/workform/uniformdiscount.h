#pragma once
// The uniform discount of a repair order: one parts and one labour discount up to the
// user's maximum, or an own parts margin, a fixed labour price or one fixed price for
// parts and labour together.

#include "controls/zform.h"

class TZBitBtn;
class TZCheckBox;
class TZCustomNumEdit;

struct TUniformDiscount
{
    // In and out.
    double partsDiscount = 0, labourDiscount = 0;
    // Out.
    double ownMargin = 0, fixedFullPrice = 0, fixedLabourPrice = 0;
    bool ownMarginChosen = false;
};

class Twkf_deposit_frm : public TZForm
{
    Q_OBJECT
public:
    Twkf_deposit_frm(double maximumDiscount, QWidget *owner = nullptr);

    TZCustomNumEdit *ne_maxdisc = nullptr, *ceServicePartDiscount = nullptr, *ceServiceWorkDiscount = nullptr,
                    *ce_own_margin = nullptr, *e_fix_full_price = nullptr, *e_fix_lab_price = nullptr;
    TZCheckBox *chk_own_margin = nullptr, *chk_fix_lab_price = nullptr, *chk_fix_full_price = nullptr;
    TZBitBtn *bGlobalOK = nullptr;

    // The boxes' one handler: what may be typed follows what is ticked.
    void BoxClick(QObject *sender);
    // A discount above the maximum becomes the maximum.
    void DiscountExit(TZCustomNumEdit *edit);

private:
    double m_maximum = 0;
};

// True on OK with the values.
bool EditUniformDiscount(TUniformDiscount &values);
