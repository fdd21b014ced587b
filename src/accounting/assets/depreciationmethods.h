#pragma once
// The register of depreciation methods ("Tárgyieszköz leírások karbantartása") of the
// server's locality: basis, yearly percentages, years, the start and spread of the yearly
// amount, its flags and rounding.

#include "masterdata/register/masterregister.h"

namespace qiro::masterdata {
const TRegisterDef &DepreciationMethodsRegister();
}

class Ttleis_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Ttleis_frm(QWidget *owner = nullptr);
};

// The menu's "Targyi e. leírási módok".
void ShowDepreciationMethodRegister();
