// Quick repairs at the parts counter. insert_quick_workform_temp writes a counter voucher's
// temporary head for the payer and the quick repair row bound to it (out tempid);
// update_quick_workform_temp changes the row of a head; service.get_quick_work_temp_head
// reads a head's quick repair with its vehicle and payer; service.write_quick_workform
// turns the voucher into the repair order. A quick repair without plate,
// job or payer is refused (-20900), as is a foreman who is not the session's user.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace qiro::server {

namespace {

// Turns blank or whitespace-only input into null, so an unfilled field is stored as SQL null and
// not as an empty string. Any other value goes through untouched, with its JSON type and
// surrounding spaces kept.
QJsonValue qwOptional(const QJsonValue &v)
{
    return text(v).trimmed().isEmpty() ? QJsonValue() : v;
}

// The gate qwInsert and qwUpdate both run before they write. The tests go in order and the first
// failure throws, so a call missing both plate and payer reports only the plate. qwValues relies
// on it: it takes these three fields without testing them again.
void qwCheck(const ProcedureCall &call)
{
    if (text(call.value("plic_plate_num")).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A rendszám kötelező!"), -20900);
    if (text(call.value("pjob_description")).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka leírása kötelező!"), -20900);
    // The payer is tested as a number, so zero and negative ids are refused along with a missing
    // one.
    if (integer(call.value("pcustomer")) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A költségviselő kötelező!"), -20900);
}

// The call's arguments in the form the table stores them. Insert and update both bind from it, so
// a field follows one rule whichever way it was written. A null member means no value.
struct QwValues
{
    QJsonValue plate, car, customer, km, job, price, valid, advisor, buyerOrder;
};

// Normalises the arguments of a call that has passed qwCheck. It neither reads nor writes the
// database.
QwValues qwValues(const ProcedureCall &call)
{
    const QJsonValue km = call.value("pKM_NO");
    QwValues v;
    // The plate is stored trimmed and in upper case: " abc-123 " becomes "ABC-123".
    v.plate = text(call.value("plic_plate_num")).trimmed().toUpper();
    // An id of zero or less means no known vehicle and becomes null. The head query joins the car
    // with a left join, so such a repair is still found by its plate and payer data.
    v.car = integer(call.value("pcar_id")) > 0 ? call.value("pcar_id") : QJsonValue();
    v.customer = call.value("pcustomer");
    // An empty odometer stays null, which keeps "not given" apart from a reading of 0. A numeric
    // reading is rounded to whole kilometres, halves away from zero: 12345.5 is stored as 12346.
    v.km = km.isNull() || text(km).isEmpty() ? QJsonValue() : QJsonValue(qint64(std::llround(km.toDouble())));
    v.job = text(call.value("pjob_description")).trimmed();
    v.price = qwOptional(call.value("pest_price"));
    v.valid = qwOptional(call.value("pcar_valid"));
    // The user of the call wins over the puser argument, which counts only when the call carries
    // no user id.
    v.advisor = call.userId > 0 ? QJsonValue(call.userId) : call.value("puser");
    // Null here has a second meaning in qwUpdate: its nvl keeps the buyer order already stored.
    v.buyerOrder = integer(call.value("pbuyer_order_head")) > 0 ? call.value("pbuyer_order_head") : QJsonValue();
    return v;
}

// The site's quick repair prefix: a counter prefix (outgoing, movement type 4) of invoice
// type 2, the first one set up.
QJsonValue qwPrefix(Database &db, qint64 site)
{
    // A prefix qualifies by its own site_id or by a prefix_site row for the site. Of several
    // matches the lowest prefix_id wins, so with 8 and 12 both fitting, 8 is used. With no match
    // the result holds no value, which the caller tests as blank text.
    return firstRow(db,
                    QStringLiteral("select p.prefix_value from prefix p where p.inv_type_id = 2 and p.movetype_id = 4 "
                                   "and p.in_out = 2 and p.deleted is null and (p.site_id = :s or exists (select 1 "
                                   "from prefix_site x where x.prefix_id = p.prefix_id and x.site_id = :s)) order by "
                                   "p.prefix_id limit 1"),
                    {{"s", site}})
        .value(QStringLiteral("prefix_value"));
}

// Writes two rows under one key: the voucher head and the quick repair. All refusals come before
// the key is drawn and before the first insert, so a refused call leaves no head behind.
QJsonObject qwInsert(Database &db, const ProcedureCall &call)
{
    qwCheck(call);
    const qint64 site = integer(call.value("psite"));
    // The counter voucher opens on the head by its prefix: without one for the site it
    // could not, and the quick repair would be left on a head nobody can finish.
    const QJsonValue prefix = qwPrefix(db, site);
    if (text(prefix).trimmed().isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20900: A telephelyen nincs gyors javítás előtag (pult számla előtag) beállítva."), -20900);
    const qint64 head = nextKey(db, "move_temp_head", "temp_head_id");
    // Payer and vehicle are stored on the head as well as on the quick repair row, by the same
    // rules as in qwValues. qwUpdate has to keep the two in step. The prefix is fixed here and
    // later numbers the repair order.
    execute(db,
            QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, car_id, site_id, original_id, "
                           "cre_date, counter, prefix) values (:h, :u, :c, :car, :s, 0, sysdate, 'Y', :p)"),
            {{"p", prefix},
             {"h", head},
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
    // The caller passes this key back as tempid to change the quick repair and as pid to turn it
    // into a repair order.
    return QJsonObject{{QStringLiteral("tempid"), head}};
}

// Replaces the whole set of editable values, not just those sent: an estimate left out of the call
// becomes null. Site and prefix stay as the insert set them.
QJsonObject qwUpdate(Database &db, const ProcedureCall &call)
{
    qwCheck(call);
    const qint64 head = integer(call.value("tempid"));
    // An SQL update that matches no row succeeds silently, so the row is looked up first to give
    // the caller an error for an unknown id.
    if (firstRow(db, QStringLiteral("select 1 x from quick_workform_temp where temp_head_id = :h"), {{"h", head}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 gyors javítás nem található.").arg(head), -20900);
    const QwValues v = qwValues(call);
    // The buyer order is the exception to the full replacement. With order 50 stored, a call
    // without one leaves 50 in place, and a call with 61 sets 61; this update cannot clear it.
    execute(db,
            QStringLiteral("update quick_workform_temp set lic_plate_num = :plate, car_id = :car, customer = :cus, "
                           "km_no = :km, job_description = :job, est_price = :price, car_valid = :valid, advisor = "
                           ":adv, buyer_order_head = nvl(:bo, buyer_order_head) where temp_head_id = :h"),
            {{"h", head}, {"plate", v.plate}, {"car", v.car}, {"cus", v.customer}, {"km", v.km}, {"job", v.job},
             {"price", v.price}, {"valid", v.valid}, {"adv", v.advisor}, {"bo", v.buyerOrder}});
    // Brings the head's copy of payer and vehicle in line with the row just changed.
    execute(db, QStringLiteral("update move_temp_head set customer = :c, car_id = :car where temp_head_id = :h"),
            {{"c", call.value("pcustomer")},
             {"car", integer(call.value("pcar_id")) > 0 ? call.value("pcar_id") : QJsonValue()},
             {"h", head}});
    return QJsonObject();
}

// service.write_quick_workform: a quick repair's counter voucher becomes its repair order.
// The order is numbered by the voucher's prefix, carries the vehicle, payer, odometer,
// foreman and the job described; the voucher's part lines leave their stocks on a stock
// voucher of the order as its issued parts, its work lines become the job's work items.
// Everything or nothing is written; the temporary rows are gone afterwards.
QJsonObject qwWriteWorkform(Database &db, const QJsonObject &doc, qint64 sessionUser)
{
    const qint64 headId = integer(doc.value(QStringLiteral("pid")));
    const QJsonObject head =
        firstRow(db, QStringLiteral("select * from move_temp_head where temp_head_id = :h"), {{"h", headId}});
    const QJsonObject quick =
        firstRow(db, QStringLiteral("select * from quick_workform_temp where temp_head_id = :h"), {{"h", headId}});
    // Both rows must exist. A counter voucher head without a quick repair row is refused just like
    // an unknown id.
    if (head.isEmpty() || quick.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 gyors javítás nem található.").arg(headId), -20900);
    const QString prefix = text(head.value(QStringLiteral("prefix"))).trimmed();
    // The prefix comes from the head, not from the request. Its row supplies the id the serial is
    // drawn by, the stock voucher's movement type and the order's wptype_id.
    const QJsonObject prefixRow = firstRow(
        db, QStringLiteral("select prefix_id, prefix_value, movetype_id, wptype_id from prefix where prefix_value = :p"),
        {{"p", prefix}});
    if (prefixRow.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munkalap prefix nem található: %1").arg(prefix), -20900);
    const qint64 user = sessionUser > 0 ? sessionUser : integer(doc.value(QStringLiteral("puser")));
    // A positive site in the request takes precedence; otherwise the site saved on the head
    // applies.
    const qint64 site = integer(doc.value(QStringLiteral("psite"))) > 0 ? integer(doc.value(QStringLiteral("psite")))
                                                                        : integer(head.value(QStringLiteral("site_id")));
    // Read once and reused for the serial's year, the order's year and the stock voucher's date,
    // so these cannot disagree when the call runs across midnight at New Year.
    const QDate today = serverToday(db);
    const qint64 wkf = nextKey(db, "workform", "wkf_id");
    const qint64 serial = takePrefixSerial(db, integer(prefixRow.value(QStringLiteral("prefix_id"))), today.year());
    const QJsonValue customer = quick.value(QStringLiteral("customer"));
    // The quick repair's customer becomes both payer and owner. The foreman is the stored advisor,
    // and the acting user only when none is stored. A prefix without a wptype_id gives the order
    // type 1.
    execute(db,
            QStringLiteral("insert into workform (wkf_id, wkf_prefix, wkf_year, wkf_serial, cre_date, visit_date, "
                           "wkstat_id, car_id, km_no, payer, owner, advisor, site_id, cus_memo, wptype_id) values (:w, "
                           ":p, :y, :s, sysdate, sysdate, 2, :car, :km, :c, :c, :adv, :site, :job, :wp)"),
            {{"w", wkf},
             {"p", prefix},
             {"y", today.year()},
             {"s", serial},
             {"car", quick.value(QStringLiteral("car_id"))},
             {"km", quick.value(QStringLiteral("km_no"))},
             {"c", customer},
             {"adv", integer(quick.value(QStringLiteral("advisor"))) > 0 ? quick.value(QStringLiteral("advisor"))
                                                                         : QJsonValue(user)},
             {"site", site},
             {"job", quick.value(QStringLiteral("job_description"))},
             {"wp", prefixRow.value(QStringLiteral("wptype_id")).isNull() ? QJsonValue(1)
                                                                          : prefixRow.value(QStringLiteral("wptype_id"))}});
    // The order gets a single job, named and described by the same text. Every work item created
    // below hangs on it.
    const qint64 job = nextKey(db, "job", "job_id");
    execute(db,
            QStringLiteral("insert into job (job_id, wkf_id, job_name, description, wkstat_id, cre_date) values (:j, "
                           ":w, :n, :n, 2, sysdate)"),
            {{"j", job}, {"w", wkf}, {"n", quick.value(QStringLiteral("job_description"))}});
    // The voucher's head is filled now and its lines are gathered in the loop below; nothing is
    // posted until all work items are written. wkfId ties it to the new order.
    StoreMoveVoucher voucher;
    voucher.prefix = prefix;
    voucher.prefixId = integer(prefixRow.value(QStringLiteral("prefix_id")));
    voucher.movetype = int(integer(prefixRow.value(QStringLiteral("movetype_id"))));
    voucher.inOut = 2;
    voucher.date = today;
    voucher.siteId = site;
    voucher.customerId = integer(customer);
    voucher.userId = user;
    voucher.wkfId = wkf;
    voucher.memo = quick.value(QStringLiteral("job_description"));
    // Deleted lines and other line types are not carried over, yet the clean-up below removes them
    // too. The left join keeps work lines, which have no article, and temp_id settles the order of
    // equal item numbers.
    const QList<QJsonObject> items =
        select(db,
               QStringLiteral("select i.*, a.art_number from move_temp_item i left join article a on a.art_id = "
                              "i.art_id where i.temp_head_id = :h and i.deleted is null and i.temptype_id in (1, 7, "
                              "12) order by i.item_no, i.temp_id"),
               {{"h", headId}});
    for (const QJsonObject &item : items) {
        const auto v = [&item](const char *name) { return item.value(QLatin1String(name)); };
        // A line counts as a part only with type 1 and a real article id. A type-1 line without an
        // article is treated as work: it gets no article or issued quantity, takes its own
        // witype_id or else 2, and moves no stock.
        const bool part = integer(v("temptype_id")) == 1 && integer(v("art_id")) > 0;
        const qint64 witem = nextKey(db, "work_item", "witem_id");
        // For a part the issued quantity (kiadott) equals the full line quantity: 3 pieces on the
        // voucher give quantity 3 and kiadott 3. For work it stays null.
        execute(db,
                // Each line keeps the unit it was counted in on the voucher: the order's
                // invoice takes it from the work item.
                QStringLiteral("insert into work_item (witem_id, job_id, witype_id, item_no, art_id, art_number, "
                               "description, quantity, unit_id, price, discount, tax_rate, tax_id, kiadott, temp_id) "
                               "values (:wi, :j, :t, :no, :a, :num, :d, :q, :u, :p, :disc, :rate, :tax, :issued, "
                               ":tmp)"),
                {{"wi", witem},
                 {"j", job},
                 {"t", part ? 1 : (integer(v("witype_id")) > 0 ? integer(v("witype_id")) : 2)},
                 {"no", v("item_no")},
                 {"a", part ? v("art_id") : QJsonValue()},
                 {"num", part ? v("art_number") : QJsonValue()},
                 {"d", v("description")},
                 {"q", v("quantity")},
                 {"u", v("unit_id")},
                 {"p", v("price")},
                 {"disc", v("discount")},
                 {"rate", v("tax_rate")},
                 {"tax", v("tax_id")},
                 {"issued", part ? v("quantity") : QJsonValue()},
                 {"tmp", v("temp_id")}});
        if (!part)
            continue;
        // The part goes from its stock to the repair order, outside the stock.
        StoreMoveLine line = storeMoveLineOf(item);
        line.toType = 0;
        line.toId = 0;
        // Links the stock movement to the work item inserted above, so the item's key must be
        // drawn before the line is built.
        line.witemId = witem;
        line.sellPrice = v("price");
        // The line goes to posting with no store price, whatever storeMoveLineOf put there.
        line.storePrice = QJsonValue();
        voucher.lines << line;
    }
    qint64 voucherId = 0;
    // A repair with work only posts no voucher, and voucherId stays 0. Buyer orders are settled
    // after the posting, so a posting that throws never reaches them.
    if (!voucher.lines.isEmpty()) {
        voucherId = postStoreMoveVoucher(db, voucher);
        deliverBuyerOrderItems(db, voucher.lines);
    }
    // With the head and quick repair gone, a second call with the same pid fails at the lookup
    // above and cannot create a second order.
    execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", headId}});
    execute(db, QStringLiteral("delete from quick_workform_temp where temp_head_id = :h"), {{"h", headId}});
    execute(db, QStringLiteral("delete from move_temp_head where temp_head_id = :h"), {{"h", headId}});
    // The statement passed in must take :id and name its result column n.
    const auto number = [&db](const QString &sql, qint64 id) {
        return text(firstRow(db, sql, {{"id", id}}).value(QStringLiteral("n"))).trimmed();
    };
    // The numbers are read back from the written rows through prefix_str. Keys are case-sensitive
    // and mixed here, so keep their spelling. A work-only repair answers VOUID 0 and an empty
    // VOUCHERNUMBER, while PRINT_VOUCHER still carries the prefix's autoprint setting.
    return QJsonObject{
        {QStringLiteral("wkf_id"), wkf},
        {QStringLiteral("WKFNUMBER"),
         number(QStringLiteral("select prefix_str(wkf_prefix, wkf_year, wkf_serial) n from workform where wkf_id = :id"),
                wkf)},
        {QStringLiteral("VOUID"), voucherId},
        {QStringLiteral("VOUCHERNUMBER"),
         voucherId > 0 ? number(QStringLiteral("select prefix_str(voucher_prefix, voucher_year, voucher_serial) n from "
                                               "voucher where voucher_id = :id"),
                                voucherId)
                       : QString()},
        {QStringLiteral("PRINT_VOUCHER"),
         firstRow(db, QStringLiteral("select autoprint from prefix where prefix_value = :p"), {{"p", prefix}})
             .value(QStringLiteral("autoprint"))}};
}

// The two lambdas hold a reference to the server's database after this function returns, so that
// database must outlive the registered methods.
void setupQuickRepairs(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("insert_quick_workform_temp"), anyRightOf({"workform_edit"}), &qwInsert);
    db.registerProcedure(QStringLiteral("update_quick_workform_temp"), anyRightOf({"workform_edit"}), &qwUpdate);
    server.registerMethod(QStringLiteral("service.get_quick_work_temp_head"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // The left joins return the quick repair even when its car or customer row is absent.
        // Phone and mobile are joined by a space, and trim removes it when one of them is empty.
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
    server.registerMethod(QStringLiteral("service.write_quick_workform"), declaredWrites(), [&db](RpcContext &ctx, const QJsonArray &p) {
        const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
        // The savepoint makes order, job, items, stock posting and clean-up succeed or fail
        // together. A plain insert failure halfway would otherwise leave an order without its
        // parts.
        db.exec(QStringLiteral("SAVEPOINT quick_workform"));
        try {
            const QJsonObject reply = qwWriteWorkform(db, doc, ctx.session.userId);
            // Released only once the reply is complete, so an error while reading the numbers back
            // also undoes the order.
            db.exec(QStringLiteral("RELEASE quick_workform"));
            return QJsonValue(reply);
        } catch (...) {
            // ROLLBACK TO undoes the work but leaves the savepoint open; the RELEASE after it
            // closes it. The rethrow then passes the original error to the caller.
            db.exec(QStringLiteral("ROLLBACK TO quick_workform"));
            db.exec(QStringLiteral("RELEASE quick_workform"));
            throw;
        }
    });
}

} // namespace

// Constructed during static initialisation, this object hands over the setup function under the
// area's name; nothing else here refers to setupQuickRepairs.
const AreaRegistration quickRepairsArea("parts.quick_repairs", &setupQuickRepairs);

} // namespace qiro::server
