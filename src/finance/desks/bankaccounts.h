#pragma once
// The own bank accounts ("Bankszámlák", `Tbank_account_frm`) and their dialog
// (`Tbank_account_insupd_frm`), on the common register: the account number in the form of
// the localisation, the IBAN (computed by the server from a domestic number), the voucher
// prefix of the bank account group, the electronic-banking settings and one default
// account. The number and the IBAN of an account with statements stay as they are.

#include "masterdata/register/masterregister.h"

const qiro::masterdata::TRegisterDef &BankAccountRegister();

class Tbank_account_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tbank_account_frm(QWidget *owner = nullptr);
};

// Makes the current account the only default one ("Alapért"), under its lock.
void MakeDefaultBankAccount(TMasterRegisterForm &form);

void RegisterBankAccounts();
