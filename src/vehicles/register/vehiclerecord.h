#pragma once
// The vehicle's record as the vehicle window loads and writes it: one table of its
// plain fields (the key of the loaded record, the control, the kind, the caption, the
// page and the write parameter), how a value is written, the rules of the opening
// routine's automatic choice, and the checks a vehicle must pass before it is written.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

enum class TVehicleFieldKind
{
    Text,      // trimmed, an empty text written as one blank
    Memo,      // as Text, at most 2000 characters
    Whole,     // a number written rounded to a whole number
    Number,    // a floating number
    Date,      // a date, null when empty
    Flag,      // "y" when checked, one blank otherwise
    ShownText, // read only, not written
    ShownDate, // read only, not written
};

// The pages of the record.
enum class TVehiclePage
{
    Head,
    Others,
    Technical,
    Codes,
    Insurance,
    Memo,
    Guarantee,
    Revision,
    ServiceInvoiceMemo
};

struct TVehicleFieldDef
{
    QString key;     // of the loaded record
    QString control; // the control's name
    TVehicleFieldKind kind;
    int captionId;
    QString caption;
    TVehiclePage page;
    QString param; // empty: not written
    int decimals = 0;
};

const std::vector<TVehicleFieldDef> &VehicleRecordFields();

// The value a field is written with.
QVariant VehicleWriteValue(TVehicleFieldKind kind, const QVariant &value);
// A customer of the vehicle as written: the id when above 0; 0 on an existing vehicle
// (the customer is removed); -1 on a new one.
int VehicleCustomerParam(int customerId, int carId);

// What the opening routine finds.
struct TVehicleAutoSelectInput
{
    int rows = 0;
    bool searched = false;
    bool changedVin = false, changedPlate = false, changedMotor = false;
    int carId = 0;
    QString carGuid;
    bool openRecordOnSingleHit = false, autoSelect = false, showNotFound = true, checkBrand = true;
    bool ownBrand = false; // the row's IS_BRAND_BRAND is not empty
};

enum class TVehicleAutoSelect
{
    Take,           // the row is taken without a window
    NothingAtOnce,  // no row: 0 at once, no window
    ForeignMake,    // the make message, then the window
    ShowWindow
};

TVehicleAutoSelect DecideVehicleAutoSelect(const TVehicleAutoSelectInput &in);

// The values the checks read.
struct TVehicleCheckInput
{
    int stockType = 0;
    QString vin, fin, plate, ownOrderNumber, productDate, motorSerial, brand, model, typedModel;
    bool finVisible = false, finRequired = false, needMotorNumber = false;
    int payerId = 0, ownerId = 0, carId = 0;
    QString plateSeparator;
    bool vin17 = false;
    // Where the vehicles go on to the customer organisation's register, they need a payer,
    // a model, a plate and a vehicle class (the class box's key, -1 when none is chosen).
    bool clubRegister = false;
    int vehicleClass = -1;
};

struct TVehicleCheckResult
{
    bool ok = true;
    int textId = 0;
    QString text;    // as shown
    QString control; // the control that takes the focus
    bool selectOthersPage = false;
};

// The checks in their order; `labels` gives a field's label caption by control name.
TVehicleCheckResult CheckVehicleRecord(const TVehicleCheckInput &in,
                                       const std::function<QString(const QString &labelName)> &labels);
// Whether a VIN or FIN is acceptable: with the 17-character rule a non-empty one must
// have 17 characters and no blank.
bool VehicleVinAcceptable(const QString &vin, bool vin17);
