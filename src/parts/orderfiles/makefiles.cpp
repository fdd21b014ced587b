/*
 * Turns the rows of a supplier order into the bytes of the order files, and derives the order
 * numbers and file names that go with them. It opens no file and shows no message; the caller does
 * both. A writer collects its lines in one QString, pads fields while they are still characters
 * and converts the whole text to the 8-bit code page as its last step. The writers do not report a
 * quantity or text that does not fit, so the two checks at the end have to run before them.
 */
#include "parts/orderfiles/makefiles.h"

#include "base/cp1250.h"

#include <algorithm>
#include <cmath>

namespace qiro::parts {

// A value at or above rangeMax wraps to rangeMin: with 100 to 999, "998" becomes "999" and "999"
// becomes "100". The text is left as it was when it does not parse.
bool IncStrNum(QString &number, int rangeMin, int rangeMax)
{
    bool ok = false;
    const qint64 n = number.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    number = QString::number(n < rangeMax ? n + 1 : rangeMin);
    return true;
}

QByteArray WriteSapOrder(const QList<TMakeFileItem> &items, int locatorMode)
{
    QString out;
    for (const TMakeFileItem &item : items) {
        if (item.cancelled)
            continue;
        // Mode 1 writes the locator; modes 2 to 4 prefer the row's memo and fall back on the
        // locator when the memo is blank; any other mode writes six blanks.
        QString location;
        if (locatorMode == 1)
            location = item.locator;
        else if (locatorMode >= 2 && locatorMode <= 4)
            location = item.memo.trimmed().isEmpty() ? item.locator : item.memo.trimmed();
        else
            location = QString(6, u' ');
        out += item.partNumber + u';' + QString::number(item.quantity).replace(u',', u'.') + u';' + location +
               QStringLiteral("\r\n");
    }
    return UnicodeToCp1250(out);
}

QByteArray WriteVolvoBatch(const QString &dealerCode, const QDate &today, const QList<TMakeFileItem> &items,
                           const QString &ownNumber)
{
    // Brings a text to exactly n characters: a longer one keeps its first n, a shorter one is
    // filled in front when left is true, else behind. Item number 7 becomes "0000000007".
    const auto fit = [](const QString &x, int n, QChar fill, bool left) {
        if (x.size() >= n)
            return x.left(n);
        return left ? QString(n - x.size(), fill) + x : x + QString(n - x.size(), fill);
    };
    QString out = QStringLiteral("DHD00") + dealerCode + today.toString(QStringLiteral("yyMMdd")) +
                  QString::number(items.size()).rightJustified(7, u'0') + QStringLiteral("\r\n");
    QString line;
    int onLine = 0;
    for (const TMakeFileItem &item : items) {
        if (item.cancelled)
            continue;
        // One item text is 3 + 20 + 2 + 5 + 10 + 10 = 50 characters, so a full line of two holds
        // 100.
        line += QStringLiteral("D20") + fit(item.partNumber, 20, u' ', false) + QStringLiteral("03") +
                fit(QString::number(item.quantity, 'g', 5), 5, u'0', true) + fit(ownNumber, 10, u' ', false) +
                fit(QString::number(item.itemNo), 10, u'0', true);
        if (++onLine == 2) {
            out += line + QStringLiteral("\r\n");
            line.clear();
            onLine = 0;
        }
    }
    // An odd number of items leaves a half-filled line that the loop has not written yet.
    if (!line.isEmpty())
        out += line + QStringLiteral("\r\n");
    return UnicodeToCp1250(out);
}

QByteArray WritePeugeotOrder(QChar brandLetter, const QString &orderNumber, const QString &fileDate,
                             const QString &dealerCode, const QList<TMakeFileItem> &items)
{
    // The fields before the dealer code take 3 + 1 + 7 + 1 + 6 = 18 characters, so a 5-character
    // dealer code is followed by two blanks to reach 25.
    const QString head = (QStringLiteral("HUA") + brandLetter + orderNumber.rightJustified(7, u' ') + u' ' +
                          fileDate + dealerCode)
                             .leftJustified(25, u' ');
    QString out;
    for (const TMakeFileItem &item : items) {
        const QString part =
            item.partNumber.size() == 6 ? QStringLiteral("0000") + item.partNumber : item.partNumber;
        // The quantity is rounded to a whole number here; in the default rounding mode halves go
        // to the even side, so 2.5 is written as "00002".
        out += head + part.leftJustified(13, u' ') +
               QString::number(qint64(std::nearbyint(item.quantity))).rightJustified(5, u'0') +
               QStringLiteral("\r\n");
    }
    return UnicodeToCp1250(out);
}

QString PeugeotFileDate(const QString &dateText)
{
    // "2024.03.15" loses its dots and the century: "20240315", then "240315".
    return QString(dateText).remove(u'.').mid(2, 6);
}

bool IsPlainFileNamePart(const QString &part)
{
    if (part.trimmed().isEmpty() || part.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : part)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    return true;
}

QList<QPair<QString, QByteArray>> WriteSuzukiFiles(const QString &orderNumber, const QList<TMakeFileItem> &items)
{
    QList<QPair<QString, QByteArray>> out;
    const QString base = QString(orderNumber).replace(u'/', u'_');
    if (!IsPlainFileNamePart(base))
        return out;
    QString text;
    int inFile = 0;
    // The file number is the count of finished files plus one, so numbering starts at 1.
    const auto close = [&] {
        out << qMakePair(QStringLiteral("%1_%2.txt").arg(base).arg(out.size() + 1), UnicodeToCp1250(text));
        text.clear();
        inFile = 0;
    };
    for (const TMakeFileItem &item : items) {
        // A full file is closed only when a further row arrives, so exactly 100 rows give one file
        // and 250 give three.
        if (inFile == 100)
            close();
        text += item.partNumber + u'\t' + QString::number(item.quantity).replace(u',', u'.') + QStringLiteral("\r\n");
        ++inFile;
    }
    if (inFile > 0)
        close();
    return out;
}

QString NissanFileName(const TNissanOrder &order)
{
    const QString number = QString(order.fileOrderNumber).replace(u'-', u'_');
    // The number is kept whole and the site name gives way: a 17-character number leaves 11
    // characters for it. The lower bound of 0 matters because left() with a negative length
    // returns the whole text.
    const QString name = order.siteName.left(std::max<int>(0, 28 - int(number.size())));
    const QString file = name + number;
    return IsPlainFileNamePart(file) ? file + QStringLiteral(".dat") : QString();
}

QByteArray WriteNissanOrder(const TNissanOrder &order, const QList<TMakeFileItem> &items)
{
    const auto fit = [](const QString &x, int n) { return x.leftJustified(n, u' ', true); };
    // Counted ahead of the records because the B record, which states the count, comes before the
    // C records.
    int rows = 0;
    for (const TMakeFileItem &item : items)
        rows += item.cancelled ? 0 : 1;
    // The day is the eight characters after the first dash: "D1-20240315-008" gives "20240315".
    const int dash = order.fileOrderNumber.indexOf(u'-');
    const QString day = dash >= 0 ? order.fileOrderNumber.mid(dash + 1, 8) : QString();
    const bool stock = order.orderType == 7 || order.orderType == 8 || order.orderType == 9;
    QString out = QStringLiteral("A") + fit(NissanFileName(order), 32) + order.dealerCode + u'1' + QStringLiteral("\r\n");
    out += QStringLiteral("B") + order.siteCode + fit(QString::number(rows), 3) + day + (stock ? u'7' : u'2') + u' ' +
           fit(order.userName, 30) + fit(order.version, 10) + fit(order.ownNumber, 10) + QStringLiteral("\r\n");
    for (const TMakeFileItem &item : items) {
        if (item.cancelled)
            continue;
        // The quantity's digits are followed by "00" and set to the right: 12 becomes "1200" with
        // four blanks in front.
        out += QStringLiteral("C") + fit(item.catalogueNumber, 15) +
               (QString::number(item.quantity, 'g', 8) + QStringLiteral("00")).rightJustified(8, u' ') +
               QStringLiteral("J-\r\n");
    }
    return UnicodeToCp1250(out);
}

void NissanNextNumbers(const QString &highestToday, const QDate &today, const QString &mainDealerCode,
                       QString &orderNumber, QString &fileOrderNumber)
{
    // Without an order today the counter starts from "00", so the first one gets 01. Both numbers
    // share the counter but pad it differently: after "2024031507", dealer "D1" gets "2024031508"
    // and "D1-20240315-008".
    const QString last = highestToday.trimmed().isEmpty() ? today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("00")
                                                          : highestToday.trimmed();
    const int next = last.mid(8).toInt() + 1;
    orderNumber = last.left(8) + QString::number(next).rightJustified(2, u'0');
    fileOrderNumber = mainDealerCode + u'-' + last.left(8) + u'-' + QString::number(next).rightJustified(3, u'0');
}

QString MakeFileQuantityRefusal(const QList<TMakeFileItem> &items, bool *noRows)
{
    bool any = false;
    for (const TMakeFileItem &item : items) {
        if (item.cancelled)
            continue;
        any = true;
        if (std::floor(item.quantity) != item.quantity)
            return item.partNumber.trimmed();
    }
    // Reached only when no fractional quantity was found; on the earlier return noRows keeps the
    // caller's value, so the caller has to initialise it.
    if (noRows)
        *noRows = !any;
    return QString();
}

QString UnwritableMakeFileText(const QList<TMakeFileItem> &items, const QStringList &heads)
{
    for (const QString &head : heads)
        if (!IsCp1250Representable(head))
            return head;
    for (const TMakeFileItem &item : items)
        for (const QString *text : {&item.partNumber, &item.catalogueNumber, &item.locator, &item.memo})
            if (!IsCp1250Representable(*text))
                return *text;
    // Empty can stand for "nothing found" because an empty text has no character that could fail
    // the check.
    return QString();
}

} // namespace qiro::parts
