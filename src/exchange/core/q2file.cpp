/*
 * Builds the lines of an export file and turns numbers, dates and ids into its fixed texts. In
 * TQ2Writer, WriteLine prepares a line, stores it and adds its byte sum to the checksum;
 * WriteHeader and WriteSection go through it, so their lines are counted. Set exportId and site
 * before WriteHeader, write the sections, then call Finish to take the lines. Q2FileText and
 * Q2FileBytes turn those lines into file content, and Q2FileLines splits such text again.
 */
#include "exchange/core/q2file.h"

#include "base/cp1250.h"

#include <cmath>

namespace qiro::exchange {

// Keeps one logical line on one physical line: "a\r\nb" becomes "a|b", so a break inside a value
// cannot split a row.
QString Q2PrepareLine(const QString &line)
{
    QString out = line;
    out.remove(QChar(u'\n'));
    out.replace(QChar(u'\r'), QChar(u'|'));
    return out;
}

quint32 Q2LineByteSum(const QString &preparedLine)
{
    quint32 sum = 0;
    // The cast matters where char is signed: "á" is byte 0xE1 and must add 225, not -31.
    for (const char byte : UnicodeToCp1250(preparedLine))
        sum += static_cast<unsigned char>(byte);
    return sum;
}

void TQ2Writer::WriteLine(const QString &line)
{
    const QString prepared = Q2PrepareLine(line);
    lines_.append(prepared);
    // Summed from the prepared text, the same form that is stored, so the checksum matches what
    // the file holds.
    checksum_ += Q2LineByteSum(prepared);
}

void TQ2Writer::WriteHeader(const QDate &serverDate)
{
    checksum_ = 0;
    WriteLine(QStringLiteral("[HEADER]"));
    WriteLine(QStringLiteral("EXPORT_ID=") + exportId);
    WriteLine(QStringLiteral("CHAR_SET=win2"));
    WriteLine(QStringLiteral("SEPARATOR_CHAR=9"));
    WriteLine(QStringLiteral("DATE=") + Q2Date(serverDate));
    WriteLine(QStringLiteral("SITE=") + site);
    WriteLine(QStringLiteral("[END]"));
}

void TQ2Writer::WriteSection(const QString &name, const QStringList &columns,
                             const QList<QStringList> &rows)
{
    // Accepts a name with or without brackets: "CODE" and "[CODE]" give the same line. With no
    // rows, the name, column and end lines are still written.
    WriteLine(name.startsWith(u'[') ? name : u'[' + name + u']');
    WriteLine(u'{' + columns.join(u'\t') + u'}');
    for (const QStringList &row : rows)
        WriteLine(row.join(u'\t'));
    WriteLine(QStringLiteral("[END]"));
}

QStringList TQ2Writer::Finish()
{
    // Appended directly, not through WriteLine, to keep the line out of its own sum. Checksum is
    // signed, so a sum above 2147483647 prints as a negative number.
    lines_.append(QStringLiteral("FILECOSUM=") + QString::number(Checksum()));
    QStringList out;
    out.swap(lines_);
    // The lines and the sum are reset here; exportId, site, fileName and lastAddressCustomer keep
    // their values.
    checksum_ = 0;
    return out;
}

QString Q2Number(double value, int maxSignificant)
{
    if (!std::isfinite(value))
        return QString();
    // Catches negative zero too, which would otherwise get a minus sign.
    if (value == 0)
        return QStringLiteral("0");
    // A double carries at most 17 significant digits, and the 'e' format below needs at least one.
    maxSignificant = qBound(1, maxSignificant, 17);
    // The rounded digits and the decimal exponent, taken in the C locale of
    // QString::number so that the process locale cannot reach them.
    const QString sci = QString::number(std::fabs(value), 'e', maxSignificant - 1);
    const qsizetype ePos = sci.indexOf(u'e');
    QString digits = sci.left(ePos);
    digits.remove(u'.');
    const int exponent = sci.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString out = value < 0 ? QStringLiteral("-") : QString();
    // For 1234.5 the digits are "12345" and the exponent 3, giving "1234,5"; 1500 has digits "15"
    // and is padded to "1500". For 0.00012 the exponent is -4, so three zeros follow the comma.
    if (exponent >= -5 && exponent < 15) {
        if (exponent >= 0) {
            QString intPart = digits.left(exponent + 1);
            intPart += QString(exponent + 1 - intPart.size(), u'0');
            out += intPart;
            const QString frac = digits.mid(exponent + 1);
            if (!frac.isEmpty())
                out += u',' + frac;
        } else {
            out += QStringLiteral("0,") + QString(-exponent - 1, u'0') + digits;
        }
        return out;
    }
    out += digits.left(1);
    if (digits.size() > 1)
        out += u',' + digits.mid(1);
    return out + u'E' + QString::number(exponent);
}

QString Q2Date(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1.%2.%3")
        .arg(date.year(), 4, 10, QChar(u'0'))
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.day(), 2, 10, QChar(u'0'));
}

QString Q2DateTime(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    const QTime time = value.time();
    // Half a second past midnight is not midnight here and gets " 00:00:00".
    if (time.msecsSinceStartOfDay() == 0)
        return Q2Date(value.date());
    return Q2Date(value.date()) + QStringLiteral(" %1:%2:%3")
                                      .arg(time.hour(), 2, 10, QChar(u'0'))
                                      .arg(time.minute(), 2, 10, QChar(u'0'))
                                      .arg(time.second(), 2, 10, QChar(u'0'));
}

QString Q2ExportId(const QDateTime &serverNow)
{
    // Whole milliseconds keep the rounding exact: a tie is a true half.
    const qint64 numerator = qint64(serverNow.time().msecsSinceStartOfDay()) * 10000;
    constexpr qint64 kDay = 86400000;
    qint64 fraction = numerator / kDay;
    const qint64 rest = numerator % kDay;
    // A tie goes to the even neighbour: 4.32 seconds after midnight is 0.5 and stays 0, while
    // 12.96 seconds is 1.5 and becomes 2.
    if (2 * rest > kDay || (2 * rest == kDay && fraction % 2 != 0))
        ++fraction;
    return Q2Date(serverNow.date()) + QString::number(fraction);
}

QString Q2FileBaseName(const QString &prefix, const QString &ident)
{
    QString name = prefix + ident;
    // Dots are replaced in the identifying text alone: "CUS_" with "12.5" gives "CUS_12_5". For
    // the next group "S_" with "12/2024" gives "S_12_2024".
    if (prefix == u"CUS_" || prefix == u"WORKER_") {
        name = prefix + QString(ident).replace(u'.', u'_');
    } else if (prefix == u"S_" || prefix == u"B_" || prefix == u"V_") {
        const qsizetype slash = name.indexOf(u'/');
        if (slash >= 0)
            name[slash] = u'_';
    } else if (prefix == u"GKE/") {
        name = QStringLiteral("GKE_") + ident;
    }
    return name;
}

QString Q2FileText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QByteArray Q2FileBytes(const QStringList &lines)
{
    return UnicodeToCp1250(Q2FileText(lines));
}

QStringList Q2FileLines(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // One empty item is dropped, so a real blank last line survives: "a\r\n\r\n" gives "a" and an
    // empty line. Empty text gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace qiro::exchange
