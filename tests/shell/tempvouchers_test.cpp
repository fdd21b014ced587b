// Temporary voucher writers and the item and stock checks against the reference
// server: the parameters each writer sends, the rows it leaves, and the messages.

#include "globaldatafixture.h"

#include "base/jsondoc.h"
#include "rpc/memtable.h"
#include "shell/neighbourservices.h"

namespace {

using shelltest::GlobalDataTest;

// Tells a parameter sent as null from one left out: for an absent key QJsonObject gives an
// undefined value, which is not null.
bool sentNull(const QJsonObject &params, const char *name)
{
    return params.contains(QString::fromLatin1(name)) && params.value(QString::fromLatin1(name)).isNull();
}

// The same head goes through the full writer, the standard one and two short ones. An id of 0
// makes a writer insert and hand the new id back through the reference; a positive id makes it
// update that row. Differences between the calls therefore come from the writers and not from the
// input.
TEST_F(GlobalDataTest, TempHeadIsInsertedThenUpdatedWithTheParameterRules)
{
    Tdata_mod &dm = start();
    TMoveTempHead head;
    head.memo = QStringLiteral("Pult eladás");
    head.performDate = QDateTime(QDate(2024, 3, 1), QTime());
    head.vatDate = QDateTime(QDate(2024, 3, 5), QTime());
    head.customer = 1;
    head.prefix = QStringLiteral("KSZ");
    head.prefixYear = -1; // counters travel also when negative
    // Values of 0 and below are not treated alike: insurance 0, rate -2 and cost cover -4 are sent
    // as null, whereas deposit 0 and prefix year -1 keep their values.
    head.insurance = 0;
    head.rate = -2;
    head.deposit = 0;
    head.costCover = -4; // keys only when positive
    head.counter = true;
    head.delegat = QStringLiteral("Nagy Béla");
    head.pexport = 3;
    int tempId = 0;
    ASSERT_TRUE(dm.WriteMoveTempHead(tempId, 2, head));
    EXPECT_GT(tempId, 1); // past the demo's head 1
    // Kept to show that the update below leaves the id as it is.
    const int written = tempId;
    QList<QJsonObject> sent = procedureCalls(QStringLiteral("INSERT_MOVE_TEMP_HEAD"));
    ASSERT_EQ(sent.size(), 1);
    QJsonObject p = sent.first();
    // Passes when the id is absent as well as when it is null, since a new head has no id to send.
    EXPECT_FALSE(p.contains(QStringLiteral("tempid")) && !p.value(QStringLiteral("tempid")).isNull());
    EXPECT_TRUE(sentNull(p, "pinsurance"));
    EXPECT_TRUE(sentNull(p, "prate"));
    EXPECT_TRUE(sentNull(p, "pCOSTCOVER"));
    // The list price was never set on the head, and an unset value goes out as null.
    EXPECT_TRUE(sentNull(p, "pvoucher_listprice"));
    // The default of -1 matters: without it a missing or null deposit would also read as 0.
    EXPECT_EQ(p.value(QStringLiteral("pdeposit")).toDouble(-1), 0.0);
    EXPECT_EQ(p.value(QStringLiteral("pprefix_year")).toInt(), -1);
    EXPECT_EQ(p.value(QStringLiteral("pcounter")).toString(), QStringLiteral("y"));
    // The export kind is a number in the struct but travels as text.
    EXPECT_EQ(p.value(QStringLiteral("ppexport")).toString(), QStringLiteral("3"));
    EXPECT_EQ(p.value(QStringLiteral("pcommit")).toString(), QStringLiteral("y"));
    EXPECT_TRUE(p.contains(QStringLiteral("pPAYABLE_FLAG")));

    // Only the memo changes. The VAT date, the delegate and the export kind keep their values in
    // the struct, so what differs below is the work of the standard writer.
    head.memo = QStringLiteral("Módosítva");
    ASSERT_TRUE(dm.WriteMoveTempHeadStd(tempId, 2, head));
    EXPECT_EQ(tempId, written);
    sent = procedureCalls(QStringLiteral("UPDATE_MOVE_TEMP_HEAD"));
    ASSERT_EQ(sent.size(), 1);
    p = sent.first();
    EXPECT_EQ(p.value(QStringLiteral("tempid")).toInt(), written);
    // The standard form uses the performance date as the VAT date, so 1 March goes out and the 5
    // March of the struct is ignored.
    EXPECT_EQ(p.value(QStringLiteral("pvat_date")), p.value(QStringLiteral("pperform_date")));
    // The caller's 3 is replaced by 1, and below the caller's delegate by an empty text.
    EXPECT_EQ(p.value(QStringLiteral("ppexport")).toString(), QStringLiteral("1"));
    EXPECT_EQ(p.value(QStringLiteral("pdelegat")).toString(), QString());
    const QJsonArray row = serverRow(QStringLiteral("select memo, vat_date, delegat, counter, user_id, "
                                                    "customer from move_temp_head where temp_id = %1")
                                         .arg(written));
    ASSERT_EQ(row.size(), 6);
    EXPECT_EQ(row.at(0).toString(), QStringLiteral("Módosítva"));
    // The stored row confirms what was sent: the VAT date is now 1 March.
    EXPECT_TRUE(row.at(1).toString().startsWith(QStringLiteral("2024-03-01")));
    EXPECT_EQ(row.at(2).toString(), QString());
    EXPECT_EQ(row.at(3).toString(), QStringLiteral("y"));
    EXPECT_EQ(row.at(4).toInt(), 2);
    EXPECT_EQ(row.at(5).toInt(), 1);

    // The short forms leave out what they do not take from the caller.
    int invId = 0, basicId = 0;
    // Filled in so that a null in the requests below proves that the writer left the value out,
    // and not that the caller had none.
    head.carId = 7;
    head.currencyId = 2;
    head.invoiceId = 9;
    ASSERT_TRUE(dm.WriteMoveTempHeadInv(invId, 2, head));
    ASSERT_TRUE(dm.WriteMoveTempHeadBasic(basicId, 2, head));
    sent = procedureCalls(QStringLiteral("INSERT_MOVE_TEMP_HEAD"));
    // The calls are kept in the order they were made: the first entry belongs to the Inv form, the
    // second to the Basic form.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sentNull(sent.at(0), "pcar_id"));
    EXPECT_TRUE(sentNull(sent.at(0), "pcurrency_id"));
    // The Inv form keeps the invoice 9 and drops car and currency; the Basic form keeps the car 7
    // and drops the invoice and the counter.
    EXPECT_EQ(sent.at(0).value(QStringLiteral("pinvoice_id")).toInt(), 9);
    EXPECT_EQ(sent.at(1).value(QStringLiteral("pcar_id")).toInt(), 7);
    EXPECT_TRUE(sentNull(sent.at(1), "pinvoice_id"));
    EXPECT_TRUE(sentNull(sent.at(1), "pcounter"));
}

// One item goes through four insert writers and then an update. The table holds what each writer
// makes of the same fields, so a field added to one writer should get a column here.
TEST_F(GlobalDataTest, TempItemWritersSendTheirColumns)
{
    Tdata_mod &dm = start();
    TMoveTempItem item;
    item.itemNo = 4;
    // A negative part id separates the writers: Item and ItemShort send it as null, Item1 and
    // Item1Short pass the -5 on.
    item.partId = -5;
    item.description = QStringLiteral("Ablaktörlő lapát");
    item.quantity = 2;
    item.price = 4990;
    item.value = 9980;
    item.taxValue = 2694.6;
    item.currPrice = 1; // the short forms take the home-currency values instead
    item.depositId = 6;
    item.toTypeX = 3;
    item.quantityX = 1.5;
    item.projectGuid = QStringLiteral("   ");
    item.sellPrice1 = true;
    item.catId = 8;

    const struct
    {
        const char *writer;
        const char *procedure;
        // An empty QVariant here stands for a JSON null. It does not equal the undefined value of
        // an absent key, so these parameters must really be sent.
        QVariant part, mayReturnVat, originalInvId, currPrice, deposit, category;
    } cases[] = {
        {"Item", "INSERT_MOVE_TEMP_ITEM", {}, {}, 0, 1.0, 6, 8},
        {"ItemShort", "INSERT_MOVE_TEMP_ITEM", {}, QStringLiteral("y"), -1, 4990.0, {}, {}},
        {"Item1", "INSERT_MOVE_TEMP_ITEM", -5, {}, 0, 1.0, 6, {}},
        {"Item1Short", "INSERT_MOVE_TEMP_ITEM", -5, {}, 0, 4990.0, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.writer);
        // A fresh 0 for every writer, so each of them inserts a new row.
        int id = 0;
        const QString writer = QString::fromLatin1(c.writer);
        if (writer == QLatin1String("Item"))
            dm.WriteMoveTempItem(id, 1, 1, item);
        else if (writer == QLatin1String("ItemShort"))
            dm.WriteMoveTempItemShort(id, 1, 1, item);
        else if (writer == QLatin1String("Item1"))
            dm.WriteMoveTempItem1(id, 1, 1, item);
        else
            dm.WriteMoveTempItem1Short(id, 1, 1, item);
        // The demo voucher already has items 1 to 3, so a new item gets a higher id.
        EXPECT_GT(id, 3);
        const QList<QJsonObject> sent = procedureCalls(QString::fromLatin1(c.procedure));
        ASSERT_EQ(sent.size(), 1);
        const QJsonObject p = sent.first();
        EXPECT_EQ(p.value(QStringLiteral("part_id")), QJsonValue::fromVariant(c.part));
        EXPECT_EQ(p.value(QStringLiteral("pmay_return_vat")), QJsonValue::fromVariant(c.mayReturnVat));
        // toInt turns a null into 0, so the expected 0 covers both; ItemShort is the one that must
        // send -1.
        EXPECT_EQ(p.value(QStringLiteral("poriginal_inv_id")).toInt(), c.originalInvId.toInt());
        // The full forms send the currency price 1 from the struct, while the short forms put the
        // home price 4990 in its place.
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("pcurr_price")).toDouble(), c.currPrice.toDouble());
        EXPECT_EQ(p.value(QStringLiteral("pdeposit_id")), QJsonValue::fromVariant(c.deposit));
        // The prefix matches Item1 and Item1Short. These two must leave the category out
        // altogether, while ItemShort sends it as null.
        if (writer.startsWith(QLatin1String("Item1")))
            EXPECT_FALSE(p.contains(QStringLiteral("pcat_id")));
        else
            EXPECT_EQ(p.value(QStringLiteral("pcat_id")), QJsonValue::fromVariant(c.category));
        EXPECT_FALSE(p.contains(QStringLiteral("pTO_TYPE_x"))); // updates only
        EXPECT_FALSE(p.contains(QStringLiteral("pprojectguid"))); // blank after trimming
        EXPECT_EQ(serverRow(QStringLiteral("select temp_head_id, item_no from move_temp_item where temp_id = %1")
                                .arg(id)),
                  (QJsonArray{1, 4}));
    }

    // An update through Item1 sends the second target and quantity, and no deposit; the
    // server splits the share sent to the reclamation store off the line.
    int id = 2;
    // The blanks around the text are trimmed before sending, so 7F1C arrives. The id of 2 set
    // above names an existing item, which makes this call an update.
    item.projectGuid = QStringLiteral(" 7F1C ");
    item.toIdX = 7;
    ASSERT_TRUE(dm.WriteMoveTempItem1(id, 1, 1, item));
    EXPECT_EQ(id, 2);
    const QList<QJsonObject> sent = procedureCalls(QStringLiteral("UPDATE_MOVE_TEMP_ITEM1"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().value(QStringLiteral("pTO_TYPE_x")).toInt(), 3);
    EXPECT_DOUBLE_EQ(sent.first().value(QStringLiteral("pQUANTITY_X")).toDouble(), 1.5);
    EXPECT_EQ(sent.first().value(QStringLiteral("pprojectguid")).toString(), QStringLiteral("7F1C"));
    // The struct still holds deposit 6, so its absence is the writer's doing.
    EXPECT_FALSE(sent.first().contains(QStringLiteral("pdeposit_id")));
    EXPECT_EQ(sent.first().value(QStringLiteral("pTO_ID_x")).toInt(), 7);
    // Of the quantity 2 the share of 1.5 goes to the second target, which leaves 0.5 on the line
    // and clears its second quantity. The split-off row checked next carries the 1.5 with target
    // type 3 and id 7.
    EXPECT_EQ(serverRow(QStringLiteral("select quantity, quantity_x, projectguid from move_temp_item where temp_id = 2")),
              (QJsonArray{0.5, QJsonValue(), QStringLiteral("7F1C")}));
    EXPECT_EQ(serverRow(QStringLiteral("select quantity, to_type, to_id from move_temp_item where temp_head_id = 1 "
                                       "and to_id = 7 and temp_id <> 2")),
              (QJsonArray{1.5, 3, 7}));

    // A refusal raises and leaves the caller's id alone.
    int missing = 0;
    EXPECT_THROW(dm.WriteMoveTempItem(missing, 999, 1, item), EZClientDBError);
    EXPECT_EQ(missing, 0);
}

TEST_F(GlobalDataTest, TempItemsAreRemovedFoundAndReserved)
{
    Tdata_mod &dm = start();
    // An id of 0 is refused on the client, without a request.
    EXPECT_FALSE(dm.DeleteMoveTempItem(0, false));
    EXPECT_TRUE(server.requests(true).isEmpty());

    // Removing an item takes its linked change-part item along; marking keeps the rows.
    TZMemTable items;
    // The three fields are the ones the removal works with: the id, the link to the change part
    // and the mark. The ids match items of the demo voucher, because the rows are changed on the
    // server as well.
    items.FieldDefs().Add(QStringLiteral("temp_id"), ftInteger);
    items.FieldDefs().Add(QStringLiteral("change_part_item"), ftInteger);
    items.FieldDefs().Add(QStringLiteral("strno"), ftString, 10);
    items.Open();
    items.AppendRecord({1, 2, QString()});
    items.AppendRecord({2, 0, QString()});
    // An id that is not in the data set gives false and changes nothing.
    EXPECT_FALSE(dm.RemoveMoveTempItemRow(&items, 7, true));
    // The first row points to item 2, so both rows get the mark and both are flagged as deleted on
    // the server, while the data set keeps its two rows.
    EXPECT_TRUE(dm.RemoveMoveTempItemRow(&items, 1, true));
    ASSERT_EQ(items.RecordCount(), 2);
    EXPECT_EQ(items.ValueAt(0, items.FieldByName(QStringLiteral("strno"))).toString(), QStringLiteral("Storno"));
    EXPECT_EQ(items.ValueAt(1, items.FieldByName(QStringLiteral("strno"))).toString(), QStringLiteral("Storno"));
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from move_temp_item where deleted = 'y'")), (QJsonArray{2}));

    // The result is the id of the matching item, or 0 when there is none.
    EXPECT_EQ(dm.FindMoveTempItem(1, 1, 1, 0, 0, 0, 0), 0); // item 1 is marked deleted now
    // Takes the deletion marks back on the server, as the searches below would otherwise skip
    // items 1 and 2.
    serverSql(QStringLiteral("update move_temp_item set deleted = null"));
    const struct
    {
        // The keys have to match together. Article 2 is found with buyer order 3 and link 5/77;
        // with link id 78, or without the buyer order, the same article gives 0.
        int article, supplierOrder, buyerOrder, linkType, linkId, expected;
    } finds[] = {
        {1, 0, 0, 0, 0, 1}, // the reversal row 3 does not count
        {2, 0, 0, 0, 0, 0}, // item 2 belongs to a buyer order
        {2, 0, 3, 5, 77, 2},
        {2, 0, 3, 5, 78, 0},
        {2, 1, 3, 0, 0, 0},
    };
    for (const auto &f : finds)
        EXPECT_EQ(dm.FindMoveTempItem(1, f.article, 1, f.supplierOrder, f.buyerOrder, f.linkType, f.linkId),
                  f.expected)
            << f.article << " " << f.linkId;
    server.requests(true);

    // Without marking the rows go from the data set and the server.
    EXPECT_TRUE(dm.RemoveMoveTempItemRow(&items, 1, false));
    // The link from item 1 to item 2 still holds, so a single call empties the data set.
    EXPECT_EQ(items.RecordCount(), 0);
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from move_temp_item where temp_id in (1, 2)")),
              (QJsonArray{0}));
    // Starts as false, so the check shows that the call itself has set it.
    bool result = false;
    EXPECT_TRUE(dm.DeleteMoveTempItemSrv(3, result, true));
    EXPECT_TRUE(result);
    EXPECT_FALSE(dm.DeleteMoveTempItemSrv(0, result, true));

    // A reversal of a reservation sends quantity 0; known refusals are explained. Changing a
    // reservation is the reservation right's (the dialog's), which the salesperson holds
    // here for the case.
    const auto reserving = grantKissaForTheCase(QStringLiteral("reserve_edit"));
    EXPECT_TRUE(dm.WriteBuyerReserve(1, 1, true, 2, true, 1));
    const QJsonObject p = procedureCalls(QStringLiteral("WRITE_BUYER_RESERVE")).first();
    // The caller passed 2, but a reversal sends 0. The default of -1 keeps a missing quantity from
    // reading as 0.
    EXPECT_EQ(p.value(QStringLiteral("pq")).toDouble(-1), 0.0);
    EXPECT_EQ(p.value(QStringLiteral("pstorno")).toString(), QStringLiteral("y"));
    EXPECT_EQ(p.value(QStringLiteral("psuporder_flag")).toInt(), 0);
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // This time it is no reversal, so the 2 is sent as it is and becomes the reserved quantity of
    // the order.
    EXPECT_TRUE(dm.WriteBuyerReserve(1, 1, false, 2, false, 1));
    EXPECT_EQ(serverRow(QStringLiteral("select reserved_q from buyer_order where bord_id = 1")), (QJsonArray{2}));
    // Each row breaks one condition: the order must exist, it must be for the given article, and
    // the quantity may not exceed the ordered one. Order 1 is for 2 pieces of article 1, so a
    // request for 3 fails and the message names the 2.
    const struct
    {
        int order, part;
        double quantity;
        const char *shown;
    } refusals[] = {
        {99, 1, 1, "A vevői rendelés nem található: 99"},
        {1, 2, 1, "A vevői rendelés más cikkre szól: 1"},
        {1, 1, 3, "A foglalt mennyiség több a rendeltnél: 2!"},
    };
    for (const auto &r : refusals) {
        // The recorder keeps adding texts, so the list is emptied to compare a single message.
        dialogs.texts.clear();
        EXPECT_FALSE(dm.WriteBuyerReserve(r.order, r.part, false, r.quantity, false, 1));
        EXPECT_EQ(dialogs.texts, QStringList{QString::fromUtf8(r.shown)});
    }
}

TEST_F(GlobalDataTest, StockChecksBeforeClosingOrReversing)
{
    Tdata_mod &dm = start();
    // The voucher is dated February 2024: store closings other areas' demo data added
    // later would close its period, and this case is about the stock check.
    serverSql(QStringLiteral("delete from store_close_head where close_date > '2024-02-01'"));
    QList<TArticleStockMovesRequest> shown;
    // The hook replaces the stock movement window and notes what it would have been opened with.
    TNeighbourServices::ArticleStockMovesHook() = [&shown](const TArticleStockMovesRequest &r) { shown.append(r); };
    struct HookReset
    {
        // The hook is static and its lambda refers to the local list. This object is declared
        // after the list and so destroyed before it, which empties the hook while the list still
        // exists, also when an ASSERT ends the test early.
        ~HookReset() { TNeighbourServices::ArticleStockMovesHook() = {}; }
    } reset;

    // Item 2 wants an oil filter the stores do not keep.
    EXPECT_EQ(dm.VerifyMoveTemp(1), 2);
    // The blocking item is both reported by its id and shown in one window for its article.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().articleId, 2);
    EXPECT_EQ(shown.first().partNumber, QStringLiteral("03L115562"));
    EXPECT_EQ(shown.first().partName, QStringLiteral("Olajszűrő"));
    // The title carries the day and the stock balance that would result, here -1.
    EXPECT_EQ(shown.first().title, QStringLiteral("Negatív készlet (2024-02-28,-1)"));
    EXPECT_EQ(shown.first().prefix, QStringLiteral("KSZ"));
    EXPECT_EQ(dm.VerifyStornoReceipt(1), -1);
    // A stock voucher that took five oil filters into the main store, which keeps none of
    // them now: its reversal would take them out again, so its line blocks it.
    serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, movetype, "
                             "voucher_date, site_id, in_out_flag) values (97001, 'BEV', 2024, 97001, 1, "
                             "'2024-02-20 00:00:00', 1, 1)"));
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, item_no, "
                             "to_storetype_id, to_id, move_date) values (97011, 97001, 2, 5, 1, 1, 1, "
                             "'2024-02-20 00:00:00')"));
    // Filled beforehand so that the later check proves the call empties it.
    QString text = QStringLiteral("x");
    // The result is the id of the stock movement that blocks the reversal, not of the voucher.
    EXPECT_EQ(dm.CheckStornoNegativeStock(97001, text, false, QDateTime()), 97011);
    EXPECT_TRUE(text.isEmpty());
    // One window was asked for before; the receipt check and this reversal check bring the count
    // to 3.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.last().articleId, 2);
    EXPECT_EQ(shown.last().quantity, 5);
    EXPECT_EQ(shown.last().prefix, QStringLiteral("BEV"));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // Reversed on a day of a closed store period it is refused before any line is looked at.
    EXPECT_EQ(dm.CheckStornoNegativeStock(97001, text, false, QDateTime(QDate(2024, 1, 15), QTime())), 97011);
    // The closed period ends on 31 January 2024 and the reversal was dated the 15th, so a message
    // replaces the window and the count stays at 3.
    EXPECT_EQ(shown.size(), 3);
    EXPECT_EQ(dialogs.texts,
              QStringList{QStringLiteral("A bizonylat dátuma lezárt raktári időszakba esik (2024-01-31)!")});
    dialogs.texts.clear();
    // A refusal that names no item still stops the reversal: an invoice without a receipt or
    // a voucher of its own, on a day of a closed store period.
    EXPECT_LT(dm.CheckStornoNegativeStock(97999, text, true, QDateTime(QDate(2024, 1, 15), QTime())), 0);
    EXPECT_EQ(dialogs.texts,
              QStringList{QStringLiteral("A bizonylat dátuma lezárt raktári időszakba esik (2024-01-31)!")});
    dialogs.texts.clear();

    // A date in a closed store period: a message that closes itself, no window.
    EXPECT_EQ(dm.CheckStornoNegativeStock(1, text, true, QDateTime(QDate(2024, 1, 15), QTime())), 1);
    // The refusal for the period again opens no window, although this time the number of an
    // existing document was given.
    EXPECT_EQ(shown.size(), 3);
    EXPECT_EQ(dialogs.texts,
              QStringList{QStringLiteral("A bizonylat dátuma lezárt raktári időszakba esik (2024-01-31)!")});
    const QList<QJsonObject> sent = procedureCalls(QStringLiteral("negative_store_before_storno_s"));
    // CheckStornoNegativeStock has run four times by now, yet this procedure was called just
    // twice.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.first().value(QStringLiteral("plang")).toInt(), 1);

    // With the stock there, the voucher may be closed, and the receipt reversed.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values (9, 2, 1, 1, 5)"));
    // Five filters in the main store cover the item of the voucher.
    EXPECT_EQ(dm.VerifyMoveTemp(1), 0);
    EXPECT_EQ(dm.VerifyStornoReceipt(1), 0);
    // The reversal takes out exactly the five that are there, and a balance of 0 is not negative.
    EXPECT_EQ(dm.CheckStornoNegativeStock(97001, text, false, QDateTime()), 0);
}

TEST_F(GlobalDataTest, LocatorsUnderStockTakingAndBuyerOrderItems)
{
    Tdata_mod &dm = start();
    // A return of 0 lets the item be recorded and 1 stops it. The locator alone decides here, as
    // the stock is the same in both calls.
    EXPECT_EQ(dm.CheckInventoryLocationBusy(1, QStringLiteral("B-03-11")), 0);
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_EQ(dm.CheckInventoryLocationBusy(1, QStringLiteral("A-01-02")), 1);
    EXPECT_EQ(dialogs.texts.last(), QStringLiteral("A(z) A-01-02 helykódon leltár folyik, a tétel nem rögzíthető!"));
    int item = 1;
    // With the fixed stock-taking in force the report deletes the item on the server and sets the
    // caller's id to 0, so the caller must not go on using the old id.
    dm.ReportInventoryLocationBusy(item, QStringLiteral("A-01-02"));
    EXPECT_EQ(item, 0);
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from move_temp_item where temp_id = 1")), (QJsonArray{0}));

    // Without this parameter a stock-taking only warns. The cache has to be reloaded before the
    // data module notices the change.
    serverSql(QStringLiteral("update system_params set flag = null where code = 'inventory_fixed'"));
    dm.ReloadSysParamCache();
    dialogs.texts.clear();
    EXPECT_EQ(dm.CheckInventoryLocationBusy(1, QStringLiteral("A-01-02")), 0); // a warning only
    item = 2;
    dm.ReportInventoryLocationBusy(item, QStringLiteral("A-01-02"));
    // In the warning mode the item is kept and the caller's id stays valid.
    EXPECT_EQ(item, 2);
    // The check and the report have shown the same warning, one each.
    EXPECT_EQ(dialogs.texts, QStringList(2, QStringLiteral("Figyelem! A(z) A-01-02 helykódon leltár folyik!")));

    // Buyer orders: 1 nothing reserved, 2 reserved only, 3 an open supplier order,
    // 4 a supplier order without a number, 5 a closed supplier order.
    const struct
    {
        int order;
        // Strict turns the question for an open supplier order into a refusal, and the flag
        // parameter turns it back into a question: order 3 is asked about, then refused, then
        // asked about again. For order 2, which is only reserved, strict refuses without a
        // message.
        bool strict, flag;
        int answer;
        bool expected;
        const char *shown;
    } deletes[] = {
        {0, true, false, mrYes, true, nullptr},
        {1, true, false, mrYes, true, nullptr},
        {2, false, false, mrYes, true, nullptr},
        {2, true, false, mrYes, false, nullptr},
        {3, false, false, mrNo, false, "A(z) Olajszűrő tétel szállítói rendeléshez tartozik. Mégis törli a tételt?"},
        {3, false, false, mrYes, true, "A(z) Olajszűrő tétel szállítói rendeléshez tartozik. Mégis törli a tételt?"},
        {3, true, false, mrYes, false, "A(z) Olajszűrő tétel szállítói rendeléshez tartozik. A tétel nem törölhető!"},
        {3, true, true, mrYes, true, "A(z) Olajszűrő tétel szállítói rendeléshez tartozik. Mégis törli a tételt?"},
        {4, false, false, mrYes, false, "A tétel szállítói rendelésének nincs bizonylatszáma!"},
        {5, true, false, mrYes, true, nullptr},
    };
    for (const auto &d : deletes) {
        // The parameter is set or cleared for every row, since the value of the previous row would
        // otherwise stay in the database.
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'witem_del_suporder'")
                      .arg(d.flag ? QStringLiteral("'y'") : QStringLiteral("null")));
        dm.ReloadSysParamCache();
        dialogs.texts.clear();
        // Assigning replaces the queue, so an answer left over from a row that asked nothing
        // cannot reach the next one.
        dialogs.answers = {d.answer};
        EXPECT_EQ(dm.CheckBuyerOrderItemDelete(d.order, QStringLiteral("Olajszűrő"), d.strict), d.expected)
            << d.order << " " << d.strict;
        EXPECT_EQ(dialogs.texts, d.shown ? QStringList{QString::fromUtf8(d.shown)} : QStringList()) << d.order;
    }
}

// Talks to a server of its own through a plain RPC client, without the data module, because it is
// the server's handling of statement blocks that is checked.
TEST(BlockStatementsTest, RefusedBlocksNameTheConstruct)
{
    qiro::test::ReferenceServer server;
    server.start({});
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), QStringLiteral("admin")));
    // The seeded draft made the administrator's: a draft is changed only by its owner.
    ASSERT_TRUE(admin.seedSql(QStringLiteral("update move_temp_head set usr_id = 1 where temp_head_id = 1"))
                    .value(QStringLiteral("error"))
                    .isNull());
    QJsonObject reply = admin.sql(QStringLiteral("begin update move_temp_item set memo = 'a;b' where temp_id = 1; "
                                                 "delete from move_temp_item where temp_id = 2; commit; end;"));
    // A success must carry an error member that is null; a reply without one would fail here, as
    // an undefined value is not null.
    EXPECT_TRUE(reply.value(QStringLiteral("error")).isNull()) << QJsonDocument(reply).toJson().constData();
    reply = admin.query(QStringLiteral("select memo, (select count(*) from move_temp_item) n from move_temp_item "
                                       "where temp_id = 1"));
    // The semicolon inside the quoted text did not split the statement, and of the three demo
    // items one was deleted, which leaves 2.
    EXPECT_EQ(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray().at(0),
              (QJsonArray{QStringLiteral("a;b"), 2}));
    // All or none: the failing second statement takes the first one back.
    reply = admin.sql(QStringLiteral("begin delete from move_temp_item where temp_id = 1; "
                                     "update no_such_table set x = 1; end;"));
    EXPECT_FALSE(reply.value(QStringLiteral("error")).isNull());
    reply = admin.query(QStringLiteral("select count(*) from move_temp_item"));
    // Still 2: the first statement had deleted item 1, and the failure of the second brought it
    // back.
    EXPECT_EQ(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray().at(0),
              (QJsonArray{2}));
    reply = admin.sql(QStringLiteral("begin if 1 = 1 then null; end if; end;"));
    // A control structure such as this if is refused; the text is looked for anywhere in the
    // reply.
    EXPECT_TRUE(QJsonDocument(reply).toJson().contains("PL/SQL block"));
}

} // namespace
