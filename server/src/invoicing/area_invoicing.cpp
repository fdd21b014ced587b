// The server side of sales invoicing: the prefix settings, heads and items the sales
// invoice form reads, and the stand-in's invoicing model, which turns a temporary voucher
// into an invoice (see server/schema/invoicing/55_invoicing.sql for the rules), copies an issued
// invoice back into a temporary voucher for a change or a copy, and hands out the data of
// an invoice's delivery by e-mail.

#include "accountingtray.h"
#include "advanceoffsets.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "cashdeskposting.h"
#include "database.h"
#include "drafts.h"
#include "filestore.h"
#include "invoicechanges.h"
#include "invoicechecks.h"
#include "invoicedays.h"
#include "invoicerelations.h"
#include "invoicewriter.h"
#include "serverclock.h"
#include "servererror.h"
#include "stockposting.h"

#include "base/decimal.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <optional>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <sqlite3.h>

namespace qiro::server {

namespace {

using qiro::Decimal;

QJsonObject invArg(const QJsonArray &p)
{
    return p.isEmpty() ? QJsonObject() : p.at(0).toObject();
}

Decimal invDec(const QJsonValue &v)
{
    if (v.isString())
        return Decimal::FromString(v.toString());
    return Decimal::FromDouble(v.toDouble());
}

QJsonValue invMoney(Decimal d)
{
    return d.ToDouble();
}

// The rows of the prefix settings: one per item type the prefix takes. An outgoing
// invoice prefix without item settings of its own takes article, non-article and memo
// lines; any other prefix without them gives one row with an empty type, so that the
// head values always arrive.
QJsonObject invPrefixDatas(Database &db, const QString &prefix)
{
    const QJsonObject p = firstRow(
        db, QStringLiteral("select prefix_id, in_out, prefix_group_id from prefix where prefix_value = :p"),
        {{"p", prefix}});
    QJsonArray types;
    for (const QJsonObject &row :
         select(db,
                QStringLiteral("select distinct temptype_id from prefix_items where prefix_id = :p and "
                               "temptype_id is not null order by temptype_id"),
                {{"p", p.value(QStringLiteral("prefix_id"))}}))
        types.append(row.value(QStringLiteral("temptype_id")));
    bool ownLines = false;
    for (const QJsonValue &t : types)
        ownLines = ownLines || t.toInteger() == 1 || t.toInteger() == 7 || t.toInteger() == 8;
    if (!ownLines && integer(p.value(QStringLiteral("in_out"))) == 2 &&
        integer(p.value(QStringLiteral("prefix_group_id"))) == 3)
        types = QJsonArray{1, 7, 8};
    if (types.isEmpty())
        types.append(QJsonValue());
    return db.executeQuery(
        QStringLiteral(
            "select p.external_invoice, p.inv_type_id, p.site_id psite_id, 0 pbrand_id, p.autoprint, "
            "p.warning_if_nullprice, p.prohibit_if_nullprice, p.default_format_id, NULL deposit_prefix_vat, "
            "p.no_cardata_print, p.not_print_subscribe, p.encrypt_artnumber, p.sprint_not_need, "
            "p.default_paytype_id, 8 def_deadline, p.check_customer_credit_off, t.value temptype_id, "
            "nvl(p.def_inv_book_id, 3) def_inv_book_id, p.is_receipt, p.is_export, p.receipt_limit, "
            "p.receipt_limit receiptlimit, "
            "(select min(r.prefix_value) from prefix r where r.receipt_prefix = p.prefix_id and r.deleted is null) "
            "invoice_prefix, "
            "(select min(e.prefix_value) from prefix e where e.export_prefix = p.prefix_id and e.deleted is null) "
            "invoice_prefix_e, "
            "(select r.prefix_value from prefix r where r.prefix_id = p.receipt_prefix) receipt_prefix, "
            "(select e.prefix_value from prefix e where e.prefix_id = p.export_prefix) export_prefix, "
            "p.prefix_group_id, p.cre_date_sysdate, p.def_bank_id "
            "from prefix p, json_each(:types) t where p.prefix_value = :prefix and p.deleted is null "
            "order by t.value"),
        bindList({{"prefix", prefix},
                  {"types", QString::fromUtf8(QJsonDocument(types).toJson(QJsonDocument::Compact))}}));
}

// The head of a temporary voucher with its buyer and seller.
QJsonObject invReadTempHead(Database &db, qint64 headId)
{
    return db.executeQuery(
        QStringLiteral(
            "select h.temp_id, nvl(h.invoice_id, 0) inv_id, h.original_id, nvl(p.inv_type_id, 1) inv_type_id, "
            "h.prefix prefix_id, h.original_id original_id_2, h.prefix_year, h.prefix_serial, "
            "(select filing_prefix from invoice where inv_id = abs(h.original_id)) original_inv, "
            "(select filing_prefix from invoice where inv_id = h.invoice_id) filing_number, p.is_receipt, p.is_export, "
            "p.invoice_modify_after_print, h.supply_voucher invoice_number, NULL shipment_invoice, "
            "p.external_invoice, "
            "h.cre_date, h.perform_date, h.vat_date, h.deadline, "
            "(select perform_date from invoice where inv_id = h.invoice_id) inv_perform_date, "
            "h.paytype_id paytypeid, h.paytype_id def_paytype_id, 8 cus_deadline, "
            "nvl(h.currency_id, 1) currency_id, nvl(h.rate, 1) rate, h.bank_id, h.cash_settlement, "
            "h.memo, h.memo2, h.delegat, h.order_no, u.displayname cus_link_name, h.car_id, "
            "h.customer, c.cus_name, c.cus_postcode, c.cus_city city, c.cus_address, c.cus_tel, c.cus_cessnum, "
            "c.cus_eu_cessnum, c.cus_firm_flg, nvl(h.cus_ver, 0) cus_ver, h.shipment_address_id, "
            "h.pexport export_type, h.discount_s, h.shipment_type_id, h.agent_id, "
            "0 deposit_sum, 0 free_deposit, "
            "s.name site_name, s.postcode site_postcode, s.city site_cyty, s.address site_address "
            "from move_temp_head h left join customer c on c.cus_id = h.customer "
            "left join prefix p on p.prefix_value = h.prefix "
            "left join site s on s.site_id = nvl(h.site_id, 1) left join users u on u.user_id = h.user_id "
            "where h.temp_id = :h"),
        bindList({{"h", headId}}));
}

QJsonObject invReadFinalHead(Database &db, qint64 invoiceId)
{
    return db.executeQuery(
        QStringLiteral(
            "select i.inv_id, i.inv_guid, i.inv_std_id original_id, i.inv_type_id, i.prefix prefix_id, "
            "i.filing_prefix filing_number, "
            "p.is_receipt, p.is_export, i.sup_inv_number invoice_number, i.shipment_invoice, "
            "i.external_invoice_indicator external_invoice, i.create_date cre_date, i.perform_date, i.vat_date, "
            "i.deadline_date deadline, i.perform_date inv_perform_date, i.paytype_id paytypeid, "
            "i.paytype_id def_paytype_id, 8 cus_deadline, nvl(i.currency_id, 1) currency_id, nvl(i.rate, 1) rate, "
            "i.bank_id, i.cash_settlement, i.memo1 memo, i.memo2, i.delegat, i.order_no, u.displayname cus_link_name, "
            "i.car_id, i.cus_id customer, c.cus_name, c.cus_postcode, c.cus_city city, c.cus_address, c.cus_tel, "
            "c.cus_cessnum, c.cus_eu_cessnum, c.cus_firm_flg, nvl(i.cus_version_id, 0) cus_ver, "
            "i.shipment_address_id, i.export_type, i.discount_s, i.shipment_type_id, i.agent_id, 0 deposit_sum, "
            "0 free_deposit, i.stornoflag, "
            // The number of the repair order the invoice was written from.
            "(select prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) from workform w where w.wkf_id = i.wkf_id) "
            "w_serial, "
            "(select filing_prefix from invoice o where o.inv_id = %2) st_orig_inv_number, "
            "(select filing_prefix from invoice o where o.inv_std_id = i.inv_id) st_storno_inv_number, "
            // Whether the invoice it names stands cancelled by it: a storno, not a correction.
            "case when %1 then 'y' end cancels_original, "
            "s.name site_name, s.postcode site_postcode, s.city site_cyty, s.address site_address, "
            // The seller's tax numbers and the account the buyer pays to (the invoice's bank,
            // else the site's default one), and who wrote the invoice.
            "s.tax_number site_tax_number, s.eu_tax_number site_eu_tax_number, "
            "nvl((select b.account from bank b where b.bank_id = i.bank_id), "
            "(select b.account from bank b where b.bank_id = s.default_bank_id)) site_bank_account, "
            "u.displayname issuer_name, "
            // What is left to pay.
            "i.to_pay, "
            "i.curr_netto, i.curr_vat, i.proforma, i.inv_std_id, c.cus_code, c.ksh_ico cus_ksh_ico, c.inv_lang_id, "
            "p.prefix_group_id, p.default_format_id, p.voucher_format_id, p.description prefix_szoveg, "
            // The stock voucher of the invoice's part lines.
            "v.voucher_prefix, v.voucher_year, v.voucher_serial, v.movetype, "
            "(select f.default_format_id from prefix f where f.prefix_value = v.voucher_prefix) voucher_format "
            "from invoice i left join customer c on c.cus_id = i.cus_id left join prefix p on p.prefix_value = i.prefix "
            "left join site s on s.site_id = nvl(i.site_id, 1) left join users u on u.user_id = i.usr_id "
            "left join voucher v on v.inv_id = i.inv_id "
            "where i.inv_id = :i")
            .arg(CancelsItsInvoiceSql(QStringLiteral("i")), InvoiceTakenBackSql(QStringLiteral("i"))),
        bindList({{"i", invoiceId}}));
}

QJsonObject invReadTempItems(Database &db, qint64 headId)
{
    return db.executeQuery(
        QStringLiteral(
            "select m.temp_id, m.temp_head_id, m.temptype_id, m.temptype_id itemtype, m.item_no, "
            "(select art_number from article a where a.art_id = m.art_id) art_number, m.art_id, "
            "nvl(m.description, m.memo) description, m.quantity, u.code unitname, m.unit_id, m.curr_price, m.discount, "
            "m.discount_id, m.curr_netto, m.curr_vat, nvl(m.curr_netto, 0) + nvl(m.curr_vat, 0) curr_brutto, "
            "m.value, m.tax_value, m.price, m.tax_id, m.tax_rate, "
            // A part's stock price per unit (what its margin is held against), and the
            // storage overhead of the warehouse a line is taken from.
            "(select a.storeprice from article a where a.art_id = m.art_id) storeprice, "
            "case when m.from_type in (1, 4) then nvl((select s.rezsi from stock s where s.stock_id = m.from_id), 0) "
            "else 0 end rezsi, "
            "case when m.temptype_id = 8 and m.unit_id = 100 then 100 else 0 end menutype, "
            "m.buyer_order, m.tender, NULL order_no, NULL cus_ord_num, m.serial_number, NULL stored, "
            "m.arv_id bookid, m.costcoverid, m.ksh_id, m.memo, m.lst_hide, m.original_id, m.original_inv_id, "
            "m.agent_id, m.projectguid, NULL verify, NULL flag, m.old_netto, m.new_item, "
            // A part's Sprint make code and the sale type the line was sold under.
            "(select a.sprint_code from article a where a.art_id = m.art_id) is_sprint_article, "
            "m.sprint_sale_type_id, "
            "(select b.order_price from buyer_order b where b.bord_id = m.buyer_order) order_price, "
            "(select nvl(b.discount, 0) from buyer_order b where b.bord_id = m.buyer_order) order_discount, "
            // The purchase value of a part line: its quantity at the article's certified price.
            "case when m.temptype_id = 1 then m.quantity * (select a.certified_purchprice from article a where "
            "a.art_id = m.art_id) end suppl_value, "
            "(select name from costcover c where c.costcover_id = m.costcoverid) costcover, "
            "case m.temptype_id when 1 then 'Cikk' when 7 then 'Nem cikk' when 8 then 'Megjegyzés' end temptype, "
            "(select name from stock s where s.stock_id = m.from_id) stockname, "
            "m.from_type, m.from_id, m.locator, m.locator locator_from, m.pm_discount_id, m.not_prev_invoice, "
            // The part's margin group (its own, else its part group's), the state of the
            // buyer order line a line came from, the unit's multiplier and the repair
            // order a work item belongs to.
            "(select g.description from margin g, article a where a.art_id = m.art_id and g.margin_id = "
            "coalesce(a.margin_id, (select r.margin_id from artgroup r where r.artgroup_id = a.artgroup_id))) "
            "margin_name, "
            "(select b.order_state_id from buyer_order b where b.buyer_order_id = m.buyer_order) order_state_id, "
            "m.q_multiplayer, m.to_id, "
            "(select filing_prefix from invoice v where v.inv_id = m.original_inv_id) original_inv_number, "
            // What the credited line still holds (written credit notes taken off).
            "(select o.quantity + (select nvl(sum(min(c.quantity, 0)), 0) from inv_item c join invoice ci on "
            "ci.inv_id = c.inv_id where c.original_id = o.invitem_id and ci.proforma is null and ci.inv_st_id is "
            "null and nvl(ci.stornoflag, ' ') <> 'm') from inv_item o where o.invitem_id = m.original_id) "
            "reserved_quantity "
            "from move_temp_item m left join art_unit u on u.unit_id = m.unit_id "
            "where m.temp_head_id = :h and m.temptype_id <> 20 and m.deleted is null order by m.item_no, m.temp_id"),
        bindList({{"h", headId}}));
}

// The lines of an issued invoice as the invoice form shows them.
const QString &invFinalItemsSql()
{
    static const QString sql = QStringLiteral(
            "select i.invitem_id temp_id, 0 temp_head_id, i.temptype_id, i.temptype_id itemtype, i.item_no, "
            "i.art_number, i.art_id, nvl(i.art_name, i.memo) description, i.quantity, u.code unitname, i.unit_id, "
            "i.curr_price, i.discount, i.discount_id, i.curr_netto, i.curr_vat, "
            "nvl(i.curr_netto, 0) + nvl(i.curr_vat, 0) curr_brutto, i.netto value, i.tax_value, i.price, i.tax_id, "
            "i.tax_rate, 0 storeprice, 0 rezsi, nvl(i.menutype, 0) menutype, NULL buyer_order, NULL tender, "
            "NULL order_no, NULL cus_ord_num, i.serial_number, NULL stored, i.book_id bookid, "
            "i.costcover_id costcoverid, i.ksh_id, i.memo, i.lst_hide, i.original_id, i.original_inv_id, "
            "i.agent_id, i.projectguid, NULL verify, NULL flag, NULL old_netto, NULL new_item, "
            // An issued part line's purchase value: at the price its stock voucher moved it.
            "case when i.temptype_id = 1 then i.quantity * (select max(s.certified_purchprice) from storemove s join "
            "voucher v on v.voucher_id = s.voucher_id where v.inv_id = i.inv_id and s.art_id = i.art_id) end "
            "suppl_value, "
            "(select name from costcover c where c.costcover_id = i.costcover_id) costcover, "
            "i.curr_price view_price, i.curr_netto view_netto, i.curr_vat view_vat, "
            "nvl(i.curr_netto, 0) + nvl(i.curr_vat, 0) view_brutto, "
            // Why a line bears no VAT (the VAT code's exemption or out-of-scope reason), and
            // the invoice a credited line corrects (a deposit offset credits no invoice).
            "(select t.vat_exemption from taxcode t where t.tax_id = i.tax_id) vat_exemption, "
            "(select t.out_of_vat from taxcode t where t.tax_id = i.tax_id) out_of_vat, "
            "case when i.temptype_id <> 20 then (select o.filing_prefix from inv_item c join invoice o on "
            "o.inv_id = c.inv_id where c.invitem_id = i.original_id and c.inv_id <> i.inv_id) end "
            "original_inv_number, "
            // The advance invoice a deduction line takes off, and its rate where it is not
            // the invoice's.
            "case when i.temptype_id = 20 then (select o.filing_prefix from invoice o where o.inv_id = "
            "i.original_inv_id) end deposit_number, "
            "case when i.temptype_id = 20 then (select %1 from invoice o, invoice e where o.inv_id = "
            "i.original_inv_id and e.inv_id = i.inv_id) end deposit_rate, "
            // A sold vehicle's line names the vehicle by its chassis number.
            "case when i.temptype_id in (9, 10) then nvl(i.vin_number, (select g.vin_number from car g where "
            "g.car_id = i.car_id)) end vin_number "
            "from inv_item i left join art_unit u on u.unit_id = i.unit_id "
            "where i.inv_id = :i order by i.item_no, i.invitem_id")
            .arg(AdvanceRateOtherThanInvoicesSql(QStringLiteral("o"), QStringLiteral("e")));
    return sql;
}

QJsonObject invReadFinalItems(Database &db, qint64 invoiceId)
{
    return db.executeQuery(invFinalItemsSql(), bindList({{"i", invoiceId}}));
}

// The same lines with the lines of one part at one price, discount and VAT code merged
// into one (quantities and amounts added), as the merged print shows them.
QJsonObject invReadFinalItemsMerged(Database &db, qint64 invoiceId)
{
    static const QStringList columns{
        "temp_id", "temp_head_id", "temptype_id", "itemtype", "item_no", "art_number", "art_id", "description",
        "quantity", "unitname", "unit_id", "curr_price", "discount", "discount_id", "curr_netto", "curr_vat",
        "curr_brutto", "value", "tax_value", "price", "tax_id", "tax_rate", "storeprice", "rezsi", "menutype",
        "buyer_order", "tender", "order_no", "cus_ord_num", "serial_number", "stored", "bookid", "costcoverid",
        "ksh_id", "memo", "lst_hide", "original_id", "original_inv_id", "agent_id", "projectguid", "verify", "flag",
        "old_netto", "new_item", "suppl_value", "costcover", "view_price", "view_netto", "view_vat", "view_brutto"};
    static const QStringList summed{"quantity",  "curr_netto",  "curr_vat",   "curr_brutto", "value",
                                    "tax_value", "suppl_value", "view_netto", "view_vat",    "view_brutto"};
    QStringList select;
    for (const QString &c : columns)
        select << (summed.contains(c) ? QStringLiteral("sum(x.%1) %1") : QStringLiteral("min(x.%1) %1")).arg(c);
    return db.executeQuery(
        QStringLiteral("select %1 from (%2) x group by case when x.temptype_id = 1 then x.art_id || '|' || "
                       "x.curr_price || '|' || nvl(x.discount, 0) || '|' || x.tax_id else 'line ' || x.temp_id end "
                       "order by min(x.item_no), min(x.temp_id)")
            .arg(select.join(QStringLiteral(", ")), invFinalItemsSql()),
        bindList({{"i", invoiceId}}));
}

// The server's clock as the database writes dates.
QString invNow(Database &db)
{
    return text(firstRow(db, QStringLiteral("select SYSDATE() n")).value(QStringLiteral("n")));
}

int invCurrencyDecimals(Database &db, qint64 currencyId)
{
    return currencyRounding(db, currencyId);
}

// Runs the work in a savepoint of its own: either all of it stays or none of it.
template <typename Work>
auto invAtomically(Database &db, Work work)
{
    db.exec(QStringLiteral("SAVEPOINT inv_write"));
    try {
        auto result = work();
        db.exec(QStringLiteral("RELEASE inv_write"));
        return result;
    } catch (...) {
        db.exec(QStringLiteral("ROLLBACK TO inv_write"));
        db.exec(QStringLiteral("RELEASE inv_write"));
        throw;
    }
}

[[noreturn]] void invRefuse(int code, const QString &text)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(text), code);
}

// An issued invoice that may no longer be written again: cancelled, replaced by a
// rewrite, or itself a credit note.
bool invReplacedOrCancelled(const QJsonObject &inv)
{
    const QString flag = text(inv.value(QStringLiteral("stornoflag")));
    return integer(inv.value(QStringLiteral("inv_st_id"))) != 0 ||
           integer(inv.value(QStringLiteral("inv_std_id"))) != 0 || flag == QLatin1String("m") || flag == QLatin1String("S");
}

// The order item a sold line names may still be sold: it exists, is not deleted and is
// not delivered in full already (another voucher sold it since it was read in).
void invCheckOrderItem(Database &db, const QJsonValue &orderItem, int itemNo)
{
    const QJsonObject order =
        firstRow(db, QStringLiteral("select order_state_id from buyer_order where buyer_order_id = :b"),
                 {{"b", orderItem}});
    if (order.isEmpty())
        invRefuse(-20900, QStringLiteral("A(z) %1. tétel rendelés tétele nem található {%2}")
                              .arg(itemNo)
                              .arg(integer(orderItem)));
    const qint64 state = integer(order.value(QStringLiteral("order_state_id")));
    if (state == 90)
        invRefuse(-20668, QStringLiteral("Törölt állapotú rendelésre nem lehet hivatkozni!"));
    if (state >= 80)
        invRefuse(-20669, QStringLiteral("A(z) %1. tétel rendelés tétele már teljesült, nem adható el újra {%2}")
                              .arg(itemNo)
                              .arg(integer(orderItem)));
}

// Posts the stock voucher of an issued invoice's part lines and returns its id (0 without
// part lines). A line leaves the place it was taken from; a credit line without a place of
// its own goes back where the line it credits came from.
qint64 invPostStock(Database &db, const QJsonObject &head, const QList<QJsonObject> &items, const QString &prefix,
                    qint64 prefixId, const QDate &perform, qint64 serial, qint64 invoiceId, qint64 user)
{
    StoreMoveVoucher voucher;
    voucher.prefix = prefix;
    voucher.prefixId = prefixId;
    voucher.movetype = 10;
    voucher.inOut = 2;
    voucher.date = perform;
    voucher.serial = serial;
    voucher.siteId = integer(head.value(QStringLiteral("site_id")));
    voucher.customerId = integer(head.value(QStringLiteral("customer")));
    voucher.userId = user;
    voucher.memo = head.value(QStringLiteral("memo"));
    for (const QJsonObject &item : items) {
        std::optional<StoreMoveLine> sold = soldStoreMoveLineOf(item);
        if (!sold)
            continue;
        StoreMoveLine &line = *sold;
        // A store's goods leave the store's own site, whatever site the invoice is written at.
        if (line.fromType == 1 && line.fromId > 0)
            line.fromSite = integer(firstRow(db, QStringLiteral("select site_id from stock where stock_id = :s"),
                                             {{"s", line.fromId}})
                                        .value(QStringLiteral("site_id")));
        if (line.quantity > 0 && integer(line.buyerOrderId) > 0)
            invCheckOrderItem(db, line.buyerOrderId, line.itemNo);
        if (line.quantity < 0 && line.fromType <= 0) {
            const QJsonObject move = firstRow(
                db, QStringLiteral("select s.from_storetype_id, s.from_id, s.from_site from inv_item o join storemove "
                                   "s on s.storemove_id = o.storemove_id where o.invitem_id = :o"),
                {{"o", item.value(QStringLiteral("original_id"))}});
            line.fromType = int(integer(move.value(QStringLiteral("from_storetype_id"))));
            line.fromId = integer(move.value(QStringLiteral("from_id")));
            line.fromSite = integer(move.value(QStringLiteral("from_site")));
        }
        voucher.lines << line;
    }
    if (voucher.lines.isEmpty())
        return 0;
    const qint64 id = postStoreMoveVoucher(db, voucher);
    execute(db, QStringLiteral("update voucher set inv_id = :inv where voucher_id = :v"), {{"inv", invoiceId}, {"v", id}});
    // Each line names its stock move (the invoice item search shows its voucher).
    linkInvoiceLinesToStockVoucher(db, invoiceId, id);
    deliverBuyerOrderItems(db, voucher.lines);
    return id;
}

// The user may issue an invoice of the kind: the kind is one the writer issues and the user
// meets its need. A credit note or correction is also the invoice search's reversal, so
// there the reversal right stands for the sales window's.
void invRequireKindRight(Database &db, qint64 user, qint64 kind, const QString &prefix, bool credit)
{
    const std::optional<RightNeed> need = SalesInvoiceKindNeed(kind);
    if (!need)
        invRefuse(-20553, QStringLiteral("A(z) %1 számlatípusa (%2) nem a vevői számlák közül való, itt nem írható {%1}")
                              .arg(prefix)
                              .arg(kind));
    db.requireNeed(user, credit ? WithReversalRight(*need) : *need);
}

// The prefix numbers outgoing invoices (an incoming prefix's numbers belong to the
// supplier invoices), and its kind is one the user may issue.
void invRequireOutgoingPrefix(Database &db, qint64 user, const QJsonObject &prefix, const QString &prefixValue,
                              bool credit)
{
    const qint64 kind = integer(prefix.value(QStringLiteral("inv_type_id")));
    if (integer(prefix.value(QStringLiteral("in_out"))) != 2)
        invRefuse(-20553, QStringLiteral("A(z) %1 előtag nem kimenő számla előtagja, itt nem írható {%1}").arg(prefixValue));
    invRequireKindRight(db, user, kind, prefixValue, credit);
}

// The invoice is written at a site of the user (a draft naming none is the first site's, as
// the invoice's reads take it), and every line that leaves a store leaves one of the user's
// sites.
void invRequireUsersSites(Database &db, qint64 user, const QJsonObject &head, const QList<QJsonObject> &items)
{
    requireInvoiceSite(db, user,
                       integer(head.value(QStringLiteral("site_id"))) > 0
                           ? integer(head.value(QStringLiteral("site_id")))
                           : 1);
    for (const QJsonObject &item : items) {
        if (integer(item.value(QStringLiteral("from_type"))) != 1 || integer(item.value(QStringLiteral("from_id"))) <= 0)
            continue;
        const QJsonObject stock = firstRow(db, QStringLiteral("select site_id, name from stock where stock_id = :s"),
                                           {{"s", item.value(QStringLiteral("from_id"))}});
        const qint64 stockSite = integer(stock.value(QStringLiteral("site_id")));
        if (stock.isEmpty() || !userMaySite(db, user, stockSite))
            throw SecurityError(QStringLiteral("Access denied: line %1 leaves the store %2 of a site the user does not "
                                               "work at")
                                    .arg(integer(item.value(QStringLiteral("item_no"))))
                                    .arg(stock.isEmpty() ? QString::number(integer(item.value(QStringLiteral("from_id"))))
                                                         : text(stock.value(QStringLiteral("name")))),
                                -20403);
    }
}

QJsonObject invWriteBuyerInvoice(Database &db, const QJsonObject &doc, qint64 sessionUser)
{
    const qint64 headId = integer(doc.value(QStringLiteral("pid")));
    const bool proforma = text(doc.value(QStringLiteral("pproforma"))) == QLatin1String("P");
    const bool deleteTemp = text(doc.value(QStringLiteral("delete_temp"))).compare(QLatin1String("y"),
                                                                                   Qt::CaseInsensitive) == 0;
    return invAtomically(db, [&]() -> QJsonObject {
        const QJsonObject head = firstRow(db, QStringLiteral("select * from move_temp_head where temp_id = :h"),
                                          {{"h", headId}});
        if (head.isEmpty())
            invRefuse(-20010, QStringLiteral("A számla ideiglenes feje nem található {%1}").arg(headId));
        requireOwnDraft(db, headId);
        const qint64 customer = integer(head.value(QStringLiteral("customer")));
        if (customer <= 0)
            invRefuse(-20011, QStringLiteral("A számlán nincs vevő {%1}").arg(headId));
        const QString prefixValue = text(head.value(QStringLiteral("prefix")));
        const QJsonObject prefix = firstRow(
            db, QStringLiteral("select prefix_id, inv_type_id, in_out, external_invoice, is_receipt from prefix where "
                               "prefix_value = :p and deleted is null"),
            {{"p", prefixValue}});
        if (prefix.isEmpty())
            invRefuse(-20012, QStringLiteral("Ismeretlen bizonylat előtag {%1}").arg(prefixValue));
        const QList<QJsonObject> items =
            select(db, QStringLiteral("select * from move_temp_item where temp_head_id = :h and deleted is null "
                                     "order by item_no, temp_id"),
                   {{"h", headId}});
        // Whatever the draft names, the user issues only the outgoing kinds he may, at his
        // sites, from his sites' stores.
        invRequireOutgoingPrefix(db, sessionUser, prefix, prefixValue,
                                 integer(head.value(QStringLiteral("original_id"))) != 0);
        invRequireUsersSites(db, sessionUser, head, items);
        if (const qint64 original = integer(head.value(QStringLiteral("invoice_id"))); original > 0 && !proforma) {
            const QJsonObject inv =
                firstRow(db, QStringLiteral("select * from invoice where inv_id = :i"), {{"i", original}});
            // A rewrite replaces the issued invoice: the user may issue the original's kind at
            // its site, the rewrite is the same buyer's, and the original's days are open.
            RequireMayChangeIssuedInvoice(db, sessionUser, inv, IssuedInvoiceChange::Rewrite,
                                          inv.value(QStringLiteral("perform_date")),
                                          inv.value(QStringLiteral("vat_date")), customer);
            if (invReplacedOrCancelled(inv))
                invRefuse(-20103, QStringLiteral("A(z) %1 számla már sztornózott vagy helyesbített {%1}")
                                      .arg(text(inv.value(QStringLiteral("filing_prefix")))));
        }
        // A correction credits the issued invoice it names, as its cancellation would.
        if (const qint64 corrected = integer(head.value(QStringLiteral("original_id")));
            corrected > 0 && !proforma)
            RequireMayChangeIssuedInvoice(
                db, sessionUser,
                firstRow(db, QStringLiteral("select * from invoice where inv_id = :i"), {{"i", corrected}}),
                IssuedInvoiceChange::Reversal, head.value(QStringLiteral("perform_date")),
                head.value(QStringLiteral("vat_date")));
        bool anyValueLine = false;
        for (const QJsonObject &item : items)
            if (integer(item.value(QStringLiteral("temptype_id"))) != 8)
                anyValueLine = true;
        if (!anyValueLine)
            invRefuse(-20100, QStringLiteral("A számlán nincs tétel {%1}").arg(headId));

        const qint64 currency = integer(head.value(QStringLiteral("currency_id"))) > 0
                                    ? integer(head.value(QStringLiteral("currency_id")))
                                    : 1;
        const int decimals = invCurrencyDecimals(db, currency);
        const int homeDecimals = invCurrencyDecimals(db, 1);
        // The head's days are days, each through the day rule and stored as the column keeps it.
        const QJsonValue performDay = checkedInvoiceDay(head.value(QStringLiteral("perform_date")), invoicePerformDayName());
        const QJsonValue issueDay = checkedInvoiceDay(head.value(QStringLiteral("cre_date")), invoiceIssueDayName());
        const QJsonValue vatDay = checkedInvoiceDay(head.value(QStringLiteral("vat_date")), invoiceVatDayName());
        const QJsonValue deadline = checkedInvoiceDay(head.value(QStringLiteral("deadline")), invoiceDeadlineName());
        const QDate perform = bookDay(performDay);
        const Decimal rate =
            checkedInvoiceRate(db, head.value(QStringLiteral("rate")), currency, perform.toString(Qt::ISODate));
        const int year = perform.year();
        const qint64 prefixId = integer(prefix.value(QStringLiteral("prefix_id")));
        // An invoice dated into a closed period could never be booked: the books' and the
        // sales invoices' closes hold for its days (a pro-forma is no document of the books).
        if (!proforma)
            refuseClosedInvoiceDays(db, false, performDay, vatDay);
        // The figures the invoice stores follow from the draft's quantities, prices, discounts
        // and VAT codes at its rate, keep the user's limits, and a negative line credits a named
        // line or lowers its own invoice.
        InvoiceFigureRules rules;
        rules.user = sessionUser;
        rules.buyer = customer;
        rules.currency = currency;
        rules.rate = rate;
        rules.decimals = decimals;
        rules.moneyDecimals = currencyDecimals(db, currency);
        rules.homeDecimals = homeDecimals;
        rules.replaced = integer(head.value(QStringLiteral("invoice_id")));
        const QHash<qint64, InvoiceLineFigures> figures = checkInvoiceDraft(
            db, items, rules, std::abs(integer(head.value(QStringLiteral("original_id")))), customer);

        // Advances deducted only as they still hold.
        const QHash<qint64, AdvanceDeduction> deductions = CheckAdvanceOffsets(db, head, items, decimals);
        const bool correction = integer(head.value(QStringLiteral("original_id"))) != 0;
        // What each line stores, each rounded on its own, and the invoice's sums of them.
        struct LineAmounts
        {
            Decimal net, vat, homeNet, homeVat;
            bool fee = false;
        };
        QList<LineAmounts> amounts;
        Decimal netSum, vatSum, homeNetSum, homeVatSum;
        for (const QJsonObject &item : items) {
            const int type = int(integer(item.value(QStringLiteral("temptype_id"))));
            const InvoiceLineFigures f = figures.value(integer(item.value(QStringLiteral("temp_id"))));
            // A deposit offset waits on the voucher as a positive amount; the invoice takes it
            // off, a credit note of it gives it back.
            LineAmounts a;
            a.net = type == 20 ? (correction ? f.net.Abs() : -f.net) : f.net;
            // An advance is deducted (and given back) with the net and VAT it was invoiced
            // with (checked above), at home too: not the VAT its net would carry now, nor its
            // amounts at this invoice's rate.
            const AdvanceDeduction taken = deductions.value(integer(item.value(QStringLiteral("temp_id"))));
            const Decimal sign = correction ? Decimal(1) : Decimal(-1);
            a.vat = type == 20 ? sign * taken.vat.Rounded(decimals) : f.vat;
            a.homeNet = type == 20 ? sign * taken.homeNet.Rounded(homeDecimals) : f.homeNet;
            a.homeVat = type == 20 ? sign * taken.homeVat.Rounded(homeDecimals) : f.homeVat;
            a.fee = type == 8 && integer(item.value(QStringLiteral("unit_id"))) == 100;
            if (type != 8 || a.fee) {
                netSum += a.net;
                vatSum += a.vat;
                homeNetSum += a.homeNet;
                homeVatSum += a.homeVat;
            }
            amounts << a;
        }
        // Deposits offset beyond the invoice's value would use up deposit this invoice does
        // not settle, and its payable would turn negative: the offset has to be lowered.
        const bool offsetsDeposit = std::any_of(items.cbegin(), items.cend(), [](const QJsonObject &item) {
            return integer(item.value(QStringLiteral("temptype_id"))) == 20;
        });
        if (offsetsDeposit && !correction && netSum + vatSum < Decimal())
            invRefuse(-20107, QStringLiteral("A beszámítás értéke nagyobb, mint a számlaérték. Csökkentse a "
                                             "beszámított előleg értékét! {%1}")
                                  .arg(headId));

        qint64 serial = 0;
        QString filing;
        if (!proforma) {
            filing = takeInvoiceNumber(db, prefixId, prefixValue, year, serial);
        }
        const qint64 invoiceId =
            nextKey(db, "invoice", "inv_id");

        // The head first, with its sums (the lines refer to it).
        const QString now = invNow(db);
        const auto headValue = [&head](const char *column) {
            const QJsonValue v = head.value(QLatin1String(column));
            return v.isUndefined() ? QJsonValue() : v;
        };
        // A rewrite stays the invoice of what its original was issued for: the repair order,
        // the payer kind and the insurer it was invoiced to, and each line the job of the
        // original's line of its number.
        const qint64 rewritten = proforma ? 0 : integer(head.value(QStringLiteral("invoice_id")));
        const QJsonObject replacedHead =
            rewritten > 0 ? firstRow(db, QStringLiteral("select wkf_id, wptype_id, insurance_id from invoice where inv_id = :i"),
                                     {{"i", rewritten}})
                          : QJsonObject();
        const auto replacedValue = [&replacedHead](const char *column) {
            const QJsonValue v = replacedHead.value(QLatin1String(column));
            return v.isUndefined() ? QJsonValue() : v;
        };
        QHash<qint64, QJsonValue> replacedJobs;
        if (rewritten > 0)
            for (const QJsonObject &line :
                 select(db, QStringLiteral("select item_no, job_id from inv_item where inv_id = :i and job_id is not null"),
                        {{"i", rewritten}}))
                replacedJobs.insert(integer(line.value(QStringLiteral("item_no"))), line.value(QStringLiteral("job_id")));
        insertInvoiceHead(
            db, QJsonObject{
                    {QStringLiteral("inv_id"), invoiceId},
                    {QStringLiteral("wkf_id"), replacedValue("wkf_id")},
                    {QStringLiteral("wptype_id"), replacedValue("wptype_id")},
                    {QStringLiteral("insurance_id"), replacedValue("insurance_id")},
                    {QStringLiteral("inv_guid"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                    {QStringLiteral("inv_type_id"), prefix.value(QStringLiteral("inv_type_id"))},
                    {QStringLiteral("prefix"), prefixValue},
                    {QStringLiteral("cus_id"), customer},
                    {QStringLiteral("filing_prefix"), proforma ? QJsonValue() : QJsonValue(filing)},
                    {QStringLiteral("create_date"), issueDay},
                    {QStringLiteral("perform_date"), performDay},
                    {QStringLiteral("vat_date"), vatDay},
                    {QStringLiteral("deadline_date"), deadline},
                    {QStringLiteral("record_create_date"), now},
                    {QStringLiteral("inv_year"), year},
                    {QStringLiteral("inv_serial"), proforma ? QJsonValue() : QJsonValue(serial)},
                    {QStringLiteral("site_id"), headValue("site_id")},
                    {QStringLiteral("cus_version_id"), headValue("cus_ver")},
                    {QStringLiteral("currency_id"), currency},
                    {QStringLiteral("rate"), invMoney(rate)},
                    {QStringLiteral("gross_value"), invMoney(netSum + vatSum)},
                    {QStringLiteral("curr_netto"), invMoney(netSum)},
                    {QStringLiteral("curr_vat"), invMoney(vatSum)},
                    {QStringLiteral("inv_value"), invMoney(homeNetSum)},
                    {QStringLiteral("tax_value"), invMoney(homeVatSum)},
                    // What the buyer is asked to pay is in the invoice's currency, as its gross.
                    {QStringLiteral("to_pay"), invMoney(netSum + vatSum)},
                    // The shipment address, and the marketing discount and urgency surcharge
                    // switched on.
                    {QStringLiteral("shipment_address_id"), headValue("shipment_address_id")},
                    {QStringLiteral("marketing_discount"),
                     text(doc.value(QStringLiteral("pmarketing_discount"))).isEmpty() ? QJsonValue()
                                                                                      : QJsonValue(QStringLiteral("y"))},
                    {QStringLiteral("rust_fee"), text(doc.value(QStringLiteral("prust_fee"))).isEmpty()
                                                     ? QJsonValue()
                                                     : QJsonValue(QStringLiteral("y"))},
                    {QStringLiteral("paytype_id"), headValue("paytype_id")},
                    {QStringLiteral("export_type"), headValue("pexport")},
                    {QStringLiteral("order_no"), headValue("order_no")},
                    {QStringLiteral("memo1"), headValue("memo")},
                    {QStringLiteral("memo2"), headValue("memo2")},
                    {QStringLiteral("delegat"), headValue("delegat")},
                    {QStringLiteral("usr_id"), sessionUser},
                    {QStringLiteral("bank_id"), headValue("bank_id")},
                    {QStringLiteral("agent_id"), headValue("agent_id")},
                    {QStringLiteral("car_id"), headValue("car_id")},
                    {QStringLiteral("discount_s"), headValue("discount_s")},
                    {QStringLiteral("shipment_type_id"), headValue("shipment_type_id")},
                    {QStringLiteral("proforma"), proforma ? QJsonValue(QStringLiteral("P")) : QJsonValue()},
                    {QStringLiteral("cash_settlement"), headValue("cash_settlement")},
                    {QStringLiteral("sup_inv_number"), headValue("supply_voucher")},
                    {QStringLiteral("external_invoice_indicator"),
                     prefix.value(QStringLiteral("external_invoice"))},
                    {QStringLiteral("cashier_id"), headValue("cashier_id")},
                    // A credit note names its invoice with a negative id, a correction with a
                    // positive one.
                    {QStringLiteral("inv_std_id"),
                     integer(head.value(QStringLiteral("original_id"))) != 0 && !proforma
                         ? QJsonValue(std::abs(integer(head.value(QStringLiteral("original_id")))))
                         : QJsonValue()}});
        // The lines, with what was derived of each.
        qint64 nextItem = integer(firstRow(db, QStringLiteral("select coalesce(max(invitem_id), 0) n from inv_item"))
                                      .value(QStringLiteral("n")));
        QList<QPair<QJsonObject, QList<QJsonValue>>> lines;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QJsonObject &item = items.at(i);
            const int type = int(integer(item.value(QStringLiteral("temptype_id"))));
            const InvoiceLineFigures f = figures.value(integer(item.value(QStringLiteral("temp_id"))));
            const qint64 taxId = f.taxId;
            const Decimal taxRate = f.taxRate;
            const LineAmounts &a = amounts.at(i);
            const Decimal &net = a.net, &vat = a.vat, &homeNet = a.homeNet, &homeVat = a.homeVat;
            const bool fee = a.fee;
            insertInvoiceLine(
                db,
                QJsonObject{
                    {QStringLiteral("invitem_id"), ++nextItem},
                    {QStringLiteral("inv_id"), invoiceId},
                    {QStringLiteral("temptype_id"), type},
                    {QStringLiteral("item_no"), item.value(QStringLiteral("item_no"))},
                    {QStringLiteral("art_id"), item.value(QStringLiteral("art_id"))},
                    {QStringLiteral("art_number"),
                     invoiceLineArticleNumber(db, item.value(QStringLiteral("art_id")))},
                    {QStringLiteral("art_name"), item.value(QStringLiteral("description"))},
                    {QStringLiteral("book_id"), item.value(QStringLiteral("arv_id"))},
                    {QStringLiteral("memo"), item.value(QStringLiteral("memo"))},
                    {QStringLiteral("quantity"),
                     item.value(QStringLiteral("quantity")).isNull() ? QJsonValue() : invMoney(f.quantity)},
                    {QStringLiteral("unit_id"), item.value(QStringLiteral("unit_id"))},
                    {QStringLiteral("price"), item.value(QStringLiteral("price"))},
                    {QStringLiteral("curr_price"), item.value(QStringLiteral("curr_price"))},
                    {QStringLiteral("netto"), type == 8 && !fee ? QJsonValue() : invMoney(homeNet)},
                    {QStringLiteral("tax_value"), type == 8 && !fee ? QJsonValue() : invMoney(homeVat)},
                    {QStringLiteral("curr_netto"), type == 8 && !fee ? QJsonValue() : invMoney(net)},
                    {QStringLiteral("curr_vat"), type == 8 && !fee ? QJsonValue() : invMoney(vat)},
                    {QStringLiteral("tax_id"), taxId > 0 ? QJsonValue(taxId) : QJsonValue()},
                    {QStringLiteral("tax_rate"), taxId > 0 ? invMoney(taxRate) : QJsonValue()},
                    {QStringLiteral("discount"), item.value(QStringLiteral("discount"))},
                    {QStringLiteral("discount_id"), item.value(QStringLiteral("discount_id"))},
                    {QStringLiteral("lst_hide"), item.value(QStringLiteral("lst_hide"))},
                    {QStringLiteral("menutype"), fee ? QJsonValue(100) : QJsonValue()},
                    {QStringLiteral("original_id"), item.value(QStringLiteral("original_id"))},
                    {QStringLiteral("original_inv_id"), type == 20
                                                            ? QJsonValue(AdvanceOfDeductionLine(db, item))
                                                            : item.value(QStringLiteral("original_inv_id"))},
                    {QStringLiteral("ksh_id"), item.value(QStringLiteral("ksh_id"))},
                    {QStringLiteral("costcover_id"), item.value(QStringLiteral("costcoverid"))},
                    {QStringLiteral("serial_number"), item.value(QStringLiteral("serial_number"))},
                    {QStringLiteral("agent_id"), item.value(QStringLiteral("agent_id"))},
                    {QStringLiteral("order_no"), item.value(QStringLiteral("order_reference_num"))},
                    {QStringLiteral("sh_item_id"), item.value(QStringLiteral("sh_item_id"))},
                    {QStringLiteral("projectguid"), item.value(QStringLiteral("projectguid"))},
                    {QStringLiteral("job_id"), replacedJobs.value(integer(item.value(QStringLiteral("item_no"))))}},
                rules.replaced);
        }
        if (rewritten > 0)
            carryLineDivisions(db, rewritten, invoiceId);
        // The part lines leave (or, credited, come back to) the stock on a stock voucher of
        // the invoice's number, posted on the stock core: the stores change, a stock never goes
        // below zero, and the buyer order items the lines sell count as delivered.
        qint64 stockVoucherId = 0;
        if (!proforma)
            stockVoucherId =
                invPostStock(db, head, items, prefixValue, prefixId, perform, serial, invoiceId, sessionUser);
        // A receipt settled at a cash desk, and a cash invoice whose voucher names a cash desk
        // (the installation's automatic desk), are paid there at once: a document of that
        // desk takes the money in (a credited one pays it out), moving the desk's balance and
        // the partner's cash turnover. A desk that cannot take it leaves the invoice to the
        // cashier's list and says why; the invoice is written all the same.
        QJsonValue cashDocument;
        QString cashDeskError;
        const bool receipt = isSet(prefix.value(QStringLiteral("is_receipt")));
        if (!proforma && integer(head.value(QStringLiteral("cashier_id"))) > 0 &&
            (receipt ||
             integer(firstRow(
                         db, QStringLiteral("select nvl(ptype_type, 0) k from paytype where paytype_id = :p"),
                         {{"p", head.value(QStringLiteral("paytype_id"))}})
                         .value(QStringLiteral("k"))) == 1)) {
            try {
                const QString posted =
                    PostInvoiceAtCashDesk(db, integer(head.value(QStringLiteral("cashier_id"))), invoiceId, sessionUser);
                if (!posted.isEmpty())
                    cashDocument = posted;
            } catch (const std::exception &e) {
                cashDeskError = QString::fromUtf8(e.what());
            }
        }
        if (!proforma)
            PlaceInvoiceOnTray(db, invoiceId);
        // A rewrite of an issued invoice replaces it: the old one is marked as changed.
        if (const qint64 original = integer(head.value(QStringLiteral("invoice_id"))); original > 0 && !proforma)
            markInvoiceReplaced(db, original, invoiceId);
        if (deleteTemp && !proforma) {
            execute(db, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", headId}});
            execute(db, QStringLiteral("delete from move_temp_head where temp_id = :h"), {{"h", headId}});
        }
        return QJsonObject{{QStringLiteral("INVID"), invoiceId},
                           {QStringLiteral("VOUID"), stockVoucherId},
                           {QStringLiteral("E_INVOICES"), QString()},
                           {QStringLiteral("PTAR_FEJ_ID"), cashDocument},
                           {QStringLiteral("INTVOUID"), 0},
                           {QStringLiteral("SEND_TO_QDL"), 0},
                           {QStringLiteral("EXCISE_VOUCHER"), 0},
                           {QStringLiteral("banktech_error"), cashDeskError}};
    });
}

// The cancellation of an issued sales invoice: a credit note of the same prefix with
// every line negated, numbered in the year of the cancellation date; the original names
// it (inv_st_id), it names the original (inv_std_id). Refused for a pro-forma, a credit
// note, an invoice already cancelled or replaced, and an invoice whose lines were already
// credited in part (the cancellation would take back more than is left).
QJsonObject invStornoBuyerInvoice(Database &db, const QJsonObject &doc, qint64 sessionUser)
{
    const qint64 invoiceId = integer(doc.value(QStringLiteral("pinv")));
    return invAtomically(db, [&]() -> QJsonObject {
        const QJsonObject inv =
            firstRow(db, QStringLiteral("select * from invoice where inv_id = :i"), {{"i", invoiceId}});
        // Its days are days of the calendar; where none is given, the original's performance
        // day, and the VAT day is the performance day.
        const auto day = [](const QJsonValue &v, const QString &what, const QDate &fallback) {
            const QDate d = checkedDay(v, what, false);
            return d.isValid() ? d : fallback;
        };
        const QDate perform = day(doc.value(QStringLiteral("pstornodat")), QStringLiteral("A sztornó dátuma"),
                                  bookDay(inv.value(QStringLiteral("perform_date"))));
        const QDate vat = day(doc.value(QStringLiteral("pstornovat_dat")), QStringLiteral("A sztornó ÁFA dátuma"), perform);
        RequireMayChangeIssuedInvoice(db, sessionUser, inv, IssuedInvoiceChange::Reversal,
                                      QJsonValue(perform.toString(Qt::ISODate)),
                                      QJsonValue(vat.toString(Qt::ISODate)));
        const QString number = text(inv.value(QStringLiteral("filing_prefix")));
        if (isSet(inv.value(QStringLiteral("proforma"))) || number.isEmpty())
            invRefuse(-20102, QStringLiteral("Díjbekérő nem stornózható, csak törölhető {%1}").arg(invoiceId));
        if (isSet(inv.value(QStringLiteral("inv_std_id"))))
            invRefuse(-20102, QStringLiteral("Stornó vagy Helyesbítő számla nem stornózható {%1}").arg(number));
        const QString flag = text(inv.value(QStringLiteral("stornoflag")));
        if (isSet(inv.value(QStringLiteral("inv_st_id"))) || flag == QLatin1String("m") || flag == QLatin1String("S"))
            invRefuse(-20103, QStringLiteral("A(z) %1 számla már sztornózott vagy helyesbített {%1}").arg(number));
        // Every line still holds all it was invoiced with, as the writer reckons what is left.
        for (const QJsonObject &line :
             select(db, QStringLiteral("select invitem_id, quantity from inv_item where inv_id = :i and quantity > 0"),
                    {{"i", invoiceId}}))
            if (invoiceLineQuantityLeft(db, integer(line.value(QStringLiteral("invitem_id"))), 0) <
                invDec(line.value(QStringLiteral("quantity"))))
                invRefuse(-20104, QStringLiteral("A(z) %1 számla tételeit már részben jóváírták, nem stornózható {%1}")
                                      .arg(number));
        if (!perform.isValid())
            invRefuse(-20010, QStringLiteral("Hiányzó sztornó dátum {%1}").arg(number));
        const QString prefixValue = text(inv.value(QStringLiteral("prefix")));
        const qint64 prefixId = integer(
            firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_value = :p"), {{"p", prefixValue}})
                .value(QStringLiteral("prefix_id")));
        // The credit note takes over the original's head, its sums negated, on its own number,
        // days and user, and every line negated as the reversal of its original.
        InvoiceCancellation cancellation;
        cancellation.head = creditNoteHead(db, prefixId, prefixValue, perform, vat, sessionUser);
        const qint64 stornoId = cancellation.head.id;
        const qint64 serial = integer(cancellation.head.serial);
        cancellation.original = invoiceId;
        cancellation.copiedHead =
            QStringLiteral("inv_type_id prefix cus_id site_id cus_version_id currency_id rate paytype_id "
                           "export_type order_no memo2 bank_id agent_id car_id discount_s shipment_type_id "
                           "cash_settlement external_invoice_indicator")
                .split(u' ');
        cancellation.copiedLine =
            QStringLiteral("temptype_id item_no art_id art_number art_name book_id memo unit_id price curr_price "
                           "tax_id tax_rate discount discount_id lst_hide menutype ksh_id costcover_id serial_number "
                           "agent_id order_no")
                .split(u' ');
        CreditNoteHead &note = cancellation.head;
        note.created = QDate::fromString(invNow(db).left(10), Qt::ISODate);
        note.cashier = doc.value(QStringLiteral("pcashier_id"));
        note.memo = doc.value(QStringLiteral("pmemo"));
        note.paytype = doc.value(QStringLiteral("ppaytype_id"));
        note.more = QJsonObject{{QStringLiteral("delegat"), doc.value(QStringLiteral("pdelegat"))}};
        writeInvoiceCancellation(db, cancellation);
        // The cancelled sale's parts come back to the stores they left, on the reversal of
        // its stock voucher, which the credit note names and whose number it carries, as the
        // sale's voucher carries the sale's: the invoices' series steps once.
        for (const QJsonObject &stock :
             select(db, QStringLiteral("select voucher_id from voucher where inv_id = :i and vou_st_id is null and "
                                       "vou_std_id is null"),
                    {{"i", invoiceId}})) {
            const qint64 reversal =
                reverseStoreMoveVoucher(db, integer(stock.value(QStringLiteral("voucher_id"))), perform,
                                        doc.value(QStringLiteral("pmemo")), sessionUser, serial);
            execute(db, QStringLiteral("update voucher set inv_id = :s where voucher_id = :v"),
                    {{"s", stornoId}, {"v", reversal}});
        }
        PlaceInvoiceOnTray(db, stornoId);
        return QJsonObject{{QStringLiteral("STORNOID"), stornoId}, {QStringLiteral("inventory_busy"), QString()}};
    });
}

qint64 invInvoiceToTemp(Database &db, qint64 invoiceId, qint64 userId, bool asCopy);

// A correction of an issued invoice: a temporary voucher of the invoice's prefix that
// takes back, line by line, what is left of each line (a memo line is copied as it is);
// the clerk lowers the quantities or removes lines before it is written. Refused for a
// cancelled invoice and for one with nothing left to take back.
qint64 invStornoTemp(Database &db, qint64 invoiceId, qint64 userId)
{
    return invAtomically(db, [&]() -> qint64 {
        const QJsonObject inv = firstRow(db, QStringLiteral("select * from invoice where inv_id = :i"), {{"i", invoiceId}});
        // The correction is written today, as its draft is dated.
        const QJsonValue day(invNow(db).left(10));
        RequireMayChangeIssuedInvoice(db, userId, inv, IssuedInvoiceChange::Reversal, day, day);
        const QString number = text(inv.value(QStringLiteral("filing_prefix")));
        if (isSet(inv.value(QStringLiteral("inv_st_id"))) || isSet(inv.value(QStringLiteral("inv_std_id"))) ||
            isSet(inv.value(QStringLiteral("proforma"))))
            invRefuse(-20103, QStringLiteral("A(z) %1 számla sztornózott vagy maga is jóváíró számla {%1}").arg(number));
        const qint64 tempId = invInvoiceToTemp(db, invoiceId, userId, true);
        // The correction is due as the stand-in's transfers are: eight days after today.
        const QDate today = QDate::fromString(invNow(db).left(10), Qt::ISODate);
        execute(db, QStringLiteral("update move_temp_head set original_id = :o, deadline = :d where temp_id = :t"),
                {{"o", invoiceId}, {"t", tempId}, {"d", today.addDays(8).toString(Qt::ISODate) + QStringLiteral(" 00:00:00")}});
        const int decimals = invCurrencyDecimals(db, integer(inv.value(QStringLiteral("currency_id"))) > 0
                                                         ? integer(inv.value(QStringLiteral("currency_id")))
                                                         : 1);
        const int homeDecimals = invCurrencyDecimals(db, 1);
        bool anything = false;
        for (const QJsonObject &line :
             select(db, QStringLiteral("select invitem_id, temptype_id, quantity, netto, curr_netto, tax_rate "
                                       "from inv_item where inv_id = :i"),
                    {{"i", invoiceId}})) {
            const qint64 item = integer(line.value(QStringLiteral("invitem_id")));
            const qint64 temp = integer(firstRow(db,
                                                 QStringLiteral("select temp_id from move_temp_item where "
                                                                "temp_head_id = :t and item_no = (select item_no from "
                                                                "inv_item where invitem_id = :i) order by temp_id"),
                                                 {{"t", tempId}, {"i", item}})
                                            .value(QStringLiteral("temp_id")));
            if (integer(line.value(QStringLiteral("temptype_id"))) == 8)
                continue;
            const Decimal quantity = invDec(line.value(QStringLiteral("quantity")));
            const Decimal left = invoiceLineQuantityLeft(db, item, 0);
            if (!(left > Decimal()) || quantity.IsZero()) {
                execute(db, QStringLiteral("delete from move_temp_item where temp_id = :t"), {{"t", temp}});
                continue;
            }
            anything = true;
            const Decimal share = left / quantity;
            const Decimal taxRate = invDec(line.value(QStringLiteral("tax_rate")));
            const Decimal net = -(invDec(line.value(QStringLiteral("netto"))) * share).Rounded(homeDecimals);
            const Decimal currNet = -(invDec(line.value(QStringLiteral("curr_netto"))) * share).Rounded(decimals);
            execute(db,
                    QStringLiteral("update move_temp_item set quantity = :q, value = :net, curr_netto = :cnet, "
                                   "curr_vat = :cvat, tax_value = :vat, original_id = :o, original_inv_id = :inv "
                                   "where temp_id = :t"),
                    {{"t", temp},
                     {"q", invMoney(-left)},
                     {"net", invMoney(net)},
                     {"cnet", invMoney(currNet)},
                     {"cvat", invMoney((currNet * taxRate / Decimal(100)).Rounded(decimals))},
                     {"vat", invMoney((net * taxRate / Decimal(100)).Rounded(homeDecimals))},
                     {"o", item},
                     {"inv", invoiceId}});
        }
        if (!anything)
            invRefuse(-20104, QStringLiteral("A(z) %1 számlán nincs jóváírható tétel {%1}").arg(number));
        return tempId;
    });
}

// Copies an issued invoice into a new temporary voucher: for a change (the head keeps the
// invoice's id) or as a copy (a new invoice of the same prefix, dated today).
qint64 invInvoiceToTemp(Database &db, qint64 invoiceId, qint64 userId, bool asCopy)
{
    return invAtomically(db, [&]() -> qint64 {
        const QJsonObject inv =
            firstRow(db, QStringLiteral("select * from invoice where inv_id = :i"), {{"i", invoiceId}});
        if (inv.isEmpty())
            return 0;
        // A change is written as the invoice again: a cancelled or already replaced invoice,
        // or a credit note, would so bill the buyer a second time. No copy to change.
        if (!asCopy && invReplacedOrCancelled(inv))
            return 0;
        // A received invoice is changed only on its own site: another site's comes back as
        // that site's id negated.
        const qint64 invoiceSite = integer(inv.value(QStringLiteral("site_id")));
        if (!asCopy && text(inv.value(QStringLiteral("in_out"))) == QLatin1String("1") && invoiceSite > 0 &&
            db.actor().siteId > 0 && invoiceSite != db.actor().siteId)
            return -invoiceSite;
        const qint64 tempId =
            nextKey(db, "move_temp_head", "temp_id");
        const QString today = invNow(db).left(10) + QStringLiteral(" 00:00:00");
        const auto date = [&](const char *column) {
            return asCopy ? QJsonValue(today) : inv.value(QString::fromLatin1(column));
        };
        execute(db,
                QStringLiteral(
                    "insert into move_temp_head (temp_head_id, usr_id, memo, memo2, delegat, cre_date, perform_date, "
                    "vat_date, deadline, car_id, customer, cus_ver, prefix, invoice_id, order_no, site_id, currency_id, "
                    "rate, bank_id, agent_id, discount_s, shipment_type_id, pexport, paytype_id, cash_settlement) "
                    "values (:t, :u, :memo, :memo2, :deleg, :cre, :perf, :vat, :dead, :car, :cus, :ver, :prefix, :inv, "
                    ":ord, :site, :cur, :rate, :bank, :agent, :disc, :ship, :exp, :ptype, :cash)"),
                {{"t", tempId},
                 {"u", userId},
                 {"memo", inv.value(QStringLiteral("memo1"))},
                 {"memo2", inv.value(QStringLiteral("memo2"))},
                 {"deleg", inv.value(QStringLiteral("delegat"))},
                 {"cre", date("create_date")},
                 {"perf", date("perform_date")},
                 {"vat", date("vat_date")},
                 {"dead", asCopy ? QJsonValue() : inv.value(QStringLiteral("deadline_date"))},
                 {"car", inv.value(QStringLiteral("car_id"))},
                 {"cus", inv.value(QStringLiteral("cus_id"))},
                 {"ver", inv.value(QStringLiteral("cus_version_id"))},
                 {"prefix", inv.value(QStringLiteral("prefix"))},
                 {"inv", asCopy ? QJsonValue() : QJsonValue(invoiceId)},
                 {"ord", inv.value(QStringLiteral("order_no"))},
                 {"site", inv.value(QStringLiteral("site_id"))},
                 {"cur", inv.value(QStringLiteral("currency_id"))},
                 {"rate", inv.value(QStringLiteral("rate"))},
                 {"bank", inv.value(QStringLiteral("bank_id"))},
                 {"agent", inv.value(QStringLiteral("agent_id"))},
                 {"disc", inv.value(QStringLiteral("discount_s"))},
                 {"ship", inv.value(QStringLiteral("shipment_type_id"))},
                 {"exp", text(inv.value(QStringLiteral("export_type")))},
                 {"ptype", inv.value(QStringLiteral("paytype_id"))},
                 {"cash", inv.value(QStringLiteral("cash_settlement"))}});
        execute(db, QStringLiteral("update move_temp_head set shipment_address_id = :a where temp_id = :t"),
                {{"a", inv.value(QStringLiteral("shipment_address_id"))}, {"t", tempId}});
        // A received invoice keeps the supplier's number, variable symbol and bank account.
        if (text(inv.value(QStringLiteral("in_out"))) == QLatin1String("1"))
            execute(db,
                    QStringLiteral("update move_temp_head set supply_voucher = :s, variable_symbol = :v, bank_account "
                                   "= :b, prefix_year = :y, prefix_serial = :n where temp_id = :t"),
                    {{"y", inv.value(QStringLiteral("inv_year"))},
                     {"n", inv.value(QStringLiteral("inv_serial"))},
                     {"s", inv.value(QStringLiteral("sup_inv_number"))},
                     {"v", inv.value(QStringLiteral("variable_symbol"))},
                     {"b", inv.value(QStringLiteral("bank_account"))},
                     {"t", tempId}});
        qint64 nextItem =
            integer(firstRow(db, QStringLiteral("select coalesce(max(temp_id), 0) n from move_temp_item"))
                        .value(QStringLiteral("n")));
        for (const QJsonObject &item :
             select(db, QStringLiteral("select * from inv_item where inv_id = :i order by item_no, invitem_id"),
                    {{"i", invoiceId}})) {
            // An offset deposit is stored negative, but waits on a voucher as a positive
            // amount that the writers take off: copied back as it is stored, a rewrite would
            // add the deposit to the invoice instead.
            const bool deposit = integer(item.value(QStringLiteral("temptype_id"))) == 20;
            const auto amount = [&item, deposit](const char *name) {
                const QJsonValue v = item.value(QLatin1String(name));
                return deposit && !v.isNull() ? QJsonValue(invDec(v).Abs().ToDouble()) : v;
            };
            execute(db,
                    QStringLiteral(
                        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, arv_id, "
                        "description, memo, quantity, q_multiplayer, unit_id, price, value, curr_price, curr_netto, "
                        "curr_vat, tax_id, tax_value, tax_rate, discount, discount_id, lst_hide, original_id, "
                        "original_inv_id, ksh_id, costcoverid, serial_number, agent_id, projectguid) values (:id, :h, "
                        ":type, :no, :art, :book, :name, :memo, :q, 1, :unit, :price, :net, :cprice, :cnet, :cvat, "
                        ":tax, :vat, :rate, :disc, :discid, :hide, :orig, :originv, :ksh, :cc, :serial, :agent, :proj)"),
                    {{"id", ++nextItem},
                     {"h", tempId},
                     {"type", item.value(QStringLiteral("temptype_id"))},
                     {"no", item.value(QStringLiteral("item_no"))},
                     {"art", item.value(QStringLiteral("art_id"))},
                     {"book", item.value(QStringLiteral("book_id"))},
                     {"name", item.value(QStringLiteral("art_name"))},
                     {"memo", item.value(QStringLiteral("memo"))},
                     {"q", item.value(QStringLiteral("quantity"))},
                     {"unit", item.value(QStringLiteral("unit_id"))},
                     {"price", amount("price")},
                     {"net", amount("netto")},
                     {"cprice", amount("curr_price")},
                     {"cnet", amount("curr_netto")},
                     {"cvat", amount("curr_vat")},
                     {"tax", item.value(QStringLiteral("tax_id"))},
                     {"vat", amount("tax_value")},
                     {"rate", item.value(QStringLiteral("tax_rate"))},
                     {"disc", item.value(QStringLiteral("discount"))},
                     {"discid", item.value(QStringLiteral("discount_id"))},
                     {"hide", item.value(QStringLiteral("lst_hide"))},
                     {"orig", item.value(QStringLiteral("original_id"))},
                     {"originv", item.value(QStringLiteral("original_inv_id"))},
                     {"ksh", item.value(QStringLiteral("ksh_id"))},
                     {"cc", item.value(QStringLiteral("costcover_id"))},
                     {"serial", item.value(QStringLiteral("serial_number"))},
                     {"agent", item.value(QStringLiteral("agent_id"))},
                     {"proj", item.value(QStringLiteral("projectguid"))}});
        }
        return tempId;
    });
}

// The file of an invoice's PDF in the file store, once the client has produced it.
QString invPdfName(qint64 invoiceId)
{
    return QStringLiteral("invoice_pdf/invoice_%1.pdf").arg(invoiceId);
}

// What the e-mail delivery needs of an invoice: its number, delivery kind, PDF, buyer and
// clerk; error_lang_code -1 when it may be sent, else the text id of the reason.
QJsonObject invTransmissionData(AppServer &server, qint64 invoiceId)
{
    Database &db = server.database();
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select i.filing_prefix, i.proforma, i.transmission_type, i.transmission_state, c.cus_name, "
                       "c.inv_email, c.cus_firm_flg, c.cus_cessnum, u.displayname, u.email user_mail "
                       "from invoice i left join customer c on c.cus_id = i.cus_id "
                       "left join users u on u.user_id = i.usr_id where i.inv_id = :i"),
        {{"i", invoiceId}});
    if (row.isEmpty() || isSet(row.value(QStringLiteral("proforma"))))
        return {{QStringLiteral("error_lang_code"), 1011228}};
    const QString email = text(row.value(QStringLiteral("inv_email")));
    QString kind = text(row.value(QStringLiteral("transmission_type")));
    if (kind.isEmpty())
        kind = email.isEmpty() ? QStringLiteral("print") : QStringLiteral("pdf_in_email");
    const QString pdf = invPdfName(invoiceId);
    // A company is 'T' as the partner card writes it; 'Y' is how older rows said it.
    const QString firmFlag = text(row.value(QStringLiteral("cus_firm_flg"))).toUpper();
    const bool firm = firmFlag == QLatin1String("T") || firmFlag == QLatin1String("Y");
    return {{QStringLiteral("error_lang_code"), -1},
            {QStringLiteral("invoice_number"), row.value(QStringLiteral("filing_prefix"))},
            {QStringLiteral("transmission_type"), kind},
            {QStringLiteral("transmission_state"), row.value(QStringLiteral("transmission_state"))},
            {QStringLiteral("direct_pdf_file_name"), server.files().exists(pdf) ? pdf : QString()},
            {QStringLiteral("warranty_file_name"), QString()},
            {QStringLiteral("firm_flag"), firm ? QStringLiteral("T") : QString()},
            {QStringLiteral("addressee_vat_number"), row.value(QStringLiteral("cus_cessnum"))},
            {QStringLiteral("email"), email},
            {QStringLiteral("validated"), email.isEmpty() ? QString() : QStringLiteral("y")},
            {QStringLiteral("cus_name"), row.value(QStringLiteral("cus_name"))},
            {QStringLiteral("contact_cus_name"), QString()},
            {QStringLiteral("user_name"), row.value(QStringLiteral("displayname"))},
            {QStringLiteral("user_mail"), row.value(QStringLiteral("user_mail"))},
            {QStringLiteral("user_tel"), QString()},
            {QStringLiteral("user_validated"), isSet(row.value(QStringLiteral("user_mail"))) ? QStringLiteral("y")
                                                                                              : QString()}};
}

// paidvalue_curr(invoice): what was paid on the invoice in its currency: what the cash
// and bank documents paid on it (a credit note's payout counted as positive); a deposit
// invoice counts as paid in full (a deposit is asked for in advance and offset only once
// it came in).
void invPaidValueCurr(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT CASE WHEN inv_type_id IN (5, 13) THEN gross_value ELSE abs(coalesce(paid_value, 0)) END "
                 "FROM invoice WHERE inv_id = ?1",
                 {argText(v[0])});
}

void setupInvoicing(AppServer &server)
{
    Database &db = server.database();
    // The invoice windows' reads; the writes say their own doors.
    const auto method = [&server](const char *name, RpcHandler handler) {
        server.registerMethod(QString::fromLatin1(name), anyUser(AnyUser::Lookup, "reads what the invoice windows show"), std::move(handler));
    };
    const auto change = [&server](const char *name, CallDoor door, RpcHandler handler) {
        server.registerMethod(QString::fromLatin1(name), std::move(door), std::move(handler));
    };
    method("invoice_document.sell_prefix_datas", [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(invPrefixDatas(db, p.isEmpty() ? QString() : text(p.at(0))));
    });
    // The buyer's invoicing data: address, tax numbers, identity, bank account, flags, the
    // defaults of his payment, currency and agent. The exceptional-buyer flag counts the
    // buyer's managers of the customer type kept for exceptional buyers (161).
    method("PartyInterface.get_cus_datas_for_buyer_invoice", [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral(
                "select c.cus_name, c.cus_postcode, c.cus_city, c.cus_address, c.cus_tel, n.description county, "
                "k.iso_code, k.eu, c.cus_cessnum, c.third_country_tax_number, c.person_number, "
                "c.identity_card_number, c.bank_accountno, c.cus_firm_flg, c.memo, c.tax_stock_place, "
                "c.group_tax_number, (select count(*) from customer_manager m where m.cus_id = c.cus_id and "
                "m.custype_id = 161 and m.deleted is null) sprint_exceptional_cus, c.def_paytype_id, "
                "c.deadline_default, decode(c.deadline_default, null, nvl(c.def_deadline, p.def_deadline), "
                "p.def_deadline) cus_deadline, c.def_currency def_curr, get_cus_agent(c.cus_id) def_agent "
                "from customer c left join paytype p on p.paytype_id = c.def_paytype_id "
                "left join country_code k on k.country_code_id = c.country_code_id "
                "left join county n on n.county_id = c.county_id where c.cus_id = :cusid"),
            bindList({{"cusid", p.isEmpty() ? QJsonValue(0) : QJsonValue(integer(p.at(0)))}})));
    });
    method("invoice_document.sell_read_head", [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(invReadTempHead(db, integer(invArg(p).value(QStringLiteral("headid")))));
    });
    method("invoice_document.sell_read_inv_head", [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(invReadFinalHead(db, integer(invArg(p).value(QStringLiteral("headid")))));
    });
    method("invoice_document.sell_read_q_item", [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(invReadTempItems(db, integer(invArg(p).value(QStringLiteral("headid")))));
    });
    for (const char *name : {"invoice_document.sell_read_q_inv_item", "invoice_document.sell_read_q_item_s"})
        method(name, [&db](RpcContext &, const QJsonArray &p) {
            return QJsonValue(invReadFinalItems(db, integer(invArg(p).value(QStringLiteral("headid")))));
        });
    for (const char *name : {"invoice_document.sell_read_q_item_sum", "invoice_document.sell_read_q_item_sum_pellora"})
        method(name, [&db](RpcContext &, const QJsonArray &p) {
            return QJsonValue(invReadFinalItemsMerged(db, integer(invArg(p).value(QStringLiteral("headid")))));
        });
    change("invoice_document.write_buyer_invoice", byData("the invoice's kind, site and state, checked in the handler", {"inv_edit", "inv_storno"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        return QJsonValue(invWriteBuyerInvoice(db, invArg(p), ctx.session.userId));
    });
    method("InvoiceDocument.get_deposit_items", [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select i.original_inv_id inv_id, o.filing_prefix, o.perform_date, o.order_no, "
                           "-(i.curr_netto + i.curr_vat) brutto, paidvalue_curr(o.inv_id) paidvalue "
                           "from inv_item i join invoice o on o.inv_id = i.original_inv_id "
                           "where i.inv_id = :i and i.temptype_id = 20 order by o.filing_prefix"),
            bindList({{"i", p.isEmpty() ? QJsonValue(0) : QJsonValue(integer(p.at(0)))}})));
    });
    method("invoice_document.get_inv_datas_for_transmission", [&server](RpcContext &, const QJsonArray &p) {
        return QJsonValue(invTransmissionData(server, integer(invArg(p).value(QStringLiteral("inv_id")))));
    });
    // The session's user makes the copy, whatever user id the call names.
    db.registerProcedure(QStringLiteral("READ_INVOICE_TO_TMP"), anyUser(AnyUser::WorkingRows, "copies the document into new working rows of the caller (move_temp_*) for its window"), [](Database &d, const ProcedureCall &call) {
        return QJsonObject{
            {QStringLiteral("tempid"), invInvoiceToTemp(d, integer(call.value("pid")), call.userId, false)}};
    });
    // The cash desk of a temporary voucher (0 after a cancelled choice) with the number and
    // date of a hand-written receipt.
    db.registerProcedure(QStringLiteral("INSERT_CASHIER_INTO_TEMP"), anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 head = integer(call.value("TMP_ID"));
        if (firstRow(d, QStringLiteral("select temp_id from move_temp_head where temp_id = :h"), {{"h", head}}).isEmpty())
            invRefuse(-20010, QStringLiteral("A számla ideiglenes feje nem található {%1}").arg(head));
        const qint64 desk = integer(call.value("CASHIERID"));
        execute(d,
                QStringLiteral("update move_temp_head set cashier_id = :c, cashier_number = :n, cashier_date = :d "
                               "where temp_id = :h"),
                {{"h", head},
                 {"c", desk > 0 ? QJsonValue(desk) : QJsonValue()},
                 {"n", call.value("pcashier_number")},
                 {"d", call.value("pcashier_date")}});
        return QJsonObject{};
    });
    registerSqlFunction(db.handle(), "PAIDVALUE_CURR", 1, SQLITE_UTF8, nullptr, invPaidValueCurr);
    change("stock.split_deposit_temp", anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}), [&db](RpcContext &, const QJsonArray &p) {
        const qint64 head = p.isEmpty() ? 0 : integer(p.at(0));
        int split = 0;
        if (head > 0)
            inSavepoint(db, QStringLiteral("split_deposit_temp"),
                        [&] { split = SplitAdvanceOffsets(db, head); });
        return QJsonValue(split);
    });
    // The buyer's deposit invoices in the currency with something left to offset that the
    // voucher does not offset yet; a repair order's insurer draft is paid by its insurer.
    method("stock.get_deposit_count", [&db](RpcContext &, const QJsonArray &p) {
        const qint64 head = p.isEmpty() ? 0 : integer(p.at(0));
        const qint64 currency = p.size() > 1 ? integer(p.at(1)) : 0;
        return QJsonValue(integer(
            firstRow(db,
                     QStringLiteral(
                         "select count(*) n from invoice i, move_temp_head h where h.temp_id = :h and "
                         "i.cus_id = coalesce(case when h.service_type = 4 then h.insurance_id end, "
                         "h.customer) and i.inv_type_id in (5, 13) and i.proforma is null and "
                         "i.inv_st_id is null and nvl(i.currency_id, 1) = :c and free_deposit(i.inv_id) > 0 "
                         "and not exists (select 1 from move_temp_item t where t.temp_head_id = h.temp_id "
                         "and t.temptype_id = 20 and t.deleted is null and t.deposit_id = i.inv_id)"),
                     {{"h", head}, {"c", currency > 0 ? currency : 1}})
                .value(QStringLiteral("n"))));
    });
    change("invoice_document.storno_buyer_invoice", IssuedInvoiceChangeDoor("the invoice's kind and site, the cancelling right and an open day, checked in the handler"), [&db](RpcContext &ctx, const QJsonArray &p) {
        return QJsonValue(invStornoBuyerInvoice(db, invArg(p), ctx.session.userId));
    });
    db.registerProcedure(QStringLiteral("READ_INVOICE_STORNO_TEMP"), IssuedInvoiceChangeDoor("the corrected invoice's kind and site, the cancelling right and an open day, checked in the handler"), [](Database &d, const ProcedureCall &call) {
        const qint64 invoice = integer(call.value("phead"));
        const QJsonObject row = firstRow(
            d, QStringLiteral("select p.prefix_id from invoice i join prefix p on p.prefix_value = i.prefix where "
                              "i.inv_id = :i"),
            {{"i", invoice}});
        return QJsonObject{{QStringLiteral("ptemp"), invStornoTemp(d, invoice, call.userId)},
                           {QStringLiteral("prefixid"), row.value(QStringLiteral("prefix_id"))}};
    });
    // Deletions go through the invoice's own routine, which asks what a cancellation asks.
    db.registerProcedure(QStringLiteral("DELETE_INVOICE"), IssuedInvoiceChangeDoor("the cancelling right, the invoice's kind and site, open days and not booked, checked in the handler"), [](Database &d, const ProcedureCall &call) {
        invAtomically(d, [&] {
            removeInvoice(d, call.userId, integer(call.value("pinv_id")), InvoiceRemoval::Marked);
            return 0;
        });
        return QJsonObject{};
    });
    db.registerProcedure(QStringLiteral("delete_proforma_invoice"), IssuedInvoiceChangeDoor("the cancelling right, the pro-forma's kind, site and user, checked in the handler"), [](Database &d, const ProcedureCall &call) {
        invAtomically(d, [&] {
            removeInvoice(d, call.userId, integer(call.value("pinv_id")), InvoiceRemoval::Proforma);
            return 0;
        });
        return QJsonObject{};
    });
    db.registerProcedure(QStringLiteral("invoice_copy"), anyRightOf({"inv_edit"}), [](Database &d, const ProcedureCall &call) {
        return QJsonObject{
            {QStringLiteral("temp_id"), invInvoiceToTemp(d, integer(call.value("pinv")), call.userId, true)}};
    });
}

} // namespace

const qiro::server::AreaRegistration invoicingArea("invoicing", &setupInvoicing);

} // namespace qiro::server
