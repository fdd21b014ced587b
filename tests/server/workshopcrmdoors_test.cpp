// The writes of the workshop's schedules, queue, bookings, checklists and attendance, of the
// CRM's tasks, registers, filings and campaigns, of the partners' messages and of the
// master data's registers ask the right their windows ask, at the dispatcher's door: on the
// demo as scripts/run makes it, a user without the right is refused and nothing changes,
// while the demo user whose job it is (or the administrator) goes through.

#include "servertest.h"

#include <QCryptographicHash>
#include <QJsonArray>

#include <sqlite3.h>

using namespace qiro::test;

namespace {

int wcErrorCode(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("error"))
        .toObject()
        .value(QStringLiteral("dict"))
        .toObject()
        .value(QStringLiteral("code"))
        .toInt();
}

QJsonObject wcParam(const char *name, const QJsonValue &value)
{
    return RpcTestClient::param(QString::fromLatin1(name),
                                value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"), value);
}

std::string wcTablesChecksum(const QString &file, const QStringList &tables)
{
    return TablesChecksum(file, tables).toStdString();
}

// The tables the calls below write.
const QStringList wcTables{
    QStringLiteral("worker_schedule"),      QStringLiteral("advanced_booking"),    QStringLiteral("callback_registration"),
    QStringLiteral("attandance_register_type"), QStringLiteral("wkf_checklist"),   QStringLiteral("wkf_checklist_item"),
    QStringLiteral("zcfm_queue"),           QStringLiteral("zcfm_day_memo"),       QStringLiteral("zcfm_pred_capacity"),
    QStringLiteral("wkf_checklist_names"),  QStringLiteral("recurring_daily_activity"), QStringLiteral("working_shift_worker"),
    QStringLiteral("schedule_brand_options"), QStringLiteral("task"),              QStringLiteral("task_file"),
    QStringLiteral("task_type"),            QStringLiteral("docketing"),           QStringLiteral("domiciliation"),
    QStringLiteral("email_role"),           QStringLiteral("params_name"),         QStringLiteral("custype_link"),
    QStringLiteral("srv_marketing_campaign"), QStringLiteral("rtf_files"),         QStringLiteral("media_cost"),
    QStringLiteral("ziz_type_lnk"),         QStringLiteral("ziz"),                 QStringLiteral("customer_sync_queue"),
    QStringLiteral("dot"),                  QStringLiteral("cus_phone"),           QStringLiteral("ncar_brand"),
    QStringLiteral("cus_address_kind"),     QStringLiteral("memo_strings"),        QStringLiteral("rate"),
    QStringLiteral("ksh_number"),           QStringLiteral("customer"),            QStringLiteral("versioned_data"),
    QStringLiteral("server_job"),           QStringLiteral("changepart_params"),   QStringLiteral("system_params"),
};

class WorkshopCrmDoorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.start(DemoAsRunMakesIt());
        for (const char *name : {"admin", "kissa", "nagyb", "vargae"}) {
            auto client = std::make_unique<RpcTestClient>(server.port());
            ASSERT_TRUE(client->login(QString::fromLatin1(name), DemoRunPassword())) << name;
            users[name] = std::move(client);
        }
    }
    RpcTestClient &as(const std::string &user) { return *users.at(user); }

    ReferenceServer server;
    std::map<std::string, std::unique_ptr<RpcTestClient>> users;
};

struct WcCall
{
    bool method; // an interface method (its parameters in order), else a procedure
    const char *name;
    QJsonArray params;
    const char *refused; // a demo user without the right
    const char *right;   // the right the refusal names
    const char *allowed; // the demo user whose job it is, or the administrator
};

// One call of each family, with the parameters its window sends.
const std::vector<WcCall> &wcCalls()
{
    static const std::vector<WcCall> calls = {
        // The workers' schedule and the advisers' bookings.
        {false, "DELETE_WORKER_SCHEDULE_ITEM", {wcParam("pid", 1)}, "vargae", "schedulers_edit", "nagyb"},
        {false, "WSCH_CONNECT_TO_JOB", {wcParam("pwschd_id", 1), wcParam("pjob_id", 1)}, "kissa", "schedulers_edit", "nagyb"},
        {false, "UPDATE_ADVBOOK_STATUS", {wcParam("pwkf", 1), wcParam("old_status", 1), wcParam("new_status", 1)},
         "kissa", "adv_booking_edit", "nagyb"},
        {false, "UPDATE_ADVBOOK_SCHEDULE_ITEM",
         {wcParam("pid", 1), wcParam("pstart", QStringLiteral("2031-01-06 08:00:00")),
          wcParam("pend", QStringLiteral("2031-01-06 09:00:00"))},
         "kissa", "schedulers_edit", "nagyb"},
        {false, "UPDATE_WORKFORM_SCHEDULED", {wcParam("pwkf_id", 1)}, "kissa", "workform_edit", "nagyb"},
        {false, "write_callback_registration", {wcParam("pwkf_id", 1)}, "vargae", "adv_booking_edit", "nagyb"},
        {true, "ClientSupportInterface.set_schedule_brand_options", {QJsonObject{{QStringLiteral("brand_id"), 1}}},
         "nagyb", "service_params", "admin"},
        {true, "VolmInterface.delete_recurring_daily", {QJsonObject{{QStringLiteral("id"), 15001}}}, "kissa",
         "schedulers_edit", "nagyb"},
        // Attendance and its templates, the workshop's code lists and shifts.
        {false, "INSERT_ATTENDANCE_REGIST_ITEM", {wcParam("pcus_link_id", 12)}, "kissa", "attandance_modify", "nagyb"},
        {false, "INSERT_ATTANDANCE_REG_TYPE", {wcParam("pdescription", QStringLiteral("Jogpróba"))}, "nagyb",
         "service_params", "admin"},
        {true, "service.write_wkf_checklist_names", {QJsonObject{{QStringLiteral("description"), QStringLiteral("Jogpróba")}}},
         "nagyb", "service_params", "admin"},
        {true, "WorkingShiftInterface.writeWorkingShiftWorker", {12, QStringLiteral("2031-01-06"), 1}, "nagyb",
         "service_params", "admin"},
        {true, "stock.set_changepart_params", {QJsonObject()}, "nagyb", "system_params", "admin"},
        // The repair order's checklist and the reception queue.
        {false, "WKF_CHECKLIST_DELETE", {wcParam("pWKF_CHECKLIST_ID", 1)}, "kissa", "workform_edit", "nagyb"},
        {true, "EvhcInterfaceGUI.set_wkf_checklist_finalize", {1}, "kissa", "workform_edit", "nagyb"},
        {false, "ZCFM_WRITE_DAY_MEMO", {wcParam("pSERVICE_TYPE_ID", 1), wcParam("pMEMO", QStringLiteral("Jogpróba"))},
         "nagyb", "zcfm_func_scheduler_write", "admin"},
        {false, "WRITE_ZCFM_PRED_CAPACITY", {wcParam("pCAPACITY_TYPE_ID", 1)}, "nagyb", "zcfm_func_capacity_plan",
         "admin"},
        // The CRM's tasks, dossiers, filings, registers and campaigns.
        {false, "task_delete", {wcParam("pTASK_ID", 1), wcParam("pwhy_modified", QStringLiteral("Jogpróba"))}, "vargae",
         "tasks", "kissa"},
        {false, "INSERT_TASK_TYPE", {wcParam("pdescription", QStringLiteral("Jogpróba"))}, "vargae", "tasks", "admin"},
        {false, "task_file_delete", {wcParam("pid", 1)}, "vargae", "tasks", "kissa"},
        {false, "write_attendance_regist_groups", {wcParam("pagazat_ids", QStringLiteral("1"))}, "vargae",
         "attandance_modify", "kissa"},
        {false, "write_media_cost", {wcParam("pmedia_id", 1)}, "nagyb", "customer_editing", "kissa"},
        {false, "INSERT_DOCKETING", {wcParam("pDESCRIPTION", QStringLiteral("Jogpróba"))}, "nagyb", "docketing_edit",
         "kissa"},
        {true, "imap.set_messages", {QJsonObject{{QStringLiteral("status"), 0}, {QStringLiteral("uid_list"), QString()}}},
         "nagyb", "docketing_edit", "kissa"},
        {false, "UPDATE_DOMICILIATION", {wcParam("pid", 1), wcParam("pdescription", QStringLiteral("Jogpróba"))}, "kissa",
         "cus_params", "admin"},
        {false, "write_email_role", {wcParam("pcode", QStringLiteral("JOG")), wcParam("pdescription", QStringLiteral("Jog"))},
         "kissa", "service_params", "admin"},
        {false, "WRITE_CUSTYPE_LINKS", {wcParam("pcus_ids", QStringLiteral("3")), wcParam("pcustype_ids", QStringLiteral("1"))},
         "kissa", "cust_type_edit", "admin"},
        {false, "PKG_SRV_MARKETING_CAMPAIGN.DELETE_SRV_MARKETING_CAMPAIGN", {wcParam("pid", 1)}, "nagyb",
         "srv_mkt_campaign_maintenance", "admin"},
        {false, "write_rtf_file", {wcParam("pid", 1)}, "nagyb", "form_editor", "admin"},
        {false, "INSERT_ZIZ_TYPE_LNK", {wcParam("pCUS_ID", 3), wcParam("pZIZ_TYPE_ID", 1)}, "vargae", "customer_editing",
         "nagyb"},
        // The partners' messages and the sales tablet, the print templates.
        {false, "SYNC_CUSTOMER", {wcParam("pID", 3)}, "kissa", "Support level 1", "admin"},
        {true, "connectclient.sfSendCustomer", {QString(), 3, 3}, "vargae", "customer_editing", "kissa"},
        {true, "ziz.delete_ziz", {1, QJsonObject{{QStringLiteral("ziz_status"), 99}}}, "vargae", "customer_editing",
         "kissa"},
        {false, "INSERT_ZIZ", {wcParam("pRECIPIENT_ID", 3)}, "vargae", "customer_editing", "kissa"},
        {false, "DOT_PCK.DELETE_DOT", {wcParam("pDOT_ID", 1)}, "nagyb", "func_print_templates_edit", "kissa"},
        // The master data's registers.
        {false, "UPDATE_CUS_PHONE", {wcParam("pid", 1), wcParam("pphone", QStringLiteral("+36 1 555 0000"))}, "kissa",
         "cus_params", "admin"},
        {false, "INSERT_CUS_PHONE_TEXT", {wcParam("pcus_id", 3), wcParam("phone", QStringLiteral("+36 1 555 0001"))},
         "nagyb", "customer_editing", "kissa"},
        {false, "PKG_CUS_ADDRESS_KIND.MERGE_CUS_ADDRESS_KIND", {wcParam("pold_id", 1), wcParam("pnew_id", 2)}, "kissa",
         "cus_params", "admin"},
        {false, "WRITE_MEMO_STRINGS", {wcParam("pdescription", QStringLiteral("Jogpróba"))}, "nagyb", "service_params",
         "admin"},
        {false, "NCAR_BRAND_MERGE", {wcParam("pold_id", 1), wcParam("pnew_id", 2)}, "kissa", "car_params", "admin"},
        {false, "UPDATE_VERSIONED_DATA", {wcParam("pid", 1)}, "kissa", "transmitter_type", "admin"},
        // A register's new record asks the same right as its change.
        {false, "INSERT_CUS_PHONE",
         {wcParam("pcus_id", 3), wcParam("pphone", QStringLiteral("+36 1 555 0002")), wcParam("pcus_phone_type_id", 1)},
         "kissa", "cus_params", "admin"},
        {false, "PKG_CUS_ADDRESS_KIND.INSERT_CUS_ADDRESS_KIND", {wcParam("pdescription", QStringLiteral("Jogpróba"))},
         "kissa", "cus_params", "admin"},
        {false, "NCAR_BRAND_INS", {wcParam("pdescription", QStringLiteral("Jogpróba"))}, "kissa", "car_params", "admin"},
        {false, "INSERT_VERSIONED_DATA",
         {wcParam("ptable_name", QStringLiteral("site")), wcParam("precord_id", 1), wcParam("pdata_type_id", 1),
          wcParam("pVALID_FROM", QStringLiteral("2031-01-01"))},
         "kissa", "transmitter_type", "admin"},
        {false, "IMPORT_RATE", {wcParam("pcurrency", QStringLiteral("EUR"))}, "nagyb", "currency_edit", "admin"},
        {false, "CONCATENATE_KSH_NUMBER", {wcParam("pold_id", 1), wcParam("pnew_id", 2)}, "nagyb", "ksh_numbers", "admin"},
        {true, "Isdoc.NewCustomerFromXml", {QString()}, "nagyb", "customer_editing", "admin"},
    };
    return calls;
}

// A user without the right is refused before anything is written, the message naming the
// right; the user whose job it is passes the door (what the handler then says of the data
// is its own affair), and makes the change.
TEST_F(WorkshopCrmDoorsTest, TheWritesAskTheRightTheirWindowsAsk)
{
    const std::string before = wcTablesChecksum(server.databaseFile(), wcTables);
    for (const WcCall &c : wcCalls()) {
        RpcTestClient &user = as(c.refused);
        const QString name = QString::fromLatin1(c.name);
        const QJsonObject reply = c.method ? user.call(name, c.params) : user.procedure(name, c.params);
        EXPECT_EQ(wcErrorCode(reply), -20403) << c.name << " as " << c.refused;
        EXPECT_TRUE(RefusalNames(errorMessage(reply), QLatin1String(c.right))) << c.name << ": "
                                                                          << errorMessage(reply).toStdString();
    }
    EXPECT_EQ(wcTablesChecksum(server.databaseFile(), wcTables), before);

    // The demo users whose job it is make the changes for real: the service advisor removes
    // a schedule entry and moves a booking on, the salesperson cancels her task and links her
    // partner to a message kind, the administrator keeps the workshop's code lists.
    const struct
    {
        bool method;
        const char *name;
        QJsonArray params;
        const char *user;
        const char *table;
    } writes[] = {
        {false, "DELETE_WORKER_SCHEDULE_ITEM", {wcParam("pid", 1)}, "nagyb", "worker_schedule"},
        {false, "UPDATE_ADVBOOK_STATUS", {wcParam("pwkf", 1), wcParam("old_status", 1), wcParam("new_status", 2)}, "nagyb",
         "advanced_booking"},
        {false, "task_delete", {wcParam("pTASK_ID", 1), wcParam("pwhy_modified", QStringLiteral("Lemondta"))}, "kissa",
         "task"},
        {false, "INSERT_ZIZ_TYPE_LNK", {wcParam("pCUS_ID", 3), wcParam("pZIZ_TYPE_ID", 1), wcParam("pCOMMIT", QStringLiteral("y"))},
         "kissa", "ziz_type_lnk"},
        {true, "VolmInterface.delete_recurring_daily", {QJsonObject{{QStringLiteral("id"), QStringLiteral("15001")}}},
         "nagyb", "recurring_daily_activity"},
        {true, "service.write_wkf_checklist_names", {QJsonObject{{QStringLiteral("description"), QStringLiteral("Fékpróba")}}},
         "admin", "wkf_checklist_names"},
        {true, "WorkingShiftInterface.writeWorkingShiftWorker", {12, QStringLiteral("2031-01-06"), 1}, "admin",
         "working_shift_worker"},
    };
    for (const auto &w : writes) {
        const QStringList table{QString::fromLatin1(w.table)};
        const std::string was = wcTablesChecksum(server.databaseFile(), table);
        RpcTestClient &user = as(w.user);
        const QString name = QString::fromLatin1(w.name);
        const QJsonObject reply = w.method ? user.call(name, w.params) : user.procedure(name, w.params);
        EXPECT_TRUE(errorMessage(reply).isEmpty()) << w.name << " as " << w.user << ": "
                                                   << errorMessage(reply).toStdString();
        EXPECT_NE(wcTablesChecksum(server.databaseFile(), table), was) << w.name;
    }

    for (const WcCall &c : wcCalls()) {
        RpcTestClient &user = as(c.allowed);
        const QString name = QString::fromLatin1(c.name);
        const QJsonObject reply = c.method ? user.call(name, c.params) : user.procedure(name, c.params);
        EXPECT_NE(wcErrorCode(reply), -20403) << c.name << " as " << c.allowed << ": "
                                              << errorMessage(reply).toStdString();
    }
}

// With the right to one's own entries only, an adviser moves the entries of the bookings she
// recorded and no other; the planner who keeps the schedules moves any.
TEST_F(WorkshopCrmDoorsTest, AnAdviserWithTheOwnEntriesRightMovesOnlyHerBookingsEntries)
{
    const QJsonObject granted = as("admin").sql(QStringLiteral(
        "insert into zsm_user_right (user_id, function_code) values (2, 'schedulers_edit_only_own')"));
    ASSERT_TRUE(errorMessage(granted).isEmpty()) << errorMessage(granted).toStdString();
    const auto move = [this](const char *user, int entry, int worker, const char *start, const char *end) {
        return as(user).procedure(
            QStringLiteral("UPDATE_WORKER_SCHEDULE_ITEM"),
            {wcParam("pid", QString::number(entry)), wcParam("wHeader_ID", worker),
             wcParam("pstart", QString::fromLatin1(start)), wcParam("pend", QString::fromLatin1(end)),
             wcParam("pcommit", QStringLiteral("y"))});
    };
    // Entry 15003 (worker 6) belongs to the booking kissa recorded; entry 1 (worker 12) to none
    // of hers.
    const QStringList schedule{QStringLiteral("worker_schedule")};
    const std::string before = wcTablesChecksum(server.databaseFile(), schedule);
    const QJsonObject other = move("kissa", 1, 12, "2031.01.06 08:00:00", "2031.01.06 09:00:00");
    EXPECT_EQ(wcErrorCode(other), -20403) << errorMessage(other).toStdString();
    EXPECT_TRUE(errorMessage(other).contains(QLatin1String("another adviser's"))) << errorMessage(other).toStdString();
    for (const char *name : {"DELETE_WORKER_SCHEDULE_ITEM", "WSCH_CONNECT_TO_JOB"}) {
        const QJsonObject reply = as("kissa").procedure(QString::fromLatin1(name),
                                                        {wcParam("pid", 1), wcParam("pwschd_id", 1), wcParam("pjob_id", 1)});
        EXPECT_EQ(wcErrorCode(reply), -20403) << name << ": " << errorMessage(reply).toStdString();
    }
    EXPECT_EQ(wcTablesChecksum(server.databaseFile(), schedule), before);

    const QJsonObject own = move("kissa", 15003, 6, "2031.01.06 10:00:00", "2031.01.06 11:00:00");
    EXPECT_TRUE(errorMessage(own).isEmpty()) << errorMessage(own).toStdString();
    const QJsonObject planner = move("nagyb", 1, 12, "2031.01.06 08:00:00", "2031.01.06 09:00:00");
    EXPECT_TRUE(errorMessage(planner).isEmpty()) << errorMessage(planner).toStdString();
    EXPECT_NE(wcTablesChecksum(server.databaseFile(), schedule), before);
}

// A task, a dossier or a filing's approval is the user's own: kissa and nagyb record work as
// their own worker records, never as a customer's contact that happens to stand for them.
TEST_F(WorkshopCrmDoorsTest, ATaskIsRecordedAsTheUsersOwnWorker)
{
    const auto stored = [this](const QString &sql) {
        const QJsonObject reply = as("admin").query(sql);
        return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
    };
    for (const auto &[user, worker] : {std::pair{"kissa", 2}, std::pair{"nagyb", 3}}) {
        const QJsonObject reply = as(user).procedure(
            QStringLiteral("INSERT_TASK"),
            {wcParam("pTASK_TYPE_ID", 1), wcParam("pSUBJECT", QStringLiteral("Visszahívás")),
             RpcTestClient::param(QStringLiteral("pTASK_ID"), QStringLiteral("NUMBER"), QJsonValue(), QStringLiteral("OUT"))});
        ASSERT_TRUE(errorMessage(reply).isEmpty()) << user << ": " << errorMessage(reply).toStdString();
        const QJsonArray rows = stored(QStringLiteral("select usr_id from task where subject = 'Visszahívás' "
                                                      "order by task_id desc"));
        ASSERT_FALSE(rows.isEmpty()) << user;
        EXPECT_EQ(rows.at(0).toArray().at(0).toInt(), worker) << user;
    }
}

} // namespace
