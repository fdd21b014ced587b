#pragma once
// The register of asset groups ("Tárgyieszköz csoportok karbantartása"): name per
// language, the ledger accounts the group's movements are posted to (value increase and
// decrease, depreciation and its reversal, activation; debit and credit) and the prefix of
// the group's asset identifiers.

#include "masterdata/register/masterregister.h"

namespace qiro::masterdata {
const TRegisterDef &AssetGroupsRegister();
}

class Ttcsopf : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Ttcsopf(QWidget *owner = nullptr);
};

class Tcsopadat_Form : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tcsopadat_Form(QWidget *owner = nullptr);
};

// The menu's "Csoportok".
void ShowAssetGroupRegister();
