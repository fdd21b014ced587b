// The temporary voucher, stock and warranty helpers against the reference server.

#include "globaldatafixture.h"

#include "base/jsondoc.h"
#include "controls/zdbctrls.h"
#include "rpc/memtable.h"

namespace {

using shelltest::GlobalDataTest;

// The result is 0 when the voucher may be finalised, and otherwise the number of the row that
// stopped it or was reported last.
TEST_F(GlobalDataTest, ServerVerifiesTheVoucherBeforeItIsFinalised)
{
    Tdata_mod &dm = start();
    // No day: the VAT codes are not looked at, and nothing stops the demo voucher.
    EXPECT_EQ(dm.VerifyMoveTempOnServer(1, false, false, QDateTime()), 0);
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // Passing true empties the request log as it is read, so the next look sees just the calls
    // made after this one.
    const auto sent = qiro::test::paramsOf(server.requests(true), QStringLiteral("stock.verify_movetemp"));
    ASSERT_EQ(sent.size(), 1);
    // An invalid date travels as an empty string in the third place.
    EXPECT_EQ(sent.first(), (QJsonArray{1, 1, QString(), QString()}));

    // On a day before the 27% code existed every row asks; Yes to all lets it through.
    const QDateTime old(QDate(2011, 6, 1), QTime());
    // The recorder hands the answers out from the front, one for each dialog, so the three rows
    // use up all three.
    dialogs.answers = {mrYes, mrYes, mrYes};
    EXPECT_EQ(dm.VerifyMoveTempOnServer(1, true, false, old), 0);
    ASSERT_EQ(dialogs.texts.size(), 3);
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("A 1. soron a(z) \"27% ÁFA\" ÁFA-kód")))
        << dialogs.texts.first().toStdString();
    // A date without a time of day is sent as midnight, in the server's dotted form.
    EXPECT_EQ(qiro::test::paramsOf(server.requests(true), QStringLiteral("stock.verify_movetemp"))
                  .first()
                  .at(2)
                  .toString(),
              QStringLiteral("2011.06.01 00:00:00"));
    // No to the second row stops there; error-only shows the first and stops.
    dialogs.texts.clear();
    dialogs.answers = {mrYes, mrNo};
    // Row 1 was accepted and row 2 refused, so the result is 2 and the third row is never asked
    // about.
    EXPECT_EQ(dm.VerifyMoveTempOnServer(1, false, false, old), 2);
    EXPECT_EQ(dialogs.texts.size(), 2);
    dialogs.texts.clear();
    // The answer queue is empty by now, so the recorder replies mrOk. The first row is the result
    // although nobody refused it, and the dialog is of the custom type.
    EXPECT_EQ(dm.VerifyMoveTempOnServer(1, false, true, old), 1);
    EXPECT_EQ(dialogs.types.last(), mtCustom);

    // A deleted article is reported; the last reported row is the result.
    serverSql(QStringLiteral("update article set deleted = 'y' where art_id = 1"));
    dialogs.texts.clear();
    // Two rows of the voucher hold article 1, so the same message comes twice; the later of them
    // is row 3.
    EXPECT_EQ(dm.VerifyMoveTempOnServer(1, false, false, QDateTime()), 3);
    EXPECT_EQ(dialogs.texts, QStringList(2, QStringLiteral("A(z) Féktárcsa első tétel nem véglegesíthető!")));
}

TEST_F(GlobalDataTest, StockAndArticleChecks)
{
    Tdata_mod &dm = start();
    // Group and stock must fit as a pair: article 2 passes in stock 1 and is refused in stock 2,
    // where article 1 is accepted. A 0 for either the article or the stock passes without a
    // message.
    const struct
    {
        int part, stock;
        bool expected;
        const char *shown;
    } groups[] = {
        {1, 2, true, nullptr},
        {2, 1, true, nullptr},
        {2, 2, false, "A cikk csoportja nem tartható ebben a raktárban: OLAJ - Győri raktár"},
        {0, 2, true, nullptr},
        {2, 0, true, nullptr},
    };
    for (const auto &g : groups) {
        dialogs.texts.clear();
        EXPECT_EQ(dm.CheckArtGroupStock(g.part, g.stock), g.expected) << g.part << " " << g.stock;
        EXPECT_EQ(dialogs.texts, g.shown ? QStringList{QString::fromUtf8(g.shown)} : QStringList());
        // The refusal is a warning with its title and sign, not a bare box.
        if (g.shown) {
            ASSERT_FALSE(dialogs.types.isEmpty());
            EXPECT_EQ(dialogs.types.last(), mtWarning);
        }
    }
    // Empties the log, so that the next check can show that a stock of 0 is answered without
    // asking the server.
    server.requests(true);
    EXPECT_TRUE(dm.CheckArtGroupStock(1, 0));
    EXPECT_TRUE(server.requests().isEmpty());

    dialogs.texts.clear();
    // The refusal needs both an excise article and an unsuitable stock: article 3 passes in stock
    // 1, article 1 passes in stock 2, and just article 3 in stock 2 is turned down.
    EXPECT_TRUE(dm.CheckExciseStockArticle(3, 1, QStringLiteral("G052195M2"), QStringLiteral("F01")));
    EXPECT_TRUE(dm.CheckExciseStockArticle(1, 2, QStringLiteral("1K0615301AA"), QStringLiteral("GY1")));
    EXPECT_FALSE(dm.CheckExciseStockArticle(3, 2, QStringLiteral("G052195M2"), QStringLiteral("GY1")));
    EXPECT_EQ(dialogs.texts,
              QStringList{QStringLiteral("A(z) G052195M2 jövedéki termék nem vehető fel a(z) GY1 raktárba!")});

    QString locator;
    // The code comes back twice, as the return value and through the reference parameter.
    EXPECT_EQ(dm.GetLocatorCode(2, locator), QStringLiteral("B-03-11"));
    EXPECT_EQ(locator, QStringLiteral("B-03-11"));
    dialogs.texts.clear();
    // Article 1 may keep its own value, and article 3 may use the same digits under another type.
    // The clash needs another article with the same type and value.
    EXPECT_TRUE(dm.CheckArtSearchValueUnique(1, QStringLiteral("EAN"), QStringLiteral("5901234123457")));
    EXPECT_TRUE(dm.CheckArtSearchValueUnique(3, QStringLiteral("OLD"), QStringLiteral("5901234123457")));
    EXPECT_FALSE(dm.CheckArtSearchValueUnique(3, QStringLiteral("EAN"), QStringLiteral("5901234123457")));
    EXPECT_EQ(dialogs.texts.size(), 1);

    EXPECT_TRUE(dm.IsArticleChangeTrackingEnabled());
    EXPECT_FALSE(dm.IsShipmentInSyncEnabled());
    serverSql(QStringLiteral("update changes_types set enabled = 'Y' where datatype = 'SHIPMENT_IN'"));
    // The changed row shows without any reload, so this setting is not served from the system
    // parameter cache.
    EXPECT_TRUE(dm.IsShipmentInSyncEnabled());
    EXPECT_EQ(dm.GetFirstStoreCloseDate(), QDateTime(QDate(2023, 12, 31), QTime()));

    EXPECT_TRUE(dm.IsBuyerOrderPermitted(1));
    serverSql(QStringLiteral("delete from artgroup_stock where artgroup_id = 2"));
    // With the stock rows of article group 2 gone, the order that was permitted a moment ago is
    // refused.
    EXPECT_FALSE(dm.IsBuyerOrderPermitted(1));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'change_group_enable'"));
    // System parameters are cached in the data module; without the reload the new flag would not
    // be seen.
    dm.ReloadSysParamCache();
    server.requests(true);
    // With the flag set the order is permitted without the server's check, which the empty request
    // list confirms.
    EXPECT_TRUE(dm.IsBuyerOrderPermitted(1));
    EXPECT_TRUE(qiro::test::paramsOf(server.requests(), QStringLiteral("stock.buyer_order_permitted")).isEmpty());

    // The start-up value stands; while it is unknown (negative) the count is read once.
    EXPECT_FALSE(dm.HasUniqueIdentifierQrSuppliers());
    // A negative value marks the count as unknown and forces one read from the server.
    dm.SetUniqueIdentifier(-1);
    EXPECT_TRUE(dm.HasUniqueIdentifierQrSuppliers());
    serverSql(QStringLiteral("update part_suppliers set qr_code_type_id = null"));
    // The codes have just been removed on the server, so a true answer here can come only from the
    // value kept by the previous call.
    EXPECT_TRUE(dm.HasUniqueIdentifierQrSuppliers());
}

TEST_F(GlobalDataTest, VouchersAndItemsAreDeletedAndNumbered)
{
    Tdata_mod &dm = start();
    // None of the voucher's items has type 3 or 20, so all three stay; the call with type 1 then
    // removes them all.
    dm.DeleteMoveTempItemsByType(1, {3, 20});
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 1")),
              (QJsonArray{3}));
    dm.DeleteMoveTempItemsByType(1, {1});
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 1")),
              (QJsonArray{0}));
    {
        // Dropping a draft with its buyer order's reservation asks the buyer order's right,
        // which the salesperson holds here for the case.
        const auto ordering = grantKissaForTheCase(QStringLiteral("customer_order_edit"));
        EXPECT_TRUE(dm.DeleteMoveTemp(1, 2, 0, 0));
    }
    const auto sent = procedureCalls(QStringLiteral("DELETEMOVETEMP"));
    ASSERT_EQ(sent.size(), 1);
    // A 0 for an optional key is sent as null, while the buyer order travels as 2.
    EXPECT_TRUE(sent.first().value(QStringLiteral("ptender")).isNull());
    EXPECT_EQ(sent.first().value(QStringLiteral("border")).toInt(), 2);
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from move_temp_head where temp_id = 1")), (QJsonArray{0}));
    EXPECT_EQ(serverRow(QStringLiteral("select reserved_q from buyer_order where bord_id = 2")), (QJsonArray{0}));

    TZMemTable items;
    items.FieldDefs().Add(QStringLiteral("item_no"), ftInteger);
    items.FieldDefs().Add(QStringLiteral("description"), ftString, 20);
    items.Open();
    // An empty data set gives 0 and no error.
    EXPECT_EQ(Tdata_mod::MaxItemNo(&items), 0);
    // The largest number stands in the middle, so taking the first or the last row would give a
    // wrong result.
    for (const int no : {3, 9, 4})
        items.AppendRecord({no, QStringLiteral(" Árrés 12 ")});
    EXPECT_EQ(Tdata_mod::MaxItemNo(&items), 9);
    // The search runs to the end and leaves the cursor there, so the test must go back to the
    // first row before it edits.
    EXPECT_TRUE(items.Eof());
    items.First();
    items.Edit();
    // The handler writes to a field, so it is called between Edit and Post. It trims the blanks
    // around the text and appends the percent sign.
    Tdata_mod::q_marginvalueCalcFields(&items);
    items.Post();
    EXPECT_EQ(items.FieldByName(QStringLiteral("description"))->AsString(), QStringLiteral("Árrés 12%"));
}

TEST_F(GlobalDataTest, DefaultStoreFillsOnlyAnEmptyLookup)
{
    Tdata_mod &dm = start();
    // The default stock 1 is put second on purpose: picking simply the first row would give 2 and
    // fail the check below.
    shelltest::LookupOverRows lookup(QStringLiteral("stock_id"), QStringLiteral("name"),
                                     {{2, QStringLiteral("Győri raktár")}, {1, QStringLiteral("Főraktár")}});
    TZDBLookupComboBox &combo = lookup.combo;
    TZMemTable &stocks = lookup.table;
    dm.SelectDefaultStore(&combo);
    EXPECT_EQ(combo.KeyValue().toInt(), 1); // "def_store"
    // A key already chosen must survive the call, even though it differs from the default.
    combo.SetKeyValue(2);
    dm.SelectDefaultStore(&combo);
    EXPECT_EQ(combo.KeyValue().toInt(), 2);
    // A default stock missing from the list gives the first row.
    stocks.Locate(QStringLiteral("stock_id"), 1, 0);
    stocks.Delete();
    // Empties the lookup. With the key 2 still in it the last check would pass without the
    // fall-back being used.
    combo.SetKeyValue(QVariant());
    dm.SelectDefaultStore(&combo);
    EXPECT_EQ(combo.KeyValue().toInt(), 2);
}

TEST_F(GlobalDataTest, WarrantyVoucherPrerequisites)
{
    // Two repair orders of the workshop with a job each: one lacking everything the claim
    // needs (a GWE number but no claim type), one complete.
    serverSql(QStringLiteral("insert into car (car_id, cartype_id) values (16701, NULL), (16702, 12)"));
    // In the first order the odometer stands at 0 and the advisor is NULL, and its car has no
    // type. The second order has a value for all three.
    serverSql(QStringLiteral("insert into workform (wkf_id, car_id, km_no, advisor, guar_request) values "
                             "(16701, 16701, 0, NULL, 'GWE00016701'), (16702, 16702, 48200, 2, NULL)"));
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, gwe_repair_data_type) values (16701, 16701, NULL), "
                             "(16702, 16702, 3)"));
    Tdata_mod &dm = start();
    EXPECT_TRUE(dm.CheckWarrantyVoucherPrerequisites(16702));
    // A job that is not found blocks nothing and shows no message.
    EXPECT_TRUE(dm.CheckWarrantyVoucherPrerequisites(16799)); // no such job
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_FALSE(dm.CheckWarrantyVoucherPrerequisites(16701));
    ASSERT_EQ(dialogs.texts.size(), 1);
    // One message lists every shortcoming, a line for each: the missing repair type, the odometer
    // at 0, the missing advisor and the missing car type. An odometer of 0 counts as not given.
    EXPECT_EQ(dialogs.texts.first(),
              QStringLiteral("A garanciális belső bizonylat előkészítése még nem megengedett a következők miatt:\n\n"
                             "Munka szerkesztés - GWE javítás típus nincs megadva !\n"
                             "Munkalap alapadatok - KM óra állása nincs megadva !\n"
                             "Munkalap alapadatok - Munkafelvevő nincs megadva !\n"
                             "Munkalap alapadatok - FCJ gk.tipus nincs megadva !\n\n"
                             "Kérem állítsa be a fentebb említett hiányosságokat, majd próbálja meg újra!"));
    // With the claim type given, the GWE line goes.
    serverSql(QStringLiteral("insert into job_guar_datas (job_id, claim_type_code) values (16701, 'W1')"));
    dialogs.texts.clear();
    // Still refused, because the three lines about the repair order's basic data remain.
    EXPECT_FALSE(dm.CheckWarrantyVoucherPrerequisites(16701));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_FALSE(dialogs.texts.first().contains(QStringLiteral("GWE")));
}

} // namespace
