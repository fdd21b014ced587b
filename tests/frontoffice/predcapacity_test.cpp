// The predicted capacity grid's cells and month bands without a window.
#include "frontoffice/core/predcapacity.h"

#include <gtest/gtest.h>

using namespace qiro::frontoffice;

// Checks how a cell's text is split into hours or a code, and how a period is cut into month
// bands, with plain function calls and no server. The same text can differ by locale: "1.5" is a
// number in English but a code in Hungarian.
TEST(PredCapacityCells, ANumberInTheUsersFormatIsHoursAndAnyOtherTextIsACodeWithoutHours)
{
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct
    {
        QLocale locale;
        const char *text;
        double hours;
        const char *code;
    } cases[] = {
        {hungarian, "1,5", 1.5, ""},  {hungarian, "1.5", 0, "1.5"}, {english, "1.5", 1.5, ""},
        {english, "2.346", 2.35, ""}, {english, "SZ", 0, "SZ"},     {english, "", 0, ""},
        {english, " 8 ", 8, ""},
    };
    for (const auto &c : cases) {
        const TPredCapacityValue v = PredCapacityCell(QString::fromUtf8(c.text), c.locale);
        EXPECT_DOUBLE_EQ(v.hours, c.hours) << c.text;
        EXPECT_EQ(v.memoChar, QString::fromUtf8(c.code)) << c.text;
    }
    // 8 + 1.5 = 9.5; "SZ" and the empty cell add nothing.
    EXPECT_DOUBLE_EQ(PredCapacitySum({"8", "SZ", "", "1,5"}, hungarian), 9.5) << "codes count nothing";
}

TEST(PredCapacityCells, ThePeriodsDaysStandUnderTheirMonths)
{
    // January takes days 0 and 1 of the period, so February starts at index 2, counted from the
    // period's start and not the month's.
    const QList<TMonthBand> bands = PredCapacityMonths(QDate(2030, 1, 30), QDate(2030, 2, 2));
    ASSERT_EQ(bands.size(), 2);
    EXPECT_EQ(bands[0].month, 1);
    EXPECT_EQ(bands[0].firstDay, 0);
    EXPECT_EQ(bands[0].days, 2);
    EXPECT_EQ(bands[1].month, 2);
    EXPECT_EQ(bands[1].firstDay, 2);
    EXPECT_EQ(bands[1].days, 2);
    EXPECT_EQ(PredCapacityMonths(QDate(2030, 12, 31), QDate(2031, 1, 1)).last().year, 2031);
    // A period that ends before it starts has no bands.
    EXPECT_TRUE(PredCapacityMonths(QDate(2030, 2, 2), QDate(2030, 2, 1)).isEmpty());
}
