#include "controls/zdateutils.h"

#include "base/exception.h"
#include "base/formatsettings.h"

#include <gtest/gtest.h>

namespace {

// Fixes "now" for the test's lifetime.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &now)
    {
        m_previous = qiro::SetDateClock([now] { return now; });
    }
    ~FixedClock() { qiro::SetDateClock(m_previous); }

private:
    qiro::DateClock m_previous;
};

TDateTime D(int y, int m, int d)
{
    return EncodeDateParts(y, m, d);
}

TEST(DateHelpers, MonthLengthsAndLeapYears)
{
    struct Case
    {
        int year, month, days;
    };
    const Case cases[] = {{2000, 2, 29}, {2024, 2, 29}, {1900, 2, 28}, {2023, 2, 28}, {2100, 2, 28},
                          {2024, 1, 31}, {2024, 4, 30}, {2024, 12, 31}, {2024, 13, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    EXPECT_TRUE(IsValidDateParts(2024, 2, 29));
    EXPECT_FALSE(IsValidDateParts(2023, 2, 29));
    EXPECT_FALSE(IsValidDateParts(0, 1, 1));
    EXPECT_FALSE(IsValidDateParts(10000, 1, 1));
    EXPECT_THROW(EncodeDateParts(2024, 2, 30), EConvertError);
}

TEST(DateHelpers, DateNumbersCountFromTheZeroDay)
{
    EXPECT_EQ(D(1899, 12, 30), 0.0);
    EXPECT_EQ(D(1900, 1, 1), 2.0);
    EXPECT_EQ(D(2024, 2, 29), 45351.0);
    EXPECT_EQ(qiro::ToQDate(45351.75), QDate(2024, 2, 29));
    EXPECT_EQ(qiro::ToQDateTime(45351.5), QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
    EXPECT_EQ(DayOfWeekNumber(D(2024, 2, 25)), 1) << "a Sunday";
    EXPECT_EQ(DayOfWeekNumber(D(2024, 3, 2)), 7) << "a Saturday";
}

TEST(DateHelpers, ShiftDateClipsTheDay)
{
    struct Case
    {
        TDateTime from;
        int days, months, years;
        TDateTime expected;
    };
    const Case cases[] = {
        {D(2024, 2, 29), 0, 0, 1, D(2025, 2, 28)}, {D(2024, 3, 31), 0, -1, 0, D(2024, 2, 29)},
        {D(2023, 3, 31), 0, -1, 0, D(2023, 2, 28)}, {D(2024, 1, 31), 0, 1, 0, D(2024, 2, 29)},
        {D(2024, 12, 15), 0, 1, 0, D(2025, 1, 15)}, {D(2024, 1, 15), 0, -13, 0, D(2022, 12, 15)},
        {D(2024, 5, 31), 1, 1, 0, D(2024, 7, 1)},   {D(2024, 1, 10), 0, 25, 0, D(2026, 2, 10)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShiftDate(c.from, c.days, c.months, c.years), c.expected)
            << qiro::ToQDate(c.from).toString(Qt::ISODate).toStdString() << " " << c.months;
    EXPECT_DOUBLE_EQ(AddMonths(D(2024, 1, 31) + 0.25, 1), D(2024, 2, 29) + 0.25) << "the time of day stays";
    EXPECT_EQ(AddWeeks(D(2024, 2, 26), 1), D(2024, 3, 4));
    EXPECT_EQ(AddYears(D(2024, 2, 29), -4), D(2020, 2, 29));
}

TEST(DateHelpers, SundayBasedWeekNumbers)
{
    struct Case
    {
        TDateTime date;
        int week;
    };
    const Case cases[] = {
        {D(2022, 1, 1), 1},  // a Saturday: week 1 holds only this day
        {D(2022, 1, 2), 2},  // the first Sunday begins week 2
        {D(2023, 1, 1), 1},  // a Sunday: week 1 runs to the next Saturday
        {D(2023, 1, 7), 1},  {D(2023, 1, 8), 2}, {D(2024, 1, 1), 1}, {D(2024, 1, 6), 1},
        {D(2024, 1, 7), 2},  {D(2024, 12, 31), 53},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WeekOfYear(c.date), c.week) << qiro::ToQDate(c.date).toString(Qt::ISODate).toStdString();
    EXPECT_EQ(WeekStart(D(2024, 2, 29)), D(2024, 2, 25));
    EXPECT_EQ(WeekStart(D(2024, 2, 25)), D(2024, 2, 25));
}

TEST(DateHelpers, DayCounts)
{
    EXPECT_EQ(DaysInclusive(D(2024, 3, 1), D(2024, 3, 1)), 1);
    EXPECT_EQ(DaysInclusive(D(2024, 3, 2), D(2024, 3, 1)), 0);
    EXPECT_EQ(DaysInclusive(D(2024, 3, 3), D(2024, 3, 1)), 0);
    EXPECT_EQ(DaysBetween(D(2024, 2, 28) + 0.9, D(2024, 3, 1) + 0.1), 2);
    EXPECT_TRUE(IsSameDay(D(2024, 3, 1) + 0.01, D(2024, 3, 1) + 0.99));
    EXPECT_EQ(FirstDayOfMonth(D(2024, 3, 17) + 0.5), D(2024, 3, 1) + 0.5);
}

TEST(DateHelpers, ClockChangeDaysAreOrdinaryDays)
{
    // The nights when Hungarian clocks go forward (31 March 2024) and back (27 October
    // 2024): day numbers, steps and the clock's date do not depend on the hour change.
    EXPECT_EQ(DaysBetween(D(2024, 3, 30), D(2024, 4, 1)), 2);
    EXPECT_EQ(AddDays(D(2024, 3, 30), 1), D(2024, 3, 31));
    EXPECT_EQ(AddDays(D(2024, 10, 26), 2), D(2024, 10, 28));
    EXPECT_DOUBLE_EQ(ShiftTime(D(2024, 3, 31), 26, 30, 0, 0), D(2024, 4, 1) + 2.5 / 24);
    EXPECT_DOUBLE_EQ(AddMinutes(D(2024, 10, 27) + 23.5 / 24, 60), D(2024, 10, 28) + 0.5 / 24);
    {
        FixedClock clock(QDateTime(QDate(2024, 3, 31), QTime(3, 30)));
        EXPECT_EQ(TodayDate(), D(2024, 3, 31));
        EXPECT_DOUBLE_EQ(NowDateTime(), D(2024, 3, 31) + 3.5 / 24);
    }
    {
        FixedClock clock(QDateTime(QDate(2024, 10, 27), QTime(2, 30)));
        EXPECT_EQ(TodayDate(), D(2024, 10, 27));
        EXPECT_EQ(YearNow(), 2024);
    }
}

TEST(DateHelpers, DateOrderOfFormats)
{
    EXPECT_EQ(DateOrderOf(QStringLiteral("yyyy.MM.dd.")), orderYMD);
    EXPECT_EQ(DateOrderOf(QStringLiteral("dd.MM.yyyy")), orderDMY);
    EXPECT_EQ(DateOrderOf(QStringLiteral("M/d/yyyy")), orderMDY);
    EXPECT_EQ(DateOrderOf(QStringLiteral("./")), orderDMY);
}

TEST(DateHelpers, MonthNamesAndMaskParts)
{
    EXPECT_EQ(MonthByName(QStringLiteral("MÁRC"), 4), 3);
    EXPECT_EQ(MonthByName(QStringLiteral("jún"), 3), 6);
    EXPECT_EQ(MonthByName(QStringLiteral("xyz"), 3), 0);
    const QString format = QStringLiteral("yyyy.mm.dd.");
    EXPECT_EQ(MaskPartValue(format, QStringLiteral("2024.02.29."), QLatin1Char('d'), 7, -9, 1), 29);
    EXPECT_EQ(MaskPartValue(format, QStringLiteral("2024.02.  ."), QLatin1Char('d'), 7, -9, 1), -9);
    EXPECT_EQ(MaskPartValue(format, QStringLiteral("2024.0x.29."), QLatin1Char('m'), 7, -9, 1), -1);
    EXPECT_EQ(MaskPartValue(format, QStringLiteral("2024.02.29.xx"), QLatin1Char('d'), 7, -9, 1), 7);
    EXPECT_EQ(MaskPartValue(format, QStringLiteral("2024.02.29."), QLatin1Char('m'), 0, -9, 3), 0)
        << "no run of three month letters";
    EXPECT_EQ(MaskPartValue(QStringLiteral("yyyy mmm dd"), QStringLiteral("2024 ápr 03"), QLatin1Char('m'), 0, -9, 3),
              4);
}

TEST(DateHelpers, FreeFormReading)
{
    FixedClock clock(QDateTime(QDate(2026, 5, 10), QTime(9, 0)));
    const QString dmy = QStringLiteral("dd.mm.yyyy");
    struct Case
    {
        const char *text;
        QString format;
        bool ok;
        QDate expected;
    };
    const Case cases[] = {
        {"5.6", dmy, true, QDate(2026, 6, 5)},
        {"5.6.24", dmy, true, QDate(2024, 6, 5)},
        {"5.6.99", dmy, true, QDate(2099, 6, 5)}, // the current century, no sliding window
        {"5.6.24x", dmy, false, QDate()},
        {"31.2.2024", dmy, false, QDate()},
        {"2024.2.29", QStringLiteral("yyyy.mm.dd."), true, QDate(2024, 2, 29)},
        {"2.29", QStringLiteral("yyyy.mm.dd."), false, QDate()},
        {"12", dmy, false, QDate()},
    };
    for (const Case &c : cases) {
        int position = 1, day = 0, month = 0, year = 0;
        const bool ok = ScanFreeDate(QString::fromUtf8(c.text), c.format, position, day, month, year);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(QDate(year, month, day), c.expected) << c.text;
        }
    }
}

// Under an East Asian locale whose short date format names the weekday, the text after
// the date is skipped up to the time (here up to the morning or afternoon marker).
TEST(DateHelpers, FreeFormReadingSkipsTheWeekdayOfAnEastAsianDate)
{
    FixedClock clock(QDateTime(QDate(2026, 5, 10), QTime(9, 0)));
    const TFormatSettings previous = TFormatSettings::Current();
    TFormatSettings japanese = previous;
    japanese.NamesLanguage = QLocale::Japanese;
    japanese.DateSeparator = QLatin1Char('/');
    japanese.ShortDateFormat = QStringLiteral("yyyy/mm/dd ddd");
    japanese.ShortTimeFormat = QStringLiteral("AMPM h:nn");
    japanese.TimeAMString = QStringLiteral("AM");
    japanese.TimePMString = QStringLiteral("PM");
    TFormatSettings::SetCurrent(japanese);
    const struct
    {
        const char *text;
        bool ok;
    } cases[] = {{"2024/6/5 Wed", true}, {"2024/6/5 Wed PM", false}, {"2024/6/5", true}};
    for (const auto &c : cases) {
        int position = 1, day = 0, month = 0, year = 0;
        const bool ok =
            ScanFreeDate(QString::fromUtf8(c.text), japanese.ShortDateFormat, position, day, month, year);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (ok) {
            EXPECT_EQ(QDate(year, month, day), QDate(2024, 6, 5)) << c.text;
        }
    }
    // Elsewhere a weekday after the date is text left over.
    TFormatSettings hungarian = japanese;
    hungarian.NamesLanguage = QLocale::Hungarian;
    TFormatSettings::SetCurrent(hungarian);
    int position = 1, day = 0, month = 0, year = 0;
    EXPECT_FALSE(ScanFreeDate(QStringLiteral("2024/6/5 Wed"), hungarian.ShortDateFormat, position, day, month, year));
    TFormatSettings::SetCurrent(previous);
}

TEST(DateHelpers, ReadingATextByTheFormat)
{
    FixedClock clock(QDateTime(QDate(2026, 5, 10), QTime(9, 0)));
    const QString format = QStringLiteral("yyyy.mm.dd.");
    struct Case
    {
        const char *text;
        bool ok;
        QDate expected;
    };
    const Case cases[] = {
        {"2024.02.29.", true, QDate(2024, 2, 29)},
        {"2023.02.29.", false, QDate()},
        {"2024.02.  .", false, QDate()}, // blank day positions: the free reading fails too
        {"2024.13.01.", false, QDate()},
        {"24.3.5", true, QDate(2024, 3, 5)},
        {"", true, QDate()},
    };
    for (const Case &c : cases) {
        TDateTime value = -1;
        EXPECT_EQ(TryDateFromText(format, QString::fromUtf8(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.expected.isValid() ? qiro::ToDateTime(c.expected) : NoDate) << c.text;
        }
    }
    try {
        DateFromText(format, QStringLiteral("2023.02.29."));
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("\"2023.02.29.\" is not a valid date"));
    }
}

} // namespace
