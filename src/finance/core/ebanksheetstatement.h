#pragma once
// The two bank spreadsheet layouts a statement is read from on the client: one names the
// statement in the file name ("<number>_<ddMMyyyy>..."; only the account's "221..." rows
// are items), the other in its first data row (number in column A after one sign, date in
// column P; one item a row until the amount in column I is empty).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct TEbankSheetItem
{
    double accountingValue = 0, originalValue = 0;
    QString accountingCode, originalCurrency, variableSymbol, memo;
};

struct TEbankSheetStatement
{
    // False when the layout does not hold a statement (nothing is stored then).
    bool found = false;
    // Why a cell could not be read (a number or a date); empty when all could.
    QString error;
    QString number;
    QDate date;
    QList<TEbankSheetItem> items;
};

// The cells are the sheet's rows from the first one, columns from A.
TEbankSheetStatement ReadEbankStatementByFileName(const QString &bareFileName, const QList<QStringList> &cells);
TEbankSheetStatement ReadEbankStatementBySheetHeader(const QList<QStringList> &cells);
