#pragma once
// The availability calendar's cells: for every asset row and shown day, which lends cover
// the day wholly, end on it or start on it, and whether two bookings collide there. A
// lend is drawn from the second half of its first day to the first half of its last, so a
// lend ending and another starting on one day share that day without colliding.

#include <QDate>
#include <QList>

#include <cstdint>

namespace qiro::fleet {

inline constexpr std::uint8_t kCalBoundary = 64;   // a lend ends (Flags) or starts (StartFlags) here
inline constexpr std::uint8_t kCalCollision = 128; // two bookings share the day

struct TCalCell
{
    std::uint8_t flags = 0;      // state bits of lends covering the day or ending on it
    std::uint8_t startFlags = 0; // state bits of lends starting on it
    int lendId = 0;              // the lend drawn; negative: an unavailability row
    int stateId = 0;
    bool Empty() const { return flags == 0 && startFlags == 0; }
};

// One lend (or unavailability row) of the shown period, as the server gives it: its days
// clipped to the period, and its own first and last day.
struct TCalLend
{
    int row = -1; // the asset's row; -1: not listed
    int lendId = 0;
    int stateId = 0;
    QDate begin, end;         // clipped to the shown period
    QDate beginReal, endReal; // unclipped
};

// The state bit of a lend state (1, 2, 4, 8; 16 for 5-8 and 11; 32 for 9; else 0).
std::uint8_t CalStateBit(int state);
// The fill colour of a cell's lend as red, green, blue: black for unavailability.
struct TCalColour
{
    int r = 255, g = 255, b = 255;
};
TCalColour CalStateColour(int state, int lendId);

// The cells of rows x days from the lends in the order given (the shown period starts on
// `start`).
QList<QList<TCalCell>> FillCalendarMatrix(int rows, const QDate &start, int days,
                                          const QList<TCalLend> &lends);

} // namespace qiro::fleet
