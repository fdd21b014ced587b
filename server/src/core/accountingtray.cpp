/*
 * Copies documents (invoices, cash documents, bank statements, internal vouchers, misc documents)
 * into waiting tables prefixed tmp_, for the accounting to take over. Each Place function reads
 * its document, builds a head and items as JSON objects keyed by column name, and ends in stage,
 * which replaces a copy still waiting. Cash and bank documents get there through stagePayment,
 * which also writes the talca_kapcsolo links to the invoices they settle. A document's key is the
 * site code, a dot and its own id; links and later lookups rebuild or cut up that key, so its form
 * must stay the same everywhere.
 */
#include "accountingtray.h"

#include "customeraccountitems.h"

#include "arearows.h"
#include "database.h"
#include "invoicemarks.h"
#include "serverclock.h"

#include <QJsonObject>

#include <cmath>

namespace qiro::server {

namespace {

// The tables of one tray kind and the columns the hand-over fills on every head.
struct StagingKind
{
    // headKey names a column of both the head and the items table, as stage deletes from both by
    // it. received is the head column that takes the time of the hand-over.
    const char *head, *headKey, *items, *itemKey, *received;
};

// The five names are plain strings in the order of the struct's fields, so two swapped ones would
// still compile and only fail in the SQL.
const StagingKind kInvoices{"talca_szamla_fej", "t_szlafej_id", "talca_szamla_torzs", "t_sztorzs_id",
                            "t_szlafej_beerkdat"};
const StagingKind kCash{"talca_penztar_fej", "t_ptarfej_id", "talca_penztar_torzs", "t_ptorzs_id",
                        "t_ptarfej_beerkdat"};
const StagingKind kBank{"talca_bank_fej", "t_bankfej_id", "talca_bank_torzs", "t_btorzs_id",
                        "t_bankfej_beerkdat"};
const StagingKind kInternal{"talca_belsobiz_fej", "t_befej_id", "talca_belsobiz_torzs", "t_betorz_id",
                            "t_befej_beerkdat"};
const StagingKind kMisc{"talca_egyeb_fej", "t_egyebfej_id", "talca_egyeb_torzs", "t_etorzs_id",
                        "t_egyebfej_beerkdat"};

// The waiting copy lies in a table named like the accounting's own with tmp_ in front. The name
// without the prefix is the table that shows what the accounting has already taken over.
QString staging(const char *table)
{
    return QStringLiteral("tmp_") + QLatin1String(table);
}

// The head and items replace a copy still waiting; a document the accounting already took
// over arrives again ('T'), anything else is new ('N').
void stage(Database &db, const StagingKind &k, QJsonObject head, const QList<QJsonObject> &items)
{
    // The head must already hold its key; the items need not, since they get theirs below.
    const QJsonValue key = head.value(QLatin1String(k.headKey));
    for (const char *table : {k.items, k.head})
        execute(db,
                QStringLiteral("delete from %1 where %2 = :k").arg(staging(table), QLatin1String(k.headKey)),
                {{"k", key}});
    // This looks into the table without the tmp_ prefix, so the copy just deleted has no
    // influence: a document sent twice before the accounting took it is still new.
    const bool again = !firstRow(db,
                                 QStringLiteral("select 1 x from %1 where %2 = :k")
                                     .arg(QLatin1String(k.head), QLatin1String(k.headKey)),
                                 {{"k", key}})
                            .isEmpty();
    head.insert(QStringLiteral("t_biz_all_azonosito"), again ? QStringLiteral("T") : QStringLiteral("N"));
    head.insert(QLatin1String(k.received), ServerNowText());
    insertRow(db, staging(k.head), head);
    int n = 0;
    // Each item is taken by value because its two keys are added here. Under the head 01.S55 the
    // items become 01.S55.1, 01.S55.2 and so on, in list order; stagePayment counts the same way
    // to name the item a link belongs to.
    for (QJsonObject item : items) {
        item.insert(QLatin1String(k.headKey), key);
        item.insert(QLatin1String(k.itemKey), text(key) + u'.' + QString::number(++n));
        insertRow(db, staging(k.items), item);
    }
}

QString siteCode(Database &db, const QJsonValue &siteId)
{
    return AccountingSiteCode(db, siteId);
}

} // namespace

// The site of that number, else the first live one.
QString AccountingSiteCode(Database &db, const QJsonValue &siteId)
{
    // The cast lets a numeric site id meet a code with a leading zero: 1 finds '01'. The case puts
    // the matching site first, and the code's own order decides among the rest. A null id is
    // compared as 0, which is how documents without a site reach the fallback. Without a live site
    // the result is an empty string.
    return text(
        firstRow(db,
                 QStringLiteral("select telephely from k_telephely where status = 'E' order by case when "
                                "cast(telephely as integer) = :s then 0 else 1 end, telephely limit 1"),
                 {{"s", integer(siteId)}})
            .value(QStringLiteral("telephely")));
}

namespace {

// The accounting partner of a master partner, made from the partner when accounting does
// not know it yet (the accounting takes its partners from the master data). A partner and
// its customer are one by key: the customer's guid, or for a partner made before it carried
// one, the customer's own id it was given with his name; never a namesake's.
QJsonValue accountingPartner(Database &db, const QJsonValue &customerId)
{
    // A document without a customer gets a null partner instead of a made-up one.
    if (integer(customerId) <= 0)
        return QJsonValue();
    const QJsonObject c = firstRow(
        db,
        QStringLiteral("select cus_id, cus_name, cus_cessnum, cus_eu_cessnum, cus_postcode, cus_city, cus_address, "
                       "cus_guid from customer where cus_id = :c"),
        {{"c", integer(customerId)}});
    if (c.isEmpty())
        return QJsonValue();
    // The guid match sorts ahead of the match by id and name. When the customer has no guid, the
    // comparison with null is never true in SQL, so only the second way can find a partner.
    const QJsonObject known = firstRow(
        db,
        QStringLiteral("select knyvcim_id from konyvelesi_cimek where cus_guid = :g or (cus_guid is null and "
                       "knyvcim_id = :i and knyvcim_nev = :n) order by case when cus_guid = :g then 0 else 1 end, "
                       "knyvcim_id limit 1"),
        {{"g", c.value(QStringLiteral("cus_guid"))},
         {"i", c.value(QStringLiteral("cus_id"))},
         {"n", c.value(QStringLiteral("cus_name"))}});
    if (!known.isEmpty())
        return known.value(QStringLiteral("knyvcim_id"));
    // The customer's own id is used for the new partner as long as no other partner has it:
    // customer 120 becomes partner 120, or gets the table's next key if 120 is taken. The two ids
    // can therefore differ, and callers must use the returned one.
    const qint64 own = integer(c.value(QStringLiteral("cus_id")));
    const bool free =
        firstRow(db, QStringLiteral("select 1 x from konyvelesi_cimek where knyvcim_id = :i"), {{"i", own}})
            .isEmpty();
    const qint64 id = free ? own : nextKey(db, "konyvelesi_cimek", "knyvcim_id");
    // The guid is stored with the partner, so the next call finds it by guid even after the
    // customer was renamed. Country and the two ledger accounts are the same fixed values for each
    // partner made here.
    execute(
        db,
        QStringLiteral(
            "insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_irszam, knyvcim_varos, knyvcim_utca, "
            "knyvcim_adoszam, knyvcim_euadoszam, country_iso_kod, szall_fkv_szam, vevo_fkv_szam, cus_guid) values "
            "(:i, :n, :p, :v, :u, :t, :e, 'HU', '454', '311', :g)"),
        {{"i", id},
         {"n", c.value(QStringLiteral("cus_name"))},
         {"p", c.value(QStringLiteral("cus_postcode"))},
         {"v", c.value(QStringLiteral("cus_city"))},
         {"u", c.value(QStringLiteral("cus_address"))},
         {"t", c.value(QStringLiteral("cus_cessnum"))},
         {"e", c.value(QStringLiteral("cus_eu_cessnum"))},
         {"g", c.value(QStringLiteral("cus_guid"))}});
    return id;
}

// The accounting title a booking code names, when accounting has it.
QString titleOfBooking(Database &db, const QJsonValue &bookId)
{
    if (integer(bookId) <= 0)
        return QString();
    // The result is empty for an unknown booking code, one without a title, and one whose title
    // carries the torolt mark. invoiceLineTitle then chooses by the line's kind; the other callers
    // hand the empty title on.
    return text(
        firstRow(db,
                 QStringLiteral("select j.k_jogc_id from inv_booking_codes b join k_jogcimek j on "
                                "j.k_jogc_id = b.k_jogc_id where b.book_id = :b and j.torolt is null"),
                 {{"b", integer(bookId)}})
            .value(QStringLiteral("k_jogc_id")));
}

// The VAT code of accounting for a line: the one of its tax code's own code (an exempt
// supply's code has no VAT, yet the VAT list must declare its base), else the one of its
// rate; none for a line without VAT. A line that names no rate but carries VAT (an imported
// one) has the rate its amounts give.
QJsonValue vatCode(Database &db, const QJsonValue &taxId, const QJsonValue &rate, double vat, double net)
{
    if (integer(taxId) > 0) {
        // The tax code is matched by its code text, not by its rate, and only among live VAT
        // codes. Without a match the search goes on by rate.
        const QJsonObject own =
            firstRow(db,
                     QStringLiteral("select a.k_afakod_id from taxcode t join k_afakodok a on "
                                    "a.kod = t.code and a.status = 'E' where t.tax_id = :t "
                                    "order by a.k_afakod_id limit 1"),
                     {{"t", integer(taxId)}});
        if (!own.isEmpty())
            return own.value(QStringLiteral("k_afakod_id"));
    }
    double r = decimalNumber(rate);
    // Less than half a hundredth counts as no VAT. Both tests are needed: a zero rate with real
    // VAT goes on to the next step.
    if (std::abs(r) < 0.0001 && std::abs(vat) < 0.005)
        return QJsonValue();
    // VAT of 270 on a net of 1000 gives 27. Rounding to a whole percent takes out the small
    // differences that rounded amounts bring, and the test on net avoids a division by zero.
    if (std::abs(r) < 0.0001 && std::abs(net) >= 0.005)
        r = std::round(vat / net * 100.0);
    // Rates are compared with a tolerance because they are floating-point numbers. Of several
    // codes with the same rate, one without an exemption comes first, then the lowest id, so the
    // choice is stable.
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral("select k_afakod_id from k_afakodok where abs(k_afakod_erteke - :r) "
                                "< 0.0001 and status = 'E' order by vat_exemption nulls first, "
                                "k_afakod_id limit 1"),
                 {{"r", r}});
    return row.isEmpty() ? QJsonValue() : row.value(QStringLiteral("k_afakod_id"));
}

// Rounds to two decimals, halves away from zero, so a credited amount mirrors the original one:
// 0.125 gives 0.13 and -0.125 gives -0.13.
QJsonValue money(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// A missing or unknown currency id is taken as HUF.
QString currencyIso(Database &db, const QJsonValue &currencyId)
{
    const QString iso =
        text(firstRow(db, QStringLiteral("select iso_code from currency where currency_id = :c"),
                      {{"c", integer(currencyId)}})
                 .value(QStringLiteral("iso_code")));
    return iso.isEmpty() ? QStringLiteral("HUF") : iso;
}

// A settlement link the accounting turns into a ledger settlement: the paying item and
// the invoice it settles, each by its key after the site.
void linkSettlement(Database &db, const QString &site, const QString &payKind, const QString &payItem,
                    qint64 invoiceId, double amount, const QJsonValue &day)
{
    // An invoice id that no invoice has gives an empty key, and then no link is written.
    const QString invoiceKey = InvoiceTrayKey(db, invoiceId);
    if (invoiceKey.isEmpty())
        return;
    // The part after the first dot drops the site: 01.B15.2 becomes B15.2. The invoice's key is
    // cut the same way further down, and WithdrawInvoiceFromTray searches for links by this short
    // form.
    const QString own = payItem.mid(payItem.indexOf(u'.') + 1);
    // A link of the same paying item that still waits is removed first, so placing the document
    // again does not settle the invoice twice. Links whose status is no longer '0' are left alone.
    execute(db,
            QStringLiteral(
                "delete from talca_kapcsolo where t_kapcs_biz1_type = :k and t_kapcs_biz1_kulsoid = :p and "
                "status = '0'"),
            {{"k", payKind}, {"p", own}});
    // The amount is stored without its sign, so the link alone does not tell money in from money
    // out. Type 'S' on the second side marks the settled document as an invoice.
    execute(db,
            QStringLiteral(
                "insert into talca_kapcsolo (t_kapcs_id, t_kapcs_telephely, t_kapcs_kulsoid, "
                "t_kapcs_biz1_type, t_kapcs_biz1_kulsoid, t_kapcs_biz2_type, t_kapcs_biz2_kulsoid, "
                "t_kapcs_osszeg, t_kapcs_kiegydat, t_kapcs_create, t_kapcs_beerkdat, status) values (:id, "
                ":site, :ext, :k, :p, 'S', :inv, :a, :d, :now, :now, '0')"),
            {{"id", nextKey(db, "talca_kapcsolo", "t_kapcs_id", "TALCA_KAPCSOLO_SEQ")},
             {"site", site},
             {"ext", QStringLiteral("K") + own},
             {"k", payKind},
             {"p", own},
             {"inv", invoiceKey.mid(invoiceKey.indexOf(u'.') + 1)},
             {"a", money(std::abs(amount))},
             {"d", day},
             {"now", ServerNowText()}});
}

// A cash or bank document with the link of each item that settles an invoice (the invoice
// id and the amount, item by item).
void stagePayment(Database &db, const StagingKind &k, const QString &letter, const QJsonObject &head,
                  const QList<QJsonObject> &items, const QList<std::pair<qint64, double>> &settled,
                  const QJsonValue &day)
{
    // The document itself is staged first; the links follow under the item keys that stage has
    // just given out.
    stage(db, k, head, items);
    const QString key = text(head.value(QLatin1String(k.headKey)));
    // settled runs parallel to items: entry i belongs to the item numbered i + 1. Callers must add
    // an entry for each item, with invoice id 0 where nothing is settled, or the later links would
    // name the wrong items.
    for (qsizetype i = 0; i < settled.size(); ++i)
        if (settled.at(i).first > 0)
            linkSettlement(db, key.section(u'.', 0, 0), letter, key + u'.' + QString::number(i + 1),
                           settled.at(i).first, settled.at(i).second, day);
}

// The ledger's invoice type of a sales invoice. The sales side numbers its outgoing
// invoices by area (parts 1, service 2, other 7, new vehicle 8, used vehicle 9, rental 10);
// the ledger knows them all as its outgoing invoice (1), whose VAT formulas they take. Its
// own 2, 7, 8 and 9 mean a credit note, a vehicle, a service and a parts invoice, so the
// sales number copied over put a service invoice among credit notes and a vehicle invoice
// outside every formula. Other types (deposits, incoming invoices) keep their number.
QJsonValue accountingInvoiceType(const QJsonValue &salesType)
{
    switch (integer(salesType)) {
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
    case 10:
        return QJsonValue(1);
    // A null type reads as 0, lands here and stays null.
    default:
        return salesType;
    }
}

// The booking title of an invoice's line: its booking code's, else its kind's: parts bought,
// services bought, labour (a repair order's line without an article), a rental, a vehicle or
// a part sold. A deduction of an advance takes back what the advance's line at its VAT code
// was booked on, so that the two together leave the supply's revenue on its own account.
QString invoiceLineTitle(Database &db, const QJsonObject &inv, const QJsonObject &line, bool incoming)
{
    const int type = int(integer(line.value(QStringLiteral("temptype_id"))));
    const qint64 advance = integer(line.value(QStringLiteral("original_inv_id")));
    // The comparison with the invoice's own id keeps a line that names its own invoice out of this
    // branch; it is booked like an ordinary line.
    if (type == 20 && advance > 0 && advance != integer(inv.value(QStringLiteral("inv_id")))) {
        const QJsonObject advanceInvoice =
            firstRow(db, QStringLiteral("select * from invoice where inv_id = :a"), {{"a", advance}});
        // The comparison tax_id = :t yields 1 or 0, so sorting it downwards prefers the advance's
        // line with the same tax code and falls back to its first line. Lines of type 20 are left
        // out, which also means that the call below cannot enter this branch again: the recursion
        // is one step deep.
        const QJsonObject advanceLine = firstRow(
            db,
            QStringLiteral("select * from inv_item where inv_id = :a and temptype_id <> 20 and "
                           "(temptype_id <> 8 or menutype = 100) order by tax_id = :t desc, item_no, "
                           "invitem_id limit 1"),
            {{"a", advance}, {"t", line.value(QStringLiteral("tax_id"))}});
        // The title is worked out from the advance's own invoice and line, so its booking code or
        // kind counts and not that of the deducting invoice. If the advance or a fitting line is
        // not found, the deduction is booked like other lines.
        if (!advanceInvoice.isEmpty() && !advanceLine.isEmpty())
            return invoiceLineTitle(db, advanceInvoice, advanceLine, incoming);
    }
    // A booking code on the line wins over all the rules by kind below.
    const QString title = titleOfBooking(db, line.value(QStringLiteral("book_id")));
    if (!title.isEmpty())
        return title;
    // A vehicle line, or a line without article on a vehicle's own invoice, books as a
    // vehicle sale; a repair order's and the counter's lines as parts and labour.
    const bool vehicleSale =
        integer(inv.value(QStringLiteral("car_id"))) > 0 && integer(inv.value(QStringLiteral("wkf_id"))) <= 0;
    const bool repairOrder = integer(inv.value(QStringLiteral("wkf_id"))) > 0;
    const bool article = integer(line.value(QStringLiteral("art_id"))) > 0;
    // A line a lend was billed on is that lend's rental.
    const auto rentalLine = [&db, &line] {
        // This is a lambda so that the query runs only for lines which get that far in the chain
        // below: outgoing, without an article and not labour.
        return !firstRow(db, QStringLiteral("select 1 x from fa_lend_inv where inv_item_id = :i"),
                         {{"i", line.value(QStringLiteral("invitem_id"))}})
                    .isEmpty();
    };
    // The first condition that fits decides, so the order matters. On a repair order a type 7 line
    // without an article gives 914001 and the same line with an article 913001. A lend's line is
    // tested before the vehicle sale, or on a vehicle's invoice it would be booked as 911001. For
    // a received invoice only the article counts.
    return incoming ? (article ? QStringLiteral("261001") : QStringLiteral("521001"))
           : type == 2 || (repairOrder && !article && type == 7)  ? QStringLiteral("914001")
           : !article && rentalLine()                             ? QStringLiteral("915001")
           : type == 9 || type == 10 || (vehicleSale && !article) ? QStringLiteral("911001")
                                                                  : QStringLiteral("913001");
}

} // namespace

// For invoice 1234 of site 01 the key is 01.S1234. It must equal the head key that
// PlaceInvoiceOnTray writes, because the lookups, the withdrawal and the settlement links all
// search by it. An empty string means that there is no such invoice.
QString InvoiceTrayKey(Database &db, qint64 invoiceId)
{
    const QJsonObject inv =
        firstRow(db, QStringLiteral("select site_id from invoice where inv_id = :i"), {{"i", invoiceId}});
    if (inv.isEmpty())
        return QString();
    return siteCode(db, inv.value(QStringLiteral("site_id"))) + QStringLiteral(".S") +
           QString::number(invoiceId);
}

// Puts an invoice on the waiting tables and keeps the advances it deducts in step. Calling it
// again for the same invoice replaces the waiting copy and its items. The customer account is
// written first, before the checks that keep some invoices off the tray, so it is called for those
// as well.
void PlaceInvoiceOnTray(Database &db, qint64 invoiceId)
{
    // Written, the invoice stands on its customer's account as it goes to the books.
    RecordInvoiceOnCustomerAccount(db, invoiceId);
    const QJsonObject inv =
        firstRow(db, QStringLiteral("select * from invoice where inv_id = :i"), {{"i", invoiceId}});
    // For a missing invoice this is 0, which does no harm as the check below sends that case back.
    const qint64 invoiceType = integer(inv.value(QStringLiteral("inv_type_id")));
    // A vehicle's opening cost-of-goods item only carries its purchase value over: no
    // partner owes it and the stock stands in the opening balance already.
    if (inv.isEmpty() || isSet(inv.value(QStringLiteral("proforma"))) ||
        text(inv.value(QStringLiteral("filing_prefix"))).isEmpty() || invoiceType == 86)
        return;
    // A received invoice: marked incoming, or, unmarked, of an incoming invoice type.
    const QString direction = text(inv.value(QStringLiteral("in_out")));
    // The type's own in_out is asked only when the invoice has no direction at all. An invoice
    // marked with another direction than 1 is outgoing, unless it is of type 3.
    const bool incoming =
        direction == QLatin1String("1") || invoiceType == 3 ||
        (direction.isEmpty() &&
         integer(firstRow(db, QStringLiteral("select in_out from inv_type where inv_type_id = :t"),
                          {{"t", invoiceType}})
                     .value(QStringLiteral("in_out"))) == 1);
    // An opening invoice of a customer or supplier account carries its open gross over
    // against the opening balance account; its VAT was declared where it was issued.
    const bool opening = invoiceType == 21 || invoiceType == 22 || invoiceType == 85 || invoiceType == 87;
    const QString site = siteCode(db, inv.value(QStringLiteral("site_id")));
    const QString filing = text(inv.value(QStringLiteral("filing_prefix")));
    // The letter keeps the ids of different documents apart: S for invoices here, B for bank
    // statements, L for internal vouchers and E for misc documents.
    const QString own = QStringLiteral("S") + QString::number(invoiceId);
    const QJsonValue performed = inv.value(QStringLiteral("perform_date"));
    const QString iso = currencyIso(db, inv.value(QStringLiteral("currency_id")));
    // Dates that may be missing fall back to the performance date: the due date and the VAT date.
    // The document number is the supplier's own for a received invoice that has one, else the
    // filing number, which is kept in t_szlafej_iktatszam in either case. Building the head may
    // also create the accounting partner.
    QJsonObject head{
        {QStringLiteral("t_szlafej_id"), site + u'.' + own},
        {QStringLiteral("t_szlafej_telephely"), site},
        {QStringLiteral("t_szlafej_kulsoid"), own},
        {QStringLiteral("beki_tipus"), incoming ? QStringLiteral("B") : QStringLiteral("K")},
        {QStringLiteral("foly_type"), incoming ? QStringLiteral("SK") : QStringLiteral("VT")},
        {QStringLiteral("knyvcim_id"), accountingPartner(db, inv.value(QStringLiteral("cus_id")))},
        {QStringLiteral("fizmod_id"), inv.value(QStringLiteral("paytype_id"))},
        {QStringLiteral("t_szlafej_kialldat"), inv.value(QStringLiteral("create_date"))},
        {QStringLiteral("t_szlafej_teljdat"), performed},
        {QStringLiteral("t_szlafej_keltdat"), inv.value(QStringLiteral("create_date"))},
        {QStringLiteral("t_szlafej_fizhatdat"), isSet(inv.value(QStringLiteral("deadline_date")))
                                                    ? inv.value(QStringLiteral("deadline_date"))
                                                    : performed},
        {QStringLiteral("t_szlafej_afadat"),
         isSet(inv.value(QStringLiteral("vat_date"))) ? inv.value(QStringLiteral("vat_date")) : performed},
        {QStringLiteral("t_szlafej_bizszama"), incoming && isSet(inv.value(QStringLiteral("sup_inv_number")))
                                                   ? inv.value(QStringLiteral("sup_inv_number"))
                                                   : QJsonValue(filing)},
        {QStringLiteral("t_szlafej_megjegyzes1"), inv.value(QStringLiteral("memo1"))},
        {QStringLiteral("t_szlafej_iktatdat"), inv.value(QStringLiteral("create_date"))},
        {QStringLiteral("t_szlafej_iktatszam"), filing},
        {QStringLiteral("ordernumber"), inv.value(QStringLiteral("order_no"))},
        {QStringLiteral("export_type_id"), inv.value(QStringLiteral("export_type"))},
        {QStringLiteral("inv_type_id"), accountingInvoiceType(inv.value(QStringLiteral("inv_type_id")))}};
    QList<QJsonObject> items;
    // Lines of type 8 are left out unless their menutype is 100. invoiceLineTitle uses the same
    // condition when it looks for an advance's line, so it finds only lines that were themselves
    // staged. The order fixes the item numbers that stage gives out.
    for (const QJsonObject &line :
         select(db,
                QStringLiteral(
                    "select * from inv_item where inv_id = :i and (temptype_id <> 8 or menutype = 100) "
                    "order by item_no, invitem_id"),
                {{"i", invoiceId}})) {
        double net = decimalNumber(line.value(QStringLiteral("netto")));
        double vat = decimalNumber(line.value(QStringLiteral("tax_value")));
        // A line without value is dropped before numbering, so the staged items are numbered
        // without gaps and an item's number can differ from the invoice's item_no. Both amounts
        // are tested: a line with VAT but no net stays.
        if (std::abs(net) < 0.005 && std::abs(vat) < 0.005)
            continue;
        // A line of 1000 net and 270 VAT goes over as 1270 net and 0 VAT. Because vat is 0 from
        // here on, the VAT flag below comes out empty too.
        if (opening) {
            net += vat;
            vat = 0;
        }
        // The title id is kept in a variable because the item needs it twice: as the key and to
        // look up its name.
        const QString title = opening ? QStringLiteral("491001") : invoiceLineTitle(db, inv, line, incoming);
        // The foreign currency value is gross, like fkv_osszeg, so the two describe the same
        // amount in two currencies.
        const double currGross = decimalNumber(line.value(QStringLiteral("curr_netto"))) +
                                 decimalNumber(line.value(QStringLiteral("curr_vat")));
        // fkv_osszeg holds the gross and netto the net amount, each rounded only here, after the
        // sums were made on the full values. A rate that is not set is taken as 1.
        items << QJsonObject{
            {QStringLiteral("t_sztorzs_telephely"), site},
            {QStringLiteral("t_sztorzs_megnevezes"), line.value(QStringLiteral("art_name"))},
            {QStringLiteral("t_sztorzs_jogcim_szoveg"),
             firstRow(db, QStringLiteral("select k_jogc_megnevezes from k_jogcimek where k_jogc_id = :j"),
                      {{"j", title}})
                 .value(QStringLiteral("k_jogc_megnevezes"))},
            {QStringLiteral("t_sztorzs_netto"), money(net)},
            {QStringLiteral("t_sztorzs_ordernumber"), line.value(QStringLiteral("order_no"))},
            {QStringLiteral("k_jogc_id"), title},
            {QStringLiteral("fkv_osszeg"), money(net + vat)},
            {QStringLiteral("netto"), money(net)},
            {QStringLiteral("k_afakod_id"), opening
                                                ? QJsonValue()
                                                : vatCode(db, line.value(QStringLiteral("tax_id")),
                                                          line.value(QStringLiteral("tax_rate")), vat, net)},
            {QStringLiteral("variable_symbol"), filing},
            {QStringLiteral("iso_code"), iso},
            {QStringLiteral("rate"),
             isSet(inv.value(QStringLiteral("rate"))) ? inv.value(QStringLiteral("rate")) : 1},
            {QStringLiteral("curr_value"), money(currGross)},
            {QStringLiteral("vat_flag"), std::abs(vat) >= 0.005 ? QStringLiteral("Y") : QString()},
            {QStringLiteral("foly_type"), incoming ? QStringLiteral("SK") : QStringLiteral("VT")}};
    }
    // The head is staged even when no line was left, for instance on an invoice whose lines are
    // all zero.
    stage(db, kInvoices, head, items);
    // The advance names the invoice that deducted it, until a credit note of that invoice
    // gives it back: it may then be deducted anew. Neither is a settlement of the advance,
    // which is settled by what pays it.
    for (const QJsonObject &line :
         select(db,
                QStringLiteral(
                    "select original_inv_id, coalesce(netto, 0) + coalesce(tax_value, 0) gross from inv_item "
                    "where inv_id = :i and temptype_id = 20 and original_inv_id > 0 and original_inv_id <> "
                    "inv_id order by item_no, invitem_id"),
                {{"i", invoiceId}})) {
        // Only lines that name another invoice get here, as the select leaves out those without an
        // original invoice or with their own.
        const qint64 advance = integer(line.value(QStringLiteral("original_inv_id")));
        // The sign tells the two cases apart: a line of -127000 deducts the advance and links it,
        // a line of +127000 gives it back and releases it.
        if (decimalNumber(line.value(QStringLiteral("gross"))) < 0)
            LinkAdvanceToEndInvoice(db, advance, invoiceId);
        else
            ReleaseAdvanceOfEndInvoice(db, advance, invoiceId);
    }
}

// Asks for the invoice's key in the accounting's own head table, the same test by which stage
// tells a repeated document from a new one. A copy that only waits in the tmp_ table does not
// count as taken.
bool InvoiceTakenByBooks(Database &db, qint64 invoiceId)
{
    const QString key = InvoiceTrayKey(db, invoiceId);
    return !key.isEmpty() &&
           !firstRow(db,
                     QStringLiteral("select 1 x from %1 where %2 = :k")
                         .arg(QLatin1String(kInvoices.head), QLatin1String(kInvoices.headKey)),
                     {{"k", key}})
                .isEmpty();
}

// A narrower question than InvoiceTakenByBooks: it looks for ledger lines, not for the document
// itself, so an invoice can be taken over and still not be booked.
bool InvoiceBooked(Database &db, qint64 invoiceId)
{
    const QString key = InvoiceTrayKey(db, invoiceId);
    // Booked, its ledger lines stand (K booked, A reversed).
    return !key.isEmpty() &&
           !firstRow(db,
                     QStringLiteral("select 1 x from fkv_forgalom where %1 = :k and kont_status in ('K', 'A')")
                         .arg(QLatin1String(kInvoices.headKey)),
                     {{"k", key}})
                .isEmpty();
}

// The answer is true when the invoice no longer stands on the tray, also when it never stood there
// or does not exist. It is false when the accounting has already taken it, and then nothing is
// deleted.
bool WithdrawInvoiceFromTray(Database &db, qint64 invoiceId)
{
    const QString key = InvoiceTrayKey(db, invoiceId);
    if (key.isEmpty())
        return true;
    // This check must come before the deletions, so that a refused withdrawal leaves the waiting
    // rows and links as they were.
    if (InvoiceTakenByBooks(db, invoiceId))
        return false;
    for (const char *table : {kInvoices.items, kInvoices.head})
        execute(db,
                QStringLiteral("delete from %1 where %2 = :k").arg(staging(table), QLatin1String(kInvoices.headKey)),
                {{"k", key}});
    // For invoice 55 this removes waiting links in which S55 is settled, and those in which one of
    // its items, such as S55.2, is the paying side. The dot in the pattern keeps the items of S551
    // out of it. Links with another status than '0' stay.
    execute(db,
            QStringLiteral(
                "delete from talca_kapcsolo where ((t_kapcs_biz2_type = 'S' and t_kapcs_biz2_kulsoid = :o) "
                "or (t_kapcs_biz1_type = 'S' and t_kapcs_biz1_kulsoid like :items)) and status = '0'"),
            {{"o", key.mid(key.indexOf(u'.') + 1)},
             {"items", key.mid(key.indexOf(u'.') + 1) + QStringLiteral(".%")}});
    return true;
}

// Both ids are needed; with either one missing the line counts as part of its invoice. A true
// answer makes PlaceCashDocumentOnTray leave out the settlement link.
bool IsSeparatelyBookedLine(Database &db, const QJsonValue &invoiceId, const QJsonValue &bookingTitleId)
{
    if (!isSet(invoiceId) || !isSet(bookingTitleId))
        return false;
    return !firstRow(db, QStringLiteral("select 1 x from inv_hat_item where inv_id = :i and pretence_id = :p"),
                     {{"i", invoiceId}, {"p", bookingTitleId}})
                .isEmpty();
}

void PlaceCashDocumentOnTray(Database &db, const QString &documentGuid)
{
    // The left join keeps a document whose desk is not in ptar_rogz; it then has no site id.
    const QJsonObject doc = firstRow(
        db,
        QStringLiteral(
            "select c.*, r.site_id from cash_doc_cache c left join ptar_rogz r on r.ptar_id = c.ptar_id "
            "where c.document_guid = :g"),
        {{"g", documentGuid}});
    if (doc.isEmpty())
        return;
    const bool out = integer(doc.value(QStringLiteral("in_out"))) == 2;
    const QJsonValue desk = doc.value(QStringLiteral("ptar_id"));
    // The accounting's own record of the desk decides the site. Only when it has none does the
    // site of the desk in ptar_rogz count, and without that the first live one.
    const QJsonObject accountingDesk =
        firstRow(db, QStringLiteral("select ptar_telephely from k_ptar where k_ptar_id = :d"), {{"d", desk}});
    const QString site = accountingDesk.isEmpty()
                             ? siteCode(db, doc.value(QStringLiteral("site_id")))
                             : text(accountingDesk.value(QStringLiteral("ptar_telephely")));
    const QString number = text(doc.value(QStringLiteral("document_number")));
    // A cash document is keyed by its document number, with no letter in front, while the function
    // is called with its guid. The accounting thus sees the printed number as the outside id.
    const QString key = site + u'.' + number;
    // The books take a document's day: a cash document's date carries its clock time.
    const QJsonValue day = dayOf(doc.value(QStringLiteral("document_date")));
    // The head carries the amount without sign and tells the direction in beki_tipus, KI for out
    // and B for in. The day stands in both date columns.
    QJsonObject head{
        {QStringLiteral("t_ptarfej_id"), key},
        {QStringLiteral("t_ptarfej_telephely"), site},
        {QStringLiteral("t_ptarfej_kulsoid"), number},
        {QStringLiteral("kezi_bizonylat"), doc.value(QStringLiteral("is_manually_recorded_document"))},
        {QStringLiteral("t_ptarfej_ptarszam"), desk},
        {QStringLiteral("beki_tipus"), out ? QStringLiteral("KI") : QStringLiteral("B")},
        {QStringLiteral("t_ptarfej_bizszama"), number},
        {QStringLiteral("t_ptarfej_datum"), day},
        {QStringLiteral("t_ptarfej_megjegyzes"), doc.value(QStringLiteral("memo"))},
        {QStringLiteral("knyvcim_id"), accountingPartner(db, doc.value(QStringLiteral("cus_id")))},
        {QStringLiteral("t_ptarfej_osszeg"),
         money(std::abs(decimalNumber(doc.value(QStringLiteral("document_amount")))))},
        {QStringLiteral("t_kialldat"), day}};
    QList<QJsonObject> items;
    QList<std::pair<qint64, double>> settled;
    for (const QJsonObject &item :
         select(db,
                QStringLiteral(
                    "select * from cash_doc_cache_item where document_guid = :g order by sorsz, item_id"),
                {{"g", documentGuid}})) {
        // An item has its own direction, taken from its kind and not from the head, so one
        // document can hold items of both directions.
        const bool itemOut = text(item.value(QStringLiteral("item_kind"))) == QLatin1String("T");
        const double amount = decimalNumber(item.value(QStringLiteral("item_amount_f")));
        // A payment has no VAT split here, so fkv_osszeg, netto and the item's amount are the same
        // number. The reference to the paid document comes first as variable symbol, the item's
        // own symbol only without it. Each item can name its own customer, apart from the head's.
        items << QJsonObject{
            {QStringLiteral("t_ptorzs_telephely"), site},
            {QStringLiteral("t_ptorzs_megnevezes"), item.value(QStringLiteral("item_description"))},
            {QStringLiteral("t_ptorzs_jogcim_szoveg"), item.value(QStringLiteral("pretence_description"))},
            {QStringLiteral("t_ptorzs_osszeg"), money(amount)},
            {QStringLiteral("k_jogc_id"), titleOfBooking(db, item.value(QStringLiteral("pretence_id")))},
            {QStringLiteral("fkv_osszeg"), money(amount)},
            {QStringLiteral("netto"), money(amount)},
            {QStringLiteral("variable_symbol"), isSet(item.value(QStringLiteral("ref_document_number")))
                                                    ? item.value(QStringLiteral("ref_document_number"))
                                                    : item.value(QStringLiteral("variable_symbol"))},
            {QStringLiteral("projectguid"), item.value(QStringLiteral("project_guid"))},
            {QStringLiteral("iso_code"), currencyIso(db, item.value(QStringLiteral("currency_id")))},
            {QStringLiteral("rate"), isSet(item.value(QStringLiteral("rate_amount")))
                                         ? item.value(QStringLiteral("rate_amount"))
                                         : 1},
            {QStringLiteral("curr_value"), item.value(QStringLiteral("item_amount_curr_f"))},
            {QStringLiteral("knyvcim_id"), accountingPartner(db, item.value(QStringLiteral("customer_id")))},
            {QStringLiteral("beki_tipus"), itemOut ? QStringLiteral("KI") : QStringLiteral("B")},
            {QStringLiteral("foly_type"), itemOut ? QStringLiteral("ST") : QStringLiteral("VK")}};
        // A fee line booked apart from its invoice is posted on its own title, not against
        // the customer: the invoice is settled by its own item alone.
        const bool fee =
            IsSeparatelyBookedLine(db, item.value(QStringLiteral("inv_id")), item.value(QStringLiteral("pretence_id")));
        // The entry is added for a fee as well, with 0 for the invoice, to keep the list in step
        // with items. For an invoice payment of 10000 and a fee of 500 it holds (55, 10000) and
        // (0, 500): only the first item gets a link.
        settled << std::pair{fee ? qint64(0) : integer(item.value(QStringLiteral("inv_id"))), amount};
    }
    // P becomes the type of the paying side in the links, as B does for bank statements.
    stagePayment(db, kCash, QStringLiteral("P"), head, items, settled, day);
}

// Works like the cash document, with three differences: the document is keyed by its row id, the
// site does not come from the document, and each item that names an invoice settles it, with no
// exception for fees.
void PlaceBankStatementOnTray(Database &db, qint64 bankDocumentId)
{
    const QJsonObject doc = firstRow(
        db,
        QStringLiteral("select d.*, b.bank_teljes_szam from bank_document d left join bank_rogz b on "
                       "b.bank_id = d.bank_account_id where d.id = :i"),
        {{"i", bankDocumentId}});
    if (doc.isEmpty())
        return;
    // The null site id makes this the fallback site of AccountingSiteCode. linkSettlement reads
    // the site of each link from this key.
    const QString site = siteCode(db, QJsonValue());
    const QString own = QStringLiteral("B") + QString::number(bankDocumentId);
    const QString key = site + u'.' + own;
    // One day serves the head's dates and all the links of the statement.
    const QJsonValue day = dayOf(doc.value(QStringLiteral("document_date")));
    // The accounting's own account of the statement: by its account number, else its id.
    const QJsonObject account = firstRow(
        db,
        QStringLiteral(
            "select k_bank_id from k_bank where replace(k_bank_teljes_szam, '-', '') = replace(:n, '-', '') "
            "union all select k_bank_id from k_bank where k_bank_id = :i limit 1"),
        {{"n", doc.value(QStringLiteral("bank_teljes_szam"))},
         {"i", doc.value(QStringLiteral("bank_account_id"))}});
    // The opening balance and the debit and credit totals are handed over as the statement holds
    // them; they are not added up from the items. The external number stands in when the statement
    // has no number of its own.
    QJsonObject head{
        {QStringLiteral("t_bankfej_id"), key},
        {QStringLiteral("t_bankfej_telephely"), site},
        {QStringLiteral("t_bankfej_kulsoid"), own},
        {QStringLiteral("t_kialldat"), day},
        {QStringLiteral("k_bank_id"), account.value(QStringLiteral("k_bank_id"))},
        {QStringLiteral("t_bankfej_bszamlaszam"), doc.value(QStringLiteral("bank_teljes_szam"))},
        {QStringLiteral("t_bankfej_bizszama"),
         isSet(doc.value(QStringLiteral("document_number")))
             ? doc.value(QStringLiteral("document_number"))
             : QJsonValue(text(doc.value(QStringLiteral("document_number_external"))))},
        {QStringLiteral("t_bankfej_datum"), day},
        {QStringLiteral("t_bankfej_nyitoegyenleg"), doc.value(QStringLiteral("opening_balance_amount"))},
        {QStringLiteral("t_bankfej_terheles"), doc.value(QStringLiteral("debit_amount_total"))},
        {QStringLiteral("t_bankfej_jovairas"), doc.value(QStringLiteral("credit_amount_total"))}};
    QList<QJsonObject> items;
    QList<std::pair<qint64, double>> settled;
    // item_no with the id behind it gives a fixed order, so a statement placed again gets the same
    // item keys and its waiting links are replaced, not doubled.
    for (const QJsonObject &item :
         select(db,
                QStringLiteral(
                    "select * from bank_document_item where bank_document_id = :i order by item_no, id"),
                {{"i", bankDocumentId}})) {
        const bool out = integer(item.value(QStringLiteral("in_out"))) == 2;
        const double amount = decimalNumber(item.value(QStringLiteral("item_amount")));
        // Several columns have a second source: the partner's name, else the memo; the filing
        // number, else the variable symbol; the item's currency, else the statement's. A rate that
        // is not set becomes 1. The amount keeps its sign here, and the direction is told by
        // beki_tipus and foly_type.
        items << QJsonObject{
            {QStringLiteral("t_btorzs_telephely"), site},
            {QStringLiteral("beki_tipus"), out ? QStringLiteral("KI") : QStringLiteral("B")},
            {QStringLiteral("knyvcim_id"), accountingPartner(db, item.value(QStringLiteral("customer_id")))},
            {QStringLiteral("t_btorzs_megnevezes"), isSet(item.value(QStringLiteral("partner_name")))
                                                        ? item.value(QStringLiteral("partner_name"))
                                                        : item.value(QStringLiteral("memo"))},
            {QStringLiteral("t_btorzs_jogcim_szoveg"), item.value(QStringLiteral("memo"))},
            {QStringLiteral("t_btorzs_osszeg"), money(amount)},
            {QStringLiteral("k_jogc_id"), titleOfBooking(db, item.value(QStringLiteral("jogcim_id")))},
            {QStringLiteral("fkv_osszeg"), money(amount)},
            {QStringLiteral("netto"), money(amount)},
            {QStringLiteral("projectguid"), item.value(QStringLiteral("projectguid"))},
            {QStringLiteral("variable_symbol"), isSet(item.value(QStringLiteral("filing_prefix")))
                                                    ? item.value(QStringLiteral("filing_prefix"))
                                                    : item.value(QStringLiteral("variable_symbol"))},
            {QStringLiteral("iso_code"), isSet(item.value(QStringLiteral("currency_iso_code")))
                                             ? item.value(QStringLiteral("currency_iso_code"))
                                             : doc.value(QStringLiteral("currency_iso_code"))},
            {QStringLiteral("rate"),
             isSet(item.value(QStringLiteral("rate"))) ? item.value(QStringLiteral("rate")) : 1},
            {QStringLiteral("curr_value"), item.value(QStringLiteral("item_amount_curr"))},
            {QStringLiteral("foly_type"), out ? QStringLiteral("ST") : QStringLiteral("VK")}};
        // An item without an invoice adds a 0, which stagePayment passes over while the count goes
        // on.
        settled << std::pair{integer(item.value(QStringLiteral("inv_id"))), amount};
    }
    stagePayment(db, kBank, QStringLiteral("B"), head, items, settled, day);
}

void PlaceInternalVoucherOnTray(Database &db, qint64 voucherId)
{
    const QJsonObject v = firstRow(
        db, QStringLiteral("select * from internal_voucher_head where voucher_id = :i"), {{"i", voucherId}});
    // A proforma voucher never reaches the tray, just as a proforma invoice does not.
    if (v.isEmpty() || isSet(v.value(QStringLiteral("proforma"))))
        return;
    const QString site = siteCode(db, v.value(QStringLiteral("site_id")));
    const QString own = QStringLiteral("L") + QString::number(voucherId);
    // The serial is filled with zeros to six digits: prefix BB, year 2024 and serial 37 give
    // BB-2024/000037.
    const QString number =
        QStringLiteral("%1-%2/%3")
            .arg(text(v.value(QStringLiteral("voucher_prefix"))))
            .arg(integer(v.value(QStringLiteral("voucher_year"))))
            .arg(integer(v.value(QStringLiteral("voucher_serial"))), 6, 10, QLatin1Char('0'));
    const QJsonValue day = dayOf(v.value(QStringLiteral("voucher_date")));
    // A voucher without a cost centre, or with an unknown one, gets no code here; the head is
    // staged all the same.
    auto costCentre = [&](const char *column) {
        return firstRow(db, QStringLiteral("select zentho_code from costcover where costcover_id = :c"),
                        {{"c", integer(v.value(QLatin1String(column)))}})
            .value(QStringLiteral("zentho_code"));
    };
    // The voucher has two cost centres, its own under k_ktg_id_kiado and the other one under
    // k_ktg_id_fogado. These two do not change places with the direction, which stands in
    // beki_tipus alone.
    QJsonObject head{
        {QStringLiteral("t_befej_id"), site + u'.' + own},
        {QStringLiteral("t_befej_telephely"), site},
        {QStringLiteral("t_befej_kulsoid"), own},
        {QStringLiteral("k_ktg_id_kiado"), costCentre("own_costcover_id")},
        {QStringLiteral("k_ktg_id_fogado"), costCentre("other_costcover_id")},
        {QStringLiteral("beki_tipus"),
         integer(v.value(QStringLiteral("in_out_flag"))) == 1 ? QStringLiteral("B") : QStringLiteral("K")},
        {QStringLiteral("ktg_telephely"), site},
        {QStringLiteral("t_befej_teljdat"), day},
        {QStringLiteral("t_befej_kialldat"), day},
        {QStringLiteral("t_befej_bizszama"), number},
        {QStringLiteral("t_befej_megjegyzes1"), v.value(QStringLiteral("memo"))},
        {QStringLiteral("knyvcim_id"), accountingPartner(db, v.value(QStringLiteral("cus_id")))}};
    QList<QJsonObject> items;
    // The nvl keeps lines without a type: a bare comparison with null would drop them along with
    // those of type 8.
    for (const QJsonObject &line :
         select(db,
                QStringLiteral(
                    "select * from internal_voucher_item where voucher_id = :i and nvl(temptype_id, 0) <> 8 "
                    "order by item_no, item_id"),
                {{"i", voucherId}})) {
        // The line's value counts when it is set, even if it is 0; netto is used only when there
        // is no value at all.
        const double value =
            decimalNumber(isSet(line.value(QStringLiteral("value"))) ? line.value(QStringLiteral("value"))
                                                                     : line.value(QStringLiteral("netto")));
        // Lines below half a hundredth are left out before stage numbers the items.
        if (std::abs(value) < 0.005)
            continue;
        // Each amount column gets the same value, in HUF at rate 1, because a voucher line has
        // neither VAT nor another currency here. The title comes from book_id, or from arv_id when
        // that is not set.
        items << QJsonObject{
            {QStringLiteral("t_betorzs_telephely"), site},
            {QStringLiteral("t_betorzs_megnevezes"), line.value(QStringLiteral("description"))},
            {QStringLiteral("t_betorzs_ordernumber"), line.value(QStringLiteral("order_no"))},
            {QStringLiteral("k_jogc_id"), titleOfBooking(db, isSet(line.value(QStringLiteral("book_id")))
                                                                 ? line.value(QStringLiteral("book_id"))
                                                                 : line.value(QStringLiteral("arv_id")))},
            {QStringLiteral("fkv_osszeg"), money(value)},
            {QStringLiteral("netto"), money(value)},
            {QStringLiteral("torzs_elabe"), money(value)},
            {QStringLiteral("projectguid"), line.value(QStringLiteral("projectguid"))},
            {QStringLiteral("iso_code"), QStringLiteral("HUF")},
            {QStringLiteral("rate"), 1},
            {QStringLiteral("curr_value"), money(value)}};
    }
    // This goes straight to stage and not through stagePayment, as a voucher settles no invoice
    // and writes no links.
    stage(db, kInternal, head, items);
}

// One misc document becomes a head with a single item. Its signed amount is turned into an
// absolute value plus a direction, which depends on the sign and on whether the account is a
// customer's or a supplier's.
void PlaceMiscDocumentOnTray(Database &db, qint64 miscDocumentId)
{
    const QJsonObject d =
        firstRow(db, QStringLiteral("select * from misc_document where id = :i"), {{"i", miscDocumentId}});
    if (d.isEmpty())
        return;
    const QString site = siteCode(db, QJsonValue());
    const QString own = QStringLiteral("E") + QString::number(miscDocumentId);
    const QJsonValue day = dayOf(d.value(QStringLiteral("document_date")));
    // The sign is needed until the item is built; the item itself holds only absolute amounts in
    // the home columns.
    const double amount = decimalNumber(d.value(QStringLiteral("document_amount")));
    // A customer's debit or a supplier's credit raises what is open on the account.
    const bool supplier = integer(d.value(QStringLiteral("customer_account_type_id"))) == 2;
    // The type is S for a supplier's account and V for any other account type, a missing one
    // included.
    QJsonObject head{{QStringLiteral("t_egyebfej_id"), site + u'.' + own},
                     {QStringLiteral("t_egyebfej_telephely"), site},
                     {QStringLiteral("t_egyebfej_kulsoid"), own},
                     {QStringLiteral("t_egyebfej_bizszama"), d.value(QStringLiteral("document_number"))},
                     {QStringLiteral("t_egyebfej_datum"), day},
                     {QStringLiteral("t_egyebfej_megjegyzes1"), d.value(QStringLiteral("memo"))},
                     {QStringLiteral("t_egyebfej_megjegyzes2"), d.value(QStringLiteral("memo1"))},
                     {QStringLiteral("type"), supplier ? QStringLiteral("S") : QStringLiteral("V")}};
    // The comparison gives K for a customer's positive or a supplier's negative amount, and B for
    // the other two cases. foly_type follows the same four cases: SK or ST for a supplier, VT or
    // VK for a customer, the first of each pair for 0 and above. A customer's -500 thus goes over
    // as 500 with B and VK. The fixed .1 in the outside id agrees with the number stage gives to
    // the only item, so a second item would need its own.
    const QList<QJsonObject> items{QJsonObject{
        {QStringLiteral("t_etorzs_telephely"), site},
        {QStringLiteral("t_etorzs_kulsoid"), own + QStringLiteral(".1")},
        {QStringLiteral("beki_tipus"), (amount >= 0) != supplier ? QStringLiteral("K") : QStringLiteral("B")},
        {QStringLiteral("knyvcim_id"), accountingPartner(db, d.value(QStringLiteral("customer_id")))},
        {QStringLiteral("t_etorzs_megnevezes"), d.value(QStringLiteral("memo"))},
        {QStringLiteral("t_etorzs_osszeg"), money(std::abs(amount))},
        {QStringLiteral("knyv_datum"), day},
        {QStringLiteral("t_kialldat"), day},
        {QStringLiteral("k_jogc_id"), titleOfBooking(db, d.value(QStringLiteral("pretence_id")))},
        {QStringLiteral("fkv_osszeg"), money(std::abs(amount))},
        {QStringLiteral("netto"), money(std::abs(amount))},
        {QStringLiteral("variable_symbol"), isSet(d.value(QStringLiteral("invoice_number")))
                                                ? d.value(QStringLiteral("invoice_number"))
                                                : d.value(QStringLiteral("variable_symbol"))},
        {QStringLiteral("iso_code"), d.value(QStringLiteral("currency_iso_code"))},
        {QStringLiteral("rate"), 1},
        {QStringLiteral("curr_value"), d.value(QStringLiteral("document_amount_curr"))},
        {QStringLiteral("foly_type"), supplier
                                          ? (amount >= 0 ? QStringLiteral("SK") : QStringLiteral("ST"))
                                          : (amount >= 0 ? QStringLiteral("VT") : QStringLiteral("VK"))}}};
    stage(db, kMisc, head, items);
}

} // namespace qiro::server
