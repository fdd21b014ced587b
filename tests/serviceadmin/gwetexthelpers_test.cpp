// The text helpers of the warranty files: blanks put in front to a width, the claim
// request number, and decimal numbers and dates read with a given separator.

#include "base/exception.h"
#include "serviceadmin/core/gwefields.h"

#include <gtest/gtest.h>

namespace {

using namespace qiro::serviceadmin;

TEST(GweTextHelpers, PadLeftToPutsBlanksInFrontAndCutsToTheWidth)
{
    EXPECT_EQ(PadLeftTo(5, QStringLiteral("AB")), QStringLiteral("   AB"));
    // A text longer than the width keeps its leading characters, so the cut is at the right end
    // although the blanks go in on the left.
    EXPECT_EQ(PadLeftTo(2, QStringLiteral("ABCD")), QStringLiteral("AB"));
    EXPECT_EQ(PadLeftTo(3, QString()), QStringLiteral("   "));
    EXPECT_EQ(PadLeftTo(0, QStringLiteral("AB")), QString());
}

TEST(GweTextHelpers, RequestNumberIsPrefixFourDigitSerialAndTheYearsFourthDigit)
{
    EXPECT_EQ(GweRequestNumber(QStringLiteral("AB"), 27, 2023), QStringLiteral("AB00273"));
    // Four digits are a minimum for the serial: 27 becomes 0027, but 12345 stays whole and makes
    // the number one character longer.
    EXPECT_EQ(GweRequestNumber(QStringLiteral("AB"), 12345, 2023), QStringLiteral("AB123453"));
    // The year's digit is taken by position, so 2023 gives 3 and a three-digit 999 adds nothing.
    EXPECT_EQ(GweRequestNumber(QStringLiteral("AB"), 27, 999), QStringLiteral("AB0027"));
}

TEST(GweTextHelpers, ParseDecimalTextTakesOnlyTheGivenSeparator)
{
    struct Case
    {
        const char *text;
        char separator;
        double value;
    };
    const Case good[] = {{"12.50", '.', 12.5}, {" 12.50 ", '.', 12.5}, {"12,50", ',', 12.5},
                         {"-3", '.', -3},      {"7.", '.', 7},         {".5", '.', 0.5}};
    for (const Case &c : good)
        EXPECT_DOUBLE_EQ(ParseDecimalText(QString::fromLatin1(c.text), QLatin1Char(c.separator)), c.value)
            << c.text;
    // A grouping comma is refused as well as the wrong separator, and so is a blank between
    // digits. The value column is unused here.
    const Case bad[] = {{"12,50", '.', 0}, {"12.50", ',', 0}, {"1,250.00", '.', 0},
                        {"", '.', 0},      {"abc", '.', 0},   {"1 2", '.', 0}};
    for (const Case &c : bad)
        EXPECT_THROW(ParseDecimalText(QString::fromLatin1(c.text), QLatin1Char(c.separator)), EConvertError)
            << c.text;
}

TEST(GweTextHelpers, ParseYmdDateTextIgnoresTheSeparatorPositions)
{
    const QDate expected(2024, 2, 29);
    // The slash passed in need not match the text: even x and y are accepted at the fifth and
    // eighth places.
    for (const char *text : {"2024/02/29", "2024-02-29", "  2024.02.29 ", "2024x02y29"})
        EXPECT_EQ(ParseYmdDateText(QString::fromLatin1(text), u'/'), expected) << text;
    // A two-digit year shifts the columns, which puts a slash among the year's digits.
    for (const char *text : {"2023/02/29", "2024/02/30", "2024/13/01", "24/02/29", "2024/0a/29", ""})
        EXPECT_THROW(ParseYmdDateText(QString::fromLatin1(text), u'/'), EConvertError) << text;
}

} // namespace
