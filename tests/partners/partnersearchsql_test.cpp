// The partner search's statement: each criterion's condition, the quoting of typed
// values, the joins the columns and criteria pull in, and the result columns.

#include "framework/columndefs.h"
#include "framework/sqlbuilders.h"
#include "partners/customersearchcolumns.h"
#include "partners/partnersearchsql.h"

#include <gtest/gtest.h>

using namespace qiro::partners;

namespace {

// Carries what one builder run leaves behind for the assertions. The sql text is filled just when
// Build succeeds, so an empty sql together with an error means the criteria were refused, while
// enough is copied in either case.
struct Built
{
    QString sql;
    bool enough = false;
    // Handed to the builder and read back afterwards: an archive search puts captions of its own
    // at the front of this list, so it can differ from what build() put in.
    QStringList chosen;
    QString error;
};

// Runs one set of criteria through the builder with NAME as the one chosen column. The duplicates
// come in by value, so a slot that Build empties stays invisible to the caller; the test that
// checks the emptying therefore drives the builder itself.
Built build(const std::function<void(TPartnerSearchCriteria &)> &set, int fastLimit = 0, int initialCusId = 0,
            bool autoCusCode = false, std::array<QString, DuplicateSlotCount> duplicates = {})
{
    TPartnerSearchCriteria c;
    set(c);
    Built b;
    // The column is picked by its place in the catalogue and turned into a caption, because
    // captions are what the builder matches. Moving definitions around in the catalogue would make
    // this select another column.
    b.chosen = QStringList{BuildColumnDefCaption(CustomerSearchColumnDefs()[13])}; // NAME
    TPartnerSearchContext ctx;
    ctx.fastRowLimit = fastLimit;
    ctx.autoCusCode = autoCusCode;
    // The "has e-mail" case expects this text twice, in NVL(cus.main_email, 'NINCS') <> 'NINCS': a
    // null address becomes the placeholder and drops out, and so does a row where the placeholder
    // itself was stored.
    ctx.notProvidedText = QStringLiteral("NINCS");
    PartnerSearchSql builder(c, b.chosen, ctx);
    QStringList lines;
    // Lines are joined with a newline so that a test can split the text again and compare whole
    // lines.
    if (builder.Build(initialCusId, duplicates, lines, b.error))
        b.sql = lines.join(QLatin1Char('\n'));
    b.enough = builder.Parts().enough;
    return b;
}

// Turns each run of whitespace, the joining newlines included, into one space and trims the ends.
// A condition can then be matched wherever the builder breaks its lines, provided the expected
// text goes through the same step.
QString simplified(const QString &s)
{
    return s.simplified();
}

} // namespace

// Sets one criterion per case, apart from the flags that modify it, and looks for its condition in
// the finished statement. Values typed by the user must show up as quoted literals with inner
// apostrophes doubled, so O'Brien becomes 'O''Brien' and the rest of that input stays inside the
// literal.
TEST(PartnerSearchSql, EachCriterionAddsItsConditionWithItsValueQuoted)
{
    const struct
    {
        const char *name;
        std::function<void(TPartnerSearchCriteria &)> set;
        // A fragment, not the whole statement. For the kinds, clearing kindCompany leaves IN ('M',
        // 'E'): a cus_firm_flg of 'K' decodes to 'K' and a flag outside the listed ones to 'T', so
        // both drop out, while NULL decodes to 'M' and stays. Partner group keys show both forms
        // of a list: 3 goes in bare, x'y goes in as 'x''y'.
        const char *condition;
        // Whether this criterion alone makes the builder report enough. A name, code, tax number
        // or vehicle count does; a city, gender or VIP level does not.
        bool enough;
    } cases[] = {
        {"name", [](TPartnerSearchCriteria &c) { c.fullName = QStringLiteral("Kov"); },
         "AND ((cus.nls_name LIKE hungstr('Kov') || '%' AND cus.nls_name >= hungstr('Kov') AND cus.nls_name < "
         "hungstr('Kov') || char(1114111))OR (cus.nls_surname LIKE hungstr('Kov') || '%' AND cus.nls_surname >= "
         "hungstr('Kov') AND cus.nls_surname < hungstr('Kov') || char(1114111))OR (cus.nls_forename LIKE "
         "hungstr('Kov') || '%' AND cus.nls_forename >= hungstr('Kov') AND cus.nls_forename < hungstr('Kov') || "
         "char(1114111)))",
         true},
        {"name anywhere, synonyms",
         [](TPartnerSearchCriteria &c) {
             c.fullName = QStringLiteral("Kov");
             // With both flags set the condition moves from nls_name and hungstr to synonym_name
             // and synonym_str, and a '%' stands in front of the value as well as behind it.
             c.substring = c.synonyms = true;
         },
         "((cus.synonym_name LIKE '%'||synonym_str('Kov') || '%')", true},
        {"apostrophe doubled", [](TPartnerSearchCriteria &c) { c.city = QStringLiteral("O'Brien'); drop table x;--"); },
         "AND NLS_UPPER(cus.cus_city) LIKE NLS_UPPER('O''Brien''); drop table x;--') || '%'", false},
        {"code", [](TPartnerSearchCriteria &c) { c.code = QStringLiteral("P001"); },
         "AND cus.nls_cuscode LIKE hungstr('P001') || '%' AND cus.nls_cuscode >= hungstr('P001') AND "
         "cus.nls_cuscode < hungstr('P001') || char(1114111)", true},
        {"a typed wildcard asks no range", [](TPartnerSearchCriteria &c) { c.code = QStringLiteral("P0%1"); },
         "AND cus.nls_cuscode LIKE hungstr('P0%1') || '%' ", true},
        {"tax number", [](TPartnerSearchCriteria &c) { c.taxNumber = QStringLiteral("1234"); },
         "AND NLS_UPPER(cus.cus_cessnum) LIKE NLS_UPPER('1234') || '%'", true},
        {"group tax number always anywhere", [](TPartnerSearchCriteria &c) { c.groupTaxNumber = QStringLiteral("17"); },
         "AND NLS_UPPER(cus.group_tax_number) LIKE '%'||NLS_UPPER('17') || '%'", true},
        {"identity card filters", [](TPartnerSearchCriteria &c) { c.identityCardNumber = QStringLiteral("AB12"); },
         "AND NLS_UPPER(cus.identity_card_number) LIKE NLS_UPPER('AB12') || '%'", true},
        {"kinds", [](TPartnerSearchCriteria &c) { c.kindCompany = false; },
         "AND DECODE(cus.cus_firm_flg,NULL,'M','E','E','K','K','T') IN ( 'M', 'E' )", false},
        {"gender", [](TPartnerSearchCriteria &c) { c.female = true; }, "AND cus.cus_gender = 'F'", false},
        {"vip", [](TPartnerSearchCriteria &c) { c.vip = 2; }, "AND nvl(cus.vip,0) = '2'", false},
        {"partner groups", [](TPartnerSearchCriteria &c) { c.custypeKeys = {QStringLiteral("3"), QStringLiteral("x'y")}; },
         "AND cusgrp.custype_id IN (3,'x''y')", true},
        {"site codes quoted", [](TPartnerSearchCriteria &c) { c.cusSiteCodes = {QStringLiteral("00'1")}; },
         "AND cus.cus_site_code in ('00''1')", false},
        {"vehicle count", [](TPartnerSearchCriteria &c) { c.vehicleCountFrom = QStringLiteral(" 2 "); },
         "AND (SELECT COUNT(*) FROM car c WHERE c.deleted IS NULL AND c.payer = cus.cus_id) >= 2", true},
        {"pdp flag", [](TPartnerSearchCriteria &c) { c.pdp[0] = TriState::Unchecked; },
         "AND cus.PDP_STATEMENT_EXISTS IS NULL", false},
        {"validation", [](TPartnerSearchCriteria &c) { c.valid[5] = TriState::Checked; },
         "AND 0 <> pkg_cus_validation.check_email(cus.main_email)", false},
        {"filled", [](TPartnerSearchCriteria &c) { c.filled[0] = TriState::Unchecked; },
         "AND cus.cus_postcode IS NULL", false},
        {"has e-mail", [](TPartnerSearchCriteria &c) { c.hasEmail = true; },
         "AND NVL(cus.main_email, 'NINCS') <> 'NINCS'", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Built b = build(c.set);
        // Looks for containment, since the statement also holds the select list, the joins and the
        // fixed conditions around the criterion.
        EXPECT_TRUE(simplified(b.sql).contains(simplified(QString::fromUtf8(c.condition))))
            << b.sql.toStdString();
        EXPECT_EQ(b.enough, c.enough);
    }
}

// The phone alternatives stand in brackets: the deleted and reserved partners stay out.
TEST(PartnerSearchSql, PhoneAlternativesAreBracketedSoOtherCriteriaStillFilter)
{
    // A second criterion is needed to show the bracketing. AND binds tighter than OR in SQL, so
    // without brackets a partner whose mobile number matches would be returned even if deleted or
    // living in another city.
    const Built b = build([](TPartnerSearchCriteria &c) {
        c.phone = QStringLiteral("555 1101");
        c.city = QStringLiteral("Budapest");
    });
    const QString sql = simplified(b.sql);
    // The opening bracket sits directly after AND, before the first phone alternative. Both the
    // stored and the typed number go through the same normalising function, so differences in
    // spacing or punctuation are left to it.
    EXPECT_TRUE(sql.contains(QStringLiteral("AND (GET_NORMALIZED_PHONE_NUMBER(cus.CUS_TEL) LIKE '%' || "
                                            "GET_NORMALIZED_PHONE_NUMBER('555 1101') || '%' OR "
                                            "GET_NORMALIZED_PHONE_NUMBER(cus.CUS_MOBIL)")))
        << b.sql.toStdString();
    // The closing bracket follows the last alternative, the fax number, which ends the OR chain
    // before further conditions.
    EXPECT_TRUE(sql.contains(QStringLiteral("GET_NORMALIZED_PHONE_NUMBER(cus.CUS_FAX) LIKE '%' || "
                                            "GET_NORMALIZED_PHONE_NUMBER('555 1101') || '%')")));
    EXPECT_TRUE(sql.contains(QStringLiteral("AND cus.DELETED IS NULL")));
    EXPECT_TRUE(sql.contains(QStringLiteral("NLS_UPPER(cus.cus_city)")));
}

// The vehicle count goes into the statement as a bare number, as in ">= 2", so quoting cannot
// contain it. Refusing text that is not a whole number takes the place of quoting: Build returns
// false with an error and hands over no statement.
TEST(PartnerSearchSql, AVehicleCountThatIsNotAWholeNumberStopsTheRunBeforeAnySql)
{
    // One input that begins with a valid number, one fraction and one plain letter; a parser that
    // stopped at the first non-digit would accept the first two.
    for (const char *text : {"2; delete from customer", "1.5", "x"}) {
        SCOPED_TRACE(text);
        const Built b = build([text](TPartnerSearchCriteria &c) { c.vehicleCountTo = QString::fromLatin1(text); });
        EXPECT_EQ(b.error, QStringLiteral("Bad Number !"));
        EXPECT_TRUE(b.sql.isEmpty());
    }
}

TEST(PartnerSearchSql, TheStatementHasItsFixedLinesAndNoOrder)
{
    const Built b = build([](TPartnerSearchCriteria &c) { c.fullName = QStringLiteral("A"); });
    // Split without simplifying, so the checks on whole lines below also fix the builder's
    // spacing.
    const QStringList lines = b.sql.split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("SELECT  cus.cus_id   AS cus_id")));
    // QStringList::contains compares entire elements: this passes when a line equals the text
    // exactly, not when a longer line merely includes it.
    EXPECT_TRUE(lines.contains(QStringLiteral("FROM    customer cus")));
    EXPECT_TRUE(lines.contains(QStringLiteral("WHERE   cus.cus_id NOT IN (1, 2)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  AND   TRIM(cus.cus_name) IS NOT NULL")));
    EXPECT_FALSE(b.sql.contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive));
    EXPECT_TRUE(b.sql.simplified().contains(QStringLiteral("cus.CUS_NAME AS NAME")));
    // An ordinary search leaves inactive partners out; the duplicate search further down expects
    // this condition to be gone.
    EXPECT_TRUE(b.sql.simplified().contains(QStringLiteral("AND cus.INACTIVE IS NULL")));
}

// Covers the two modes that narrow a run by something other than the criteria: a row limit, and
// the id of a single partner to locate. When both are given, the id wins and the limit is left
// out.
TEST(PartnerSearchSql, AFastRunLimitsTheRowsAndAPendingPartnerIgnoresTheCriteria)
{
    const Built fast = build([](TPartnerSearchCriteria &c) { c.fullName = QStringLiteral("K"); }, 7);
    EXPECT_TRUE(fast.sql.contains(QStringLiteral("AND   ROWNUM <= 7")));
    // Same name and limit as before, plus a partner id. The name condition must vanish too, or
    // partner 104 would be missed whenever its name does not begin with K.
    const Built pending = build([](TPartnerSearchCriteria &c) { c.fullName = QStringLiteral("K"); }, 7, 104);
    EXPECT_TRUE(pending.sql.contains(QStringLiteral("AND   cus.cus_id = 104")));
    EXPECT_FALSE(pending.sql.contains(QStringLiteral("ROWNUM")));
    EXPECT_FALSE(pending.sql.contains(QStringLiteral("nls_name")));
    // The id alone counts as enough, although no criterion reached the statement.
    EXPECT_TRUE(pending.enough);
}

// A filled duplicate slot takes over from the typed criteria for one run. It compares against
// synonym_CUS_CESSNUM, not the cus_cessnum column that the ordinary tax number criterion uses.
TEST(PartnerSearchSql, ADuplicateCriterionIsUsedOnceAndIncludesInactivePartners)
{
    std::array<QString, DuplicateSlotCount> duplicates;
    duplicates[dsTaxNumber] = QStringLiteral("12345676242");
    TPartnerSearchCriteria c;
    // Set so that its absence from the statement shows the duplicate value replaces the criteria
    // and is not combined with them.
    c.city = QStringLiteral("Győr");
    QStringList chosen{BuildColumnDefCaption(CustomerSearchColumnDefs()[13])};
    PartnerSearchSql builder(c, chosen, TPartnerSearchContext());
    QStringList lines;
    QString error;
    ASSERT_TRUE(builder.Build(0, duplicates, lines, error));
    const QString sql = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(sql.contains(QStringLiteral("NLS_UPPER(cus.synonym_CUS_CESSNUM) LIKE NLS_UPPER('12345676242') || '%'")));
    // Deleted partners stay excluded while the inactive filter is dropped, so a partner that was
    // merely deactivated still turns up as a duplicate.
    EXPECT_TRUE(sql.contains(QStringLiteral("AND   cus.deleted IS NULL")));
    EXPECT_FALSE(sql.contains(QStringLiteral("INACTIVE IS NULL")));
    EXPECT_FALSE(sql.contains(QStringLiteral("cus_city")));
    // Build empties the slot in the caller's array. A later Build with the same array thus goes
    // back to the normal criteria and does not repeat the duplicate search.
    EXPECT_TRUE(duplicates[dsTaxNumber].isEmpty());
}

// A table joins the statement when a criterion needs it, which takes two parts that must arrive
// together: the entry in the FROM list and the condition tying it to cus. Without the second, each
// partner would be paired with every row of the joined table.
TEST(PartnerSearchSql, ColumnsAndCriteriaPullInTheirJoins)
{
    const struct
    {
        const char *name;
        std::function<void(TPartnerSearchCriteria &)> set;
        const char *join;
        const char *condition;
    } cases[] = {
        {"vehicle by owner",
         [](TPartnerSearchCriteria &c) {
             c.vin = QStringLiteral("WVW");
             // With this link value the vehicle is tied to the partner through veh.owner, as the
             // expected condition shows.
             c.carLink = 1;
         },
         "car veh", "veh.deleted IS NULL AND veh.owner(+) = cus.cus_id"},
        {"validation", [](TPartnerSearchCriteria &c) { c.online[2] = TriState::Checked; },
         "customer_validation_tax_number custaxval", "custaxval.cus_id(+) = cus.cus_id"},
        {"archive", [](TPartnerSearchCriteria &c) {
             // The history join is expected without (+), which makes it an inner join: a partner
             // with no history row does not appear in an archive search. The validation join above
             // has the (+) and keeps partners without a matching row.
             c.archive = true;
             c.fullName = QStringLiteral("Kov");
         },
         "cus_history hst", "hst.cus_id = cus.cus_id"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Built b = build(c.set);
        // The indent and comma belong to the check, so the name has to stand as a further entry of
        // the FROM list and not just somewhere in the statement.
        EXPECT_TRUE(b.sql.contains(QStringLiteral("        , ") + QString::fromLatin1(c.join))) << b.sql.toStdString();
        EXPECT_TRUE(b.sql.contains(QString::fromLatin1(c.condition)));
    }
    // Runs the archive search again for effects the table has no field for: where the name is
    // searched, which columns are added and where NAME is read from.
    const Built archive = build([](TPartnerSearchCriteria &c) {
        c.archive = true;
        c.fullName = QStringLiteral("Kov");
    });
    // The name criterion follows the archive flag to hst, so former names are found and not just
    // the current one.
    EXPECT_TRUE(archive.sql.contains(QStringLiteral("hst.nls_name LIKE hungstr('Kov')")));
    // The builder puts these three captions at the front of the caller's list, ahead of the NAME
    // column that build() chose.
    EXPECT_EQ(archive.chosen.mid(0, 3),
              (QStringList{QStringLiteral("Azonosító (GUID)"), QStringLiteral("Azonosító (ID)"), QStringLiteral("Érvényes")}));
    EXPECT_TRUE(archive.sql.contains(QStringLiteral("hst.CUS_H_NAME AS NAME")));
}

// A chosen VIP column gets its own place in the select list beside the raw "vip".
TEST(PartnerSearchSql, ChosenFieldsKnowTheirSelectPositions)
{
    TPartnerSearchCriteria c;
    c.fullName = QStringLiteral("K");
    const std::vector<TZColumnDef> &defs = CustomerSearchColumnDefs();
    // The order of this list matters: FieldPositions is read below by the same index, NAME first
    // and VIP second.
    QStringList chosen{BuildColumnDefCaption(defs[13]), BuildColumnDefCaption(defs[23])};
    PartnerSearchSql builder(c, chosen, TPartnerSearchContext());
    QStringList lines;
    QString error;
    std::array<QString, DuplicateSlotCount> duplicates;
    ASSERT_TRUE(builder.Build(0, duplicates, lines, error));
    // ASSERT, because the at() calls that follow need both entries to exist.
    ASSERT_EQ(builder.FieldPositions().size(), 2);
    // 3 leading columns, 5 fixed, 3 name/version/valid_to, 2 alert: NAME is the 14th.
    EXPECT_EQ(builder.FieldPositions().at(0).second, 13);
    // Positions count from zero and run on in the chosen order. They are needed because the
    // aliases vip and VIP differ in case alone and unquoted Oracle names ignore case, so a lookup
    // by name could not tell the two columns apart.
    EXPECT_EQ(builder.FieldPositions().at(1).second, 14);
    const QString sql = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(sql.contains(QStringLiteral("cus.vip AS vip")));
    // DECODE falls through to its last argument, so a partner with no VIP value, or one other than
    // 1 and 2, reads 'Alap'.
    EXPECT_TRUE(sql.contains(QStringLiteral("DECODE(cus.VIP, '1', 'Fontos', '2', 'Nagyon fontos', 'Alap' ) AS VIP")));
}

// Other code, these tests included, addresses the catalogue by index, so inserting or moving a
// definition changes what those indexes mean. The spot checks here are meant to fail when that
// happens.
TEST(CustomerSearchColumns, TheCatalogueKeepsItsStoredOrder)
{
    const std::vector<TZColumnDef> &defs = CustomerSearchColumnDefs();
    ASSERT_EQ(defs.size(), 181u);
    EXPECT_EQ(defs[34].FieldName, QStringLiteral("TYPE"));
    // Two definitions share the field name TYPE, so a field name does not identify a column; the
    // index does.
    EXPECT_EQ(defs[107].FieldName, QStringLiteral("TYPE"));
    EXPECT_EQ(BuildColumnDefCaption(defs[99]), QStringLiteral("Jármű - Rendszám"));
    EXPECT_EQ(BuildColumnDefCaption(defs[68]), QStringLiteral("\"Telephelyi ügyfél\" név"));
    // The last three definitions are hidden, which explains the count below: 181 definitions less
    // these 3 leaves 178 captions on offer.
    for (int i = 178; i <= 180; ++i)
        EXPECT_TRUE(defs[size_t(i)].AlwaysHidden) << i;
    EXPECT_EQ(DefaultSearchFieldChoice().size(), 17);
    EXPECT_EQ(OfferedSearchFieldCaptions().size(), 178);
    // Makes a permission check for a user who holds exactly one right. The inner lambda keeps its
    // own copy of the name, since the temporary string passed in may be gone by the time the check
    // is called.
    auto only = [](const QString &held) { return [held](const QString &r) { return r == held; }; };
    // The same right opens column 11 but not column 13, so rights are decided column by column.
    EXPECT_FALSE(IsSearchColumnAllowed(13, only(QStringLiteral("customer_code_edit"))));
    EXPECT_TRUE(IsSearchColumnAllowed(11, only(QStringLiteral("customer_code_edit"))));
    EXPECT_TRUE(IsSearchColumnAllowed(21, only(QStringLiteral("cus_gdpr_sales_contact_read"))));
    EXPECT_FALSE(IsSearchColumnAllowed(27, only(QStringLiteral("cus_gdpr_prop_sale_data_read"))));
    // Column 0 is open even to a user with none of the rights named above.
    EXPECT_TRUE(IsSearchColumnAllowed(0, only(QString())));
}

namespace {

// The server's prefix routine as the tests need it: "PFX-YYYY/SERIAL" splits, a
// number with a character no prefix has is refused.
bool fakeSplit(const QString &number, QString &prefix, int &year, int &serial)
{
    // Refuses before touching the outputs, so the caller must not read prefix, year or serial
    // after false.
    if (number.contains(QLatin1Char('!')))
        return false;
    // For "A'X-2023/1" the dash is at 3 and the slash at 8: the prefix is the first 3 characters,
    // the year the 4 characters from position 4, and the serial is what follows the slash. The
    // numbers in the purchase cases that are not refused contain both separators.
    const int dash = int(number.indexOf(QLatin1Char('-')));
    const int slash = int(number.indexOf(QLatin1Char('/')));
    prefix = number.left(dash);
    year = number.mid(dash + 1, slash - dash - 1).toInt();
    serial = number.mid(slash + 1).toInt();
    return true;
}

// Keeps the conditions and the select list apart. The turnover call can occur in both, and in one
// joined text a call in the select list could pass for the condition.
struct BuiltPurchase
{
    QString conditions;
    QString select;
    QStringList added;
};

BuiltPurchase buildPurchase(const std::function<void(TPartnerSearchCriteria &)> &set, bool pending = false)
{
    TPartnerSearchCriteria c;
    set(c);
    // Left empty on purpose: if the turnover column appears in the select list, the purchase
    // criterion brought it in.
    QStringList chosen;
    TPartnerSearchContext ctx;
    ctx.splitVoucherNumber = fakeSplit;
    PartnerSearchSql builder(c, chosen, ctx);
    std::array<QString, DuplicateSlotCount> duplicates{};
    QStringList lines;
    QString error;
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(builder.Build(pending ? 101 : 0, duplicates, lines, error));
    return {builder.Parts().conditions.simplified(), builder.Parts().select.simplified(), builder.AddedFields()};
}

} // namespace

// A period or turnover limit is answered by the turnover function, an invoice number by counting
// rows of invoice. Either way the condition is a comparison that holds when the partner has
// something matching, and the turnover column is added to the result.
TEST(PartnerSearchSql, PurchaseCriteriaCallTheTurnoverFunctionOrCountTheInvoices)
{
    const QDate april(2024, 4, 1), may(2024, 5, 31);
    // The arguments after the partner id, with every flag set; %1 and %2 take the period. The case
    // for own site and parts clears six flags, which blanks the first argument and leaves 'y' in
    // just the fourth of the six that follow NULL.
    const QString all = QStringLiteral("'y', %1, %2, NULL, 'y', 'y', 'y', 'y', 'y', 'y'");
    // Both dates invalid stands for an open period. The text comes from the same SqlDateLiteral
    // helper, so the form of an empty date is not spelled out here.
    const QString open = all.arg(SqlDateLiteral(QDate()), SqlDateLiteral(QDate()));
    // Turnover limits are rounded to whole numbers: 200000.4 becomes 200000 and 99.5 becomes 100.
    // A missing lower limit is filled with 1, so partners with no turnover stay out, and a missing
    // upper limit with 2147483647. With a period alone, "0 <>" accepts any turnover other than
    // zero.
    const struct
    {
        const char *name;
        std::function<void(TPartnerSearchCriteria &)> set;
        QString condition; // empty: no purchase condition at all
    } cases[] = {
        {"period", [&](TPartnerSearchCriteria &c) { c.purchasePeriod = {april, may}; },
         QStringLiteral("(0 <> PKG_CUS.GET_CUS_INV_NE(cus.cus_id, ") + all.arg(SqlDateLiteral(april), SqlDateLiteral(may)) +
             QStringLiteral("))")},
        {"period start only, own site, parts only",
         [&](TPartnerSearchCriteria &c) {
             c.purchasePeriod.from = april;
             c.otherSiteItems = c.saleNewVehicle = c.saleUsedVehicle = c.saleRentVehicle = c.saleService =
                 c.saleOthers = false;
         },
         QStringLiteral("(0 <> PKG_CUS.GET_CUS_INV_NE(cus.cus_id, '', %1, %2, NULL, '', '', '', 'y', '', ''))")
             .arg(SqlDateLiteral(april), SqlDateLiteral(QDate()))},
        {"upper turnover only", [](TPartnerSearchCriteria &c) { c.amountTo = 200000.4; },
         QStringLiteral("(PKG_CUS.GET_CUS_INV_NE(cus.cus_id, ") + open + QStringLiteral(") BETWEEN 1 AND 200000)")},
        {"lower turnover only", [](TPartnerSearchCriteria &c) { c.amountFrom = 99.5; },
         QStringLiteral("(PKG_CUS.GET_CUS_INV_NE(cus.cus_id, ") + open +
             QStringLiteral(") BETWEEN 100 AND 2147483647)")},
        {"upper invoice number only", [](TPartnerSearchCriteria &c) { c.invoiceNumberTo = QStringLiteral("GSZ-2024/12"); },
         QStringLiteral("(0 <> ( SELECT COUNT(*) FROM invoice inv WHERE inv.inv_prefix <= 'GSZ' and inv.inv_year <= "
                        "2024 and inv.inv_serial <= 12 AND inv.cus_id = cus.cus_id ))")},
        {"lower invoice number only", [](TPartnerSearchCriteria &c) { c.invoiceNumberFrom = QStringLiteral("KSZ-2024/41"); },
         QStringLiteral("(0 <> ( SELECT COUNT(*) FROM invoice inv WHERE inv.inv_prefix = 'KSZ' and inv.inv_year >= "
                        "2024 and inv.inv_serial >= 41 AND inv.cus_id = cus.cus_id ))")},
        {"one invoice", [](TPartnerSearchCriteria &c) {
             // Equal ends turn each pair of bounds into one equality on prefix, year and serial.
             c.invoiceNumberFrom = c.invoiceNumberTo = QStringLiteral("KSZ-2024/41");
         },
         QStringLiteral("(0 <> ( SELECT COUNT(*) FROM invoice inv WHERE inv.inv_prefix = 'KSZ' and inv.inv_year = "
                        "2024 and inv.inv_serial = 41 AND inv.cus_id = cus.cus_id ))")},
        {"two prefixes, an apostrophe quoted",
         [](TPartnerSearchCriteria &c) {
             // Two different prefixes give six bounds, a lower and an upper one for each part. The
             // prefix is a quoted literal, so its apostrophe is doubled; year and serial are plain
             // integers.
             c.invoiceNumberFrom = QStringLiteral("A'X-2023/1");
             c.invoiceNumberTo = QStringLiteral("KSZ-2024/9");
         },
         QStringLiteral("(0 <> ( SELECT COUNT(*) FROM invoice inv WHERE inv.inv_prefix >= 'A''X' and inv.inv_prefix "
                        "<= 'KSZ' and inv.inv_year >= 2023 and inv.inv_year <= 2024 and inv.inv_serial >= 1 and "
                        "inv.inv_serial <= 9 AND inv.cus_id = cus.cus_id ))")},
        {"a refused prefix adds nothing", [](TPartnerSearchCriteria &c) { c.invoiceNumberTo = QStringLiteral("K!-1"); },
         QString()},
        {"nothing asked", [](TPartnerSearchCriteria &) {}, QString()},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.name);
        const BuiltPurchase b = buildPurchase(t.set);
        // Covers the refused number and the case with nothing set. Neither the function call, nor
        // the invoice count, nor the added column may appear, so a number that cannot be split
        // leaves no half-built condition.
        if (t.condition.isEmpty()) {
            EXPECT_FALSE(b.conditions.contains(QLatin1String("GET_CUS_INV_NE"))) << b.conditions.toStdString();
            EXPECT_FALSE(b.conditions.contains(QLatin1String("FROM invoice"))) << b.conditions.toStdString();
            EXPECT_FALSE(b.added.contains(QStringLiteral("INVOICE_AMOUNT_NETTO")));
            continue;
        }
        EXPECT_TRUE(b.conditions.contains(QStringLiteral("AND ") + t.condition)) << b.conditions.toStdString();
        // The turnover column shows with the same arguments the criterion used.
        EXPECT_TRUE(b.added.contains(QStringLiteral("INVOICE_AMOUNT_NETTO")));
        const QString call = QStringLiteral("GET_CUS_INV_NE(");
        // Gives -1 for the cases that count invoices; these have no call to compare with the
        // column.
        const int start = int(t.condition.indexOf(call));
        if (start >= 0) {
            // The function call up to its matching bracket.
            int depth = 0, end = start + int(call.size()) - 1;
            // The scan starts on the call's own opening bracket, which raises depth to 1. Brackets
            // inside the arguments cancel out, so depth is back at 0 on the bracket that closes
            // the call.
            for (; end < t.condition.size(); ++end) {
                depth += t.condition.at(end) == u'(' ? 1 : t.condition.at(end) == u')' ? -1 : 0;
                if (depth == 0)
                    break;
            }
            // Just the call is compared. From the upper turnover case this cuts off " BETWEEN 1
            // AND 200000)", which belongs to the condition and not to the column.
            EXPECT_TRUE(b.select.contains(QStringLiteral("PKG_CUS.") + t.condition.mid(start, end - start + 1) +
                                          QStringLiteral(" AS INVOICE_AMOUNT_NETTO")))
                << b.select.toStdString();
        }
    }
    // A pending partner to locate ignores the purchase criteria.
    const BuiltPurchase pending = buildPurchase([](TPartnerSearchCriteria &c) { c.amountTo = 5; }, true);
    EXPECT_FALSE(pending.conditions.contains(QLatin1String("GET_CUS_INV_NE")));
}

// WithholdSearchCriteria resets, in place, the criteria the user's rights do not cover, before a
// builder sees them. The table states which survive for each set of rights, and the end of the
// test follows one reduced set into the statement.
TEST(PartnerSearchSql, CriteriaTheUsersDataProtectionRightsWithholdNeverSearch)
{
    // Returns a new, fully filled object on each call. This is needed because withholding changes
    // its argument, and a shared object would carry the losses of one case into the next.
    const auto filled = [] {
        TPartnerSearchCriteria c;
        c.fullName = QStringLiteral("Kovács");
        c.code = QStringLiteral("KOV01");
        c.taxNumber = QStringLiteral("12345678");
        c.phone = QStringLiteral("+36 1 234 5678");
        c.male = true;
        c.identityCardNumber = QStringLiteral("123456AB");
        c.personNumber = QStringLiteral("1-840517-1234");
        c.thirdCountryTaxNumber = QStringLiteral("RS101");
        c.bankAccount = QStringLiteral("11773016");
        c.paytypeKeys = QStringList{QStringLiteral("2")};
        c.creditMonitoringDisabled = true;
        c.filled[14] = TriState::Checked; // excise number given
        c.pdp[0] = TriState::Checked;
        // The type boxes are a criterion when one is cleared, so false is the filled state here
        // and true the reset one.
        c.kindPrivate = false;
        return c;
    };
    struct Kept
    {
        // The rows below fill these by position, so their order must match the rows' twelve
        // values; a flag added in the middle would shift the meaning of those after it.
        bool name, code, tax, phone, gender, identityCard, personNumber, thirdCountry, bank, paytype, credit, pdp;
    };
    const struct
    {
        // A criterion can be opened by more than one right. The person number survives with
        // cus_gdpr_prop_sale_data_read or with customer_ident_edit alone, whereas the identity
        // card number survives with the first of these but not with the second.
        QStringList rights;
        Kept kept;
    } cases[] = {
        {{QStringLiteral("cus_gdpr_basic_doc_data_read"), QStringLiteral("cus_gdpr_sales_contact_read"),
          QStringLiteral("cus_gdpr_contract_data_read"), QStringLiteral("cus_gdpr_prop_sale_data_read"),
          QStringLiteral("customer_ident_edit"), QStringLiteral("cust_credit")},
         {true, true, true, true, true, true, true, true, true, true, true, true}},
        {{QStringLiteral("cus_gdpr_sales_contact_read")},
         {true, true, true, true, true, false, false, false, false, false, false, true}},
        {{QStringLiteral("cus_gdpr_basic_doc_data_read")},
         {true, true, true, false, false, false, false, false, false, false, false, true}},
        {{QStringLiteral("cus_gdpr_prop_sale_data_read")},
         {false, false, false, false, false, true, true, false, false, false, false, false}},
        {{QStringLiteral("customer_ident_edit")},
         {false, true, true, false, false, false, true, true, false, false, false, false}},
        {{QStringLiteral("cus_gdpr_contract_data_read")},
         {true, true, true, true, false, false, false, true, true, true, true, true}},
        {{QStringLiteral("customer_paytype_change"), QStringLiteral("cust_credit_view")},
         {false, false, false, false, false, false, false, false, false, true, true, false}},
        {{}, {false, false, false, false, false, false, false, false, false, false, false, false}},
    };
    for (const auto &k : cases) {
        TPartnerSearchCriteria c = filled();
        // The check receives the rights that would each open a criterion and answers true as soon
        // as the user holds one of them, so the list means "any of", not "all of".
        WithholdSearchCriteria(c, [&k](const QStringList &rights) {
            for (const QString &r : rights)
                if (k.rights.contains(r))
                    return true;
            return false;
        });
        const QString who = k.rights.join(u',');
        EXPECT_EQ(!c.fullName.isEmpty(), k.kept.name) << who.toStdString();
        // A withheld type criterion searches every type again.
        EXPECT_EQ(!c.kindPrivate, k.kept.name) << who.toStdString();
        EXPECT_EQ(!c.code.isEmpty(), k.kept.code) << who.toStdString();
        EXPECT_EQ(!c.taxNumber.isEmpty(), k.kept.tax) << who.toStdString();
        EXPECT_EQ(!c.phone.isEmpty(), k.kept.phone) << who.toStdString();
        EXPECT_EQ(c.male, k.kept.gender) << who.toStdString();
        EXPECT_EQ(!c.identityCardNumber.isEmpty(), k.kept.identityCard) << who.toStdString();
        EXPECT_EQ(!c.personNumber.isEmpty(), k.kept.personNumber) << who.toStdString();
        EXPECT_EQ(!c.thirdCountryTaxNumber.isEmpty(), k.kept.thirdCountry) << who.toStdString();
        // The excise filter shares the expectation of the third country tax number: the two are
        // kept or withheld together in every row.
        EXPECT_EQ(c.filled[14] == TriState::Checked, k.kept.thirdCountry) << who.toStdString();
        EXPECT_EQ(!c.bankAccount.isEmpty(), k.kept.bank) << who.toStdString();
        EXPECT_EQ(!c.paytypeKeys.isEmpty(), k.kept.paytype) << who.toStdString();
        EXPECT_EQ(c.creditMonitoringDisabled, k.kept.credit) << who.toStdString();
        EXPECT_EQ(c.pdp[0] == TriState::Checked, k.kept.pdp) << who.toStdString();
    }
    // The withheld criteria leave the statement: nothing of the hidden name reaches it.
    TPartnerSearchCriteria c = filled();
    // This user may search by identity card and person number but not by name, code, tax number or
    // phone.
    WithholdSearchCriteria(c, [](const QStringList &rights) {
        return rights.contains(QStringLiteral("cus_gdpr_prop_sale_data_read"));
    });
    QStringList chosen;
    PartnerSearchSql sql(c, chosen, TPartnerSearchContext());
    std::array<QString, DuplicateSlotCount> duplicates;
    QStringList lines;
    QString error;
    ASSERT_TRUE(sql.Build(0, duplicates, lines, error)) << error.toStdString();
    const QString text = lines.join(u'\n');
    EXPECT_FALSE(text.contains(QStringLiteral("KOVÁCS"), Qt::CaseInsensitive)) << text.toStdString();
    // "5678" ends both the tax number and the phone number set above, so one check covers the two.
    EXPECT_FALSE(text.contains(QStringLiteral("5678"))) << text.toStdString();
    // A permitted criterion must still be there. Without this line, a builder that dropped every
    // criterion would pass the checks above.
    EXPECT_TRUE(text.contains(QStringLiteral("123456AB"), Qt::CaseInsensitive)) << text.toStdString();
}
