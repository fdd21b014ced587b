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
        item = integer(firstRow(db, QStringLiteral("select coalesce(max(temp_id), 0) + 1 n from move_temp_item"))
                           .value(QStringLiteral("n")));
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

// export_type_export(document kind, sale direction): "y" for a sale out of the country
// (the EU and third-country directions), whose vehicle line carries no VAT.
void exportTypeExport(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT CASE WHEN CAST(?1 AS INTEGER) IN (2, 3, 4, 5) THEN 'y' END", {argText(v[1])});
}

void setupVehicleInvoice(AppServer &server)
{
    registerSqlFunction(server.database().handle(), "EXPORT_TYPE_EXPORT", 2, SQLITE_UTF8, nullptr, exportTypeExport);
    server.registerMethod(QStringLiteral("invoice_document.write_gk_invoices"),
                          [&server](RpcContext &ctx, const QJsonArray &p) {
                              return QJsonValue(writeGkInvoice(server, ctx, argOf(p)));
                          });
    server.database().registerProcedure(QStringLiteral("INSERT_ROUND_TEMP_ITEM"), &insertRoundTempItem);
}

} // namespace

const AreaRegistration vehicleInvoiceArea("vehiclesales.vehicleinvoice", &setupVehicleInvoice);

} // namespace qiro::server
