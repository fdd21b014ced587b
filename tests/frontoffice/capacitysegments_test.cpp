// The capacity check's segments without a window.
#include "frontoffice/core/capacitysegments.h"

#include <gtest/gtest.h>

using namespace qiro::frontoffice;

namespace {

// Feeds CapacitySegments with capacity rows and bookings built in memory and checks which
// stretches of time come back, with what load and capacity. The small builders fill only the
// fields that matter, and nearly all times are full hours of one fixed Thursday. Without showAll
// only the overbooked stretches are expected, and with it the whole opening window.
const QDate kThursday(2030, 3, 7);

QDateTime at(int hour, int minute = 0, const QDate &day = kThursday)
{
    return QDateTime(day, QTime(hour, minute));
}

// Room for a bay between 08:00 and 12:00, with the times given as fractions of a day, so 8 / 24 is
// eight o'clock. The weekday array starts with Monday at 0, so Thursday is index 3, while the
// query counts from 1 and calls it 4.
TCapacityRow bayRow(int bay, int thursday, int wednesday = 9)
{
    TCapacityRow r;
    r.instrumentId = bay;
    r.fromTime = 8 / 24.0;
    r.toTime = 12 / 24.0;
    r.perWeekday[2] = wednesday;
    r.perWeekday[3] = thursday;
    return r;
}

// Leaves brand and work type at 0 unless given. A booking without a bay passes 0 as the bay.
TCapacityBooking booking(int from, int to, int bay, bool deleted = false, int brand = 0, int workType = 0)
{
    TCapacityBooking b;
    b.start = at(from);
    b.end = at(to);
    b.instrumentId = bay;
    b.brandId = brand;
    b.workTypeId = workType;
    b.deleted = deleted;
    return b;
}

// The weekday is passed on its own and is not derived from the dates, which lets a case read
// another day's column with the same Thursday bookings.
TCapacityQuery query(int bay, int weekday, int from, int to, bool showAll = false, int brand = 0, int workType = 0)
{
    TCapacityQuery q;
    q.instrumentId = bay;
    q.weekday = weekday;
    q.start = at(from);
    q.end = at(to);
    q.showAll = showAll;
    q.brandId = brand;
    q.workTypeId = workType;
    return q;
}

} // namespace

TEST(CapacitySegments, AThirdBookingOfABayWithRoomForTwoIsOverbookedInItsHourOnly)
{
    const QList<TCapacityRow> rows{bayRow(5, 2)};
    const QList<TCapacityBooking> three{booking(9, 10, 5), booking(9, 10, 5), booking(9, 10, 5)};
    const QList<TCapacitySegment> over = CapacitySegments(rows, three, query(5, 4, 9, 10));
    ASSERT_EQ(over.size(), 1);
    EXPECT_EQ(over.first().from, at(9));
    EXPECT_EQ(over.first().to, at(10));
    EXPECT_EQ(over.first().count, 3);
    EXPECT_EQ(over.first().capacity, 2);
    EXPECT_TRUE(over.first().overbooked);

    // Wednesday reads its own column (room for 9); two bookings fit on Thursday; a
    // deleted one does not count.
    EXPECT_TRUE(CapacitySegments(rows, three, query(5, 3, 9, 10)).isEmpty());
    // Two bookings against room for two is full but not over, so nothing is reported.
    EXPECT_TRUE(CapacitySegments(rows, {booking(9, 10, 5), booking(9, 10, 5)}, query(5, 4, 9, 10)).isEmpty());
    EXPECT_TRUE(
        CapacitySegments(rows, {booking(9, 10, 5), booking(9, 10, 5), booking(9, 10, 5, true)}, query(5, 4, 9, 10))
            .isEmpty());
}

TEST(CapacitySegments, BaysBrandsAndTimesOutsideTheWindows)
{
    // A row without a bay, matched by brand and work type instead, with room for one on Thursday.
    TCapacityRow jobType;
    jobType.brandId = 1;
    jobType.workTypeId = 2;
    jobType.fromTime = 8 / 24.0;
    jobType.toTime = 12 / 24.0;
    jobType.perWeekday[3] = 1;
    const QList<TCapacityRow> rows{bayRow(5, 1), jobType};
    // A booking with a bay ignores the brand's job-type capacity, and the reverse.
    EXPECT_TRUE(CapacitySegments(rows, {booking(9, 10, 5, false, 1, 2)}, query(5, 4, 9, 10)).isEmpty());
    const QList<TCapacitySegment> typed =
        CapacitySegments(rows, {booking(9, 10, 0, false, 1, 2), booking(9, 10, 0, false, 1, 2)},
                         query(0, 4, 9, 10, false, 1, 2));
    ASSERT_EQ(typed.size(), 1);
    EXPECT_EQ(typed.first().capacity, 1);
    EXPECT_EQ(typed.first().count, 2);

    // From 07:00, before the window opens at 08:00: that hour has no capacity.
    const QList<TCapacitySegment> early = CapacitySegments(rows, {booking(7, 9, 5)}, query(5, 4, 7, 9));
    // Only 07:00 to 08:00 is reported. From 08:00 the single booking meets a capacity of 1 and
    // fits.
    ASSERT_EQ(early.size(), 1);
    EXPECT_EQ(early.first().from, at(7));
    EXPECT_EQ(early.first().to, at(8));
    EXPECT_EQ(early.first().capacity, 0);
    EXPECT_EQ(early.first().count, 1);
    // A negative bay matches nothing.
    EXPECT_TRUE(CapacitySegments(rows, {booking(9, 10, -1)}, query(-1, 4, 9, 10)).isEmpty());
}

TEST(CapacitySegments, ShowAllGivesTheWholeDaysSegmentsWithTheirLoad)
{
    const QList<TCapacityRow> rows{bayRow(5, 2)};
    // The builder cannot express 24:00 as an hour, so the end is moved to the next day's midnight
    // afterwards.
    TCapacityQuery whole = query(5, 4, 0, 0, true);
    whole.end = QDateTime(kThursday.addDays(1), QTime(0, 0));
    const QList<TCapacitySegment> day = CapacitySegments(rows, {booking(9, 10, 5), booking(9, 11, 5)}, whole);
    // The query's range is the day; the window is 08:00 to 12:00.
    ASSERT_EQ(day.size(), 4);
    // The bookings 9 to 10 and 9 to 11 cut the window at 9, 10 and 11, which gives loads of 0, 2,
    // 1 and 0. Free stretches are listed too.
    EXPECT_EQ(day.at(0).from, at(8));
    EXPECT_EQ(day.at(0).count, 0);
    EXPECT_EQ(day.at(1).from, at(9));
    EXPECT_EQ(day.at(1).count, 2);
    EXPECT_EQ(day.at(2).from, at(10));
    EXPECT_EQ(day.at(2).count, 1);
    EXPECT_EQ(day.at(3).from, at(11));
    EXPECT_EQ(day.at(3).count, 0);
    // The busiest stretch has 2 bookings for 2 places, so even that one must not be flagged.
    for (const TCapacitySegment &s : day) {
        EXPECT_EQ(s.capacity, 2);
        EXPECT_FALSE(s.overbooked);
    }
}
