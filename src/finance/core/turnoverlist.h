#pragma once
// The lines of the cash desk and bank turnover lists: per group (a desk, a statement) its
// opening, each row with the running balance, the daily footers and the group footer.
// Amounts are qiro::Decimal.

#include "base/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

struct TTurnoverRow
{
    int group = 0;
    QString groupName;
    QDate day;
    QString number, code, partner, reference, text;
    qiro::Decimal in, out;
    // The group's opening as the rows carry it (a bank statement's opening balance).
    qiro::Decimal rowOpening;
};

struct TTurnoverLine
{
    enum Kind
    {
        GroupHeader,
        Detail,
        DayFooter,
        GroupFooter
    } kind = Detail;
    int row = -1; // the row of a header or detail
    QDate day;
    qiro::Decimal opening, in, out, balance;
};

struct TTurnoverOptions
{
    // Day footers (the cash list in date order).
    bool dayFooters = false;
    // Detail lines (off: headers and footers only; the balances still count every row).
    bool details = true;
    bool groupFooters = true;
    // The opening of a group: from the rows' own opening, else the function's.
    bool openingFromRows = false;
};

// Rows come grouped (and in the order within a group the list prints).
QList<TTurnoverLine> BuildTurnoverLines(const QList<TTurnoverRow> &rows, const TTurnoverOptions &options,
                                        const std::function<qiro::Decimal(int group)> &openingOf);
