/*
 * Each function keeps its opener in a local static, built empty on the first call, and returns a
 * reference so callers share one slot.
 */
#include "parts/stocktake/stocktakewindows.h"

std::function<void(QWidget *, int, const QString &, const QDateTime &, const QDateTime &)> &
TStockTakeWindows::ShowUncountedLocators()
{
    static std::function<void(QWidget *, int, const QString &, const QDateTime &, const QDateTime &)> slot;
    return slot;
}

std::function<void(QWidget *, int, bool)> &TStockTakeWindows::PrintInventorySummary()
{
    static std::function<void(QWidget *, int, bool)> slot;
    return slot;
}
