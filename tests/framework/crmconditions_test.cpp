// The CRM search-condition builders, the phone number parser and the customer name
// helpers, as tables of cases.

#include "base/params.h"
#include "framework/crmconditions.h"
#include "framework/crmtaskquery.h"
#include "framework/customernames.h"
#include "framework/phonenumber.h"
#include "framework/sqlbuilders.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// One row for a text condition: the kind of comparison, whether case is ignored, the typed value,
// and the statement and bound value expected for them.
struct TextCase
{
    int kind;
    bool upper;
    const char *value;
    const char *sql;
    const char *bound;
};

// For plain text the wildcards are added to the bound value, not to the statement: a search for
// abc inside a text binds %abc%. With the upper option both sides are raised, the column by the
// server with the Hungarian sorting rules and the value before it is bound.
TEST(CrmConditions, TextConditionsBindTheValueWithTheKindsWildcards)
{
    const TextCase cases[] = {
        {cmkStartsWith, false, "abc", "where c.city like :ptext1", "abc%"},
        {cmkEquals, false, "abc", "where c.city = :ptext1", "abc"},
        {cmkContains, false, "abc", "where c.city like :ptext1", "%abc%"},
        {cmkDiffers, false, "abc", "where c.city <> :ptext1", "abc"},
        {cmkNotContains, false, "abc", "where c.city not like :ptext1", "%abc%"},
        {cmkEndsWith, false, "abc", "where c.city like :ptext1", "%abc"},
        // An apostrophe and a typed % stay in the bound value, never in the text.
        {cmkContains, false, "O'Brien 5%", "where c.city like :ptext1", "%O'Brien 5%%"},
        {cmkStartsWith, true, "kőszeg", "where nls_upper(nvl(c.city, ' '), 'nls_sort=HUNGARIAN') like :ptext1",
         "KŐSZEG%"},
    };
    for (const TextCase &c : cases) {
        QString where;
        // Parameter names are numbered within one list, so a list kept over the rows would turn
        // ptext1 into ptext2.
        qiro::Params params;
        AddTextCondition(where, params, QString::fromUtf8(c.value), QStringLiteral("c.city"), c.kind, c.upper,
                         QStringLiteral("HUNGARIAN"));
        EXPECT_EQ(where.toStdString(), std::string(c.sql)) << c.value;
        ASSERT_EQ(params.count(), 1);
        EXPECT_EQ(params[0].value.toString().toStdString(), std::string(c.bound));
        // A quote in the statement would mean that typed text got into it. The upper form is left
        // out of the check because its own nls_upper call contains quotes.
        EXPECT_FALSE(where.contains(QLatin1Char('\'')) && !c.upper);
    }
}

// Here the wildcards stand in the statement, outside hungstr. The server function brings the name
// into its normal form, so the raw value is bound and the percent signs are joined to the result.
TEST(CrmConditions, NameConditionsWrapTheServersNormalFormInTheWildcards)
{
    const std::pair<int, const char *> cases[] = {
        {cmkStartsWith, "c.nls_name like hungstr(:pname1)||'%'"},
        {cmkEquals, "c.nls_name = hungstr(:pname1)"},
        {cmkContains, "c.nls_name like '%'||hungstr(:pname1)||'%'"},
        {cmkDiffers, "c.nls_name <> hungstr(:pname1)"},
        {cmkNotContains, "c.nls_name not like '%'||hungstr(:pname1)||'%'"},
        {cmkEndsWith, "c.nls_name like '%'||hungstr(:pname1)"},
    };
    for (const auto &[kind, sql] : cases) {
        // The text already holds a condition, so the new one must be joined with "and" instead of
        // starting with "where".
        QString where = QStringLiteral("where c.deleted is null");
        qiro::Params params;
        AddNameCondition(where, params, QStringLiteral("Kovács'; drop table x"), QStringLiteral("c.nls_name"), kind);
        EXPECT_EQ(where.toStdString(), "where c.deleted is null and " + std::string(sql));
        EXPECT_EQ(params.findParam(QStringLiteral("pname1"))->value.toString(), QStringLiteral("Kovács'; drop table x"));
    }
}

TEST(CrmConditions, EmptyValuesAddNothingAndParameterNamesStayUnique)
{
    QString where;
    qiro::Params params;
    AddNameCondition(where, params, QString(), QStringLiteral("a"), cmkEquals);
    AddTextCondition(where, params, QString(), QStringLiteral("b"), cmkEquals, false);
    // Both an invalid date and 30 December 1899 at midnight count as no date, so neither end of
    // the range adds a condition.
    AddDateRangeCondition(params, where, QStringLiteral("d"), QDateTime(), QDateTime(QDate(1899, 12, 30), QTime()));
    EXPECT_TRUE(where.isEmpty());
    EXPECT_EQ(params.count(), 0);

    // Two text conditions in one statement need different names. The second becomes ptext2; with
    // one shared name, both columns would be compared with the same value.
    AddTextCondition(where, params, QStringLiteral("x"), QStringLiteral("a"), cmkEquals, false);
    AddTextCondition(where, params, QStringLiteral("y"), QStringLiteral("b"), cmkEquals, false);
    // True asks for a value to be present, false for it to be missing, so "is not null" comes from
    // the true call.
    AddNullCondition(where, true, QStringLiteral("c"));
    AddNullCondition(where, false, QStringLiteral("e"));
    AddDateRangeCondition(params, where, QStringLiteral("d"), QDateTime(QDate(2026, 1, 1), QTime()),
                          QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59)));
    EXPECT_EQ(where, QStringLiteral("where a = :ptext1 and b = :ptext2 and c is not null and e is null and "
                                    "d >= :pfromdate and d <= :ptodate"));
    // The time of the upper end is kept. If it were cut to midnight, most of the last day would
    // fall out of the range.
    EXPECT_EQ(params.findParam(QStringLiteral("ptodate"))->value.toDateTime().time(), QTime(23, 59, 59));
}

// A look-up whose checked entries are a plain list of keys. It answers with the key whatever field
// is asked for, which is enough for code that wants only the ids.
class FakeChecked : public qiro::CheckedLookup
{
public:
    explicit FakeChecked(QStringList keys) : m_keys(std::move(keys)) {}
    QString KeyField() const override { return QStringLiteral("id"); }
    QString ListField() const override { return QStringLiteral("name"); }
    int CheckedCount() const override { return int(m_keys.size()); }
    // QStringList::at requires an index inside the list, so a caller has to stay below
    // CheckedCount.
    QString CheckedFieldText(int index, const QString &) const override { return m_keys.at(index); }

private:
    QStringList m_keys;
};

// The keys are written into the statement as numbers, not bound, so each one must read as an
// integer. One usable key gives an equality, several give a list.
TEST(CrmConditions, SelectedKeysBecomeAnEqualityOrAnInListOfIntegers)
{
    const struct
    {
        QStringList keys;
        bool negate;
        const char *sql;
    } cases[] = {
        {{}, false, ""},
        {{"7"}, false, " and t.type_id = 7"},
        {{"7"}, true, " and t.type_id <> 7"},
        {{"3", "5", "9"}, false, " and t.type_id in(3,5,9)"},
        {{"3", "5", "9"}, true, " and t.type_id not in(3,5,9)"},
        // A damaged key is left out; with none left the condition matches nothing.
        {{"3", "1) or (1=1"}, false, " and t.type_id = 3"},
        {{"x"}, false, " and 1 = 0"},
    };
    // The first and the last row differ on purpose: no selection adds nothing and keeps all
    // records, but a selection of which no key is usable adds 1 = 0. Treating the second like the
    // first would widen the search to everything.
    for (const auto &c : cases) {
        QString where;
        AddSelectedKeysCondition(FakeChecked(c.keys), QStringLiteral(" and "), QStringLiteral("t.type_id"), c.negate,
                                 where);
        EXPECT_EQ(where.toStdString(), std::string(c.sql));
    }
}

// Blanks, single quotes and a trailing comma are accepted. One part that is no integer refuses the
// whole list, unlike the checked keys above, where only the damaged one is dropped. Empty text is
// a valid empty list, so callers must tell it from the refused case.
TEST(CrmConditions, IdListsAreIntegersOrNothing)
{
    EXPECT_EQ(ParseIdList(QStringLiteral("1, 2,3,")), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(ParseIdList(QStringLiteral("'12','5'")), (QList<qint64>{12, 5}));
    EXPECT_EQ(ParseIdList(QString()), QList<qint64>{});
    EXPECT_FALSE(ParseIdList(QStringLiteral("1,2) union select 1")).has_value());
    EXPECT_FALSE(ParseIdList(QStringLiteral("12.5")).has_value());
    EXPECT_EQ(JoinIdList({4, 5}), QStringLiteral("4,5"));
}

// A number is complete when country, area and a long enough local part were found: six local
// digits pass, five do not. A leading 06 is dropped and leaves the country empty, so such a number
// is incomplete although area and local part are known.
TEST(PhoneNumbers, ParsingAndTheStandardForm)
{
    const struct
    {
        const char *text;
        bool complete;
        const char *country, *area, *local;
    } cases[] = {
        {"+36 30 123-4567", true, "36", "30", "1234567"},
        {"36 (1) 234 567", true, "36", "1", "234567"},
        {"06 1 234 5678", false, "", "1", "2345678"},
        {"1234567", false, "", "", "1234567"},
        {"+49 30 1234567", false, "", "49", "301234567"}, // a first token that is neither stays in the number
        {"0036 30 1234567", false, "", "", "0036301234567"},
        {"36 06 1234567", false, "36", "", "061234567"},
        {"36 30 12345", false, "36", "30", "12345"},
        {"", false, "", "", ""},
    };
    for (const auto &c : cases) {
        phonenum_type n;
        // The parts are filled even when the answer is false, so a caller can show what was
        // recognised. Each row has its own record, so nothing stays from the row before.
        EXPECT_EQ(ParsePhoneNumber(QString::fromLatin1(c.text), n), c.complete) << c.text;
        EXPECT_EQ(n.Country.toStdString(), c.country) << c.text;
        EXPECT_EQ(n.Area.toStdString(), c.area) << c.text;
        EXPECT_EQ(n.Local.toStdString(), c.local) << c.text;
    }
    phonenum_type n;
    ASSERT_TRUE(ParsePhoneNumber(QStringLiteral("+36 30 123-4567"), n));
    // The seven local digits are grouped as three and four, so 1234567 becomes 123 4567.
    EXPECT_EQ(CompletePhoneNumberText(n), QStringLiteral("+36 (30) 123 4567"));
    // The parts are trimmed, and a local part that is already grouped stays as it is.
    EXPECT_EQ(PhoneStandardForm(QStringLiteral(" 36"), QStringLiteral("1 "), QStringLiteral("234 5678")),
              QStringLiteral("+36 (1) 234 5678"));
    // With no country the plus sign is left out, but the brackets and the blank after them stay.
    // The result for empty parts is therefore not an empty text.
    EXPECT_EQ(PhoneStandardForm(QStringLiteral("  "), QString(), QString()), QStringLiteral("() "));
    EXPECT_EQ(GroupLocalNumber(QStringLiteral("123")), QStringLiteral("123"));
}

// With the surname first, the last word is the fore name and all words before it form the surname:
// "dr. kiss-nagy anna" gives Anna and Dr. Kiss-Nagy. The parts are capitalised word by word, also
// after a hyphen, and runs of blanks shrink to one.
TEST(CustomerNames, SplittingByTheCountrysNameOrder)
{
    const struct
    {
        bool surnameFirst;
        const char *full;
        bool ok;
        const char *fore, *sur, *rebuilt;
        int words;
    } cases[] = {
        {true, "Kovács János", true, "János", "Kovács", "Kovács János", 2},
        {false, "John Smith", true, "John", "Smith", "John Smith", 2},
        {true, "  dr.   kiss-nagy anna ", true, "Anna", "Dr. Kiss-Nagy", "Dr. Kiss-Nagy Anna", 3},
        // One word: the fore name stays empty and the name is kept as the surname.
        {true, "Kovács", false, "", "Kovács", "Kovács", 1},
        {false, "madonna", false, "Madonna", "", "Madonna", 1},
        {true, "SZABÓ-TÓTH ÉVA MÁRIA", true, "Mária", "Szabó-Tóth Éva", "Szabó-Tóth Éva Mária", 3},
    };
    for (const auto &c : cases) {
        TNameParts parts;
        // The full name goes in and comes out through the same field: the call replaces it with
        // the name rebuilt from its parts. That is why the rebuilt text is compared as well.
        parts.FullName = QString::fromUtf8(c.full);
        EXPECT_EQ(SplitNameParts(c.surnameFirst, parts, true), c.ok) << c.full;
        EXPECT_EQ(parts.ForeName, QString::fromUtf8(c.fore)) << c.full;
        EXPECT_EQ(parts.SurName, QString::fromUtf8(c.sur)) << c.full;
        EXPECT_EQ(parts.FullName, QString::fromUtf8(c.rebuilt)) << c.full;
        EXPECT_EQ(parts.WordCount, c.words) << c.full;
    }
    EXPECT_TRUE(IsSurnameFirstOrder(QStringLiteral("hu"), false));
    // For AT the second argument decides, while hu puts the surname first even when that argument
    // is false.
    EXPECT_TRUE(IsSurnameFirstOrder(QStringLiteral("AT"), true));
    EXPECT_FALSE(IsSurnameFirstOrder(QStringLiteral("AT"), false));
    // With one part empty, no blank is left at either end.
    EXPECT_EQ(JoinNameParts(false, QStringLiteral(" John "), QString()), QStringLiteral("John"));
    // Full stop, asterisk, comma, equals sign and backslash separate words just as blanks do, and
    // neighbouring separators produce no empty word.
    EXPECT_EQ(NameWords(QStringLiteral("dr.kiss*anna,  bt=x\\y")),
              (QStringList{"dr", "kiss", "anna", "bt", "x", "y"}));
}

// A rule is tested against single words when one of its word options is set, otherwise against the
// whole name. The full stop in "KFT." is no part of the word, so the whole-word rule still finds
// it, while Kftszerviz is a different word.
TEST(CustomerNames, ConventionRulesMatchWordsOrTheWholeName)
{
    // The flags follow in the order ignore case, whole words, starts with, ends with; the rows
    // below are read in that order.
    const auto rule = [](const char *d, bool ic, bool whole, bool starts, bool ends) {
        TNameConvRule r;
        r.Description = QString::fromUtf8(d);
        r.IgnoreCase = ic;
        r.WholeWordsOnly = whole;
        r.StartsWith = starts;
        r.EndsWith = ends;
        return r;
    };
    const struct
    {
        TNameConvRule rule;
        const char *name;
        bool match;
    } cases[] = {
        {rule("Kft", true, true, false, false), "Autóház KFT.", true},
        {rule("Kft", false, true, false, false), "Autóház KFT.", false},
        {rule("Kft", true, true, false, false), "Kftszerviz Bt", false},
        {rule("né", true, false, false, true), "Kovácsné Anna", true},
        {rule("né", true, false, false, true), "Néma Anna", false},
        // Both word options: the ends-with test alone decides.
        {rule("ab", false, false, true, true), "abc", false},
        {rule("ab", false, false, true, true), "xab", true},
        {rule("ab", false, false, false, true), "abab", true},
        // No word option: anywhere in the name; ignoring case also ignores blanks.
        {rule("Auto Kft", false, false, false, false), "Best Auto Kft", true},
        {rule("autokft", true, false, false, false), "Best Auto Kft", true},
        {rule("autokft", false, false, false, false), "Best Auto Kft", false},
    };
    // The row with "abab" guards the ends-with test: the first "ab" is not at the end, so a search
    // that stopped at the first hit would miss the match.
    for (const auto &c : cases)
        EXPECT_EQ(NameConvRuleMatches(c.rule, QString::fromUtf8(c.name)), c.match)
            << c.rule.Description.toStdString() << " / " << c.name;
}


// The task list statement: which lines each request adds, which it leaves out, and
// that a typed value reaches the statement only as a parameter.
TEST(CrmTaskQuery, EachRequestAddsItsLinesAndBindsItsValues)
{
    // The requests keep only a pointer to this look-up, so it has to live as long as the table of
    // cases.
    const FakeChecked twoUsers({QStringLiteral("11"), QStringLiteral("12")});
    // Three criteria used by two rows: a customer name, task types 2 and 3 with the negated form,
    // and the priority with the value false, which asks for priorities above 1.
    const QList<TCrmSearchRow> nameAndTypes{
        {.searchCode = 1, .partial = cmkStartsWith, .dataStr = QStringLiteral("O'Brien")},
        {.searchCode = 7, .partial = 1, .dataStr = QStringLiteral("2,3")},
        {.searchCode = 8, .dataBoolean = false}};
    const QList<TCrmSearchRow> dates{{.searchCode = 4,
                                      .fromDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                      .toDate = QDateTime(QDate(2026, 3, 31), QTime(0, 0))}};
    // The text would change the statement if it were copied into it. It does not parse as an id
    // list, so the condition becomes 1 = 0 and the text is dropped.
    const QList<TCrmSearchRow> badIds{{.searchCode = 5, .dataStr = QStringLiteral("1,2) or (1=1")}};
    // The date window depends on the state. For open tasks with seven days it ends at today plus 7
    // + 1: on 1 March that is midnight after 8 March, so the seventh day counts in full. For done
    // tasks it begins at today minus 7, on 22 February. A date criterion takes the place of this
    // window, and a task id takes the place of all other filters.
    const struct
    {
        const char *name;
        TTaskListRequest request;
        // Fragments are compared as exact text, blanks included, so a change of spacing in the
        // builder needs the same change here.
        QStringList present;
        QStringList absent;
        QStringList params;
    } cases[] = {
        {"a task to find ignores every filter",
         {.users = &twoUsers, .search = nameAndTypes, .state = 1, .taskId = 77, .days = 7, .chainId = 5},
         {" and t.task_id = :search_id"},
         {"deleted is null", " and t.administrator in(", ":pdiff", "order by"},
         {"search_id"}},
        {"a chain with the previous task, in change order",
         {.prevTaskId = 9, .chainId = 5},
         {"t.orig_task_id = :pref_id  or t.orig_task_id = (select orig_task_id from task where task_id = :prevtask)",
          "order by lastmod_date"},
         {"deleted is null"},
         {"prevtask", "pref_id"}},
        {"open tasks up to the end of the seventh day",
         {.users = &twoUsers, .state = 1, .days = 7},
         {"and t.deleted is null", " and t.task_status_id = :pstate ", " and t.start_time <= trunc(sysdate) + :pdiff + 1",
          " and t.administrator in(11,12)", " and tt.null_type is null "},
         {"order by"},
         {"pstate", "pdiff"}},
        {"done tasks from seven days ago; calls only",
         {.state = 2, .days = 7, .callsOnly = true},
         {" and t.start_time >= trunc(sysdate) - :pdiff ", " and tt.null_type is not null"},
         {" and t.administrator"},
         {"pstate", "pdiff"}},
        {"a date criterion replaces the window",
         {.search = dates, .state = 1, .days = 7, .allKinds = true},
         {"t.start_time >= :pfromdate", "t.start_time <= :ptodate"},
         {":pdiff", "tt.null_type is"},
         {"pstate", "pfromdate", "ptodate"}},
        {"customer, type and priority criteria",
         {.search = nameAndTypes, .state = 1},
         {" and t.link_customer in (select cus_id from customer where nls_name like hungstr(:",
          "t.task_type_id not in(2,3)", "nvl(t.task_priority,1)  > 1"},
         {"O'Brien", "O''Brien"},
         {"pstate"}},
        {"an id list that is not all numbers matches nothing",
         {.search = badIds, .state = 1},
         {"1 = 0"},
         {"1=1", "t.agazat_id in("},
         {"pstate"}},
        {"without a state: open ones and the recently done",
         {.days = 3},
         {" and ( t.task_status_id = 1 or ", "trunc(sysdate) -:pdiff and t.task_status_id = 2 )"},
         {"t.task_status_id = 3", ":pstate"},
         {"pdiff"}},
        {"without a state, with the deleted state too",
         {.withState3 = true, .days = 3},
         {"trunc(sysdate) - :pdiff and t.task_status_id = 3 or "},
         {},
         {"pdiff"}},
        {"the schedule entries of the users as pseudo tasks",
         {.users = &twoUsers, .withSchedule = true, .state = 1},
         {"union select 0 task_id", "from cus_link ca, wschedule_type wt, worker_schedule ws ",
          "ws.type_id > 1", " and ws.cus_link_id in(11,12)"},
         {},
         {"pstate", "pdiff"}},
    };
    for (const auto &c : cases) {
        QString sql;
        // New for each row, since the builder adds to the list and a parameter from the row before
        // would look unused here.
        qiro::Params params;
        BuildTaskListQuery(c.request, sql, params);
        for (const QString &part : c.present)
            EXPECT_TRUE(sql.contains(part)) << c.name << ": missing " << part.toStdString() << "\n" << sql.toStdString();
        for (const QString &part : c.absent)
            EXPECT_FALSE(sql.contains(part)) << c.name << ": has " << part.toStdString();
        QStringList names;
        for (const qiro::Param &p : params)
            names << p.name;
        // Only the listed names are required; further ones may be there, such as the number behind
        // hungstr in the customer row.
        for (const QString &name : c.params)
            EXPECT_TRUE(names.contains(name)) << c.name << ": no parameter " << name.toStdString();
        // The opposite direction: each parameter that was added must also be named in the
        // statement. This catches a branch that binds a value but leaves out its condition.
        for (const qiro::Param &p : params)
            EXPECT_TRUE(sql.contains(QLatin1Char(':') + p.name)) << c.name << ": unused " << p.name.toStdString();
    }
}

// The id list is written as checked integers and needs no parameter, the text criterion is bound,
// and the third row is empty and adds nothing. That leaves one parameter for three criteria.
TEST(CrmTaskQuery, MediaCostCriteriaAreBoundAndAnEmptyListAddsNothing)
{
    QString where;
    qiro::Params params;
    BuildMediaCostConditions({{.searchCode = 1, .partial = 1, .dataStr = QStringLiteral("1,3")},
                              {.searchCode = 3, .partial = cmkContains, .dataStr = QStringLiteral("újság")},
                              {.searchCode = 1, .dataStr = QString()}},
                             where, params);
    EXPECT_TRUE(where.startsWith(QStringLiteral("where m.media_id not in(1,3) and ")));
    // Case is ignored here so that a copy of the value raised to capitals would be noticed as
    // well.
    EXPECT_FALSE(where.contains(QStringLiteral("újság"), Qt::CaseInsensitive));
    EXPECT_EQ(params.count(), 1);
}

} // namespace
