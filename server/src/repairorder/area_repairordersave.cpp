// Saving a repair order's head on the reference server: service.write_repair_order takes
// the window's one document, writes the vehicle (a new record when it has none yet) and
// the repair order (a new one numbered under its prefix), and answers both ids. The
// refusals: a repair order that is not there or belongs to another site (-20900), a VIN
// another vehicle carries (-20333 with the VIN and that vehicle's plate in braces), a
// prefix that is not there (-20900).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDateTime>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Both refusal codes of this area leave through here as an exception. Since it never returns,
// callers need no return after it, and rsWriteRepairOrder's catch block undoes whatever was
// written before the refusal.
[[noreturn]] void rsRefuse(int code, const QString &message)
{
    // The minus sign of the code becomes part of the text: -20333 gives "ORA-20333: ...". The
    // message is put in last, so a percent sign inside it is not taken for a placeholder. The code
    // also travels as a number beside the text.
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// A text as the window sends it: one blank stands for an empty field.
QJsonValue rsText(const QJsonObject &doc, const char *key)
{
    // Trimming comes before the test, so a field of blanks alone ends up as a JSON null and not as
    // stored blanks. Callers rely on this when they ask isNull() to learn whether a field was
    // filled in.
    const QString value = text(doc.value(QLatin1String(key))).trimmed();
    return value.isEmpty() ? QJsonValue() : QJsonValue(value);
}

// An id as the window sends it: -1 (or 0) for none.
QJsonValue rsId(const QJsonObject &doc, const char *key)
{
    const qint64 value = integer(doc.value(QLatin1String(key)));
    // Null instead of the raw number keeps -1 and 0 out of the id columns: 17 stays 17, while -1
    // becomes null.
    return value > 0 ? QJsonValue(value) : QJsonValue();
}

// A date as "yyyy-mm-dd HH:MM:SS"; one blank for none.
QJsonValue rsDate(const QJsonObject &doc, const char *key)
{
    // No parsing happens here: the trimmed text goes to the statement as it was sent. The callback
    // date of the other-data page arrives in another format and is converted where it is written.
    return rsText(doc, key);
}

// Writes the vehicle from the same document as the order and returns its id, or 0 when there is no
// vehicle to write. It relies on the caller's savepoint: a new vehicle row is already inserted
// when a later step may still refuse.
qint64 rsWriteCar(Database &db, const QJsonObject &doc)
{
    qint64 carId = integer(doc.value(QStringLiteral("car_id")));
    const QJsonValue vin = rsText(doc, "vin_number"), plate = rsText(doc, "licence_plate_num");
    // An empty VIN skips the check, so many vehicles may have none. The comparison ignores case
    // and leaves out both deleted vehicles and the vehicle being saved. For a new vehicle the id
    // is 0 or less at this point.
    if (!vin.isNull()) {
        const QJsonObject other = firstRow(
            db,
            QStringLiteral("select car_id, lic_plate_num from car where upper(vin_number) = upper(:v) and car_id <> "
                           ":c and coalesce(deleted, 'N') <> 'Y'"),
            {{"v", vin}, {"c", carId}});
        // Both values are filled in by one arg call, so a percent sign in the VIN cannot be
        // mistaken for the plate's placeholder. The braces around them are part of the message:
        // VIN ABC1 on plate XY-12 ends in "{ABC1}{XY-12}".
        if (!other.isEmpty())
            rsRefuse(-20333, QStringLiteral("Az alvázszám már egy másik járműé: {%1}{%2}")
                                 .arg(vin.toString(), text(other.value(QStringLiteral("lic_plate_num")))));
    }
    // With no vehicle id, VIN, plate or own order number, no row is created and the order is
    // stored without a vehicle. Any one of the four is enough to go on: an own order number alone
    // still creates a vehicle.
    if (carId <= 0 && vin.isNull() && plate.isNull() && rsText(doc, "own_order_number").isNull())
        return 0;
    // A new vehicle gets a bare row with just its key and creation date. The update below then
    // fills it, so new and stored vehicles share one column list.
    if (carId <= 0) {
        carId = nextKey(db, "car", "car_id");
        execute(db, QStringLiteral("insert into car (car_id, record_create_date) values (:c, sysdate)"),
                {{"c", carId}});
    }
    // Stays a plain number instead of going through rsId, because the statement itself tests it
    // with "> 0".
    const qint64 cartype = integer(doc.value(QStringLiteral("cartype_id")));
    // Most columns are overwritten, so a blank field clears what was stored. Three keep their old
    // value when nothing usable is sent: brand_id through coalesce, and cartype_id and fajta
    // through their case expressions. A cartype_id of -1 therefore leaves the stored type, while a
    // blank colour empties the colour.
    execute(db,
            QStringLiteral(
                "update car set vin_number = :vin, fin = :fin, lic_plate_num = :plate, cartype_desc = :desc, "
                "motor_serial = :ms, motor_type = :mt, product_date = :pd, first_install_date = :fi, colour = :col, "
                "fuel_id = :fuel, sale_date = :sd, green_valid = :gv, tolls_date = :td, car_valid = :cv, "
                "next_revision_date = :nr, next_revision_name = :nrn, next_revision_memo = :nrm, guarantee_validity_date = :gvd, modell = :model, felszereltseg = :eq, "
                "kivitel = :design, car_memo = :memo, brand_id = coalesce(:brand, brand_id), payer = :payer, "
                "owner = :owner, cartype_id = case when :ct > 0 then :ct else cartype_id end, colour_id = :colid, "
                "fajta = case when :vc is null then fajta else :vc end, extra_gar_date = :egd, assistance_date = "
                ":asd, high_voltage = :hv, org_number = :org, record_modify_date = sysdate where car_id = :c"),
            {{"vin", vin},
             {"fin", rsText(doc, "fin")},
             {"plate", plate},
             {"desc", rsText(doc, "cartype_description")},
             {"ms", rsText(doc, "motor_serial")},
             {"mt", rsText(doc, "motor_type")},
             {"pd", rsText(doc, "product_date")},
             {"fi", rsDate(doc, "first_install_date")},
             {"col", rsText(doc, "colour")},
             {"fuel", rsId(doc, "fuel_id")},
             {"sd", rsDate(doc, "sale_date")},
             {"gv", rsDate(doc, "green_valid")},
             {"td", rsDate(doc, "tolls_date")},
             {"cv", rsDate(doc, "identity_card_valid")},
             {"nr", rsDate(doc, "next_revision_date")},
             {"nrn", rsText(doc, "next_revision_name")},
             {"nrm", rsText(doc, "next_revision_memo")},
             {"gvd", rsDate(doc, "guarantee_validity_date")},
             {"model", rsText(doc, "modell")},
             {"eq", rsText(doc, "equipment")},
             {"design", rsText(doc, "design")},
             {"memo", rsText(doc, "car_memo")},
             {"brand", rsId(doc, "brand_id")},
             {"payer", rsId(doc, "payer_id")},
             {"owner", rsId(doc, "owner_id")},
             {"ct", cartype},
             {"colid", rsId(doc, "colour_id")},
             {"vc", rsText(doc, "VehicleClass")},
             {"egd", rsDate(doc, "extra_guarantee_date")},
             {"asd", rsDate(doc, "assistance_date")},
             {"hv", rsText(doc, "high_voltage")},
             {"org", rsText(doc, "org_number")},
             {"c", carId}});
    return carId;
}

// A new repair order under the next serial of its prefix that no repair order carries yet.
qint64 rsInsertWorkform(Database &db, RpcContext &ctx, const QJsonObject &doc)
{
    // Just the part before the first slash counts, so a full number such as "AB/2024/15" yields
    // the prefix "AB". A text without a slash is taken whole.
    const QString prefix = text(doc.value(QStringLiteral("prefix"))).trimmed().section(u'/', 0, 0);
    const QJsonObject p = firstRow(
        db,
        QStringLiteral("select prefix_id, def_wkstat_id, site_id from prefix where prefix_value = :p and "
                       "coalesce(deleted, 'N') <> 'Y'"),
        {{"p", prefix}});
    // A deleted prefix is refused like an unknown one. The vehicle has been written by then, and
    // the caller's rollback takes it back.
    if (p.isEmpty())
        rsRefuse(-20900, QStringLiteral("A munkalap prefix nem található: %1").arg(prefix));
    // The year is part of the order's number. It is read once, so the serial, the check for a
    // taken number and the inserted row all use the same year.
    const int year = serverToday(db).year();
    qint64 serial = 0;
    // A serial may already be in use by a stored order, so numbers are drawn until prefix, year
    // and serial together are free. If 41 is drawn and AB/2024/41 exists, the loop draws again. It
    // ends only because takePrefixSerial moves on with each call.
    do {
        serial = takePrefixSerial(db, integer(p.value(QStringLiteral("prefix_id"))), year);
    } while (!firstRow(db,
                       QStringLiteral("select wkf_id from workform where wkf_prefix = :p and wkf_year = :y and "
                                      "wkf_serial = :s"),
                       {{"p", prefix}, {"y", year}, {"s", serial}})
                  .isEmpty());
    const qint64 id = nextKey(db, "workform", "wkf_id");
    // A status above 0 in the document wins. Otherwise the prefix's default applies, but at least
    // 2: a default of 1 gives 2, a default of 5 stays 5.
    const qint64 status = integer(doc.value(QStringLiteral("repair_order_status_id")));
    // Just the number, dates, status and site are set here; the caller's update fills in the rest.
    // The site is the session's own, or the prefix's when the session has none. The caller's
    // update does not touch status or site, so for a new order they are decided here.
    execute(db,
            QStringLiteral("insert into workform (wkf_id, wkf_prefix, wkf_year, wkf_serial, cre_date, visit_date, "
                           "wkstat_id, site_id) values (:id, :p, :y, :s, sysdate, sysdate, :st, :site)"),
            {{"id", id},
             {"p", prefix},
             {"y", year},
             {"s", serial},
             {"st", status > 0 ? status : qMax<qint64>(2, integer(p.value(QStringLiteral("def_wkstat_id"))))},
             {"site", ctx.session.siteId > 0 ? ctx.session.siteId : integer(p.value(QStringLiteral("site_id")))}});
    return id;
}

// Takes one of two paths. A stored order whose document lacks end_voucher_type_id gets just its
// other-data values and returns early. Otherwise the vehicle is written first, then the order's
// row if it is new, then the head and the ticks. Both paths run inside one savepoint, so a failure
// at any step leaves nothing half saved.
QJsonValue rsWriteRepairOrder(Database &db, RpcContext &ctx, const QJsonArray &params)
{
    // Stands before the savepoint, so a refusal here has nothing to roll back.
    requireOneRight(db, ctx.session.userId, {QStringLiteral("workform_edit")});
    // A missing or non-object parameter turns into an empty document instead of an error here; the
    // steps below then see it as a new order without any values.
    const QJsonObject doc = params.at(0).toObject();
    // Each way out below must end this savepoint: the two returns release it, and the catch block
    // rolls back and releases.
    db.exec(QStringLiteral("SAVEPOINT write_repair_order"));
    try {
        qint64 id = integer(doc.value(QStringLiteral("repair_order_id")));
        if (id > 0) {
            const QJsonObject row =
                firstRow(db, QStringLiteral("select site_id from workform where wkf_id = :id"), {{"id", id}});
            // A missing order and one of another site get the same answer. Sites are compared only
            // when both are set: session site 3 against order site 5 is refused, while a session
            // or an order with site 0 passes.
            if (row.isEmpty() || (integer(row.value(QStringLiteral("site_id"))) != ctx.session.siteId &&
                                  ctx.session.siteId > 0 && integer(row.value(QStringLiteral("site_id"))) > 0))
                rsRefuse(-20900, QStringLiteral("A munkalap nem található (%1).").arg(id));
            // The window that saves holds the order's lock from its opening on.
            requireHeldLock(db, ctx.session.id, QStringLiteral("WORKFORM"), QString::number(id));
        }
        // The other-data page sends its own document: no head, only its values.
        if (id > 0 && !doc.contains(QStringLiteral("end_voucher_type_id"))) {
            // What counts on this page is whether the field holds anything: non-blank text is
            // stored as a lower-case "y", blank as null. The tick table further down follows
            // another rule and stores upper-case letters.
            const auto flag = [&doc](const char *key) {
                return text(doc.value(QLatin1String(key))).trimmed().isEmpty() ? QJsonValue()
                                                                                : QJsonValue(QStringLiteral("y"));
            };
            // Just the first character is stored, so "Yes" becomes "Y"; a blank answer becomes
            // null.
            const QString satisfied = text(doc.value(QStringLiteral("customer_satisfied"))).trimmed();
            execute(db,
                    QStringLiteral(
                        "update workform set inv_memo = :memo, test_drive = :td, customer_satisfied = :cs, "
                        "callback_date = :cb, inv_explained = :ie, repair_ok_date = :ro, not_vhc_print = :nv, "
                        "not_km_print = :nk, send_to_serviceinfo = :ss, part_origin = :po, benzin_after_repair = "
                        ":fa, km_no_after_repair = :kma, engine_hours_end = :ehe, labour_add_charge = :lac where "
                        "wkf_id = :id"),
                    {{"memo", rsText(doc, "inv_memo")},
                     {"td", flag("test_drive")},
                     {"cs", satisfied.isEmpty() ? QJsonValue() : QJsonValue(satisfied.left(1))},
                     {"cb", rsText(doc, "callback_date").isNull()
                                ? QJsonValue()
                                : QJsonValue(QDateTime::fromString(text(doc.value(QStringLiteral("callback_date"))),
                                                                   QStringLiteral("yyyy.MM.dd HH:mm:ss"))
                                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))},
                     {"ie", flag("inv_explained")},
                     {"ro", flag("repair_ok_date")},
                     {"nv", flag("not_vhc_print")},
                     {"nk", flag("not_km_print")},
                     {"ss", flag("send_to_serviceinfo")},
                     {"po", rsText(doc, "part_origin")},
                     {"fa", rsText(doc, "fuel_after_repair")},
                     {"kma", integer(doc.value(QStringLiteral("km_no_after_repair")))},
                     {"ehe", integer(doc.value(QStringLiteral("engine_hours_end")))},
                     {"lac", doc.value(QStringLiteral("labour_add_charge")).toDouble()},
                     {"id", id}});
            // This path does not call rsWriteCar, so the vehicle id for the answer is read back
            // from the order. That keeps the answer's two keys the same on both paths.
            const QJsonObject car =
                firstRow(db, QStringLiteral("select car_id from workform where wkf_id = :id"), {{"id", id}});
            db.exec(QStringLiteral("RELEASE write_repair_order"));
            return QJsonObject{{QStringLiteral("PNEW_ID"), integer(car.value(QStringLiteral("car_id")))},
                               {QStringLiteral("PWWKF_ID"), id}};
        }
        // The vehicle comes first because the order stores its id. A VIN conflict thus also stops
        // the save before a new order draws a serial.
        const qint64 carId = rsWriteCar(db, doc);
        // From here on id names an existing row in either case, so the updates below serve new and
        // stored orders alike.
        if (id <= 0)
            id = rsInsertWorkform(db, ctx, doc);
        // The OWS box is sent only while the window shows it; otherwise the order keeps its value.
        if (doc.contains(QStringLiteral("use_ows")))
            execute(db, QStringLiteral("update workform set use_ows = :o where wkf_id = :id"),
                    {{"o", rsText(doc, "use_ows")}, {"id", id}});
        const qint64 contact = integer(doc.value(QStringLiteral("contact_customer_id")));
        execute(
            db,
            QStringLiteral(
                "update workform set car_id = :car, payer = :payer, owner = :owner, contact_cus_id = "
                ":contact, "
                "wptype_id = :wp, worktype_id = :wt, advisor = :adv, km_no = :km, memo = :memo, cus_memo = "
                ":cus_memo, car_memo = :car_memo, damages = :dam, parking_place = :park, guar_request = "
                ":greq, "
                "guar_confirm = :gconf, damage_no = :dno, own_order_no = :own, projectguid = :proj, "
                "export_type "
                "= :exp, est_price = :price, benzin = :fuel, km_no_after_repair = :kma, engine_hours_start = "
                ":ehs, engine_hours_end = :ehe, benzin_after_repair = :fuela, ereca_verify = :ereca, "
                "part_origin "
                "= :porig, ejk_datuma = :ejk, alk_csere_km = :pckm, alk_csere_dat = :pcdat, csere_rendszam = "
                ":xplate, overhead_percent = :ovh, labour_add_charge = :lac, serv_int_vou_multiplayer = "
                ":ivm, "
                "intvoucher_listprice = :ivl, serv_int_vou_akt_suppl_price = :ivs, acc_ids = :acc, "
                "responsible_worker = :rw, def_wkf_paytype_id = :ptype, def_wkf_deadline = :deadline where wkf_id = :id"),
            {{"car", carId > 0 ? QJsonValue(carId) : QJsonValue()},
             {"payer", rsId(doc, "payer_id")},
             {"owner", rsId(doc, "owner_id")},
             {"contact", contact > 0 ? QJsonValue(contact) : QJsonValue()},
             {"wp", rsId(doc, "end_voucher_type_id")},
             {"wt", rsId(doc, "worktype_id")},
             {"adv", rsId(doc, "advisor")},
             {"km", integer(doc.value(QStringLiteral("km_no")))},
             {"memo", rsText(doc, "memo")},
             {"cus_memo", rsText(doc, "cus_memo")},
             {"car_memo", rsText(doc, "vehicle_memo")},
             {"dam", rsText(doc, "damages")},
             {"park", rsText(doc, "parking_place")},
             {"greq", rsText(doc, "guaranty_request")},
             {"gconf", rsText(doc, "guaranty_confirm")},
             {"dno", rsText(doc, "damage_no")},
             {"own", rsText(doc, "own_order_number")},
             {"proj", rsText(doc, "project_guid")},
             {"exp", rsId(doc, "export_type")},
             {"price", doc.value(QStringLiteral("planned_price")).toDouble()},
             {"fuel", rsText(doc, "fuel_level")},
             {"kma", integer(doc.value(QStringLiteral("km_no_after_repair")))},
             {"ehs", doc.value(QStringLiteral("engine_hours_start")).toDouble()},
             {"ehe", integer(doc.value(QStringLiteral("engine_hours_end")))},
             {"fuela", rsText(doc, "fuel_after_repair")},
             {"ereca", rsText(doc, "ereca_verify")},
             {"porig", rsText(doc, "part_origin")},
             {"ejk", rsDate(doc, "ejk_date")},
             {"pckm", integer(doc.value(QStringLiteral("parts_replacement_km")))},
             {"pcdat", rsDate(doc, "parts_replacement_date")},
             {"xplate", rsText(doc, "exchange car_license_number")},
             {"ovh", doc.value(QStringLiteral("overhead_percent")).toDouble()},
             {"lac", doc.value(QStringLiteral("labour_add_charge")).toDouble()},
             {"ivm", doc.value(QStringLiteral("serv_int_vou_multiplayer")).toDouble()},
             {"ivl", rsText(doc, "intvoucher_listprice")},
             {"ivs", rsText(doc, "serv_int_vou_akt_suppl_price")},
             {"acc", rsText(doc, "acc_ids")},
             {"rw", rsId(doc, "responsible_worker")},
             {"ptype", rsId(doc, "def_cus_paytype_id")},
             {"deadline", doc.contains(QStringLiteral("def_deadline"))
                              ? QJsonValue(integer(doc.value(QStringLiteral("def_deadline"))))
                              : QJsonValue()},
             {"id", id}});
        // The reception check list keeps "not asked yet" as empty; the discount ticks are set or not.
        const struct
        {
            // The key is the name in the document and must match it to the letter, trailing blanks
            // included; the column is its place in workform. The two often differ, as with
            // check_service_booklet and szervizfuzet.
            const char *key, *column;
            // True where a "no" must stay distinguishable from an unanswered question; false where
            // both are stored as null.
            bool threeState;
        } ticks[] = {{"check_vehicle_licence", "vhc_licence", true},
                     {"check_service_booklet", "szervizfuzet", true},
                     {"return_part", "return_part", true},
                     {"check_assistance", "beszallitas", true},
                     {"rent_car", "rent_car", true},
                     {"supply_to_home", "supply_to_home", true},
                     {"prewiew", "prewiew", true},
                     {"extra_guarantie", "extra_guar", true},
                     {"repeated_repair", "re_repair", true},
                     {"wadvice_telephone", "advice_telephone", true},
                     {"check_waiter_indicator", "waiter_indicator", true},
                     {"order_discount", "order_discount", false},
                     {"ageing_discont", "ageing_discont", false},
                     {"pmarketing_discount", "marketing_discount", false},
                     {"prust_fee", "rust_fee", false},
                     {"cus_card_number", "cus_card_number", false},
                     {"plus_job", "plus_job", false},
                     {"suzuki_pro_logo", "suzuki_pro_logo", false},
                     {"pdi", "pdi", false},
                     {"extended_guarantee", "jotallas", false},
                     // The goodwill and paintwork keys carry a trailing blank on the wire.
                     {"equity ", "meltanyossag", false},
                     {"painting ", "fenyezes", false},
                     {"part_garantee", "alkatresz_gar", false},
                     {"send_to_xentry", "send_to_xentry", false}};
        for (const auto &t : ticks) {
            const QJsonValue sent = doc.value(QLatin1String(t.key));
            // An absent key leaves the column as it was, unlike the head fields above. A key sent
            // with a blank value is not absent: it goes on and clears the column.
            if (sent.isUndefined())
                continue;
            const QString v = text(sent).trimmed().toUpper();
            // Case and surrounding blanks are ignored, so " y" is stored as "Y". An "N" stays "N"
            // for return_part, which has three states, but becomes null for pdi, which has two.
            // Any other text becomes null.
            const QJsonValue stored = v == u"Y" ? QJsonValue(QStringLiteral("Y"))
                                      : (t.threeState && v == u"N") ? QJsonValue(QStringLiteral("N"))
                                                                     : QJsonValue();
            // The column names come from the table above, never from the request.
            execute(db, QStringLiteral("update workform set %1 = :v where wkf_id = :id").arg(QLatin1String(t.column)),
                    {{"v", stored}, {"id", id}});
        }
        db.exec(QStringLiteral("RELEASE write_repair_order"));
        // PNEW_ID carries the vehicle's id, not the order's, and is 0 when the order was saved
        // without a vehicle.
        return QJsonObject{{QStringLiteral("PNEW_ID"), carId}, {QStringLiteral("PWWKF_ID"), id}};
    } catch (...) {
        // Rolling back to a savepoint undoes the writes but leaves the savepoint itself in place,
        // so the release has to follow. Work done before the savepoint is untouched.
        db.exec(QStringLiteral("ROLLBACK TO write_repair_order"));
        db.exec(QStringLiteral("RELEASE write_repair_order"));
        // A bare throw passes on the same exception, so a refusal's code and text reach the caller
        // unchanged.
        throw;
    }
}

// The handler keeps a reference to the server and asks it for the database on each call, so the
// server object must outlive the registration.
void setupRepairOrderSave(AppServer &server)
{
    // The right named here is the one rsWriteRepairOrder checks at its start, and the sentence
    // describes its site and lock checks. A change to those checks has to be repeated here.
    server.registerMethod(QStringLiteral("service.write_repair_order"), byData("the repair orders' editing right; a stored order of the session's site only, whose lock the session holds", {"workform_edit"}),
                          [&server](RpcContext &ctx, const QJsonArray &p) {
                              return rsWriteRepairOrder(server.database(), ctx, p);
                          });
}

} // namespace

// Constructed during static initialisation, this object hands over the area's name and setup
// function; nothing else in this code calls setupRepairOrderSave.
const AreaRegistration repairOrderSaveArea("repairordersave", &setupRepairOrderSave);

} // namespace qiro::server
