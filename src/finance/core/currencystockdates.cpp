#include "finance/core/currencystockdates.h"

#include <QDateTime>

QString CurrencyStockFromText(const QDate &day)
{
    return day.isValid() ? day.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

QString CurrencyStockToText(const QDate &day)
{
    if (!day.isValid())
        return QString();
    // 0.9999 of a day is 86 391.36 seconds: 23:59:51 once the fraction is dropped.
    const QDateTime end = QDateTime(day, QTime(0, 0)).addMSecs(qint64(0.9999 * 86400.0 * 1000.0));
    return end.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}
