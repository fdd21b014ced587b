// The vehicle invoice: the temporary voucher of a vehicle deal becomes its invoice through
// the buyer-invoice routine (numbers, VAT per line, deposit settlement; a proforma keeps
// the voucher), a final invoice moves the deal to "invoiced", the rounding line of a
// foreign-currency invoice, and the bulk invoicing of a deal from its own data.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include "base/decimal.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {
namespace {

// Invoice types of deposit invoices: they leave the deal's state alone.
bool isDepositType(qint64 invoiceType)
{
    return invoiceType == 5 || invoiceType == 13 || invoiceType == 85;
}

QJsonObject argOf(const QJsonArray &p)
{
    return p.isEmpty() ? QJsonObject() : p.at(0).toObject();
}

Decimal decimalOf(const QJsonValue &v)
{
    return v.isDouble() ? Decimal::FromDouble(v.toDouble()) : Decimal::FromString(text(v));
}

// Writes the temporary voucher through the buyer-invoice routine; a written final invoice
// of a contracted deal makes it invoiced (state 4). Answers {invid}.
QJsonObject writeGkInvoice(AppServer &server, RpcContext &ctx, const QJsonObject &doc)
{
    Database &db = server.database();
    const qint64 head = integer(doc.value(QStringLiteral("pid")));
    const bool proforma = text(doc.value(QStringLiteral("pproforma"))) == QLatin1String("P");
    const QJsonObject temp =
        firstRow(db, QStringLiteral("select order_no from move_temp_head where temp_head_id = :h"), {{"h", head}});
    const qint64 vehicleLines = integer(
        firstRow(db,
                 QStringLiteral("select count(*) n from move_temp_item where temp_head_id = :h and temptype_id in (9, 10) "
                                "and deleted is null"),
                 {{"h", head}})
            .value(QStringLiteral("n")));
    QJsonObject request = doc;
    if (!proforma)
        request.insert(QStringLiteral("delete_temp"), QStringLiteral("y"));
    const QJsonObject reply =
        server.method(QStringLiteral("invoice_document.write_buyer_invoice"))(ctx, QJsonArray{request}).toObject();
    const qint64 invoiceId = integer(reply.value(QStringLiteral("INVID")));
    if (!proforma && invoiceId > 0 && vehicleLines > 0) {
        const QJsonObject inv =
            firstRow(db, QStringLiteral("select inv_type_id, filing_prefix from invoice where inv_id = :i"),
                     {{"i", invoiceId}});
        if (!isDepositType(integer(inv.value(QStringLiteral("inv_type_id")))))
            execute(db,
                    QStringLiteral("update vehicle_order set customer_status = 4 where own_order_number = :o and "
                                   "customer_status = 3"),
                    {{"o", temp.value(QStringLiteral("order_no"))}});
    }
    return {{QStringLiteral("invid"), invoiceId}};
}

// The rounding line (type 7, no VAT) of a temporary invoice: what brings the amount to
// pay to the customer's decimals; an existing line is updated. Answers its temp id.
QJsonObject insertRoundTempItem(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("tempid"));
    const QJsonObject h =
        firstRow(db, QStringLiteral("select rate, order_no from move_temp_head where temp_head_id = :h"), {{"h", head}});
    if (h.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20010: A számla ideiglenes feje nem található {%1}").arg(head), -20010);
    const Decimal toPay = decimalOf(call.value("to_pay"));
    const int decimals = int(integer(call.value("gk_rouund_type")));
    const Decimal difference = toPay.Rounded(decimals) - toPay;
    Decimal rate = decimalOf(h.value(QStringLiteral("rate")));
    if (rate.IsZero())
        rate = Decimal(1);
    const double local = (difference * rate).Rounded(2).ToDouble();
    qint64 item = integer(call.value("tempitem_in"));
    if (item > 0 && !firstRow(db, QStringLiteral("select temp_id from move_temp_item where temp_id = :i and "
                                                 "temp_head_id = :h"),
                              {{"i", item}, {"h", head}})
                         .isEmpty()) {
        execute(db,
                QStringLiteral("update move_temp_item set curr_netto = :c, curr_price = :c, value = :v, price = :v "
                               "where temp_id = :i"),
                {{"c", difference.ToDouble()}, {"v", local}, {"i", item}});
    } else {
        item = nextKey(db, "move_temp_item", "temp_id");
        const qint64 itemNo = integer(
            firstRow(db, QStringLiteral("select coalesce(max(item_no), 0) + 1 n from move_temp_item where temp_head_id = :h"),
                     {{"h", head}})
                .value(QStringLiteral("n")));
        execute(db,
                QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, order_no, "
                               "arv_id, description, quantity, q_multiplayer, price, value, curr_price, curr_netto, "
                               "curr_vat, tax_value, tax_rate, store_move) values (:i, :h, 7, :n, :o, 9101, "
                               "'Kerekítés', 1, 1, :v, :v, :c, :c, 0, 0, 0, 1)"),
                {{"i", item}, {"h", head}, {"n", itemNo}, {"o", h.value(QStringLiteral("order_no"))},
                 {"v", local}, {"c", difference.ToDouble()}});
    }
    return {{QStringLiteral("result"), item}};
}

// GETKULAFA: the margin VAT of a used vehicle sold under the margin scheme. The margin is
// the contract's gross less the purchase price; its VAT is taken out of it at the deal's
// sell VAT rate. In the invoice currency: the margin scheme's net (purchase plus the
// margin's net), the margin's VAT and the purchase price; without a margin both of the
// first two are 0.
QJsonObject getKulAfa(Database &db, const ProcedureCall &call)
{
    const QJsonObject deal = firstRow(
        db,
        QStringLiteral("select o.contract_price_br, o.purchase_price_br, (select t.tax_value from taxcode t where "
                       "t.tax_id = o.sell_tax_id) tax_rate from vehicle_order o where o.own_order_number = :o order by "
                       "o.vehicle_order_id desc limit 1"),
        {{"o", call.value("pOrderno")}});
    if (deal.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20011: A rendelés nem található {%1}").arg(text(call.value("pOrderno"))),
                            -20011);
    Decimal rate = decimalOf(call.value("pRate"));
    if (rate <= Decimal())
        rate = Decimal(1);
    const Decimal sale = decimalOf(deal.value(QStringLiteral("contract_price_br")));
    const Decimal purchase = decimalOf(deal.value(QStringLiteral("purchase_price_br")));
    const Decimal taxRate = decimalOf(deal.value(QStringLiteral("tax_rate")));
    const Decimal margin = sale - purchase;
    const auto invoiced = [&rate](const Decimal &local) { return (local / rate).Rounded(2).ToDouble(); };
    if (margin <= Decimal())
        return {{QStringLiteral("pKulTaxNetto"), 0}, {QStringLiteral("pKulTaxValue"), 0},
                {QStringLiteral("pPURCHASE_PRICE_NE"), invoiced(purchase)}};
    const Decimal vat = (margin * taxRate / (Decimal(100) + taxRate)).Rounded(2);
    return {{QStringLiteral("pKulTaxNetto"), invoiced(purchase + margin - vat)},
            {QStringLiteral("pKulTaxValue"), invoiced(vat)},
            {QStringLiteral("pPURCHASE_PRICE_NE"), invoiced(purchase)}};
}

QString settingText(Database &db, const char *code)
{
    return text(firstRow(db, QStringLiteral("select str_value from system_params where code = :c"), {{"c", code}})
                    .value(QStringLiteral("str_value")));
}

qint64 settingNumber(Database &db, const char *code)
{
    return integer(firstRow(db, QStringLiteral("select num_value from system_params where code = :c"), {{"c", code}})
                       .value(QStringLiteral("num_value")));
}

// The bulk invoice of one deal (transaction_guid its key) from the deal's own data: a
// temporary voucher of the vehicle line written as its deposit or final invoice. A refusal
// answers its text in "error"; nothing of the voucher stays.
QJsonObject writeVehicleInvoice(AppServer &server, RpcContext &ctx, const QJsonObject &doc)
{
    Database &db = server.database();
    const auto refuse = [](const QString &why) {
        return QJsonObject{{QStringLiteral("error"), why}, {QStringLiteral("invoice_number"), QString()}};
    };
    const bool deposit = text(doc.value(QStringLiteral("transaction_is_deposit_inv"))).compare(
                             QLatin1String("Y"), Qt::CaseInsensitive) == 0;
    const QJsonObject deal = firstRow(
        db,
        QStringLiteral("select v.own_order_number, v.customer_id, v.customer_status, v.new_used_flag, v.sell_tax_id, "
                       "t.tax_value, nvl(v.list_price_full_ne, 0) - nvl(v.discount_price_dealer_ne, 0) - "
                       "nvl(v.discount_price_action_ne, 0) - nvl(v.discount_price_fleet_ne, 0) net, "
                       "nvl(v.list_price_full_br, 0) - nvl(v.discount_price_dealer_br, 0) - "
                       "nvl(v.discount_price_action_br, 0) - nvl(v.discount_price_fleet_br, 0) gross, "
                       "nvl(v.deposit_price_br, 0) deposit_gross, v.site_id from vehicle_order v left join taxcode t "
                       "on t.tax_id = v.sell_tax_id where v.basic_data_id = :k"),
        {{"k", text(doc.value(QStringLiteral("transaction_guid")))}});
    if (deal.isEmpty())
        return refuse(QStringLiteral("Ismeretlen ügylet {%1}").arg(text(doc.value(QStringLiteral("transaction_guid")))));
    // The server checks what the card checks: the state of the deal and its site.
    const qint64 state = integer(deal.value(QStringLiteral("customer_status")));
    if (deposit ? (state < 0 || state > 3) : state != 3)
        return refuse(QStringLiteral("A művelet nem engedélyezett (vevői státusz megkötés miatt)"));
    if (ctx.session.siteId > 0 && integer(deal.value(QStringLiteral("site_id"))) != ctx.session.siteId)
        return refuse(QStringLiteral("A művelet nem engedélyezett nem saját telephelyi karton esetén!"));
    const qint64 customer = integer(deal.value(QStringLiteral("customer_id")));
    if (customer <= 0)
        return refuse(QStringLiteral("Nincs megadva vevő. Számlázás nem lehetséges"));
    const qint64 currency = integer(doc.value(QStringLiteral("invoice_currency_id")));
    if (currency > 1)
        return refuse(QStringLiteral("Nincs árfolyam"));
    const Decimal taxRate = decimalOf(deal.value(QStringLiteral("tax_value")));
    Decimal net = decimalOf(deal.value(QStringLiteral("net"))), gross = decimalOf(deal.value(QStringLiteral("gross")));
    if (deposit) {
        const bool full = text(doc.value(QStringLiteral("deposit_inv_with_full_amount"))) == QLatin1String("Y");
        gross = full ? decimalOf(deal.value(QStringLiteral("deposit_gross")))
                     : decimalOf(doc.value(QStringLiteral("deposit_inv_amount")));
        net = (gross / (Decimal(1) + taxRate / Decimal(100))).Rounded(0);
    }
    if (gross.IsZero())
        return refuse(QStringLiteral("Nulla forint előleg nem számlázható."));
    const QString prefix = settingText(db, deposit ? "deposit_prefix" : "ugk_pref");
    const QString order = text(deal.value(QStringLiteral("own_order_number")));
    const qint64 head = nextKey(db, "move_temp_head", "temp_head_id");
    const auto day = [&doc](const char *key) {
        return text(doc.value(QLatin1String(key))).left(10) + QStringLiteral(" 00:00:00");
    };
    execute(db,
            QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, memo, cre_date, perform_date, vat_date, "
                           "deadline, customer, prefix, paytype_id, order_no, site_id, currency_id, rate) values (:h, "
                           ":u, :m, :c, :p, :v, :d, :cus, :pre, :pay, :o, :s, 1, 1)"),
            {{"h", head}, {"u", ctx.session.userId}, {"m", doc.value(QStringLiteral("invoice_memo"))},
             {"c", day("document_date")}, {"p", day("delivery_date")}, {"v", day("vat_date")},
             {"d", day("payment_deadline_date")}, {"cus", customer}, {"pre", prefix},
             {"pay", doc.value(QStringLiteral("payment_method_id"))}, {"o", order},
             {"s", ctx.session.siteId > 0 ? ctx.session.siteId : 1}});
    const qint64 item = nextKey(db, "move_temp_item", "temp_id");
    const bool used = text(deal.value(QStringLiteral("new_used_flag"))) == QLatin1String("used");
    const double vat = (gross - net).ToDouble();
    execute(db,
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, order_no, arv_id, "
                           "description, quantity, q_multiplayer, price, value, curr_price, curr_netto, curr_vat, "
                           "tax_id, tax_value, tax_rate, store_move, serial_number) values (:i, :h, :t, 1, :o, :b, :dsc, "
                           "1, 1, :n, :n, :n, :n, :vat, :tax, :vat, :rate, 1, :o)"),
            {{"i", item}, {"h", head}, {"t", used ? 10 : 9}, {"o", order},
             {"b", settingNumber(db, deposit ? "inv_booking_code_ELO" : (used ? "inv_booking_code_HGK"
                                                                               : "inv_booking_code_UGK"))},
             {"dsc", used ? QStringLiteral("Használt jármű") : QStringLiteral("Új jármű")}, {"n", net.ToDouble()},
             {"vat", vat}, {"tax", deal.value(QStringLiteral("sell_tax_id"))}, {"rate", taxRate.ToDouble()}});
    QJsonObject written;
    try {
        written = writeGkInvoice(server, ctx,
                                 {{QStringLiteral("pid"), head}, {QStringLiteral("puser"), ctx.session.userId},
                                  {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", head}});
        execute(db, QStringLiteral("delete from move_temp_head where temp_head_id = :h"), {{"h", head}});
        return refuse(QString::fromUtf8(e.what()));
    }
    return {{QStringLiteral("error"), QString()},
            {QStringLiteral("invoice_number"),
             firstRow(db, QStringLiteral("select filing_prefix from invoice where inv_id = :i"),
                      {{"i", written.value(QStringLiteral("invid"))}})
                 .value(QStringLiteral("filing_prefix"))}};
}

// export_type_export(document kind, sale direction): "y" for a sale out of the country
// (the EU and third-country directions), whose vehicle line carries no VAT.
void exportTypeExport(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT CASE WHEN CAST(?1 AS INTEGER) IN (2, 3, 4, 5) THEN 'y' END", {argText(v[1])});
}

void setupVehicleInvoice(AppServer &server)
{
    registerSqlFunction(server.database().handle(), "EXPORT_TYPE_EXPORT", 2, SQLITE_UTF8, nullptr, exportTypeExport);
    server.registerMethod(QStringLiteral("invoice_document.write_gk_invoices"), declaredWrites(),
                          [&server](RpcContext &ctx, const QJsonArray &p) {
                              return QJsonValue(writeGkInvoice(server, ctx, argOf(p)));
                          });
    server.registerMethod(QStringLiteral("VehicleInterface.write_vehicle_invoice"), declaredWrites(),
                          [&server](RpcContext &ctx, const QJsonArray &p) {
                              return QJsonValue(writeVehicleInvoice(server, ctx, argOf(p)));
                          });
    server.database().registerProcedure(QStringLiteral("INSERT_ROUND_TEMP_ITEM"), anyRightOf({"inv_edit"}),
                                        &insertRoundTempItem);
    // A vehicle's final or deposit invoice needs its kind's invoicing right beside the
    // general one; a sale invoice is written by the invoicing users and reversed by those
    // who may reverse invoices. The deal list's bulk invoicing writes the same invoices.
    const RightNeed vehicleInvoice{{QStringLiteral("inv_edit")},
                                   {QStringLiteral("W-INV_TYPE_UGK"), QStringLiteral("W-INV_TYPE_HGK"),
                                    QStringLiteral("W-INV_TYPE_eloleg")}};
    requireRightsFor(server.database(), {{"invoice_document.write_gk_invoices", vehicleInvoice},
                                         {"VehicleInterface.write_vehicle_invoice", vehicleInvoice},
                                         {"invoice_document.write_buyer_invoice",
                                          {{QStringLiteral("inv_edit"), QStringLiteral("inv_storno")}}}});
    server.database().registerProcedure(QStringLiteral("GETKULAFA"), anyUser(AnyUser::Lookup), &getKulAfa);
}

} // namespace

const AreaRegistration vehicleInvoiceArea("vehiclesales.vehicleinvoice", &setupVehicleInvoice);

} // namespace qiro::server
