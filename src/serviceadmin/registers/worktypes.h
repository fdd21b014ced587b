#pragma once
// The service categories (`Twork_type_frm`, "Szerviz kategória"): the work types repair
// orders are classed by, each with a name and memo per language, a default labour
// category, the booking title of its work items and a cost cover.

namespace qiro::masterdata {
struct TRegisterDef;
}
class QWidget;
class TMasterRegisterForm;

const qiro::masterdata::TRegisterDef &WorkTypeRegister();

// The register as a chooser: the chosen work type's id, the given one after Cancel or
// without the right. hideBmiLinked lists only categories without a BMI work type.
int ShowWorkTypes(int id, bool allowNew, bool allowModify, bool hideBmiLinked);
// The plain register of the main menu.
void OpenWorkTypes();
