#pragma once
// The Mercedes-Benz type range of the manufacturer's database file: its five tables in
// the order they are imported, and what one row of each sends to its procedure.
// Widget-free.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace qiro::mercedes {

struct TMercedesTypeTable
{
    const char *table;
    const char *statusField; // rows whose status is "A" are imported
    const char *procedure;
};
// Colours and upholsteries, series equipment and extras, models, model prices, equipment
// prices.
const QList<TMercedesTypeTable> &MercedesTypeTables();

using TTypeParams = QList<QPair<QString, QVariant>>;
// The parameters of an active row of the table at that index; false when the row is not
// written (no kind, no model code).
bool MercedesTypeRowParams(int table, const QHash<QString, QString> &row, int brandId, TTypeParams &params);

// "L" is a colour ("C"), "P" an upholstery ("K"); with equipment "S" a series item too.
QString MercedesOptionKind(const QString &code, bool withSeries);
// The note of a colour or upholstery by the first letter of its kind of finish.
QString MercedesUpholsteryNote(const QString &finish);

} // namespace qiro::mercedes
