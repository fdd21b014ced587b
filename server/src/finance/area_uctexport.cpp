// Accounting export batches for an outside accounting package. Creating a batch gathers
// the documents of a period (invoices, internal vouchers, cash documents, stock vouchers,
// compensations, payment links) into posting heads with a fixed pre-posting; the check
// sets a result per head; the export turns the batch into an export and writes the lines
// of the package's files (by line type) and its partner lines, whose text is fixed so that
// the files the program writes from them are the same every time.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <QSet>

#include <cmath>

namespace qiro::server {

namespace {

// Works in three server calls that share the uct_ tables. uxCreate has one builder per document
// kind turn source rows into UxHead and UxLine values, and uxWriteHead stores them with export_id
// null plus a row in uct_davka, the list of the current batch. uxCheck writes a result code to the
// rows of that list. uxExport formats the stored lines for one package, stamps the heads with a
// new export id and empties the list, so a batch is exported once. Heads that carry an export id
// keep their documents out of later batches.
[[noreturn]] void uxRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// Cuts a time part off, so that the result can be compared as text with the first ten characters
// of the stored dates. It does not test the length; uxCreate does that for both ends of the
// period.
QString uxDay(const QJsonValue &value)
{
    return text(value).trimmed().left(10);
}

// Presence is tested first, so a call that leaves the parameter out simply does not select that
// kind. Both "y" and "Y" count as ticked.
bool uxTicked(const ProcedureCall &call, const char *name)
{
    return call.find(QString::fromLatin1(name)) && text(call.value(name)).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
}

// The prefixes typed for a kind ("AB, CD"), upper case; empty: every prefix.
QStringList uxPrefixes(const ProcedureCall &call, const char *name)
{
    // Blank parts are dropped: "ab, ,CD" gives AB and CD. A text of nothing but commas and spaces
    // gives an empty list, which uxPrefixMatches takes as no filter at all.
    QStringList out;
    if (!call.find(QString::fromLatin1(name)))
        return out;
    for (const QString &p : text(call.value(name)).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            out << p.trimmed().toUpper();
    return out;
}

// The prefixes must already be upper case, as uxPrefixes returns them; only the number is
// converted here. With the prefix FA, the number "fa-12" matches and "XFA-12" does not.
bool uxPrefixMatches(const QStringList &prefixes, const QString &number)
{
    if (prefixes.isEmpty())
        return true;
    for (const QString &p : prefixes)
        if (number.toUpper().startsWith(p))
            return true;
    return false;
}

// The builders name accounts by fixed codes, so uct_account needs a row for each of 132000,
// 211000, 311000, 321000, 343020, 548000 and 604000. uxExport joins back to the table through the
// id stored here.
qint64 uxAccount(Database &db, const char *code)
{
    return integer(firstRow(db, QStringLiteral("select id from uct_account where code = :c"),
                            {{"c", QString::fromLatin1(code)}})
                       .value(QStringLiteral("id")));
}

// One posting line in memory. The builders create it as an aggregate from the account code alone,
// so account has to stay the first member.
struct UxLine
{
    // A borrowed pointer that is read only later, in uxWriteHead. The builders give it string
    // literals, which live as long as the program; the buffer of a temporary would be gone by
    // then.
    const char *account;
    // Home amounts; the document currency's where it has its own (negative: as home).
    double dr = 0, cr = 0;
    double drDev = -1, crDev = -1;
    QJsonValue costcover;
    QJsonValue vouItem;
    QString memo;
    QString vin;
    double taxRate = -1; // the VAT data of a tax line (base in taxBase)
    double taxBase = 0;
};

// One document on its way into the batch. ref is unique only within a kind, so the pair of kind
// and ref identifies the source document, and uxCreate looks for earlier exports by that pair.
struct UxHead
{
    qint64 ref = 0;
    int kind = 0;
    QString number;
    QString day;
    // Left empty by the builders other than uxInvoices; uxWriteHead then uses day as the due date.
    QString due;
    QJsonValue customer;
    QString memo;
    QString varSymbol;
    // The document's currency; empty: the home currency.
    QString currency;
    QList<UxLine> lines;
};

// The ISO code of a currency, the home currency's for none.
QString uxCurrencyIso(Database &db, const QJsonValue &currencyId)
{
    const qint64 id = integer(currencyId) > 0 ? integer(currencyId) : 1;
    const QString iso =
        text(firstRow(db, QStringLiteral("select iso_code from currency where currency_id = :c"), {{"c", id}})
                 .value(QStringLiteral("iso_code")))
            .trimmed();
    // Falls back to currency 1 when the given currency has no ISO code. The test for id 1 ends the
    // recursion: if currency 1 has no code either, the result is empty.
    return iso.isEmpty() && id != 1 ? uxCurrencyIso(db, QJsonValue(1)) : iso;
}

// The letters open the voucher number given in uxWriteHead and fill the second field of the
// Standard line. A kind without its own case, such as 4 or 7, gets UD.
const char *uxKindLetters(int kind)
{
    switch (kind) {
    case 1: return "UF";
    case 2: return "UI";
    case 3: return "UP";
    case 5: return "UK";
    case 6: return "UH";
    case 8: return "US";
    default: return "UD";
    }
}

// Stores one head with its lines, their VAT data and its entry in the batch list. The head's key
// is taken first because the voucher number, the lines and the list entry are all built on it.
void uxWriteHead(Database &db, const UxHead &h, qint64 userId)
{
    const qint64 id = nextKey(db, "uct_head", "id");
    // Dates are stored with a midnight time part. Code that reads them back cuts to the first ten
    // characters.
    const QString day = h.day + QStringLiteral(" 00:00:00");
    const QString due = (h.due.isEmpty() ? h.day : h.due) + QStringLiteral(" 00:00:00");
    // Kind letters, two digits of the year and the head id padded to six digits: an invoice of
    // 2024-03-15 with head id 57 becomes UF24000057. The number follows the head id, so it differs
    // from the document's own number, which is kept in ref_vou_number.
    const QString vouNumber =
        QStringLiteral("%1%2%3").arg(QLatin1String(uxKindLetters(h.kind)), h.day.mid(2, 2)).arg(id, 6, 10, QLatin1Char('0'));
    // The null export_id marks the head as prepared. uxClearPrepared deletes such heads, and
    // uxExport replaces the null with the export's id.
    execute(db,
            QStringLiteral(
                "insert into uct_head (id, export_id, ref_vou_head_id, ref_vou_type_id, ref_vou_number, "
                "vou_number, boo_date, prf_date, vat_date, due_date, reg_date, cre_date, ins_date, "
                "currency_name, memo, usr_id, cus_id) values (:id, null, :ref, :k, :n, :v, :d, :d, :d, "
                ":due, :d, :d, sysdate, :cur, :m, :u, :c)"),
            {{"id", id},
             {"ref", h.ref},
             {"k", h.kind},
             {"n", h.number},
             {"v", vouNumber},
             {"d", day},
             {"due", due},
             {"cur", h.currency.isEmpty() ? uxCurrencyIso(db, QJsonValue(1)) : h.currency},
             {"m", h.memo},
             {"u", userId},
             {"c", h.customer}});
    // item_type_id is a running number within the head, starting at 1. The order in which a
    // builder appends its lines therefore decides the value; on an invoice the customer line gets
    // 1.
    int type = 0;
    for (const UxLine &l : h.lines) {
        // The line's key is kept because the VAT row below refers to it. A line without its own
        // currency amounts still holds -1 there and stores its home amounts in dr_dev and cr_dev
        // as well.
        const qint64 item = nextKey(db, "uct_item", "id");
        execute(db,
                QStringLiteral(
                    "insert into uct_item (id, head_id, item_type_id, vou_item_id, account_id, "
                    "constcover_id, cus_id, dr, cr, dr_dev, cr_dev, var_symbol, memo, vin) values (:id, "
                    ":h, :t, :vi, :a, :cc, :c, :dr, :cr, :drd, :crd, :vs, :m, :vin)"),
                {{"id", item},
                 {"h", id},
                 {"t", ++type},
                 {"vi", l.vouItem},
                 {"a", uxAccount(db, l.account)},
                 {"cc", l.costcover},
                 {"c", h.customer},
                 {"dr", l.dr},
                 {"cr", l.cr},
                 {"drd", l.drDev < 0 ? l.dr : l.drDev},
                 {"crd", l.crDev < 0 ? l.cr : l.crDev},
                 {"vs", h.varSymbol.isEmpty() ? QJsonValue() : QJsonValue(h.varSymbol)},
                 {"m", l.memo},
                 {"vin", l.vin.isEmpty() ? QJsonValue() : QJsonValue(l.vin)}});
        // The default rate of -1 marks a line without VAT data. In this code only the 343020 lines
        // of uxInvoices set a rate.
        if (l.taxRate >= 0)
            execute(db,
                    QStringLiteral("insert into uct_taxitem (item_id, tax_base, tax_base_curr, tax_rate, tax_id, in_out, "
                                   "country_type_id, commodity, intra_type_id, memo, rule_memo) values (:i, :b, :b, "
                                   ":r, null, 2, 1, 'S', 1, null, 'DPH výstup')"),
                    {{"i", item}, {"b", l.taxBase}, {"r", l.taxRate}});
    }
    // error_code 0 stands until uxCheck runs, which replaces it with 1 or an error number. This
    // row is also what puts the head into the next export, since uxExport starts from uct_davka.
    execute(db,
            QStringLiteral("insert into uct_davka (uct_head_id, ref_vou_head_id, ref_vou_type_id, ref_vou_number, "
                           "error_code, error_memo) values (:id, :ref, :k, :n, 0, null)"),
            {{"id", id}, {"ref", h.ref}, {"k", h.kind}, {"n", h.number}});
}

// Posts each invoice as one customer debit against credits per item. Items of 100 net with 20 tax
// and 50 net without tax give 311000 debit 170, then 604000 credit 100, 343020 credit 20 and
// 604000 credit 50.
QList<UxHead> uxInvoices(Database &db, const QString &from, const QString &to, const QStringList &prefixes)
{
    QList<UxHead> heads;
    // Only the first ten characters of perform_date are compared, so an invoice with a time on the
    // last day still falls inside the period. A null proforma counts as "n".
    for (const QJsonObject &inv :
         select(db,
                QStringLiteral(
                    "select inv_id, filing_prefix, substr(perform_date, 1, 10) day, substr(deadline_date, "
                    "1, 10) due, cus_id, variable_symbol, currency_id from invoice where "
                    "substr(perform_date, 1, 10) "
                    "between :f and :t and coalesce(proforma, 'n') <> 'y' order by inv_id"),
                {{"f", from}, {"t", to}})) {
        UxHead h;
        h.ref = integer(inv.value(QStringLiteral("inv_id")));
        h.kind = 1;
        h.number = text(inv.value(QStringLiteral("filing_prefix")));
        if (!uxPrefixMatches(prefixes, h.number))
            continue;
        h.day = text(inv.value(QStringLiteral("day")));
        h.due = text(inv.value(QStringLiteral("due")));
        h.customer = inv.value(QStringLiteral("cus_id"));
        h.varSymbol = text(inv.value(QStringLiteral("variable_symbol")));
        h.memo = QStringLiteral("Faktúra %1").arg(h.number);
        h.currency = uxCurrencyIso(db, inv.value(QStringLiteral("currency_id")));
        double gross = 0, grossDev = 0;
        QList<UxLine> credit;
        for (const QJsonObject &item :
             select(db,
                    QStringLiteral("select invitem_id, netto, tax_value, curr_netto, curr_vat, tax_rate, "
                                   "costcover_id, book_id, art_name, "
                                   "vin_number from inv_item where inv_id = :i order by invitem_id"),
                    {{"i", h.ref}})) {
            const double net = decimalNumber(item.value(QStringLiteral("netto")));
            const double tax = decimalNumber(item.value(QStringLiteral("tax_value")));
            // An item with neither net nor tax would only add an empty posting. If all items are
            // like that, the invoice ends up without lines.
            if (net == 0 && tax == 0)
                continue;
            // The line in the invoice's own currency beside its home amounts.
            const auto own = [&](const char *name, double home) {
                return isSet(item.value(QLatin1String(name))) ? decimalNumber(item.value(QLatin1String(name)))
                                                              : home;
            };
            // An item without amounts in its own currency uses the home ones, so the currency
            // total still covers all the items.
            const double netDev = own("curr_netto", net), taxDev = own("curr_vat", tax);
            gross += net + tax;
            grossDev += netDev + taxDev;
            UxLine revenue{"604000"};
            revenue.cr = net;
            revenue.crDev = netDev;
            revenue.costcover = item.value(QStringLiteral("costcover_id"));
            revenue.vouItem = item.value(QStringLiteral("invitem_id"));
            revenue.memo = text(item.value(QStringLiteral("art_name"))).left(60);
            revenue.vin = text(item.value(QStringLiteral("vin_number")));
            credit << revenue;
            // The VAT line follows its revenue line and carries the same invitem_id. It keeps the
            // item's net as the tax base, because its own amount is the tax alone.
            if (tax != 0) {
                UxLine vat{"343020"};
                vat.cr = tax;
                vat.crDev = taxDev;
                vat.vouItem = item.value(QStringLiteral("invitem_id"));
                vat.memo = QStringLiteral("DPH");
                vat.taxRate = decimalNumber(item.value(QStringLiteral("tax_rate")));
                vat.taxBase = net;
                credit << vat;
            }
        }
        // The customer line needs the totals, so it is built last but put first. An invoice
        // without posted items gets no lines, yet its head is still returned, so that uxCheck can
        // report it with code 1001.
        if (!credit.isEmpty()) {
            UxLine customer{"311000"};
            // Adding doubles leaves binary noise, as in 0.1 + 0.2, so the totals are rounded to
            // cents once, after the loop. Home and currency totals are rounded separately.
            customer.dr = qRound64(gross * 100) / 100.0;
            customer.drDev = qRound64(grossDev * 100) / 100.0;
            customer.memo = QStringLiteral("Odberateľ");
            h.lines << customer << credit;
        }
        heads << h;
    }
    return heads;
}

// Prefix SK, year 2024 and serial 37 give SK-2024/000037. Because the prefix comes first, the
// prefixes typed for internal vouchers are matched against the start of voucher_prefix.
QString uxVoucherNumber(const QJsonObject &row)
{
    return QStringLiteral("%1-%2/%3")
        .arg(text(row.value(QStringLiteral("voucher_prefix"))))
        .arg(integer(row.value(QStringLiteral("voucher_year"))))
        .arg(integer(row.value(QStringLiteral("voucher_serial"))), 6, 10, QLatin1Char('0'));
}

// Posts each item as a pair: cost 548000 on the debit side and stock 132000 on the credit side,
// with the same amount. The head gets no currency and no due date, so uxWriteHead fills in the
// home currency and the voucher's day.
QList<UxHead> uxInternalVouchers(Database &db, const QString &from, const QString &to, const QStringList &prefixes)
{
    QList<UxHead> heads;
    for (const QJsonObject &v :
         select(db,
                QStringLiteral("select voucher_id, voucher_prefix, voucher_year, voucher_serial, substr(voucher_date, "
                               "1, 10) day, cus_id, own_costcover_id from internal_voucher_head where "
                               "substr(voucher_date, 1, 10) between :f and :t order by voucher_id"),
                {{"f", from}, {"t", to}})) {
        UxHead h;
        h.ref = integer(v.value(QStringLiteral("voucher_id")));
        h.kind = 2;
        h.number = uxVoucherNumber(v);
        if (!uxPrefixMatches(prefixes, h.number))
            continue;
        h.day = text(v.value(QStringLiteral("day")));
        h.customer = v.value(QStringLiteral("cus_id"));
        h.memo = QStringLiteral("Interný doklad %1").arg(h.number);
        // A stored value takes precedence over price times quantity. An item that has neither
        // counts as 0 and is skipped below.
        for (const QJsonObject &item :
             select(db,
                    QStringLiteral("select item_id, coalesce(value, price * quantity, 0) netto, description, "
                                   "storemove_id from internal_voucher_item where voucher_id = :v order by item_id"),
                    {{"v", h.ref}})) {
            const double net = decimalNumber(item.value(QStringLiteral("netto")));
            if (net == 0)
                continue;
            UxLine cost{"548000"};
            cost.dr = net;
            // The cost centre comes from the voucher's head and goes only on the cost line.
            // uxCheck asks for one on accounts that begin with 5, and not on 132000.
            cost.costcover = v.value(QStringLiteral("own_costcover_id"));
            cost.vouItem = item.value(QStringLiteral("item_id"));
            cost.memo = text(item.value(QStringLiteral("description"))).left(60);
            UxLine stock{"132000"};
            stock.cr = net;
            // The negated id keeps the two lines of an item apart: item 81 gives vou_item_id 81 on
            // the cost line and -81 on the stock line.
            stock.vouItem = -integer(item.value(QStringLiteral("item_id")));
            stock.memo = cost.memo;
            h.lines << cost << stock;
        }
        heads << h;
    }
    return heads;
}

// Posts each item of a cash document as a pair of lines between the cash account 211000 and a
// counter account chosen by the document's direction.
QList<UxHead> uxCashDocuments(Database &db, const QString &from, const QString &to, const QStringList &prefixes)
{
    // Cash documents are linked to their items by GUID, while a head's ref is a number, so each
    // document gets a numeric id here before the select reads it. The null test keeps ids given
    // earlier; changing them would break the lookup of documents already exported.
    execute(db, QStringLiteral("update cash_doc_cache set uct_doc_id = rowid where uct_doc_id is null"));
    QList<UxHead> heads;
    for (const QJsonObject &c :
         select(db,
                QStringLiteral(
                    "select uct_doc_id, document_guid, document_number, substr(document_date, 1, 10) day, "
                    "in_out, cus_id, currency_id from cash_doc_cache where substr(document_date, 1, 10) "
                    "between :f "
                    "and :t order by uct_doc_id"),
                {{"f", from}, {"t", to}})) {
        UxHead h;
        h.ref = integer(c.value(QStringLiteral("uct_doc_id")));
        h.kind = 3;
        h.number = text(c.value(QStringLiteral("document_number")));
        if (!uxPrefixMatches(prefixes, h.number))
            continue;
        h.day = text(c.value(QStringLiteral("day")));
        h.customer = c.value(QStringLiteral("cus_id"));
        h.memo = QStringLiteral("Pokladničný doklad %1").arg(h.number);
        h.currency = uxCurrencyIso(db, c.value(QStringLiteral("currency_id")));
        // Any in_out other than 1 is treated as a payment.
        const bool receipt = integer(c.value(QStringLiteral("in_out"))) == 1;
        for (const QJsonObject &item :
             select(db,
                    QStringLiteral("select item_id, item_amount_f, item_amount_curr_f, item_description from "
                                   "cash_doc_cache_item where "
                                   "document_guid = :g order by sorsz, item_id"),
                    {{"g", c.value(QStringLiteral("document_guid"))}})) {
            const double amount = decimalNumber(item.value(QStringLiteral("item_amount_f")));
            if (amount == 0)
                continue;
            // A receipt of 50 gives 211000 debit 50 and 311000 credit 50. A payment of 50 gives
            // 211000 credit 50 and 548000 debit 50. The conditional expressions below pick the
            // member to assign to, so the two lines always take opposite sides.
            UxLine cash{"211000"};
            UxLine other{receipt ? "311000" : "548000"};
            const double amountDev = isSet(item.value(QStringLiteral("item_amount_curr_f")))
                                         ? decimalNumber(item.value(QStringLiteral("item_amount_curr_f")))
                                         : amount;
            (receipt ? cash.dr : cash.cr) = amount;
            (receipt ? other.cr : other.dr) = amount;
            (receipt ? cash.drDev : cash.crDev) = amountDev;
            (receipt ? other.crDev : other.drDev) = amountDev;
            // Unlike in uxInternalVouchers, both lines carry the same item id.
            cash.vouItem = other.vouItem = item.value(QStringLiteral("item_id"));
            cash.memo = other.memo = text(item.value(QStringLiteral("item_description"))).left(60);
            h.lines << cash << other;
        }
        heads << h;
    }
    return heads;
}

// Posts one pair per voucher, stock 132000 against supplier 321000, for the summed value of its
// moves. Vouchers with an intvoucher_id are left out by the query. No prefix filter applies to
// this kind.
QList<UxHead> uxStockVouchers(Database &db, const QString &from, const QString &to)
{
    QList<UxHead> heads;
    for (const QJsonObject &v :
         select(db,
                QStringLiteral("select v.voucher_id, v.voucher_prefix, v.voucher_year, v.voucher_serial, "
                               "substr(v.voucher_date, 1, 10) day, v.cus_id, v.supply_voucher_number, (select "
                               "coalesce(sum(m.quantity * coalesce(m.certified_purchprice, m.storeprice, 0)), 0) from storemove m where m.voucher_id = "
                               "v.voucher_id) amount from voucher v where substr(v.voucher_date, 1, 10) between :f "
                               "and :t and v.intvoucher_id is null order by v.voucher_id"),
                {{"f", from}, {"t", to}})) {
        UxHead h;
        h.ref = integer(v.value(QStringLiteral("voucher_id")));
        h.kind = 8;
        h.number = uxVoucherNumber(v);
        h.day = text(v.value(QStringLiteral("day")));
        h.customer = v.value(QStringLiteral("cus_id"));
        h.memo = QStringLiteral("Skladový doklad %1").arg(h.number);
        // Quantity times price can have more than two decimals, so the sum is rounded before the
        // test for zero. A sum of 0.004 becomes 0 and gives a head without lines.
        const double amount = qRound64(decimalNumber(v.value(QStringLiteral("amount"))) * 100) / 100.0;
        if (amount != 0) {
            UxLine stock{"132000"};
            stock.dr = amount;
            // The pair stands for the whole voucher, so the voucher id takes the place of an item
            // id, negated on the supplier line.
            stock.vouItem = h.ref;
            stock.memo = h.memo;
            UxLine supplier{"321000"};
            supplier.cr = amount;
            supplier.vouItem = -h.ref;
            supplier.memo = h.memo;
            h.lines << stock << supplier;
        }
        heads << h;
    }
    return heads;
}

// Each compensation lowers both sides by the same amount: debit on supplier 321000, credit on
// customer 311000. The head keeps the typed remark as its memo, while the lines name the document
// number.
QList<UxHead> uxCompensations(Database &db, const QString &from, const QString &to)
{
    QList<UxHead> heads;
    for (const QJsonObject &k :
         select(db,
                QStringLiteral("select komp_id, biz_szam, substr(datum, 1, 10) day, customer, aosszeg, megjegyzes from "
                               "kompenzacio where substr(datum, 1, 10) between :f and :t order by komp_id"),
                {{"f", from}, {"t", to}})) {
        UxHead h;
        h.ref = integer(k.value(QStringLiteral("komp_id")));
        h.kind = 5;
        h.number = text(k.value(QStringLiteral("biz_szam")));
        h.day = text(k.value(QStringLiteral("day")));
        h.customer = k.value(QStringLiteral("customer"));
        h.memo = text(k.value(QStringLiteral("megjegyzes"))).left(60);
        const double amount = decimalNumber(k.value(QStringLiteral("aosszeg")));
        if (amount != 0) {
            UxLine supplier{"321000"};
            supplier.dr = amount;
            UxLine customer{"311000"};
            customer.cr = amount;
            supplier.memo = customer.memo = QStringLiteral("Kompenzácia %1").arg(h.number);
            h.lines << supplier << customer;
        }
        heads << h;
    }
    return heads;
}

// Payment links carry no lines of their own: they only tell the package which document
// settled which.
QList<UxHead> uxPayments(Database &db, const QString &from, const QString &to)
{
    QList<UxHead> heads;
    for (const QJsonObject &r :
         select(db,
                QStringLiteral("select r.rowid ref, r.guid, substr(r.relation_date, 1, 10) day, a.customer_id, a.document_number "
                               "from customer_account_relation r join customer_account a on a.guid = r.acc_guid_1 "
                               "where substr(r.relation_date, 1, 10) between :f and :t order by r.relation_date, "
                               "r.guid"),
                {{"f", from}, {"t", to}})) {
        UxHead h;
        // The relation's key is a GUID, so its rowid serves as the numeric ref. The number and the
        // customer come from the account item at end 1 of the relation.
        h.ref = integer(r.value(QStringLiteral("ref")));
        h.kind = 6;
        h.number = text(r.value(QStringLiteral("document_number")));
        h.day = text(r.value(QStringLiteral("day")));
        h.customer = r.value(QStringLiteral("customer_id"));
        h.memo = QStringLiteral("Úhrada %1").arg(h.number);
        heads << h;
    }
    return heads;
}

// Removes whatever was prepared and not exported. The deletes go from the deepest table upwards,
// since each one finds its rows through the heads or lines above it; with the heads deleted first,
// nothing would lead to their lines any more.
void uxClearPrepared(Database &db)
{
    execute(db, QStringLiteral("delete from uct_taxitem where item_id in (select i.id from uct_item i join uct_head h "
                               "on h.id = i.head_id where h.export_id is null)"));
    // Cleared without a condition because the table only ever describes the current batch.
    execute(db, QStringLiteral("delete from uct_davka"));
    execute(db, QStringLiteral("delete from uct_item where head_id in (select id from uct_head where export_id is "
                               "null)"));
    execute(db, QStringLiteral("delete from uct_head where export_id is null"));
}

// Replaces the prepared batch with a new one. Without any ticked kind the batch is simply empty,
// and uxExport refuses it later. The reply carries no data.
QJsonObject uxCreate(Database &db, const ProcedureCall &call)
{
    const QString from = uxDay(call.value("pFrom_date"));
    const QString to = uxDay(call.value("pTo_date"));
    if (from.size() != 10 || to.size() != 10)
        uxRefuse(-20001, QStringLiteral("Zadajte obdobie pre dávku!"));
    // A text comparison is enough, as both days are in "yyyy-mm-dd" form. A period of a single
    // day, with both ends equal, is allowed.
    if (from > to)
        uxRefuse(-20001, QStringLiteral("Začiatok obdobia je neskôr ako jeho koniec"));
    inSavepoint(db, QStringLiteral("uct_create_davka"), [&] {
        // The old batch goes first, inside the savepoint. Its heads have no export id, so the
        // check for exported documents would not catch them and they would stay beside the new
        // ones.
        uxClearPrepared(db);
        QList<UxHead> heads;
        // The order of the kinds matters: heads receive rising ids in this order, and uxExport
        // sorts its lines by head id. Invoices therefore come first in the exported lines and
        // payments last.
        if (uxTicked(call, "pExp_INVO"))
            heads << uxInvoices(db, from, to, uxPrefixes(call, "pExp_INVO_prefix"));
        if (uxTicked(call, "pExp_INTV"))
            heads << uxInternalVouchers(db, from, to, uxPrefixes(call, "pExp_INTV_prefix"));
        if (uxTicked(call, "pExp_CASH"))
            heads << uxCashDocuments(db, from, to, uxPrefixes(call, "pExp_CASH_prefix"));
        if (uxTicked(call, "pExp_STCK"))
            heads << uxStockVouchers(db, from, to);
        if (uxTicked(call, "pExp_COMP"))
            heads << uxCompensations(db, from, to);
        if (uxTicked(call, "pExp_SWIT"))
            heads << uxPayments(db, from, to);
        // A document already handed over in an export is not batched again: the package
        // would post it twice.
        for (const UxHead &h : heads)
            if (firstRow(db,
                         QStringLiteral("select 1 x from uct_head where export_id is not null and ref_vou_type_id = :k "
                                        "and ref_vou_head_id = :r"),
                         {{"k", h.kind}, {"r", h.ref}})
                    .isEmpty())
                uxWriteHead(db, h, call.userId);
        // The table holds a single row, which uxExport reads without a condition, so the old row
        // must go before the new one is written.
        execute(db, QStringLiteral("delete from uct_davka_period"));
        execute(db,
                QStringLiteral("insert into uct_davka_period (id, from_date, to_date, usr_id) values (1, :f, :t, :u)"),
                {{"f", from + QStringLiteral(" 00:00:00")}, {"t", to + QStringLiteral(" 00:00:00")}, {"u", call.userId}});
    });
    return QJsonObject();
}

// The results of the check: a head without pre-posting, an invoice without a variable
// symbol, a line without a cost centre where the package needs one; otherwise OK.
QJsonObject uxCheck(Database &db, const ProcedureCall &)
{
    // All the counts come from one query per batch row: lines in total, lines without a variable
    // symbol, and lines on accounts beginning with 5 without a cost centre. Running the check
    // again overwrites the earlier results.
    for (const QJsonObject &d :
         select(db, QStringLiteral("select d.uct_head_id, d.ref_vou_type_id, (select count(*) from uct_item i where "
                                   "i.head_id = d.uct_head_id) lines, (select count(*) from uct_item i where i.head_id "
                                   "= d.uct_head_id and i.var_symbol is null) novs, (select count(*) from uct_item i "
                                   "join uct_account a on a.id = i.account_id where i.head_id = d.uct_head_id and "
                                   "a.code like '5%' and i.constcover_id is null) nocc from uct_davka d"))) {
        const int kind = int(integer(d.value(QStringLiteral("ref_vou_type_id"))));
        // 1 is the passing result and 0 means not checked yet. The chain stops at the first
        // finding, so an invoice without lines gets 1001 and is not tested any further.
        int code = 1;
        QString memo;
        // Payment links, kind 6, have no lines by design and must not be reported for it.
        if (kind != 6 && kind != 7 && integer(d.value(QStringLiteral("lines"))) == 0) {
            code = 1001;
            memo = QStringLiteral("Doklad nemá predkontáciu");
        } else if (kind == 1 && integer(d.value(QStringLiteral("novs"))) > 0) {
            code = 1012;
            memo = QStringLiteral("Faktúra nemá variabilný symbol");
        } else if (integer(d.value(QStringLiteral("nocc"))) > 0) {
            code = 1009;
            memo = QStringLiteral("Nákladový riadok bez strediska");
        }
        execute(db, QStringLiteral("update uct_davka set error_code = :c, error_memo = :m where uct_head_id = :h"),
                {{"c", code}, {"m", memo.isEmpty() ? QJsonValue() : QJsonValue(memo)}, {"h", d.value(QStringLiteral("uct_head_id"))}});
    }
    return QJsonObject();
}

QString uxAmount(double v)
{
    return QString::number(v, 'f', 2);
}

// A text that is not a valid date gives an empty field instead of stopping the export. "2024-03-15
// 00:00:00" becomes "15.03.2024".
QString uxShownDay(const QString &isoDay)
{
    const QDate d = QDate::fromString(isoDay.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The rate of a line: its home amount over its currency amount (1 for a home line).
QString uxRate(double home, double dev)
{
    // 250.00 home for 10.00 in the document's currency gives "25.000000". A currency amount below
    // half a cent gives 1, which also avoids a division by zero.
    return QString::number(std::abs(dev) < 0.005 ? 1.0 : home / dev, 'f', 6);
}

// Cuts before it pads, so the result has exactly the given width and the columns after it keep
// their place. "12.50" at width 12, right-aligned, gets seven spaces in front.
QString uxFixed(const QString &value, int width, bool right = false)
{
    const QString cut = value.left(width);
    return right ? cut.rightJustified(width, QLatin1Char(' ')) : cut.leftJustified(width, QLatin1Char(' '));
}

// Selects the line format, the line types and the file name in uxExport. The registered export
// procedures each pass one fixed value, so a new package needs a value here, a case in the line
// switch and a procedure of its own.
enum class UxPackage { Standard = 1, Unisoft = 2, Magma = 3, Mrp = 5, Kros = 6, Wintes = 7 };

// One row for uct_exp_lines. itemId 0 marks a row that comes from no single posting line, such as
// a table name or an invoice head; it gets its line number as item id when it is written.
struct UxExportLine
{
    qint64 itemId = 0;
    QString line;
    QString type;
};

// Formats the whole batch in memory first and writes in one savepoint at the end. After that the
// batch list and the period are empty, so a second call without a new batch is refused.
QJsonObject uxExport(Database &db, const ProcedureCall &call, UxPackage package)
{
    const QJsonObject period = firstRow(db, QStringLiteral("select from_date, to_date from uct_davka_period"));
    // Cost centre, VAT data and customer are left joins, since many lines lack one of them and
    // must still appear. Sorting by head and line id restores the order in which uxWriteHead
    // stored them.
    const QList<QJsonObject> lines = select(
        db,
        QStringLiteral(
            "select i.id, i.head_id, h.ref_vou_type_id kind, h.vou_number, h.ref_vou_number, h.boo_date, "
            "h.currency_name, "
            "h.due_date, h.cus_id, a.code account, c.costcover_code cc, i.dr, i.cr, i.dr_dev, i.cr_dev, "
            "i.var_symbol, i.memo, "
            "t.tax_rate, t.tax_base, u.ksh_ico, u.cus_name, u.cus_address, u.cus_city, u.cus_postcode from "
            "uct_davka d join uct_head h on h.id = d.uct_head_id join uct_item i on i.head_id = h.id join "
            "uct_account a on a.id = i.account_id left join costcover c on c.costcover_id = "
            "i.constcover_id left join uct_taxitem t on t.item_id = i.id left join customer u on u.cus_id = "
            "h.cus_id order by h.id, i.id"));
    // Emptiness is judged by uct_davka and not by the lines read above, because a batch of payment
    // links alone has heads but no lines. The refusal comes before an export key is taken.
    if (firstRow(db, QStringLiteral("select count(*) n from uct_davka")).value(QStringLiteral("n")).toInt() == 0)
        uxRefuse(-20001, QStringLiteral("Dávka je prázdna: najprv vytvorte novú dávku"));
    const qint64 exportId = nextKey(db, "uct_export", "id");
    // Slashes and backslashes are removed so that the typed suffix cannot add a folder to the file
    // name. Only the Standard name uses it.
    const QString add = text(call.value("pADD_TO_FILENAME")).remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    const QString number = QStringLiteral("%1").arg(exportId, 4, 10, QLatin1Char('0'));
    QString fileName, cusFileName;
    // Export 37 with the suffix "jan" gives uct_0037_jan.txt and partneri_0037.txt. Magma and Mrp
    // get no name here, and null is then stored in uct_export.
    switch (package) {
    case UxPackage::Standard:
        fileName = QStringLiteral("uct_%1%2.txt").arg(number, add.isEmpty() ? QString() : QLatin1Char('_') + add);
        cusFileName = QStringLiteral("partneri_%1.txt").arg(number);
        break;
    case UxPackage::Unisoft: fileName = QStringLiteral("UNISOFT_%1").arg(number); break;
    case UxPackage::Kros: fileName = QStringLiteral("kros_%1.txt").arg(number); break;
    case UxPackage::Wintes:
        fileName = QStringLiteral("%1_%2").arg(ServerNow().date().toString(QStringLiteral("yyyyMMdd")), number);
        break;
    default: break;
    }
    QList<UxExportLine> out;
    // UNISOFT records are collected per type, because each type's records must follow their own
    // table name, while the lines arrive sorted by head with the types mixed.
    QHash<QString, QList<UxExportLine>> unisoft;
    int n = 0;
    for (const QJsonObject &l : lines) {
        const int kind = int(integer(l.value(QStringLiteral("kind"))));
        const double dr = decimalNumber(l.value(QStringLiteral("dr")));
        const double cr = decimalNumber(l.value(QStringLiteral("cr")));
        const QString day = uxShownDay(text(l.value(QStringLiteral("boo_date"))));
        const QString account = text(l.value(QStringLiteral("account")));
        const QString cc = text(l.value(QStringLiteral("cc")));
        const QString memo = text(l.value(QStringLiteral("memo")));
        const qint64 item = integer(l.value(QStringLiteral("id")));
        const QString vou = text(l.value(QStringLiteral("vou_number")));
        switch (package) {
        case UxPackage::Standard: {
            // The Standard line has 52 fields at fixed positions. Those not set stay empty but
            // keep their semicolons, so the position of a value tells what it is. n numbers the
            // lines across the whole batch.
            QStringList f(52);
            f[0] = QString::number(++n);
            f[1] = QLatin1String(uxKindLetters(kind));
            f[2] = vou;
            f[3] = day;
            f[4] = account;
            f[5] = cc;
            f[6] = uxAmount(dr);
            f[7] = uxAmount(cr);
            f[8] = text(l.value(QStringLiteral("ref_vou_number")));
            f[11] = memo;
            f[12] = text(l.value(QStringLiteral("currency_name")));
            f[15] = uxShownDay(text(l.value(QStringLiteral("due_date"))));
            f[20] = text(l.value(QStringLiteral("cus_id")));
            // The three VAT fields are filled only on a line with a VAT row. Such a line has one
            // side set and the other 0, so the sum of both is the tax amount.
            if (isSet(l.value(QStringLiteral("tax_rate")))) {
                f[24] = uxAmount(decimalNumber(l.value(QStringLiteral("tax_rate"))));
                f[25] = uxAmount(decimalNumber(l.value(QStringLiteral("tax_base"))));
                f[26] = uxAmount(cr + dr);
            }
            f[39] = text(l.value(QStringLiteral("var_symbol")));
            out << UxExportLine{item, f.join(QLatin1Char(';')), QStringLiteral("1")};
            break;
        }
        case UxPackage::Unisoft: {
            // Type 1 holds the invoices, 2 the cash documents and 3 everything else, matching the
            // order of the names FA, PO and IN further down.
            const QString type = kind == 1 ? QStringLiteral("1") : kind == 3 ? QStringLiteral("2") : QStringLiteral("3");
            const QString iso = QDate::fromString(text(l.value(QStringLiteral("boo_date"))).left(10), Qt::ISODate)
                                    .toString(QStringLiteral("yyyyMMdd"));
            // A fixed-width record: the fields before the memo take 198 characters, and the memo
            // adds up to 50 without padding. A change of any width shifts all the fields after it.
            // A debit line fills the first account and cost centre and leaves the second pair
            // blank; a credit line does the reverse. The amount is the sum of both sides, of which
            // one is 0.
            const QString record =
                QLatin1Char(' ') + uxFixed(text(l.value(QStringLiteral("ksh_ico"))), 8) + uxFixed(vou, 12) +
                uxFixed(iso, 8) + uxFixed(dr != 0 ? account.left(6) : QString(), 6) +
                uxFixed(dr != 0 ? cc : QString(), 8) + uxFixed(uxAmount(dr + cr), 12, true) +
                uxFixed(cr != 0 ? account.left(6) : QString(), 6) + uxFixed(cr != 0 ? cc : QString(), 7) +
                uxFixed(isSet(l.value(QStringLiteral("tax_rate")))
                            ? QString::number(qRound(decimalNumber(l.value(QStringLiteral("tax_rate")))))
                            : QString(),
                        2) +
                uxFixed(iso, 8) + uxFixed(iso, 8) +
                uxFixed(text(l.value(QStringLiteral("currency_name"))), 3) +
                uxFixed(uxRate(dr + cr, decimalNumber(l.value(QStringLiteral("dr_dev"))) +
                                            decimalNumber(l.value(QStringLiteral("cr_dev")))),
                        12, true) +
                uxFixed(QString::number(unisoft.value(type).size() + 1), 2, true) +
                uxFixed(text(l.value(QStringLiteral("cus_name"))), 30) +
                uxFixed(text(l.value(QStringLiteral("cus_address"))), 30) +
                uxFixed(text(l.value(QStringLiteral("cus_city"))), 30) +
                uxFixed(text(l.value(QStringLiteral("cus_postcode"))).remove(QLatin1Char(' ')), 5) +
                memo.left(50);
            unisoft[type] << UxExportLine{item, record, type};
            break;
        }
        case UxPackage::Magma:
            // All values go into a single arg call, which replaces the markers in one pass. With
            // chained calls, a memo containing "%2" would itself be replaced by a later value.
            out << UxExportLine{item,
                                QStringLiteral("Doklad=%1;Datum=%2;Ucet=%3;Stredisko=%4;MD=%5;D=%6;Text=%7")
                                    .arg(vou, day, account, cc, uxAmount(dr), uxAmount(cr), memo),
                                kind == 1 ? QStringLiteral("1") : QStringLiteral("2")};
            break;
        case UxPackage::Mrp:
            // Types 2 and 3 are the lines of invoices and of other documents. Type 1 is kept for
            // the invoice heads and type 4 for the addresses, both added later.
            out << UxExportLine{item,
                                QStringLiteral("%1;%2;%3;%4;%5;%6").arg(vou, day, account, uxAmount(dr), uxAmount(cr), memo),
                                kind == 1 ? QStringLiteral("2") : QStringLiteral("3")};
            break;
        case UxPackage::Kros:
            out << UxExportLine{item,
                                QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6").arg(vou, day, account, uxAmount(dr), uxAmount(cr), memo),
                                QStringLiteral("1")};
            break;
        // Stock vouchers, kind 8, get type 2 and the other kinds type 1.
        case UxPackage::Wintes:
            out << UxExportLine{item,
                                QStringLiteral("%1;%2;%3;%4;%5;%6;%7").arg(vou, day, account, cc, uxAmount(dr), uxAmount(cr), memo),
                                kind == 8 ? QStringLiteral("2") : QStringLiteral("1")};
            break;
        }
    }
    // The package's invoice heads (MRP) and the first row naming each table (UNISOFT).
    if (package == UxPackage::Mrp) {
        // The lines repeat their head's data, so the first line seen of each invoice supplies the
        // head row and the set skips the rest. An invoice without lines gets no row here.
        QSet<qint64> seen;
        for (const QJsonObject &l : lines)
            if (integer(l.value(QStringLiteral("kind"))) == 1 && !seen.contains(integer(l.value(QStringLiteral("head_id"))))) {
                seen.insert(integer(l.value(QStringLiteral("head_id"))));
                out << UxExportLine{0,
                                    QStringLiteral("%1;%2;%3;%4").arg(text(l.value(QStringLiteral("vou_number"))),
                                                                     text(l.value(QStringLiteral("ref_vou_number"))),
                                                                     uxShownDay(text(l.value(QStringLiteral("boo_date")))),
                                                                     text(l.value(QStringLiteral("cus_id")))),
                                    QStringLiteral("1")};
            }
    }
    if (package == UxPackage::Unisoft) {
        const QStringList names = {QStringLiteral("FA"), QStringLiteral("PO"), QStringLiteral("IN")};
        for (int t = 1; t <= 3; ++t) {
            const QString type = QString::number(t);
            // Each type opens with its table name, such as FA0037.DBF for export 37, and its
            // records follow at once. The name row is written even when the type has no records,
            // so the three are always there.
            out << UxExportLine{0, QStringLiteral("%1%2.DBF").arg(names.at(t - 1), number), type};
            out << unisoft.value(type);
        }
    }
    // Everything written from here on belongs together: an export row without stamped heads, or
    // stamped heads without their lines, would leave the documents neither exported nor free for a
    // new batch.
    inSavepoint(db, QStringLiteral("uct_export_davka"), [&] {
        execute(db,
                QStringLiteral("insert into uct_export (id, file_name, cus_file_name, exp_date, fromdate, todate, usr_id, "
                               "exp_memo) values (:id, :f, :c, sysdate, :from, :to, :u, :m)"),
                {{"id", exportId},
                 {"f", fileName.isEmpty() ? QJsonValue() : QJsonValue(fileName)},
                 {"c", cusFileName.isEmpty() ? QJsonValue() : QJsonValue(cusFileName)},
                 {"from", period.value(QStringLiteral("from_date"))},
                 {"to", period.value(QStringLiteral("to_date"))},
                 {"u", call.userId},
                 {"m", text(call.value("pEXP_MEMO"))}});
        // Must come before the partner query, which finds its heads by the export id, and before
        // uct_davka is emptied, which names the heads. From now on uxCreate skips these documents.
        execute(db, QStringLiteral("update uct_head set export_id = :e where id in (select uct_head_id from uct_davka)"),
                {{"e", exportId}});
        // Counts the rows of this export and hides the outer text of the same name. The entries of
        // a braced list are evaluated from left to right, so a row without an item reads number +
        // 1 before ++number: with 4 rows written, both give 5.
        int number = 0;
        for (const UxExportLine &l : out)
            execute(db,
                    QStringLiteral("insert into uct_exp_lines (item_id, line, line_type, export_id, line_number) values "
                                   "(:i, :l, :t, :e, :n)"),
                    {{"i", l.itemId > 0 ? QJsonValue(l.itemId) : QJsonValue(number + 1)},
                     {"l", l.line},
                     {"t", l.type},
                     {"e", exportId},
                     {"n", ++number}});
        // The partners of the batch, one line each (the MRP's address file too).
        int addressNo = 0;
        // Distinct, so a customer with several documents in the batch gets a single line. Heads
        // without a matching customer add nothing.
        for (const QJsonObject &c :
             select(db,
                    QStringLiteral("select distinct u.cus_id, u.cus_code, u.cus_name, u.ksh_ico, u.cus_cessnum, "
                                   "u.cus_eu_cessnum, u.cus_address, u.cus_postcode, u.cus_city from uct_head h join "
                                   "customer u on u.cus_id = h.cus_id where h.export_id = :e order by u.cus_id"),
                    {{"e", exportId}})) {
            // As in the Standard line, the 26 positions are fixed and unused ones stay empty. The
            // name goes in twice, cut to 20 characters at position 7 and in full at position 9.
            QStringList f(26);
            f[0] = text(c.value(QStringLiteral("cus_id")));
            f[1] = QStringLiteral("1");
            f[2] = text(c.value(QStringLiteral("cus_code")));
            f[6] = text(c.value(QStringLiteral("ksh_ico")));
            f[7] = text(c.value(QStringLiteral("cus_name"))).left(20);
            f[9] = text(c.value(QStringLiteral("cus_name")));
            f[11] = text(c.value(QStringLiteral("cus_address")));
            f[13] = text(c.value(QStringLiteral("cus_postcode")));
            f[14] = text(c.value(QStringLiteral("cus_city")));
            f[21] = text(c.value(QStringLiteral("cus_cessnum")));
            f[22] = text(c.value(QStringLiteral("cus_eu_cessnum")));
            execute(db, QStringLiteral("insert into uct_exp_customer (export_id, cus_id, line) values (:e, :c, :l)"),
                    {{"e", exportId}, {"c", c.value(QStringLiteral("cus_id"))}, {"l", f.join(QLatin1Char(';'))}});
            // Address rows go into the same table as the other MRP rows and carry on their line
            // numbers, while their item ids count from 1.
            if (package == UxPackage::Mrp)
                execute(db,
                        QStringLiteral("insert into uct_exp_lines (item_id, line, line_type, export_id, line_number) "
                                       "values (:i, :l, '4', :e, :n)"),
                        {{"i", ++addressNo},
                         {"l", QStringLiteral("%1;%2;%3;%4;%5").arg(f[0], f[9], f[11], f[13], f[14])},
                         {"e", exportId},
                         {"n", ++number}});
        }
        // Emptied last, once the heads are stamped. uxExport then refuses to run until uxCreate
        // fills the list again.
        execute(db, QStringLiteral("delete from uct_davka"));
        execute(db, QStringLiteral("delete from uct_davka_period"));
    });
    // result is the new export's id, under which the lines and partners are stored. File names are
    // returned for some packages only; for the others the reply holds just the id.
    QJsonObject reply{{QStringLiteral("result"), exportId}};
    if (package == UxPackage::Standard || package == UxPackage::Unisoft || package == UxPackage::Wintes)
        reply.insert(QStringLiteral("pFILE_NAME"), fileName);
    if (package == UxPackage::Standard)
        reply.insert(QStringLiteral("pCUS_FILE_NAME"), cusFileName);
    return reply;
}

QJsonObject uxFirstHead(Database &db, const ProcedureCall &call)
{
    // The first head of a document: a head that refers to another gives that one.
    const QJsonObject head = firstRow(db, QStringLiteral("select id, ref_uct_head_id from uct_head where id = :i"),
                                      {{"i", call.value("pID")}});
    // Follows one reference only, so the head referred to is taken as the first one. A head
    // without a reference is its own first head.
    const qint64 ref = integer(head.value(QStringLiteral("ref_uct_head_id")));
    return QJsonObject{{QStringLiteral("result"), ref > 0 ? ref : integer(head.value(QStringLiteral("id")))}};
}

// The export procedures share uxExport; each lambda fixes the package, as the registered function
// takes only the database and the call.
void setupUctExport(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("UCT_PCK.UCT_CREATE_DAVKA"), declaredWrites(), &uxCreate);
    db.registerProcedure(QStringLiteral("UCT_PCK.UCT_CHECK_DAVKA"), declaredWrites(), &uxCheck);
    db.registerProcedure(QStringLiteral("UCT_PCK.UCT_EXPORT_DAVKA"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return uxExport(d, c, UxPackage::Standard); });
    db.registerProcedure(QStringLiteral("UCT_PCK_UNISOFT.UCT_EXPORT_DAVKA_UNISOFT"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return uxExport(d, c, UxPackage::Unisoft); });
    db.registerProcedure(QStringLiteral("UCT_PCK_MAGMA.UCT_EXPORT_DAVKA_MAGMA"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return uxExport(d, c, UxPackage::Magma); });
    db.registerProcedure(QStringLiteral("UCT_PCK_MRP.UCT_EXPORT_DAVKA_MRP"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return uxExport(d, c, UxPackage::Mrp); });
    db.registerProcedure(QStringLiteral("UCT_PCK_KROS.UCT_EXPORT_DAVKA_KROS"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return uxExport(d, c, UxPackage::Kros); });
    db.registerProcedure(QStringLiteral("UCT_PCK_WINTES.UCT_EXPORT_DAVKA_WINTES"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return uxExport(d, c, UxPackage::Wintes); });
    // A read-only lookup, registered for any user and therefore absent from the rights table
    // below.
    db.registerProcedure(QStringLiteral("UCT_PCK.UCT_GET_FIRST_UCT_HEAD_ID"), anyUser(AnyUser::Lookup), &uxFirstHead);
    const QStringList exporting{QStringLiteral("exporting")};
    // The names repeat those registered above and must be kept in step with them when a procedure
    // is added or renamed.
    requireRightsFor(db, {{"UCT_PCK.UCT_CREATE_DAVKA", {exporting}},
                          {"UCT_PCK.UCT_CHECK_DAVKA", {exporting}},
                          {"UCT_PCK.UCT_EXPORT_DAVKA", {exporting}},
                          {"UCT_PCK_UNISOFT.UCT_EXPORT_DAVKA_UNISOFT", {exporting}},
                          {"UCT_PCK_MAGMA.UCT_EXPORT_DAVKA_MAGMA", {exporting}},
                          {"UCT_PCK_MRP.UCT_EXPORT_DAVKA_MRP", {exporting}},
                          {"UCT_PCK_KROS.UCT_EXPORT_DAVKA_KROS", {exporting}},
                          {"UCT_PCK_WINTES.UCT_EXPORT_DAVKA_WINTES", {exporting}}});
}

} // namespace

// Constructed during static initialisation; it is the only place that refers to setupUctExport.
const AreaRegistration uctExportArea("financeuctexport", &setupUctExport);

} // namespace qiro::server
