#pragma once
// The bank codes of Czech and Slovak account numbers ("Bank Codes", `Tbankcode_frm`) and
// their dialog (`Tbankcode_insupd_frm`), on the common register.

#include "masterdata/register/masterregister.h"

// A code is one to four characters, digits only, and not 0 ("0800" is kept as typed).
bool IsValidBankCode(const QString &code);

const qiro::masterdata::TRegisterDef &BankCodeRegister();

class Tbankcode_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tbankcode_frm(QWidget *owner = nullptr);
};

void RegisterBankCodes();
