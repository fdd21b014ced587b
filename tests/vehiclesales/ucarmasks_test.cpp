// The used-vehicle card's marks and what a save sends: the numbering of the two masks,
// the basic-data UPDATE and the vehicle master parameters built from the marked
// positions, and the search statement with every typed value bound.

#include "framework/columndefs.h"
#include "vehiclesales/core/ucarmasks.h"
#include "vehiclesales/core/ucarsearch.h"
#include "vehiclesales/core/ucarsearchfields.h"
#include "vehiclesales/core/ucarstate.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>

using namespace qiro::vehiclesales;

namespace {

// Keeps the order and any repeated name, so a comparison with a list also checks the sequence and
// that no column comes twice.
QStringList names(const TUcarParams &params)
{
    QStringList out;
    for (const auto &p : params)
        out << p.first;
    return out;
}

// Gives the value of the first parameter with that name. "<absent>" is not null, so a missing
// parameter cannot pass a check that expects null.
QVariant valueOf(const TUcarParams &params, const QString &name)
{
    for (const auto &p : params)
        if (p.first == name)
            return p.second;
    return QStringLiteral("<absent>");
}

// One number names both the mask and the position. A small number is the position in the basic
// mask, 500 more means the car mask and 900 more means both: 602 is car position 102, and 1006 is
// position 106 in each.
TEST(UcarMasks, NumbersMarkTheBasicTheCarOrBothMasks)
{
    struct Case
    {
        int number;
        // The last accepted position is 108, so 109, 609 and 1009 are refused, and 0 as well. A
        // refused number must leave both masks unmarked.
        bool accepted;
        QList<int> basic, car;
    } cases[] = {
        {2, true, {2}, {}},          {602, true, {}, {102}},     {1006, true, {106}, {106}},
        {566, true, {}, {66}},       {108, true, {108}, {}},     {109, false, {}, {}},
        {609, false, {}, {}},        {0, false, {}, {}},         {1009, false, {}, {}},
    };
    for (const Case &c : cases) {
        TUcarModifiedMasks m;
        EXPECT_EQ(m.Mark(c.number), c.accepted) << c.number;
        EXPECT_EQ(m.MarkedBasic(), c.basic) << c.number;
        EXPECT_EQ(m.MarkedCar(), c.car) << c.number;
        // The length is fixed and does not depend on what is marked.
        EXPECT_EQ(m.Basic().size(), UcarMaskLength);
        EXPECT_EQ(m.Car().size(), UcarMaskLength);
    }
    // 2 marks basic position 2, 602 marks car position 102, and 1007 marks 107 in both. That makes
    // two marks in each mask from three numbers.
    TUcarModifiedMasks m;
    m.Mark(2);
    m.Mark(602);
    m.Mark(1007);
    EXPECT_EQ(m.BasicCount(), 2);
    EXPECT_EQ(m.CarCount(), 2);
    m.Clear();
    EXPECT_EQ(m.Count(), 0);
}

// Marks are set out of order and the whole statement is compared, so the columns must follow their
// positions 2, 4, 8 and 9. Position 107 is marked as well but gives no column.
TEST(UcarMasks, TheBasicDataUpdateWritesTheMarkedColumnsInPositionOrder)
{
    TUcarModifiedMasks m;
    for (int n : {107, 4, 2, 8, 9})
        m.Mark(n);
    // The values are keyed by position. The blanks around the memo have to be cut off before it is
    // bound.
    QHash<int, QVariant> raw{{2, 91500.0},
                             {4, QStringLiteral("  Új akkumulátor.  ")},
                             {8, QDate()},
                             {9, -1},
                             {107, 3}};
    TUcarBasicExtras extras;
    // The key of the row; it ends up in the WHERE part and as the last parameter.
    extras.basicDataId = QStringLiteral("17001");
    const TUcarStatement s = BuildUcarBasicDataUpdate(m, raw, extras);
    // CHANGED_BY_SYNC is reset without a parameter, and every other column is bound under its own
    // name.
    EXPECT_EQ(s.sql, QStringLiteral("UPDATE ucar_basic_datas SET CHANGED_BY_SYNC = NULL, TACHOMETER_STATE = "
                                    ":TACHOMETER_STATE, MEMO = :MEMO, PURCHASE_DATE = :PURCHASE_DATE, PURCHASE_TYPE = "
                                    ":PURCHASE_TYPE WHERE basic_data_id = :pBASIC_DATA_ID"));
    // The customer status is set through its procedure, never by the statement.
    EXPECT_FALSE(s.sql.contains(QStringLiteral("CUSTOMER_STATUS")));
    EXPECT_EQ(valueOf(s.params, QStringLiteral("TACHOMETER_STATE")).toDouble(), 91500.0);
    EXPECT_EQ(valueOf(s.params, QStringLiteral("MEMO")).toString(), QStringLiteral("Új akkumulátor."));
    // An empty date is stored as no date.
    EXPECT_TRUE(valueOf(s.params, QStringLiteral("PURCHASE_DATE")).isNull());
    // Here -1 is stored as it is, unlike the customer's -1 in a later test, which becomes null.
    EXPECT_EQ(valueOf(s.params, QStringLiteral("PURCHASE_TYPE")).toInt(), -1);
    EXPECT_EQ(valueOf(s.params, QStringLiteral("pBASIC_DATA_ID")).toString(), QStringLiteral("17001"));
}

// The status alone is no statement: the card sets it through its procedure.
TEST(UcarMasks, TheCustomerStatusAloneMakesNoBasicDataStatement)
{
    // With the status as the single mark the statement must be empty, not an update that resets
    // CHANGED_BY_SYNC and nothing else. Marking the memo too is enough to make one.
    TUcarModifiedMasks m;
    m.Mark(107);
    TUcarBasicExtras extras;
    extras.basicDataId = QStringLiteral("17001");
    EXPECT_TRUE(BuildUcarBasicDataUpdate(m, {{107, 5}}, extras).empty());
    m.Mark(4);
    EXPECT_FALSE(BuildUcarBasicDataUpdate(m, {{107, 5}, {4, QStringLiteral("x")}}, extras).empty());
}

// Each row marks one or two positions and names the columns expected from them, for the positions
// whose columns or values do not simply follow the raw value.
TEST(UcarMasks, BasicDataRulesOfTheirOwn)
{
    struct Case
    {
        QList<int> marks;
        QHash<int, QVariant> raw;
        // Two switches of the card: the first replaces one cost column by the detailed ones, and
        // the second decides whether the statistical number is stored or set to null.
        bool consignDetail, ksh;
        // All columns that must be written, in order, without the key of the row.
        QStringList columns;
        // The one column whose value is checked too.
        QString column;
        QVariant expected; // invalid: null
    } cases[] = {
        // Both contract prices marked: the sale page's price alone, never the column twice.
        {{18, 29}, {{18, 100.0}, {29, 200.0}}, false, false, {"CONTRACT_PRICE_BR"}, "CONTRACT_PRICE_BR", 200.0},
        {{18}, {{18, 100.0}}, false, false, {"CONTRACT_PRICE_BR"}, "CONTRACT_PRICE_BR", 100.0},
        // A financier with the financed amount, none with 0.
        {{12}, {{12, 6}}, false, false, {"FINANCIER_ID", "FINANCED_PRICE_BR"}, "FINANCED_PRICE_BR", 1500000.0},
        {{12}, {{12, 0}}, false, false, {"FINANCIER_ID", "FINANCED_PRICE_BR"}, "FINANCIER_ID", QVariant()},
        // The consignment costs only with their detail.
        {{22}, {{22, 60000.0}}, false, false, {"CONSIGN_FIX_PRICE_BR"}, "CONSIGN_FIX_PRICE_BR", 60000.0},
        {{22},
         {{22, 60000.0}},
         true,
         false,
         {"CONSIGN_INSURANCE_PRICE_BR", "CONSIGN_OFFICCHARGES_PRICE_BR", "CONSIGN_TRANSPORT_PRICE_BR",
          "CONSIGN_OTHER_PRICE_BR", "CONSIGN_ACTION_PRICE_BR", "CONSIGN_EXPORT_FEE_PRICE_BR",
          "CONSIGN_PARKING_PRICE_BR", "CONSIGN_REGISTR_PRICE_BR", "CONSIGN_FUTURE_COST_BR", "CONSIGN_FIX_PRICE_BR"},
         "CONSIGN_TRANSPORT_PRICE_BR",
         3.0},
        // The statistical number only where it is used.
        {{30}, {{30, 11}}, false, false, {"KSH_ID"}, "KSH_ID", QVariant()},
        {{30}, {{30, 11}}, false, true, {"KSH_ID"}, "KSH_ID", 11},
        {{31}, {{31, true}}, false, false, {"VAT_TYPE"}, "VAT_TYPE", 1},
        {{47}, {{47, false}}, false, false, {"STOCK_ELIMINATION_INDICATOR"}, "STOCK_ELIMINATION_INDICATOR", QVariant()},
        {{47}, {{47, true}}, false, false, {"STOCK_ELIMINATION_INDICATOR"}, "STOCK_ELIMINATION_INDICATOR", "y"},
        {{46}, {{46, -1}}, false, false, {"SALESMAN_USR_ID"}, "SALESMAN_USR_ID", -1},
        {{10}, {{10, -1}}, false, false, {"CUSTOMER_ID"}, "CUSTOMER_ID", QVariant()},
        {{34}, {{34, QString(2500, u'x')}}, false, false, {"CONTRACT_MEMO"}, "CONTRACT_MEMO", QString(2000, u'x')},
    };
    for (const Case &c : cases) {
        TUcarModifiedMasks m;
        for (int n : c.marks)
            m.Mark(n);
        TUcarBasicExtras extras;
        extras.basicDataId = QStringLiteral("1");
        extras.useConsignDetail = c.consignDetail;
        extras.useKsh = c.ksh;
        // The financed amount is not among the raw values. Marking the financier, position 12,
        // brings it in as a second column.
        extras.financedPrice = 1500000;
        // The nine costs are numbered in the order of their columns, so a shifted one shows: the
        // transport cost is the third and must be 3.
        extras.consignCosts = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        const TUcarStatement s = BuildUcarBasicDataUpdate(m, c.raw, extras);
        QStringList columns = names(s.params);
        // The last parameter is the key of the row, which is no written column.
        columns.removeLast();
        EXPECT_EQ(columns, c.columns) << c.marks.first();
        // A column written once appears twice in the text, as "X = :X". Four hits would mean that
        // both contract prices had been written.
        EXPECT_EQ(s.sql.count(c.column), 2) << s.sql.toStdString();
        const QVariant v = valueOf(s.params, c.column);
        // Values are compared as texts, since the table and the builder may hold the same number
        // in different types. An invalid expectation stands for null.
        if (c.expected.isValid())
            EXPECT_EQ(v.toString(), c.expected.toString()) << c.marks.first();
        else
            EXPECT_TRUE(v.isNull()) << c.marks.first() << " " << v.toString().toStdString();
    }
}

// The vehicle master is updated through parameters. Each case lists the ones its marks must bring,
// and nothing unmarked may be sent.
TEST(UcarMasks, TheVehicleMasterUpdateSendsOnlyTheMarkedParameters)
{
    // Payer and owner come from this record and not from the marked values, so the customer and
    // the financier get different ids.
    TUcarCarRecord record;
    record.carId = 17001;
    record.customerId = 101;
    record.financierId = 6;
    struct Case
    {
        // These are full numbers, while the raw values are keyed by position: 602 goes with key
        // 102. The 2 in the first case marks the basic mask alone and must add no parameter here.
        QList<int> marks;
        QHash<int, QVariant> raw;
        // Decides the owner once the status is 3: with type 0 it is the customer, 101, and with
        // type 1 the financier, 6.
        int salesType;
        QStringList params;
        QString param;
        QVariant expected; // invalid: null
    } cases[] = {
        {{2, 602}, {{102, 91500.0}}, 0, {"pODOMETER_READING"}, "pODOMETER_READING", 91500.0},
        {{1006}, {{106, 2}}, 0, {"PBRAND_ID"}, "PBRAND_ID", 2},
        // An empty registration card number is a single blank; a model keeps its text trimmed.
        {{601}, {{101, QStringLiteral("   ")}}, 0, {"pVEHICLE_REGISTRATION_CARD_NUM"}, "pVEHICLE_REGISTRATION_CARD_NUM", " "},
        {{567}, {{67, QStringLiteral(" Focus ")}}, 0, {"PMODELL"}, "PMODELL", "Focus"},
        {{570}, {{70, QStringLiteral(" 1.5 ")}}, 0, {"PMOTOR_TYPE"}, "PMOTOR_TYPE", " 1.5 "},
        {{600}, {{100, 0}}, 0, {"pFUEL_ID"}, "pFUEL_ID", QVariant()},
        {{597}, {{97, QDate()}}, 0, {"PCAR_VALID"}, "PCAR_VALID", QVariant()},
        {{597}, {{97, QDate(2027, 6, 14)}}, 0, {"PCAR_VALID"}, "PCAR_VALID", QDateTime(QDate(2027, 6, 14), QTime(0, 0))},
        {{586}, {{86, 2}}, 0, {"PFAJTA"}, "PFAJTA", "2"},
        // Payer and owner from the record from status 3 on; the financier owns a leased car.
        {{1007}, {{107, 2}}, 0, {"pPAYER", "pOWNER"}, "pPAYER", QVariant()},
        {{1007}, {{107, 3}}, 0, {"pPAYER", "pOWNER"}, "pOWNER", 101},
        {{1007}, {{107, 3}}, 1, {"pPAYER", "pOWNER"}, "pOWNER", 6},
        {{1007}, {{107, 4}}, 3, {"pPAYER", "pOWNER"}, "pPAYER", 101},
    };
    for (const Case &c : cases) {
        TUcarModifiedMasks m;
        for (int n : c.marks)
            m.Mark(n);
        // The record is shared by the cases; only its sales type changes between them.
        record.salesType = c.salesType;
        const TUcarParams params = BuildUcarCarUpdateParams(m, c.raw, record);
        QStringList expected = c.params;
        // The car's id and the commit flag close the list whatever is marked.
        expected << QStringLiteral("pcar_id") << QStringLiteral("pcommit");
        EXPECT_EQ(names(params), expected) << c.marks.first();
        const QVariant v = valueOf(params, c.param);
        if (c.expected.isValid())
            EXPECT_EQ(v, c.expected) << c.marks.first() << " " << v.toString().toStdString();
        else
            EXPECT_TRUE(v.isNull()) << c.marks.first();
        EXPECT_EQ(valueOf(params, QStringLiteral("pcar_id")).toInt(), 17001);
    }
}

// The condition text the builder made for the criteria, without the fixed conditions.
QString conditionsOf(const TUcarSearchStatement &s)
{
    // Cuts the statement at its first " WHERE ", so a check on a condition cannot be met by a
    // column or a join before it.
    return s.sql.mid(s.sql.indexOf(QStringLiteral(" WHERE ")));
}

// Fills several text filters with quotes and a piece of SQL, then checks three things apart: the
// statement, the bound values and the words shown to the user.
TEST(UcarSearch, TypedTextIsBoundAndNeverPartOfTheStatement)
{
    TUcarSearchCriteria c;
    c.ownOrderNumber = QStringLiteral("HV' OR 1=1 --");
    c.licensePlate = QStringLiteral("rtk");
    // Asks for the plate's part anywhere, which puts a "%" before the parameter. The order number
    // is matched from its beginning and has the "%" after it.
    c.licensePlatePart = true;
    c.model = QStringLiteral("Focus'");
    c.options = QStringLiteral("klíma'");
    c.statuses = {1, 3};
    c.ownSiteId = 1;
    const TUcarSearchStatement s = BuildUcarSearch(c);
    // The equipment text is upper-cased by the builder, but the search ignores case, so either
    // form would be found.
    for (const char *typed : {"OR 1=1", "rtk", "Focus'", "KLÍMA'", "klíma'"})
        EXPECT_FALSE(s.sql.contains(QString::fromUtf8(typed), Qt::CaseInsensitive)) << typed;
    const QString w = conditionsOf(s);
    // Parameter names are matched by their start alone, so these checks do not depend on how the
    // builder numbers them.
    EXPECT_TRUE(w.contains(QStringLiteral("a.OWN_ORDER_NUMBER LIKE :p")) && w.contains(QStringLiteral(" || '%'")))
        << w.toStdString();
    EXPECT_TRUE(w.contains(QStringLiteral("car.LIC_PLATE_NUM LIKE '%' || :p"))) << w.toStdString();
    // Several statuses are alternatives inside one pair of brackets; without the brackets the OR
    // would loosen the conditions joined by AND.
    EXPECT_TRUE(w.contains(QStringLiteral("(a.CUSTOMER_STATUS = :p")) && w.contains(QStringLiteral(" OR a.CUSTOMER_STATUS = :p")));
    EXPECT_TRUE(w.contains(QStringLiteral("a.SITE_ID = :p"))) << w.toStdString();
    // Not asked for by the criteria: temporary deals are left out by the builder itself.
    EXPECT_TRUE(w.contains(QStringLiteral("a.BASIC_DATA_ID NOT LIKE '-TEMPXXX%'")));
    QStringList values;
    for (const auto &p : s.params)
        values << p.second.toString();
    EXPECT_TRUE(values.contains(QStringLiteral("HV' OR 1=1 --")));
    EXPECT_TRUE(values.contains(QStringLiteral("KLÍMA'")));
    // The words follow their own order and show the texts as typed, "klíma'" and not "KLÍMA'".
    // Here a quote is harmless, as this text is no part of the statement.
    EXPECT_EQ(s.description,
              QStringLiteral("Vevői státusz = 1, 3, Felszereltség = klíma', Rendszám = rtk, Saját rend. sz. = HV' OR "
                             "1=1 --, Model = Focus'"));
}

// Traces the cutting of the equipment text. While an "&" is left, the text is cut there; after the
// last one the rest is cut at "^". So "navi^radar" at the end gives two parts.
TEST(UcarSearch, EquipmentPartsAreAllWithAnAmpersandElseAny)
{
    struct Case
    {
        const char *text;
        QStringList parts;
        // True when the text holds an "&"; the parts must then all be present, otherwise one is
        // enough.
        bool all;
    } cases[] = {
        {"klíma", {"KLÍMA"}, false},
        {"klíma ^ navi", {"KLÍMA", "NAVI"}, false},
        {"a^b&c", {"A^B", "C"}, true},
        {" ülésfűtés & vonóhorog & navi^radar", {"ÜLÉSFŰTÉS", "VONÓHOROG", "NAVI", "RADAR"}, true},
    };
    for (const Case &c : cases) {
        // Starts at the opposite of the expected value, so the function has to set it in both
        // directions.
        bool all = !c.all;
        EXPECT_EQ(SplitUcarOptionsText(QString::fromUtf8(c.text), all), c.parts) << c.text;
        EXPECT_EQ(all, c.all) << c.text;
    }
    // "a^b&c": the text still holds "&" when cut, so "a^b" is one part; joined with AND.
    TUcarSearchCriteria c;
    c.options = QStringLiteral("a^b&c");
    const QString w = conditionsOf(BuildUcarSearch(c));
    // Each part gets its own subquery, so two parts make two of them.
    EXPECT_EQ(w.count(QStringLiteral("FROM UCAR_OPTIONS v")), 2);
    EXPECT_TRUE(w.contains(QStringLiteral(") > 0) AND 0 < (SELECT"))) << w.toStdString();
}

// The end of a day is reached by adding 0.99999 of a day, about 86399 seconds, so a deal at any
// full second of the last day still counts.
TEST(UcarSearch, DateRangesByWhichEndsAreSet)
{
    const QDate d1(2025, 1, 10), d2(2025, 3, 31);
    struct Case
    {
        QDate from, to;
        // Asks for deals without a date and wins over both ends, even when these are filled.
        bool empty;
        // The parameters are p1 and p2 because no other filter is set. With only the first day
        // given, the range runs up to the current day of the server.
        const char *condition;
    } cases[] = {
        {QDate(), QDate(), false, "(a.PURCHASE_DATE IS NULL)"},
        {d1, d1, true, "(a.PURCHASE_DATE IS NULL)"},
        {d1, d1, false, "(a.PURCHASE_DATE BETWEEN :p1 AND :p2 + 0.99999)"},
        {QDate(), d2, false, "(a.PURCHASE_DATE <= :p1 + 0.99999)"},
        {d1, d2, false, "(a.PURCHASE_DATE BETWEEN :p1 AND :p2 + 0.99999)"},
        {d1, QDate(), false, "(a.PURCHASE_DATE BETWEEN :p1 AND SYSDATE + 0.99999)"},
    };
    for (const Case &k : cases) {
        TUcarSearchCriteria c;
        c.datesActive = true;
        c.dateKinds = {TUcarDateKind::Purchase};
        c.dateFrom = k.from;
        c.dateTo = k.to;
        c.emptyDate = k.empty;
        const QString w = conditionsOf(BuildUcarSearch(c));
        EXPECT_TRUE(w.contains(QLatin1String(k.condition))) << k.condition << " in " << w.toStdString();
    }
    // Two kinds are alternatives; the invoice date brings in the invoice join, nothing else does.
    TUcarSearchCriteria c;
    // Both kinds use the same two days. Their conditions are joined by OR, so a deal fits if
    // either date lies in the range.
    c.datesActive = true;
    c.dateKinds = {TUcarDateKind::Release, TUcarDateKind::Invoice};
    c.dateFrom = d1;
    c.dateTo = d2;
    const TUcarSearchStatement s = BuildUcarSearch(c);
    EXPECT_TRUE(s.sql.contains(QStringLiteral("(a.RELEASE_DATE BETWEEN :p1 AND :p2 + 0.99999 OR cus_inv.perform_date")));
    EXPECT_TRUE(s.sql.contains(QStringLiteral("inv_type_id = 9) cus_inv")));
    EXPECT_TRUE(s.sql.contains(QStringLiteral("cus_inv.order_no(+) = a.own_order_number")));
    // The invoice's alias starts like the customer's, so this makes sure that the customer table
    // itself was not joined along with it.
    EXPECT_FALSE(s.sql.contains(QStringLiteral("CUSTOMER cus")));
    // Criteria left at their defaults must not bring in the invoice join.
    EXPECT_FALSE(BuildUcarSearch(TUcarSearchCriteria()).sql.contains(QStringLiteral("cus_inv")));
}

// Builds two statements from one set of criteria, changing just the upper price and the leasing
// choice in between.
TEST(UcarSearch, PricesKilometresAndKinds)
{
    TUcarSearchCriteria c;
    // With a lower limit alone the comparison is a strict "greater than"; once the upper one is
    // set as well it becomes BETWEEN, which includes both ends.
    c.minPrice = 1000000;
    // Only the upper limit is given, so no lower comparison may appear.
    c.kmTo = 150000;
    // Kind 0 also covers deals without a stored kind, because NVL reads null as 0.
    c.purchaseTypes = {0, 2};
    c.salesTypes = {1};
    // 0 asks for the deals where this column is null, and -1 means no filter at all.
    c.leasingOwnManaged = 0;
    const QString w = conditionsOf(BuildUcarSearch(c));
    EXPECT_TRUE(w.contains(QStringLiteral("(a.PLANNED_PRICE_BR > :p"))) << w.toStdString();
    EXPECT_FALSE(w.contains(QStringLiteral("TACHOMETER_STATE >=")));
    EXPECT_TRUE(w.contains(QStringLiteral("a.TACHOMETER_STATE <= :p")));
    EXPECT_TRUE(w.contains(QStringLiteral("(NVL(a.PURCHASE_TYPE, 0) = :p1 OR NVL(a.PURCHASE_TYPE, 0) = :p2)")))
        << w.toStdString();
    // The number 3 follows the two purchase kinds, so the kinds are numbered before the price and
    // the kilometres.
    EXPECT_TRUE(w.contains(QStringLiteral("(NVL(a.SALES_TYPE, 0) = :p3)")));
    EXPECT_TRUE(w.contains(QStringLiteral("a.VEHICLE_LEASING_OWN_MANAGED IS NULL")));
    c.maxPrice = 3000000;
    c.leasingOwnManaged = -1;
    const QString both = conditionsOf(BuildUcarSearch(c));
    EXPECT_TRUE(both.contains(QStringLiteral("(a.PLANNED_PRICE_BR BETWEEN :p")));
    EXPECT_FALSE(both.contains(QStringLiteral("VEHICLE_LEASING_OWN_MANAGED")));
}

} // namespace

namespace {

// The chooser is looked at first: with it, the own site gives 0 even when the transfer is 4, and
// another site gives 2. Without it the transfer decides together with the site.
TEST(UcarState, SiteRelationByTheChooserTheSiteAndTheTransfer)
{
    struct Case
    {
        bool chooser, own;
        // The transfer arrives as text, and blanks around it do not count: " 0 " is read as "0".
        const char *transfer;
        QChar expected;
    } cases[] = {
        {true, true, "4", u'0'},   {true, false, "", u'2'},   {false, true, "", u'0'},  {false, true, " 0 ", u'0'},
        {false, true, "1", u'1'},  {false, true, "2", u'2'},  {false, true, "5", u'2'}, {false, true, "4", u'4'},
        {false, false, "", u'3'},  {false, false, "1", u'3'}, {false, false, "5", u'2'}, {false, false, "4", u'4'},
        // Another value keeps what the card had.
        {false, true, "7", u'9'},
    };
    // The 9 passed in is a value that none of the other cases expects, so getting it back for "7"
    // proves that the old value was kept.
    for (const Case &c : cases)
        EXPECT_EQ(qiro::vehiclesales::ComputeUcarSiteRelation(c.chooser, c.own, QLatin1String(c.transfer), u'9'),
                  c.expected)
            << c.chooser << c.own << c.transfer;
}

// The calls differ in one argument at a time, so each colour shows which rule comes first.
TEST(UcarState, RowColoursTheFirstRuleWins)
{
    using qiro::vehiclesales::UcarRowColour;
    EXPECT_EQ(UcarRowColour(false, true, 99), 0xB3B3FF);
    // Same arguments as above except for the first flag, which must win over the rule for 99.
    EXPECT_EQ(UcarRowColour(true, true, 99), 0xF8BC07);
    EXPECT_EQ(UcarRowColour(false, true, 3), 0xB3FFB3);
    EXPECT_EQ(UcarRowColour(false, true, 5), 0xFFB3B3);
    // 0 means that no rule applied.
    EXPECT_EQ(UcarRowColour(false, true, 1), 0);
    EXPECT_EQ(UcarRowColour(false, false, 0), 0);
}

TEST(UcarState, TheSearchRowDecidesTheCommandsAndPages)
{
    using qiro::vehiclesales::UcarSearchTabState;
    // With the first flag false everything must be off, although the other arguments would allow
    // commands and pages.
    const auto none = UcarSearchTabState(false, false, 1, 2, u'0');
    EXPECT_FALSE(none.datas || none.sale || none.remove || none.pageShow || none.pageMoney);
    // The second flag keeps the data, the deletion and two pages, and takes away the sale and the
    // search page.
    const auto single = UcarSearchTabState(true, true, 1, 2, u'0');
    EXPECT_TRUE(single.datas && single.remove && single.pageShow && single.pageMoney);
    EXPECT_FALSE(single.sale || single.pageSearch || single.pageSale);
    // A foreign-purchase card is not for sale; a recorded one of the own site takes its price.
    const auto foreign = UcarSearchTabState(true, false, 0, 0, u'0');
    EXPECT_TRUE(foreign.purchase && foreign.pageSendToSite);
    EXPECT_FALSE(foreign.sale || foreign.pageSale || foreign.pageMoney || foreign.pageRequest);
    // Another site's free card: no deleting, the request page instead of the send page.
    const auto other = UcarSearchTabState(true, false, 1, 2, u'3');
    EXPECT_TRUE(other.sale && other.pageRequest);
    EXPECT_FALSE(other.remove || other.sync || other.purchase || other.pageSendToSite);
    // With relation 4 neither the send page nor the request page is offered, unlike the 0 and 3
    // above.
    const auto transferred = UcarSearchTabState(true, false, 1, 2, u'4');
    EXPECT_FALSE(transferred.pageSendToSite || transferred.pageRequest);
}

} // namespace

namespace {

// The number is the level: 3 is required, 2 is recommended and 0 is not checked. A field is
// reported when both flags are true, so the first two entries pass although their level is 3.
TEST(UcarState, RequiredFieldsBeatRecommendedOnesAndHiddenOrFilledFieldsPass)
{
    using qiro::vehiclesales::TUcarRequiredField;
    const QList<TUcarRequiredField> fields{
        {QStringLiteral("Rendszám"), 3, true, false},     {QStringLiteral("Alvázszám"), 3, false, true},
        {QStringLiteral("Zöldkártya szám"), 2, true, true}, {QStringLiteral("Motorszám"), 3, true, true},
        {QStringLiteral("Törzskönyvi szám"), 0, true, true}, {QStringLiteral("Gyártás év/hó"), 2, true, true},
    };
    const auto r = qiro::vehiclesales::CheckUcarRequiredFields(fields);
    EXPECT_EQ(r.required, QStringList{QStringLiteral("Motorszám")});
    EXPECT_EQ(r.recommended, (QStringList{QStringLiteral("Zöldkártya szám"), QStringLiteral("Gyártás év/hó")}));
    // An index into the whole list. It points to the first reported field even if that is just
    // recommended: entry 2 comes before the required entry 3.
    EXPECT_EQ(r.firstMissing, 2);
    // A single field of level 0 is not reported, and -1 then says that nothing is missing.
    EXPECT_EQ(qiro::vehiclesales::CheckUcarRequiredFields({{QStringLiteral("Rendszám"), 0, true, true}}).firstMissing,
              -1);
}

} // namespace

namespace {

using qiro::vehiclesales::TUcarSearchCriteria;

// Checks the catalogue as a whole first, then some entries in full, and last the select items made
// from chosen captions.
TEST(UcarSearchFields, TheCatalogueOffersItsColumnsOnceAndListsTheDefaultsInTableOrder)
{
    const std::vector<TZColumnDef> &defs = qiro::vehiclesales::UcarSearchColumns();
    // An ASSERT, because the lines below read entries up to 212 by index.
    ASSERT_EQ(defs.size(), 213u);
    QSet<QString> captions;
    int offered = 0;
    for (size_t i = 0; i < defs.size(); ++i) {
        // The id must equal the place in the table; a column inserted in the middle without
        // renumbering fails here.
        EXPECT_EQ(defs[i].ID, int(i));
        EXPECT_FALSE(defs[i].FieldName.isEmpty()) << i;
        if (defs[i].AlwaysHidden)
            continue;
        ++offered;
        const QString caption = BuildColumnDefCaption(defs[i]);
        // Columns are chosen by their caption, so two offered ones with the same text could not be
        // told apart.
        EXPECT_FALSE(captions.contains(caption)) << caption.toStdString();
        captions.insert(caption);
    }
    EXPECT_EQ(offered, qiro::vehiclesales::UcarSearchOfferedCount);
    EXPECT_TRUE(defs[211].AlwaysHidden && defs[212].AlwaysHidden);
    EXPECT_EQ(qiro::vehiclesales::UcarSearchDefaultFields(),
              (QStringList{"Rendelés szám", "Gyártmány", "Model", "Model év", "Felszereltség", "Kivitel", "Motortipus",
                           "Szín", "Alvázszám", "Rendszám", "Motorszám", "Beszerzés típus", "Vevői státusz",
                           "Terv.elad ár", "Szerződött ár", "Beszerzési ár", "Évjárat", "Beszerzés dátum"}));
    struct Case
    {
        int index;
        const char *field, *caption;
        int captionId, width;
        // The SQL behind the column. It is empty for the order number, which the fixed head of the
        // statement already selects.
        const char *expression;
    } cases[] = {
        {36, "CUSTOMER_TITLE", "Vevő titulus", 2205145, 80, "paramsname('CUS_TITLE', :plang, cus.CUS_TITLE_ID)"},
        {79, "FINANCIER_CONTACT_COUNTY", "Finanszírozó kapcs. megye", 2205188, 60,
         "paramsname('COUNTY', :plang, finc.COUNTY_ID)"},
        {81, "SELLER_NAME", "Eladó név", 2205223, 110, "get_cusname_with_code(sel.CUS_NAME, sel.CUS_CODE)"},
        {101, "SELLER_CONTACT_COUNTY", "Eladó kapcs. megye", 2205243, 80, "paramsname('COUNTY', :plang, selc.COUNTY_ID)"},
        {169, "SELLER_CUSLINKS_DSC", "Eladó engedménycsoport", 4000010, 120, "GET_CUS_CUSTYPE_LINK_LIST(sel.CUS_ID, 'y')"},
        {176, "STOCK_VEH_IN_STOCK", "Készlet - Készleten levő jármű", 4300177, 110,
         "DECODE(VHC_PRICE_PCK.VHC_INT_VOU_STOCK(5,a.OWN_ORDER_NUMBER, 7), 0, 'N', 'Y' )"},
        {0, "OWN_ORDER_NUMBER", "Rendelés szám", 2205018, 100, ""},
    };
    for (const Case &c : cases) {
        const TZColumnDef &d = defs[size_t(c.index)];
        EXPECT_EQ(d.FieldName, QLatin1String(c.field)) << c.index;
        // Captions hold accented letters and are decoded as UTF-8, while the field names are plain
        // Latin-1.
        EXPECT_EQ(BuildColumnDefCaption(d), QString::fromUtf8(c.caption)) << c.index;
        EXPECT_EQ(d.CaptionId, c.captionId) << c.index;
        EXPECT_EQ(d.Width, c.width) << c.index;
        EXPECT_EQ(qiro::vehiclesales::UcarSearchColumnExpression(c.index), QString::fromUtf8(c.expression)) << c.index;
    }
    EXPECT_EQ(defs[106].EditorClassName, QStringLiteral("TcxCurrencyEditProperties"));
    EXPECT_EQ(defs[193].EditorClassName, QStringLiteral("TcxCalcEditProperties"));
    EXPECT_EQ(defs[120].EditorClassName, QStringLiteral("TcxCheckBoxProperties"));
    // The head column, a caption of no definition and a hidden definition add nothing.
    EXPECT_EQ(qiro::vehiclesales::UcarSearchSelectItems(
                  {"Rendelés szám", "Eladó kapcs. város", "Telephely kód", "Customer city", "CUSTOMER_STATUS"}),
              QStringList{QStringLiteral("selc.CUS_CITY AS SELLER_CONTACT_CITY")});
}

// A join is made when a chosen column reads from its table, and the language is bound when an
// expression uses it. The two field lists are picked so that each needs joins the other must not
// have.
TEST(UcarSearch, ChosenColumnsBringTheirJoinsAndTheLanguageOnlyWhenUsed)
{
    TUcarSearchCriteria c;
    c.ownSiteId = 1;
    c.languageId = 2;
    c.fields = {QStringLiteral("Vevői szla.ikt.szám"), QStringLiteral("Model")};
    TUcarSearchStatement s = BuildUcarSearch(c);
    // The chosen columns stand directly before FROM, in the order in which they were chosen.
    EXPECT_TRUE(s.sql.contains(QStringLiteral("INV_DATA_PCK.INVOICE_NUMBER(cus_inv.inv_id, NULL) AS CUS_INV_INVOICE_NUMBER, "
                                              "car.MODELL AS MODEL FROM")))
        << s.sql.toStdString();
    EXPECT_TRUE(s.sql.contains(QStringLiteral("cus_inv.order_no(+) = a.own_order_number")));
    EXPECT_FALSE(s.sql.contains(QStringLiteral("CUSTOMER cus")));
    // True when the language is bound with the value 2 set above; a missing parameter and another
    // value both give false.
    const auto hasLanguage = [](const TUcarSearchStatement &st) {
        for (const auto &p : st.params)
            if (p.first == QLatin1String("plang"))
                return p.second.toInt() == 2;
        return false;
    };
    EXPECT_FALSE(hasLanguage(s));
    // The title is read through paramsname with :plang, so this list needs the language as well as
    // the customer and financier tables.
    c.fields = {QStringLiteral("Finanszírozó név"), QStringLiteral("Vevő titulus")};
    s = BuildUcarSearch(c);
    EXPECT_TRUE(s.sql.contains(QStringLiteral("CUSTOMER fin")) && s.sql.contains(QStringLiteral("CUSTOMER cus")));
    EXPECT_TRUE(s.sql.contains(QStringLiteral("fin.cus_id(+) = a.financier_id")));
    // "CUSTOMER fin" would also be found inside "CUSTOMER finc". This line rules the contact's
    // join out, so the check above really speaks of the financier. The invoice join of the first
    // list must be gone too.
    EXPECT_FALSE(s.sql.contains(QStringLiteral("CUSTOMER finc")) || s.sql.contains(QStringLiteral("cus_inv")));
    EXPECT_TRUE(hasLanguage(s));
}

// Sets filters of many kinds at once and compares the conditions, their parameter numbers and the
// words, all of which follow one fixed order.
TEST(UcarSearch, TheOtherPageStockContactsAndFuelInTheOrderOfTheSteps)
{
    TUcarSearchCriteria c;
    c.ownSiteId = 1;
    // Two users become an IN list with p1 and p2, while the single salesman below becomes a plain
    // comparison with p3.
    c.purchaseUsers = {3, 4};
    c.salesmanUsers = {5};
    c.usageObligation = true;
    // Only the end of this range is set and only the start of the next one, so each must give a
    // one-sided comparison and a dash with one empty side in the words.
    c.usageTo = QDate(2025, 6, 30);
    c.decommissioningToFrom = QDate(2025, 1, 1);
    // A contact chosen without its partner narrows alone.
    c.sellerContactId = 7;
    c.sellerContactText = QStringLiteral("Kiss Anna");
    // Asks for vehicles not in stock: the stock function must give 0.
    c.stock = 2;
    c.customerContactId = 9;
    c.customerContactText = QStringLiteral("Nagy Béla");
    c.fuelId = 2;
    c.fuelText = QStringLiteral("Dízel");
    c.leasingOwnManaged = 0;
    // Replaces the seller's caption in the words. The customer gets no such entry and keeps
    // "Vevő".
    c.captions.insert(QStringLiteral("lbEditSeller"), QStringLiteral("Eladó cég"));
    const TUcarSearchStatement s = BuildUcarSearch(c);
    const QString w = conditionsOf(s);
    // Conditions without a value take no number: the stock stands between the two contacts, which
    // are still p6 and p7.
    const QStringList expected{QStringLiteral("a.PURCHASE_USR_ID IN (:p1, :p2)"),
                               QStringLiteral("a.SALESMAN_USR_ID = :p3"),
                               QStringLiteral("a.USAGE_OBLIGATION IS NOT NULL"),
                               QStringLiteral("a.USAGE_OBLIGATION_DATE <= :p4 + 0.99999"),
                               QStringLiteral("a.DECOMMISSIONING_TO >= :p5"),
                               QStringLiteral("a.SELLER_CONTACT_ID = :p6"),
                               QStringLiteral("(0=(VHC_PRICE_PCK.VHC_INT_VOU_STOCK(5,a.OWN_ORDER_NUMBER, 7)))"),
                               QStringLiteral("a.CUSTOMER_CONTACT_ID = :p7"),
                               QStringLiteral("car.FUEL_ID = :p8"),
                               QStringLiteral("a.VEHICLE_LEASING_OWN_MANAGED IS NULL")};
    qsizetype at = 0;
    for (const QString &condition : expected) {
        const qsizetype found = w.indexOf(condition);
        // A missing condition gives -1 and fails as well, so this checks presence and order in one
        // step.
        EXPECT_GT(found, at) << condition.toStdString() << " in " << w.toStdString();
        // The larger place is kept, so one missing condition does not weaken the check of the next
        // ones.
        at = std::max(at, found);
    }
    EXPECT_FALSE(w.contains(QStringLiteral("a.SELLER_ID")));
    // The users do not appear in the words, since the criteria hold only their ids and no text for
    // them.
    EXPECT_EQ(s.description, QStringLiteral("Tartási kötelezettség, Tartási köt. ideje = -2025.06.30., Forgalomból "
                                            "kivonás -ig = 2025.01.01.-, Eladó cég-Kapcsolattartó = Kiss Anna, Nincs "
                                            "készleten, Vevő-Kapcsolattartó = Nagy Béla, Üzemanyag = Dízel, <>Ügyfél intézi"));
}

} // namespace
