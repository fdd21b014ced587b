// The vehicle transport requests on the reference server: the number of a shipment order,
// the name of a customer address, the location entry of a vehicle valid on a day, the
// requests written by the editor, the location entries with the end of each stay, and
// the imported days a vehicle entered the bonded
// compound or its transport ended (checked row by row, written on request). A write needs the new-vehicle edit right and refuses
// what the editor refuses (no vehicle, no origin or destination, an end before the start,
// a second open request of a vehicle while only one may be open).

#include "appserver.h"
#include "areas.h"
#include "arearows.h"
#include "compatfunctions.h"
#include "database.h"
#include "dotprint.h"
#include "filestore.h"
#include "servererror.h"

#include <QJsonArray>
#include <QUuid>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Answers transport, damage and financing calls from the database: small SQL functions look up
// names, stays and order numbers, procedures write requests, damages and locations, and RPC
// methods move a deal through its financing states. A write checks the caller's right, then the
// input, and throws trRefusal before it touches a row. New rows are mostly created with a key and
// a few columns, then filled by the update that edits use too. The state lives in the tables: a
// null deleted column means live, and transport statuses 1 and 3 count as open. The two imports
// answer with numbered results instead, and setupTransport and setupFinCorpIdp connect the
// functions to the server.
DatabaseError trRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: %1").arg(what), -20900);
}

// Blank text becomes null, so the isNull() tests in the writers treat a field of spaces like a
// missing one: "  Raktár " is stored as "Raktár", "   " as null.
QJsonValue trTextOrNull(const QJsonValue &v)
{
    const QString t = text(v).trimmed();
    return t.isEmpty() ? QJsonValue() : QJsonValue(t);
}

// get_treq_shipment_order_no(shipment order id): the order's number; null for an
// unknown id.
void trShipmentOrderNo(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // An id that matches no order yields no row, so the SQL that called the function sees null
    // rather than an error.
    scalarResult(ctx,
                 "SELECT shipment_order_no FROM transportation_req_shipm_order WHERE shipment_order_id = ?1",
                 {argText(v[0])});
}

// get_cus_address_name_by_id(address id): the address's own name, else its customer's.
void trAddressName(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The left join keeps an address whose customer has no history row; its own name still comes
    // back then. coalesce moves on to the customer's name only when the address name is null, so
    // an empty string in cus_name would be returned as it is.
    scalarResult(ctx,
                 "SELECT coalesce(a.cus_name, h.cus_h_name) FROM cus_address a LEFT JOIN cus_history h ON "
                 "h.cus_version_id = a.cus_id WHERE a.cus_address_id = ?1",
                 {argText(v[0])});
}

// get_ncar_location_id_by_date(vehicle key, day): the live entry the vehicle stood at on
// that day (the latest one begun by then; of one day the last written).
void trLocationIdByDate(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Both keys are cast to text because SQLite does not treat the number 12 and the text '12' as
    // equal without a conversion. date() drops the time of day. With entry 5 on 1 March and
    // entries 8 and 9 on 10 March, 12 March gives 9, 5 March gives 5 and 28 February finds no row.
    scalarResult(ctx,
                 "SELECT id FROM ncar_location_history WHERE cast(basic_data_id AS TEXT) = cast(?1 AS TEXT) AND "
                 "deleted IS NULL AND date(location_date) <= date(?2) ORDER BY date(location_date) DESC, id DESC "
                 "LIMIT 1",
                 {argText(v[0]), argText(v[1])});
}

// get_ncar_location_end_date(id, vehicle key, order number, day, deleted): the day the
// vehicle moved on (the next live entry's day); null for the stay that lasts and for a
// deleted entry.
void trLocationEndDate(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The fifth argument is the entry's deleted mark; whatever text it holds counts as deleted.
    if (!argText(v[4]).isEmpty()) {
        sqlite3_result_null(ctx);
        // Without this return the lookup below would run as well and replace the null just set.
        return;
    }
    // Only the id is used to find the stay; vehicle and day are read again from the stored row h,
    // so the other arguments do not affect the result. Day and then id decide what comes next, the
    // same order trLocationIdByDate uses. With entry 5 on 1 March and entries 8 and 9 on 10 March,
    // 5 and 8 both end on 10 March and 9 has no end.
    scalarResult(ctx,
                 "SELECT n.location_date FROM ncar_location_history n JOIN ncar_location_history h ON h.id = ?1 "
                 "WHERE n.basic_data_id = h.basic_data_id AND n.deleted IS NULL AND n.id <> h.id AND "
                 "(date(n.location_date) > date(h.location_date) OR (date(n.location_date) = date(h.location_date) "
                 "AND n.id > h.id)) ORDER BY date(n.location_date), n.id LIMIT 1",
                 {argText(v[0])});
}

// A location entry: a vehicle, a day and either a partner (with one of its places) or a
// typed place.
QJsonObject trLocationWrite(Database &db, const ProcedureCall &call)
{
    // The right is tested before the input, so a caller without it learns nothing about which
    // entries exist.
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_edit")});
    // An id of zero or less asks for a new entry, a positive one for the edit of an existing
    // entry.
    qint64 id = integer(call.value("pID"));
    const QString vehicle = text(call.value("pBASIC_DATA_ID")).trimmed();
    if (vehicle.isEmpty())
        throw trRefusal(QStringLiteral("Rendelés szám kötelező!"));
    if (!isSet(call.value("pLOCATION_DATE")))
        throw trRefusal(QStringLiteral("Elhelyezés dátum kötelező!"));
    // A partner wins over a typed place: when a partner key is sent the typed text is dropped, so
    // a written row never holds both. The refusal below comes only when both are null.
    const QJsonValue customer = keyOrNull(call.value("pLOCATION_CUS_ID"));
    const QJsonValue typed = customer.isNull() ? trTextOrNull(call.value("pLOCATION_TMP_NAME")) : QJsonValue();
    if (customer.isNull() && typed.isNull())
        throw trRefusal(QStringLiteral("Elhelyezés kötelező!"));
    // An edit needs a live row. Without this test an unknown id would let the update below match
    // nothing and still report success, and a deleted entry could be changed unnoticed.
    if (id > 0 && firstRow(db, QStringLiteral("select id from ncar_location_history where id = :id and deleted is null"),
                           {{"id", id}})
                      .isEmpty())
        throw trRefusal(QStringLiteral("Nincs ilyen élő elhelyezés: {%1}").arg(id));
    // The insert stores just the key, vehicle and day. The update that follows runs for new and
    // existing entries alike, so the remaining columns are assigned in one place.
    if (id <= 0) {
        id = nextKey(db, "ncar_location_history", "id");
        execute(db,
                QStringLiteral("insert into ncar_location_history (id, basic_data_id, location_date) values (:id, :v, "
                               ":d)"),
                {{"id", id}, {"v", vehicle}, {"d", call.value("pLOCATION_DATE")}});
    }
    // Every column is assigned, also when its value is null, so switching an entry from a partner
    // to a typed place clears the partner and its address. The address is kept only beside a
    // partner, since it is one of that partner's places.
    execute(db,
            QStringLiteral("update ncar_location_history set basic_data_id = :v, location_date = :d, location_cus_id = "
                           ":c, location_tmp_name = :t, location_addr = :a where id = :id"),
            {{"v", vehicle},
             {"d", call.value("pLOCATION_DATE")},
             {"c", customer},
             {"t", typed},
             {"a", customer.isNull() ? QJsonValue() : keyOrNull(call.value("pLOCATION_ADDR"))},
             {"id", id}});
    return {{QStringLiteral("pID"), id}};
}

// Marks a row of the table deleted ("y") or live again.
QJsonObject trMarkDeleted(Database &db, const ProcedureCall &call, const char *table)
{
    // The table name comes from the registrations in setupTransport, which pass fixed names. It
    // has to be put into the statement's text because SQL cannot bind a table name.
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_edit")});
    // Only a lower-case "y" deletes. Another value, or none, makes the row live again, so the same
    // procedure also undoes a deletion.
    const bool deleted = text(call.value("pDELETED")) == QLatin1String("y");
    // Live is stored as null and not as "n", because the queries here test "deleted is null"; an
    // "n" would hide the row just as a "y" does.
    execute(db, QStringLiteral("update %1 set deleted = :d where id = :id").arg(QLatin1String(table)),
            {{"d", deleted ? QJsonValue(QStringLiteral("y")) : QJsonValue()}, {"id", integer(call.value("pID"))}});
    return {};
}

// Reads a yes/no switch from system_params. "y" and "Y" turn it on; a missing row or another value
// leaves it off, so the rule that depends on it is not applied.
bool trFlag(Database &db, const char *code)
{
    const QJsonObject row = firstRow(db, QStringLiteral("select flag from system_params where code = :c"),
                                     {{"c", QString::fromLatin1(code)}});
    return text(row.value(QStringLiteral("flag"))).compare(QStringLiteral("y"), Qt::CaseInsensitive) == 0;
}

// Serves both the insert and the update procedure. The insert flag skips the test for an existing
// row and adds the step that creates one; the checks and the column assignments are shared, so
// both paths accept the same input.
QJsonObject trRequestWrite(Database &db, const ProcedureCall &call, bool insert)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_edit")});
    qint64 id = integer(call.value("pID"));
    if (!insert && firstRow(db, QStringLiteral("select id from transportation_request where id = :id"), {{"id", id}})
                       .isEmpty())
        throw trRefusal(QStringLiteral("Nincs ilyen szállítási kérés: {%1}").arg(id));
    // A request is about either a vehicle of ours, known by its order key, or a foreign car known
    // by its VIN alone. One of the two must be there.
    const QString vehicle = text(call.value("pNCAR_BASIC_DATA_ID")).trimmed();
    const QJsonValue foreignVin = trTextOrNull(call.value("pTMP_VIN_NUMBER"));
    if (vehicle.isEmpty() && foreignVin.isNull())
        throw trRefusal(QStringLiteral("Rendelés szám vagy alvázszám kötelező!"));
    // Each end of the route can be a partner key or typed text. Both forms are read first because
    // the checks need at least one, while the update keeps the typed text only where the key is
    // null.
    const QJsonValue from = keyOrNull(call.value("pTRANSPORT_FROM")), to = keyOrNull(call.value("pTRANSPORT_TO"));
    const QJsonValue tmpFrom = trTextOrNull(call.value("pTMP_TRANSPORT_FROM")),
                     tmpTo = trTextOrNull(call.value("pTMP_TRANSPORT_TO"));
    if (from.isNull() && tmpFrom.isNull())
        throw trRefusal(QStringLiteral("Szállítás honnan kötelező!"));
    if (to.isNull() && tmpTo.isNull())
        throw trRefusal(QStringLiteral("Szállítás hova kötelező!"));
    if (!isSet(call.value("pSTATUS_ID")) || !isSet(call.value("pUSR_ID")) || !isSet(call.value("pREQUEST_DATE")))
        throw trRefusal(QStringLiteral("Státusz, ügyintéző és kérés dátum kötelező!"));
    // Ten characters are the day part of a year-month-day value, and in that form text order is
    // date order. A begin of "2024-03-05 00:00:00" and an end of "2024-03-04" compare as
    // "2024-03-04" < "2024-03-05" and are refused; the same day for both passes, whatever the
    // times. When one of them is missing the check is skipped.
    const QString begin = text(call.value("pTRANSPORT_DATE_BEGIN")).left(10),
                  end = text(call.value("pTRANSPORT_DATE_END")).left(10);
    if (!begin.isEmpty() && !end.isEmpty() && end < begin)
        throw trRefusal(QStringLiteral("A szállítás vége nem lehet korábbi a kezdeténél!"));
    const qint64 status = integer(call.value("pSTATUS_ID"));
    // The limit concerns requests that are being saved as open (1 or 3) for a vehicle with an
    // order key, and only while the system switch is on. Closing a request or saving one for a
    // foreign VIN skips the count.
    if (!vehicle.isEmpty() && (status == 1 || status == 3) && trFlag(db, "transportation_request_max_one_open")) {
        // The request's own id is left out of the count; otherwise an open request could not be
        // edited, as it would find itself. Deleted requests do not count either.
        const QJsonObject open = firstRow(
            db,
            QStringLiteral("select count(id) co from transportation_request where status_id in (1, 3) and id <> :id "
                           "and deleted is null and ncar_basic_data_id = :v"),
            {{"id", id}, {"v", vehicle}});
        if (integer(open.value(QStringLiteral("co"))) > 0)
            throw trRefusal(QStringLiteral("Erre a gépocsira létezik nyitott szálítási kérés !"));
    }
    // One list of assignments for both paths: a new column has to be added here and in the binds
    // of the update below, with the same placeholder name.
    const QString assignments = QStringLiteral(
        "ncar_basic_data_id = :v, tmp_vin_number = :vin, tmp_model = :model, status_id = :st, usr_id = :u, "
        "request_date = :rd, transport_date_begin = :b, transport_date_end = :e, transport_from = :f, "
        "transport_to = :t, tmp_transport_from = :tf, tmp_transport_to = :tt, transport_from_addr = :fa, "
        "transport_to_addr = :ta, transporter = :tr, payer = :p, price_netto = :pr, currency_id = :cur, rate = :rt, "
        "memo = :m, shipment_order_id = :so, priority = :pri");
    // The new row starts with its key and guid alone. The guid is not among the shared
    // assignments, so later edits leave it unchanged.
    if (insert) {
        id = nextKey(db, "transportation_request", "id");
        execute(db, QStringLiteral("insert into transportation_request (id, guid) values (:id, :g)"),
                {{"id", id}, {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()}});
    }
    // Alternatives are settled here: a vehicle key drops the foreign VIN, and a partner drops the
    // typed place at that end. If both a vehicle and a VIN are sent, ncar_basic_data_id is filled
    // and tmp_vin_number is null. Optional fields that are not sent are written as null, so an
    // edit has to send the whole request and not just its changes.
    execute(db, QStringLiteral("update transportation_request set %1 where id = :id").arg(assignments),
            {{"v", vehicle.isEmpty() ? QJsonValue() : QJsonValue(vehicle)},
             {"vin", vehicle.isEmpty() ? foreignVin : QJsonValue()},
             {"model", trTextOrNull(call.value("pTMP_MODEL"))},
             {"st", status},
             {"u", keyOrNull(call.value("pUSR_ID"))},
             {"rd", call.value("pREQUEST_DATE")},
             {"b", isSet(call.value("pTRANSPORT_DATE_BEGIN")) ? call.value("pTRANSPORT_DATE_BEGIN") : QJsonValue()},
             {"e", isSet(call.value("pTRANSPORT_DATE_END")) ? call.value("pTRANSPORT_DATE_END") : QJsonValue()},
             {"f", from},
             {"t", to},
             {"tf", from.isNull() ? tmpFrom : QJsonValue()},
             {"tt", to.isNull() ? tmpTo : QJsonValue()},
             {"fa", keyOrNull(call.value("pTRANSPORT_FROM_ADDR"))},
             {"ta", keyOrNull(call.value("pTRANSPORT_TO_ADDR"))},
             {"tr", keyOrNull(call.value("pTRANSPORTER"))},
             {"p", keyOrNull(call.value("pPAYER"))},
             {"pr", call.value("pPRICE_NETTO")},
             {"cur", keyOrNull(call.value("pCURRENCY_ID"))},
             {"rt", call.value("pRATE")},
             {"m", trTextOrNull(call.value("pMEMO"))},
             {"so", keyOrNull(call.value("pSHIPMENT_ORDER_ID"))},
             {"pri", text(call.value("pPRIORITY")) == u"y" ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"id", id}});
    // The id goes back in both cases, since after an insert the caller has no other way to learn
    // the new key.
    return {{QStringLiteral("pID"), id}};
}

// The VIN's new vehicle order key (empty when no live car of a new vehicle has it).
QString trOrderOfVin(Database &db, const QString &vin)
{
    // Only the stored VIN is put into upper case, so callers must pass theirs trimmed and in upper
    // case already, as both imports do. If several new vehicle orders share the car, the one with
    // the lowest key is taken.
    return text(firstRow(db,
                         QStringLiteral("select o.basic_data_id from car c join vehicle_order o on o.car_guid = "
                                        "c.car_guid where upper(c.vin_number) = :v and c.deleted is null and "
                                        "o.new_used_flag = 'new' order by o.basic_data_id"),
                         {{"v", vin}})
                    .value(QStringLiteral("basic_data_id")));
}

// The day of the row in the window's format (dd, mm, yyyy); invalid when it does not fit.
QDate trImportedDay(const ProcedureCall &call)
{
    // The callers turn an invalid date into result 4. A missing format counts as not fitting: the
    // day is not guessed from its look, because 03.04. could be read in two ways.
    const QString format = text(call.value("pDATE_FORMAT")).trimmed();
    if (format.isEmpty())
        return {};
    return QDate::fromString(text(call.value("pDATUM")).trimmed(), clientDateFormat(format));
}

// Tells a trial run from a real one and checks the matching right on the way, so the imports call
// it before they read anything. At this point a trial run accepts the viewing right as well, while
// writing needs the editing right.
bool trWriting(Database &db, const ProcedureCall &call)
{
    const bool write = text(call.value("pDO_UPDATE")).compare(QStringLiteral("y"), Qt::CaseInsensitive) == 0;
    requireOneRight(db, call.userId,
                    write ? QStringList{QStringLiteral("ncar_func_edit")}
                          : QStringList{QStringLiteral("ncar_func_edit"), QStringLiteral("ncar_func_view")});
    return write;
}

// 1 writable (written), 2 no vehicle card, 3 the day is recorded already, 4 the day does
// not fit the format.
QJsonObject trImportCompound(Database &db, const ProcedureCall &call)
{
    // Both kinds of run go through the same tests and give the same result codes; the flag only
    // decides whether the update near the end is carried out.
    const bool write = trWriting(db, call);
    // trOrderOfVin compares with the upper-case VIN, so the imported text is trimmed and raised
    // first; " wvw123 " is looked up as "WVW123".
    const QString order = trOrderOfVin(db, text(call.value("pVIN")).trimmed().toUpper());
    if (order.isEmpty())
        return {{QStringLiteral("pRET"), 2}};
    const QString recorded = text(
        firstRow(db, QStringLiteral("select compound_in_date from vehicle_order where basic_data_id = :o"), {{"o", order}})
            .value(QStringLiteral("compound_in_date")));
    // A recorded day is reported and not overwritten. Importing the same list a second time
    // therefore answers 3 for the rows the first run wrote. This test comes before the row's own
    // date is read, so a vehicle with a recorded day gives 3 even if the new date is unreadable.
    if (!recorded.isEmpty()) {
        const QDate day = QDate::fromString(recorded.left(10), Qt::ISODate);
        const QString format = text(call.value("pDATE_FORMAT")).trimmed();
        // The recorded day is shown in the format the caller sent. Without a format, or when the
        // stored text is not a valid ISO day, its first ten characters go back unchanged.
        return {{QStringLiteral("pRET"), 3},
                {QStringLiteral("pCOMPOUND_IN_DATE"),
                 format.isEmpty() || !day.isValid() ? recorded.left(10) : day.toString(clientDateFormat(format))}};
    }
    const QDate day = trImportedDay(call);
    if (!day.isValid())
        return {{QStringLiteral("pRET"), 4}};
    // The day is stored in ISO form with a midnight time: 5 March 2024 becomes "2024-03-05
    // 00:00:00". The check above reads it back from its first ten characters.
    if (write)
        execute(db, QStringLiteral("update vehicle_order set compound_in_date = :d where basic_data_id = :o"),
                {{"d", day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")}, {"o", order}});
    return {{QStringLiteral("pRET"), 1}};
}

// 1 writable (written: the transport ends that day and is closed), 2 no open transport,
// 3 more than one, 4 the day does not fit the format; a checked row names its transport
// and where the vehicle stands now.
QJsonObject trImportTransportEnd(Database &db, const ProcedureCall &call)
{
    const bool write = trWriting(db, call);
    const QString vin = text(call.value("pVIN")).trimmed().toUpper();
    const QString order = trOrderOfVin(db, vin);
    // Finds open requests by the vehicle's order key or, where a request has no such key, by the
    // typed VIN. The place names prefer the typed text, then the address name, then the customer's
    // name. An unknown order is bound as null, and since "= null" is never true in SQL, just the
    // VIN branch can match then.
    const QList<QJsonObject> open = select(
        db,
        QStringLiteral(
            "select t.id, nvl(t.tmp_transport_from, nvl(get_cus_address_name_by_id(t.transport_from_addr), "
            "get_cus_name_by_id(t.transport_from))) transport_from, nvl(t.tmp_transport_to, "
            "nvl(get_cus_address_name_by_id(t.transport_to_addr), get_cus_name_by_id(t.transport_to))) transport_to "
            "from transportation_request t where t.status_id in (1, 3) and t.deleted is null and "
            "(t.ncar_basic_data_id = :o or (t.ncar_basic_data_id is null and upper(t.tmp_vin_number) = :v))"),
        {{"o", order.isEmpty() ? QJsonValue() : QJsonValue(order)}, {"v", vin}});
    // The VIN is tested here as well because an empty one could match requests whose typed VIN is
    // empty; whatever the query found is ignored in that case.
    if (vin.isEmpty() || open.isEmpty())
        return {{QStringLiteral("pRET"), 2}};
    // With two open transports it is unclear which one ended, so the row is answered with 3 and
    // none of them is closed.
    if (open.size() > 1)
        return {{QStringLiteral("pRET"), 3}};
    const QDate day = trImportedDay(call);
    if (!day.isValid())
        return {{QStringLiteral("pRET"), 4}};
    const QJsonObject &transport = open.first();
    // Status 2 takes the request out of the open pair 1 and 3. Repeating the same row after it was
    // written therefore answers 2, unless the vehicle has another open request by then.
    if (write) {
        execute(db,
                QStringLiteral("update transportation_request set transport_date_end = :d, status_id = 2 where id = :id"),
                {{"d", day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")},
                 {"id", transport.value(QStringLiteral("id"))}});
        return {{QStringLiteral("pRET"), 1}};
    }
    // Reached only in a trial run. Location entries hang on the order key, so a car known by VIN
    // alone has no current place to show. Otherwise the SQL function picks the entry valid today,
    // and a typed place is preferred to the partner's name.
    const QJsonObject location = order.isEmpty()
                                     ? QJsonObject()
                                     : firstRow(db,
                                                QStringLiteral("select nvl(location_tmp_name, get_cus_name_by_id("
                                                               "location_cus_id)) name from ncar_location_history "
                                                               "where id = get_ncar_location_id_by_date(:o, sysdate)"),
                                                {{"o", order}});
    return {{QStringLiteral("pRET"), 1},
            {QStringLiteral("pTRANSPORT_ID"), transport.value(QStringLiteral("id"))},
            {QStringLiteral("pTRANSPORT_FROM"), transport.value(QStringLiteral("transport_from"))},
            {QStringLiteral("pTRANSPORT_TO"), transport.value(QStringLiteral("transport_to"))},
            {QStringLiteral("pLOCATION"), location.value(QStringLiteral("name"))}};
}

// --- Transport damages ---

QJsonObject trDamageWrite(Database &db, const ProcedureCall &call, bool insert)
{
    // Shared by insert and update like trRequestWrite: right, existing row, required fields, then
    // the optional insert and one update for both.
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_edit")});
    qint64 id = integer(call.value("pid"));
    if (!insert && firstRow(db, QStringLiteral("select id from transportation_damage where id = :id"), {{"id", id}})
                       .isEmpty())
        throw trRefusal(QStringLiteral("Nincs ilyen szállítási kár: {%1}").arg(id));
    const QString vehicle = text(call.value("pNCAR_BASIC_DATA_ID")).trimmed();
    if (vehicle.isEmpty())
        throw trRefusal(QStringLiteral("Rendelés szám kötelező!"));
    if (text(call.value("pDESCRIPTION")).trimmed().isEmpty() || !isSet(call.value("pUSR_ID")))
        throw trRefusal(QStringLiteral("Ügyintéző és kár megnevezés kötelező!"));
    // Runs the same test for two amounts by adding suffixes to their base name.
    // pCLAIM_NOTE_PRICE_VALUE = 500 without a positive pCLAIM_NOTE_PRICE_CURR is refused, while a
    // value of 0 needs no currency. The damage and repair prices are not part of this test.
    for (const char *amount : {"pCLAIM_NOTE_PRICE", "pCLAIM_NOTE_PAYMENT"}) {
        const QString base = QLatin1String(amount);
        if (decimalNumber(call.value((base + QStringLiteral("_VALUE")).toLatin1().constData())) != 0 &&
            integer(call.value((base + QStringLiteral("_CURR")).toLatin1().constData())) <= 0)
            throw trRefusal(QStringLiteral("Devizanem kötelező!"));
    }
    // The row is created with its key, guid, vehicle and description; the update below then sets
    // the full column list. The guid is not in that list and so stays the same through later
    // edits.
    if (insert) {
        id = nextKey(db, "transportation_damage", "id");
        execute(db, QStringLiteral("insert into transportation_damage (id, guid, ncar_basic_data_id, description) "
                                   "values (:id, :g, :v, :d)"),
                {{"id", id},
                 {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                 {"v", vehicle},
                 {"d", text(call.value("pDESCRIPTION")).trimmed()}});
    }
    // Every other column takes its parameter as sent (a missing one is null).
    static const char *const columns[] = {
        "NCAR_BASIC_DATA_ID", "USR_ID", "REPAIR_END_INDICATOR", "TRANSACTION_END_INDICATOR", "DESCRIPTION", "MEMO",
        "DAMAGE_PRICE_VALUE", "DAMAGE_PRICE_CURR", "DAMAGE_PRICE_RATE", "TRANSPORT_DATE_BEGIN", "TRANSPORT_DATE_END",
        "TRANSPORT_FROM", "TRANSPORT_TO", "TRANSPORT_FROM_ADDR", "TRANSPORT_TO_ADDR", "TRANSPORTER",
        "REGISTRATION_DATE", "REGISTER", "REPAIRER", "REPAIR_PRICE_VALUE", "REPAIR_PRICE_CURR", "REPAIR_PRICE_RATE",
        "REPAIR_INVOICE_NUMBER", "PAYER", "REPAIR_REINVOICE_NUMBER", "CLAIM_NOTE_NUMBER", "CLAIM_NOTE_DATE",
        "CLAIM_NOTE_PRICE_VALUE", "CLAIM_NOTE_PRICE_CURR", "CLAIM_NOTE_PRICE_RATE", "CLAIM_NOTE_PAYMENT_VALUE",
        "CLAIM_NOTE_PAYMENT_CURR", "CLAIM_NOTE_PAYMENT_RATE", "CLAIM_NOTE_PAYMENT_DATE", "INSURER",
        "INSURER_OVERPAYMENT", "INSURER_MEMO", "HIDDEN_FOR_DEALERS"};
    QStringList sets;
    QJsonArray binds;
    // Each name in the list serves three times: USR_ID gives the assignment "usr_id = :usr_id",
    // the parameter pUSR_ID and the bind usr_id. A new column therefore needs only its name in the
    // list, as long as the parameter is called "p" plus that name.
    for (const char *column : columns) {
        const QString name = QLatin1String(column);
        sets << QStringLiteral("%1 = :%1").arg(name.toLower());
        QJsonValue value = call.value((QStringLiteral("p") + name).toLatin1().constData());
        // Blank strings become null, so that null tests such as the nvl2 calls of the damage print
        // see the field as unset. A parameter that was not sent clears its column, so an edit must
        // send the complete damage.
        if (value.isString() && value.toString().trimmed().isEmpty())
            value = QJsonValue();
        binds.append(QJsonObject{{QStringLiteral("name"), name.toLower()}, {QStringLiteral("value"), value}});
    }
    // The key is bound apart from the list because it belongs to the where clause and must not be
    // among the assigned columns.
    binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("id")}, {QStringLiteral("value"), id}});
    // The statement's text is built from the fixed column names alone; what the caller sent
    // travels in the binds.
    db.executeSql(QStringLiteral("update transportation_damage set %1 where id = :id").arg(sets.join(QStringLiteral(", "))),
                  binds);
    return {{QStringLiteral("pid"), id}};
}

// What a damage's document shows, kept with the print as it stood.
const char *const kTrDamageNames =
    "CURRENT_USR_NAME CURRENT_DATE_ NCAR_OWN_ORDER_NUMBER UCAR_OWN_ORDER_NUMBER USR_NAME REPAIR_END_INDICATOR "
    "TRANSACTION_END_INDICATOR DESCRIPTION MEMO DAMAGE_PRICE_VALUE DAMAGE_PRICE_CURR_NAME DAMAGE_PRICE_RATE "
    "TRANSPORT_DATE_BEGIN TRANSPORT_DATE_END REGISTRATION_DATE REPAIR_PRICE_VALUE REPAIR_PRICE_CURR_NAME "
    "REPAIR_PRICE_RATE REPAIR_INVOICE_NUMBER REPAIR_REINVOICE_NUMBER CLAIM_NOTE_NUMBER CLAIM_NOTE_DATE "
    "CLAIM_NOTE_PRICE_VALUE CLAIM_NOTE_PRICE_CURR_NAME CLAIM_NOTE_PRICE_RATE CLAIM_NOTE_PAYMENT_VALUE "
    "CLAIM_NOTE_PAYMENT_CURR_NAME CLAIM_NOTE_PAYMENT_RATE CLAIM_NOTE_PAYMENT_DATE INSURER_OVERPAYMENT INSURER_MEMO "
    "TRANSPORT_FROM_NAME TRANSPORT_TO_NAME";

// WRITE_PRINT_HIST_TDAM: a document printed for a damage, with what it showed.
QJsonObject trWriteDamagePrintHist(Database &db, const ProcedureCall &call)
{
    const qint64 damage = integer(call.value("pTRANSPORTATION_DAMAGE_ID"));
    // Reads the keys that the snapshots below need. The left join lets a damage be printed even if
    // no order matches its vehicle key; car and site are then null. An empty result therefore
    // means that the damage itself is missing.
    const QJsonObject parties = firstRow(
        db,
        QStringLiteral("select d.usr_id, d.transport_from, d.transport_to, d.transporter, d.register, d.repairer, "
                       "d.payer, d.insurer, o.car_guid, o.site_id from transportation_damage d left join vehicle_order "
                       "o on o.basic_data_id = d.ncar_basic_data_id where d.id = :i"),
        {{"i", damage}});
    if (parties.isEmpty())
        throw trRefusal(QStringLiteral("Nincs ilyen szállítási kár: {%1}").arg(damage));
    // The aliases are the names in kTrDamageNames written in lower case, so a name added there
    // needs a column here. Keys are turned into what a reader sees, such as currency codes, user
    // names and "Igen" or "Nem", so the history does not depend on later changes of those records.
    const QJsonObject live = firstRow(
        db,
        QStringLiteral(
            "select :cur current_usr_name, sysdate current_date_, o.own_order_number ncar_own_order_number, "
            "null ucar_own_order_number, get_user_name(d.usr_id) usr_name, nvl2(d.repair_end_indicator, 'Igen', "
            "'Nem') repair_end_indicator, nvl2(d.transaction_end_indicator, 'Igen', 'Nem') "
            "transaction_end_indicator, d.description description, d.memo memo, d.damage_price_value "
            "damage_price_value, (select iso_code from currency where currency_id = d.damage_price_curr) "
            "damage_price_curr_name, d.damage_price_rate damage_price_rate, d.transport_date_begin "
            "transport_date_begin, d.transport_date_end transport_date_end, d.registration_date registration_date, "
            "d.repair_price_value repair_price_value, (select iso_code from currency where currency_id = "
            "d.repair_price_curr) repair_price_curr_name, d.repair_price_rate repair_price_rate, "
            "d.repair_invoice_number repair_invoice_number, d.repair_reinvoice_number repair_reinvoice_number, "
            "d.claim_note_number claim_note_number, d.claim_note_date claim_note_date, d.claim_note_price_value "
            "claim_note_price_value, (select iso_code from currency where currency_id = d.claim_note_price_curr) "
            "claim_note_price_curr_name, d.claim_note_price_rate claim_note_price_rate, d.claim_note_payment_value "
            "claim_note_payment_value, (select iso_code from currency where currency_id = "
            "d.claim_note_payment_curr) claim_note_payment_curr_name, d.claim_note_payment_rate "
            "claim_note_payment_rate, d.claim_note_payment_date claim_note_payment_date, "
            "nvl2(d.insurer_overpayment, 'Igen', 'Nem') insurer_overpayment, d.insurer_memo insurer_memo, "
            "get_cus_name_by_id(d.transport_from) transport_from_name, get_cus_name_by_id(d.transport_to) "
            "transport_to_name from transportation_damage d left join vehicle_order o on o.basic_data_id = "
            "d.ncar_basic_data_id where d.id = :id"),
        {{"cur", dotUserName(db, call.userId)}, {"id", damage}});
    // This must come before the snapshots, since each of them is filed under the id it returns.
    const qint64 id = dotWritePrintHist(db, call, QStringLiteral("transportation_damage_print_hs"),
                                        QStringLiteral("transportation_damage_id"), damage,
                                        QStringLiteral("transportation_damage"), dotNames(kTrDamageNames), live);
    dotSnapshot(db, id, 7, QStringLiteral("site"), dotSiteSource(),
                dotSiteOr(db, integer(parties.value(QStringLiteral("site_id")))));
    dotSnapshot(db, id, 4, QStringLiteral("vehicle"), dotVehicleSource(), parties.value(QStringLiteral("car_guid")));
    // The user group holds the clerk recorded on the damage. The person who prints appears
    // separately, as current_usr_name in the main row.
    dotSnapshot(db, id, 1, QStringLiteral("user"), dotUserSource(), integer(parties.value(QStringLiteral("usr_id"))));
    // The parties in the order of their groups (14 the origin ... 20 the insurer).
    const char *const roles[] = {"transport_from", "transport_to", "transporter", "register", "repairer", "payer",
                                 "insurer"};
    // The position in roles sets the group number: transport_from is 14 + 0 = 14, transporter 14 +
    // 2 = 16 and insurer 14 + 6 = 20. Reordering the array would file parties under the wrong
    // group, and the loop limit must equal its length.
    for (int i = 0; i < 7; ++i)
        dotSnapshot(db, id, 14 + i, QStringLiteral("customer"), dotCustomerSource(),
                    integer(parties.value(QLatin1String(roles[i]))));
    return {{QStringLiteral("pPRINT_HIST_ID"), id}};
}

// --- The financing company's IDP exchange (stand-in) ---

void idpRequireInstalled(Database &db)
{
    // Each IDP method calls this first, so without the installed interface they all end in this
    // error and neither read nor change a deal.
    if (select(db, QStringLiteral("select 1 x from installed_interface where name = 'IDPInterface'")).isEmpty())
        throw RpcError(QStringLiteral("UnknownInterface: IDPInterface is not installed"));
}

// Reads the state that decides which step is open to a deal: 0 allows the order and 3 the invoice.
int idpStatus(Database &db, const QString &deal)
{
    return int(integer(
        firstRow(db, QStringLiteral("select status_id from fin_corp_idp_data where basic_data_id = :d"), {{"d", deal}})
            .value(QStringLiteral("status_id"))));
}

// The order goes when the deal's status allows it (0); the company answers at once.
QJsonValue idpCreateOrder(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // A missing interface or right ends in an exception, while an unknown deal or a wrong state
    // comes back as a plain text answer, just like success. A caller has to show the text and
    // cannot tell the outcome from the absence of an error.
    idpRequireInstalled(db);
    requireOneRight(db, ctx.session.userId, {QStringLiteral("ncar_func_edit")});
    const QString deal = text(p.at(0)).trimmed();
    if (deal.isEmpty() || firstRow(db, QStringLiteral("select 1 x from vehicle_order where basic_data_id = :d"),
                                   {{"d", deal}})
                              .isEmpty())
        return QStringLiteral("Ismeretlen ügylet, a rendelés nem ment el.");
    // Sending moves the status from 0 to 3, so a second order for the same deal stops here.
    if (idpStatus(db, deal) != 0)
        return QStringLiteral("A rendelés ebben az állapotban nem küldhető.");
    // Creates the row for a deal that has none and leaves an existing one as it is. Without it the
    // update below would find nothing to change and the order would be reported as sent but not
    // recorded.
    execute(db, QStringLiteral("insert or ignore into fin_corp_idp_data (basic_data_id, status_id) values (:d, 0)"),
            {{"d", deal}});
    // Sending and answer are recorded in one statement with the same time, and no outside call is
    // made here. Status 3 is what idpCreateInvoice waits for.
    execute(db,
            QStringLiteral("update fin_corp_idp_data set status_id = 3, order_send_date = sysdate, "
                           "order_send_usr_name = :u, order_response_date = sysdate, order_msg_approved = :m where "
                           "basic_data_id = :d"),
            {{"u", displayNameOf(db, ctx.session.userId)},
             {"m", QStringLiteral("A finanszírozást jóváhagytuk, a számla küldhető.")},
             {"d", deal}});
    return QStringLiteral("A rendelést a finanszírozó cég megkapta.");
}

// The invoice goes when the status allows it (3) and the deal has an invoice.
QJsonValue idpCreateInvoice(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    idpRequireInstalled(db);
    requireOneRight(db, ctx.session.userId, {QStringLiteral("ncar_func_edit")});
    const QString deal = text(p.at(0)).trimmed();
    const QString file = text(p.at(1)).trimmed();
    // A deal whose order has not gone out has no status 3, so the order must come first. This also
    // stops a second invoice, because the first one moves the status to 4.
    if (idpStatus(db, deal) != 3)
        return QStringLiteral("A számla ebben az állapotban nem küldhető.");
    const QString invoice = text(
        firstRow(db, QStringLiteral("select inv_number from fin_corp_idp_data where basic_data_id = :d"), {{"d", deal}})
            .value(QStringLiteral("inv_number")));
    // The file must be named exactly after the stored invoice number: for number "A12" only
    // "A12.pdf" is accepted, also as to upper and lower case. An empty number is refused
    // separately, or the name ".pdf" would match it.
    if (invoice.isEmpty() || file != invoice + QStringLiteral(".pdf"))
        return QStringLiteral("Az ügyletnek nincs ilyen számlája: %1").arg(file);
    // The invoice starts with nothing paid and is due 30 days after the moment of sending. As with
    // the order, the answer is written together with the sending.
    execute(db,
            QStringLiteral("update fin_corp_idp_data set status_id = 4, invoice_send_date = sysdate, "
                           "invoice_send_usr_name = :u, invoice_response_date = sysdate, invoice_msg_car_paid = :m, "
                           "invoice_total_paid_ups = 0, invoice_due_date = sysdate + 30 where basic_data_id = :d"),
            {{"u", displayNameOf(db, ctx.session.userId)},
             {"m", QStringLiteral("A számlát befogadtuk, a vételár utalása 30 napon belül.")},
             {"d", deal}});
    return QStringLiteral("A számlát a finanszírozó cég megkapta.");
}

void setupFinCorpIdp(AppServer &server)
{
    // The handlers keep this reference after the function has returned, so the database object
    // must live as long as the methods can be called.
    Database &db = server.database();
    server.registerMethod(QStringLiteral("connectclient.IDPGetFinancingCorpCommStatus"),
                          anyUser(AnyUser::Lookup, "the list of the financier's communication states"),
                          [&db](RpcContext &, const QJsonArray &) -> QJsonValue {
                              idpRequireInstalled(db);
                              return db.executeQuery(QStringLiteral("select id ID, description DESCRIPTION from "
                                                                    "fin_corp_idp_status order by id"),
                                                     {});
                          });
    server.registerMethod(QStringLiteral("connectclient.IDPGetDatas"),
                          anyUser(AnyUser::Lookup,
                                  "the deal's order and invoice messages with the financier"),
                          [&db](RpcContext &, const QJsonArray &p) -> QJsonValue {
                              idpRequireInstalled(db);
                              return db.executeQuery(
                                  QStringLiteral("select order_send_date, order_send_usr_name, order_response_date, "
                                                 "order_msg_approved, invoice_send_date, invoice_send_usr_name, "
                                                 "invoice_response_date, invoice_msg_car_paid, "
                                                 "invoice_total_paid_ups, invoice_due_date, inv_number, status_id "
                                                 "from fin_corp_idp_data where basic_data_id = :d"),
                                  bindList({{"d", text(p.at(0))}}));
                          });
    // The right is named here and tested again inside idpCreateOrder; a change of the required
    // right has to be made in both places. The same goes for the invoice and the status method.
    server.registerMethod(QStringLiteral("connectclient.IDPCreateOrder"), byData("the new vehicles' editing right", {"ncar_func_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return idpCreateOrder(db, ctx, p); });
    server.registerMethod(QStringLiteral("connectclient.IDPCreateInvoice"), byData("the new vehicles' editing right", {"ncar_func_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return idpCreateInvoice(db, ctx, p); });
    server.registerMethod(QStringLiteral("connectclient.IDPSetStatus"), byData("the new vehicles' editing right", {"ncar_func_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) -> QJsonValue {
                              idpRequireInstalled(db);
                              requireOneRight(db, ctx.session.userId, {QStringLiteral("ncar_func_edit")});
                              const QString deal = text(p.at(0)).trimmed();
                              // The status must be in the list of states and the deal must have a
                              // vehicle order. The step itself is not checked: a known status can
                              // follow any other, so a deal set back to 0 can send its order
                              // again.
                              if (firstRow(db, QStringLiteral("select 1 x from fin_corp_idp_status where id = :s"),
                                           {{"s", integer(p.at(1))}})
                                      .isEmpty() ||
                                  firstRow(db, QStringLiteral("select 1 x from vehicle_order where basic_data_id = :d"),
                                           {{"d", deal}})
                                      .isEmpty())
                                  throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen ügylet vagy státusz."),
                                                      -20900);
                              // As in idpCreateOrder, this makes sure there is a row for the
                              // update to change.
                              execute(db,
                                      QStringLiteral("insert or ignore into fin_corp_idp_data (basic_data_id, "
                                                     "status_id) values (:d, 0)"),
                                      {{"d", deal}});
                              execute(db,
                                      QStringLiteral("update fin_corp_idp_data set status_id = :s where "
                                                     "basic_data_id = :d"),
                                      {{"s", integer(p.at(1))}, {"d", deal}});
                              return QJsonValue(true);
                          });
}

void setupTransport(AppServer &server)
{
    Database &db = server.database();
    // SQLite finds functions regardless of case, so the lower-case calls in the queries above
    // reach these names. The argument count given here is what lets the functions read v[0] and
    // onwards without checking how many they got.
    registerSqlFunction(db.handle(), "GET_TREQ_SHIPMENT_ORDER_NO", 1, SQLITE_UTF8, nullptr, trShipmentOrderNo);
    registerSqlFunction(db.handle(), "GET_CUS_ADDRESS_NAME_BY_ID", 1, SQLITE_UTF8, nullptr, trAddressName);
    registerSqlFunction(db.handle(), "GET_NCAR_LOCATION_ID_BY_DATE", 2, SQLITE_UTF8, nullptr, trLocationIdByDate);
    // Insert and update share one function; the last argument alone tells them apart.
    db.registerProcedure(QStringLiteral("INSERT_transportation_request"), byData("the new vehicles' editing right", {"ncar_func_edit"}),
                         [](Database &d, const ProcedureCall &c) { return trRequestWrite(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_transportation_request"), byData("the new vehicles' editing right", {"ncar_func_edit"}),
                         [](Database &d, const ProcedureCall &c) { return trRequestWrite(d, c, false); });
    db.registerProcedure(QStringLiteral("INSERT_transportation_damage"), byData("the new vehicles' editing right", {"ncar_func_edit"}),
                         [](Database &d, const ProcedureCall &c) { return trDamageWrite(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_transportation_damage"), byData("the new vehicles' editing right", {"ncar_func_edit"}),
                         [](Database &d, const ProcedureCall &c) { return trDamageWrite(d, c, false); });
    // Despite its name the row stays in the table and is only marked, so a call with pDELETED
    // other than "y" brings the damage back.
    db.registerProcedure(QStringLiteral("DELETE_TRANSPORTATION_DAMAGE"), byData("the new vehicles' editing right", {"ncar_func_edit"}), [](Database &d, const ProcedureCall &c) {
        return trMarkDeleted(d, c, "transportation_damage");
    });
    db.registerProcedure(QStringLiteral("WRITE_PRINT_HIST_TDAM"),
                         anyUser(AnyUser::WorkingRows, "the history and snapshot of the caller's print"),
                         &trWriteDamagePrintHist);
    // Reads a printed damage back with the same name list that wrote it, so the fields of the
    // history and of this answer stay in step.
    server.registerMethod(QStringLiteral("PrintTemplateInterface.get_template_print_history_transportation_damage"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(dotPrintedMainRow(db, integer(p.at(0)),
                                                                  QStringLiteral("transportation_damage"),
                                                                  dotNames(kTrDamageNames)));
                          });
    // The demo's damage report.
    static const QStringList damageReport{
        QStringLiteral("{OwnCompanyName} – SZÁLLÍTÁSI KÁR JEGYZŐKÖNYV"),
        QStringLiteral("Jármű: {NcarOrderNumber}, kár: {Description}, összeg: {DamagePriceValue}"),
        QStringLiteral("Útvonal: {TransportFrom} – {TransportTo}"),
        QStringLiteral("Kárbejelentő: {ClaimNoteNumber}, kárigény: {ClaimNotePriceValue}"),
        QStringLiteral("Kelt: {CurrentDate} – {CurrentUser}")};
    // The report's lines are passed by address. They are static, so the address remains valid
    // after this function has returned.
    dotSeedTextTemplates(server.files(), {{"19E0A1B2C3D4E5F60718293A4B5C6D07", &damageReport}});
    // Five arguments are registered because queries pass that many, although the function reads
    // only the id and the deleted mark.
    registerSqlFunction(db.handle(), "GET_NCAR_LOCATION_END_DATE", 5, SQLITE_UTF8, nullptr, trLocationEndDate);
    db.registerProcedure(QStringLiteral("WRITE_NCAR_LOCATION_HIST"), anyRightOf({"ncar_func_edit"}), &trLocationWrite);
    db.registerProcedure(QStringLiteral("DELETE_NCAR_LOCATION_HIST"), byData("the new vehicles' editing right", {"ncar_func_edit"}), [](Database &d, const ProcedureCall &c) {
        return trMarkDeleted(d, c, "ncar_location_history");
    });
    // One procedure serves both the trial run and the writing run; pDO_UPDATE in the call decides
    // which it is, and trWriting tests the right that fits.
    db.registerProcedure(QStringLiteral("TRANSPORT_IMPORT_COMPOUND"), declaredWrites(), &trImportCompound);
    db.registerProcedure(QStringLiteral("TRANSPORT_IMPORT_TRANSPORTEND"), declaredWrites(), &trImportTransportEnd);
    // Both imports open only for a user who may edit new vehicles.
    requireRightsFor(db, {{"TRANSPORT_IMPORT_COMPOUND", {{QStringLiteral("ncar_func_edit")}}},
                          {"TRANSPORT_IMPORT_TRANSPORTEND", {{QStringLiteral("ncar_func_edit")}}}});
}

// Both areas are file-level objects, so they are constructed during program start, before main
// runs. Their setup functions share nothing but the server they are given, so neither depends on
// the other having run first.
const AreaRegistration transportArea("vehiclesales_transport", &setupTransport);
const AreaRegistration finCorpIdpArea("vehiclesales_fincorp_idp", &setupFinCorpIdp);

} // namespace

} // namespace qiro::server
