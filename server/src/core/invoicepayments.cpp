/*
 * Adds up, per invoice, what the lines of a cash or bank document pay, and words amounts for
 * messages. Both public calculations run one shared routine, which reads the invoices, brings each
 * amount into the invoice's currency and gives it a sign; they differ only in whether the sums
 * must then pass the payment limits. Nothing is written here, so the caller records the returned
 * sums.
 */
#include "invoicepayments.h"

#include "arearows.h"
#include "bookrules.h"
#include "database.h"
#include "invoicemarks.h"
#include "servererror.h"

#include <QJsonObject>

#include <cmath>

namespace qiro::server {

namespace {

QHash<qint64, double> invoicePayments(Database &db, const QList<InvoicePaymentLine> &lines, bool checked)
{
    QHash<qint64, double> pays;
    QHash<qint64, QJsonObject> invoices;
    for (const InvoicePaymentLine &line : lines) {
        const qint64 inv = line.invoiceId;
        if (inv <= 0)
            continue;
        if (!invoices.contains(inv)) {
            // An empty or zero rate reads as 1, which keeps the later division by it defined.
            const QJsonObject row = firstRow(
                db,
                QStringLiteral("select i.filing_prefix, nvl(i.to_pay, 0) to_pay, nvl(i.paid_value, 0) paid, "
                               "nvl(i.currency_id, 1) currency_id, nvl(nullif(i.rate, 0), 1) rate, "
                               "nvl(i.inv_st_id, 0) cancelled_by, "
                               "'' || nvl(i.in_out, t.in_out) in_out from invoice i left join inv_type t on "
                               "t.inv_type_id = i.inv_type_id where i.inv_id = :i"),
                {{"i", inv}});
            if (row.isEmpty())
                throw DatabaseError(QStringLiteral("ORA-20104: Nincs ilyen számla: %1").arg(inv), -20104);
            invoices.insert(inv, row);
        }
        const QJsonObject &invoice = invoices[inv];
        const qint64 invoiceCurrency = integer(invoice.value(QStringLiteral("currency_id")));
        double amount = 0;
        if (line.currencyId == invoiceCurrency && line.curr != 0)
            amount = std::abs(line.curr);
        else if (invoiceCurrency == 1)
            amount = std::abs(line.home);
        else {
            // Rounded to the invoice currency's decimals: with two, 1000 at home at a rate of 390
            // gives 2.56.
            const double factor = std::pow(10.0, currencyDecimals(db, QJsonValue(invoiceCurrency)));
            amount = std::round(std::abs(line.home) / decimalNumber(invoice.value(QStringLiteral("rate"))) * factor) /
                     factor;
        }
        if (text(invoice.value(QStringLiteral("in_out"))) == QLatin1String("2")) {
            // Money in raises what is paid on a sales invoice, money out lowers it.
            pays[inv] += line.kind == QLatin1String("T") ? -amount : amount;
        } else {
            // With -100 to pay and -40 paid, -60 is due, so a line of 60 counts as -60.
            const double due = decimalNumber(invoice.value(QStringLiteral("to_pay"))) -
                               decimalNumber(invoice.value(QStringLiteral("paid")));
            pays[inv] += due < 0 ? -amount : amount;
        }
    }
    // Checked after the loop, so lines in and out on one invoice offset each other first.
    if (checked)
        RequireInvoicePaymentsWithinTotals(db, pays);
    return pays;
}

} // namespace

QHash<qint64, double> InvoicePayments(Database &db, const QList<InvoicePaymentLine> &lines)
{
    return invoicePayments(db, lines, true);
}

QHash<qint64, double> InvoicePaymentsUnchecked(Database &db, const QList<InvoicePaymentLine> &lines)
{
    return invoicePayments(db, lines, false);
}

QString PaymentAmountText(double amount)
{
    QString digits = QString::number(std::abs(amount), 'f', 2);
    digits.replace(u'.', u',');
    // Works leftwards from the comma: 1234567,50 becomes 1 234 567,50, while 123456,00 gets no
    // leading space because the loop stops at 0.
    for (qsizetype at = digits.indexOf(u',') - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return amount < 0 ? u'-' + digits : digits;
}

} // namespace qiro::server
