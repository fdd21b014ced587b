// The parts counter's voucher: counter_read_head reads a counter voucher's head with its
// buyer, vehicle, quick repair and XENTRY parts list; counter_read_items its lines as the
// sales invoice reads them; stock.write_counter_vouchers turns the voucher, in one
// transaction, into the buyer order of its order lines and the tender of its tender lines
// (each numbered by the prefix the call names) and the invoice (or receipt) of the rest
// through the invoicing write, the temporary voucher removed.

#include "appserver.h"
#include "serverclock.h"
#include "buyerorderdeposit.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace qiro::server {

namespace {

// Reads the id a read method was called with, in either of two call forms: [{"headid": 42}] and
// [42] both give 42. The counter methods share it, and get_cus_datas_for_counter also takes its
// customer id through it, so there the key headid carries a customer.
qint64 ctHeadArg(const QJsonArray &p)
{
    // A call without parameters reads id 0, which the callers bind like any other id.
    if (p.isEmpty())
        return 0;
    return p.at(0).isObject() ? integer(p.at(0).toObject().value(QStringLiteral("headid"))) : integer(p.at(0));
}

// The lines of one item type of the voucher, in their order.
QList<QJsonObject> ctLines(Database &db, qint64 head, int type)
{
    // Rows marked deleted stay out, and temp_id settles the order of lines with the same item_no.
    // The write method asks for type 3 to build the order and type 6 to build the tender.
    return select(db,
                  QStringLiteral("select * from move_temp_item where temp_head_id = :h and temptype_id = :t and "
                                 "deleted is null order by item_no, temp_id"),
                  {{"h", head}, {"t", type}});
}

// What a written order or tender hands back for the reply. A default-constructed one stands for a
// document that was not needed: id 0, empty number, null autoprint and no deposit invoice go to
// the caller as they are.
struct CtNumbered
{
    // Drawn from the sequence of the document's head table; 0 means nothing was written.
    qint64 id = 0;
    // The number is the full printed form made by prefix_str, while the prefix is the text the
    // call named.
    QString number, prefix;
    qint64 year = 0, serial = 0;
    QJsonValue autoprint;
    // The deposit invoice of a buyer order asked for a deposit.
    qint64 depositInvoice = 0;
};

// The next number of a prefix for a document of the voucher's date; a prefix the server
// does not know refuses the whole sale.
CtNumbered ctNumber(Database &db, const QString &prefix, const QJsonObject &head, const char *sequence)
{
    // Prefixes are matched by their text and only among rows not marked deleted, so a withdrawn
    // prefix is refused just like an unknown one.
    const QJsonObject p = firstRow(
        db, QStringLiteral("select prefix_id, autoprint from prefix where prefix_value = :p and deleted is null"),
        {{"p", prefix}});
    // The throw happens inside the savepoint of stock.write_counter_vouchers, so an unknown tender
    // prefix also takes back an order already inserted for the same voucher.
    if (p.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 prefix nem található.").arg(prefix), -20900);
    CtNumbered n;
    n.prefix = prefix;
    // Only the first ten characters are parsed, so a value such as 2024-03-15T10:20:00 gives the
    // year 2024. An empty or unreadable date falls back to the year of the server's current day.
    const QDate date = QDate::fromString(text(head.value(QStringLiteral("cre_date"))).left(10), Qt::ISODate);
    n.year = date.isValid() ? date.year() : ServerToday().year();
    // The serial is taken for the prefix and this year together, so a voucher dated in the
    // previous year is numbered in that year's series and not in the current one.
    n.serial = takeDocumentSerial(db, integer(p.value(QStringLiteral("prefix_id"))), int(n.year));
    // A sequence name cannot be a bound value, so it is put into the statement text; the callers
    // pass fixed literals for it, and it must stay that way.
    n.id = integer(firstRow(db, QStringLiteral("select %1.NEXTVAL id from dual").arg(QLatin1String(sequence)))
                       .value(QStringLiteral("id")));
    n.number = text(firstRow(db, QStringLiteral("select prefix_str(:p, :y, :s) n from dual"),
                             {{"p", prefix}, {"y", n.year}, {"s", n.serial}})
                        .value(QStringLiteral("n")))
                   .trimmed();
    n.autoprint = p.value(QStringLiteral("autoprint"));
    return n;
}

// The order lines become a buyer order of the buyer, open and not yet reserved.
CtNumbered ctWriteOrder(Database &db, const QJsonObject &head, const QList<QJsonObject> &lines, const QString &prefix,
                        qint64 user, qint64 site)
{
    // The number comes first because the head row stores its id, year and serial, and the lines
    // then refer to the same id.
    CtNumbered order = ctNumber(db, prefix, head, "BUYER_ORDER_HEAD_SEQ");
    // The prefix decides the order type. A prefix without one gives type 1, the same default that
    // the open order count in get_cus_datas_for_counter assumes for a head with no type.
    const QJsonValue type =
        firstRow(db, QStringLiteral("select order_type_id from prefix where prefix_value = :p"), {{"p", prefix}})
            .value(QStringLiteral("order_type_id"));
    // Head and lines both carry the voucher's own date, the one ctNumber took the year from, and
    // not the moment of writing.
    const QJsonValue created = head.value(QStringLiteral("cre_date"));
    // State 10 is written on the head and on each line, and the deposit sum starts at 0; the
    // deposit is dealt with only after the lines are in.
    execute(db,
            QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, "
                           "order_year, order_serial, order_cre_date, order_state_id, order_type_id, cre_usr, "
                           "order_deposit_sum, currency_id, rate, car_id, export_type, shipment_address_id) values "
                           "(:o, :c, :site, :p, :y, :s, :d, 10, :type, :u, 0, :cur, :rate, :car, :exp, :addr)"),
            {{"o", order.id},
             {"c", head.value(QStringLiteral("customer"))},
             {"site", site},
             {"p", prefix},
             {"y", order.year},
             {"s", order.serial},
             {"d", created},
             {"type", type.isNull() ? QJsonValue(1) : type},
             {"u", user},
             {"cur", head.value(QStringLiteral("currency_id"))},
             {"rate", head.value(QStringLiteral("rate"))},
             {"car", head.value(QStringLiteral("car_id"))},
             {"exp", head.value(QStringLiteral("pexport"))},
             {"addr", head.value(QStringLiteral("shipment_address_id"))}});
    int itemNo = 0;
    for (const QJsonObject &line : lines)
        execute(db,
                QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                               "ordered_quantity, complete_quantity, reserved_quantity, order_price, discount, "
                               "discount_id, order_state_id, site_id, cus_id, order_date, memo, unit_id, tax_id, "
                               "tax_rate) values (BUYER_ORDER_SEQ.NEXTVAL, :o, :no, :a, :q, 0, 0, :p, :disc, :did, 10, "
                               ":site, :c, :d, :m, :unit, :tax, :rate)"),
                {{"o", order.id},
                 {"no", ++itemNo},
                 {"a", line.value(QStringLiteral("art_id"))},
                 {"q", line.value(QStringLiteral("quantity"))},
                 {"p", line.value(QStringLiteral("price"))},
                 {"disc", line.value(QStringLiteral("discount"))},
                 {"did", line.value(QStringLiteral("discount_id"))},
                 {"site", site},
                 {"c", head.value(QStringLiteral("customer"))},
                 {"d", created},
                 {"m", line.value(QStringLiteral("memo"))},
                 {"unit", line.value(QStringLiteral("unit_id"))},
                 {"tax", line.value(QStringLiteral("tax_id"))},
                 {"rate", line.value(QStringLiteral("tax_rate"))}});
    // The deposit the counter asked for is invoiced to the buyer at once.
    order.depositInvoice = raiseBuyerOrderDeposit(db, integer(head.value(QStringLiteral("customer"))), order.id, 0,
                                                  head.value(QStringLiteral("deposit")).toDouble());
    // The caller turns this into ORDID, ORDNUMBER and OAUTOPRINT, and a deposit invoice id above 0
    // into E_INVOICES.
    return order;
}

// The tender lines become a tender (quotation) of the buyer.
CtNumbered ctWriteTender(Database &db, const QJsonObject &head, const QList<QJsonObject> &lines,
                         const QString &prefix, qint64 user, qint64 site)
{
    // Works as ctWriteOrder does, but draws its id from the tender's own sequence and raises no
    // deposit.
    CtNumbered tender = ctNumber(db, prefix, head, "TENDER_HEAD_SEQ");
    // The voucher's ten_time is stored as the end of the tender's validity, unchanged.
    execute(db,
            QStringLiteral("insert into tender_head (ten_id, ten_prefix, ten_year, ten_serial, cus_id, site_id, "
                           "cre_date, usr, valid_to) values (:t, :p, :y, :s, :c, :site, :d, :u, :valid)"),
            {{"t", tender.id},
             {"p", prefix},
             {"y", tender.year},
             {"s", tender.serial},
             {"c", head.value(QStringLiteral("customer"))},
             {"site", site},
             {"d", head.value(QStringLiteral("cre_date"))},
             {"u", user},
             {"valid", head.value(QStringLiteral("ten_time"))}});
    // No item number is stored here; the lines go in one by one in the order ctLines read them,
    // each taking the next value of the item sequence.
    for (const QJsonObject &line : lines)
        execute(db,
                QStringLiteral("insert into tender_item (tenitem_id, ten_id, art_id, quantity, price, discount, "
                               "tax_rate) values (TENDER_ITEM_SEQ.NEXTVAL, :t, :a, :q, :p, :disc, :rate)"),
                {{"t", tender.id},
                 {"a", line.value(QStringLiteral("art_id"))},
                 {"q", line.value(QStringLiteral("quantity"))},
                 {"p", line.value(QStringLiteral("price"))},
                 {"disc", line.value(QStringLiteral("discount"))},
                 {"rate", line.value(QStringLiteral("tax_rate"))}});
    return tender;
}

// Registers the counter's methods and then sets the rights for writing. The handlers capture the
// server and its database by reference, so both must outlive every call.
void setupCounter(AppServer &server)
{
    Database &db = server.database();
    // Buyer, prefix, car and quick repair are left joined, so a voucher that lacks any of them
    // still returns its row with nulls in those columns; an id with no voucher gives no row.
    server.registerMethod(QStringLiteral("invoice_document.counter_read_head"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // Missing currency, rate and export type read as 1. The plate of the linked car and the
        // plate typed for the quick repair come back in separate columns, lic_plate_num and
        // lic_plate_num_q, and neither replaces the other.
        return QJsonValue(db.executeQuery(
            QStringLiteral(
                "select h.temp_id, h.prefix prefix_id, h.prefix_year, h.prefix_serial, h.customer, "
                "c.cus_code, NULL cus_title, c.cus_name, c.cus_address, c.cus_city city, c.cus_postcode, c.cus_tel, "
                "c.ksh_ico, c.person_number, h.shipment_address_id, h.paytype_id paytypeid, h.perform_date, "
                "h.cre_date, h.vat_date, h.deadline, h.memo, h.order_no, nvl(h.currency_id, 1) currency_id, "
                "nvl(h.rate, 1) rate, nvl(h.pexport, 1) export_type, h.bank_id, h.deposit, h.delegat, "
                "h.voucher_listprice, h.ten_time, h.print_freestore, h.print_margin_code, p.is_receipt, "
                "p.is_export, h.car_id, r.lic_plate_num, r.vin_number, q.lic_plate_num lic_plate_num_q, "
                "q.job_description, NULL cat_id, c.def_paytype_id, NULL deadline_default, 8 cus_deadline, "
                "8 tdeadline, (select x.partslistid from buyer_order_head_xentry x where x.temp_head_id = h.temp_id) "
                "partslistid, (select x.browserurl from buyer_order_head_xentry x where x.temp_head_id = h.temp_id) "
                "browserurl "
                "from move_temp_head h left join customer c on c.cus_id = h.customer "
                "left join prefix p on p.prefix_value = h.prefix left join car r on r.car_id = h.car_id "
                "left join quick_workform_temp q on q.temp_head_id = h.temp_id where h.temp_id = :h"),
            bindList({{"h", ctHeadArg(p)}})));
    });
    // The buyer's defaults for the counter: payment type and deadline days, address, currency,
    // country, his open buyer orders not on a voucher yet and whether he is exceptional.
    server.registerMethod(QStringLiteral("PartyInterface.get_cus_datas_for_counter"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // While deadline_default is null, the buyer's own def_deadline wins and the payment type's
        // is the fallback; once it is set, the payment type's is used alone. With 15 days on the
        // buyer and 8 on the payment type, null gives 15 and any other value gives 8. The bdb
        // count takes order lines in a state below 80 with something reserved, and leaves out
        // those already on an undeleted voucher line. The last column is a count, 0 meaning not
        // exceptional.
        return QJsonValue(db.executeQuery(
            QStringLiteral(
                "select c.def_paytype_id, decode(c.deadline_default, null, nvl(c.def_deadline, t.def_deadline), "
                "t.def_deadline) cus_deadline, c.deadline_default, c.cus_postcode, c.cus_city, c.cus_address, "
                "c.def_currency def_curr, k.iso_code, (select count(*) from buyer_order b join buyer_order_head h on "
                "h.buyer_order_head_id = b.buyer_order_head_id where b.cus_id = c.cus_id and nvl(h.order_type_id, 1) "
                "= 1 and nvl(b.order_state_id, 0) < 80 and nvl(b.reserved_quantity, 0) > 0 and not exists (select 1 "
                "from move_temp_item m where m.buyer_order = b.buyer_order_id and m.deleted is null)) bdb, "
                "(select count(*) from customer_manager m where m.cus_id = c.cus_id and m.custype_id = 161 and "
                "m.deleted is null) sprint_exceptional_cus from customer c left join paytype t on t.paytype_id = "
                "c.def_paytype_id left join country_code k on k.country_code_id = c.country_code_id where c.cus_id = "
                ":c"),
            bindList({{"c", ctHeadArg(p)}})));
    });
    // Hands the id on, repacked under headid, to the reader of the sales invoice, with the
    // caller's context. That method is looked up at each call, so it need not be registered before
    // this one.
    server.registerMethod(QStringLiteral("invoice_document.counter_read_items"), anyUser(AnyUser::Lookup), [&server](RpcContext &ctx, const QJsonArray &p) {
        return server.method(QStringLiteral("invoice_document.sell_read_q_item"))(
            ctx, QJsonArray{QJsonObject{{QStringLiteral("headid"), ctHeadArg(p)}}});
    });
    // Checks the voucher and the prefixes first, then under one savepoint writes the order, the
    // tender and the invoice of what remains, in that order. The reply gathers the ids and numbers
    // of all of them.
    server.registerMethod(QStringLiteral("stock.write_counter_vouchers"), declaredWrites(), [&server, &db](RpcContext &ctx, const QJsonArray &p) {
        const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
        const qint64 headId = integer(doc.value(QStringLiteral("pid")));
        const QJsonObject head =
            firstRow(db, QStringLiteral("select * from move_temp_head where temp_id = :h"), {{"h", headId}});
        // Refused before anything is written. Sending a voucher again after its temporary head has
        // been removed ends here too, so it does not produce a second set of documents.
        if (head.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 ideiglenes bizonylat nem található.").arg(headId),
                                -20900);
        // The user of the session is recorded; puser from the call counts only when the session
        // has none.
        const qint64 user = ctx.session.userId > 0 ? ctx.session.userId : integer(doc.value(QStringLiteral("puser")));
        // A positive site in the call overrides the one stored on the voucher.
        const qint64 site = integer(doc.value(QStringLiteral("psite"))) > 0 ? integer(doc.value(QStringLiteral("psite")))
                                                                            : integer(head.value(QStringLiteral("site_id")));
        // Both lists are read into memory now, because their rows are deleted further down, before
        // the invoice is written.
        const QList<QJsonObject> orderLines = ctLines(db, headId, 3), tenderLines = ctLines(db, headId, 6);
        const QString orderPrefix = text(doc.value(QStringLiteral("ordprefix"))).trimmed();
        const QString tenderPrefix = text(doc.value(QStringLiteral("tenprefix"))).trimmed();
        // A prefix is required only for the kind of line the voucher really has. Checking both
        // here stops the call before a number is drawn.
        if ((!orderLines.isEmpty() && orderPrefix.isEmpty()) || (!tenderLines.isEmpty() && tenderPrefix.isEmpty()))
            throw DatabaseError(QStringLiteral("ORA-20900: A rendelés vagy az ajánlat prefixe nincs megadva."), -20900);
        // Every document or none.
        db.exec(QStringLiteral("SAVEPOINT counter_write"));
        // Declared outside the try block because it is returned after the savepoint has been
        // released.
        QJsonObject reply;
        try {
            // Whichever has no lines keeps its defaults, and the reply below relies on that.
            CtNumbered order, tender;
            if (!orderLines.isEmpty())
                order = ctWriteOrder(db, head, orderLines, orderPrefix, user, site);
            if (!tenderLines.isEmpty())
                tender = ctWriteTender(db, head, tenderLines, tenderPrefix, user, site);
            // The moved lines must go before the count and the invoicing write, or they would be
            // counted as sold and be left for the invoice as well. Rows of these types marked
            // deleted go with them.
            execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h and temptype_id in (3, 6)"),
                    {{"h", headId}});
            // Lines of type 8 do not call for an invoice by themselves. A voucher with two order
            // lines and one line of type 8 counts 0 here and is simply closed; one further line of
            // another type makes it 1 and the invoice is written.
            const qint64 sold = integer(
                firstRow(db,
                         QStringLiteral("select count(*) n from move_temp_item where temp_head_id = :h and "
                                        "temptype_id <> 8 and deleted is null"),
                         {{"h", headId}})
                    .value(QStringLiteral("n")));
            if (sold > 0) {
                // The invoicing runs inside the savepoint with the same context, so an error in it
                // also undoes the order and the tender. It gets the voucher's id, since the
                // remaining lines are still in the temporary tables, and is told to delete them.
                reply = server.method(QStringLiteral("invoice_document.write_buyer_invoice"))(
                                ctx, QJsonArray{QJsonObject{{QStringLiteral("pid"), headId},
                                                            {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                                            {QStringLiteral("prust_fee"), doc.value(QStringLiteral("prust_fee"))}}})
                            .toObject();
                // The printed number and the print setting are read back by the new invoice's id.
                // The prefix is left joined, so the number arrives even when no prefix row
                // matches.
                const QJsonObject written =
                    firstRow(db,
                             QStringLiteral("select i.filing_prefix, p.autoprint from invoice i left join prefix p on "
                                            "p.prefix_value = i.prefix where i.inv_id = :i"),
                             {{"i", reply.value(QStringLiteral("INVID"))}});
                // The same number is sent under two keys, INVNUMBER and FILING_PREFIX.
                reply.insert(QStringLiteral("INVNUMBER"), written.value(QStringLiteral("filing_prefix")));
                reply.insert(QStringLiteral("FILING_PREFIX"), written.value(QStringLiteral("filing_prefix")));
                reply.insert(QStringLiteral("INVPRINT"), written.value(QStringLiteral("autoprint")));
            } else {
                // Nothing to invoice: the voucher is done with its order and tender.
                execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", headId}});
                execute(db, QStringLiteral("delete from move_temp_head where temp_id = :h"), {{"h", headId}});
                // Id 0 with an empty number tells the caller that no invoice was made;
                // FILING_PREFIX and INVPRINT are not set on this path.
                reply.insert(QStringLiteral("INVID"), 0);
                reply.insert(QStringLiteral("INVNUMBER"), QString());
            }
            // From here on both paths meet: the order and tender keys are set whether or not such
            // documents were written.
            reply.insert(QStringLiteral("ORDID"), order.id);
            // The deposit invoice id is sent as text, and as an empty text when there is none.
            reply.insert(QStringLiteral("E_INVOICES"),
                         order.depositInvoice > 0 ? QString::number(order.depositInvoice) : QString());
            reply.insert(QStringLiteral("ORDNUMBER"), order.number);
            reply.insert(QStringLiteral("OAUTOPRINT"), order.autoprint);
            reply.insert(QStringLiteral("TENID"), tender.id);
            reply.insert(QStringLiteral("TENNUMBER"), tender.number);
            reply.insert(QStringLiteral("TAUTOPRINT"), tender.autoprint);
            // A value the invoicing write has already put in its reply is kept; otherwise the key
            // is added empty, so it is present in every reply.
            if (!reply.contains(QStringLiteral("INTVNUMBER")))
                reply.insert(QStringLiteral("INTVNUMBER"), QString());
            // Releasing is the last step of the try block; until then any exception, even one from
            // building the reply, takes all the documents back.
            db.exec(QStringLiteral("RELEASE counter_write"));
        } catch (...) {
            // Rolling back to a savepoint leaves the savepoint itself standing, so it still has to
            // be released. The error is then passed on unchanged to the caller.
            db.exec(QStringLiteral("ROLLBACK TO counter_write"));
            db.exec(QStringLiteral("RELEASE counter_write"));
            throw;
        }
        return QJsonValue(reply);
    });
    // The counter opens only for users who write invoices of the parts counter; a sale
    // and a quick repair are written from it.
    const RightNeed counterSale{{QStringLiteral("inv_edit")}, {QStringLiteral("W-INV_TYPE_Raktari")}};
    // The same need is set for service.write_quick_workform, which this function does not register
    // itself, so the two writes ask for the same rights. The read methods above are registered for
    // any user as lookups.
    requireRightsFor(db, {{"stock.write_counter_vouchers", counterSale},
                          {"service.write_quick_workform", counterSale}});
}

} // namespace

// A namespace-scope object, constructed during program start-up, which ties the area's name to
// setupCounter; nothing in this code calls setupCounter directly.
const AreaRegistration counterArea("parts.counter", &setupCounter);

} // namespace qiro::server
