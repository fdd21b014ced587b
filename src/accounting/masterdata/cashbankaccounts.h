#pragma once
// The accounting registers of the cash desks ("Pénztárhelyek Karbantartása") and the bank
// accounts ("Bankszámlák Karbantartása"): neither creates rows; the accountant gives each
// its ledger account (a cash desk also its note) and deletes or restores cash desks.

#include "masterdata/register/masterregister.h"

class QComboBox;

namespace qiro::masterdata {
const TRegisterDef &AccountingCashDesksRegister();
const TRegisterDef &AccountingBankAccountsRegister();
} // namespace qiro::masterdata

class Tfrm_Penztar_Karb : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfrm_Penztar_Karb(QWidget *owner = nullptr);
};

class Tfrm_Penztar_Karb_INSUPD : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Penztar_Karb_INSUPD(QWidget *owner = nullptr);
    // The site's prefix ("prexif_telep") and its explanation, shown while the locality's
    // language has a prefix mode.
    class QLineEdit *prexif_telep = nullptr;
    void ShowSitePrefix(const QString &site);
    // The view opened by Enter shows only the name and the ledger account.
    static bool &NameAndAccountOnly();
};

class Tfrm_Bank_Karb : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfrm_Bank_Karb(QWidget *owner = nullptr);
};

class Tfrm_Bank_Karb_INSUPD : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Bank_Karb_INSUPD(QWidget *owner = nullptr);
};

// The menu's "Pénztá&rhelyek" and "Ba&nkszámlák": for a user with the register's view or
// edit right; nothing, and no message, otherwise.
void ShowAccountingCashDesks();
void ShowAccountingBankAccounts();
