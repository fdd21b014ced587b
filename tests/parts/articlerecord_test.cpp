// The part record's checks in their order (the conversion cases above all) and the
// parameters of insert_article and update_article; the part list's query keeps typed
// patterns out of its text.

#include "parts/core/articlerecord.h"
#include "parts/core/partlistquery.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Tests the part record's checks, the parameters for writing it and the part list's query as pure
// logic, with no server involved. validRecord supplies a record that passes the checks, and the
// tests alter just what they are about, so an unexpected result points at that change. Written
// values and typed patterns both come back as lists of name and value pairs, which param searches
// by name. The query test also looks at the SQL text itself, to see what was kept out of it.
TArticleRecord validRecord()
{
    TArticleRecord r;
    r.partId = 7;
    r.number = QStringLiteral("1K0615301");
    r.name = QStringLiteral("Féktárcsa");
    r.partGroupId = 2;
    r.taxId = 1;
    r.storeUnitId = 1;
    return r;
}

// Each row changes a valid record and a default context through its lambda, then compares both the
// text id and the field. Text id 0 with field None means that the record is accepted.
TEST(ArticleRecord, ChecksRunInOrder)
{
    struct Case
    {
        const char *name;
        std::function<void(TArticleRecord &, TArticleVerifyContext &)> set;
        int textId;
        TArticleField field;
    };
    // A conversion is written {unit, multiplier, divider}, and the stock unit is 1. On the stock
    // unit {1, 1, 0} passes and {1, 2, 0} gives 1011956. On another unit one factor is enough, as
    // in {3, 0, 1000} or {3, 12, 0}, but both at 0 give 1011956 again.
    const Case cases[] = {
        {"valid", [](auto &, auto &) {}, 0, TArticleField::None},
        {"empty number beats empty name",
         [](auto &r, auto &) {
             // Two blanks count as no number at all. The name is emptied too, so this row also
             // proves that the check of the number answers first and hides 1003437.
             r.number = QStringLiteral("  ");
             r.name.clear();
         },
         1003436, TArticleField::Number},
        {"number of another part in modify mode",
         [](auto &, auto &c) {
             // The duplicate needs both settings: modify mode, and a found part id (9) that
             // differs from the record's own 7. The next two rows each take away one of these and
             // pass.
             c.modifyMode = true;
             c.otherPartWithNumber = 9;
         },
         1003442, TArticleField::Number},
        {"number of another part not checked for a new part", [](auto &, auto &c) { c.otherPartWithNumber = 9; }, 0,
         TArticleField::None},
        {"the part's own number is no duplicate",
         [](auto &, auto &c) {
             c.modifyMode = true;
             c.otherPartWithNumber = 7;
         },
         0, TArticleField::None},
        {"empty name", [](auto &r, auto &) { r.name = QStringLiteral(" "); }, 1003437, TArticleField::Name},
        {"no group", [](auto &r, auto &) { r.partGroupId = 0; }, 1003438, TArticleField::PartGroup},
        {"no VAT code", [](auto &r, auto &) { r.taxId = 0; }, 1004452, TArticleField::Tax},
        {"no unit in a stock-kept group",
         [](auto &r, auto &c) {
             // A unit id of 0 is an error just when the group keeps stock; the same 0 without
             // groupStored passes further down.
             r.storeUnitId = 0;
             c.groupStored = true;
         },
         1003440, TArticleField::StoreUnit},
        {"no unit outside stock-kept groups", [](auto &r, auto &) { r.storeUnitId = 0; }, 0, TArticleField::None},
        {"purchase unit = stock unit, multiplier 1, divider 0",
         [](auto &r, auto &) { r.purchase = {1, 1, 0}; }, 0, TArticleField::None},
        {"purchase unit = stock unit, multiplier 2", [](auto &r, auto &) { r.purchase = {1, 2, 0}; }, 1011956,
         TArticleField::PurchaseConversion},
        {"other purchase unit with a divider only", [](auto &r, auto &) { r.purchase = {3, 0, 1000}; }, 0,
         TArticleField::None},
        {"other purchase unit with a multiplier only", [](auto &r, auto &) { r.purchase = {3, 12, 0}; }, 0,
         TArticleField::None},
        {"purchase unit with both factors 0", [](auto &r, auto &) { r.purchase = {3, 0, 0}; }, 1011956,
         TArticleField::PurchaseConversion},
        {"package unit with both factors 0", [](auto &r, auto &) { r.package = {2, 0, 0}; }, 1011956,
         TArticleField::PackageConversion},
        {"pseudo text without a pseudo part", [](auto &r, auto &) { r.pseudoCode = QStringLiteral("P1"); }, 1012479,
         TArticleField::PseudoCode},
        {"required stat code missing in modify mode",
         [](auto &, auto &c) {
             // A missing type blocks the record in modify mode only; the last row sets the same
             // type for a new part and expects no error.
             c.modifyMode = true;
             c.missingRequiredStatcodeType = QStringLiteral("MLI");
         },
         1003441, TArticleField::Statcodes},
        {"required stat code not checked for a new part",
         [](auto &, auto &c) { c.missingRequiredStatcodeType = QStringLiteral("MLI"); }, 0, TArticleField::None},
    };
    for (const Case &tc : cases) {
        // The lambda writes through references, so record and context are built anew for each row;
        // otherwise one row's changes would leak into the next.
        TArticleRecord r = validRecord();
        TArticleVerifyContext c;
        tc.set(r, c);
        const TArticleCheck check = VerifyArticle(r, c);
        EXPECT_EQ(check.textId, tc.textId) << tc.name;
        EXPECT_EQ(check.field, tc.field) << tc.name;
    }
}

// Returns the first pair whose name matches exactly, case included. Spelling matters, as the names
// mix forms such as pART_ID, plang and PART_BOOKING_GROUP_ID.
QVariant param(const QList<QPair<QString, QVariant>> &params, const char *name)
{
    for (const auto &[n, v] : params)
        if (n == QLatin1String(name))
            return v;
    // A text rather than a null value, so a missing parameter fails the isNull checks: those prove
    // that the parameter is sent and is null.
    return QStringLiteral("<absent>");
}

// Writes one record first as an update and then as an insert. The update carries the part id and
// the maximum supplier price but no sale price; the insert carries the sale price and neither of
// the others.
TEST(ArticleRecord, WriteParameters)
{
    TArticleRecord r = validRecord();
    r.purchase = {3, 0, 1000};
    r.permanent = true;
    const auto update = ArticleWriteParams(r, false, false, 2);
    EXPECT_EQ(update.first().first, QStringLiteral("pART_ID"));
    EXPECT_EQ(param(update, "pART_ID").toInt(), 7);
    EXPECT_EQ(param(update, "psell_price").toString(), QStringLiteral("<absent>"));
    EXPECT_EQ(param(update, "pmax_supl_price").toDouble(), 0.0);
    // An empty memo, bar code or pseudo code is sent as a single blank, whereas phospice_memo
    // stays empty.
    EXPECT_EQ(param(update, "pmemo").toString(), QStringLiteral(" "));
    EXPECT_TRUE(param(update, "phospice_memo").toString().isEmpty());
    EXPECT_EQ(param(update, "pbarcode").toString(), QStringLiteral(" "));
    EXPECT_EQ(param(update, "ppseudocode").toString(), QStringLiteral(" "));
    EXPECT_TRUE(param(update, "ppseudo_part_id").isNull());
    EXPECT_EQ(param(update, "plang").toInt(), 2);
    EXPECT_EQ(param(update, "pPERMANENT").toString(), QStringLiteral("y"));
    EXPECT_TRUE(param(update, "psprint_order").isNull());
    EXPECT_EQ(param(update, "pPURCHASE_UNIT_ID").toInt(), 3);
    EXPECT_EQ(param(update, "pPURCHASE_UNIT_DIVIDER").toDouble(), 1000.0);
    // No package unit: its three values are null, as are ids of 0.
    for (const char *name : {"pPACKAGE_UNIT_ID", "pPACKAGE_UNIT_MULTIPLIER", "pPACKAGE_UNIT_DIVIDER",
                             "PART_BOOKING_GROUP_ID", "pMARGIN_ID", "pKSH_ID", "pDEF_SUPPLIER",
                             "pMIN_ORDER_QUANTITY"})
        EXPECT_TRUE(param(update, name).isNull()) << name;
    EXPECT_EQ(param(update, "pcommit").toString(), QStringLiteral("y"));

    // A part created in this session: no language; an insert starts with the sale price.
    r.memo = QStringLiteral("Eredeti csomagolás");
    // Code and part id are set together, as VerifyArticle answers 1012479 to a pseudo code without
    // a pseudo part.
    r.pseudoCode = QStringLiteral("P-1");
    r.pseudoPartId = 5;
    const auto insert = ArticleWriteParams(r, true, true, 2);
    EXPECT_EQ(insert.first().first, QStringLiteral("psell_price"));
    EXPECT_EQ(param(insert, "pART_ID").toString(), QStringLiteral("<absent>"));
    EXPECT_EQ(param(insert, "pmax_supl_price").toString(), QStringLiteral("<absent>"));
    EXPECT_TRUE(param(insert, "plang").isNull());
    EXPECT_EQ(param(insert, "pmemo").toString(), QStringLiteral("Eredeti csomagolás"));
    EXPECT_EQ(param(insert, "ppseudocode").toString(), QStringLiteral("P-1"));
    EXPECT_EQ(param(insert, "ppseudo_part_id").toInt(), 5);
}

// Typed text may reach the server only as a bound value. The apostrophe in the name would end a
// quoted literal early if it were pasted into the statement.
TEST(PartListSql, TypedPatternsAreBoundNotPasted)
{
    TPartListCriteria c;
    c.number = QStringLiteral("12");
    c.name = QStringLiteral("O'Neil");
    c.byItem = true;
    const TPartListQuery q = BuildPartListSql(c);
    EXPECT_TRUE(q.restricted);
    EXPECT_FALSE(q.sql.contains(QStringLiteral("O'Neil")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("'12")));
    EXPECT_EQ(param(q.params, "pnumber").toString(), QStringLiteral("%12%"));
    EXPECT_EQ(param(q.params, "pname").toString(), QStringLiteral("%O'Neil%"));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("a.deleted is null")));

    // Without "Search by part" the number matches from its start; a leading "*" still
    // matches anywhere.
    c.byItem = false;
    c.name.clear();
    EXPECT_EQ(param(BuildPartListSql(c).params, "pnumber").toString(), QStringLiteral("12%"));
    // The star turns into the leading "%", so "*12" becomes "%12%" where plain "12" became "12%".
    c.number = QStringLiteral("*12");
    EXPECT_EQ(param(BuildPartListSql(c).params, "pnumber").toString(), QStringLiteral("%12%"));

    // A given part ignores the criteria; nothing at all is unrestricted.
    c.partId = 44;
    c.deletedToo = false;
    // The criteria still hold the number "*12" here, so the absent pnumber shows that the part id
    // displaces it.
    const TPartListQuery one = BuildPartListSql(c);
    EXPECT_EQ(param(one.params, "partid").toInt(), 44);
    EXPECT_EQ(param(one.params, "pnumber").toString(), QStringLiteral("<absent>"));
    EXPECT_FALSE(BuildPartListSql(TPartListCriteria()).restricted);
    // Booking group and Euro code restrict; the Euro code matches anywhere with "Search by part".
    TPartListCriteria more;
    more.bookingGroupIds = {2};
    // The lower-case code is bound in upper case: eu'1 becomes %EU'1%.
    more.euroCode = QStringLiteral("eu'1");
    more.byItem = true;
    const TPartListQuery q2 = BuildPartListSql(more);
    EXPECT_TRUE(q2.restricted);
    // The group ids are integers, so they can stand in the text itself without carrying anything
    // typed.
    EXPECT_TRUE(q2.sql.contains(QStringLiteral("a.art_booking_group_id in (2)")));
    EXPECT_EQ(param(q2.params, "peuro").toString(), QStringLiteral("%EU'1%"));
    EXPECT_FALSE(q2.sql.contains(QStringLiteral("EU'1")));
    TPartListCriteria deleted;
    deleted.deletedToo = true;
    EXPECT_FALSE(BuildPartListSql(deleted).sql.contains(QStringLiteral("a.deleted is null")));
}

} // namespace
