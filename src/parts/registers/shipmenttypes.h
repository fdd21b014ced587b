#pragma once
// The shipment types of the parts store ("Szállítási módok"): a name and a memo per
// language and either a fixed net price or a percentage, never both and never neither;
// changed with the right "service_params".

#include "masterdata/register/masterregister.h"

class Tshipment_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tshipment_type_frm(QWidget *owner = nullptr);
};

class Tshipment_type_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tshipment_type_insupd_frm(QWidget *owner = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

namespace qiro::parts {
const masterdata::TRegisterDef &ShipmentTypeRegister();
} // namespace qiro::parts

// The dialog of one type (mode 0 new, 1 modify, 2 view); true and its id when written.
bool EditShipmentType(int typeId, int langId, int mode, int &newId, const QString &memo, const QString &description,
                      double percent, double fixedPrice);
void ShowShipmentTypeRegister(QWidget *owner);
