#include "customeraccountitems.h"

#include "accountingtray.h"
#include "arearows.h"
#include "database.h"

#include <QJsonObject>
#include <QUuid>

#include <cmath>

namespace qiro::server {

namespace {

QString accountGuid()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// The invoice's own item on its partner's account, on the side it stands on (a sales
// invoice the customer's, an incoming one the supplier's); an empty guid when it has none.
struct InvoiceItem
{
    QString guid;
    bool supplier = false;
    // The columns of its side: "cus" or "sup".
    QString side() const { return supplier ? QStringLiteral("sup") : QStringLiteral("cus"); }
};
InvoiceItem invoiceItemOf(Database &db, qint64 invoiceId)
{
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral("select guid, customer_account_type_id side from customer_account where inv_id = :i "
                                "and document_type_id = 1 and customer_account_type_id in (1, 2) order by "
                                "account_id limit 1"),
                 {{"i", invoiceId}});
    return {text(row.value(QStringLiteral("guid"))), integer(row.value(QStringLiteral("side"))) == 2};
}

// The decimals of the books' own currency (a forint has none): what an amount in it is
// rounded to, as the invoice rounds its lines and the cash desk its documents.
int homeDecimals(Database &db)
{
    const QJsonObject row = firstRow(db, QStringLiteral("select dec from currency where currency_id = 1"));
    return row.isEmpty() || !isSet(row.value(QStringLiteral("dec")))
               ? 2
               : int(integer(row.value(QStringLiteral("dec"))));
}

double roundedTo(double amount, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(amount * scale) / scale;
}

// The column that names a paying document of the kind.
QString guidColumnOf(int kind)
{
    return kind == 3 ? QStringLiteral("bank_document_guid") : QStringLiteral("cash_document_guid");
}

} // namespace

void RecordInvoiceOnCustomerAccount(Database &db, qint64 invoiceId)
{
    const QJsonObject inv = firstRow(
        db,
        QStringLiteral("select i.*, '' || nvl(i.in_out, t.in_out) direction, c.iso_code from invoice i left join "
                       "inv_type t on t.inv_type_id = i.inv_type_id left join currency c on c.currency_id = "
                       "nvl(i.currency_id, 1) where i.inv_id = :i"),
        {{"i", invoiceId}});
    // An outgoing invoice stands on its customer's account, an incoming one on its
    // supplier's, each once.
    const QString direction = text(inv.value(QStringLiteral("direction")));
    const bool supplier = direction == QLatin1String("1");
    if (inv.isEmpty() || !isSet(inv.value(QStringLiteral("cus_id"))) ||
        isSet(inv.value(QStringLiteral("proforma"))) ||
        text(inv.value(QStringLiteral("filing_prefix"))).isEmpty() ||
        (direction != QLatin1String("2") && !supplier) ||
        !firstRow(
             db,
             QString::fromLatin1(InvoiceOnAccountSql),
             {{"i", invoiceId}})
             .isEmpty())
        return;
    // Opening invoices carry items the account has already; a vehicle's opening cost of
    // goods is owed by nobody.
    const qint64 type = integer(inv.value(QStringLiteral("inv_type_id")));
    if (type == 21 || type == 22 || type == 85 || type == 86 || type == 87)
        return;
    const double toPay = decimalNumber(inv.value(QStringLiteral("to_pay")));
    const double rate = isSet(inv.value(QStringLiteral("rate"))) && decimalNumber(inv.value(QStringLiteral("rate"))) != 0
                            ? decimalNumber(inv.value(QStringLiteral("rate")))
                            : 1;
    // An invoice in the books' own currency stands at what it asks; one in another currency at
    // the forints the invoice itself gives, as the books hold it: its lines as it converted
    // them (an advance it deducts at the rate the advance was invoiced at), or where it gives
    // none, what it asks times its rate, rounded as the invoice rounds its amounts.
    const bool foreign = isSet(inv.value(QStringLiteral("currency_id"))) &&
                         integer(inv.value(QStringLiteral("currency_id"))) != 1;
    const double home =
        !foreign ? toPay
        : isSet(inv.value(QStringLiteral("inv_value")))
            ? roundedTo(decimalNumber(inv.value(QStringLiteral("inv_value"))) +
                            decimalNumber(inv.value(QStringLiteral("tax_value"))),
                        homeDecimals(db))
            : roundedTo(toPay * rate, homeDecimals(db));
    // What the customer owes is a debit; a credit note's is a credit. What is owed to a
    // supplier stands on his side of the account, under the number he gave his invoice, as
    // the books hold it.
    const bool debit = toPay >= 0;
    const QString filing = text(inv.value(QStringLiteral("filing_prefix")));
    const QString number = supplier && isSet(inv.value(QStringLiteral("sup_inv_number")))
                               ? text(inv.value(QStringLiteral("sup_inv_number")))
                               : filing;
    const QString site = AccountingSiteCode(db, inv.value(QStringLiteral("site_id")));
    const QJsonValue created = inv.value(QStringLiteral("create_date"));
    execute(db,
            QStringLiteral(
                "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                "document_type_id, invoice_document_guid, inv_id, inv_type_id, document_number, "
                "filing_number, order_number, document_date, payment_deadline_date, %1_debit_amount, "
                "%1_credit_amount, %1_debit_amount_curr, %1_credit_amount_curr, currency_iso_code, "
                "variable_symbol, record_create_site_code, record_create_user_id, record_create_date) "
                "values (:id, :g, :c, :type, 1, :ig, :i, :t, :n, :f, :ord, :day, :due, :d, :k, :dc, :kc, "
                ":cur, :vs, :site, :u, sysdate)")
                .arg(supplier ? QLatin1String("sup") : QLatin1String("cus")),
            {{"id", nextKey(db, "customer_account", "account_id")},
             {"g", accountGuid()},
             {"c", inv.value(QStringLiteral("cus_id"))},
             {"type", supplier ? 2 : 1},
             {"ig", inv.value(QStringLiteral("inv_guid"))},
             {"i", invoiceId},
             {"t", inv.value(QStringLiteral("inv_type_id"))},
             {"n", number},
             {"f", filing},
             {"ord", inv.value(QStringLiteral("order_no"))},
             {"day", dayOf(created)},
             {"due", inv.value(QStringLiteral("deadline_date"))},
             {"d", debit ? std::abs(home) : 0},
             {"k", debit ? 0 : std::abs(home)},
             {"dc", debit ? std::abs(toPay) : 0},
             {"kc", debit ? 0 : std::abs(toPay)},
             {"cur", text(inv.value(QStringLiteral("iso_code"))).isEmpty()
                         ? QStringLiteral("HUF")
                         : text(inv.value(QStringLiteral("iso_code")))},
             {"vs", inv.value(QStringLiteral("variable_symbol"))},
             {"site", site},
             {"u", inv.value(QStringLiteral("usr_id"))}});
}

void RecordCashPaymentsOnCustomerAccount(Database &db, const QString &documentGuid,
                                         const QHash<qint64, double> &payments, qint64 userId)
{
    const QJsonObject doc = firstRow(db, QStringLiteral("select * from cash_doc_cache where document_guid = :g"),
                                     {{"g", documentGuid}});
    if (doc.isEmpty())
        return;
    RecordPaymentsOnCustomerAccount(db,
                                    {4, documentGuid, doc.value(QStringLiteral("document_number")),
                                     dayOf(doc.value(QStringLiteral("document_date"))),
                                     doc.value(QStringLiteral("memo"))},
                                    payments, userId);
}

double InvoiceHomeOfPaid(Database &db, qint64 invoiceId, double paid)
{
    const InvoiceItem onAccount = invoiceItemOf(db, invoiceId);
    const QJsonObject item = firstRow(
        db,
        QStringLiteral("select a.%1_debit_amount_curr - a.%1_credit_amount_curr own, a.%1_debit_amount - "
                       "a.%1_credit_amount own_home from customer_account a where a.guid = :g")
            .arg(onAccount.side()),
        {{"g", onAccount.guid}});
    double ownHome = decimalNumber(item.value(QStringLiteral("own_home")));
    double ownCurr = decimalNumber(item.value(QStringLiteral("own")));
    if (item.isEmpty()) {
        // An invoice the account does not hold stands at the forints it gives.
        const QJsonObject inv = firstRow(
            db,
            QStringLiteral(
                "select to_pay, inv_value, tax_value, nvl(nullif(rate, 0), 1) rate, nvl(currency_id, 1) "
                "currency_id from invoice where inv_id = :i"),
            {{"i", invoiceId}});
        ownCurr = decimalNumber(inv.value(QStringLiteral("to_pay")));
        ownHome = integer(inv.value(QStringLiteral("currency_id"))) == 1 ? ownCurr
                  : isSet(inv.value(QStringLiteral("inv_value")))
                      ? decimalNumber(inv.value(QStringLiteral("inv_value"))) +
                            decimalNumber(inv.value(QStringLiteral("tax_value")))
                      : ownCurr * decimalNumber(inv.value(QStringLiteral("rate")));
    }
    // The part paid of the invoice's amount in the books' currency, rounded as the
    // invoice's item is: the whole invoice paid stands at what the invoice does.
    if (std::abs(ownHome - ownCurr) < 0.005)
        return std::abs(paid);
    return roundedTo(std::abs(paid) * (ownCurr != 0 ? std::abs(ownHome / ownCurr) : 1), homeDecimals(db));
}

void RecordPaymentsOnCustomerAccount(Database &db, const PayingDocument &doc,
                                     const QHash<qint64, double> &payments, qint64 userId)
{
    for (auto it = payments.cbegin(); it != payments.cend(); ++it) {
        // An invoice paid before it stood on the account (one the database was made with)
        // is put there first: its payment is never left without the item it pays.
        RecordInvoiceOnCustomerAccount(db, it.key());
        const InvoiceItem onAccount = invoiceItemOf(db, it.key());
        const QString invoiceItem = onAccount.guid;
        if (invoiceItem.isEmpty() || std::abs(it.value()) < 0.005)
            continue;
        const QJsonObject item = firstRow(
            db,
            QStringLiteral("select a.customer_id, a.currency_iso_code, a.record_create_site_code, "
                           "a.%1_debit_amount_curr - a.%1_credit_amount_curr own from customer_account a "
                           "where a.guid = :g")
                .arg(onAccount.side()),
            {{"g", invoiceItem}});
        // What is paid on the invoice is paid against its own side of the account (a
        // supplier's invoice on the supplier's): a credit for what it owes, a debit for a
        // credit note's money given out.
        const double paid = it.value();
        const bool againstDebit = decimalNumber(item.value(QStringLiteral("own"))) >= 0;
        const double curr = std::abs(paid);
        const double home = InvoiceHomeOfPaid(db, it.key(), curr);
        const bool credit = (paid > 0) == againstDebit;
        const QString guid = RecordPaymentItemOnAccount(
            db, doc,
            PaymentItem{item.value(QStringLiteral("customer_id")), onAccount.supplier, credit, home, curr,
                        item.value(QStringLiteral("currency_iso_code")),
                        item.value(QStringLiteral("record_create_site_code"))},
            userId);
        execute(db,
                QStringLiteral(
                    "insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                    "amount_curr, relation_date, record_create_user_id, record_create_date) values (:g, "
                    ":a, :b, :amount, :curr, :day, :u, sysdate)"),
                {{"g", accountGuid()},
                 {"a", invoiceItem},
                 {"b", guid},
                 {"amount", home},
                 {"curr", curr},
                 {"day", doc.day},
                 {"u", userId}});
    }
}

QString RecordPaymentItemOnAccount(Database &db, const PayingDocument &doc, const PaymentItem &item, qint64 userId)
{
    const QString guid = accountGuid();
    execute(db,
            QStringLiteral(
                "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                "document_type_id, %1, document_number, filing_number, document_date, "
                "%2_debit_amount, %2_credit_amount, %2_debit_amount_curr, %2_credit_amount_curr, "
                "currency_iso_code, memo, record_create_site_code, record_create_user_id, "
                "record_create_date, kont_id) values (:id, :g, :c, :type, :kind, :dg, :n, :n, :day, :d, :k, :dc, :kc, "
                ":cur, :memo, :site, :u, sysdate, :line)")
                .arg(guidColumnOf(doc.kind), item.supplier ? QLatin1String("sup") : QLatin1String("cus")),
            {{"id", nextKey(db, "customer_account", "account_id")},
             {"g", guid},
             {"c", item.customer},
             {"type", item.supplier ? 2 : 1},
             {"kind", doc.kind},
             {"dg", doc.guid},
             {"n", doc.number},
             {"day", doc.day},
             {"d", item.credit ? 0 : item.home},
             {"k", item.credit ? item.home : 0},
             {"dc", item.credit ? 0 : item.curr},
             {"kc", item.credit ? item.curr : 0},
             {"cur", text(item.currency).isEmpty() ? QJsonValue(QStringLiteral("HUF")) : item.currency},
             {"memo", doc.memo},
             {"site", item.site},
             {"u", userId},
             {"line", item.ledgerLine}});
    return guid;
}

void RemoveInvoiceFromCustomerAccount(Database &db, qint64 invoiceId)
{
    const QString items =
        QStringLiteral("select guid from customer_account where inv_id = :i and document_type_id = 1");
    execute(
        db,
        QStringLiteral("delete from customer_account_relation where acc_guid_1 in (%1) or acc_guid_2 in (%1)")
            .arg(items),
        {{"i", invoiceId}});
    execute(db, QStringLiteral("delete from customer_account where inv_id = :i and document_type_id = 1"),
            {{"i", invoiceId}});
}

void RemovePaymentsFromCustomerAccount(Database &db, const PayingDocument &doc)
{
    const QString where =
        QStringLiteral("select guid from customer_account where %1 = :g and document_type_id = :k")
            .arg(guidColumnOf(doc.kind));
    execute(
        db,
        QStringLiteral("delete from customer_account_relation where acc_guid_1 in (%1) or acc_guid_2 in (%1)")
            .arg(where),
        {{"g", doc.guid}, {"k", doc.kind}});
    execute(db,
            QStringLiteral("delete from customer_account where %1 = :g and document_type_id = :k")
                .arg(guidColumnOf(doc.kind)),
            {{"g", doc.guid}, {"k", doc.kind}});
}

void MoveAccountItemsToCustomer(Database &db, const QJsonValue &from, const QJsonValue &to)
{
    if (!isSet(from) || !isSet(to) || integer(from) == integer(to))
        return;
    execute(db, QStringLiteral("update customer_account set customer_id = :t where customer_id = :f"),
            {{"t", to}, {"f", from}});
}

} // namespace qiro::server
