#pragma once
// The vehicle register's search: the catalogue of the columns the user may show, and
// the statement built from the filters of the search page (every typed value a named
// parameter), with the description of the filters in use and whether any of them is
// selective enough to search without asking.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct TZColumnDef;

// The catalogue: rows 0 to 123 may be chosen (their number is their number in saved
// criteria), rows 124 to 129 are the hidden columns every grid has.
const std::vector<TZColumnDef> &VehicleSearchColumns();
// The select-list value of a catalogue row (empty for the rows selected always).
QString VehicleSearchColumnValue(int row);
inline constexpr int VehicleSearchChoosableColumns = 124;

// The date filters, in the order of the window's date-interval presets.
enum class TVehicleDateFilter
{
    Production,
    LastSale,
    MotValidity,
    GreenCard,
    Guarantee,
    ExtraGuarantee,
    Assistance,
    LastServiceVisit,
    NextRevision,
    FirstRegistration,
    Tolls,
    Count
};

struct TVehicleSearchCriteria
{
    QString plate, vin, fin, motorSerial, ownOrderNo, typedModel;
    bool substrPlate = false, substrVin = false, substrFin = false, substrMotorSerial = false,
         substrOwnOrderNo = false, substrTypedModel = false;
    int ownOrderValue = 0; // the order chosen in the own-order-number picker
    int payerId = 0, ownerId = 0, contactId = 0;
    QString payerText, ownerText, contactText;
    QString memo, brand, model, type, design, motorType, colour;
    int transmission = 3;  // 0 manual, 1 automatic, 2 not defined, 3 all
    int vehicleKind = 2;   // 0 new, 1 used, 2 all
    QList<int> vehicleClasses;
    QStringList vehicleClassNames;
    bool vehicleClassNone = false;
    QList<int> stockTypes;
    QStringList stockTypeNames;
    bool stockTypeNone = false;
    bool duplicatedPlate = false, duplicatedVin = false;
    QDate dateFrom[int(TVehicleDateFilter::Count)];
    QDate dateTo[int(TVehicleDateFilter::Count)];
    bool greenCardVisible = false, tollsVisible = true;
    int kmFrom = 0, kmTo = 0;
    bool allStockTypes = false, oldVersions = false, deleted = false;
    int carIdFilter = 0;
    QString carGuidFilter;
    // The chosen catalogue rows, in column order.
    QList<int> chosenColumns;
    // The partner id and contact columns the message buttons need.
    bool zizColumns = false, emailColumns = false, mobileColumns = false;
};

struct TVehicleSearchStatement
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
    QString description;
    bool selective = false;
};

// Builds the statement; the language id goes into the translated names.
TVehicleSearchStatement BuildVehicleSearch(const TVehicleSearchCriteria &criteria, int languageId);
