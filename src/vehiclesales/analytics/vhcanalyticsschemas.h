#pragma once
// "Jármű analitika sémák": the register of the analytics schemas of new (1) or used (2)
// vehicles (any other type: both), plain from the menu or as the analytics window's
// chooser, with its edit dialog and the copy of a schema. A system schema is not deleted
// and keeps its name and deleted flag. New, change, delete and copy need the edit right
// of the vehicle type (ncar_ / ucar_func_statistic_edit; either for no type); New also
// the setting demo_mode_enabled.

#include "masterdata/register/masterregister.h"

#include <QString>

class TZButton;

class Tvhc_analytics_schemas_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tvhc_analytics_schemas_frm(int vehicleType, QWidget *owner = nullptr);

    TZButton *btnCopy = nullptr;
    int VehicleType() const;
    // Asks the copy's name (again while it is blank) and copies the current schema.
    void btnCopyClick();
};

const qiro::masterdata::TRegisterDef &VhcAnalyticsSchemaRegister();

// The chosen schema's id, its name put into description; otherwise preselectId.
int ChooseVhcAnalyticsSchema(int vehicleType, int preselectId, QString &description, bool mayInsert, bool mayModify,
                             bool hideOk);
void ShowVhcAnalyticsSchemaRegister(int vehicleType);
void ShowNcarAnalyticsSchemas();
void ShowUcarAnalyticsSchemas();

// The edit dialog in mode 0 (new), 1 (change) or 2 (view); true when a schema was
// written, its id in newId.
struct TVhcAnalyticsSchemaValues
{
    int vehicleType = 0;
    int id = 0;
    int language = 1; // the language number (the store's index plus one)
    int mode = 0;
    QString description, memo, standard, deleted, guid, version;
};
bool EditVhcAnalyticsSchema(const TVhcAnalyticsSchemaValues &values, int &newId);

// Whether the user holds the edit right of the vehicle type; with showMessage the
// no-right message of each right missing.
bool CheckVhcAnalyticsEditRight(int vehicleType, bool showMessage);
