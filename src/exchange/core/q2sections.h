#pragma once
// The master-data sections of the dealer-data export: small writers that describe the
// partners, types, codes and currencies a document refers to. They work over row
// accessors, so the file routines hand them rows of any dataset.

#include "exchange/core/q2file.h"

#include <QVariantMap>

#include <functional>

namespace qiro::exchange {

// A row: the text of a column by name (empty when NULL or absent).
using TQ2Row = std::function<QString(const QString &column)>;
// A value's text in the file: dates and numbers in their export forms, NULL empty.
QString Q2ValueText(const QVariant &value);
// Leading and trailing blanks and control characters removed.
QString Q2Trimmed(const QString &text);
// A number of a data set in general form with up to `maxSignificant` digits; NULL empty,
// a text that is no number as it is.
QString Q2NumberText(const QVariant &value, int maxSignificant = 15);
// A number from a row's text (its "," read as the decimal separator); 0 when empty.
double Q2RowNumber(const QString &text);
// A date of a data set as "YYYY.MM.DD"; NULL empty.
QString Q2DateText(const QVariant &value);
// A row over a map whose keys are matched without regard to case.
TQ2Row Q2MapRow(const QVariantMap &values);

void WriteIdNameSection(TQ2Writer &w, const QString &section, qint64 id, const QString &name);
void WriteCodeNameSection(TQ2Writer &w, const QString &section, const QString &id,
                          const QString &name);
void WriteCodeSection(TQ2Writer &w, const QString &id, const QString &codeType,
                      const QString &inOutType, const QString &claimCode,
                      const QString &ownClaimCodeId, const QString &name);
void WriteBankPlaceSection(TQ2Writer &w, qint64 id, const QString &invoiceNumber,
                           const QString &leader);
void WriteCurrencySection(TQ2Writer &w, qint64 id, const QString &name, const QString &shortName);

// One "[STOCKTYPE]" section at each change of a non-empty `stock_type_id`; rows with an
// empty id are skipped and leave the previous id as it was.
void WriteStockTypeSections(TQ2Writer &w, const QList<TQ2Row> &rows);

// The vehicles a document refers to: "[VEHICLEBRAND]" of the brand rows,
// "[VEHICLEEQUIPPEDEXPORT]" of the equipment rows, then the new vehicles' stock types
// and "[VEHICLEBOARD]", or, when the document has no new vehicle, the used vehicles'
// stock types and "[VEHICLEBOARD_1]". An invoice names the salesman of its first new
// vehicle in a "[USER]" section and its board's column USERID; an internal voucher has
// no "[USER]" and calls the column USER. Answers the highest VAT type of the used
// vehicles written (0 when none).
enum class EQ2VehicleDocument { Invoice, InternalVoucher };
int WriteVehicleSections(TQ2Writer &w, EQ2VehicleDocument document, const QList<TQ2Row> &brands,
                         const QList<TQ2Row> &equipment, const QList<TQ2Row> &newVehicles,
                         const QList<TQ2Row> &usedVehicles);

// The ten address columns that "[ADDRESS]" and "[ADDRESS_BOOK]" share: names and
// streets cut to 60, cities and phones to 40, the first line of the trimmed account.
QStringList Q2AddressValues(const TQ2Row &row);
// An "[ADDRESS]" section for the row's customer unless it is 0 or the customer of the
// previous one in this file. True when it wrote one.
bool WriteAddressSection(TQ2Writer &w, const TQ2Row &row);

// A customer's dealer types: flag and name per row.
struct TQ2CustomerType
{
    QString flag, name;
};
// One "[CUSTOMERTYPE]" section of the flagged types, then one "[CUSTYPE_LINK]" per flag.
void WriteCustomerTypeSections(TQ2Writer &w, qint64 customerId, const QList<TQ2CustomerType> &types);

// "U" and the last three of the first ten characters of "000" + each code (1, 3 → U001003).
QString BuildTransactionTypeCode(const QString &first, const QString &second);
// The text id of a transaction type's name; 0 when the code has none.
int TransactionTypeTextId(const QString &code);
// The transaction type's name in the session's language; empty when the code has none.
QString GetTransactionTypeName(const QString &code);

// The customer file's "[ADDRESS_BOOK]" row and the worker file's "[WORKERS]" row.
QStringList Q2AddressBookValues(const TQ2Row &row);
QStringList Q2WorkerValues(const TQ2Row &row);

// A deleted record's VOUCHERTYPE and VOUCHERID by its table; records of other tables
// carry the table name and the identifier.
QStringList Q2DeletedVoucherValues(const QString &tableName, const QString &identifier);

extern const QStringList kQ2AddressColumns;
extern const QStringList kQ2AddressBookColumns;
extern const QStringList kQ2WorkerColumns;

} // namespace qiro::exchange
