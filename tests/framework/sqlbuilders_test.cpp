#include "framework/searchconditions.h"
#include "framework/sqlbuilders.h"

#include "base/languagesource.h"
#include "sessionvalues_fixture.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

const QString CrLf = QStringLiteral("\r\n");

TEST(AddStrCondition, ShapesTheCondition)
{
    struct Case
    {
        const char *value;
        bool leading, negate, addAnd, like, upper;
        // The text expected after "WHERE 1=1", including the line break that opens each condition.
        const char *appended;
    };
    // leading writes the wildcard in front and like the one behind, addAnd puts the AND first, and
    // upper wraps column and value alike. For "ab" with like and negate alone, this gives NOT LIKE
    // 'ab' || '%' and no range, since a range is added only to a condition that is not negated.
    const Case cases[] = {
        // Every flag but negate: the example the callers rely on.
        {"ab", true, false, true, true, true,
         "\r\n  AND   NLS_UPPER(fa.name) LIKE '%'||NLS_UPPER('ab') || '%'"},
        {"ab", false, true, false, true, false, "\r\nfa.name NOT LIKE 'ab' || '%'"},
        {"ab", false, false, false, false, false, "\r\nfa.name = 'ab'"},
        {"ab", false, true, true, false, true, "\r\n  AND   NLS_UPPER(fa.name) <> NLS_UPPER('ab')"},
        // The leading wildcard is written even without LIKE.
        {"ab", true, false, false, false, false, "\r\nfa.name = '%'||'ab'"},
        {"O'Neil", false, false, false, false, false, "\r\nfa.name = 'O''Neil'"},
        // A plain beginning is also asked as a range, quoted as the LIKE is.
        {"x' OR '1'='1", false, false, false, true, false,
         "\r\nfa.name LIKE 'x'' OR ''1''=''1' || '%' AND fa.name >= 'x'' OR ''1''=''1' AND fa.name < 'x'' OR "
         "''1''=''1' || char(1114111)"},
        // Upper-cased: a range only for a beginning without letters; none past a wildcard.
        {"12-3", false, false, true, true, true,
         "\r\n  AND   NLS_UPPER(fa.name) LIKE NLS_UPPER('12-3') || '%' AND fa.name >= '12-3' AND fa.name < '12-3' "
         "|| char(1114111)"},
        {"12a", false, false, false, true, true, "\r\nNLS_UPPER(fa.name) LIKE NLS_UPPER('12a') || '%'"},
        {"12%3", false, false, false, true, false, "\r\nfa.name LIKE '12%3' || '%'"},
    };
    for (const Case &c : cases) {
        // Starting from existing text shows that the builder appends and leaves what was there.
        QString s = QStringLiteral("WHERE 1=1");
        EXPECT_TRUE(AddStrCondition(s, QString::fromUtf8(c.value), QStringLiteral("fa.name"), c.leading,
                                    c.negate, c.addAnd, c.like, c.upper));
        EXPECT_EQ(s, QStringLiteral("WHERE 1=1") + QString::fromUtf8(c.appended)) << c.value;
    }
}

TEST(AddStrCondition, EmptyValueAppendsNothing)
{
    QString s = QStringLiteral("WHERE 1=1");
    // Every flag is on, so that not even the AND or a line break may be written for an empty
    // value.
    EXPECT_FALSE(AddStrCondition(s, QString(), QStringLiteral("a"), true, true, true, true, true));
    EXPECT_FALSE(AddHungStrCondition(s, QString(), QStringLiteral("a"), true, true, true));
    EXPECT_FALSE(AddSynonymCondition(s, QString(), QStringLiteral("a"), true, true, true));
    EXPECT_EQ(s, QStringLiteral("WHERE 1=1"));
}

TEST(AddHungStrCondition, WrapsOnlyTheValue)
{
    // The flags are leading, negate and addAnd. Only the value goes through hungstr, the column
    // stays bare, and the quote at the end of the name is doubled inside the literal: 'Kovács'''.
    QString s;
    EXPECT_TRUE(
        AddHungStrCondition(s, QStringLiteral("Kovács'"), QStringLiteral("p.name"), true, false, true));
    EXPECT_EQ(s, QStringLiteral("\r\n  AND   p.name LIKE '%'||hungstr('Kovács''') || '%'"));

    s.clear();
    EXPECT_TRUE(AddSynonymCondition(s, QStringLiteral("ab"), QStringLiteral("p.name"), false, true, false));
    EXPECT_EQ(s, QStringLiteral("\r\np.name NOT LIKE synonym_str('ab') || '%'"));
}

using NumAndDates = qiro::test::SessionValuesFixture;

TEST_F(NumAndDates, NumberConditionWritesAPointWhateverTheSettings)
{
    // The fixture sets "," as the program's decimal separator; the process locale follows suit.
    const QLocale previous;
    // Hungarian writes 1.5 as "1,5", so a conversion that followed the locale would show up as a
    // comma in the SQL.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    struct Case
    {
        double value;
        bool negate, addAnd, always;
        // The expected return value; when it is false, appended is empty.
        bool appends;
        const char *appended;
    };
    // Zero and negative values count as "not given" and are skipped unless always is set. Numbers
    // are written without an exponent, so 1e20 gets all its digits. 0.1 + 0.2 is slightly more
    // than 0.3 as a double and must still be written as 0.3.
    const Case cases[] = {
        {1.5, false, false, false, true, "\r\nt.qty = 1.5"},
        {1234567.25, true, true, false, true, "\r\n  AND   t.qty <> 1234567.25"},
        {0.1 + 0.2, false, false, false, true, "\r\nt.qty = 0.3"},
        {0.0000001, false, false, false, true, "\r\nt.qty = 0.0000001"},
        {1e20, false, false, false, true, "\r\nt.qty = 100000000000000000000"},
        {0, false, false, false, false, ""},
        {-2.25, false, false, false, false, ""},
        {0, false, false, true, true, "\r\nt.qty = 0"},
        {-2.25, false, true, true, true, "\r\n  AND   t.qty = -2.25"},
    };
    for (const Case &c : cases) {
        QString s = QStringLiteral("S");
        EXPECT_EQ(AddNumCondition(s, QStringLiteral("t.qty"), c.negate, c.value, c.addAnd, c.always),
                  c.appends)
            << c.value;
        EXPECT_EQ(s, QStringLiteral("S") + QLatin1String(c.appended)) << c.value;
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(previous);
}

TEST_F(NumAndDates, DateConditionsUseTheShortDateFormat)
{
    const QDate date(2024, 3, 5);
    QString s;
    EXPECT_TRUE(AddDateFromCondition(s, QStringLiteral("d.created"), true, date));
    // The upper bound adds 0.99999 of a day, about 86399 seconds, so rows with a time of day on
    // the last date are still found.
    EXPECT_TRUE(AddDateToCondition(s, QStringLiteral("d.created"), true, date));
    EXPECT_EQ(s, QStringLiteral("\r\n  AND   d.created >= to_date('2024.03.05','YYYY.MM.DD')"
                                "\r\n  AND   d.created <= to_date('2024.03.05','YYYY.MM.DD') + 0.99999"));

    // The "/" in a format stands for the date separator. The date is therefore written 5-3-24,
    // while the mask handed to to_date stays "d/m/yy" as set.
    SetShortDateFormat(QStringLiteral("d/m/yy"), QLatin1Char('-'));
    s.clear();
    EXPECT_TRUE(AddDateFromCondition(s, QStringLiteral("c"), false, date));
    EXPECT_EQ(s, QStringLiteral("\r\nc >= to_date('5-3-24','d/m/yy')"));

    // Hungarian workstations end the format with the separator.
    SetShortDateFormat(QStringLiteral("yyyy.mm.dd."), QLatin1Char('.'));
    EXPECT_EQ(SqlDateLiteral(date), QStringLiteral("to_date('2024.03.05.','yyyy.mm.dd.')"));
}

TEST_F(NumAndDates, NoDateAppendsNothing)
{
    // The zero day is the date-time 0 of the data sets.
    for (const QDate &none : {QDate(), QDate(1899, 12, 30), QDate(1800, 1, 1)}) {
        // Fresh text for each date, so that something appended for one would not hide behind
        // another.
        QString s = QStringLiteral("S");
        EXPECT_FALSE(AddDateFromCondition(s, QStringLiteral("c"), true, none));
        EXPECT_FALSE(AddDateToCondition(s, QStringLiteral("c"), true, none));
        EXPECT_EQ(s, QStringLiteral("S"));
        // The literal still has to be a valid expression without a date, so it becomes a null date
        // and not empty text.
        EXPECT_EQ(SqlDateLiteral(none), QStringLiteral("to_date(NULL)"));
    }
    QString s;
    // The day after the zero day is the first that counts as a date.
    EXPECT_TRUE(AddDateToCondition(s, QStringLiteral("c"), false, QDate(1899, 12, 31)));
}

TEST_F(NumAndDates, ExpressionFormatters)
{
    values.activeLanguage = 2;
    // Without this the routines would go on seeing the language that SetUp installed.
    Install();
    // The four-argument DECODE writes the compared value as given, which is why the caller passes
    // 'Y' with its quotes and 1 without. The longer forms quote the compared values too. Result
    // texts are quoted in each form, with inner quotes doubled: N'em becomes 'N''em'. The active
    // language 2 is counted from 0 and appears as 3.
    const std::pair<QString, const char *> cases[] = {
        {SqlDecode4(QStringLiteral("x.flag"), QStringLiteral("'Y'"), QStringLiteral("Igen"),
                    QStringLiteral("N'em")),
         "DECODE(x.flag, 'Y', 'Igen', 'N''em' )"},
        {SqlDecode4As(QStringLiteral("x.flag"), QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("b"),
                      QStringLiteral("flag_text")),
         "DECODE(x.flag, 1, 'a', 'b' ) as flag_text"},
        {SqlDecode6(QStringLiteral("e"), QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("2"),
                    QStringLiteral("b"), QStringLiteral("c'")),
         "DECODE(e, '1', 'a', '2', 'b', 'c''' )"},
        {SqlDecode8As(QStringLiteral("e"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                      QStringLiteral("al")),
         "DECODE(e, '1', '2', '3', '4', '5', '6', '7' ) as al"},
        {SqlDecode10As(QStringLiteral("e"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                       QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                       QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("al")),
         "DECODE(e, '1', '2', '3', '4', '5', '6', '7', '8', '9' ) as al"},
        // Language 0 is the active language of the language store, counted from 1.
        {SqlParamsName(QStringLiteral("CUS_TYPE"), QStringLiteral("c.type_id")),
         "paramsname('CUS_TYPE', 3, c.type_id)"},
        {SqlParamsName(QStringLiteral("CUS_TYPE"), QStringLiteral("c.type_id"), 5),
         "paramsname('CUS_TYPE', 5, c.type_id)"},
        {SqlParamsNameAs(QStringLiteral("CUS_TYPE"), QStringLiteral("c.type_id"),
                         QStringLiteral("type_name")),
         "paramsname('CUS_TYPE', 3, c.type_id) as type_name"},
        {SqlParamsNameListAs(QStringLiteral("SITES"), QStringLiteral("u.site_ids"),
                             QStringLiteral("site_names"), QStringLiteral(","), 1),
         "paramsname('SITES', 1, Null, u.site_ids, Null, ',' ) as site_names"},
    };
    for (const auto &[actual, expected] : cases)
        EXPECT_EQ(actual, QLatin1String(expected));
}

TEST(LineBuilders, SelectListAndFormattedLines)
{
    QString s;
    // The first entry is indented by ten blanks, later ones by eight and ", ", so the expressions
    // line up.
    AddSelectColumn(s, QStringLiteral("c.id"), QStringLiteral("id"), true);
    AddSelectColumn(s, QStringLiteral("c.name"), QStringLiteral("name"), false);
    AddSelectExpr(s, QStringLiteral("c.code"), false);
    EXPECT_EQ(s, QStringLiteral("          c.id AS id\r\n        , c.name AS name\r\n        , c.code\r\n"));

    s = QStringLiteral("SELECT a");
    // The line break comes after the added text and not before it, so "b" lands on the same line
    // as "SELECT a".
    AppendCommaLine(s, QStringLiteral("b"));
    AppendAndLine(s, QStringLiteral("x = 1"));
    EXPECT_EQ(s, QStringLiteral("SELECT a        , b \r\n  AND   x = 1 \r\n"));

    s.clear();
    AddSelectExpr(s, QStringLiteral("1"), true);
    EXPECT_EQ(s, QStringLiteral("          1\r\n"));
}

TEST(LineBuilders, FindOrderByLineTakesTheLast)
{
    EXPECT_EQ(
        FindOrderByLine({QStringLiteral("select * from (select a from t order by a)"),
                         QStringLiteral("where 1=1"), QStringLiteral("Order By b"), QStringLiteral("")}),
        2);
    EXPECT_EQ(FindOrderByLine({QStringLiteral("select 1"), QStringLiteral("from dual")}), -1);
    EXPECT_EQ(FindOrderByLine({}), -1);
}

TEST(LineBuilders, ReplaceLineAfterMatch)
{
    struct Case
    {
        const char *name;
        QStringList lines;
        const char *match;
        // Counted from the matching line: 1 is the line below, 0 the line itself, -1 the line
        // above.
        int offset;
        QStringList expected;
    };
    // In the first case "SELECT a" points at "-- cols", which stays because it holds a comment
    // marker, while "select b" points at "y", which is replaced. A target before the first or past
    // the last line is left out, so the list never grows.
    const std::vector<Case> cases = {
        {"replaces the line after each match, case ignored",
         {"SELECT a", "-- cols", "x", "select b", "y"},
         "select",
         1,
         {"SELECT a", "-- cols", "x", "select b", "NEW"}},
        {"skips a target holding a comment marker",
         {"where", "a = 1 -- keep", "where", "b = 2"},
         "WHERE",
         1,
         {"where", "a = 1 -- keep", "where", "NEW"}},
        {"a match on the last line points past the end",
         {"a", "b", "MATCH"},
         "match",
         1,
         {"a", "b", "MATCH"}},
        {"a match on the first line with a backward offset", {"MATCH", "b"}, "match", -1, {"MATCH", "b"}},
        {"an offset far beyond the list", {"MATCH", "b"}, "match", 1000, {"MATCH", "b"}},
        {"offset 0 replaces the matching line itself", {"a", "match", "c"}, "MATCH", 0, {"a", "NEW", "c"}},
    };
    for (const Case &c : cases) {
        QStringList lines = c.lines;
        ReplaceLineAfterMatch(lines, QLatin1String(c.match), QStringLiteral("NEW"), c.offset);
        EXPECT_EQ(lines, c.expected) << c.name;
    }
}

TEST(SearchTextHelpers, EscapeSqlQuotes)
{
    EXPECT_EQ(EscapeSqlQuotes(QStringLiteral("O'Neil")), QStringLiteral("O''Neil"));
    // Each quote is doubled, with no attempt to recognize a pair that is already escaped. Escaping
    // the same text twice therefore changes it twice.
    EXPECT_EQ(EscapeSqlQuotes(QStringLiteral("''")), QStringLiteral("''''"));
    EXPECT_EQ(EscapeSqlQuotes(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(EscapeSqlQuotes(QString()), QString());
}

TEST(SearchTextHelpers, WildcardToLike)
{
    // Stars at the start shrink to one "%". A later star ends the pattern, so "ab*cd" becomes
    // "ab%" and the "cd" is dropped. "?" turns into "_", but behind a leading wildcard it is left
    // out: "*a?c" gives "%ac".
    const std::pair<const char *, const char *> cases[] = {
        {"*ab", "%ab"}, {"**ab", "%ab"}, {"ab*cd", "ab%"}, {"*ab*cd", "%ab%"},
        {"a?c", "a_c"}, {"*a?c", "%ac"}, {"%a_c", "%ac"},  {"", ""},
        {"abc", "abc"}, {"a%*b", "a%"},  {"*", "%"},
    };
    for (const auto &[pattern, like] : cases)
        EXPECT_EQ(WildcardToLike(QLatin1String(pattern)), QLatin1String(like)) << pattern;
}

TEST(SearchTextHelpers, UpperNoAccents)
{
    EXPECT_EQ(UpperNoAccents(QStringLiteral("árvíztűrő tükörfúrógép")),
              QStringLiteral("ARVIZTURO TUKORFUROGEP"));
    EXPECT_EQ(UpperNoAccents(QStringLiteral("ÁÉÍÓŐÖÚŰÜ")), QStringLiteral("AEIOOOUUU"));
    // Only the Hungarian accents are removed; other letters are upper-cased and keep their marks.
    EXPECT_EQ(UpperNoAccents(QStringLiteral("šč")), QStringLiteral("ŠČ"));
}

// A lookup whose checked rows are set directly by the test. Its key field is "id"; the fields
// shown come from listField, which may name several, separated by semicolons.
class FakeCheckCombo : public qiro::CheckedLookup
{
public:
    struct Row
    {
        QString key;
        QString code;
        QString name;
    };
    QString listField = QStringLiteral("name");
    std::vector<Row> checked;

    QString KeyField() const override { return QStringLiteral("id"); }
    QString ListField() const override { return listField; }
    int CheckedCount() const override { return int(checked.size()); }
    QString CheckedFieldText(int index, const QString &field) const override
    {
        // at() throws on an index outside the checked rows, so a wrong loop in the code under test
        // does not read stray memory.
        const Row &row = checked.at(size_t(index));
        if (field == QLatin1String("id"))
            return row.key;
        if (field == QLatin1String("code"))
            return row.code;
        if (field == QLatin1String("name"))
            return row.name;
        // Fails the test but lets it run on, so a wrongly spelled field is reported by name and
        // not only as a differing text.
        ADD_FAILURE() << "unknown field " << field.toStdString();
        return QString();
    }
};

TEST(LookupSelection, InClauseAndKeyLists)
{
    struct Case
    {
        std::vector<FakeCheckCombo::Row> checked;
        const char *inClause;
        const char *bare;
        const char *quoted;
    };
    // A key made of digits alone goes bare, while "A7", "-1" and the empty key are quoted. One key
    // gives "=", several give IN. With nothing checked the clause and the bare list are empty, but
    // the quoted form still writes " in ()".
    const Case cases[] = {
        {{}, "", "", " in ()"},
        {{{"42", "", ""}}, "= 42", "42", " in ('42')"},
        {{{"42", "", ""}, {"A7", "", ""}}, " IN (42,'A7')", "42,'A7'", " in ('42','A7')"},
        {{{"O'B", "", ""}}, "= 'O''B'", "'O''B'", " in ('O''B')"},
        {{{"-1", "", ""}, {"", "", ""}}, " IN ('-1','')", "'-1',''", " in ('-1','')"},
    };
    for (const Case &c : cases) {
        FakeCheckCombo combo;
        combo.checked = c.checked;
        EXPECT_EQ(LookupSelectionInClause(combo), QLatin1String(c.inClause));
        EXPECT_EQ(LookupSelectionKeyList(combo, true), QLatin1String(c.bare));
        EXPECT_EQ(LookupSelectionKeyList(combo, false), QLatin1String(c.quoted));
    }
}

TEST(LookupSelection, CaptionUsesTheSecondListField)
{
    FakeCheckCombo combo;
    // Nothing checked gives no text at all, not an empty pair of brackets.
    EXPECT_EQ(LookupSelectionCaption(combo), QString());

    combo.checked = {{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("Alfa")}};
    EXPECT_EQ(LookupSelectionCaption(combo), QStringLiteral("(Alfa)"));

    combo.checked.push_back({QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("Beta")});
    // "vagy" is used while no language source exists; the test that supplies text -10272 shows the
    // translated word.
    EXPECT_EQ(LookupSelectionCaption(combo), QStringLiteral("(Alfa vagy Beta)"));

    // With two list fields the second is shown; with one, as below, that one is.
    combo.listField = QStringLiteral("code;name");
    EXPECT_EQ(LookupSelectionCaption(combo), QStringLiteral("(Alfa vagy Beta)"));
    combo.listField = QStringLiteral("code");
    EXPECT_EQ(LookupSelectionCaption(combo), QStringLiteral("(A vagy B)"));
}

TEST(FilterDescriptions, AppendFilterAndCheckBox)
{
    QString desc;
    // The "&" that marks a caption's shortcut key is dropped. An empty value or an unchecked box
    // adds nothing, not even its caption, and each added entry closes with "; ".
    AppendFilterDesc(desc, QStringLiteral("&Név"), QStringLiteral("Kovács"));
    AppendFilterDesc(desc, QStringLiteral("Város"), QString());
    AppendCheckBoxDesc(desc, QStringLiteral("Csak &aktív"), true);
    AppendCheckBoxDesc(desc, QStringLiteral("Törölt"), false);
    EXPECT_EQ(desc, QStringLiteral("Név: Kovács; Csak aktív; "));
}

// A one-language source with a few texts.
class MapLanguageSource : public TZLanguageSource
{
public:
    explicit MapLanguageSource(std::map<int, QString> texts) : m_texts(std::move(texts))
    {
        SetLanguages({QStringLiteral("English")});
        // Index 0 refers to the list set on the line before, so that call has to come first.
        SetActiveLanguage(0);
    }
    // Throws for an id the test did not supply, so a routine asking for the wrong text fails
    // visibly.
    QString GetTextByID(int id) override { return m_texts.at(id); }
    void SetTextByID(int id, const QString &text) override { m_texts[id] = text; }
    void GetLanguageIDs(TLanguageIDs &ids) override
    {
        for (const auto &entry : m_texts)
            ids << entry.first;
    }
    void GetLanguageTexts(QStringList &strings, int) override
    {
        // Walks the map in ascending id order, as GetLanguageIDs does, so the two lists match
        // position by position.
        for (const auto &entry : m_texts)
            strings << entry.second;
    }
    void GetTextsOfID(QStringList &strings, int id) override { strings << m_texts.at(id); }
    // An empty list stores an empty text.
    void SetTextsOfID(const QStringList &strings, int id) override { m_texts[id] = strings.value(0); }
    bool HasTextID(int id) override { return m_texts.count(id) != 0; }

private:
    std::map<int, QString> m_texts;
};

TEST_F(NumAndDates, DateRangeTextFormatsBothDatesWithTheLanguageText)
{
    // The source is not handed to DateRangeText; it has to exist while the text is made, so it is
    // kept in a local variable until the check is done. The two %s are filled in order, from and
    // then to.
    MapLanguageSource source({{1011178, QStringLiteral("from %s to %s")}});
    EXPECT_EQ(DateRangeText(QDate(2024, 1, 2), QDate(2024, 12, 31)),
              QStringLiteral("from 2024.01.02 to 2024.12.31"));
}

TEST(LookupSelection, CaptionTakesTheTranslatedConnective)
{
    // As with the date range, having the source alive is enough for the caption to pick up its
    // text.
    MapLanguageSource source({{-10272, QStringLiteral("or")}});
    FakeCheckCombo combo;
    combo.checked = {{QStringLiteral("1"), QString(), QStringLiteral("Alfa")},
                     {QStringLiteral("2"), QString(), QStringLiteral("Beta")}};
    EXPECT_EQ(LookupSelectionCaption(combo), QStringLiteral("(Alfa or Beta)"));
}

} // namespace

// A date interval with one bound is described by that bound alone: the empty field's mask
// ("....") never reaches the criteria's description.
TEST(SearchConditions, AnEmptyDateBoundIsDescribedAsNothing)
{
    const QDate day(2026, 2, 4);
    const struct
    {
        QDate from, to;
        const char *described;
    } cases[] = {{QDate(), day, "Módosítás dátum = -2026.02.04."},
                 {day, QDate(), "Módosítás dátum = 2026.02.04.-"},
                 {day, day, "Módosítás dátum = 2026.02.04.-2026.02.04."},
                 {QDate(), QDate(), ""}};
    for (const auto &c : cases) {
        // The filter carries each bound twice, as a date and as the text its field shows. For an
        // empty bound that text is a mask of points, so the description has to go by the date:
        // with only an upper bound it reads "-2026.02.04.", and with neither bound the caption is
        // left out as well.
        const qiro::TSearchDateFilter f{
            QStringLiteral("Módosítás dátum"), c.from, c.to,
            c.from.isValid() ? QStringLiteral("2026.02.04.") : QStringLiteral("....."),
            c.to.isValid() ? QStringLiteral("2026.02.04.") : QStringLiteral(".....")};
        // The same filter goes through both methods, each on its own object, because their
        // descriptions must be identical.
        qiro::TSearchConditions bound, literal;
        bound.dates(f, QStringLiteral("d"));
        literal.dateLiterals(f, QStringLiteral("d"));
        EXPECT_EQ(bound.description, QString::fromUtf8(c.described)) << c.described;
        EXPECT_EQ(literal.description, QString::fromUtf8(c.described)) << c.described;
    }
}
