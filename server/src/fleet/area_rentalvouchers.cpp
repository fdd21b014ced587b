// What the lend billing writes from its temporary vouchers: a temporary head of an
// internal-voucher prefix becomes an internal voucher (the stock posting's internal kind),
// any other one the invoice the invoicing writes; either way the written lines of a lend's
// rows are linked to the lend and its item (fa_lend_inv, fa_lend_int), so that what was
// billed is no open item any more and the contract's documents find it.

#include "accountingtray.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// The live items of a temporary head in the order the writers write them, each with its
// lend (0 for a line of no lend) and the lend's item (0 for the rental line).
QList<QJsonObject> rvTempRows(Database &db, qint64 headId)
{
    return select(db,
                  QStringLiteral("select t.temptype_id, coalesce(l.lend_id, 0) lend_id, coalesce(t.witemdivide, 0) "
                                 "lend_item_id from move_temp_item t left join fa_lend l on l.lend_id = t.tender where "
                                 "t.temp_head_id = :h and t.deleted is null order by t.item_no, t.temp_id"),
                  {{"h", headId}});
}

// The written lines follow the temporary items one by one (the writers keep their order):
// each line of a lend's row is linked to that lend and its item.
void rvLink(Database &db, const QList<QJsonObject> &rows, const QString &writtenIds, const QString &insert)
{
    const QList<QJsonObject> written = select(db, writtenIds);
    for (int i = 0; i < rows.size() && i < written.size(); ++i) {
        const QJsonObject &row = rows.at(i);
        if (integer(row.value(QStringLiteral("temptype_id"))) != 7 || integer(row.value(QStringLiteral("lend_id"))) <= 0)
            continue;
        const qint64 item = integer(row.value(QStringLiteral("lend_item_id")));
        const QJsonValue lend = row.value(QStringLiteral("lend_id")), lendItem = item > 0 ? QJsonValue(item) : QJsonValue(),
                         line = written.at(i).value(QStringLiteral("id"));
        if (insert.contains(QLatin1String(":no")))
            execute(db, insert, {{"l", lend}, {"li", lendItem}, {"w", line}, {"no", i + 1}});
        else
            execute(db, insert, {{"l", lend}, {"li", lendItem}, {"w", line}});
    }
}

QJsonValue rvWrite(Database &db, RpcContext &ctx, const QJsonArray &p, const RpcHandler &invoiceWriter)
{
    const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
    const qint64 headId = integer(doc.value(QStringLiteral("pid")));
    const QJsonObject head = firstRow(
        db,
        QStringLiteral("select p.internal_voucher_type_id from move_temp_head h left join prefix p on p.prefix_value "
                       "= h.prefix where h.temp_id = :h"),
        {{"h", headId}});
    const QList<QJsonObject> rows = rvTempRows(db, headId);
    if (!isSet(head.value(QStringLiteral("internal_voucher_type_id")))) {
        const QJsonValue reply = invoiceWriter(ctx, p);
        const qint64 invoice = integer(reply.toObject().value(QStringLiteral("INVID")));
        const bool proforma = !text(doc.value(QStringLiteral("pproforma"))).isEmpty();
        if (invoice > 0 && !proforma)
            rvLink(db, rows,
                   QStringLiteral("select invitem_id id from inv_item where inv_id = %1 order by invitem_id").arg(invoice),
                   QStringLiteral("insert into fa_lend_inv (lend_id, lend_item_id, inv_item_id, item_no) values (:l, "
                                  ":li, :w, :no)"));
        // Staged again now that its lines are known as the lends' rentals, to wait under that title.
        if (invoice > 0 && !proforma)
            PlaceInvoiceOnTray(db, invoice);
        return reply;
    }
    // An internal voucher is never a pro-forma.
    ProcedureCall call;
    call.name = QStringLiteral("WRITE_STOREMOVE");
    call.userId = ctx.session.userId;
    for (auto it = doc.constBegin(); it != doc.constEnd(); ++it)
        call.params.append({it.key(), QString(), QStringLiteral("IN"), it.value()});
    qint64 voucher = 0;
    inSavepoint(db, QStringLiteral("fa_int_voucher"), [&] {
        voucher = integer(writeStoreMoveDraft(db, call).value(QStringLiteral("intvouid")));
        rvLink(db, rows,
               QStringLiteral("select item_id id from internal_voucher_item where voucher_id = %1 order by item_id")
                   .arg(voucher),
               QStringLiteral("insert into fa_lend_int (lend_id, lend_item_id, intvoucher_item_id) values (:l, :li, "
                              ":w)"));
    });
    return QJsonObject{{QStringLiteral("INVID"), 0}, {QStringLiteral("VOUID"), 0}, {QStringLiteral("INTVOUID"), voucher}};
}

void setupRentalVouchers(AppServer &server)
{
    Database &db = server.database();
    server.wrapMethod(QStringLiteral("invoice_document.write_buyer_invoice"), [&db](RpcHandler before) {
        return [&db, before](RpcContext &ctx, const QJsonArray &p) { return rvWrite(db, ctx, p, before); };
    });
}

} // namespace

// Set up after the invoicing, whose writer it wraps.
const AreaRegistration rentalVouchersArea("rentalvouchers", &setupRentalVouchers);

} // namespace qiro::server
