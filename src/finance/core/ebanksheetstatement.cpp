/*
 * Reads a bank statement from spreadsheet cells in one of two layouts, giving its number, date and
 * items. Both readers settle the date first, then walk the rows until a key column is empty, and
 * stop at the first unreadable number. Items read before such a stop stay in the result and found
 * stays true, so error has to be checked as well.
 */
#include "finance/core/ebanksheetstatement.h"

namespace {

// Rows and columns count from 0 here, so row 1 is the sheet's second row and column 8 is I. A
// missing row or column reads as empty, which ends the row loops.
QString esCell(const QList<QStringList> &cells, int row, int column)
{
    return row < cells.size() ? cells.at(row).value(column).trimmed() : QString();
}

// A number as the sheet gives it (either decimal sign); an empty cell counts as 0.
bool esNumber(const QString &cell, double &value)
{
    QString t = cell;
    t.remove(u' ');
    t.remove(QChar(0xa0));
    // "1 234,50" reads as 1234.5; "1.234,50" ends up with two points and is refused.
    t.replace(u',', u'.');
    if (t.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

bool esValue(TEbankSheetStatement &s, const QString &cell, double &value)
{
    if (esNumber(cell, value))
        return true;
    s.error = QStringLiteral("'%1' nem érvényes szám").arg(cell);
    return false;
}

QDate esDate(const QString &dotted)
{
    // The first ten characters hold the date, so a time after it is ignored.
    return QDate::fromString(dotted.left(10), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TEbankSheetStatement ReadEbankStatementByFileName(const QString &bareFileName, const QList<QStringList> &cells)
{
    TEbankSheetStatement s;
    const int mark = bareFileName.indexOf(u'_');
    // A name without an underscore, or starting with one, has no number and leaves found false.
    if (mark <= 0)
        return s;
    bool integer = false;
    // The conversion is only a test; the number is kept as text, so "007_15032024" gives "007" and
    // 15.03.2024.
    bareFileName.left(mark).toLongLong(&integer);
    if (!integer)
        return s;
    s.found = true;
    s.number = bareFileName.left(mark);
    const QString day = bareFileName.mid(mark + 1, 8);
    s.date = esDate(day.left(2) + u'.' + day.mid(2, 2) + u'.' + day.mid(4, 4));
    if (!s.date.isValid()) {
        s.error = QStringLiteral("'%1' nem érvényes dátum").arg(day);
        return s;
    }
    for (int row = 1; !esCell(cells, row, 1).isEmpty(); ++row) {
        // Other rows are skipped before their numbers are read, so a bad number there raises no
        // error.
        if (!esCell(cells, row, 1).startsWith(QLatin1String("221")))
            continue;
        double f = 0, g = 0, d = 0, e = 0;
        if (!esValue(s, esCell(cells, row, 5), f) || !esValue(s, esCell(cells, row, 6), g) ||
            !esValue(s, esCell(cells, row, 3), d) || !esValue(s, esCell(cells, row, 4), e))
            return s;
        TEbankSheetItem item;
        item.accountingValue = f + g;
        // Column F decides the code: 100 in F gives "1", while an empty F with 250 in G gives "2"
        // and the value 250.
        item.accountingCode = f != 0 ? QStringLiteral("1") : QStringLiteral("2");
        item.originalValue = d + e;
        item.originalCurrency = esCell(cells, row, 2);
        item.variableSymbol = esCell(cells, row, 7);
        item.memo = esCell(cells, row, 13);
        s.items << item;
    }
    return s;
}

TEbankSheetStatement ReadEbankStatementBySheetHeader(const QList<QStringList> &cells)
{
    TEbankSheetStatement s;
    s.found = true;
    // Drops the leading sign, so "/15" gives "15".
    s.number = esCell(cells, 1, 0).mid(1);
    s.date = esDate(esCell(cells, 1, 15));
    if (!s.date.isValid()) {
        s.error = QStringLiteral("'%1' nem érvényes dátum").arg(esCell(cells, 1, 15));
        return s;
    }
    // Row 1 is read again as the first item, since it holds the statement's number and date beside
    // its own amount.
    for (int row = 1; !esCell(cells, row, 8).isEmpty(); ++row) {
        double amount = 0;
        if (!esValue(s, esCell(cells, row, 8), amount))
            return s;
        TEbankSheetItem item;
        item.accountingValue = item.originalValue = amount;
        item.accountingCode = QStringLiteral("0");
        item.originalCurrency = esCell(cells, row, 6);
        item.variableSymbol = esCell(cells, row, 3);
        item.memo = esCell(cells, row, 12);
        s.items << item;
    }
    return s;
}
