// The month calendar's arithmetic as tables.

#include "framework/monthcalendar.h"

#include <gtest/gtest.h>

using namespace qiro::calendar;

namespace {

TEST(MonthCalendar, LayoutLengthsAndSteps)
{
    const std::pair<int, bool> leap[] = {{2000, true}, {2024, true}, {1900, false}, {2023, false}};
    for (const auto &[year, is] : leap)
        EXPECT_EQ(LeapYear(year), is) << year;
    EXPECT_EQ(MonthDayCount(2024, 2), 29);
    EXPECT_EQ(MonthDayCount(2023, 2), 28);
    EXPECT_EQ(MonthDayCount(2023, 4), 30);

    // Monday in column 0: a month starting on Monday starts in column 0, one starting
    // on Sunday in column 6 (first cell day -5), and a 31-day one ends in row 6.
    EXPECT_EQ(FirstCellDay(QDate(2024, 1, 15), 1), 1);  // 1 January 2024 is a Monday
    EXPECT_EQ(FirstCellDay(QDate(2023, 10, 9), 1), -5); // 1 October 2023 is a Sunday
    const int first = FirstCellDay(QDate(2023, 10, 1), 1);
    EXPECT_EQ(CellDay(first, 6, 1), 1);
    EXPECT_EQ(CellDay(first, 1, 6), 31);
    EXPECT_EQ(FirstCellDay(QDate(2023, 10, 9), 0), 1); // Sunday in column 0

    const struct
    {
        QDate from;
        int delta;
        QDate to;
    } steps[] = {{QDate(2024, 3, 31), -1, QDate(2024, 2, 29)},
                 {QDate(2023, 1, 30), 1, QDate(2023, 2, 28)},
                 {QDate(2023, 12, 15), 1, QDate(2024, 1, 15)},
                 {QDate(2024, 1, 31), 1, QDate(2024, 2, 29)}};
    for (const auto &s : steps)
        EXPECT_EQ(ShiftMonth(s.from, s.delta), s.to) << s.from.toString(Qt::ISODate).toStdString();

    // The year of 29 February changes to the 28th of a common year instead of failing.
    EXPECT_EQ(WithDatePart(QDate(2024, 2, 29), 1, 2023), QDate(2023, 2, 28));
    EXPECT_EQ(WithDatePart(QDate(2024, 1, 31), 2, 4), QDate(2024, 4, 30));
    EXPECT_EQ(WithDatePart(QDate(2024, 1, 31), 2, 13), QDate(2024, 1, 31));
    EXPECT_EQ(WithDatePart(QDate(2024, 2, 10), 3, 30), QDate(2024, 2, 10));
    EXPECT_EQ(WithDatePart(QDate(2024, 2, 10), 3, 0), QDate(2024, 2, 10));
    EXPECT_EQ(WithDatePart(QDate(2024, 2, 10), 3, 29), QDate(2024, 2, 29));
}

} // namespace
