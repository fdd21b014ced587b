// Where the scheduler puts events: weeks, columns, overlaps, all-day bars, the month
// sheet and days of a clock change.

#include "controls/zschedulerlayout.h"

#include "base/formatsettings.h"

#include <QLocale>
#include <QTimeZone>
#include <map>
#include <gtest/gtest.h>

using namespace qiro::scheduler;

namespace {

QDateTime At(int day, int hour, int minute = 0, int month = 6)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute));
}

TLayoutEvent Ev(const QDateTime &start, const QDateTime &finish, int resource = 0, bool allDay = false)
{
    return {start, finish, resource, allDay};
}

} // namespace

// The names come from the program's format settings, whatever the process locale says.
TEST(SchedulerLayout, TheNavigatorNamesTheWeekdaysInLetters)
{
    const TFormatSettings saved = TFormatSettings::Current();
    const QLocale savedLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TFormatSettings english = saved;
    english.ShortDayNames = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                             QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    const struct
    {
        TFormatSettings settings;
        int day;
        const char *name;
    } cases[] = {{english, 1, "Mo"}, {english, 7, "Su"}, {TFormatSettings(), 1, "H"}, {TFormatSettings(), 3, "Sz"}};
    for (const auto &c : cases) {
        TFormatSettings::SetCurrent(c.settings);
        EXPECT_EQ(NavigatorDayName(c.day), QString::fromUtf8(c.name)) << c.day;
    }
    TFormatSettings::SetCurrent(saved);
    QLocale::setDefault(savedLocale);
}

TEST(SchedulerLayout, WeekStartFollowsTheFirstDayOfTheWeek)
{
    struct Case
    {
        QDate date;
        Qt::DayOfWeek first;
        QDate expected;
    } cases[] = {
        {{2024, 6, 12}, Qt::Monday, {2024, 6, 10}},  // a Wednesday
        {{2024, 6, 10}, Qt::Monday, {2024, 6, 10}},  // the Monday itself
        {{2024, 6, 16}, Qt::Monday, {2024, 6, 10}},  // Sunday ends the Monday week
        {{2024, 6, 16}, Qt::Sunday, {2024, 6, 16}},  // and starts the Sunday week
        {{2024, 6, 15}, Qt::Sunday, {2024, 6, 9}},   // Saturday
        {{2025, 1, 1}, Qt::Monday, {2024, 12, 30}},  // across the year
        {{2024, 3, 1}, Qt::Saturday, {2024, 2, 24}}, // across a leap February
    };
    for (const auto &c : cases)
        EXPECT_EQ(WeekStartOf(c.date, c.first), c.expected) << c.date.toString().toStdString();
}

TEST(SchedulerLayout, WorkDaysAndMonthWeeks)
{
    const auto work = WorkDaysOfWeek({2024, 6, 16}, Qt::Sunday);
    ASSERT_EQ(work.size(), 5u);
    EXPECT_EQ(work.front(), QDate(2024, 6, 17));
    EXPECT_EQ(work.back(), QDate(2024, 6, 21));

    struct Case
    {
        QDate date;
        Qt::DayOfWeek first;
        size_t weeks;
        QDate firstWeek;
    } cases[] = {
        {{2024, 6, 12}, Qt::Monday, 5, {2024, 5, 27}}, // 1 June is a Saturday, 30 June a Sunday
        {{2024, 6, 12}, Qt::Sunday, 6, {2024, 5, 26}}, // the Sunday 30 June opens a sixth week
        {{2021, 2, 3}, Qt::Monday, 4, {2021, 2, 1}},   // a February of exactly four weeks
        {{2024, 2, 29}, Qt::Monday, 5, {2024, 1, 29}},
    };
    for (const auto &c : cases) {
        const auto weeks = MonthWeekStarts(c.date, c.first);
        ASSERT_EQ(weeks.size(), c.weeks) << c.date.toString().toStdString();
        EXPECT_EQ(weeks.front(), c.firstWeek);
    }
}

TEST(SchedulerLayout, ColumnsAreOrderedByTheGrouping)
{
    const std::vector<QDate> days{{2024, 6, 10}, {2024, 6, 11}};
    const auto byDate = MakeColumns(days, 3, TGrouping::Date);
    ASSERT_EQ(byDate.size(), 6u);
    EXPECT_EQ(byDate[1], (TColumnKey{days[0], 1}));
    EXPECT_EQ(byDate[3], (TColumnKey{days[1], 0}));
    const auto byResource = MakeColumns(days, 3, TGrouping::Resource);
    EXPECT_EQ(byResource[1], (TColumnKey{days[1], 0}));
    EXPECT_EQ(byResource[2], (TColumnKey{days[0], 1}));
    const auto none = MakeColumns(days, 3, TGrouping::None);
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[1].resource, -1);
    for (int day = 0; day < 2; ++day)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(byResource[static_cast<size_t>(ColumnIndex(day, r, 2, 3, TGrouping::Resource))], (TColumnKey{days[static_cast<size_t>(day)], r}));
}

TEST(SchedulerLayout, OverlappingEventsShareTheColumnInLanes)
{
    const std::vector<TColumnKey> one{{QDate(2024, 6, 10), -1}};
    struct Case
    {
        const char *what;
        std::vector<TLayoutEvent> events;
        std::vector<std::pair<int, int>> laneAndLanes; // per event
    } cases[] = {
        {"apart", {Ev(At(10, 8), At(10, 9)), Ev(At(10, 10), At(10, 11))}, {{0, 1}, {0, 1}}},
        {"touching do not overlap", {Ev(At(10, 8), At(10, 9)), Ev(At(10, 9), At(10, 10))}, {{0, 1}, {0, 1}}},
        {"two overlapping", {Ev(At(10, 8), At(10, 10)), Ev(At(10, 9), At(10, 11))}, {{0, 2}, {1, 2}}},
        {"the longer of two starting together goes left",
         {Ev(At(10, 9), At(10, 10)), Ev(At(10, 9), At(10, 12))},
         {{1, 2}, {0, 2}}},
        // A chain a-b, b-c: all three in one group of two lanes; c reuses a's lane.
        {"chain reuses a lane",
         {Ev(At(10, 8), At(10, 10)), Ev(At(10, 9), At(10, 12)), Ev(At(10, 10), At(10, 11))},
         {{0, 2}, {1, 2}, {0, 2}}},
        // A later event that overlaps none starts a new group with one lane.
        {"new group after a gap",
         {Ev(At(10, 8), At(10, 10)), Ev(At(10, 9), At(10, 10)), Ev(At(10, 13), At(10, 14))},
         {{0, 2}, {1, 2}, {0, 1}}},
        // Zero-length events take the minimum length and so overlap each other.
        {"zero length", {Ev(At(10, 9), At(10, 9)), Ev(At(10, 9, 10), At(10, 9, 10))}, {{0, 2}, {1, 2}}},
        // A finish before the start is read as zero length, not as a negative bar.
        {"finish before start", {Ev(At(10, 9), At(10, 8))}, {{0, 1}}},
    };
    for (const auto &c : cases) {
        const auto layout = LayoutTimeGrid(c.events, one, 15);
        ASSERT_EQ(layout.timed.size(), c.events.size()) << c.what;
        for (const auto &p : layout.timed) {
            EXPECT_EQ(p.lane, c.laneAndLanes[static_cast<size_t>(p.event)].first) << c.what << " event " << p.event;
            EXPECT_EQ(p.lanes, c.laneAndLanes[static_cast<size_t>(p.event)].second) << c.what << " event " << p.event;
            EXPECT_GE(p.bottom - p.top, 15) << c.what;
        }
    }
}

TEST(SchedulerLayout, EventsGoToTheirResourceAndDayAndCrossMidnightInPieces)
{
    const std::vector<QDate> days{{2024, 6, 10}, {2024, 6, 11}};
    const auto columns = MakeColumns(days, 2, TGrouping::Resource); // r0d0 r0d1 r1d0 r1d1
    const std::vector<TLayoutEvent> events{
        Ev(At(10, 8), At(10, 9), 1),   // resource 1, first day
        Ev(At(10, 22), At(11, 2), 0),  // over midnight: two pieces
        Ev(At(12, 8), At(12, 9), 0),   // outside the days
        Ev(At(10, 8), At(10, 9), -2),  // a resource the view does not show
    };
    const auto layout = LayoutTimeGrid(events, columns, 15);
    ASSERT_EQ(layout.timed.size(), 3u);
    EXPECT_EQ(layout.timed[0].column, 2);
    EXPECT_EQ(layout.timed[0].top, 480);
    EXPECT_EQ(layout.timed[1].column, 0);
    EXPECT_EQ(layout.timed[1].top, 22 * 60);
    EXPECT_EQ(layout.timed[1].bottom, 1440);
    EXPECT_EQ(layout.timed[2].column, 1);
    EXPECT_EQ(layout.timed[2].top, 0);
    EXPECT_EQ(layout.timed[2].bottom, 120);
}

TEST(SchedulerLayout, AllDayEventsAreBarsOverAdjacentColumnsStackedInLines)
{
    const std::vector<QDate> days{{2024, 6, 10}, {2024, 6, 11}, {2024, 6, 12}};
    const auto columns = MakeColumns(days, 0, TGrouping::None);
    struct Case
    {
        const char *what;
        TLayoutEvent event;
        bool allDay;
        int first, last;
    } cases[] = {
        {"marked", Ev(At(10, 9), At(10, 10), 0, true), true, 0, 0},
        {"midnight to midnight", Ev(At(11, 0), At(12, 0)), true, 1, 1},
        {"two days ending at midnight", Ev(At(10, 0), At(12, 0)), true, 0, 1},
        {"more than a day", Ev(At(10, 12), At(11, 13)), true, 0, 1},
        {"beyond the view is cut", Ev(At(9, 0), At(20, 0)), true, 0, 2},
        {"23 hours is timed", Ev(At(10, 1), At(11, 0)), false, 0, 0},
    };
    std::vector<TLayoutEvent> all;
    for (const auto &c : cases) {
        EXPECT_EQ(IsAllDay(c.event), c.allDay) << c.what;
        const auto layout = LayoutTimeGrid({c.event}, columns, 15);
        if (!c.allDay) {
            EXPECT_TRUE(layout.allDay.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(layout.allDay.size(), 1u) << c.what;
        EXPECT_EQ(layout.allDay[0].firstColumn, c.first) << c.what;
        EXPECT_EQ(layout.allDay[0].lastColumn, c.last) << c.what;
        all.push_back(c.event);
    }
    // Together: the bar over all three days first (it starts first and is longest),
    // then the two-day bars, then the single days in the lowest line free on their day.
    const auto layout = LayoutTimeGrid(all, columns, 15);
    EXPECT_EQ(layout.allDayLines, 4);
    std::map<int, int> lineOf;
    for (const auto &b : layout.allDay)
        lineOf[b.event] = b.line;
    EXPECT_EQ(lineOf[4], 0);
    EXPECT_EQ(lineOf[2], 1);
    EXPECT_EQ(lineOf[3], 2);
    EXPECT_EQ(lineOf[0], 3);
    EXPECT_EQ(lineOf[1], 3) << "the second day's bar shares the line of the first day's one";
}

TEST(SchedulerLayout, ClockChangeDaysKeepTheWallClock)
{
    const QTimeZone budapest("Europe/Budapest");
    ASSERT_TRUE(budapest.isValid());
    auto at = [&](int month, int day, int hour, int minute = 0) {
        return QDateTime(QDate(2026, month, day), QTime(hour, minute), budapest);
    };
    struct Case
    {
        const char *what;
        QDateTime start, finish;
        int top, bottom;
        bool allDay;
    } cases[] = {
        // 29 March 2026 has 23 hours: 09:00 is 8 real hours after midnight.
        {"spring: after the change", at(3, 29, 9), at(3, 29, 10), 540, 600, false},
        {"spring: over the change", at(3, 29, 1), at(3, 29, 4), 60, 240, false},
        {"spring: midnight to midnight", at(3, 29, 0), at(3, 30, 0), 0, 0, true},
        // 25 October 2026 has 25 hours.
        {"autumn: after the change", at(10, 25, 9), at(10, 25, 10), 540, 600, false},
        {"autumn: midnight to midnight", at(10, 25, 0), at(10, 26, 0), 0, 0, true},
        {"autumn: 23:00 to 23:00 is not a day", at(10, 25, 0), at(10, 25, 23), 0, 1380, false},
    };
    for (const auto &c : cases) {
        const std::vector<TColumnKey> column{{c.start.date(), -1}};
        const auto layout = LayoutTimeGrid({Ev(c.start, c.finish)}, column, 15);
        if (c.allDay) {
            EXPECT_EQ(layout.allDay.size(), 1u) << c.what;
            EXPECT_TRUE(layout.timed.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(layout.timed.size(), 1u) << c.what;
        EXPECT_EQ(layout.timed[0].top, c.top) << c.what;
        EXPECT_EQ(layout.timed[0].bottom, c.bottom) << c.what;
    }
    EXPECT_EQ(WallLengthMinutes(at(3, 29, 1), at(3, 29, 4)), 180);
}

TEST(SchedulerLayout, MonthBarsSplitAtWeekRowsAndStack)
{
    const auto weeks = MonthWeekStarts({2024, 6, 12}, Qt::Monday); // from 27 May
    const std::vector<TLayoutEvent> events{
        Ev(At(14, 9), At(18, 10)),                   // Fri 14 to Tue 18: two rows
        Ev(At(14, 8), At(14, 9)),                    // Fri 14 morning
        Ev(At(14, 7), At(14, 8)),                    // Fri 14 earlier still
        Ev(QDateTime(QDate(2024, 5, 31), QTime(9, 0)), QDateTime(QDate(2024, 5, 31), QTime(10, 0))), // shown in row 0
        Ev(QDateTime(QDate(2024, 8, 1), QTime(9, 0)), QDateTime(QDate(2024, 8, 1), QTime(10, 0))),   // not shown
    };
    const auto layout = LayoutMonth(events, weeks, 0, TGrouping::None);
    std::vector<TBarPlacement> of0;
    std::map<int, TBarPlacement> single;
    for (const auto &b : layout.bars)
        (b.event == 0 ? of0.push_back(b) : void(single[b.event] = b));
    ASSERT_EQ(of0.size(), 2u);
    EXPECT_EQ(of0[0].row, 2);
    EXPECT_EQ(of0[0].firstColumn, 4);
    EXPECT_EQ(of0[0].lastColumn, 6);
    EXPECT_EQ(of0[1].row, 3);
    EXPECT_EQ(of0[1].firstColumn, 0);
    EXPECT_EQ(of0[1].lastColumn, 1);
    EXPECT_EQ(of0[0].line, 0) << "the longest bar of the day on top";
    EXPECT_EQ(single[2].line, 1) << "then by start time";
    EXPECT_EQ(single[1].line, 2);
    EXPECT_EQ(single[3].row, 0);
    EXPECT_EQ(single.count(4), 0u);
    EXPECT_EQ(layout.linesPerRow[2], 3);

    // Per resource, grouped by resource: resource 1's days follow resource 0's.
    const auto perResource = LayoutMonth({Ev(At(14, 9), At(14, 10), 1)}, weeks, 2, TGrouping::Resource);
    ASSERT_EQ(perResource.bars.size(), 1u);
    EXPECT_EQ(perResource.bars[0].firstColumn, 7 + 4);
    // Grouped by date a multi-day event is one bar per day.
    const auto byDate = LayoutMonth({Ev(At(10, 9), At(11, 10), 1)}, weeks, 2, TGrouping::Date);
    ASSERT_EQ(byDate.bars.size(), 2u);
    EXPECT_EQ(byDate.bars[0].firstColumn, 1);
    EXPECT_EQ(byDate.bars[1].firstColumn, 3);
}
