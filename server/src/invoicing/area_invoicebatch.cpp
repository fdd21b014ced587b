// The invoice header search's batch actions: invoices sent to the dealer system (with its
// refusals by number), queued for accounting (a cash document on its own), exported to
// the manufacturer's CEIP interface or put into the online-invoice queue; the debtor
// deposit invoice made from the unsettled part of a deposit; the header change of a
// written invoice; the group credit items of a temporary voucher.

#include "accountingtray.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "invoicechanges.h"
#include "invoicewriter.h"
#include "serverclock.h"
#include "servererror.h"

#include <QHash>
#include <QRegularExpression>
#include <QUuid>


namespace qiro::server {

namespace {

void ibRecord(Database &db, const char *kind, const QJsonValue &invoice, const QJsonValue &cashDoc,
              const QJsonValue &car, const QJsonValue &overwrite, qint64 user)
{
    execute(
        db,
        QStringLiteral("insert into inv_batch_send (send_id, kind, inv_id, cash_doc_guid, car_id, overwrite, "
                       "usr_id, sent_at) values (:nk, :k, :i, "
                       ":g, :c, :o, :u, sysdate)"),
        {{"nk", nextKey(db, "inv_batch_send", "send_id")},
         {"k", QString::fromLatin1(kind)},
         {"i", invoice},
         {"g", cashDoc},
         {"c", car},
         {"o", overwrite},
         {"u", user}});
}

QJsonObject ibInvoice(Database &db, qint64 id)
{
    return firstRow(db,
                    QStringLiteral("select inv_id, proforma, inv_st_id, stornoflag, car_id, in_out, perform_date, "
                                   "vat_date from invoice where inv_id = :i"),
                    {{"i", id}});
}

// The prefixes of a quoted list ('A', 'B', quotes inside doubled); a text of any other
// shape is refused, never put into a statement.
QStringList ibQuotedList(const QString &list)
{
    static const QRegularExpression item(QStringLiteral("^'((?:[^']|'')*)'$"));
    QStringList out;
    for (const QString &part : list.split(QStringLiteral(", "))) {
        const QRegularExpressionMatch m = item.match(part);
        if (!m.hasMatch())
            throw DatabaseError(QStringLiteral("Bad prefix list: %1").arg(list), -20005);
        out << m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    return out;
}

void setupInvoiceBatch(AppServer &server)
{
    Database &db = server.database();
    // The dealer system takes an issued vehicle invoice once.
    db.registerProcedure(QStringLiteral("send_invoice_to_qdl"), anyRightOf({"inv_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pid"));
        const QJsonObject inv = ibInvoice(d, id);
        if (inv.isEmpty())
            throw DatabaseError(QStringLiteral("There is no invoice %1").arg(id), -20001);
        if (isSet(inv.value(QStringLiteral("proforma"))))
            throw DatabaseError(QStringLiteral("A proforma invoice is not sent to the dealer system"), -20603);
        if (isSet(inv.value(QStringLiteral("inv_st_id"))) ||
            text(inv.value(QStringLiteral("stornoflag"))) == QLatin1String("S"))
            throw DatabaseError(QStringLiteral("A cancelled invoice is not sent to the dealer system"), -20605);
        if (integer(inv.value(QStringLiteral("car_id"))) <= 0)
            throw DatabaseError(QStringLiteral("The invoice has no vehicle"), -20600);
        if (!firstRow(d, QStringLiteral("select send_id from inv_batch_send where kind = 'QDL' and inv_id = :i"),
                      {{"i", id}})
                 .isEmpty())
            throw DatabaseError(QStringLiteral("The invoice was sent to the dealer system before"), -20602);
        ibRecord(d, "QDL", id, QJsonValue(), inv.value(QStringLiteral("car_id")), QJsonValue(), call.userId);
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("SYNC_INVOICE"),
                         byData("the first support level, as the invoice list and the customer accounts ask"),
                         [](Database &d, const ProcedureCall &call) {
        requireSupportLevel1OrRight(d, call.userId, {});
        const qint64 id = integer(call.value("pID"));
        if (ibInvoice(d, id).isEmpty())
            throw DatabaseError(QStringLiteral("There is no invoice %1").arg(id), -20001);
        ibRecord(d, "BOOK", id, QJsonValue(), QJsonValue(), call.value("pOVERWRITE"), call.userId);
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("pkg_cash_document.sync_cash_document"),
                         byData("the first support level, or the cash query's right", {"penzt_lekerd"}),
                         [](Database &d, const ProcedureCall &call) {
        requireSupportLevel1OrRight(d, call.userId, {QStringLiteral("penzt_lekerd")});
        // A send names the cash document it sends.
        if (text(call.value("pguID")).trimmed().isEmpty())
            throw DatabaseError(QStringLiteral("No cash document is named to send"), -20001);
        ibRecord(d, "CASH", QJsonValue(), call.value("pguID"), QJsonValue(), call.value("pOVERWRITE"), call.userId);
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("send_invoice_to_ceip"), anyRightOf({"inv_edit"}), [](Database &d, const ProcedureCall &call) {
        const QJsonObject inv = firstRow(d, QStringLiteral("select inv_id from invoice where inv_guid = :g"),
                                         {{"g", text(call.value("pinv_guid"))}});
        if (inv.isEmpty())
            throw DatabaseError(QStringLiteral("There is no invoice %1").arg(text(call.value("pinv_guid"))), -20001);
        ibRecord(d, "CEIP", inv.value(QStringLiteral("inv_id")), QJsonValue(), call.value("pcar_id"), QJsonValue(),
                 call.userId);
        return QJsonObject();
    });
    // Only an issued (not proforma) invoice is queued, and once.
    server.registerMethod(QStringLiteral("invoice_document.add_document_to_nav_online_invoice_queue_if_verified"), anyRightOf({"konyvfunc_szla_kontirozhat"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
                              const qint64 id = integer(doc.value(QStringLiteral("inv_id")));
                              const QJsonObject inv = ibInvoice(db, id);
                              const bool queued = !firstRow(db,
                                                            QStringLiteral("select send_id from inv_batch_send where "
                                                                           "kind = 'NAVQ' and inv_id = :i"),
                                                            {{"i", id}})
                                                       .isEmpty();
                              if (!inv.isEmpty() && !isSet(inv.value(QStringLiteral("proforma"))) && !queued)
                                  ibRecord(db, "NAVQ", id, QJsonValue(), QJsonValue(), QJsonValue(),
                                           ctx.session.userId);
                              return QJsonValue(QJsonObject());
                          });
    // The debtor deposit: a new deposit invoice of the buyer for the amount, numbered on
    // the deposit's prefix, written by a user who issues advance invoices; its guid goes back.
    db.registerProcedure(QStringLiteral("pkg_customer_account.deposit_foly_tax"),
                         needs({{QStringLiteral("inv_edit")}, {QStringLiteral("W-INV_TYPE_eloleg")}}),
                         [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pinv_id"));
        const QJsonObject inv = firstRow(
            d,
            QStringLiteral("select inv_id, prefix, cus_id, site_id, currency_id, rate, perform_date, "
                           "inv_type_id from invoice where inv_id = :i"),
            {{"i", id}});
        if (inv.isEmpty() || integer(inv.value(QStringLiteral("inv_type_id"))) != 13)
            throw DatabaseError(QStringLiteral("There is no deposit invoice %1").arg(id), -20001);
        // An amount of forints above nothing that the invoice's columns keep: a text, an
        // infinity or 1e300 would be an invoice of another sum.
        // The amount is in the deposit's currency, which the debtor deposit keeps, at the
        // deposit's own rate: the advance it declares is the one received then.
        const qint64 currency = std::max<qint64>(1, integer(inv.value(QStringLiteral("currency_id"))));
        const int decimals = currencyRounding(d, currency), homeDecimals = currencyRounding(d, 1);
        const Decimal rate = checkedInvoiceRate(d, inv.value(QStringLiteral("rate")), currency,
                                                text(inv.value(QStringLiteral("perform_date"))).left(10));
        // At least the currency's smallest unit, rounded to its decimals.
        const Decimal unit =
            Decimal::FromString(decimals > 0 ? QStringLiteral("0.%1").arg(1, decimals, 10, QLatin1Char('0'))
                                             : QStringLiteral("1"));
        const double gross =
            checkedDraftNumber(call.value("pdeposit"), QStringLiteral("Az adós előleg összege"), unit,
                               Decimal::FromDouble(MaxMoney))
                .Rounded(decimals)
                .ToDouble();
        // No more than the deposit holds free: what its settlements have not taken yet.
        const Decimal free = Decimal::FromDouble(
            decimalNumber(firstRow(d, QStringLiteral("select free_deposit(:i) free"), {{"i", id}}).value(QStringLiteral("free"))));
        if (free < Decimal::FromDouble(gross))
            throw DatabaseError(
                QStringLiteral("ORA-20110: Az adós előleg összege (%1) több, mint az előlegből szabadon maradt (%2).")
                    .arg(Decimal::FromDouble(gross).ToString(), free.ToString()),
                -20110);
        // The debtor deposit is the deposit's buyer's, written at its site, on an open day.
        requireSite(d, call.userId,
                    integer(inv.value(QStringLiteral("site_id"))) > 0
                        ? integer(inv.value(QStringLiteral("site_id")))
                        : 1);
        const QDate day = checkedDay(call.value("pdate"), QStringLiteral("A dátum"));
        refuseClosedInvoiceDays(d, false, QJsonValue(day.toString(Qt::ISODate)),
                                QJsonValue(day.toString(Qt::ISODate)));
        const QString date = day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        const int year = day.year();
        const QString prefix = text(inv.value(QStringLiteral("prefix")));
        // Numbered by the prefix's counter, as every writer numbers its invoices.
        const qint64 prefixId =
            integer(firstRow(d, QStringLiteral("select prefix_id from prefix where prefix_value = :p"),
                             {{"p", prefix}})
                        .value(QStringLiteral("prefix_id")));
        if (prefixId <= 0)
            throw DatabaseError(QStringLiteral("Unknown prefix %1").arg(prefix), -20012);
        const qint64 serial = takePrefixSerial(d, prefixId, year);
        const qint64 newId = nextKey(d, "invoice", "inv_id");
        const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        const QJsonValue book =
            firstRow(d, QStringLiteral(
                            "select num_value from system_params where code = 'inv_booking_code_ELO_AFA'"))
                .value(QStringLiteral("num_value"));
        const BookingVat tax = bookingVat(d, book);
        // The VAT is the deposit booking code's part of the gross, in the currency's decimals;
        // the home amounts are those at the rate.
        const Decimal currGross = Decimal::FromDouble(gross), taxRate = Decimal::FromDouble(tax.rate);
        const Decimal currVat = (currGross * taxRate / (Decimal(100) + taxRate)).Rounded(decimals);
        const Decimal currNet = currGross - currVat;
        const double net = currNet.ToDouble(), vat = currVat.ToDouble();
        const double homeNet = (currNet * rate).Rounded(homeDecimals).ToDouble();
        const double homeVat = (currVat * rate).Rounded(homeDecimals).ToDouble();
        insertInvoiceHead(
            d, QJsonObject{{QStringLiteral("inv_id"), newId},
                           {QStringLiteral("inv_type_id"), 13},
                           {QStringLiteral("prefix"), prefix},
                           {QStringLiteral("cus_id"), inv.value(QStringLiteral("cus_id"))},
                           {QStringLiteral("filing_prefix"), invoiceNumberText(prefix, year, serial)},
                           {QStringLiteral("create_date"), date},
                           {QStringLiteral("perform_date"), date},
                           {QStringLiteral("currency_id"), inv.value(QStringLiteral("currency_id"))},
                           {QStringLiteral("rate"), rate.ToDouble()},
                           {QStringLiteral("inv_year"), year},
                           {QStringLiteral("inv_serial"), serial},
                           {QStringLiteral("site_id"), inv.value(QStringLiteral("site_id"))},
                           {QStringLiteral("inv_value"), homeNet},
                           {QStringLiteral("tax_value"), homeVat},
                           {QStringLiteral("curr_netto"), net},
                           {QStringLiteral("curr_vat"), vat},
                           {QStringLiteral("to_pay"), gross},
                           {QStringLiteral("gross_value"), gross},
                           {QStringLiteral("inv_guid"), guid},
                           {QStringLiteral("usr_id"), call.userId},
                           {QStringLiteral("memo1"), text(call.value("pmanual_create")) == QLatin1String("y")
                                                         ? QJsonValue(QStringLiteral("Adós előleg"))
                                                         : QJsonValue(QString())},
                           {QStringLiteral("record_create_date"), ServerNowText()}});
        writeInvoiceLine(
            d, newId, {QStringLiteral("Adós előleg"), book, tax.taxId, net, vat, tax.rate, homeNet, homeVat});
        PlaceInvoiceOnTray(d, newId);
        return QJsonObject{{QStringLiteral("pnew_nv_id"), guid}};
    });
    // The fields of a written head that may still change; the deposit booking title goes
    // onto the first item. The head changes through the invoice's own routine.
    db.registerProcedure(QStringLiteral("UPDATE_INVOICE_HEAD"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        InvoiceHeadChange change;
        static const std::pair<const char *, const char *> kFields[] = {
            {"pPAYTYPE_ID", "paytype_id"},  {"pMEMO1", "memo1"},           {"pMEMO2", "memo2"},
            {"pdelegat", "delegat"},        {"porder_no", "order_no"},     {"pbank_id", "bank_id"},
            {"pPERFORM_DATE", "perform_date"}, {"pCREATE_DATE", "create_date"}, {"pVAT_DATE", "vat_date"},
            {"pDEADLINE_DATE", "deadline_date"}};
        for (const auto &[param, column] : kFields) {
            const QJsonValue v = call.value(param);
            change.columns.insert(QLatin1String(column), v.isUndefined() ? QJsonValue() : v);
        }
        change.firstLineBooking = call.value("pdeposit_book");
        changeInvoiceHead(d, call.userId, integer(call.value("pinv_id")), change);
        return QJsonObject();
    });
    // One credit line on the temporary voucher: the buyer's net invoiced in the period on
    // the prefixes, times the percentage, taken back at the VAT rate given.
    server.registerMethod(QStringLiteral("invoice_document.insert_inv_item_group_credit"), anyRightOf({"inv_edit"}), [&db](RpcContext &,
                                                                                              const QJsonArray &p) {
        const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
        const qint64 head = integer(doc.value(QStringLiteral("pheadid")));
        if (firstRow(db, QStringLiteral("select temp_id from move_temp_head where temp_id = :h"), {{"h", head}})
                .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20110: temporary voucher %1 does not exist").arg(head), -20110);
        const QStringList prefixes = ibQuotedList(text(doc.value(QStringLiteral("pprefix"))));
        double net = 0;
        for (const QString &prefix : prefixes)
            net += firstRow(db,
                            QStringLiteral("select nvl(sum(curr_netto), 0) n from invoice where cus_id = :c and "
                                           "prefix = :p and proforma is null and substr(perform_date, 1, 10) between "
                                           ":f and :t"),
                            {{"c", doc.value(QStringLiteral("pcus_id"))},
                             {"p", prefix},
                             {"f", text(doc.value(QStringLiteral("pdate_from"))).left(10)},
                             {"t", text(doc.value(QStringLiteral("pdate_to"))).left(10)}})
                       .value(QStringLiteral("n"))
                       .toDouble();
        const double credit = -qRound64(net * doc.value(QStringLiteral("pdiscount")).toDouble()) / 100.0;
        // Nothing invoiced on the prefixes in the period: no credit, and no empty line either.
        if (credit == 0)
            return QJsonValue(QJsonObject());
        const double rate = doc.value(QStringLiteral("pvat_percent")).toDouble();
        execute(db,
                QStringLiteral(
                    "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, arv_id, "
                    "description, quantity, q_multiplayer, price, curr_price, curr_netto, curr_vat, value, "
                    "tax_id, tax_rate, costcoverid) values (:nk, :h, 3, (select nvl(max(item_no), 0) + 1 "
                    "from move_temp_item where "
                    "temp_head_id = :h), :b, :d, 1, 1, :n, :n, :n, :v, :n, :tax, :rate, :cc)"),
                {{"nk", nextKey(db, "move_temp_item", "temp_id")},
                 {"h", head},
                 {"b", doc.value(QStringLiteral("pbook_id"))},
                 {"d", doc.value(QStringLiteral("pDESCRIPTION"))},
                 {"n", credit},
                 {"v", qRound64(credit * rate * 100) / 100.0},
                 {"tax", doc.value(QStringLiteral("pTAX_ID"))},
                 {"rate", rate * 100},
                 {"cc", doc.value(QStringLiteral("pcostcover"))}});
        return QJsonValue(QJsonObject());
    });
    // The head changes (and the invoice waits on the tray again) under the right of the
    // invoice search's change, which opens the head's window.
    requireRightsFor(db, {{"UPDATE_INVOICE_HEAD", {{QStringLiteral("inv_edit")}}}});
}

} // namespace

const AreaRegistration invoiceBatchArea("invoicebatch", &setupInvoiceBatch);

} // namespace qiro::server
