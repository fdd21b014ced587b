/*
 * Turns a filled-in order into the bytes of one of three files, in memory; writing them to disk is
 * left to the caller. RapidItemRefusal and RapidValueRefusal give their reason as text and the
 * writers do not call them, so they have to run first. The EDIFACT text passes through a small
 * class that wraps lines and counts segments, while the other two writers join padded fields into
 * records and return an empty array with a refusal when a checked value is too long. Conversion to
 * the 8-bit code page comes last, so field widths are counted on the QString.
 */
#include "parts/orderfiles/rapidfiles.h"

#include "base/cp1250.h"
#include "framework/sqlbuilders.h"

#include <QStringList>

#include <cmath>

namespace qiro::parts {

namespace {

// These act as syntax in the EDIFACT stream, and values holding one are refused, not escaped with
// "?". The dot, which the UNA segment also declares, is not among them.
const QString kServiceChars = QStringLiteral("'+:?");

// A line break or other control character would end a record of the line-based files.
bool rfHasControl(const QString &value)
{
    for (const QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// Filled on the right with blanks to n, or cut to the first n.
QString rfRight(const QString &x, int n)
{
    // The cut is silent, so a caller has to test the length first wherever a shortened value would
    // mean something else.
    return x.size() >= n ? x.left(n) : x + QString(n - x.size(), u' ');
}

// Filled on the left with the character to n, or cut to the first n.
QString rfLeft(const QString &x, int n, QChar fill)
{
    // Cutting keeps the front: "10000" cut to 4 becomes "1000", a different number.
    // WriteRapidInHouse therefore checks the quantity's width before it comes here.
    return x.size() >= n ? x.left(n) : QString(n - x.size(), fill) + x;
}

QString rfDate(const QDateTime &t)
{
    return t.date().toString(QStringLiteral("yyyyMMdd"));
}

QString rfTime(const QDateTime &t)
{
    return t.time().toString(QStringLiteral("HHmm"));
}

QString rfRef(int reference, int digits)
{
    // 42 with 5 digits gives "00042"; a six-digit reference would lose its last digit.
    return rfLeft(QString::number(reference), digits, u'0');
}

// The EDIFACT stream cut into lines of 80 characters; every apostrophe counts a segment.
class TEdifactLines
{
public:
    void write(const QString &text)
    {
        for (const QChar c : text) {
            // A full line goes out when the next character arrives, so text of exactly 80
            // characters leaves no empty line behind. The break may fall inside a segment or a
            // value.
            if (m_line.size() == 80) {
                m_out += m_line + QStringLiteral("\r\n");
                m_line.clear();
            }
            m_line += c;
            // One write may carry several segments, so apostrophes are counted and not calls. The
            // count is right as long as no value brings its own apostrophe.
            if (c == u'\'')
                ++m_segments;
        }
    }
    QString close()
    {
        // Writes out the last, shorter line; without this the end of the message would be lost.
        if (!m_line.isEmpty())
            m_out += m_line + QStringLiteral("\r\n");
        m_line.clear();
        return m_out;
    }
    int m_segments = 0;

private:
    QString m_out, m_line;
};

} // namespace

// The dot is replaced as well, though RapidValueRefusal lets it pass: "A.1+2" becomes "A_1_2". The
// length of a non-blank text stays the same, so padding done earlier still holds.
QString RapidLocCnv(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QString();
    QString out = text;
    for (QChar &c : out)
        if (c == u'\'' || c == u'+' || c == u'.' || c == u':' || c == u'?')
            c = u'_';
    return out;
}

qint64 RapidRoundQuantity(double quantity)
{
    // nearbyint follows the current rounding mode, by default to the nearest even: 2.5 gives 2 and
    // 3.5 gives 4.
    return qint64(std::nearbyint(quantity));
}

bool NextRapidOrderNumber(QString &number, int rangeMin, int rangeMax)
{
    bool ok = false;
    const qint64 n = number.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    // At or above the top of the range the numbering starts again at the bottom: with a maximum of
    // 99999, "00123" gives "00124" and "99999" gives rangeMin. Longer numbers are not cut by the
    // padding.
    const qint64 next = n < rangeMax ? n + 1 : rangeMin;
    number = QString::number(next).rightJustified(5, u'0');
    return true;
}

int RapidReferenceNumber(int referenceNumber, int siteCount)
{
    const int sum = referenceNumber + siteCount;
    // 99990 with a count of 5 gives 99995; with a count of 10 the sum is 100000, so the result is
    // 10.
    return sum > 99999 ? siteCount : sum;
}

QString RapidItemRefusal(const TRapidOrder &order)
{
    for (const TRapidItem &item : order.items) {
        // The result joins a message number and the trimmed part number with a bar, and the first
        // bad item ends the search.
        const QString number = item.partNumber.trimmed();
        if (number.size() != 7)
            return QStringLiteral("1003489|") + number;
        // Tests the ordered quantity; a fractional store quantity passes and is rounded by the
        // writers.
        if (std::floor(item.quantity) != item.quantity)
            return QStringLiteral("1003490|") + number;
    }
    return QString();
}

QString RapidValueRefusal(const TRapidOrder &order)
{
    const QList<QPair<QString, QString>> fields{
        {QStringLiteral("Dealercode"), order.dealerCode},
        {QStringLiteral("FORD ILN number"), order.iln},
        {QStringLiteral("Szállítási Dealercode"), order.shipToDealerCode},
        {QStringLiteral("RAPID order number"), order.rapidNumber},
        {QStringLiteral("Country"), order.selfCountry + order.mainCountry}};
    QList<QPair<QString, QString>> all = fields;
    for (const TRapidItem &item : order.items)
        all << qMakePair(item.partNumber.trimmed(), item.partNumber);
    // Returns the label of the first bad field, or the part number when the value belongs to an
    // item.
    for (const auto &[name, value] : all) {
        for (const QChar c : value)
            if (kServiceChars.contains(c))
                return name;
        if (!IsCp1250Representable(value) || rfHasControl(value))
            return name;
    }
    // Locators and memos may hold service characters: the EDIFACT and in-house writers replace
    // them in the locator, and the rush file has no separators they could break.
    for (const TRapidItem &item : order.items)
        if (!IsCp1250Representable(item.locator) || !IsCp1250Representable(item.memo) ||
            rfHasControl(item.locator) || rfHasControl(item.memo))
            return item.partNumber.trimmed();
    return QString();
}

QByteArray WriteEdifactOrders(const TRapidOrder &o)
{
    const QString date = rfDate(o.now), time = rfTime(o.now), ref = rfRef(o.reference, 5);
    TEdifactLines w;
    w.write(QStringLiteral("UNA:+.? '"));
    // For a test order the six plus signs skip the empty elements, so that the 1 lands in the
    // interchange's test indicator.
    w.write(QStringLiteral("UNB+UNOC:3+") + o.iln + QStringLiteral(":14+") + QLatin1String(kFordIln) +
            QStringLiteral(":14:PARTSSO1+") + date + u':' + time + u'+' + ref +
            (o.test ? QStringLiteral("++++++1") : QString()) + u'\'');
    // UNT counts from UNH on, so the segments of the interchange header are dropped from the
    // count.
    w.m_segments = 0;
    w.write(QStringLiteral("UNH+1+ORDERS:D:96A:UN:EAN008'"));
    w.write(QStringLiteral("BGM+220+") + o.rapidNumber + QStringLiteral("+9'"));
    w.write(QStringLiteral("DTM+137:") + date + time + QStringLiteral(":203'"));
    w.write(QStringLiteral("NAD+SU+") + QLatin1String(kFordIln) + QStringLiteral("::9'"));
    w.write(QStringLiteral("NAD+BY+") + o.iln.toUpper() + QStringLiteral("::9'"));
    w.write(QStringLiteral("LOC+8+") + (o.selfCountry + o.shipToDealerCode).toUpper() + u'\'');
    w.write(QStringLiteral("RFF+API:") + (o.mainCountry + o.dealerCode).toUpper() + u'\'');
    int n = 0;
    for (const TRapidItem &item : o.items) {
        ++n;
        // Four segments per item. The locator is padded before the conversion, so "A.1" goes out
        // as three blanks and "A_1", while a blank one becomes empty.
        w.write(QStringLiteral("LIN+") + QString::number(n) + QStringLiteral("'PIA+5+") +
                item.partNumber.trimmed() + QStringLiteral(":SA'QTY+21:") +
                QString::number(RapidRoundQuantity(item.sentQuantity())) + QStringLiteral("'LOC+7+") +
                RapidLocCnv(rfLeft(item.locator, 6, u' ')) + u'\'');
    }
    w.write(QStringLiteral("UNS+S'CNT+2:") + QString::number(n) + u'\'');
    // The 1 added is UNT itself, not yet written when the number is made. Two items give 7 head
    // segments, 8 for the items, UNS and CNT, and UNT: 18.
    w.write(QStringLiteral("UNT+") + QString::number(w.m_segments + 1) + QStringLiteral("+1'"));
    w.write(QStringLiteral("UNZ+1+") + ref + u'\'');
    return UnicodeToCp1250(w.close());
}

QByteArray WriteRapidInHouse(const TRapidOrder &o, QString *refusal)
{
    const auto tooLong = [refusal](const QString &name, const QString &value, int width) {
        if (value.size() <= width)
            return false;
        if (refusal)
            *refusal = name;
        return true;
    };
    // Widths are tested before any record is built, since the padding helpers would cut the value
    // without a sign.
    if (tooLong(QStringLiteral("RAPID order number"), o.rapidNumber, 6) ||
        tooLong(QStringLiteral("Country"), o.selfCountry, 3) ||
        tooLong(QStringLiteral("Szállítási Dealercode"), o.shipToDealerCode, 7) ||
        tooLong(QStringLiteral("Country"), o.mainCountry, 3) ||
        tooLong(QStringLiteral("Dealercode"), o.dealerCode, 7) ||
        tooLong(QStringLiteral("Item count"), QString::number(o.items.size()), 6))
        return QByteArray();
    for (const TRapidItem &item : o.items) {
        const QString number = item.partNumber.trimmed();
        // The rounded quantity is measured: 9999 fits, 10000 is refused under the part number.
        if (tooLong(number, number, 22) ||
            tooLong(number, QString::number(RapidRoundQuantity(item.sentQuantity())), 4))
            return QByteArray();
    }
    const QString date = rfDate(o.now), time = rfTime(o.now), ref = rfRef(o.reference, 5);
    QStringList lines;
    lines << QStringLiteral("010") + o.iln + QLatin1String(kFordIln) +
                 rfRight(QStringLiteral("PARTSSO1"), 14) + date + time + ref + (o.test ? u'1' : u'0');
    lines << QStringLiteral("020000001ORDERS220") + rfRight(o.rapidNumber, 6) + QStringLiteral("9  ") + date +
                 time + QLatin1String(kFordIln) + o.iln.toUpper() +
                 (rfRight(o.selfCountry, 3) + rfRight(o.shipToDealerCode, 7)).toUpper() +
                 (rfRight(o.mainCountry, 3) + rfRight(o.dealerCode, 7)).toUpper();
    int n = 0;
    for (const TRapidItem &item : o.items) {
        ++n;
        // The record is 74 characters long. Here the locator is converted first and padded after,
        // so a blank one still fills its six places.
        lines << QStringLiteral("030") + rfLeft(QString::number(n), 6, u'0') +
                     rfRight(item.partNumber.trimmed(), 22) + QStringLiteral("SA") +
                     rfLeft(QString::number(RapidRoundQuantity(item.sentQuantity())), 4, u'0') + u' ' +
                     QString(30, u' ') + rfLeft(RapidLocCnv(UpperNoAccents(item.locator)), 6, u' ');
    }
    lines << QStringLiteral("040") + rfLeft(QString::number(n), 6, u'0');
    lines << QStringLiteral("05000000001000001");
    lines << QStringLiteral("060000001") + ref;
    return UnicodeToCp1250(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QByteArray WriteFpoRush(const TRapidOrder &o, int orderType, int locatorMode, QString *refusal)
{
    const QString kind = orderType == 7 || orderType == 20    ? QStringLiteral("2K")
                         : orderType == 17 || orderType == 21 ? QStringLiteral("1K")
                                                              : QStringLiteral("3K");
    // Unlike rfLeft this does not cut, so the length test below can see a value that is too long.
    const auto zeros = [](const QString &x, int n) {
        return x.size() >= n ? x : QString(n - x.size(), u'0') + x;
    };
    QString out;
    for (const TRapidItem &item : o.items) {
        const QString ref = zeros(QString::number(o.reference), 6);
        const QString part = zeros(item.partNumber.trimmed(), 7);
        // The rush file takes the ordered quantity, not sentQuantity().
        const QString quantity = zeros(QString::number(RapidRoundQuantity(item.quantity)), 5);
        // A value longer than its field would shift the record.
        if (ref.size() > 6 || part.size() > 7 || quantity.size() > 5) {
            if (refusal)
                *refusal = item.partNumber.trimmed();
            // One bad item gives up the whole file, including the records already built.
            return QByteArray();
        }
        QString location;
        if (locatorMode == 1) {
            location = rfRight(item.locator.left(6), 6);
        } else if (locatorMode == 2 || locatorMode == 3) {
            // The memo wins over the locator. Text above six characters stays whole; as the last
            // field it moves nothing after it.
            location = item.memo.isEmpty() ? item.locator : item.memo;
            if (location.size() < 6)
                location += QString(6 - location.size(), u' ');
        } else {
            location = QString(6, u' ');
        }
        out += kind + QStringLiteral("0000000") + ref + part + quantity + location + QStringLiteral("\r\n");
    }
    // An order without items also gives an empty array, but with refusal untouched.
    return UnicodeToCp1250(out);
}

} // namespace qiro::parts
