// The exact decimal of money: reading texts and doubles, rounding half away from zero,
// products and quotients, and the written form.
#include "base/decimal.h"

#include <gtest/gtest.h>

#include <algorithm>

using qiro::Decimal;

namespace {

Decimal D(const char *text)
{
    bool ok = false;
    const Decimal d = Decimal::FromString(QString::fromLatin1(text), &ok);
    EXPECT_TRUE(ok) << text;
    return d;
}

} // namespace

TEST(Decimal, ReadsTextsAndDoublesExactly)
{
    const struct
    {
        const char *text;
        const char *written;
    } cases[] = {{"0", "0"},           {"-1234.5678", "-1234.5678"}, {"1 234,5", "1234.5"},
                 {"+7", "7"},          {"1e-3", "0.001"},            {"2.5E2", "250"},
                 {"0.00000000005", "0.0000000001"}, {"-0.00000000004", "0"}};
    for (const auto &c : cases)
        EXPECT_EQ(D(c.text).ToString(), QString::fromLatin1(c.written)) << c.text;
    bool ok = true;
    EXPECT_TRUE(Decimal::FromString(u"12a", &ok).IsZero());
    EXPECT_FALSE(ok);
    Decimal::FromString(u"", &ok);
    EXPECT_FALSE(ok);
    // A double is read by the digits it was written with: no binary drift in sums.
    EXPECT_EQ(Decimal::FromDouble(0.1) + Decimal::FromDouble(0.2), D("0.3"));
    EXPECT_EQ(Decimal::FromDouble(1.005).ToString(), QStringLiteral("1.005"));
    EXPECT_EQ(Decimal::FromDouble(-31737.3).ToString(2), QStringLiteral("-31737.30"));
    EXPECT_DOUBLE_EQ(D("6747.3").ToDouble(), 6747.3);
}

TEST(Decimal, RoundsHalfAwayFromZero)
{
    const struct
    {
        const char *value;
        int decimals;
        const char *rounded;
    } cases[] = {{"2.345", 2, "2.35"},  {"-2.345", 2, "-2.35"}, {"1.005", 2, "1.01"}, {"2.344999", 2, "2.34"},
                 {"-0.005", 2, "-0.01"}, {"-0.004", 2, "0.00"}, {"787.4", 0, "787"},  {"212.5", 0, "213"},
                 {"1234", -2, "1200"},  {"1250", -2, "1300"}};
    for (const auto &c : cases)
        EXPECT_EQ(D(c.value).Rounded(c.decimals).ToString(std::max(c.decimals, 0)), QString::fromLatin1(c.rounded))
            << c.value << " at " << c.decimals;
    EXPECT_EQ(D("1.25").Truncated(1), D("1.2"));
    EXPECT_EQ(D("-1.25").Truncated(1), D("-1.2"));
    EXPECT_EQ(D("1.2500").DecimalPlaces(), 2);
    EXPECT_EQ(D("-3").DecimalPlaces(), 0);
}

TEST(Decimal, ProductsAndQuotientsOfMoney)
{
    // 10 % of 1050 as a net × percentage / 100, a rate conversion and a VAT amount.
    EXPECT_EQ(D("1050") * D("10") / Decimal(100), D("105"));
    EXPECT_EQ(D("1270") * D("390.5"), D("495935"));
    EXPECT_EQ(D("33.333") * D("27") / Decimal(100), D("8.99991"));
    EXPECT_EQ(D("127") / D("1.27"), D("100"));
    // A quotient is kept at ten decimals, rounded half away from zero.
    EXPECT_EQ((Decimal(1) / Decimal(3)).ToString(), QStringLiteral("0.3333333333"));
    EXPECT_EQ((Decimal(-2) / Decimal(3)).ToString(), QStringLiteral("-0.6666666667"));
    EXPECT_TRUE((Decimal(5) / Decimal()).IsZero());
    EXPECT_LT(D("-0.01"), Decimal());
    EXPECT_EQ(D("-7.5").Abs(), D("7.5"));
    EXPECT_EQ(D("-7.5").Sign(), -1);
}
