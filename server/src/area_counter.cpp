// The parts counter's voucher: counter_read_head reads a counter voucher's head with its
// buyer, vehicle and quick repair; counter_read_items its lines as the sales invoice reads
// them; stock.write_counter_vouchers turns the voucher into an invoice (or receipt) of its
// prefix through the invoicing write, the temporary voucher removed. Buyer-order and
// tender lines are refused by this stand-in rather than dropped.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Three of the four remote methods registered here read a counter voucher or its buyer, and the
// fourth turns the voucher into an invoice. The readers pass their first argument through
// ctHeadArg, which takes a bare id or an object holding headid and gives 0 for an empty list. They
// then run one bound query or hand the id to another registered method. The writer first checks
// the temporary lines, then calls the invoicing method, and last reads the new invoice back to
// complete the reply.
qint64 ctHeadArg(const QJsonArray &p)
{
    if (p.isEmpty())
        return 0;
    return p.at(0).isObject() ? integer(p.at(0).toObject().value(QStringLiteral("headid"))) : integer(p.at(0));
}

// The lambdas keep references to the server and its database, so both must outlive the registered
// methods.
void setupCounter(AppServer &server)
{
    Database &db = server.database();
    // All joins are outer joins, so a head without a customer, prefix, car or quick repair still
    // comes back, with those columns null. A missing currency, rate or export type reads as 1.
    // Both deadline columns are the constant 8 here and do not depend on the buyer.
    server.registerMethod(QStringLiteral("invoice_document.counter_read_head"), [&db](RpcContext &, const QJsonArray &p) {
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
    server.registerMethod(QStringLiteral("PartyInterface.get_cus_datas_for_counter"), [&db](RpcContext &, const QJsonArray &p) {
        // The deadline depends on deadline_default. When that is null the customer's own
        // def_deadline wins and the payment type's fills in; when it is set the payment type's is
        // taken. With 15 on the customer and 8 on the payment type, null gives 15 and any set
        // value gives 8. The id passes through ctHeadArg too, so an object argument carries the
        // customer id under headid.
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
    // The id is wrapped in an object again for the invoice's line reader. That method is looked up
    // at each call, so it need not be registered yet when this setup runs.
    server.registerMethod(QStringLiteral("invoice_document.counter_read_items"), [&server](RpcContext &ctx, const QJsonArray &p) {
        return server.method(QStringLiteral("invoice_document.sell_read_q_item"))(
            ctx, QJsonArray{QJsonObject{{QStringLiteral("headid"), ctHeadArg(p)}}});
    });
    server.registerMethod(QStringLiteral("stock.write_counter_vouchers"), [&server, &db](RpcContext &ctx, const QJsonArray &p) {
        const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
        const qint64 head = integer(doc.value(QStringLiteral("pid")));
        // Only live lines count: a line of type 3 or 6 that is already marked deleted does not
        // block the voucher.
        const qint64 others = integer(
            firstRow(db,
                     QStringLiteral("select count(*) n from move_temp_item where temp_head_id = :h and temptype_id in "
                                    "(3, 6) and deleted is null"),
                     {{"h", head}})
                .value(QStringLiteral("n")));
        // Thrown before the invoicing call, so a refused voucher keeps its temporary head and
        // lines.
        if (others > 0)
            throw DatabaseError(QStringLiteral("ORA-20950: A rendelés és ajánlat tételek ezen a szerveren nem írhatók"), -20950);
        // The caller's context is passed on, so the invoice is written under the same session. The
        // reply must carry INVID, which the next query needs.
        QJsonObject invoice = server.method(QStringLiteral("invoice_document.write_buyer_invoice"))(
                                      ctx, QJsonArray{QJsonObject{{QStringLiteral("pid"), head},
                                                                  {QStringLiteral("delete_temp"), QStringLiteral("y")}}})
                                  .toObject();
        // The invoice number and print setting are read from the stored row. The outer join keeps
        // the number even when the invoice's prefix has no row in prefix.
        const QJsonObject written =
            firstRow(db,
                     QStringLiteral("select i.filing_prefix, p.autoprint from invoice i left join prefix p on "
                                    "p.prefix_value = i.prefix where i.inv_id = :i"),
                     {{"i", invoice.value(QStringLiteral("INVID"))}});
        // The same number goes out under two keys. Had no invoice row been found, the undefined
        // value would remove the key instead of storing an empty one.
        invoice.insert(QStringLiteral("INVNUMBER"), written.value(QStringLiteral("filing_prefix")));
        invoice.insert(QStringLiteral("FILING_PREFIX"), written.value(QStringLiteral("filing_prefix")));
        invoice.insert(QStringLiteral("INVPRINT"), written.value(QStringLiteral("autoprint")));
        // Order and tender lines were refused above, so their ids are 0 and the related texts
        // below are empty strings, which keeps every key present in the reply.
        for (const char *key : {"ORDID", "TENID"})
            invoice.insert(QLatin1String(key), 0);
        for (const char *key : {"ORDNUMBER", "TENNUMBER", "INTVNUMBER", "OAUTOPRINT", "TAUTOPRINT"})
            invoice.insert(QLatin1String(key), QString());
        return QJsonValue(invoice);
    });
}

} // namespace

// The constructor runs during static initialisation and receives the area's name and its setup
// function; nothing else in the file refers to setupCounter.
const AreaRegistration counterArea("parts.counter", &setupCounter);

} // namespace qiro::server
