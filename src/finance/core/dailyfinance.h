#pragma once
// The daily finance list's groups: the rows of one day by row type (0 cash, 1 bank, 2 our
// invoices due, 3 the suppliers' invoices due), each group with its sums and closing.

#include "base/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

struct TDailyFinanceRow
{
    int type = 0;
    QString costCentre, invoice, partner;
    qiro::Decimal in, out;
    QDate due;
    // The opening amount of the row's type (the same on every row of the type).
    qiro::Decimal opening;
};

struct TDailyFinanceGroup
{
    int type = 0;
    QList<TDailyFinanceRow> rows;
    qiro::Decimal in, out, opening;
    // The opening plus what came in less what went out.
    qiro::Decimal Closing() const { return opening + in - out; }
};

// Consecutive rows of one type make a group, in the order given.
QList<TDailyFinanceGroup> GroupDailyFinance(const QList<TDailyFinanceRow> &rows);
