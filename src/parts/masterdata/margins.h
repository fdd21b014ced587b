#pragma once
// The margin groups ("Árréscsoport"): the list of the groups with their four margins and
// the dialog that enters each margin from the top (share of the sale price) or from the
// bottom (markup on the purchase price). The table keeps every margin from the top.

#include "masterdata/register/masterregister.h"

class QRadioButton;
class QDoubleSpinBox;

namespace qiro::parts {

// A margin as the dialog shows it: its value and the direction it is measured in.
struct TShownMargin
{
    double value = 0;
    bool fromTop = true;
};

// The value shown in one direction, expressed in the other (a margin of 100 or more
// from the top has no markup: 0).
double ConvertShownMargin(double value, bool fromTop, bool toFromTop);
// The value measured from the top, as the table keeps it.
double MarginFromTop(const TShownMargin &margin);
// The total margin: basic and additional, each first expressed in the total's direction.
double MarginTotal(const TShownMargin &basic, const TShownMargin &additional, bool totalFromTop);

} // namespace qiro::parts

class Tmargin_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tmargin_frm(QWidget *owner = nullptr);
};

class Tmargin_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tmargin_insupd_frm(QWidget *owner = nullptr);

    // Basic, additional, total and rush, in that order.
    QDoubleSpinBox *ne_basic = nullptr, *ne_additional = nullptr, *ne_total = nullptr, *ne_rush = nullptr;
    // The "&alulról" / "&felülről" pair of each.
    QRadioButton *rb_basic_bottom = nullptr, *rb_basic_top = nullptr, *rb_additional_bottom = nullptr,
                 *rb_additional_top = nullptr, *rb_total_bottom = nullptr, *rb_total_top = nullptr,
                 *rb_rush_bottom = nullptr, *rb_rush_top = nullptr;

    // The total from basic and additional in the total's direction.
    void RecomputeTotal();
    // After the record's values are shown: whether the rush margin follows the total
    // (it is 0, or equals the total).
    void RushSettled();
    // The four margins from the top, as they are written.
    double BasicFromTop() const;
    double AdditionalFromTop() const;
    double TotalFromTop() const;
    double RushFromTop() const;

private:
    void addDirection(QDoubleSpinBox *edit, QRadioButton *&bottom, QRadioButton *&top, const char *name);
    void followTotal();

    bool m_rushFollows = false;
    double m_rushGiven = 0;
};

namespace qiro::parts {
const masterdata::TRegisterDef &MarginRegister();
} // namespace qiro::parts

// The margin groups as a chooser: the chosen group after OK, else the preset.
int ChooseMargin(int presetId, bool newAllowed, bool modifyAllowed, QWidget *owner = nullptr);
// The margin groups from the menu.
void ShowMarginRegister(QWidget *owner);
