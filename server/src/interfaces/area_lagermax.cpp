// The Lagermax stand-in (LagermaxInterface): counts of what is sent and downloaded, the
// server's check of the downloaded reports against the vehicle records ("" checks,
// "y" writes), and the prepared lists of the operator's window. Downloads take the rows
// the provider reported; the check codes are the window's: arrivals 1 writable, 2 no
// card, 3 arrival already given; completed transports 1 writable, 2 no open transport,
// 3 several open, 4 already closed, 5 not performed.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

namespace qiro::server {

namespace {

// Select list shared through "%1" substitution. It relies on the aliases n for vehicle_order and c
// for car, so it only fits a from clause that uses both. c.modell is read twice on purpose, once
// as model_code and once as model_name.
const char *const kVehicleColumns =
    "n.own_order_number, n.factory_order_number, c.vin_number, c.modell model_code, c.modell model_name, "
    "c.kivitel design_name, c.motor_type motor_name";

// Hands the query result straight back as the answer of a method, so the column aliases in the SQL
// are the field names the caller receives.
QJsonValue lmRows(Database &db, const QString &sql, Binds binds = {})
{
    return db.executeQuery(sql, bindList(binds));
}

// The query must name its count column n, because the value is looked up by that name in the first
// row. That n does not clash with the table alias n in the where texts below.
qint64 lmCount(Database &db, const QString &sql, Binds binds = {})
{
    return integer(firstRow(db, sql, binds).value(QStringLiteral("n")));
}

// Day stamp with the time part fixed at midnight, so everything sent on one day carries the same
// value whatever the hour.
QString lmToday()
{
    return ServerToday().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
}

// Registration: new deals with a factory order number not yet sent.
const QString &lmRegistrationWhere()
{
    // The text starts at "from" so that one condition can serve the list, the count and the
    // subquery of the update. Callers put their own select list in front and must leave a space
    // before it. Being static, it is built once and handed out by reference.
    static const QString where = QStringLiteral(
        "from vehicle_order n join car c on c.car_guid = n.car_guid where n.new_used_flag = 'new' and "
        "n.factory_order_number is not null and n.lagermax_regist_date is null and c.deleted is null");
    return where;
}

// Second stage after registration: a vehicle appears here only once lagermax_regist_date is set,
// and leaves when lagermax_intrastat_date is stamped.
const QString &lmIntrastatWhere()
{
    static const QString where = QStringLiteral(
        "from vehicle_order n join car c on c.car_guid = n.car_guid where n.lagermax_regist_date is not null and "
        "n.lagermax_intrastat_date is null and c.deleted is null");
    return where;
}

// Approved requests on a shipment order, not sent yet.
const QString &lmTransportWhere()
{
    // The inner join drops requests without a shipment order, while the left joins keep requests
    // that have no vehicle_order or car row. For those, the n and c columns are null and the list
    // falls back on the request's own tmp_ fields.
    static const QString where = QStringLiteral(
        "from transportation_request r join transportation_req_shipm_order s on s.shipment_order_id = "
        "r.shipment_order_id left join vehicle_order n on n.basic_data_id = r.ncar_basic_data_id left join car c on "
        "c.car_guid = n.car_guid where r.lagermax_sent_date is null and r.status_id in (3, 4)");
    return where;
}

// Moves the reports of one kind through their states: null is reported, D downloaded, W written, A
// put away. Reports still in D from an earlier download stay there and remain listed. With 3 new,
// 2 written and 1 unwritten report, the answer is 3, the 2 become A, and 4 stand in D.
QJsonValue lmDownload(Database &db, const char *kind)
{
    // Counted before the updates, since the second one gives these rows a state and the same count
    // would then be 0.
    const qint64 n = lmCount(db, QStringLiteral("select count(*) n from lagermax_message where kind = :k and state is null"),
                             {{"k", QLatin1String(kind)}});
    // What was written before leaves the list; the new reports take its place.
    execute(db, QStringLiteral("update lagermax_message set state = 'A' where kind = :k and state = 'W'"),
            {{"k", QLatin1String(kind)}});
    execute(db, QStringLiteral("update lagermax_message set state = 'D' where kind = :k and state is null"),
            {{"k", QLatin1String(kind)}});
    return n;
}

// Without write nothing changes here: the check itself is the error_code that lmArrivals works out
// when the list is read. With write, reports whose VIN finds no car or no vehicle_order drop out
// of the inner joins, stay in D and keep showing code 2.
void lmProcessArrivals(Database &db, bool write)
{
    if (!write)
        return;
    // Only a found card without an arrival day takes it.
    for (const QJsonObject &m : select(db, QStringLiteral("select m.message_id, m.event_date, n.vehicle_order_id, "
                                                          "n.compound_in_date from lagermax_message m join car c on "
                                                          "c.vin_number = m.vin and c.deleted is null join "
                                                          "vehicle_order n on n.car_guid = c.car_guid where m.kind = "
                                                          "'ARRIVAL' and m.state = 'D'"))) {
        // The skipped report stays in D, so it remains listed with code 3 and is looked at again
        // on the next write.
        if (isSet(m.value(QStringLiteral("compound_in_date"))))
            continue;
        // The day comes from the report, not from the day of processing.
        execute(db, QStringLiteral("update vehicle_order set compound_in_date = :d where vehicle_order_id = :v"),
                {{"d", m.value(QStringLiteral("event_date"))}, {"v", m.value(QStringLiteral("vehicle_order_id"))}});
        execute(db, QStringLiteral("update lagermax_message set state = 'W' where message_id = :m"),
                {{"m", m.value(QStringLiteral("message_id"))}});
    }
}

QJsonValue lmArrivals(Database &db)
{
    // Left joins keep reports without a matching vehicle in the list. The missing vehicle_order
    // must be tested first: its compound_in_date is null too, so otherwise such a report would
    // come out as 1. Written reports (W) stay listed until the next download, and show 3 because
    // the arrival day is now filled.
    return lmRows(db, QStringLiteral("select m.vin, m.event_date vhc_recived_date, m.damage_flag, n.compound_in_date "
                                     "before_recived_date, m.damages recived_damages, case when n.vehicle_order_id is "
                                     "null then '2' when n.compound_in_date is not null then '3' else '1' end "
                                     "error_code, n.own_order_number, n.factory_order_number, n.customer_status, "
                                     "cu.cus_name customer_name, c.modell model_name, c.kivitel design_name, "
                                     "c.motor_type motor_name from lagermax_message m left join car c on c.vin_number = "
                                     "m.vin and c.deleted is null left join vehicle_order n on n.car_guid = c.car_guid "
                                     "left join customer cu on cu.cus_id = n.customer_id where m.kind = 'ARRIVAL' and "
                                     "m.state in ('D', 'W') order by m.event_date, m.vin"));
}

// Writing a reported damage records it as a transport damage of the vehicle's deal, the
// day Lagermax reported it and what was damaged how and where; a VIN without a deal stays
// reported only.
void lmProcessDamages(Database &db, bool write)
{
    if (!write)
        return;
    // Only D reports are taken, which is what keeps a second "y" call from recording the same
    // damage again.
    for (const QJsonObject &m : select(
             db, QStringLiteral(
                     "select m.message_id, m.event_date, m.article_damage_code, m.damage_code, "
                     "m.damage_place_code, n.basic_data_id from lagermax_message m join car c on "
                     "c.vin_number = m.vin and c.deleted is null join vehicle_order n on n.car_guid = "
                     "c.car_guid where m.kind = 'DAMAGE' and m.state = 'D' and n.basic_data_id is not null "
                     "order by m.message_id"))) {
        // Joins the codes that are filled, in the order article, damage, place. Codes "12", "" and
        // "07" give "Lagermax: 12/07"; when all three are blank the description is "Lagermax: -".
        QStringList what;
        for (const char *code : {"article_damage_code", "damage_code", "damage_place_code"})
            if (const QString t = text(m.value(QLatin1String(code))).trimmed(); !t.isEmpty())
                what << t;
        // The report's day is bound once and fills both registration_date and transport_date_end.
        // The memo carries the message_id, so a damage row can be traced back to its report.
        execute(
            db,
            QStringLiteral(
                "insert into transportation_damage (id, guid, ncar_basic_data_id, description, memo, "
                "registration_date, transport_date_end) values (:id, :g, :v, :d, :memo, :day, :day)"),
            {{"id", nextKey(db, "transportation_damage", "id")},
             {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
             {"v", m.value(QStringLiteral("basic_data_id"))},
             {"d",
              QStringLiteral("Lagermax: %1").arg(what.isEmpty() ? QStringLiteral("-") : what.join(u'/'))},
             {"memo", QStringLiteral("Lagermax sérülés %1").arg(text(m.value(QStringLiteral("message_id"))))},
             {"day", m.value(QStringLiteral("event_date"))}});
        // This state is the only mark that the damage was recorded; unlike arrivals, no field of
        // the vehicle is tested before inserting.
        execute(db, QStringLiteral("update lagermax_message set state = 'W' where message_id = :m"),
                {{"m", m.value(QStringLiteral("message_id"))}});
    }
}

QJsonValue lmDamages(Database &db)
{
    // No check code is given here. A report without a vehicle is still listed, with the vehicle
    // columns null.
    return lmRows(db, QStringLiteral("select m.vin, m.event_date damage_date, n.compound_in_date first_recived, "
                                     "m.article_damage_code, m.damage_code, m.damage_place_code, n.own_order_number, "
                                     "n.factory_order_number, c.modell model_name, c.kivitel design_name, c.motor_type "
                                     "motor_name from lagermax_message m left join car c on c.vin_number = m.vin and "
                                     "c.deleted is null left join vehicle_order n on n.car_guid = c.car_guid where "
                                     "m.kind = 'DAMAGE' and m.state in ('D', 'W') order by m.event_date, m.vin"));
}

// The check code of a completed transport from the vehicle's requests.
const char *const kTransportEndCode =
    "case when m.transport_status <> 'OK' then '5' when (select count(*) from transportation_request r where "
    "r.ncar_basic_data_id = n.basic_data_id and r.deleted is null and r.status_id in (1, 3)) > 1 then '3' when "
    "(select count(*) from transportation_request r where r.ncar_basic_data_id = n.basic_data_id and r.deleted is "
    "null and r.status_id in (1, 3)) = 1 then '1' when (select count(*) from transportation_request r where "
    "r.ncar_basic_data_id = n.basic_data_id and r.deleted is null and r.status_id = 2) > 0 then '4' else '2' end";

void lmProcessTransportEnds(Database &db, bool write)
{
    if (!write)
        return;
    // The code expression is pasted in for %1 and refers to the aliases m and n, so this query and
    // the one in lmTransportEnds must both keep them.
    for (const QJsonObject &m : select(db, QStringLiteral("select m.message_id, m.event_date, n.basic_data_id, %1 code "
                                                          "from lagermax_message m join car c on c.vin_number = m.vin "
                                                          "and c.deleted is null join vehicle_order n on n.car_guid = "
                                                          "c.car_guid where m.kind = 'TREND' and m.state = 'D'")
                                                .arg(QLatin1String(kTransportEndCode)))) {
        // Code 1 means the transport was OK and exactly one open request exists. With two open
        // requests the report cannot tell which one ended, so it is left in D with code 3.
        if (text(m.value(QStringLiteral("code"))) != u"1")
            continue;
        // The conditions repeat those behind code 1 (not deleted, status 1 or 3), so the update
        // meets the one request that was counted. Change them in both places together.
        execute(db,
                QStringLiteral("update transportation_request set status_id = 2, transport_date_end = :d where "
                               "ncar_basic_data_id = :b and deleted is null and status_id in (1, 3)"),
                {{"d", m.value(QStringLiteral("event_date"))}, {"b", m.value(QStringLiteral("basic_data_id"))}});
        execute(db, QStringLiteral("update lagermax_message set state = 'W' where message_id = :m"),
                {{"m", m.value(QStringLiteral("message_id"))}});
    }
}

QJsonValue lmTransportEnds(Database &db)
{
    // Uses the same code expression as the write step, so the list shows what a write would
    // accept. Open requests are tested before closed ones: a vehicle with one open and one closed
    // request gets 1, not 4. A VIN without a vehicle has a null basic_data_id, matches no request
    // and ends as 2. After a write the request has status 2, so the report turns from 1 to 4.
    return lmRows(db, QStringLiteral("select n.own_order_number, n.factory_order_number, m.vin, m.transport_status, "
                                     "m.event_date transport_end_date, m.location_name, %1 error_code, "
                                     "c.modell model_name, c.kivitel design_name, c.motor_type motor_name from "
                                     "lagermax_message m left join car c on c.vin_number = m.vin and c.deleted is null "
                                     "left join vehicle_order n on n.car_guid = c.car_guid where m.kind = 'TREND' and "
                                     "m.state in ('D', 'W') order by m.event_date, m.vin")
                          .arg(QLatin1String(kTransportEndCode)));
}

void setupLagermax(AppServer &server)
{
    Database &db = server.database();
    // The interface's window is on the menu for the new-vehicle rights: what it reads
    // and sends needs one of them.
    const auto method = [&server, &db](const char *name, std::function<QJsonValue(const QJsonArray &)> fn) {
        // The adapter drops the RpcContext, so the handlers below never see who is calling; the
        // right has to be demanded by the requireForCall that follows. The handlers keep
        // references to the database and run after this setup has returned, so the server must
        // outlive them.
        server.registerMethod(QStringLiteral("LagermaxInterface.") + QLatin1String(name), declaredWrites(),
                              [fn](RpcContext &, const QJsonArray &p) { return fn(p); });
        db.requireForCall(QStringLiteral("LagermaxInterface.") + QLatin1String(name),
                          {{QStringLiteral("ncar_func_view"), QStringLiteral("ncar_func_edit")}});
    };
    // The first parameter selects the mode: exactly "y" writes, any other text only checks.
    const auto writes = [](const QJsonArray &p) { return text(p.at(0)) == u"y"; };
    method("LagermaxGetVehiclesForRegistration", [&db](const QJsonArray &) {
        return lmRows(db, QStringLiteral("select %1 ").arg(QLatin1String(kVehicleColumns)) + lmRegistrationWhere() +
                              QStringLiteral(" order by n.own_order_number"));
    });
    method("LagermaxRegistrationsSend", [&db](const QJsonArray &) {
        // Counted first, because the stamp below takes these vehicles out of the condition. With 5
        // waiting, the call returns 5 and an immediate second call returns 0.
        const qint64 n = lmCount(db, QStringLiteral("select count(*) n ") + lmRegistrationWhere());
        // The subquery reuses the condition of the list and the count, so all three speak of the
        // same vehicles; the appended bracket closes it.
        execute(db, QStringLiteral("update vehicle_order set lagermax_regist_date = :d where vehicle_order_id in "
                                   "(select n.vehicle_order_id ") +
                        lmRegistrationWhere() + u')',
                {{"d", lmToday()}});
        return QJsonValue(n);
    });
    method("LagermaxDownloadReceivedVHCs", [&db](const QJsonArray &) { return lmDownload(db, "ARRIVAL"); });
    // Answers null in both modes; the outcome is seen by reading the list again with
    // LagermaxGetReceivedVHCs.
    method("LagermaxProcessReceivedVHCs", [&db, writes](const QJsonArray &p) {
        lmProcessArrivals(db, writes(p));
        return QJsonValue(QJsonValue::Null);
    });
    method("LagermaxGetReceivedVHCs", [&db](const QJsonArray &) { return lmArrivals(db); });
    method("LagermaxDownloadReceivedDamages", [&db](const QJsonArray &) { return lmDownload(db, "DAMAGE"); });
    method("LagermaxProcessReceivedDamages", [&db, writes](const QJsonArray &p) {
        lmProcessDamages(db, writes(p));
        return QJsonValue(QJsonValue::Null);
    });
    method("LagermaxGetReceivedDamages", [&db](const QJsonArray &) { return lmDamages(db); });
    method("LagermaxUploadTransportRequests", [&db](const QJsonArray &) {
        const qint64 n = lmCount(db, QStringLiteral("select count(*) n ") + lmTransportWhere());
        // Stamping the sent day also empties the list of LagermaxGetTransportRequests, so a caller
        // who wants to show what goes out must read that list before uploading.
        execute(db, QStringLiteral("update transportation_request set lagermax_sent_date = :d where id in (select r.id ") +
                        lmTransportWhere() + u')',
                {{"d", lmToday()}});
        return QJsonValue(n);
    });
    method("LagermaxGetTransportRequests", [&db](const QJsonArray &) {
        // A request with status 4 goes out marked "Storno"; for status 3 the mark is null. The VIN
        // of the linked car wins over the one typed on the request, but for the places it is the
        // reverse: the typed text wins over the customer's name.
        return lmRows(db, QStringLiteral("select s.shipment_order_no, n.own_order_number, n.factory_order_number, "
                                         "coalesce(c.vin_number, r.tmp_vin_number) vin_number, case when r.status_id "
                                         "= 4 then 'Storno' end storno_string, coalesce(r.tmp_transport_from, "
                                         "(select cus_name from customer where cus_id = r.transport_from)) "
                                         "transport_from, coalesce(r.tmp_transport_to, (select cus_name from customer "
                                         "where cus_id = r.transport_to)) transport_to, null curren_location, c.modell "
                                         "model_name, c.kivitel design_name, c.motor_type motor_name ") +
                              lmTransportWhere() + QStringLiteral(" order by s.shipment_order_no, r.id"));
    });
    method("LagermaxDownloadTransportEnds", [&db](const QJsonArray &) { return lmDownload(db, "TREND"); });
    method("LagermaxProcessTransportEnds", [&db, writes](const QJsonArray &p) {
        lmProcessTransportEnds(db, writes(p));
        return QJsonValue(QJsonValue::Null);
    });
    method("LagermaxGetTransportEnds", [&db](const QJsonArray &) { return lmTransportEnds(db); });
    method("LagermaxIntrastatSend", [&db](const QJsonArray &) {
        const qint64 n = lmCount(db, QStringLiteral("select count(*) n ") + lmIntrastatWhere());
        // Touches only vehicles already registered, so a registration send has to come before this
        // one.
        execute(db, QStringLiteral("update vehicle_order set lagermax_intrastat_date = :d where vehicle_order_id in "
                                   "(select n.vehicle_order_id ") +
                        lmIntrastatWhere() + u')',
                {{"d", lmToday()}});
        return QJsonValue(n);
    });
    method("LagermaxGetVehiclesForIntrastat", [&db](const QJsonArray &) {
        // Countries and delivery terms are fixed texts, the same for each vehicle. create_date is
        // the day the registration was sent, and the value is the deal's list_price_full_ne.
        return lmRows(db, QStringLiteral("select n.own_order_number, n.factory_order_number, c.modell model_code, "
                                         "c.modell model_name, 'DE' factory_country, 'HU' buyer_country, 'HU' "
                                         "clo_country, 'DAP' terms_of_delivery, null filing_prefix, "
                                         "n.lagermax_regist_date create_date, n.list_price_full_ne inv_value, "
                                         "c.kivitel design_name, c.motor_type motor_name ") +
                              lmIntrastatWhere() + QStringLiteral(" order by n.own_order_number"));
    });
}

} // namespace

// Constructing this namespace-level object hands over the area's name and setup function; nothing
// in this code calls setupLagermax directly.
const AreaRegistration lagermaxArea("interfaces.lagermax", &setupLagermax);

} // namespace qiro::server
