// Procedures, SQL functions and lists of the reference server read as their callers read
// them: a temporary voucher keeps its number when it loses a line and loses its text
// lines with its head, a used vehicle whose contract is deleted is free again, a
// negotiation's history names it, a new roster entry answers its key, a worker belongs to
// the sites its register links, a make is tested against the make asked for, the origins
// are the jobs' origins, the incoming invoice receives its goods, the session's VAT
// decimals are the home currency's, NLS_UPPER cases as its sort says and the demo's
// companies carry the letter the partner windows read. Each case seeds its own rows.

#include "servertest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

using namespace qiro::test;

namespace {

QJsonObject prParam(const char *name, const QJsonValue &value)
{
    return RpcTestClient::param(QString::fromLatin1(name),
                                value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"), value);
}

class ProcedureRules : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new ReferenceServer;
        server->start();
        client = new RpcTestClient(server->port());
        ASSERT_TRUE(client->login());
    }
    static void TearDownTestSuite()
    {
        delete client;
        client = nullptr;
        delete server;
        server = nullptr;
    }

    static void seed(const QString &sql)
    {
        ASSERT_EQ(errorMessage(client->seedSql(sql)), QString()) << sql.toStdString();
    }
    // The rows of a query as compact JSON text.
    static QString rows(const QString &sql, const QJsonArray &params = QJsonArray())
    {
        const QJsonObject reply = client->query(sql, params);
        EXPECT_EQ(errorMessage(reply), QString()) << sql.toStdString();
        return QString::fromUtf8(
            QJsonDocument(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray())
                .toJson(QJsonDocument::Compact));
    }
    static QJsonObject call(const char *procedure, const QJsonArray &params)
    {
        const QJsonObject reply = client->procedure(QString::fromLatin1(procedure), params);
        EXPECT_EQ(errorMessage(reply), QString()) << procedure;
        return reply.value(QStringLiteral("result")).toObject();
    }

    static ReferenceServer *server;
    static RpcTestClient *client;
};

// Runs its action when it goes out of scope.
struct OnExit
{
    std::function<void()> action;
    ~OnExit() { action(); }
};

ReferenceServer *ProcedureRules::server = nullptr;
RpcTestClient *ProcedureRules::client = nullptr;

TEST_F(ProcedureRules, TemporaryVouchersKeepTheirNumberAndLoseTheirTextLinesWithTheirHead)
{
    for (const qint64 head : {122001, 122002}) {
        seed(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, prefix_serial, "
                            "site_id) values (%1, 1, 'BEV', 2026, 17, 1)")
                 .arg(head));
        for (int line = 1; line <= 2; ++line)
            seed(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                                "quantity) values (%1, %2, 1, %3, 1, 1)")
                     .arg(head * 10 + line)
                     .arg(head)
                     .arg(line));
        seed(QStringLiteral("insert into move_temp_memo (move_temp_memo_id, temp_id, memo_type, memo) values (%1, %1, "
                            "'TYRE', 'Téli garnitúra')")
                 .arg(head));
    }

    // A line leaves the voucher; the head keeps its serial, asked to update its number or not.
    for (const QJsonValue &update : {QJsonValue(QStringLiteral("y")), QJsonValue()}) {
        const qint64 line = update.isNull() ? 1220012 : 1220011;
        SCOPED_TRACE(line);
        const QJsonObject out =
            call("delete_move_temp_item", {prParam("ptemp_id", line), prParam("update_head_voucher_number", update)});
        EXPECT_EQ(out.value(QStringLiteral("result")).toString(), QStringLiteral("y"));
        EXPECT_EQ(rows(QStringLiteral("select count(*) from move_temp_item where temp_id = %1").arg(line)),
                  QStringLiteral("[[0]]"));
        EXPECT_EQ(rows(QStringLiteral("select prefix_serial from move_temp_head where temp_head_id = 122001")),
                  QStringLiteral("[[17]]"));
    }

    // The whole voucher goes with its text lines; the other voucher keeps its own.
    call("DELETEMOVETEMP", {prParam("tempid", 122001), prParam("pcommit", QStringLiteral("y"))});
    EXPECT_EQ(rows(QStringLiteral("select (select count(*) from move_temp_head where temp_head_id = 122001), "
                                  "(select count(*) from move_temp_memo where temp_id = 122001), (select count(*) "
                                  "from move_temp_memo where temp_id = 122002) from dual")),
              QStringLiteral("[[0,0,1]]"));
}

TEST_F(ProcedureRules, AUsedVehicleWhoseContractIsDeletedIsFreeAgain)
{
    seed(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                        "customer_status, customer_id, contract_number, new_used_flag) values (122101, 'PR-UCAR-1', "
                        "'HV-122101', 3, 101, 'SZ-122101', 'U')"));
    call("DELETE_UCAR_CONTRACT", {prParam("pBASIC_DATA_ID", QStringLiteral("PR-UCAR-1")),
                                  prParam("ptransaction_user_name", QStringLiteral("admin")),
                                  prParam("pDELETE_CUS", QJsonValue())});
    EXPECT_EQ(rows(QStringLiteral("select customer_status, contract_number, customer_id from vehicle_order where "
                                  "vehicle_order_id = 122101")),
              QStringLiteral("[[1,null,101]]"));
}

TEST_F(ProcedureRules, ANegotiationsHistoryVersionNamesItsNegotiation)
{
    seed(QStringLiteral("insert into vhc_negotiation (id, guid, state_id, status_id, site_id, serial_number) values "
                        "(122201, 'PR-NEG-GUID-1', 1, 1, 1, 'TN-122201')"));
    call("pkg_vhc_negotiation.insert_vhc_negotiation_hist", {prParam("pID", 122201)});
    EXPECT_EQ(rows(QStringLiteral("select vhc_negotiation_guid, guid, serial_number from vhc_negotiation_hist where "
                                  "negotiation_id = 122201")),
              QStringLiteral("[[\"PR-NEG-GUID-1\",\"PR-NEG-GUID-1\",\"TN-122201\"]]"));
}

TEST_F(ProcedureRules, ANewRosterEntryAnswersItsKey)
{
    const QJsonObject out = call(
        "INSERT_WORKER_SCHEDULE",
        {prParam("pjob_id", QJsonValue()), prParam("pcus_link_id", 2), prParam("pdesc", QStringLiteral("PR-122301")),
         prParam("pmemo", QJsonValue()), prParam("pw_start", QStringLiteral("2026-12-22 08:00:00")),
         prParam("pw_end", QStringLiteral("2026-12-22 09:00:00")), prParam("ptype_id", QJsonValue()),
         prParam("pcommit", QStringLiteral("y")), prParam("sender", QString())});
    const QString key = out.value(QStringLiteral("pguid")).toVariant().toString();
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select description from worker_schedule where wschd_id = :k"),
                   {prParam("k", key)}),
              QStringLiteral("[[\"PR-122301\"]]"));
}

TEST_F(ProcedureRules, WorkersAndMakesAreTestedAgainstWhatTheyAreAsked)
{
    // A worker linked to site 2 alone; worker 1 shares his key with a user of both sites
    // but is linked to none.
    seed(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name) values (122401, 1, 'Próba Dolgozó')"));
    seed(QStringLiteral("insert into cus_link_site (cus_link_id, site_id) values (122401, 2)"));
    const struct
    {
        const char *sql, *rows;
    } cases[] = {
        {"select is_cus_link_site(122401, 2) from dual", "[[1]]"},
        {"select is_cus_link_site(122401, 1) from dual", "[[null]]"},
        {"select is_cus_link_site(1, 1) from dual", "[[null]]"},
        // Makes 1 and 2 are sold, 3 is not.
        {"select is_brand_brand(2, 2) from dual", "[[\"Y\"]]"},
        {"select is_brand_brand(1, 2) from dual", "[[null]]"},
        {"select is_brand_brand(1, null) from dual", "[[\"Y\"]]"},
        {"select is_brand_brand(3, null) from dual", "[[null]]"},
        {"select is_brand_brand(1) from dual", "[[\"Y\"]]"},
        {"select count(*) from dual where is_brand_brand(2, 1) is not null or is_brand_brand(2, 2) is not "
         "null",
         "[[1]]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(rows(QString::fromUtf8(c.sql)), QString::fromUtf8(c.rows));
    }
}

TEST_F(ProcedureRules, UpperAndLowerCaseEveryLetterAndNothingElse)
{
    const QString longText = QStringLiteral("konyvfunc_fkvkiv_fut ").repeated(10);
    const struct
    {
        QString sql, rows;
    } cases[] = {
        {QStringLiteral("select upper('konyvfunc_fkvkiv_fut 09') from dual"), QStringLiteral("[[\"KONYVFUNC_FKVKIV_FUT 09\"]]")},
        {QStringLiteral("select lower('KONYVFUNC_FKVKIV_FUT 09') from dual"), QStringLiteral("[[\"konyvfunc_fkvkiv_fut 09\"]]")},
        // The neighbours of the letters in the code table stay as they are.
        {QStringLiteral("select upper('@[`{azAZ') || lower('@[`{azAZ') from dual"), QStringLiteral("[[\"@[`{AZAZ@[`{azaz\"]]")},
        {QStringLiteral("select upper('árvíztűrő Tükörfúrógép') from dual"), QStringLiteral("[[\"ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP\"]]")},
        {QStringLiteral("select lower('ÁRVÍZTŰRŐ Tükörfúrógép') from dual"), QStringLiteral("[[\"árvíztűrő tükörfúrógép\"]]")},
        {QStringLiteral("select upper(12.5), lower(null), upper('') from dual"), QStringLiteral("[[\"12.5\",null,null]]")},
        {QStringLiteral("select upper('%1') from dual").arg(longText), QStringLiteral("[[\"%1\"]]").arg(longText.toUpper())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(rows(c.sql), c.rows);
    }
}

TEST_F(ProcedureRules, NlsUpperAndLowerCaseAsTheirSortSays)
{
    const struct
    {
        const char *sql, *rows;
    } cases[] = {
        {"select nls_upper('árvíztűrő tükörfúrógép') from dual", "[[\"ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP\"]]"},
        {"select nls_upper('őzike', 'nls_sort = HUNGARIAN') from dual", "[[\"ŐZIKE\"]]"},
        {"select nls_upper('ŐZ ÉS Ű', 'NLS_SORT=hungarian_ci') from dual", "[[\"ŐZ ÉS Ű\"]]"},
        {"select nls_lower('ÁRVÍZTŰRŐ', 'nls_sort = HUNGARIAN') from dual", "[[\"árvíztűrő\"]]"},
        // One letter for one, but the German sort writes ß as SS and the Turkish one
        // pairs i with the dotted capital.
        {"select nls_upper('straße') from dual", "[[\"STRAßE\"]]"},
        {"select nls_upper('straße', 'nls_sort = XGERMAN') from dual", "[[\"STRASSE\"]]"},
        {"select nls_upper('istanbul', 'nls_sort = XTURKISH') from dual", "[[\"İSTANBUL\"]]"},
        {"select nls_lower('ISTANBUL', 'nls_sort = TURKISH') from dual", "[[\"ıstanbul\"]]"},
        {"select nls_upper('istanbul', 'nls_sort = HUNGARIAN') from dual", "[[\"ISTANBUL\"]]"},
        // The client's search joins an empty sort name to the setting.
        {"select nls_upper('ékszer', 'nls_sort = ' || null) from dual", "[[\"ÉKSZER\"]]"},
        {"select nls_upper(null, 'nls_sort = HUNGARIAN') from dual", "[[null]]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(rows(QString::fromUtf8(c.sql)), QString::fromUtf8(c.rows));
    }
    EXPECT_NE(errorMessage(client->query(QStringLiteral("select nls_upper('a', 'HUNGARIAN') from dual"))), QString());
}

TEST_F(ProcedureRules, TheOriginsAreTheJobsOriginsAndTheGivenOnesForAList)
{
    const auto names = [](const QJsonArray &params) {
        const QJsonObject reply = client->call(QStringLiteral("ClientSupportInterface.get_orign"), params);
        EXPECT_EQ(errorMessage(reply), QString());
        const QJsonObject set = reply.value(QStringLiteral("result")).toObject();
        QStringList columns;
        for (const QJsonValue &c : set.value(QStringLiteral("cols")).toArray())
            columns << c.toObject().value(QStringLiteral("name")).toString().toLower();
        const qsizetype id = columns.indexOf(QStringLiteral("orign_id"));
        const qsizetype name = columns.indexOf(QStringLiteral("orignname"));
        QStringList out;
        for (const QJsonValue &row : set.value(QStringLiteral("rows")).toArray())
            out << QStringLiteral("%1 %2").arg(row.toArray().at(id).toVariant().toString(),
                                               row.toArray().at(name).toString());
        return out;
    };
    const QStringList all = names({});
    EXPECT_EQ(all.size(), 6);
    EXPECT_TRUE(all.contains(QStringLiteral("3 Felvett munka"))) << all.join(u';').toStdString();
    EXPECT_EQ(names({QStringLiteral("1,4")}), (QStringList{QStringLiteral("1 Gyári menü"), QStringLiteral("4 Egyéb")}));
}

TEST_F(ProcedureRules, TheIncomingInvoicePrefixesReceiveTheirGoods)
{
    EXPECT_EQ(rows(QStringLiteral("select p.prefix_value, p.movetype_id, m.in_out from prefix p join movetype m on "
                                  "m.movetype_id = p.movetype_id where p.prefix_value in ('BSZ', 'BNY') order by 1")),
              QStringLiteral("[[\"BNY\",2,1],[\"BSZ\",2,1]]"));
}

TEST_F(ProcedureRules, TheSessionsVatDecimalsAreTheHomeCurrencys)
{
    const auto currency = [] {
        RpcTestClient startup(server->port());
        const QJsonObject init = startup.call(QStringLiteral("ClientSupportInterface.get_init_data"),
                                              {QJsonValue(), QJsonArray{"admin", "admin"}});
        return init.value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("default_currency_data"))
            .toObject();
    };
    // The home currency's VAT decimals go back as they were, however the case ends.
    const QString before = rows(QStringLiteral("select tax_dec from currency where currency_id = 1"));
    const int seeded = before.mid(2, before.size() - 4).toInt();
    const OnExit restore{[seeded] {
        client->seedSql(QStringLiteral("update currency set tax_dec = %1 where currency_id = 1").arg(seeded));
    }};
    for (const int decimals : {2, 1}) {
        SCOPED_TRACE(decimals);
        seed(QStringLiteral("update currency set tax_dec = %1 where currency_id = 1").arg(decimals));
        const QJsonObject data = currency();
        EXPECT_EQ(data.value(QStringLiteral("currency_tax_decimal")).toInt(-1), decimals);
        EXPECT_EQ(data.value(QStringLiteral("currency_decimal")).toInt(-1), 0);
    }
}

// The vehicle windows take a partner's company name by the card's letter 'T'.
TEST_F(ProcedureRules, TheDemoCompaniesCarryTheLetterThePartnerWindowsRead)
{
    EXPECT_EQ(rows(QStringLiteral("select count(*) from customer where cus_firm_flg in ('Y', 'y')")),
              QStringLiteral("[[0]]"));
    EXPECT_EQ(
        rows(QStringLiteral(
            "select decode(cus_firm_flg, 'T', cus_name, null) from customer where cus_code = 'P00002'")),
        QStringLiteral("[[\"Dunakanyar Flotta Kft.\"]]"));
}

} // namespace

// A new key comes from the table's sequence: a deleted row's key is never handed out
// again (a log line or a link that named the deleted row would name the new one), and a
// key written past the sequence by hand is stepped over. Shown on the part menus.
TEST_F(ProcedureRules, NewKeysNeverReuseADeletedRowsKeyNorTakeAHandWrittenOne)
{
    const auto insertHead = [](const QString &code) {
        return call("INSERT_ART_MENU_HEAD",
                    {prParam("PCODE", code), prParam("PDESCRIPTION", QStringLiteral("Szerviz csomag"))})
            .value(QStringLiteral("PART_MENU_HEAD_ID"))
            .toInteger();
    };
    const qint64 first = insertHead(QStringLiteral("KEYRULE1"));
    ASSERT_GT(first, 0);
    OnExit cleanUp{[] { seed(QStringLiteral("delete from art_menu_head where code like 'KEYRULE%'")); }};
    call("DELETE_ART_MENU_HEAD", {prParam("PART_MENU_HEAD_ID", first)});
    const qint64 second = insertHead(QStringLiteral("KEYRULE2"));
    EXPECT_GT(second, first);
    // A row written with the next key the sequence would give.
    seed(QStringLiteral("insert into art_menu_head (art_menu_head_id, name, code, description) values (%1, "
                        "'Kézi', 'KEYRULE3', 'Kézi')")
             .arg(second + 1));
    const qint64 third = insertHead(QStringLiteral("KEYRULE4"));
    EXPECT_GT(third, second + 1);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from art_menu_head where code like 'KEYRULE%'")),
              QStringLiteral("[[3]]"));
}
