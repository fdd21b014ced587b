#pragma once
// The accounting windows' shared calculations without widgets: amount display formats,
// rounding, the line searches in SQL texts of the report editor, its small code
// conversions and the locally computed depreciation methods. Amounts are qiro::Decimal.
// Qt Core only.

#include "base/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

// ",##0." + decimals zeros [+ " " + currency] + ";-,##0." + the same. An empty currency
// text with withCurrency means the program's currency string.
QString KMAmountFormatEx(bool withCurrency, const QString &currency, int decimals);
// With the program's currency string and the ledger decimals.
QString KMAmountFormat(bool withCurrency);
// The grid amount format: two decimals whatever the ledger's count, none with 0.
QString KMGridAmountFormat(int ledgerDecimals);

// Rounded to n decimals (n < 0: tens, hundreds ...), a half going to the even neighbour.
qiro::Decimal KMRoundTo(int n, qiro::Decimal value);
double KMRoundTo(int n, double value);

// The upper-cased text is at least pos long and holds the upper-cased c at pos (1-based).
bool KMCharAt(const QString &text, int pos, QChar c);
// The index of the last line containing "ORDER" / the text (any case); -1 when none.
int KMFindOrderLine(const QStringList &lines);
int KMFindLine(const QStringList &lines, const QString &text);
// For every line i holding the text (any case), line i + offset becomes newLine unless it
// holds the comment marker "--" (or lies outside the list).
void KMReplaceLineAfterMatch(QStringList &lines, const QString &text, const QString &newLine, int offset);
// Report editor codes: 1 '-', 2 '*', 3 '/', else '+'; and back (empty counts as '+').
QChar KMOperatorChar(int code);
int KMOperatorCode(const QString &text);
// 1 'N', 2 'X', else a blank; and back (empty counts as a blank).
QChar KMSignChar(int code);
int KMSignCode(const QString &text);

// A report field mask with the placeholder "gl_currency_short": exactly the placeholder
// (any case) becomes the amount format; with containing, a placeholder inside the mask is
// replaced in place. Other masks stay.
QString KMApplyReportCurrencyMask(const QString &mask, const QString &amountFormat, bool containing);

// The depreciation methods computed here: 1 the whole value; 2 half the value, or 0 when
// the last depreciation fell in the period's year on another day than the one the asset
// was put into use. False for the methods the server computes.
bool KMLocalDepreciation(int method, const QDate &periodStart, const QDate &lastDepreciation,
                         const QDate &putIntoUse, qiro::Decimal value, qiro::Decimal &amount);

// The row a grid focuses for an asked index: -1 counts as 0, past the end the last row;
// -1 when there are no rows.
int KMClampRowIndex(int index, int rowCount);
