#include "parts/orderfiles/makefiles.h"

#include "base/cp1250.h"

#include <cmath>

namespace qiro::parts {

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
        line += QStringLiteral("D20") + fit(item.partNumber, 20, u' ', false) + QStringLiteral("03") +
                fit(QString::number(item.quantity, 'g', 5), 5, u'0', true) + fit(ownNumber, 10, u' ', false) +
                fit(QString::number(item.itemNo), 10, u'0', true);
        if (++onLine == 2) {
            out += line + QStringLiteral("\r\n");
            line.clear();
            onLine = 0;
        }
    }
    if (!line.isEmpty())
        out += line + QStringLiteral("\r\n");
    return UnicodeToCp1250(out);
}

QByteArray WritePeugeotOrder(QChar brandLetter, const QString &orderNumber, const QString &fileDate,
                             const QString &dealerCode, const QList<TMakeFileItem> &items)
{
    const QString head = (QStringLiteral("HUA") + brandLetter + orderNumber.rightJustified(7, u' ') + u' ' +
                          fileDate + dealerCode)
                             .leftJustified(25, u' ');
    QString out;
    for (const TMakeFileItem &item : items) {
        const QString part =
            item.partNumber.size() == 6 ? QStringLiteral("0000") + item.partNumber : item.partNumber;
        out += head + part.leftJustified(13, u' ') +
               QString::number(qint64(std::nearbyint(item.quantity))).rightJustified(5, u'0') +
               QStringLiteral("\r\n");
    }
    return UnicodeToCp1250(out);
}

QString PeugeotFileDate(const QString &dateText)
{
    return QString(dateText).remove(u'.').mid(2, 6);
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
    if (noRows)
        *noRows = !any;
    return QString();
}

} // namespace qiro::parts
