#pragma once
// The cash desks ("Pénztárhelyek", `Tbursary_frm`) and their dialog
// (`Tbursary_insupd_frm`), on the common register: names per language, the currency
// (fixed once documents exist), receipt and payment prefixes of the cash desk prefix
// group, site, print type and the cash register flag.

#include "masterdata/register/masterregister.h"

const qiro::masterdata::TRegisterDef &CashDeskRegister();

class Tbursary_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tbursary_frm(QWidget *owner = nullptr);
};

void RegisterCashDesks();
