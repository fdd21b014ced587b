#pragma once
// The predicted capacity grid's cells and layout: a cell is a number of hours or a short
// code (an absence mark) kept with no hours; the days of a period grouped by month.

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace qiro::frontoffice {

struct TPredCapacityValue
{
    double hours = 0;
    QString memoChar;
};

// A cell as stored: a number in the user's format gives its hours (two decimals) and no
// code; any other text, an empty one too, gives no hours and the text as code.
TPredCapacityValue PredCapacityCell(const QString &text, const QLocale &locale);

// The footer of a day: the cells that read as numbers added up.
double PredCapacitySum(const QStringList &cells, const QLocale &locale);

struct TMonthBand
{
    int year = 0, month = 0;
    int firstDay = 0; // the index of its first day in the period
    int days = 0;
};

// The months of the period, each with its days; nothing when it ends before it starts.
QList<TMonthBand> PredCapacityMonths(const QDate &from, const QDate &to);

} // namespace qiro::frontoffice
