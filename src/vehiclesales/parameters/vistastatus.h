#pragma once
// "VISTA státusz": the status codes of the manufacturer's ordering system with the
// manufacturer's names, and the dealer's description and remark of each in every language
// of the program. Codes are neither made nor deleted here. Seen with car_params_view or
// car_params, changed with car_params.

#include "masterdata/register/masterregister.h"

const qiro::masterdata::TRegisterDef &VistaStatusRegister();

class Tvistastatus_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tvistastatus_frm(QWidget *owner = nullptr);
};

void ShowVistaStatuses();
