/*
 * Puts a voucher head and its lines into the temporary tables over SQL, then has the server turn
 * that voucher into an invoice. The statements all go through one lambda that keeps the first
 * failure in a single string. While that string is empty the two server procedures may run, so a
 * voucher with a failed insert is never written as an invoice.
 */
#include "salesinvoices.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::test {

qint64 WriteSalesInvoice(RpcTestClient &client, const SalesInvoice &invoice, QString *error)
{
    QString failed;
    const auto exec = [&](const QString &sql) {
        // Later statements are still sent after a failure, but only the first message is kept, as
        // the next ones may merely follow from it.
        const QString message = errorMessage(client.sql(sql));
        if (failed.isEmpty() && !message.isEmpty())
            failed = sql + QStringLiteral(": ") + message;
    };
    // Each arg() fills the lowest marker left, so the calls follow the numbers and not the places
    // in the text: the prefix is %7 and comes last. The day goes in unquoted, as an expression,
    // for all four dates.
    exec(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
                        "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (%1, 1, (select "
                        "cus_id from customer where cus_code = '%2'), '%7', %3, %3, %3, %3, %4, %5, %6, 1, '2')")
             .arg(invoice.voucherId)
             .arg(invoice.partnerCode, invoice.day)
             .arg(invoice.currencyId)
             .arg(invoice.rate)
             .arg(invoice.paytypeId)
             .arg(invoice.prefix));
    int no = 0;
    bool deducts = false;
    for (const SalesInvoiceLine &line : invoice.lines) {
        // Item ids are the voucher id times ten plus the line number: voucher 12 has 121 for its
        // first line and 130 for its tenth, just below voucher 13's 131.
        ++no;
        if (line.deducts > 0) {
            // The gross deducted, net and VAT at the line's rate, as positive amounts.
            deducts = true;
            // The net is rounded to a whole number and the VAT is what remains, so the two add up
            // to the gross: 1270 at 27 percent gives 1000 and 270. The tax id must exist in
            // taxcode, as the row is selected from there.
            exec(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                                "quantity, curr_netto, curr_vat, value, tax_value, tax_id, tax_rate, rate, deposit_id) "
                                "select %1, %2, 20, %3, '%4', 1, n, %5 - n, n, %5 - n, t.tax_id, t.tax_value, 1, %6 from "
                                "(select tax_id, tax_value, round(%5 / (1 + tax_value / 100.0), 0) n from taxcode "
                                "where tax_id = %7) t")
                     .arg(qint64(invoice.voucherId) * 10 + no)
                     .arg(invoice.voucherId)
                     .arg(no)
                     .arg(QString(line.description).replace(u'\'', QStringLiteral("''")))
                     .arg(line.price)
                     .arg(line.deducts)
                     .arg(line.taxId));
            continue;
        }
        exec(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                            "quantity, curr_price, curr_netto, tax_id, original_id) values (%1, %2, 7, %3, '%4', %5, "
                            "%6, %5 * %6, %7, %8)")
                 .arg(qint64(invoice.voucherId) * 10 + no)
                 .arg(invoice.voucherId)
                 .arg(no)
                 .arg(QString(line.description).replace(u'\'', QStringLiteral("''")))
                 .arg(line.quantity)
                 .arg(line.price)
                 .arg(line.taxId)
                 .arg(line.credits > 0 ? QString::number(line.credits) : QStringLiteral("null")));
    }
    // An advance of several rates is deducted at each of them.
    if (deducts && failed.isEmpty())
        failed = errorMessage(client.call(QStringLiteral("stock.split_deposit_temp"), QJsonArray{invoice.voucherId}));
    qint64 id = 0;
    if (failed.isEmpty()) {
        const QJsonObject reply = client.call(
            QStringLiteral("invoice_document.write_buyer_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"), invoice.voucherId},
                                   {QStringLiteral("puser"), 1},
                                   {QStringLiteral("psite"), 1},
                                   {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                   {QStringLiteral("pdec"), 0},
                                   {QStringLiteral("plang"), 1},
                                   {QStringLiteral("pproforma"), QString()}}});
        failed = errorMessage(reply);
        id = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toInteger();
    }
    // The caller's string is overwritten on success too, with an empty text.
    if (error)
        *error = failed;
    return failed.isEmpty() ? id : 0;
}

} // namespace qiro::test
