#pragma once
// The conditions of the modifying vouchers' search: number ranges split into prefix,
// year and serial, the voucher date range, the print state, the movement types and the
// corrected voucher, every typed value a named parameter.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace qiro::parts {

// A voucher number as the server splits it (empty prefix and 0s: not given).
struct TVoucherNumberParts
{
    QString prefix;
    int year = 0, serial = 0;
};

struct TModVoucherCriteria
{
    TVoucherNumberParts from, to;
    QDate fromDate, toDate;
    bool notPrinted = false;
    QList<int> moveTypes;
    QString correctedVoucher;
};

struct TModVoucherConditions
{
    QString where; // joined by " and ", each beginning with "and "
    QVariantMap params;
};

TModVoucherConditions ModVoucherConditions(const TModVoucherCriteria &criteria);

// Every run of digits of the text as a number ("1, 2;15" gives 1, 2, 15).
QList<int> DigitRuns(const QString &text);

} // namespace qiro::parts
