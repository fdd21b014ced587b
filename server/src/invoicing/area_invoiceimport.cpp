// The external invoice import: one invoice per call, made whole or refused with its
// reason in `result` (an unknown partner, a date or an amount that cannot be read, a
// number already imported on the prefix), so a refused row leaves nothing behind.

#include "accountingtray.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "invoicewriter.h"
#include "serverclock.h"
#include "servererror.h"

#include <QDate>
#include <QUuid>

#include <cmath>
#include <optional>

namespace qiro::server {

namespace {

// An amount as typed in a workbook: blanks and a decimal comma allowed; empty is 0.
std::optional<double> eiAmount(const QJsonValue &v)
{
    QString t = text(v).trimmed();
    t.remove(u' ');
    t.remove(QChar(0xA0));
    if (t.isEmpty())
        return 0.0;
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    // An infinity, a "nan" or an amount beyond what the books keep is no amount.
    return ok && std::isfinite(d) && std::abs(d) < MaxMoney ? std::optional<double>(d) : std::nullopt;
}

// A date as the client sends it ("yyyy-mm-dd" from a date cell) or as a text cell holds
// it: the Hungarian "2024.05.10" (also "2024.05.10." and "2024. 05. 10.") and slashes
// are read the same; anything else is no date.
QDate eiDate(const QString &value)
{
    QString t = value.trimmed();
    const QDate iso = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (iso.isValid())
        return iso;
    t.remove(u' ');
    if (t.endsWith(u'.'))
        t.chop(1);
    t.replace(u'/', u'.');
    const QStringList parts = t.split(u'.');
    if (parts.size() != 3 || parts.at(0).size() != 4)
        return {};
    bool okY = false, okM = false, okD = false;
    const QDate d(parts.at(0).toInt(&okY), parts.at(1).toInt(&okM), parts.at(2).toInt(&okD));
    return okY && okM && okD && parts.at(1).size() <= 2 && parts.at(2).size() <= 2 ? d : QDate();
}

QString eiResult(const QString &reason, const QString &value)
{
    return reason + QStringLiteral(": ") + value;
}

void setupInvoiceImport(AppServer &server)
{
    Database &db = server.database();
    // Its window is on the menu for the first support level and the online invoices' queriers.
    db.registerProcedure(QStringLiteral("IMPORT_EXTERNAL_INVOICE"), supportLevel1OrAnyRightOf({QStringLiteral("nav_online_inv_query")}), [](Database &d, const ProcedureCall &call) {
        requireSupportLevel1OrRight(d, call.userId, {QStringLiteral("nav_online_inv_query")});
        const auto refuse = [](const QString &why) { return QJsonObject{{QStringLiteral("result"), why}}; };
        const QString prefix = text(call.value("pprefix"));
        const QJsonObject pfx =
            firstRow(d,
                     QStringLiteral(
                         "select p.prefix_id, p.inv_type_id, p.in_out, p.site_id, t.in_out kind_in_out from "
                         "prefix p left join inv_type t on t.inv_type_id = p.inv_type_id where "
                         "p.prefix_value = :p and p.deleted is null"),
                     {{"p", prefix}});
        if (pfx.isEmpty())
            return refuse(eiResult(QStringLiteral("Ismeretlen prefix"), prefix));
        // The import writes the numbers other systems gave: under an incoming prefix of an
        // incoming kind, or an outgoing prefix of the kind the import window offers for
        // invoices issued in another program. The numbers of the system's own outgoing
        // invoices are their counters' alone.
        const qint64 direction = integer(pfx.value(QStringLiteral("in_out")));
        const bool importable = (direction == 1 && integer(pfx.value(QStringLiteral("kind_in_out"))) == 1) ||
                                (direction == 2 && integer(pfx.value(QStringLiteral("inv_type_id"))) == 7);
        if (!importable)
            return refuse(eiResult(QStringLiteral("Nem importált vagy bejövő számlák előtagja"), prefix));
        const QString number = text(call.value("pinvoice_number")).trimmed();
        if (number.isEmpty())
            return refuse(QStringLiteral("Hiányzó számlaszám"));
        QDate dates[3];
        const char *dateNames[] = {"pperform_date", "pcreate_date", "pdeadline_date"};
        for (int i = 0; i < 3; ++i) {
            const QString t = text(call.value(dateNames[i])).trimmed();
            dates[i] = eiDate(t);
            if (!dates[i].isValid())
                return refuse(eiResult(QStringLiteral("Hibás dátum"), t.isEmpty() ? QStringLiteral("(üres)") : t));
        }
        double amounts[3];
        const char *amountNames[] = {"pnetto_0", "pnetto", "pvat"};
        for (int i = 0; i < 3; ++i) {
            const std::optional<double> a = eiAmount(call.value(amountNames[i]));
            if (!a)
                return refuse(eiResult(QStringLiteral("Hibás összeg"), text(call.value(amountNames[i]))));
            amounts[i] = *a;
        }
        const QString partner = text(call.value("pcus_name")).trimmed();
        const QJsonObject cus = firstRow(d,
                                         QStringLiteral("select cus_id from customer where cus_name = :n and deleted "
                                                        "is null order by cus_id limit 1"),
                                         {{"n", partner}});
        if (cus.isEmpty())
            return refuse(eiResult(QStringLiteral("Ismeretlen partner"), partner));
        const bool incoming = direction == 1;
        // The invoice is booked on its performance day, which has to be open.
        refuseClosedInvoiceDays(d, incoming, QJsonValue(dates[0].toString(Qt::ISODate)),
                                QJsonValue(dates[0].toString(Qt::ISODate)));
        if (!firstRow(d,
                      QStringLiteral("select inv_id from invoice where prefix = :p and (filing_prefix = :n or "
                                     "sup_inv_number = :n)"),
                      {{"p", prefix}, {"n", number}})
                 .isEmpty())
            return refuse(eiResult(QStringLiteral("Már importált számla"), number));
        const double net = amounts[0] + amounts[1], vat = amounts[2];
        // Paid at once (deadline on the issue date) is a cash invoice, anything later a transfer.
        const QJsonValue paytype = dates[2] <= dates[1] ? call.value("pcash_type") : call.value("pbank_type");
        const qint64 id = nextKey(d, "invoice", "inv_id");
        const qint64 item = nextKey(d, "inv_item", "invitem_id");
        const auto day = [](const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd 00:00:00")); };
        d.exec(QStringLiteral("SAVEPOINT import_external_invoice"));
        try {
            insertInvoiceHead(
                d, QJsonObject{{QStringLiteral("inv_id"), id},
                               {QStringLiteral("inv_type_id"), pfx.value(QStringLiteral("inv_type_id"))},
                               {QStringLiteral("prefix"), prefix},
                               {QStringLiteral("cus_id"), cus.value(QStringLiteral("cus_id"))},
                               {QStringLiteral("filing_prefix"), number},
                               {QStringLiteral("sup_inv_number"), incoming ? QJsonValue(number) : QJsonValue()},
                               {QStringLiteral("create_date"), day(dates[1])},
                               {QStringLiteral("perform_date"), day(dates[0])},
                               {QStringLiteral("vat_date"), day(dates[0])},
                               {QStringLiteral("deadline_date"), day(dates[2])},
                               {QStringLiteral("currency_id"), 1},
                               {QStringLiteral("rate"), 1},
                               {QStringLiteral("site_id"), pfx.value(QStringLiteral("site_id"))},
                               {QStringLiteral("inv_value"), net},
                               {QStringLiteral("tax_value"), vat},
                               {QStringLiteral("curr_netto"), net},
                               {QStringLiteral("curr_vat"), vat},
                               {QStringLiteral("to_pay"), net + vat},
                               {QStringLiteral("gross_value"), net + vat},
                               {QStringLiteral("paytype_id"), paytype},
                               {QStringLiteral("book_id"), call.value("pbook_id")},
                               {QStringLiteral("external_invoice_indicator"), QStringLiteral("y")},
                               {QStringLiteral("inv_guid"), QUuid::createUuid().toString(QUuid::WithBraces).toUpper()},
                               {QStringLiteral("usr_id"), call.userId},
                               {QStringLiteral("record_create_date"), ServerNowText()},
                               {QStringLiteral("in_out"), incoming ? QStringLiteral("1") : QStringLiteral("2")}});
            insertInvoiceLine(
                d, QJsonObject{{QStringLiteral("invitem_id"), item},
                               {QStringLiteral("inv_id"), id},
                               {QStringLiteral("temptype_id"), 3},
                               {QStringLiteral("item_no"), 1},
                               {QStringLiteral("art_name"), call.value("pitemname")},
                               {QStringLiteral("book_id"), call.value("pbook_id")},
                               {QStringLiteral("memo"), text(call.value("pdeposit_invoice")).isEmpty()
                                                            ? QJsonValue()
                                                            : call.value("pdeposit_invoice")},
                               {QStringLiteral("quantity"), 1},
                               {QStringLiteral("price"), net},
                               {QStringLiteral("curr_price"), net},
                               {QStringLiteral("netto"), net},
                               {QStringLiteral("tax_value"), vat},
                               {QStringLiteral("curr_netto"), net},
                               {QStringLiteral("curr_vat"), vat}});
            PlaceInvoiceOnTray(d, id);
            d.exec(QStringLiteral("RELEASE import_external_invoice"));
        } catch (...) {
            d.exec(QStringLiteral("ROLLBACK TO import_external_invoice"));
            d.exec(QStringLiteral("RELEASE import_external_invoice"));
            throw;
        }
        return QJsonObject{{QStringLiteral("result"), QStringLiteral("OK ") + number}};
    });
}

} // namespace

const AreaRegistration invoiceImportArea("invoiceimport", &setupInvoiceImport);

} // namespace qiro::server
