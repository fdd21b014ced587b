// Every procedure and interface method a client can call, called with empty parameters by
// a logged-in user who holds no right: each that still changes stored rows either needs a
// right (the one its window checks before calling it) or stands in the list below with
// the reason any user may make it. A new write that checks nothing fails here until it
// is given its right or a reason.

#include "appserver.h"
#include "arearows.h"
#include "database.h"
#include "doorcheck.h"
#include "filestore.h"
#include "schemadatabase.h"
#include "testpaths.h"

#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>

using namespace qiro::server;

namespace {

struct RwAllowed
{
    const char *call;
    const char *why;
};

// Upper-case names, as the database keeps its procedures; methods as they are registered
// (compared without case).
const RwAllowed rwAllowed[] = {
    // Working rows that any user's window fills.
    {"GET_STOCK_SNAPSHOT_CRITERIA", "keeps the caller's own stock-snapshot criteria (a row per user)"},
    // The caller's own session.
    {"ClientSupportInterface.get_init_data", "records the caller's own login"},
    {"ServerManager.set_session_expires", "ends the caller's own login"},
    {"PartyInterface.getcustomercreditdebit_nowait", "starts the caller's own background query of a balance"},
    {"EvhcInterfaceGUI.tabletLoadFCJCodesFromECATById", "starts the caller's own catalogue load of the tablet dialog"},
    {"MercedesOneDocInterface.set_deeplink_request", "records the caller's request for a partner's document link"},
    // Devices and outside services whose answers are kept, asked by windows that any user opens.
    {"ekasa_fiskalpro.reprintLastDocument", "prints the register's last receipt again"},
    {"ekasa_portos.reprintDocument", "prints a receipt of the register again"},
    {"OWS.getconditioncodes", "refreshes the warranty system's condition codes, a code list every user reads"},
    {"OWS.getcustomerconcerncodes", "refreshes the warranty system's concern codes, a code list every user reads"},
    {"Qexchange.start_validate", "asks the exchange service to check a partner; the partner card checks no right"},
    {"Qexchange.upload_document", "hands an issued invoice to the exchange service; the window checks no right"},
    // Windows that check no function right: their menu rows ask for a brand, a flag or the
    // support level only, so the server has no right of theirs to check.
};

// Tables a call may write for any caller because they only record that it was called.
const RwAllowed rwLogTables[] = {
    {"nav_call_log", "each call of the online-invoice interface is logged, a refused one too"},
    {"ford_edifact_import_call", "each call of a manufacturer data import is logged, a refused one too"},
    {"qiro_sequences", "the key of such a log row"},
};

// The tables whose rows the server's connection changes (rolled-back changes too).
void rwTouched(void *out, int, const char *, const char *table, sqlite3_int64)
{
    static_cast<QSet<QString> *>(out)->insert(QString::fromUtf8(table).toLower());
}

// Counts the commits of the server's connection, read from a connection of its own: what
// a call wrote and then rolled back is not a change.
class RwCommitWatch
{
public:
    explicit RwCommitWatch(const QString &file)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << file.toStdString();
    }
    ~RwCommitWatch() { sqlite3_close(m_db); }
    RwCommitWatch(const RwCommitWatch &) = delete;
    RwCommitWatch &operator=(const RwCommitWatch &) = delete;

    qint64 version() const
    {
        sqlite3_stmt *st = nullptr;
        qint64 v = -1;
        if (sqlite3_prepare_v2(m_db, "pragma data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return v;
    }

private:
    sqlite3 *m_db = nullptr;
};

TEST(RightlessWrites, EachWriteOfAUserWithoutRightsNeedsARightOrHasAReason)
{
    ServerOptions options;
    options.schemaDir = qiro::test::ServerSchemaDir();
    QTemporaryDir dir;
    options.databaseFile = qiro::test::SchemaDatabaseCopy(dir, QDateTime());
    AppServer server(options);
    Database &db = server.database();

    // A user of site 1 with no right, no role and no support level.
    const qint64 user = nextKey(db, "users", "user_id");
    execute(db, QStringLiteral("insert into users (user_id, username, password_hash) values (:u, :n, 'x')"),
            {{"u", user}, {"n", QStringLiteral("jogtalan%1").arg(user)}});
    execute(db, QStringLiteral("insert into usr_site (user_id, site_id) values (:u, 1)"), {{"u", user}});
    ASSERT_FALSE(allRightsGranted(db, user));

    std::map<QString, QString> allowed; // upper-case name -> reason
    for (const RwAllowed &a : rwAllowed) {
        EXPECT_TRUE(allowed.emplace(QString::fromLatin1(a.call).toUpper(), QString::fromLatin1(a.why)).second)
            << a.call << " is listed twice";
        EXPECT_GT(qstrlen(a.why), 10u) << a.call << " needs its reason";
    }

    QSet<QString> logTables;
    for (const RwAllowed &t : rwLogTables)
        logTables.insert(QString::fromLatin1(t.call));
    QSet<QString> touched;
    sqlite3_update_hook(db.handle(), &rwTouched, &touched);
    RwCommitWatch watch(options.databaseFile);
    QStringList unguarded;
    QSet<QString> wrote;
    const auto measure = [&](const QString &name, const std::function<void()> &call) {
        const qint64 before = watch.version();
        touched.clear();
        QString error;
        try {
            call();
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what()).left(80);
        }
        // A commit that changed only log rows (a write to a table without rowids shows
        // no table here, and counts).
        if (watch.version() == before || (!touched.isEmpty() && (touched - logTables).isEmpty()))
            return;
        wrote.insert(name.toUpper());
        if (!allowed.count(name.toUpper()))
            unguarded << QStringLiteral("%1 [%2] (%3)")
                             .arg(name, QStringList(touched.begin(), touched.end()).join(QLatin1Char(' ')),
                                  error.isEmpty() ? QStringLiteral("no error") : error);
    };

    QSet<QString> known;
    for (const QString &name : db.procedureNames()) {
        known.insert(name.toUpper());
        // The test mode's own helpers are not reachable outside it.
        if (name.startsWith(QLatin1String("TEST_"), Qt::CaseInsensitive))
            continue;
        measure(name, [&] { db.executeProcedure(name, QJsonArray{}, user); });
    }
    for (const QString &name : server.methodNames()) {
        known.insert(name.toUpper());
        if (name.startsWith(QLatin1String("test."), Qt::CaseInsensitive))
            continue;
        // A session of its own for each call: one that logs out leaves no user behind.
        Session session;
        session.userId = user;
        session.userName = QStringLiteral("jogtalan%1").arg(user);
        session.siteId = 1;
        session.id = "rightless-writes";
        measure(name, [&] {
            db.checkCallRights(name, user);
            RpcContext ctx{session};
            Database::ActorScope actor(db, {session.userId, session.userName, session.siteId, 0});
            Database::RequestScope request(db);
            server.method(name)(ctx, QJsonArray{});
        });
    }

    sqlite3_update_hook(db.handle(), nullptr, nullptr);
    EXPECT_TRUE(unguarded.isEmpty()) << "writes of a user without rights, neither refused for a right nor listed "
                                        "with a reason:\n  "
                                     << unguarded.join(QStringLiteral("\n  ")).toStdString();
    // The list stays true: each entry is a call that exists and still writes.
    for (const auto &[name, why] : allowed) {
        EXPECT_TRUE(known.contains(name)) << name.toStdString() << " is listed but no longer exists";
        EXPECT_TRUE(!known.contains(name) || wrote.contains(name))
            << name.toStdString() << " is listed but no longer writes for a user without rights: take it off";
    }
}

} // namespace

namespace {

// The writes above that need a right, each with the rights its window checks: a user
// without them is refused, one of them lets the call through.
TEST(RightlessWrites, EachGuardedWriteNeedsTheRightsOfItsWindow)
{
    ServerOptions options;
    options.schemaDir = qiro::test::ServerSchemaDir();
    QTemporaryDir dir;
    options.databaseFile = qiro::test::SchemaDatabaseCopy(dir, QDateTime());
    AppServer server(options);
    Database &db = server.database();
    const qint64 user = nextKey(db, "users", "user_id");
    execute(db, QStringLiteral("insert into users (user_id, username, password_hash) values (:u, :n, 'x')"),
            {{"u", user}, {"n", QStringLiteral("jogtalan%1").arg(user)}});

    const struct
    {
        const char *call;
        QStringList rights; // any one of them is enough
    } cases[] = {
        {"START_IMPORT_PARTSFULL", {"price_import_commit"}},
        {"IMPORT_PARTS_BILLING_DATA", {"biling_data_import", "edifact_importing"}},
        {"IMPORT_VEHICLE_BILLING", {"biling_data_import", "biling_data_view"}},
        {"IMPORT_VEHICLE_BILLING_TXTLINE", {"biling_data_import", "biling_data_view"}},
        {"IMPORT_VEHICLE_BILLING_EXTLINE", {"biling_data_import", "biling_data_view"}},
        {"IMPORT_VEHICLE_BILLING_INVLINE", {"biling_data_import", "biling_data_view"}},
        {"INSERT_VISTAOTD", {"VISTA_importing", "edifact_importing"}},
        {"INSERT_IVECO_VIN", {"edifact_importing"}},
        {"IMPORT_IVECO_LABOUR", {"edifact_importing"}},
        {"BUILD_LABOUR_CARTYPE", {"edifact_importing"}},
        {"FIAT_CIKK_IMPORT", {"edifact_importing"}},
        {"mercedes_cikk_import", {"edifact_importing"}},
        {"pellora_cikk_import", {"edifact_importing"}},
        {"import_volvo_billing_data", {"biling_data_import"}},
        {"MercedesXpartInterface.import_xpart_pricelist", {"edifact_importing"}},
        {"MercedesXpartInterface.import_xpart_billingdata", {"edifact_importing"}},
        {"MercedesGoInterface.write_mb_go_neg_vehicle", {"ncar_func_bid_create", "ncar_func_order_create"}},
        {"MercedesGoInterface.retrieve_orders", {"ncar_func_order_create", "ncar_func_order_edit"}},
        {"TRANSPORT_IMPORT_COMPOUND", {"ncar_func_edit"}},
        {"TRANSPORT_IMPORT_TRANSPORTEND", {"ncar_func_edit"}},
        {"NCAR_BID_PCK.NCAR_BID_INSERT", {"ncar_func_bid_create", "ncar_func_edit", "ucar_func_edit"}},
        {"NCAR_BID_PCK.NCAR_BID_UPDATE", {"ncar_func_bid_create", "ncar_func_edit", "ucar_func_edit"}},
        {"NCAR_BID_PCK.NCAR_BID_DELETE", {"ncar_func_bid_create", "ncar_func_edit", "ucar_func_edit"}},
        {"NCAR_BID_PCK.NCAR_BID_STATUS",
         {"ncar_func_bid_create", "ncar_func_edit", "ucar_func_edit", "ncar_func_bid_delete"}},
        {"NCAR_BID_PCK.NCAR_BID_REALISE",
         {"ncar_func_bid_create", "ncar_func_edit", "ucar_func_edit", "ncar_func_bid_view"}},
        {"pkg_cus.write_customer_origin_type", {"zcfm_func_settings"}},
        {"pkg_cus.write_customer_origin_reason", {"zcfm_func_settings"}},
        {"NCAR_DRIVE_INS", {"car_params"}},
        {"NCAR_GEAR_UPD", {"car_params"}},
        {"INSERT_FUEL", {"service_params"}},
        {"INSERT_LABOUR_CATEGORY", {"service_params"}},
        {"UPDATE_LABOUR_CATEGORY", {"service_params"}},
        {"INSERT_FLUIDS", {"service_params"}},
        {"INSERT_FLUID_ARTICLE", {"service_params"}},
        {"ekasa_fiskalpro.zClose", {"penzt_felvitel"}},
        {"ekasa_portos.printDocument", {"penzt_felvitel", "penzt_modositas"}},
        {"ekasa_fiskalpro.printDocument", {"penzt_felvitel", "penzt_modositas"}},
        {"ekasa_fiskalpro.xClose", {"penzt_felvitel"}},
        {"LagermaxInterface.LagermaxRegistrationsSend", {"ncar_func_view", "ncar_func_edit"}},
        {"LagermaxInterface.LagermaxUploadTransportRequests", {"ncar_func_view", "ncar_func_edit"}},
        {"Sprint.send_process_parts_inventory", {"sprint_user"}},
        {"Sprint.receive_notify_parts_order", {"sprint_user"}},
        {"Iris.send_process_parts_inventory", {"iris_user"}},
        {"Iris.receive_notify_parts_order", {"iris_user"}},
    };
    const auto refusal = [&](const char *call) {
        try {
            db.checkCallRights(QString::fromLatin1(call), user);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        execute(db, QStringLiteral("delete from zsm_user_right where user_id = :u"), {{"u", user}});
        const QString refused = refusal(c.call);
        EXPECT_TRUE(IsRightRefusal(refused)) << refused.toStdString();
        for (const QString &right : c.rights)
            EXPECT_TRUE(RefusalNamesRight(refused, right)) << "names " << right.toStdString();
        for (const QString &right : c.rights) {
            execute(db, QStringLiteral("delete from zsm_user_right where user_id = :u"), {{"u", user}});
            execute(db, QStringLiteral("insert into zsm_user_right (user_id, function_code) values (:u, :r)"),
                    {{"u", user}, {"r", right}});
            EXPECT_EQ(refusal(c.call), QString()) << right.toStdString();
        }
    }
}

} // namespace

namespace {

// A write called without what it works on refuses with a message that says so, and
// leaves no row behind.
TEST(RightlessWrites, AWriteWithoutItsParametersRefusesClearly)
{
    ServerOptions options;
    options.schemaDir = qiro::test::ServerSchemaDir();
    QTemporaryDir dir;
    options.databaseFile = qiro::test::SchemaDatabaseCopy(dir, QDateTime());
    AppServer server(options);
    Database &db = server.database();
    const struct
    {
        const char *call;
        const char *message;
        const char *rows; // what a write would have added to
    } cases[] = {
        {"INSERT_MOVE_TEMP_HEAD", "no parameter names a column of move_temp_head", "select count(*) n from move_temp_head"},
        {"GET_COLOUR_ID", "A colour is looked up by its code", "select count(*) n from ncar_options"},
        {"pkg_cash_document.sync_cash_document", "No cash document is named to send",
         "select count(*) n from inv_batch_send"},
        {"SEND_ARTICLE_TO_VUV", "There is no part 0 to send", "select count(*) n from article_portal_send"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        const auto count = [&] {
            return integer(firstRow(db, QString::fromLatin1(c.rows)).value(QStringLiteral("n")));
        };
        const qint64 before = count();
        QString error;
        try {
            db.executeProcedure(QString::fromLatin1(c.call), QJsonArray{}, 1);
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1String("syntax error"))) << error.toStdString();
        EXPECT_EQ(count(), before);
    }
}

} // namespace

namespace {

// The writes whose input was once checked before their right, called with parameters that
// work (the administrator's same call writes) by a user without the right: the database is
// as it was. Each case seeds what its call works on for the caller (%1 its user id).
TEST(RightlessWrites, AWriteWithValidParametersWritesNothingForAUserWithoutItsRight)
{
    ServerOptions options;
    options.schemaDir = qiro::test::ServerSchemaDir();
    QTemporaryDir dir;
    options.databaseFile = qiro::test::SchemaDatabaseCopy(dir, QDateTime());
    AppServer server(options);
    Database &db = server.database();
    const qint64 user = nextKey(db, "users", "user_id");
    const QString login = QStringLiteral("jogtalan%1").arg(user);
    execute(db, QStringLiteral("insert into users (user_id, username, password_hash) values (:u, :n, 'x')"),
            {{"u", user}, {"n", login}});
    execute(db, QStringLiteral("insert into usr_site (user_id, site_id) values (:u, 1)"), {{"u", user}});
    // An accounting clerk without the accounting rights: the clerk is no right.
    execute(db,
            QStringLiteral(
                "insert into k_ugyintezok (k_ugyi_id, login_name, k_ugyi_nev) values (:u, :n, 'Jogtalan')"),
            {{"u", user}, {"n", login}});
    execute(db,
            QStringLiteral(
                "insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                "fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas) values (93701, "
                "'8771', 'Nyitó', 2026, 'N', 'N', 'KKNNNNNN', 'N')"));
    server.files().write(QStringLiteral("expimp/input"), QStringLiteral("nyito_jog.csv"),
                         "8771;100;0\n8771;0;40\n");
    ASSERT_FALSE(allRightsGranted(db, user));
    const auto param = [](const char *name, const QJsonValue &value) {
        return QJsonObject{
            {QStringLiteral("name"), QString::fromLatin1(name)},
            {QStringLiteral("kind"), value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR")},
            {QStringLiteral("inout"), QStringLiteral("IN")},
            {QStringLiteral("value"), value}};
    };
    const struct
    {
        const char *call;
        bool method; // an interface method, else a procedure
        QJsonArray params;
        const char *seed; // run for the caller first (its user id as %1)
    } cases[] = {
        {"BM98FORMAT_FINALIZE",
         false,
         {param("PLISTA_ID", "34001"), param("PLISTA_ID_TEMP", "34001_TMP")},
         "insert into riport_form_uj (lista_id, lista_nev) values ('34001_TMP', 'Új elrendezés')"},
        {"WRITE_BMI_CONSTANS",
         false,
         {param("PADAT_ID", 34001), param("PTELEPHELY_ID", "001"), param("PDATE", "2026-02-01"),
          param("PERTEK", 12.5)},
         nullptr},
        {"BMI_CONSTANS_DEL",
         false,
         {param("PADAT_ID", 34001), param("PTELEPHELY_ID", "001"), param("PDATE", "2025-01-01")},
         nullptr},
        {"RIP.REPORT_DELETE", false, {param("PRIPID", 32001)}, nullptr}, // the administrator's own query
        {"RIP.REPORT_DELETE", false, {param("PRIPID", 34741)}, nullptr}, // a query every user shares
        {"RIP.SAVE",
         false,
         {param("PFOTIPUS", 4), param("PRIPORTCIM", "Közös lekérdezés"), param("PZENTHOID", "RKSZ2"),
          param("PSCREEN_ID", "JOG")},
         "insert or replace into rip_screen_column (user_id, screen_id, pos, column_id) values (%1, 'JOG', "
         "0, 1)"},
        {"CIML_IR",
         false,
         {param("possz", 1000), param("pny_zaro_id", 1), param("pct_id", 1), param("pct_db", 3),
          param("pkezelo", 1)},
         nullptr},
        {"insert_replace_art",
         false,
         {param("oldart", "JOG-REGI"), param("newart", "JOG-UJ"), param("replace_new", 1),
          param("quantity", 1)},
         nullptr},
        {"accounting.open_write",
         true,
         {QJsonObject{{QStringLiteral("file_name"), QStringLiteral("nyito_jog.csv")},
                      {QStringLiteral("akt_ev"), 2026}}},
         nullptr},
    };
    RwCommitWatch watch(options.databaseFile);
    const auto call = [&](const auto &c, qint64 caller) {
        if (c.seed) {
            const QString seed = QString::fromUtf8(c.seed);
            db.exec(seed.contains(QLatin1String("%1")) ? seed.arg(caller) : seed);
        }
        const qint64 before = watch.version();
        QString error;
        try {
            if (c.method) {
                Session session;
                session.userId = caller;
                session.id = "valid-parameters";
                db.checkCallRights(QString::fromLatin1(c.call), caller);
                RpcContext ctx{session};
                Database::ActorScope actor(db, {caller, QString(), 1, 0});
                Database::RequestScope request(db);
                server.method(QString::fromLatin1(c.call))(ctx, c.params);
            } else {
                db.executeProcedure(QString::fromLatin1(c.call), c.params, caller);
            }
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        return std::pair{watch.version() != before, error};
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        const auto [wrote, error] = call(c, user);
        EXPECT_FALSE(wrote) << "written for a user without the right";
        EXPECT_TRUE(IsRightRefusal(error) || error.startsWith(QStringLiteral("Access denied"))) << error.toStdString();
        // The parameters are good ones: the administrator's same call writes.
        const auto [adminWrote, adminError] = call(c, 1);
        EXPECT_TRUE(adminWrote) << adminError.toStdString();
    }
}

} // namespace
