/*
 * Checks conversions between texts, numbers, dates, variants and version strings, mostly through
 * tables that hold an input and its expected result. Many date routines read the process-wide
 * TFormatSettings, so the fixture sets the defaults before and after each test, and a test may put
 * its own settings in between. The cases dwell on the edges: blank or null input, positions
 * outside the text, impossible dates. They also fix which routines fall back to a default and
 * which raise EConvertError.
 */
#include "base/conversions.h"
#include "base/clock.h"
#include "base/datetext.h"
#include "base/exception.h"
#include "base/formatsettings.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Resetting on both sides keeps tests independent: one does not see settings left by others, and
// leaves none of its own, even if an ASSERT ends it early.
class ConversionsTest : public ::testing::Test
{
protected:
    void SetUp() override { TFormatSettings::SetCurrent(TFormatSettings()); }
    void TearDown() override { TFormatSettings::SetCurrent(TFormatSettings()); }
};

TEST_F(ConversionsTest, FlagsAndSmallTexts)
{
    EXPECT_EQ(BoolToYFlag(true), QStringLiteral("Y"));
    EXPECT_EQ(BoolToYFlag(false), QString());
    EXPECT_EQ(BoolToLowerYFlag(true), QStringLiteral("y"));
    EXPECT_EQ(RegisteredMark(true), QStringLiteral("(R)"));
    EXPECT_EQ(RegisteredMark(false), QString());
    EXPECT_EQ(IfThenStr(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
    // The result is never empty: with true the text is trimmed first, and if nothing is left a
    // single blank is returned.
    EXPECT_EQ(NonEmptyStr(QStringLiteral("  "), true), QStringLiteral(" "));
    EXPECT_EQ(NonEmptyStr(QStringLiteral(" x "), true), QStringLiteral("x"));
    EXPECT_EQ(NonEmptyStr(QStringLiteral(" x "), false), QStringLiteral(" x "));
    EXPECT_EQ(NonEmptyStr(QString(), false), QStringLiteral(" "));
    // With true a zero is replaced by -1; with false it is passed through.
    EXPECT_EQ(NonZeroFloat(0, true), -1);
    EXPECT_EQ(NonZeroFloat(0, false), 0);
    EXPECT_EQ(NonZeroFloat(2.5, true), 2.5);
    EXPECT_EQ(NonZeroInt(0, true), -1);
    EXPECT_EQ(NonZeroInt(3, true), 3);
    // Empty text does not count as digits, so a true answer means that there is at least one.
    EXPECT_FALSE(IsAllDigits(QString()));
    EXPECT_TRUE(IsAllDigits(QStringLiteral("0123")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("12 3")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("-1")));
    EXPECT_EQ(FirstCharUpper(QStringLiteral("abc"), QLatin1Char('x')), QLatin1Char('A'));
    EXPECT_EQ(FirstCharUpper(QString(), QLatin1Char('x')), QLatin1Char('X'));
    // Only plain letters are raised; the accented one comes back as it was.
    EXPECT_EQ(FirstCharUpper(QStringLiteral("ábc"), QLatin1Char('x')), QChar(0xE1));
    // Positions count from 1 and case is ignored. Position 0 and positions behind the end give
    // false.
    EXPECT_TRUE(CharAtIs(QStringLiteral("abc"), 2, QLatin1Char('B')));
    EXPECT_FALSE(CharAtIs(QStringLiteral("abc"), 4, QLatin1Char('c')));
    EXPECT_FALSE(CharAtIs(QStringLiteral("abc"), 0, QLatin1Char('a')));
    EXPECT_EQ(LeftChars(QStringLiteral("abc"), 2), QStringLiteral("ab"));
    EXPECT_EQ(LeftChars(QStringLiteral("abc"), 9), QStringLiteral("abc"));
    EXPECT_EQ(TwoDigits(7), QStringLiteral("07"));
    EXPECT_EQ(TwoDigits(12), QStringLiteral("12"));
    EXPECT_EQ(PadLeftZeros(QStringLiteral("42"), 5), QStringLiteral("00042"));
    // Empty text stays empty instead of turning into five zeros.
    EXPECT_EQ(PadLeftZeros(QString(), 5), QString());
    // The outer blanks go first, then just one separator: " a;; " becomes "a;;" and then "a;".
    EXPECT_EQ(TrimTrailingChar(QStringLiteral(" a;; "), QLatin1Char(';')), QStringLiteral("a;"));
    EXPECT_EQ(TrimTrailingChar(QStringLiteral("a"), QLatin1Char(';')), QStringLiteral("a"));
    // Each of the four lines gets its line end, the empty and the last one too.
    EXPECT_EQ(JoinFourLines("a", "b", "", "d"), QStringLiteral("a\r\nb\r\n\r\nd\r\n"));
    // Of equal entries the first index is returned; -1 means not found, and case matters.
    EXPECT_EQ(IndexOfString(QStringLiteral("b"), {"a", "b", "b"}), 1);
    EXPECT_EQ(IndexOfString(QStringLiteral("B"), {"a", "b"}), -1);
}

TEST_F(ConversionsTest, WidthsAndMasks)
{
    struct FixCase
    {
        const char *text;
        QChar fill;
        int width;
        bool padLeft;
        const char *expected;
    };
    // The flag picks the side for both filling and cutting. With true the right end is kept, so
    // "ABCDEF" at width 4 gives "CDEF" and "AB" gives "00AB"; with false the left end is kept.
    const FixCase fixes[] = {
        {"ABCDEF", QLatin1Char(' '), 4, true, "CDEF"}, {"ABCDEF", QLatin1Char(' '), 4, false, "ABCD"},
        {"AB", QLatin1Char('0'), 4, true, "00AB"},     {"AB", QLatin1Char('.'), 4, false, "AB.."},
        {"AB", QLatin1Char('0'), 0, true, ""},
    };
    for (const FixCase &c : fixes) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FixWidth(QString::fromUtf8(c.text), c.fill, c.width, c.padLeft), QString::fromUtf8(c.expected));
    }

    struct InsertCase
    {
        const char *text;
        int n;
        const char *expected;
    };
    // The width includes the mark itself: with 4, characters 4 and 8 of the result are marks,
    // which leaves groups of three. Text shorter than the width gets none, and a width of 1 puts
    // the marks together at the front.
    const InsertCase inserts[] = {
        {"12345678", 4, "123-456-78"}, {"1234", 2, "1-2-3-4"}, {"123", 4, "123"}, {"", 3, ""}, {"12", 1, "--12"},
    };
    for (const InsertCase &c : inserts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InsertEvery(QLatin1Char('-'), QString::fromUtf8(c.text), c.n), QString::fromUtf8(c.expected));
    }

    // The pattern is counted from the end, so the last character is always hidden: six characters
    // lose b, d and f, five lose a, c and e.
    EXPECT_EQ(MaskAlternateChars(QStringLiteral("abcdef"), true), QStringLiteral("a#c#e#"));
    EXPECT_EQ(MaskAlternateChars(QStringLiteral("abcde"), true), QStringLiteral("#b#d#"));
    EXPECT_EQ(MaskAlternateChars(QStringLiteral("abcdef"), false), QStringLiteral("abcdef"));

    // The separator appears only if both sides hold more than blanks. A side that is returned
    // alone keeps its own blanks.
    EXPECT_EQ(JoinNonEmpty(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(", ")), QStringLiteral("a, b"));
    EXPECT_EQ(JoinNonEmpty(QStringLiteral(" a "), QStringLiteral("  "), QStringLiteral(", ")), QStringLiteral(" a "));
    EXPECT_EQ(JoinNonEmpty(QString(), QStringLiteral("b "), QStringLiteral(", ")), QStringLiteral("b "));
    EXPECT_EQ(JoinNonEmpty(QStringLiteral(" "), QString(), QStringLiteral(", ")), QString());
}

TEST_F(ConversionsTest, Splitting)
{
    struct SplitCase
    {
        const char *text;
        const char *separator;
        QStringList expected;
    };
    // A separator ends an item, so one at the end adds no empty item, while one at the start or a
    // doubled one does. Empty text gives an empty list, and the separator may be longer than one
    // character.
    const SplitCase cases[] = {
        {"a;b;;c", ";", {"a", "b", "", "c"}},
        {"a;b;", ";", {"a", "b"}},
        {";a", ";", {"", "a"}},
        {"", ";", {}},
        {"a<>b<><>c", "<>", {"a", "b", "", "c"}},
        {"abc", ";", {"abc"}},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.text);
        // The old entry must disappear, which shows that the list is cleared before it is filled.
        QStringList list{QStringLiteral("old")};
        SplitToStrings(QString::fromUtf8(c.text), &list, QString::fromUtf8(c.separator));
        EXPECT_EQ(list, c.expected);
        EXPECT_EQ(SplitToNewList(QString::fromUtf8(c.text), QString::fromUtf8(c.separator)), c.expected);
    }
    // A null list is accepted and nothing is done.
    SplitToStrings(QStringLiteral("a;b"), nullptr, QStringLiteral(";"));
}

TEST_F(ConversionsTest, IntegersFromText)
{
    // Blank text is 0 in either mode. The flag only decides about text that is no number: true
    // gives 0, false raises EConvertError.
    EXPECT_EQ(StrToIntSafe(QStringLiteral("  "), false), 0);
    EXPECT_EQ(StrToIntSafe(QStringLiteral("-12"), false), -12);
    EXPECT_EQ(StrToIntSafe(QStringLiteral("12x"), true), 0);
    try {
        StrToIntSafe(QStringLiteral("12x"), false);
        ADD_FAILURE() << "no error raised";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'12x' is not a valid integer value"));
    }
}

TEST_F(ConversionsTest, BytesAndCodePages)
{
    EXPECT_EQ(HexDigit(9), QLatin1Char('9'));
    EXPECT_EQ(HexDigit(10), QLatin1Char('A'));
    EXPECT_EQ(HexDigit(15), QLatin1Char('F'));
    EXPECT_EQ(ByteToHex(0x0F), QStringLiteral("0F"));
    EXPECT_EQ(ByteToHex(0xE9), QStringLiteral("E9"));
    // Windows-1250: é = E9, ő = F5, Š = 8A; "=" itself stays
    EXPECT_EQ(EncodeHighBytes(QStringLiteral("Pé=ő Š")), QStringLiteral("P=E9==F5 =8A"));
    // Accented letters are reduced to their base letter; a character without one, such as the euro
    // sign, becomes a question mark.
    EXPECT_EQ(ToUsAscii(QStringLiteral("Árvíztűrő tükörfúrógép")), QStringLiteral("Arvizturo tukorfurogep"));
    EXPECT_EQ(ToUsAscii(QStringLiteral("a€b")), QStringLiteral("a?b"));

    const QString guid = NewGuidString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                    .match(guid)
                    .hasMatch())
        << guid.toStdString();
    EXPECT_NE(guid, NewGuidString());

    // The input holds the six characters of the escape, not the letter. The escape is decoded and
    // the u before each quote is dropped.
    EXPECT_EQ(DecodeServerText(QStringLiteral("[u'\\u00e9v', u'x']")), QStringLiteral("['év', 'x']"));
}

TEST_F(ConversionsTest, DatesToText)
{
    const QDateTime leapDay(QDate(2024, 2, 29), QTime(13, 5, 9));
    EXPECT_EQ(DateText(leapDay), QStringLiteral("2024.02.29."));
    EXPECT_EQ(DateText(QDateTime()), QString());
    // The zero day stands for "no date" and gives empty text, just like a null date.
    EXPECT_EQ(DateText(QDateTime(qiro::ZeroDay(), QTime(0, 0))), QString());
    EXPECT_EQ(DateTimeToIsoText(leapDay), QStringLiteral("2024-02-29 13:05:09"));
    // A null value gives a single blank here, while the early date in the next line gives empty
    // text; callers that test for emptiness must expect both.
    EXPECT_EQ(DateTimeToIsoText(QDateTime()), QStringLiteral(" "));
    EXPECT_EQ(DateTimeToIsoText(QDateTime(QDate(1899, 1, 1), QTime(0, 0))), QString());
    EXPECT_EQ(DateToIsoVariant(leapDay), QVariant(QStringLiteral("2024-02-29")));
    EXPECT_EQ(DateToIsoVariant(QDateTime()), QVariant(QString()));
    EXPECT_EQ(DateTimeToIsoVariant(leapDay), QVariant(QStringLiteral("2024-02-29 13:05:09")));

    // The country decides the order, month first for HU and day first for SK. The separator comes
    // from the current settings, and a zero month or day gives empty text.
    EXPECT_EQ(MonthDayText(3, 7, QStringLiteral("HU")), QStringLiteral("03.07"));
    EXPECT_EQ(MonthDayText(3, 7, QStringLiteral("SK")), QStringLiteral("07.03"));
    EXPECT_EQ(MonthDayText(0, 7, QStringLiteral("HU")), QString());
    EXPECT_EQ(MonthDayText(3, 0, QStringLiteral("HU")), QString());

    TFormatSettings fs;
    fs.ShortDateFormat = QStringLiteral("d/m/yy");
    fs.DateSeparator = QLatin1Char('-');
    TFormatSettings::SetCurrent(fs);
    // The slash in the format stands for the date separator, so a hyphen is written. Single
    // letters give numbers without a leading zero.
    EXPECT_EQ(DateText(leapDay), QStringLiteral("29-2-24"));
    EXPECT_EQ(MonthDayText(3, 7, QStringLiteral("HU")), QStringLiteral("03-07"));

    // The settings passed in are used, not the current ones set above. After hh the letters mm
    // mean minutes, and quoted text is copied as it is.
    EXPECT_EQ(qiro::FormatDateText(leapDay, QStringLiteral("yyyy. mmmm d., dddd hh:mm:ss.zzz 'at' h"), TFormatSettings()),
              QStringLiteral("2024. február 29., csütörtök 13:05:09.000 at 13"));
}

TEST_F(ConversionsTest, DatesFromText)
{
    struct YmdCase
    {
        const char *text;
        QDate expected;
    };
    // Exactly eight digits forming a real day are needed; anything else gives a null date. So does
    // 00010101, although it is a valid day.
    const YmdCase ymd[] = {
        {"00010101", QDate()},         {"20240229", QDate(2024, 2, 29)}, {"20230229", QDate()},
        {"2024XX01", QDate()},         {"19991231", QDate(1999, 12, 31)}, {"2024", QDate()},
    };
    for (const YmdCase &c : ymd) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(YyyymmddToDate(QString::fromUtf8(c.text)), c.expected);
    }

    // An empty format and a null separator fall back to the current settings.
    EXPECT_EQ(StrToDateFmt(QStringLiteral("2024.02.29."), QString(), QChar(), QString()), QDate(2024, 2, 29));
    EXPECT_EQ(StrToDateFmt(QStringLiteral("29/02/2024"), QStringLiteral("dd/mm/yyyy"), QLatin1Char('/'), QString()),
              QDate(2024, 2, 29));
    // The same day in another order: the format, not the text, says which number is the month.
    EXPECT_EQ(StrToDateFmt(QStringLiteral("02-29-2024"), QStringLiteral("mm-dd-yyyy"), QLatin1Char('-'), QString()),
              QDate(2024, 2, 29));
    try {
        StrToDateFmt(QStringLiteral("31/02/2024"), QStringLiteral("dd/mm/yyyy"), QLatin1Char('/'), QString());
        ADD_FAILURE() << "no error raised";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'31/02/2024' is not a valid date"));
    }

    const QDateTime dflt(QDate(2000, 1, 1), QTime(0, 0));
    // Seconds missing from the text are taken as 0.
    EXPECT_EQ(VarToDateFmt(QStringLiteral("29/02/2024 13:05"), QStringLiteral("dd/mm/yyyy"), QLatin1Char('/'),
                           QLatin1Char(':'), dflt),
              QDateTime(QDate(2024, 2, 29), QTime(13, 5)));
    // Text in another format gives the default, whereas StrToDateFmt above raises an error.
    EXPECT_EQ(VarToDateFmt(QStringLiteral("2024.02.29"), QStringLiteral("dd/mm/yyyy"), QLatin1Char('/'),
                           QLatin1Char(':'), dflt),
              dflt);
    EXPECT_EQ(VarToDateFmt(QString(), QStringLiteral("dd/mm/yyyy"), QLatin1Char('/'), QLatin1Char(':'), dflt), dflt);

    // a two-digit year falls within fifty years of now
    const QDate twoDigit = qiro::ScanDateText(QStringLiteral("24.02.29"), TFormatSettings());
    // Only the month and the distance from today are compared, since the century chosen depends on
    // the clock.
    EXPECT_EQ(twoDigit.month(), 2);
    EXPECT_LE(std::abs(twoDigit.year() - qiro::ClockToday().year()), 50);
}

TEST_F(ConversionsTest, VariantsOfResults)
{
    const QDateTime dflt(QDate(2000, 1, 1), QTime(0, 0));
    // Null, empty text and the number 0 all count as blank.
    EXPECT_TRUE(VarIsBlank(QVariant()));
    EXPECT_TRUE(VarIsBlank(QStringLiteral("")));
    EXPECT_TRUE(VarIsBlank(0));
    EXPECT_FALSE(VarIsBlank(QStringLiteral("x")));
    EXPECT_EQ(VarToStrDefault(QVariant(), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(VarToStrDefault(QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("x"));
    EXPECT_EQ(VarToIntDefault(QVariant(), 7), 7);
    EXPECT_EQ(VarToIntDefault(QStringLiteral("12"), 7), 12);
    EXPECT_EQ(VarToFloatDefault(QVariant(), 1.5), 1.5);
    EXPECT_EQ(VarToFloatDefault(2.25, 1.5), 2.25);
    EXPECT_TRUE(VarToBoolDefault(QVariant(), true));
    EXPECT_EQ(VarToDateTimeDefault(QVariant(), dflt), dflt);
    EXPECT_EQ(VarToDateTimeDefault(QDateTime(QDate(2024, 2, 29), QTime(1, 2)), dflt),
              QDateTime(QDate(2024, 2, 29), QTime(1, 2)));
    // A number counts days from 30 December 1899, with the time as a fraction: 45351 is 29
    // February 2024 and .5 is noon.
    EXPECT_EQ(VarToDateTimeDefault(45351.5, dflt), QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
    // Text is read in the current short date format or in ISO form with a T.
    EXPECT_EQ(VarToDateTimeDefault(QStringLiteral("2024.02.29. 13:05:09"), dflt),
              QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)));
    EXPECT_EQ(VarToDateTimeDefault(QStringLiteral("2024-02-29T13:05:09"), dflt),
              QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)));
    // The default is for null values; text that cannot be read raises an error instead.
    EXPECT_THROW(VarToDateTimeDefault(QStringLiteral("soon"), dflt), EConvertError);
}

// Two versions and whether v is greater than w. Equal versions are not greater.
struct VersionCase
{
    const char *v;
    const char *w;
    bool greater;
};

TEST_F(ConversionsTest, VersionIsGreater)
{
    // The parts are compared as numbers where possible, so 10 is above 9. For the fourth part "1a"
    // against "01" the texts decide, and "1" sorts after "0"; a missing fourth part sorts below
    // "0".
    const VersionCase cases[] = {
        {"2.1.0.10", "2.1.0.9", true},
        {"2.1.0.9", "2.1.0.10", false},
        {"2.10.0.0", "2.9.0.0", true},
        {"3.0.0.0", "2.99.99.99", true},
        {"2.99.99.99", "3.0.0.0", false},
        {"2.1.0.0", "2.1.0.0", false},
        {"2.1.3.0", "2.1.2.9", true},
        {"2.1.2.9", "2.1.3.0", false},
        // a fourth part that is missing or no number is compared as text
        {"3.972.02.1a", "3.972.02.01", true},
        {"2.1.0.0", "2.1.0", true},
        {"2.1.0", "2.1.0.0", false},
        // the later parts count only while the earlier ones are equal as texts,
        // so differently padded versions are never greater in either direction
        {"3.972.2.5", "3.972.02.01", false},
        {"3.972.02.01", "3.972.2.5", false},
        {"02.5.0.0", "2.4.0.0", false},
    };
    for (const VersionCase &c : cases) {
        SCOPED_TRACE(std::string(c.v) + " vs " + c.w);
        EXPECT_EQ(VersionIsGreater(QString::fromUtf8(c.v), QString::fromUtf8(c.w)), c.greater);
    }

    // The first three parts must be there and be numbers on both sides, or EConvertError is
    // raised; only the fourth is optional.
    const char *bad[][2] = {{"2.1", "2.1.0.0"}, {"2.1.0.0", "2"}, {"2.x.0.0", "2.1.0.0"}, {"2.1.0.0", "2.1.y.0"}};
    for (const auto &b : bad) {
        SCOPED_TRACE(std::string(b[0]) + " vs " + b[1]);
        EXPECT_THROW(VersionIsGreater(QString::fromUtf8(b[0]), QString::fromUtf8(b[1])), EConvertError);
    }
}

} // namespace
