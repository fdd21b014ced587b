// The stock movement list: the statement its criteria build (a table of rules: the
// kinds, the part number patterns, the arms of the article search, the archived branch,
// the mirrored branches, item by item rules, values never written into the text), the
// statement run on the reference server over movements this test writes (ins and outs of
// one store signed, a price correction signed by its direction, the archived rows, every
// field item and sum at once, a project with its sub-projects), and the window driven as
// a user: picking movements, the coupled boxes, the caller's site presets, the search at
// once that retries without its date, and the export to a file.

#include "chooserfixture.h"
#include "qtwait.h"
#include "widgets/urlcatcher.h"

#include "base/clock.h"

#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/movelistquery.h"
#include "parts/master/moves/movelist.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

using choosertest::OnModal;
using namespace qiro::parts;

// A valid starting point that the builder does not refuse: two movement kinds and four field
// items. Each case then changes just what it is about, so a difference in the statement comes from
// that change.
TMoveListCriteria basicCriteria()
{
    TMoveListCriteria c;
    c.moveTypes = {1, 2};
    c.fieldItems = {16, 17, 18, 19};
    return c;
}

TEST(MoveListQueryRules, WhatTheCriteriaWriteIntoTheStatement)
{
    // A case edits the basic criteria through set. The contains and lacks entries are plain pieces
    // of the SQL text, so they depend on its exact spacing and aliases; params lists the bound
    // values worth checking, and a case may leave any of the three empty.
    const struct
    {
        const char *name;
        std::function<void(TMoveListCriteria &)> set;
        QStringList contains, lacks;
        QVariantMap params;
    } cases[] = {
        {"kind 25 brings 17 with it", [](TMoveListCriteria &c) { c.moveTypes = {25}; },
         {QStringLiteral("m.movetype_id in (25,17)")}, {}, {}},
        {"kind 26 brings 18 with it", [](TMoveListCriteria &c) { c.moveTypes = {26, 2}; },
         {QStringLiteral("m.movetype_id in (26,2,18)")}, {}, {}},
        {"a part number is matched at its start", [](TMoveListCriteria &c) { c.partNumber = QStringLiteral("1K0*"); },
         {QStringLiteral("a.art_number like :partnumber")}, {QStringLiteral("synonym_article")},
         {{QStringLiteral("partnumber"), QStringLiteral("1K0%")}}},
        {"by part anywhere, no second %",
         [](TMoveListCriteria &c) {
             // The search inside the number puts a % in front, and the % already typed at the end
             // is not doubled: "615%" is bound as "%615%".
             c.partNumber = QStringLiteral("615%");
             c.byPart = true;
         },
         {}, {}, {{QStringLiteral("partnumber"), QStringLiteral("%615%")}}},
        {"synonyms and replacements need a part number",
         [](TMoveListCriteria &c) {
             // Both flags are set but the part number stays empty, so neither arm may appear. The
             // name is upper-cased and matched at its start: "fék" is bound as "FÉK%".
             c.synonyms = c.replacement = true;
             c.partName = QStringLiteral("fék");
         },
         {QStringLiteral("nls_upper(artname(1,a.art_id)")},
         {QStringLiteral("synonym_article"), QStringLiteral("artnumber_change_group")},
         {{QStringLiteral("partname"), QStringLiteral("FÉK%")}}},
        {"with a part number both arms unite",
         [](TMoveListCriteria &c) {
             // The same two flags as in the case above, now with a part number to search by, which
             // is what brings the two arms into the statement.
             c.synonyms = c.replacement = true;
             c.partNumber = QStringLiteral("5Q0");
         },
         {QStringLiteral("union select distinct s.art_id1 art_id from synonym_article s"),
          QStringLiteral("artnumber_change_group s1")},
         {}, {}},
        {"no archived rows unless asked", [](TMoveListCriteria &c) { c.voucherFrom.text = QStringLiteral("BE/1"); },
         {}, {QStringLiteral("old_storemove")}, {}},
        {"the archived branch with the same voucher text up to its x",
         [](TMoveListCriteria &c) {
             // The upper bound gets an x appended, because a longer number such as BEV/2019/000005
             // sorts after the bare BEV/2019 but, in plain character order, before BEV/2019x.
             c.archived = true;
             c.voucherFrom.text = c.voucherTo.text = QStringLiteral("BEV/2019");
         },
         {QStringLiteral("old_storemove m"), QStringLiteral("v.voucher_number <= :oldvn2")}, {},
         {{QStringLiteral("oldvn1"), QStringLiteral("BEV/2019")}, {QStringLiteral("oldvn2"), QStringLiteral("BEV/2019x")}}},
        {"by items hides revaluation rows without a value column",
         [](TMoveListCriteria &c) { c.byItems = true; },
         {QStringLiteral("m.ref_id is null"), QStringLiteral("x.storemove_id")}, {}, {}},
        {"by items with the value shows them",
         [](TMoveListCriteria &c) {
             // Here the value is both asked for and shown, so the condition that hides the
             // revaluation rows must go.
             c.byItems = true;
             c.value = c.valueShown = true;
         },
         {}, {QStringLiteral("m.ref_id is null")}, {}},
        {"all sites and no place: every destination, every source",
         [](TMoveListCriteria &c) { c.from.siteId = c.to.siteId = 0; },
         {QStringLiteral("m.to_storetype_id is not null"), QStringLiteral("m.from_storetype_id is not null")}, {}, {}},
        {"a to site mirrors into branch 2's from site", [](TMoveListCriteria &c) { c.to.siteId = 1; },
         {QStringLiteral("m.to_site = 1"), QStringLiteral("m.from_site = 1")},
         {QStringLiteral("m.to_storetype_id is not null")}, {}},
        {"typed texts are values, never text of the statement",
         [](TMoveListCriteria &c) {
             // The quotes travel inside the bound value. The memo is upper-cased and wrapped in %,
             // since it is matched with like, while the plate is compared with = and bound exactly
             // as typed.
             c.memo = QStringLiteral("x' or '1'='1");
             c.plate = QStringLiteral("ABC-123'--");
         },
         {QStringLiteral("like :memo"), QStringLiteral("car.lic_plate_num = :plate"), QStringLiteral("workform w")},
         {QStringLiteral("'1'='1"), QStringLiteral("ABC-123")},
         {{QStringLiteral("memo"), QStringLiteral("%X' OR '1'='1%")}, {QStringLiteral("plate"), QStringLiteral("ABC-123'--")}}},
        {"a statistical code type's code becomes a plain identifier",
         [](TMoveListCriteria &c) {
             // A column name cannot be a bound parameter, so the code has to be written into the
             // text and is reduced first: upper case, accents removed, the hyphen turned into an
             // underscore, blanks, quote and semicolon dropped. "Gy-ári kód'; x" becomes
             // GY_ARIKODX, used for the column and the table alias alike.
             c.fieldItems = {34};
             c.statColumns[0] = {5, QStringLiteral("Gy-ári kód'; x"), QStringLiteral("Gyári")};
         },
         {QStringLiteral("x.lGY_ARIKODX"), QStringLiteral("user_statcode astGY_ARIKODX")}, {QStringLiteral("';")}, {}},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.name);
        // Built anew for each case, so that no setting leaks into the next one.
        TMoveListCriteria c = basicCriteria();
        t.set(c);
        const TMoveListQuery q = BuildMoveListQuery(c);
        // A refused query would make the checks below pointless, so this ends the whole test,
        // while the EXPECT checks let the remaining cases run.
        ASSERT_EQ(q.refusal, 0);
        for (const QString &part : t.contains)
            EXPECT_TRUE(q.sql.contains(part)) << part.toStdString() << "\n" << q.sql.toStdString();
        for (const QString &part : t.lacks)
            EXPECT_FALSE(q.sql.contains(part)) << part.toStdString();
        // Values are compared as strings, so their type is not checked. A key the query lacks
        // reads as an empty string and fails against the expected text.
        for (auto it = t.params.begin(); it != t.params.end(); ++it)
            EXPECT_EQ(q.params.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        // Every value the query binds stands in its text (the server refuses any other).
        for (auto it = q.params.begin(); it != q.params.end(); ++it)
            EXPECT_TRUE(q.sql.contains(QLatin1Char(':') + it.key())) << it.key().toStdString();
    }
}

TEST(MoveListQueryRules, RefusalsAndTheColumnsLeftOut)
{
    // An empty set of kinds is refused with its own code, before there is any statement to run.
    TMoveListCriteria none = basicCriteria();
    none.moveTypes.clear();
    EXPECT_EQ(BuildMoveListQuery(none).refusal, 1011702);

    TMoveListCriteria stat = basicCriteria();
    // Field item 37 is asked for while statColumns is left unset. The query is refused, and
    // missingStatType carries 1 along with the refusal code.
    stat.fieldItems = {16, 37};
    const TMoveListQuery refused = BuildMoveListQuery(stat);
    EXPECT_EQ(refused.refusal, 1011708);
    EXPECT_EQ(refused.missingStatType, 1);

    // The purchase price without its right: left out, the list still runs.
    TMoveListCriteria price = basicCriteria();
    price.fieldItems = {5, 19, 99};
    const TMoveListQuery q = BuildMoveListQuery(price);
    EXPECT_EQ(q.refusal, 0);
    EXPECT_TRUE(q.purchasePriceLeftOut);
    // The field names are collected from the column list, so this checks what the grid would be
    // given and not just the SQL text.
    QStringList fields;
    for (const TMoveListColumn &col : q.columns)
        fields << col.field;
    EXPECT_FALSE(fields.contains(QStringLiteral("CERTIFIED_PURCHPRICE")));
    EXPECT_TRUE(fields.contains(QStringLiteral("ARTNUMBER")));
    // The same criteria with the right granted: the column that was left out is now in the
    // statement, so the right alone makes the difference.
    price.canViewPurchasePrice = true;
    EXPECT_TRUE(BuildMoveListQuery(price).sql.contains(QStringLiteral("x.certified_purchprice")));

    // The 1 typed twice comes back once.
    EXPECT_EQ(MoveKindsFromText(QStringLiteral("1,2; 15-16 1")), (QList<int>{1, 2, 15, 16}));
}

// Movements of two parts of this test only: a receipt into store 1 and an issue out of
// it, a transfer to Győr, a price correction of quantity 0, and an archived receipt.
class MoveListServerTest : public choosertest::ChooserSessionTest
{
protected:
    // The ids of this test's own articles. Criteria narrowed to them leave out whatever movements
    // other parts have in the database, which is what makes exact row lists possible.
    static constexpr int kPart = 39101, kOther = 39102;

    // The base fixture comes first, then the rows, then the login and the registration of the
    // module. The window tests inherit this, so they find the same movements.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, "
                                 "stock_kept, tax_id) values (%1, 'T39-ML1', 'Teszt mozgás féktárcsa', 2, 1, 'Y', 1), "
                                 "(%2, 'T39-ML2', 'Teszt mozgás szűrő', 1, 1, 'Y', 1)")
                      .arg(kPart)
                      .arg(kOther));
        // Dated within the last 30 days (the window's default range), whatever today is;
        // the voucher numbers keep their seeded year.
        struct Move
        {
            // The id serves as the movement's id, the voucher's id and the voucher's serial, so
            // movement 39101 is voucher TML-2026/039101 in the expectations.
            int id, part, kind, daysBack;
            const char *time;
            double quantity, price;
            int fromSite, fromType, fromStock, toSite, toType, toStock;
            const char *project;
        };
        // For site 1 the first row comes in (6), the second and third go out (2 and 1), which
        // leaves 3. The fourth belongs to the other part and has quantity 0 with a price of 150.
        // The oldest is 18 days back, well inside a 30 day range.
        const Move moves[] = {
            {39101, kPart, 2, 18, "10:00:00", 6, 1000, 0, 6, 0, 1, 1, 1, "PRJ-FLOTTA-2024-FEK"},
            {39102, kPart, 1, 16, "11:00:00", 2, 1000, 1, 1, 1, 0, 6, 0, nullptr},
            {39103, kPart, 25, 15, "12:00:00", 1, 1000, 1, 1, 1, 2, 1, 2, "PRJ-FLOTTA-2024"},
            {39104, kOther, 8, 14, "13:00:00", 0, 150, 0, 6, 0, 1, 1, 1, "PRJ-MASIK"},
        };
        for (const Move &m : moves) {
            // The date pattern ends in a blank, so the time can be appended directly, giving a
            // text like "2026-03-01 10:00:00".
            const QString date = qiro::ClockToday().addDays(-m.daysBack).toString(QStringLiteral("yyyy-MM-dd ")) +
                                 QLatin1String(m.time);
            // %1 stands twice, as voucher_id and as voucher_serial; arg() replaces both with the
            // same id.
            serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                                     "cus_id, movetype, voucher_date, site_id, usr_id) values (%1, 'TML', 2026, %1, "
                                     "3, %2, '%3', 1, 1)")
                          .arg(m.id)
                          .arg(m.kind)
                          .arg(date));
            // A site or stock of 0 means there is none on that side and is stored as NULL. The
            // store type is written as it is, because each row has one on both sides.
            const auto id = [](int v) { return v > 0 ? QString::number(v) : QStringLiteral("NULL"); };
            // Each arg() fills the lowest numbered placeholder left, so the calls must follow the
            // order %1 to %13. %3 is both the quantity and the certified quantity, %6 both the
            // move date and the creation date. The last call fills %7 to %13 in one go, the
            // project with its own quotes or as a bare NULL.
            serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, "
                                     "certified_purchprice, movetype_id, move_date, record_create_date, "
                                     "certified_quantity, storno_quantity, unit_multiplayer, art_unit_id, from_site, "
                                     "from_storetype_id, from_stock_id, to_site, to_storetype_id, to_stock_id, "
                                     "projectguid, memo) values (%1, %1, %2, %3, %4, %5, '%6', '%6', %3, 0, 1, 1, %7, "
                                     "%8, %9, %10, %11, %12, %13, 'teszt sor')")
                          .arg(m.id)
                          .arg(m.part)
                          .arg(m.quantity)
                          .arg(m.price)
                          .arg(m.kind)
                          .arg(date)
                          .arg(id(m.fromSite), QString::number(m.fromType), id(m.fromStock), id(m.toSite),
                               QString::number(m.toType), id(m.toStock),
                               m.project ? QStringLiteral("'%1'").arg(QLatin1String(m.project)) : QStringLiteral("NULL")));
        }
        // The archive has tables of its own, so id 39101 does not clash with the live voucher. Its
        // number is stored as a finished text and is expected back in that form, OLD/2018/000005,
        // unlike the TML-2026/039101 of the live rows.
        serverSql(QStringLiteral("insert into old_voucher (v_id, voucher_prefix, voucher_year, voucher_serial, "
                                 "voucher_date, movetype_id, site_id, cus_id, voucher_number) values (39101, 'OLD', "
                                 "2018, 5, '2018-02-01 10:00:00', 2, 1, 3, 'OLD/2018/000005')"));
        serverSql(QStringLiteral("insert into old_storemove (old_storemove_id, v_id, art_id, in_out_flag, move_date, "
                                 "quantity, certified_quantity, storno_quantity, unit_multiplayer, storeprice, "
                                 "sellprice, to_site, to_storetype_id, to_stock_id) values (39101, 39101, %1, 1, "
                                 "'2018-02-01 10:00:00', 3, 3, 0, 1, 900, 1500, 1, 1, 1)")
                      .arg(kPart));
        // The rights are read from the session's data module, so they can be set only after the
        // login.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
    }

    // The four kinds are those of the movements written above. Site 1 is set as the destination,
    // yet the movements leaving it are found too, through the mirrored branch. Part 0 stands for
    // no part id; the caller then narrows the list by other criteria.
    TMoveListCriteria partCriteria(int part) const
    {
        TMoveListCriteria c;
        c.articleId = part;
        c.moveTypes = {1, 2, 8, 25};
        c.fieldItems = {16, 17};
        c.to.siteId = 1;
        return c;
    }

    // Builds the statement, runs it on the server and returns each row as a map from field name to
    // value.
    QList<QVariantMap> run(const TMoveListCriteria &c)
    {
        const TMoveListQuery q = BuildMoveListQuery(c);
        EXPECT_EQ(q.refusal, 0);
        TZRpcClientDBQuery query;
        query.SetSession(qiro::masterdata::RegisterSession());
        query.SetSql({q.sql});
        // Each bound value is handed over under its own name, so a value the text does not mention
        // would be refused by the server and show up as a failure below.
        for (auto it = q.params.begin(); it != q.params.end(); ++it)
            qiro::masterdata::SetRegisterParam(query, it.key(), it.value());
        QList<QVariantMap> rows;
        try {
            query.Open();
        } catch (const std::exception &e) {
            // The failure is recorded before the empty list is returned. A test that expects no
            // rows therefore still fails when the statement itself is wrong.
            ADD_FAILURE() << e.what() << "\n" << q.sql.toStdString();
            return rows;
        }
        for (int r = 0; r < query.RecordCount(); ++r) {
            QVariantMap row;
            // Names are upper-cased, so the tests can look fields up the same way whatever case
            // the server answers in.
            for (int f = 0; f < query.FieldCount(); ++f)
                row.insert(query.Fields(f)->FieldName().toUpper(), query.ValueAt(r, query.Fields(f)));
            rows << row;
        }
        return rows;
    }

    // Turns each row into one text of the chosen fields, separated by blanks, and sorts the texts.
    // The order in which the server returns the rows thus plays no part in the comparison.
    static QStringList cells(const QList<QVariantMap> &rows, const QStringList &fields)
    {
        QStringList out;
        for (const QVariantMap &row : rows) {
            QStringList values;
            for (const QString &f : fields) {
                const QVariant v = row.value(f);
                // Doubles and 64-bit integers go through one number format, so 6.0 and 6 both read
                // "6". That format keeps six significant digits: 39101 is exact, but 1234567 would
                // read 1.23457e+06. A field missing from the row gives an empty text.
                values << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong
                               ? QString::number(v.toDouble())
                               : v.toString());
            }
            out << values.join(u' ');
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(MoveListServerTest, InsAndOutsOfTheSiteAreSignedAndAPriceCorrectionByItsDirection)
{
    // The value is the signed quantity times the price: 6 at 1000 gives 6000, and the sale of 2
    // gives -2000.
    TMoveListCriteria c = partCriteria(kPart);
    c.byItems = true;
    c.value = c.valueShown = true;
    // Into the site in branch 1, out of it (the sale, the transfer to Győr) in branch 2.
    EXPECT_EQ(cells(run(c), {QStringLiteral("VOUCHER"), QStringLiteral("QUANTITY"), QStringLiteral("VALUE")}),
              (QStringList{QStringLiteral("TML-2026/039101 6 6000"), QStringLiteral("TML-2026/039102 -2 -2000"),
                           QStringLiteral("TML-2026/039103 -1 -1000")}));
    // One voucher by its number range (as the server splits the typed numbers).
    TMoveListCriteria one = partCriteria(kPart);
    one.byItems = true;
    // The typed text and its split parts are both given, as the query works from prefix, year and
    // serial. The same number at both ends leaves a single voucher.
    one.voucherFrom = {QStringLiteral("TML/2026/39102"), QString(), QStringLiteral("TML"), 2026, 39102};
    one.voucherTo = one.voucherFrom;
    EXPECT_EQ(cells(run(one), {QStringLiteral("VOUCHER"), QStringLiteral("QUANTITY")}),
              (QStringList{QStringLiteral("TML-2026/039102 -2")}));
    // Summed: what is left at the site.
    TMoveListCriteria sum = partCriteria(kPart);
    // Without byItems the rows of the part are added up: 6 - 2 - 1 = 3.
    sum.fieldItems = {19};
    EXPECT_EQ(cells(run(sum), {QStringLiteral("ARTNUMBER"), QStringLiteral("QUANTITY")}),
              (QStringList{QStringLiteral("T39-ML1 3")}));
    // The correction moves no quantity; its value counts with its direction.
    TMoveListCriteria correction = partCriteria(kOther);
    // Quantity times price would be 0 * 150 = 0 here. The expected 150 shows that for a correction
    // the price itself counts, positive because it points into the site.
    correction.byItems = true;
    correction.value = correction.valueShown = true;
    correction.modifyingItems = 0;
    EXPECT_EQ(cells(run(correction), {QStringLiteral("QUANTITY"), QStringLiteral("VALUE")}),
              (QStringList{QStringLiteral("0 150")}));
}

TEST_F(MoveListServerTest, ArchivedRowsEveryFieldItemAndAProjectsTree)
{
    TMoveListCriteria old = partCriteria(kPart);
    old.archived = true;
    old.byItems = true;
    // Item 0 is asked for besides the voucher, and the rows are read together with their kind and
    // voucher ids.
    old.fieldItems = {16, 0};
    const QStringList rows = cells(run(old), {QStringLiteral("VOUCHER"), QStringLiteral("MOVETYPE_ID"),
                                              QStringLiteral("VOUCHER_ID"), QStringLiteral("QUANTITY")});
    // The archived row has 0 in both id fields and its quantity of 3. With the three live
    // movements of the part that makes four rows.
    EXPECT_TRUE(rows.contains(QStringLiteral("OLD/2018/000005 0 0 3"))) << rows.join(u'|').toStdString();
    EXPECT_EQ(rows.size(), 4);

    // Every field item and every sum at once, grouped and by items, with archived rows:
    // the statement runs on the server.
    for (bool byItems : {false, true}) {
        SCOPED_TRACE(byItems ? "by items" : "grouped");
        TMoveListCriteria all = partCriteria(kPart);
        all.archived = true;
        all.byItems = byItems;
        all.canViewPurchasePrice = true;
        all.value = all.valueShown = all.bookedValue = all.bookedValueShown = all.saleValue = all.listPriceValue = true;
        // The list is refilled from 0 up to MoveListFieldItemCount, so a field item added later is
        // covered without touching this test.
        all.fieldItems.clear();
        for (int i = 0; i < MoveListFieldItemCount; ++i)
            all.fieldItems << i;
        // Both code types have to be filled, since an item that needs one is refused without it.
        // The two codes differ because column and alias names are made from them.
        all.statColumns[0] = {1, QStringLiteral("GYARI"), QStringLiteral("Gyári")};
        all.statColumns[1] = {1, QStringLiteral("MASIK"), QStringLiteral("Másik")};
        EXPECT_FALSE(run(all).isEmpty());
    }

    // Many conditions at once run too (and find nothing).
    TMoveListCriteria conditions = partCriteria(kPart);
    // None of the movements meets all of these, so an empty result is right. The point is that the
    // joins and conditions fit together in one statement, as run() reports any error from the
    // server.
    conditions.plate = QStringLiteral("NNN-000");
    conditions.wkfPrefix = QStringLiteral("MU");
    conditions.wkfYear = 2026;
    conditions.invoiceFrom = QDate(2026, 1, 1);
    conditions.supplyVoucher = QStringLiteral("X");
    conditions.shipmentNote = QStringLiteral("Y");
    conditions.uniqueIdentifier = QStringLiteral("Z");
    conditions.invoiceNumber = QStringLiteral("SZ-1");
    conditions.reversibleOnly = conditions.notOnTempVoucher = true;
    conditions.customerTypes = {1, 2};
    conditions.bookIds = {1};
    conditions.memo = QStringLiteral("teszt");
    conditions.userId = 1;
    EXPECT_TRUE(run(conditions).isEmpty());

    // A project counts its sub-projects, not the others.
    TMoveListCriteria project;
    // Built from scratch without a part, so the project alone decides. The memo is shared by all
    // four movements and keeps the search to this test's rows: PRJ-MASIK and the sale without a
    // project drop out, while PRJ-FLOTTA-2024-FEK counts under its parent.
    project.moveTypes = {1, 2, 8, 25};
    project.byItems = true;
    project.fieldItems = {16};
    project.projectCode = QStringLiteral("PRJ-FLOTTA-2024");
    project.to.siteId = 1;
    project.memo = QStringLiteral("teszt sor");
    EXPECT_EQ(cells(run(project), {QStringLiteral("VOUCHER")}),
              (QStringList{QStringLiteral("TML-2026/039101"), QStringLiteral("TML-2026/039103")}));
}

class MoveListWindowTest : public MoveListServerTest
{
protected:
    // The window's grid cells of a field, top to bottom.
    static QStringList column(Tmovelist_frm *w, const char *field)
    {
        QStringList out;
        TZcxGridDBTableView *g = w->tv;
        TZcxGridDBColumn *col = g->ColumnByFieldName(QLatin1String(field));
        // A missing column gives a text no cell would hold, so the comparison fails with a
        // readable reason instead of a null pointer being used.
        if (!col)
            return {QStringLiteral("<no column>")};
        for (int r = 0; r < g->RowCount(); ++r)
            out << g->CellText(r, col->Index());
        return out;
    }
};

TEST_F(MoveListWindowTest, ACallerPicksTheSelectedMovementsByItemsOnly)
{
    // What a calling window would pass: a part, a fixed destination site and its three boxes, the
    // list by items, several rows selectable, and a search that starts by itself.
    TStoreMovesPresets presets;
    presets.articleId = kPart;
    presets.partNumber = QStringLiteral("T39-ML1");
    presets.toSite = 1;
    presets.toStockBox = presets.toWorkerBox = presets.toCustomerBox = true;
    presets.byItems = true;
    presets.multiSelect = true;
    presets.searchAtOnce = true;
    presets.moveTypes = QStringLiteral("1,2,25");
    presets.fieldItems = {16, 17};
    bool siteLocked = true, okShown = false;
    QStringList vouchers;
    // The handler is set up before the call, because the call does not return until the modal
    // window closes. What the checks need is copied into locals while the window still exists.
    OnModal<Tmovelist_frm> user([&](Tmovelist_frm *w) {
        // The search at once ends by switching to the list page, so that switch is the sign that
        // rows can be read. On a timeout the collected messages tell what the window said instead.
        QIRO_WAIT_TRUE(w->pg_main->currentWidget() == w->ts_list, 10000) << dialogs.messages().join(u'|').toStdString();
        siteLocked = !w->dbc_to_site->isEnabled();
        okShown = w->b_ok->isVisible() && w->chk_select_all->isVisible();
        vouchers = column(w, "VOUCHER");
        QTest::mouseClick(w->chk_select_all, Qt::LeftButton);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    ASSERT_TRUE(ShowArticleStoreMovesFull(nullptr, presets));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(siteLocked) << "a caller's site above 0 cannot be changed";
    EXPECT_TRUE(okShown);
    std::sort(vouchers.begin(), vouchers.end());
    EXPECT_EQ(vouchers, (QStringList{QStringLiteral("TML-2026/039101"), QStringLiteral("TML-2026/039102"),
                                     QStringLiteral("TML-2026/039103")}));
    // The ids handed back are those of the movements. They come in the order of the list, which is
    // not the subject here, hence the sort.
    QList<int> chosen = presets.chosenMoves;
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (QList<int>{39101, 39102, 39103}));

    // Grouped, the list has no movements to hand back; a negative site is every site.
    presets.byItems = false;
    presets.toSite = -1;
    bool allSites = false;
    OnModal<Tmovelist_frm> grouped([&](Tmovelist_frm *w) {
        QIRO_WAIT_TRUE(w->pg_main->currentWidget() == w->ts_list, 10000) << dialogs.messages().join(u'|').toStdString();
        // A site of -1 shows up as the entry with data 0, and the box stays open for a change,
        // unlike the locked site above.
        allSites = w->dbc_to_site->currentData().toInt() == 0 && w->dbc_to_site->isEnabled();
        w->b_okClick();
    });
    ASSERT_TRUE(ShowArticleStoreMovesFull(nullptr, presets));
    ASSERT_TRUE(grouped.answered());
    EXPECT_TRUE(allSites);
    // The presets still held the three ids of the first round, so an empty list shows that the
    // call cleared them.
    EXPECT_TRUE(presets.chosenMoves.isEmpty());
}

// The list comes sorted by its first three shown columns, and typing in it finds rows by
// the first of them, not by the column the cursor stands in.
TEST_F(MoveListWindowTest, TheListIsSortedByItsFirstColumnsAndTypingSearchesTheFirst)
{
    TStoreMovesPresets presets;
    presets.articleId = kPart;
    presets.partNumber = QStringLiteral("T39-ML1");
    presets.toSite = 1;
    presets.toStockBox = presets.toWorkerBox = presets.toCustomerBox = true;
    presets.byItems = true;
    presets.searchAtOnce = true;
    presets.moveTypes = QStringLiteral("1,2,25");
    presets.fieldItems = {16};
    // Three movements, one voucher each (the list by items).
    QList<int> sortIndexes;
    bool firstSearched = false;
    int rowAfterTyping = -1;
    OnModal<Tmovelist_frm> user([&](Tmovelist_frm *w) {
        QIRO_WAIT_TRUE(w->pg_main->currentWidget() == w->ts_list, 10000) << dialogs.messages().join(u'|').toStdString();
        TZcxGridDBTableView *g = w->tv;
        TZcxGridDBColumn *first = nullptr;
        // Walks the columns in grid order and takes the first three that are shown and open to
        // customization. Helper columns that fail either condition are passed over.
        for (int i = 0; i < g->ColumnCount(); ++i) {
            TZcxGridDBColumn *c = g->GetColumn(i);
            if (!c->Visible() || !c->VisibleForCustomization() || sortIndexes.size() == 3)
                continue;
            // A column not sorted ascending is noted as -1, so the expected 0, 1, 2 checks the
            // direction together with the rank.
            sortIndexes << (c->SortOrder() == qiro::grid::SortOrder::Ascending ? c->SortIndex() : -1);
            if (!first)
                first = c;
        }
        firstSearched = first && g->IncSearchItem == first;
        // The cursor in another column of the first row; the last row's text of the first
        // column typed finds that row.
        ASSERT_NE(first, nullptr);
        ASSERT_GE(g->RowCount(), 2);
        TZcxGridDBColumn *other = nullptr;
        for (int i = 0; i < g->ColumnCount() && !other; ++i)
            if (g->GetColumn(i) != first && g->GetColumn(i)->Visible())
                other = g->GetColumn(i);
        ASSERT_NE(other, nullptr);
        const QString wanted = g->CellText(g->RowCount() - 1, first->Index());
        // The wanted text must differ from the first row's, otherwise the cursor would already
        // stand on a match and the typing would prove nothing.
        ASSERT_NE(wanted, g->CellText(0, first->Index()));
        g->setFocus();
        // The cursor starts in row 0 but in another column. A search in the cursor's own column
        // would not be looking where the typed text comes from.
        g->setCurrentIndex(g->model()->index(0, other->Index()));
        qiro::test::typeText(g, wanted);
        rowAfterTyping = g->FocusedRowIndex();
        w->reject();
    });
    ShowArticleStoreMovesFull(nullptr, presets);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(sortIndexes, (QList<int>{0, 1, 2}));
    EXPECT_TRUE(firstSearched);
    // Row 2 is the last of the three movements, the one whose text was typed.
    EXPECT_EQ(rowAfterTyping, 2);
}

TEST_F(MoveListWindowTest, TheCoupledBoxesAndTheSearchAtOnceWithoutItsDate)
{
    TStoreMovesPresets presets;
    presets.articleId = kPart;
    presets.toSite = 1;
    presets.toStockBox = presets.toWorkerBox = presets.toCustomerBox = true;
    presets.searchAtOnce = true;
    // Kind 2 alone leaves the receipt 39101 as the one possible hit, the same row that gets its
    // date changed below.
    presets.moveTypes = QStringLiteral("2");
    presets.fieldItems = {16};
    presets.byItems = true;
    QString voucherTo, fromDateAfter;
    bool valueAfterQuantity = false, valueAfterBooked = true, listAfterBooked = true;
    QStringList found;
    // This runs when the window opens, so after the update further down, although it is written
    // before it.
    OnModal<Tmovelist_frm> user([&](Tmovelist_frm *w) {
        QIRO_WAIT_TRUE(w->pg_main->currentWidget() == w->ts_list, 10000) << dialogs.messages().join(u'|').toStdString();
        // The receipt was moved to 2020, before the preset's date range (the last 30
        // days): the search found it without a date.
        found = column(w, "VOUCHER");
        // An empty text means that the retry also cleared the date box, so the criteria page shows
        // what was really searched.
        fromDateAfter = w->de_from_date->HasDateText() ? w->de_from_date->text() : QString();
        w->pg_main->setCurrentWidget(w->ts_crit);
        w->pg_crit->setCurrentWidget(w->ts_voucher);
        // The from number is typed key by key with the focus in its box, as a user would do it,
        // and the to box is expected to have taken over the same text.
        w->e_bizszamtol->setFocus();
        qiro::test::typeText(w->e_bizszamtol, QStringLiteral("TML/2026/39101"));
        voucherTo = w->e_bizszamig->text();
        // Ticked first, so the click that follows is certain to untick it. With the quantity off,
        // the value must come on.
        w->chk_quantity->setChecked(true);
        QTest::mouseClick(w->chk_quantity, Qt::LeftButton);
        valueAfterQuantity = w->chk_value->isChecked();
        // The administrator sees the values and the booked value.
        EXPECT_TRUE(w->chk_value->isVisible());
        ASSERT_TRUE(w->chk_konyvelt_ertek->isVisible());
        // Ticked beforehand, so finding it unticked at the end shows that the clicks below
        // switched it off.
        w->chk_listprice->setChecked(true);
        QTest::mouseClick(w->chk_konyvelt_ertek, Qt::LeftButton);
        QTest::mouseClick(w->chk_value, Qt::LeftButton);
        valueAfterBooked = w->chk_value->isChecked();
        listAfterBooked = w->chk_listprice->isChecked();
        w->reject();
    });
    // A date range that holds none of this test's movements: the list retries without it.
    serverSql(QStringLiteral("update storemove set move_date = '2020-01-10 10:00:00' where storemove_id = 39101"));
    // The window was left with reject(), so the call reports that nothing was chosen.
    EXPECT_FALSE(ShowArticleStoreMovesFull(nullptr, presets));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(found, QStringList{QStringLiteral("TML-2026/039101")});
    EXPECT_TRUE(fromDateAfter.isEmpty()) << fromDateAfter.toStdString();
    EXPECT_EQ(voucherTo, QStringLiteral("TML/2026/39101"));
    EXPECT_TRUE(valueAfterQuantity);
    EXPECT_FALSE(valueAfterBooked);
    EXPECT_FALSE(listAfterBooked);
}

TEST_F(MoveListWindowTest, TheMenusWindowRefusesNoKindsAndExportsToAFile)
{
    // The folder and the exported file in it are removed when this object goes out of scope, so
    // the file has to be read before the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = QDir(folder.path()).filePath(QStringLiteral("mozgasok.csv"));
    // The opened file goes nowhere in a test.
    qiro::test::UrlCatcher opener(QStringLiteral("file"));
    QString refusal;
    OnModal<Tmovelist_frm> user([&](Tmovelist_frm *w) {
        // Without kinds nothing is asked of the server.
        w->dbc_movetypes->GetCheckedList()->Clear();
        // Messages pile up over the whole test. Remembering their number before the click leaves
        // just the new ones in the refusal.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        refusal = dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(w->pg_main->currentWidget(), w->ts_crit);
        // Selects the receipts by their key, which lets the second click on the same search button
        // go through.
        CheckComboSelectKeys(w->dbc_movetypes, QStringLiteral("2"), QStringLiteral(","), true);
        w->e_artnumber->setText(QStringLiteral("T39-ML1"));
        // With a file name given, the search writes the list to that file and then has it opened,
        // which the catcher above records.
        w->e_file_name->setText(file);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        w->reject();
    });
    // Opened as from the menu, without presets. The receipt is 18 days old and so falls within the
    // window's own default of 30 days.
    ShowStoreMoves(nullptr);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(refusal, QStringLiteral("Válasszon mozgásnemet!"));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << file.toStdString();
    // The server writes the file in Latin-2.
    QStringDecoder latin2("ISO-8859-2");
    // Qt knows this encoding by name only where its build supports it, so the decoder is checked
    // before use. Without decoding, the accented letters of the part name would not match.
    ASSERT_TRUE(latin2.isValid());
    const QString text = latin2(saved.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Teszt mozgás féktárcsa"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TML-2026/039101"))) << text.toStdString();
    // Voucher 39102 has the same part but is a sale of kind 1, so its absence shows that the
    // chosen kind reached the export.
    EXPECT_FALSE(text.contains(QStringLiteral("TML-2026/039102"))) << "only receipts";
    // The file is opened exactly once: the refused first search opened nothing.
    ASSERT_EQ(opener.urls.size(), 1);
    EXPECT_EQ(opener.urls.first().toLocalFile(), file);
}

} // namespace

namespace {

// The Euro-code criteria find the part by the Euro code its record holds.
TEST_F(MoveListServerTest, TheEuroCodeCriteriaFindThePartsOwnCode)
{
    serverSql(QStringLiteral("update article set eurocode = 'EC39' where art_id = %1").arg(kPart));
    // Three ways to ask: no text but the box for having a code, the exact code, and a lone * that
    // matches any code. Each must find all three movements of the part.
    for (const QString &typed : {QString(), QStringLiteral("EC39"), QStringLiteral("*")}) {
        SCOPED_TRACE(typed.toStdString());
        // Part id 0 leaves the id out, so the part is found by its number and the Euro code is a
        // real condition beside it.
        TMoveListCriteria c = partCriteria(0);
        c.partNumber = QStringLiteral("T39-ML1");
        c.byItems = true;
        c.eurocode = typed;
        // The flag is set only for the empty text, so in the other two rounds the typed code has
        // to do the work alone.
        c.hasEurocode = typed.isEmpty();
        EXPECT_EQ(run(c).size(), 3);
    }
    TMoveListCriteria other = partCriteria(0);
    other.partNumber = QStringLiteral("T39-ML1");
    other.byItems = true;
    // A code the part does not have finds nothing, which shows that the hits above came from the
    // condition and not from its being ignored.
    other.eurocode = QStringLiteral("EC40");
    EXPECT_TRUE(run(other).isEmpty());
}

} // namespace
