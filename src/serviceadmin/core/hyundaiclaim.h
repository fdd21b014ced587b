#pragma once
// The Czech Hyundai importer's warranty claim file, without widgets: one claim record
// ("0"), its defect ("1"), then its parts ("2"), labour positions ("3"), other costs
// ("4") and notes ("5"), each line starting with the dealer number, the dealer's claim
// number, the record type and the defect number. Texts are cut and padded to their
// width, whole numbers right-aligned (halves to even), some blank when zero, dates
// "dd.mm.yyyy". A number wider than its field stops the file (EFixedFieldError); the
// reader checks every line's length and number and names the line and the field.

#include "serviceadmin/core/fixedfields.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace qiro::serviceadmin {

struct TCzClaimPart
{
    QString partNumber, name;
    double count = 0;
    int lineOrder = 0;
    double amount = 0;
};
struct TCzClaimLabour
{
    QString position, paintCode;
    double hours = 0, operations = 0, amount = 0;
    int line = 0;
};
struct TCzClaimCost
{
    QString subletName, costCode, partOrOperation, paintCode;
    double amount = 0;
    int line = 0;
};
struct TCzClaimNote
{
    QString text;
    QDate date;
};

struct TCzClaim
{
    QString dealerNumber, dealerClaimNumber, defectNumber = QStringLiteral("1");
    QString plate, owner, address, city, postcode, vehicleType, vin, engineNumber;
    double odometer = 0, odometerAtInstall = 0;
    QDate intakeDate, saleDate, repairDate, claimDate, installDate;
    QString dealerOriginalClaim, importerClaim, sequence;
    bool foreignCar = false;
    QString lineText, defectState, partName, mcAuthorisation, locationCode, makerCode, partNumber, claimType;
    double partCount = 0;
    QDate importerDate;
    QString importerAuthorisation, pwa, damageCode, defectCode, subletCode1, subletCode2;
    bool repeated = false;
    double amount = 0;
    QList<TCzClaimPart> parts;
    QList<TCzClaimLabour> labour;
    QList<TCzClaimCost> costs;
    QList<TCzClaimNote> notes;
};

// A whole number right-aligned in its width (blanks on the left), blank when zero if
// asked; wider than the field is refused.
QString CzNumber(double value, int width, bool blankWhenZero, const char *record, const char *field);
QStringList CzHyundaiClaimRecords(const TCzClaim &claim);
// Code page 1250, CR LF after every record.
QByteArray CzHyundaiClaimFile(const TCzClaim &claim);
// The claim of a file's bytes; a short line or a text in a number's place raises
// EConvertError naming the line and the field. Unknown record types are skipped.
TCzClaim ReadCzHyundaiClaim(const QByteArray &bytes);

} // namespace qiro::serviceadmin
