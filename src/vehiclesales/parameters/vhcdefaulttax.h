#pragma once
// "Jármű alapértelmezett ÁFA paraméterek": for each business sector and vehicle class the
// VAT code of a vehicle sale, the VAT code of the registration tax (sector 4 only, the
// sale of new vehicles) and the statistical number (shown with use_KSH). The rows come
// with the system and are only changed; after a change the session's cached defaults of
// new vehicles are read again. Seen with car_params_view or car_params, changed with
// car_params.

#include "masterdata/register/masterregister.h"

const qiro::masterdata::TRegisterDef &VhcDefaultTaxRegister();

class Tvhc_default_tax_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tvhc_default_tax_frm(QWidget *owner = nullptr);
};

void ShowVhcDefaultTax();
