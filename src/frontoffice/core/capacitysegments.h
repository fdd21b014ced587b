#pragma once
// The service-bay capacity check of the planning board: the capacity windows of a site
// (per time of day and weekday, for one bay or for one job type of one brand) and the
// bookings of a day are cut into segments that do not overlap, each with how many
// bookings cover it and the capacity that applies at its start. Pure arithmetic on the
// board's in-memory copies; nothing is asked from the server.

#include <QDateTime>
#include <QList>

namespace qiro::frontoffice {

// One row of the site's capacities; times are day fractions.
struct TCapacityRow
{
    int brandId = 0, instrumentId = 0, workTypeId = 0;
    double fromTime = 0, toTime = 0;
    int perWeekday[7] = {0, 0, 0, 0, 0, 0, 0}; // Monday .. Sunday
};

// A booking of the board's copy of the entries.
struct TCapacityBooking
{
    QDateTime start, end;
    int brandId = 0, workTypeId = 0, instrumentId = 0;
    bool deleted = false;
};

struct TCapacitySegment
{
    QDateTime from, to;
    int count = 0;    // bookings covering the segment
    int capacity = 0; // what applies at its start
    bool overbooked = false;
};

struct TCapacityQuery
{
    int brandId = 0, workTypeId = 0, instrumentId = 0;
    int weekday = 0; // 1 Monday .. 7 Sunday
    QDateTime start, end;
    bool showAll = false;
};

// Whether two spans overlap as the check counts it.
bool CapacitySpansOverlap(const QDateTime &aStart, const QDateTime &aEnd, const QDateTime &bStart,
                          const QDateTime &bEnd);
// The segments of the check: with showAll every segment of the day, otherwise only the
// overbooked ones (empty: nothing to show). Rows in from-time order; bookings in start
// order.
QList<TCapacitySegment> CapacitySegments(const QList<TCapacityRow> &rows, const QList<TCapacityBooking> &bookings,
                                         const TCapacityQuery &query);

} // namespace qiro::frontoffice
