#pragma once
// The vehicle age bands per make ("Jármű kor kategória"): whole years, neighbours
// sharing their boundary, marked deleted and restored; changed with the right
// "service_params".

#include "masterdata/register/masterregister.h"

class QComboBox;

class Tvhc_age_category_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tvhc_age_category_frm(QWidget *owner = nullptr);
    QComboBox *dbc_brand = nullptr;
    TZButton *b_statcodes = nullptr;
    // The make whose bands are listed (0: the bands without make).
    int BrandId() const;
};

class Tvhc_age_category_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tvhc_age_category_insupd_frm(QWidget *owner = nullptr);
};

namespace qiro::parts {
const masterdata::TRegisterDef &VhcAgeCategoryRegister();
} // namespace qiro::parts

void ShowVhcAgeCategoryRegister(QWidget *owner);
