// The accounting helpers without a server: dates as "YYYY.MM.DD." texts, short-text
// conversions, rounding half to even, amount formats, the report editor's line helpers
// and codes, the dimension value statement, the description of an incompletely
// transferred document and the close-date rule.

#include "accounting/core/kmcalc.h"
#include "accounting/core/kmdimensionsql.h"
#include "accounting/core/kmdocumentdescription.h"
#include "accounting/core/kmglobals.h"
#include "accounting/core/kmtexthelpers.h"

#include "languagefilescope.h"

#include "base/clock.h"
#include "base/formatsettings.h"

#include <gtest/gtest.h>

namespace {

// Checks the accounting helpers mostly through tables of inputs and expected results, so a new
// edge case is usually one more row. Most of the functions depend on their arguments alone. The
// exceptions read state shared by the whole program: date texts follow the current format
// settings, which FormatScope changes and puts back, and the posting check texts must be loaded
// into the accounting globals before they are read. The document descriptions are built first
// without a language store and then with one, so the order within that test matters.
struct FormatScope
{
    // The old settings are copied before anything changes, and the new ones start from that copy,
    // so only the date format and the thousand separator differ while the scope lives.
    explicit FormatScope(const QString &shortDate, QChar thousands = QChar(0x00A0))
        : saved(TFormatSettings::Current())
    {
        TFormatSettings s = saved;
        s.ShortDateFormat = shortDate;
        s.ThousandSeparator = thousands;
        TFormatSettings::SetCurrent(s);
    }
    ~FormatScope() { TFormatSettings::SetCurrent(saved); }
    TFormatSettings saved;
};

TEST(KMDateTexts, DatesBecomeElevenCharacterTextsAndBack)
{
    const QDate today = qiro::ClockToday();
    EXPECT_EQ(KMDateToStr(QDate(today.year(), 3, 5)),
              QString::number(today.year()) + QStringLiteral(".03.05."));
    // A year below 1000 is padded with a zero, which keeps the length at eleven: eight digits and
    // three dots. A null date gives an empty text instead, and a time of day is dropped.
    EXPECT_EQ(KMDateToStr(QDate(987, 12, 1)), QStringLiteral("0987.12.01."));
    EXPECT_EQ(KMDateToStr(QDate()), QString());
    EXPECT_EQ(KMDateToStr(QDateTime(today, QTime(13, 5))).size(), 11);

    const FormatScope yearFirst(QStringLiteral("yyyy.mm.dd."));
    struct Case
    {
        const char *text;
        QDate expected;
    };
    // A text that is no real date gives a null date, not the nearest day: 29 February passes in
    // 2024, a leap year, but not in 2023. The blank mask, a thirteenth month and a letter among
    // the digits end the same way, while a time after the date is ignored.
    const Case cases[] = {
        {"2024.02.29.", QDate(2024, 2, 29)},
        {"2024.02.30.", QDate()},
        {"2023.02.29.", QDate()},
        {"   .  .  .", QDate()},
        {"", QDate()},
        {"2024.13.01.", QDate()},
        {"2024.1a.01.", QDate()},
        {"2024.03.05. 10:15", QDate(2024, 3, 5)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KMStrToDate(QString::fromLatin1(c.text)), c.expected) << c.text;
    // Every day of this year goes there and back.
    for (QDate d(today.year(), 1, 1); d.year() == today.year(); d = d.addDays(1))
        ASSERT_EQ(KMStrToDate(KMDateToStr(d)), d);

    // This scope opens inside the year-first one. They end in reverse order, so the year-first
    // settings come back first and the original ones last. With the day in front, "05.03.2024" is
    // 5 March.
    const FormatScope dayFirst(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(KMStrToDate(QStringLiteral("05.03.2024")), QDate(2024, 3, 5));
    EXPECT_EQ(KMStrToDate(QStringLiteral("30.02.2024")), QDate());
}

TEST(KMDateTexts, PartlyTypedDatesAreCompletedOnTheRight)
{
    struct Case
    {
        const char *text, *normalised, *first, *last;
    };
    // Missing digits are filled with zeros on the right, not the left: "24" becomes the year 2400
    // and the month "3" becomes 30. The result need not be a real date. A month of "0" turns into
    // 01, and an empty text gets the year 1997. The first and last day take only the year from the
    // completed text, so "2024.3" still gives 2024.01.01. and 2024.12.31.
    const Case cases[] = {
        {"24", "2400.01.01.", "2400.01.01.", "2400.12.31."},
        {"", "1997.01.01.", "1997.01.01.", "1997.12.31."},
        {"2", "2000.01.01.", "2000.01.01.", "2000.12.31."},
        {"202", "2020.01.01.", "2020.01.01.", "2020.12.31."},
        {"2024.0", "2024.01.01.", "2024.01.01.", "2024.12.31."},
        {"2024.3", "2024.30.01.", "2024.01.01.", "2024.12.31."},
        {"2024.03.1", "2024.03.10.", "2024.01.01.", "2024.12.31."},
        {"2024.11.27.", "2024.11.27.", "2024.01.01.", "2024.12.31."},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(KMNormalizeDateStr(text), QLatin1String(c.normalised)) << c.text;
        EXPECT_EQ(KMYearFirstDayStr(text), QLatin1String(c.first)) << c.text;
        EXPECT_EQ(KMYearLastDayStr(text), QLatin1String(c.last)) << c.text;
    }
    // Blanks, dots and colons, the fixed characters of a date and time mask, count as empty; a
    // single digit is enough to make the text not blank.
    EXPECT_TRUE(KMIsBlankDate(QStringLiteral(" . .:")));
    EXPECT_FALSE(KMIsBlankDate(QStringLiteral(" .1.")));
    const TKMShortDateParts parts = KMSplitShortDate(QStringLiteral("2024.03.05. 10:15"));
    EXPECT_EQ(QStringList({parts.year, parts.month, parts.day, parts.time}),
              QStringList({"2024", "03", "05", "10:15"}));
}

TEST(KMShortTexts, NumbersAndPaddingAndSeparators)
{
    // The second argument is the thousand separator, which is dropped before the comma is read as
    // the decimal sign. A text that is no number gives 0 and raises nothing, so a caller can't
    // tell it from a real zero.
    EXPECT_DOUBLE_EQ(KMShortStrToFloat(QStringLiteral("1 234,50"), u' '), 1234.5);
    EXPECT_DOUBLE_EQ(KMShortStrToFloat(QStringLiteral("1.234,50"), u'.'), 1234.5);
    EXPECT_DOUBLE_EQ(KMShortStrToFloat(QStringLiteral("abc")), 0.0);
    EXPECT_DOUBLE_EQ(KMShortStrToFloat(QString()), 0.0);
    // Blanks are dropped even between digits, so " 1 2 " is 12. A fraction is not cut to its whole
    // part: "1,5" gives 0.
    EXPECT_EQ(KMShortStrToInt(QStringLiteral(" 1 2 ")), 12);
    EXPECT_EQ(KMShortStrToInt(QStringLiteral("1,5")), 0);

    struct Pad
    {
        const char *text;
        int length;
        const char *expected;
    };
    // The result has exactly the given length: a short text is filled on the left, a long one
    // loses its end, so "12345" at 3 becomes "123" and not "345".
    for (const Pad &p : {Pad{"7", 3, "007"}, Pad{"12345", 3, "123"}, Pad{"123", 3, "123"}, Pad{"", 2, "00"}})
        EXPECT_EQ(KMPadLeft(QString::fromLatin1(p.text), p.length, u'0'), QLatin1String(p.expected))
            << p.text;

    struct Sep
    {
        const char *text;
        int n;
        const char *expected;
    };
    // The separator counts as one of the n characters: with 3, two characters and a dash repeat,
    // which makes "12-34-56", and with 4 the groups have three. No separator follows the last
    // group, and n = 0 returns the text as it is.
    for (const Sep &s : {Sep{"123456", 3, "12-34-56"}, Sep{"12345678", 4, "123-456-78"}, Sep{"12", 3, "12"},
                         Sep{"", 3, ""}, Sep{"abc", 0, "abc"}})
        EXPECT_EQ(InsertSeparatorEvery(u'-', QString::fromLatin1(s.text), s.n), QLatin1String(s.expected))
            << s.text;

    // The second argument is a set of characters, each removed wherever it stands, not a piece of
    // text to look for.
    EXPECT_EQ(KMDeleteChars(QStringLiteral("a-b.c-"), QStringLiteral("-.")), QStringLiteral("abc"));
    EXPECT_EQ(KMReplaceChar(QStringLiteral("a.b.c"), u'.', u','), QStringLiteral("a,b,c"));
    EXPECT_EQ(KMTrimShort(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(KMTrimLeftShort(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(KMTrimRightShort(QStringLiteral(" a  ")), QStringLiteral(" a"));
    EXPECT_EQ(StripChar(u'x', QStringLiteral("axbxc")), QStringLiteral("abc"));
}

TEST(KMCalc, RoundingGoesHalfToEven)
{
    struct Case
    {
        int n;
        const char *value, *expected;
    };
    // A negative n rounds to the left of the decimal point: at -2, 1250 is 12.5 hundreds, a tie
    // that goes to the even 12, while 1350 goes to 14. Anything past the half goes up, as 1251 and
    // 2.3451 show. The values are read from text to keep the ties exact, since a double can't hold
    // 2.345.
    const Case cases[] = {
        {-2, "1250", "1200"},   {-2, "1350", "1400"},  {-2, "1251", "1300"}, {0, "2.5", "2"},
        {0, "3.5", "4"},        {0, "-2.5", "-2"},     {0, "-3.5", "-4"},    {2, "2.345", "2.34"},
        {2, "2.355", "2.36"},   {2, "2.3451", "2.35"}, {2, "-0.005", "0"},   {1, "0.05", "0"},
        {3, "1.2345", "1.234"}, {10, "1.5", "1.5"},
    };
    for (const Case &c : cases) {
        const qiro::Decimal value = qiro::Decimal::FromString(QString::fromLatin1(c.value));
        EXPECT_EQ(KMRoundTo(c.n, value), qiro::Decimal::FromString(QString::fromLatin1(c.expected)))
            << c.n << " " << c.value;
    }
    EXPECT_DOUBLE_EQ(KMRoundTo(-2, 1250.0), 1200.0);
}

TEST(KMCalc, AmountFormats)
{
    // The parts before and after the semicolon are for positive and negative amounts. With no
    // decimals this format still ends in a point, unlike the grid format below.
    EXPECT_EQ(KMAmountFormatEx(false, QString(), 0), QStringLiteral(",##0.;-,##0."));
    EXPECT_EQ(KMAmountFormatEx(false, QString(), 3), QStringLiteral(",##0.000;-,##0.000"));
    EXPECT_EQ(KMAmountFormatEx(true, QStringLiteral("EUR"), 2), QStringLiteral(",##0.00 EUR;-,##0.00 EUR"));
    // With an empty currency name, the currency sign of the current format settings is used.
    EXPECT_EQ(KMAmountFormatEx(true, QString(), 2),
              QStringLiteral(",##0.00 %1;-,##0.00 %1").arg(TFormatSettings::Current().CurrencyString));
    // The grid shows at most two decimals here, even when three are asked for; with 0 the decimal
    // point goes as well.
    EXPECT_EQ(KMGridAmountFormat(3), QStringLiteral(",##0.00;-,##0.00"));
    EXPECT_EQ(KMGridAmountFormat(0), QStringLiteral(",##0;-,##0"));
    // A text that is nothing but the mask name is replaced even when the last argument is false.
    // Inside a longer text the name is replaced only when it is true. Case makes no difference.
    EXPECT_EQ(KMApplyReportCurrencyMask(QStringLiteral("GL_Currency_Short"), QStringLiteral("F"), false),
              QStringLiteral("F"));
    EXPECT_EQ(KMApplyReportCurrencyMask(QStringLiteral("x gl_currency_short y"), QStringLiteral("F"), true),
              QStringLiteral("x F y"));
    EXPECT_EQ(KMApplyReportCurrencyMask(QStringLiteral("x gl_currency_short y"), QStringLiteral("F"), false),
              QStringLiteral("x gl_currency_short y"));
}

TEST(KMCalc, LineHelpersAndCodes)
{
    QStringList lines = {QStringLiteral("select a"),   QStringLiteral("from t"),
                         QStringLiteral("-- where x"), QStringLiteral("Order by a"),
                         QStringLiteral("where b"),    QStringLiteral("order by b")};
    // The last matching line wins: both 3 and 5 begin with "order by" when case is ignored, and 5
    // is returned. No match, or an empty list, gives -1.
    EXPECT_EQ(KMFindOrderLine(lines), 5);
    EXPECT_EQ(KMFindLine(lines, QStringLiteral("FROM")), 1);
    EXPECT_EQ(KMFindLine(lines, QStringLiteral("group")), -1);
    EXPECT_EQ(KMFindOrderLine({}), -1);
    // The line after "from" is a comment and stays; the one after "where b" is replaced.
    KMReplaceLineAfterMatch(lines, QStringLiteral("FROM"), QStringLiteral("new"), 1);
    KMReplaceLineAfterMatch(lines, QStringLiteral("where b"), QStringLiteral("order by c"), 1);
    // The line written just above is now the last one, at index 5. The line after it would be 6,
    // so nothing is replaced and the list does not grow.
    KMReplaceLineAfterMatch(lines, QStringLiteral("order by c"), QStringLiteral("past the end"), 1);
    EXPECT_EQ(lines.at(2), QStringLiteral("-- where x"));
    EXPECT_EQ(lines.at(5), QStringLiteral("order by c"));
    EXPECT_EQ(lines.size(), 6);

    // Positions count from 1 and case is ignored, so 2 finds the "b". Positions 0 and 4 lie
    // outside the text and answer false.
    EXPECT_TRUE(KMCharAt(QStringLiteral("abc"), 2, u'B'));
    EXPECT_FALSE(KMCharAt(QStringLiteral("abc"), 4, u'c'));
    EXPECT_FALSE(KMCharAt(QStringLiteral("abc"), 0, u'a'));
    // Each code must survive the way to its character and back. An empty or unknown text reads as
    // 0, which is also a valid code.
    for (int code = 0; code <= 3; ++code)
        EXPECT_EQ(KMOperatorCode(QString(KMOperatorChar(code))), code);
    EXPECT_EQ(KMOperatorCode(QString()), 0);
    EXPECT_EQ(KMOperatorCode(QStringLiteral("?")), 0);
    for (int code = 0; code <= 2; ++code)
        EXPECT_EQ(KMSignCode(QString(KMSignChar(code))), code);
    EXPECT_EQ(KMSignCode(QString()), 0);
    struct Row
    {
        int index, count, expected;
    };
    // An index outside the rows moves to the nearest row: 10 of 4 gives 3, -1 gives 0. With no
    // rows there is nothing to focus, and the answer is -1.
    for (const Row &r : {Row{10, 4, 3}, Row{-1, 4, 0}, Row{2, 4, 2}, Row{0, 0, -1}})
        EXPECT_EQ(KMClampRowIndex(r.index, r.count), r.expected) << r.index << "/" << r.count;
}

TEST(KMCalc, LocalDepreciationMethods)
{
    const int year = qiro::ClockToday().year();
    const qiro::Decimal value(1000);
    struct Case
    {
        int method;
        QDate start, last, inUse;
        bool local;
        int expected;
    };
    // Method 1 gives the whole value whatever was written off before. Method 2 gives half of it,
    // 500 of 1000, or nothing, depending on the last write-off. Method 3 is not worked out here,
    // so the function returns false and the amount is not checked.
    const Case cases[] = {
        {1, QDate(year, 1, 1), QDate(year, 3, 1), QDate(year, 2, 1), true, 1000},
        // Already written off this year on a day after it was put into use: nothing more.
        {2, QDate(year, 1, 1), QDate(year, 3, 1), QDate(year, 2, 1), true, 0},
        // Written off only on the day it was put into use, or in an earlier year: half.
        {2, QDate(year, 1, 1), QDate(year, 2, 1), QDate(year, 2, 1), true, 500},
        {2, QDate(year, 1, 1), QDate(year - 1, 12, 31), QDate(year - 1, 2, 1), true, 500},
        {3, QDate(year, 1, 1), QDate(), QDate(), false, 0},
    };
    for (const Case &c : cases) {
        // Starts at a value that no case expects, so an expected 0 proves that the function wrote
        // it.
        qiro::Decimal amount(-1);
        EXPECT_EQ(KMLocalDepreciation(c.method, c.start, c.last, c.inUse, value, amount), c.local)
            << c.method;
        if (c.local) {
            EXPECT_EQ(amount, qiro::Decimal(c.expected)) << c.method;
        }
    }
}

TEST(KMDimensionSql, TheStatementHoldsOnlyPlainNamesAndWholeNumbers)
{
    TDimenzioLeiroRec accounts;
    accounts.TN = QStringLiteral("FOKONYVI_KARTON");
    accounts.IO = accounts.ON1 = QStringLiteral("FKV_SZAMLASZAM");
    accounts.ON2 = QStringLiteral("FKV_MEGNEVEZES");
    accounts.IT = accounts.OT1 = accounts.OT2 = u'C';
    QString sql;
    // This record names no filter table, so the row list is not used: even a text that is no list
    // of numbers is accepted, and none of it reaches the statement. The year limits the rows
    // instead.
    ASSERT_TRUE(KMBuildDimensionValueSql(accounts, 2031, QStringLiteral("1, 2; drop table x"), sql));
    EXPECT_EQ(sql, QStringLiteral(
                       "select distinct  rtrim(FKV_SZAMLASZAM) as id,rtrim(FKV_SZAMLASZAM) as o1,"
                       "rtrim(FKV_MEGNEVEZES) as o2 from FOKONYVI_KARTON where FKV_ERVENYESSEGIEV = 2031  "
                       "order by nlssort(o1,'nls_sort=HUNGARIAN')"));

    TDimenzioLeiroRec partners;
    partners.TN = QStringLiteral("KONYVELESI_CIMEK");
    partners.IO = partners.ON1 = QStringLiteral("KNYVCIM_ID");
    partners.ON2 = QStringLiteral("KNYVCIM_NEV");
    partners.IT = partners.OT1 = u'N';
    partners.OT2 = u'C';
    partners.WT = QStringLiteral("fkv_forgalom");
    partners.WO = QStringLiteral("DIM_3");
    // With a filter table the row list replaces the year as the limit. Blanks around the numbers
    // are accepted. The type "N" turns a column into text with to_char where "C" trims it, and the
    // order clause converts as well.
    ASSERT_TRUE(KMBuildDimensionValueSql(partners, 2031, QStringLiteral(" 12,13 "), sql));
    EXPECT_EQ(sql, QStringLiteral(
                       "select distinct  to_char(KNYVCIM_ID) as id,to_char(KNYVCIM_ID) as o1,"
                       "rtrim(KNYVCIM_NEV) as o2 from KONYVELESI_CIMEK, fkv_forgalom where DIM_3 = "
                       "KNYVCIM_ID  and fkv_id  in ( 12, 13 ) and kont_status = 'K'  and ki_javit is null "
                       "and kit_javit is null  order by nlssort(to_char(o1),'nls_sort=HUNGARIAN')"));
    // Another filter table keeps reversed rows; no rows match nothing.
    partners.WT = QStringLiteral("FKV_KARTONDIM");
    // An empty row list still gives a valid statement: comparing with null is never true in SQL,
    // so it returns no rows.
    ASSERT_TRUE(KMBuildDimensionValueSql(partners, 2031, QString(), sql));
    EXPECT_TRUE(sql.contains(QLatin1String("in ( null )")));
    EXPECT_FALSE(sql.contains(QLatin1String("ki_javit")));

    // Neither C nor N: no id column, a blank name, plain order.
    TDimenzioLeiroRec untyped = partners;
    untyped.IT = u' ';
    untyped.OT1 = u'D';
    ASSERT_TRUE(KMBuildDimensionValueSql(untyped, 2031, QStringLiteral("1"), sql));
    EXPECT_TRUE(sql.startsWith(QLatin1String("select distinct ,' ' as o1,rtrim(KNYVCIM_NEV) as o2 from ")));
    EXPECT_TRUE(sql.endsWith(QLatin1String(" order by o1")));

    // A name or a row list that could change the statement is refused.
    struct Bad
    {
        const char *table, *filterTable, *rows;
    };
    // Each row spoils one value: a table name with more behind it, a second table, a bracket in
    // the row list, or an empty name.
    for (const Bad &b : {Bad{"KONYVELESI_CIMEK x; delete", "FKV_FORGALOM", "1"},
                         Bad{"KONYVELESI_CIMEK", "FKV_FORGALOM f, users", "1"},
                         Bad{"KONYVELESI_CIMEK", "FKV_FORGALOM", "1) or (1=1"}, Bad{"", "FKV_FORGALOM", "1"},
                         Bad{"KONYVELESI_CIMEK", "", "1"}}) {
        TDimenzioLeiroRec d = partners;
        d.TN = QString::fromLatin1(b.table);
        d.WT = QString::fromLatin1(b.filterTable);
        EXPECT_FALSE(KMBuildDimensionValueSql(d, 2031, QString::fromLatin1(b.rows), sql))
            << b.table << b.rows;
        // Before the first refusal sql still holds the statement built above, so this shows that a
        // refusal empties it and leaves no old statement to be run.
        EXPECT_TRUE(sql.isEmpty());
    }
}

TEST(KMDocumentDescription, KindsBuildTheirTextsAndAnUnknownKindLeavesIt)
{
    QString text = QStringLiteral("unchanged");
    // The text is both input and output, so for an unknown kind the caller keeps what it passed
    // in.
    BuildDocumentDescription(u'X', 1, QStringLiteral("N1"), text, QStringLiteral("C1"));
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    // Without a language store the texts are empty, so the fixed parts show.
    BuildDocumentDescription(u'S', 4, QStringLiteral("SZ-1"), text, QStringLiteral("K7"));
    EXPECT_EQ(text, QStringLiteral(" : SZ-1    : K7"));
    BuildDocumentDescription(u'E', 13, QStringLiteral("E-1"), text, QStringLiteral("K7"));
    EXPECT_EQ(text, QStringLiteral(" : E-1    : K7"));
    BuildDocumentDescription(u'G', 99, QStringLiteral("G-1"), text, QStringLiteral("K7"));
    EXPECT_EQ(text, QStringLiteral(" : G-1    : K7"));

    // In the program's language: the kind's title, the problem of its table, the code.
    choosertest::LanguageFileScope hungarian(0);
    BuildDocumentDescription(u'S', 4, QStringLiteral("SZ-1"), text, QStringLiteral("K7"));
    EXPECT_EQ(text, QStringLiteral("FIGYELEM! Számlaszám: SZ-1 FIGYELEM! Ügyintéző  Kód: K7"));
    // Code 13 has no problem text for this kind, so only blanks stand between the warning and the
    // code.
    BuildDocumentDescription(u'P', 13, QStringLiteral("P-9"), text, QStringLiteral("K1"));
    EXPECT_EQ(text, QStringLiteral("FIGYELEM! Pénztár bizonylat: P-9 FIGYELEM!   Kód: K1"));
    EXPECT_TRUE(hungarian.messages.isEmpty()) << hungarian.messages.join(u'|').toStdString();
}

TEST(KMCloseDates, TheClosingDayIsClosedAndKindSevenComesFirst)
{
    const QDate today = qiro::ClockToday();
    // Both limits are the end of their day, so a document dated noon on the closing day is still
    // closed.
    const QDateTime close7 = KMEndOfDay(today.addDays(-40)), close6 = KMEndOfDay(today.addDays(-10));
    struct Case
    {
        int daysFromToday;
        int expected;
    };
    // Day -40 is before both limits and kind 7 is reported; -39 is past the first limit and falls
    // under 6 until day -10. From -9 on nothing is closed and the answer is 0.
    for (const Case &c : {Case{-41, 7}, Case{-40, 7}, Case{-39, 6}, Case{-10, 6}, Case{-9, 0}, Case{0, 0}}) {
        const QDateTime date(today.addDays(c.daysFromToday), QTime(12, 0));
        EXPECT_EQ(KMCloseDateKind(date, close7, close6), c.expected) << c.daysFromToday;
    }
    // A missing date is not closed, and missing limits close nothing.
    EXPECT_EQ(KMCloseDateKind(QDateTime(), close7, close6), 0);
    EXPECT_EQ(KMCloseDateKind(QDateTime(today, QTime()), QDateTime(), QDateTime()), 0);
    // A kind that is neither 6 nor 7 gives no message here, while kind 7 gives one with two line
    // breaks.
    EXPECT_EQ(KMCloseDateMessage(4, close7, QDateTime(today, QTime())), QString());
    EXPECT_EQ(KMCloseDateMessage(7, close7, QDateTime(today, QTime())).count(u'\r'), 2);
}

TEST(KMPostingChecks, CodesPickTheirMessageAndDimensionCaption)
{
    LoadPostingCheckMessages();
    const TAccountingGlobals &g = KMGlobals();
    // The sizes are asserted, not just expected, because the lookups with at() below need the
    // lists to be filled.
    ASSERT_EQ(g.postingCheckMessages.size(), PostingCheckMessageCount);
    ASSERT_EQ(g.dimensionCaptions.size(), DimensionCaptionCount);
    EXPECT_EQ(PostingCheckText(2), QStringLiteral("A tartozik - követel oldal nem egyenlő."));
    EXPECT_EQ(PostingCheckText(9), QStringLiteral(" "));
    EXPECT_EQ(PostingCheckText(11),
              QStringLiteral("A bankfej terhelés eltér a terhelés tételek öszegétől: "));
    // This text is put together from a general sentence and the caption of the dimension
    // concerned, here "Költséghely".
    EXPECT_EQ(PostingCheckText(103), QStringLiteral("A főkönyvi szám alapján szükséges, de nincs kitöltve a "
                                                    "következő dimenzió érték:  Költséghely"));
    EXPECT_EQ(g.dimensionCaptions.at(32), g.dimensionCaptions.at(33));
    // Codes outside the known ones give an empty text and no error. Code 9 above differs: it has a
    // text, a single blank.
    EXPECT_EQ(PostingCheckText(0), QString());
    EXPECT_EQ(PostingCheckText(21), QString());
    EXPECT_EQ(PostingCheckText(137), QString());
}

} // namespace
