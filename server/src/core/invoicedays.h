#pragma once
// The days of an invoice's head as every writer and every change of a written head takes them:
// a day the calendar has, written as the clients write days, stored as the date columns keep
// it. One rule, so that no writer stores a text that is no day and none asks less than another.

#include <QDate>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

// The day `value` gives for the invoice's `what` (its issue, performance, VAT or payment day):
// "2024-06-15" or "2024.06.15.", with or without a time. A text that is no day, a day the
// calendar lacks ("2027-02-30") and an empty value where the day is `required` are refused
// (-20114) with a sentence naming `what`. The value comes back as the column stores it
// ("2024-06-15 00:00:00"); an empty value not required comes back null.
QJsonValue checkedInvoiceDay(const QJsonValue &value, const QString &what, bool required = true);

// The same day as a date (invalid for an empty value not required).
QDate checkedInvoiceDate(const QJsonValue &value, const QString &what, bool required = true);

// The captions the refusals name the head's days by.
QString invoiceIssueDayName();
QString invoicePerformDayName();
QString invoiceVatDayName();
QString invoiceDeadlineName();

} // namespace qiro::server
