/*
 * Capacity windows and bookings are both laid over a day as intervals by csAdd, which keeps a
 * sorted list of segments that do not overlap, each with a cover count. CapacitySegments first
 * adds the windows that apply to the query, then the bookings, and last looks up the capacity at
 * each segment's start. A window counts as 1 like a booking, so that 1 is taken off again before
 * count and capacity are compared. The bookings must come in start order, since the loop stops at
 * the first one past the query.
 */
#include "frontoffice/core/capacitysegments.h"

#include <QTime>

#include <cmath>

namespace qiro::frontoffice {

namespace {

constexpr qint64 kCsTolerance = 864; // 0.00001 day in milliseconds

QDateTime csAt(const QDate &day, double fraction)
{
    // Adding to midnight, rather than building a QTime, lets a fraction of 1.0 become the next
    // day's midnight. A fraction of 0.25 gives 21,600,000 ms, which is 06:00.
    return QDateTime(day, QTime(0, 0)).addMSecs(qint64(std::llround(fraction * 86400000.0)));
}

// Adds the interval with count 1: segments are split at its ends, those inside gain 1,
// and the uncovered parts become segments of their own.
void csAdd(QList<TCapacitySegment> &segments, const QDateTime &from, const QDateTime &to)
{
    if (!(to > from))
        return;
    QList<TCapacitySegment> out;
    // The cursor marks where the part of the interval not yet covered begins, which works only
    // while the segments are sorted and disjoint. Adding 10-14 to a segment 8-12 of count 1 gives
    // 8-10 with 1, 10-12 with 2 and 12-14 with 1.
    QDateTime cursor = from;
    for (const TCapacitySegment &s : segments) {
        if (s.to <= from || s.from >= to) {
            out << s;
            continue;
        }
        if (s.from < from)
            out << TCapacitySegment{s.from, from, s.count, 0, false};
        const QDateTime a = std::max(s.from, from), b = std::min(s.to, to);
        if (cursor < a)
            out << TCapacitySegment{cursor, a, 1, 0, false};
        out << TCapacitySegment{a, b, s.count + 1, 0, false};
        cursor = b;
        if (s.to > to)
            out << TCapacitySegment{to, s.to, s.count, 0, false};
    }
    if (cursor < to)
        out << TCapacitySegment{cursor, to, 1, 0, false};
    // The uncovered tail is appended after segments that start later than it, so the order the
    // next call depends on has to be restored.
    std::sort(out.begin(), out.end(), [](const TCapacitySegment &x, const TCapacitySegment &y) { return x.from < y.from; });
    segments = out;
}

bool csApplies(int bay, int workType, int brand, int rowBay, int rowWorkType, int rowBrand)
{
    // A bay decides alone; without one, both job type and brand must match, whatever bay the row
    // names. A negative bay matches nothing, which leaves the result empty.
    if (bay > 0)
        return rowBay == bay;
    if (bay < 0)
        return false;
    return rowWorkType == workType && rowBrand == brand;
}

} // namespace

bool CapacitySpansOverlap(const QDateTime &aStart, const QDateTime &aEnd, const QDateTime &bStart, const QDateTime &bEnd)
{
    // The ends are exclusive: a span ending at 10:00 does not overlap one starting at 10:00. The
    // last case is a span that encloses the other on both sides.
    return (aEnd > bStart && aEnd <= bEnd) || (aStart >= bStart && aStart < bEnd) || (aStart < bStart && aEnd > bEnd);
}

QList<TCapacitySegment> CapacitySegments(const QList<TCapacityRow> &rows, const QList<TCapacityBooking> &bookings,
                                         const TCapacityQuery &q)
{
    const int bay = q.instrumentId;
    // A bay's capacity row is looked up below with brand and job type 0, so both are cleared when
    // a bay is asked for.
    const int brand = bay > 0 ? 0 : q.brandId;
    const int workType = bay > 0 ? 0 : q.workTypeId;
    const QDate day = q.start.date();
    QList<TCapacitySegment> segments;
    for (const TCapacityRow &r : rows) {
        if (!csApplies(bay, workType, brand, r.instrumentId, r.workTypeId, r.brandId))
            continue;
        const QDateTime from = csAt(day, r.fromTime), to = csAt(day, r.toTime).addMSecs(kCsTolerance);
        if (q.showAll || CapacitySpansOverlap(from, to, q.start, q.end))
            csAdd(segments, from, to);
    }
    // Without an applicable window there is nothing to measure bookings against, so they are not
    // added at all.
    if (!segments.isEmpty()) {
        for (const TCapacityBooking &b : bookings) {
            if (b.start >= q.end)
                break;
            if (b.deleted || (!q.showAll && !CapacitySpansOverlap(b.start, b.end, q.start, q.end)))
                continue;
            if (csApplies(bay, workType, brand, b.instrumentId, b.workTypeId, b.brandId))
                csAdd(segments, b.start, b.end);
        }
    }
    QList<TCapacitySegment> result;
    for (TCapacitySegment s : segments) {
        // Looking slightly past the start picks the later of two adjoining windows: at 12:00 the
        // value is 0.50001, which a window ending at 0.5 no longer reaches.
        const double at = (s.from.time().msecsSinceStartOfDay() + kCsTolerance) / 86400000.0;
        s.capacity = 0;
        for (const TCapacityRow &r : rows)
            if (r.brandId == brand && r.instrumentId == bay && r.workTypeId == workType && r.fromTime <= at &&
                r.toTime >= at) {
                s.capacity = q.weekday >= 1 && q.weekday <= 7 ? r.perWeekday[q.weekday - 1] : 0;
                break;
            }
        // Takes off the window's own 1: three bookings in a window give 4, then 3, and a capacity
        // of 2 is overbooked. Where a booking runs outside the windows the capacity is 0 and there
        // is no such 1 to remove.
        if (s.capacity > 0)
            s.count -= 1;
        if (!q.showAll) {
            s.overbooked = s.capacity < s.count;
            if (!s.overbooked)
                continue;
        }
        result << s;
    }
    return result;
}

} // namespace qiro::frontoffice
