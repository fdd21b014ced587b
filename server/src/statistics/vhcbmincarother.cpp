// The new-vehicle report's other-sales, income, cost and stock rows. Each row asks the same
// query, with the same conditions, as the line of the vehicle statistics details that
// explains it, so that what the report counts is exactly what its details list.

#include "arearows.h"
#include "vhcbminewsales.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

// A report row and the block of the details that lists its documents.
struct TRowBlock
{
    int row;
    int block;
};

void addCell(QHash<QString, double> &cells, int row, const char *key, double value)
{
    cells[QStringLiteral("B%1_%2").arg(row).arg(QLatin1String(key))] += value;
}

} // namespace

void vhcBmiNcarOtherRows(Database &db, const QString &from, const QString &to, qint64 brand, bool fullNet,
                         QHash<QString, double> &cells)
{
    // Resellers who are not the brand's employees, a passenger car (kind 0) or a
    // commercial vehicle (kind 1), of the brand or of another make. Without a brand every
    // make counts as the brand's.
    const struct
    {
        int row;
        int kind;
        int sameBrand;
    } sales[] = {{58, 0, 1}, {59, 1, 1}, {61, 0, 0}, {62, 1, 0}};
    for (const auto &s : sales) {
        if (brand <= 0 && s.sameBrand == 0)
            continue;
        const QJsonArray args{
            from, to, brand, fullNet ? 1 : 0, 1, 0, s.kind, 0, 0, brand > 0 ? s.sameBrand : -1, -1};
        for (const QJsonObject &deal : rowsOf(vhcBmiNewSales(db, args).toObject())) {
            const double netto = deal.value(QStringLiteral("netto")).toDouble();
            const double elabe = deal.value(QStringLiteral("elabe")).toDouble();
            addCell(cells, s.row, "count", 1);
            addCell(cells, s.row, "netto", netto);
            addCell(cells, s.row, "elabe", elabe);
            addCell(cells, s.row, "profit", netto - elabe);
            addCell(cells, s.row, "tamogat", deal.value(QStringLiteral("tamogatas")).toDouble());
        }
    }
    // The stock blocks, one row per vehicle with its purchase value.
    const TRowBlock stock[] = {{100, 1}, {101, 2}, {104, 3}};
    for (const auto &s : stock) {
        for (const QJsonObject &vehicle : rowsOf(
                 vhcBmiDetailRows(db, EVhcBmiRows::Stock, {from, to, QJsonArray{s.block}, 0}).toObject())) {
            addCell(cells, s.row, "count", 1);
            if (s.row != 104)
                addCell(cells, s.row, "value", vehicle.value(QStringLiteral("elabe")).toDouble());
        }
    }
    // The other sales and incomes by their lines: the revenue, the purchase value and the
    // margin each line gives; the parts margin shared with the department is income alone.
    const TRowBlock income[] = {{66, 1}, {67, 2}, {68, 3}, {70, 4}, {71, 5}, {72, 6}, {73, 7}, {74, 8}};
    for (const auto &r : income) {
        const QJsonArray args{from, to, QJsonArray{r.block}};
        for (const QJsonObject &line :
             rowsOf(vhcBmiDetailRows(db, EVhcBmiRows::OtherIncome, args).toObject())) {
            addCell(cells, r.row, "netto", line.value(QStringLiteral("netto")).toDouble());
            addCell(cells, r.row, "elabe", line.value(QStringLiteral("elabe")).toDouble());
            addCell(cells, r.row, "profit", line.value(QStringLiteral("margin")).toDouble());
        }
    }
    for (const QJsonObject &share :
         rowsOf(vhcBmiDetailRows(db, EVhcBmiRows::SharedMargin, {from, to}).toObject())) {
        addCell(cells, 75, "netto", share.value(QStringLiteral("margin")).toDouble());
        addCell(cells, 75, "profit", share.value(QStringLiteral("margin")).toDouble());
    }
    // The department's costs by category, each row's one cell the net of its lines.
    const TRowBlock costs[] = {{78, 1}, {79, 2}, {82, 3}, {83, 4}, {88, 5},
                               {90, 6}, {91, 7}, {92, 8}, {94, 9}};
    for (const auto &r : costs) {
        const QJsonArray args{from, to, QJsonArray{r.block}};
        for (const QJsonObject &line : rowsOf(vhcBmiDetailRows(db, EVhcBmiRows::NewCosts, args).toObject()))
            addCell(cells, r.row, "elabe", line.value(QStringLiteral("netto")).toDouble());
    }
    for (const char *key : {"count", "value"})
        addCell(cells, 102, key,
                cells.value(QStringLiteral("B100_%1").arg(QLatin1String(key))) +
                    cells.value(QStringLiteral("B101_%1").arg(QLatin1String(key))));
}

} // namespace qiro::server
