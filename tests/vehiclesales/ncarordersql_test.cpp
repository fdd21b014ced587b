// The order form's type search statement: the column catalogue, the select lines of the
// chosen columns (always-selected and unknown captions add none), the criteria as bound,
// trimmed parameters with their summary, and the statement run on the reference server.

#include "../vehicles/vhcsalesfixture.h"

#include "framework/columndefs.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/core/ncarordersql.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace qiro::vhc;

// The index is the zero-based position in the catalogue, not the ID of the column. A position past
// the end makes at() throw instead of giving a wrong caption.
QString Caption(int index)
{
    return BuildColumnDefCaption(NcarOrderColumnDefs().at(size_t(index)));
}

// The aliases of the select lines the chosen columns added, in order.
QStringList AddedAliases(const QString &sql)
{
    QStringList aliases;
    // Only the text before the first FROM ncar_basic_type is looked at, so lines of the later
    // clauses that begin with a comma cannot be taken for columns.
    const QString head = sql.section(QStringLiteral("FROM ncar_basic_type"), 0, 0);
    // Matches a line that is indented, begins with a comma and ends in CR, and captures its last
    // word: "  , tbl.x ABC" followed by CR gives ABC. MultilineOption lets ^ and $ work at each
    // line. The fixed select lines must not have this shape, or the case with always-selected
    // columns would find aliases.
    static const QRegularExpression line(QStringLiteral(R"(^\s+, .*\W(\w+)\s*\r$)"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(head); it.hasNext();)
        aliases << it.next().captured(1);
    return aliases;
}

// The IDs are gathered in catalogue order, so the two lists pin the order of the definitions as
// well as their flags. The twelve default IDs agree with the size of NcarOrderDefaultFields().
TEST(NcarOrderSql, TheCatalogueHoldsFortyColumnsWithItsAmountsAndDefaults)
{
    const auto &defs = NcarOrderColumnDefs();
    // The other tests reach into the catalogue by position, up to Caption(37), so a change in its
    // size or order also changes what they choose.
    ASSERT_EQ(defs.size(), 40u);
    QList<int> amounts, defaults;
    for (const TZColumnDef &d : defs) {
        if (d.EditorClassName == u"TcxCurrencyEditProperties")
            amounts << d.ID;
        if (d.DefaultChosen)
            defaults << d.ID;
        EXPECT_FALSE(d.AlwaysHidden) << d.FieldName.toStdString();
    }
    EXPECT_EQ(amounts, QList<int>({9, 10, 17, 18, 25, 26}));
    EXPECT_EQ(defaults, QList<int>({1, 2, 3, 4, 5, 6, 9, 10, 14, 17, 18, 22}));
    EXPECT_EQ(NcarOrderDefaultFields().size(), 12);
}

// The twelve default captions give only seven aliases, the rest being in the fixed head already.
// An unknown caption is passed over without stopping the one after it, and positions 16, 7, 37
// come out in that order, not in the catalogue's.
TEST(NcarOrderSql, OnlyTheChosenColumnsOutsideTheFixedHeadAddSelectLines)
{
    const struct
    {
        const char *name;
        QStringList chosen;
        QStringList aliases;
    } cases[] = {
        {"always-selected columns only", {Caption(0), Caption(33), Caption(34), Caption(1)}, {}},
        {"a caption no definition has",
         {QStringLiteral("Brand (old language)"), Caption(35)},
         {QStringLiteral("ENGINE_CYLINDER_CAPACITY")}},
        {"the default choice",
         NcarOrderDefaultFields(),
         {QStringLiteral("MODEL_CODE"), QStringLiteral("SELL_PRICE_BASE_WITH_REG_NE"),
          QStringLiteral("SELL_PRICE_BASE_WITH_REG_BR"), QStringLiteral("SELL_CURRENCY_CODE"),
          QStringLiteral("PURC_PRICE_BASE_WITH_REG_NE"), QStringLiteral("PURC_PRICE_BASE_WITH_REG_BR"),
          QStringLiteral("PURC_CURRENCY_CODE")}},
        {"in the order chosen",
         {Caption(16), Caption(7), Caption(37)},
         {QStringLiteral("SELL_CURRENCY_RATE_TYPE"), QStringLiteral("VEHICLE_CLASS"),
          QStringLiteral("FUEL_DESC")}},
    };
    for (const auto &c : cases) {
        // Empty criteria must leave both the parameters and the summary empty, whichever columns
        // are chosen.
        const TNcarTypeSearchQuery q =
            BuildNcarTypeSearch({}, c.chosen, 1, QStringLiteral("Napi"), QStringLiteral("Fix"));
        EXPECT_EQ(AddedAliases(q.sql), c.aliases) << c.name;
        EXPECT_TRUE(q.params.isEmpty()) << c.name;
        EXPECT_TRUE(q.summary.isEmpty()) << c.name;
        // Only orderable types, with or without criteria.
        EXPECT_TRUE(q.sql.contains(QStringLiteral("nvl(upper(tbl.rendelheto), 'Y') = 'Y'"))) << c.name;
    }
    // The rate kind speaks the texts given.
    const QString rate =
        NcarOrderSearchSelectList({Caption(24)}, 1, QStringLiteral("Napi"), QStringLiteral("Fix"));
    // NVL turns a missing rate into 0, so a null rate and a zero rate both read 'Napi'. The texts
    // handed in stand in the statement as quoted literals.
    EXPECT_TRUE(rate.contains(QStringLiteral("DECODE(NVL(tbl.purc_currency_rate, 0), 0, 'Napi', 'Fix'")))
        << rate.toStdString();
}

// Follows five criteria through to their parameters, placeholders and summary. The numbering runs
// through the filled criteria only, so pcrit1 to pcrit5 have no gaps although other criteria, such
// as the model year, are left empty.
TEST(NcarOrderSql, CriteriaAreBoundTrimmedAndSummarised)
{
    TNcarTypeSearchCriteria criteria;
    // The summary drops the & of the caption and the outer blanks of the text: "&Márka" with "
    // FORD " becomes "Márka = FORD".
    criteria.brand = {QStringLiteral("&Márka"), QStringLiteral("  FORD ")};
    criteria.model = {QStringLiteral("Modell"), QStringLiteral("Kuga")};
    criteria.type = {QStringLiteral("Felszereltség"), QStringLiteral("Titanium' OR '1'='1")};
    // The code is searched as a part, so it is trimmed to 1_2%, its own _ and % get a backslash,
    // and a % is put on each side. The summary keeps the readable 1_2%.
    criteria.typeCode = {QStringLiteral("Gyártási kód"), QStringLiteral(" 1_2% ")};
    criteria.gear = {QStringLiteral("Átvitel"), QStringLiteral("8 fokozatú automata")};
    const TNcarTypeSearchQuery q = BuildNcarTypeSearch(criteria, NcarOrderDefaultFields(), 1,
                                                       QStringLiteral("Napi"), QStringLiteral("Fix"));
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("pcrit1"), QStringLiteral("FORD")},
        {QStringLiteral("pcrit2"), QStringLiteral("Kuga")},
        {QStringLiteral("pcrit3"), QStringLiteral("Titanium' OR '1'='1")},
        {QStringLiteral("pcrit4"), QStringLiteral("%1\\_2\\%%")},
        {QStringLiteral("pcrit5"), QStringLiteral("8 fokozatú automata")},
    };
    // The list is compared with its order, so a parameter under the wrong name or in the wrong
    // place fails too.
    EXPECT_EQ(q.params, expected);
    // No typed text reaches the statement itself.
    for (const char *typed : {"FORD", "Kuga", "Titanium", "1_2"})
        EXPECT_FALSE(q.sql.contains(QLatin1String(typed))) << typed;
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(q.sql.contains(QStringLiteral(":pcrit%1").arg(i))) << i;
    // Without the escape clause the backslashes put into pcrit4 would not take the wildcard
    // meaning from _ and %.
    EXPECT_TRUE(
        q.sql.contains(QStringLiteral("nls_upper(tbl.type_code) like nls_upper(:pcrit4) escape '\\'")));
    EXPECT_EQ(q.summary, QStringLiteral("Márka = FORD, Modell = Kuga, Felszereltség = Titanium' OR '1'='1, "
                                        "Gyártási kód = 1_2%, Átvitel = 8 fokozatú automata"));
}

} // namespace

namespace {

// The statement as the order form runs it, on the reference server's catalogue.
class NcarTypeSearchServerTest : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // Clears the whole id range that search() looks at, not just the four ids inserted below,
        // so a stray row in it cannot turn up in the results.
        serverSql(QStringLiteral("delete from ncar_basic_type where basic_type_id between 19501 and 19599"));
        // Kuga types: orderable, orderable by default, not orderable; and a Focus.
        serverSql(QStringLiteral(
            "insert into ncar_basic_type (basic_type_id, brand_id, model_id, model_year_id, car_type_id, "
            "gear_id, "
            "design_id, ncar_motortype_id, drive_id, rendelheto, type_code, sell_price_ne, sell_currency_id, "
            "reg_vat_price_ne, reg_vat_currency_id, reg_vat_currency_rate) values "
            "(19501, 1, 2, 3, 4, 2, 1, 2, 2, 'Y', 'A123', 10000000, 1, 100, 2, 400), "
            "(19502, 1, 2, 3, 3, 2, 1, 2, 2, NULL, '120', 11000000, 1, NULL, NULL, NULL), "
            "(19503, 1, 2, 3, 3, 2, 1, 2, 2, 'N', 'B120', 12000000, 1, NULL, NULL, NULL), "
            "(19504, 1, 1, 1, 1, 1, 1, 1, 1, 'Y', 'X9', 9000000, 1, NULL, NULL, NULL)"));
        login();
    }
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from ncar_basic_type where basic_type_id between 19501 and 19599"));
        VhcSalesSuite::TearDown();
    }
    // The seeded types found, with their sell price including the registration tax.
    QMap<int, double> search(const TNcarTypeSearchCriteria &criteria)
    {
        // Runs the built statement with its bound parameters and gives back id and price. The map
        // sorts by id, so callers may compare keys() with an ascending list whatever order the
        // rows arrive in.
        const TNcarTypeSearchQuery q = BuildNcarTypeSearch(criteria, NcarOrderDefaultFields(), 1,
                                                           QStringLiteral("Napi"), QStringLiteral("Fix"));
        TZRpcClientDBQuery query;
        query.SetSession(qiro::masterdata::RegisterSession());
        query.SetSql({q.sql});
        // The values are bound after the statement is set and before Open runs it; each
        // placeholder in the text needs its value by then.
        for (const auto &[name, value] : q.params)
            qiro::masterdata::SetRegisterParam(query, name, value);
        query.Open();
        QMap<int, double> found;
        for (query.First(); !query.Eof(); query.Next()) {
            const int id = query.FieldByName(QStringLiteral("BASIC_TYPE_ID"))->AsInteger();
            // The catalogue may hold types of its own, which a search without criteria finds as
            // well. Only the seeded range is kept, so the expected lists do not depend on them.
            if (id >= 19501 && id <= 19599)
                found.insert(id, query.FieldByName(QStringLiteral("SELL_PRICE_BASE_WITH_REG_NE"))->AsFloat());
        }
        return found;
    }
};

// Type 19503 is marked 'N' and must be missing from each result, while 19502 has no mark at all
// and counts as orderable.
TEST_F(NcarTypeSearchServerTest, OrderableTypesAreFoundByWholeNamesAndAPartOfTheCode)
{
    // The caption "x" is arbitrary: it matters only for the summary, which search() does not read.
    const auto criterion = [](const char *text) {
        return TNcarTypeCriterion{QStringLiteral("x"), QString::fromUtf8(text)};
    };
    const struct
    {
        const char *name;
        TNcarTypeSearchCriteria criteria;
        QList<int> found;
    } cases[] = {
        {"no criteria", {}, {19501, 19502, 19504}},
        {"model in other case with blanks",
         [&] {
             TNcarTypeSearchCriteria c;
             c.model = criterion("  kuga ");
             return c;
         }(),
         {19501, 19502}},
        {"part of a model is no model",
         [&] {
             TNcarTypeSearchCriteria c;
             // Names are compared whole, so "Kug" does not find Kuga, unlike a part of the
             // production code.
             c.model = criterion("Kug");
             return c;
         }(),
         {}},
        {"part of the production code",
         [&] {
             TNcarTypeSearchCriteria c;
             // "12" is in A123 and in 120. B120 holds it too, but that type is not orderable.
             c.typeCode = criterion("12");
             return c;
         }(),
         {19501, 19502}},
        {"a wildcard is a character of the code",
         [&] {
             TNcarTypeSearchCriteria c;
             // Taken as a wildcard, 1%3 would match A123; as plain characters it is in none of the
             // seeded codes.
             c.typeCode = criterion("1%3");
             return c;
         }(),
         {}},
        {"an apostrophe is text",
         [&] {
             TNcarTypeSearchCriteria c;
             // The value is bound, so the quotes stay part of a brand name that no brand has, and
             // the OR never becomes a condition.
             c.brand = criterion("FORD' OR 'A'='A");
             return c;
         }(),
         {}},
        {"brand and model year",
         [&] {
             TNcarTypeSearchCriteria c;
             // The criteria narrow each other: the Focus 19504 has the same brand as the Kuga
             // types and is left out by its model year.
             c.brand = criterion("ford");
             c.modelYear = criterion("2025");
             return c;
         }(),
         {19501, 19502}},
    };
    for (const auto &c : cases) {
        const QMap<int, double> found = search(c.criteria);
        EXPECT_EQ(found.keys(), c.found) << c.name;
    }
    // 100 EUR of registration tax at the type's rate of 400 on top of the base price.
    const QMap<int, double> prices = search({});
    // 100 times 400 is 40000, added to 10000000. Type 19502 has no tax price, currency or rate,
    // and these nulls must count as no tax instead of making the whole sum null.
    EXPECT_EQ(prices.value(19501), 10040000.0);
    EXPECT_EQ(prices.value(19502), 11000000.0);
}

} // namespace
