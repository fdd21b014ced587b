#pragma once
// The vehicle age bands per make ("Jármű kor kategória"): whole years, neighbours
// sharing their boundary, marked deleted and restored; changed with the right
// "service_params".

#include "masterdata/register/masterregister.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

class Tvhc_age_category_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tvhc_age_category_frm(QWidget *owner = nullptr);
    QComboBox *dbc_brand = nullptr;
    TZButton *b_statcodes = nullptr;
    TZButton *b_discount = nullptr;
    // The make whose bands are listed (0: the bands without make).
    int BrandId() const;
};

class Tvhc_age_category_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tvhc_age_category_insupd_frm(QWidget *owner = nullptr);
};

// The parts discount of one age band ("Jármű kor kategória alaktrész engedmény"): one
// percentage, kept by the server in the band's discount rows of the discount stat codes.
class Tvhc_age_category_discount_frm : public TZForm
{
    Q_OBJECT
public:
    Tvhc_age_category_discount_frm(int categoryId, int lowestAge, int highestAge, QWidget *owner = nullptr);
    QLabel *lbl_category = nullptr;
    QDoubleSpinBox *ne_discount = nullptr;
    QPushButton *btn_Ok = nullptr;
    QPushButton *btn_Cancel = nullptr;
    void btn_OkClick();

private:
    int m_categoryId = 0;
};

void EditVhcAgeDiscount(int categoryId, int lowestAge, int highestAge);

namespace qiro::parts {
const masterdata::TRegisterDef &VhcAgeCategoryRegister();
} // namespace qiro::parts

void ShowVhcAgeCategoryRegister(QWidget *owner);
