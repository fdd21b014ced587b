/*
 * Turns ordered rows into printable lines in one pass, carrying a running balance and separate
 * group and day totals. Neighbouring rows decide where a group or day starts and ends, so rows of
 * one group must stand together or it gets a second header and a fresh opening.
 */
#include "finance/core/turnoverlist.h"

#include <functional>

QList<TTurnoverLine> BuildTurnoverLines(const QList<TTurnoverRow> &rows, const TTurnoverOptions &options,
                                        const std::function<qiro::Decimal(int group)> &openingOf)
{
    QList<TTurnoverLine> lines;
    qiro::Decimal balance, groupIn, groupOut, dayIn, dayOut;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TTurnoverRow &r = rows.at(i);
        const bool newGroup = i == 0 || rows.at(i - 1).group != r.group;
        if (newGroup) {
            const qiro::Decimal opening = options.openingFromRows ? r.rowOpening
                                          : openingOf             ? openingOf(r.group)
                                                                  : qiro::Decimal();
            balance = opening;
            groupIn = groupOut = qiro::Decimal();
            lines.append({TTurnoverLine::GroupHeader, int(i), r.day, opening, {}, {}, balance});
        }
        // A new group restarts the day totals even when its first day equals the last day of the
        // group before.
        if (newGroup || rows.at(i - 1).day != r.day)
            dayIn = dayOut = qiro::Decimal();
        // An opening of 100 with 50 in and 20 out gives 130.
        balance += r.in - r.out;
        groupIn += r.in;
        groupOut += r.out;
        dayIn += r.in;
        dayOut += r.out;
        if (options.details)
            lines.append({TTurnoverLine::Detail, int(i), r.day, {}, r.in, r.out, balance});
        // The size test comes first so that at(i + 1) is not reached on the last row; the day test
        // below relies on lastOfGroup in the same way.
        const bool lastOfGroup = i + 1 == rows.size() || rows.at(i + 1).group != r.group;
        if (options.dayFooters && (lastOfGroup || rows.at(i + 1).day != r.day))
            lines.append({TTurnoverLine::DayFooter, int(i), r.day, {}, dayIn, dayOut, balance});
        if (options.groupFooters && lastOfGroup)
            lines.append({TTurnoverLine::GroupFooter, int(i), r.day, {}, groupIn, groupOut, balance});
    }
    return lines;
}
