/*
 * Runs AdvFormat, FormatB and AdvFormatBuf on tables of formats and arguments and compares the
 * exact text, error message or returned length. The result depends on the process-wide
 * TFormatSettings as well as on the arguments, so the fixture puts back the defaults around each
 * test, and a test that needs other separators or currency layouts calls SetCurrent before it
 * formats. The checks in the loops are not fatal, so a wrong text in one row does not hide the
 * later rows.
 */
#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"

#include <QDate>
#include <gtest/gtest.h>

#include <limits>

namespace {

// The default settings put this no-break space between groups of thousands; a plain space in an
// expected text would not match.
const QString kNbsp = QString(QChar(0x00A0));

// Every test starts from the default (Hungarian) settings and leaves them so.
class FormatTest : public ::testing::Test
{
protected:
    void SetUp() override { TFormatSettings::SetCurrent(TFormatSettings()); }
    void TearDown() override { TFormatSettings::SetCurrent(TFormatSettings()); }
};

struct NoArgCase
{
    const char *format;
    const char *expected;
};

// Without arguments the directives are not read, so %s raises nothing and %% stays two characters;
// with the argument 5, "%d%%" gives "5%".
TEST_F(FormatTest, WithoutArgumentsOnlyLowerCaseBIsALineBreak)
{
    const NoArgCase cases[] = {
        {"a%bb", "a\r\nb"},
        {"a%Bb", "a%Bb"},
        {"100%%", "100%%"},
        {"%s and %d", "%s and %d"},
        {"%b%b", "\r\n\r\n"},
        {"ends with %", "ends with %"},
        {"", ""},
    };
    for (const NoArgCase &c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(AdvFormat(QString::fromUtf8(c.format)), QString::fromUtf8(c.expected));
        // An empty list counts as no arguments, not as arguments that ran out, which would raise
        // the error of noArgument.
        EXPECT_EQ(AdvFormat(QString::fromUtf8(c.format), QVariantList()), QString::fromUtf8(c.expected));
        EXPECT_EQ(FormatB(QString::fromUtf8(c.format)), QString::fromUtf8(c.expected));
    }
}

struct DirectiveCase
{
    const char *format;
    // The type in the QVariant matters as much as the value: -1 under %u is 4294967295 as an int
    // but 18446744073709551615 as a qint64.
    QVariantList args;
    QString expected;
};

// The address is made up; it may be printed but not read through.
void *fakePointer(quintptr value)
{
    return reinterpret_cast<void *>(value);
}

// What the precision means depends on the letter. For %d it is the least number of digits, sign
// not counted: -42 under %.4d is -0042, while %.17d ignores it and writes 7. For %s it is the most
// characters kept. For %f it is the decimals, two by default and two again for %.19f. For %e and
// %g it counts significant digits, so -0.00123456 under %.3e is -1,23E-003.
TEST_F(FormatTest, DirectiveTable)
{
    // An index also sets where later directives go on: in "%2:s %0:s %s" the last one takes
    // argument 1, so a, b, c give "c a b". A star takes its number from the list ahead of the
    // value: "%*d|" with 5 and 42 pads to five places. Halves round away from zero (0.125 gives
    // 0,13), and a value that rounds to zero loses its minus. A directive cut off by the end of
    // the format ends the output without an error.
    const DirectiveCase cases[] = {
        // line breaks and percent
        {"%s%b%s", {QStringLiteral("one"), QStringLiteral("two")}, QStringLiteral("one\r\ntwo")},
        {"%s%B%s", {QStringLiteral("one"), QStringLiteral("two")}, QStringLiteral("one\r\ntwo")},
        {"%d%%", {5}, QStringLiteral("5%")},
        // integers
        {"%d", {-42}, QStringLiteral("-42")},
        {"%.4d", {-42}, QStringLiteral("-0042")},
        {"%.4d", {123456}, QStringLiteral("123456")},
        {"%.17d", {7}, QStringLiteral("7")},
        {"%D", {7}, QStringLiteral("7")},
        {"%d", {qint64(9000000000LL)}, QStringLiteral("9000000000")},
        {"%d", {std::numeric_limits<quint64>::max()}, QStringLiteral("18446744073709551615")},
        {"%d", {4000000000u}, QStringLiteral("4000000000")},
        {"%u", {-1}, QStringLiteral("4294967295")},
        {"%u", {qint64(-1)}, QStringLiteral("18446744073709551615")},
        {"%x", {255}, QStringLiteral("FF")},
        {"%X", {-1}, QStringLiteral("FFFFFFFF")},
        {"%x", {qint64(-1)}, QStringLiteral("FFFFFFFFFFFFFFFF")},
        {"%.4x", {255}, QStringLiteral("00FF")},
        // pointers: eight digits at least, a 64-bit address is not cut
        {"%p", {QVariant::fromValue(fakePointer(0xBEEF))}, QStringLiteral("0000BEEF")},
        {"%p", {QVariant::fromValue(nullptr)}, QStringLiteral("00000000")},
        {"%p", {QVariant::fromValue(fakePointer(quintptr(0x12345678ABCULL)))}, QStringLiteral("12345678ABC")},
        // texts
        {"%-6s|", {QStringLiteral("ab")}, QStringLiteral("ab    |")},
        {"%6s|", {QStringLiteral("ab")}, QStringLiteral("    ab|")},
        {"%1s", {QStringLiteral("longer")}, QStringLiteral("longer")},
        {"%.2s", {QStringLiteral("abcdef")}, QStringLiteral("ab")},
        {"%s", {QByteArray("\xc3\xa9v")}, QStringLiteral("év")},
        {"%s", {QVariant::fromValue('A')}, QStringLiteral("A")},
        {"[%3s]", {QVariant()}, QStringLiteral("[   ]")},
        // a day or a moment reads as the user's dates do, the time only where there is one
        {"%s", {QDate(2024, 2, 29)}, QStringLiteral("2024.02.29.")},
        {"%s", {QDateTime(QDate(2027, 1, 20), QTime(0, 0))}, QStringLiteral("2027.01.20.")},
        {"%s", {QDateTime(QDate(2027, 1, 20), QTime(9, 5, 7))}, QStringLiteral("2027.01.20. 9:05:07")},
        {"[%s]", {QDateTime()}, QStringLiteral("[]")},
        // index, '*'
        {"%1:s %0:s", {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("b a")},
        {"%2:s %0:s %s", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         QStringLiteral("c a b")},
        {"%1:s %s", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, QStringLiteral("b c")},
        {"%*d|", {5, 42}, QStringLiteral("   42|")},
        {"%-*d|", {4, 42}, QStringLiteral("42  |")},
        {"%.*s", {qsizetype(3), QStringLiteral("abcdef")}, QStringLiteral("abc")},
        {"%*:s", {2, QStringLiteral("x"), QStringLiteral("y")}, QStringLiteral("y")},
        {"%*d", {QStringLiteral("not a number"), 7}, QStringLiteral("7")},
        {"%0:-5d|%1:3d", {1, 2}, QStringLiteral("1    |  2")},
        // floating values with the Hungarian defaults
        {"%f", {2.5}, QStringLiteral("2,50")},
        {"%.0f", {2.5}, QStringLiteral("3")},
        {"%.2f", {0.125}, QStringLiteral("0,13")},
        {"%.1f", {-0.04}, QStringLiteral("0,0")},
        {"%.19f", {1.5}, QStringLiteral("1,50")},
        {"%8.1f|", {-3.14159}, QStringLiteral("    -3,1|")},
        {"%f", {float(0.5)}, QStringLiteral("0,50")},
        {"%n", {1234567.891}, QStringLiteral("1") + kNbsp + "234" + kNbsp + "567,89"},
        {"%.0n", {-1234.0}, QStringLiteral("-1") + kNbsp + "234"},
        {"%n", {999.999}, QStringLiteral("1") + kNbsp + "000,00"},
        {"%m", {2.5}, QStringLiteral("2,50 Ft")},
        {"%.0m", {-1234.4}, QStringLiteral("-1") + kNbsp + "234 Ft"},
        {"%e", {1000.0}, QStringLiteral("1,00000000000000E+003")},
        {"%.3e", {-0.00123456}, QStringLiteral("-1,23E-003")},
        {"%.1e", {0.0}, QStringLiteral("0E+000")},
        {"%g", {0.5}, QStringLiteral("0,5")},
        {"%g", {123456.0}, QStringLiteral("123456")},
        {"%g", {0.0001}, QStringLiteral("0,0001")},
        {"%g", {0.00001}, QStringLiteral("1E-005")},
        {"%g", {1e20}, QStringLiteral("1E020")},
        {"%.3g", {1234.0}, QStringLiteral("1,23E003")},
        {"%g", {0.0}, QStringLiteral("0")},
        {"%f", {std::numeric_limits<double>::infinity()}, QStringLiteral("INF")},
        // stopping
        {"abc%", {1}, QStringLiteral("abc")},
        {"ab%5.2", {1}, QStringLiteral("ab")},
        {"ab%1:", {1}, QStringLiteral("ab")},
    };
    for (const DirectiveCase &c : cases) {
        SCOPED_TRACE(c.format);
        try {
            EXPECT_EQ(AdvFormat(QString::fromUtf8(c.format), c.args), c.expected);
        } catch (const Exception &e) {
            ADD_FAILURE() << "raised " << e.what();
        }
    }
}

struct ErrorCase
{
    QString format;
    QVariantList args;
    QString message;
};

// One arg call puts the directive in without scanning it again, so a directive such as %1:% comes
// out unchanged.
QString invalid(const QString &directive)
{
    return QStringLiteral("Format '%1' invalid or incompatible with argument").arg(directive);
}

// Also raised for a star: in "%-*.*s" the single argument goes to the width, and nothing is left
// for the precision.
QString noArgument(const QString &directive)
{
    return QStringLiteral("No argument for format '%1'").arg(directive);
}

// Arguments are not converted to suit the letter: 5 fails under %s and %f, "5" and 2.0 fail under
// %d, and a bool fails under both %s and %d. An invalid QVariant is an empty text for %s, as the
// directive table shows, but an error for %d.
TEST_F(FormatTest, ErrorsNameTheDirective)
{
    // With the percent sign these make exactly 31 characters, so the message loses the rest of the
    // directive. With 29 zeros the first half of the emoji would be character 31; the whole pair
    // is left out and 30 characters remain.
    const QString zeros30(30, QLatin1Char('0'));
    const ErrorCase cases[] = {
        {"%5b", {1}, invalid("%5b")},
        {"%d and %d", {1}, noArgument("%d")},
        {"x %3:d", {1}, noArgument("%3:d")},
        {"%-*.*s", {1}, noArgument("%-*.*s")},
        {"%s", {5}, invalid("%s")},
        {"%d", {QStringLiteral("5")}, invalid("%d")},
        {"%f", {5}, invalid("%f")},
        {"%m", {qint64(5)}, invalid("%m")},
        {"%d", {2.0}, invalid("%d")},
        {"%p", {5}, invalid("%p")},
        {"%s", {true}, invalid("%s")},
        {"%d", {true}, invalid("%d")},
        {"%s", {QChar('x')}, invalid("%s")},
        {"%d", {QVariant()}, invalid("%d")},
        {"%y", {1}, invalid("%y")},
        {"%1:%", {1, 2}, invalid("%1:%")},
        // at most 31 characters of the directive, never half a character
        {"%" + zeros30 + "0d", {QStringLiteral("x")}, invalid("%" + zeros30)},
        {"%" + zeros30.left(29) + QString::fromUtf8("\xF0\x9F\x98\x80"), {1},
         invalid("%" + zeros30.left(29))},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        try {
            AdvFormat(c.format, c.args);
            ADD_FAILURE() << "no error raised";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_STREQ(e.ClassName(), "EConvertError");
        }
    }
}

TEST_F(FormatTest, CurrencyIgnoresTheLocaleCurrencyDecimals)
{
    TFormatSettings fs;
    // %m still writes two decimals; a precision in the directive, as in %.0m, is what changes
    // them.
    fs.CurrencyDecimals = 0;
    TFormatSettings::SetCurrent(fs);
    EXPECT_EQ(AdvFormat("%m", {2.5}), QStringLiteral("2,50 Ft"));
}

struct SettingsCase
{
    quint8 currencyFormat;
    // Chooses the layout of negative values, 0 to 15; 0, 4, 14 and 15 write brackets instead of a
    // minus.
    quint8 negCurrFormat;
    double value;
    const char *expected;
};

TEST_F(FormatTest, SeparatorsAndCurrencyLayoutsFollowTheProcessSettings)
{
    TFormatSettings fs;
    fs.DecimalSeparator = QLatin1Char('.');
    fs.ThousandSeparator = QLatin1Char(',');
    fs.CurrencyString = QStringLiteral("$");
    const SettingsCase cases[] = {
        {0, 0, 1234.5, "$1,234.50"},    {1, 0, 1.0, "1.00$"},        {2, 0, 1.0, "$ 1.00"},
        {3, 0, 1.0, "1.00 $"},          {0, 0, -1.0, "($1.00)"},     {0, 1, -1.0, "-$1.00"},
        {0, 2, -1.0, "$-1.00"},         {0, 3, -1.0, "$1.00-"},      {0, 4, -1.0, "(1.00$)"},
        {0, 5, -1.0, "-1.00$"},         {0, 6, -1.0, "1.00-$"},      {0, 7, -1.0, "1.00$-"},
        {0, 8, -1.0, "-1.00 $"},        {0, 9, -1.0, "-$ 1.00"},     {0, 10, -1.0, "1.00 $-"},
        {0, 11, -1.0, "$ 1.00-"},       {0, 12, -1.0, "$ -1.00"},    {0, 13, -1.0, "1.00- $"},
        {0, 14, -1.0, "($ 1.00)"},      {0, 15, -1.0, "(1.00 $)"},
    };
    for (const SettingsCase &c : cases) {
        SCOPED_TRACE(c.expected);
        fs.CurrencyFormat = c.currencyFormat;
        fs.NegCurrFormat = c.negCurrFormat;
        TFormatSettings::SetCurrent(fs);
        EXPECT_EQ(AdvFormat("%m", {c.value}), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(AdvFormat("%n|%f|%g", {1234567.5, 1234567.5, 1234567.5}),
              QStringLiteral("1,234,567.50|1234567.50|1234567.5"));

    // A null QChar as the separator turns grouping off rather than putting a character between the
    // digits.
    fs.ThousandSeparator = QChar();
    TFormatSettings::SetCurrent(fs);
    EXPECT_EQ(AdvFormat("%n", {1234567.5}), QStringLiteral("1234567.50"));
}

TEST_F(FormatTest, LongOutputsComeBackWhole)
{
    const QString big(40000, QLatin1Char('x'));
    EXPECT_EQ(AdvFormat("[%s]", {big}), "[" + big + "]");
    EXPECT_EQ(AdvFormat(big + "%d", {7}), big + "7");
    EXPECT_EQ(FormatB("%s", {QString(16384, QLatin1Char('y'))}).size(), 16384);
}

TEST_F(FormatTest, BufferNeverTakesMoreThanItsRoom)
{
    const QString format = QStringLiteral("abc%d%b");
    QChar buffer[16];
    // The filler makes a write past the allowed room visible.
    std::fill(std::begin(buffer), std::end(buffer), QLatin1Char('#'));

    // The whole text would be abc12345 and a line break, ten characters; it is cut at five, and
    // the number returned is what was written. The # still in sixth place also shows that no
    // terminating zero is added.
    EXPECT_EQ(AdvFormatBuf(buffer, 5, format.constData(), format.size(), {12345}), 5);
    EXPECT_EQ(QString(buffer, 6), QStringLiteral("abc12#"));

    EXPECT_EQ(AdvFormatBuf(buffer, 16, format.constData(), format.size(), {1}), 6);
    EXPECT_EQ(QString(buffer, 6), QStringLiteral("abc1\r\n"));

    // the length given, not the terminating zero, ends the format
    EXPECT_EQ(AdvFormatBuf(buffer, 16, format.constData(), 3, {1}), 3);
}

} // namespace
