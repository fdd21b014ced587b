#pragma once
// The codes of a BOX data row as the editor writes them and the computation reads them:
// the 40-character dimension status, the two-character item filter, the vehicle filter
// fragment (made only from the chosen keys, never from typed text), and the breaking of
// a BOX formula into printed lines.

#include <QList>
#include <QString>
#include <QStringList>

// "N" at every position, "I" at each given dimension id (1-based; ids outside 1..40 are
// left out).
QString BoxDimensionStatus(const QList<int> &tickedDimIds);
// Whether the status (padded with "N" to 40) has "I" at the dimension id.
bool BoxDimensionTicked(const QString &status, int dimId);

// The item filter: side 'T', 'K' or ' '; storno 'T' (not reversals), 'S' or ' '.
struct TBoxItemFilter
{
    QChar side = u' ';
    QChar storno = u' ';
};
QString BoxItemFilterCode(const TBoxItemFilter &f);
// A shorter code counts as padded with blanks; "N" in the second place reads as "T".
TBoxItemFilter BoxItemFilterOf(const QString &code);

// The vehicle filter: a kind (-1 none, 0 passenger car, 1 commercial vehicle) and its
// exclusion, the fleet category (chosen or not) and its exclusion, and whether the
// vehicle's latest card is meant.
struct TBoxCarFilter
{
    int kind = -1;
    bool kindNot = false;
    bool fleet = false;
    bool fleetNot = false;
    bool latest = false;
};
// Empty when neither a kind nor the category is chosen.
QString BoxCarFilterText(const TBoxCarFilter &f);
TBoxCarFilter BoxCarFilterOf(const QString &text);

// The formula's printed lines: a line ends before a "+" or "-" at position 4 or later of
// the remaining text, or right after the blank behind " és "; the last character never
// cuts.
QStringList BoxFormulaLines(const QString &formula);

// The operations "+", "-", "*", "/" by their button index (anything else is "+"), and
// the limits " ", "N" (minimum zero), "X" (maximum zero).
int BoxOperationIndex(const QString &op);
QString BoxOperationOf(int index);
int BoxLimitIndex(const QString &limit);
QString BoxLimitOf(int index);

// The totals of the items behind a BOX: the debit and credit of items whose BOX
// operation is "-" are subtracted, all others ("+", "*", "/") added.
struct TBoxAnalyticsItem
{
    QString operation;
    double debit = 0, credit = 0;
};
void BoxAnalyticsTotals(const QList<TBoxAnalyticsItem> &items, double &debit, double &credit);
// A selection total below 0.01 in absolute value shows as 0.
double BoxShownSelectionTotal(double total);

// The report-to-ledger comparison: whether the account is listed, and its difference.
bool BoxSumsDiffer(double ledger, double report);
double BoxSumDifference(double ledger, double report);
