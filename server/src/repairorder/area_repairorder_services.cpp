// The manufacturers' services of a repair order on the reference server, answered from
// seed tables, never by an outside connection: the online warranty system's status read
// (the site's configured reply, "SUCCESS" when none is set) and the status rows of an
// order, the Ford xFI queue of repair orders, and an e-catalogue shopping list's jobs and
// the vehicle data the list carries.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "fordxfiqueue.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qiro::server {

namespace {

void setupRepairOrderServices(AppServer &server)
{
    const auto method = [&server](const char *name, CallDoor door, AppServer::DbRpcHandler f) {
        server.registerDbMethod(name, std::move(door), std::move(f));
    };
    // The site's status read: a text reply, or a document listing the requests it could
    // not process ({"requests_not_processed": [...]}) when the configured reply is one.
    method("OWS.getclaimstatus", anyUser(AnyUser::Lookup, "the site's warranty claim status reply"), [](Database &d, RpcContext &, const QJsonArray &p) {
        const QString reply =
            text(firstRow(d, QStringLiteral("select reply from ows_claim_status_reply where site_id = :s"),
                          {{"s", integer(p.at(0))}})
                     .value(QStringLiteral("reply")));
        if (reply.isEmpty())
            return QJsonValue(QStringLiteral("SUCCESS"));
        if (reply.startsWith(u'{')) {
            const QJsonDocument doc = QJsonDocument::fromJson(reply.toUtf8());
            if (doc.isObject())
                return QJsonValue(doc.object());
        }
        return QJsonValue(reply);
    });
    // The status events of the order's claims, kept by claim number where the claim is sent,
    // and the rows kept by order before the claims kept their own.
    method("service.wkf_order_owsstatus", anyUser(AnyUser::Lookup, "the status events of a repair order's claims"), [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(d.executeQuery(
            QStringLiteral(
                "select * from (select e.event_id ows_status_id, e.send_date status_date, e.job_item_no item_no, "
                "(select max(coalesce(j.complaintdescription, jb.description, jb.job_name)) from guar_temp g join "
                "guar_temp_job j on j.voucher_id = g.voucher_id left join job jb on jb.job_id = j.job_id where "
                "g.guar_request = e.guar_request and g.wkf_id = :w and j.job_item_no = e.job_item_no) job_name, "
                "coalesce((select s.description from code_list s where s.list_name = 'ows_status' and s.item_id = "
                "e.ows_status_id), e.description) state, coalesce(e.exception_str, e.description) remark, "
                "e.response_xml_filename from guar_ows_status_event e where e.guar_request in (select "
                "g.guar_request from guar_temp g where g.wkf_id = :w and g.guar_request is not null) "
                "union all select ows_status_id, status_date, item_no, job_name, state, remark, "
                "response_xml_filename from wkf_ows_status where wkf_id = :w) order by status_date desc, "
                "ows_status_id desc"),
            bindList({{"w", integer(p.at(0))}})));
    });
    // The repair order queued for xFI: ({wkf_id, dsr_flag}, kind) → {message}.
    method("ford_xfi_interface.write_ford_xfi_queue_repair_order", anyRightOf({"workform_edit"}), [](Database &d, RpcContext &ctx,
                                                                      const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        const qint64 wkf = integer(memberOf(doc, QStringLiteral("wkf_id")));
        if (firstRow(d, QStringLiteral("select wkf_id from workform where wkf_id = :w"), {{"w", wkf}}).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A munkalap nem létezik: %1").arg(wkf), -20900);
        execute(d,
                QStringLiteral(
                    "insert into ford_xfi_queue (queue_id, wkf_id, kind, dsr_flag, user_id, queued_at) "
                    "values (:nk, :w, :k, :f, :u, "
                    "sysdate)"),
                {{"nk", nextKey(d, "ford_xfi_queue", "queue_id")},
                 {"w", wkf},
                 {"k", text(p.at(1))},
                 {"f", text(memberOf(doc, QStringLiteral("dsr_flag")))},
                 {"u", ctx.session.userId}});
        // The entry as the queue windows read it.
        completeXfiQueueEntries(d, ctx.session.siteId);
        return QJsonValue(QJsonObject{{QStringLiteral("message"), QStringLiteral("A munkalap az xFI sorba került.")}});
    });
    // The order's jobs made from catalogue lists (origin 3) with their fixed prices.
    method("service.get_wkf_menu_jobs", anyUser(AnyUser::Lookup, "a repair order's service menu jobs"), [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(d.executeQuery(
            QStringLiteral("select job_id, coalesce(fixed_price, 0) fixed_price from job where wkf_id = :w and "
                           "orign_id = 3 order by job_id"),
            bindList({{"w", integer(p.at(0))}})));
    });
    method("service.get_wkf_datas_from_shoppinglist", anyUser(AnyUser::Lookup, "the vehicle data of an e-catalogue shopping list"), [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(d.executeQuery(
            QStringLiteral("select cartype_id, mileage, to_char(first_regist_date, 'yyyy.mm.dd') first_regist_date, "
                           "to_char(emission_valid_to, 'yyyy.mm.dd') emission_valid_to, "
                           "to_char(legal_review_valid_to, 'yyyy.mm.dd') legal_review_valid_to, fuel_level_str, "
                           "to_char(promised_delivery, 'yyyy.mm.dd hh24:mi:ss') promised_delivery, key_code, "
                           "radio_code, cus_memo from ecat_shoppinglist_head where head_id = :h"),
            bindList({{"h", integer(p.at(0))}})));
    });
}

} // namespace

const AreaRegistration repairOrderServicesArea("repairorderservices", &setupRepairOrderServices);

} // namespace qiro::server
