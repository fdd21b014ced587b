#pragma once
// The searches of the deal records (stock financing and the other lists that accompany a
// vehicle deal), without any widget: the column definitions a user chooses from, with the
// select item each adds, and the statement of a search built from the filters. Every value
// a filter brings reaches the server as a bound parameter; only the program's own
// expressions are written into the text.

#include "framework/columndefs.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace qiro {
class TSearchConditions;
}

namespace qiro::vhcrecords {

struct TVhcRecordQuery
{
    QString sql;
    // Named parameters (without the colon) with their typed values.
    QList<QPair<QString, QVariant>> params;
    // The filters applied, "caption = value" joined by ", " (the print's subtitle).
    QString description;
};

// A column's caption as the lists show it (the translated text).
QString VhcRecordColumnCaption(const TZColumnDef &def);

// --- Stock financing ---

// The 21 columns in their fixed order (FieldName is the key and the statement's alias).
const std::vector<TZColumnDef> &VhcStockFinancingColumns();
// The captions chosen by default; the order number only in a search window.
QStringList VhcStockFinancingDefaultColumns(bool searchMode);

struct TVhcStockFinancingCriteria
{
    // 1 new-vehicle deals, 2 used-vehicle deals.
    int vehicleKind = 1;
    bool searchMode = false;
    int language = 1;
    QString basicDataId, vin, motorSerial, memo;
    // Keys above 0 filter.
    int financierId = 0, userId = 0;
    bool deletedToo = false;
    double creditFrom = 0, creditTo = 0, costFrom = 0, costTo = 0;
    QDate beginFrom, beginTo, endFrom, endTo;
    QList<int> sites;
};
// The search over the chosen captions (in list order; a caption no column has adds nothing).
TVhcRecordQuery BuildVhcStockFinancingSearch(const TVhcStockFinancingCriteria &criteria,
                                             const QStringList &chosenCaptions);
// One record with the vehicle of its kind, for the edit dialog.
TVhcRecordQuery BuildVhcStockFinancingRecord(int vehicleKind, int id);

// --- Complaints ---

// The fixed columns of the list.
const std::vector<TZColumnDef> &VhcComplaintColumns();

struct TVhcComplaintCriteria
{
    int vehicleKind = 1;
    bool searchMode = false;
    int language = 1;
    // Each filter with the caption its summary entry names.
    QString orderNoCaption, orderNo, basicDataId;
    QString factoryOrderNoCaption, factoryOrderNo;
    QString statusCaption, statusText;
    int statusId = 0;
    QString vinCaption, vin, motorSerialCaption, motorSerial, descriptionCaption, description, memoCaption, memo;
    QString userCaption, userText;
    int userId = 0;
    bool deletedToo = false;
    QString createCaption, createFromText, createToText, closeCaption, closeFromText, closeToText;
    QDate createFrom, createTo, closeFrom, closeTo;
};
TVhcRecordQuery BuildVhcComplaintSearch(const TVhcComplaintCriteria &criteria);
TVhcRecordQuery BuildVhcComplaintRecord(int vehicleKind, int language, int id);

// The status that closes a complaint.
inline constexpr int VhcComplaintClosed = 2;
// What a save sends of the closing data: nothing when an existing record keeps its
// status; the stamp when the status is the closed one; nulls (a reopened complaint loses
// them) otherwise.
enum class TVhcComplaintClosing { NotSent, Stamp, Clear };
TVhcComplaintClosing VhcComplaintClosingOnSave(bool existing, int storedStatus, int newStatus);


// --- Test drives ---

// The 59 columns to choose from (FieldName is the statement's alias).
const std::vector<TZColumnDef> &VhcTestDriveColumns();
QStringList VhcTestDriveDefaultColumns();

struct TVhcTestDriveCriteria
{
    bool searchMode = false;
    int language = 1;
    QString demoPlate, plate, vin, motorSerial, memo;
    // Keys above 0 filter; the user only with its text.
    int testDriverId = 0, userId = 0;
    QString userText;
    // The test vehicle's CAR_GUID prefix, with its text.
    QString vehicleText, vehicleKey;
    bool deletedToo = false;
    QDate dateFrom, dateTo;
    QList<int> sites;
    QString ncarKey, ucarKey;
    // A negotiation by its serial number; the id -1 matches nothing (a log without one).
    QString negotiationSerial;
    int negotiationId = 0;
};
// The search over the chosen captions; the test driver's customer record and postal
// address are joined only when a chosen column needs them.
TVhcRecordQuery BuildVhcTestDriveSearch(const TVhcTestDriveCriteria &criteria, const QStringList &chosenCaptions);
// One record with its test vehicle, for the edit dialog.
TVhcRecordQuery BuildVhcTestDriveRecord(int id);
// The vehicle data the test-drive check reads, by CAR_GUID.
TVhcRecordQuery BuildVhcTestVehicleData(const QString &carGuid);
// The value of the vehicle data with the system parameter that weighs its gap and its caption.
struct TVhcTestVehicleField
{
    const char *value;
    const char *parameter;
    int captionId;
    const char *caption;
};
const std::vector<TVhcTestVehicleField> &VhcTestVehicleFields();
// The customer field codes of the test driver's check with their system parameters.
const std::vector<std::pair<int, const char *>> &VhcTestDriverFields();

// --- Trade-ins ---

// The 47 columns of the list; the vehicle taken in and the valuation are always selected
// (the summary panel shows them), the rest when chosen.
const std::vector<TZColumnDef> &VhcCompensationColumns();
// The deal's order number only in a search window.
QStringList VhcCompensationDefaultColumns(bool searchMode);

struct TVhcCompensationCriteria
{
    bool searchMode = false;
    int language = 1;
    // Each filter with the caption its summary entry names.
    QString orderNoCaption, orderNo, basicDataId;
    QString vinCaption, vin, motorSerialCaption, motorSerial, memoCaption, memo;
    QString userCaption, userText;
    int userId = 0;
    QString compensatedCaption, compensatedText, compensatedKey;
    bool deletedToo = false;
    QString deletedTooCaption;
    QString dateCaption, dateFromText, dateToText;
    QDate dateFrom, dateTo;
};
TVhcRecordQuery BuildVhcCompensationSearch(const TVhcCompensationCriteria &criteria, const QStringList &chosenCaptions);
TVhcRecordQuery BuildVhcCompensationRecord(int id);
// The prices of the used-vehicle order taken in, by its own order number.
TVhcRecordQuery BuildVhcCompensationPrices(const QString &ownOrderNo);
// The eleven amounts of a valuation, in their order: column and caption.
struct TVhcCompensationAmount
{
    const char *column;
    int captionId;
    const char *caption;
};
const std::vector<TVhcCompensationAmount> &VhcCompensationAmounts();

// --- Location history ---

// The fixed columns; order, factory order number and model only in a search window (the
// deal fixes the vehicle).
const std::vector<TZColumnDef> &NcarLocationHistoryColumns(bool searchMode);

struct TNcarLocationCriteria
{
    QString orderNoCaption, orderNo, basicDataId;
    QString factoryOrderNoCaption, factoryOrderNo, vinCaption, vin, motorSerialCaption, motorSerial;
    // A chosen partner (key above 0) filters; a typed place is not searchable.
    QString locationCaption, locationText;
    int locationId = 0;
    bool deletedToo = false;
    QString dateCaption, dateFromText, dateToText;
    QDate dateFrom, dateTo;
};
// The entries with the server's end of each stay and its days, by day and id.
TVhcRecordQuery BuildNcarLocationHistorySearch(const TNcarLocationCriteria &c);
// One entry with its vehicle and place names.
TVhcRecordQuery BuildNcarLocationHistoryRecord(int id);

// --- Transport damages ---

// The 43 columns to choose from; the defaults, without the order number on a deal.
const std::vector<TZColumnDef> &TransportDamageColumns();
QStringList TransportDamageDefaultColumns(bool searchMode);

struct TTransportDamageCriteria
{
    int language = 1;
    QString basicDataId, factoryOrderNo, vin, motorSerial, description, memo;
    double amountFrom = 0, amountTo = 0;
    // Keys above 0 filter.
    int transportFrom = 0, transportTo = 0, transporter = 0, registrant = 0, repairer = 0, payer = 0, userId = 0;
    bool deletedToo = false, repairEnded = false, caseEnded = false;
    QDate beginFrom, beginTo, endFrom, endTo, registeredFrom, registeredTo;
};
TVhcRecordQuery BuildTransportDamageSearch(const TTransportDamageCriteria &criteria, const QStringList &chosenCaptions);

} // namespace qiro::vhcrecords

namespace qiro::vhcrecords {

// --- Transport requests ---

// The 33 columns to choose from; the defaults, without the order number on a deal.
const std::vector<TZColumnDef> &TransportRequestColumns();
QStringList TransportRequestDefaultColumns(bool searchMode);

struct TTransportRequestCriteria
{
    int language = 1;
    // The vehicle order chosen (a typed number alone does not filter).
    QString basicDataId;
    QString shipmentOrderNo, factoryOrderNo, vin, motorSerial, memo;
    // Keys above 0 filter.
    int statusId = 0, transportFrom = 0, transportTo = 0, transporter = 0, payer = 0, userId = 0;
    bool notApproved = false, deletedToo = false, shipmentOrderSort = false;
    double priceFrom = 0, priceTo = 0;
    QDate requestFrom, requestTo, beginFrom, beginTo, endFrom, endTo;
    // The filters' captions for the description, by the criteria's field names.
    QHash<QString, QString> captions;
    // Texts shown for chosen keys (status name, partner and worker names).
    QHash<QString, QString> keyTexts;
};
TVhcRecordQuery BuildTransportRequestSearch(const TTransportRequestCriteria &criteria,
                                            const QStringList &chosenCaptions);

// A day range on a moment column (a null day is no bound), described in the print's
// subtitle as "caption = from-to" with the days written yyyy.MM.dd.
void VhcRecordDayRange(TSearchConditions &sql, const QString &caption, const QString &column, const QDate &from,
                       const QDate &to);

} // namespace qiro::vhcrecords
