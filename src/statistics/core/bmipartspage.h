#pragma once
// The parts department's page of the preliminary BMI statistics: its rows as a page
// table, and every cell computed from the outputs of the parts-sales procedure (the
// server sums the base figures; the page adds the subtotals, totals and margins).

#include "statistics/core/bmipages.h"

#include <QHash>
#include <QList>
#include <QPair>

namespace qiro::statistics {

// The tables of the page, top to bottom (rows P1..P30).
const QList<TBmiTable> &BmiPartsTables();
// The outputs the page reads.
QStringList BmiPartsOutputs();
// Every cell of the page by BmiOutputName(row, key) from the procedure's outputs (an
// absent output counts as 0).
QHash<QString, double> BmiPartsFigures(const QHash<QString, double> &outputs);
// The caption of the revision and repair row: category 2's name, "/", category 1's
// name, whatever the order the categories come in.
QString BmiRevisionCaption(const QList<QPair<int, QString>> &categories);

} // namespace qiro::statistics
