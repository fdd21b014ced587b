#pragma once
// The Ford GWE warranty file without widgets: the field rules (texts cut and padded on
// the right, numbers rounded half to even and padded with zeros on the left but never
// cut), the keys that tie a repair visit, its repair details and their item lines
// together, and the record lines of the file. Each record line is its fields, each
// followed by one blank; the repair detail record spans five physical lines.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qiro::serviceadmin {

QString GwePadText(const QString &value, int width);
// The text with blanks put in front up to the width, then cut to its first width characters.
QString PadLeftTo(int width, const QString &text);
QString GwePadNumber(double value, int width);
// The first five characters of the own site's dealer code once its blanks are trimmed; the
// suffix as it is.
QString GweDealerCode(const QString &selfDealerCode);
QString GweDealerSuffix(const QString &selfDealerCodeSuffix);
// The voucher prefix's variable symbol, the serial as four digits and the last digit of
// a four-digit year (its fourth character).
QString GweIdentificationNumber(const QString &variableSymbol, int wkfSerial, int wkfYear);
// The claim request number of a repair order without one: the same number.
inline QString GweRequestNumber(const QString &prefix, int serial, int year)
{
    return GweIdentificationNumber(prefix, serial, year);
}
int GweSecondsOfDay(const QTime &time);
// The number of a text (blanks around it ignored) with the given decimal separator and no
// thousands separator; EConvertError for any other text.
double ParseDecimalText(const QString &text, QChar decimalSeparator);
// The date of a "yyyy?mm?dd" text (blanks around it ignored; the characters at positions 5
// and 8 are not looked at); EConvertError when a part is no whole number or the date is
// not valid.
QDate ParseYmdDateText(const QString &text, QChar separator);
// Dealer code and the repair order's creation time as "ddmmyyyyhhnnss".
QString GweRepairVisitKey(const QString &dealerCode, const QDateTime &created);
// The repair data type ("01" when empty), the job's creation date "ddmmyyyy" and the
// seconds of its time of day.
QString GweRepairDataType(const QString &jobType);
QString GweRepairDetailKey(const QString &repairDataType, const QDateTime &created);
// The item's creation date "ddmm", its seconds of the day and its row number (two digits).
QString GweLineKey(const QDateTime &created, int row);

struct TGweVisit
{
    QString visitKey, dealerCode, dealerSuffix, vin, modelCode, receptionistCode;
    QDateTime repairDate;
    double distance = 0;
};
struct TGweDetail
{
    QString visitKey, detailKey, identificationNumber, repairDataType;
    int row = 0;
    QDateTime created;
};
struct TGweItemKeys
{
    QString visitKey, detailKey, lineKey;
};

QString GweVisitLine(const TGweVisit &visit);
// The five physical lines joined by CR LF, without the last line end.
QString GweDetailRecord(const TGweDetail &detail);
QString GwePartLine(const TGweItemKeys &keys, const QString &partNumber, double quantity, const QString &description);
QString GweLabourLine(const TGweItemKeys &keys, const QString &labourCode, double quantity, double rate,
                      const QString &description, const QString &technicianCode);
QString GweExpenseLine(const TGweItemKeys &keys, double total, const QString &description);

} // namespace qiro::serviceadmin
