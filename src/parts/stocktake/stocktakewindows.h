#pragma once
// The windows the range window of a stock-take opens for its items, its summaries and the
// locators left out: filled by the units that make them, so that the range window needs
// none of them to be built.

#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

struct TStockTakeWindows
{
    static std::function<void(QWidget *owner, int stockTakeId, const QString &memo, const QDateTime &opened,
                              const QDateTime &closed)> &
    ShowUncountedLocators();
    // The opening (closing = false) or closing summary.
    static std::function<void(QWidget *owner, int stockTakeId, bool closing)> &PrintInventorySummary();
};
