// The CRM search-condition builders, the phone number parser and the customer name
// helpers, as tables of cases.

#include "base/params.h"
#include "framework/crmconditions.h"
#include "framework/customernames.h"
#include "framework/phonenumber.h"
#include "framework/sqlbuilders.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

struct TextCase
{
    int kind;
    bool upper;
    const char *value;
    const char *sql;
    const char *bound;
};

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
        qiro::Params params;
        AddTextCondition(where, params, QString::fromUtf8(c.value), QStringLiteral("c.city"), c.kind, c.upper,
                         QStringLiteral("HUNGARIAN"));
        EXPECT_EQ(where.toStdString(), std::string(c.sql)) << c.value;
        ASSERT_EQ(params.count(), 1);
        EXPECT_EQ(params[0].value.toString().toStdString(), std::string(c.bound));
        EXPECT_FALSE(where.contains(QLatin1Char('\'')) && !c.upper);
    }
}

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
    AddDateRangeCondition(params, where, QStringLiteral("d"), QDateTime(), QDateTime(QDate(1899, 12, 30), QTime()));
    EXPECT_TRUE(where.isEmpty());
    EXPECT_EQ(params.count(), 0);

    AddTextCondition(where, params, QStringLiteral("x"), QStringLiteral("a"), cmkEquals, false);
    AddTextCondition(where, params, QStringLiteral("y"), QStringLiteral("b"), cmkEquals, false);
    AddNullCondition(where, true, QStringLiteral("c"));
    AddNullCondition(where, false, QStringLiteral("e"));
    AddDateRangeCondition(params, where, QStringLiteral("d"), QDateTime(QDate(2026, 1, 1), QTime()),
                          QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59)));
    EXPECT_EQ(where, QStringLiteral("where a = :ptext1 and b = :ptext2 and c is not null and e is null and "
                                    "d >= :pfromdate and d <= :ptodate"));
    EXPECT_EQ(params.findParam(QStringLiteral("ptodate"))->value.toDateTime().time(), QTime(23, 59, 59));
}

class FakeChecked : public qiro::CheckedLookup
{
public:
    explicit FakeChecked(QStringList keys) : m_keys(std::move(keys)) {}
    QString KeyField() const override { return QStringLiteral("id"); }
    QString ListField() const override { return QStringLiteral("name"); }
    int CheckedCount() const override { return int(m_keys.size()); }
    QString CheckedFieldText(int index, const QString &) const override { return m_keys.at(index); }

private:
    QStringList m_keys;
};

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
    for (const auto &c : cases) {
        QString where;
        AddSelectedKeysCondition(FakeChecked(c.keys), QStringLiteral(" and "), QStringLiteral("t.type_id"), c.negate,
                                 where);
        EXPECT_EQ(where.toStdString(), std::string(c.sql));
    }
}

TEST(CrmConditions, IdListsAreIntegersOrNothing)
{
    EXPECT_EQ(ParseIdList(QStringLiteral("1, 2,3,")), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(ParseIdList(QStringLiteral("'12','5'")), (QList<qint64>{12, 5}));
    EXPECT_EQ(ParseIdList(QString()), QList<qint64>{});
    EXPECT_FALSE(ParseIdList(QStringLiteral("1,2) union select 1")).has_value());
    EXPECT_FALSE(ParseIdList(QStringLiteral("12.5")).has_value());
    EXPECT_EQ(JoinIdList({4, 5}), QStringLiteral("4,5"));
}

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
        EXPECT_EQ(ParsePhoneNumber(QString::fromLatin1(c.text), n), c.complete) << c.text;
        EXPECT_EQ(n.Country.toStdString(), c.country) << c.text;
        EXPECT_EQ(n.Area.toStdString(), c.area) << c.text;
        EXPECT_EQ(n.Local.toStdString(), c.local) << c.text;
    }
    phonenum_type n;
    ASSERT_TRUE(ParsePhoneNumber(QStringLiteral("+36 30 123-4567"), n));
    EXPECT_EQ(CompletePhoneNumberText(n), QStringLiteral("+36 (30) 123 4567"));
    EXPECT_EQ(PhoneStandardForm(QStringLiteral(" 36"), QStringLiteral("1 "), QStringLiteral("234 5678")),
              QStringLiteral("+36 (1) 234 5678"));
    EXPECT_EQ(PhoneStandardForm(QStringLiteral("  "), QString(), QString()), QStringLiteral("() "));
    EXPECT_EQ(GroupLocalNumber(QStringLiteral("123")), QStringLiteral("123"));
}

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
        parts.FullName = QString::fromUtf8(c.full);
        EXPECT_EQ(SplitNameParts(c.surnameFirst, parts, true), c.ok) << c.full;
        EXPECT_EQ(parts.ForeName, QString::fromUtf8(c.fore)) << c.full;
        EXPECT_EQ(parts.SurName, QString::fromUtf8(c.sur)) << c.full;
        EXPECT_EQ(parts.FullName, QString::fromUtf8(c.rebuilt)) << c.full;
        EXPECT_EQ(parts.WordCount, c.words) << c.full;
    }
    EXPECT_TRUE(IsSurnameFirstOrder(QStringLiteral("hu"), false));
    EXPECT_TRUE(IsSurnameFirstOrder(QStringLiteral("AT"), true));
    EXPECT_FALSE(IsSurnameFirstOrder(QStringLiteral("AT"), false));
    EXPECT_EQ(JoinNameParts(false, QStringLiteral(" John "), QString()), QStringLiteral("John"));
    EXPECT_EQ(NameWords(QStringLiteral("dr.kiss*anna,  bt=x\\y")),
              (QStringList{"dr", "kiss", "anna", "bt", "x", "y"}));
}

TEST(CustomerNames, ConventionRulesMatchWordsOrTheWholeName)
{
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
    for (const auto &c : cases)
        EXPECT_EQ(NameConvRuleMatches(c.rule, QString::fromUtf8(c.name)), c.match)
            << c.rule.Description.toStdString() << " / " << c.name;
}

} // namespace
