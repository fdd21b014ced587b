// The Ford ESBOL stand-in: the registration service of service and warranty contracts.
// It answers only where installed_interface lists "esbol"; a contract is found by the
// repair order, the new-vehicle or the used-vehicle card it belongs to, and registered
// once. Missing mandatory data are refused the way the manufacturer's service does: a
// failure "Missing mandatory field(s)" with one numbered line per field.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Serves two RPC methods over ford_esbol_contract: one reads a contract as a nested report object,
// the other checks it and marks it registered. Both begin with the test that the interface is
// installed. The report finds its contract through a card key, the registration through
// contract_id. The shared state is status_code: a successful registration sets it to SUCCESS, and
// the next attempt on the same contract is turned away because of it. Some refusals are thrown as
// RpcError, others are returned as an object with errorcode ERROR, so a caller has to handle both.
void esInstalled(Database &db)
{
    // The selected constant is never read; only the presence of a row counts.
    if (select(db, QStringLiteral("select 1 x from installed_interface where name = 'esbol'")).isEmpty())
        throw RpcError(QStringLiteral("UnknownInterface: esbol is not installed"));
}

// Exactly one key is tried, in the order work order, new vehicle, used vehicle. With workOrder 5
// and newVehicle "A1" only wkf_id = 5 is queried, and a miss there does not fall through to the
// vehicle.
QJsonObject esContract(Database &db, qint64 workOrder, const QString &newVehicle, const QString &usedVehicle)
{
    // Stays empty when no key was given at all, so that case ends in the same error as a lookup
    // without a hit.
    QJsonObject row;
    if (workOrder > 0)
        row = firstRow(db, QStringLiteral("select * from ford_esbol_contract where wkf_id = :k"), {{"k", workOrder}});
    else if (!newVehicle.isEmpty())
        row = firstRow(db, QStringLiteral("select * from ford_esbol_contract where ncar_basic_data_id = :k"),
                       {{"k", newVehicle}});
    else if (!usedVehicle.isEmpty())
        row = firstRow(db, QStringLiteral("select * from ford_esbol_contract where ucar_basic_data_id = :k"),
                       {{"k", usedVehicle}});
    // Callers may rely on a non-empty row, because a miss leaves by exception.
    if (row.isEmpty())
        throw RpcError(QStringLiteral("DataError: a kartonhoz nem tartozik regisztrálható szerződés"));
    return row;
}

// The worker's code for the brand FORD, with the brand compared regardless of case. An empty
// result means that the worker has none, which the registration reports as missing field 1.
QString esCode(Database &db, qint64 worker)
{
    return text(firstRow(db,
                         QStringLiteral("select code from ows_worker_code where worker_id = :u and upper(brand) = "
                                        "'FORD'"),
                         {{"u", worker}})
                    .value(QStringLiteral("code")));
}

// Reads the keys from positions 1 to 3 of the parameters: work order, new vehicle, used vehicle.
// Position 0 is not used. The vehicle keys are trimmed first, so a key of blanks counts as not
// given and the next one gets its turn.
QJsonValue esReportData(Database &db, RpcContext &, const QJsonArray &p)
{
    esInstalled(db);
    const QJsonObject c = esContract(db, integer(p.at(1)), text(p.at(2)).trimmed(), text(p.at(3)).trimmed());
    // Turns a null column into an empty string, so the report's text fields carry "" rather than
    // null. A column name the row does not have gives an undefined value instead, and Qt leaves
    // such a key out of the object; the names here must therefore match the table.
    const auto v = [&c](const char *column) { return c.value(QLatin1String(column)).isNull() ? QJsonValue(QString())
                                                                                            : c.value(QLatin1String(column)); };
    // The worker stored on the contract, not the user who asks. The name, the number and the code
    // at the end of the report all come from it.
    const qint64 worker = integer(c.value(QStringLiteral("cds_user")));
    const QString workerName =
        text(firstRow(db, QStringLiteral("select displayname from users where user_id = :u"), {{"u", worker}})
                 .value(QStringLiteral("displayname")));
    // The nesting and the key names are the reply's format. Engine dimension, start distance and
    // the two ids go through integer() and arrive as numbers, while the other contract columns go
    // through v. The worker's code is looked up only for a positive worker id; otherwise it is an
    // empty string.
    return QJsonObject{
        {QStringLiteral("VEHICLE"),
         QJsonObject{{QStringLiteral("MODEL_TYPE"), v("model_type")},
                     {QStringLiteral("MODEL_DESC"), v("model_desc")},
                     {QStringLiteral("VEHICLE_ID"), v("vin")},
                     {QStringLiteral("MODEL_YEAR"), v("model_year")},
                     {QStringLiteral("REG_ID"), v("reg_id")},
                     {QStringLiteral("ENGINE"), QJsonObject{{QStringLiteral("DIMENSION"), integer(c.value(QStringLiteral("engine_dimension")))},
                                                            {QStringLiteral("DESCRIPTION"), v("engine_description")}}},
                     {QStringLiteral("USAGE_INDICATOR"), v("usage_indicator")}}},
        {QStringLiteral("CUSTOMER"),
         QJsonObject{{QStringLiteral("RELATIONSHIP_TYPE_CODE"), v("relationship_type_code")},
                     {QStringLiteral("COMPANY_NAME"), v("company_name")},
                     {QStringLiteral("SALUTATION"), v("salutation")},
                     {QStringLiteral("FAMILY_NAME"), v("family_name")},
                     {QStringLiteral("GIVEN_NAME"), v("given_name")},
                     {QStringLiteral("ADDRESS"), QJsonObject{{QStringLiteral("COUNTRY"), v("country")},
                                                             {QStringLiteral("LINE_1"), v("line_1")},
                                                             {QStringLiteral("LINE_2"), v("line_2")},
                                                             {QStringLiteral("POSTCODE"), v("postcode")},
                                                             {QStringLiteral("CITY"), v("city")}}},
                     {QStringLiteral("URI_COMM"), QJsonObject{{QStringLiteral("ID"), v("email")},
                                                              {QStringLiteral("COMPLETE_NUMBER"), v("complete_number")},
                                                              {QStringLiteral("LOCAL_NUMBER"), v("local_number")}}},
                     {QStringLiteral("PRIVACY"), QJsonObject{{QStringLiteral("INDICATOR"), v("privacy_indicator")}}}}},
        {QStringLiteral("CONTRACT"),
         QJsonObject{{QStringLiteral("ORIGINAL_IN_SERVICE_DATE"), v("original_in_service_date")},
                     {QStringLiteral("START_DISTANCE_MEASURE"), integer(c.value(QStringLiteral("start_distance")))},
                     {QStringLiteral("REGISTRATION_DATE"), v("registration_date")},
                     {QStringLiteral("START_DATE"), v("start_date")},
                     {QStringLiteral("NOTE"), v("note")},
                     {QStringLiteral("SALES_PERSON"), v("sales_person")},
                     {QStringLiteral("STATUS"), QJsonObject{{QStringLiteral("CODE"), v("status_code")},
                                                            {QStringLiteral("TEXT"), v("status_text")}}},
                     {QStringLiteral("TYPE"), v("contract_type")},
                     {QStringLiteral("ID"), v("contract_id")},
                     {QStringLiteral("CUS_ID"), integer(c.value(QStringLiteral("cus_id")))},
                     {QStringLiteral("VEHICLE_ID"), integer(c.value(QStringLiteral("vehicle_id")))}}},
        {QStringLiteral("CDS_USER_NAME"), workerName},
        {QStringLiteral("CDS_USER"), worker},
        {QStringLiteral("CDS_CODE"), worker > 0 ? esCode(db, worker) : QString()},
    };
}

// "yyyy.mm.dd" as the client sends it, stored as an ISO day; empty for none.
QString esDay(const QJsonValue &sent)
{
    // "2024.03.05" becomes "2024-03-05". Another separator, as in "2024-03-05", or an impossible
    // day such as "2024.02.30" gives an invalid date and so the empty string.
    const QDate day = QDate::fromString(text(sent).trimmed(), QStringLiteral("yyyy.MM.dd"));
    return day.isValid() ? day.toString(Qt::ISODate) : QString();
}

// Runs its checks in a fixed order and writes only after the last one has passed, so a refused
// call leaves the contract as it was. Of the parameters it reads position 0 (contract), 8 (start
// date), 9 (start distance), 12 (note) and 18 (worker).
QJsonValue esCreateReportRecord(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    esInstalled(db);
    // The exact count guarantees that the positions read below, up to 18, exist.
    if (p.size() != 19)
        throw RpcError(QStringLiteral("DataError: esbol.createreportrecord expects 19 parameters"));
    // The contract is addressed by its own id here, not by a card key as in the report.
    const QJsonObject c = firstRow(db, QStringLiteral("select * from ford_esbol_contract where contract_id = :c"),
                                   {{"c", text(p.at(0))}});
    if (c.isEmpty())
        throw RpcError(QStringLiteral("DataError: unknown contract %1").arg(text(p.at(0))));
    // Tested before the mandatory fields, so a second attempt gets this answer even if data have
    // gone missing since. It is a returned result, not an exception, and the stored registration
    // is not overwritten.
    if (text(c.value(QStringLiteral("status_code"))).toUpper() == u"SUCCESS")
        return QJsonObject{{QStringLiteral("errorcode"), QStringLiteral("ERROR")},
                           {QStringLiteral("errors"), QJsonArray{QJsonObject{
                                {QStringLiteral("lang_code"), 0},
                                {QStringLiteral("string"), QStringLiteral("A szerződés már regisztrálva van.")}}}}};
    // The worker comes from the call; the cds_user already on the contract plays no part in the
    // check and is replaced by the update.
    const qint64 worker = integer(p.at(18));
    // A column holding only blanks counts as missing.
    const auto has = [&c](const char *column) { return !text(c.value(QLatin1String(column))).trimmed().isEmpty(); };
    // Collects the numbers of all missing fields, so that one refusal names them together. The
    // checks append in ascending order, which is also the order of the message.
    QList<int> missing;
    if (worker <= 0 || esCode(db, worker).isEmpty())
        missing << 1;
    // The relationship code selects the set of mandatory fields: "I" needs the person's fields 4
    // to 9, "NA" needs neither set, and any other value, an empty one included, needs the
    // company's fields 10 to 14. A contract with "I" that lacks given_name and city adds 4 and 7.
    if (text(c.value(QStringLiteral("relationship_type_code"))) == u"I") {
        const std::pair<const char *, int> person[] = {{"given_name", 4}, {"family_name", 5}, {"line_1", 6},
                                                       {"city", 7},       {"country", 8},     {"postcode", 9}};
        for (const auto &[column, number] : person)
            if (!has(column))
                missing << number;
    } else if (text(c.value(QStringLiteral("relationship_type_code"))) != u"NA") {
        // The address columns are the same as for a person but carry other numbers: a missing city
        // is 12 here and 7 there.
        const std::pair<const char *, int> company[] = {{"company_name", 10}, {"line_1", 11}, {"city", 12},
                                                        {"country", 13},      {"postcode", 14}};
        for (const auto &[column, number] : company)
            if (!has(column))
                missing << number;
    }
    // Required whatever the relationship code is, "NA" included.
    if (!has("vin"))
        missing << 17;
    // With 1 and 17 missing the text is "Missing mandatory field(s)", then the line "Field # '1',"
    // and the line "Field # '17',". The last line keeps its comma too.
    if (!missing.isEmpty()) {
        QString message = QStringLiteral("Missing mandatory field(s)");
        for (int number : missing)
            message += QStringLiteral("\nField # '%1',").arg(number);
        throw RpcError(message);
    }
    // Judged after the contract's own data, and answered with a returned error rather than an
    // exception. An unreadable date is treated like an absent one.
    const QString start = esDay(p.at(8));
    if (start.isEmpty())
        return QJsonObject{{QStringLiteral("errorcode"), QStringLiteral("ERROR")},
                           {QStringLiteral("errors"), QJsonArray{QJsonObject{
                                {QStringLiteral("lang_code"), 0},
                                {QStringLiteral("string"), QStringLiteral("A garancia kezdetének dátuma hiányzik.")}}}}};
    // Data and status change in one statement, so a contract never shows SUCCESS without its start
    // date. The note is cut to 80 characters. Two people are recorded: the worker from the call in
    // cds_user and the session's user in registered_by.
    execute(db,
            QStringLiteral("update ford_esbol_contract set start_date = :s, start_distance = :d, note = :n, "
                           "cds_user = :w, status_code = 'SUCCESS', status_text = :t, registered_by = :u, "
                           "registered_at = :at where contract_id = :c"),
            {{"s", start},
             {"d", integer(p.at(9))},
             {"n", text(p.at(12)).left(80)},
             {"w", worker},
             {"t", QStringLiteral("Regisztrálva: %1").arg(ServerToday().toString(Qt::ISODate))},
             {"u", ctx.session.userId},
             {"at", ServerNowText()},
             {"c", text(p.at(0))}});
    // The same two keys as the returned refusals, with an empty list, so the caller can read
    // errorcode and errors in either case.
    return QJsonObject{{QStringLiteral("errorcode"), QStringLiteral("SUCCESS")}, {QStringLiteral("errors"), QJsonArray()}};
}

void setupFordEsbol(AppServer &server)
{
    // The registered handlers keep a reference to this database, so it has to outlive them.
    Database &db = server.database();
    // Adapts a plain function that takes the database to the handler form the server calls. The
    // inner lambda copies the function pointer, since fn itself ends with this call.
    const auto method = [&server, &db](const char *name, CallDoor door,
                                       QJsonValue (*fn)(Database &, RpcContext &, const QJsonArray &)) {
        server.registerMethod(QLatin1String(name), door, [&db, fn](RpcContext &ctx, const QJsonArray &p) { return fn(db, ctx, p); });
    };
    method("esbol.get_report_data", anyUser(AnyUser::Lookup, "the registration data of a vehicle's contract"), &esReportData);
    // The registration is sent from the used-car card and from the work order.
    method("esbol.createreportrecord", anyRightOf({"ucar_func_edit", "workform_edit"}), &esCreateReportRecord);
}

} // namespace

// The setup function is local to this file, so this object is what makes it reachable; without it
// neither method would be registered.
const AreaRegistration fordEsbolArea("interfaces.ford_esbol", &setupFordEsbol);

} // namespace qiro::server
