/*
 * Changes single columns of invoices that are already written: print count, transmission state,
 * amount paid, and the links to cash documents, end invoices and credit notes. Most functions read
 * the row, refuse by throwing, and then run one narrow update, some of which repeat the condition
 * in their where clause. The functions that take no user id ask no rights, so their caller must
 * have done so. No transaction is opened here: where several updates belong together, undoing the
 * earlier ones after a refusal is up to the caller.
 */
#include "invoicemarks.h"

#include "arearows.h"
#include "bookrules.h"
#include "database.h"
#include "documentsight.h"
#include "invoicechecks.h"
#include "invoicepayments.h"
#include "servererror.h"

#include <QJsonObject>

#include <cmath>

namespace qiro::server {

namespace {

[[noreturn]] void imRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// The direction is the invoice's own in_out or, where that is null, its type's. The leading empty
// string turns it into text, which is why it is compared with "1" and not with a number. The left
// join keeps an invoice whose type is unknown; an id with no row gives an empty object.
QJsonObject imInvoiceRow(Database &db, qint64 invoiceId)
{
    return firstRow(
        db,
        QStringLiteral("select i.*, '' || nvl(i.in_out, t.in_out) direction from invoice i left join "
                       "inv_type t on t.inv_type_id = i.inv_type_id where i.inv_id = :i"),
        {{"i", invoiceId}});
}

// Names the invoice in refusals by its filing number, or by its id while it has none.
QString imNumberOf(const QJsonObject &inv)
{
    const QString filing = text(inv.value(QStringLiteral("filing_prefix")));
    return filing.isEmpty() ? QString::number(integer(inv.value(QStringLiteral("inv_id")))) : filing;
}

} // namespace

void CountInvoicePrint(Database &db, qint64 userId, qint64 invoiceId, std::optional<qint64> layout)
{
    requireMaySeeDocument(db, userId, PrintedDocument::Invoice, invoiceId);
    // Without a layout, last_print_form_id keeps the form of the earlier print. The nvl matters in
    // both statements: null plus 1 is null, so a count never set would never start.
    if (layout)
        execute(db,
                QStringLiteral(
                    "update invoice set print_count = nvl(print_count, 0) + 1, last_print_form_id = :f "
                    "where inv_id = :i"),
                {{"i", invoiceId}, {"f", *layout}});
    else
        execute(db,
                QStringLiteral("update invoice set print_count = nvl(print_count, 0) + 1 where inv_id = :i"),
                {{"i", invoiceId}});
}

void MarkInvoiceReceivedByBuyer(Database &db, qint64 userId, qint64 invoiceId)
{
    requireMaySeeDocument(db, userId, PrintedDocument::Invoice, invoiceId);
    const QJsonObject inv = imInvoiceRow(db, invoiceId);
    // A pro-forma asks for payment; no invoice of the books was handed over with it.
    if (isSet(inv.value(QStringLiteral("proforma"))))
        imRefuse(-20553, QStringLiteral("A(z) %1 díjbekérő, nem számla: az átvétele nem rögzíthető {%1}")
                             .arg(imNumberOf(inv)));
    // A printed invoice handed over: one the document exchange has under way or delivered
    // keeps the exchange's state.
    const QString state = text(inv.value(QStringLiteral("transmission_state")));
    // An empty state, not_sent and received pass; any other, such as the ELK that
    // MarkInvoiceHandedToExchange sets, is refused.
    if (!(state.isEmpty() || state == QLatin1String("not_sent") || state == QLatin1String("received")))
        imRefuse(-20553,
                 QStringLiteral(
                     "A(z) %1 számlát a dokumentumcsere kézbesíti (%2): az ügyfél általi átvétele itt nem "
                     "rögzíthető {%1}")
                     .arg(imNumberOf(inv), state));
    // Marking the receipt a second time is allowed and keeps the first receive_date.
    execute(
        db,
        QStringLiteral("update invoice set transmission_state = 'received', receive_date = nvl(receive_date, "
                       "sysdate) where inv_id = :i"),
        {{"i", invoiceId}});
}

// The condition sits in the update, so a state already set is left alone without an error. An
// invoice marked received by its buyer therefore does not turn into ELK later, and one at ELK can
// no longer be marked received by hand.
void MarkInvoiceHandedToExchange(Database &db, qint64 userId, qint64 invoiceId)
{
    requireMaySeeDocument(db, userId, PrintedDocument::Invoice, invoiceId);
    // A reprint does not send it again.
    execute(db,
            QStringLiteral("update invoice set transmission_state = 'ELK' where inv_id = :i and "
                           "(transmission_state is null or transmission_state = 'not_sent')"),
            {{"i", invoiceId}});
}

// Tests each planned payment against what the invoice asks and has been paid, as stored now, and
// writes nothing. The map holds one amount for an invoice, so a document with several lines on the
// same invoice must bring them summed.
void RequireInvoicePaymentsWithinTotals(Database &db, const QHash<qint64, double> &payments)
{
    for (auto it = payments.cbegin(); it != payments.cend(); ++it) {
        const QJsonObject invoice = firstRow(
            db,
            QStringLiteral(
                "select filing_prefix, nvl(to_pay, 0) to_pay, nvl(paid_value, 0) paid, nvl(inv_st_id, 0) "
                "cancelled_by from invoice where inv_id = :i"),
            {{"i", it.key()}});
        if (invoice.isEmpty())
            imRefuse(-20104, QStringLiteral("Nincs ilyen számla: %1").arg(it.key()));
        // Must come before the limits: every comparison with NaN is false, so it would pass them
        // all and then be added to paid_value.
        if (!std::isfinite(it.value()))
            imRefuse(-20104, QStringLiteral("A(z) %1 számlára fizetett összeg nem szám")
                                 .arg(text(invoice.value(QStringLiteral("filing_prefix")))));
        const double toPay = decimalNumber(invoice.value(QStringLiteral("to_pay")));
        const double paid = decimalNumber(invoice.value(QStringLiteral("paid")));
        const QString number = text(invoice.value(QStringLiteral("filing_prefix")));
        // Read towards the invoice's own sign: a credit note's amounts count as positive.
        const double sign = toPay < 0 ? -1 : 1;
        // With to_pay -100, paid -40 and a payment of -50 the result is 90 and passes; a payment
        // of -70 gives 110 and is refused. On a cancelled invoice paid 100, taking back 100 passes
        // and paying 10 more does not.
        const double paidAfter = sign * (paid + it.value());
        // A cancelled invoice is owed no more: money is only taken back from it.
        if (integer(invoice.value(QStringLiteral("cancelled_by"))) != 0 && paidAfter > sign * paid + 0.005)
            imRefuse(-20104,
                     QStringLiteral("A(z) %1 számla sztornózott: nem lehet rá kiegyenlítést rögzíteni")
                         .arg(number));
        // The 0.005 leaves room for the rounding residue of doubles, less than one hundredth. An
        // invoice with nothing to pay takes no payment at all.
        if (paidAfter > std::abs(toPay) + 0.005)
            imRefuse(-20104, QStringLiteral(
                                 "A(z) %1 számlán még fizetendő: %2, a bizonylat %3 összeget fizetne "
                                 "rá; többet nem lehet kiegyenlíteni, mint amennyivel a számla még tartozik")
                                 .arg(number, PaymentAmountText(std::abs(toPay - paid)),
                                      PaymentAmountText(std::abs(it.value()))));
        // With 30 paid, taking back 40 gives -10 and is refused; taking back exactly 30 is fine.
        if (paidAfter < -0.005)
            imRefuse(
                -20104,
                QStringLiteral("A(z) %1 számlán kiegyenlített összeg: %2, a bizonylat %3 összeget "
                               "venne vissza róla; egy számláról nem lehet többet visszavenni, mint amennyit "
                               "rá kiegyenlítettek")
                    .arg(number, PaymentAmountText(std::abs(paid)), PaymentAmountText(std::abs(it.value()))));
    }
}

// Looks at the stored sums alone, with no planned payment added, so it fits after the updates have
// run, when RequireInvoicePaymentsWithinTotals would count a payment twice.
void RequireInvoicesPaidWithinTotals(Database &db, const QList<qint64> &invoiceIds)
{
    for (const qint64 id : invoiceIds) {
        const QJsonObject invoice =
            firstRow(db,
                     QStringLiteral(
                         "select filing_prefix, nvl(to_pay, 0) to_pay, nvl(paid_value, 0) paid from invoice "
                         "where inv_id = :i"),
                     {{"i", id}});
        const double toPay = decimalNumber(invoice.value(QStringLiteral("to_pay")));
        // Turned to the invoice's sign as in the check above: to_pay -100 with paid 20 reads as
        // -20 and is refused.
        const double paid = (toPay < 0 ? -1 : 1) * decimalNumber(invoice.value(QStringLiteral("paid")));
        // An id without an invoice is passed over here, whereas the check before payment refuses
        // it.
        if (!invoice.isEmpty() && (paid < -0.005 || paid > std::abs(toPay) + 0.005))
            imRefuse(-20104,
                     QStringLiteral("A(z) %1 számlán a kiegyenlített összeg %2 lenne, a fizetendő %3: egy "
                                    "számlán nem lehet kevesebbet kiegyenlíteni a semminél, sem többet, "
                                    "mint amennyit kér; a számlára azóta más bizonylat is fizetett vagy "
                                    "visszafizetett")
                         .arg(text(invoice.value(QStringLiteral("filing_prefix"))),
                              PaymentAmountText(decimalNumber(invoice.value(QStringLiteral("paid")))),
                              PaymentAmountText(toPay)));
    }
}

// Changing a document takes two calls, the take-back first. If an invoice of 100 was fully paid
// and the document now pays 80, taking back 100 leaves 0 and the 80 fits; in the other order 180
// would be refused.
void RecordInvoicePayments(Database &db, const QHash<qint64, double> &payments, bool takeBack)
{
    // A take-back carries the amounts as they were first paid; the sign is turned here, so the
    // caller must not negate them.
    QHash<qint64, double> moves;
    for (auto it = payments.cbegin(); it != payments.cend(); ++it)
        moves.insert(it.key(), takeBack ? -it.value() : it.value());
    // What lines written before paid goes back before the document's new lines pay: those
    // are held to the limits, as the invoice then stands.
    if (!takeBack)
        RequireInvoicePaymentsWithinTotals(db, moves);
    // All moves were checked before the first is written, so a refusal for one invoice leaves none
    // of them changed. The amount is added within the statement rather than written back as a sum
    // read earlier.
    for (auto it = moves.cbegin(); it != moves.cend(); ++it)
        execute(db,
                QStringLiteral("update invoice set paid_value = nvl(paid_value, 0) + :a where inv_id = :i"),
                {{"a", it.value()}, {"i", it.key()}});
}

void MarkInvoicesPaidByCashDocument(Database &db, const QString &documentGuid,
                                    const QList<qint64> &invoiceIds)
{
    // The last document wins: an earlier cash_doc_guid is overwritten, and an id with no invoice
    // changes nothing without an error.
    for (const qint64 id : invoiceIds)
        execute(db, QStringLiteral("update invoice set cash_doc_guid = :g where inv_id = :i"),
                {{"g", documentGuid}, {"i", id}});
}

void SetSupplierInvoicePayable(Database &db, qint64 userId, const QJsonValue &invoiceId,
                               const QJsonValue &guid, bool payable, const QString &memo)
{
    // The guid counts only when no id is given; a wrong id is refused and does not fall back to
    // the guid.
    const QJsonObject named = firstRow(
        db, QStringLiteral("select inv_id from invoice where inv_id = :i or (:i is null and inv_guid = :g)"),
        {{"i", invoiceId}, {"g", guid}});
    if (named.isEmpty())
        imRefuse(-20001, QStringLiteral("Nincs ilyen számla"));
    const qint64 id = integer(named.value(QStringLiteral("inv_id")));
    const QJsonObject inv = imInvoiceRow(db, id);
    // Only what the house owes is paid or held back: an issued invoice is the buyer's to pay.
    if (text(inv.value(QStringLiteral("direction"))) != QLatin1String("1"))
        imRefuse(-20553, QStringLiteral("A(z) %1 nem bejövő számla, a fizethetősége nem rögzíthető {%1}")
                             .arg(imNumberOf(inv)));
    // Asked only after the direction, and on the stored row, so the site is the invoice's own and
    // not one the caller names.
    requireInvoiceOfUsersSite(db, userId, inv);
    // Payable is stored as 'y' and not payable as null. An empty memo becomes null and a longer
    // one is cut to 500 characters; the date and user are those of the latest call, whichever way
    // it set the flag.
    execute(db,
            QStringLiteral("update invoice set payable_flag = :f, payable_memo = :m, payable_date = sysdate, "
                           "payable_usr_id = :u where inv_id = :i"),
            {{"f", payable ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"m", memo.isEmpty() ? QJsonValue() : QJsonValue(memo.left(500))},
             {"u", userId},
             {"i", id}});
}

void LinkAdvanceToEndInvoice(Database &db, qint64 advanceId, qint64 endInvoiceId)
{
    // Replaces any earlier link without asking; whether the advance may be offset must be settled
    // before the call.
    execute(db, QStringLiteral("update invoice set end_inv_id = :e where inv_id = :a"),
            {{"e", endInvoiceId}, {"a", advanceId}});
}

// Frees the advance only if it still hangs on the invoice that the credit note credits. With
// credit note 30 pointing to invoice 20, an advance linked to 20 is released and one linked to 25
// is left. A credit note with no inv_std_id releases nothing, since a comparison with null is not
// true.
void ReleaseAdvanceOfEndInvoice(Database &db, qint64 advanceId, qint64 creditNoteId)
{
    execute(db,
            QStringLiteral("update invoice set end_inv_id = null where inv_id = :a and end_inv_id = "
                           "(select inv_std_id from invoice where inv_id = :e)"),
            {{"e", creditNoteId}, {"a", advanceId}});
}

void MarkInvoiceCancelledBy(Database &db, qint64 invoiceId, qint64 creditNoteId)
{
    const QJsonObject inv = imInvoiceRow(db, invoiceId);
    // The last test keeps an invoice from being entered as its own credit note.
    if (inv.isEmpty() || isSet(inv.value(QStringLiteral("proforma"))) || invoiceId == creditNoteId)
        imRefuse(-20444, QStringLiteral("A számla nem stornózható {%1}").arg(invoiceId));
    // Once: the mark is taken only where no other credit note holds it. The original keeps its
    // own flag; the credit note is the one flagged a cancellation.
    execute(db,
            QStringLiteral("update invoice set inv_st_id = :n where inv_id = :i and inv_st_id is null and proforma is "
                           "null"),
            {{"n", creditNoteId}, {"i", invoiceId}});
    // changes() counts the rows of the connection's latest write, so no other statement that
    // writes may come between the update and this line. With a missing invoice and a pro-forma
    // refused above, a count of 0 means that inv_st_id was already taken.
    if (integer(firstRow(db, QStringLiteral("select changes() n")).value(QStringLiteral("n"))) != 1)
        imRefuse(-20101, QStringLiteral("A(z) %1 számla már sztornózva van {%1}").arg(imNumberOf(inv)));
}

void SetDepositCalculationCurrency(Database &db, qint64 userId, qint64 invoiceId, const QString &orderNo,
                                   const DepositCalculation &calculation)
{
    // The row may be empty; its values are read before that is tested, and the first refusal below
    // covers it.
    const QJsonObject inv = imInvoiceRow(db, invoiceId);
    const qint64 kind = integer(inv.value(QStringLiteral("inv_type_id")));
    // A deposit the deal may offset: one of its order, or one of its buyer or financier that
    // names no order, as the deal's deposit window lists them.
    const bool ofOrder = isSet(inv.value(QStringLiteral("order_no"))) &&
                         text(inv.value(QStringLiteral("order_no"))) == orderNo;
    // The order is looked up only for a deposit that names none: one that names another order is
    // not accepted through its buyer. An empty order number matches nothing on either path.
    const bool ofBuyer =
        !ofOrder && !isSet(inv.value(QStringLiteral("order_no"))) && !orderNo.isEmpty() &&
        !firstRow(db,
                  QStringLiteral(
                      "select 1 x from vehicle_order where own_order_number = :o and :c in (customer_id, "
                      "financier_id)"),
                  {{"o", orderNo}, {"c", inv.value(QStringLiteral("cus_id"))}})
             .isEmpty();
    // The deposit must pass both tests, the tie to the order and one of the three advance kinds; a
    // failure of either gives the same message.
    if (inv.isEmpty() || !(ofOrder || ofBuyer) || !(kind == 85 || kind == 5 || kind == 13))
        imRefuse(
            -20900,
            QStringLiteral("A(z) {%1} előlegszámla nem a(z) {%2} rendelésé.").arg(invoiceId).arg(orderNo));
    requireInvoiceOfUsersSite(db, userId, inv);
    // Refuses both sides of a cancellation, the deposit that was cancelled and the credit note
    // that did it.
    if (isSet(inv.value(QStringLiteral("inv_st_id"))) || isSet(inv.value(QStringLiteral("inv_std_id"))))
        imRefuse(-20900,
                 QStringLiteral("A(z) %1 előlegszámla sztornózott, a kalkulációs devizája nem módosítható.")
                     .arg(imNumberOf(inv)));
    // Derive: no currency clears the calculation; one names a currency that exists, at a
    // positive rate, with its gross in that currency's decimals.
    QJsonValue currency, rate, gross;
    // With no currency all three values stay null, and the update below then clears the columns.
    // The currency is looked up first because the decimals of the gross depend on it.
    if (integer(calculation.currency) > 0) {
        currency = integer(calculation.currency);
        if (firstRow(db, QStringLiteral("select currency_id from currency where currency_id = :k"),
                     {{"k", currency}})
                .isEmpty())
            imRefuse(-20900, QStringLiteral("Nincs ilyen deviza: {%1}").arg(integer(currency)));
        rate = checkedMoney(calculation.rate, QStringLiteral("A kalkulációs árfolyam"), MoneySign::Positive,
                            10, true);
        // Unlike the rate, the gross may have either sign.
        gross = checkedMoney(calculation.gross, QStringLiteral("A kalkulációs bruttó érték"), MoneySign::Any,
                             currencyDecimals(db, currency), true);
    }
    // Each line of the deposit gets the same three values; the gross is not divided among them.
    // Lines of type 8 and 20 are left out, and so is a line whose temptype_id is null, because
    // "not in" is not true for null.
    execute(
        db,
        QStringLiteral("update inv_item set calculation_currency_id = :k, calculation_currency_rate = :r, "
                       "calculation_value_br = :v where inv_id = :i and temptype_id not in (8, 20)"),
        {{"k", currency}, {"r", rate}, {"v", gross}, {"i", invoiceId}});
}

} // namespace qiro::server
