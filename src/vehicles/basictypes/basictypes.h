#pragma once
// The basic types of vehicles: models, model years, equipment types, gearboxes, body
// designs, drives, engine types and fuels. Each is a register (list window and edit
// dialog) described once; its window serves the main menu, the choosers and the
// lookups other windows fill their make, model and type fields with.

#include "masterdata/register/masterregister.h"

class Tfuel_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfuel_frm(QWidget *owner = nullptr);
};
class Tncar_model_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tncar_model_frm(QWidget *owner = nullptr);
};
class Tncar_model_year_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tncar_model_year_frm(QWidget *owner = nullptr);
};
class Tncar_type_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tncar_type_frm(QWidget *owner = nullptr);
};
class Tncar_gear_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tncar_gear_frm(QWidget *owner = nullptr);
};
class Tncar_design_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tncar_design_frm(QWidget *owner = nullptr);
};
class Tncar_drive_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tncar_drive_frm(QWidget *owner = nullptr);
};
class Tncar_motortype_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tncar_motortype_frm(QWidget *owner = nullptr);
};

namespace qiro::vehicles {

enum class TBasicType
{
    Fuel,
    Model,
    ModelYear,
    Type,
    Gear,
    Design,
    Drive,
    MotorType
};

const qiro::masterdata::TRegisterDef &BasicTypeRegister(TBasicType type);
TMasterRegisterForm *CreateBasicTypeWindow(TBasicType type, QWidget *owner);

// What a chooser or lookup opens its list with. Filter names restrict the list (empty:
// no restriction); the lookup name is the text typed into the caller's edit.
struct TBasicTypeOptions
{
    bool allowNew = false, allowModify = false, browseOnly = false;
    bool alwaysShowList = false, typeRangeOnly = false, service = false, withoutBmiCategory = false;
    bool showMerge = true;
    QString makeName, modelName, modelYear;
    bool lookup = false; // search by the typed name first, a single match taken at once
};

// The chosen row (its id, name and the register's extra outputs: FAJTA of a model,
// FUEL_ID and FUEL_DESC of an engine type, TRANSMISSION_TYPE of a gearbox).
struct TBasicTypeChoice
{
    int id = 0;
    QString name;
    QVariantMap row;
};

// The chooser or lookup: the chosen id (name and choice filled), or the given id when
// nothing was chosen (name left alone).
int ChooseBasicType(TBasicType type, int id, QString &name, const TBasicTypeOptions &options,
                    TBasicTypeChoice *choice = nullptr);

} // namespace qiro::vehicles

// The routines other windows call.
int ChooseFuel(int id, QString &name, bool allowNew, bool allowModify, bool showMerge);
int ChooseNcarModel(int id, QString &name, bool allowNew, bool allowModify, bool withoutBmiCategory, bool browseOnly);
int ChooseNcarModelYear(int id, QString &name, bool allowNew, bool allowModify, bool browseOnly);
int ChooseNcarType(int id, QString &name, bool allowNew, bool allowModify, bool browseOnly);
int ChooseNcarDesign(int id, QString &name, bool allowNew, bool allowModify, bool browseOnly);
int ChooseNcarMotorType(int id, QString &name, bool allowNew, bool allowModify, bool browseOnly);
int ChooseNcarGear(int id, QString &name, QString &transmissionType, bool allowNew, bool allowModify,
                   bool typeRangeOnly, const QString &modelName, const QString &modelYear);
int ChooseNcarDrive(int id, QString &name, bool allowNew, bool allowModify, bool typeRangeOnly,
                    const QString &modelName, const QString &modelYear);
int LookupNcarModel(int id, QString &name, bool allowNew, bool allowModify, bool withoutBmiCategory,
                    bool alwaysShowList, bool typeRangeOnly, bool service, const QString &makeName);
int LookupNcarModelEx(int id, QString &name, bool allowNew, bool allowModify, bool withoutBmiCategory,
                      bool alwaysShowList, bool typeRangeOnly, bool service, const QString &makeName,
                      int &vehicleClass);
int LookupNcarModelYear(int id, QString &name, bool allowNew, bool allowModify, bool alwaysShowList,
                        bool typeRangeOnly, const QString &modelName);
int LookupNcarType(int id, QString &name, bool allowNew, bool allowModify, bool alwaysShowList, bool typeRangeOnly,
                   bool service, const QString &makeName, const QString &modelName, const QString &modelYear);
int LookupNcarDesign(int id, QString &name, bool allowNew, bool allowModify, bool alwaysShowList, bool typeRangeOnly,
                     bool service, const QString &modelName, const QString &modelYear);
int LookupNcarMotorType(int id, QString &name, bool allowNew, bool allowModify, bool alwaysShowList,
                        bool typeRangeOnly, bool service, const QString &makeName, const QString &modelName,
                        const QString &modelYear);
int LookupNcarMotorTypeEx(int id, QString &name, QString &fuelName, int &fuelId, bool allowNew, bool allowModify,
                          bool alwaysShowList, bool typeRangeOnly, bool service, const QString &makeName,
                          const QString &modelName, const QString &modelYear);
// The main menu's registers.
void ShowNcarModelRegister();
void ShowNcarModelYearRegister();
void ShowNcarTypeRegister();
void ShowNcarDesignRegister();
void ShowNcarMotorTypeRegister();
// The car type of an Iveco vehicle by its VIN (0 when none).
int LookupIvecoCarType(const QString &vin);
