// The manufacturers' billing data (their electronic delivery notes): one procedure per
// make takes one item as the client read it from the make's file and keeps it in
// billing_data. An item already kept (same make, invoice, part number, order reference
// and line reference, not deleted) is refused with -20001, so a file read twice adds
// nothing. Makes that share one procedure (Peugeot and Citroen, Mercedes-Benz and Smart)
// keep their rows without a brand; single-make procedures store their brand.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

[[noreturn]] void bdRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// A number as the files write it (decimal point or comma, blanks between thousands);
// null when empty.
QJsonValue bdNumber(const ProcedureCall &call, const char *name, const QString &item)
{
    const QJsonValue v = call.value(name);
    if (v.isDouble())
        return v;
    QString t = text(v).trimmed();
    t.remove(u' ').remove(QChar(0xA0)).replace(u',', u'.');
    if (t.isEmpty())
        return QJsonValue();
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        bdRefuse(-20004, QStringLiteral("Hibás szám (%1): %2 %3").arg(QLatin1String(name), text(v), item));
    return d;
}

QJsonValue bdText(const ProcedureCall &call, const char *name)
{
    const QString t = text(call.value(name)).trimmed();
    return t.isEmpty() ? QJsonValue() : QJsonValue(t);
}

struct BdMake
{
    const char *procedure;
    const char *make;
    const char *brand; // the one brand of a single-make procedure, else null
    const char *unitPrice; // the parameter of the unit net price
    const char *sellPrice;
};

QJsonObject bdItem(Database &db, const ProcedureCall &call, const BdMake &make)
{
    const QString invoice = text(call.value("pINVOICE_NUMBER")).trimmed();
    const QString part = text(call.value("pFINISCODE")).trimmed();
    if (invoice.isEmpty())
        bdRefuse(-20003, QStringLiteral("Hiányzó számlaszám!"));
    if (part.isEmpty())
        bdRefuse(-20003, QStringLiteral("Hiányzó cikkszám! (%1)").arg(invoice));
    const QString item = invoice + u' ' + part;
    const QJsonValue quantity = bdNumber(call, "pINVOICED_QUANTITY", item);
    const QJsonValue sell = make.sellPrice ? bdNumber(call, make.sellPrice, item) : QJsonValue();
    QJsonValue unit = make.unitPrice ? bdNumber(call, make.unitPrice, item) : QJsonValue();
    if (unit.isNull() && call.find(QStringLiteral("pNET_PRICE")))
        unit = bdNumber(call, "pNET_PRICE", item);
    const QJsonValue net = call.find(QStringLiteral("p_NET_value")) ? bdNumber(call, "p_NET_value", item) : QJsonValue();
    const QJsonValue margin = call.find(QStringLiteral("pmargin")) ? bdNumber(call, "pmargin", item) : QJsonValue();
    const QJsonValue orderRef = bdText(call, "pORDER_REFERENCE_NUM");
    const QJsonValue lineRef = bdText(call, "pline_reference");
    if (!firstRow(db,
                  QStringLiteral("select billing_data_id from billing_data where make = :m and invoice_number = :i "
                                 "and art_number = :a and nvl(order_reference, ' ') = nvl(:o, ' ') and "
                                 "nvl(line_reference, ' ') = nvl(:l, ' ') and deleted is null"),
                  {{"m", QString::fromLatin1(make.make)}, {"i", invoice}, {"a", part}, {"o", orderRef}, {"l", lineRef}})
             .isEmpty())
        bdRefuse(-20001, QStringLiteral("Már felírt tétel! (%1)").arg(item));
    QJsonValue brand;
    if (make.brand)
        brand = keyOrNull(firstRow(db, QStringLiteral("select brand_id from ncar_brand where upper(brand) = :b"),
                                   {{"b", QString::fromLatin1(make.brand)}})
                              .value(QStringLiteral("brand_id")));
    QString status = text(call.value("pSTATUS")).trimmed().toUpper();
    execute(db,
            QStringLiteral("insert into billing_data (billing_data_id, make, brand_id, site_id, invoice_number, "
                           "shipment_note_num, order_reference, art_number, art_name, quantity, price, sell_price, "
                           "net_value, margin, invoice_date, dealer_code, line_reference, replacement_finis, "
                           "delivery_status, import_date) values (:id, :m, :b, :s, :i, :sn, :o, :a, :n, :q, :p, :sp, "
                           ":nv, :mg, :d, :dc, :l, :r, :st, :now)"),
            {{"id", nextKey(db, "billing_data", "billing_data_id")},
             {"m", QString::fromLatin1(make.make)},
             {"b", brand},
             {"s", keyOrNull(call.value("psite"))},
             {"i", invoice},
             {"sn", bdText(call, "pSHIPMENT_NOTE_NUM")},
             {"o", orderRef},
             {"a", part},
             {"n", bdText(call, "partname")},
             {"q", quantity},
             {"p", unit},
             {"sp", sell},
             {"nv", net},
             {"mg", margin},
             {"d", bdText(call, "pINVOICE_DATE")},
             {"dc", bdText(call, "pdealer_code")},
             {"l", lineRef},
             {"r", bdText(call, "preplacement_finis").isNull() ? bdText(call, "pREPLACEMENT_FINIS")
                                                              : bdText(call, "preplacement_finis")},
             {"st", status.isEmpty() ? QJsonValue() : QJsonValue(status)},
             {"now", ServerNow().toString(Qt::ISODate)}});
    return {};
}

void setupBillingImport(AppServer &server)
{
    Database &db = server.database();
    static const BdMake makes[] = {
        {"import_peugeot_billing_data", "PEUGEOT_CITROEN", nullptr, nullptr, "psellprice"},
        {"import_mrcedes_billing_data_f", "MERCEDES_SMART", nullptr, "pUNIT_NET_PRICE", "psellprice"},
        {"import_suzuki_billing_data", "SUZUKI", "SUZUKI", "pUNIT_NET_PRICE", "psell_price"},
        // Hyundai sends its net price as pNET_PRICE and no site; Ford's Dealis rows
        // pUNIT_NET_PRICE and the site.
        {"IMPORT_DEALIS_BILLING_DATA", "DEALIS", nullptr, "pUNIT_NET_PRICE", nullptr},
    };
    // The makes' delivery-note imports are on the menu for the first support level and the
    // importing rights.
    const QStringList importers{QStringLiteral("edifact_importing"), QStringLiteral("biling_data_import")};
    for (const BdMake &make : makes)
        db.registerProcedure(QString::fromLatin1(make.procedure), supportLevel1OrAnyRightOf(importers),
                             [&make, importers](Database &d, const ProcedureCall &call) {
                                 requireSupportLevel1OrRight(d, call.userId, importers);
                                 return bdItem(d, call, make);
                             });
}

} // namespace

const AreaRegistration billingImportArea("parts.billing_import", &setupBillingImport);

} // namespace qiro::server
