// The records that accompany a vehicle deal on the reference server: stock financing,
// complaints, trade-ins and test drives written and marked deleted or live, and the print history
// of a test drive's documents. Each write checks the vehicle-edit right
// of the record's kind on the server; a new record gets its key and a GUID (stock
// financing also the site of its vehicle's order, a complaint its creation stamp), a
// changed complaint its modification stamp.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "compatfunctions.h"
#include "dotprint.h"
#include "filestore.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Builds the error but does not throw it, so callers write throw vrRefusal(...). The number stands
// twice, in the text and as the code, and both must stay the same: "x" gives the text "ORA-20900:
// x" with code -20900.
DatabaseError vrRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: %1").arg(what), -20900);
}

// The right of a new-vehicle record, else of a used-vehicle one.
void vrRequireEdit(Database &db, const ProcedureCall &call, bool newVehicle)
{
    // The list holds a single right, so the user needs exactly the one of the vehicle's kind;
    // holding the other does not help. Nothing is returned, so callers go on to their write unless
    // this call throws.
    requireOneRight(db, call.userId,
                    {newVehicle ? QStringLiteral("ncar_func_edit") : QStringLiteral("ucar_func_edit")});
}

// Whether the stored record of the table belongs to a new-vehicle deal; refused when there
// is no such record.
bool vrStoredOfNewVehicle(Database &db, const QString &table, qint64 id)
{
    // The table name is spliced into the text because an SQL parameter cannot stand for an
    // identifier. It must therefore come from the code, as the literals passed in this file do,
    // and never from the call; the id stays a bound parameter.
    const QJsonObject stored = firstRow(
        db, QStringLiteral("select ncar_basic_data_id from %1 where id = :id").arg(table), {{"id", id}});
    // An empty object means that no row was found. That has to be told apart from a row whose
    // new-vehicle order is null, which is a valid used-vehicle record and passes on to the next
    // test.
    if (stored.isEmpty())
        throw vrRefusal(QStringLiteral("Nincs ilyen rekord: {%1}").arg(id));
    // Only the new-vehicle column is read: filled means new, null or empty means used. The inserts
    // in this file keep to this by leaving the column null for a used vehicle.
    return !text(stored.value(QStringLiteral("ncar_basic_data_id"))).isEmpty();
}

// Insert and update share the checks and then part into two statements. The new row takes its
// order and site once; the update touches neither, so a financing record stays with the deal it
// was created for.
QJsonObject vrStockFinancingWrite(Database &db, const ProcedureCall &call, bool insert)
{
    const QString ncar = text(call.value("pNCAR_BASIC_DATA_ID"));
    const QString ucar = text(call.value("pUCAR_BASIC_DATA_ID"));
    qint64 id = integer(call.value("pID"));
    // When the call carries both orders, the new-vehicle one wins, and the used-vehicle one is
    // left out of the new row.
    bool newVehicle = !ncar.isEmpty();
    // For an existing record the kind comes from the stored row, not from the orders in the call,
    // so the right checked is that of the record really being changed. The lookup also refuses an
    // unknown id before anything is written.
    if (!insert)
        newVehicle = vrStoredOfNewVehicle(db, QStringLiteral("vhc_stock_financing"), id);
    vrRequireEdit(db, call, newVehicle);
    // Only the insert uses this, for the check below and to find the site; an update needs no
    // order in the call.
    const QString order = newVehicle ? ncar : ucar;
    if (insert && order.isEmpty())
        throw vrRefusal(QStringLiteral("Rendelés szám kötelező!"));
    // The start date is required on update as well as on insert, while the end date may stay open.
    if (!isSet(call.value("pFINANCING_DATE_BEGIN")))
        throw vrRefusal(QStringLiteral("Fin. kezdete kötelező!"));
    // Read once for both statements. The update sets all seven columns from these values without
    // falling back on the stored ones, so a caller has to send the full record and not just the
    // changed fields.
    const QJsonValue fin = keyOrNull(call.value("pFINANCIER_ID")), begin = call.value("pFINANCING_DATE_BEGIN"),
                     finish = call.value("pFINANCING_DATE_END"), user = keyOrNull(call.value("pUSR_ID")),
                     credit = call.value("pFINANCING_CREDIT_AMOUNT"), cost = call.value("pFINANCING_COST_AMOUNT"),
                     memo = call.value("pMEMO");
    if (insert) {
        // The key is drawn before the insert because the row needs it, and the read-back at the
        // end finds the row by it.
        id = nextKey(db, "vhc_stock_financing", "id");
        // The order arrives as text, so the column is cast to text for the comparison. An order
        // that is not found does not stop the insert; there is then just no site to take over from
        // it.
        const QJsonObject site = firstRow(
            db, QStringLiteral("select site_id from vehicle_order where cast(basic_data_id as text) = :o"),
            {{"o", order}});
        // Exactly one of the two order columns is filled. Later updates and deletions read the
        // vehicle kind from that, so filling both would make a used-vehicle record count as new.
        // The GUID is stored in upper case without braces.
        execute(db,
                QStringLiteral("insert into vhc_stock_financing (id, guid, ncar_basic_data_id, ucar_basic_data_id, "
                               "financier_id, financing_date_begin, financing_date_end, usr_id, "
                               "financing_credit_amount, financing_cost_amount, memo, site_id) values (:id, :g, :n, "
                               ":uc, :fin, :b, :e, :u, :ca, :co, :m, :s)"),
                {{"id", id},
                 {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                 {"n", newVehicle ? QJsonValue(ncar) : QJsonValue()},
                 {"uc", newVehicle ? QJsonValue() : QJsonValue(ucar)},
                 {"fin", fin},
                 {"b", begin},
                 {"e", finish},
                 {"u", user},
                 {"ca", credit},
                 {"co", cost},
                 {"m", memo},
                 {"s", site.value(QStringLiteral("site_id"))}});
    } else {
        // The GUID, both orders and the site are left out on purpose of the column list: they are
        // fixed at insert, and the vehicle kind, with the right it asks for, hangs on the order
        // columns.
        execute(db,
                QStringLiteral("update vhc_stock_financing set financier_id = :fin, financing_date_begin = :b, "
                               "financing_date_end = :e, usr_id = :u, financing_credit_amount = :ca, "
                               "financing_cost_amount = :co, memo = :m where id = :id"),
                {{"fin", fin}, {"b", begin}, {"e", finish}, {"u", user}, {"ca", credit}, {"co", cost}, {"m", memo},
                 {"id", id}});
    }
    // Read back from the table because on an update the code has not yet seen the GUID, which the
    // caller gets in both cases.
    const QJsonObject row =
        firstRow(db, QStringLiteral("select id, guid from vhc_stock_financing where id = :id"), {{"id", id}});
    return {{QStringLiteral("pID"), row.value(QStringLiteral("id"))},
            {QStringLiteral("pGUID"), row.value(QStringLiteral("guid"))}};
}

// A new complaint is written in two steps: the insert lays down the key, order and creation stamp,
// then the update that also serves changes fills in the rest. A field added to that update thus
// covers both cases.
QJsonObject vrComplaintWrite(Database &db, const ProcedureCall &call, bool insert)
{
    const QString ncar = text(call.value("pNCAR_BASIC_DATA_ID"));
    const QString ucar = text(call.value("pUCAR_BASIC_DATA_ID"));
    qint64 id = integer(call.value("pID"));
    bool newVehicle = !ncar.isEmpty();
    // As with stock financing, the stored row decides the kind on a change, and orders sent with
    // the call are ignored.
    if (!insert)
        newVehicle = vrStoredOfNewVehicle(db, QStringLiteral("vhc_complaint"), id);
    vrRequireEdit(db, call, newVehicle);
    if (insert && ncar.isEmpty() && ucar.isEmpty())
        throw vrRefusal(QStringLiteral("Rendelés szám kötelező!"));
    // The description is trimmed only for this test, so one made of spaces is refused while an
    // accepted one is stored with its spaces. The check comes before the insert, so a refusal
    // leaves no half-filled row behind.
    if (text(call.value("pDESCRIPTION")).trimmed().isEmpty() || !isSet(call.value("pSTATUS_ID")) ||
        !isSet(call.value("pUSER_ID")))
        throw vrRefusal(QStringLiteral("Megnevezés, státusz és ügyintéző kötelező!"));
    // The name is stored next to the user id, so the complaint keeps the name as it was at the
    // time of writing.
    const QString userName = displayNameOf(db, call.userId);
    if (insert) {
        id = nextKey(db, "vhc_complaint", "id");
        // Holds just the columns that the later update never sets, which is what keeps the
        // creation date and user unchanged through all later edits.
        execute(db,
                QStringLiteral("insert into vhc_complaint (id, guid, ncar_basic_data_id, ucar_basic_data_id, "
                               "record_create_date, record_create_user_id, record_create_user_name) values (:id, :g, "
                               ":n, :uc, sysdate, :cu, :cn)"),
                {{"id", id},
                 {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                 {"n", ncar.isEmpty() ? QJsonValue() : QJsonValue(ncar)},
                 {"uc", ncar.isEmpty() ? QJsonValue(ucar) : QJsonValue()},
                 {"cu", call.userId},
                 {"cn", userName}});
    }
    // Runs after the insert too, so a new complaint starts with a modification stamp as well as a
    // creation stamp, both naming the same user.
    execute(db,
            QStringLiteral("update vhc_complaint set description = :d, memo = :m, value = :v, status_id = :s, "
                           "user_id = :u, record_modify_date = sysdate, record_modify_user_id = :mu, "
                           "record_modify_user_name = :mn where id = :id"),
            {{"d", call.value("pDESCRIPTION")},
             {"m", call.value("pMEMO")},
             {"v", call.value("pVALUE")},
             {"s", call.value("pSTATUS_ID")},
             {"u", call.value("pUSER_ID")},
             {"mu", call.userId},
             {"mn", userName},
             {"id", id}});
    // The closing data change only when the call carries them.
    if (call.find(QStringLiteral("pRECORD_CLOSE_DATE")))
        execute(db,
                QStringLiteral("update vhc_complaint set record_close_date = :cd, record_close_site_id = :cs, "
                               "record_close_user_id = :cu, record_close_user_name = :cn where id = :id"),
                {{"cd", call.value("pRECORD_CLOSE_DATE")},
                 {"cs", keyOrNull(call.value("pRECORD_CLOSE_SITE_ID"))},
                 {"cu", keyOrNull(call.value("pRECORD_CLOSE_USER_ID"))},
                 {"cn", call.value("pRECORD_CLOSE_USER_NAME")},
                 {"id", id}});
    const QJsonObject row = firstRow(db, QStringLiteral("select id, guid from vhc_complaint where id = :id"), {{"id", id}});
    return {{QStringLiteral("pID"), row.value(QStringLiteral("id"))},
            {QStringLiteral("pGUID"), row.value(QStringLiteral("guid"))}};
}

// A trade-in names the vehicle taken in: a used-vehicle order, else a foreign order
// number or VIN. A new one is dated today at the logged-in site.
QJsonObject vrCompensationWrite(Database &db, const ProcedureCall &call, bool insert)
{
    // These two count only for a new trade-in; they name the deal it belongs to, not the vehicle
    // taken in. The update further down does not write them.
    const QString ncar = text(call.value("pNCAR_BASIC_DATA_ID"));
    const QString ucar = text(call.value("pUCAR_BASIC_DATA_ID"));
    qint64 id = integer(call.value("pID"));
    bool newVehicle = !ncar.isEmpty();
    // The stored row replaces the guess made from the call, and a missing record is refused here.
    if (!insert)
        newVehicle = vrStoredOfNewVehicle(db, QStringLiteral("vhc_compensation"), id);
    vrRequireEdit(db, call, newVehicle);
    if (insert && ncar.isEmpty() && ucar.isEmpty())
        throw vrRefusal(QStringLiteral("Rendelés szám kötelező!"));
    // Any one of the three is enough, on update too. A call with only a VIN passes; one with an
    // empty vehicle id, an order number of two spaces and no VIN is refused.
    if (text(call.value("pCOMPENSATED_VHC_ID")).isEmpty() &&
        text(call.value("pcompensated_vhc_order_no")).trimmed().isEmpty() &&
        text(call.value("pcompensated_vhc_vin")).trimmed().isEmpty())
        throw vrRefusal(QStringLiteral("Beszámított jármű vagy Idegen rendelési szám vagy Idegen alvázszám kötelező!"));
    if (insert) {
        id = nextKey(db, "vhc_compensation", "id");
        // trunc cuts the time off, so a trade-in entered at 15:40 is dated 00:00 of that day. The
        // date and site are set only here, and a later edit by another site leaves them as they
        // are.
        execute(db,
                QStringLiteral("insert into vhc_compensation (id, guid, ncar_basic_data_id, ucar_basic_data_id, "
                               "compensated_date, site_id) values (:id, :g, :n, :uc, trunc(sysdate), self_site())"),
                {{"id", id},
                 {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                 {"n", ncar.isEmpty() ? QJsonValue() : QJsonValue(ncar)},
                 {"uc", ncar.isEmpty() ? QJsonValue(ucar) : QJsonValue()}});
    }
    // An empty vehicle id is turned into null below, so a trade-in known only by a foreign order
    // number or VIN holds no empty key.
    const QString compensated = text(call.value("pCOMPENSATED_VHC_ID"));
    // Serves both the fresh row and an existing one. The bound names p1 to p11 follow the order of
    // the price columns; a price put in between must be added to the statement and to the list
    // under the same name.
    execute(db,
            QStringLiteral("update vhc_compensation set compensated_vhc_id = :cv, compensated_vhc_order_no = :co, "
                           "compensated_vhc_vin = :cvin, usr_id = :u, memo = :m, customer_price = :p1, "
                           "eurotax_purchase_price = :p2, eurotax_sale_price = :p3, usedcar_price = :p4, market_price = "
                           ":p5, agreed_price = :p6, costs_price = :p7, overvaluation_price = :p8, credit_price = :p9, "
                           "payment_price = :p10, compensation_price = :p11, credit_indicator = :ci, financier_id = "
                           ":fin, discount_validity_date = :dv where id = :id"),
            {{"cv", compensated.isEmpty() ? QJsonValue() : QJsonValue(compensated)},
             {"co", call.value("pcompensated_vhc_order_no")},
             {"cvin", call.value("pcompensated_vhc_vin")},
             {"u", keyOrNull(call.value("pUSR_ID"))},
             {"m", call.value("pMEMO")},
             {"p1", call.value("pCUSTOMER_PRICE")},
             {"p2", call.value("pEUROTAX_PURCHASE_PRICE")},
             {"p3", call.value("pEUROTAX_SALE_PRICE")},
             {"p4", call.value("pUSEDCAR_PRICE")},
             {"p5", call.value("pMARKET_PRICE")},
             {"p6", call.value("pAGREED_PRICE")},
             {"p7", call.value("pCOSTS_PRICE")},
             {"p8", call.value("pOVERVALUATION_PRICE")},
             {"p9", call.value("pCREDIT_PRICE")},
             {"p10", call.value("pPAYMENT_PRICE")},
             {"p11", call.value("pCOMPENSATION_PRICE")},
             {"ci", call.value("pCREDIT_INDICATOR")},
             {"fin", keyOrNull(call.value("pFINANCIER_ID"))},
             {"dv", call.value("pDISCOUNT_VALIDITY_DATE")},
             {"id", id}});
    const QJsonObject row =
        firstRow(db, QStringLiteral("select id, guid from vhc_compensation where id = :id"), {{"id", id}});
    return {{QStringLiteral("pID"), row.value(QStringLiteral("id"))},
            {QStringLiteral("pGUID"), row.value(QStringLiteral("guid"))}};
}

// Marks a record of the table deleted ("y") or live again.
QJsonObject vrMarkDeleted(Database &db, const ProcedureCall &call, const QString &table)
{
    // The row is never removed, so the same call can bring it back.
    const qint64 id = integer(call.value("pID"));
    // The inner call runs first: it refuses an unknown id and yields the stored vehicle kind,
    // which then picks the right to check. The update is reached only after both.
    vrRequireEdit(db, call, vrStoredOfNewVehicle(db, table, id));
    // Only the exact lower-case "y" deletes. "Y", "n" or an empty value all make the record live,
    // which is stored as null and not as "n".
    const bool deleted = text(call.value("pDELETED")) == QLatin1String("y");
    execute(db, QStringLiteral("update %1 set deleted = :d where id = :id").arg(table),
            {{"d", deleted ? QJsonValue(QStringLiteral("y")) : QJsonValue()}, {"id", id}});
    return {};
}

// A test drive of a used-vehicle deal needs the used-vehicle right, every other one the
// new-vehicle right.
void vrRequireTestDriveEdit(Database &db, const ProcedureCall &call, qint64 storedId)
{
    // Here the used-vehicle order decides, the reverse of the other records: a drive with both
    // orders needs the used-vehicle right, and one with neither, such as a drive tied only to a
    // negotiation, needs the new-vehicle right.
    QString ucar = text(call.value("pUCAR_BASIC_DATA_ID"));
    // An id of 0 stands for a drive not yet stored, judged by the call. For a stored one the row's
    // own order replaces the value from the call.
    if (storedId > 0) {
        const QJsonObject stored = firstRow(
            db, QStringLiteral("select ucar_basic_data_id from vhc_test_drive where id = :id"), {{"id", storedId}});
        if (stored.isEmpty())
            throw vrRefusal(QStringLiteral("Nincs ilyen rekord: {%1}").arg(storedId));
        ucar = text(stored.value(QStringLiteral("ucar_basic_data_id")));
    }
    vrRequireEdit(db, call, ucar.isEmpty());
}

QJsonObject vrTestDriveWrite(Database &db, const ProcedureCall &call, bool insert)
{
    // On insert any pID in the call is ignored, and the 0 tells the right check that there is no
    // row to look up.
    qint64 id = insert ? 0 : integer(call.value("pID"));
    vrRequireTestDriveEdit(db, call, id);
    const QString car = text(call.value("pCAR_GUID"));
    // Unlike the other records, an order is not asked for: a drive may be made without a deal.
    if (car.isEmpty() || !isSet(call.value("pTEST_DRIVER_ID")) || !isSet(call.value("pTEST_DRIVE_DATE")) ||
        !isSet(call.value("pUSR_ID")))
        throw vrRefusal(QStringLiteral("Tesztjármű, tesztvezető, dátum és ügyintéző kötelező!"));
    // Only a car not marked deleted can be chosen. This holds for updates too, so a drive whose
    // car has since been deleted cannot be saved again without choosing another.
    const QJsonObject vehicle = firstRow(
        db, QStringLiteral("select lic_plate_num from car where car_guid = :g and deleted is null"), {{"g", car}});
    if (vehicle.isEmpty())
        throw vrRefusal(QStringLiteral("Nincs ilyen tesztjármű: {%1}").arg(car));
    // One plate is enough, the car's own or the trial plate typed in for this drive. A car without
    // a plate and a trial plate of spaces is refused.
    if (text(vehicle.value(QStringLiteral("lic_plate_num"))).trimmed().isEmpty() &&
        text(call.value("pDEMO_LICENSE_PLATE_NUMBER")).trimmed().isEmpty())
        throw vrRefusal(QStringLiteral("A választott tesztjárműnek nincs rendszáma, kérjük állítsa be a \"Próba "
                                       "rendszám\" mezőt!"));
    const QString ncar = text(call.value("pNCAR_BASIC_DATA_ID")), ucar = text(call.value("pUCAR_BASIC_DATA_ID"));
    // Each order is stored or nulled by itself, so both, one or neither may be filled, and an
    // update can change them. A null negotiation also turns into bid_id 0 through nvl: negotiation
    // 42 gives 42 in both columns, none gives null and 0.
    const QJsonValue n = ncar.isEmpty() ? QJsonValue() : QJsonValue(ncar),
                     uc = ucar.isEmpty() ? QJsonValue() : QJsonValue(ucar),
                     negotiation = keyOrNull(call.value("pVHC_NEGOTIATION_ID"));
    if (insert) {
        // The same key goes into both test_drive_id and id. The bid_id of 0 lasts only until the
        // update that follows directly.
        id = nextKey(db, "vhc_test_drive", "id");
        // The site is the logged-in one.
        execute(db,
                QStringLiteral("insert into vhc_test_drive (test_drive_id, id, guid, bid_id, site_id) values (:id, :id, "
                               ":g, 0, self_site())"),
                {{"id", id}, {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()}});
    }
    // The row also serves the negotiation statistics, which read a drive by its
    // negotiation (bid_id) and day (drive_date).
    execute(db,
            QStringLiteral("update vhc_test_drive set ncar_basic_data_id = :n, ucar_basic_data_id = :uc, "
                           "vhc_negotiation_id = :neg, bid_id = nvl(:neg, 0), car_guid = :car, test_driver_id = :drv, "
                           "test_drive_date = :day, drive_date = :day, usr_id = :u, memo = :m, "
                           "demo_license_plate_number = :demo where id = :id"),
            {{"id", id},
             {"n", n},
             {"uc", uc},
             {"neg", negotiation},
             {"car", car},
             {"drv", call.value("pTEST_DRIVER_ID")},
             {"day", call.value("pTEST_DRIVE_DATE")},
             {"u", call.value("pUSR_ID")},
             {"m", call.value("pMEMO")},
             {"demo", call.value("pDEMO_LICENSE_PLATE_NUMBER")}});
    // The id is 0 at the start of an insert and the new key by now, so one query serves both
    // cases.
    const QJsonObject row = firstRow(db, QStringLiteral("select id, guid from vhc_test_drive where id = :id"), {{"id", id}});
    return {{QStringLiteral("pID"), row.value(QStringLiteral("id"))},
            {QStringLiteral("pGUID"), row.value(QStringLiteral("guid"))}};
}

// Has its own version of the deletion because vrMarkDeleted picks the right by the new-vehicle
// order, while a drive is judged by its used-vehicle order. The mark itself works the same way.
QJsonObject vrTestDriveMarkDeleted(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pID"));
    vrRequireTestDriveEdit(db, call, id);
    const bool deleted = text(call.value("pDELETED")) == QLatin1String("y");
    execute(db, QStringLiteral("update vhc_test_drive set deleted = :d where id = :id"),
            {{"d", deleted ? QJsonValue(QStringLiteral("y")) : QJsonValue()}, {"id", id}});
    return {};
}

// What a test drive's document shows, kept with the print as it stood.
const char *const kVrTestDriveNames =
    "CURRENT_USER_ CURRENT_DATE_ TEST_DRIVE_USER TEST_DRIVE_DATE NCAR_OWN_ORDER_NUMBER UCAR_OWN_ORDER_NUMBER "
    "VHC_NEGOTIATION_NUMBER MEMO DEMO_LICENSE_PLATE_NUMBER";
// Each alias matches, apart from case, one of the nine names in the list above. A field added to
// the document has to be added to both. The functions and the subquery turn stored keys into the
// readable values shown on paper.
const QString kVrTestDriveSource = QStringLiteral(
    "select :cur current_user_, sysdate current_date_, get_user_name(t.usr_id) test_drive_user, "
    "t.test_drive_date test_drive_date, get_ncar_orderno_by_guid(t.ncar_basic_data_id) ncar_own_order_number, "
    "get_ucar_orderno_by_guid(t.ucar_basic_data_id) ucar_own_order_number, "
    "(select n.serial_number from vhc_negotiation n where n.id = t.vhc_negotiation_id) vhc_negotiation_number, "
    "t.memo memo, t.demo_license_plate_number demo_license_plate_number from vhc_test_drive t where t.id = :id");

// WRITE_PRINT_HIST_TEST_DRIVE: a document printed for a test drive.
QJsonObject vrWriteTestDrivePrintHist(Database &db, const ProcedureCall &call)
{
    // Two reads of the same drive follow: this one for the keys of the parties, the next for the
    // display values. The keys are what the snapshots further down are looked up by.
    const qint64 drive = integer(call.value("pVHC_TEST_DRIVE_ID"));
    const QJsonObject parties = firstRow(
        db, QStringLiteral("select site_id, usr_id, test_driver_id, car_guid from vhc_test_drive where id = :i"),
        {{"i", drive}});
    // Checked before anything is written, so a print for an unknown drive leaves no history row.
    if (parties.isEmpty())
        throw vrRefusal(QStringLiteral("Nincs ilyen tesztvezetés: {%1}").arg(drive));
    const QJsonObject live =
        firstRow(db, kVrTestDriveSource, {{"cur", dotUserName(db, call.userId)}, {"id", drive}});
    // The returned id ties the snapshots to this print, so the history row has to be written
    // before them.
    const qint64 id = dotWritePrintHist(db, call, QStringLiteral("vhc_test_drive_print_hist"),
                                        QStringLiteral("vhc_test_drive_id"), drive, QStringLiteral("vhc_test_drive"),
                                        dotNames(kVrTestDriveNames), live);
    // Each snapshot saves one party's data under the print, so a later change to the site, car,
    // user or driver does not alter what was printed. The site is the drive's own, passed through
    // dotSiteOr, not simply that of the caller.
    dotSnapshot(db, id, 5, QStringLiteral("site"), dotSiteSource(),
                dotSiteOr(db, integer(parties.value(QStringLiteral("site_id")))));
    // The car is found by its GUID, so the value is passed on as it is; turning it into an integer
    // like the other three keys would lose it.
    dotSnapshot(db, id, 3, QStringLiteral("vehicle"), dotVehicleSource(), parties.value(QStringLiteral("car_guid")));
    dotSnapshot(db, id, 2, QStringLiteral("user"), dotUserSource(), integer(parties.value(QStringLiteral("usr_id"))));
    // The test driver is looked up as a customer: test_driver_id is handed to the customer source.
    dotSnapshot(db, id, 13, QStringLiteral("customer"), dotCustomerSource(),
                integer(parties.value(QStringLiteral("test_driver_id"))));
    return {{QStringLiteral("pPRINT_HIST_ID"), id}};
}

// The serial number of a negotiation by its id.
void vrNegotiationSerial(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Registered below with one argument, so SQLite refuses calls with any other count and v[0] is
    // there to read. ?1 is the first bound value, here the argument taken as text.
    scalarResult(ctx, "SELECT serial_number FROM vhc_negotiation WHERE id = ?1", {argText(v[0])});
}

// Makes the handlers above reachable under the names clients call. It runs once per server and
// must have the database ready, as it also registers an SQL function on the open handle.
void setupVhcRecords(AppServer &server)
{
    Database &db = server.database();
    // The lambda only fixes the insert flag, so one function serves two procedure names. Both
    // rights are listed because which one applies is known only from the record; the handler makes
    // that choice when it runs.
    db.registerProcedure(QStringLiteral("INSERT_vhc_stock_financing"), byData("the deal editing right of the record's vehicle kind (new or used)", {"ncar_func_edit", "ucar_func_edit"}),
                         [](Database &d, const ProcedureCall &c) { return vrStockFinancingWrite(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_vhc_stock_financing"), byData("the deal editing right of the record's vehicle kind (new or used)", {"ncar_func_edit", "ucar_func_edit"}),
                         [](Database &d, const ProcedureCall &c) { return vrStockFinancingWrite(d, c, false); });
    // Despite its name the procedure removes nothing; it sets or clears the deleted mark depending
    // on pDELETED.
    db.registerProcedure(QStringLiteral("DELETE_vhc_stock_financing"), byData("the deal editing right of the stored record's vehicle kind (new or used)", {"ncar_func_edit", "ucar_func_edit"}), [](Database &d, const ProcedureCall &c) {
        return vrMarkDeleted(d, c, QStringLiteral("vhc_stock_financing"));
    });
    db.registerProcedure(QStringLiteral("INSERT_vhc_complaint"), byData("the deal editing right of the record's vehicle kind (new or used)", {"ncar_func_edit", "ucar_func_edit"}),
                         [](Database &d, const ProcedureCall &c) { return vrComplaintWrite(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_vhc_complaint"), byData("the deal editing right of the record's vehicle kind (new or used)", {"ncar_func_edit", "ucar_func_edit"}),
                         [](Database &d, const ProcedureCall &c) { return vrComplaintWrite(d, c, false); });
    db.registerProcedure(QStringLiteral("DELETE_VHC_COMPLAINT"), byData("the deal editing right of the stored record's vehicle kind (new or used)", {"ncar_func_edit", "ucar_func_edit"}), [](Database &d, const ProcedureCall &c) {
        return vrMarkDeleted(d, c, QStringLiteral("vhc_complaint"));
    });
    db.registerProcedure(QStringLiteral("INSERT_vhc_compensation"), byData("the deal editing right of the record's vehicle kind (new or used)", {"ncar_func_edit", "ucar_func_edit"}),
                         [](Database &d, const ProcedureCall &c) { return vrCompensationWrite(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_vhc_compensation"), byData("the deal editing right of the record's vehicle kind (new or used)", {"ncar_func_edit", "ucar_func_edit"}),
                         [](Database &d, const ProcedureCall &c) { return vrCompensationWrite(d, c, false); });
    db.registerProcedure(QStringLiteral("DELETE_vhc_compensation"), byData("the deal editing right of the stored record's vehicle kind (new or used)", {"ncar_func_edit", "ucar_func_edit"}), [](Database &d, const ProcedureCall &c) {
        return vrMarkDeleted(d, c, QStringLiteral("vhc_compensation"));
    });
    db.registerProcedure(QStringLiteral("INSERT_vhc_test_drive"), byData("the deal editing right of the test drive's vehicle kind (new, or used where it names a used vehicle)", {"ncar_func_edit", "ucar_func_edit"}),
                         [](Database &d, const ProcedureCall &c) { return vrTestDriveWrite(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_vhc_test_drive"), byData("the deal editing right of the test drive's vehicle kind (new, or used where it names a used vehicle)", {"ncar_func_edit", "ucar_func_edit"}),
                         [](Database &d, const ProcedureCall &c) { return vrTestDriveWrite(d, c, false); });
    // Needs no lambda, since the function already has the handler's parameters and takes no flag
    // or table name.
    db.registerProcedure(QStringLiteral("DELETE_vhc_test_drive"), byData("the deal editing right of the test drive's vehicle kind (new, or used where it names a used vehicle)", {"ncar_func_edit", "ucar_func_edit"}), &vrTestDriveMarkDeleted);
    db.registerProcedure(QStringLiteral("WRITE_PRINT_HIST_TEST_DRIVE"),
                         anyUser(AnyUser::WorkingRows, "the history and snapshot of the caller's print"),
                         &vrWriteTestDrivePrintHist);
    // Reads a print back with the same name list it was written with, so the two cannot drift
    // apart. The lambda holds a reference to the server's database, not to the local variable, so
    // it stays valid after setup returns as long as the database lives.
    server.registerMethod(QStringLiteral("PrintTemplateInterface.get_template_print_history_vhc_test_drive"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(dotPrintedMainRow(db, integer(p.at(0)), QStringLiteral("vhc_test_drive"),
                                                                  dotNames(kVrTestDriveNames)));
                          });
    // The demo's test-drive certificate.
    const QStringList certificate{
        QStringLiteral("{OwnCompanyName} – JÁRMŰ TESZTVEZETÉS JEGYZŐKÖNYV"),
        QStringLiteral("Tesztvezető: {TestDriverName}, {TestDriverPostCode} {TestDriverCity}, {TestDriverAddress}"),
        QStringLiteral("Tesztjármű: {Brand} {Model} {Type}, rendszám: {LicensePlateNumber}, próba rendszám: "
                       "{DemoLicensePlateNumber}"),
        QStringLiteral("Dátum: {TestDriveDate}; ügyintéző: {TestDriveUser}"),
        QStringLiteral("Megjegyzés: {Memo}"),
        QStringLiteral("Kelt: {OwnCompanyCity}, {CurrentDate} – {CurrentUser}")};
    // The template list is a local variable passed by address, so it has to be used up within this
    // call. The words in braces are placeholders and must be spelled as the printing code fills
    // them.
    dotSeedTextTemplates(server.files(), {{"19D0A1B2C3D4E5F60718293A4B5C6D01", &certificate}});
    // The function is not flagged as deterministic, which fits: it reads a table, so the same id
    // may give another result after a change.
    registerSqlFunction(db.handle(), "PKG_VHC_NEGOTIATION__GET_VHC_NEG_SERIAL_BY_ID", 1, SQLITE_UTF8, nullptr,
                        vrNegotiationSerial);
}

} // namespace

// Created during static initialisation, before the server runs, and carries the area's name with
// its setup function. Nothing else refers to setupVhcRecords, so without this object none of the
// procedures would be registered.
const qiro::server::AreaRegistration vhcRecordsArea("vhcrecords", &setupVhcRecords);

} // namespace qiro::server
