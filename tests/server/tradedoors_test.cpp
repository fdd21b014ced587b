// The writes of the parts, invoicing, finance, accounting and translation windows on the
// demo as scripts/run makes it, tried over the real transport: a user without the right
// the window asks is refused (-20403, the message naming it) and nothing changes; the
// demo user whose job it is goes through.

#include "servertest.h"
#include "doorcheck.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

// Sends the same kind of write calls as users who lack the right and as users who hold it, and
// judges them by the reply and by the state of the database. A call is described by a TdCall, sent
// by tdRun and, where a refusal is expected, checked by tdExpectRefused. The fixture starts a
// server on the demo data and keeps an administrator logged in, through whom the tests prepare
// rights and read results. A checksum over the tables in tdTables, taken before and after the
// calls, tells whether anything was written; a table missing from that list is not watched.
QJsonObject tdParam(const char *name, const QJsonValue &value)
{
    // The type follows the JSON value: a number goes as NUMBER, anything else as CHAR. So
    // tdParam("pid", 101) is a NUMBER, while a date or a list of ids given as a string is a CHAR.
    return RpcTestClient::param(QString::fromLatin1(name),
                                value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"), value);
}

// The tables the calls below would change.
const QStringList tdTables{QStringLiteral("move_temp_head"),
                           QStringLiteral("move_temp_item"),
                           QStringLiteral("buyer_order_head"),
                           QStringLiteral("buyer_order"),
                           QStringLiteral("ecat_shoppinglist_head"),
                           QStringLiteral("ecat_shoppinglist_item"),
                           QStringLiteral("lost_sale_item"),
                           QStringLiteral("article"),
                           QStringLiteral("invoice_partnumbers"),
                           QStringLiteral("cus_article"),
                           QStringLiteral("part_suppliers"),
                           QStringLiteral("stock_snapshot_criteria"),
                           QStringLiteral("shipment_head"),
                           QStringLiteral("terms_temp"),
                           QStringLiteral("vhc_claim_divide_temp"),
                           QStringLiteral("supplier_order"),
                           QStringLiteral("storemove"),
                           QStringLiteral("quick_workform_temp"),
                           QStringLiteral("billing_data"),
                           QStringLiteral("nissan_hal_stock"),
                           QStringLiteral("pricelist_import_log"),
                           QStringLiteral("article_portal_send"),
                           QStringLiteral("yrc_move_temp_head"),
                           QStringLiteral("invoice"),
                           QStringLiteral("inv_item"),
                           QStringLiteral("inv_batch_send"),
                           QStringLiteral("currency_stock"),
                           QStringLiteral("currency_stock_open"),
                           QStringLiteral("cash_doc_cache"),
                           QStringLiteral("cash_register_closing"),
                           QStringLiteral("cz_eet_log"),
                           QStringLiteral("inv_bank_cost"),
                           QStringLiteral("invoice_comments"),
                           QStringLiteral("exchange_text"),
                           QStringLiteral("internal_voucher_head"),
                           QStringLiteral("changes_send"),
                           QStringLiteral("k_bm98_eredmeny_tmp"),
                           QStringLiteral("rip_masol_temp"),
                           QStringLiteral("lga_status"),
                           QStringLiteral("params_name")};

// The server and the administrator's client belong to the fixture object, and googletest makes a
// new one for each test. The rights withdrawn in one test are therefore set up again from the
// start in the next.
class TradeDoorsTest : public ::testing::Test
{
protected:
    // The server must be started first, since login() needs its port. A fatal failure here makes
    // googletest skip the test's body, so the tests use admin without checking it again.
    void SetUp() override
    {
        server.start(DemoAsRunMakesIt());
        admin = login(QStringLiteral("admin"));
        ASSERT_TRUE(admin);
    }
    // Gives a client with a session of its own, or null when the log-in fails. The caller must
    // test the pointer before he uses it. The password is the same for whichever demo user is
    // named.
    std::unique_ptr<RpcTestClient> login(const QString &user)
    {
        auto client = std::make_unique<RpcTestClient>(server.port());
        if (!client->login(user, DemoRunPassword()))
            return nullptr;
        return client;
    }
    // The right withdrawn from the demo user (the rights every demo user holds: a user
    // without them is needed to see a refusal).
    void withdraw(int userId, const char *right)
    {
        // The right is taken away by adding a row for the user and the right, not by deleting one.
        // The statement goes through the administrator's seedSql, so admin must be logged in
        // already.
        const QString error = errorMessage(admin->seedSql(
            QStringLiteral("insert into zsm_user_function_d (sm_user_id, sm_function_id) values (%1, '%2')")
                .arg(userId)
                .arg(QLatin1String(right))));
        // A fatal assertion leaves only the function it stands in. When the insert fails,
        // withdraw() returns and the test is marked failed, but its body goes on with the next
        // right.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    // Reads the server's database file directly, not through a client, so no user's rights bear on
    // what it sees. The result is a std::string, which googletest prints plainly when two of them
    // differ.
    std::string checksum() const { return TablesChecksum(server.databaseFile(), tdTables).toStdString(); }

    ReferenceServer server;
    // Declared after the server, so it is destroyed before it: members go in reverse order, and
    // the client is gone by the time the server object is torn down.
    std::unique_ptr<RpcTestClient> admin;
};

// One call with all that is needed to send it and to judge its refusal. It is an aggregate, and
// the tables below fill it by position, so a change in the order of the fields means a change in
// every entry.
struct TdCall
{
    const char *name;
    // True for a method of the server called with positional values, false for a database
    // procedure called with named parameters. It also decides the form params must have: plain
    // values for the first, tdParam objects for the second.
    bool method;
    QJsonArray params;
    // Mostly the name of a right, but SYNC_INVOICE is refused with a phrase, "first support
    // level". The calls that are expected to succeed leave it empty, as tdRun does not read it.
    const char *refusal; // a text the refusal names: the right asked
};

// The one place where a TdCall is sent, used for refused and permitted calls alike, so both tests
// reach the server by the same two routes.
QJsonObject tdRun(RpcTestClient &client, const TdCall &c)
{
    return c.method ? client.call(QString::fromLatin1(c.name), c.params)
                    : client.procedure(QString::fromLatin1(c.name), c.params);
}

// Both checks are non-fatal: after a call that is not refused the loop goes on to the rest, and
// one run lists all the calls that failed. The user's name serves only the failure text.
void tdExpectRefused(RpcTestClient &client, const char *user, const TdCall &c)
{
    const QJsonObject reply = tdRun(client, c);
    EXPECT_EQ(ReplyErrorCode(reply), -20403)
        << user << " " << c.name << ": " << errorMessage(reply).toStdString();
    // The code alone is the same for every refusal, so the message is checked too. A call turned
    // down for want of some other right would pass the first check and fail here.
    EXPECT_TRUE(RefusalNames(errorMessage(reply), QLatin1String(c.refusal)))
        << user << " " << c.name << ": " << errorMessage(reply).toStdString();
}

// kissa (the invoice, part information and invoice list rights withdrawn) keeps neither a
// part nor a voucher, a repair order, the cash desk or the importer's rights; nagyb keeps
// no accounting right and is no first-level support: each is refused every write below
// and nothing changes.
TEST_F(TradeDoorsTest, AUserWithoutTheWindowsRightChangesNothing)
{
    // User 2 loses the three rights before kissa logs in below, so her session is opened with them
    // already gone. The table this writes to is not in tdTables, and the checksum is taken later
    // in any case.
    for (const char *right : {"inv_edit", "inv_info", "part_inf"})
        withdraw(2, right);
    auto kissa = login(QStringLiteral("kissa"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(kissa && nagyb);
    // The same cash desk that vargae records a currency batch for in the other test, so what
    // differs between the two calls is the user and not the desk.
    const QString desk = QStringLiteral("{7C1A0003-0000-4000-8000-000000000003}");
    const QJsonObject deposit{{QStringLiteral("orderhead"), 101}, {QStringLiteral("deposit"), 1000}};
    // Four values are given and the loop fills the array up to 19 with nulls. The method is called
    // by position, so the number of values matters even where they are empty.
    QJsonArray receiptLayout; // the receipt's pasted parts: 19 values
    receiptLayout << 1 << QJsonValue() << QJsonArray{QStringLiteral("X1")} << QJsonArray{1};
    while (receiptLayout.size() < 19)
        receiptLayout << QJsonValue();
    // Starts as a copy of the receipt's 19 values and gets three more nulls, which makes 22. Both
    // arrays go to stock.write_article_temp_items, and the right expected differs with the length:
    // voucher_edit for 19 values, inv_edit for 22.
    QJsonArray invoiceLayout = receiptLayout; // the sales invoice's: 22 values
    while (invoiceLayout.size() < 22)
        invoiceLayout << QJsonValue();
    // Each entry gives the name, the kind of call, the parameters and the text the refusal must
    // hold. Many parameter lists carry just one or two values, since the call is expected to be
    // turned down for the right. An entry for a procedure that writes to a new table needs that
    // table in tdTables as well, or the checksum would not notice a write.
    const TdCall kissaCalls[] = {
        // Parts: buyer orders, the store master, shipments, receipts, cost lines, imports.
        {"NISSAN_BILING_DATA_HEAD", false, {tdParam("pcus_id", 7301)}, "inv_edit"},
        {"PERMIT_BUYER_ORDER", false, {tdParam("pid", 101)}, "customer_order_edit"},
        {"update_move_temp_estdate",
         false,
         {tdParam("pid", 1), tdParam("pdate", QStringLiteral("2031-01-01"))},
         "customer_order_edit"},
        {"move_buyorder_to_workform",
         false,
         {tdParam("pbuyer_order_head_id", 101), tdParam("pjob_id", 1)},
         "workform_edit"},
        {"send_receive_plv_order",
         false,
         {tdParam("pid", 101), tdParam("porder_number", QStringLiteral("X"))},
         "secmf_plv_order_send_to_pel"},
        {"service.insert_order_deposit", true, {deposit}, "workform_edit"},
        {"DELETE_ECAT_SHOPPINGLIST_HEAD", false, {tdParam("phead_id", 1)}, "srv_func_ecat_edit"},
        {"write_lost_sale_item",
         false,
         {tdParam("part_number", QStringLiteral("X1")), tdParam("pquantyty", 1)},
         "part_inf"},
        {"copy_article",
         false,
         {tdParam("pART_ID", 1), tdParam("pNEW_FINIS", QStringLiteral("JOG-1"))},
         "part_edit"},
        {"write_invoice_partnaumber",
         false,
         {tdParam("ppart_number", QStringLiteral("JOG"))},
         "service_params"},
        {"WRITE_CUS_ARTICLE", false, {tdParam("pcus_id", 7301), tdParam("part_id", 1)}, "supplier_part_ref"},
        {"stock.write_part_supplier",
         true,
         {QJsonObject{{QStringLiteral("art_id"), 1}}},
         "supplier_part_ref"},
        {"write_stock_snapshot_criteria", false, {tdParam("pdestination", 1)}, "part_edit"},
        {"SHIPMENT_STORNO", false, {tdParam("pinv", 1)}, "voucher_edit"},
        {"send_shipment_to_plv", false, {tdParam("pid", 1)}, "voucher_view"},
        {"WRITE_SHIPMENT_TEMP", false, {tdParam("pshipment_ids", QStringLiteral("1"))}, "voucher_edit"},
        {"INSERT_TERMS_TEMP", false, {tdParam("ptemp_id", 1), tdParam("pvalue", 10)}, "inv_edit"},
        {"VHC_CLAIM_PCK.INSERT_VHC_CLAIM_DIVIDE_TEMP", false, {tdParam("pclaim_id", 1)}, "inv_edit"},
        {"stock.kawasaki_cikk_import", true, {QStringLiteral("tmp/"), 1, 1, 0, 0}, "edifact_importing"},
        {"stock.Nissan_hal", true, {QStringLiteral("tmp/hal.txt")}, "part_inf"},
        {"import_suzuki_billing_data",
         false,
         {tdParam("pINVOICE_NUMBER", QStringLiteral("JOG"))},
         "edifact_importing"},
        {"set_invoice_tax_value", false, {tdParam("phead", 1)}, "inv_edit"},
        {"change_suplier_order_orticle",
         false,
         {tdParam("part_id", 1), tdParam("psupplier_order_id", 1)},
         "voucher_edit"},
        {"update_storemove_billing_data",
         false,
         {tdParam("pstoremove_id", 5601), tdParam("pbilling_data_id", 12002), tdParam("prate", 1)},
         "voucher_edit"},
        {"insert_quick_workform_temp", false, {tdParam("psite", 1)}, "workform_edit"},
        {"MODIFY_VOUCHER_DATE",
         false,
         {tdParam("vouid", 1), tdParam("pdate", QStringLiteral("2031-01-01"))},
         "voucher_edit"},
        {"CERTIFY_STOREMOVES",
         false,
         {tdParam("pstore_id_s", QStringLiteral("1")), tdParam("pstorno_s", QStringLiteral("N"))},
         "voucher_edit"},
        {"storno_supplier_order", false, {tdParam("pordid", 1), tdParam("pquantity", 1)}, "voucher_edit"},
        {"stock.write_qrcode_item_to_tmp", true, {1, QStringLiteral("QR")}, "voucher_edit"},
        {"stock.write_article_temp_items", true, receiptLayout, "voucher_edit"},
        {"stock.write_article_temp_items", true, invoiceLayout, "inv_edit"},
        {"send_article_to_vuv", false, {tdParam("pid", 1)}, "part_edit"},
        {"nav_online_invoice_interface.update_move_temp_item",
         true,
         {QJsonObject{{QStringLiteral("temp_id"), 1}}},
         "inv_edit"},
        // Invoicing: the temporary vouchers, the invoice list's sends, the cash desk.
        {"UPDATE_TMP_CURRENCY", false, {tdParam("ptemp_id", 1), tdParam("pcurrency_id", 2)}, "inv_edit"},
        {"INSERT_CASHIER_INTO_TEMP",
         false,
         {tdParam("TMP_ID", 1), tdParam("CASHIERID", 1)},
         "rent_billing_new"},
        {"invoice_copy", false, {tdParam("pinv_id", 8701)}, "inv_edit"},
        {"InvoiceDocument.write_leaseplan_invoices", true, {QStringLiteral("8701"), 1}, "inv_info"},
        {"send_invoice_to_qdl", false, {tdParam("pid", 8701)}, "inv_edit"},
        {"SYNC_INVOICE", false, {tdParam("pID", 8701)}, "first support level"},
        {"pkg_cash_document.sync_cash_document",
         false,
         {tdParam("pguID", QStringLiteral("BERFIN-CASH-35861"))},
         "penzt_lekerd"},
        {"pkg_customer_account.deposit_foly_tax",
         false,
         {tdParam("pinv_id", 8701), tdParam("pdeposit", 100)},
         "inv_edit"},
        {"invoice_document.insert_inv_item_group_credit",
         true,
         {QJsonObject{{QStringLiteral("pheadid"), 1}}},
         "inv_edit"},
        {"pkg_cash_document.CASHMACHINE_CLOSE_SUM",
         false,
         {tdParam("pDO_CLOSE", QStringLiteral("y"))},
         "penzt_felvitel"},
        {"pkg_currency_stock.insert_currency_stock",
         false,
         {tdParam("pcash_desk_guid", desk), tdParam("pin_out_flag", 1),
          tdParam("pdeviza_iso_code", QStringLiteral("EUR")), tdParam("pcurr_value", 10),
          tdParam("pvalue", 4000), tdParam("prate", 400)},
         "penzt_torzs_karb"},
        {"pkg_currency_stock.open_currency_stock",
         false,
         {tdParam("pbank_accuont_guid", QStringLiteral("{B}")),
          tdParam("pdeviza_iso_code", QStringLiteral("EUR"))},
         "bank_torzs_karb"},
        {"cz_eet_interface.send_to_eet", true, {QStringLiteral("BERFIN-CASH-35861")}, "penzt_felvitel"},
        {"invoice_document.invoice_bank_t",
         true,
         {QJsonObject{{QStringLiteral("pinv"), 8701}}},
         "penzt_felvitel"},
        {"pkg_cash_document.update_cash_reg_data",
         false,
         {tdParam("pguid", QStringLiteral("BERFIN-CASH-35861")),
          tdParam("pCASH_MACHINE_NUM", QStringLiteral("R1"))},
         "penzt_felvitel"},
        {"update_invoice_comments",
         false,
         {tdParam("pID", 1), tdParam("pVALUE", QStringLiteral("Jog"))},
         "inv_edit"},
        {"Qexchange.set_email_validation_subject",
         true,
         {QStringLiteral("Jogpróba"), QStringLiteral("HU")},
         "system_params"},
        {"UPDATE_INERNAL_VOUCHER", false, {tdParam("pvouid", 1)}, "intv_edit"},
        {"INTERNAL_VOUCHER_STORNO", false, {tdParam("pvouid", 1)}, "intv_storno"},
        {"ADDCHANGESSEND",
         false,
         {tdParam("pDATATYPE", QStringLiteral("INTV")), tdParam("pDATASTR", QStringLiteral("1"))},
         "send_elabe"},
        {"IMPORT_EXTERNAL_INVOICE", false, {tdParam("pid", 1)}, "nav_online_inv_query"},
        // Finance: the bank statement's resend.
        {"pkg_bank_document.SYNC_BANK_document",
         false,
         {tdParam("pguID", QStringLiteral("{B}"))},
         "bank_lekerd"},
        // Translation: kissa translates no language.
        {"write_params_name_lektor",
         false,
         {tdParam("ptable", QStringLiteral("ARTGROUP")), tdParam("plang", 2),
          tdParam("pdescription", QStringLiteral("Jog"))},
         "corrix_right"},
        {"PARAMS_NAME_RENDER",
         false,
         {tdParam("pSOURCE_LANGUAGE_ID", 1), tdParam("pTARGET_LANGUAGE_ID", 2)},
         "corrix_right"},
    };
    // These are tried as nagyb because the rights they ask belong to accounting. Kissa would not
    // do for all of them: in the other test she clears the results with EREDMENY_TMP_CLEAR and
    // succeeds.
    const TdCall nagybCalls[] = {
        {"invoice_document.add_document_to_nav_online_invoice_queue_if_verified",
         true,
         {QJsonObject{{QStringLiteral("inv_id"), 8701}}},
         "konyvfunc_szla_kontirozhat"},
        {"pkg_comp_misc_document.SYNC_misc_document",
         false,
         {tdParam("pguID", QStringLiteral("{M}"))},
         "account_mod_customer"},
        {"EREDMENY_TMP_CLEAR",
         false,
         {tdParam("PSCREEN", QStringLiteral("S1")), tdParam("PFEJ_ID", QStringLiteral("34001"))},
         "konyvfunc_all_rip_fut"},
        {"SET_BM98_OSSZEG",
         false,
         {tdParam("PSCREEN", QStringLiteral("S1")), tdParam("PID", 34005), tdParam("POSSZEG", 1)},
         "konyvfunc_all_rip_fut"},
        {"BM98FEJ_MASOLAS_TORL",
         false,
         {tdParam("BM98FEJ_ID", QStringLiteral("34001"))},
         "konyvfunc_all_rip_edit"},
        {"MotorligaInterface.send_ledger", true, {QStringLiteral("1")}, "konyvfunc_szla_kontirozhat"},
        {"MotorligaInterface.file_write",
         true,
         {QStringLiteral("/tmp/x.xml"), QStringLiteral("1"), QStringLiteral("x")},
         "konyvfunc_szla_kontirozhat"},
        {"accounting.vat_compare", true, {QStringLiteral("1")}, "konyvfunc_szla_kontirozhat"},
        {"vat_interface_65.generate_xml", true, {QJsonObject()}, "konyvfunc_afalista_fut"},
    };
    // Taken after the rights are withdrawn and both users are logged in, and before the first
    // call, so the comparison at the end covers the calls and not the preparation.
    const std::string before = checksum();
    for (const TdCall &c : kissaCalls)
        tdExpectRefused(*kissa, "kissa", c);
    for (const TdCall &c : nagybCalls)
        tdExpectRefused(*nagyb, "nagyb", c);
    // The importer portal's orders are for an account with the parts flag.
    ASSERT_TRUE(errorMessage(admin->seedSql(QStringLiteral(
                                 "update yrc_account set yrc_buyer_order = null where usr_id = 1")))
                    .isEmpty());
    // The administrator is refused here too, because the portal flag on his account was set to
    // null just above. That update touches yrc_account, which is not in tdTables, so it may stand
    // between the two checksums. The call is a method and its seven values go by position.
    tdExpectRefused(*admin, "admin without the portal's parts flag",
                    {"connectclient.YRCWriteMoveTempHead",
                     true,
                     {0, 0, 0, 0, QStringLiteral("JOG-1"), 1, QString()},
                     "yrc_buyer_order"});
    // One comparison covers the calls of all three users. When it fails it does not say which call
    // wrote; the refusals reported above it are the place to look first.
    EXPECT_EQ(checksum(), before);
}

// The demo users whose job it is still make the calls: the administrator permits a buyer
// order and, as first-level support, sends an invoice to the books again; the cashier
// records a currency desk's opening batch and counts a cash document's print; the
// accountant clears her report's results; a print of a cash document without the
// register's numbers is counted for any reader.
TEST_F(TradeDoorsTest, TheUserWhoseJobItIsGoesThrough)
{
    // No right is withdrawn in this test, so kissa has here what the demo gives her. The
    // administrator is not logged in again, as SetUp has done it.
    auto vargae = login(QStringLiteral("vargae"));
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(vargae && kissa);
    // The first value of the first row, empty when there is none.
    const auto scalar = [this](const QString &sql) {
        // Reads through the administrator, whatever user made the call being checked, so a missing
        // read right of that user cannot spoil the result.
        const QJsonObject reply = admin->query(sql);
        // Each step of the chain gives an empty object or array when its part is missing, and
        // at(0) past the end gives an undefined value. An error reply therefore ends as an empty
        // row and not as a crash.
        const QJsonArray row = reply.value(QStringLiteral("result"))
                                   .toObject()
                                   .value(QStringLiteral("rows"))
                                   .toArray()
                                   .at(0)
                                   .toArray();
        // A fatal assertion cannot stand in a function that returns a value, so this one only
        // records the failure. The lambda then returns an empty string, which the comparisons
        // below also reject.
        EXPECT_FALSE(row.isEmpty()) << sql.toStdString() << ": " << errorMessage(reply).toStdString();
        // Goes through QVariant because toString() on a numeric QJsonValue gives an empty string.
        // The number 20 becomes the text "20", which is why the expected values below are strings.
        return row.at(0).toVariant().toString();
    };
    // The client is a plain pointer; the unique_ptrs in the fixture and at the top of the test own
    // the clients and outlive the table. The refusal text is empty in these cases.
    const struct
    {
        RpcTestClient *client;
        const char *user;
        TdCall call;
    } cases[] = {
        {admin.get(), "admin", {"PERMIT_BUYER_ORDER", false, {tdParam("pid", 101)}, ""}},
        {admin.get(), "admin", {"SYNC_INVOICE", false, {tdParam("pID", 8701)}, ""}},
        {admin.get(),
         "admin",
         {"Qexchange.set_email_validation_subject",
          true,
          {QStringLiteral("Jogpróba"), QStringLiteral("HU")},
          ""}},
        {vargae.get(),
         "vargae",
         {"pkg_currency_stock.insert_currency_stock",
          false,
          {tdParam("pcash_desk_guid", QStringLiteral("{7C1A0003-0000-4000-8000-000000000003}")),
           tdParam("pin_out_flag", 1), tdParam("pdeviza_iso_code", QStringLiteral("EUR")),
           tdParam("pmove_date", QStringLiteral("2024-03-01 00:00:00")), tdParam("pcurr_value", 10),
           tdParam("pvalue", 4000), tdParam("prate", 400)},
          ""}},
        {vargae.get(),
         "vargae",
         {"pkg_cash_document.update_cash_reg_data",
          false,
          {tdParam("pguid", QStringLiteral("BERFIN-CASH-35861")),
           tdParam("pCASH_MACHINE_NUM", QStringLiteral("R1"))},
          ""}},
        {kissa.get(),
         "kissa",
         {"EREDMENY_TMP_CLEAR",
          false,
          {tdParam("PSCREEN", QStringLiteral("S1")), tdParam("PFEJ_ID", QStringLiteral("34001"))},
          ""}},
        {kissa.get(),
         "kissa",
         {"pkg_cash_document.update_cash_reg_data",
          false,
          {tdParam("pguid", QStringLiteral("BERFIN-CASH-35861"))},
          ""}},
    };
    // The count is read before the calls because the check at the end is relative to it. A
    // document never printed may hold null, which nvl turns into 0.
    const QString printsBefore = scalar(QStringLiteral(
        "select nvl(print_count, 0) from cash_doc_cache where document_guid = 'BERFIN-CASH-35861'"));
    const std::string before = checksum();
    for (const auto &c : cases) {
        // A reply with an error is reported and the loop goes on, so the calls after it are still
        // tried. The database checks below then show what the remaining calls did.
        const QJsonObject reply = tdRun(*c.client, c.call);
        EXPECT_TRUE(errorMessage(reply).isEmpty())
            << c.user << " " << c.call.name << ": " << errorMessage(reply).toStdString();
    }
    // Shows only that some watched table changed, and so that the checksum does react to writes,
    // which the test of the refusals relies on. The queries below name the changes themselves.
    EXPECT_NE(checksum(), before);
    // Order 101 is the one the administrator permitted in the first case; state 20 is the state
    // expected of it afterwards.
    EXPECT_EQ(
        scalar(QStringLiteral("select order_state_id from buyer_order_head where buyer_order_head_id = 101")),
        QStringLiteral("20"));
    // The amount of 10 comes from vargae's call. A count of 1 shows that the batch was stored, and
    // stored once.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from currency_stock where cash_desk_guid = "
                                    "'{7C1A0003-0000-4000-8000-000000000003}' and curr_value = 10")),
              QStringLiteral("1"));
    // Two cases count a print of this document: vargae's, which sends a register number, and
    // kissa's, which sends none. Starting from 0 the count must be 2; a further case on the same
    // document would raise the figure added here.
    EXPECT_EQ(scalar(QStringLiteral(
                  "select print_count from cash_doc_cache where document_guid = 'BERFIN-CASH-35861'")),
              QString::number(printsBefore.toInt() + 2));
}

} // namespace
