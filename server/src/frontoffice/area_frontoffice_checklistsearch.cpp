// The interactive reception's repair-order search on the reference server
// (EvhcInterfaceGUI.get_wkf_checklist): repair orders with their vehicle, customer and the
// state of their health check (printed and sent to central reporting, when and by whom), filtered by the members the criteria document holds. The
// current work session of a user is taken to be the open repair orders the user advises.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace qiro::server {

namespace {

// A member holding one key as text or an array of keys, as a comma list of integers.
QJsonValue keyList(const QJsonObject &criteria, const char *member)
{
    // A single value is wrapped in a one-element array so that one loop serves both shapes. Zero
    // entries are dropped: a lone 7 gives "7", and [3, 0, 12] gives "3,12".
    const QJsonValue v = criteria.value(QLatin1String(member));
    QStringList keys;
    const QJsonArray items = v.isArray() ? v.toArray() : QJsonArray{v};
    for (const QJsonValue &item : items)
        if (integer(item) != 0)
            keys << QString::number(integer(item));
    // With no key left the result is null, not empty text, because csSearch switches a list filter
    // off only on null. Empty text would build the list ",,", in which no ",key," can be found,
    // and the search would return nothing.
    return keys.isEmpty() ? QJsonValue() : QJsonValue(keys.join(u','));
}

// Blank or whitespace-only text becomes null, which the query reads as "do not filter on this".
// Without that, an empty date field would be bound as a real bound of the range.
QJsonValue optionalText(const QJsonObject &criteria, const char *member)
{
    const QString value = text(criteria.value(QLatin1String(member))).trimmed();
    return value.isEmpty() ? QJsonValue() : QJsonValue(value);
}

// Zero and negative keys count as not given, so an unset selection does not restrict the search to
// a key no order has.
QJsonValue optionalKey(const QJsonObject &criteria, const char *member)
{
    const qint64 value = integer(criteria.value(QLatin1String(member)));
    return value > 0 ? QJsonValue(value) : QJsonValue();
}

// "Y" or "N" of a switch, null when the switch was left grey.
QJsonValue yesNo(const QJsonObject &criteria, const char *member)
{
    // Upper-casing accepts "y" and "n" too and yields the exact letters the query compares with.
    // Other text falls through to null, which leaves the filter off.
    const QString value = text(criteria.value(QLatin1String(member))).toUpper();
    return value == QLatin1String("Y") || value == QLatin1String("N") ? QJsonValue(value) : QJsonValue();
}

// The statement is fixed and its parameters are bound on every call; a filter is switched off by
// binding null, through its ":name is null or ..." test. A new filter therefore needs both a
// condition in the text and an entry in the bind list. The outer "select *" also hands the caller
// the columns kept for filtering, such as payer, site_id and advisor, so renaming one changes the
// answer as well as the conditions.
QJsonObject csSearch(Database &db, const QJsonObject &c)
{
    // The inner select builds one row per repair order, so that the outer conditions can use
    // computed columns by name. Of several checklists on an order only the one with the highest id
    // is joined. The filling state counts non-header items: 1 checked of 4 gives 100.0 * 1 / 4 =
    // "25%". max(count(*), 1) keeps the divisor from being zero; with no items the sum is null,
    // and so is the state. An order without a status row counts as open, through
    // coalesce(s.closed, 'n').
    const QString sql = QStringLiteral(
        "select * from (select w.wkf_id repair_order_id, car.lic_plate_num vehicle_registration_number, "
        "car.vin_number vehicle_vin, w.wkf_prefix || '/' || w.wkf_year || '/' || w.wkf_serial repair_order_number, "
        "s.code repair_order_status, coalesce(car.cartype_desc, car.modell) vehicle_desc, cu.cus_name customer_name, "
        "case when k.wkf_checklist_id is not null then 'Y' else 'N' end checklist_exists, case when k.wkf_checklist_id "
        "is null then null else (select cast(round(100.0 * sum(case when i.checked is not null then 1 else 0 end) / "
        "max(count(*), 1)) as integer) || '%' from wkf_checklist_item i where i.wkf_checklist_id = k.wkf_checklist_id "
        "and i.header is null) end checklist_filling_state, case when k.wkf_checklist_id is not null and not exists "
        "(select 1 from wkf_checklist_item i where i.wkf_checklist_id = k.wkf_checklist_id and i.header is null and "
        "i.checked is null) then 'Y' else 'N' end checklist_filled, case when k.finalized is not null then 'Y' else "
        "'N' end checklist_finalized, case when k.export_date is not null then 'Y' else 'N' end checklist_exported, "
        "k.create_date checklist_create_date, null checklist_create_user, null checklist_last_modfify_date, null "
        "checklist_last_modfify_user, k.finalize_date checklist_finalize_date, (select coalesce(u.displayname, "
        "u.username) from users u where u.user_id = k.finalize_user) checklist_finalize_user, k.export_date "
        "checklist_export_date, (select coalesce(u.displayname, u.username) from users u where u.user_id = "
        "k.export_user) checklist_export_user, d.definition_file_name checklist_definition_file_name, b.brand "
        "vehicle_make, k.export_job_id export_job_id, k.finalize_user finalize_user_id, k.export_user "
        "export_user_id, w.payer, w.site_id, w.wkstat_id, w.brand_id, w.advisor, coalesce(s.closed, 'n') closed from "
        "workform w left join car on car.car_id = w.car_id left join customer cu on cu.cus_id = w.payer left join "
        "work_status s on s.wkstat_id = w.wkstat_id left join ncar_brand b on b.brand_id = coalesce(w.brand_id, "
        "car.brand_id) left join wkf_checklist k on k.wkf_checklist_id = (select max(x.wkf_checklist_id) from "
        "wkf_checklist x where x.wkf_id = w.wkf_id) left join checklist d on d.checklist_id = k.checklist_id) r "
        "where (:plate is null or upper(r.vehicle_registration_number) like '%' || upper(:plate) || '%') and (:vin is "
        "null or upper(r.vehicle_vin) like '%' || upper(:vin) || '%') and (:customer is null or r.payer = :customer) "
        "and (:wkf is null or r.repair_order_id = :wkf) and (:createdFrom is null or date(r.checklist_create_date) >= "
        "date(:createdFrom)) and (:createdTo is null or date(r.checklist_create_date) <= date(:createdTo)) and "
        "(:finalizedFrom is null or date(r.checklist_finalize_date) >= date(:finalizedFrom)) and (:finalizedTo is null "
        "or date(r.checklist_finalize_date) <= date(:finalizedTo)) and (:exportedFrom is null or "
        "date(r.checklist_export_date) >= date(:exportedFrom)) and (:exportedTo is null or date(r.checklist_export_date) "
        "<= date(:exportedTo)) and (:finalizer is null or r.finalize_user_id = :finalizer) and (:exporter is null or "
        "r.export_user_id = :exporter) and (:closed is null or :closed = 'Y' or r.closed = 'n') and (:exists is null or r.checklist_exists = :exists) and "
        "(:filled is null or r.checklist_filled = :filled) and (:finalized is null or r.checklist_finalized = "
        ":finalized) and (:exported is null or r.checklist_exported = :exported) and (:sites is null or instr(',' || "
        ":sites || ',', ',' || r.site_id || ',') > 0) and (:statuses is null or instr(',' || :statuses || ',', ',' || "
        "r.wkstat_id || ',') > 0) and (:makes is null or instr(',' || :makes || ',', ',' || r.brand_id || ',') > 0) "
        "and (:session is null or (r.closed = 'n' and r.advisor = (select u.user_id from users u where "
        "upper(u.username) = upper(:session)))) order by r.repair_order_id desc");
    // Key lists are matched with commas on both sides: for sites "3,12" an order of site 1 looks
    // for ",1," in ",3,12,", finds nothing, and is not mistaken for 12. Date bounds are inclusive
    // by whole day, since date() drops the time; an order without the date in question fails a
    // bound that is set. For closed, null and Y both list everything and N keeps the open ones. A
    // session name matching no user makes the advisor comparison null, so no rows come back.
    return db.executeQuery(sql, bindList({{"plate", optionalText(c, "vehicle_registration_number")},
                                          {"vin", optionalText(c, "vehicle_vin")},
                                          {"customer", optionalKey(c, "customer_id")},
                                          {"wkf", optionalKey(c, "repair_order_id")},
                                          {"createdFrom", optionalText(c, "checklist_create_date_from")},
                                          {"createdTo", optionalText(c, "checklist_create_date_to")},
                                          {"finalizedFrom", optionalText(c, "checklist_finalize_date_from")},
                                          {"finalizedTo", optionalText(c, "checklist_finalize_date_to")},
                                          {"exportedFrom", optionalText(c, "checklist_export_date_from")},
                                          {"exportedTo", optionalText(c, "checklist_export_date_to")},
                                          {"finalizer", optionalKey(c, "checklist_finalize_user_id")},
                                          {"exporter", optionalKey(c, "checklist_export_user_id")},
                                          {"closed", yesNo(c, "list_closed_repair_orders")},
                                          {"exists", yesNo(c, "list_repair_orders_if_checklist_exists")},
                                          {"filled", yesNo(c, "list_repair_orders_if_checklist_checked_fully")},
                                          {"finalized", yesNo(c, "list_repair_orders_if_finalized")},
                                          {"exported", yesNo(c, "list_repair_orders_if_exported")},
                                          {"sites", keyList(c, "site_id")},
                                          {"statuses", keyList(c, "repair_order_status_id")},
                                          {"makes", keyList(c, "make_id")},
                                          {"session", optionalText(c, "lock_user_name")}}));
}

void setupFrontOfficeChecklistSearch(AppServer &server)
{
    // The handler below captures this reference and runs long after setup has returned, so the
    // database must outlive the registered method.
    Database &db = server.database();
    // A missing or non-object first parameter becomes an empty object through toObject(), so
    // csSearch then sees a criteria document with no members instead of failing.
    server.registerMethod(QStringLiteral("EvhcInterfaceGUI.get_wkf_checklist"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(csSearch(db, p.at(0).toObject())); });
}

} // namespace

// Constructed during static initialisation, this object carries the area's name and its setup
// function. The function sits in the unnamed namespace, so other source files can reach it only
// through the pointer passed here.
const AreaRegistration frontOfficeChecklistSearchArea("frontoffice_checklist_search", &setupFrontOfficeChecklistSearch);

} // namespace qiro::server
