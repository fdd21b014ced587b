// What a door's reason says is kept by the code behind it, tried on the demo as scripts/run
// makes it over the real transport: the trip log keeps its settled trips and its cars with
// trips and takes only finite positive prices, a look-up and an act of a window ask that
// window's right, and an invoice marked replaced is not cancelled again. A refused call
// changes none of the tables it would write; the user whose job it is still goes through.

#include "doorcheck.h"
#include "servertest.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <map>

using namespace qiro::test;

namespace {

class StatedReasonsTest : public DemoUsersTest
{
protected:
    QByteArray checksum(const QStringList &tables) { return TablesChecksum(server.databaseFile(), tables); }
    static QJsonArray petrolParams(const QJsonValue &price)
    {
        return {CallParam("PID", 35001), CallParam("PNAME", QStringLiteral("Benzin 95")), CallParam("PPRICE", price),
                CallParam("PVALIDFROM", QStringLiteral("2026-01-01")), CallParam("PLANGID", 1)};
    }
};

// The trip log's rules hold for every user: the shared fuel price is a finite positive
// amount, a trip on a written settlement voucher stays on it, a car with trips is kept.
TEST_F(StatedReasonsTest, TheTripLogKeepsItsSettledTripsItsCarsAndItsPrices)
{
    auto admin = login(QStringLiteral("admin"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(admin && vargae);
    // A settlement voucher written for the demo car's first trip; the second is marked with a
    // voucher never written.
    for (const char *sql : {"insert into ptraficbiz values (35990, 35001, '2026-12-01 00:00:00', '2026-11-01 "
                            "00:00:00', '2026-11-30 00:00:00')",
                            "update ptrafic set trf_biz = 'Y', trf_biz_id = 35990 where trf_id = 35001",
                            "update ptrafic set trf_biz = 'Y', trf_biz_id = 35999 where trf_id = 35002"})
        ASSERT_EQ(errorMessage(admin->seedSql(QString::fromLatin1(sql))).toStdString(), "") << sql;
    const QStringList tables{QStringLiteral("ppetrol"), QStringLiteral("ptrafic"), QStringLiteral("ptraficbiz"),
                             QStringLiteral("pcars")};
    const QByteArray before = checksum(tables);
    for (const QJsonValue &price : {QJsonValue(QStringLiteral("inf")), QJsonValue(QStringLiteral("nan")),
                                    QJsonValue(1e300), QJsonValue(0), QJsonValue(-1), QJsonValue(1e8)})
        EXPECT_NE(errorMessage(vargae->procedure(QStringLiteral("PUPDATE_PETROL"), petrolParams(price))), QString())
            << price.toVariant().toString().toStdString();
    EXPECT_NE(errorMessage(vargae->procedure(QStringLiteral("PDELETETRIPX"),
                                             {CallParam("PTRAFID", 35001), CallParam("PUNBIZ", QStringLiteral("Y"))})),
              QString());
    EXPECT_NE(errorMessage(vargae->procedure(QStringLiteral("PDELETE_CAR"), {CallParam("PID", 35001)})), QString());
    EXPECT_EQ(checksum(tables), before);

    // A price of the fuel, a mark of a voucher never written and a car without trips go.
    EXPECT_EQ(errorMessage(vargae->procedure(QStringLiteral("PUPDATE_PETROL"), petrolParams(640.5))).toStdString(), "");
    const QJsonObject off = vargae->procedure(QStringLiteral("PDELETETRIPX"),
                                              {CallParam("PTRAFID", 35002), CallParam("PUNBIZ", QStringLiteral("Y"))});
    EXPECT_EQ(errorMessage(off).toStdString(), "");
    EXPECT_EQ(errorMessage(vargae->procedure(QStringLiteral("PDELETE_CAR"), {CallParam("PID", 35002)})).toStdString(),
              "");
    const QJsonArray rows = admin->query(QStringLiteral("select (select pet_price from ppetrol where pet_id = 35001) || "
                                                        "'|' || (select trf_biz || trf_biz_id from ptrafic where trf_id "
                                                        "= 35002) || '|' || (select car_flgdel from pcars where car_id = "
                                                        "35002) from dual"))
                               .value(QStringLiteral("result"))
                               .toObject()
                               .value(QStringLiteral("rows"))
                               .toArray();
    EXPECT_EQ(rows.at(0).toArray().at(0).toString(), QStringLiteral("640.5|N0|Y"));
}

// A look-up reads under the read right of the window that shows it, and an act under the
// right of the window that makes it: a user without it is refused, its holder goes through.
TEST_F(StatedReasonsTest, ALookUpAndAnActAskTheRightOfTheirWindow)
{
    const struct
    {
        const char *method;
        QJsonArray params;
        const char *refused; // a demo user without the window's right
        const char *holder;  // one with it
    } cases[] = {
        // The docketing window's mailbox.
        {"imap.get_messages", {QJsonObject{}}, "vargae", "kissa"},
        // The VAT list's M-sheet reads the ledger.
        {"vat_interface_65.get_vat_form_data_M2", {QStringLiteral("2026.01.01"), QStringLiteral("2026.01.31")}, "nagyb",
         "kissa"},
        {"vat_interface_65.get_vat_form_data_M2K", {QStringLiteral("2026.01.01"), QStringLiteral("2026.01.31")},
         "nagyb", "kissa"},
        // A fiscal receipt is issued by the cash document's windows.
        {"ekasa_portos.printDocument", {QStringLiteral("{00000000-0000-0000-0000-000000000000}")}, "nagyb", "vargae"},
        {"ekasa_fiskalpro.printDocument", {QStringLiteral("{00000000-0000-0000-0000-000000000000}")}, "nagyb",
         "vargae"},
        // The job-move dialog's working rows, under the repair order's right.
        {"service.insert_change_job_temp", {1, QJsonValue(), QJsonValue()}, "vargae", "nagyb"},
    };
    const QStringList tables{QStringLiteral("change_job_temp"), QStringLiteral("ekasa_print_reply")};
    for (const auto &c : cases) {
        auto refused = login(QString::fromLatin1(c.refused));
        auto holder = login(QString::fromLatin1(c.holder));
        ASSERT_TRUE(refused && holder);
        const QByteArray before = checksum(tables);
        const QJsonObject reply = refused->call(QString::fromLatin1(c.method), c.params);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << c.method << " as " << c.refused << ": "
                                                 << errorMessage(reply).toStdString();
        EXPECT_EQ(checksum(tables), before) << c.method;
        const QJsonObject held = holder->call(QString::fromLatin1(c.method), c.params);
        EXPECT_NE(ReplyErrorCode(held), -20403) << c.method << " as " << c.holder << ": "
                                                << errorMessage(held).toStdString();
    }
    // The warranty export window's claim file number, under the rights its sending asks.
    auto vargae = login(QStringLiteral("vargae"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(vargae && nagyb);
    const QStringList numbers{QStringLiteral("qwe_ident_number")};
    const QByteArray before = checksum(numbers);
    const QJsonArray brand{CallParam("pbrand_id", 1)};
    EXPECT_EQ(ReplyErrorCode(vargae->procedure(QStringLiteral("get_qwe_ident_number"), brand)), -20403);
    EXPECT_EQ(checksum(numbers), before);
    EXPECT_EQ(errorMessage(nagyb->procedure(QStringLiteral("get_qwe_ident_number"), brand)).toStdString(), "");
    EXPECT_NE(checksum(numbers), before);
}

// A print counter (and a number a print takes) steps only for a user who may see the
// document: one who holds a right of the windows that show it and works at its site. The
// count decides whether the next print is the original or a copy.
TEST_F(StatedReasonsTest, APrintCountsOnlyForAUserWhoMaySeeTheDocument)
{
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    // One invoice and one delivery note of site 2, where vargae does not work.
    for (const char *sql : {"update invoice set site_id = 2 where inv_id = (select min(inv_id) from invoice where "
                            "site_id = 1)",
                            "update shipment_head set site_id = 2 where shipment_id = (select min(shipment_id) from "
                            "shipment_head where site_id = 1)"})
        ASSERT_EQ(errorMessage(admin->seedSql(QString::fromLatin1(sql))).toStdString(), "") << sql;
    const auto cell = [&](const QString &sql) {
        return admin->query(sql)
            .value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("rows"))
            .toArray()
            .at(0)
            .toArray()
            .at(0);
    };
    const struct
    {
        const char *procedure;
        const char *param;
        const char *document; // the document printed, as a query
        const char *table;    // where its count is kept
        const char *refused;  // lacks the right of its windows, or works at another site
        const char *holder;
    } cases[] = {
        {"STEP_INVOICE_PRINT_COUNT", "pid", "select min(inv_id) from invoice where site_id = 2", "invoice", "vargae",
         "nagyb"},
        {"inv_nyomtsz", "pinv_id", "select min(inv_id) from invoice where site_id = 2", "invoice", "vargae", "nagyb"},
        {"STEP_VOUCHER_PRINT_COUNT", "pid", "select min(voucher_id) from voucher where site_id = 2", "voucher",
         "vargae", "nagyb"},
        {"STEP_INTVOUCHER_PCOUNT", "pid", "select min(voucher_id) from internal_voucher_head where site_id = 1",
         "internal_voucher_head", "vargae", "nagyb"},
        {"step_shipment_print_count", "pid", "select min(shipment_id) from shipment_head where site_id = 2",
         "voucher_print_count", "vargae", "nagyb"},
        {"STEP_BUYER_ORDER_PRINT_COUNT", "pid", "select min(buyer_order_head_id) from buyer_order_head where site_id = 1",
         "buyer_order_head", "vargae", "nagyb"},
        {"STEP_SUPPL_ORDER_PRINT_COUNT", "pid",
         "select min(supplier_order_head_id) from supplier_order_head where site_id = 1", "supplier_order_head", "nagyb",
         "vargae"},
        {"STEP_TENDER_PRINT_COUNT", "pid", "select min(ten_id) from tender_head where site_id = 1", "tender_head",
         "nagyb", "admin"},
        {"STEP_ERT_FEJ_PRINT_COUNT", "pid", "select min(id) from ert_fej where site_id = 1", "ert_fej", "nagyb",
         "kissa"},
        {"STEP_COMP_LETTER_PRINT_COUNT", "pguid",
         "select min(comp_letter_head_id) from comp_letter_head where site_id = 1", "comp_letter_head", "nagyb",
         "kissa"},
        {"STEP_WORKFORM_PRINT_COUNT", "pid", "select min(wkf_id) from workform where site_id = 1", "workform",
         "vargae", "nagyb"},
        {"get_wkf_serv_copy_version", "pwkf_id", "select min(wkf_id) from workform where site_id = 1",
         "wkf_serv_copy_version", "vargae", "nagyb"},
    };
    std::map<QString, std::unique_ptr<RpcTestClient>> clients;
    for (const char *user : {"nagyb", "vargae", "kissa", "admin"}) {
        clients[QString::fromLatin1(user)] = login(QString::fromLatin1(user));
        ASSERT_TRUE(clients[QString::fromLatin1(user)]) << user;
    }
    for (const auto &c : cases) {
        const QJsonValue document = cell(QString::fromLatin1(c.document));
        ASSERT_FALSE(document.isNull() || document.isUndefined()) << c.document;
        const QJsonArray params{CallParam(c.param, document), CallParam("pform_id", 0)};
        const QStringList tables{QString::fromLatin1(c.table), QStringLiteral("voucher_print_count")};
        const QByteArray before = checksum(tables);
        const QJsonObject refused = clients.at(QString::fromLatin1(c.refused))->procedure(QString::fromLatin1(c.procedure), params);
        EXPECT_EQ(ReplyErrorCode(refused), -20403) << c.procedure << " as " << c.refused << ": "
                                                   << errorMessage(refused).toStdString();
        EXPECT_EQ(checksum(tables), before) << c.procedure << " as " << c.refused;
        const QJsonObject held = clients.at(QString::fromLatin1(c.holder))->procedure(QString::fromLatin1(c.procedure), params);
        EXPECT_EQ(errorMessage(held).toStdString(), "") << c.procedure << " as " << c.holder;
        EXPECT_NE(checksum(tables), before) << c.procedure << " as " << c.holder << " counted nothing";
    }
    // A warranty claim number drawn for a repair order: only by a user who may see that order.
    ASSERT_EQ(errorMessage(admin->seedSql(QStringLiteral("delete from usr_site where user_id = 3 and site_id = 2")))
                  .toStdString(),
              "");
    const QStringList numbers{QStringLiteral("qwe_ident_number")};
    for (const auto &[site, taken] : {std::pair{2, false}, std::pair{1, true}}) {
        const QJsonValue order = cell(QStringLiteral("select min(wkf_id) from workform where site_id = %1").arg(site));
        ASSERT_FALSE(order.isNull()) << site;
        const QByteArray before = checksum(numbers);
        const QJsonObject reply = clients.at(QStringLiteral("nagyb"))
                                      ->procedure(QStringLiteral("get_qwe_ident_number"),
                                                  {CallParam("pbrand_id", 1), CallParam("pwkf_id", order)});
        EXPECT_EQ(ReplyErrorCode(reply), taken ? 0 : -20403) << "site " << site << ": " << errorMessage(reply).toStdString();
        EXPECT_EQ(checksum(numbers) != before, taken) << "site " << site;
    }
}

// A draft head is its maker's: one made with no owner named is its maker's all the same,
// and no head is made or left without an owner, which would open it to every user.
TEST_F(StatedReasonsTest, ADraftHeadAlwaysHasItsMakerAsOwner)
{
    auto admin = login(QStringLiteral("admin"));
    auto vargae = login(QStringLiteral("vargae"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(admin && vargae && nagyb);
    const QStringList tables{QStringLiteral("move_temp_head"), QStringLiteral("move_temp_item")};
    // The window's writer, told no user.
    const QJsonObject made = vargae->procedure(
        QStringLiteral("INSERT_MOVE_TEMP_HEAD"),
        {RpcTestClient::param(QStringLiteral("puser"), QStringLiteral("NUMBER"), QJsonValue()),
         CallParam("pMEMO", QStringLiteral("Varga Éva piszkozata")),
         RpcTestClient::param(QStringLiteral("tempid"), QStringLiteral("NUMBER"), QJsonValue(), QStringLiteral("OUT"))});
    ASSERT_EQ(errorMessage(made).toStdString(), "");
    const qint64 head = admin->query(QStringLiteral("select max(temp_head_id) from move_temp_head where memo = 'Varga "
                                                    "Éva piszkozata'"))
                            .value(QStringLiteral("result"))
                            .toObject()
                            .value(QStringLiteral("rows"))
                            .toArray()
                            .at(0)
                            .toArray()
                            .at(0)
                            .toVariant()
                            .toLongLong();
    ASSERT_GT(head, 0);
    const QByteArray before = checksum(tables);
    // Another user changes nothing of it, nor does its maker hand it to no one.
    const QJsonObject taken = nagyb->procedure(QStringLiteral("UPDATE_MOVE_TEMP_HEAD"),
                                               {CallParam("tempid", double(head)), CallParam("pMEMO", QStringLiteral("Nagy Béla"))});
    EXPECT_NE(errorMessage(taken), QString());
    const QJsonObject freed = vargae->sql(QStringLiteral("update move_temp_head set usr_id = null where temp_head_id = %1").arg(head));
    EXPECT_EQ(ReplyErrorCode(freed), -20403) << errorMessage(freed).toStdString();
    // Nor does client SQL make a head of another's.
    const QJsonObject others = vargae->sql(
        QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, memo) values (990500, 2, 'Kiss Annáé')"));
    EXPECT_EQ(ReplyErrorCode(others), -20403) << errorMessage(others).toStdString();
    EXPECT_EQ(checksum(tables), before);
    // A head the window's client SQL makes without naming its owner, explicitly or not, is
    // its maker's, and another user changes nothing of it.
    for (const char *sql : {"insert into move_temp_head (temp_head_id, usr_id, memo) values (990501, null, 'senkié')",
                            "insert into move_temp_head (temp_head_id, memo) values (990502, 'senkié')"}) {
        EXPECT_EQ(errorMessage(vargae->sql(QString::fromLatin1(sql))).toStdString(), "") << sql;
    }
    EXPECT_EQ(admin->query(QStringLiteral("select count(*) from move_temp_head where temp_head_id in (990501, 990502) "
                                          "and usr_id = 11001"))
                  .value(QStringLiteral("result"))
                  .toObject()
                  .value(QStringLiteral("rows"))
                  .toArray()
                  .at(0)
                  .toArray()
                  .at(0)
                  .toInt(),
              2);
    const QByteArray madeHeads = checksum(tables);
    const QJsonObject changed =
        nagyb->sql(QStringLiteral("update move_temp_head set memo = 'Nagy Béla' where temp_head_id = 990501"));
    EXPECT_EQ(ReplyErrorCode(changed), -20403) << errorMessage(changed).toStdString();
    EXPECT_EQ(checksum(tables), madeHeads);
    // Its maker goes on with her draft.
    const QByteArray before2 = checksum(tables);
    EXPECT_EQ(errorMessage(vargae->procedure(QStringLiteral("UPDATE_MOVE_TEMP_HEAD"),
                                             {CallParam("tempid", double(head)),
                                              RpcTestClient::param(QStringLiteral("puser"), QStringLiteral("NUMBER"), QJsonValue()),
                                              CallParam("pMEMO", QStringLiteral("Varga Éva javított piszkozata"))}))
                  .toStdString(),
              "");
    EXPECT_NE(checksum(tables), before2);
    EXPECT_EQ(errorMessage(nagyb->procedure(QStringLiteral("UPDATE_MOVE_TEMP_HEAD"),
                                            {CallParam("tempid", double(head)), CallParam("pMEMO", QStringLiteral("Nagy Béla"))}))
                  .isEmpty(),
              false);
}

// An order proposal is its site's: a user who orders for site 1 makes, fills and clears no
// proposal of site 2.
TEST_F(StatedReasonsTest, AnOrderProposalIsWrittenOnlyAtTheUsersSites)
{
    auto admin = login(QStringLiteral("admin"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(admin && vargae);
    for (const char *sql : {"insert into supplier_order_head (supplier_order_head_id, order_type_id, site_id, brand_id, "
                            "order_cre_date) values (990700, 1, 2, 1, sysdate)",
                            "insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
                            "ordered_quantity, order_state_id) values (990700, 990700, 1, 119, 2, 10)"})
        ASSERT_EQ(errorMessage(admin->seedSql(QString::fromLatin1(sql))).toStdString(), "") << sql;
    const QStringList tables{QStringLiteral("supplier_order_head"), QStringLiteral("supplier_order"),
                             QStringLiteral("buyer_order")};
    const struct
    {
        const char *procedure;
        QJsonArray params;
    } refused[] = {
        {"WRITE_SUPPLIER_HEAD", {CallParam("pid", 0), CallParam("ptype", 1), CallParam("psite", 2), CallParam("pbrand_id", 1)}},
        {"WRITE_SUPPLIER_HEAD", {CallParam("pid", 990700), CallParam("pMEMO", QStringLiteral("Varga Éva"))}},
        {"DELETE_SUPLIER_ORDER_ITEM", {CallParam("ordid", 990700)}},
        {"GENERATE_MIN_MAX_ORDER", {CallParam("phead", 990700)}},
        {"PASTE_SUPPLIER_ORDER_ITEM",
         {CallParam("pheadid", 990700), CallParam("pART_number", QStringLiteral("X")), CallParam("pQUANTITY", 1)}},
    };
    for (const auto &c : refused) {
        const QByteArray before = checksum(tables);
        const QJsonObject reply = vargae->procedure(QString::fromLatin1(c.procedure), c.params);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << c.procedure << ": " << errorMessage(reply).toStdString();
        EXPECT_EQ(checksum(tables), before) << c.procedure;
    }
    // Her own site's proposal goes.
    const QByteArray before = checksum(tables);
    const QJsonObject own = vargae->procedure(
        QStringLiteral("WRITE_SUPPLIER_HEAD"),
        {CallParam("pid", 0), CallParam("ptype", 1), CallParam("psite", 1), CallParam("pbrand_id", 1),
         RpcTestClient::param(QStringLiteral("ordid"), QStringLiteral("NUMBER"), QJsonValue(), QStringLiteral("OUT"))});
    EXPECT_EQ(errorMessage(own).toStdString(), "");
    EXPECT_NE(checksum(tables), before);
}

// A desk's currency stock is kept under the desk register's right by the users of the
// desk's site: a cashier of site 1 changes nothing of a site-2 desk's.
TEST_F(StatedReasonsTest, ADesksCurrencyStockIsKeptAtTheDesksSite)
{
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    const QString otherSite = QStringLiteral("{7C1A0003-0000-4000-8000-000000000004}"); // desk 4, site 2
    const QString ownSite = QStringLiteral("{7C1A0003-0000-4000-8000-000000000001}");   // desk 1, site 1
    const auto stock = [](const QString &desk) {
        return QJsonArray{CallParam("pcash_desk_guid", desk), CallParam("pin_out_flag", 1),
                          CallParam("pdeviza_iso_code", QStringLiteral("EUR")),
                          CallParam("pmove_date", QStringLiteral("2026-12-01 00:00:00")), CallParam("pvalue", 4000),
                          CallParam("pcurr_value", 10), CallParam("prate", 400)};
    };
    QJsonArray change = stock(otherSite);
    change.append(CallParam("pcstock_id", 30001)); // a stock line of desk 30001, site 2
    const struct
    {
        const char *procedure;
        QJsonArray params;
    } refused[] = {
        {"pkg_currency_stock.insert_currency_stock", stock(otherSite)},
        {"pkg_currency_stock.update_currency_stock", change},
        {"pkg_currency_stock.delete_currency_stock", {CallParam("pcstock_id", 30001)}},
        {"pkg_currency_stock.open_currency_stock", stock(otherSite)},
    };
    const QStringList tables{QStringLiteral("currency_stock"), QStringLiteral("currency_stock_open")};
    for (const auto &c : refused) {
        const QByteArray before = checksum(tables);
        const QJsonObject reply = vargae->procedure(QString::fromLatin1(c.procedure), c.params);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << c.procedure << ": " << errorMessage(reply).toStdString();
        EXPECT_EQ(checksum(tables), before) << c.procedure;
    }
    const QByteArray before = checksum(tables);
    EXPECT_EQ(errorMessage(vargae->procedure(QStringLiteral("pkg_currency_stock.insert_currency_stock"), stock(ownSite)))
                  .toStdString(),
              "");
    EXPECT_NE(checksum(tables), before);
}

// The cost split of a draft's line is the draft owner's: another user's window neither
// writes a row of it nor lays a shared template over it.
TEST_F(StatedReasonsTest, ADraftLinesCostSplitIsItsOwners)
{
    auto admin = login(QStringLiteral("admin"));
    auto kissa = login(QStringLiteral("kissa"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(admin && kissa && nagyb);
    for (const char *sql :
         {"insert into move_temp_head (temp_head_id, usr_id, customer, site_id) values (990001, 2, 10002, 1)",
          "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, quantity, price, tax_id) values "
          "(990001, 990001, 7, 1, 1, 100, 1)",
          "insert into receitem_divide_temp (divide_temp_id, temp_id, site_id, value) values (990001, 990001, 1, 60)",
          "insert into receitem_divide_temp (divide_temp_id, temp_id, template_name, site_id, value) values (990002, "
          "null, 'Közös', 1, 0)"})
        ASSERT_EQ(errorMessage(admin->seedSql(QString::fromUtf8(sql))).toStdString(), "") << sql;
    const QStringList tables{QStringLiteral("receitem_divide_temp")};
    const QJsonArray calls[] = {
        {CallParam("pTEMP_ID", 990001), CallParam("psite_id", 1), CallParam("pvalue", 40)},
        {CallParam("pTEMP_ID", 990001), CallParam("prowid", 990001), CallParam("psite_id", 1), CallParam("pvalue", 1)},
        {CallParam("prowid", 990001), CallParam("psite_id", 1), CallParam("pvalue", 1)},
        {CallParam("pTEMP_ID", 990001), CallParam("pTEMPLATE", QStringLiteral("Közös"))},
    };
    for (const QJsonArray &params : calls) {
        const QByteArray before = checksum(tables);
        const QJsonObject reply = nagyb->procedure(QStringLiteral("WRITE_RECEITEM_DIVIDE"), params);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << QJsonDocument(params).toJson().toStdString();
        EXPECT_EQ(checksum(tables), before);
    }
    const QByteArray before = checksum(tables);
    EXPECT_EQ(errorMessage(kissa->procedure(QStringLiteral("WRITE_RECEITEM_DIVIDE"), calls[0])).toStdString(), "");
    EXPECT_NE(checksum(tables), before);
}

// A partner's tax number validation is recorded only by a user who may edit the partner,
// and only as the tax authority answers the server for the partner's stored tax number:
// the server asks the authority itself, so a window's word against it is not kept, and the
// taxpayer's name and the time are the server's.
TEST_F(StatedReasonsTest, ATaxNumberValidationIsKeptOnlyAsTheAuthorityAnswersTheServer)
{
    auto admin = login(QStringLiteral("admin"));
    auto kissa = login(QStringLiteral("kissa"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(admin && kissa && vargae);
    // Partner 7's tax number is valid at the authority, partner 5's is not.
    const auto validation = [](int partner, int status, const char *taxNumber = "") {
        return QJsonArray{QJsonObject{{QStringLiteral("cus_id"), partner},
                                      {QStringLiteral("tax_number"), QString::fromLatin1(taxNumber)},
                                      {QStringLiteral("validation_status_id"), status},
                                      {QStringLiteral("manual_flag"), QStringLiteral("Y")},
                                      {QStringLiteral("validation_date"), QStringLiteral("2020-01-01T00:00:00")},
                                      {QStringLiteral("validation_result"), QStringLiteral("Bárki Kft.")}}};
    };
    const struct
    {
        const char *caller;
        int partner, status;
        const char *taxNumber; // the one the window checked, if it names one
        int code;
    } refused[] = {
        {"vargae", 7, 3, "", -20403},            // holds no partner editing right
        {"kissa", 5, 3, "", -20956},             // the authority answers "not valid"
        {"kissa", 7, 2, "", -20956},             // the authority answers "valid"
        {"kissa", 7, 1, "", -20956},             // a status the authority never gives
        {"kissa", 7, 3, "45678901-1-05", -20956}, // the number checked is not valid
    };
    const QStringList tables{QStringLiteral("customer_validation"), QStringLiteral("customer")};
    for (const auto &c : refused) {
        const QByteArray before = checksum(tables);
        const QJsonObject reply = (QLatin1String(c.caller) == QLatin1String("kissa") ? kissa : vargae)
                                      ->call(QStringLiteral("PartyInterface.write_customer_validation_tax_number"),
                                             validation(c.partner, c.status, c.taxNumber));
        EXPECT_EQ(ReplyErrorCode(reply), c.code)
            << c.caller << " " << c.partner << "/" << c.status << ": " << errorMessage(reply).toStdString();
        EXPECT_EQ(checksum(tables), before) << c.caller << " " << c.partner << "/" << c.status;
    }
    const QJsonObject kept =
        kissa->call(QStringLiteral("PartyInterface.write_customer_validation_tax_number"), validation(7, 3));
    EXPECT_EQ(errorMessage(kept).toStdString(), "");
    const QJsonArray row = admin->query(QStringLiteral("select v.validation_status_id, v.validation_result, "
                                                       "c.tax_number_validated, substr(v.validation_date, 1, 4) from "
                                                       "customer_validation v join customer c on c.cus_id = v.cus_id "
                                                       "where v.cus_id = 7"))
                               .value(QStringLiteral("result"))
                               .toObject()
                               .value(QStringLiteral("rows"))
                               .toArray()
                               .at(0)
                               .toArray();
    EXPECT_EQ(row.at(0).toInt(), 3);
    EXPECT_EQ(row.at(1).toString(), QStringLiteral("Dunakanyar Flotta Kft."));
    EXPECT_EQ(row.at(2).toString(), QStringLiteral("Y"));
    EXPECT_NE(row.at(3).toString(), QStringLiteral("2020"));
}

// The installation's settings (profile entries of owner 0, read by every session) are
// written only under the system parameters' editing right; a user keeps entries of his own.
TEST_F(StatedReasonsTest, TheInstallationsSettingsAreWrittenUnderTheSystemParametersRight)
{
    auto admin = login(QStringLiteral("admin"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(admin && vargae);
    const auto entry = [](int owner, const char *value) {
        return QJsonArray{QStringLiteral("Nyomtatas"), QStringLiteral("Szamla"), owner, 0, 0, QJsonValue(), QJsonValue(),
                          QString::fromLatin1(value), QStringLiteral("S")};
    };
    const QStringList tables{QStringLiteral("user_profile")};
    const QString write = QStringLiteral("ClientSupportInterface.write_user_profile");
    QByteArray before = checksum(tables);
    const QJsonObject refused = vargae->call(write, entry(0, "Varga nyomtatoja"));
    EXPECT_EQ(ReplyErrorCode(refused), -20403) << errorMessage(refused).toStdString();
    EXPECT_EQ(checksum(tables), before);
    EXPECT_EQ(errorMessage(vargae->call(write, entry(11001, "Varga nyomtatoja"))).toStdString(), "");
    EXPECT_NE(checksum(tables), before);
    before = checksum(tables);
    EXPECT_EQ(errorMessage(admin->call(write, entry(0, "PDF"))).toStdString(), "");
    EXPECT_NE(checksum(tables), before);
}

// An invoice marked replaced by its rewrite (or cancelled) is not cancelled once more.
TEST_F(StatedReasonsTest, AnInvoiceMarkedReplacedIsNotCancelledAgain)
{
    auto admin = login(QStringLiteral("admin"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(admin && nagyb);
    for (const char *flag : {"m", "S"}) {
        ASSERT_EQ(errorMessage(admin->seedSql(
                                   QStringLiteral("update invoice set stornoflag = '%1' where inv_id = 1").arg(QLatin1String(flag))))
                      .toStdString(),
                  "");
        const QStringList tables{QStringLiteral("invoice"), QStringLiteral("inv_item"), QStringLiteral("serial_number")};
        const QByteArray before = checksum(tables);
        const QJsonObject reply = nagyb->procedure(QStringLiteral("INVOICE_STORNO"),
                                                   {CallParam("pinv", 1), CallParam("pstornodat", QStringLiteral("2026-12-15"))});
        EXPECT_EQ(ReplyErrorCode(reply), -20444) << flag << ": " << errorMessage(reply).toStdString();
        EXPECT_EQ(checksum(tables), before) << flag;
    }
}

// A cancelled invoice is owed nothing: the cashier takes no receipt against it.
TEST_F(StatedReasonsTest, NoReceiptIsTakenAgainstACancelledInvoice)
{
    auto admin = login(QStringLiteral("admin"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(admin && vargae);
    const auto cell = [&](const QString &sql) {
        return admin->query(sql)
            .value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("rows"))
            .toArray()
            .at(0)
            .toArray()
            .at(0);
    };
    // A sales invoice of the desk's site, not yet paid, in forints.
    const qint64 invoice =
        cell(QStringLiteral("select min(inv_id) from invoice where in_out = '2' and nvl(paid_value, 0) = 0 and to_pay "
                            "> 0 and inv_st_id is null and inv_std_id is null and proforma is null and site_id = 1 "
                            "and nvl(currency_id, 1) = 1"))
            .toVariant()
            .toLongLong();
    ASSERT_GT(invoice, 0);
    const double due = cell(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(invoice)).toDouble();
    ASSERT_EQ(errorMessage(admin->seedSql(QStringLiteral("update invoice set inv_st_id = (select max(inv_id) from "
                                                         "invoice) where inv_id = %1")
                                              .arg(invoice)))
                  .toStdString(),
              "");
    const QString today =
        cell(QStringLiteral("select to_char(sysdate, 'YYYY-MM-DD') from dual")).toString() + QStringLiteral(" 00:00:00");
    const QStringList tables{QStringLiteral("invoice"), QStringLiteral("cash_document"),
                             QStringLiteral("cash_document_log_head"), QStringLiteral("customer_account")};
    const QByteArray before = checksum(tables);
    const QJsonObject head = vargae->procedure(
        QStringLiteral("PTAR_FEJ_INS_TEMP"),
        {CallParam("pptar_id", 1), CallParam("pbeki_tipus", QStringLiteral("J")), CallParam("pptarfej_datum", today),
         RpcTestClient::param(QStringLiteral("pptarfej_id"), QStringLiteral("NUMBER"), QJsonValue(),
                              QStringLiteral("OUT"))});
    ASSERT_EQ(errorMessage(head).toStdString(), "");
    const qint64 temp = cell(QStringLiteral("select max(ptarfej_id) from penztar_fej_rogz_temp")).toVariant().toLongLong();
    const QString item = errorMessage(vargae->procedure(
        QStringLiteral("PTAR_TET_INS_TEMP"),
        {CallParam("pptarfej_id", double(temp)), CallParam("pbeki_tipus", QStringLiteral("J")),
         CallParam("pptorzs_megnevezes", QStringLiteral("Számla kiegyenlítés")), CallParam("pptorzs_osszeg", due),
         CallParam("pptorzs_dev_osszeg", due), CallParam("pdevizanem_id", 1), CallParam("prate", 1),
         CallParam("pszlafej_id", double(invoice))}));
    const QString written =
        item.isEmpty() ? errorMessage(vargae->call(QStringLiteral("cash_document.write_cash_document"), {double(temp)}))
                       : item;
    EXPECT_TRUE(written.contains(QStringLiteral("sztornózott"))) << written.toStdString();
    EXPECT_EQ(checksum(tables), before);
}

} // namespace
