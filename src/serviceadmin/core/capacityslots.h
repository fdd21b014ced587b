#pragma once
// The day's capacity slots of the workshop: consecutive ranges of the day (fractions
// of a day, 0 for an empty time) that follow each other without a gap.

#include <QList>

namespace qiro::serviceadmin {

struct TCapacitySlot
{
    double from = 0;
    double to = 0;
};

// The gap between a slot's end and the next slot's start.
constexpr double kCapacitySlotGap = 0.00001;

// Walks the slots from the last to the first: each but the last ends just before the
// start of the nearest later slot that has a start. False when a slot with a start
// does not end after it (an overlapping or reversed slot); a last slot left without an
// end is no slot yet and is not checked.
bool VerifyCapacitySlots(QList<TCapacitySlot> &ranges);

} // namespace qiro::serviceadmin
