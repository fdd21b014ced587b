#pragma once
// The register of asset movement types ("Tárgyieszköz mozgások karbantartása"): code,
// name per language, the value effect signs, whether the depreciation is computed and
// the linked type. Fixed types are neither modified nor deleted.

#include "masterdata/register/masterregister.h"

namespace qiro::masterdata {
const TRegisterDef &AssetMovementTypesRegister();
}

class Ttmozgfrom : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Ttmozgfrom(QWidget *owner = nullptr);
};

// The menu's "Mozgások": for a user with the view or edit right of the fixed assets.
void ShowAssetMovementTypeRegister();
