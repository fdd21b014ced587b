#pragma once
// The accounting prefixes ("Prefix szerkesztő"): the number prefixes of the accounting's own
// miscellaneous documents, each for everybody or for one administrator.

#include "masterdata/register/masterregister.h"

namespace qiro::masterdata {
const TRegisterDef &AccountingPrefixesRegister();
}

class Tfrm_prefix_karb : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfrm_prefix_karb(QWidget *owner = nullptr);
};

class Tfrm_prefix_INSUPD : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tfrm_prefix_INSUPD(QWidget *owner = nullptr);
};

// The menu's "prefix": for a user allowed to post invoices; nothing otherwise.
void ShowAccountingPrefixes();
