// The repair order's delivery notes on the reference server. The gatherer's draft is
// written as a delivery note of the order (shipment_head with wkf_id) whose lines keep the
// draft's values and jobs; the order's document list shows it as "s", with the invoice
// later made of it. The note is cancelled by SERVICE_SHIPMENT_STORNO (the delivery-note
// list's own cancellation, after which the note's jobs go back to the order), and invoiced
// from the order's list by WRITE_SHIPMENT_TEMP with "pwkf": a sales invoice draft of the
// note under the prefix the site sets for it. The order's OWS status rows are the status
// events the online warranty system reported for the order's claim number.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"
#include "workformshipments.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace qiro::server {

namespace {

// Looking up a parameter that was not sent gives an undefined value, which is not the same as JSON
// null. It is turned into null here so that an omitted parameter can be handed on as an SQL null;
// other values pass through unchanged.
QJsonValue wsNull(const QJsonValue &v)
{
    return v.isUndefined() ? QJsonValue() : v;
}

// The note is cancelled, is itself a cancellation, or is on an invoice or a draft.
bool wsShipmentClosed(Database &db, qint64 noteId)
{
    // The nulls are read as 0 so that the tests below can simply ask for a positive id. Both
    // callers make sure that the note exists before they come here, because a missing row has none
    // of these fields and would not count as closed.
    const QJsonObject note = firstRow(
        db,
        QStringLiteral(
            "select coalesce(shipment_st_id, 0) st, coalesce(shipment_std_id, 0) std, coalesce(inv_id, "
            "0) inv from shipment_head where shipment_id = :s"),
        {{"s", noteId}});
    // A cancellation points to the note it cancels through shipment_std_id, which is also how
    // wsShipmentStorno finds it again. These checks of the head come first and spare the search
    // through the lines.
    if (integer(note.value(QStringLiteral("st"))) > 0 || integer(note.value(QStringLiteral("std"))) > 0 ||
        integer(note.value(QStringLiteral("inv"))) > 0)
        return true;
    // One line in use is enough to close the whole note. An invoice counts when it is no proforma
    // and neither inv_st_id nor inv_std_id is set, so a note whose invoice was cancelled can be
    // invoiced or cancelled again. A draft line counts until it is marked deleted. Because
    // workformShipmentToTemp writes sh_item_id into its lines, a second request for the same note
    // finds the first draft here.
    return !firstRow(db,
                     QStringLiteral(
                         "select 1 x from shipment_item s where s.shipment_id = :s and (exists (select 1 "
                         "from inv_item m join invoice i on i.inv_id = m.inv_id where m.sh_item_id = "
                         "s.sh_item_id and coalesce(i.inv_st_id, 0) = 0 and coalesce(i.inv_std_id, 0) = 0 "
                         "and i.proforma is null) or exists (select 1 from move_temp_item t where "
                         "t.sh_item_id = s.sh_item_id and t.deleted is null))"),
                     {{"s", noteId}})
                .isEmpty();
}

// SERVICE_SHIPMENT_STORNO: the delivery note of a repair order cancelled; its jobs go back
// to the order, which is open again (4).
QJsonObject wsShipmentStorno(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("inv_storno")});
    const qint64 noteId = integer(call.value("pinv"));
    const QJsonObject note = firstRow(
        db, QStringLiteral("select wkf_id from shipment_head where shipment_id = :s"), {{"s", noteId}});
    // This has to stand before the closed check, which cannot tell a missing note from an open
    // one.
    if (note.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A szállítólevél nem található: %1").arg(noteId),
                            -20900);
    // Refused before the first write, so a failed request leaves the note, its jobs and the order
    // as they were.
    if (wsShipmentClosed(db, noteId))
        throw DatabaseError(
            QStringLiteral("ORA-20900: A szállítólevél sztornózott vagy számlázott: %1").arg(noteId), -20900);
    const qint64 workOrderId = integer(note.value(QStringLiteral("wkf_id")));
    // The cancelling itself is left to SHIPMENT_STORNO, called with the same user as this request,
    // so that a repair order's note is cancelled in the same way as any other. This procedure adds
    // the memo and the reopening of the order.
    ProcedureCall storno{QStringLiteral("SHIPMENT_STORNO"), {}, call.userId};
    storno.params = {{QStringLiteral("pinv"), QStringLiteral("NUMBER"), QStringLiteral("IN"), noteId},
                     {QStringLiteral("pstornodat"), QStringLiteral("CHAR"), QStringLiteral("IN"),
                      wsNull(call.value("pstornodat"))},
                     {QStringLiteral("puser"), QStringLiteral("NUMBER"), QStringLiteral("IN"), call.userId}};
    db.callProcedure(storno);
    // The memo goes to the cancellation, the row whose shipment_std_id is the note, and not to the
    // note itself. That row has to exist already, so this step must follow the call above. An
    // empty or missing memo writes nothing.
    if (!QString(call.value("pmemo").toString()).isEmpty())
        execute(db, QStringLiteral("update shipment_head set memo = :m where shipment_std_id = :s"),
                {{"m", call.value("pmemo")}, {"s", noteId}});
    // Stays 0 in the answer when the note belongs to no repair order, which tells the caller that
    // no order was reopened.
    int status = 0;
    if (workOrderId > 0) {
        // Only jobs named on the note's lines are reopened, and only those of this order. Both
        // status columns are set because the readers take job_status first and wkstat_id after it;
        // with 4, which is below 10, service.wkf_prepaired_end_vouchers can offer the job again
        // once no draft or claim holds it.
        execute(db,
                QStringLiteral(
                    "update job set job_status = 4, wkstat_id = 4 where wkf_id = :w and job_id in (select "
                    "job_id from shipment_item where shipment_id = :s)"),
                {{"w", workOrderId}, {"s", noteId}});
        // The order is set to 4 whatever its status was, even when just some of its jobs were on
        // the note.
        execute(db, QStringLiteral("update workform set wkstat_id = 4 where wkf_id = :w"),
                {{"w", workOrderId}});
        status = 4;
    }
    return QJsonObject{{QStringLiteral("wdb"), 1}, {QStringLiteral("pstatus"), status}};
}

// The note's lines as the order's document list shows them.
QJsonObject wsShipmentItems(Database &db, qint64 noteId)
{
    // The columns take the names that wsDraftItems uses, so temp_id is the note line's sh_item_id
    // here and job_item_no is the line's own number. Price and value are repeated unconverted in
    // the curr_ and view_ columns. A line without a description shows its article number, and a
    // missing value or tax counts as 0 in brutto.
    return db.executeQuery(
        QStringLiteral(
            "select s.sh_item_id temp_id, s.item_no job_item_no, coalesce(s.description, s.art_number) "
            "description, s.art_number, s.quantity, s.price, s.value, s.price curr_price, s.value "
            "curr_netto, s.price view_price, s.value view_netto, s.tax_rate, s.tax_value, "
            "coalesce(s.value, 0) + coalesce(s.tax_value, 0) brutto, s.temptype_id itemtype, s.menutype "
            "from shipment_item s where s.shipment_id = :s order by s.item_no, s.sh_item_id"),
        bindList({{"s", noteId}}));
}

// Just the cancellation and the reading of lines are registered here. The two functions after the
// unnamed namespace have external linkage, so that code outside this file can call them.
void setupWorkformShipments(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("SERVICE_SHIPMENT_STORNO"), anyRightOf({"inv_storno"}), &wsShipmentStorno);
    server.registerMethod(QStringLiteral("service.wkf_q_shipment_item"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(wsShipmentItems(db, integer(p.at(0))));
                          });
}

} // namespace

// Turns a draft into a delivery note and returns the new shipment_id. The head is written first
// with zero totals, then the lines, then the line kinds, and the totals last, from what was
// stored. The draft itself is read and not changed. No savepoint is opened here, so undoing a
// half-written note after an error is up to the caller.
qint64 writeWorkformShipment(Database &db, const QJsonObject &draftHead, qint64 workOrderId, qint64 userId,
                             qint64 siteId, int amountDecimals)
{
    // Three fields are read from the passed object: temp_head_id, prefix and cre_date. The other
    // values are copied from the stored draft row by this id. The prefix must come under the name
    // prefix; wsDraftHeads answers it as prefix_id.
    const qint64 headId = integer(draftHead.value(QStringLiteral("temp_head_id")));
    const QString prefix = text(draftHead.value(QStringLiteral("prefix"))).trimmed();
    const qint64 prefixId = integer(
        firstRow(db,
                 QStringLiteral(
                     "select prefix_id from prefix where prefix_value = :p and coalesce(deleted, 'N') <> "
                     "'Y' order by prefix_id"),
                 {{"p", prefix}})
            .value(QStringLiteral("prefix_id")));
    // Checked before a serial is taken, so an unknown or deleted prefix uses up no document
    // number.
    if (prefixId <= 0)
        throw DatabaseError(QStringLiteral("ORA-20005: %1").arg(prefix), -20005);
    // The first ten characters are the day in ISO form, and a time after them is cut off. A
    // missing or unreadable date falls back to the server's today.
    QDate day = QDate::fromString(text(draftHead.value(QStringLiteral("cre_date"))).left(10), Qt::ISODate);
    if (!day.isValid())
        day = serverToday(db);
    // The serial is counted in the year of the note's day, not of today: a draft dated in the
    // previous year gets a number of that year, matching the shipment_year stored below.
    const qint64 serial = takeDocumentSerial(db, prefixId, day.year());
    const qint64 id = nextKey(db, "shipment_head", "shipment_id");
    // The row is selected from the draft head, so a head id that is not stored inserts nothing.
    // The left join still writes the note when the order is not found, with a null car. A missing
    // currency or rate becomes 1, and a site or user that is not positive is stored as null.
    execute(
        db,
        QStringLiteral(
            "insert into shipment_head (shipment_id, shipment_prefix, shipment_year, shipment_serial, "
            "cus_id, shipment_date, create_date, net_value, tax_value, site_id, usr_id, memo, currency_id, "
            "rate, wkf_id, car_id) select :id, :p, :y, :s, h.customer, :d, :d, 0, 0, :site, :u, h.memo, "
            "coalesce(h.currency_id, 1), coalesce(h.rate, 1), :w, w.car_id from move_temp_head h left "
            "join workform w on w.wkf_id = :w where h.temp_head_id = :h"),
        {{"id", id},
         {"p", prefix},
         {"y", day.year()},
         {"s", serial},
         {"d", voucherDayText(day)},
         {"site", siteId > 0 ? QJsonValue(siteId) : QJsonValue()},
         {"u", userId > 0 ? QJsonValue(userId) : QJsonValue()},
         {"w", workOrderId},
         {"h", headId}});
    // The lines keep the draft's values; a line without its own VAT is taxed at its rate.
    qint64 line = nextKey(db, "shipment_item", "sh_item_id");
    // The lines go in one at a time because each needs its own key: the first comes from nextKey
    // and the rest count up from it in item_no order. A line's own tax_value is kept; without one,
    // a value of 1000 at a rate of 27 gets 270, rounded to amountDecimals. Lines marked deleted in
    // the draft are left behind.
    for (const QJsonObject &item : select(
             db,
             QStringLiteral("select temp_id from move_temp_item where temp_head_id = :h and deleted is null "
                            "order by item_no, temp_id"),
             {{"h", headId}}))
        execute(
            db,
            QStringLiteral(
                "insert into shipment_item (sh_item_id, shipment_id, art_number, quantity, art_id, "
                "item_no, temptype_id, description, price, discount, value, tax_rate, tax_value, job_id, "
                "menutype, tax_id, unit_id, memo) select :line, :id, a.art_number, coalesce(t.quantity, "
                "0), t.art_id, t.item_no, coalesce(t.itemtype, t.temptype_id), t.description, t.price, "
                "t.discount, coalesce(t.value, 0), t.tax_rate, coalesce(t.tax_value, round(coalesce(t.value, "
                "0) * coalesce(t.tax_rate, 0) / 100.0, :dec)), t.job_id, t.menutype, t.tax_id, t.unit_id, "
                "t.memo from move_temp_item t left join article a on a.art_id = t.art_id where t.temp_id = "
                ":t"),
            {{"line", line++},
             {"id", id},
             {"t", item.value(QStringLiteral("temp_id"))},
             {"dec", amountDecimals}});
    // The workshop's figures count a note's lines by kind: articles and labour.
    execute(db,
            QStringLiteral("update shipment_item set workitem_type = case when coalesce(art_id, 0) > 0 then 1 "
                           "when coalesce(temptype_id, 0) = 8 then null else 2 end, netto = value where "
                           "shipment_id = :id"),
            {{"id", id}});
    // Must run after the last line is in, since it sums the stored lines, including the VAT worked
    // out during the insert. A note without lines keeps 0 in both totals.
    execute(
        db,
        QStringLiteral(
            "update shipment_head set net_value = (select coalesce(sum(value), 0) from shipment_item "
            "where shipment_id = :id), tax_value = (select coalesce(sum(tax_value), 0) from shipment_item "
            "where shipment_id = :id) where shipment_id = :id"),
        {{"id", id}});
    return id;
}

// Makes a sales invoice draft of one delivery note and answers its id as temphead. Refusals come
// back in the same field and are not thrown: 0 when there is no such note, -1 when it is closed,
// -2 when the site's invoice prefix is unset or not live. The checks run before the first write,
// so a refusal leaves nothing behind.
QJsonObject workformShipmentToTemp(Database &db, const ProcedureCall &call)
{
    const auto answer = [](qint64 value) { return QJsonObject{{QStringLiteral("temphead"), value}}; };
    // Without a single id the first of the comma-separated list is taken: "12,15" gives note 12,
    // and 15 is not looked at. Text that is no number gives 0, which finds no note.
    qint64 noteId = integer(call.value("pshipment_id"));
    if (noteId <= 0)
        noteId = text(call.value("pshipment_ids")).section(u',', 0, 0).trimmed().toLongLong();
    const QJsonObject note = firstRow(
        db,
        QStringLiteral(
            "select shipment_id, cus_id, wkf_id, coalesce(currency_id, 1) currency_id, coalesce(rate, "
            "1) rate, memo, prefix_str(shipment_prefix, shipment_year, shipment_serial) num from "
            "shipment_head where shipment_id = :s"),
        {{"s", noteId}});
    if (note.isEmpty())
        return answer(0);
    if (wsShipmentClosed(db, noteId))
        return answer(-1);
    const QString prefix =
        text(firstRow(db, QStringLiteral(
                              "select str_value from system_params where code = 'wkf_shipment_inv_prefix'"))
                 .value(QStringLiteral("str_value")))
            .trimmed();
    if (prefix.isEmpty() ||
        firstRow(
            db,
            QStringLiteral("select prefix_id from prefix where prefix_value = :p and coalesce(deleted, 'N') "
                           "<> 'Y'"),
            {{"p", prefix}})
            .isEmpty())
        return answer(-2);
    // The note's buyer is invoiced; a note without one goes to the customer asked for.
    const qint64 customer = integer(note.value(QStringLiteral("cus_id"))) > 0
                                ? integer(note.value(QStringLiteral("cus_id")))
                                : integer(call.value("pcusid"));
    const QJsonObject partner =
        firstRow(db,
                 QStringLiteral(
                     "select def_paytype_id, coalesce(def_deadline, 0) days from customer where cus_id = :c"),
                 {{"c", customer}});
    // The user of the call comes before the puser parameter, which counts just when the call
    // carries none.
    const qint64 user = call.userId > 0 ? call.userId : integer(call.value("puser"));
    const qint64 site = integer(call.value("psite"));
    const QDate day = serverToday(db);
    const qint64 head = nextKey(db, "move_temp_head", "temp_head_id");
    // Head and lines belong to one savepoint, so that an error in a line does not leave a draft
    // with part of the note.
    inSavepoint(db, QStringLiteral("wkf_shipment_temp"), [&] {
        // Neither original_id nor service_type is set by this insert, and wsDraftHeads asks for
        // both, so this draft is not meant to appear among the order's payer sheets. The deadline
        // is today plus the customer's def_deadline days; a customer without one has to pay the
        // same day.
        execute(db,
                QStringLiteral(
                    "insert into move_temp_head (temp_head_id, usr_id, prefix, cre_date, perform_date, "
                    "vat_date, deadline, customer, site_id, currency_id, rate, paytype_id, memo) values (:h, "
                    ":u, :p, :d, :d, :d, :dl, :c, :s, :cur, :r, :pt, :m)"),
                {{"h", head},
                 {"u", user > 0 ? QJsonValue(user) : QJsonValue()},
                 {"p", prefix},
                 {"d", voucherDayText(day)},
                 {"dl", voucherDayText(day.addDays(int(integer(partner.value(QStringLiteral("days"))))))},
                 {"c", customer},
                 {"s", site > 0 ? QJsonValue(site) : QJsonValue()},
                 {"cur", note.value(QStringLiteral("currency_id"))},
                 {"r", note.value(QStringLiteral("rate"))},
                 {"pt", keyOrNull(partner.value(QStringLiteral("def_paytype_id")))},
                 {"m", note.value(QStringLiteral("memo"))}});
        const qint64 firstId =
            integer(firstRow(db, QStringLiteral("select coalesce(max(temp_id), 0) n from move_temp_item"))
                        .value(QStringLiteral("n")));
        // The note's number heads its lines; each line names the note's line it invoices.
        execute(db,
                QStringLiteral(
                    "insert into move_temp_item (temp_id, temp_head_id, temptype_id, itemtype, item_no, "
                    "description, quantity) values (:id, :h, 8, 8, 1, :t, 0)"),
                {{"id", firstId + 1},
                 {"h", head},
                 {"t", QStringLiteral("Szállítólevél szám: ") + text(note.value(QStringLiteral("num")))}});
        // Both counters start at the heading line and are raised before use. If the highest
        // temp_id was 500, the heading has id 501 and item_no 1, and the note's first line gets
        // 502 and 2.
        qint64 next = firstId + 1, itemNo = 1;
        // Prices and amounts are copied into the currency columns as they are, since the head took
        // over the note's currency and rate. A line with an article becomes witype_id 1, any other
        // 2. Without a tax_id the lowest one with the same rate is taken, and a missing rate is
        // looked up as 0.
        for (const QJsonObject &line :
             select(db,
                    QStringLiteral(
                        "select sh_item_id from shipment_item where shipment_id = :s order by item_no, "
                        "sh_item_id"),
                    {{"s", noteId}}))
            execute(
                db,
                QStringLiteral(
                    "insert into move_temp_item (temp_id, temp_head_id, temptype_id, itemtype, witype_id, "
                    "item_no, "
                    "art_id, description, memo, quantity, price, curr_price, discount, value, curr_netto, "
                    "tax_rate, "
                    "tax_value, curr_vat, tax_id, unit_id, job_id, menutype, sh_item_id) select :t, :h, "
                    "coalesce(s.temptype_id, 1), coalesce(s.temptype_id, 1), case when coalesce(s.art_id, 0) "
                    "> 0 "
                    "then 1 else 2 end, :no, s.art_id, s.description, s.memo, s.quantity, s.price, s.price, "
                    "s.discount, s.value, s.value, s.tax_rate, s.tax_value, s.tax_value, coalesce(s.tax_id, "
                    "(select "
                    "min(c.tax_id) from taxcode c where c.tax_value = coalesce(s.tax_rate, 0))), s.unit_id, "
                    "s.job_id, s.menutype, s.sh_item_id from shipment_item s where s.sh_item_id = :line"),
                {{"t", ++next},
                 {"h", head},
                 {"no", ++itemNo},
                 {"line", line.value(QStringLiteral("sh_item_id"))}});
    });
    return answer(head);
}

// The setup is handed over by address and runs later, when a server object exists to register on.
const AreaRegistration workformShipmentsArea("workformshipments", &setupWorkformShipments);

} // namespace qiro::server
