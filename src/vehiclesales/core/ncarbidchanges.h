#pragma once
// The change marks of the quotation window and the update of the quotation's own
// vehicle_order row they produce: each field has a fixed position 1..220, a change marks
// it, and saving writes the marked positions in ascending order as one update, every value
// and the key a named parameter. The marks, the value kinds and the statement are the deal
// card's; only the positions are the quotation's. Qt Core only.

#include "vehiclesales/core/ncarchanges.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace qiro::vhc {

inline constexpr int NcarBidChangePositionCount = 220;
// Position 1: the discounts and list prices, written by their own procedure.
inline constexpr int NcarBidDiscountPosition = 1;

struct TNcarBidChangePosition
{
    int position;
    const char *column;
    // No kind: the column is always written as null.
    std::optional<TNcarValueKind> kind;
};

// The positions written as columns, in ascending order.
const QList<TNcarBidChangePosition> &NcarBidChangePositions();
const TNcarBidChangePosition *FindNcarBidChangePosition(int position);

// The update of the marked columns (empty sql when none is marked); valueOf gives a
// position's control value as its kind reads it.
TNcarOrderUpdate BuildNcarBidUpdate(const TNcarChangeFlags &flags, const QString &basicDataId,
                                    const std::function<QVariant(int)> &valueOf);

} // namespace qiro::vhc
