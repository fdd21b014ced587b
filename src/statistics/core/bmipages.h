#pragma once
// The printed pages of the preliminary vehicle statistics as data: every table of a
// page with its title, its column headings and its rows; each row names the cells it
// has by key, and a cell's figure is the statistics procedure's output "p" + row code
// + "_" + key. The pages are drawn from these tables, so a cell, its heading and the
// output that feeds it can never drift apart.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::statistics {

enum class EBmiVehicleKind
{
    NewVehicles = 1,
    UsedVehicles = 2
};

struct TBmiColumn
{
    QString key; // the output suffix the column's cells read
    int captionId = 0;
    QString caption;
};

struct TBmiRow
{
    QString code;         // printed as it stands, e.g. "B1"
    QString categoryCode; // non-empty: the name is that model category's name
    int captionId = 0;    // otherwise the name is this caption
    QString caption;
    QStringList keys; // the cells the row has, in column order
    // Non-empty: the caption is replaced by the name this source gives (a dealer type
    // "dealer:F", a booking group type "group:G", the BMI categories "bmi:12", "bmi:3").
    QString captionSource;
};

struct TBmiTable
{
    int page = 0; // 1..6
    int titleId = 0;
    QString title;
    QList<TBmiColumn> columns;
    QList<TBmiRow> rows;
};

// The tables of the kind in the order the window fills and prints them.
const QList<TBmiTable> &BmiVehicleTables(EBmiVehicleKind kind);
// The page title's text id and default text.
int BmiPageTitleId(int page);
QString BmiPageTitle(int page);
// The pages of the kind: 1..4 or 5..6.
QList<int> BmiVehiclePages(EBmiVehicleKind kind);
// The procedure that answers the kind's figures.
QString BmiVehicleProcedure(EBmiVehicleKind kind);

QString BmiOutputName(const QString &rowCode, const QString &key);
// Every output the kind's pages read, each once, in filling order.
QStringList BmiVehicleOutputs(EBmiVehicleKind kind);

// A printed figure: grouped thousands in the format settings' separator, no decimals,
// a leading minus, "0" for zero.
QString BmiFigureText(double value);

// The last moment of a day as the statistics procedures take it: the day plus the
// fraction of a day given (0.9999 or 0.99999).
QDateTime BmiDayEnd(const QDate &day, double fraction);

} // namespace qiro::statistics
