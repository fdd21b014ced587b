// Writing cash documents at the cash desk: the temporary head and items the desk's window
// writes, the document write that numbers them per desk, kind and year (gapless, in one
// savepoint) and copies them into the document cache, the desk's balance, the rounding
// titles, the latest document date and the number check of manual documents, the
// partner's open invoices the desk can settle, and the desk list with what the cash
// windows need of a desk.

#include "accountingtray.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "cashdeskposting.h"
#include "customeraccountitems.h"
#include "database.h"
#include "documentsight.h"
#include "drafts.h"
#include "invoicemarks.h"
#include "invoicepayments.h"
#include "invoicewriter.h"
#include "serverclock.h"
#include "servererror.h"

#include <QDate>
#include <QJsonArray>
#include <QHash>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

#include <cmath>

namespace qiro::server {

namespace {

// Reads a named member of the object that the client methods pass as their first parameter. A call
// without parameters yields a null value, so the handlers can run text() or integer() on the
// result without testing the parameter list themselves.
QJsonValue docArg(const QJsonArray &p, const char *name)
{
    return p.isEmpty() ? QJsonValue() : memberOf(p.at(0).toObject(), QString::fromLatin1(name));
}

// Receipts add, payments take away; an item's own kind counts (a rounding item may go
// the other way than its document).
double deskBalance(Database &db, qint64 deskId)
{
    // The balance is worked out anew at every call from the opening value and the cached items, in
    // the desk's own currency; no running total is kept. With an opening value of 1000 and a
    // receipt whose items are J 500 and T 2, it is 1000 + 500 - 2 = 1498. Both parts go through
    // nvl, so a desk without documents gives its opening value and an unknown desk gives 0.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select nvl((select opening_value from ptar_rogz where ptar_id = :d), 0) + "
                       "nvl((select sum(case i.item_kind when 'T' then -i.item_amount_curr_f else i.item_amount_curr_f end) "
                       "from cash_doc_cache_item i, cash_doc_cache c where c.document_guid = i.document_guid "
                       "and c.ptar_id = :d), 0) balance from dual"),
        {{"d", deskId}});
    return row.value(QStringLiteral("balance")).toDouble();
}

// QUuid writes lower case, so the text is upper-cased to keep one spelling for the document and
// item guids made here. They are later matched as plain text, in the joins and in the item
// lookups.
QString newGuid()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// What an issued invoice still asks to be paid, as the cash desk's lists offer it: its own
// amount less its payments, except that a cancelled invoice and its cancellation go as one:
// the cancelled invoice asks nothing more, and the cancellation asks back only what was
// paid on the invoice it cancels (nothing, when that was never paid). An invoice written over
// asks nothing: its replacement does.
QString invoiceOwedSql(const QString &i)
{
    // The marker %1 stands for the caller's invoice alias throughout, and the subqueries use the
    // aliases s and o, so the caller's alias must be neither. Take an invoice asking 1000 with 400
    // paid, then cancelled by one asking -1000: the first gives 0, the second -1000 - 0 + (1000 -
    // 400) = -400, the sum to hand back. The two count as a pair only when inv_st_id and
    // inv_std_id point at each other.
    return QStringLiteral(
               "(case when exists (select 1 from invoice s where s.inv_id = %1.inv_st_id and s.inv_std_id = "
               "%1.inv_id) or %1.stornoflag = 'm' then 0 else nvl(%1.to_pay, 0) - nvl(%1.paid_value, 0) + nvl((select nvl(o.to_pay, 0) - "
               "nvl(o.paid_value, 0) from invoice o where o.inv_id = %1.inv_std_id and o.inv_st_id = %1.inv_id), 0) "
               "end)")
        .arg(i);
}

// Refused as a desk that cannot be used (-20111), which the cashier's window tells in its
// own words.
void requireDeskOfUser(Database &db, qint64 userId, qint64 desk)
{
    if (!userHasRecordRight(db, userId, QStringLiteral("PTAR_ROGZ"), desk, true))
        throw SecurityError(
            QStringLiteral("ORA-20111: A pénztár nem használható: a(z) %1 pénztár nem a felhasználóé").arg(desk),
            -20111);
}

// Turns a temporary head and its items into a written document and returns its guid and number.
// The checks and totals come first and write nothing, so a refused document leaves its temporary
// rows in place to be corrected. The inserts, the invoice payments, the removal of the temporary
// rows and the tray copy then succeed or fail together. The client method, the procedure and
// PostInvoiceAtCashDesk all end here.
QJsonObject writeCashDocument(Database &db, qint64 tempId, qint64 userId)
{
    // The desk is joined in for its currency and name. As this is an inner join, a head whose desk
    // row is gone reads as empty too and is refused as a missing temporary document.
    const QJsonObject head =
        firstRow(db, QStringLiteral("select h.*, r.deviza, r.ptar_nev from penztar_fej_rogz_temp h, ptar_rogz r "
                                    "where r.ptar_id = h.ptar_id and h.ptarfej_id = :h"),
                 {{"h", tempId}});
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20100: Nincs ilyen ideiglenes pénztárbizonylat (%1)").arg(tempId),
                            -20100);
    // Asked before the desk's own checks, so that a draft refused here is reported as such,
    // whatever desk it names.
    requireOwnCashDraft(db, tempId);
    const qint64 desk = integer(head.value(QStringLiteral("ptar_id")));
    // The desk a user writes on is one they hold (the desk of a temporary head may have
    // been changed since it was made, as the card payments' desk is).
    requireDeskOfUser(db, userId, desk);
    // Another cashier holding the desk (writing a document or closing it) keeps it.
    db.refuseRowLockedByOther(QStringLiteral("PTAR_ROGZ"), QJsonValue(desk), userId);
    // J is a receipt and T a payout. The code below tests for T and treats the rest as a receipt,
    // which rests on PTAR_FEJ_INS_TEMP letting in no third value.
    const QString kind = text(head.value(QStringLiteral("beki_tipus")));
    // The order by key also decides the printed order: the items are numbered 1, 2, 3 from this
    // list when they are copied into the cache.
    const QList<QJsonObject> items = select(
        db, QStringLiteral("select * from penztar_torzs_rogz_temp where ptarfej_id = :h order by ptorzs_id"),
        {{"h", tempId}});
    if (items.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20100: A bizonylatnak nincs tétele"), -20100);
    // Both totals are seen from the document's side: an item of the document's kind adds, one of
    // the other kind takes away. A payout with items T 1003 and J 3 totals 1003 - 3 = 1000, and
    // deskBalance falls by the same 1000. The variable home holds the home currency and curr the
    // desk's currency.
    double home = 0, curr = 0;
    const QString what = QStringLiteral("write_cash_document");
    for (const QJsonObject &item : items) {
        const double sign = text(item.value(QStringLiteral("beki_tipus"))) == kind ? 1 : -1;
        // The amounts were checked when the line was entered and are checked again here, as what
        // is written comes from the temporary table. Home amounts take two decimals, currency
        // amounts those of the item's own currency.
        home +=
            sign * checkedMoney(item.value(QStringLiteral("ptorzs_osszeg")), what, MoneySign::Any, 2, true);
        curr += sign * checkedMoney(item.value(QStringLiteral("ptorzs_dev_osszeg")), what, MoneySign::Any,
                                    currencyDecimals(db, item.value(QStringLiteral("devizanem_id"))));
    }
    // A receipt takes money in and a payout gives it out: neither is of nothing or turned
    // round (a payout of -1000 would raise the desk's balance).
    checkedMoney(QJsonValue(curr != 0 ? curr : home), what, MoneySign::Positive);
    // The payout is measured in the desk's currency against the balance before it. The
    // half-hundredth allowance absorbs floating-point remainders: with 1000 in the desk, paying
    // out 1000 passes even if the difference comes out as -0.0000001, while 1000.01 is refused. A
    // receipt skips this test.
    if (kind == QLatin1String("T") && deskBalance(db, desk) - curr < -0.005)
        throw DatabaseError(QStringLiteral("ORA-20112: Nincs elég pénz a pénztárban (%1)")
                                .arg(text(head.value(QStringLiteral("ptar_nev")))),
                            -20112);
    // The first ten characters hold the day, so a value such as 2024-03-05 10:20:00 parses as
    // 2024-03-05 and the time of day plays no part in the period check.
    const QDate date = QDate::fromString(text(head.value(QStringLiteral("ptarfej_datum"))).left(10), Qt::ISODate);
    // The document goes to the books' tray as it is written: not into a closed period.
    refuseClosedDay(db, date);
    // What the document pays on invoices is gathered item by item in both currencies, each with
    // its direction, so that several items on one invoice can be weighed together.
    QList<InvoicePaymentLine> paying;
    for (const QJsonObject &item : items) {
        // A line of the invoice booked apart from it (an authority fee) carries the
        // invoice's reference but settles its own line under its own title: what the
        // invoice owes is paid by the invoice's item alone.
        if (IsSeparatelyBookedLine(db, item.value(QStringLiteral("szlafej_id")), item.value(QStringLiteral("jogcim_id"))))
            continue;
        paying << InvoicePaymentLine{integer(item.value(QStringLiteral("szlafej_id"))),
                                     text(item.value(QStringLiteral("beki_tipus"))).isEmpty()
                                         ? kind
                                         : text(item.value(QStringLiteral("beki_tipus"))),
                                     integer(item.value(QStringLiteral("devizanem_id"))),
                                     decimalNumber(item.value(QStringLiteral("ptorzs_osszeg"))),
                                     decimalNumber(item.value(QStringLiteral("ptorzs_dev_osszeg")))};
    }
    // Worked out before the savepoint opens, so an exception raised here leaves nothing to undo.
    // The resulting map goes from invoice id to amount, and the same map feeds the payments, the
    // customer account and the paid marks below, which keeps the three in agreement.
    const QHash<qint64, double> invoicePays = InvoicePayments(db, paying);
    // The numbering year is that of the document's date, not of the writing: a document dated 31
    // December and written on 2 January takes the next number of the old year. Today's year stands
    // in when the date cannot be read.
    const int year = date.isValid() ? date.year() : ServerToday().year();
    // Whatever non-empty text the temporary head carries makes the document manual. The cache then
    // stores it as 'y', or as null for the desk's own documents, and the later queries test that
    // column for null.
    const bool manual = !text(head.value(QStringLiteral("kezi_bizonylat"))).isEmpty();
    QString number = text(head.value(QStringLiteral("ptarfej_bizszama"))).trimmed();
    qint64 serial = 0;
    if (manual) {
        // A manual document brings its number with it and takes none from the desk's sequence. The
        // number must be new among the cached documents of every desk and year, since the query
        // narrows to neither.
        if (number.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20444: A kézi bizonylat száma hiányzik"), -20444);
        if (!select(db, QStringLiteral("select 1 from cash_doc_cache where document_number = :n"), {{"n", number}})
                 .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20444: A bizonylatszám már létezik (%1)").arg(number), -20444);
    } else {
        // The next serial is one above the highest of this desk, direction and year, and 1 when
        // there is none yet. Manual documents are left out, so they make no gap in the sequence
        // and do not move it on. The in_out value is 2 for a payout and 1 for a receipt, as in the
        // insert below.
        serial = integer(firstRow(db,
                                  QStringLiteral("select nvl(max(doc_serial), 0) + 1 s from cash_doc_cache where "
                                                 "ptar_id = :d and in_out = :io and doc_year = :y "
                                                 "and is_manually_recorded_document is null"),
                                  {{"d", desk}, {"io", kind == QLatin1String("T") ? 2 : 1}, {"y", year}})
                             .value(QStringLiteral("s")));
        // The serial is padded with zeros to six digits: the 17th payout of desk 3 in 2024 becomes
        // PK3-2024/000017, and the 17th receipt PB3-2024/000017. The pattern in get_count_document
        // recognises this form, so the two have to change together.
        number = QStringLiteral("%1%2-%3/%4")
                     .arg(kind == QLatin1String("T") ? QStringLiteral("PK") : QStringLiteral("PB"))
                     .arg(desk)
                     .arg(year)
                     .arg(serial, 6, 10, QLatin1Char('0'));
    }
    // The guid ties the cached head to its items and is what the calls after the inserts are given
    // to find the document by.
    const QString guid = newGuid();
    // The booking titles set for rounding in the two system parameters. An item booked under
    // either is stored with is_rounding 'y', and get_cache_document_round_value later sums the
    // items by that mark rather than by title.
    QList<qint64> roundingBooks;
    for (const QJsonObject &row : select(db, QStringLiteral("select num_value from system_params where code in "
                                                            "('cashier_bookid_k', 'cashier_bookid_t')")))
        roundingBooks << integer(row.value(QStringLiteral("num_value")));
    // From here to the RELEASE the work is one unit. The serial lives nowhere but in the head row
    // inserted next, so undoing the insert also gives the number back and the sequence stays
    // without a gap.
    db.exec(QStringLiteral("SAVEPOINT write_cash_document"));
    try {
        // Direction is carried by in_out, not by a sign: a payout of 1000 is stored as
        // document_amount_curr 1000 with in_out 2. A manual document gets no doc_serial, while its
        // doc_year is filled as for the others, so it still counts in get_max_document_date.
        execute(db,
                QStringLiteral("insert into cash_doc_cache (document_guid, ptar_id, document_format_id, in_out, "
                               "currency_id, document_amount, document_amount_curr, create_user_id, memo, cus_id, "
                               "document_number, document_date, print_count, is_manually_recorded_document, doc_year, "
                               "doc_serial) values (:g, :d, 7301, :io, :cur, :home, :curr, :u, :memo, :cus, :num, "
                               ":date, 0, :manual, :y, :s)"),
                {{"g", guid},
                 {"d", desk},
                 {"io", kind == QLatin1String("T") ? 2 : 1},
                 {"cur", head.value(QStringLiteral("deviza"))},
                 {"home", home},
                 {"curr", curr},
                 {"u", userId},
                 {"memo", head.value(QStringLiteral("ptarfej_megjegyzes"))},
                 {"cus", head.value(QStringLiteral("knyvcim_id"))},
                 {"num", number},
                 {"date", head.value(QStringLiteral("ptarfej_datum"))},
                 {"manual", manual ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
                 {"y", year},
                 {"s", manual ? QJsonValue() : QJsonValue(serial)}});
        int order = 0;
        for (const QJsonObject &item : items) {
            // An item that settles an invoice also keeps the invoice's number as text, so the
            // cached document can show the reference without the invoice. Without an invoice, or
            // when that has no number, the reference is stored as null.
            const QJsonValue inv = item.value(QStringLiteral("szlafej_id"));
            const QString ref =
                isSet(inv) ? text(firstRow(db, QStringLiteral("select filing_prefix from invoice where inv_id = :i"),
                                           {{"i", inv}})
                                      .value(QStringLiteral("filing_prefix")))
                           : QString();
            // The item gets a guid of its own beside its numeric key. That guid is how
            // update_cash_document_item finds it, and how a later item names the advance it takes
            // back, in settlement_advance_paym_guid. Amounts are copied as entered, with item_kind
            // telling which way they go.
            execute(db,
                    QStringLiteral(
                        "insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                        "item_amount_curr_f, item_description, ref_document_number, variable_symbol, guid, "
                        "item_kind, "
                        "currency_id, rate_amount, booking_code, pretence_id, pretence_description, "
                        "customer_id, inv_id, "
                        "is_settlement_advance_payment, settlement_advance_paym_guid, project_guid, "
                        "order_number, "
                        "is_rate_manual, cost_center_id, ref_document_amount, ref_document_curr_iso_code, "
                        "is_rounding) "
                        "values (:nk, :g, :n, :home, :curr, "
                        ":descr, :ref, :vs, :ig, :kind, :cur, :rate, :bc, :bid, :title, :cus, :inv, :adv, "
                        ":vissza, "
                        ":proj, :ord, :man, :ktg, :iv, :iiso, :round)"),
                    {{"nk", nextKey(db, "cash_doc_cache_item", "item_id")},
                     {"g", guid},
                     {"n", ++order},
                     {"home", item.value(QStringLiteral("ptorzs_osszeg"))},
                     {"curr", item.value(QStringLiteral("ptorzs_dev_osszeg"))},
                     {"descr", item.value(QStringLiteral("ptorzs_megnevezes"))},
                     {"ref", ref.isEmpty() ? QJsonValue() : QJsonValue(ref)},
                     {"vs", item.value(QStringLiteral("variable_symbol"))},
                     {"ig", newGuid()},
                     {"kind", item.value(QStringLiteral("beki_tipus"))},
                     {"cur", item.value(QStringLiteral("devizanem_id"))},
                     {"rate", item.value(QStringLiteral("rate"))},
                     {"bc", item.value(QStringLiteral("jogc_id"))},
                     {"bid", item.value(QStringLiteral("jogcim_id"))},
                     {"title", item.value(QStringLiteral("ptorzs_jogcim_szoveg"))},
                     {"cus", item.value(QStringLiteral("knyvcim_id"))},
                     {"inv", inv},
                     {"adv", item.value(QStringLiteral("eloleg"))},
                     {"vissza", item.value(QStringLiteral("vissza_id"))},
                     {"proj", item.value(QStringLiteral("projectguid"))},
                     {"ord", item.value(QStringLiteral("order_no"))},
                     {"man", item.value(QStringLiteral("manual"))},
                     {"ktg", item.value(QStringLiteral("ktg_id"))},
                     {"iv", item.value(QStringLiteral("inv_value"))},
                     {"iiso", item.value(QStringLiteral("inv_iso_code"))},
                     {"round", roundingBooks.contains(integer(item.value(QStringLiteral("jogcim_id"))))
                                   ? QJsonValue(QStringLiteral("y"))
                                   : QJsonValue()}});
        }
        // The settled invoices: a receipt pays an outgoing invoice, a payment an incoming one.
        RecordInvoicePayments(db, invoicePays);
        // This call and the next name the document by its guid, so they come after its head and
        // items have been inserted. The invoices to mark are the keys of the same payment map.
        RecordCashPaymentsOnCustomerAccount(db, guid, invoicePays, userId);
        MarkInvoicesPaidByCashDocument(db, guid, invoicePays.keys());
        // The partner's cash turnover, which the cash limit counts.
        if (isSet(head.value(QStringLiteral("knyvcim_id"))))
            execute(db,
                    QStringLiteral(
                        "insert into cash_document (cash_doc_id, cus_id, doc_type, doc_date, amount) values "
                        "(:nk, :c, :k, :d, :a)"),
                    {{"nk", nextKey(db, "cash_document", "cash_doc_id")},
                     {"c", head.value(QStringLiteral("knyvcim_id"))},
                     {"k", kind},
                     {"d", head.value(QStringLiteral("ptarfej_datum"))},
                     {"a", std::abs(home)}});
        // The temporary rows go inside the savepoint, items before their head. If a later step
        // fails they come back with the rollback, and the cashier can write the same document
        // again.
        execute(db, QStringLiteral("delete from penztar_torzs_rogz_temp where ptarfej_id = :h"), {{"h", tempId}});
        execute(db, QStringLiteral("delete from penztar_fej_rogz_temp where ptarfej_id = :h"), {{"h", tempId}});
        // The tray copy is the last step that can fail while the savepoint is still open, so a
        // document that cannot be placed there is not written at all.
        PlaceCashDocumentOnTray(db, guid);
        db.exec(QStringLiteral("RELEASE write_cash_document"));
    } catch (...) {
        // ROLLBACK TO undoes the work but leaves the savepoint itself open, hence the RELEASE that
        // follows. The exception then goes on to the caller, who gets the original reason.
        db.exec(QStringLiteral("ROLLBACK TO write_cash_document"));
        db.exec(QStringLiteral("RELEASE write_cash_document"));
        throw;
    }
    // The keys are in upper case for the client method, which passes this object on as it is. The
    // procedure of the same name copies the two values under lower-case keys.
    return {{QStringLiteral("CASH_DOCUMENT_GUID"), guid}, {QStringLiteral("PTARFEJ_BIZSZAMA"), number}};
}

// Used when binding parameters, so that a value the client left unset reaches the column as null.
// Several queries here depend on that, such as the tests for a null manual mark, ref_id or
// settlement_advance_paym_guid.
QJsonValue nullIfEmpty(const QJsonValue &v)
{
    return isSet(v) ? v : QJsonValue();
}

} // namespace

// The way to the file-local balance for code outside this file, which therefore sees the same
// figure as the check on payouts.
double CashDeskBalance(Database &db, qint64 deskId)
{
    return deskBalance(db, deskId);
}

// Asks for the cashier's entry right first and for the desk second. PostInvoiceAtCashDesk repeats
// the desk check through writeCashDocument but does not ask for the right, so a caller acting for
// a cashier calls this before posting.
void RequireCashDeskEntry(Database &db, qint64 userId, qint64 deskId)
{
    db.requireNeed(userId, {{QStringLiteral("penzt_felvitel")}});
    requireDeskOfUser(db, userId, deskId);
}

// Settles what an invoice still owes with a one-item document, built as the desk window would
// build it and passed to the same write. It returns the guid of the document, or an empty string
// when nothing is owed. With payOut set, the direction that follows from the sign of the debt is
// turned round.
QString PostInvoiceAtCashDesk(Database &db, qint64 deskId, qint64 invoiceId, qint64 userId, bool payOut)
{
    // Invoice and desk are read together without a joining condition, so an empty result means
    // that either one is missing or that the desk is deleted. An invoice without a currency counts
    // as currency 1, and one without a rate as rate 1.
    const QJsonObject inv = firstRow(
        db,
        QStringLiteral("select i.cus_id, i.variable_symbol, nvl(i.to_pay, 0) - nvl(i.paid_value, 0) due, "
                       "nvl(i.currency_id, 1) currency_id, nvl(i.rate, 1) rate, r.deviza, "
                       "case when exists (select 1 from prefix p where p.prefix_value = i.prefix and p.is_receipt = 'y') "
                       "then 'y' end is_receipt from invoice i, ptar_rogz r where i.inv_id = :i and r.ptar_id = :d "
                       "and r.deleted is null"),
        {{"i", invoiceId}, {"d", deskId}});
    if (inv.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20100: Nincs ilyen pénztár (%1)").arg(deskId), -20100);
    // The desk's balance adds up currency amounts without converting them, so an invoice in
    // another currency would put a sum of the wrong currency into it.
    if (integer(inv.value(QStringLiteral("deviza"))) != integer(inv.value(QStringLiteral("currency_id"))))
        throw DatabaseError(QStringLiteral("ORA-20100: A pénztár pénzneme nem a számla pénzneme (%1)").arg(deskId),
                            -20100);
    // A negative amount is money owed to the partner, as on a credit. Less than half a hundredth
    // either way counts as settled, and no document is made for it.
    const double due = inv.value(QStringLiteral("due")).toDouble();
    if (std::abs(due) < 0.005)
        return QString();
    // A debt of 500 is a receipt and one of -500 a payout. With payOut set it is the other way
    // round: 500 is paid out and -500 is taken in.
    const bool in = payOut ? due < 0 : due > 0;
    // The booking title comes from a system parameter, one for money coming in and another for
    // money going out. Its name is the one paramsname gives, or the title's own description when
    // that is null. Without a configured title the posting is refused before a row is inserted.
    const QJsonObject title =
        firstRow(db,
                 QStringLiteral(
                     "select b.book_id, b.booking_code, nvl(paramsname('INV_BOOKING_CODES', 1, b.book_id), "
                     "b.description) description from inv_booking_codes b, system_params s where s.code = :c "
                     "and b.book_id = s.num_value"),
                 {{"c", in ? QStringLiteral("receipt_code") : QStringLiteral("receipt_code_st")}});
    if (title.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20100: A rendszerparaméter nincs beállítva (%1)")
                                .arg(in ? QStringLiteral("receipt_code") : QStringLiteral("receipt_code_st")),
                            -20100);
    const QString kind = in ? QStringLiteral("J") : QStringLiteral("T");
    // The key is fetched first because the item needs it as its reference, as do the write and the
    // clean-up further down.
    const qint64 head = nextKey(db, "penztar_fej_rogz_temp", "ptarfej_id");
    // The document is dated with the server's present time, so the closed-period check in the
    // write applies to today and not to the date of the invoice. No number is given: the head is
    // not manual and the write assigns one.
    execute(db,
            QStringLiteral("insert into penztar_fej_rogz_temp (ptarfej_id, ptar_id, ptarfej_datum, ugyi_id, knyvcim_id, "
                           "beki_tipus, paragon, create_date) values (:id, :d, :date, :u, :cus, :k, :par, sysdate)"),
            {{"id", head},
             {"d", deskId},
             {"date", ServerNowText()},
             {"u", userId},
             {"cus", inv.value(QStringLiteral("cus_id"))},
             {"k", kind},
             {"par", inv.value(QStringLiteral("is_receipt"))}});
    // Amounts go in without a sign, as the kind already tells the direction. For a debt of -12.50
    // at a rate of 400 and payOut not set, the item is T with 12.50 in currency and 5000 in home
    // money. Carrying the invoice id in szlafej_id is what lets the write count the item as a
    // payment of that invoice.
    execute(db,
            QStringLiteral(
                "insert into penztar_torzs_rogz_temp (ptorzs_id, ptarfej_id, beki_tipus, ptorzs_megnevezes, "
                "ptorzs_jogcim_szoveg, ptorzs_osszeg, ptorzs_dev_osszeg, devizanem_id, rate, jogc_id, "
                "jogcim_id, knyvcim_id, szlafej_id, variable_symbol) values (:nk, :h, :k, :descr, :descr, "
                ":home, :curr, :cur, :rate, :bc, "
                ":bid, :cus, :inv, :vs)"),
            {{"nk", nextKey(db, "penztar_torzs_rogz_temp", "ptorzs_id")},
             {"h", head},
             {"k", kind},
             {"descr", title.value(QStringLiteral("description"))},
             {"home", std::abs(due * inv.value(QStringLiteral("rate")).toDouble())},
             {"curr", std::abs(due)},
             {"cur", inv.value(QStringLiteral("currency_id"))},
             {"rate", inv.value(QStringLiteral("rate"))},
             {"bc", title.value(QStringLiteral("booking_code"))},
             {"bid", title.value(QStringLiteral("book_id"))},
             {"cus", inv.value(QStringLiteral("cus_id"))},
             {"inv", invoiceId},
             {"vs", inv.value(QStringLiteral("variable_symbol"))}});
    // A successful write removes the temporary rows itself. A failed one restores them, because
    // they were inserted before its savepoint, and as no window holds this draft they are deleted
    // here before the error is passed on.
    try {
        return text(writeCashDocument(db, head, userId).value(QStringLiteral("CASH_DOCUMENT_GUID")));
    } catch (...) {
        execute(db, QStringLiteral("delete from penztar_torzs_rogz_temp where ptarfej_id = :h"), {{"h", head}});
        execute(db, QStringLiteral("delete from penztar_fej_rogz_temp where ptarfej_id = :h"), {{"h", head}});
        throw;
    }
}

namespace {

// A desk's or a bank account's currency stock is opened from its register, under the
// register's edit right: the cash desks' or the bank accounts'. A batch of neither (or
// one not found) asks one of them.
void cdRequireCurrencyStockRight(Database &db, qint64 userId, const QJsonValue &desk, const QJsonValue &bank)
{
    // Trimmed text decides whether a side is named, so a guid made of spaces counts as absent. A
    // batch that names both a desk and a bank account needs both rights, since the two blocks are
    // tested one after the other.
    const bool ofDesk = !text(desk).trimmed().isEmpty(), ofBank = !text(bank).trimmed().isEmpty();
    if (ofDesk) {
        requireOneRight(db, userId, {QStringLiteral("penzt_torzs_karb")});
        // A desk is kept by the users of its site.
        const QJsonObject row =
            firstRow(db, QStringLiteral("select site_id from ptar_rogz where guid = :g"), {{"g", text(desk).trimmed()}});
        // The site is asked for only when the desk is found and has one; otherwise the register's
        // edit right alone decides.
        if (!row.isEmpty() && isSet(row.value(QStringLiteral("site_id"))))
            requireSite(db, userId, integer(row.value(QStringLiteral("site_id"))));
    }
    if (ofBank)
        requireOneRight(db, userId, {QStringLiteral("bank_torzs_karb")});
    if (!ofDesk && !ofBank)
        requireOneRight(db, userId, {QStringLiteral("penzt_torzs_karb"), QStringLiteral("bank_torzs_karb")});
}

void cdRequireCurrencyStockRowRight(Database &db, const ProcedureCall &call)
{
    // A change or a deletion carries just the id of the batch, so the owner is read from the
    // stored row. The right asked for is thus that of the desk or account the batch belongs to,
    // whatever the call's other parameters say.
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select cash_desk_guid, bank_account_guid from currency_stock "
                                                    "where cstock_id = :id"),
                                     {{"id", integer(call.value("pcstock_id"))}});
    cdRequireCurrencyStockRight(db, call.userId, row.value(QStringLiteral("cash_desk_guid")),
                                row.value(QStringLiteral("bank_account_guid")));
}

// The desk window's temporary document (its head and items, dropped when it is left) and
// the limited changes of a written one.
void cdTemporaryDocuments(Database &db)
{
    // Makes the draft head and returns its key, which the window then sends with each line and
    // with the final write. A number given here lasts only for a manual document; for the others
    // the write puts its own in its place. The draft belongs to the calling user, stored in
    // ugyi_id.
    db.registerProcedure(QStringLiteral("PTAR_FEJ_INS_TEMP"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 desk = integer(call.value("pptar_id"));
        if (firstRow(d, QStringLiteral("select 1 x from ptar_rogz where ptar_id = :d and deleted is null"), {{"d", desk}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20100: Nincs ilyen pénztár (%1)").arg(desk), -20100);
        const QString kind = text(call.value("pbeki_tipus"));
        // The write takes whatever is not T for a receipt, so another letter let through here
        // would end up numbered and booked as money coming in.
        if (kind != QLatin1String("J") && kind != QLatin1String("T"))
            throw DatabaseError(QStringLiteral("ORA-20100: Hibás bizonylattípus (%1)").arg(kind), -20100);
        const qint64 id = nextKey(d, "penztar_fej_rogz_temp", "ptarfej_id");
        execute(d,
                QStringLiteral("insert into penztar_fej_rogz_temp (ptarfej_id, ptar_id, ptarfej_bizszama, ptarfej_datum, "
                               "ugyi_id, knyvcim_id, beki_tipus, ptarfej_megjegyzes, kezi_bizonylat, paragon, create_date) "
                               "values (:id, :d, :num, :date, :u, :cus, :k, :memo, :manual, :par, sysdate)"),
                {{"id", id},
                 {"d", desk},
                 {"num", nullIfEmpty(call.value("pptarfej_bizszama"))},
                 {"date", call.value("pptarfej_datum")},
                 {"u", call.userId},
                 {"cus", nullIfEmpty(call.value("pknyvcim_id"))},
                 {"k", kind},
                 {"memo", nullIfEmpty(call.value("pptarfej_megjegyzes"))},
                 {"manual", nullIfEmpty(call.value("pkezi_bizonylat"))},
                 {"par", nullIfEmpty(call.value("pparagon"))}});
        return QJsonObject{{QStringLiteral("pptarfej_id"), id}};
    });
    // Adds one line to a draft head. The head has to exist already, so that no line is stored
    // which neither the write nor the removal of a draft would reach.
    db.registerProcedure(QStringLiteral("PTAR_TET_INS_TEMP"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 head = integer(call.value("pptarfej_id"));
        if (firstRow(d, QStringLiteral("select 1 x from penztar_fej_rogz_temp where ptarfej_id = :h"), {{"h", head}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20100: Nincs ilyen ideiglenes pénztárbizonylat (%1)").arg(head),
                                -20100);
        // A line's amounts are finite numbers in their decimals; their sign is the
        // document's to judge.
        checkedMoney(call.value("pptorzs_osszeg"), call.name, MoneySign::Any, 2, true);
        // The currency amount is held to the decimals of the line's own currency. These are the
        // same limits that the write applies, so a faulty amount is refused while the line is
        // being entered and not at the end.
        checkedMoney(call.value("pptorzs_dev_osszeg"), call.name, MoneySign::Any,
                     currencyDecimals(d, call.value("pdevizanem_id")));
        // Pairs of table column and call parameter. The column name serves as the bind name too,
        // so one more pair is enough to store another field. These names are constants and go into
        // the statement's text, while the client's values are always bound. Not all of them reach
        // the written document: brand_id and foly_id stay in the temporary row.
        static const char *const columns[][2] = {
            {"beki_tipus", "pbeki_tipus"},          {"ptorzs_megnevezes", "pptorzs_megnevezes"},
            {"ptorzs_jogcim_szoveg", "pptorzs_jogcim_szoveg"}, {"ptorzs_osszeg", "pptorzs_osszeg"},
            {"ptorzs_dev_osszeg", "pptorzs_dev_osszeg"}, {"devizanem_id", "pdevizanem_id"},
            {"rate", "prate"},                      {"jogc_id", "pjogc_id"},
            {"jogcim_id", "pjogcim_id"},            {"knyvcim_id", "pknyvcim_id"},
            {"szlafej_id", "pszlafej_id"},          {"eloleg", "peloleg"},
            {"vissza_id", "pvissza_id"},            {"projectguid", "pprojectguid"},
            {"variable_symbol", "pvariable_symbol"}, {"brand_id", "pbrand_id"},
            {"ktg_id", "pktg_id"},                  {"order_no", "porder_no"},
            {"manual", "pmanual"},                  {"inv_iso_code", "pinv_iso_code"},
            {"inv_value", "pinv_value"},            {"foly_id", "pfoly_id"}};
        // Names, values and binds grow in step, starting with the key and the head. The pair for
        // beki_tipus, for instance, adds beki_tipus to the column list, :beki_tipus to the values
        // and a bind called beki_tipus.
        QStringList names{QStringLiteral("ptorzs_id"), QStringLiteral("ptarfej_id")};
        QStringList values{QStringLiteral(":nk"), QStringLiteral(":h")};
        QJsonArray binds =
            bindList({{"nk", nextKey(d, "penztar_torzs_rogz_temp", "ptorzs_id")}, {"h", head}});
        for (const auto &column : columns) {
            names << QString::fromLatin1(column[0]);
            values << QLatin1Char(':') + QString::fromLatin1(column[0]);
            binds.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(column[0])},
                                     {QStringLiteral("value"), nullIfEmpty(call.value(column[1]))}});
        }
        d.executeSql(QStringLiteral("insert into penztar_torzs_rogz_temp (%1) values (%2)")
                           .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                       binds);
        return QJsonObject();
    });
    // Dropping a draft mirrors the end of a successful write: the lines go first and the head
    // after them, so no line is left pointing at a missing head. Deleting a draft that is already
    // gone changes nothing.
    db.registerProcedure(QStringLiteral("pkg_cash_document.delete_cash_temp"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const QJsonValue head = call.value("ptar_fej_id_tmp");
        execute(d, QStringLiteral("delete from penztar_torzs_rogz_temp where ptarfej_id = :h"), {{"h", head}});
        execute(d, QStringLiteral("delete from penztar_fej_rogz_temp where ptarfej_id = :h"), {{"h", head}});
        return QJsonObject();
    });
    // The limited changes of a written document: the head of a manual one, and per item
    // its texts, booking title (with the title's code and name), references and rate.
    db.registerProcedure(QStringLiteral("pkg_cash_document.update_cash_document"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        // The stored date is needed as well as the new one: the document leaves one accounting day
        // and enters another, and both have to be open.
        const QJsonObject written = firstRow(
            d,
            QStringLiteral("select document_date, is_manually_recorded_document manual from cash_doc_cache where "
                           "document_guid = :g"),
            {{"g", call.value("pguid")}});
        if (written.isEmpty())
            throw DatabaseError(
                QStringLiteral("ORA-20100: Nincs ilyen pénztárbizonylat (%1)").arg(text(call.value("pguid"))), -20100);
        // Only a document recorded in another system carries a number and date of its own;
        // the desk's own documents keep what their numbering gave them.
        if (!isSet(written.value(QStringLiteral("manual"))))
            throw DatabaseError(QStringLiteral("ORA-20444: Csak kézi bizonylat száma és dátuma módosítható"),
                                -20444);
        // The date is parsed before the period checks, so that unreadable text is refused with its
        // own message and never reaches the comparison or the update.
        const QDate day = bookDay(call.value("pdocument_date"));
        if (!day.isValid())
            throw DatabaseError(
                QStringLiteral("ORA-20103: Hibás bizonylatdátum: %1").arg(text(call.value("pdocument_date"))),
                -20103);
        // Neither out of a closed period nor into one.
        refuseClosedDay(d, written.value(QStringLiteral("document_date")));
        refuseClosedDay(d, day);
        // The number, date and memo are replaced together, so the caller sends all three even when
        // it changes one. A memo left unset is cleared. The items and amounts are not touched by
        // this procedure.
        execute(d,
                QStringLiteral("update cash_doc_cache set document_number = :n, document_date = :dt, memo = :m where "
                               "document_guid = :g"),
                {{"n", call.value("pdocument_number")},
                 {"dt", call.value("pdocument_date")},
                 {"m", nullIfEmpty(call.value("pmemo"))},
                 {"g", call.value("pguid")}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("pkg_cash_document.update_cash_document_item"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) {
        // This is the guid of the item and not of its document; the join then leads to the head
        // for the document's date and the desk's currency.
        const QJsonValue guid = call.value("pguid");
        const QJsonObject written = firstRow(
            d,
            QStringLiteral("select i.item_amount_f amount, i.item_amount_curr_f curr, i.currency_id, c.currency_id "
                           "desk_currency, c.document_date, c.document_guid from cash_doc_cache_item i join "
                           "cash_doc_cache c on c.document_guid = i.document_guid where i.guid = :g"),
            {{"g", guid}});
        if (written.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20100: Nincs ilyen pénztárbizonylat tétel (%1)").arg(text(guid)),
                                -20100);
        refuseClosedDay(d, written.value(QStringLiteral("document_date")));
        // A rate that is not given becomes 0, which the test below reads as no rate: the home
        // amount can then not be changed, and the update keeps the stored rate.
        const double rate = isSet(call.value("prate_amount"))
                                ? checkedMoney(call.value("prate_amount"), call.name, MoneySign::NotNegative, 10)
                                : 0;
        // A written document's amounts are what its head, the desk's balance, the paid
        // invoices and its tray copy were made of: an item keeps its own, save the home
        // amount of a foreign-currency item that a new rate gives.
        bool amountChanges = false;
        // The amount is compared only when the call carries one. An amount that agrees with the
        // stored one is accepted and leaves amountChanges false, so a window may send back the
        // unchanged value together with new texts.
        if (isSet(call.value("pitem_amount"))) {
            const double amount = checkedMoney(call.value("pitem_amount"), call.name);
            const double stored = decimalNumber(written.value(QStringLiteral("amount")));
            // An item counts as foreign when it has a currency and that differs from the one on
            // the document's head. An item in the desk's own currency thus keeps its amount
            // whatever rate is sent.
            const bool foreign = integer(written.value(QStringLiteral("currency_id"))) > 0 &&
                                 integer(written.value(QStringLiteral("currency_id"))) !=
                                     integer(written.value(QStringLiteral("desk_currency")));
            amountChanges = !moneyAgrees(amount, stored);
            // The home amount that the new rate gives, rounded to two decimals. For 12.50 in
            // currency at a rate of 395.25 the product is 4940.625 and the result 4940.63. The
            // sent amount has to agree with this figure, so it cannot move independently of the
            // rate.
            const double byRate =
                std::round(decimalNumber(written.value(QStringLiteral("curr"))) * rate * 100) / 100;
            if (amountChanges && !(foreign && rate > 0 && moneyAgrees(amount, byRate)))
                throw DatabaseError(
                    QStringLiteral("ORA-20110: %1: a megírt pénztárbizonylat tételének összege (%2) nem "
                                   "módosítható (%3)")
                        .arg(call.name, PaymentAmountText(stored), PaymentAmountText(amount)),
                    -20110);
        }
        // A booking title left unset clears pretence_id but keeps the stored name and booking
        // code, because the lookups then find nothing and nvl falls back on the old values. The
        // rate is also kept when unset. The remaining fields are overwritten even with null, so a
        // caller sends back what should stay.
        execute(d,
                QStringLiteral(
                    "update cash_doc_cache_item set item_description = :descr, pretence_id = :pretence, "
                    "pretence_description = nvl((select b.description from inv_booking_codes b where b.book_id = "
                    ":pretence), pretence_description), booking_code = nvl((select b.booking_code from "
                    "inv_booking_codes b where b.book_id = :pretence), booking_code), project_guid = :project, "
                    "variable_symbol = :symbol, order_number = :orderno, cost_center_id = :cost, rate_amount = "
                    "nvl(:rate, rate_amount), is_rate_manual = :manual, "
                    "settlement_advance_paym_guid = :advance, ref_document_number = :ref where guid = :g"),
                {{"descr", call.value("pitem_description")},
                 {"pretence", nullIfEmpty(call.value("ppretence_id"))},
                 {"project", nullIfEmpty(call.value("pproject_guid"))},
                 {"symbol", nullIfEmpty(call.value("pvariable_symbol"))},
                 {"orderno", nullIfEmpty(call.value("porder_number"))},
                 {"cost", nullIfEmpty(call.value("pcost_center_id"))},
                 {"rate", nullIfEmpty(call.value("prate_amount"))},
                 {"manual", nullIfEmpty(call.value("pis_rate_manual"))},
                 {"advance", nullIfEmpty(call.value("psettlement_advance_paym_guid"))},
                 {"ref", nullIfEmpty(call.value("pref_document_number"))},
                 {"g", guid}});
        // Just the home amount moves. The currency amount stays as it was, and with it the desk's
        // balance. The head is then added up again by the rule of the original write: on a payout
        // with items T 5000 and J 3 it becomes 5000 - 3 = 4997.
        if (amountChanges) {
            execute(d, QStringLiteral("update cash_doc_cache_item set item_amount_f = :a where guid = :g"),
                    {{"a", call.value("pitem_amount")}, {"g", guid}});
            // The head stays the sum of its items, each with its own kind's sign.
            execute(d,
                    QStringLiteral("update cash_doc_cache set document_amount = (select sum(case when "
                                   "i.item_kind = (case cash_doc_cache.in_out when 2 then 'T' else 'J' end) then "
                                   "i.item_amount_f else -i.item_amount_f end) from cash_doc_cache_item i where "
                                   "i.document_guid = cash_doc_cache.document_guid) where document_guid = :g"),
                    {{"g", written.value(QStringLiteral("document_guid"))}});
        }
        return QJsonObject();
    });
}

// The write of a document from its temporary one, and what the window asks of the desk
// and its documents meanwhile: the balance, the rounding titles, the latest date, the count
// of a manual number and the rounding of a document.
void cdDocumentWrite(AppServer &server, Database &db)
{
    db.registerProcedure(QStringLiteral("pkg_cash_document.get_akt_cash_value"), anyUser(AnyUser::Lookup),
                         [](Database &d, const ProcedureCall &call) {
                             return QJsonObject{
                                 {QStringLiteral("RESULT"), deskBalance(d, integer(call.value("pcash_desk_id")))}};
                         });
    server.registerMethod(QStringLiteral("cash_document.write_cash_document"), declaredWrites(), [&db](RpcContext &ctx, const QJsonArray &p) {
        // The user is the session's, whatever id the call carries.
        return QJsonValue(writeCashDocument(db, p.isEmpty() ? 0 : integer(p.at(0)), ctx.session.userId));
    });
    // The code arrives from the client and selects a system parameter, so it is held to the two
    // rounding codes. These are the same parameters from which the write decides which items are
    // rounding, so a line booked under the title returned here gets the rounding mark.
    server.registerMethod(QStringLiteral("cash_document.get_round_booking_datas"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QString code = text(docArg(p, "pcode"));
        if (code != QLatin1String("cashier_bookid_k") && code != QLatin1String("cashier_bookid_t"))
            throw DatabaseError(QStringLiteral("ORA-20100: Ismeretlen kerekítési jogcím (%1)").arg(code), -20100);
        const QJsonObject row = firstRow(
            db,
            QStringLiteral("select b.booking_code, b.book_id, nvl(paramsname('INV_BOOKING_CODES', 1, b.book_id), "
                           "b.description) description from inv_booking_codes b, system_params s "
                           "where s.code = :c and b.book_id = s.num_value"),
            {{"c", code}});
        if (row.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20100: A rendszerparaméter nincs beállítva (%1)").arg(code), -20100);
        return QJsonValue(row);
    });
    // The year is compared with doc_year, as stored when the document was written, and manual
    // documents count too. The date comes back as text such as 2024.03.05. A maximum over no rows
    // is null, which goes through text() before it is returned.
    server.registerMethod(QStringLiteral("cash_document.get_max_document_date"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject row = firstRow(db,
                                         QStringLiteral("select to_char(max(document_date), 'yyyy.mm.dd') d from "
                                                        "cash_doc_cache where ptar_id = :d and doc_year = :y"),
                                         {{"d", integer(docArg(p, "pid"))}, {"y", integer(docArg(p, "pev"))}});
        return QJsonValue(text(row.value(QStringLiteral("d"))));
    });
    server.registerMethod(QStringLiteral("cash_document.get_count_document"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // A result of -1 tells the window that the number has the form of the desks' own
        // numbering, for example PB3-2024/000017, and is not a count. Were such a number allowed
        // on a manual document, it could later collide with one the write assigns.
        const QString number = text(docArg(p, "pdoc_number")).trimmed();
        // A number of the desks' own numbering is refused for a manual document.
        if (QRegularExpression(QStringLiteral("^P[BK][0-9]+-[0-9]{4}/[0-9]{6}$")).match(number).hasMatch())
            return QJsonValue(-1);
        // Zero means that the number is free. The guid leaves out the document being edited, so
        // its own number does not count against it. For a new document the guid gives way to '-',
        // which equals no stored guid; a comparison with null would drop every row and report the
        // number as free.
        return QJsonValue(integer(firstRow(db,
                                           QStringLiteral("select count(*) c from cash_doc_cache where document_number = "
                                                          ":n and document_guid <> nvl(:g, '-')"),
                                           {{"n", number}, {"g", text(docArg(p, "pguid"))}})
                                      .value(QStringLiteral("c"))));
    });
    server.registerMethod(QStringLiteral("cash_document.get_cache_document_round_value"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // The rounding is given from the document's side, as its totals are:
                              // on a payout with a J rounding item of 3 the result is -3, and with
                              // a T item of 3 it is 3. A document without rounding items, or an
                              // unknown guid, gives 0.
                              const QJsonObject row = firstRow(
                                  db,
                                  QStringLiteral("select nvl(sum(case when i.item_kind = case c.in_out when 2 then 'T' "
                                                 "else 'J' end then i.item_amount_f else -i.item_amount_f end), 0) r "
                                                 "from cash_doc_cache_item i, cash_doc_cache c where c.document_guid = "
                                                 "i.document_guid and i.is_rounding = 'y' and c.document_guid = :g"),
                                  {{"g", p.isEmpty() ? QString() : text(p.at(0))}});
                              return row.value(QStringLiteral("r"));
                          });
    db.registerProcedure(
        QStringLiteral("pkg_cash_document.write_cash_document"), declaredWrites(),
        [](Database &d, const ProcedureCall &call) {
            // The same write as the client method's, with the draft's id taken from a named
            // parameter and the user from the call. The two results are handed back under the
            // lower-case names used by this procedure.
            const QJsonObject out = writeCashDocument(d, integer(call.value("ptar_fej_id_tmp")), call.userId);
            return QJsonObject{
                {QStringLiteral("cash_document_guid"), out.value(QStringLiteral("CASH_DOCUMENT_GUID"))},
                {QStringLiteral("ptarfej_bizszama"), out.value(QStringLiteral("PTARFEJ_BIZSZAMA"))}};
        });
}

// What a cash item can settle: the partner's open invoices, a supplier invoice's
// payability, the advances paid out and taken back, and an invoice's number and type.
void cdSettleableItems(AppServer &server, Database &db)
{
    // The invoices a cash item can settle: still to be paid, of the partner (or the one
    // asked for), of the listed types, without those the document settles already.
    server.registerMethod(
        QStringLiteral("cash_document.get_invoice_datas_for_cash_temp"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
            // Builds the query from the window's filter and answers in one of two ways: the one
            // invoice asked for by id, or a partner's list of invoices that still have something
            // open.
            const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
            // Turns a list such as (12, 7,x) into the texts 12 and 7. The lists are joined into
            // the statement's text because their length varies, so only what parses as a whole
            // number is let through, and it is written out again from the number.
            auto idList = [](const QString &listText) {
                QStringList ids;
                for (const QString &part : QString(listText).remove(u'(').remove(u')').split(u',', Qt::SkipEmptyParts)) {
                    bool ok = false;
                    const qint64 id = part.trimmed().toLongLong(&ok);
                    if (ok)
                        ids << QString::number(id);
                }
                return ids;
            };
            const qint64 invId = integer(memberOf(doc, QStringLiteral("pinv_id")));
            const qint64 customer = integer(memberOf(doc, QStringLiteral("pcustomer_id")));
            const QString owed = invoiceOwedSql(QStringLiteral("i"));
            // The open amount appears several times in the statement, and one arg call fills each
            // place. The field has_to_pay carries the direction for the desk: 500 open on an
            // incoming invoice gives -500, on an outgoing one 500. The direction is the invoice's
            // own or else its type's, turned into text so that it compares equal whether stored as
            // a number or as a string.
            QString sql = QStringLiteral(
                "select i.inv_id, i.filing_prefix document_number, i.to_pay amount, i.to_pay amount_curr, "
                "i.perform_date, %1 to_pay, "
                "case ('' || nvl(i.in_out, t.in_out)) when '1' then -%1 "
                "else %1 end has_to_pay, ('' || nvl(i.in_out, t.in_out)) in_out, i.inv_type_id, "
                "case ('' || nvl(i.in_out, t.in_out)) when '2' then 'y' else 'n' end inv_typ, nvl(i.currency_id, 1) currency_id, "
                "c.iso_code, 0 brand_id, i.variable_symbol, i.create_date, "
                "(select count(*) from inv_hat_item h where h.inv_id = i.inv_id) hat_d "
                "from invoice i left join inv_type t on t.inv_type_id = i.inv_type_id "
                "left join currency c on c.currency_id = nvl(i.currency_id, 1) where i.stornoflag is null ")
                              .arg(owed);
            QJsonArray binds;
            // Asked for by id, the invoice comes back even if nothing is open on it, and the type
            // and exclusion lists are not applied. Without an id, the partner's invoices with an
            // open amount of more than 0.005 in either direction are listed.
            if (invId > 0) {
                sql += QStringLiteral("and i.inv_id = :inv ");
                binds = bindList({{"inv", invId}});
            } else {
                sql += QStringLiteral("and i.cus_id = :cus and abs(%1) > 0.005 ").arg(owed);
                binds = bindList({{"cus", customer}});
                // The supplier types join the customer types unless the window asks for kind 2. If
                // no usable type remains, the condition is left out altogether and invoices of
                // every type are listed, as an empty in () could not be run.
                QStringList types = idList(text(memberOf(doc, QStringLiteral("customer_invoices"))));
                if (integer(memberOf(doc, QStringLiteral("pinv_type"))) != 2)
                    types += idList(text(memberOf(doc, QStringLiteral("supplier_invoices"))));
                if (!types.isEmpty())
                    sql += QStringLiteral("and i.inv_type_id in (%1) ").arg(types.join(u','));
                // These are the invoices the draft already settles, as the client sends them. An
                // empty list adds no condition.
                const QStringList excluded = idList(text(memberOf(doc, QStringLiteral("excl_inv_ids"))));
                if (!excluded.isEmpty())
                    sql += QStringLiteral("and i.inv_id not in (%1) ").arg(excluded.join(u','));
            }
            return QJsonValue(db.executeQuery(sql + QStringLiteral("order by i.perform_date, i.inv_id"), binds));
        });
    // The payability of a supplier invoice, by its id or else its guid.
    db.registerProcedure(QStringLiteral("check_if_sup_inv_is_payable"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        // The id decides when it is given, and the guid is looked at only when the id is null. A
        // call with both therefore answers for the id, even if the guid belongs to another
        // invoice.
        const QJsonObject row = firstRow(
            d,
            QStringLiteral("select payable_flag, payable_memo from invoice where inv_id = :i or "
                           "(:i is null and inv_guid = :g)"),
            {{"i", nullIfEmpty(call.value("pINV_ID"))}, {"g", call.value("pINV_GUID")}});
        if (row.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20001: Nincs ilyen számla"), -20001);
        return QJsonObject{{QStringLiteral("oPAYABLE_FLAG"), nullIfEmpty(row.value(QStringLiteral("payable_flag")))},
                           {QStringLiteral("oPAYABLE_MEMO"), nullIfEmpty(row.value(QStringLiteral("payable_memo")))}};
    });
    db.registerProcedure(QStringLiteral("write_sup_inv_payable_info"), anyRightOf({"inv_edit"}), [](Database &d, const ProcedureCall &call) {
        // The flag is a yes only when it is exactly y; other text, or none, marks the invoice as
        // not payable.
        SetSupplierInvoicePayable(d, call.userId, nullIfEmpty(call.value("pINV_ID")), call.value("pINV_GUID"),
                                  text(call.value("pPAYABLE_FLAG")) == QLatin1String("y"),
                                  text(call.value("pPAYABLE_MEMO")));
        return QJsonObject();
    });
    // The advances paid out to a partner with what is still to be taken back of each
    // (those the document settles already left out), and the advances taken back.
    server.registerMethod(
        QStringLiteral("cash_document.get_cash_deposit_debit"), anyUser(AnyUser::Lookup),
        [&db](RpcContext &, const QJsonArray &p) {
            // The balance of an advance is its own currency amount less the items that name its
            // guid as the advance they settle: 500 paid out with 200 and 150 taken back leaves
            // 150. The outer select is there so that this computed column can be filtered. The
            // exclusion list is searched as text for each guid, and a missing list becomes a
            // single space, which contains none.
            return QJsonValue(db.executeQuery(
                QStringLiteral("select * from (select c.document_number, i.item_amount_f item_amount, "
                               "i.item_amount_curr_f - "
                               "nvl((select sum(s.item_amount_curr_f) from cash_doc_cache_item s where "
                               "s.settlement_advance_paym_guid "
                               "= i.guid), 0) ballance, cu.iso_code currency_iso_code, i.guid item_guid from "
                               "cash_doc_cache_item i, "
                               "cash_doc_cache c, currency cu where c.document_guid = i.document_guid and "
                               "cu.currency_id = "
                               "nvl(i.currency_id, c.currency_id) and i.item_kind = 'T' and "
                               "i.is_settlement_advance_payment = 'I' and "
                               "nvl(i.customer_id, c.cus_id) = :cus and instr(nvl(:ex, ' '), i.guid) = 0) "
                               "where ballance > 0.005 order by document_number"),
                bindList({{"cus", integer(docArg(p, "pcustomer_id"))}, {"ex", docArg(p, "excl_ids")}})));
        });
    server.registerMethod(
        QStringLiteral("cash_document.get_cash_deposit_credit"), anyUser(AnyUser::Lookup),
        [&db](RpcContext &, const QJsonArray &p) {
            // The counterpart of the list above: receipt items that name an advance are those
            // taking one back. The partner is the item's own or else the document's, as in the
            // other query.
            return QJsonValue(db.executeQuery(
                QStringLiteral(
                    "select c.document_number, i.item_amount_f item_amount from cash_doc_cache_item i, "
                    "cash_doc_cache c where c.document_guid = i.document_guid and i.item_kind = 'J' and "
                    "i.settlement_advance_paym_guid is not null and nvl(i.customer_id, c.cus_id) = :cus "
                    "order by c.document_number"),
                bindList({{"cus", integer(docArg(p, "pcustomer_id"))}})));
        });
    server.registerMethod(QStringLiteral("invoice_document.get_invoice_number_and_type"),
                          anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(
                                  firstRow(db,
                                           QStringLiteral("select filing_prefix, inv_type_id, cus_id "
                                                          "from invoice where inv_id = :i"),
                                           {{"i", integer(docArg(p, "pid"))}}));
                          });
}

// The currency stock of a foreign currency desk or bank account.
void cdCurrencyStock(AppServer &server, Database &db)
{
    // The opening batches of a desk's or a bank account's currency stock: the desk's opening
    // currency amount (doc_sum; a bank account keeps none) against what the batches record
    // (open_value).
    static const QString ofStock = QStringLiteral(
        "(cash_desk_guid = :c or bank_account_guid = :b) and in_out_flag = 1 and ref_id is null");
    // The shared condition brings the binds :c and :b with it, so each statement that embeds it
    // has to bind both. Opening batches are those with in_out_flag 1 and no ref_id. Both sums fall
    // back to 0, which lets the window compare them without testing for null.
    server.registerMethod(QStringLiteral("currency_stock.get_currency_stock_sum"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(firstRow(db,
                                   QStringLiteral("select nvl((select sum(curr_value) from currency_stock where %1), 0) "
                                                  "open_value, nvl((select opening_value from ptar_rogz where guid = :c), 0) "
                                                  "doc_sum from dual")
                                       .arg(ofStock),
                                   {{"c", text(docArg(p, "pcash_guid"))}, {"b", text(docArg(p, "pbank_guid"))}}));
    });
    server.registerMethod(QStringLiteral("currency_stock.get_currency_stock"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select cstock_id, move_date, curr_value, value, rate from currency_stock where %1 "
                           "order by move_date, cstock_id")
                .arg(ofStock),
            bindList({{"c", text(docArg(p, "pcash_guid"))}, {"b", text(docArg(p, "pbank_guid"))}})));
    });
    // The register's right is asked for before the call is checked for an owner, so a call naming
    // neither desk nor account first needs one of the two rights and is then refused. The
    // parameter is spelled pbank_accuont_guid in each call here, and that spelling is part of the
    // interface: under another name the value would not be found.
    db.registerProcedure(QStringLiteral("pkg_currency_stock.insert_currency_stock"), byData("the register of the desk or the bank account the stock is of, and the desk's site among the user's", {"penzt_torzs_karb", "bank_torzs_karb"}), [](Database &d, const ProcedureCall &call) {
        cdRequireCurrencyStockRight(d, call.userId, call.value("pcash_desk_guid"), call.value("pbank_accuont_guid"));
        if (!isSet(call.value("pcash_desk_guid")) && !isSet(call.value("pbank_accuont_guid")))
            throw DatabaseError(QStringLiteral("ORA-20100: Nincs pénztár vagy bankszámla"), -20100);
        execute(d,
                QStringLiteral(
                    "insert into currency_stock (cstock_id, bank_account_guid, cash_desk_guid, in_out_flag, "
                    "deviza_iso_code, move_date, value, curr_value, rate, bank_doc_item_guid, "
                    "cash_doc_item_guid, ref_id, memo) values (:nk, :b, :c, :io, :iso, :d, :v, :cv, :r, :bi, "
                    ":ci, :ref, :m)"),
                {{"nk", nextKey(d, "currency_stock", "cstock_id")},
                 {"b", nullIfEmpty(call.value("pbank_accuont_guid"))},
                 {"c", nullIfEmpty(call.value("pcash_desk_guid"))},
                 {"io", integer(call.value("pin_out_flag"))},
                 {"iso", call.value("pdeviza_iso_code")},
                 {"d", call.value("pmove_date")},
                 {"v", call.value("pvalue")},
                 {"cv", call.value("pcurr_value")},
                 {"r", call.value("prate")},
                 {"bi", nullIfEmpty(call.value("pbank_doc_item_guid"))},
                 {"ci", nullIfEmpty(call.value("pcash_doc_item_guid"))},
                 {"ref", nullIfEmpty(call.value("pref_id"))},
                 {"m", nullIfEmpty(call.value("pmemo"))}});
        return QJsonObject();
    });
    // The right is judged from the stored batch. The desk, the bank account and the currency are
    // not among the updated columns, so a batch stays with its owner and its currency; moving it
    // takes a deletion and a new insert.
    db.registerProcedure(QStringLiteral("pkg_currency_stock.update_currency_stock"), byData("the register of the desk or the bank account the stock is of, and the desk's site among the user's", {"penzt_torzs_karb", "bank_torzs_karb"}), [](Database &d, const ProcedureCall &call) {
        cdRequireCurrencyStockRowRight(d, call);
        execute(d,
                QStringLiteral("update currency_stock set in_out_flag = :io, move_date = :d, value = :v, curr_value = "
                               ":cv, rate = :r, ref_id = :ref, memo = :m where cstock_id = :id"),
                {{"io", integer(call.value("pin_out_flag"))},
                 {"d", call.value("pmove_date")},
                 {"v", call.value("pvalue")},
                 {"cv", call.value("pcurr_value")},
                 {"r", call.value("prate")},
                 {"ref", nullIfEmpty(call.value("pref_id"))},
                 {"m", nullIfEmpty(call.value("pmemo"))},
                 {"id", integer(call.value("pcstock_id"))}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("pkg_currency_stock.delete_currency_stock"), byData("the register of the desk or the bank account the stock is of, and the desk's site among the user's", {"penzt_torzs_karb", "bank_torzs_karb"}), [](Database &d, const ProcedureCall &call) {
        // The owner is looked up before the deletion, since afterwards there would be no row left
        // from which to tell the right to ask for.
        cdRequireCurrencyStockRowRight(d, call);
        execute(d, QStringLiteral("delete from currency_stock where cstock_id = :id"), {{"id", integer(call.value("pcstock_id"))}});
        return QJsonObject();
    });
    // Records in a table of its own that a stock was opened, by whom and when. It writes no batch:
    // the amounts go in through insert_currency_stock.
    db.registerProcedure(QStringLiteral("pkg_currency_stock.open_currency_stock"), byData("the register of the desk or the bank account the stock is of, and the desk's site among the user's", {"penzt_torzs_karb", "bank_torzs_karb"}), [](Database &d, const ProcedureCall &call) {
        cdRequireCurrencyStockRight(d, call.userId, call.value("pcash_desk_guid"), call.value("pbank_accuont_guid"));
        execute(d,
                QStringLiteral("insert into currency_stock_open (cash_desk_guid, bank_account_guid, deviza_iso_code, "
                               "move_date, opened_by, opened_at) values (:c, :b, :iso, :d, :u, sysdate)"),
                {{"c", nullIfEmpty(call.value("pcash_desk_guid"))},
                 {"b", nullIfEmpty(call.value("pbank_accuont_guid"))},
                 {"iso", call.value("pdeviza_iso_code")},
                 {"d", call.value("pmove_date")},
                 {"u", call.userId}});
        return QJsonObject();
    });
}

// The electronic sales records of the written cash documents.
void cdElectronicRecords(AppServer &server, Database &db)
{
    // The electronic sales records: a written cash document is sent once; every attempt
    // is logged with its codes.
    server.registerMethod(QStringLiteral("cz_eet_interface.send_to_eet"), anyRightOf({"penzt_felvitel"}), [&db](RpcContext &, const QJsonArray &p) {
        // The result tells the client how the attempt ended: -101 for an unknown document, -3 and
        // -4 when the desk lacks a site or a cash desk id, -1 when the document was sent before, 0
        // for success and -100 for a failure with its codes. The first four return before anything
        // is logged.
        const QString guid = p.isEmpty() ? QString() : text(p.at(0));
        // The settings are joined from the left, so a document of a desk without settings is still
        // found. That keeps the unknown document apart from the desk that is not set up.
        const QJsonObject doc = firstRow(
            db,
            QStringLiteral("select c.document_guid, c.document_number, c.document_date, c.document_amount_curr, "
                           "e.eet_site_id, e.eet_cashdesk_id from cash_doc_cache c left join eet_site_settings e on "
                           "e.ptar_id = c.ptar_id where c.document_guid = :g"),
            {{"g", guid}});
        if (doc.isEmpty())
            return QJsonValue(QJsonObject{{QStringLiteral("result"), -101},
                                          {QStringLiteral("exception_str"),
                                           QStringLiteral("Nincs ilyen pénztárbizonylat: %1").arg(guid)}});
        if (!isSet(doc.value(QStringLiteral("eet_site_id"))))
            return QJsonValue(QJsonObject{{QStringLiteral("result"), -3}});
        if (!isSet(doc.value(QStringLiteral("eet_cashdesk_id"))))
            return QJsonValue(QJsonObject{{QStringLiteral("result"), -4}});
        // A logged attempt with a fik is the proof that the document was sent. Attempts without
        // one do not stop it from being sent again.
        if (!firstRow(db, QStringLiteral("select 1 x from cz_eet_log where cash_document_guid = :g and fik is not null"),
                      {{"g", guid}})
                 .isEmpty())
            return QJsonValue(QJsonObject{{QStringLiteral("result"), -1}});
        // A row waiting in cz_eet_fault decides how this attempt ends, the one with the lowest
        // rowid first. The rowid is read under the name r so that exactly this row can be removed
        // afterwards.
        const QJsonObject fault = firstRow(db, QStringLiteral("select rowid r, f.* from cz_eet_fault f order by rowid"));
        // Looked up before the insert, because afterwards the document would always have a log
        // row. An earlier attempt counts even if it failed, so a repeated one is logged with
        // first_sending n.
        const bool first =
            firstRow(db, QStringLiteral("select 1 x from cz_eet_log where cash_document_guid = :g"), {{"g", guid}}).isEmpty();
        const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The fik is made here when no fault is waiting and stays empty otherwise. A uuid without
        // braces has 36 characters, so the cut at 39 leaves it whole.
        const QString fik = fault.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces).left(39) : QString();
        // The attempt is logged whichever way it ended, with the document's number, date and
        // amount copied beside it. The time of receipt is filled only together with a fik, and the
        // fault's columns come out empty on success because the fault object has no members then.
        execute(
            db,
            QStringLiteral(
                "insert into cz_eet_log (eet_log_id, uuid, cash_document_guid, send_date, first_sending, "
                "verification_mode, eet_site_id, eet_cashdesk_id, serial_number, sale_date, total_amount, "
                "sale_regime, bkp, recive_date, fik, warning_code, warning_string, error_code, error_text) "
                "values (:nk, :u, :g, sysdate, :first, "
                "'n', :site, :desk, :num, :sale, :total, '0', :bkp, case when :fik is null then null else "
                "sysdate end, :fik, :wc, :ws, :ec, :es)"),
            {{"nk", nextKey(db, "cz_eet_log", "eet_log_id")},
             {"u", uuid},
             {"g", guid},
             {"first", first ? QStringLiteral("y") : QStringLiteral("n")},
             {"site", doc.value(QStringLiteral("eet_site_id"))},
             {"desk", doc.value(QStringLiteral("eet_cashdesk_id"))},
             {"num", doc.value(QStringLiteral("document_number"))},
             {"sale", doc.value(QStringLiteral("document_date"))},
             {"total", doc.value(QStringLiteral("document_amount_curr"))},
             {"bkp", uuid.left(8).toUpper()},
             {"fik", fik.isEmpty() ? QJsonValue() : QJsonValue(fik)},
             {"wc", fault.value(QStringLiteral("warning_code"))},
             {"ws", fault.value(QStringLiteral("warning_string"))},
             {"ec", fault.value(QStringLiteral("error_code"))},
             {"es", fault.value(QStringLiteral("error_string"))}});
        if (fault.isEmpty())
            return QJsonValue(QJsonObject{{QStringLiteral("result"), 0}});
        // A fault is used up by one attempt, and only after it has been logged. With one row
        // waiting, the first call returns -100, the second succeeds with 0, and a third returns -1
        // because a fik is now on record.
        execute(db, QStringLiteral("delete from cz_eet_fault where rowid = :r"), {{"r", fault.value(QStringLiteral("r"))}});
        QJsonObject out{{QStringLiteral("result"), -100}};
        for (const char *name : {"error_code", "error_string", "warning_code", "warning_string"})
            out.insert(QString::fromLatin1(name), fault.value(QString::fromLatin1(name)));
        return QJsonValue(out);
    });
    // The log between two days given in the client's short date format ("yyyy.mm.dd"
    // style), of unsent documents only and of each document's last attempt only on request.
    server.registerMethod(QStringLiteral("cz_eet_interface.get_communication_log"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
        // The client writes months as mm, which Qt reads as minutes, and may write the year in
        // capitals. A format yyyy.mm.dd therefore becomes yyyy.MM.dd before the dates are parsed,
        // and that is also the format when none is sent.
        QString format = text(memberOf(doc, QStringLiteral("pshortdateformat")));
        format.replace(QStringLiteral("mm"), QStringLiteral("MM")).replace(QStringLiteral("YYYY"), QStringLiteral("yyyy"));
        if (format.isEmpty())
            format = QStringLiteral("yyyy.MM.dd");
        const QDate from = QDate::fromString(text(memberOf(doc, QStringLiteral("pfrom_date"))), format);
        const QDate to = QDate::fromString(text(memberOf(doc, QStringLiteral("pto_date"))), format);
        if (!from.isValid() || !to.isValid())
            throw DatabaseError(QStringLiteral("ORA-20100: Hibás dátum a szűrőben (%1)").arg(format), -20100);
        // The upper limit is the day after the last one and is itself left out, so the whole last
        // day is covered whatever the time of sending. A filter from 2024.03.01 to 2024.03.05 asks
        // for send_date from 2024-03-01 up to, but not including, 2024-03-06.
        QString sql = QStringLiteral("select l.* from cz_eet_log l where l.send_date >= :f and l.send_date < :t ");
        // The condition is on the document and not just on the attempt: a failed attempt is left
        // out as soon as another attempt for the same document has brought a fik.
        if (text(memberOf(doc, QStringLiteral("ponly_not_sended"))) == QLatin1String("y"))
            sql += QStringLiteral("and l.fik is null and not exists (select 1 from cz_eet_log s where "
                                  "s.cash_document_guid = l.cash_document_guid and s.fik is not null) ");
        // The last attempt is the one with the highest log key. Used together with the filter
        // above, it gives one row for each document that is still unsent, showing its latest
        // failure.
        if (text(memberOf(doc, QStringLiteral("ponly_last_send"))) == QLatin1String("y"))
            sql += QStringLiteral("and l.eet_log_id = (select max(m.eet_log_id) from cz_eet_log m where "
                                  "m.cash_document_guid = l.cash_document_guid) ");
        return QJsonValue(db.executeQuery(sql + QStringLiteral("order by l.send_date, l.eet_log_id"),
                                          bindList({{"f", from.toString(Qt::ISODate)},
                                                    {"t", to.addDays(1).toString(Qt::ISODate)}})));
    });
}

// The invoices waiting at the cash desk, and what the cashier's list reads and writes of
// them.
void cdInvoicesAtTheDesk(AppServer &server, Database &db)
{
    // The issued invoices waiting at the cash desk, by the cashier window's filter. A desk of
    // the home currency (currency 1) sees the invoices of every currency, each valued in the
    // home currency; the cashier settles a foreign one at a desk of its currency. A foreign
    // desk sees its own currency only.
    auto waitingInvoices = [&db](const QJsonArray &p, bool receipts) {
        // Shared by the two list methods, which differ only in whether they ask for receipts or
        // for the other invoices. The fixed part of the query says what can wait at a desk at all,
        // and each filter the window sends then adds its own condition.
        const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
        QStringList types;
        // The types are read as whole numbers and written out again, as they are joined into the
        // statement's text. Parts that are not numbers are dropped, and an empty list leaves the
        // type unfiltered.
        for (const QString &part : text(memberOf(doc, QStringLiteral("inv_types"))).remove(u'(').remove(u')').split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 id = part.trimmed().toLongLong(&ok);
            if (ok)
                types << QString::number(id);
        }
        const QString owed = invoiceOwedSql(QStringLiteral("i"));
        // The column ertek gives the open amount in home money: 100 open at a rate of 395.25 shows
        // as 39525, while ertek_dev and to_pay keep the 100. The other tables are joined from the
        // left, so an invoice without a payment type or customer row is still listed. The
        // direction has to be 2, and pro-formas and invoices with no to_pay are left out.
        QString sql = QStringLiteral(
            "select i.inv_id, i.create_date cre_date, i.filing_prefix, "
            "round(%1 * nvl(i.rate, 1), 2) ertek, %1 ertek_dev, %1 to_pay, "
            "c.iso_code curr_code, nvl(i.currency_id, 1) currency_id, '' || cu.cus_id cus_code, cu.cus_name, "
            "null lic_plate_num, cu.cus_postcode, cu.cus_city city, cu.cus_address, pt.description paytype, "
            "get_user_name(i.usr_id) user_name, nvl(pt.ptype_type, 1) ptype_type, i.cus_id customer, i.inv_type_id, "
            "i.stornoflag, (select count(*) from inv_hat_item h where h.inv_id = i.inv_id) hat_d, "
            "('' || nvl(i.in_out, t.in_out)) prefix_in_out, case when exists (select 1 from prefix r where r.prefix_value = "
            "i.prefix and r.is_receipt = 'y') then 'y' end is_receipt, i.variable_symbol, "
            "nvl(i.rate, 1) rate from invoice i left join inv_type t on t.inv_type_id = i.inv_type_id "
            "left join currency c on c.currency_id = nvl(i.currency_id, 1) left join customer cu on cu.cus_id = i.cus_id "
            "left join paytype pt on pt.paytype_id = i.paytype_id where ('' || nvl(i.in_out, t.in_out)) = '2' "
            "and i.proforma is null and i.to_pay is not null and (nvl(i.currency_id, 1) = :cur or :cur = 1) ")
                          .arg(owed);
        // Receipts (of a receipt prefix) wait in a list of their own.
        sql += QStringLiteral("and %1 exists (select 1 from prefix r where r.prefix_value = i.prefix and "
                              "r.is_receipt = 'y') ")
                   .arg(receipts ? QString() : QStringLiteral("not"));
        if (!types.isEmpty())
            sql += QStringLiteral("and i.inv_type_id in (%1) ").arg(types.join(u','));
        // Non-empty text in paid drops the condition on the open amount, so settled invoices are
        // listed beside the open ones. Without it, credits still to be paid back stay in the list
        // too, as the absolute amount is tested.
        if (text(memberOf(doc, QStringLiteral("paid"))).isEmpty())
            sql += QStringLiteral("and abs(%1) > 0.005 ").arg(owed);
        // An invoice whose payment type is missing or has no ptype_type counts as type 1, here as
        // in the column of the same name.
        if (text(memberOf(doc, QStringLiteral("ptype_type"))) == QLatin1String("y"))
            sql += QStringLiteral("and nvl(pt.ptype_type, 1) = 1 ");
        if (text(memberOf(doc, QStringLiteral("today"))) == QLatin1String("y"))
            sql += QStringLiteral("and trunc(i.create_date) = trunc(sysdate) ");
        // Unless the window asks for all sites, the list is held to the server's own site, and an
        // invoice without a site counts as belonging to it.
        if (text(memberOf(doc, QStringLiteral("all_site"))) != QLatin1String("y"))
            sql += QStringLiteral("and nvl(i.site_id, self_site) = self_site ");
        const qint64 customer = integer(memberOf(doc, QStringLiteral("pcus_id")));
        if (customer > 0)
            sql += QStringLiteral("and i.cus_id = %1 ").arg(customer);
        // An invoice not delivered yet has no state of its own. The states are those of
        // sending an invoice: a paper invoice (the kind its print takes: none set and no
        // invoice e-mail address) is never sent, nor is one the buyer took over by hand at
        // the desk that printed it ("received", whatever its kind), so either stays among
        // those not sent and may still be paid at the desk.
        const QString state = text(memberOf(doc, QStringLiteral("transmission_state")));
        // Asking for not_sent brings the invoices without a state, the received ones and the paper
        // ones. The other states are matched as stored, so an invoice in state received is found
        // under received and under not_sent alike.
        if (!state.isEmpty())
            sql += QStringLiteral("and (nvl(i.transmission_state, 'not_sent') = :ts or (:ts = 'not_sent' and "
                                  "(i.transmission_state = 'received' or nvl(i.transmission_type, case when "
                                  "cu.inv_email is null then 'print' else 'pdf_in_email' end) = 'print'))) ");
        // The newest invoices come first, with the id settling ties so that the order is stable.
        // The state is bound whether or not the condition that uses it was added.
        return QJsonValue(db.executeQuery(sql + QStringLiteral("order by i.create_date desc, i.inv_id desc"),
                                          bindList({{"cur", integer(memberOf(doc, QStringLiteral("currency_id")))},
                                                    {"ts", state}})));
    };
    // Both methods keep their own copy of the lambda, which refers to the server's database and
    // not to a local of this function, so it stays usable after the set-up has returned.
    server.registerMethod(QStringLiteral("invoice_document.get_invoices_for_print_and_cash"), anyUser(AnyUser::Lookup),
                          [waitingInvoices](RpcContext &, const QJsonArray &p) { return waitingInvoices(p, false); });
    server.registerMethod(QStringLiteral("invoice_document.get_paragon_for_cash"), anyUser(AnyUser::Lookup),
                          [waitingInvoices](RpcContext &, const QJsonArray &p) { return waitingInvoices(p, true); });
    // The lines of an invoice booked apart from it, with the invoice's number.
    server.registerMethod(QStringLiteral("invoice_document.get_inv_hat_items"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        // The lines are ordered by their key, and the invoice's number is repeated on each, so the
        // client needs no second call to label them.
        return QJsonValue(db.executeQuery(
            QStringLiteral("select h.pretence_id, h.pretence_description, h.booking_code, h.curr_netto, "
                           "i.filing_prefix document_number, h.acc_id from inv_hat_item h join invoice i on i.inv_id = "
                           "h.inv_id where h.inv_id = :inv order by h.hat_item_id"),
            bindList({{"inv", integer(docArg(p, "pinv_id"))}})));
    });
    // The end invoice that settled an advance invoice, 0 for none.
    server.registerMethod(QStringLiteral("invoice_document.get_end_invoice_id"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(integer(
            firstRow(db, QStringLiteral("select nvl(end_inv_id, 0) e from invoice where inv_id = :i"),
                     {{"i", p.isEmpty() ? QJsonValue(0) : QJsonValue(integer(p.at(0)))}})
                .value(QStringLiteral("e"))));
    });
    // An advance invoice printed by its end invoice: its own print is counted.
    db.registerProcedure(QStringLiteral("inv_nyomtsz"), printedDocumentDoor(PrintedDocument::Invoice, "counts the prints of an advance invoice printed with its end invoice"), [](Database &d, const ProcedureCall &call) {
        CountInvoicePrint(d, call.userId, integer(call.value("pinv_id")));
        return QJsonObject();
    });
    // The bank cost of an invoice: how many cost invoices it has, and a new one of the
    // system's bank percent of what the invoice asks.
    server.registerMethod(QStringLiteral("invoice_document.get_bank_cost_item_no"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // This method takes the bare invoice id as its first parameter,
                              // whereas invoice_bank_t below reads it from the member pinv of an
                              // object. The count shows whether a cost invoice already exists,
                              // which is the same fact that keeps invoice_bank_t from making a
                              // second one.
                              return firstRow(db, QStringLiteral("select count(*) n from inv_bank_cost where inv_id = :i"),
                                              {{"i", integer(p.at(0))}})
                                  .value(QStringLiteral("n"));
                          });
    // Issues a new invoice for the bank's charge on an existing one and returns its id, or 0 when
    // there is nothing to charge. The checks on the billed invoice come first, then the amount,
    // and only after that are a number taken and the head, the line, the link and the tray copy
    // written.
    server.registerMethod(QStringLiteral("invoice_document.invoice_bank_t"), anyRightOf({"penzt_felvitel"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        const qint64 inv = integer(docArg(p, "pinv"));
        // The charge is passed on for an issued sales invoice of the cashier's site: not a
        // received one, a pro-forma, a cancelled one, one written over or a credit note.
        const QJsonObject billed = firstRow(
            db,
            QStringLiteral("select i.filing_prefix, i.site_id, i.proforma, i.inv_st_id, i.inv_std_id, i.stornoflag, p.prefix_id, "
                           "p.in_out, p.inv_type_id from invoice i left join prefix p on p.prefix_value = i.prefix and p.deleted "
                           "is null where i.inv_id = :i"),
            {{"i", inv}});
        if (billed.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20010: A számla nem található {%1}").arg(inv), -20010);
        const QString billedNumber = text(billed.value(QStringLiteral("filing_prefix")));
        // The direction comes from the invoice's prefix, joined from the left, so an invoice whose
        // prefix is missing or deleted has no direction and is refused here as well. The message
        // names the id when the invoice has no number.
        if (integer(billed.value(QStringLiteral("in_out"))) != 2 || isSet(billed.value(QStringLiteral("proforma"))) ||
            billedNumber.isEmpty())
            throw DatabaseError(
                QStringLiteral("ORA-20553: A(z) %1 nem kiállított vevői számla, bankköltség nem számlázható rá {%1}")
                    .arg(billedNumber.isEmpty() ? QString::number(inv) : billedNumber),
                -20553);
        // A link in either column means that the invoice is one half of a pair, as the cancelled
        // or replaced one or as the one that followed it, so both columns have to be empty.
        if (isSet(billed.value(QStringLiteral("inv_st_id"))) || isSet(billed.value(QStringLiteral("inv_std_id"))) ||
            text(billed.value(QStringLiteral("stornoflag"))) == QLatin1String("m"))
            throw DatabaseError(
                QStringLiteral("ORA-20103: A(z) %1 számla sztornózott, újraírt vagy jóváírás, bankköltség nem számlázható rá {%1}")
                    .arg(billedNumber),
                -20103);
        // An invoice without a site is judged as belonging to site 1.
        requireInvoiceSite(db, ctx.session.userId,
                           integer(billed.value(QStringLiteral("site_id"))) > 0
                               ? integer(billed.value(QStringLiteral("site_id")))
                               : 1);
        // The percentage is taken of what the invoice asks in total, without deducting payments.
        // With 123.45 to pay, 1.5 percent and two decimals, 1.85175 becomes 1.85; a currency
        // without a decimals setting is rounded to whole units. The query returns no row if the
        // invoice already has a cost invoice.
        const QJsonObject cost =
            firstRow(db,
                     // In the invoice's currency and its decimals, as what it asks for is.
                     QStringLiteral(
                         "select round(nvl(i.to_pay, 0) * (select num_value from system_params where code = "
                         "'default_bank_percent') / 100, nvl((select c.dec from currency c where c.currency_id = "
                         "nvl(i.currency_id, 1)), 0)) cost "
                         "from invoice i where i.inv_id = :i and not exists (select 1 from inv_bank_cost b "
                         "where b.inv_id = i.inv_id)"),
                     {{"i", inv}});
        // Covers three cases at once: a cost invoice already exists, the percentage is not set, or
        // the charge rounds down to nothing. In each the answer is 0 and no invoice number has
        // been used up.
        if (cost.isEmpty() || cost.value(QStringLiteral("cost")).toDouble() <= 0)
            return QJsonValue(QJsonObject{{QStringLiteral("RESULT"), 0}});
        const qint64 id = nextKey(db, "invoice", "inv_id");
        // The bank's charge passed on is a financial service: it carries no VAT.
        const double amount = decimalNumber(cost.value(QStringLiteral("cost")));
        const QJsonValue book =
            firstRow(db, QStringLiteral(
                             "select num_value from system_params where code = 'inv_booking_code_bank_cost'"))
                .value(QStringLiteral("num_value"));
        // At the invoice's rate: its forint value beside its own.
        const QJsonObject charged = firstRow(
            db,
            QStringLiteral(
                "select prefix, cus_id, currency_id, paytype_id, site_id, nvl(nullif(rate, 0), 1) rate, "
                "round(:c * nvl(nullif(rate, 0), 1), nvl((select c.dec from currency c where "
                "c.currency_id = 1), 0)) home from invoice where inv_id = :i"),
            {{"c", amount}, {"i", inv}});
        if (!charged.isEmpty()) {
            const QString now = ServerNowText();
            // Numbered by the billed invoice's prefix's counter and of its invoice kind, as every
            // invoice of it.
            qint64 serial = 0;
            // The year is today's, because the new invoice is dated now and takes its number from
            // the current year's sequence, however old the billed invoice is.
            const int year = ServerToday().year();
            const QString number =
                takeInvoiceNumber(db, integer(billed.value(QStringLiteral("prefix_id"))),
                                  text(charged.value(QStringLiteral("prefix"))), year, serial);
            // Net, gross and the amount to pay are the same figure, as the charge carries no VAT,
            // while inv_value holds its home value. The deadline is the day of issue, and the
            // issuing user is the one of the session.
            insertInvoiceHead(
                db, QJsonObject{{QStringLiteral("inv_id"), id},
                                {QStringLiteral("inv_type_id"), billed.value(QStringLiteral("inv_type_id"))},
                                {QStringLiteral("prefix"), charged.value(QStringLiteral("prefix"))},
                                {QStringLiteral("cus_id"), charged.value(QStringLiteral("cus_id"))},
                                {QStringLiteral("filing_prefix"), number},
                                {QStringLiteral("inv_year"), year},
                                {QStringLiteral("inv_serial"), serial},
                                {QStringLiteral("create_date"), now},
                                {QStringLiteral("perform_date"), now},
                                {QStringLiteral("vat_date"), now},
                                {QStringLiteral("deadline_date"), now},
                                {QStringLiteral("in_out"), QStringLiteral("2")},
                                {QStringLiteral("currency_id"), charged.value(QStringLiteral("currency_id"))},
                                {QStringLiteral("inv_value"), charged.value(QStringLiteral("home"))},
                                {QStringLiteral("tax_value"), 0},
                                {QStringLiteral("curr_netto"), amount},
                                {QStringLiteral("curr_vat"), 0},
                                {QStringLiteral("gross_value"), amount},
                                {QStringLiteral("to_pay"), amount},
                                {QStringLiteral("paytype_id"), charged.value(QStringLiteral("paytype_id"))},
                                {QStringLiteral("site_id"), charged.value(QStringLiteral("site_id"))},
                                {QStringLiteral("rate"), charged.value(QStringLiteral("rate"))},
                                {QStringLiteral("usr_id"), ctx.session.userId},
                                {QStringLiteral("book_id"), book.isUndefined() ? QJsonValue() : book},
                                {QStringLiteral("record_create_date"), now}});
        }
        // The line's home net is the head's forint value at the billed invoice's rate. Its VAT
        // code is the booking code's exempt one where the installation names it: the online
        // report and the VAT list place a line by its code, an exempt one too. A code with VAT
        // is not taken, as the charge carries none.
        const BookingVat exempt = bookingVat(db, book);
        writeInvoiceLine(db, id,
                         {QStringLiteral("Bankköltség"), book,
                          isSet(exempt.taxId) && std::abs(exempt.rate) < 0.0001 ? exempt.taxId : QJsonValue(),
                          amount, 0, 0, decimalNumber(charged.value(QStringLiteral("home")))});
        // This link is what makes a second call return 0, since the cost query looks for it, and
        // what get_bank_cost_item_no counts.
        execute(db, QStringLiteral("insert into inv_bank_cost (inv_id, bank_inv_id) values (:i, :n)"), {{"i", inv}, {"n", id}});
        // Placed after the head and the line have been written, so that the invoice is complete by
        // the time it goes to the tray.
        PlaceInvoiceOnTray(db, id);
        return QJsonValue(QJsonObject{{QStringLiteral("RESULT"), id}});
    });
}

void setupCashDeskDocuments(AppServer &server)
{
    // The handlers registered below keep a reference to this database, so it has to live as long
    // as the server that calls them.
    Database &db = server.database();
    cdTemporaryDocuments(db);
    cdDocumentWrite(server, db);
    cdSettleableItems(server, db);
    cdCurrencyStock(server, db);
    cdElectronicRecords(server, db);
    cdInvoicesAtTheDesk(server, db);
    // A cash document is entered with the cashier's right; a written one is changed with
    // the right to change them.
    const RightNeed entry{{QStringLiteral("penzt_felvitel")}};
    const RightNeed change{{QStringLiteral("penzt_modositas")}};
    // The entries here are the seven operations registered above with declaredWrites(), and this
    // list gives them their rights. A new one registered that way needs its entry too, spelled
    // exactly as in its registration. The document write stands here twice, once as a procedure
    // and once as a client method, under the same right.
    requireRightsFor(db, {{"PTAR_FEJ_INS_TEMP", entry},
                          {"PTAR_TET_INS_TEMP", entry},
                          {"pkg_cash_document.delete_cash_temp", entry},
                          {"pkg_cash_document.write_cash_document", entry},
                          {"cash_document.write_cash_document", entry},
                          {"pkg_cash_document.update_cash_document", change},
                          {"pkg_cash_document.update_cash_document_item", change}});
}

} // namespace

// Constructed at program start, this object hands over the area's name and its set-up function;
// the handlers themselves come into being when that function is called with a server.
const AreaRegistration cashDeskDocumentsArea("cashdeskdocuments", &setupCashDeskDocuments);

} // namespace qiro::server
