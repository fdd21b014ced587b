// The planning board's rules without a window: option defaults, entry states and
// colours, the customer-flow filters and the week the board shows.
#include "frontoffice/core/scheduleboard.h"

#include <QDateTime>
#include <QVariant>

#include <gtest/gtest.h>

using namespace qiro::frontoffice;

// A missing value and a stored zero are treated alike: both take the default, so code that uses
// the options need not handle an absent scale or interval. Values that are present pass through
// unchanged.
TEST(ScheduleBrandOptions, EmptyAndZeroValuesTakeTheDefaultsStoredOnesAreKept)
{
    const TScheduleBrandOptions empty = ReadScheduleBrandOptions({});
    EXPECT_EQ(empty.timeScale, 15);
    EXPECT_EQ(empty.refreshTime, 60);
    EXPECT_EQ(DayFractionText(empty.startTime), QStringLiteral("08:00"));
    EXPECT_EQ(DayFractionText(empty.endTime), QStringLiteral("17:00"));
    EXPECT_TRUE(empty.endTimeDefault);
    EXPECT_EQ(empty.workTimeColor, kClWindow);

    // A scale of 0 becomes 15 and an interval of 0 becomes 60. For the closed colour the same rule
    // means that 0, which is also the number of black, cannot be kept as a colour of its own.
    const TScheduleBrandOptions zero = ReadScheduleBrandOptions(
        {{"TIMESCALE", 0}, {"refresh_time", 0}, {"wkf_closed_color", 0}, {"starttime", QString()}});
    EXPECT_EQ(zero.timeScale, 15);
    EXPECT_EQ(zero.refreshTime, 60);
    EXPECT_EQ(zero.wkfClosedColor, 0x9B37FFu) << "a stored black reads as the default";

    // These values are ordinary and must come back as stored. The flag endTimeDefault turns false
    // because an end was given, which tells a stored end from a filled-in one.
    const TScheduleBrandOptions stored = ReadScheduleBrandOptions(
        {{"starttime", "07:30"}, {"endtime", "16:45"}, {"refresh_time", 30}, {"advanced_color", 0x123456}});
    EXPECT_EQ(DayFractionText(stored.startTime), QStringLiteral("07:30"));
    EXPECT_EQ(DayFractionText(stored.endTime), QStringLiteral("16:45"));
    EXPECT_FALSE(stored.endTimeDefault);
    EXPECT_EQ(stored.refreshTime, 30);
    EXPECT_EQ(stored.advancedColor, 0x123456u);
    // The grid's work finish is the stored end less 0.00001 day: still the same minute.
    EXPECT_EQ(DayFractionTime(stored.endTime, 0.00001), QTime(16, 45));
    // 0.70834 less 0.00001 is 0.70833 of a day, or about 61199.7 seconds, just short of 17:00:00.
    // The expected full hour shows that the conversion rounds to the minute; cutting off would
    // give 16:59.
    EXPECT_EQ(DayFractionTime(0.70834, 0.00001), QTime(17, 0));
}

TEST(ScheduleEntryRules, StateAndColourOfEachKindOfEntry)
{
    TScheduleBrandOptions o;
    // The time is passed in, so ahead and late do not depend on when the test runs: the future
    // start lies 20 hours after this noon and the past one 28 hours before it.
    const QDateTime now(QDate(2030, 3, 5), QTime(12, 0));
    const QString future = QStringLiteral("2030-03-06 08:00:00"), past = QStringLiteral("2030-03-04 08:00:00");
    struct Case
    {
        const char *what;
        QVariantMap row;
        bool mayEditAll;
        // State 1 is an entry the user may change and 2 one that is shown read-only.
        int state;
        quint32 color;
    };
    // The rows pin which rule wins. A late start beats the entry's own colour, the right to change
    // all turns a colleague's booking from 2 to 1, and that same right does not unlock a deleted,
    // closed or invoiced entry.
    const Case cases[] = {
        {"own booking ahead", {{"advice_usr", 3}, {"wkstat_id", 1}, {"w_start", future}}, false, 1, o.advancedColor},
        {"another advisor's booking", {{"advice_usr", 2}, {"wkstat_id", 1}, {"w_start", future}}, false, 2,
         o.advancedColor},
        {"the same with the right to change all", {{"advice_usr", 2}, {"wkstat_id", 1}, {"w_start", future}}, true, 1,
         o.advancedColor},
        {"booking with a colour of its own", {{"advice_usr", 3}, {"w_start", future}, {"advanced_color", 0x00AA00}},
         false, 1, 0x00AA00},
        {"a late booking whatever its colour", {{"advice_usr", 3}, {"w_start", past}, {"advanced_color", 0x00AA00}},
         false, 1, o.pickedColor},
        {"web booking", {{"sch_mod_cause_id", -1}, {"wkstat_id", 2}, {"w_start", future}}, true, 1, o.workWebColor},
        {"deleted entry", {{"deleted", "Y"}, {"wkstat_id", 2}, {"w_start", future}}, true, 2, o.workDeletedColor},
        {"ordered repair order", {{"wkstat_id", 3}, {"w_start", future}}, true, 1, o.wkfOrderedColor},
        {"in work", {{"wkstat_id", 5}, {"w_start", future}}, true, 1, o.wkfInWorkColor},
        {"closed", {{"wkstat_id", 11}, {"w_start", future}}, true, 2, o.wkfClosedColor},
        {"invoiced", {{"wkstat_id", 13}, {"w_start", future}}, true, 2, o.wkfInvoicedColor},
        {"productive time running", {{"wkstat_id", 4}, {"pt_id", "7"}, {"pt_diff", 0}}, true, 2, o.workStartedColor},
        {"status 9 with a finished productive time", {{"wkstat_id", 9}, {"pt_id", "7"}, {"pt_diff", 0.5}}, true, 2,
         o.wkfClosedColor},
    };
    for (const Case &c : cases) {
        // The user asking is 3, so advice_usr 3 marks the user's own booking and 2 a colleague's.
        EXPECT_EQ(ScheduleEntryState(c.row, 3, c.mayEditAll), c.state) << c.what;
        EXPECT_EQ(ScheduleEntryColor(c.row, o, now), c.color) << c.what;
    }
}

TEST(ScheduleBoardFilters, CustomerFlowTermsAndThePeriod)
{
    // One filter is a complete Where clause on t, the other a bracketed term on r. The brackets
    // keep its or terms together when the term is joined to other conditions with and.
    EXPECT_EQ(ZcfmWorkerFilter({3, 7}), QStringLiteral(" Where t.service_type_id = 3 or t.service_type_id = 7 "));
    EXPECT_EQ(ZcfmAbsenceFilter({3, 7}), QStringLiteral(" ( r.service_type_id = 3 or r.service_type_id = 7 )"));
    // With no type chosen the text is empty, since a bare Where or an empty pair of brackets would
    // not be valid SQL.
    EXPECT_TRUE(ZcfmWorkerFilter({}).isEmpty());
    EXPECT_TRUE(ZcfmAbsenceFilter({}).isEmpty());
    EXPECT_EQ(ScheduleTimeText(SchedulePeriodEnd(QDate(2030, 3, 9))), QStringLiteral("2030.03.09 23:59:59"));
    EXPECT_EQ(ScheduleTimeOf(QStringLiteral("2030-03-05 08:15:00")), QDateTime(QDate(2030, 3, 5), QTime(8, 15)));
    EXPECT_EQ(ScheduleTimeOf(QStringLiteral("2030-03-05T08:15:00")), QDateTime(QDate(2030, 3, 5), QTime(8, 15)));
}

TEST(ScheduleBoardFilters, AQueueTicketCountsAsCalledOnlyWithAFirstCallTimeAfterTheZeroDay)
{
    // The waiting-queue panel must not refuse a ticket whose first call time a server sends
    // as 0 or as the zero day: nobody called it yet.
    const struct
    {
        // The value may come as text, number or date and time, so one rule has to cover the three
        // forms.
        QVariant value;
        bool called;
    } cases[] = {
        {QVariant(), false},
        {QString(), false},
        {QStringLiteral("  "), false},
        {0, false},
        {QStringLiteral("0"), false},
        {0.0, false},
        {QStringLiteral("1899-12-30 00:00:00"), false},
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), false},
        {QStringLiteral("2030-03-05 08:15:00"), true},
        {QDateTime(QDate(2030, 3, 5), QTime(8, 15)), true},
        {47000.35, true},
        {QStringLiteral("05.03.2030 8:15"), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QueueTicketCalled(c.value), c.called) << c.value.toString().toStdString();
}

TEST(ScheduleBoardFilters, WeekDaysFirstDayAndWorkDays)
{
    // A Wednesday shows Monday to Saturday of its week; a Sunday the week after it.
    const QList<QDate> wednesday = ScheduleWeekDays(QDate(2030, 3, 6));
    // The size is asserted first because first and last need a list that is not empty.
    ASSERT_EQ(wednesday.size(), 6);
    EXPECT_EQ(wednesday.first(), QDate(2030, 3, 4));
    EXPECT_EQ(wednesday.last(), QDate(2030, 3, 9));
    EXPECT_EQ(ScheduleWeekDays(QDate(2030, 3, 10)).first(), QDate(2030, 3, 11));
    EXPECT_EQ(ScheduleWeekDays(QDate(2030, 3, 9)).first(), QDate(2030, 3, 4));

    // Qt numbers Monday as 1 and Sunday as 7. A 0 gives the day passed as the second argument, and
    // 9 is no weekday and gives no value, so a caller has to test the result.
    EXPECT_EQ(CalendarFirstDay(7, Qt::Monday), Qt::Sunday);
    EXPECT_EQ(CalendarFirstDay(0, Qt::Tuesday), Qt::Tuesday);
    EXPECT_FALSE(CalendarFirstDay(9, Qt::Monday).has_value());
    // The text has one letter for each weekday from Monday on, so 5 reads the last Y, and 6 and 7
    // read the two N.
    EXPECT_TRUE(CalendarWorkDay(QStringLiteral("YYYYYNN"), 5));
    EXPECT_FALSE(CalendarWorkDay(QStringLiteral("YYYYYNN"), 6));
    EXPECT_FALSE(CalendarWorkDay(QStringLiteral("YYYYYNN"), 7));
    EXPECT_TRUE(CalendarWorkDay(QString(), 7)) << "a blank text has no days off";
}
