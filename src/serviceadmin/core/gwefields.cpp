/*
 * Composes the keys and record lines of a warranty file from values handed in, and keeps no state
 * between calls. The visit, detail and line keys are needed first: they go into the TGwe structs,
 * and the line functions repeat them at the start of the records, which ties an item to its detail
 * and visit. Two parsers turn text into a number or a date and throw EConvertError when it is
 * neither.
 */
#include "serviceadmin/core/gwefields.h"

#include "base/exception.h"

#include <QRegularExpression>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace qiro::serviceadmin {

namespace {

// A record line: every field followed by one blank.
QString gweLine(std::initializer_list<QString> fields)
{
    // The last field gets its blank too, so a line is as long as its field widths plus the number
    // of its fields.
    QString line;
    for (const QString &f : fields)
        line += f + u' ';
    return line;
}

QString gweBlank(int width)
{
    return QString(width, u' ');
}

} // namespace

QString GwePadText(const QString &value, int width)
{
    return value.left(width).leftJustified(width, u' ');
}

QString PadLeftTo(int width, const QString &text)
{
    return text.rightJustified(width, u' ').left(width);
}

QString GwePadNumber(double value, int width)
{
    // Half to the even neighbour (the default rounding mode); a longer number stays whole.
    const qint64 n = static_cast<qint64>(std::nearbyint(value));
    return QString::number(n).rightJustified(width, u'0');
}

// The second trim drops a blank that the cut can leave at the end: "1234 67" is cut to "1234 " and
// returned as "1234".
QString GweDealerCode(const QString &selfDealerCode)
{
    // The blanks go before the five are counted: a code kept with a leading blank is the
    // same dealer, not one digit shorter.
    return selfDealerCode.trimmed().left(5).trimmed();
}

QString GweDealerSuffix(const QString &selfDealerCodeSuffix)
{
    return selfDealerCodeSuffix;
}

QString GweIdentificationNumber(const QString &variableSymbol, int wkfSerial, int wkfYear)
{
    // Serial 7 of 2024 gives the symbol followed by "0007" and "4"; a year of fewer than four
    // digits adds nothing.
    const QString year = QString::number(wkfYear);
    return variableSymbol + GwePadNumber(wkfSerial, 4) + (year.size() >= 4 ? year.mid(3, 1) : QString());
}

int GweSecondsOfDay(const QTime &time)
{
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

double ParseDecimalText(const QString &text, QChar decimalSeparator)
{
    const QString trimmed = text.trimmed();
    // Only the given separator stands between the whole and the fraction: with a comma as
    // the separator a point is as wrong as a comma is with a point.
    const QString separator = QRegularExpression::escape(QString(decimalSeparator));
    // Digits may be missing on one side of the separator but not on both: with a comma, "1,5",
    // "1," and ",5" pass, while "," and "1.000,5" do not. The separator is escaped because a bare
    // point would match any character.
    const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)?$").arg(separator));
    if (decimalSeparator.isNull() || !number.match(trimmed).hasMatch())
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    QString plain = trimmed;
    plain.replace(decimalSeparator, u'.');
    return plain.toDouble();
}

QDate ParseYmdDateText(const QString &text, QChar)
{
    const QString trimmed = text.trimmed();
    bool yearOk = false, monthOk = false, dayOk = false;
    // The parts are cut by position: "2024-03-09" gives 2024, 3 and 9, and whatever follows the
    // tenth character is not read.
    const int year = trimmed.mid(0, 4).toInt(&yearOk);
    const int month = trimmed.mid(5, 2).toInt(&monthOk);
    const int day = trimmed.mid(8, 2).toInt(&dayOk);
    const QDate date(year, month, day);
    if (!yearOk || !monthOk || !dayOk || !date.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

QString GweRepairVisitKey(const QString &dealerCode, const QDateTime &created)
{
    return dealerCode + created.toString(QStringLiteral("ddMMyyyyHHmmss"));
}

QString GweRepairDataType(const QString &jobType)
{
    return jobType.isEmpty() ? QStringLiteral("01") : jobType;
}

QString GweRepairDetailKey(const QString &repairDataType, const QDateTime &created)
{
    // Two characters of type, eight of date and at most five of seconds fill the 15 characters
    // that the records give this key; a longer type could cost it the last digits of the seconds.
    return repairDataType + created.toString(QStringLiteral("ddMMyyyy")) + QString::number(GweSecondsOfDay(created.time()));
}

QString GweLineKey(const QDateTime &created, int row)
{
    // Four characters of date, up to five of seconds and two of row make at most 11, the width of
    // this key in the item lines. That holds up to row 99.
    return created.toString(QStringLiteral("ddMM")) + QString::number(GweSecondsOfDay(created.time())) +
           GwePadNumber(row, 2);
}

QString GweVisitLine(const TGweVisit &v)
{
    // The eleven fields hold 75 characters and with their blanks make 86, as long as the distance
    // has at most six digits. An invalid repair date leaves eight blanks.
    return gweLine({GwePadText(v.visitKey, 22), GwePadText(v.dealerCode, 5), GwePadText(v.dealerSuffix, 5),
                    GwePadText(v.repairDate.isValid() ? v.repairDate.toString(QStringLiteral("ddMMyyyy")) : QString(), 8),
                    GwePadNumber(v.distance, 6), GwePadText(QStringLiteral("R1"), 2), GwePadText(QStringLiteral("K"), 1),
                    GwePadText(v.vin, 17), GwePadText(v.modelCode, 2), GwePadText(v.receptionistCode, 6),
                    GwePadText(QStringLiteral("N"), 1)});
}

QString GweDetailRecord(const TGweDetail &d)
{
    QString first = gweLine({GwePadText(d.visitKey, 22), GwePadText(d.detailKey, 15),
                             GwePadText(d.identificationNumber, 6), GwePadText(QString::number(d.row), 2)});
    // Fields 5 to 23, all blank; their widths fix where the later fields start.
    for (const int width : {5, 6, 2, 5, 5, 9, 9, 2, 5, 6, 8, 6, 5, 3, 10, 8, 9, 3, 9})
        first += gweBlank(width) + u' ';
    const QString date = GwePadText(d.created.toString(QStringLiteral("ddMMyyyy")), 8);
    first += gweLine({GwePadText(d.repairDataType, 2), gweBlank(5), GwePadText(QStringLiteral("02"), 2), gweBlank(210),
                      gweBlank(15), gweBlank(7), gweBlank(1), gweBlank(1), gweBlank(1), GwePadNumber(0, 8), gweBlank(8),
                      GwePadNumber(0, 3), GwePadNumber(0, 3), GwePadNumber(0, 3), date, gweBlank(8), date});
    // The counters are field numbers: four fields, 19 blank ones and 17 more make 40, so these
    // zeros are fields 41 to 46 and the blank lines below are 47 to 50.
    for (int i = 41; i <= 46; ++i)
        first += GwePadNumber(0, 8) + u' ';
    QStringList lines{first};
    for (int i = 47; i <= 50; ++i)
        lines << gweBlank(200);
    return lines.join(QStringLiteral("\r\n"));
}

QString GwePartLine(const TGweItemKeys &k, const QString &partNumber, double quantity, const QString &description)
{
    return gweLine({GwePadText(k.visitKey, 22), GwePadText(k.detailKey, 15), GwePadText(k.lineKey, 11),
                    GwePadText(QStringLiteral("F"), 1), gweBlank(1), gweBlank(6), gweBlank(6), GwePadText(partNumber, 8),
                    gweBlank(8), GwePadNumber(quantity, 3), GwePadNumber(0, 9), GwePadText(description, 40), gweBlank(1),
                    gweBlank(1), gweBlank(1)});
}

QString GweLabourLine(const TGweItemKeys &k, const QString &labourCode, double quantity, double rate,
                      const QString &description, const QString &technicianCode)
{
    // Quantity goes out in tenths and rate in hundredths, scaled before GwePadNumber rounds to a
    // whole number: 1.5 becomes "00000015" and 450.5 becomes "000045050".
    return gweLine({GwePadText(k.visitKey, 22), GwePadText(k.detailKey, 15), GwePadText(k.lineKey, 11), gweBlank(6),
                    GwePadText(labourCode.isEmpty() ? QStringLiteral("N") : QStringLiteral("E"), 1),
                    GwePadText(labourCode, 11), GwePadNumber(quantity * 10, 8), GwePadNumber(rate * 100, 9),
                    GwePadText(description, 40), GwePadText(technicianCode, 6), gweBlank(1), gweBlank(1)});
}

QString GweExpenseLine(const TGweItemKeys &k, double total, const QString &description)
{
    // The total goes out in hundredths, so 1234.5 is written "000123450"; the other three numbers
    // are fixed zeros.
    return gweLine({GwePadText(k.visitKey, 22), GwePadText(k.detailKey, 15), GwePadText(k.lineKey, 11), gweBlank(6),
                    GwePadText(QStringLiteral("E005"), 6), GwePadNumber(0, 3), GwePadNumber(0, 3),
                    GwePadNumber(total * 100, 9), GwePadNumber(0, 9), GwePadText(description, 40), gweBlank(1),
                    gweBlank(1)});
}

} // namespace qiro::serviceadmin
