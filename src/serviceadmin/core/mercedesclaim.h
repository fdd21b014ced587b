#pragma once
// The Mercedes-Benz warranty claim file of one package, without widgets: the package
// record (01), per repair order its vehicle (10) and number (15) records, per job its
// damage record (20), the tyre record (22) when a tyre was replaced, the closing job
// record (28) and one record per labour (50), part (60) and other item (70). Every
// record starts with the dealer code, the claim number, the job item number, the
// record type and the line number. Amounts are written in hundredths (12 digits),
// quantities in tenths (4 digits); a value that does not fit stops the file
// (EFixedFieldError).

#include "serviceadmin/core/fixedfields.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::serviceadmin {

struct TMbPackage
{
    QString dealerCode, isoCode, mercedesSerial;
    int wkfCount = 0, jobCount = 0;
    double valueSum = 0, labourSum = 0, partSum = 0, subletsSum = 0;
};

struct TMbLabour
{
    QString labourCode, mainItem;
    double quantity = 0;
};

struct TMbPart
{
    QString partNumber, mainItem, orderType, partName;
    double quantity = 0, price = 0;
};

struct TMbOther
{
    QString invoiceNumber, description;
    double netto = 0;
};

struct TMbJob
{
    int jobItemNo = 0;
    QString partGuar, damageCode, breakdownIndicator;
    double shareLabour = 0, shareParts = 0, shareSublet = 0;
    QString replacedTireDotCode, replacementTireDotCode, sparePartDate;
    qint64 sparePartKm = 0;
    QList<TMbLabour> labour;
    QList<TMbPart> parts;
    QList<TMbOther> others;
};

struct TMbOrder
{
    QString claimNumber, vin, firstInstallDate, carArrived, serviceBook, customerName, wkfNumber;
    qint64 carKm = 0;
    QList<TMbJob> jobs;
};

// The common start of every record (29 characters).
QString MbRecordStart(const QString &dealerCode, const QString &claimNumber, int jobItemNo, const char *recordType,
                      int lineNo);
// Amounts in hundredths, 12 digits; quantities in tenths, 4 digits.
QString MbAmount(double value, const char *record, const char *field);
QString MbQuantity(double value, const char *record, const char *field);

// The records of the file in order, without line ends.
QStringList MercedesClaimRecords(const TMbPackage &package, const QList<TMbOrder> &orders);
// The file's bytes: code page 1250, every record ended by CR LF.
QByteArray MercedesClaimFile(const TMbPackage &package, const QList<TMbOrder> &orders);

} // namespace qiro::serviceadmin
