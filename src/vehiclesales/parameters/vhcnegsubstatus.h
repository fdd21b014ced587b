#pragma once
// "Jármű tárgyalási napló alstátuszok": the sub-statuses that refine a main status of the
// negotiation log. The system categories (rows with a code) keep their name and main
// status and are never deleted; a name is one sub-status's only, whatever its case and
// deleted ones included. Seen with func_car_discount_view or _edit, changed with _edit.

#include "masterdata/register/masterregister.h"

#include <QString>

const qiro::masterdata::TRegisterDef &VhcNegSubstatusRegister();

class Tvhc_neg_substatus_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tvhc_neg_substatus_frm(QWidget *owner = nullptr);
};

// The chooser: only system categories, and only one main status (0 all; in and out);
// the chosen id (the given one after Cancel), its name and main status.
int ChooseVhcNegSubstatus(int id, bool systemOnly, int &statusId, bool hideChoose, bool allowModify, bool allowNew,
                          QString &description);
// The menu's register.
void ShowVhcNegSubstatuses();
