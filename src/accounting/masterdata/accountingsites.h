#pragma once
// The accounting register of sites ("Telephelyek Karbantartása"): code, name per
// language, company name, address, tax and statistical numbers, AIM code and country.

#include "masterdata/register/masterregister.h"

namespace qiro::masterdata {
const TRegisterDef &AccountingSitesRegister();
}

class Tfrm_Telephely_Karb : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfrm_Telephely_Karb(QWidget *owner = nullptr);
};

class Tfrm_Telephely_Karb_INSUPD : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Telephely_Karb_INSUPD(QWidget *owner = nullptr);
};

// The menu's "T&elephelyek": for a user with the view or edit right of the sites;
// nothing, and no message, otherwise.
void ShowAccountingSites();
