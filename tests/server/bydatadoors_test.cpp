// A method or procedure whose door says "by data" is let through by the dispatcher: its
// handler checks the right that depends on the data. The claim is checked here: every such
// name is called over the real transport as a logged-in user who holds no right at all,
// and the server tells (test.last_call) whether the call asked any right. A name that asks
// none fails unless it is listed below with why: it answers an empty call with nothing of
// anyone's, or it refuses on its data before the right that data names is asked. A listed
// name that no longer does what its list says fails as well, so the lists stay the record
// of what was read and found right.

#include "appserver.h"
#include "calldoor.h"
#include "database.h"
#include "schemadatabase.h"
#include "servertest.h"
#include "testpaths.h"

#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>

#include <map>

using namespace qiro::test;

namespace {

struct BdName
{
    bool method; // an interface method, else a stored procedure
    QString name;
};

// Every name the server registers behind a data-dependent door.
std::vector<BdName> bdByDataNames()
{
    using namespace qiro::server;
    ServerOptions options;
    options.schemaDir = ServerSchemaDir();
    options.testMode = true;
    QTemporaryDir dir;
    options.databaseFile = SchemaDatabaseCopy(dir, QDateTime());
    AppServer server(options);
    std::vector<BdName> out;
    for (const QString &name : server.database().procedureNames())
        if (const CallDoor *door = server.database().procedureDoor(name); door && door->kind == CallDoor::Kind::ByData)
            out.push_back({false, name});
    for (const QString &name : server.methodNames())
        if (const CallDoor *door = server.methodDoor(name); door && door->kind == CallDoor::Kind::ByData)
            out.push_back({true, name});
    return out;
}

// The data-dependent doors whose handler answers an empty call without asking a right,
// each with why that is right.
const std::map<QString, const char *> &bdAnswersWithoutARight()
{
    static const std::map<QString, const char *> names{
        {QStringLiteral("procedure RIP.REPORT_DELETE"),
         "an unknown query is answered 1 and nothing changes; a found one is the caller's own, or a shared one asks "
         "the right to edit every query"},
        {QStringLiteral("method connectclient.yrcloadmovetemp"),
         "a new order (0) has no rows, only the columns; a stored one must be the caller's own importer order"},
    };
    return names;
}

// The data-dependent doors whose handler refuses an empty call on its data before it asks
// any right: each asks the right the record it finds names (its owner, kind, site, state,
// schema or report), or refuses a call that names nothing it may act on.
const QSet<QString> &bdRefusesOnItsDataFirst()
{
    static const QSet<QString> names{
        // The accounting reports and BOX rows: the report's edit right, asked of the row's report.
        QStringLiteral("procedure BM98ADAT_NEW_DEL"), QStringLiteral("procedure BM98ADAT_NEW_INS"),
        QStringLiteral("procedure BM98ADAT_NEW_UPD"), QStringLiteral("procedure BM98CIMKE_EGYSZNEW_UPD"),
        QStringLiteral("procedure BM98SOR_NEW_CHANGE"), QStringLiteral("procedure BM98SOR_NEW_INS"),
        QStringLiteral("procedure COPY_BMI_CIMKEDAT"), QStringLiteral("procedure RIP.SAVE"),
        // A vehicle deal's state, record or temporary order: the rights of its kind and state.
        QStringLiteral("procedure DELETE_NCAR_RESERVING_EX"), QStringLiteral("procedure UPDATE_NCAR_CUSTOMER_STATUS"),
        QStringLiteral("procedure UPDATE_UCAR_CUSTOMER_STATUS"),
        QStringLiteral("procedure NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_WRITE"),
        QStringLiteral("procedure DELETE_VHC_COMPENSATION"), QStringLiteral("procedure DELETE_VHC_COMPLAINT"),
        QStringLiteral("procedure DELETE_VHC_STOCK_FINANCING"), QStringLiteral("procedure UPDATE_VHC_COMPENSATION"),
        QStringLiteral("procedure UPDATE_VHC_COMPLAINT"), QStringLiteral("procedure UPDATE_VHC_STOCK_FINANCING"),
        // The vehicle analytics' schemas: the edit right of the schema's vehicle kind.
        QStringLiteral("procedure VHC_ANALYTICS_PCK.COPY_VHC_ANALYTICS_SCHEMAS"),
        QStringLiteral("procedure VHC_ANALYTICS_PCK.DELETE_VHC_ANALYTICS_SCHEMA"),
        QStringLiteral("procedure VHC_ANALYTICS_PCK.DELETE_VHC_ANALYTICS_SCHEMA_IT"),
        QStringLiteral("procedure VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_HELP_FACT"),
        QStringLiteral("procedure VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_HELP_PLAN"),
        QStringLiteral("procedure VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_SCHEMA"),
        QStringLiteral("procedure VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_SCHEMAS"),
        QStringLiteral("procedure VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_SCHEMA_IT"),
        // Documents: the rights of the invoice's, the voucher's or the cash document's kind.
        QStringLiteral("procedure INSERT_OPEN_INVOICE"), QStringLiteral("procedure UPDATE_OPEN_INVOICE"),
        QStringLiteral("procedure PBIZ_NYOMTSZ"), QStringLiteral("procedure PKG_CASH_DOCUMENT.UPDATE_CASH_REG_DATA"),
        QStringLiteral("procedure WRITE_BUYER_ORDER_ITEM"), QStringLiteral("procedure WRITE_STOREMOVE"),
        QStringLiteral("method stock.write_article_temp_items"), QStringLiteral("method stock.write_stock_vouchers"),
        QStringLiteral("method current_accounting.write_payment_deadlines"),
        QStringLiteral("method couponinterface.set_coupon_data"), QStringLiteral("method service.read_inv_book"),
        // A custom field's table names the right: the partner's, the deal's or its factory order's.
        QStringLiteral("method customdatainterface.set_custom_data"),
        // Each converter of the one dispatcher asks the right of the windows that run it.
        QStringLiteral("method expimp.uni_expimp_ext"),
        // Settings and registers: the parameter's group, the code table's register, the rental's site.
        QStringLiteral("procedure UPDATE_SYSTEM_PARAMS"), QStringLiteral("procedure WRITE_SYSPARAM_PARAMS_BRAND"),
        QStringLiteral("procedure UPDATE_ACCESSORIES"), QStringLiteral("procedure FA_CHANGE_LEND_STATE"),
        QStringLiteral("procedure PARAMS_NAME_RENDER"), QStringLiteral("method xlate.xlate_import"),
        // The caller's own saved search sets and shared reports.
        QStringLiteral("procedure DELETE_SEARCH_CRIT"), QStringLiteral("procedure SET_OWN_USER_CRIT"),
        QStringLiteral("procedure UPDATE_SSC_DATAS"), QStringLiteral("method connectclient.yrcdealerdocumentgetdocument"),
        // The procedure calls name the procedure whose own door is then checked; the file
        // store's folder names the right (core/filedoors.h); mail only from the service's address.
        QStringLiteral("method db.execute_procedure"), QStringLiteral("method db.execute_procedure_lines"),
        QStringLiteral("method files.exists"),
        QStringLiteral("method files.list"), QStringLiteral("method files.remove"), QStringLiteral("method smtp.sendmail"),
    };
    return names;
}

class ByDataDoorsTest : public DemoUsersTest
{
};

TEST_F(ByDataDoorsTest, EveryHandlerBehindADataDoorAsksARight)
{
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    // A user of this test who holds no right, no site and no support level.
    const QJsonObject made = admin->seedSql(
        QStringLiteral("insert into users (user_id, username, password_hash, displayname, enabled) "
                       "select 99901, 'jogtalan', password_hash, 'Jogtalan Jenő', 'Y' from users where username = 'kissa'"));
    ASSERT_TRUE(errorMessage(made).isEmpty()) << errorMessage(made).toStdString();
    auto nobody = login(QStringLiteral("jogtalan"));
    ASSERT_TRUE(nobody);
    const QJsonObject held = admin->query(QStringLiteral("select count(*) n from zsm_effective_right where user_id = 99901"));
    ASSERT_EQ(held.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray().at(0).toArray().at(0).toInt(-1), 0)
        << QJsonDocument(held).toJson().toStdString();

    const std::vector<BdName> names = bdByDataNames();
    ASSERT_GT(names.size(), 300u);
    QStringList wrong;
    QSet<QString> seen;
    for (const BdName &n : names) {
        const QString line = (n.method ? QStringLiteral("method ") : QStringLiteral("procedure ")) + n.name;
        seen.insert(line);
        const QJsonObject reply = n.method ? nobody->call(n.name, QJsonArray()) : nobody->procedure(n.name, QJsonArray());
        const QJsonObject last = nobody->call(QStringLiteral("test.last_call")).value(QStringLiteral("result")).toObject();
        ASSERT_EQ(last.value(QStringLiteral("method")).toString().toLower(),
                  (n.method ? n.name : QStringLiteral("db.execute_procedure")).toLower())
            << line.toStdString();
        const bool asked = last.value(QStringLiteral("rights_asked")).toInt() > 0;
        const bool answered = errorMessage(reply).isEmpty();
        const bool allowedAnswer = bdAnswersWithoutARight().count(line) > 0;
        const bool allowedRefusal = bdRefusesOnItsDataFirst().contains(line);
        if (!asked && answered && !allowedAnswer)
            wrong << line + QStringLiteral(": answered an empty call without asking a right");
        else if (!asked && !answered && !allowedRefusal)
            wrong << line + QStringLiteral(": refused an empty call on its data without asking a right (") +
                         errorMessage(reply).left(100) + QStringLiteral(")");
        else if ((allowedAnswer && !(answered && !asked)) || (allowedRefusal && !(!answered && !asked)))
            wrong << line + QStringLiteral(": listed below, but it no longer does what the list says");
    }
    // Every listed name is still behind a data-dependent door.
    for (const auto &[line, why] : bdAnswersWithoutARight())
        if (!seen.contains(line))
            wrong << line + QStringLiteral(": listed, but no longer behind a data-dependent door");
    for (const QString &line : bdRefusesOnItsDataFirst())
        if (!seen.contains(line))
            wrong << line + QStringLiteral(": listed, but no longer behind a data-dependent door");
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}


// The doors mended here, each called as its window calls it: a user who holds no right is
// refused (-20403, naming the right) and nothing changes; the demo user whose job it is (or
// the administrator) goes through the door.
struct BdMended
{
    const char *name;
    QJsonArray params;
    const char *right;   // the right the refusal names
    const char *allowed; // a demo user who holds it
    bool writes;         // the allowed call changes the tables below
};

const QStringList bdMendedTables{
    QStringLiteral("mb_go_neg_vehicle"),        QStringLiteral("mb_go_config"),       QStringLiteral("vehicle_order"),
    QStringLiteral("mb_go_srsds_order"),        QStringLiteral("wkf_checklist_job"),  QStringLiteral("wkf_checklist_item"),
    QStringLiteral("wkf_checklist_job_price"),  QStringLiteral("wkf_checklist"),      QStringLiteral("nav_online_invoice_queue"),
    QStringLiteral("nav_external_invoice"),     QStringLiteral("nav_call_log"),       QStringLiteral("move_temp_head"),
    QStringLiteral("move_temp_item"),           QStringLiteral("workform"),           QStringLiteral("cus_link_brand"),
};

TEST_F(ByDataDoorsTest, TheMendedDoorsAskTheRightTheirWindowsAsk)
{
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    ASSERT_TRUE(errorMessage(admin->seedSql(QStringLiteral(
                                 "insert into users (user_id, username, password_hash, displayname, enabled) select "
                                 "99901, 'jogtalan', password_hash, 'Jogtalan Jenő', 'Y' from users where username = 'kissa'")))
                    .isEmpty());
    ASSERT_TRUE(errorMessage(admin->seedSql(QStringLiteral(
                                 "insert or ignore into installed_interface (name) values ('MercedesGoInterface')")))
                    .isEmpty());
    const QJsonObject queueRow{{QStringLiteral("nav_online_invoice_queue_id"), 1}, {QStringLiteral("closed_flag"), QStringLiteral("Y")}};
    const std::vector<BdMended> calls{
        // The configurator's imports write an offer or an order.
        {"MercedesGoInterface.write_mb_go_neg_vehicle",
         {QJsonObject{{QStringLiteral("negotiation_guid"), QStringLiteral("g-1")}, {QStringLiteral("offer_number"), QStringLiteral("AJ-1")}}},
         "ncar_func_bid_create", "kissa", true},
        {"MercedesGoInterface.import_order_status",
         {QJsonArray{QJsonObject{{QStringLiteral("factory_order_number"), QStringLiteral("F-1")}, {QStringLiteral("status"), QStringLiteral("1")}}}},
         "ncar_func_order_create", "admin", false},
        // The tablet fills in the repair order's checklist.
        {"EvhcInterfaceGUI.tabletWkfChecklistJobUpdate", {15391, QStringLiteral("n"), QString(), QJsonValue()},
         "workform_edit", "nagyb", true},
        {"EvhcInterfaceGUI.tabletSaveItemData", {15371, QStringLiteral("y"), QString(), 0, QString(), QJsonArray()},
         "workform_edit", "nagyb", true},
        {"EvhcInterfaceGUI.tabletGenerateChecklistItems", {9501, 15301, 1}, "workform_edit", "nagyb", false},
        {"EvhcInterfaceGUI.tabletSaveDatas", {QJsonValue()}, "workform_edit", "nagyb", false},
        {"EvhcInterfaceGUI.tabletReGenerateChecklistItems", {15361}, "workform_edit", "nagyb", false},
        // The online invoice reporting's queue and imports.
        {"nav_online_invoice_interface.write_nav_online_invoice_queue", {queueRow}, "nav_online_inv_show", "admin", true},
        {"nav_online_invoice_interface.manageInvoice", {QJsonObject(), QStringLiteral("1")}, "nav_online_inv_show", "admin", true},
        {"nav_online_invoice_interface.importInvoiceData",
         {QJsonObject{{QStringLiteral("queryData"), QJsonObject{{QStringLiteral("invoiceNumber"), QStringLiteral("X-1")}}}}, QStringLiteral("KSZ")},
         "nav_online_inv_query", "admin", false},
        // A temporary voucher's deposits, the repair order's transfer to the project system.
        {"stock.split_deposit_temp", {1}, "inv_edit", "admin", false},
        {"wexlo_interface.execute", {QJsonObject{{QStringLiteral("wkf_id"), 12001}}}, "workform_edit", "nagyb", false},
    };
    auto nobody = login(QStringLiteral("jogtalan"));
    ASSERT_TRUE(nobody);
    const QByteArray before = TablesChecksum(server.databaseFile(), bdMendedTables);
    for (const BdMended &c : calls) {
        const QJsonObject reply = nobody->call(QString::fromLatin1(c.name), c.params);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << c.name << ": " << errorMessage(reply).toStdString();
        EXPECT_TRUE(RefusalNamesRight(errorMessage(reply), QLatin1String(c.right))) << c.name << ": " << errorMessage(reply).toStdString();
    }
    EXPECT_EQ(TablesChecksum(server.databaseFile(), bdMendedTables), before);
    for (const BdMended &c : calls) {
        auto holder = login(QString::fromLatin1(c.allowed));
        ASSERT_TRUE(holder) << c.allowed;
        const QByteArray was = TablesChecksum(server.databaseFile(), bdMendedTables);
        const QJsonObject reply = holder->call(QString::fromLatin1(c.name), c.params);
        EXPECT_NE(ReplyErrorCode(reply), -20403) << c.name << " as " << c.allowed << ": " << errorMessage(reply).toStdString();
        if (c.writes) {
            EXPECT_NE(TablesChecksum(server.databaseFile(), bdMendedTables), was)
                << c.name << " as " << c.allowed << ": " << errorMessage(reply).toStdString();
        }
    }
}

} // namespace
