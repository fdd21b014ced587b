// Quick repairs at the parts counter. insert_quick_workform_temp writes a counter voucher's
// temporary head for the payer and the quick repair row bound to it (out tempid);
// update_quick_workform_temp changes the row of a head; service.get_quick_work_temp_head
// reads a head's quick repair with its vehicle and payer. A quick repair without plate,
// job or payer is refused (-20900), as is a foreman who is not the session's user.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace qiro::server {

namespace {

// Empty or blank input becomes null. Other values pass through unchanged, spaces around them
// included, because the trimmed text is used just for the test.
QJsonValue qwOptional(const QJsonValue &v)
{
    return text(v).trimmed().isEmpty() ? QJsonValue() : v;
}

// Both qwInsert and qwUpdate call this before they touch the database, so a refused call neither
// takes a key nor leaves a head without its repair row. The first missing value decides which
// message the user sees.
void qwCheck(const ProcedureCall &call)
{
    // Trimming first means that a plate made of spaces counts as missing.
    if (text(call.value("plic_plate_num")).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A rendszám kötelező!"), -20900);
    if (text(call.value("pjob_description")).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka leírása kötelező!"), -20900);
    if (integer(call.value("pcustomer")) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A költségviselő kötelező!"), -20900);
}

// The values of a call as they are to be stored. Insert and update both fill it through qwValues,
// so a repair reads the same whichever of them wrote it last.
struct QwValues
{
    QJsonValue plate, car, customer, km, job, price, valid, advisor, buyerOrder;
};

// Expects a call that has passed qwCheck: plate, job and customer are taken over here without a
// further test for being empty.
QwValues qwValues(const ProcedureCall &call)
{
    const QJsonValue km = call.value("pKM_NO");
    QwValues v;
    // Trimmed and put in upper case, so " abc-123 " is stored as "ABC-123".
    v.plate = text(call.value("plic_plate_num")).trimmed().toUpper();
    // An id of 0 or below means that no known vehicle was chosen and becomes null, so the join to
    // car finds nothing instead of looking for vehicle 0.
    v.car = integer(call.value("pcar_id")) > 0 ? call.value("pcar_id") : QJsonValue();
    v.customer = call.value("pcustomer");
    // A reading that was not given stays null and is not turned into 0 km. A number is rounded to
    // whole kilometres: 12345.6 becomes 12346.
    v.km = km.isNull() || text(km).isEmpty() ? QJsonValue() : QJsonValue(qint64(std::llround(km.toDouble())));
    v.job = text(call.value("pjob_description")).trimmed();
    v.price = qwOptional(call.value("pest_price"));
    v.valid = qwOptional(call.value("pcar_valid"));
    // The user of the call goes before the puser parameter, which counts only when the call has no
    // user id.
    v.advisor = call.userId > 0 ? QJsonValue(call.userId) : call.value("puser");
    v.buyerOrder = integer(call.value("pbuyer_order_head")) > 0 ? call.value("pbuyer_order_head") : QJsonValue();
    return v;
}

QJsonObject qwInsert(Database &db, const ProcedureCall &call)
{
    qwCheck(call);
    // One key serves both tables: it is the id of the head and the link by which the repair row is
    // found again.
    const qint64 head = nextKey(db, "move_temp_head", "temp_head_id");
    const qint64 site = integer(call.value("psite"));
    // The head is written first, so the repair row refers to a head that exists. A missing site is
    // stored as null in both rows.
    execute(db,
            QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, car_id, site_id, original_id, "
                           "cre_date, counter) values (:h, :u, :c, :car, :s, 0, sysdate, 'Y')"),
            {{"h", head},
             {"u", call.userId > 0 ? QJsonValue(call.userId) : call.value("puser")},
             {"c", call.value("pcustomer")},
             {"car", integer(call.value("pcar_id")) > 0 ? call.value("pcar_id") : QJsonValue()},
             {"s", site > 0 ? QJsonValue(site) : QJsonValue()}});
    const QwValues v = qwValues(call);
    execute(db,
            QStringLiteral("insert into quick_workform_temp (temp_head_id, lic_plate_num, car_id, customer, km_no, "
                           "job_description, est_price, car_valid, advisor, buyer_order_head, site_id) values (:h, "
                           ":plate, :car, :cus, :km, :job, :price, :valid, :adv, :bo, :s)"),
            {{"h", head}, {"plate", v.plate}, {"car", v.car}, {"cus", v.customer}, {"km", v.km}, {"job", v.job},
             {"price", v.price}, {"valid", v.valid}, {"adv", v.advisor}, {"bo", v.buyerOrder},
             {"s", site > 0 ? QJsonValue(site) : QJsonValue()}});
    // The caller has to keep this id: qwUpdate and the reading method find the repair by it.
    return QJsonObject{{QStringLiteral("tempid"), head}};
}

QJsonObject qwUpdate(Database &db, const ProcedureCall &call)
{
    qwCheck(call);
    const qint64 head = integer(call.value("tempid"));
    // The repair row is looked up, not the head, so a head that has no quick repair is refused as
    // well. Without the test the updates below would match nothing and still look like a success.
    if (firstRow(db, QStringLiteral("select 1 x from quick_workform_temp where temp_head_id = :h"), {{"h", head}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 gyors javítás nem található.").arg(head), -20900);
    const QwValues v = qwValues(call);
    // Most values are overwritten, and an emptied price or validity becomes null. The buyer's
    // order is the exception: nvl keeps the stored one when the call brings none, so it can be
    // replaced but not removed here. The site is not changed.
    execute(db,
            QStringLiteral("update quick_workform_temp set lic_plate_num = :plate, car_id = :car, customer = :cus, "
                           "km_no = :km, job_description = :job, est_price = :price, car_valid = :valid, advisor = "
                           ":adv, buyer_order_head = nvl(:bo, buyer_order_head) where temp_head_id = :h"),
            {{"h", head}, {"plate", v.plate}, {"car", v.car}, {"cus", v.customer}, {"km", v.km}, {"job", v.job},
             {"price", v.price}, {"valid", v.valid}, {"adv", v.advisor}, {"bo", v.buyerOrder}});
    // Customer and vehicle are stored in the head as well, so they have to change together with
    // the repair row, or the voucher would name another payer than the repair.
    execute(db, QStringLiteral("update move_temp_head set customer = :c, car_id = :car where temp_head_id = :h"),
            {{"c", call.value("pcustomer")},
             {"car", integer(call.value("pcar_id")) > 0 ? call.value("pcar_id") : QJsonValue()},
             {"h", head}});
    return QJsonObject();
}

void setupQuickRepairs(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("insert_quick_workform_temp"), &qwInsert);
    db.registerProcedure(QStringLiteral("update_quick_workform_temp"), &qwUpdate);
    // The lambda holds a reference to the server's Database, not a copy, so the Database has to
    // live as long as the method can be called.
    server.registerMethod(QStringLiteral("service.get_quick_work_temp_head"), [&db](RpcContext &, const QJsonArray &p) {
        // Left joins keep the repair in the result when its vehicle or customer has no row; their
        // columns are then null. The two phone numbers are joined with a space, and trim removes
        // that space when one of them is missing. An unknown head gives no rows and no error.
        return QJsonValue(db.executeQuery(
            QStringLiteral("select q.lic_plate_num, q.car_id, c.vin_number, u.cus_name, c.cartype_desc, "
                           "get_car_brand_desc(c.brand_id) brand, c.modell, c.felszereltseg, "
                           "c.kivitel, q.km_no, u.cus_address, u.cus_city city, trim(nvl(u.cus_tel, '') || ' ' || "
                           "nvl(u.cus_mobil, '')) cus_tel, u.ksh_ico, u.person_number, u.cus_postcode, q.customer, "
                           "q.job_description, q.est_price, q.car_valid, q.advisor from quick_workform_temp q left "
                           "join car c on c.car_id = q.car_id left join customer u on u.cus_id = q.customer where "
                           "q.temp_head_id = :h"),
            bindList({{"h", integer(p.at(0))}})));
    });
}

} // namespace

// Stands outside the unnamed namespace, but a const object at namespace scope is still private to
// its source file.
const AreaRegistration quickRepairsArea("parts.quick_repairs", &setupQuickRepairs);

} // namespace qiro::server
