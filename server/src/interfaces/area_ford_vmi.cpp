// The manufacturer's vehicle initiative payments: the fetch takes what the stand-in's
// manufacturer has ready (rows not yet fetched) into the stored payments, and the search
// lists the stored ones by invoice date, document, order number and VIN.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Marks the waiting payments as fetched and answers with their document ids, or with "NO DATA"
// when none wait. No row is inserted: the rows already stand in vmi_payment, and it is the flag
// set here that lets vmiSearch list them. A second call straight after the first therefore answers
// "NO DATA".
QJsonValue vmiFetch(Database &db)
{
    // The ids are gathered before the update, because once the flag is set the same condition
    // finds nothing. A null flag counts as not fetched, and a document standing on two rows is
    // named twice.
    QStringList documents;
    for (const QJsonObject &row :
         select(db, QStringLiteral("select document_id from vmi_payment where coalesce(fetched, 'N') <> 'Y' "
                                   "order by document_id")))
        documents << text(row.value(QStringLiteral("document_id")));
    if (documents.isEmpty())
        return QStringLiteral("NO DATA");
    // The condition has to stay the same as the select's, so that the rows marked are the ones
    // named in the answer.
    execute(db, QStringLiteral("update vmi_payment set fetched = 'Y' where coalesce(fetched, 'N') <> 'Y'"));
    return documents.join(QStringLiteral(", "));
}

// A date of the search as the client writes it ("yyyy.mm.dd") in the store's form.
QJsonValue vmiDay(const QJsonValue &v)
{
    const QString shown = text(v).trimmed();
    // An empty date turns into null, which the search's ":df is null" and ":dt is null" tests take
    // as no limit on that side.
    if (shown.isEmpty())
        return QJsonValue();
    const QDate d = QDate::fromString(shown, QStringLiteral("yyyy.MM.dd"));
    // A date that does not exist is refused rather than ignored: "2024.02.30" raises -20130, while
    // "2024.03.05" goes on as "2024-03-05".
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("ORA-20130: Hibás dátum: %1").arg(shown), -20130);
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QJsonValue vmiSearch(Database &db, const QJsonObject &doc)
{
    const auto bind = [](const char *name, const QJsonValue &value) {
        return QJsonObject{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("value"), value}};
    };
    // A filter of spaces only counts as not given, since the text is trimmed before it is tested.
    const auto textOrNull = [&doc](const char *member) {
        const QString t = text(memberOf(doc, QLatin1String(member))).trimmed();
        return t.isEmpty() ? QJsonValue() : QJsonValue(t);
    };
    // Each filter is passed as null when unused, so the statement stays the same for every
    // combination. date() cuts the time off invoice_date, which keeps the whole last day in the
    // range. Order number and VIN match in either case of letters, the document id only exactly. A
    // row without an invoice date drops out as soon as one of the date limits is given.
    QJsonObject result = db.executeQuery(
        QStringLiteral(
            "select vin \"VIN\", model_description \"ModelDescription\", registration_id \"RegistrationID\", "
            "vehicle_order_number \"VehicleOrderNumber\", document_id \"DocumentID\", invoice_date \"InvoiceDate\", "
            "credit_debit_indicator \"CreditDebitIndicator\", currency_id \"currencyID\", payment_category "
            "\"PaymentCategory\", payment_type \"PaymentType\", retail_type \"RetailType\", fleet_account_string "
            "\"FleetAccountString\", payment_amount \"PaymentAmount\", vat_amount \"VATAmount\", charge_amount "
            "\"ChargeAmount\", total_amount_of_this_program \"TotalAmountOfThisProgram\", payment_id \"PaymentID\", "
            "batch_number \"BatchNumber\", earning_dealer_code \"EarningDealerCode\", vehicle_registration_date "
            "\"VehicleRegistrationDate\", first_invoice_dealer \"FirstInvoiceDealer\", first_invoice_market "
            "\"FirstInvoiceMarket\", document_date_time \"DocumentDateTime\", contract_date \"ContractDate\", "
            "original_sold_date \"OriginalSoldDate\", vat_descriptor \"VATDescriptor\" from vmi_payment "
            "where fetched = 'Y' and (:df is null or date(invoice_date) >= :df) and (:dt is null or "
            "date(invoice_date) <= :dt) and (:doc is null or document_id = :doc) and (:ord is null or "
            "upper(vehicle_order_number) = upper(:ord)) and (:vin is null or upper(vin) = upper(:vin)) "
            "order by invoice_date, document_id"),
        QJsonArray{bind("df", vmiDay(memberOf(doc, QStringLiteral("date_from")))),
                   bind("dt", vmiDay(memberOf(doc, QStringLiteral("date_to")))), bind("doc", textOrNull("document_id")),
                   bind("ord", textOrNull("order_number")), bind("vin", textOrNull("vin"))});
    result.insert(QStringLiteral("rowcount"), result.value(QStringLiteral("rows")).toArray().size());
    return result;
}

void setupFordVmi(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("vmi.getvehicleinitiativepaymentinvoice"), declaredWrites(),
                          [&db](RpcContext &, const QJsonArray &) { return vmiFetch(db); });
    // A missing or non-object first parameter becomes an empty object here.
    server.registerMethod(QStringLiteral("vmi.load_saved_datas"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return vmiSearch(db, p.at(0).toObject()); });
    // The fetch keeps the maker's payment invoices: the data exchange's right, as its menu
    // row asks only the support level.
    requireRightsFor(db, {{"vmi.getvehicleinitiativepaymentinvoice", {{QStringLiteral("exporting")}}}});
}

} // namespace

const AreaRegistration fordVmiArea("ford_vmi", &setupFordVmi);

} // namespace qiro::server
