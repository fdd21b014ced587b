// The money of a vehicle order: which invoices are sales invoices (inv_typ), which supplier
// invoice is marked as the vehicle's factory invoice and its marking, and the factory
// invoice recorded from the order's finance page: a supplier invoice with one line of the
// order, numbered in the supplier-invoice prefix.

#include "accountingtray.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "compatfunctions.h"
#include "database.h"
#include "invoicewriter.h"
#include "serverclock.h"
#include "servererror.h"

#include <sqlite3.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

[[noreturn]] void vfRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// inv_typ(type): 'y' for an invoice type we issue (a sales invoice), null for one we receive.
void vfInvoiceKind(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "select 'y' from inv_type where inv_type_id = ?1 and in_out = 2", {argText(v[0])});
}

// A day sent in a document: an ISO text, or a day count from 1899-12-30.
QString vfDay(const QJsonValue &v)
{
    if (v.isDouble())
        return QDate(1899, 12, 30)
            .addDays(qint64(v.toDouble()))
            .toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    const QString t = text(v).trimmed();
    return t.size() >= 10 ? t.left(10) + QStringLiteral(" 00:00:00") : QString();
}

// is_voucher_vhc_factory_inv(order number, site invoice id, site code, flag, kind): 'y' when
// the order's factory invoice is that invoice.
void vfIsFactoryInvoice(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(
        ctx,
        "select 'y' from vehicle_order where own_order_number = ?1 and factory_invoice_site_inv_id = ?2 "
        "and (nvl(factory_invoice_site_code, '') = '' or nvl(?3, '') = '' or factory_invoice_site_code = ?3)",
        {argText(v[0]), argText(v[1]), argText(v[2])});
}

// Marks (an id given) or unmarks (none) the order's factory invoice; another invoice marked
// before is refused: it must be unmarked first.
QJsonObject vfMarkFactoryInvoice(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("inv_edit")});
    const QString basic = text(call.value("pBASIC_DATA_ID"));
    const QJsonObject order = firstRow(db,
                                       QStringLiteral("select vehicle_order_id, factory_invoice_site_inv_id "
                                                      "from vehicle_order where basic_data_id = :b"),
                                       {{"b", basic}});
    if (order.isEmpty())
        vfRefuse(-20900, QStringLiteral("Nincs ilyen jármű rendelés: %1").arg(basic));
    const QJsonValue invoice = call.value("pFACTORY_INVOICE_SITE_INV_ID");
    const qint64 marked = integer(order.value(QStringLiteral("factory_invoice_site_inv_id")));
    if (isSet(invoice) && marked != 0 && marked != integer(invoice))
        vfRefuse(-20900, QStringLiteral("A járműhöz már tartozik gyári számla: %1").arg(marked));
    execute(db,
            QStringLiteral(
                "update vehicle_order set factory_invoice_site_inv_id = :i, factory_invoice_site_code = :c "
                "where vehicle_order_id = :o"),
            {{"i", isSet(invoice) ? QJsonValue(integer(invoice)) : QJsonValue()},
             {"c", isSet(invoice) ? call.value("pFACTORY_INVOICE_SITE_CODE") : QJsonValue()},
             {"o", order.value(QStringLiteral("vehicle_order_id"))}});
    return {};
}

// The document of the factory invoice (order_no, cus_id, inv_num, date, perf_date, deadl_date,
// value, memo, enable_resell) as a received invoice with one line of the order; the answer
// is the voucher number.
QJsonValue vfWriteStockInInvoice(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    requireOneRight(db, ctx.session.userId, {QStringLiteral("inv_edit")});
    const QJsonValue doc = p.at(0);
    const QJsonObject in = doc.isObject() ? doc.toObject() : QJsonObject();
    const auto field = [&in](const char *name) { return memberOf(in, QString::fromLatin1(name)); };
    const QString order = text(field("order_no")).trimmed();
    const QJsonObject ordered =
        order.isEmpty() ? QJsonObject()
                        : firstRow(db, QStringLiteral("select site_id from vehicle_order where own_order_number = :o"),
                                   {{"o", order}});
    if (ordered.isEmpty())
        vfRefuse(-20900, QStringLiteral("Nincs ilyen rendelésszám: %1").arg(order));
    // The vehicle comes into the stock of its order's site, where its factory invoice is
    // received: one of the user's sites (the session's site for an order that names none).
    const qint64 site = integer(ordered.value(QStringLiteral("site_id"))) > 0
                            ? integer(ordered.value(QStringLiteral("site_id")))
                            : ctx.session.siteId;
    requireInvoiceSite(db, ctx.session.userId, site);
    for (const char *required : {"cus_id", "inv_num", "date", "perf_date", "deadl_date", "value"})
        if (text(field(required)).trimmed().isEmpty())
            vfRefuse(-20901, QStringLiteral("Hiányzó adat: %1").arg(QLatin1String(required)));
    // The net is a positive amount of forints the invoice's columns keep: a text, a negative
    // or an overflowing number is no factory invoice.
    const double net = checkedMoney(field("value"), QStringLiteral("A gyári számla nettó értéke"),
                                    MoneySign::Positive, 2, true);
    // The document carries the net only: the VAT is left to the booking of the invoice.
    const double vat = 0;
    const int year = vfDay(field("date")).left(4).toInt();
    // A received invoice dated into a closed period could never be booked.
    refuseClosedInvoiceDays(db, true, QJsonValue(vfDay(field("perf_date"))), QJsonValue(vfDay(field("date"))));
    qint64 invoice = 0, serial = 0;
    inSavepoint(db, QStringLiteral("vhc_factory_invoice"), [&] {
        invoice = nextKey(db, "invoice", "inv_id");
        // Numbered by the factory invoices' prefix's counter, as every writer numbers its invoices.
        const qint64 prefixId = integer(
            firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_value = 'GYSZ'")).value(QStringLiteral("prefix_id")));
        if (prefixId <= 0)
            vfRefuse(-20012, QStringLiteral("Ismeretlen bizonylat előtag {GYSZ}"));
        const QString number = takeInvoiceNumber(db, prefixId, QStringLiteral("GYSZ"), year, serial);
        insertInvoiceHead(
            db, QJsonObject{{QStringLiteral("inv_id"), invoice},
                            {QStringLiteral("inv_type_id"), 3},
                            {QStringLiteral("prefix"), QStringLiteral("GYSZ")},
                            {QStringLiteral("inv_year"), year},
                            {QStringLiteral("inv_serial"), serial},
                            {QStringLiteral("cus_id"), integer(field("cus_id"))},
                            {QStringLiteral("filing_prefix"), number},
                            {QStringLiteral("sup_inv_number"), text(field("inv_num"))},
                            {QStringLiteral("create_date"), vfDay(field("date"))},
                            {QStringLiteral("perform_date"), vfDay(field("perf_date"))},
                            {QStringLiteral("deadline_date"), vfDay(field("deadl_date"))},
                            {QStringLiteral("currency_id"), 1},
                            {QStringLiteral("inv_value"), net},
                            {QStringLiteral("tax_value"), vat},
                            {QStringLiteral("gross_value"), net + vat},
                            {QStringLiteral("memo1"), text(field("memo"))},
                            {QStringLiteral("usr_id"), ctx.session.userId},
                            {QStringLiteral("record_create_date"), ServerNowText()},
                            {QStringLiteral("site_id"), site},
                            {QStringLiteral("order_no"), order}});
        insertInvoiceLine(db,
                          QJsonObject{{QStringLiteral("invitem_id"), nextKey(db, "inv_item", "invitem_id")},
                                      {QStringLiteral("inv_id"), invoice},
                                      {QStringLiteral("temptype_id"), 9},
                                      {QStringLiteral("item_no"), 1},
                                      {QStringLiteral("art_name"), QStringLiteral("Gyári számla")},
                                      {QStringLiteral("quantity"), 1},
                                      {QStringLiteral("netto"), net},
                                      {QStringLiteral("tax_value"), vat},
                                      {QStringLiteral("order_no"), order}});
        PlaceInvoiceOnTray(db, invoice);
    });
    return firstRow(db, QStringLiteral("select filing_prefix from invoice where inv_id = :i"),
                    {{"i", invoice}})
        .value(QStringLiteral("filing_prefix"));
}

void setupVhcFinance(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    registerSqlFunction(handle, "INV_TYP", 1, SQLITE_UTF8, nullptr, vfInvoiceKind);
    registerSqlFunction(handle, "IS_VOUCHER_VHC_FACTORY_INV", 5, SQLITE_UTF8, nullptr, vfIsFactoryInvoice);
    db.registerProcedure(QStringLiteral("VHC_FACTORY_INVOICE_SITE_UPD"), anyRightOf({"inv_edit"}), &vfMarkFactoryInvoice);
    server.registerMethod(
        QStringLiteral("NewVehicleInterface.write_stock_in_invoice"), byData("the invoicing right", {"inv_edit"}),
        [&db](RpcContext &c, const QJsonArray &p) { return vfWriteStockInInvoice(db, c, p); });
}

} // namespace

const AreaRegistration vhcFinanceArea("finance.vhcfinance", &setupVhcFinance);

} // namespace qiro::server
