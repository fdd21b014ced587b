/*
 * Closes the gaps between slots in one backward pass that edits the caller's list in place; ends
 * already rewritten stay so when it returns false.
 */
#include "serviceadmin/core/capacityslots.h"

namespace qiro::serviceadmin {

bool VerifyCapacitySlots(QList<TCapacitySlot> &ranges)
{
    double nextStart = 0;
    for (qsizetype i = ranges.size() - 1; i >= 0; --i) {
        TCapacitySlot &slot = ranges[i];
        const bool last = i == ranges.size() - 1;
        // With 0.5 as the next start, this slot ends at 0.49999.
        if (!last && nextStart > 0)
            slot.to = nextStart - kCapacitySlotGap;
        const bool unfinished = last && slot.to <= 0;
        if (slot.from > 0 && !unfinished && slot.to <= slot.from)
            return false;
        if (slot.from > 0)
            nextStart = slot.from;
    }
    return true;
}

} // namespace qiro::serviceadmin
