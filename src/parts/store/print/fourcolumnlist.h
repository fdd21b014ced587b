#pragma once
// The four-column stock list of the stock browser's result: per article group, four
// articles a line with their number, net sale price and free stock.

#include "parts/core/fourcolumn.h"

#include <memory>

class QObject;
class TDataSet;

namespace qiro::report {
class TZBandReport;
}

// The lines of a result in its order (fields ARTGROUP, ARTNUMBER, sellprice, FREE_STORE).
QList<qiro::parts::TFourColumnLine> FourColumnLines(TDataSet *result);
std::unique_ptr<qiro::report::TZBandReport>
BuildFourColumnReport(const QList<qiro::parts::TFourColumnLine> &lines);
// Prints the result through the printer choice.
void PrintFourColumnStockList(QObject *owner, TDataSet *result);
