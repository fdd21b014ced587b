// The arithmetic of a lend: the days a period is charged for, the km beyond the free
// ones, the lateness of a return against its tolerance, the time over the agreed period
// and the counted and discounted prices.

#include "fleet/core/lendcalc.h"

#include <gtest/gtest.h>

namespace {

using namespace qiro::fleet;
using qiro::Decimal;

// Offsets count from 30 March 2030, so 1 is 31 March and 2 is already 1 April. Expected values go
// by clock readings: At(0, 17) to At(1, 17) is one whole day.
QDateTime At(int dayOffset, int hour, int minute = 0)
{
    // Any day serves: the arithmetic looks only at the distance between the two ends.
    return QDateTime(QDate(2030, 3, 30).addDays(dayOffset), QTime(hour, minute));
}

// Builds the amount from text, so a value such as 0.25 never passes through binary floating point.
Decimal D(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

// A day runs from the hour of the start, not from midnight: 10:00 to 9:00 next day is 1, while
// 10:00 to 10:00 already begins a second. A fixed price gives 1 even over six days; no unit, a
// missing end or an end before the start gives 0.
TEST(LendCalc, DaysCountEveryCalendarDayBegunAndAFixedPriceOneDay)
{
    struct Case
    {
        int unit;
        QDateTime start, end;
        int days;
    } const cases[] = {
        {puDay, At(0, 10), At(1, 10), 2},  {puDay, At(0, 10), At(0, 18), 1}, {puDay, At(0, 10), At(1, 9), 1},
        {puDay, At(0, 10), At(3, 11), 4},  {puFixed, At(0, 10), At(6, 9), 1}, {puNone, At(0, 10), At(2, 9), 0},
        {puDay, At(0, 10), QDateTime(), 0}, {puDay, At(1, 10), At(0, 10), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LendDays(c.unit, c.start, c.end), c.days)
            << c.unit << " " << c.start.toString().toStdString() << " " << c.end.toString().toStdString();
}

TEST(LendCalc, ChargedKmAreTheKmBeyondTheFreeKmOfEveryDay)
{
    // 450 km less 3 times 100 free leaves 150. Below or exactly at the allowance the result is 0,
    // never negative.
    EXPECT_EQ(ChargedKm(450, 3, 100), 150);
    EXPECT_EQ(ChargedKm(250, 3, 100), 0);
    EXPECT_EQ(ChargedKm(300, 3, 100), 0);
    EXPECT_EQ(ChargedKm(120, 1, 0), 120);
}

TEST(LendCalc, ALateReturnIsOnTimeWithinTheToleranceOfHoursAndMinutes)
{
    // The digits after the point are minutes, not a fraction: 1.30 is 90 minutes, so 18:30 still
    // passes for 17:00 and 18:31 does not.
    const Decimal tolerance = D("1.30");
    struct Case
    {
        QDateTime returned;
        bool onTime;
        int days, hours, minutes;
    } const cases[] = {
        {At(0, 18, 30), true, 0, 1, 30}, {At(0, 18, 31), false, 0, 1, 31}, {At(0, 17, 0), true, 0, 0, 0},
        {At(1, 17, 0), false, 1, 0, 0},  {At(0, 16, 0), false, 0, 23, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ReturnOnTime(At(0, 17), c.returned, tolerance), c.onTime) << c.returned.toString().toStdString();
        const TLateness late = ReturnLateness(At(0, 17), c.returned);
        // The row returned exactly when due is checked only for being on time.
        if (c.returned != At(0, 17)) {
            EXPECT_EQ(late.days, c.days);
            EXPECT_EQ(late.hours, c.hours);
            EXPECT_EQ(late.minutes, c.minutes);
        }
    }
    // Across midnight: ten minutes late.
    const TLateness overMidnight = ReturnLateness(At(0, 23, 55), At(1, 0, 5));
    // Both the date and the hour change here, yet neither may count as a full unit.
    EXPECT_EQ(overMidnight.days, 0);
    EXPECT_EQ(overMidnight.hours, 0);
    EXPECT_EQ(overMidnight.minutes, 10);
    EXPECT_TRUE(ReturnOnTime(At(0, 23, 55), At(1, 0, 5), D("0.10")));
    EXPECT_FALSE(ReturnOnTime(At(0, 23, 55), At(1, 0, 5), D("0.09")));
}

TEST(LendCalc, OverTimeIsTheTimeKeptBeyondTheAgreedPeriod)
{
    // Lengths are compared, not end times: 54 hours kept against 48 agreed is 6 hours, a quarter
    // day.
    EXPECT_EQ(OverTimeDays(At(0, 10), At(2, 10), At(0, 12), At(2, 18)), D("0.25"));
    // A shorter rental or a missing start gives zero.
    EXPECT_EQ(OverTimeDays(At(0, 10), At(2, 10), At(0, 10), At(1, 10)), Decimal());
    EXPECT_EQ(OverTimeDays(At(0, 10), At(2, 10), QDateTime(), At(3, 10)), Decimal());
}

TEST(LendCalc, PricesAndDiscountsRoundOnTheDerivedSide)
{
    TLendPrices p = CountLendPrices(D("12000"), 3, D("27"), Decimal(), 0);
    EXPECT_EQ(p.countedNet, D("36000"));
    EXPECT_EQ(p.countedGross, D("45720"));
    EXPECT_EQ(p.discNet, D("36000"));
    EXPECT_EQ(p.discGross, D("45720"));

    TLendPrices q;
    q.contractNet = D("1000");
    q.contractGross = D("1270");
    // The flag picks the side discounted: false takes 10% off net, 1000 to 900, and derives gross
    // 1143; true starts from gross 1270 and derives net.
    ApplyLendDiscount(q, D("10"), false, D("27"), 0);
    EXPECT_EQ(q.discNet, D("900"));
    EXPECT_EQ(q.discGross, D("1143"));
    ApplyLendDiscount(q, D("10"), true, D("27"), 0);
    EXPECT_EQ(q.discGross, D("1143"));
    EXPECT_EQ(q.discNet, D("900"));
    // Zero brings back 1000 although q was already discounted, so each call starts from the
    // contract prices.
    ApplyLendDiscount(q, Decimal(), true, D("27"), 0);
    EXPECT_EQ(q.discNet, D("1000"));

    // An export lend carries no tax: gross equals net.
    const TLendPrices exportLend = CountLendPrices(D("10000.50"), 2, Decimal(), Decimal(), 2);
    EXPECT_EQ(exportLend.countedGross, exportLend.countedNet);
    EXPECT_EQ(GrossOf(D("100"), D("27"), 2), D("127"));
    EXPECT_EQ(NetOf(D("127"), D("27"), 2), D("100"));
}

} // namespace
