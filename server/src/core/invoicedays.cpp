/*
 * Checks the days of an invoice's head through the shared day rule and supplies the captions its
 * refusals use.
 */
#include "invoicedays.h"

#include "bookrules.h"

namespace qiro::server {

QDate checkedInvoiceDate(const QJsonValue &value, const QString &what, bool required)
{
    return checkedDay(value, what, required);
}

QJsonValue checkedInvoiceDay(const QJsonValue &value, const QString &what, bool required)
{
    // The date is checked before it is formatted; the invalid date of an empty optional value
    // becomes null.
    return dayColumn(checkedInvoiceDate(value, what, required));
}

QString invoiceIssueDayName()
{
    return QStringLiteral("A kiállítás dátuma");
}

QString invoicePerformDayName()
{
    return QStringLiteral("A teljesítés dátuma");
}

QString invoiceVatDayName()
{
    return QStringLiteral("Az ÁFA dátuma");
}

QString invoiceDeadlineName()
{
    return QStringLiteral("A fizetési határidő");
}

} // namespace qiro::server
