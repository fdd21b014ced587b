// The doors of the makers' and importer's interfaces, the data exchange and the shell's
// background calls on the demo as scripts/run makes it, tried as its users over the real
// transport: a user without the right the calling window's area asks is refused before
// anything is written, naming the right; the demo user whose job it is goes through.

#include "servertest.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

// Walks error, dict and code in turn. A missing or differently typed step yields an empty object
// and finally 0, so a successful reply gives 0, and so does an error that carries no numeric code.
// A result of 0 therefore doesn't prove success, which is why the tests of successful calls look
// at the error message instead.
int idErrorCode(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("error"))
        .toObject()
        .value(QStringLiteral("dict"))
        .toObject()
        .value(QStringLiteral("code"))
        .toInt();
}

// Picks the declared type of a procedure's parameter from the JSON value: 100 for paosszeg goes as
// NUMBER, "JOG-1" for pWIPNO as CHAR. Anything that isn't a number, a bool or a null included,
// would also go as CHAR, so a parameter of another type needs its own call of
// RpcTestClient::param.
QJsonObject idParam(const char *name, const QJsonValue &value)
{
    return RpcTestClient::param(QString::fromLatin1(name),
                                value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"), value);
}

// The server is an ordinary member, so each test starts its own and the writes that go through in
// one test don't pass through the server another test is using. The clients are locals of the test
// body and are destroyed before it.
class InterfaceDoorsTest : public ::testing::Test
{
protected:
    // Must run before any login, since login asks the server for its port.
    void SetUp() override { server.start(DemoAsRunMakesIt()); }
    // Gives each user a client of their own, so one table of cases can mix callers. Returns null
    // when the login is refused; the tests assert on the pointers before they take raw ones from
    // them.
    std::unique_ptr<RpcTestClient> login(const QString &user)
    {
        auto client = std::make_unique<RpcTestClient>(server.port());
        if (!client->login(user, DemoRunPassword()))
            return nullptr;
        return client;
    }
    // One checksum over the whole list below, taken from the database file and not through a
    // client's call. Equal values before and after mean that none of the listed tables changed; a
    // table missing from the list goes unnoticed, so a new refused call needs its table added
    // there.
    std::string touched() const { return TablesChecksum(server.databaseFile(), tables).toStdString(); }

    // Every table one of the calls below writes.
    const QStringList tables{
        QStringLiteral("intrastat_head"),    QStringLiteral("intrastat_item"),   QStringLiteral("exchange_text"),
        QStringLiteral("ford_xfi_queue"),    QStringLiteral("ext_scanned_inv_setting"),
        QStringLiteral("ext_scanned_invoice"), QStringLiteral("gwe_repairs_temp"), QStringLiteral("vistaotd_nobcm"),
        QStringLiteral("edi_version"),       QStringLiteral("ncar_print_hist"),  QStringLiteral("move_temp_head"),
        QStringLiteral("group_supplier_invoice_take"), QStringLiteral("yrc_sf_log"), QStringLiteral("yrc_news"),
        QStringLiteral("xentry_conflict"),   QStringLiteral("volvo_import_log"), QStringLiteral("kompakt_zoll_log"),
        QStringLiteral("car"),               QStringLiteral("ecoc_import_log"),  QStringLiteral("ceip_export_queue"),
        QStringLiteral("hyundai_siebel_crm"), QStringLiteral("kompenzacio")};
    ReferenceServer server;
};

// Each family's writes as their windows send them, by a demo user whose job they are not:
// the service advisor (no accounting, export, maker-import or vehicle right) and, for the
// work order's calls, the cashier.
TEST_F(InterfaceDoorsTest, TheWritesAskTheRightOfTheirWindowsArea)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    auto vargae = login(QStringLiteral("vargae"));
    // Has to stop the test here: the cases below hold the raw pointers and would call through
    // null.
    ASSERT_TRUE(nagyb && vargae);
    // Taken after both logins and before the first refused call, so whatever a login may write
    // doesn't count as a change.
    const std::string before = touched();
    const QJsonObject head{{QStringLiteral("pPERIOD_FROM"), QStringLiteral("2026-12-01")},
                           {QStringLiteral("pPERIOD_TO"), QStringLiteral("2026-12-31")},
                           {QStringLiteral("pREPORTING_UNIT"), QStringLiteral("CZ12345678")}};
    // The braces around params build the argument list: {} sends no argument at all,
    // {QJsonObject()} sends one empty object, and {head} sends one object with the three fields
    // above.
    const struct
    {
        // Borrowed from the unique_ptrs above, which live until the test ends.
        RpcTestClient *caller;
        const char *method;
        QJsonArray params;
        const char *right;
    } methods[] = {
        {nagyb.get(), "IntrastatCZInterface.write_intra_head", {head}, "konyvfunc_afalista_fut"},
        {nagyb.get(), "IntrastatCZInterface.del_intra_item", {1}, "konyvfunc_afalista_fut"},
        {nagyb.get(), "Qexchange.set_email_validation_subject", {QStringLiteral("Jogpróba"), QStringLiteral("HU")},
         "system_params"},
        {nagyb.get(), "Qexchange.set_invoice_notification_in_email_firm_template", {QStringLiteral("Jogpróba"), QStringLiteral("HU")},
         "system_params"},
        {nagyb.get(), "ford_xfi_interface.update_xfi_queue",
         {QJsonObject{{QStringLiteral("pid"), 40622}, {QStringLiteral("blocked"), QString()}}}, "ford_xfi_queue_manager"},
        {nagyb.get(), "ford_xfi_interface.process_ford_xfi_queue", {}, "ford_xfi_queue_manager"},
        {nagyb.get(), "RodiviDOVAVuraviziv.delete_export_queue", {QStringLiteral("ceip-41970"), QStringLiteral("D")},
         "exporting"},
        {nagyb.get(), "RodiviDOVAVuraviziv.execute", {}, "exporting"},
        {nagyb.get(), "psa_neteqc_interface.execute", {QJsonObject()}, "exporting"},
        {nagyb.get(), "MercedesMraInterface.export", {QJsonObject()}, "exporting"},
        {nagyb.get(), "connectclient.sfLogResend", {QJsonObject{{QStringLiteral("pid"), 1}}}, "exporting"},
        {nagyb.get(), "kompakt_zoll.send_customer", {}, "kompakt_zoll_exp"},
        {nagyb.get(), "kompakt_zoll.send_storemoves", {1}, "kompakt_zoll_exp"},
        {nagyb.get(), "connectclient.ext_scanned_inv_set_del", {QJsonObject{{QStringLiteral("pid"), 37801}}},
         "konyvfunc_kontirozasok_edit"},
        {nagyb.get(), "ZSyncInterface.sync_data", {}, "sync_select"},
        {nagyb.get(), "InvoiceDocument.insert_move_tmp", {QJsonObject{{QStringLiteral("supply_voucher"), QStringLiteral("JOG-1")}}},
         "MOVETYPE_besz"},
        {nagyb.get(), "VehicleInterface.import_update_from_excel",
         {QJsonObject{{QStringLiteral("field"), QStringLiteral("plate")},
                      {QStringLiteral("vin"), QStringLiteral("WF0XXXGCDX1234567")},
                      {QStringLiteral("value"), QStringLiteral("JOG-123")}}},
         "car_edit"},
        {nagyb.get(), "hyundai_siebel_crm_interface.set_pdp",
         {QJsonObject{{QStringLiteral("record_id"), 1}, {QStringLiteral("wkf_id"), 1}, {QStringLiteral("pdp"), QStringLiteral("Y")}}},
         "edifact_importing"},
        {nagyb.get(), "initial_imports.exec_import_customer", {QStringLiteral("tmp/partnerek.csv")},
         "export_import_format_edit"},
        {nagyb.get(), "connectclient.eCOC_import", {QStringLiteral("tmp/coc.xml")}, "ncar_func_edit"},
        {vargae.get(), "MercedesXentryDmsInterface.resolve_item_conflict", {QJsonObject{{QStringLiteral("item_id"), 501}}},
         "workform_edit"},
        {vargae.get(), "esbol.createreportrecord", {QStringLiteral("1")}, "ucar_func_edit"},
    };
    // The checks in this loop are EXPECTs, so one door that lets a call in doesn't hide the
    // results of the others; the method's name in the message tells which it was.
    for (const auto &m : methods) {
        const QJsonObject reply = m.caller->call(QString::fromLatin1(m.method), m.params);
        // The exact code matters: a call that failed for another reason, such as an argument it
        // can't use, would also return an error but wouldn't show that the right was asked.
        EXPECT_EQ(idErrorCode(reply), -20403) << m.method << ": " << errorMessage(reply).toStdString();
        // The code is the same for all the refusals, so only the text shows that the proper right
        // was asked: del_intra_item, for one, has to name konyvfunc_afalista_fut.
        EXPECT_TRUE(RefusalNamesRight(errorMessage(reply), QLatin1String(m.right))) << m.method << ": "
                                                                          << errorMessage(reply).toStdString();
    }
    // Database procedures take typed, named parameters and go through the client's procedure()
    // instead of call(). There is no caller column because all of them are sent by nagyb.
    const struct
    {
        const char *procedure;
        QJsonArray params;
        const char *right;
    } procedures[] = {
        {"INSERT_GWE_REPAIRS_TEMP", {idParam("pWIPNO", QStringLiteral("JOG-1"))}, "GWE"},
        {"INSERT_VISTAOTD_NOBCM", {idParam("pORDER_NO", QStringLiteral("JOG-1"))}, "VISTA_importing"},
        {"insert_edi_version", {idParam("pversion", QStringLiteral("JOG"))}, "edifact_importing"},
        {"WRITE_PRINT_HIST_NCAR", {idParam("pbasic_data_id", 1)}, "ncar_func_view"},
        {"insert_volvo_import_log", {idParam("pfile_name", QStringLiteral("jog.txt"))}, "edifact_importing"},
        {"FSA_PCK.FSA_CLEAR_REQUEST", {}, "srv_func_ford_fsa"},
        {"KOMPENZAL_EXC",
         {idParam("pbiz_szam", QStringLiteral("KSZ-2024/000042")), idParam("pinv_tip", QStringLiteral("S")),
          idParam("paosszeg", 100)},
         "comp_letter_edit"},
    };
    for (const auto &c : procedures) {
        const QJsonObject reply = nagyb->procedure(QString::fromLatin1(c.procedure), c.params);
        EXPECT_EQ(idErrorCode(reply), -20403) << c.procedure << ": " << errorMessage(reply).toStdString();
        EXPECT_TRUE(RefusalNamesRight(errorMessage(reply), QLatin1String(c.right))) << c.procedure << ": "
                                                                          << errorMessage(reply).toStdString();
    }
    // The importer connection's calls need the caller's own importer account, which the
    // service advisor has none of.
    const QJsonObject news = nagyb->call(QStringLiteral("connectclient.InsertNewsDatas"),
                                         {QJsonObject{{QStringLiteral("title"), QStringLiteral("Jogpróba")}}});
    // Here any nonzero code will do, as the refusal concerns an account and not a right; the next
    // check on the text pins down the reason.
    EXPECT_NE(idErrorCode(news), 0);
    EXPECT_TRUE(errorMessage(news).contains(QStringLiteral("importőri portál fiókja"))) << errorMessage(news).toStdString();
    // A single comparison covers both loops and the news call. If it fails, it doesn't tell which
    // call wrote, so narrow it down by taking touched() after each call.
    EXPECT_EQ(touched(), before);
}

// The same writes by the demo users whose job they are: the accounting's statement by the
// user who runs the VAT list, the exchange texts and the makers' queues by the
// administrator, the supplier's booking setting by the accountant, the supplier invoice's
// receipt by the goods-in clerk and the diagnosis system's conflict by the service advisor.
TEST_F(InterfaceDoorsTest, TheUsersWhoseJobItIsGoThrough)
{
    auto admin = login(QStringLiteral("admin"));
    auto kissa = login(QStringLiteral("kissa"));
    auto nagyb = login(QStringLiteral("nagyb"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(admin && kissa && nagyb && vargae);
    const QJsonObject head{{QStringLiteral("pPERIOD_FROM"), QStringLiteral("2026-12-01")},
                           {QStringLiteral("pPERIOD_TO"), QStringLiteral("2026-12-31")},
                           {QStringLiteral("pREPORTING_UNIT"), QStringLiteral("CZ12345678")}};
    // The calls carry the same arguments as in the refusal test, with only the caller changed:
    // insert_move_tmp with JOG-1 is refused to nagyb and goes through for vargae, while
    // resolve_item_conflict for item 501 is the other way round. That ties the refusals to the
    // user and not to the data sent.
    const struct
    {
        RpcTestClient *caller;
        const char *method;
        QJsonArray params;
        const char *table;
    } cases[] = {
        {kissa.get(), "IntrastatCZInterface.write_intra_head", {head}, "intrastat_head"},
        {admin.get(), "Qexchange.set_email_validation_subject", {QStringLiteral("Jogpróba"), QStringLiteral("HU")},
         "exchange_text"},
        {admin.get(), "ford_xfi_interface.update_xfi_queue",
         {QJsonObject{{QStringLiteral("pid"), 40622}, {QStringLiteral("blocked"), QString()}}}, "ford_xfi_queue"},
        {admin.get(), "RodiviDOVAVuraviziv.delete_export_queue", {QStringLiteral("ceip-41970"), QStringLiteral("D")},
         "ceip_export_queue"},
        {kissa.get(), "connectclient.ext_scanned_inv_set_del", {QJsonObject{{QStringLiteral("pid"), 37801}}},
         "ext_scanned_inv_setting"},
        {vargae.get(), "InvoiceDocument.insert_move_tmp",
         {QJsonObject{{QStringLiteral("supply_voucher"), QStringLiteral("JOG-1")}}}, "move_temp_head"},
        {nagyb.get(), "MercedesXentryDmsInterface.resolve_item_conflict", {QJsonObject{{QStringLiteral("item_id"), 501}}},
         "xentry_conflict"},
    };
    for (const auto &c : cases) {
        const QStringList table{QString::fromLatin1(c.table)};
        // Taken anew for each case and over its one table, so neither an earlier case's write nor
        // a change in another table can pass for this call's effect.
        const QByteArray before = TablesChecksum(server.databaseFile(), table);
        const QJsonObject reply = c.caller->call(QString::fromLatin1(c.method), c.params);
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << c.method << ": " << errorMessage(reply).toStdString();
        // A reply without an error isn't enough; the call must also change its table. The demo
        // data therefore has to hold something for it to change, such as the queue row with pid
        // 40622.
        EXPECT_NE(TablesChecksum(server.databaseFile(), table), before) << c.method;
    }
    // Stands outside the table of cases because only the absence of an error is checked, with no
    // table compared. The same call is refused to nagyb above for want of kompakt_zoll_exp.
    const QString kompakt = errorMessage(admin->call(QStringLiteral("kompakt_zoll.send_customer")));
    EXPECT_TRUE(kompakt.isEmpty()) << kompakt.toStdString();
}

} // namespace
