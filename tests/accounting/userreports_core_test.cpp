// The pure halves of the user reports: an item's statement (its conditions in order,
// every value bound, the stored vehicle filter appended), the constant operation and
// limits, the number formats by round type, the variables, the chart code and the
// collector list of cycle repetitions.

#include "accounting/core/repdefinition.h"

#include "base/formatsettings.h"

#include <gtest/gtest.h>

namespace {

// Each entry has a type letter (C text, D date, N number), a column and a position. The position,
// not the place in this list, picks the item's value: position 7 is the fifth entry here and reads
// dims[6].
QList<TRepDimension> demoDims()
{
    return {{u'C', QStringLiteral("fkv_forgalom.dim1_kont_fkv_szam"), 1},
            {u'D', QStringLiteral("fkv_forgalom.dim2_kont_datum"), 2},
            {u'N', QStringLiteral("fkv_forgalom.dim9_knyvcim_id"), 3},
            {u'C', QStringLiteral("fkv_forgalom.dim4_kont_telephely"), 4},
            {u'N', QStringLiteral("fkv_forgalom.dim7_k_ugyi_id"), 7}};
}

// An item of kind F whose only condition is the account at position 1. The status text holds one
// letter per position, so a test that fills further positions must lengthen it as well.
TRepItem turnover(const QString &account)
{
    TRepItem it;
    it.id = QStringLiteral("1");
    it.labelId = QStringLiteral("10");
    it.kind = u'F';
    it.dimenzioStatus = QStringLiteral("I");
    it.dims = QStringList(36, QString());
    it.dims[0] = account;
    return it;
}

// The three ranges differ in year or day, so a bound date shows which one was used: February 2031
// for the report, February 2030 for the comparison and 10 to 12 February 2031 for a repetition.
TRepRunValues run()
{
    TRepRunValues r;
    r.from = QDate(2031, 2, 1);
    r.to = QDate(2031, 2, 28);
    r.priorFrom = QDate(2030, 2, 1);
    r.priorTo = QDate(2030, 2, 28);
    r.subFrom = QDate(2031, 2, 10);
    r.subTo = QDate(2031, 2, 12);
    return r;
}

// An unknown name gives an invalid QVariant, which lets a test check that a value was not bound.
QVariant bind(const TRepStatement &s, const QString &name)
{
    for (const auto &[n, v] : s.binds)
        if (n == name)
            return v;
    return QVariant();
}

TEST(RepItemStatement, TurnoverConditionsComeInOrderWithEveryValueBound)
{
    // The blanks around the account are trimmed before the wildcard is added, so 38% is bound.
    TRepItem it = turnover(QStringLiteral(" 38 "));
    // Each letter adds its own condition: T the debit side, S the reversal check.
    it.tetelFilter = QStringLiteral("TS");
    it.carFilter = QStringLiteral(" and fkv_forgalom.k_gkkiv_id in (select k_gkkiv_id from gk_kivitel)");
    // One letter per position: the date at position 2 is off here, as the period condition covers
    // it, and the other six are on.
    it.dimenzioStatus = QStringLiteral("INIIIII");
    it.dims[2] = QString();                 // partner: numeric without a value
    // Text that would change the statement if it were pasted in. It must turn up only in the bound
    // value, with its wildcard.
    it.dims[3] = QStringLiteral("001' or 1=1 --");
    it.dims[6] = QStringLiteral("5");        // the last position never filters
    TRepRunValues r = run();
    r.site = QStringLiteral("002");
    // The prefix goes in front of each bind name, so pfrom becomes i1_pfrom.
    const TRepStatement s = RepItemStatement(it, r, demoDims(), true, QString(), QStringLiteral("i1_"));
    const QString sql = s.sql;
    const QStringList parts = {QStringLiteral("ki_javit is null"), QStringLiteral("kont_status = 'K'"),
                               QStringLiteral("k_gkkiv_id in"), QStringLiteral("dim2_kont_datum >= :i1_pfrom"),
                               QStringLiteral("kont_T_K = 'T'"), QStringLiteral("get_storno_e(fkv_forgalom.kont_id) = 'S'"),
                               QStringLiteral("dim31_ktg_telephely = :i1_psite"),
                               QStringLiteral("dim1_kont_fkv_szam like :i1_pd1"),
                               QStringLiteral("(fkv_forgalom.dim9_knyvcim_id = 0 or fkv_forgalom.dim9_knyvcim_id is null)"),
                               QStringLiteral("dim4_kont_telephely like :i1_pd4")};
    int at = 0;
    for (const QString &p : parts) {
        // The search starts from the previous hit, so a part that is present but comes too early
        // fails just like a missing one.
        const int next = sql.indexOf(p, at);
        ASSERT_GE(next, 0) << p.toStdString() << " in " << sql.toStdString();
        at = next;
    }
    EXPECT_FALSE(sql.contains(QLatin1String("dim7_k_ugyi_id")));
    EXPECT_FALSE(sql.contains(QLatin1String("1=1")));
    EXPECT_EQ(bind(s, QStringLiteral("i1_pd1")).toString(), QStringLiteral("38%"));
    EXPECT_EQ(bind(s, QStringLiteral("i1_pd4")).toString(), QStringLiteral("001' or 1=1 --%"));
    EXPECT_EQ(bind(s, QStringLiteral("i1_pfrom")).toDateTime(), QDateTime(QDate(2031, 2, 1), QTime(0, 0)));
    // The end is exclusive: 28 February is bound as midnight of 1 March, so the last day counts in
    // full whatever time of day a line carries.
    EXPECT_EQ(bind(s, QStringLiteral("i1_pto")).toDateTime(), QDateTime(QDate(2031, 3, 1), QTime(0, 0)));
    EXPECT_TRUE(sql.startsWith(QLatin1String("select nvl(sum(case when fkv_forgalom.kont_t_k = 'T'")));
}

TEST(RepItemStatement, PeriodComesFromTheComparisonOrTheRepetition)
{
    TRepItem it = turnover(QStringLiteral("31"));
    // Switches the item to the comparison range, so February 2030 is bound instead of February
    // 2031.
    it.lastYear = QStringLiteral("Y");
    TRepStatement s = RepItemStatement(it, run(), demoDims(), true, QString());
    EXPECT_EQ(bind(s, QStringLiteral("pfrom")).toDateTime().date(), QDate(2030, 2, 1));
    EXPECT_EQ(bind(s, QStringLiteral("pto")).toDateTime().date(), QDate(2030, 3, 1));
    // "DATUM" in the filter becomes the repetition's range; last_year has no effect then.
    s = RepItemStatement(it, run(), demoDims(), true, QStringLiteral("DATUM and fkv_forgalom.dim9_knyvcim_id = 4"));
    // The repetition's range replaces the report period altogether and uses bind names of its own.
    EXPECT_FALSE(bind(s, QStringLiteral("pfrom")).isValid());
    EXPECT_EQ(bind(s, QStringLiteral("psubfrom")).toDateTime().date(), QDate(2031, 2, 10));
    // Again an exclusive end: the repetition ends on 12 February, so the 13th is bound.
    EXPECT_EQ(bind(s, QStringLiteral("psubto")).toDateTime().date(), QDate(2031, 2, 13));
    EXPECT_TRUE(s.sql.contains(QLatin1String("(fkv_forgalom.dim2_kont_datum >= :psubfrom and "
                                             "fkv_forgalom.dim2_kont_datum < :psubto) and "
                                             "fkv_forgalom.dim9_knyvcim_id = 4")))
        << s.sql.toStdString();
}

TEST(RepItemStatement, ItemsWithoutAValueGiveNoStatement)
{
    // A turnover item with no dimension value at all would otherwise sum the whole ledger.
    EXPECT_TRUE(RepItemStatement(turnover(QString()), run(), demoDims(), true, QString()).sql.isEmpty());
    TRepItem other = turnover(QStringLiteral("31"));
    other.kind = u'X';
    EXPECT_TRUE(RepItemStatement(other, run(), demoDims(), true, QString()).sql.isEmpty());
    other.kind = u'G';
    EXPECT_TRUE(RepItemStatement(other, run(), demoDims(), true, QString()).sql.isEmpty());
    // A descriptor whose column is no plain name never reaches the statement.
    QList<TRepDimension> bad = demoDims();
    // The altered entry is position 3, which this item does not even use; one bad column in the
    // list is enough to give an empty statement.
    bad[2].column = QStringLiteral("fkv_forgalom.x; drop table fkv_forgalom");
    EXPECT_TRUE(RepItemStatement(turnover(QStringLiteral("31")), run(), bad, true, QString()).sql.isEmpty());
}

TEST(RepItemStatement, SeriesTakeTheLatestValueOrTheSumOfThePeriod)
{
    TRepItem it = turnover(QString());
    it.kind = u'C';
    it.adatId = QStringLiteral("7");
    it.seriesType = QStringLiteral("C");
    TRepRunValues r = run();
    // Without a site the latest values are added up; once a site is set there is a single latest
    // value and no sum.
    TRepStatement s = RepItemStatement(it, r, demoDims(), true, QString(), QStringLiteral("a_"));
    EXPECT_TRUE(s.sql.contains(QLatin1String("max(b2.t_bm_ervenyesseg)")));
    EXPECT_TRUE(s.sql.contains(QLatin1String("sum(b.t_bm_ertek)")));
    EXPECT_FALSE(s.sql.contains(QLatin1String(":a_psite")));
    r.site = QStringLiteral("001");
    s = RepItemStatement(it, r, demoDims(), true, QString(), QStringLiteral("a_"));
    EXPECT_TRUE(s.sql.contains(QLatin1String("b.t_bm_telephely = :a_psite")));
    // The inner query for the latest date must be limited to the site as well, or a later entry of
    // another site would set the date and the chosen site's value would be missed.
    EXPECT_TRUE(s.sql.contains(QLatin1String("b2.t_bm_telephely = :a_psite")));
    EXPECT_FALSE(s.sql.contains(QLatin1String("sum(")));
    it.kind = u'A';
    it.seriesType = QStringLiteral("A");
    s = RepItemStatement(it, r, demoDims(), true, QString());
    // Series type A goes by the period, so the start date appears as a condition.
    EXPECT_TRUE(s.sql.contains(QLatin1String("b.t_bm_ervenyesseg >= :pfrom")));
    // List mode: the same columns as turnover rows, so rows of a BOX join by UNION ALL.
    s = RepItemStatement(it, r, demoDims(), false, QString(), QStringLiteral("u2_"), true);
    // Each statement gets its own prefix, so the binds of two joined statements cannot clash.
    const TRepStatement f = RepItemStatement(turnover(QStringLiteral("31")), r, demoDims(), false, QString(),
                                             QStringLiteral("u1_"), true);
    for (const char *column : {"muvelet", "DIM2_KONT_DATUM", "T_OSSZEG", "dim12_k_jogc_id"}) {
        EXPECT_TRUE(s.sql.contains(QLatin1String(column))) << column;
        EXPECT_TRUE(f.sql.contains(QLatin1String(column))) << column;
    }
    for (const auto &[name, value] : s.binds)
        EXPECT_TRUE(name.startsWith(QLatin1String("u2_"))) << name.toStdString();
}

TEST(RepComputation, ConstantOperationsAndLimits)
{
    // The operation runs first and the limit second. An unknown sign counts as plus, and division
    // by zero leaves the value as it is. Limit X turns positive values into 0, N negative ones.
    struct Case
    {
        double value;
        char16_t op;
        double constant;
        char16_t maxmin, abs;
        double expected;
    } cases[] = {
        {10, u'*', 3, u' ', u' ', 30}, {10, u'+', 3, u' ', u' ', 13}, {10, u'-', 3, u' ', u' ', 7},
        {10, u'/', 4, u' ', u' ', 2.5}, {10, u'?', 3, u' ', u' ', 13}, {10, u'/', 0, u' ', u' ', 10},
        {5, u'X', 0, u'X', u' ', 0},   {-5, u' ', 0, u'X', u' ', -5},  {-5, u' ', 0, u'N', u' ', 0},
        {0, u' ', 0, u'X', u' ', 0},   {-5, u' ', 0, u' ', u'Y', 5},  {-5, u'*', 2, u'N', u'Y', 0},
    };
    // The last case fixes the order of the two limits: -5 times 2 is -10, N makes that 0 and the
    // absolute value stays 0. With the absolute value taken first the result would be 10.
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(RepApplyLimits(RepApplyConstant(c.value, QChar(c.op), c.constant), QChar(c.maxmin),
                                        QChar(c.abs)),
                         c.expected)
            << c.value << ' ' << char(c.op) << c.constant;
}

TEST(RepComputation, RoundTypesShowTheirDecimalsAndThousands)
{
    // The separator comes from the running program's settings, so it is read here and not written
    // into the expected texts.
    const QChar group = TFormatSettings::Current().ThousandSeparator;
    struct Case
    {
        int type;
        double value;
        const char *shown; // without the thousand separators
    } cases[] = {
        {0, 1234567.4, "1234567"}, {1, 2.25, "2,3"},     {2, -1234.5, "-1234,50"}, {4, 0.12346, "0,1235"},
        {5, 1234567, "1234,57"},   {6, 1234567, "1235"}, {9, 12.6, "13"},
    };
    // Types 5 and 6 show thousands: 1234567 becomes 1234,57 with two decimals and 1235 with none.
    // Type 1 rounds the half up, 2.25 to 2,3.
    for (const Case &c : cases)
        EXPECT_EQ(RepFormatByRoundType(c.value, c.type).remove(group), QString::fromLatin1(c.shown)) << c.type;
    // The loop above strips the separators, so their places are checked here.
    EXPECT_EQ(RepFormatByRoundType(1234567, 5), QStringLiteral("1") + group + QStringLiteral("234,57"));
    EXPECT_EQ(RepFormatByRoundType(1234567, 0),
              QStringLiteral("1") + group + QStringLiteral("234") + group + QStringLiteral("567"));
}

TEST(RepComputation, VariablesReadTheirDatesTheWayStoredReportsExpect)
{
    // The four dates differ in month and day, so each expected number points to just one of them.
    TRepVariableContext c;
    c.from = QDate(2031, 2, 3);
    c.to = QDate(2031, 11, 25);
    c.priorFrom = QDate(2030, 4, 5);
    c.priorTo = QDate(2030, 9, 6);
    c.companyName = QStringLiteral("Qiro Autóház Kft.");
    c.now = QDateTime(QDate(2031, 12, 1), QTime(8, 5, 9));
    // The names do not follow the dates. Year, month and day keys with IG read the start of the
    // period, those with TÓL its end, while the plain LISTADÁTUMIG gives the end date. Swapping
    // them to suit the names would change what stored reports print.
    struct Case
    {
        const char *key;
        QString value;
    } cases[] = {
        {"LISTADÁTUMIGEV", QStringLiteral("2031")},     {"LISTADÁTUMIGHONAP", QStringLiteral("2")},
        {"LISTADÁTUMIGNAP", QStringLiteral("3")},       {"LISTADÁTUMTÓLHONAP", QStringLiteral("11")},
        {"LISTADÁTUMTÓLNAP", QStringLiteral("25")},     {"LISTADÁTUMIGHONAPELMÚLT", QStringLiteral("4")},
        {"LISTADÁTUMTÓLNAPELMÚLT", QStringLiteral("6")}, {"LISTADÁTUMTÓLEVELMÚLT", QStringLiteral("2030")},
        {"LISTADÁTUMIG", QStringLiteral("2031.11.25.")}, {"LISTADÁTUMTÓLIG", QStringLiteral("2031.02.03.-2031.11.25.")},
        {"cegnev", QStringLiteral("Qiro Autóház Kft.")}, {"cégnév", QStringLiteral("Qiro Autóház Kft.")},
        {"TELEP", QStringLiteral("?")},                  {"AKTUÁLISDÁTUM ÉS IDŐ", QStringLiteral("2031.12.01.")},
        {"NINCSILYEN", QStringLiteral("Hiba! Ismeretlen változó")},
    };
    for (const Case &k : cases)
        EXPECT_EQ(RepEvalVariable(QString::fromUtf8(k.key), c), k.value) << k.key;
    c.priorFrom = QDate();
    // A missing comparison date gives 0, not an empty text or the error text.
    EXPECT_EQ(RepEvalVariable(QStringLiteral("LISTADÁTUMIGEVELMÚLT"), c), QStringLiteral("0"));
    EXPECT_EQ(RepVariableKeys().size(), 28);
}

TEST(RepDefinition, ChartCodeStatusPaddingAndCollectors)
{
    // The first letter P asks for a pie, S in second place with a two-digit number for a bar
    // chart. A lone P is too short for a pie, and a code without a number, with 16 or without the
    // S gives bar chart 0.
    EXPECT_TRUE(RepExcelInPie(QStringLiteral("PS03")));
    EXPECT_EQ(RepExcelBarChart(QStringLiteral("PS03")), 3);
    EXPECT_FALSE(RepExcelInPie(QStringLiteral("P")));
    EXPECT_EQ(RepExcelBarChart(QStringLiteral("-S")), 0);
    EXPECT_EQ(RepExcelBarChart(QStringLiteral("-S16")), 0);
    EXPECT_EQ(RepExcelBarChart(QStringLiteral("P-01")), 0);
    // The status is filled up with N to 40 positions, two given and 38 added.
    EXPECT_EQ(RepPadDimensionStatus(QStringLiteral("IN")), QStringLiteral("IN") + QString(38, u'N'));
    const QStringList collectors{QStringLiteral("112;5"), QStringLiteral("12;7.5"), QStringLiteral("3;x")};
    // The key must match as a whole: 12 must not find the entry 112;5, which comes first in the
    // list. An unknown key and a value that is no number both read as 0.
    EXPECT_DOUBLE_EQ(RepCollectorValue(collectors, QStringLiteral("12")), 7.5);
    EXPECT_DOUBLE_EQ(RepCollectorValue(collectors, QStringLiteral("112")), 5);
    EXPECT_DOUBLE_EQ(RepCollectorValue(collectors, QStringLiteral("2")), 0);
    EXPECT_DOUBLE_EQ(RepCollectorValue(collectors, QStringLiteral("3")), 0);
}

TEST(RepCycles, DateBucketsByBreakdown)
{
    const QStringList captions{QStringLiteral("N "), QString(), QStringLiteral(". hét"), QString(),
                               QStringLiteral(". hó"), QStringLiteral(". n."), QStringLiteral(". év")};
    // Both ends lie inside a month, so the first and last buckets must be cut to the range: 15 to
    // 28 February, the whole of March, then 1 to 10 April.
    const QDate from(2031, 2, 15), to(2031, 4, 10);
    QList<TRepDateBucket> b = RepDateBuckets(from, to, 3, captions);
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b.at(0).start, from);
    EXPECT_EQ(b.at(0).end, QDate(2031, 2, 28));
    EXPECT_EQ(b.at(1).start, QDate(2031, 3, 1));
    EXPECT_EQ(b.at(1).end, QDate(2031, 3, 31));
    EXPECT_EQ(b.at(2).end, to);
    EXPECT_EQ(b.at(1).name1, QStringLiteral("2031/03. hó"));
    b = RepDateBuckets(from, to, 13, captions);
    ASSERT_EQ(b.size(), 3);
    // Breakdown 13 is the cumulative form of 3: as many buckets, each reaching back to the first
    // day.
    for (const TRepDateBucket &x : b)
        EXPECT_EQ(x.start, from);
    b = RepDateBuckets(QDate(2031, 1, 1), QDate(2031, 12, 31), 4, captions);
    ASSERT_EQ(b.size(), 4);
    EXPECT_EQ(b.at(1).start, QDate(2031, 4, 1));
    EXPECT_EQ(b.at(1).end, QDate(2031, 6, 30));
    // ISO weeks begin on Monday; 1 January 2031 is a Wednesday.
    b = RepDateBuckets(QDate(2031, 1, 1), QDate(2031, 1, 12), 2, captions);
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b.at(0).start, QDate(2031, 1, 1));
    // The first week is cut to five days, Wednesday to Sunday, and the second begins on Monday the
    // 6th.
    EXPECT_EQ(b.at(0).end, QDate(2031, 1, 5));
    EXPECT_EQ(b.at(1).start, QDate(2031, 1, 6));
    EXPECT_EQ(RepDateBuckets(QDate(2031, 1, 1), QDate(2031, 1, 3), 1, captions).size(), 3);
    // A reversed range and an unknown breakdown both give an empty list.
    EXPECT_TRUE(RepDateBuckets(to, from, 3, captions).isEmpty());
    EXPECT_TRUE(RepDateBuckets(from, to, 7, captions).isEmpty());
}

TEST(RepCycles, ConditionsOfARepetition)
{
    TRepCycleLevel site{u'C', QStringLiteral("dim4_kont_telephely"), QStringLiteral("00'1"), QString(),
                        {QStringLiteral("001"), QStringLiteral("002")}};
    TRepCycleLevel partner{u'N', QStringLiteral("dim9_knyvcim_id"), QStringLiteral("7"), QString(),
                           {QStringLiteral("1"), QStringLiteral("2")}};
    // A date level contributes the bare word DATUM, which RepItemStatement later replaces with the
    // repetition's date range.
    TRepCycleLevel month{u'D', QStringLiteral("dim2_kont_datum"), QString(), QString(), {QStringLiteral("DATUM")}};
    // The condition is built as text, not with binds, so a quote in a text key has to be doubled.
    EXPECT_EQ(RepCycleCondition({site}), QStringLiteral(" dim4_kont_telephely = '00''1'"));
    EXPECT_EQ(RepCycleCondition({site, partner, month}),
              QStringLiteral(" dim4_kont_telephely = '00''1' and dim9_knyvcim_id = 7 and DATUM"));
    site.tech = QStringLiteral("ELSE");
    partner.tech = QStringLiteral("ELSE");
    EXPECT_EQ(RepCycleCondition({site, partner}),
              QStringLiteral(" nvl(dim4_kont_telephely, '-') not in ('001', '002') and nvl(dim9_knyvcim_id, -999) not "
                             "in (1, 2)"));
    partner.tech = QStringLiteral("SUM");
    EXPECT_EQ(RepCycleCondition({partner}), QString());
    bool ok = true;
    site.column = QStringLiteral("x) or (1=1");
    // SUM gives an empty condition too, so only the ok flag tells a refused column from a level
    // that needs no condition.
    EXPECT_TRUE(RepCycleCondition({site}, &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(RepCycles, FilterTextAndBreakdown)
{
    // Each dimension becomes its position, a colon, its keys and a semicolon; text keys are
    // quoted, numbers are not.
    const QString text = RepFilterText({{4, u'C', {QStringLiteral("001"), QStringLiteral("002")}},
                                        {3, u'N', {QStringLiteral("12")}},
                                        {2, u'D', {}}});
    EXPECT_EQ(text, QStringLiteral("4:'001', '002';3:12;2:;"));
    QStringList keys;
    EXPECT_TRUE(RepFilterKeys(text, 4, keys));
    EXPECT_EQ(keys, (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
    EXPECT_TRUE(RepFilterKeys(text, 3, keys));
    EXPECT_EQ(keys, QStringList{QStringLiteral("12")});
    // A dimension stored without keys and one that is not in the text both return false.
    EXPECT_FALSE(RepFilterKeys(text, 2, keys));
    EXPECT_FALSE(RepFilterKeys(text, 5, keys));
    // These are the codes RepDateBuckets takes: choice 0 gives 3, and 13 when the second argument
    // asks for the cumulative form. The last call, with false as its third argument, gives 0.
    EXPECT_EQ(RepBreakdownCode(0, false, true), 3);
    EXPECT_EQ(RepBreakdownCode(0, true, true), 13);
    EXPECT_EQ(RepBreakdownCode(5, true, true), 15);
    EXPECT_EQ(RepBreakdownCode(2, true, false), 0);
}

} // namespace
