// The workshop's small code tables on the reference server: buyer order types with their
// surcharge per brand, job types and the job types each brand shows, the work-order
// check-list names with the slots they fill, and the reasons for deferring work. The
// registers read them as cached lookups and write them through these calls; each write
// asks for the right its register needs.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "jobtypes.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <algorithm>
#include <functional>

namespace qiro::server {

namespace {

void scRequireRight(Database &db, qint64 userId, const char *right)
{
    if (!userHasRight(db, userId, QString::fromLatin1(right)))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs joga a művelethez (%1).").arg(QLatin1String(right)),
                            -20900);
}

QString scName(const QJsonValue &value, int maxLength)
{
    const QString name = text(value).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A megnevezés kötelező."), -20900);
    if (name.size() > maxLength)
        throw DatabaseError(QStringLiteral("ORA-20900: A megnevezés legfeljebb %1 karakter.").arg(maxLength),
                            -20900);
    return name;
}

// write_buyer_order_type(pid, pdescription, pbrand_id, padd_charge): a new type without an
// id, a changed one with it; the id comes back as result.
QJsonObject scWriteOrderType(Database &db, const ProcedureCall &call)
{
    scRequireRight(db, call.userId, "part_edit");
    const QString name = scName(call.value("pdescription"), 40);
    const qint64 brand = integer(call.value("pbrand_id"));
    if (brand <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A márka kötelező."), -20900);
    const double charge = call.value("padd_charge").toVariant().toDouble();
    if (charge < 0 || charge > 100)
        throw DatabaseError(QStringLiteral("ORA-20900: A felár 0 és 100 % között lehet."), -20900);
    qint64 id = integer(call.value("pid"));
    if (id > 0) {
        if (firstRow(db, QStringLiteral("select 1 f from order_type where order_type_id = :i"), {{"i", id}}).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A rendelés típus nem található."), -20900);
        execute(db,
                QStringLiteral("update order_type set description = :d, brand_id = :b, add_charge = :c where "
                               "order_type_id = :i"),
                {{"d", name}, {"b", brand}, {"c", charge}, {"i", id}});
    } else {
        id = nextKey(db, "order_type", "order_type_id");
        execute(db,
                QStringLiteral("insert into order_type (order_type_id, brand_id, description, add_charge) values "
                               "(:i, :b, :d, :c)"),
                {{"i", id}, {"b", brand}, {"d", name}, {"c", charge}});
    }
    return QJsonObject{{QStringLiteral("result"), id}};
}

void setupFrontOfficeServiceCodes(AppServer &server)
{
    Database &db = server.database();
    const auto method = [&server](const char *name, AppServer::DbRpcHandler f) {
        server.registerDbMethod(name, anyUser(AnyUser::Lookup, "the workshop's code lists"), std::move(f));
    };
    // The code lists are kept under the workshop's settings right.
    const auto write = [&server](const char *name, AppServer::DbRpcHandler f) {
        server.registerDbMethod(name, anyRightOf({"service_params"}), std::move(f));
    };

    // get_buyer_order_type(0, deleted too "y"): the types with their brand.
    method("ClientSupportInterface.get_buyer_order_type", [](Database &d, RpcContext &, const QJsonArray &p) {
        const bool deletedToo = text(p.at(1)).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
        return QJsonValue(d.executeQuery(
            QStringLiteral("select t.order_type_id id, (select c.code from code_list c where c.list_name = 'buyer_order_type' "
                           "and c.item_id = t.order_type_id) code, t.order_type_id buyer_order_type_id, t.brand_id, "
                           "t.description, b.brand, t.add_charge, t.system_type, t.deleted from order_type t left join "
                           "ncar_brand b on b.brand_id = t.brand_id where (:all = 1 or t.deleted is null) order by t.description, "
                           "t.order_type_id"),
            bindList({{"all", deletedToo ? 1 : 0}})));
    });
    db.registerProcedure(QStringLiteral("write_buyer_order_type"), byData("the parts editing right", {"part_edit"}), &scWriteOrderType);

    // get_job_type(brand): the job types a brand shows, in their order; every job type
    // without a brand argument, or for a brand that has not chosen any.
    method("ClientSupportInterface.get_job_type", [](Database &d, RpcContext &, const QJsonArray &p) {
        qint64 brand = p.isEmpty() || p.at(0).isNull() ? -1 : integer(p.at(0));
        if (brand >= 0 && firstRow(d, QStringLiteral("select 1 f from job_type_brand where brand_id = :b and item_index "
                                                      ">= 0 limit 1"),
                                   {{"b", brand}})
                              .isEmpty())
            brand = -1;
        const QString columns = QStringLiteral(
            "j.job_type_id, j.job_type_id id, (select c.code from code_list c where c.list_name = 'job_type' and "
            "c.item_id = j.job_type_id) code, coalesce(paramsname('JOB_TYPE', 1, j.job_type_id), j.job_type_name) "
            "job_type_name, coalesce(paramsname('JOB_TYPE', 1, j.job_type_id), j.job_type_name) description, "
            "j.worktype_id, j.rezsi_s, case when j.rezsi_s >= 0 then j.rezsi_s end rezsi_s_0, j.deadline_days, "
            "j.deadline_hours, case when j.deadline_hours is not null then printf('%02d:%02d', cast(round(j.deadline_hours "
            "* 1440) as integer) / 60, cast(round(j.deadline_hours * 1440) as integer) % 60) end deadline_hour_text, "
            "j.deadline_manual, case when j.deadline_manual is null then 'y' end manual_deadline");
        // A job type's place in the editor's category choice: among its work type's job types,
        // in their order; a brand's own order where the brand has chosen one.
        if (brand < 0)
            return QJsonValue(d.executeQuery(
                QStringLiteral("select %1, %2 item_index from job_type j order by j.job_type_id")
                    .arg(columns, JobTypeItemIndexSql(QStringLiteral("j.job_type_id"))),
                QJsonArray()));
        return QJsonValue(d.executeQuery(
            QStringLiteral("select %1, x.item_index from job_type j join job_type_brand x on x.job_type_id = "
                           "j.job_type_id where x.brand_id = :b and x.item_index >= 0 order by x.item_index")
                .arg(columns),
            bindList({{"b", brand}})));
    });
    // write_job_type(document): the overhead percentage (-1: none) and the deadline.
    write("service.write_job_type", [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        scRequireRight(d, ctx.session.userId, "service_params");
        const QJsonObject doc = p.at(0).toObject();
        const qint64 id = integer(memberOf(doc, QStringLiteral("job_type_id")));
        const double overhead = memberOf(doc, QStringLiteral("rezsi_s")).toVariant().toDouble();
        if (overhead > 100 || (overhead < 0 && overhead != -1))
            throw DatabaseError(QStringLiteral("ORA-20900: A rezsi anyag 0 és 100 % között lehet."), -20900);
        if (firstRow(d, QStringLiteral("select 1 f from job_type where job_type_id = :i"), {{"i", id}}).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A munka típus nem található."), -20900);
        execute(d,
                QStringLiteral("update job_type set rezsi_s = :r, deadline_days = :dd, deadline_hours = :dh, "
                               "deadline_manual = :dm where job_type_id = :i"),
                {{"r", overhead},
                 {"dd", integer(memberOf(doc, QStringLiteral("deadline_days")))},
                 {"dh", memberOf(doc, QStringLiteral("deadline_hours"))},
                 {"dm", isSet(memberOf(doc, QStringLiteral("deadline_manual"))) ? QJsonValue(QStringLiteral("y"))
                                                                                  : QJsonValue()},
                 {"i", id}});
        return QJsonValue();
    });
    // set_job_type(brand, work type, [{job_type_id, item_index}]): the brand's shown job
    // types in their order; an index of -1 hides the type for the brand.
    write("service.set_job_type", [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        scRequireRight(d, ctx.session.userId, "service_params");
        const qint64 brand = std::max<qint64>(0, integer(p.at(0)));
        const qint64 workType = integer(p.at(1));
        execute(d,
                QStringLiteral("delete from job_type_brand where brand_id = :b and job_type_id in (select job_type_id "
                               "from job_type where worktype_id = :w)"),
                {{"b", brand}, {"w", workType}});
        for (const QJsonValue &entry : p.at(2).toArray()) {
            const QJsonObject e = entry.toObject();
            const qint64 index = integer(memberOf(e, QStringLiteral("item_index")));
            if (index < 0)
                continue;
            execute(d,
                    QStringLiteral("insert into job_type_brand (brand_id, job_type_id, item_index) select :b, "
                                   "job_type_id, :x from job_type where job_type_id = :j and worktype_id = :w"),
                    {{"b", brand}, {"j", integer(memberOf(e, QStringLiteral("job_type_id")))}, {"x", index},
                     {"w", workType}});
        }
        return QJsonValue();
    });

    method("ClientSupportInterface.get_wkf_checklist_names", [](Database &d, RpcContext &, const QJsonArray &) {
        return QJsonValue(d.executeQuery(
            QStringLiteral("select n.id, (select c.code from code_list c where c.list_name = 'wkf_checklist_names' and "
                           "c.item_id = n.id) code, n.description, n.deleted from wkf_checklist_names n order by "
                           "n.description, n.id"),
            QJsonArray()));
    });
    // write_wkf_checklist_names({pid, description}): the row's id back.
    write("service.write_wkf_checklist_names", [](Database &d, RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.at(0).toObject();
        const QString name = scName(memberOf(doc, QStringLiteral("description")), 40);
        qint64 id = integer(memberOf(doc, QStringLiteral("pid")));
        if (!firstRow(d,
                      QStringLiteral("select 1 f from wkf_checklist_names where upper(description) = upper(:n) and id "
                                     "<> :i"),
                      {{"n", name}, {"i", id}})
                 .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Ez a megnevezés már létezik: %1").arg(name), -20900);
        if (id > 0) {
            execute(d, QStringLiteral("update wkf_checklist_names set description = :n where id = :i"),
                    {{"n", name}, {"i", id}});
        } else {
            id = nextKey(d, "wkf_checklist_names", "id");
            execute(d, QStringLiteral("insert into wkf_checklist_names (id, description) values (:i, :n)"),
                    {{"i", id}, {"n", name}});
        }
        return QJsonValue(id);
    });
    // write_wkf_checklist_names_brand({pbrand, <slot>_id ...}): the names of the chosen ids
    // go with them, so that the repair order shows them without a second read.
    write("service.write_wkf_checklist_names_brand", [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        scRequireRight(d, ctx.session.userId, "service_params");
        const QJsonObject doc = p.at(0).toObject();
        const qint64 brand = std::max<qint64>(0, integer(memberOf(doc, QStringLiteral("pbrand"))));
        static const char *const slotNames[] = {"vhc_licence",     "szervizfuzet", "return_part", "rent_car",
                                            "supply_to_home",  "extra_guar",   "beszallitas", "elozetes_vizsgalat"};
        execute(d, QStringLiteral("insert or ignore into wkf_checklist_names_brand (brand_id) values (:b)"),
                {{"b", brand}});
        for (const char *slot : slotNames) {
            const qint64 id = integer(memberOf(doc, QLatin1String(slot) + QStringLiteral("_id")));
            const QJsonValue name =
                id > 0 ? firstRow(d, QStringLiteral("select description from wkf_checklist_names where id = :i"),
                                  {{"i", id}})
                             .value(QStringLiteral("description"))
                       : QJsonValue();
            execute(d,
                    QStringLiteral("update wkf_checklist_names_brand set %1_id = :i, %1_name = :n where brand_id = :b")
                        .arg(QLatin1String(slot)),
                    {{"i", id > 0 ? QJsonValue(id) : QJsonValue()}, {"n", name}, {"b", brand}});
        }
        return QJsonValue();
    });

    // get_deferred_reasons(deleted too "y"): the names in the first language (the stand-in
    // keeps no language per session), else as first written.
    method("ClientSupportInterface.get_deferred_reasons", [](Database &d, RpcContext &, const QJsonArray &p) {
        const bool deletedToo = text(p.at(0)).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
        return QJsonValue(d.executeQuery(
            QStringLiteral("select r.deferred_reason_id, r.deferred_reason_id id, (select c.code from code_list c where "
                           "c.list_name = 'deferred_reasons' and c.item_id = r.deferred_reason_id) code, coalesce(paramsname("
                           "'DEFERRED_REASON', :l, r.deferred_reason_id), r.description) description, coalesce("
                           "paramsmemo('DEFERRED_REASON', :l, r.deferred_reason_id), r.memo) memo, r.deleted from "
                           "deferred_reason r where (:all = 1 or r.deleted is null) order by 4, 1"),
            bindList({{"l", 1}, {"all", deletedToo ? 1 : 0}})));
    });
    // WriteDeferredReason(id, language, description, memo, deleted): the name and memo in
    // that language; the row's id back.
    write("ClientSupportInterface.WriteDeferredReason", [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        scRequireRight(d, ctx.session.userId, "service_params");
        qint64 id = integer(p.at(0));
        const qint64 language = std::max<qint64>(1, integer(p.at(1)));
        const QString name = scName(p.at(2), 50);
        const QJsonValue memo = p.at(3);
        const QJsonValue deleted = isSet(p.at(4)) ? QJsonValue(QStringLiteral("y")) : QJsonValue();
        if (id > 0) {
            if (firstRow(d, QStringLiteral("select 1 f from deferred_reason where deferred_reason_id = :i"), {{"i", id}})
                    .isEmpty())
                throw DatabaseError(QStringLiteral("ORA-20900: A halasztás oka nem található."), -20900);
            execute(d, QStringLiteral("update deferred_reason set deleted = :x where deferred_reason_id = :i"),
                    {{"x", deleted}, {"i", id}});
        } else {
            id = nextKey(d, "deferred_reason", "deferred_reason_id");
            execute(d,
                    QStringLiteral("insert into deferred_reason (deferred_reason_id, description, memo, deleted) "
                                   "values (:i, :n, :m, :x)"),
                    {{"i", id}, {"n", name}, {"m", memo}, {"x", deleted}});
        }
        execute(d,
                QStringLiteral("delete from params_name where table_id = 'DEFERRED_REASON' and lang_id = :l and "
                               "record_id = :i"),
                {{"l", language}, {"i", id}});
        execute(d,
                QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                               "('DEFERRED_REASON', :l, :i, :n, :m)"),
                {{"l", language}, {"i", id}, {"n", name}, {"m", memo}});
        return QJsonValue(id);
    });
}

} // namespace

const AreaRegistration frontOfficeServiceCodesArea("workshop_service_codes", &setupFrontOfficeServiceCodes);

} // namespace qiro::server
