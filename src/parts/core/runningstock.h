#pragma once
// The running stock of one article since a store closing: the opening stock plus each
// signed movement in its order, kept exactly, and the first movement after which the
// stock is below zero (what the negative-stock window puts the cursor on).

#include <QList>

namespace qiro::parts {

struct TRunningStock
{
    QList<double> running;
    // -1 when the stock never falls below zero.
    int firstNegative = -1;
};

TRunningStock RunningStock(double opening, const QList<double> &signedQuantities);

} // namespace qiro::parts
