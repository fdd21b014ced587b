// The stand-in's supplier invoice: the head and items the supplier invoice window reads
// from its temporary voucher, the partner's purchase defaults, the deletion of a line,
// and the finalising call that turns the temporary voucher into a stored incoming
// invoice with the stock receipt of its article lines and, for a receipt paid at a cash
// desk, its cash document (see server/schema/parts/c56_supplier_invoice.sql for the model).

#include "accountingtray.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "cashdeskposting.h"
#include "compatfunctions.h"
#include "database.h"
#include "drafts.h"
#include "invoicechanges.h"
#include "invoicechecks.h"
#include "invoicewriter.h"
#include "servererror.h"
#include "stockposting.h"
#include "supplierorderstate.h"

#include "base/decimal.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include <sqlite3.h>

namespace qiro::server {

namespace {

using qiro::Decimal;

QJsonObject siArg(const QJsonArray &p)
{
    return p.isEmpty() ? QJsonObject() : p.at(0).toObject();
}

Decimal siDec(const QJsonValue &v)
{
    if (v.isString())
        return Decimal::FromString(v.toString());
    return Decimal::FromDouble(v.toDouble());
}

using SiBinds = QList<QPair<const char *, QJsonValue>>;

QJsonArray siBindArray(const SiBinds &binds)
{
    QJsonArray out;
    for (const auto &[name, value] : binds)
        out.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)}, {QStringLiteral("value"), value}});
    return out;
}

[[noreturn]] void siRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// The site of a prefix (its own site, else the first it is shared with).
void siPrefixSite(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "select coalesce(p.site_id, (select min(s.site_id) from prefix_site s where s.prefix_id = p.prefix_id)) "
                 "from prefix p where p.prefix_value = ?1",
                 {argText(v[0])});
}

// pkg_comp_letter.get_comp_letter_docnum(invoice guid): the number of the live
// compensation letter that settled the invoice, null when none did.
void siCompLetterDocnum(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "select max(l.docnum) from comp_letter l join comp_letter_item i on i.comp_letter_id = "
                 "l.comp_letter_id where i.inv_guid = ?1 and l.deleted is null",
                 {argText(v[0])});
}

// What of a supplier-order line still waits for goods (its ordered less its completed
// quantity); 0 for an unknown line.
void siCompleteSupplierOrder(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "select coalesce((select nvl(ordered_quantity, 0) - nvl(complete_quantity, 0) from supplier_order "
                 "where supplier_order_id = ?1), 0)",
                 {argText(v[0])});
}

// The buyer orders of the site that wait for the part and that a receipt would serve.
QJsonObject siBuyerOrdersToReserve(Database &db, const QJsonObject &doc)
{
    return db.executeQuery(
        QStringLiteral("select a.art_number, c.cus_name, h.cus_ord_num order_number, b.ordered_quantity ordered_q, "
                       "b.reserved_quantity reserved_q, (select min(s.location) from store s where s.art_id = b.art_id "
                       "and s.stock_id = :stock) location from buyer_order b join article a on a.art_id = b.art_id "
                       "left join buyer_order_head h on h.buyer_order_head_id = b.buyer_order_head_id left join "
                       "customer c on c.cus_id = nvl(b.cus_id, h.cus_id) where b.art_id = :art and nvl(b.site_id, "
                       ":site) = :site and nvl(b.order_state_id, 10) < 80 and b.ordered_quantity > "
                       "b.reserved_quantity order by b.buyer_order_id"),
        bindList({{"art", integer(memberOf(doc, QStringLiteral("pART_ID")))},
                  {"site", integer(memberOf(doc, QStringLiteral("site_id")))},
                  {"stock", integer(memberOf(doc, QStringLiteral("stock_id")))}}));
}

// A stored invoice's gross is that of its lines, as it was stated: the deposits it deducts
// (negative lines) are added back to its payable.
QJsonObject siReadHead(Database &db, qint64 headId)
{
    return db.executeQuery(
        QStringLiteral(
            "select h.temp_head_id, nvl(h.pexport, 1) export_type, h.prefix prefix_id, h.prefix_serial, "
            "h.prefix_year, h.site_id, p.is_receipt, nvl(p.movetype_id, 1) movetype_id, p.inv_type_id, "
            "c.cus_code, c.cus_name, c.cus_address, c.cus_city cuscity, c.cus_tel cus_telno, c.ksh_ico, "
            "c.person_number, c.vip, c.cus_postcode, c.cus_cessnum, u.displayname cus_link_name, "
            "h.preloaded_invoice_indicator, i.external_invoice_indicator, NULL customer_name, "
            "NULL customer_tax_number, h.customer, c.cus_guid, h.paytype_id, h.cre_date, h.perform_date, "
            "h.vat_date, h.deadline, h.ten_time record_create_date, k.iso_code, h.supply_voucher, h.memo, "
            "h.memo2, h.order_no, nvl(h.invoice_id, 0) invoiceid, i.gross_value - nvl((select sum(nvl(d.curr_netto, 0) "
            "+ nvl(d.curr_vat, 0)) from inv_item d where d.inv_id = i.inv_id and d.temptype_id = 20), 0) brutto, "
            "h.inv_brutto temp_brutto, "
            "nvl(h.currency_id, 1) currency_id, nvl(h.rate, 1) rate, nvl(i.inv_st_id, 0) inv_st_id, "
            "get_cus_name_by_id(h.agent_id) agent_name, h.agent_id, i.inv_guid, 0 free_deposit, "
            "nvl(i.paid_value, 0) paidvalue, "
            "(select filing_prefix from invoice o where o.inv_id = abs(h.original_id)) st_orig_inv_number, "
            "abs(nvl(h.original_id, 0)) st_orig_inv_id, h.cash_settlement, h.variable_symbol, i.inv_url, "
            "c.bank_accountno cus_bank_account, h.bank_account, h.payable_flag, h.payable_memo "
            "from move_temp_head h left join customer c on c.cus_id = h.customer "
            "left join country_code k on k.country_code_id = c.country_code_id "
            "left join prefix p on p.prefix_value = h.prefix left join users u on u.user_id = h.usr_id "
            "left join invoice i on i.inv_id = h.invoice_id where h.temp_head_id = :h"),
        bindList({{"h", headId}}));
}

// The lines of the voucher as the item grid shows them; one line when an item id is asked.
// Deducted deposits have a page of their own.
QJsonObject siReadItems(Database &db, qint64 headId, qint64 itemId)
{
    QString sql = QStringLiteral(
        "select i.temp_id, i.temp_head_id, i.temptype_id, i.item_no, i.art_id, a.art_number, i.description, "
        "i.quantity, u.code unitname, i.unit_id, i.price, i.curr_price, "
        "case when nvl(i.price, 0) = 0 then 0 else round((nvl(a.list_price, 0) - i.price) / i.price * 100, 2) end "
        "akt_margin, i.value, i.curr_netto, i.tax_id, i.tax_rate, i.curr_vat, "
        "nvl(i.curr_netto, 0) + nvl(i.curr_vat, 0) curr_brutto, nvl(i.value, 0) + nvl(i.tax_value, 0) brutto, "
        "b.description bookingname, i.arv_id bookid, NULL vou_number, "
        "case when i.to_type = 1 then s.name || ' ' || nvl(i.locator1, '') end placename, s.name stockname, "
        "i.serial_number, (select c.name from costcover c where c.costcover_id = i.costcoverid) costcover, "
        "i.costcoverid, i.order_no, NULL vin_number, i.tax_value, "
        "(select filing_prefix from invoice o where o.inv_id = abs(i.original_inv_id)) original_inv_number, "
        "NULL import_status, NULL flag, i.to_type, i.to_id, i.store_move, i.locator1 locator_to, b.termtype, "
        "(select nvl(sum(t.value), 0) from terms_temp t where t.temp_id = i.temp_id) terms, i.sup_order, 0 sq, "
        "h.site_id, (select nvl(sum(d.value), 0) from receitem_divide_temp d where d.temp_id = i.temp_id) "
        "item_divide, i.original_inv_id, a.groupped_barcode, "
        "NULL stored, i.original_id, i.not_prev_invoice, NULL tax_analitika, i.change_part_item, "
        "g.changepart is_artgroup_changepart, g.need_inv_partnumber, (select min(p.part_number) from "
        "art_inv_partnumbers p where p.art_id = i.art_id) inv_part_number, i.projectguid, "
        "i.may_return_vat, i.vhc_factory_inv_indicator, i.memo, i.wkfitem billing_data_id, i.rate, i.ksh_id, "
        "i.item_date, i.shipment_note_num, i.supplier_invoice_number, i.from_id1 item_site_id, "
        "i.to_id1 item_brand_id, i.agent_id, i.variable_symbol "
        "from move_temp_item i join move_temp_head h on h.temp_head_id = i.temp_head_id "
        "left join article a on a.art_id = i.art_id left join artgroup g on g.artgroup_id = a.artgroup_id "
        "left join art_unit u on u.unit_id = i.unit_id "
        "left join stock s on s.stock_id = i.to_id and i.to_type = 1 "
        "left join inv_booking_codes b on b.book_id = i.arv_id "
        "where i.temp_head_id = :h and i.deleted is null and i.temptype_id <> 20");
    SiBinds binds{{"h", headId}};
    if (itemId > 0) {
        sql += QStringLiteral(" and i.temp_id = :i");
        binds.append({"i", itemId});
    }
    return db.executeQuery(sql + QStringLiteral(" order by i.item_no, i.temp_id"), siBindArray(binds));
}

// A cost line's booking title and VAT code (each when given) copied onto the voucher's cost
// lines between two item numbers; a new VAT code brings its rate and the VAT it gives, at
// the voucher currency's decimals and the home currency's.
QJsonObject siCopyBookVat(Database &db, const QJsonObject &a)
{
    const SiBinds range{{"h", integer(a.value(QStringLiteral("pinv_id")))},
                        {"f", integer(a.value(QStringLiteral("pfrom_item_number")))},
                        {"t", integer(a.value(QStringLiteral("pto_item_number")))}};
    const QString lines = QStringLiteral(" where temp_head_id = :h and temptype_id = 7 and deleted is null and item_no "
                                         "between :f and :t");
    if (const qint64 book = integer(a.value(QStringLiteral("pbook_id"))); book > 0) {
        SiBinds binds = range;
        binds.append({"b", book});
        db.executeSql(QStringLiteral("update move_temp_item set arv_id = :b") + lines, siBindArray(binds));
    }
    if (const qint64 tax = integer(a.value(QStringLiteral("ptax_id"))); tax > 0) {
        SiBinds binds = range;
        binds.append({"x", tax});
        db.executeSql(
            QStringLiteral("update move_temp_item set tax_id = :x, tax_rate = (select tax_value from taxcode where "
                           "tax_id = :x), curr_vat = round(nvl(curr_netto, 0) * (select tax_value from taxcode where "
                           "tax_id = :x) / 100, (select c.dec from currency c join move_temp_head m on m.currency_id "
                           "= c.currency_id where m.temp_head_id = :h)), tax_value = round(nvl(value, 0) * (select "
                           "tax_value from taxcode where tax_id = :x) / 100, (select dec from currency where "
                           "currency_id = 1))") +
                lines,
            siBindArray(binds));
    }
    return QJsonObject();
}

// A line of the voucher deleted, and with it the lines that refer to it as their change
// part. A line taken over from a stored invoice line gives that line back.
QJsonObject siDeleteItem(Database &db, const ProcedureCall &call)
{
    const qint64 item = integer(call.value("pid"));
    if (firstRow(db, QStringLiteral("select temp_id from move_temp_item where temp_id = :i"), {{"i", item}}).isEmpty())
        siRefuse(-20900, QStringLiteral("A tétel nem található {%1}").arg(item));
    execute(db, QStringLiteral("delete from move_temp_item where temp_id = :i"), {{"i", item}});
    return QJsonObject();
}

// The chosen supplier-order lines as receipt lines of the voucher: what each still waits
// for, at its order price in the voucher's currency, into the store given, linked to its
// order line. The ids come as whole numbers separated by commas; anything else is refused.
QJsonObject siReadSupplierOrderItems(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead"));
    QList<qint64> ids;
    for (const QString &part : text(call.value("pstore_id_s")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok)
            siRefuse(-20900, QStringLiteral("Hibás rendeléstétel azonosító: %1").arg(part.left(20)));
        ids << id;
    }
    const qint64 stock = integer(call.value("pstock"));
    const int homeDecimals = int(integer(call.value("pdec")));
    const int decimals = int(integer(call.value("pcdec")));
    Decimal rate = siDec(call.value("pRATE"));
    if (rate.IsZero())
        rate = Decimal(1);
    const bool import = !text(call.value("pimport")).isEmpty();
    qint64 itemNo = lastTempItemNo(db, head);
    for (const qint64 id : std::as_const(ids)) {
        const QJsonObject line = firstRow(
            db,
            QStringLiteral("select b.supplier_order_id, b.art_id, a.art_name, nvl(b.ordered_quantity, 0) - "
                           "nvl(b.complete_quantity, 0) q, nvl(b.order_price, 0) price, nvl(a.tax_id, 1) tax_id, "
                           "t.tax_value rate, nvl(b.unit_id, a.art_unit_id) unit_id, (select min(s.location) from "
                           "store s where s.art_id = b.art_id and s.stock_id = :stock) location from supplier_order "
                           "b join article a on a.art_id = b.art_id left join taxcode t on t.tax_id = nvl(a.tax_id, 1) "
                           "where b.supplier_order_id = :id"),
            {{"id", id}, {"stock", stock}});
        const Decimal quantity = siDec(line.value(QStringLiteral("q")));
        if (line.isEmpty() || !(quantity > Decimal()))
            continue;
        const Decimal price = siDec(line.value(QStringLiteral("price")));
        const Decimal taxRate = import ? Decimal() : siDec(line.value(QStringLiteral("rate")));
        const Decimal net = (quantity * price).Rounded(decimals);
        const Decimal vat = (net * taxRate / Decimal(100)).Rounded(decimals);
        execute(db,
                QStringLiteral(
                    "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, description, "
                    "quantity, q_multiplayer, price, value, curr_price, curr_netto, curr_vat, tax_id, tax_rate, "
                    "tax_value, sup_order, to_type, to_id, locator1, unit_id, rate) values (:id, :h, 1, :no, :art, "
                    ":name, :q, 1, :hp, :hn, :p, :n, :v, :tax, :rate, :hv, :so, :tt, :ti, :loc, :unit, :r)"),
                {{"id", nextKey(db, "move_temp_item", "temp_id")},
                 {"h", head},
                 {"no", ++itemNo},
                 {"art", line.value(QStringLiteral("art_id"))},
                 {"name", line.value(QStringLiteral("art_name"))},
                 {"q", quantity.ToDouble()},
                 {"hp", (price * rate).ToDouble()},
                 {"hn", (net * rate).Rounded(homeDecimals).ToDouble()},
                 {"p", price.ToDouble()},
                 {"n", net.ToDouble()},
                 {"v", vat.ToDouble()},
                 {"tax", line.value(QStringLiteral("tax_id"))},
                 {"rate", taxRate.ToDouble()},
                 {"hv", (vat * rate).Rounded(homeDecimals).ToDouble()},
                 {"so", id},
                 {"tt", stock > 0 ? QJsonValue(1) : QJsonValue()},
                 {"ti", stock > 0 ? QJsonValue(stock) : QJsonValue()},
                 {"loc", line.value(QStringLiteral("location"))},
                 {"unit", line.value(QStringLiteral("unit_id"))},
                 {"r", rate.ToDouble()}});
    }
    return QJsonObject{{QStringLiteral("INVENTORY_BUSY"), QString()}};
}

// The VAT of one VAT code of a voucher set to the amounts given: the difference goes onto
// the code's last line (its rounding line, when it has one).
QJsonObject siSetTaxValue(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead_id"));
    const qint64 tax = integer(call.value("ptax_id"));
    const QJsonObject sums = firstRow(
        db,
        QStringLiteral("select sum(curr_vat) cv, sum(tax_value) v, max(temp_id) last from move_temp_item where "
                       "temp_head_id = :h and tax_id = :t and deleted is null and temptype_id not in (8, 20)"),
        {{"h", head}, {"t", tax}});
    qint64 line = integer(call.value("pitem_id"));
    if (line <= 0)
        line = integer(sums.value(QStringLiteral("last")));
    if (line <= 0)
        siRefuse(-20900, QStringLiteral("Nincs tétel ezzel az ÁFA kóddal {%1}").arg(tax));
    const Decimal currDiff = siDec(call.value("pcurrtax_value")) - siDec(sums.value(QStringLiteral("cv")));
    const Decimal homeDiff = siDec(call.value("ptax_value")) - siDec(sums.value(QStringLiteral("v")));
    execute(db,
            QStringLiteral("update move_temp_item set curr_vat = nvl(curr_vat, 0) + :cd, tax_value = nvl(tax_value, 0) + "
                           ":hd where temp_id = :i"),
            {{"cd", currDiff.ToDouble()}, {"hd", homeDiff.ToDouble()}, {"i", line}});
    return QJsonObject();
}

// Each VAT code's VAT rounded once over the voucher (net total times the rate), the
// difference to the lines' VAT put onto the code's last line.
QJsonObject siAutoTaxValue(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("phead_id"));
    const int decimals = int(integer(call.value("pdecimal_no")));
    for (const QJsonObject &code :
         select(db,
                QStringLiteral("select i.tax_id, t.tax_value rate, sum(i.curr_netto) cn, sum(i.curr_vat) cv, "
                               "max(i.temp_id) last from move_temp_item i join taxcode t on t.tax_id = i.tax_id where "
                               "i.temp_head_id = :h and i.deleted is null and i.temptype_id not in (8, 20) group by "
                               "i.tax_id, t.tax_value"),
                {{"h", head}})) {
        const Decimal wanted =
            (siDec(code.value(QStringLiteral("cn"))) * siDec(code.value(QStringLiteral("rate"))) / Decimal(100))
                .Rounded(decimals);
        const Decimal diff = wanted - siDec(code.value(QStringLiteral("cv")));
        if (!diff.IsZero())
            execute(db, QStringLiteral("update move_temp_item set curr_vat = nvl(curr_vat, 0) + :d where temp_id = :i"),
                    {{"d", diff.ToDouble()}, {"i", code.value(QStringLiteral("last"))}});
    }
    return QJsonObject();
}

// The import type of a purchase voucher put on its lines: an import carries no VAT (the
// lines take the import VAT code), a domestic purchase takes back its parts' VAT codes.
QJsonObject siImportTax(Database &db, const ProcedureCall &call)
{
    const qint64 head = integer(call.value("ptmp"));
    const int homeDecimals = int(integer(call.value("pdec")));
    if (!text(call.value("export")).isEmpty()) {
        const QJsonObject tax = firstRow(db, QStringLiteral("select tax_id from taxcode where code = 'EUK' and "
                                                           "deleted is null"));
        if (tax.isEmpty())
            siRefuse(-20001, QStringLiteral("Nincs import ÁFA kód"));
        execute(db,
                QStringLiteral("update move_temp_item set tax_id = :t, tax_rate = 0, tax_value = 0, curr_vat = 0 where "
                               "temp_head_id = :h and temptype_id not in (8, 20)"),
                {{"t", tax.value(QStringLiteral("tax_id"))}, {"h", head}});
        return QJsonObject();
    }
    const QJsonObject voucher = firstRow(
        db, QStringLiteral("select nvl(c.dec, 2) dec from move_temp_head h left join currency c on c.currency_id = "
                           "h.currency_id where h.temp_head_id = :h"),
        {{"h", head}});
    const int decimals = int(integer(voucher.value(QStringLiteral("dec"))));
    for (const QJsonObject &item :
         select(db,
                QStringLiteral("select i.temp_id, i.value, i.curr_netto, t.tax_id, t.tax_value from move_temp_item i "
                               "join article a on a.art_id = i.art_id join taxcode t on t.tax_id = nvl(a.tax_id, 1) "
                               "where i.temp_head_id = :h and i.temptype_id = 1"),
                {{"h", head}})) {
        const Decimal rate = siDec(item.value(QStringLiteral("tax_value")));
        execute(db,
                QStringLiteral("update move_temp_item set tax_id = :t, tax_rate = :r, tax_value = :v, curr_vat = :cv "
                               "where temp_id = :i"),
                {{"t", item.value(QStringLiteral("tax_id"))},
                 {"r", rate.ToDouble()},
                 {"v", (siDec(item.value(QStringLiteral("value"))) * rate / Decimal(100)).Rounded(homeDecimals).ToDouble()},
                 {"cv", (siDec(item.value(QStringLiteral("curr_netto"))) * rate / Decimal(100)).Rounded(decimals).ToDouble()},
                 {"i", item.value(QStringLiteral("temp_id"))}});
    }
    return QJsonObject();
}

// What a stored supplier invoice shows of itself after it was written: its cash document,
// its own number and that of its stock voucher.
QJsonObject siWrittenData(Database &db, const QJsonObject &doc)
{
    return db.executeQuery(
        QStringLiteral("select case when i.cash_doc_guid is null then null else 'PT-' || i.cash_doc_guid end cash_doc, "
                       "prefix_str(i.prefix, i.inv_year, i.inv_serial) prefix, (select prefix_str(v.voucher_prefix, "
                       "v.voucher_year, v.voucher_serial) from voucher v where v.voucher_id = :v) v_prefix from "
                       "invoice i where i.inv_id = :i"),
        bindList({{"i", integer(doc.value(QStringLiteral("akt_vhead")))},
                  {"v", integer(doc.value(QStringLiteral("vouid")))}}));
}

QJsonObject siPartnerData(Database &db, qint64 partnerId)
{
    return db.executeQuery(
        QStringLiteral("select c.cus_id, c.cus_guid, c.cus_cessnum, k.iso_code, c.def_paytype_id, c.def_deadline, "
                       "c.deadline_default, (select t.def_deadline from paytype t where t.paytype_id = "
                       "c.def_paytype_id) pdeadline, c.bank_accountno, c.def_currency def_curr, "
                       "c.default_export_type from customer c left join country_code k on k.country_code_id = "
                       "c.country_code_id where c.cus_id = :c"),
        bindList({{"c", partnerId}}));
}

// The deposits a supplier draft deducts (lines of type 20 naming their deposit invoice):
// each a received deposit invoice of the supplier, neither cancelled nor a credit note, of
// which the draft's lines together take no more than is still free (what the invoice the
// draft replaces deducted of it counting as free again).
void siRequireOwnDeposits(Database &db, const QList<QJsonObject> &items, qint64 supplier, qint64 replaced,
                          int decimals)
{
    QHash<qint64, Decimal> taken;
    for (const QJsonObject &item : items) {
        if (integer(item.value(QStringLiteral("temptype_id"))) != 20)
            continue;
        qint64 deposit = integer(item.value(QStringLiteral("deposit_id")));
        if (deposit <= 0)
            deposit = integer(item.value(QStringLiteral("original_inv_id")));
        const qint64 no = integer(item.value(QStringLiteral("item_no")));
        const QJsonObject inv = firstRow(
            db,
            QStringLiteral("select filing_prefix, cus_id, in_out, inv_st_id, inv_std_id, proforma, free_deposit(inv_id) "
                           "free, (select nvl(sum(-(nvl(o.curr_netto, 0) + nvl(o.curr_vat, 0))), 0) from inv_item o "
                           "where o.inv_id = :r and o.temptype_id = 20 and o.original_inv_id = i.inv_id) again from "
                           "invoice i where inv_id = :d"),
            {{"d", deposit}, {"r", replaced}});
        if (inv.isEmpty() || text(inv.value(QStringLiteral("in_out"))) != QLatin1String("1") ||
            isSet(inv.value(QStringLiteral("proforma"))) || isSet(inv.value(QStringLiteral("inv_std_id"))))
            siRefuse(-20107, QStringLiteral("A(z) %1. tétel nem szállítói előleg számlát von le {%2}").arg(no).arg(deposit));
        const QString number = text(inv.value(QStringLiteral("filing_prefix")));
        if (integer(inv.value(QStringLiteral("cus_id"))) != supplier)
            siRefuse(-20107, QStringLiteral("A(z) %1. tétel más szállító előleg számláját vonja le: %2").arg(no).arg(number));
        if (isSet(inv.value(QStringLiteral("inv_st_id"))))
            siRefuse(-20107, QStringLiteral("A(z) %1. tétel sztornózott előleg számlát von le: %2").arg(no).arg(number));
        taken[deposit] += siDec(item.value(QStringLiteral("curr_netto"))).Abs() +
                          siDec(item.value(QStringLiteral("curr_vat"))).Abs();
        const Decimal free = (siDec(inv.value(QStringLiteral("free"))) + siDec(inv.value(QStringLiteral("again"))))
                                 .Rounded(decimals);
        if (free < taken.value(deposit).Rounded(decimals))
            siRefuse(-20107, QStringLiteral("A levont előleg (%1) több, mint a(z) %2 előleg számlán szabad (%3)")
                                 .arg(taken.value(deposit).ToString(), number, free.ToString()));
    }
}

// The voucher turned into the stored invoice: the head with the sums of its lines, the
// lines, the stock receipt of the article lines into their stores, a cash document for a
// receipt paid at a cash desk. All or nothing.
QJsonObject siWriteSupplierInvoice(Database &db, const QJsonObject &doc, const ProcedureCall &call)
{
    const qint64 headId = integer(doc.value(QStringLiteral("pid")));
    const bool deleteTemp =
        text(doc.value(QStringLiteral("delete_temp"))).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    db.exec(QStringLiteral("SAVEPOINT sup_inv_write"));
    try {
        const QJsonObject head = firstRow(db, QStringLiteral("select * from move_temp_head where temp_head_id = :h"),
                                          {{"h", headId}});
        if (head.isEmpty())
            siRefuse(-20900, QStringLiteral("A bizonylat ideiglenes feje nem található {%1}").arg(headId));
        // The draft is the caller's own working rows, as every writer of a draft asks.
        requireOwnDraft(db, headId);
        const qint64 customer = integer(head.value(QStringLiteral("customer")));
        if (customer <= 0)
            siRefuse(-20011, QStringLiteral("A számlán nincs szállító {%1}").arg(headId));
        const QString prefixValue = text(head.value(QStringLiteral("prefix")));
        const QJsonObject prefix = firstRow(
            db,
            QStringLiteral("select prefix_id, prefix_value, inv_type_id, in_out, is_receipt, nvl(movetype_id, 1) "
                           "movetype_id, external_invoice from prefix where prefix_value = :p and deleted is null"),
            {{"p", prefixValue}});
        if (prefix.isEmpty())
            siRefuse(-20012, QStringLiteral("Ismeretlen bizonylat előtag {%1}").arg(prefixValue));
        // Whatever the draft names, the window writes received invoices of its own kinds.
        RequireSupplierInvoicePrefix(prefix, prefixValue);
        const QList<QJsonObject> items = select(
            db,
            QStringLiteral("select * from move_temp_item where temp_head_id = :h and deleted is null order by "
                           "item_no, temp_id"),
            {{"h", headId}});
        if (items.isEmpty())
            siRefuse(-20900, QStringLiteral("A bizonylatnak nincs tétele {%1}").arg(headId));
        // The stand-in's excise rule: a partner may be set to refuse excise goods.
        const qint64 excise = integer(
            firstRow(db, QStringLiteral("select excise_voucher from supplier_excise_answer where cus_id = :c"),
                     {{"c", customer}})
                .value(QStringLiteral("excise_voucher")));
        if (excise < 0) {
            db.exec(QStringLiteral("ROLLBACK TO sup_inv_write"));
            db.exec(QStringLiteral("RELEASE sup_inv_write"));
            return QJsonObject{{QStringLiteral("EXCISE_VOUCHER"), excise},
                               {QStringLiteral("INVID"), 0},
                               {QStringLiteral("VOUID"), 0},
                               {QStringLiteral("PTAR_FEJ_ID"), QString()}};
        }
        const qint64 userId = call.userId > 0 ? call.userId : integer(doc.value(QStringLiteral("puser")));
        const qint64 siteId = integer(head.value(QStringLiteral("site_id"))) > 0
                                  ? integer(head.value(QStringLiteral("site_id")))
                                  : integer(doc.value(QStringLiteral("psite")));
        QDate perform = voucherDay(head.value(QStringLiteral("perform_date")));
        if (!perform.isValid())
            perform = serverToday(db);
        const qint64 prefixId = integer(prefix.value(QStringLiteral("prefix_id")));
        const int homeDecimals = int(integer(doc.value(QStringLiteral("pdec"))));
        // What the head stores, new or written over: days that are days, the performance day
        // given, and a rate within the installation's band of the register's rate of the day.
        const QJsonObject days = checkedInvoiceHeadDays(
            QJsonObject{{QStringLiteral("create_date"), head.value(QStringLiteral("cre_date"))},
                        {QStringLiteral("perform_date"), head.value(QStringLiteral("perform_date"))},
                        {QStringLiteral("vat_date"), head.value(QStringLiteral("vat_date"))},
                        {QStringLiteral("deadline_date"), head.value(QStringLiteral("deadline"))}});
        const qint64 currency = integer(head.value(QStringLiteral("currency_id"))) > 0
                                    ? integer(head.value(QStringLiteral("currency_id")))
                                    : 1;
        const Decimal rate =
            checkedInvoiceRate(db, head.value(QStringLiteral("rate")), currency, perform.toString(Qt::ISODate));

        // The own number in the prefix's series; the supplier's number names the invoice
        // towards the partner (its uniqueness is checked against filing_prefix).
        const qint64 replaced = integer(head.value(QStringLiteral("invoice_id")));
        // The invoice is received at one of the user's sites; a stored one it replaces is a
        // supplier invoice of that site the books have not taken yet.
        requireInvoiceSite(db, userId, siteId);
        if (replaced > 0)
            RequireMayRewriteSupplierInvoice(
                db, userId, firstRow(db, QStringLiteral("select * from invoice where inv_id = :i"), {{"i", replaced}}),
                siteId);
        // An invoice dated into a closed period could never be booked, nor may a stored one
        // of a closed period change: the books' and the supplier invoices' closes hold for
        // its days, old and new.
        refuseClosedInvoiceDays(db, true, QJsonValue(perform.toString(Qt::ISODate)),
                                head.value(QStringLiteral("vat_date")));
        if (replaced > 0) {
            const QJsonObject stored =
                firstRow(db, QStringLiteral("select perform_date, vat_date from invoice where inv_id = :i"),
                         {{"i", replaced}});
            refuseClosedInvoiceDays(db, true, stored.value(QStringLiteral("perform_date")),
                                    stored.value(QStringLiteral("vat_date")));
        }
        // Every value line's amounts are numbers in their currency's decimals: a text, an
        // infinity or a fraction of the smallest unit would give an invoice of another sum.
        const int currencyPlaces = currencyDecimals(db, head.value(QStringLiteral("currency_id")));
        const int homePlaces = currencyDecimals(db, 1);
        for (const QJsonObject &item : items) {
            if (integer(item.value(QStringLiteral("temptype_id"))) == 8)
                continue;
            const qint64 no = integer(item.value(QStringLiteral("item_no")));
            const struct
            {
                const char *column, *what;
                int decimals;
                bool required;
            } amounts[] = {{"curr_netto", "nettó értéke", currencyPlaces, true},
                           {"curr_vat", "ÁFA értéke", currencyPlaces, false},
                           {"value", "forint nettó értéke", homePlaces, false},
                           {"tax_value", "forint ÁFA értéke", homePlaces, false}};
            for (const auto &a : amounts)
                checkedLineMoney(item.value(QLatin1String(a.column)),
                                 QStringLiteral("a(z) %1. tétel %2").arg(no).arg(QString::fromUtf8(a.what)),
                                 a.decimals, a.required);
        }
        qint64 invoiceId = replaced;
        // The numbered invoice's serial, which its stock receipt carries too.
        qint64 invoiceSerial = 0;
        Decimal net, vat, homeNet, homeVat;
        for (const QJsonObject &item : items) {
            const int type = int(integer(item.value(QStringLiteral("temptype_id"))));
            if (type == 8)
                continue;
            // Deducted deposits lessen the invoice whichever sign their line carries.
            const auto signedAmount = [&item, type](const char *name) {
                const Decimal a = siDec(item.value(QLatin1String(name)));
                return type == 20 ? -a.Abs() : a;
            };
            net += signedAmount("curr_netto");
            vat += signedAmount("curr_vat");
            homeNet += signedAmount("value");
            homeVat += signedAmount("tax_value");
        }
        homeNet = homeNet.Rounded(homeDecimals);
        homeVat = homeVat.Rounded(homeDecimals);
        // A negative invoice is the supplier's credit note of an invoice it names.
        const qint64 corrected = std::abs(integer(head.value(QStringLiteral("original_id"))));
        requireCreditNoteNamesItsInvoice(net + vat, corrected);
        if (corrected > 0 &&
            integer(firstRow(db, QStringLiteral("select cus_id from invoice where inv_id = :i"), {{"i", corrected}})
                        .value(QStringLiteral("cus_id"))) != customer)
            siRefuse(-20105, QStringLiteral("A jóváírt számla nem ennek a szállítónak a számlája {%1}").arg(corrected));
        // A deducted deposit is the supplier's own deposit invoice, of which the draft takes
        // no more than is still free.
        siRequireOwnDeposits(db, items, customer, replaced, currencyPlaces);
        // A receipt paid at a cash desk is a cash document of that desk: the cashier's right.
        if (isSet(prefix.value(QStringLiteral("is_receipt"))) && integer(head.value(QStringLiteral("cashier_id"))) > 0)
            RequireCashDeskEntry(db, userId, integer(head.value(QStringLiteral("cashier_id"))));
        const SiBinds headValues{
            {"type", prefix.value(QStringLiteral("inv_type_id"))},
            {"prefix", prefixValue},
            {"cus", customer},
            {"filing", head.value(QStringLiteral("supply_voucher"))},
            {"cre", days.value(QStringLiteral("create_date"))},
            {"perf", days.value(QStringLiteral("perform_date"))},
            {"vat", days.value(QStringLiteral("vat_date"))},
            {"dead", days.value(QStringLiteral("deadline_date"))},
            {"site", siteId},
            {"cur", head.value(QStringLiteral("currency_id"))},
            {"rate", rate.ToDouble()},
            {"gross", (net + vat).ToDouble()},
            {"cnet", net.ToDouble()},
            {"cvat", vat.ToDouble()},
            {"net", homeNet.ToDouble()},
            {"tax", homeVat.ToDouble()},
            {"ptype", head.value(QStringLiteral("paytype_id"))},
            {"exp", head.value(QStringLiteral("pexport"))},
            {"ord", head.value(QStringLiteral("order_no"))},
            {"memo1", head.value(QStringLiteral("memo"))},
            {"memo2", head.value(QStringLiteral("memo2"))},
            {"usr", userId},
            {"agent", head.value(QStringLiteral("agent_id"))},
            {"cash", head.value(QStringLiteral("cash_settlement"))},
            {"vs", head.value(QStringLiteral("variable_symbol"))},
            {"acc", head.value(QStringLiteral("bank_account"))},
            {"orig", integer(head.value(QStringLiteral("original_id"))) != 0
                         ? QJsonValue(std::abs(integer(head.value(QStringLiteral("original_id")))))
                         : QJsonValue()}};
        // The head's columns as the values above name them.
        static const std::pair<const char *, const char *> columnOf[] = {
            {"type", "inv_type_id"},     {"prefix", "prefix"},      {"cus", "cus_id"},
            {"filing", "filing_prefix"}, {"cre", "create_date"},    {"perf", "perform_date"},
            {"vat", "vat_date"},         {"dead", "deadline_date"}, {"site", "site_id"},
            {"cur", "currency_id"},      {"rate", "rate"},          {"gross", "gross_value"},
            {"cnet", "curr_netto"},      {"cvat", "curr_vat"},      {"net", "inv_value"},
            {"tax", "tax_value"},        {"ptype", "paytype_id"},   {"exp", "export_type"},
            {"ord", "order_no"},         {"memo1", "memo1"},        {"memo2", "memo2"},
            {"usr", "usr_id"},           {"agent", "agent_id"},     {"cash", "cash_settlement"},
            {"vs", "variable_symbol"},   {"acc", "bank_account"},   {"orig", "original_inv_id"}};
        QJsonObject columns;
        for (const auto &[name, value] : headValues)
            for (const auto &[bind, column] : columnOf)
                if (qstrcmp(name, bind) == 0)
                    columns.insert(QLatin1String(column), value.isUndefined() ? QJsonValue() : value);
        columns.insert(QStringLiteral("sup_inv_number"), columns.value(QStringLiteral("filing_prefix")));
        columns.insert(QStringLiteral("to_pay"), columns.value(QStringLiteral("gross_value")));
        // A receipt paid at a cash desk names the desk, which pays it below.
        if (isSet(prefix.value(QStringLiteral("is_receipt"))) && integer(head.value(QStringLiteral("cashier_id"))) > 0)
            columns.insert(QStringLiteral("cashier_id"), head.value(QStringLiteral("cashier_id")));
        if (replaced > 0) {
            // A stored invoice changed: its head and lines are replaced, its number stays.
            rewriteInvoiceHead(db, replaced, columns);
        } else {
            invoiceId = nextKey(db, "invoice", "inv_id");
            // An outside filing number is taken as typed, without a year; it is the
            // invoice's own.
            const bool external = !text(prefix.value(QStringLiteral("external_invoice"))).isEmpty() &&
                                  integer(head.value(QStringLiteral("prefix_serial"))) > 0;
            if (external &&
                !firstRow(db,
                          QStringLiteral("select inv_id from invoice where prefix = :p and inv_serial = :s and "
                                         "nvl(inv_year, 0) = 0"),
                          {{"p", prefixValue}, {"s", head.value(QStringLiteral("prefix_serial"))}})
                     .isEmpty())
                siRefuse(-20900, QStringLiteral("Az iktatási szám már létezik {%1 %2}")
                                     .arg(prefixValue)
                                     .arg(integer(head.value(QStringLiteral("prefix_serial")))));
            const qint64 serial = external ? integer(head.value(QStringLiteral("prefix_serial")))
                                           : takePrefixSerial(db, prefixId, perform.year());
            if (!external)
                invoiceSerial = serial;
            columns.insert(QStringLiteral("inv_id"), invoiceId);
            columns.insert(QStringLiteral("inv_guid"), QUuid::createUuid().toString(QUuid::WithoutBraces));
            columns.insert(QStringLiteral("in_out"), QStringLiteral("1"));
            columns.insert(
                QStringLiteral("record_create_date"),
                firstRow(db, QStringLiteral("select SYSDATE() d from dual")).value(QStringLiteral("d")));
            columns.insert(QStringLiteral("inv_year"), external ? 0 : perform.year());
            columns.insert(QStringLiteral("inv_serial"), serial);
            insertInvoiceHead(db, columns);
        }
        // The stock receipt: every article line into its store, from the supplier.
        StoreMoveVoucher receipt;
        receipt.prefix = prefixValue;
        receipt.prefixId = prefixId;
        receipt.movetype = int(integer(prefix.value(QStringLiteral("movetype_id"))));
        receipt.inOut = 1;
        receipt.date = perform;
        receipt.siteId = siteId;
        receipt.customerId = customer;
        receipt.userId = userId;
        receipt.memo = head.value(QStringLiteral("memo"));
        receipt.supplyVoucher = head.value(QStringLiteral("supply_voucher"));
        // One invoice, one number: its receipt is numbered as the invoice is, unless a voucher
        // of the prefix already holds that number (taken over from elsewhere).
        if (invoiceSerial > 0 &&
            firstRow(db,
                     QStringLiteral("select 1 x from voucher where voucher_prefix = :p and voucher_year = :y and "
                                    "voucher_serial = :s"),
                     {{"p", prefixValue}, {"y", perform.year()}, {"s", invoiceSerial}})
                .isEmpty())
            receipt.serial = invoiceSerial;
        for (const QJsonObject &item : items) {
            if (integer(item.value(QStringLiteral("temptype_id"))) != 1 || integer(item.value(QStringLiteral("art_id"))) <= 0 ||
                integer(item.value(QStringLiteral("store_move"))) > 0 || integer(item.value(QStringLiteral("to_type"))) <= 0)
                continue;
            StoreMoveLine line = storeMoveLineOf(item);
            line.fromType = 0;
            line.fromId = 0;
            line.certifiedPrice = item.value(QStringLiteral("price"));
            receipt.lines << line;
        }
        qint64 voucherId = 0;
        // The supplier-order lines the receipt served wait for that much less.
        QList<qint64> servedLines;
        for (const QJsonObject &item : items)
            if (integer(item.value(QStringLiteral("temptype_id"))) == 1 && integer(item.value(QStringLiteral("sup_order"))) > 0 &&
                replaced <= 0) {
                execute(db,
                        QStringLiteral("update supplier_order set complete_quantity = nvl(complete_quantity, 0) + :q "
                                       "where supplier_order_id = :o"),
                        {{"q", item.value(QStringLiteral("quantity"))}, {"o", item.value(QStringLiteral("sup_order"))}});
                servedLines << integer(item.value(QStringLiteral("sup_order")));
            }
        SettleSupplierOrderLines(db, servedLines);
        // Goods received earlier count as invoiced by as much as their lines take.
        for (const QJsonObject &item : items)
            if (integer(item.value(QStringLiteral("temptype_id"))) == 1 &&
                integer(item.value(QStringLiteral("store_move"))) > 0 && replaced <= 0)
                execute(db,
                        QStringLiteral("update storemove set certified_quantity = nvl(certified_quantity, 0) + :q "
                                       "where storemove_id = :m"),
                        {{"q", item.value(QStringLiteral("quantity"))}, {"m", item.value(QStringLiteral("store_move"))}});
        if (replaced <= 0 && !receipt.lines.isEmpty()) {
            voucherId = postStoreMoveVoucher(db, receipt);
            // The billing line a receipt line took in counts as received with its movement.
            execute(db,
                    QStringLiteral("update storemove set billing_data_id = (select coalesce(i.billing_data_id, "
                                   "i.wkfitem) from move_temp_item i where i.temp_id = storemove.temp_item_id) where "
                                   "voucher_id = :v and billing_data_id is null"),
                    {{"v", voucherId}});
            // A store row made by the receipt takes the line's locator.
            for (const QJsonObject &item : items)
                if (!text(item.value(QStringLiteral("locator1"))).trimmed().isEmpty() &&
                    integer(item.value(QStringLiteral("to_type"))) == 1)
                    execute(db,
                            QStringLiteral("update store set location = :l where art_id = :a and storetype_id = 1 and "
                                           "stock_id = :s and (location is null or location = '')"),
                            {{"l", item.value(QStringLiteral("locator1"))},
                             {"a", item.value(QStringLiteral("art_id"))},
                             {"s", item.value(QStringLiteral("to_id"))}});
            execute(db, QStringLiteral("update voucher set inv_id = :i where voucher_id = :v"),
                    {{"i", invoiceId}, {"v", voucherId}});
        }
        for (const QJsonObject &item : items) {
            const auto v = [&item](const char *name) { return item.value(QLatin1String(name)); };
            // A deducted deposit is stored as a negative line that names its deposit
            // invoice, which is what the deposit's free amount is reckoned from.
            const bool deposit = integer(v("temptype_id")) == 20;
            const auto amount = [&](const char *name) {
                return deposit ? QJsonValue((-siDec(v(name)).Abs()).ToDouble()) : v(name);
            };
            const QJsonValue move = voucherId > 0 ? firstRow(db,
                                                             QStringLiteral("select storemove_id from storemove where "
                                                                            "voucher_id = :v and temp_item_id = :t"),
                                                             {{"v", voucherId}, {"t", v("temp_id")}})
                                                        .value(QStringLiteral("storemove_id"))
                                                  : v("store_move");
            insertInvoiceLine(
                db, QJsonObject{{QStringLiteral("invitem_id"), nextKey(db, "inv_item", "invitem_id")},
                                {QStringLiteral("inv_id"), invoiceId},
                                {QStringLiteral("temptype_id"), v("temptype_id")},
                                {QStringLiteral("item_no"), v("item_no")},
                                {QStringLiteral("art_id"), v("art_id")},
                                {QStringLiteral("art_number"), invoiceLineArticleNumber(db, v("art_id"))},
                                {QStringLiteral("art_name"), v("description")},
                                {QStringLiteral("book_id"), v("arv_id")},
                                {QStringLiteral("memo"), v("memo")},
                                {QStringLiteral("quantity"), v("quantity")},
                                {QStringLiteral("unit_id"), v("unit_id")},
                                {QStringLiteral("price"), v("price")},
                                {QStringLiteral("curr_price"), v("curr_price")},
                                {QStringLiteral("netto"), amount("value")},
                                {QStringLiteral("tax_value"), amount("tax_value")},
                                {QStringLiteral("curr_netto"), amount("curr_netto")},
                                {QStringLiteral("curr_vat"), amount("curr_vat")},
                                {QStringLiteral("tax_id"), v("tax_id")},
                                {QStringLiteral("tax_rate"), v("tax_rate")},
                                {QStringLiteral("original_id"), v("original_id")},
                                {QStringLiteral("original_inv_id"), deposit && integer(v("deposit_id")) > 0
                                                                        ? v("deposit_id")
                                                                        : v("original_inv_id")},
                                {QStringLiteral("ksh_id"), v("ksh_id")},
                                {QStringLiteral("costcover_id"), v("costcoverid")},
                                {QStringLiteral("serial_number"), v("serial_number")},
                                {QStringLiteral("storemove_id"), move}});
        }
        PlaceInvoiceOnTray(db, invoiceId);
        // A receipt paid at a cash desk: a document of that desk pays the supplier (or takes
        // the money of a credited receipt back), moving the desk's balance and the partner's
        // cash turnover.
        QJsonValue cashDocument = QString();
        if (isSet(prefix.value(QStringLiteral("is_receipt"))) &&
            integer(head.value(QStringLiteral("cashier_id"))) > 0) {
            const QString posted = PostInvoiceAtCashDesk(
                db, integer(head.value(QStringLiteral("cashier_id"))), invoiceId, userId, true);
            if (!posted.isEmpty())
                cashDocument = posted;
        }
        if (deleteTemp) {
            execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", headId}});
            execute(db, QStringLiteral("delete from move_temp_head where temp_head_id = :h"), {{"h", headId}});
        }
        db.exec(QStringLiteral("RELEASE sup_inv_write"));
        return QJsonObject{{QStringLiteral("EXCISE_VOUCHER"), excise},
                           {QStringLiteral("INVID"), invoiceId},
                           {QStringLiteral("VOUID"), voucherId},
                           {QStringLiteral("PTAR_FEJ_ID"), cashDocument}};
    } catch (...) {
        db.exec(QStringLiteral("ROLLBACK TO sup_inv_write"));
        db.exec(QStringLiteral("RELEASE sup_inv_write"));
        throw;
    }
}

// The received invoice a cancellation or a return acts on, with the refusals both share:
// the right, a credit note itself, one cancelled already, one a correction refers to, and
// one whose amount subcontracted repair work has taken.
QJsonObject siInvoiceToReverse(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("inv_storno")))
        siRefuse(-20111, QStringLiteral("Nincs joga számlát sztornózni {inv_storno}"));
    const qint64 invoiceId = integer(call.value("pinv_id"));
    const QJsonObject inv =
        firstRow(db, QStringLiteral("select * from invoice where inv_id = :i"), {{"i", invoiceId}});
    if (inv.isEmpty())
        siRefuse(-20010, QStringLiteral("A számla nem található {%1}").arg(invoiceId));
    const QString number = text(inv.value(QStringLiteral("filing_prefix")));
    // A received invoice, or an issued one another system made (it is only taken back).
    if (text(inv.value(QStringLiteral("in_out"))) != QLatin1String("1") &&
        !isSet(inv.value(QStringLiteral("external_invoice_indicator"))))
        siRefuse(-20005, QStringLiteral("A(z) %1 nem szállítói számla {%1}").arg(number));
    if (isSet(inv.value(QStringLiteral("proforma"))) || isSet(inv.value(QStringLiteral("inv_std_id"))) ||
        text(inv.value(QStringLiteral("stornoflag"))) == QLatin1String("s"))
        siRefuse(-20102, QStringLiteral("Stornó vagy Helyesbítő számla nem stornózható {%1}").arg(number));
    if (isSet(inv.value(QStringLiteral("inv_st_id"))))
        siRefuse(-20101, QStringLiteral("A(z) %1 számla már sztornózva van {%1}").arg(number));
    if (text(inv.value(QStringLiteral("stornoflag"))) == QLatin1String("m") ||
        !firstRow(db,
                  QStringLiteral("select 1 x from invoice where original_inv_id = :i and inv_id <> :i and "
                                 "inv_st_id is null"),
                  {{"i", invoiceId}})
             .isEmpty())
        siRefuse(-20103, QStringLiteral("Helyesbített számla nem stornózható {%1}").arg(number));
    if (!firstRow(db, QStringLiteral("select 1 x from external_divide where inv_id = :i and nvl(value, 0) <> 0"),
                  {{"i", invoiceId}})
             .isEmpty())
        siRefuse(-20444, QStringLiteral("Alvállalkozói munkalap tétel tartozik hozzá {%1}").arg(number));
    // What the books hold of it must be a number in its currency's decimals.
    checkedMoney(inv.value(QStringLiteral("gross_value")), call.name, MoneySign::Any,
                 currencyDecimals(db, inv.value(QStringLiteral("currency_id"))));
    return inv;
}

// Goods received earlier on a delivery note that the invoice's lines counted as invoiced
// count as not invoiced again by as much (they stay in the store).
void siUncertifyEarlierReceipts(Database &db, qint64 invoiceId)
{
    execute(db,
            QStringLiteral("update storemove set certified_quantity = nvl(certified_quantity, 0) - (select "
                           "sum(i.quantity) from inv_item i where i.inv_id = :i and i.storemove_id = "
                           "storemove.storemove_id) where storemove_id in (select i.storemove_id from inv_item i where "
                           "i.inv_id = :i) and voucher_id not in (select voucher_id from voucher where inv_id = :i)"),
            {{"i", invoiceId}});
}

// STORNO_SUPLIER_INVOICE: a received invoice cancelled by the supplier's credit note: an
// incoming invoice of the same prefix with every line negated, numbered in the year of
// the cancellation date and filed under the supplier's cancellation number; the original
// names it (inv_st_id), it names the original (inv_std_id). The goods leave the stores
// again on the reversal of the receipt, the credit note waits on the staging tray, and
// with a cash desk the money paid for a receipt comes back into the desk.
QJsonObject siStornoSupplierInvoice(Database &db, const ProcedureCall &call)
{
    QJsonObject out;
    inSavepoint(db, QStringLiteral("sup_inv_storno"), [&] {
        const QJsonObject inv = siInvoiceToReverse(db, call);
        const qint64 invoiceId = integer(inv.value(QStringLiteral("inv_id")));
        const QString number = text(inv.value(QStringLiteral("filing_prefix")));
        if (text(inv.value(QStringLiteral("in_out"))) != QLatin1String("1"))
            siRefuse(-20005, QStringLiteral("A(z) %1 nem szállítói számla {%1}").arg(number));
        const QString stornoNumber = text(call.value("pinvoice_number")).trimmed();
        if (stornoNumber.isEmpty())
            siRefuse(-20121, QStringLiteral("Hiányzik a sztornó bizonylat száma {%1}").arg(number));
        const qint64 customer = integer(inv.value(QStringLiteral("cus_id")));
        if (!firstRow(db,
                      QStringLiteral("select 1 x from invoice where cus_id = :c and upper(filing_prefix) = "
                                     "upper(:n)"),
                      {{"c", customer}, {"n", stornoNumber}})
                 .isEmpty())
            siRefuse(-20121, QStringLiteral("A(z) %1 számlaszám már szerepel a partnernél {%1}").arg(stornoNumber));
        const QDate original = bookDay(inv.value(QStringLiteral("perform_date")));
        // Days of the calendar; where none is given the invoice's own day, the VAT day the
        // performance day.
        QDate perform = checkedDay(call.value("pstornodat"), QStringLiteral("A sztornó dátuma"), false);
        if (!perform.isValid())
            perform = original;
        QDate vat = checkedDay(call.value("pstorno_vatdat"), QStringLiteral("A sztornó ÁFA dátuma"), false);
        if (!vat.isValid())
            vat = perform;
        if (original.isValid() && perform < original)
            siRefuse(-20121, QStringLiteral("A sztornó dátuma nem lehet korábbi a számla dátumánál {%1}")
                                 .arg(original.toString(QStringLiteral("yyyy.MM.dd."))));
        refuseClosedDay(db, perform, CloseScope::ReceivedInvoice);
        refuseClosedDay(db, vat, CloseScope::Vat);
        const QString prefixValue = text(inv.value(QStringLiteral("prefix")));
        const qint64 prefixId =
            integer(firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_value = :p"),
                             {{"p", prefixValue}})
                        .value(QStringLiteral("prefix_id")));
        // The credit note takes over the original's head, its sums negated, filed under the
        // supplier's cancellation number on its own days and user, and every line negated as
        // the reversal of its original. The prefix's counter gives its serial; an invoice of a
        // prefix that numbers no series (one taken over from elsewhere) is filed under the
        // supplier's number alone.
        const qint64 cashier = integer(call.value("pcashier_id"));
        InvoiceCancellation cancellation;
        cancellation.original = invoiceId;
        cancellation.copiedHead = QStringLiteral("inv_type_id prefix cus_id site_id currency_id rate paytype_id "
                                                 "export_type order_no memo2 agent_id cash_settlement variable_symbol "
                                                 "bank_account")
                                      .split(u' ');
        cancellation.copiedLine = QStringLiteral("temptype_id item_no art_id art_number art_name book_id memo unit_id "
                                                 "price curr_price tax_id tax_rate ksh_id costcover_id serial_number")
                                      .split(u' ');
        cancellation.head = creditNoteHead(db, prefixId, prefixValue, perform, vat, call.userId, stornoNumber);
        CreditNoteHead &note = cancellation.head;
        note.cashier = cashier;
        note.memo = call.value("pmemo");
        note.paytype = call.value("ppaytype_id");
        note.more = QJsonObject{{QStringLiteral("in_out"), QStringLiteral("1")},
                                {QStringLiteral("sup_inv_number"), stornoNumber}};
        const qint64 stornoId = note.id;
        writeInvoiceCancellation(db, cancellation);
        siUncertifyEarlierReceipts(db, invoiceId);
        // The received goods leave the stores they came into, on the reversal of the receipt,
        // numbered as the credit note is.
        for (const QJsonObject &stock :
             select(db,
                    QStringLiteral("select voucher_id from voucher where inv_id = :i and vou_st_id is null and "
                                   "vou_std_id is null"),
                    {{"i", invoiceId}})) {
            // The supplier-order lines the receipt served wait for its goods again.
            ReopenSupplierOrderLinesOf(db, integer(stock.value(QStringLiteral("voucher_id"))));
            const qint64 reversal = reverseStoreMoveVoucher(db, integer(stock.value(QStringLiteral("voucher_id"))),
                                                            perform, call.value("pmemo"), call.userId,
                                                            integer(note.serial));
            execute(db, QStringLiteral("update voucher set inv_id = :s where voucher_id = :v"),
                    {{"s", stornoId}, {"v", reversal}});
        }
        PlaceInvoiceOnTray(db, stornoId);
        QJsonValue cashDocument = QString();
        if (cashier > 0) {
            const QString posted = PostInvoiceAtCashDesk(db, cashier, stornoId, call.userId, true);
            if (!posted.isEmpty())
                cashDocument = posted;
        }
        out = QJsonObject{{QStringLiteral("pstorno_id"), stornoId}, {QStringLiteral("ptar_fej_id"), cashDocument}};
    });
    return out;
}

// DELETE_SUPLIER_INVOICE: a received invoice given back to the supplier before the books
// took it: its goods leave the stores again on the reversal of its receipt (dated today),
// its waiting copy leaves the staging tray, and the invoice is deleted. One the accounting
// has taken over, one inside a closed period and one already paid are refused: they are
// cancelled with the supplier's credit note instead.
QJsonObject siDeleteSupplierInvoice(Database &db, const ProcedureCall &call)
{
    inSavepoint(db, QStringLiteral("sup_inv_delete"), [&] {
        const QJsonObject inv = siInvoiceToReverse(db, call);
        const QString number = text(inv.value(QStringLiteral("filing_prefix")));
        if (!qFuzzyIsNull(decimalNumber(inv.value(QStringLiteral("paid_value")))) ||
            isSet(inv.value(QStringLiteral("cash_doc_guid"))))
            siRefuse(-20006, QStringLiteral("A(z) %1 számlát már kifizették {%1}").arg(number));
        // The invoice goes through its own routine (the kind, the site, open days, not
        // booked); its goods leave the stores first.
        removeInvoice(db, call.userId, integer(inv.value(QStringLiteral("inv_id"))), InvoiceRemoval::Received,
                      [&](const QJsonObject &) {
                          const qint64 invoiceId = integer(inv.value(QStringLiteral("inv_id")));
                          siUncertifyEarlierReceipts(db, invoiceId);
                          const QDate today = serverToday(db);
                          for (const QJsonObject &stock :
                               select(db,
                                      QStringLiteral("select voucher_id from voucher where inv_id = :i and vou_st_id "
                                                     "is null and vou_std_id is null"),
                                      {{"i", invoiceId}})) {
                              const qint64 voucher = integer(stock.value(QStringLiteral("voucher_id")));
                              // The supplier-order lines the receipt served wait for its goods again.
                              ReopenSupplierOrderLinesOf(db, voucher);
                              const qint64 reversal =
                                  reverseStoreMoveVoucher(db, voucher, today, QJsonValue(), call.userId);
                              execute(db,
                                      QStringLiteral("update voucher set inv_id = null where voucher_id in (:v, :r)"),
                                      {{"v", voucher}, {"r", reversal}});
                          }
                      });
    });
    return QJsonObject();
}

// READ_INVOICE_STORNO_ITEMS: the temporary voucher of a correction of a received invoice:
// the head of the invoice's prefix, supplier, currency and payment naming the invoice it
// corrects, dated today; without ponly_head also every line negated, naming its original.
QJsonObject siReadInvoiceStornoItems(Database &db, const ProcedureCall &call)
{
    const qint64 invoiceId = integer(call.value("phead"));
    QJsonObject out;
    inSavepoint(db, QStringLiteral("sup_inv_correction"), [&] {
        const QJsonObject inv =
            firstRow(db, QStringLiteral("select * from invoice where inv_id = :i"), {{"i", invoiceId}});
        if (inv.isEmpty())
            siRefuse(-20010, QStringLiteral("A számla nem található {%1}").arg(invoiceId));
        const QString number = text(inv.value(QStringLiteral("filing_prefix")));
        if (isSet(inv.value(QStringLiteral("inv_st_id"))) || isSet(inv.value(QStringLiteral("inv_std_id"))) ||
            isSet(inv.value(QStringLiteral("proforma"))))
            siRefuse(-20103, QStringLiteral("A(z) %1 számla sztornózott vagy maga is jóváíró számla {%1}").arg(number));
        const qint64 tempId = nextKey(db, "move_temp_head", "temp_head_id");
        const QString today = voucherDayText(serverToday(db));
        execute(db,
                QStringLiteral(
                    "insert into move_temp_head (temp_head_id, usr_id, cre_date, perform_date, vat_date, deadline, "
                    "customer, prefix, order_no, site_id, currency_id, rate, agent_id, pexport, paytype_id, "
                    "cash_settlement, variable_symbol, bank_account, original_id) select :t, :u, :d, :d, :d, :d, "
                    "cus_id, prefix, order_no, site_id, currency_id, rate, agent_id, export_type, paytype_id, "
                    "cash_settlement, variable_symbol, bank_account, -inv_id from invoice where inv_id = :i"),
                {{"t", tempId}, {"u", call.userId}, {"d", today}, {"i", invoiceId}});
        if (text(call.value("ponly_head")).compare(QLatin1String("y"), Qt::CaseInsensitive) != 0) {
            const int decimals = int(integer(call.value("pdec")) > 0 ? integer(call.value("pdec")) : 2);
            qint64 next = nextKey(db, "move_temp_item", "temp_id");
            for (const QJsonObject &line :
                 select(db, QStringLiteral("select * from inv_item where inv_id = :i and temptype_id <> 20 order by "
                                           "item_no, invitem_id"),
                        {{"i", invoiceId}})) {
                const auto v = [&line](const char *name) { return line.value(QLatin1String(name)); };
                const auto negated = [&](const char *name, int places) {
                    return QJsonValue((-siDec(v(name))).Rounded(places).ToDouble());
                };
                execute(db,
                        QStringLiteral(
                            "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, arv_id, "
                            "description, memo, quantity, q_multiplayer, unit_id, price, value, curr_price, "
                            "curr_netto, curr_vat, tax_id, tax_value, tax_rate, original_id, original_inv_id, ksh_id, "
                            "costcoverid, serial_number) values (:id, :h, :type, :no, :art, :book, :name, :memo, :q, 1, "
                            ":unit, :price, :net, :cprice, :cnet, :cvat, :tax, :vat, :rate, :orig, :inv, :ksh, :cc, "
                            ":serial)"),
                        {{"id", next++},
                         {"h", tempId},
                         {"type", v("temptype_id")},
                         {"no", v("item_no")},
                         {"art", v("art_id")},
                         {"book", v("book_id")},
                         {"name", v("art_name")},
                         {"memo", v("memo")},
                         {"q", negated("quantity", 4)},
                         {"unit", v("unit_id")},
                         {"price", v("price")},
                         {"net", negated("netto", decimals)},
                         {"cprice", v("curr_price")},
                         {"cnet", negated("curr_netto", 4)},
                         {"cvat", negated("curr_vat", 4)},
                         {"tax", v("tax_id")},
                         {"vat", negated("tax_value", decimals)},
                         {"rate", v("tax_rate")},
                         {"orig", v("invitem_id")},
                         {"inv", invoiceId},
                         {"ksh", v("ksh_id")},
                         {"cc", v("costcover_id")},
                         {"serial", v("serial_number")}});
            }
        }
        out = QJsonObject{
            {QStringLiteral("ptemp"), tempId},
            {QStringLiteral("prefixid"),
             firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_value = :p and deleted is null"),
                      {{"p", inv.value(QStringLiteral("prefix"))}})
                 .value(QStringLiteral("prefix_id"))}};
    });
    return out;
}

// FIND_BILLING_DATA_ITEM(billnumber, artnumber, def_suplier, temphead): the importer's
// billing line of that invoice and part that is neither received nor on a live line of
// a temporary voucher (billingdataid 0 when there is none). Its order reference names
// the supplier order line of the part still waiting, when there is one.
QJsonObject siFindBillingDataItem(Database &db, const ProcedureCall &call)
{
    const QString invoice = text(call.value("billnumber")).trimmed();
    const QString part = text(call.value("artnumber")).trimmed();
    QJsonObject out{{QStringLiteral("billingdataid"), 0},
                    {QStringLiteral("shipmentnumber"), QJsonValue()},
                    {QStringLiteral("invoicenumber"), QJsonValue()},
                    {QStringLiteral("orderreferenc_num"), QJsonValue()},
                    {QStringLiteral("invq"), 0},
                    {QStringLiteral("netprice"), 0},
                    {QStringLiteral("suporder"), 0},
                    {QStringLiteral("supordnum"), QJsonValue()}};
    if (invoice.isEmpty() || part.isEmpty())
        return out;
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select b.billing_data_id, b.quantity, b.price, b.shipment_note_num, b.invoice_number, "
                       "b.order_reference from billing_data b where upper(b.invoice_number) = upper(:inv) and "
                       "upper(b.art_number) = upper(:part) and b.deleted is null and nvl(b.shipment_code, 0) <> 4 and "
                       "(b.cus_id is null or b.cus_id = :sup) and not exists (select 1 from storemove m where "
                       "m.billing_data_id = b.billing_data_id) and not exists (select 1 from move_temp_item i where "
                       "(i.billing_data_id = b.billing_data_id or (i.temptype_id = 1 and i.wkfitem = "
                       "b.billing_data_id)) and i.deleted is null) order by b.billing_data_id"),
        {{"inv", invoice}, {"part", part}, {"sup", integer(call.value("def_suplier"))}});
    if (row.isEmpty())
        return out;
    out[QStringLiteral("billingdataid")] = row.value(QStringLiteral("billing_data_id"));
    out[QStringLiteral("shipmentnumber")] = row.value(QStringLiteral("shipment_note_num"));
    out[QStringLiteral("invoicenumber")] = row.value(QStringLiteral("invoice_number"));
    out[QStringLiteral("orderreferenc_num")] = row.value(QStringLiteral("order_reference"));
    out[QStringLiteral("invq")] = row.value(QStringLiteral("quantity"));
    out[QStringLiteral("netprice")] = row.value(QStringLiteral("price"));
    const QString reference = text(row.value(QStringLiteral("order_reference"))).trimmed();
    if (reference.isEmpty())
        return out;
    const QJsonObject order = firstRow(
        db,
        QStringLiteral("select b.supplier_order_id, prefix_str(h.order_prefix, h.order_year, h.order_serial) || ' - ' "
                       "|| h.rapid_ord_num ordnum from supplier_order b join supplier_order_head h on "
                       "h.supplier_order_head_id = b.supplier_order_head_id join article a on a.art_id = b.art_id "
                       "where upper(a.art_number) = upper(:part) and upper(h.rapid_ord_num) = upper(:ref) and "
                       "b.ordered_quantity - nvl(b.complete_quantity, 0) > 0 order by b.supplier_order_id"),
        {{"part", part}, {"ref", reference}});
    if (!order.isEmpty()) {
        out[QStringLiteral("suporder")] = order.value(QStringLiteral("supplier_order_id"));
        out[QStringLiteral("supordnum")] = order.value(QStringLiteral("ordnum"));
    }
    return out;
}

// update_storemove_billing_data(pstoremove_id, pbilling_data_id, prate): a received
// movement takes the billing line chosen for it; a line not yet received (no movement)
// only learns the line's price and shipment note, the link going with the line itself.
// A billing line already received elsewhere is refused, so one delivery is not taken in
// twice.
QJsonObject siUpdateStoremoveBillingData(Database &db, const ProcedureCall &call)
{
    const qint64 move = integer(call.value("pstoremove_id"));
    const qint64 billing = integer(call.value("pbilling_data_id"));
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select price, shipment_note_num, invoice_number from billing_data "
                                                    "where billing_data_id = :b and deleted is null"),
                                     {{"b", billing}});
    if (row.isEmpty())
        siRefuse(-20001, QStringLiteral("A számlázási adat nem található {%1}").arg(billing));
    const QJsonObject other =
        firstRow(db,
                 QStringLiteral("select storemove_id from storemove where billing_data_id = :b and storemove_id <> :m"),
                 {{"b", billing}, {"m", move}});
    if (!other.isEmpty())
        siRefuse(-20002, QStringLiteral("A számlázási adat már be van vételezve {%1}").arg(billing));
    if (move > 0) {
        if (firstRow(db, QStringLiteral("select 1 f from storemove where storemove_id = :m"), {{"m", move}}).isEmpty())
            siRefuse(-20001, QStringLiteral("A készletmozgás nem található {%1}").arg(move));
        execute(db,
                QStringLiteral("update storemove set billing_data_id = :b, shipment_note_num = :s, "
                               "supplier_invoice_number = :i where storemove_id = :m"),
                {{"b", billing},
                 {"s", row.value(QStringLiteral("shipment_note_num"))},
                 {"i", row.value(QStringLiteral("invoice_number"))},
                 {"m", move}});
    }
    return QJsonObject{{QStringLiteral("pprice"), row.value(QStringLiteral("price"))},
                       {QStringLiteral("shipmentnumber"), row.value(QStringLiteral("shipment_note_num"))}};
}

void setupSupplierInvoice(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "GET_PREFIX_SITE", 1, SQLITE_UTF8, nullptr, siPrefixSite);
    registerSqlFunction(db.handle(), "COMPLETE_SUPPLIER_ORDER", 3, SQLITE_UTF8, nullptr, siCompleteSupplierOrder);
    registerSqlFunction(db.handle(), "PKG_COMP_LETTER__GET_COMP_LETTER_DOCNUM", 1, SQLITE_UTF8, nullptr,
                        siCompLetterDocnum);
    db.registerProcedure(QStringLiteral("delete_certified_temp_item"), anyRightOf({"inv_edit"}), &siDeleteItem);
    db.registerProcedure(QStringLiteral("SET_TMP_IMPORT_TAX"), anyRightOf({"inv_edit"}), &siImportTax);
    db.registerProcedure(QStringLiteral("set_invoice_tax_value"), anyRightOf({"inv_edit"}), &siSetTaxValue);
    db.registerProcedure(QStringLiteral("READ_SUPPLIER_ORDER_ITEMS"), anyRightOf({"voucher_edit", "inv_edit"}), &siReadSupplierOrderItems);
    // The order line takes the part that arrived for it.
    db.registerProcedure(QStringLiteral("change_suplier_order_orticle"), anyRightOf({"voucher_edit", "inv_edit"}), [](Database &d, const ProcedureCall &call) {
        execute(d, QStringLiteral("update supplier_order set art_id = :a where supplier_order_id = :o"),
                {{"a", integer(call.value("part_id"))}, {"o", integer(call.value("psupplier_order_id"))}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("set_invoice_aut_tax_value"), anyRightOf({"inv_edit", "workform_edit"}), &siAutoTaxValue);
    db.registerProcedure(QStringLiteral("FIND_BILLING_DATA_ITEM"), anyUser(AnyUser::Lookup), &siFindBillingDataItem);
    // The invoice search cancels and returns a received invoice only while it holds its lock.
    for (const char *name : {"STORNO_SUPLIER_INVOICE", "DELETE_SUPLIER_INVOICE"})
        db.guardByRecordLock(QString::fromLatin1(name), QStringLiteral("INVOICE"), QStringLiteral("pinv_id"), true);
    db.registerProcedure(QStringLiteral("STORNO_SUPLIER_INVOICE"), byData("the cancelling right; a supplier invoice not yet cancelled or corrected, its days in open periods", {"inv_storno"}), &siStornoSupplierInvoice);
    db.registerProcedure(QStringLiteral("DELETE_SUPLIER_INVOICE"), byData("the cancelling right and the supplier invoices' writer's; a supplier invoice of the user's site not paid nor taken by the accounting, its days in open periods", {"inv_storno", "inv_edit"}), &siDeleteSupplierInvoice);
    db.registerProcedure(QStringLiteral("READ_INVOICE_STORNO_ITEMS"), anyUser(AnyUser::WorkingRows, "copies the document into new working rows of the caller (move_temp_*) for its window"), &siReadInvoiceStornoItems);
    db.registerProcedure(QStringLiteral("update_storemove_billing_data"), anyRightOf({"voucher_edit", "inv_edit"}), &siUpdateStoremoveBillingData);
    const auto method = [&server](const char *name, CallDoor door, RpcHandler handler) {
        server.registerMethod(QString::fromLatin1(name), std::move(door), std::move(handler));
    };
    method("invoice_document.certify_read_head", anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(siReadHead(db, integer(siArg(p).value(QStringLiteral("headid")))));
    });
    method("invoice_document.certify_read_items", anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject a = siArg(p);
        return QJsonValue(
            siReadItems(db, integer(a.value(QStringLiteral("headid"))), integer(a.value(QStringLiteral("itemid")))));
    });
    // An outside filing number (prefix and serial) already on another invoice: how many.
    method("InvoiceDocument.verify_inv_filing_number", anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(integer(
            firstRow(db,
                     QStringLiteral("select count(*) n from invoice where prefix = :p and inv_serial = :s and "
                                    "nvl(inv_year, 0) = 0 and inv_id <> :i"),
                     {{"i", integer(p.at(0))}, {"p", text(p.at(1)).trimmed()}, {"s", integer(p.at(2))}})
                .value(QStringLiteral("n"))));
    });
    method("invoice_document.update_inv_book_vat", anyUser(AnyUser::WorkingRows, "the supplier invoice window's working lines"), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(siCopyBookVat(db, siArg(p)));
    });
    method("invoice_document.certify_get_writed_inv_datas", anyUser(AnyUser::Lookup),
           [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(siWrittenData(db, siArg(p))); });
    method("invoice_document.write_supplier_invoice", anyRightOf({"inv_edit"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        ProcedureCall call;
        call.userId = ctx.session.userId;
        return QJsonValue(siWriteSupplierInvoice(db, siArg(p), call));
    });
    method("stock.get_buyer_orders_to_reserve", anyUser(AnyUser::Lookup),
           [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(siBuyerOrdersToReserve(db, siArg(p))); });
    method("PartyInterface.get_cus_datas_for_sup_invoice", anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(siPartnerData(db, p.isEmpty() ? 0 : integer(p.at(0))));
    });
}

const AreaRegistration supplierInvoiceArea("supplierinvoice", &setupSupplierInvoice);

} // namespace

} // namespace qiro::server
