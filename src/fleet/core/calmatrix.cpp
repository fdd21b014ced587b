/*
 * Turns lends into a grid of calendar cells, one row per item and one column per day, and gives
 * the colours for drawing them. FillCalendarMatrix places each lend by its distance from the start
 * date and merges its state bit into the cells it covers. A cell keeps ends and whole days in
 * flags but beginnings in startFlags, so one lend can end and another begin on the same day
 * without a collision.
 */
#include "fleet/core/calmatrix.h"

#include <algorithm>

namespace qiro::fleet {

// Each result is a single bit, so a cell can hold several states: 2 and 4 together give 2 | 8 =
// 10. States 5 to 8 and 11 share one bit, and unknown states add none.
std::uint8_t CalStateBit(int state)
{
    switch (state) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4;
    case 4:
        return 8;
    case 5:
    case 6:
    case 7:
    case 8:
    case 11:
        return 16;
    case 9:
        return 32;
    default:
        return 0;
    }
}

TCalColour CalStateColour(int state, int lendId)
{
    // A negative lend id is black whatever its state, so this test precedes the switch.
    if (lendId < 0)
        return {0, 0, 0};
    switch (state) {
    case 1:
        return {0, 128, 0};
    case 2:
        return {255, 0, 0};
    case 3:
        return {0, 0, 255};
    case 4:
        return {0, 128, 128};
    case 5:
    case 6:
    case 7:
    case 8:
        return {89, 47, 0};
    case 9:
        return {192, 192, 192};
    case 11:
        return {128, 0, 128};
    default:
        return {255, 255, 255};
    }
}

QList<QList<TCalCell>> FillCalendarMatrix(int rows, const QDate &start, int days,
                                          const QList<TCalLend> &lends)
{
    QList<QList<TCalCell>> m(std::max(0, rows), QList<TCalCell>(std::max(0, days)));
    for (const TCalLend &l : lends) {
        if (l.row < 0 || l.row >= rows || !l.begin.isValid() || !l.end.isValid())
            continue;
        // Both are column numbers and may fall outside the grid; the loop clips them. With a start
        // of 10 May, a lend from 12 to 15 May gets first 2 and last 5.
        const int first = int(start.daysTo(l.begin));
        const int last = first + int(l.begin.daysTo(l.end));
        // A lend cut off at the edge of the period really runs on, so its edge cell counts as a
        // whole day and not as a beginning or an end.
        const bool beganBefore = l.beginReal.isValid() && l.beginReal < l.begin;
        const bool endsAfter = l.endReal.isValid() && l.endReal > l.end;
        const std::uint8_t bit = CalStateBit(l.stateId);
        for (int i = std::max(0, first); i <= std::min(last, days - 1); ++i) {
            TCalCell &cell = m[l.row][i];
            // After a collision only state bits are added; the lend and state already stored stay.
            if (cell.flags & kCalCollision) {
                cell.flags |= bit;
            } else if ((i != first && i != last) || (i == 0 && beganBefore) || (i == days - 1 && endsAfter)) {
                // A whole day of the lend.
                if (cell.flags != 0 || cell.startFlags != 0)
                    cell.flags |= kCalCollision;
                cell.flags |= bit;
                cell.lendId = l.lendId;
                cell.stateId = l.stateId;
            } else {
                if (i == last) {
                    if (cell.flags != 0)
                        cell.flags |= kCalCollision;
                    cell.flags |= kCalBoundary | bit;
                    // The end takes the cell only if it is free, while a beginning always takes
                    // it. On a changeover day the starting lend therefore owns the cell in either
                    // processing order.
                    if (cell.lendId == 0) {
                        cell.lendId = l.lendId;
                        cell.stateId = l.stateId;
                    }
                }
                if (i == first) {
                    if (cell.startFlags != 0)
                        cell.flags |= kCalCollision;
                    cell.startFlags |= kCalBoundary | bit;
                    cell.lendId = l.lendId;
                    cell.stateId = l.stateId;
                }
            }
        }
    }
    return m;
}

} // namespace qiro::fleet
