#pragma once
// The positional parameter lists of the importer connection's calls where their order
// and element kinds are easy to get wrong: state boxes travel as booleans, empty dates as
// empty texts (never a missing element), and the client's short date format string last,
// so that the importer reads and writes dates in the user's own form.

#include <QDate>
#include <QString>
#include <QVariantList>

namespace qiro::interfaces {

// A date criterion: empty text for no date, else the date in the client's short date form.
QString DateToParamText(const QDate &date);

// The buyer-order search: the eight state boxes in the order recorded, approved,
// submitted, partly arrived, arrived, partly fulfilled, fulfilled, cancelled.
struct TYrcBorderCriteria
{
    int customerId = 0;
    bool states[8] = {};
    bool byItems = false;
    QDate orderFrom, orderTo, expectedFrom, expectedTo;
    QString orderNumber, ownOrderNumber, articleNumber;
};
QVariantList BorderSearchParams(const TYrcBorderCriteria &c, const QString &shortDateFormat);

// The invoice search; settlement 0 all, 1 only open, 2 only settled.
struct TYrcInvoiceCriteria
{
    int customerId = 0;
    QString invoiceNumber;
    QDate issueFrom, issueTo, performanceFrom, performanceTo, dueFrom, dueTo;
    QString articleNumber;
    int settlement = 0;
};
QVariantList InvoiceSearchParams(const TYrcInvoiceCriteria &c, const QString &shortDateFormat);

// A news item is written new when it has no id yet (0 or less), else updated: the method
// and its parameters.
struct TYrcCall
{
    QString method;
    QVariantList params;
};
TYrcCall SaveNewsCall(int newsId, const QString &header, const QString &body);


} // namespace qiro::interfaces
