// The claims list without a window: the kind a list works on by the settings, the totals
// under a deal's claims, the default columns of a docked and of a stand-alone list, and
// the statement of a search (conditions, bound values, the sources the columns need).

#include "base/clock.h"
#include "vehiclesales/core/vhcclaimsearch.h"
#include "vehiclesales/core/vhcclaimtemplatesql.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {

using namespace qiro::vhcclaim;

// Settles which kind a list works on when claims and costs can each be switched off. The result -1
// means that nothing is left to list.
TEST(VhcClaimKind, TheAskedKindFollowsTheTwoSettings)
{
    // Asking for 0 means both kinds and is narrowed to the one that is switched on: with claims
    // only it becomes 1, with costs only 2. Asking for 1 or 2 is not redirected to the other kind
    // but gives -1 when its own setting is off. The value 3 passes unchanged even with both
    // settings off.
    const struct
    {
        int asked;
        bool claims, costs;
        int expected;
    } cases[] = {
        {1, true, true, 1},  {1, false, true, -1}, {2, true, true, 2},   {2, true, false, -1},
        {0, true, true, 0},  {0, true, false, 1},  {0, false, true, 2},  {0, false, false, -1},
        {3, false, false, 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ResolveVhcClaimCostKind(c.asked, c.claims, c.costs), c.expected)
            << c.asked << " " << c.claims << " " << c.costs;
}

// Each row gives a status, a plan and a credited amount. Sent in leaves out the deleted row: 1000
// + 300 + 400 = 1700. Credited counts all rows, also the 50 of the deleted one: 200 + 50 + 0 + 400
// = 650. Remaining is 1700 - 650 - 300 = 750.
TEST(VhcClaimTotals, DeletedRowsAreNotSentInAndRefusedOnesDoNotRemain)
{
    const TVhcClaimTotals t = VhcClaimTotals({{ClaimAwaiting, 1000, 200},
                                              {ClaimDeleted, 500, 50},
                                              {ClaimRefused, 300, 0},
                                              {ClaimApproved, 400, 400}});
    EXPECT_DOUBLE_EQ(t.sentIn, 1700);
    EXPECT_DOUBLE_EQ(t.credited, 650);
    EXPECT_DOUBLE_EQ(t.refused, 300);
    EXPECT_DOUBLE_EQ(t.remaining, 750);
    // A deal without claims has to give zeros and not uninitialised amounts.
    const TVhcClaimTotals none = VhcClaimTotals({});
    EXPECT_DOUBLE_EQ(none.sentIn + none.credited + none.refused + none.remaining, 0);
}

// Translates captions back into "ID:FieldName", so the expected lists do not depend on the wording
// of the captions. The order of the captions is kept. A caption shared by two columns would give
// two entries, and the comparison with the expected list would fail.
QStringList keysOf(const QStringList &captions)
{
    QStringList keys;
    for (const QString &caption : captions)
        for (const TZColumnDef &d : VhcClaimColumns())
            if (VhcClaimColumnCaption(d) == caption)
                keys << QStringLiteral("%1:%2").arg(d.ID).arg(d.FieldName);
    return keys;
}

TEST(VhcClaimColumns, ADockedListLeavesOutTheVehicleAndThePartnerItsHostShows)
{
    // The test stops here if the number of columns is different. A new column means changing this
    // number and the one for the distinct field names below.
    ASSERT_EQ(VhcClaimColumns().size(), 65u);
    // Every column is its own field of the statement: the claim's partner and the buyer
    // are told apart.
    QSet<QString> keys;
    // The set drops repeated names, so it reaches 65 only if no two columns share a field.
    for (const TZColumnDef &d : VhcClaimColumns())
        keys.insert(d.FieldName);
    EXPECT_EQ(keys.size(), 65);
    const QStringList docked{
        "2:RECORDING_DATE",        "3:NETTO_PRICE",        "4:NETTO_PRICE_FACT",       "5:DESCRIPTION",
        "6:MEMO",                  "7:CLAIM_TYPE_DESC",    "8:CLAIM_KIND_DESC",        "9:STATUS_DESC",
        "31:IN_OUT_DESC",          "32:SENDIN_DATE",       "33:PLAN_PERFORMANCE_DATE", "34:FACT_PERFORMANCE_DATE",
        "35:BOOK_NAME",            "36:CURRENCY_NAME",     "37:CURRENCY_RATE",         "38:CLAIM_COST_DESC",
        "39:VHC_DISCOUNT_BASE_MOD_ITEM_IND", "40:CURRENCY_CODE", "42:CLAIM_FIXED_RATE_DATE", "43:SELL_DATE",
        "44:CUSTOMER_STATUS_DESC", "47:CUSC_NAME",          "58:NETTO_BOOKED_DIFF",     "59:PLAN_FACT_DIFF",
        "62:PERCENTAGE_FOR_CALCULATION"};
    EXPECT_EQ(keysOf(VhcClaimDefaultColumns(false)), docked);
    // The stand-alone list is the docked one plus four columns. Each position counts the columns
    // already inserted: after OWN_ORDER_NUMBER goes in at 0, the status column stands at 8, so 9,
    // 10 and 11 place the vehicle and partner columns right behind it and the ids keep rising.
    QStringList standAlone = docked;
    standAlone.insert(0, QStringLiteral("0:OWN_ORDER_NUMBER"));
    standAlone.insert(9, QStringLiteral("10:VIN_NUMBER"));
    standAlone.insert(10, QStringLiteral("12:MOTOR_SERIAL"));
    standAlone.insert(11, QStringLiteral("21:CUS_NAME"));
    EXPECT_EQ(keysOf(VhcClaimDefaultColumns(true)), standAlone);
}

// The index is a position in the column list, while the callers pass numbers such as 21, which is
// the ID of CUS_NAME above. The tests need the two to agree, so moving a column in the list would
// make them ask for another one.
QString captionOf(int index)
{
    return VhcClaimColumnCaption(VhcClaimColumns()[index]);
}

// Parameter names are stored without the colon that stands before them in the statement, so it is
// added for the comparison. An unknown or empty placeholder gives an invalid QVariant, which reads
// as an empty text or 0 and does not match the values expected by the tests.
QVariant paramOf(const TVhcClaimQuery &q, const QString &placeholder)
{
    for (const auto &[name, value] : q.params)
        if (QLatin1Char(':') + name == placeholder)
            return value;
    return QVariant();
}

// The placeholder a condition's value is bound to, from "<left> <op> :pfltN".
QString boundTo(const TVhcClaimQuery &q, const QString &left)
{
    // The left side is escaped because it contains dots and brackets that would otherwise act as
    // pattern signs. Asking for "clm.netto_price >=" thus returns something like ":pflt3", or an
    // empty text when the statement has no such condition. The tests use the empty text to prove
    // that a bound was left out.
    const QRegularExpression re(QRegularExpression::escape(left) + QStringLiteral("\\s*(:pflt\\d+)"));
    const QRegularExpressionMatch m = re.match(q.sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Each case changes a fresh set of criteria, names the columns to show and then inspects the
// statement built from them. Values are followed through their placeholders with boundTo and
// paramOf, so the tests do not depend on the numbering of the parameters.
TEST(VhcClaimSearch, ConditionsBindTheirValuesAndNameOnlyTheSourcesTheyUse)
{
    const QDate day(2026, 2, 10);
    struct TCase
    {
        const char *what;
        std::function<void(TVhcClaimCriteria &)> set;
        QStringList columns;
        std::function<void(const TVhcClaimQuery &)> check;
    };
    const TCase cases[] = {
        {"a docked frame is keyed by its vehicle, a blank order number is no criterion",
         [](TVhcClaimCriteria &c) {
             c.ownOrderNo = {QStringLiteral("Saját"), QStringLiteral(" "), QStringLiteral("6501")};
         },
         {},
         [](const TVhcClaimQuery &q) {
             EXPECT_FALSE(q.sql.contains(QStringLiteral("own_order_number IS NOT NULL")));
             // The third part of the criterion, the vehicle's key, is bound here, while the
             // visible text is a blank and leaves no trace in the description.
             EXPECT_EQ(paramOf(q, boundTo(q, QStringLiteral("vhc.BASIC_DATA_ID ="))).toString(),
                       QStringLiteral("6501"));
             EXPECT_TRUE(q.description.isEmpty());
         }},
        {"a stand-alone list takes only vehicles with an order number and names the order",
         [](TVhcClaimCriteria &c) {
             c.standAlone = true;
             c.ownOrderNo = {QStringLiteral("Saját"), QStringLiteral("UJ-1"), QString()};
         },
         {},
         [](const TVhcClaimQuery &q) {
             EXPECT_TRUE(q.sql.contains(QStringLiteral("vhc.own_order_number IS NOT NULL")));
             EXPECT_FALSE(q.sql.contains(QStringLiteral("vhc.BASIC_DATA_ID")));
             EXPECT_EQ(q.description, QStringLiteral("Saját = UJ-1"));
         }},
        {"a plan amount up to 1000 is only an upper bound",
         [](TVhcClaimCriteria &c) {
             c.plan = {QStringLiteral("Terv"), 0, 999.6, QStringLiteral("0"), QStringLiteral("999,60")};
         },
         {},
         [](const TVhcClaimQuery &q) {
             EXPECT_TRUE(boundTo(q, QStringLiteral("clm.netto_price >=")).isEmpty());
             // The upper bound of 999.6 is rounded to the whole number 1000 for the server, while
             // the description keeps the text as typed, 999,60. The lower bound of 0 counts as not
             // given.
             EXPECT_EQ(paramOf(q, boundTo(q, QStringLiteral("clm.netto_price <="))).toLongLong(), 1000);
             EXPECT_EQ(q.description, QStringLiteral("Terv = 0..999,60"));
         }},
        {"a to date alone covers its whole day",
         [day](TVhcClaimCriteria &c) {
             c.sendIn = {QStringLiteral("Beküldés"), QDate(), day, QString(), QStringLiteral("2026.02.10")};
         },
         {},
         [day](const TVhcClaimQuery &q) {
             EXPECT_TRUE(boundTo(q, QStringLiteral("clm.SENDIN_DATE >=")).isEmpty());
             // The condition is "before 11 February", so a claim sent in at any hour of 10
             // February is still found.
             EXPECT_EQ(paramOf(q, boundTo(q, QStringLiteral("clm.SENDIN_DATE <"))).toDate(), day.addDays(1));
         }},
        {"neither claims nor costs ticked is no condition, one of them is",
         [](TVhcClaimCriteria &c) {
             // All four boxes are set here, so the case does not depend on their defaults.
             // Outgoing alone becomes in_out = 2, and only the ticked box appears in the
             // description.
             c.claim.checked = false;
             c.cost.checked = false;
             c.incoming.checked = false;
             c.outgoing = {QStringLiteral("Kimenő"), true};
         },
         {},
         [](const TVhcClaimQuery &q) {
             EXPECT_FALSE(q.sql.contains(QStringLiteral("claim_cost =")));
             EXPECT_TRUE(q.sql.contains(QStringLiteral("clm.in_out = 2")));
             EXPECT_EQ(q.description, QStringLiteral("Kimenő"));
         }},
        {"a typed text reaches the server only bound, its wildcards matching themselves",
         [](TVhcClaimCriteria &c) { c.vin = {QStringLiteral("Alváz"), QStringLiteral("WV'%_1")}; }, {},
         [](const TVhcClaimQuery &q) {
             EXPECT_FALSE(q.sql.contains(QStringLiteral("WV'")));
             // The typed % and _ each get a backslash, so they stand for themselves. The last % is
             // added by the search and makes the text match the beginning of the number.
             EXPECT_EQ(paramOf(q, boundTo(q, QStringLiteral("car.vin_number LIKE"))).toString(),
                       QStringLiteral("WV'\\%\\_1%"));
         }},
        {"the claim's partner is joined only for its columns",
         [](TVhcClaimCriteria &) {}, {captionOf(21)},
         [](const TVhcClaimQuery &q) {
             // Asking for the partner's name brings in this one join. The buyer and the final
             // invoice stay out of the statement, as no column or condition uses them.
             EXPECT_TRUE(q.sql.contains(QStringLiteral("LEFT JOIN customer cus ON cus.cus_id = clm.cus_id")));
             EXPECT_FALSE(q.sql.contains(QStringLiteral("cusc ON")));
             EXPECT_FALSE(q.sql.contains(QStringLiteral("cus_inv ON")));
         }},
        {"the buyer and the final invoice are joined for theirs",
         [](TVhcClaimCriteria &) {}, {captionOf(47), captionOf(43)},
         [](const TVhcClaimQuery &q) {
             EXPECT_FALSE(q.sql.contains(QStringLiteral(" cus ON")));
             EXPECT_TRUE(q.sql.contains(QStringLiteral("LEFT JOIN customer cusc ON cusc.cus_id = vhc.customer_id")));
             EXPECT_TRUE(q.sql.contains(QStringLiteral("cus_inv ON cus_inv.order_no = vhc.OWN_ORDER_NUMBER")));
         }},
        {"a sell-date range joins the final invoice without its column",
         [day](TVhcClaimCriteria &c) { c.sell = {QStringLiteral("Eladás"), day, QDate(), QString(), QString()}; },
         {},
         [](const TVhcClaimQuery &q) { EXPECT_TRUE(q.sql.contains(QStringLiteral("cus_inv ON"))); }},
        {"used vehicles are linked by their own key",
         [](TVhcClaimCriteria &c) { c.vehicleKind = 2; }, {},
         [](const TVhcClaimQuery &q) {
             EXPECT_TRUE(q.sql.contains(QStringLiteral("clm.ucar_basic_data_id = vhc.basic_data_id")));
             EXPECT_FALSE(q.sql.contains(QStringLiteral("ncar_basic_data_id")));
         }},
        {"the fact by invoice date counts only invoices of the range",
         [day](TVhcClaimCriteria &c) {
             c.invoicePerformance = {QStringLiteral("Számla"), day, QDate(), QString(), QString()};
         },
         {captionOf(63)},
         [day](const TVhcClaimQuery &q) {
             // With a range given, the column is worked out from invoices whose perform_date lies
             // in the range, and the plain FACT_DIV value that knows no dates must not be used for
             // it.
             EXPECT_EQ(paramOf(q, boundTo(q, QStringLiteral("iv.perform_date >="))).toDate(), day);
             EXPECT_FALSE(q.sql.contains(QStringLiteral("FACT_DIV(3, clm.claim_id) INV_VALUE_BY_DATE")));
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        // New criteria for every case, so nothing set by one case carries over and each case shows
        // the defaults apart from its own change.
        TVhcClaimCriteria criteria;
        c.set(criteria);
        c.check(BuildVhcClaimSearch(criteria, c.columns));
    }
}

} // namespace

// The same kind of table for the list of templates, with its own criteria, columns and builder.
// The helpers boundTo and paramOf serve both lists, since both builders return a TVhcClaimQuery.
TEST(VhcClaimTemplateSearch, ConditionsFollowTheListsFiltersAndBindTheirValues)
{
    using namespace qiro::vhcclaim;
    const QDate day = qiro::ClockToday();
    // Takes positions in the template columns, a different list from the one captionOf reads, so
    // the same number can mean another column.
    const auto templateCaption = [](int index) { return VhcClaimColumnCaption(VhcClaimTemplateColumns()[index]); };
    struct TCase
    {
        const char *what;
        std::function<void(TVhcClaimTemplateCriteria &)> set;
        QStringList columns;
        std::function<void(const TVhcClaimQuery &)> check;
    };
    const TCase cases[] = {
        {"a template without a vehicle type counts as the list's own kind; only live ones by default",
         [](TVhcClaimTemplateCriteria &c) { c.vehicleKind = 2; }, {},
         [](const TVhcClaimQuery &q) {
             // The kind is bound as the fallback inside nvl, so a template with an empty vhc_type
             // is treated as being of the kind the list was opened for, here 2.
             EXPECT_EQ(paramOf(q, boundTo(q, QStringLiteral("nvl(clm.vhc_type,"))).toInt(), 2);
             EXPECT_TRUE(q.sql.contains(QStringLiteral("clm.deleted IS NULL")));
             EXPECT_FALSE(q.sql.contains(QStringLiteral("claim_cost =")));
             EXPECT_FALSE(q.sql.contains(QStringLiteral("JOIN customer")));
         }},
        {"the deleted box ticked lists the deleted ones, undecided both",
         [](TVhcClaimTemplateCriteria &c) {
             // The deletion filter has three states: 1 lists only deleted templates, -1 sets no
             // condition, and untouched criteria list only the live ones, as the case above shows.
             c.deleted = 1;
             c.deletedCaption = QStringLiteral("Törölt");
             c.manualCredit = 0;
             c.manualCreditCaption = QStringLiteral("Kézi");
         },
         {},
         [](const TVhcClaimQuery &q) {
             EXPECT_TRUE(q.sql.contains(QStringLiteral("clm.deleted IS NOT NULL")));
             // Manual credit set to 0 is a real condition and not an empty one: the fact must be
             // zero or missing. The description marks this negated box with "!=" before its
             // caption.
             EXPECT_TRUE(q.sql.contains(QStringLiteral("nvl(clm.netto_price_fact, 0) = 0")));
             EXPECT_EQ(q.description, QStringLiteral("!= Kézi, Törölt"));
         }},
        {"undecided deletion is no condition",
         [](TVhcClaimTemplateCriteria &c) { c.deleted = -1; }, {},
         [](const TVhcClaimQuery &q) { EXPECT_FALSE(q.sql.contains(QStringLiteral("clm.deleted IS"))); }},
        {"amount bounds are whole numbers, the to date covers its day",
         [day](TVhcClaimTemplateCriteria &c) {
             c.deleted = -1;
             c.plan = {QStringLiteral("Terv"), 99.6, 0, QStringLiteral("99,6"), QStringLiteral("0")};
             c.lastModify = {QStringLiteral("Mód"), day, day, QStringLiteral("a"), QStringLiteral("b")};
         },
         {},
         [day](const TVhcClaimQuery &q) {
             // 99.6 is rounded to 100 for the bound value, while the description still shows the
             // 99,6 that was typed. The upper bound of 0 counts as not given and adds no
             // condition, although its text appears in the description.
             EXPECT_EQ(paramOf(q, boundTo(q, QStringLiteral("clm.netto_price >="))).toLongLong(), 100);
             EXPECT_TRUE(boundTo(q, QStringLiteral("clm.netto_price <=")).isEmpty());
             EXPECT_EQ(paramOf(q, boundTo(q, QStringLiteral("clm.LAST_MODIFY_DATE <"))).toDate(), day.addDays(1));
             EXPECT_EQ(q.description, QStringLiteral("Terv = 99,6..0, Mód = a-b"));
         }},
        {"one of claim and cost, and one direction, are conditions",
         [](TVhcClaimTemplateCriteria &c) {
             c.claim = {QStringLiteral("Igény"), false};
             c.cost = {QStringLiteral("Költség"), true};
             c.incoming = {QStringLiteral("Bejövő"), true};
         },
         {},
         [](const TVhcClaimQuery &q) {
             EXPECT_TRUE(q.sql.contains(QStringLiteral("clm.claim_cost = 2")));
             EXPECT_FALSE(q.sql.contains(QStringLiteral("clm.in_out =")));
         }},
        {"typed texts reach the server only bound",
         [](TVhcClaimTemplateCriteria &c) {
             c.description = {QStringLiteral("Megn"), QStringLiteral("x' or 1=1")};
             c.brand = {QStringLiteral("Márka"), QStringLiteral("FORD'"), 1};
         },
         {},
         [](const TVhcClaimQuery &q) {
             EXPECT_FALSE(q.sql.contains(QStringLiteral("x'")));
             EXPECT_FALSE(q.sql.contains(QStringLiteral("FORD'")));
             // The brand is compared as a whole and without regard to upper or lower case, as
             // UPPER stands on both sides. The bound value keeps the apostrophe exactly as typed.
             EXPECT_EQ(paramOf(q, boundTo(q, QStringLiteral("UPPER(GET_CAR_BRAND_DESC(clm.BRAND_ID)) = UPPER("))),
                       QVariant(QStringLiteral("FORD'")));
         }},
        {"a partner column joins the partner so that templates without one stay",
         [](TVhcClaimTemplateCriteria &) {}, {templateCaption(15), templateCaption(2)},
         [](const TVhcClaimQuery &q) {
             EXPECT_TRUE(q.sql.contains(QStringLiteral("LEFT JOIN customer cus ON cus.cus_id = clm.cus_id")));
             // Column 15 is asked for before column 2, and the statement has to list them in that
             // order and not in the order of the column list.
             EXPECT_LT(q.sql.indexOf(QStringLiteral("CUS_CITY")), q.sql.indexOf(QStringLiteral("DESCRIPTION ")));
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TVhcClaimTemplateCriteria criteria;
        c.set(criteria);
        // The criteria are built by the case, turned into a statement here and checked at once.
        // SCOPED_TRACE adds the case's text to a failure, which would otherwise show only a line
        // inside a lambda.
        c.check(BuildVhcClaimTemplateSearch(criteria, c.columns));
    }
}
