#include "finance/core/dailyfinance.h"

QList<TDailyFinanceGroup> GroupDailyFinance(const QList<TDailyFinanceRow> &rows)
{
    QList<TDailyFinanceGroup> groups;
    for (const TDailyFinanceRow &row : rows) {
        if (groups.isEmpty() || groups.last().type != row.type) {
            groups.append(TDailyFinanceGroup{});
            groups.last().type = row.type;
        }
        TDailyFinanceGroup &g = groups.last();
        g.rows.append(row);
        g.in = g.in + row.in;
        g.out = g.out + row.out;
        // The group's opening is its last row's, as the group footer reads it.
        g.opening = row.opening;
    }
    return groups;
}
