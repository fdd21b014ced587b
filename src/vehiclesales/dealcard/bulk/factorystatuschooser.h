#pragma once
// "Gyári státusz": the dealer factory statuses of new vehicles (ordered, in stock, demo ...),
// named per language, offered to choose one for the selected deals. Viewing needs
// car_params_view or car_params; the statuses themselves are kept by the importer's data,
// so the list offers no new or changed rows.

#include "masterdata/register/masterregister.h"

#include <QString>

class Tfactory_status_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfactory_status_frm(QWidget *owner = nullptr);
};

const qiro::masterdata::TRegisterDef &FactoryStatusRegister();

// The chosen status's id and name; without either right (both reported) or after "Kilép"
// the given id, the name unchanged.
int ChooseFactoryStatus(int id, QString &name);
