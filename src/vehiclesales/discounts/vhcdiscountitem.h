#pragma once
// The definition of one discount item of a deal (or of a discount model): its type, name,
// remark, place, the earlier items its base is computed from, the value kept when prices
// are recalculated and how the invoice prints it. A deal item's values pass through it
// unchanged.

#include "controls/zform.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QWidget;
class TZButton;
class TZComboBox;
class TZEdit;
struct TVhcDiscountItemEdit;

class Tvhc_discount_model_item_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    Tvhc_discount_model_item_insupd_frm(QWidget *owner, TVhcDiscountItemEdit &item);

    QWidget *panelEditbox = nullptr;
    TZEdit *e_description = nullptr;
    QLineEdit *e_GUID = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    TZComboBox *dblcbox_DISCOUNT_TYPE = nullptr;
    QSpinBox *ce_Position = nullptr;
    QListWidget *chkcb_calc_from = nullptr;
    QButtonGroup *rgrp_FIX_VALUE = nullptr;
    QRadioButton *rbPercent = nullptr, *rbNet = nullptr, *rbGross = nullptr;
    QCheckBox *cb_INV_ITEM = nullptr, *cb_PRINT_PERCENTS = nullptr, *cb_PRINT_DISC_BASE = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

    void cb_INV_ITEMClick();
    void dblcbox_DISCOUNT_TYPEKeyValueChanged();
    void btn_OkClick();

private:
    void load();
    void lockFixedField(bool locked);
    bool write_data();
    TVhcDiscountItemEdit &m_item;
    bool m_opening = false, m_written = false;
};

// Opens the dialog modally for the item; true when it was written (its id then in
// writtenId).
bool EditVhcDiscountItemDialog(TVhcDiscountItemEdit &item);
