/*
 * Pins down the amount helpers: Hungarian and Romanian amounts in words, money texts, display
 * formats, currency conversion, percentages and decimal checks. Tables of cases drive much of it,
 * and their loops stream the input into the failure text so that a broken row can be found. The
 * word and pattern tests call free functions and need no set-up. The AmountFormats tests run on a
 * shared fixture instead: a test that changes its `values` calls Install() before the function
 * that depends on them. Output arguments often start with a stale or opposite value, which catches
 * a function that leaves them untouched.
 */
#include "framework/amounts.h"

#include "base/exception.h"
#include "sessionvalues_fixture.h"

#include <gtest/gtest.h>

namespace {

using qiro::kWordsHungarian;
using qiro::kWordsRomanian;

// The words are UTF-8 literals, so the loops compare them through QString::fromUtf8. `negative` is
// the flag expected back from AmountToWords and is compared in the Hungarian loop.
struct WordsCase
{
    double amount;
    const char *words;
    bool negative;
};

TEST(AmountToWords, HungarianIntegerPart)
{
    // The fraction is cut off, not rounded: 1234.99 reads as 1234 and -15.7 as 15. The words carry
    // no minus; the sign comes back through the flag alone.
    const WordsCase cases[] = {
        {1, "egy", false},
        {12, "tizenkettő", false},
        {21, "huszonegy", false},
        {30, "harminc", false},
        {100, "egyszáz", false},
        {1000, "egyezer", false},
        {1100, "egyezer-egyszáz", false},
        {1234, "egyezer-kettőszázharmincnégy", false},
        {20500, "húszezerötszáz", false},
        {100000, "egyszázezer", false},
        {2000000, "kettőmillió", false},
        {1000000000000.0, "egybillió", false},
        {1234.99, "egyezer-kettőszázharmincnégy", false},
        {-15, "tizenöt", true},
        {-15.7, "tizenöt", true},
        // The integer part is 0 but the amount is not: no words, and the sign is cleared.
        {0.5, "", false},
        {999999999999999.0,
         "kilencszázkilencvenkilencbillió-kilencszázkilencvenkilencmilliárd-"
         "kilencszázkilencvenkilencmillió-kilencszázkilencvenkilencezer-kilencszázkilencvenkilenc",
         false},
    };
    for (const WordsCase &c : cases) {
        // The flag goes in as the opposite of what must come out and the text as "stale", so a row
        // passes only if both are written. For 0.5 the flag enters as true and has to leave as
        // false.
        bool negative = !c.negative;
        QString words = QStringLiteral("stale");
        AmountToWords(negative, kWordsHungarian, words, c.amount);
        EXPECT_EQ(words, QString::fromUtf8(c.words)) << c.amount;
        EXPECT_EQ(negative, c.negative) << c.amount;
    }
}

TEST(AmountToWords, HungarianZeroKeepsTheSign)
{
    // Both start values are tried because one alone could not tell a flag that is kept from a flag
    // that is set. An exact 0 differs here from 0.5, which gives no words and clears the flag.
    for (bool before : {false, true}) {
        bool negative = before;
        QString words;
        AmountToWords(negative, kWordsHungarian, words, 0);
        EXPECT_EQ(words, QStringLiteral("nulla"));
        EXPECT_EQ(negative, before);
    }
}

TEST(AmountToWords, MoreThanFifteenDigitsIsAnError)
{
    bool negative = false;
    QString words;
    // 1e15 is the smallest whole number with 16 digits; 999999999999999, one less, is still put
    // into words above. Both signs are tried because the limit is on the size of the amount.
    EXPECT_THROW(AmountToWords(negative, kWordsHungarian, words, 1e15), EConvertError);
    EXPECT_THROW(AmountToWords(negative, kWordsHungarian, words, -1e15), EConvertError);
}

TEST(AmountToWords, Romanian)
{
    // The comparison is exact, so the blanks at the ends of " zece " or "una mie " are part of the
    // result. Unlike in Hungarian, the minus is a word here, and -0.5 has none because its whole
    // part is read as plain zero.
    const WordsCase cases[] = {
        {0.5, "zero ", false},
        {-0.5, "zero ", false},
        {1, "unu", false},
        {10, " zece ", false},
        {11, "unsprezece", false},
        {60, "saizeci ", false},
        {100, "una sută ", false},
        {1000, "una mie ", false},
        {2021, "două mii douăzeci şi unu", false},
        {1000000, "un milion ", false},
        {2000000, "două milioane ", false},
        {21000000, "douăzeci şi unu milioane ", false},
        {1000000000, "un miliard ", false},
        {3000000000.0, "trei miliarde ", false},
        {-5, "minus cinci", false},
    };
    for (const WordsCase &c : cases) {
        bool negative = false;
        QString words;
        AmountToWords(negative, kWordsRomanian, words, c.amount);
        EXPECT_EQ(words, QString::fromUtf8(c.words)) << c.amount;
        EXPECT_FALSE(negative);
    }
}

TEST(AmountToWords, OtherLanguagesGiveNoWords)
{
    bool negative = false;
    QString words = QStringLiteral("stale");
    // For a language without words the two functions differ: AmountToWords empties the text, while
    // CentsToWords leaves what was there.
    AmountToWords(negative, 1, words, 12);
    EXPECT_TRUE(words.isEmpty());

    QString cents = QStringLiteral("stale");
    CentsToWords(1, cents, 12.34);
    EXPECT_EQ(cents, QStringLiteral("stale"));
}

TEST(CentsToWords, Hungarian)
{
    // The fraction alone is read, and without its sign: -3.25 gives the words for 25. A fraction
    // of zero empties the text. 12.20 is stored as 12.19999..., so cents that were cut off instead
    // of rounded could come out as 19.
    const WordsCase cases[] = {
        {12.05, "öt", false},
        {12.10, "tíz", false},
        {12.15, "tizenöt", false},
        {12.20, "húsz", false},
        {12.99, "kilencvenkilenc", false},
        {12.00, "", false},
        {-3.25, "huszonöt", false},
    };
    for (const WordsCase &c : cases) {
        QString words = QStringLiteral("stale");
        CentsToWords(kWordsHungarian, words, c.amount);
        EXPECT_EQ(words, QString::fromUtf8(c.words)) << c.amount;
    }
}

TEST(CentsToWords, Romanian)
{
    // The linking " si " depends on the whole part: 12.01 gives " si un", but 0.01 gives just
    // "un", as there is nothing before it to link to.
    const WordsCase cases[] = {
        {12.01, " si un", false},
        {12.07, " si sapte", false},
        // Tens are joined here as in the whole amount.
        {12.25, " si douăzeci şi cinci", false},
        {0.01, "un", false},
        {0.60, "saizeci ", false},
        {12.00, "", false},
    };
    for (const WordsCase &c : cases) {
        QString words = QStringLiteral("stale");
        CentsToWords(kWordsRomanian, words, c.amount);
        EXPECT_EQ(words, QString::fromUtf8(c.words)) << c.amount;
    }
}

TEST(WordTables, LookUpsAndUnmatchedCharacters)
{
    // A character without a word comes back between question marks instead of raising an error.
    // The tens word depends on the digit after it: a round 10 is "tíz", while 23 needs the joining
    // form "huszon", to which the word for 3 is added.
    EXPECT_EQ(HungarianDigitWord(QLatin1Char('2')), QStringLiteral("kettő"));
    EXPECT_EQ(HungarianDigitWord(QLatin1Char('x')), QStringLiteral("??x??"));
    EXPECT_EQ(HungarianTensWord(QLatin1Char('1'), QLatin1Char('0')), QStringLiteral("tíz"));
    EXPECT_EQ(HungarianTensWord(QLatin1Char('2'), QLatin1Char('3')), QStringLiteral("huszon"));
    EXPECT_EQ(HungarianTensWord(QLatin1Char('9'), QLatin1Char('0')), QStringLiteral("kilencven"));
    EXPECT_EQ(HungarianTensWord(QLatin1Char('0'), QLatin1Char('1')), QStringLiteral("??0??"));
    EXPECT_EQ(HungarianGroupWord(2), QStringLiteral("milliárd"));
    EXPECT_EQ(HungarianGroupWord(5), QString());
    // The accepted numbers end at 999; 1000 and -1 return an error text and do not throw. The
    // second argument picks the gender of a final one, "una" for true and "unu" for false. Twenty
    // is two words here, "două zeci", while the whole amounts above have it as one.
    EXPECT_EQ(RomanianHundredsToWords(1000, false), QStringLiteral("Incorecte valoare!"));
    EXPECT_EQ(RomanianHundredsToWords(-1, true), QStringLiteral("Incorecte valoare!"));
    EXPECT_EQ(RomanianHundredsToWords(21, true), QStringLiteral("două zeci şi una"));
    EXPECT_EQ(RomanianHundredsToWords(21, false), QStringLiteral("două zeci şi unu"));
    EXPECT_EQ(RomanianHundredsToWords(219, false), QStringLiteral("două sute nouasprezece"));
    EXPECT_EQ(RomanianHundredsToWords(0, false), QString());
}

using AmountFormats = qiro::test::SessionValuesFixture;

TEST_F(AmountFormats, MoneyTextsUseTheProgramSeparators)
{
    struct Case
    {
        int decimals;
        int homeDecimals;
        double value;
        const char *text;
    };
    // Places from 0 to 2 are used as given, and other values fall back on the home currency: 3
    // with 0 home decimals turns 12.5 into "13". Home decimals of 3 give two places here. Halves
    // round away from zero, so -1234.5 becomes "-1 235", and a carry can open a new group, as
    // 999.995 does.
    const Case cases[] = {
        {2, 2, 1234567.891, "1 234 567,89"},
        {2, 2, -1234567.891, "-1 234 567,89"},
        {0, 2, 1234.5, "1 235"},
        {0, 2, -1234.5, "-1 235"},
        {-1, 0, 1234.4, "1 234"},
        {-1, 3, 1234.4, "1 234,40"},
        {3, 0, 12.5, "13"},
        {2, 2, 0, "0,00"},
        {2, 2, 0.5, "0,50"},
        // 2.675 is 2.67499... in binary; users expect 2.68.
        {2, 2, 2.675, "2,68"},
        {2, 2, 999.995, "1 000,00"},
        // A negative value that rounds to nothing shows no sign.
        {2, 2, -0.001, "0,00"},
    };
    for (const Case &c : cases) {
        values.homeDecimals = c.homeDecimals;
        // Each row needs its own home decimals in force, so Install() has to come after the change
        // and before the formatting call.
        Install();
        EXPECT_EQ(FormatMoneyValue(c.decimals, c.value), QString::fromUtf8(c.text))
            << c.decimals << " " << c.value;
    }
    EXPECT_EQ(FormatMoney2Dec(-9876.5), QStringLiteral("-9 876,50"));
}

TEST_F(AmountFormats, DisplayFormatFollowsTheHomeCurrencyOutsideZeroToTwo)
{
    struct Case
    {
        int decimals;
        int homeDecimals;
        const char *format;
    };
    // The two sections are the positive and the negative form. Home decimals count only when the
    // first number is outside 0 to 2: 5 with 2 gives two places. Home decimals of 3 give no places
    // here, unlike in the money texts above.
    const Case cases[] = {
        {0, 2, ",##0;-,##0"},  {1, 2, ",##0.0;-,##0.0"},  {2, 0, ",##0.00;-,##0.00"},
        {-1, 3, ",##0;-,##0"}, {-1, 1, ",##0.0;-,##0.0"}, {5, 2, ",##0.00;-,##0.00"},
        {-1, 0, ",##0;-,##0"},
    };
    for (const Case &c : cases) {
        values.homeDecimals = c.homeDecimals;
        Install();
        EXPECT_EQ(AmountDisplayFormat(c.decimals), QLatin1String(c.format))
            << c.decimals << " " << c.homeDecimals;
    }
}

TEST_F(AmountFormats, ConversionsFollowTheInverseRateFlag)
{
    for (bool inverse : {false, true}) {
        values.inverseRate = inverse;
        Install();
        // With the flag off a home amount is divided by the rate, 100 / 4 = 25; with it on it is
        // multiplied, 100 * 4 = 400. ConvertFromCurrency does the reverse in both modes.
        // RateFromAmounts takes the currency amount first: 100 against 400 at home is 4, or 0.25
        // when inverse.
        EXPECT_DOUBLE_EQ(ConvertToCurrency(100, 4), inverse ? 400 : 25);
        EXPECT_DOUBLE_EQ(ConvertFromCurrency(100, 4), inverse ? 25 : 400);
        EXPECT_DOUBLE_EQ(RateFromAmounts(100, 400), inverse ? 0.25 : 4);
        // A zero rate or a zero amount gives 0 in both modes, so callers never get an infinity
        // from the division.
        EXPECT_EQ(ConvertToCurrency(100, 0), 0);
        EXPECT_EQ(ConvertFromCurrency(100, 0), 0);
        EXPECT_EQ(RateFromAmounts(0, 400), 0);
        EXPECT_EQ(RateFromAmounts(100, 0), 0);
    }
}

TEST_F(AmountFormats, PercentOfWholeRoundsToTwoDecimals)
{
    // The result is the first argument times the part over the whole: 100 * 1 / 3 = 33.33. The
    // half in 1 * 1 / 8 = 0.125 goes up to 0.13, and a whole of 0 gives 0.
    EXPECT_DOUBLE_EQ(PercentOfWhole(100, 1, 3), 33.33);
    EXPECT_DOUBLE_EQ(PercentOfWhole(100, 2, 3), 66.67);
    EXPECT_DOUBLE_EQ(PercentOfWhole(100, -2, 3), -66.67);
    EXPECT_DOUBLE_EQ(PercentOfWhole(1, 1, 8), 0.13);
    EXPECT_EQ(PercentOfWhole(100, 5, 0), 0);
}

TEST_F(AmountFormats, CheckDecimalPlaces)
{
    struct Case
    {
        int allowed;
        double value;
        bool ok;
    };
    // 0.1 + 0.2 is 0.30000000000000004 in binary and must still pass for two places, so the check
    // needs a tolerance, yet one small enough to refuse 0.00001. 1e20 is beyond a 64-bit integer,
    // so the check must not rest on such a conversion.
    const Case cases[] = {
        {2, 1.25, true},      {2, 1.255, false}, {0, 3, true},        {0, 3.5, false},
        {2, 0.1 + 0.2, true}, {3, -0.125, true}, {2, 0.00001, false}, {0, 1e20, true},
    };
    for (const Case &c : cases) {
        messages.clear();
        EXPECT_EQ(CheckDecimalPlaces(c.allowed, c.value), c.ok) << c.allowed << " " << c.value;
        // A refusal tells the user exactly once and a pass says nothing. The list is cleared for
        // each row, or the counts would add up.
        EXPECT_EQ(messages.size(), c.ok ? 0 : 1);
    }
    messages.clear();
    CheckDecimalPlaces(2, 1.125);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), QStringLiteral("A mennyiség tört része nem lehet 2 tizedesjegynél hosszabb"));
}

TEST(FormatFloatPattern, SectionsPlacesAndSeparators)
{
    struct Case
    {
        const char *pattern;
        double value;
        const char *text;
    };
    // In the pattern the comma asks for grouping and the point marks the decimals; the characters
    // written are the two arguments, here swapped. A 0 forces a digit and a # drops an idle one:
    // 42 in "0000" is "0042", 0.5 in "#.##" is ",5". Without a negative section a minus is put in
    // front.
    const Case cases[] = {
        {",##0.00;-,##0.00", 1234.5, "1.234,50"},
        {",##0.00;-,##0.00", -1234.5, "-1.234,50"},
        {"0.00", -1.5, "-1,50"},
        {"#,##0.0#", 1.5, "1,5"},
        {"#,##0.0#", 1.257, "1,26"},
        {"#.##", 0.5, ",5"},
        {"0000", 42, "0042"},
        {",##0", 1234567890, "1.234.567.890"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(
            qiro::FormatFloatPattern(QLatin1String(c.pattern), c.value, QLatin1Char(','), QLatin1Char('.')),
            QLatin1String(c.text))
            << c.pattern << " " << c.value;
    }
    // No thousand separator character: no grouping.
    EXPECT_EQ(qiro::FormatFloatPattern(QStringLiteral(",##0"), 1234, QLatin1Char('.'), QChar()),
              QStringLiteral("1234"));
}

} // namespace
