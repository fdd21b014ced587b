#pragma once
// The date texts of the currency stock queries.

#include <QDate>
#include <QString>

// "yyyy.mm.dd"; empty for no date.
QString CurrencyStockFromText(const QDate &day);
// The end of the day as the server reads it: the date plus 0.9999 day, "yyyy.mm.dd 23:59:51";
// empty for no date.
QString CurrencyStockToText(const QDate &day);
