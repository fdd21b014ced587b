#pragma once
// The attendance entry types ("Jelenléti ív bejegyzés típusok"): the kinds of entries of
// the attendance sheet and of the barcode terminal, each with its colour and whether it is
// an attendance (work-time) type. The attendance types are the "SCH" codes the terminal
// takes; the register prints their barcode cards and serves as their chooser. Type 0 is
// never listed; type 1 (arrival and leave) can be neither changed nor deleted.

#include "masterdata/register/masterregister.h"

class Twscheduletype_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    // attendanceOnly: the types with the work-type flag, type 1 left out.
    explicit Twscheduletype_frm(QWidget *owner = nullptr, bool attendanceOnly = false);
};

namespace qiro::serviceadmin {
const qiro::masterdata::TRegisterDef &WscheduleTypeRegister();
// The chooser: the chosen type's id (the current one after Cancel); text starts the
// search.
int ChooseWscheduleType(QWidget *owner, int currentId, const QString &text, bool attendanceOnly);
// The barcode cards of the attendance types that are not deleted.
void PrintWscheduleTypeBarcodes(QObject *owner);
} // namespace qiro::serviceadmin
