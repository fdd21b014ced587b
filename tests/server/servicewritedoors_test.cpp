// The writes of the repair order, the workshop and the service administration on the demo as
// scripts/run makes it, tried as its users over the real transport: each asks the right its
// window asks, checked by the dispatcher before the handler runs. A user without it changes
// nothing (the touched tables are read before and after); the user whose job it is still
// writes.

#include "doorcheck.h"
#include "servertest.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

// A call as a window sends it: a stored procedure with its parameters, or a method with its
// positional values.
struct SwCall
{
    const char *name;
    bool procedure;
    QJsonArray params;
};

QJsonObject swSend(RpcTestClient &who, const SwCall &c)
{
    return c.procedure ? who.procedure(QString::fromLatin1(c.name), c.params)
                       : who.call(QString::fromLatin1(c.name), c.params);
}

// The tables the calls below write: the calls name the demo's repair order 101, its first
// job and work item, a warranty claim's job and line, a service menu and a labour code.
const QStringList kTouched{QStringLiteral("workform"),
                           QStringLiteral("job"),
                           QStringLiteral("work_item"),
                           QStringLiteral("labour_worker"),
                           QStringLiteral("external_divide"),
                           QStringLiteral("worknorma_tmp"),
                           QStringLiteral("move_temp_head"),
                           QStringLiteral("move_temp_item"),
                           QStringLiteral("change_job_temp"),
                           QStringLiteral("invoice"),
                           QStringLiteral("inv_item"),
                           QStringLiteral("supplier_order_head"),
                           QStringLiteral("supplier_order"),
                           QStringLiteral("guar_temp"),
                           QStringLiteral("guar_temp_job"),
                           QStringLiteral("guar_temp_item"),
                           QStringLiteral("job_guar_datas"),
                           QStringLiteral("ford_fsa_head"),
                           QStringLiteral("ford_xfi_queue"),
                           QStringLiteral("byd_repair_order_sync"),
                           QStringLiteral("cz_hyundai_guarantee_sent"),
                           QStringLiteral("fcj_head"),
                           QStringLiteral("fcj_item"),
                           QStringLiteral("labour_codes"),
                           QStringLiteral("labour_price"),
                           QStringLiteral("quick_search_memo"),
                           QStringLiteral("productive_times"),
                           QStringLiteral("worker_schedule"),
                           QStringLiteral("prodtime_temp"),
                           QStringLiteral("voucher"),
                           QStringLiteral("storemove")};

class ServiceWriteDoorsTest : public DemoUsersTest
{
protected:
    QByteArray touched() { return TablesChecksum(server.databaseFile(), kTouched); }
};

// The cashier (vargae) keeps no repair order, claim, parts issue, tyre set or productive
// time, and the service advisor (nagyb) edits neither the labour catalogue nor the service
// menus nor runs the technicians' efficiency report: each call is refused naming the right
// its window asks, and no table is changed. The service advisor still renumbers a job, marks
// the customer card and the first print of his repair order, checks a vehicle's recalls and
// drops a warranty claim's line, and, given the service information right, cuts a
// technician's period; the administrator edits a service menu. Each goes through and the
// tables change.
TEST_F(ServiceWriteDoorsTest, AWriteAsksTheRightItsWindowAsks)
{
    auto vargae = login(QStringLiteral("vargae"));
    auto nagyb = login(QStringLiteral("nagyb"));
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(vargae && nagyb && admin);
    const QJsonObject claim{{QStringLiteral("job_id"), 101},
                            {QStringLiteral("repair_type"), QStringLiteral("R")}};
    const struct
    {
        RpcTestClient *who;
        SwCall call;
        const char *right;
    } refused[] = {
        // The repair order's jobs, work items, labour and invoicing.
        {vargae.get(),
         {"INSERT_JOB",
          true,
          {CallParam("pwkf_id", 101), CallParam("pDESCRIPTION", QStringLiteral("Jogpróba"))}},
         "workform_edit"},
        {vargae.get(),
         {"INSERT_JOB", true, {CallParam("padv_book_id", 1), CallParam("pDESCRIPTION", QStringLiteral("Jogpróba"))}},
         "adv_booking_edit"},
        {vargae.get(),
         {"update_job_item_no", true, {CallParam("pjob_id", 101), CallParam("pjob_item_no", 9)}},
         "workform_edit"},
        {vargae.get(),
         {"update_workitem_item_no", true, {CallParam("pWITEM_ID", 101), CallParam("pitem_no", 9)}},
         "workform_edit"},
        {vargae.get(), {"clear_job_menu_status", true, {CallParam("pjob_id", 101)}}, "workform_edit"},
        {vargae.get(), {"set_wkf_status", true, {CallParam("pwkfid", 101)}}, "workform_edit"},
        {vargae.get(),
         {"DELETE_LABOUR_WORK", true, {CallParam("pwitemid", 101), CallParam("pplink", 1)}},
         "workform_edit"},
        {vargae.get(),
         {"INSERT_JOBITEM",
          true,
          {CallParam("pJOB_ID", 101), CallParam("pWITYPE_ID", 2),
           CallParam("pDESCRIPTION", QStringLiteral("Jogpróba")), CallParam("pQUANTITY", 1)}},
         "workform_edit"},
        {vargae.get(), {"WRITE_WORKNORMA_FROM_TMP", true, {CallParam("PWKF_ID", 101)}}, "workform_edit"},
        {vargae.get(), {"delete_wkf_proforma_vouchers", true, {CallParam("pwkf_id", 101)}}, "workform_edit"},
        {vargae.get(), {"WRITE_JOB_TO_MOVE_TEMP", true, {CallParam("pjob_id", 101)}}, "workform_edit"},
        {vargae.get(),
         {"service.wkf_set_cus_card_number", false, {101, QStringLiteral("1234")}},
         "workform_edit"},
        {vargae.get(), {"service.delete_change_job", false, {101}}, "workform_edit"},
        {vargae.get(), {"service.wkf_first_print_date", false, {101}}, "workform_edit"},
        {vargae.get(), {"BydDmsInterface.write_job_byd", false, {claim}}, "workform_edit"},
        {vargae.get(),
         {"ford_xfi_interface.write_ford_xfi_queue_repair_order",
          false,
          {QJsonObject{{QStringLiteral("wkf_id"), 101}}, QStringLiteral("RO")}},
         "workform_edit"},
        {vargae.get(),
         {"ford_fsa.write_ford_fsa",
          false,
          {QJsonObject{{QStringLiteral("vin"), QStringLiteral("JMZKF6W1A00123456")}}}},
         "workform_edit"},
        {vargae.get(),
         {"UPDATE_JOB_GUAR_DATAS",
          true,
          {CallParam("pjob_id", 101), CallParam("pclaim_type_code", QStringLiteral("A"))}},
         "workform_edit"},
        // Subcontracted work and the supplier order it makes.
        {vargae.get(), {"DELETE_EXTERNAL_WORK", true, {CallParam("pid", 1)}}, "workform_alvallalkozok"},
        {vargae.get(),
         {"WRITE_SUPPLIER_ORDER_ITEMS", true, {CallParam("pwkf_id", 101)}},
         "supplier_order_generate"},
        // The parts issued to a repair order's workers.
        {vargae.get(), {"deleteworkmovetemp_item", true, {CallParam("tempid", 1)}}, "voucher_edit"},
        {vargae.get(), {"DELETEWORKMOVETEMP", true, {CallParam("tempid", 1)}}, "voucher_edit"},
        // The warranty claims.
        {vargae.get(), {"service.delete_request_item", false, {9603}}, "GWE"},
        {vargae.get(), {"service.delete_request_job", false, {9601}}, "GWE"},
        {vargae.get(), {"OWS.sendclaimtoows", false, {9601}}, "GWE"},
        {vargae.get(),
         {"CZHyundaiInterface.CZHyundaiSendGuaranteeDatas", false, {QStringLiteral("claim.txt")}},
         "GWE"},
        // Tyre storage and productive times.
        {vargae.get(),
         {"write_gumitarolas_temp", true, {CallParam("ptemp_head", 1)}},
         "W-MOVETYPE_Tarol_atv"},
        {vargae.get(),
         {"insert_gumitarolas_voucher", true, {CallParam("ptemp_head", 1)}},
         "W-MOVETYPE_Tarol_atv"},
        {vargae.get(), {"write_prodtime", true, {CallParam("pcus_link_id", 1)}}, "prodtime_modify"},
        {vargae.get(),
         {"write_work_beginend_item", true, {CallParam("pcus_link_id", 1), CallParam("ptype_id", 2)}},
         "prodtime_modify"},
        // The labour catalogue, the service menus and the technicians' efficiency report.
        {nagyb.get(),
         {"delete_fcj_item", true, {CallParam("pfcj_id", 1), CallParam("pitem_id", 1)}},
         "fcj_editor"},
        {nagyb.get(), {"DELETE_FCJ", true, {CallParam("pfcj_id", 1)}}, "fcj_editor"},
        {nagyb.get(), {"DELETE_LABOUR", true, {CallParam("plabid", 3)}}, "fcj_editor"},
        {nagyb.get(),
         {"write_labour_price",
          true,
          {CallParam("plab_id", 1), CallParam("pfix_price", 1), CallParam("psite_id", -1)}},
         "fcj_editor"},
        {nagyb.get(),
         {"write_quick_search_memo",
          true,
          {CallParam("pcode", 3), CallParam("pdescription", QStringLiteral("Jogpróba"))}},
         "fcj_editor"},
        {nagyb.get(),
         {"write_prodtime_temp",
          true,
          {CallParam("pworker", 1), CallParam("ptimetype", QStringLiteral("DAY"))}},
         "service_inf"},
    };
    const QByteArray before = touched();
    for (const auto &c : refused) {
        const QJsonObject reply = swSend(*c.who, c.call);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << c.call.name;
        EXPECT_TRUE(RefusalNamesRight(errorMessage(reply), QLatin1String(c.right)))
            << c.call.name << ": " << errorMessage(reply).toStdString();
    }
    EXPECT_EQ(touched(), before);

    ASSERT_EQ(errorMessage(admin->seedSql(QStringLiteral(
                  "insert into zsm_user_right (user_id, function_code) values (3, 'service_inf')"))),
              QString());
    const struct
    {
        RpcTestClient *who;
        SwCall call;
    } allowed[] = {
        {nagyb.get(),
         {"update_job_item_no", true, {CallParam("pjob_id", 101), CallParam("pjob_item_no", 1)}}},
        {nagyb.get(), {"service.wkf_set_cus_card_number", false, {101, QStringLiteral("1234")}}},
        {nagyb.get(), {"service.wkf_first_print_date", false, {101}}},
        {nagyb.get(),
         {"ford_fsa.write_ford_fsa",
          false,
          {QJsonObject{{QStringLiteral("vin"), QStringLiteral("JMZKF6W1A00123456")}}}}},
        {nagyb.get(), {"service.delete_request_item", false, {9603}}},
        {nagyb.get(), {"deleteworkmovetemp_item", true, {CallParam("tempid", -1)}}},
        {admin.get(), {"delete_fcj_item", true, {CallParam("pfcj_id", 1), CallParam("pitem_id", -1)}}},
        {nagyb.get(),
         {"write_prodtime_temp",
          true,
          {CallParam("pworker", 1), CallParam("ptimetype", QStringLiteral("DAY")),
           CallParam("pdate_from", QStringLiteral("2026-01-05 00:00:00")),
           CallParam("pdate_to", QStringLiteral("2026-01-07 00:00:00"))}}},
    };
    for (const auto &c : allowed) {
        const QJsonObject reply = swSend(*c.who, c.call);
        EXPECT_TRUE(errorMessage(reply).isEmpty())
            << c.call.name << ": " << errorMessage(reply).toStdString();
    }
    EXPECT_NE(touched(), before);
    const QJsonObject marked = nagyb->query(
        QStringLiteral("select cus_card_number, first_print_date from workform where wkf_id = 101"));
    const QJsonArray row = marked.value(QStringLiteral("result"))
                               .toObject()
                               .value(QStringLiteral("rows"))
                               .toArray()
                               .at(0)
                               .toArray();
    EXPECT_EQ(row.at(0).toString(), QStringLiteral("Y"));
    EXPECT_FALSE(row.at(1).toString().isEmpty());
}

} // namespace
