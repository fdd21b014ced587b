/*
 * Writes a warranty claim as lines of fixed-width fields in Windows-1250 and reads such a file
 * back into a TCzClaim. CzHyundaiClaimRecords puts out one record of type 0 and one of type 1,
 * then parts, labour, costs and notes as types 2 to 5, and CzHyundaiClaimFile encodes them.
 * ReadCzHyundaiClaim walks the same layout through TCzLine, so a change of width, order or scale
 * on one side must be made on the other. A number too wide to write throws EFixedFieldError, a
 * line that cannot be read EConvertError.
 */
#include "serviceadmin/core/hyundaiclaim.h"

#include "base/cp1250.h"
#include "base/exception.h"

#include <QStringList>

#include <cmath>

namespace qiro::serviceadmin {

namespace {

QString czDate(const QDate &date)
{
    // Ten blanks keep the width when the date is not set; TCzLine::date turns them back into a
    // null date.
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString(10, u' ');
}

QString czBlanks(int n)
{
    return QString(n, u' ');
}

// Each record opens with these 17 characters: 5 of dealer number, 10 of claim number, the type and
// the defect number. The type is the 16th, where the reader looks for it.
QString czStart(const TCzClaim &c, char type)
{
    return FixedText(c.dealerNumber, 5) + FixedText(c.dealerClaimNumber, 10) + QLatin1Char(type) +
           FixedText(c.defectNumber, 1);
}

// Reads a line by positions, naming the line and the field on every failure.
class TCzLine
{
public:
    TCzLine(const QString &text, int number) : m_text(text), m_number(number) {}

    QString text(int width, const char *field)
    {
        // The check must come before mid, which would return a shortened value without complaint.
        // Skipped filler goes through here as well, so a line that ends within it fails too.
        if (m_pos + width > m_text.size())
            fail(field, QStringLiteral("the line ends before the field"));
        const QString value = m_text.mid(m_pos, width);
        m_pos += width;
        return value;
    }
    QString trimmed(int width, const char *field) { return text(width, field).trimmed(); }
    // Blanks read as 0, which undoes the blanks CzNumber can write for a zero. The divisor
    // restores the decimals: "1250" with divisor 100 gives 12.5, while a written "12.5" fails
    // because a whole number is expected.
    double number(int width, const char *field, double divisor = 1)
    {
        const QString t = trimmed(width, field);
        if (t.isEmpty())
            return 0;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok)
            fail(field, QStringLiteral("\"%1\" is not a number").arg(t));
        return n / divisor;
    }
    QDate date(const char *field)
    {
        const QString t = trimmed(10, field);
        if (t.isEmpty())
            return {};
        const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            fail(field, QStringLiteral("\"%1\" is not a date").arg(t));
        return d;
    }
    void skip(int width, const char *field) { text(width, field); }

private:
    [[noreturn]] void fail(const char *field, const QString &why) const
    {
        throw EConvertError(QStringLiteral("Line %1, field %2: %3.").arg(m_number).arg(QLatin1String(field), why));
    }

    QString m_text;
    int m_number;
    // Characters already taken; the calls must therefore follow the order of the fields in the
    // record.
    int m_pos = 0;
};

} // namespace

// Rounds half to the even neighbour and aligns right with blanks. A minus sign takes up one place,
// so -100 does not fit width 3. With blankWhenZero the rounded value is tested, so 0.4 is written
// as blanks as well.
QString CzNumber(double value, int width, bool blankWhenZero, const char *record, const char *field)
{
    const qint64 n = static_cast<qint64>(std::nearbyint(value));
    if (blankWhenZero && n == 0)
        return czBlanks(width);
    const QString written = QString::number(n);
    // Cutting would send another amount than the claim's.
    if (written.size() > width)
        throw EFixedFieldError(QLatin1String(record), QLatin1String(field), written);
    return written.rightJustified(width, u' ');
}

QStringList CzHyundaiClaimRecords(const TCzClaim &c)
{
    QStringList out;
    // Stands in the owner, address, city and postcode fields: the claim's own values for them are
    // not written, and a file read back has "X" in all four.
    const QString x = QStringLiteral("X");
    // Unlike the other numbers this one is aligned left: 1500 is written as "1500" and two blanks.
    // CzNumber is still called for its width check, since FixedText alone would cut a longer
    // number.
    const QString odometerAtInstall = std::nearbyint(c.odometerAtInstall) == 0
                                          ? czBlanks(6)
                                          : FixedText(CzNumber(c.odometerAtInstall, 6, false, "0", "odometer at install")
                                                          .trimmed(),
                                                      6);
    out << czStart(c, '0') + FixedText(c.plate, 9) + FixedText(x, 25) + FixedText(x, 20) + FixedText(x, 15) +
               FixedText(x, 6) + FixedText(c.vehicleType, 6) + CzNumber(c.odometer, 6, false, "0", "odometer") +
               FixedText(c.vin, 17) + FixedText(c.engineNumber, 21) + czDate(c.intakeDate) + czDate(c.saleDate) +
               czDate(c.repairDate) + czDate(c.claimDate) + czDate(c.installDate) + odometerAtInstall +
               FixedText(c.dealerOriginalClaim, 6) + czBlanks(1) + FixedText(c.importerClaim, 6) +
               FixedText(c.sequence, 2) + (c.foreignCar ? QStringLiteral("F") : czBlanks(1)) + czBlanks(2);
    out << czStart(c, '1') + FixedText(c.lineText, 60) + FixedText(c.defectState, 1) + czBlanks(4) +
               FixedText(c.partName, 15) + CzNumber(c.partCount, 3, false, "1", "part count") +
               FixedText(c.mcAuthorisation, 11) + FixedText(c.locationCode, 3) + FixedText(c.makerCode, 5) +
               FixedText(c.partNumber, 18) + FixedText(c.claimType, 1) + czDate(c.importerDate) +
               FixedText(c.importerAuthorisation, 11) + QStringLiteral("2") + FixedText(c.pwa, 2) + czBlanks(13) +
               FixedText(c.damageCode, 3) + FixedText(c.defectCode, 3) + FixedText(c.subletCode1, 3) +
               FixedText(c.subletCode2, 3) + czBlanks(2) + (c.repeated ? QStringLiteral("R") : czBlanks(1)) +
               CzNumber(c.amount * 100, 9, false, "1", "amount") + czBlanks(31);
    for (const TCzClaimPart &p : c.parts)
        out << czStart(c, '2') + FixedText(p.partNumber, 18) + FixedText(p.name, 15) +
                   CzNumber(p.count, 3, false, "2", "count") + CzNumber(p.lineOrder, 2, false, "2", "line order") +
                   QStringLiteral("2") + CzNumber(p.amount * 100, 9, true, "2", "line amount");
    // Hours and operations go out in tenths, the amount in hundredths: 1.5 hours become 15. Five
    // places hold an amount up to 999.99; 1000 would need six and is refused.
    for (const TCzClaimLabour &l : c.labour)
        out << czStart(c, '3') + FixedText(l.position, 8) + CzNumber(l.hours * 10, 4, true, "3", "hours") +
                   CzNumber(l.line, 2, false, "3", "line") + CzNumber(l.operations * 10, 3, true, "3", "operations") +
                   CzNumber(l.amount * 100, 5, true, "3", "amount") + FixedText(l.paintCode, 3);
    // The cost amount is in whole units, not hundredths, and the reader uses no divisor for it
    // either.
    for (const TCzClaimCost &k : c.costs)
        out << czStart(c, '4') + FixedText(k.subletName, 17) + CzNumber(k.amount, 5, false, "4", "amount") +
                   FixedText(k.costCode, 2) + CzNumber(k.line, 2, false, "4", "line") +
                   FixedText(k.partOrOperation, 12) + QStringLiteral("2") + FixedText(k.paintCode, 3);
    // The note is padded to 999 characters, so its date stays at a fixed place and the record is
    // 1026 characters long.
    for (const TCzClaimNote &n : c.notes)
        out << czStart(c, '5') + FixedText(n.text, 999) + czDate(n.date);
    return out;
}

QByteArray CzHyundaiClaimFile(const TCzClaim &claim)
{
    QByteArray bytes;
    // The records are all built before the first is encoded, so a number that does not fit throws
    // before there are any bytes.
    for (const QString &record : CzHyundaiClaimRecords(claim))
        bytes += UnicodeToCp1250(record) + "\r\n";
    return bytes;
}

TCzClaim ReadCzHyundaiClaim(const QByteArray &bytes)
{
    QStringList lines = Cp1250ToUnicode(bytes).split(QStringLiteral("\r\n"));
    // The line end after the last record leaves one empty element, which is no record. Just one is
    // dropped; a further empty line fails as too short.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    // The message names the first missing line: 1 for an empty file, 2 for a file of one line.
    if (lines.size() < 2)
        throw EConvertError(QStringLiteral("Line %1: the claim and its defect record are missing.").arg(lines.size() + 1));
    TCzClaim c;
    {
        TCzLine l(lines.at(0), 1);
        c.dealerNumber = l.trimmed(5, "dealer number");
        c.dealerClaimNumber = l.trimmed(10, "claim number");
        l.skip(1, "record type");
        c.defectNumber = l.trimmed(1, "defect number");
        c.plate = l.trimmed(9, "plate");
        c.owner = l.trimmed(25, "owner");
        c.address = l.trimmed(20, "address");
        c.city = l.trimmed(15, "city");
        // Taken untrimmed because the place of the gap counts: "123 45" becomes "123" plus "45",
        // and the fourth character is dropped.
        const QString postcode = l.text(6, "postcode");
        c.postcode = (postcode.left(3) + postcode.mid(4, 2)).trimmed();
        c.vehicleType = l.trimmed(6, "vehicle type");
        c.odometer = l.number(6, "odometer");
        c.vin = l.trimmed(17, "VIN");
        c.engineNumber = l.trimmed(21, "engine number");
        c.intakeDate = l.date("intake date");
        c.saleDate = l.date("sale date");
        c.repairDate = l.date("repair date");
        c.claimDate = l.date("claim date");
        c.installDate = l.date("installation date");
        c.odometerAtInstall = l.number(6, "odometer at install");
        c.dealerOriginalClaim = l.trimmed(6, "original claim");
        l.skip(1, "blank");
        c.importerClaim = l.trimmed(6, "importer claim");
        c.sequence = l.trimmed(2, "sequence");
        c.foreignCar = l.text(1, "foreign car") == QLatin1String("F");
    }
    {
        TCzLine l(lines.at(1), 2);
        l.skip(17, "start");
        c.lineText = l.trimmed(60, "line text");
        c.defectState = l.trimmed(1, "defect state");
        l.skip(4, "blank");
        c.partName = l.trimmed(15, "part name");
        c.partCount = l.number(3, "part count");
        c.mcAuthorisation = l.trimmed(11, "MC authorisation");
        c.locationCode = l.trimmed(3, "location code");
        c.makerCode = l.trimmed(5, "maker code");
        c.partNumber = l.trimmed(18, "part number");
        c.claimType = l.trimmed(1, "claim type");
        c.importerDate = l.date("importer date");
        c.importerAuthorisation = l.trimmed(11, "importer authorisation");
        l.skip(1, "fixed 2");
        c.pwa = l.trimmed(2, "PWA");
        l.skip(13, "blank");
        c.damageCode = l.trimmed(3, "damage code");
        c.defectCode = l.trimmed(3, "defect code");
        c.subletCode1 = l.trimmed(3, "sublet code 1");
        c.subletCode2 = l.trimmed(3, "sublet code 2");
        l.skip(2, "blank");
        c.repeated = l.text(1, "repeated") == QLatin1String("R");
        // The divisor undoes the hundredths. The 31 blanks written after the amount are not asked
        // for, so a line may end here.
        c.amount = l.number(9, "amount", 100);
    }
    // The type selects the list, and items of one type keep the order of their lines. A line of
    // another type adds nothing, though it still needs its 17 opening characters.
    for (int i = 2; i < lines.size(); ++i) {
        TCzLine l(lines.at(i), i + 1);
        l.skip(15, "start");
        const QString type = l.text(1, "record type");
        l.skip(1, "defect number");
        if (type == QLatin1String("2")) {
            TCzClaimPart p;
            p.partNumber = l.trimmed(18, "part number");
            p.name = l.trimmed(15, "part name");
            p.count = l.number(3, "count");
            p.lineOrder = int(l.number(2, "line order"));
            l.skip(1, "fixed 2");
            p.amount = l.number(9, "line amount", 100);
            c.parts << p;
        } else if (type == QLatin1String("3")) {
            TCzClaimLabour b;
            b.position = l.trimmed(8, "position");
            b.hours = l.number(4, "hours", 10);
            b.line = int(l.number(2, "line"));
            b.operations = l.number(3, "operations", 10);
            b.amount = l.number(5, "amount", 100);
            b.paintCode = l.trimmed(3, "paint code");
            c.labour << b;
        } else if (type == QLatin1String("4")) {
            TCzClaimCost k;
            k.subletName = l.trimmed(17, "sublet name");
            k.amount = l.number(5, "amount");
            k.costCode = l.trimmed(2, "cost code");
            k.line = int(l.number(2, "line"));
            k.partOrOperation = l.trimmed(12, "part or operation");
            l.skip(1, "fixed 2");
            k.paintCode = l.trimmed(3, "paint code");
            c.costs << k;
        } else if (type == QLatin1String("5")) {
            TCzClaimNote n;
            n.text = l.trimmed(999, "note");
            n.date = l.date("note date");
            c.notes << n;
        }
    }
    return c;
}

} // namespace qiro::serviceadmin
