/*
 * Splits grid cells into hours and codes, adds up a day's hours, and cuts a period into month
 * bands, with cells parsed by the locale passed in.
 */
#include "frontoffice/core/predcapacity.h"

#include <cmath>

namespace qiro::frontoffice {

TPredCapacityValue PredCapacityCell(const QString &text, const QLocale &locale)
{
    bool number = false;
    const double value = locale.toDouble(text.trimmed(), &number);
    // Halves round away from zero, so 7.125 becomes 7.13. A code is returned untrimmed, unlike the
    // text that was parsed.
    if (number)
        return {std::round(value * 100) / 100, QString()};
    return {0, text};
}

double PredCapacitySum(const QStringList &cells, const QLocale &locale)
{
    double sum = 0;
    for (const QString &cell : cells) {
        bool number = false;
        const double value = locale.toDouble(cell.trimmed(), &number);
        if (number)
            sum += value;
    }
    return sum;
}

QList<TMonthBand> PredCapacityMonths(const QDate &from, const QDate &to)
{
    QList<TMonthBand> bands;
    if (!from.isValid() || !to.isValid() || to < from)
        return bands;
    int index = 0;
    for (QDate day = from; day <= to; day = day.addDays(1), ++index) {
        // A new band opens with no days and is counted just below: 30 January to 2 February gives
        // bands starting at 0 and 2, two days each.
        if (bands.isEmpty() || bands.last().month != day.month() || bands.last().year != day.year())
            bands.append({day.year(), day.month(), index, 0});
        ++bands.last().days;
    }
    return bands;
}

} // namespace qiro::frontoffice
