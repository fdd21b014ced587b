#include "documentsight.h"

#include "arearows.h"
#include "servererror.h"

namespace qiro::server {

namespace {

struct Sight
{
    const char *table;
    const char *key;
    QStringList rights;
};

Sight sightOf(PrintedDocument kind)
{
    switch (kind) {
    case PrintedDocument::Invoice:
        // The invoice's window opens for its viewers and its editors.
        return {"invoice", "inv_id", {QStringLiteral("inv_info"), QStringLiteral("inv_edit")}};
    case PrintedDocument::StockVoucher:
        // The voucher list, and the windows that write a voucher and print it at once: the
        // stock moves and receipts (each under its move type's right), the cancellation, the
        // tyre hotel, the repair order's parts issue and the invoices and credit notes, which
        // print their stock issue voucher after themselves.
        return {"voucher",
                "voucher_id",
                {QStringLiteral("voucher_view"), QStringLiteral("voucher_edit"), QStringLiteral("voucher_storno"),
                 QStringLiteral("inv_info"), QStringLiteral("inv_edit"), QStringLiteral("inv_storno"),
                 QStringLiteral("MOVETYPE_besz"), QStringLiteral("MOVETYPE_bizvetel"), QStringLiteral("MOVETYPE_bizadas"),
                 QStringLiteral("MOVETYPE_biz_besz"), QStringLiteral("MOVETYPE_Tarol_atv"),
                 QStringLiteral("W-MOVETYPE_Tarol_atv"), QStringLiteral("MOVETYPE_raktkoz"), QStringLiteral("MOVETYPE_Kiad"),
                 QStringLiteral("MOVETYPE_bev"), QStringLiteral("MOVETYPE_sitemove_out"),
                 QStringLiteral("MOVETYPE_sitemove_in"), QStringLiteral("workform_edit")}};
    case PrintedDocument::InternalVoucher:
        return {"internal_voucher_head",
                "voucher_id",
                {QStringLiteral("intv_info"), QStringLiteral("intv_edit"), QStringLiteral("intv_storno"),
                 QStringLiteral("workform_edit")}};
    case PrintedDocument::Shipment:
        // The delivery note's window, opened from the invoices and the vouchers.
        return {"shipment_head",
                "shipment_id",
                {QStringLiteral("inv_info"), QStringLiteral("inv_edit"), QStringLiteral("voucher_view"),
                 QStringLiteral("voucher_edit")}};
    case PrintedDocument::BuyerOrder:
        // The customer orders, and the repair order's part orders.
        return {"buyer_order_head",
                "buyer_order_head_id",
                {QStringLiteral("customer_order_view"), QStringLiteral("customer_order_edit"),
                 QStringLiteral("workform_edit")}};
    case PrintedDocument::SupplierOrder:
        return {"supplier_order_head",
                "supplier_order_head_id",
                {QStringLiteral("supplier_order_view"), QStringLiteral("supplier_order_edit")}};
    case PrintedDocument::Tender:
        return {"tender_head", "ten_id", {QStringLiteral("tender_view"), QStringLiteral("tender_edit")}};
    case PrintedDocument::SupplierTender:
        return {"sup_tender_head",
                "sup_tender_head_id",
                {QStringLiteral("sup_tender_view"), QStringLiteral("sup_tender_edit")}};
    case PrintedDocument::Reminder:
        // The reminders are made and printed from the customer and supplier accounts.
        return {"ert_fej",
                "id",
                {QStringLiteral("account_mod_customer"), QStringLiteral("account_mod_supplier"),
                 QStringLiteral("account_query_customer"), QStringLiteral("account_query_supplier")}};
    case PrintedDocument::CompensationLetter:
        return {"comp_letter_head",
                "comp_letter_head_id",
                {QStringLiteral("comp_letter_view"), QStringLiteral("comp_letter_edit")}};
    case PrintedDocument::RepairOrder:
        return {"workform", "wkf_id", {QStringLiteral("workform_view"), QStringLiteral("workform_edit")}};
    }
    return {};
}

} // namespace

QStringList documentReaderRights(PrintedDocument kind)
{
    return sightOf(kind).rights;
}

CallDoor printedDocumentDoor(PrintedDocument kind, const char *what)
{
    CallDoor door = byData(what);
    door.why += QStringLiteral(": only for a holder of a right of the windows that show the document, who works "
                               "at its site");
    door.need = {documentReaderRights(kind)};
    return door;
}

void requireMaySeeDocument(Database &db, qint64 userId, PrintedDocument kind, const QJsonValue &id)
{
    const Sight s = sightOf(kind);
    requireOneRight(db, userId, s.rights);
    // The table and key are this file's own names, never a value from outside.
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select site_id from %1 where %2 = :k")
                                         .arg(QLatin1String(s.table), QLatin1String(s.key)),
                                     {{"k", id}});
    // A print counted ahead for a document not written yet would make its first print a copy.
    if (row.isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20001: Nincs ilyen bizonylat (%1): a nyomtatás nem számolható")
                .arg(id.isNull() || id.isUndefined() ? QStringLiteral("-") : text(id)),
            -20001);
    const QJsonValue site = row.value(QStringLiteral("site_id"));
    if (!site.isNull() && !site.isUndefined())
        requireSite(db, userId, integer(site));
}

} // namespace qiro::server
