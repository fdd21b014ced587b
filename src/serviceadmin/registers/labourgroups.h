#pragma once
// The labour groups ("Munkadíj csoport"): numeric codes that point to a labour category
// (and through it to an hourly rate), optionally per site; and their links
// ("Munkadíj csoport kapcsolatok"): which vehicles belong to which group, by VIN (or FIN
// with the system flag labour_roup_by_fin), car type, vehicle class or model. Both are
// registers of the master-data pattern; changes need the right hour_prices.

#include <QString>

namespace qiro::masterdata {
struct TRegisterDef;
}

const qiro::masterdata::TRegisterDef &LabourGroupRegister();
const qiro::masterdata::TRegisterDef &LabourGroupReferenceRegister();

// The group dialog: mode 0 new, 1 modify (the code locked), 2 view; true when saved.
bool EditLabourGroup(int groupId, int code, int categoryId, int mode, int siteId);

// The link dialog: mode as above (1 locks the vehicle keys); true when saved, with the
// link's id in savedId.
struct TLabourGroupReference
{
    int id = 0;
    QString vin;
    QString fin;
    int code = 0;
    int vehicleClassId = -1;
    int modelId = 0;
    int carTypeId = 0;
    QString modelName;
};
bool EditLabourGroupReference(const TLabourGroupReference &link, int mode, int &savedId);

void ShowLabourGroups();
void ShowLabourGroupReferences();
