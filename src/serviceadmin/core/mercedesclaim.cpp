/*
 * Writes a claim package as fixed-width text records and then as the bytes of the file.
 * MercedesClaimRecords walks from the package to its orders, their jobs and each job's lines, and
 * starts each record with MbRecordStart. The number helpers pass the record type and field name
 * along, so that an error can say where the value stood. Totals and counts in the package record
 * are taken as given and not summed from the orders, so the caller must keep them in step.
 */
#include "serviceadmin/core/mercedesclaim.h"

#include "base/cp1250.h"

#include <cmath>

namespace qiro::serviceadmin {

namespace {

QString mbBlanks(int count)
{
    return QString(count, u' ');
}

QString mbNumber(qint64 value, int width, const char *record, const char *field)
{
    // A minus sign has no place in a field of digits, so a negative value is refused before its
    // width is looked at.
    if (value < 0)
        throw EFixedFieldError(QLatin1String(record), QLatin1String(field), QString::number(value));
    return FixedDigits(QString::number(value), width, record, field);
}

} // namespace

QString MbRecordStart(const QString &dealerCode, const QString &claimNumber, int jobItemNo, const char *recordType,
                      int lineNo)
{
    // The widths add up as 10 + 9 + 3 + 2 + 3 + 2 = 29. The record type is put in unpadded, so it
    // must be exactly two characters or everything behind it shifts.
    return FixedText(dealerCode, 10) + FixedText(claimNumber, 9) + mbNumber(jobItemNo, 3, recordType, "job item") +
           QLatin1String(recordType) + mbNumber(lineNo, 3, recordType, "line") + mbBlanks(2);
}

QString MbAmount(double value, const char *record, const char *field)
{
    // 12.50 is written as 1250 hundredths.
    return FixedNumber(value, 2, 12, record, field);
}

QString MbQuantity(double value, const char *record, const char *field)
{
    // 1.5 is written as 15 tenths; four digits end at 999.9.
    return FixedNumber(value, 1, 4, record, field);
}

QStringList MercedesClaimRecords(const TMbPackage &package, const QList<TMbOrder> &orders)
{
    QStringList out;
    const QString &d = package.dealerCode;
    // The package record belongs to no claim, so its claim number is blank and its job item and
    // line numbers are zero.
    out << MbRecordStart(d, QString(), 0, "01", 0) + mbBlanks(40) + FixedText(package.isoCode, 3) +
               FixedText(package.mercedesSerial, 8) + mbNumber(package.wkfCount, 5, "01", "wkf_count") +
               mbNumber(package.jobCount, 5, "01", "job_count") + MbAmount(package.valueSum, "01", "value_sum") +
               MbAmount(package.labourSum, "01", "labour_sum") + MbAmount(package.partSum, "01", "part_sum") +
               MbAmount(package.subletsSum, "01", "sublets_sum") + MbAmount(0, "01", "reserved") + mbBlanks(10);
    for (const TMbOrder &o : orders) {
        const QString &c = o.claimNumber;
        out << MbRecordStart(d, c, 0, "10", 0) + FixedText(o.vin, 17) + mbBlanks(1) + FixedText(o.firstInstallDate, 8) +
                   mbNumber(o.carKm, 9, "10", "car_km") + mbBlanks(1) + FixedText(o.carArrived, 8) +
                   FixedText(o.vin, 17) + FixedChar(o.serviceBook) + QLatin1Char('1') + mbBlanks(9) +
                   FixedText(o.customerName, 40) + QLatin1Char('1') + mbBlanks(18);
        // The 29 characters of the start and these 131 make 160, the length of the package record
        // too.
        out << MbRecordStart(d, c, 0, "15", 0) + FixedText(o.wkfNumber, 131);
        for (const TMbJob &j : o.jobs) {
            const int n = j.jobItemNo;
            // Shares are rounded to whole numbers, halves away from zero: 33.5 becomes 34. A share
            // that rounds below zero is refused by mbNumber.
            const auto share = [](double value, const char *field) {
                return mbNumber(std::llround(value), 4, "20", field);
            };
            out << MbRecordStart(d, c, n, "20", 0) + mbNumber(n, 3, "20", "job_item_no") + FixedChar(j.partGuar) +
                       FixedText(j.damageCode, 7) + QStringLiteral("000000000") + QLatin1Char('0') +
                       FixedChar(j.breakdownIndicator) + mbBlanks(20) +
                       share(j.shareLabour, "Customer_share_labour") + share(j.shareParts, "Customer_share_parts") +
                       share(j.shareSublet, "Customer_share_sublet") + QStringLiteral("000") +
                       QStringLiteral("100").repeated(4) + mbBlanks(64);
            // Only the replaced tyre's code decides; a replacement code on its own writes no
            // record.
            if (!j.replacedTireDotCode.isEmpty())
                out << MbRecordStart(d, c, n, "22", 0) + FixedText(j.replacedTireDotCode, 15) +
                           FixedText(j.replacementTireDotCode, 24) + FixedText(j.sparePartDate, 8) +
                           mbNumber(j.sparePartKm, 9, "22", "sparepartkm");
            // Written for each job, with line number 1 and no content, ahead of the job's labour,
            // part and other records.
            out << MbRecordStart(d, c, n, "28", 1) + mbBlanks(131);
            // Numbering starts again for each record type in each job: two labour lines and one
            // part give 50/001, 50/002 and 60/001. Three digits allow 999 lines of a type.
            int line = 0;
            for (const TMbLabour &l : j.labour)
                out << MbRecordStart(d, c, n, "50", ++line) + FixedText(l.labourCode, 12) +
                           MbQuantity(l.quantity, "50", "quantity") + FixedChar(l.mainItem) + QStringLiteral("01") +
                           QString(24, u'0') + QLatin1Char('2') + mbBlanks(27);
            line = 0;
            for (const TMbPart &p : j.parts)
                out << MbRecordStart(d, c, n, "60", ++line) + MbQuantity(p.quantity, "60", "quantity") +
                           FixedText(p.partNumber, 24) + FixedChar(p.mainItem) + MbAmount(p.price, "60", "price") +
                           QString(24, u'0') + FixedChar(p.orderType) + mbBlanks(11) + FixedText(p.partName, 40) +
                           mbBlanks(14);
            line = 0;
            for (const TMbOther &x : j.others) {
                // Counted ahead of the record because the number is used twice in it, in the start
                // and in the body.
                ++line;
                out << MbRecordStart(d, c, n, "70", line) + mbNumber(line, 3, "70", "line") +
                           MbAmount(x.netto, "70", "netto") + QString(12, u'0') + QStringLiteral("0000") + mbBlanks(4) +
                           FixedText(x.description, 60) + FixedText(x.invoiceNumber, 20) + mbBlanks(16);
            }
        }
    }
    return out;
}

QByteArray MercedesClaimFile(const TMbPackage &package, const QList<TMbOrder> &orders)
{
    // The records are all built before the first byte is added, so a value that does not fit
    // raises its error without leaving a partial result.
    QByteArray bytes;
    for (const QString &record : MercedesClaimRecords(package, orders))
        bytes += UnicodeToCp1250(record) + "\r\n";
    return bytes;
}

} // namespace qiro::serviceadmin
