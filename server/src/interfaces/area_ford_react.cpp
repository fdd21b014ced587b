// The REACT sales-report export on the reference server: the site's FORD dealer codes,
// the period a run proposes, the header and vehicle data of a reported invoice or
// internal voucher, the labour-operation and menu-code functions of the line queries,
// and the log of the export runs. Amounts are the documents' own; the header totals are
// the sums of the lines the export reports, so that a run over the seed writes no
// errors log.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Supplies a sales-report export with document headers, vehicle data and dealer codes as objects
// keyed by output name, and with the SQL functions its queries use. The header and vehicle
// procedures both resolve their document through documentOf and fill a result that emptyOutputs
// has preset to null, so an output without a value is normally present as null. The export log
// links one run to the next: writeExportLog opens and closes an entry, and intervalBegin derives
// the next period from the closed ones.
const char *const CustomerWords[] = {
    "ProfessionalTitle", "AddressCityRegion", "AddressCounty",     "HouseBuildingName", "HouseLocationName",
    "Surname",           "Forenames",         "Title",             "CompanyName1",      "CompanyName2",
    "AddressStreetNo",   "AddressCity",       "AddressPostcode",   "AddressCountry",    "MarketAreaCode",
    "PDPEnableDataTrans", "TelephoneNumbers", "EmailAddresses",    "ContactByPhoneInd", "ContactByMailInd",
    "ContactByEmailInd", "ContactByFaxInd",   "HomePhone",         "WorkPhone",         "Fax",
    "Mobile1",           "Mobile2",           "Email1",            "Email2"};

// The keys must match the names getReactSR passes to set: a misspelt one would add a new key and
// leave the intended one null. InvoiceNumberCredited, PaymentChargeType, SendingDealerCode and
// SellingDealerCode are not filled there and stay null.
const char *const HeaderNames[] = {"InvoiceCreditNoteIndicator", "InvoiceType", "InvoiceNumber", "InvoiceDate",
                                   "LanguageCode", "CustomerClassCode", "CustomerAccountNumber",
                                   "InvoiceToCustomerAccountNumber", "DataSource", "InvoiceNumberCredited",
                                   "JobNumber", "FranchiseCode", "CompanyVATNumber", "PaymentChargeType",
                                   "SendingDealerCode", "SellingDealerCode", "SalesPerson", "Currency", "DepotCode",
                                   "InvoiceTotal", "SubTotalLabour", "SubTotalParts", "SubTotalOther",
                                   "SubTotalVehicleSales", "SubTotalVehicleTradeAdjAmount",
                                   "SubTotalVehicleTradeTotAmount"};

// getReactSRVehicleData fills six of these: the two make codes, the identification number, the
// registration, the model description and the colour. The others are returned as null.
const char *const VehicleNames[] = {
    "VehicleSupplierModelCode", "VehicleSupplierMakeCode", "VehicleBuyerModelCode", "VehicleBuyerMakeCode",
    "VehicleEngineNumber", "VehicleEngineSize", "FuelIndicator", "CatalystIndicator", "TransmissionType",
    "VehicleColour", "VehicleModelDescription", "VehicleOdometerReadingQualifi", "VehicleOdometerReading",
    "VehicleLastSaleDate", "VehicleBuildDate", "VehicleIdentificationNumber", "VehicleRegistrationInformation",
    "VehicleRegistrationDate", "VehicleDateLastRegistered", "VehicleMOTDate1", "VehicleMOTDate2"};

// Builds the result with a null for each name and for each pair of prefix and customer word:
// "CusDriver" and "Surname" give "CusDriverSurname". Two prefixes with the 29 words add 58 keys to
// the plain names.
QJsonObject emptyOutputs(std::initializer_list<const char *> prefixes, const char *const *names, size_t count)
{
    QJsonObject o;
    // A default QJsonValue is null, which keeps the key in the object; an undefined value would
    // remove it.
    for (size_t i = 0; i < count; ++i)
        o.insert(QString::fromLatin1(names[i]), QJsonValue());
    for (const char *prefix : prefixes)
        for (const char *word : CustomerWords)
            o.insert(QLatin1String(prefix) + QLatin1String(word), QJsonValue());
    return o;
}

// The document the call names: an invoice, else an internal voucher; with its customer.
struct Document
{
    // Decides which item table itemSum reads and whether the header reports type S or I.
    bool invoice = false;
    QJsonObject head, customer;
};

// Both queries rename their columns to the same set (id, number, doc_date, usr_id and so on), so
// the callers need not know which kind of document they hold.
Document documentOf(Database &db, const ProcedureCall &call)
{
    Document d;
    // A positive invoice id wins, and the voucher id is then ignored.
    const qint64 invoiceId = integer(call.value("pinv_id")), voucherId = integer(call.value("pvou_id"));
    if (invoiceId > 0) {
        d.invoice = true;
        d.head = firstRow(db,
                          QStringLiteral("select inv_id id, inv_type_id, filing_prefix number, create_date doc_date, "
                                         "cus_id, car_id, wkf_id, usr_id from invoice where inv_id = :i"),
                          {{"i", invoiceId}});
    } else if (voucherId > 0) {
        // Prefix B, year 2024 and serial 57 give the number "B-2024/000057". The constant 0 as
        // inv_type_id keeps a voucher from being taken for type 2, the credit note.
        d.head = firstRow(db,
                          QStringLiteral("select voucher_id id, 0 inv_type_id, voucher_prefix || '-' || voucher_year || "
                                         "'/' || substr('000000' || voucher_serial, -6) number, voucher_date doc_date, "
                                         "cus_id, car_id, wkf_id, user_id usr_id from internal_voucher_head "
                                         "where voucher_id = :v"),
                          {{"v", voucherId}});
    }
    // Catches an unknown id as well as a call with neither id positive, so the head is filled in
    // each document returned.
    if (d.head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20950: PKG_FORD_REACT: nincs ilyen bizonylat (%1, %2)")
                                .arg(invoiceId)
                                .arg(voucherId),
                            -20950);
    // Unlike the head, a customer that is not found raises nothing here; the document is returned
    // with an empty customer.
    d.customer = firstRow(db,
                          QStringLiteral("select cus_id, cus_name, cus_firm_flg, cus_postcode, cus_city, cus_address, "
                                         "surname, forename, cus_cessnum from customer where cus_id = :c"),
                          {{"c", d.head.value(QStringLiteral("cus_id"))}});
    return d;
}

// The line sums as the export's line queries take the items.
double itemSum(Database &db, const Document &d, const char *invoiceCondition, const char *voucherCondition)
{
    // The conditions are joined into the SQL text, so they must stay constants from this file; the
    // id is bound. Each kind of document has its own amount column, netto or value, and needs its
    // own condition because the item columns differ too. A document without matching lines sums to
    // 0.
    const QString sql = d.invoice ? QStringLiteral("select nvl(sum(netto), 0) s from inv_item where inv_id = :id and ") +
                                        QLatin1String(invoiceCondition)
                                  : QStringLiteral("select nvl(sum(value), 0) s from internal_voucher_item "
                                                   "where voucher_id = :id and ") +
                                        QLatin1String(voucherCondition);
    return decimalNumber(firstRow(db, sql, {{"id", d.head.value(QStringLiteral("id"))}}).value(QStringLiteral("s")));
}

// Fills the header of one document. Only the CusDriver group of customer fields gets values, while
// the CusInvoiceTo group stays null. The sales person is the document's user, or the caller when
// the document has none.
QJsonObject getReactSR(Database &db, const ProcedureCall &call)
{
    const Document d = documentOf(db, call);
    QJsonObject o = emptyOutputs({"CusDriver", "CusInvoiceTo"}, HeaderNames, std::size(HeaderNames));
    const auto set = [&o](const char *name, const QJsonValue &value) { o.insert(QLatin1String(name), value); };
    // Type 2 is reported as 381, and any other type as 380, which includes the 0 that vouchers
    // carry.
    const qint64 type = integer(d.head.value(QStringLiteral("inv_type_id")));
    set("InvoiceCreditNoteIndicator", type == 2 ? QStringLiteral("381") : QStringLiteral("380"));
    set("InvoiceType", d.invoice ? QStringLiteral("S") : QStringLiteral("I"));
    set("InvoiceNumber", d.head.value(QStringLiteral("number")));
    set("InvoiceDate", d.head.value(QStringLiteral("doc_date")));
    set("LanguageCode", QStringLiteral("HU"));
    // A firm gets class 02 and its cus_cessnum as VAT number; anyone else gets 01 and a null.
    const bool firm = text(d.customer.value(QStringLiteral("cus_firm_flg"))) == QLatin1String("Y");
    set("CustomerClassCode", firm ? QStringLiteral("02") : QStringLiteral("01"));
    // The same customer number serves as the account and as the invoice-to account.
    const QString account = text(d.customer.value(QStringLiteral("cus_id")));
    set("CustomerAccountNumber", account);
    set("InvoiceToCustomerAccountNumber", account);
    set("DataSource", QStringLiteral("D"));
    // JobNumber keeps its preset null when the document has no work order.
    if (isSet(d.head.value(QStringLiteral("wkf_id"))))
        set("JobNumber", text(d.head.value(QStringLiteral("wkf_id"))));
    set("FranchiseCode", QStringLiteral("FO"));
    set("CompanyVATNumber", firm ? d.customer.value(QStringLiteral("cus_cessnum")) : QJsonValue());
    set("SalesPerson", displayNameOf(db, integer(d.head.value(QStringLiteral("usr_id"))) > 0
                                             ? integer(d.head.value(QStringLiteral("usr_id")))
                                             : call.userId));
    set("Currency", QStringLiteral("HUF"));
    set("DepotCode", QStringLiteral("001"));
    // The separate name columns are used only for a private customer whose surname is filled.
    QString surname = text(d.customer.value(QStringLiteral("surname")));
    QString forenames = text(d.customer.value(QStringLiteral("forename")));
    // For a firm, or without a surname, the whole cus_name moves into the surname field. The
    // forenames are cleared with it, as they could otherwise repeat part of that name.
    if (firm || surname.isEmpty()) {
        surname = text(d.customer.value(QStringLiteral("cus_name")));
        forenames.clear();
    }
    set("CusDriverSurname", surname);
    set("CusDriverForenames", forenames.isEmpty() ? QJsonValue() : QJsonValue(forenames));
    set("CusDriverAddressStreetNo", d.customer.value(QStringLiteral("cus_address")));
    set("CusDriverAddressCity", d.customer.value(QStringLiteral("cus_city")));
    set("CusDriverAddressPostcode", d.customer.value(QStringLiteral("cus_postcode")));
    set("CusDriverAddressCountry", QStringLiteral("HU"));
    set("CusDriverContactByPhoneInd", QStringLiteral("N"));
    set("CusDriverContactByMailInd", QStringLiteral("N"));
    set("CusDriverContactByEmailInd", QStringLiteral("N"));
    set("CusDriverContactByFaxInd", QStringLiteral("N"));
    // The four sums do not overlap. A line of type 7 without an article counts as labour when
    // booked (witemtype on a voucher) is 2, and falls under other when it is 1 or null. Any change
    // to one condition has to be weighed against the remaining three, because InvoiceTotal adds
    // them up and a line matched twice would be counted twice.
    const double labour = itemSum(db, d, "art_id is null and temptype_id = 7 and booked = 2",
                                  "art_id is null and temptype_id = 7 and witemtype = 2");
    // Type 1 lines appear here only, since the next sum excludes that type.
    const double parts = itemSum(db, d, "art_id is not null and temptype_id = 1",
                                 "art_id is not null and temptype_id = 1");
    // The nvl matters: comparing a null with 2 yields null in SQL, and such a line would drop out
    // of the sum. Replaced by -1 it passes the test and is counted. Types 8 and 20 are left out
    // here and are in none of the other sums, so they do not enter the total either.
    const double other = itemSum(db, d, "temptype_id not in (8, 20, 1, 9, 10) and nvl(booked, -1) <> 2",
                                 "temptype_id not in (8, 20, 1, 9, 10) and nvl(witemtype, -1) <> 2");
    // Only invoices are asked for vehicle lines; a voucher gets 0 without a query.
    const double vehicles = d.invoice ? itemSum(db, d, "temptype_id in (9, 10)", "1 = 0") : 0;
    set("SubTotalLabour", labour);
    set("SubTotalParts", parts);
    set("SubTotalOther", other);
    set("SubTotalVehicleSales", vehicles);
    set("InvoiceTotal", labour + parts + other + vehicles);
    set("SubTotalVehicleTradeAdjAmount", 0);
    set("SubTotalVehicleTradeTotAmount", 0);
    return o;
}

// Uses the same document lookup as the header, so an unknown id raises the same error here, while
// a document without a vehicle is a normal result.
QJsonObject getReactSRVehicleData(Database &db, const ProcedureCall &call)
{
    const Document d = documentOf(db, call);
    QJsonObject o = emptyOutputs({}, VehicleNames, std::size(VehicleNames));
    // These two keys and "result" are not in VehicleNames; they are added here, whether or not
    // there is a vehicle.
    o.insert(QStringLiteral("InvoiceDate"), d.head.value(QStringLiteral("doc_date")));
    o.insert(QStringLiteral("InvoiceNumber"), d.head.value(QStringLiteral("number")));
    // A null car_id equals no row in SQL, so it ends like an id that is not in the table.
    const QJsonObject car = firstRow(db, QStringLiteral("select car_id, lic_plate_num, vin_number, modell, colour from car where car_id = :c"),
                                     {{"c", d.head.value(QStringLiteral("car_id"))}});
    // "result" stays null for a document without a vehicle: the export writes none.
    o.insert(QStringLiteral("result"), car.isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("y")));
    // The vehicle fields are still null at this point, and the caller recognises the case by the
    // null "result".
    if (car.isEmpty())
        return o;
    // Both make codes are constants and do not depend on the car's row.
    o.insert(QStringLiteral("VehicleSupplierMakeCode"), QStringLiteral("FOR"));
    o.insert(QStringLiteral("VehicleBuyerMakeCode"), QStringLiteral("FOR"));
    o.insert(QStringLiteral("VehicleIdentificationNumber"), car.value(QStringLiteral("vin_number")));
    o.insert(QStringLiteral("VehicleRegistrationInformation"), car.value(QStringLiteral("lic_plate_num")));
    o.insert(QStringLiteral("VehicleModelDescription"), car.value(QStringLiteral("modell")));
    o.insert(QStringLiteral("VehicleColour"), car.value(QStringLiteral("colour")));
    return o;
}

// The dealer codes of the site's FORD row, the main dealer's from the same row.
QJsonObject dealerCodes(Database &db, const ProcedureCall &call)
{
    // A row must belong to the requested site and to the brand named FORD in any case, so a site's
    // rows for other brands are not considered.
    const QJsonObject r = firstRow(
        db,
        QStringLiteral("select b.dealercode, b.self_dealer_code_suffix, b.main_dealercode, b.main_dealer_code_suffix, "
                       "b.dealer_country_code, b.main_dealer_country_code from site_brand b, ncar_brand n "
                       "where b.site_id = :s and n.brand_id = b.brand_id and upper(n.brand) = 'FORD'"),
        {{"s", integer(call.value("pself_site_id"))}});
    // Code and suffix are joined without a separator: "12345" and "AB" give "12345AB", and an
    // empty suffix leaves the code unchanged.
    const auto full = [](const QString &code, const QString &suffix) { return code + suffix; };
    const QString own = text(r.value(QStringLiteral("dealercode"))),
                  ownSuffix = text(r.value(QStringLiteral("self_dealer_code_suffix"))),
                  main = text(r.value(QStringLiteral("main_dealercode"))),
                  mainSuffix = text(r.value(QStringLiteral("main_dealer_code_suffix")));
    // The own and the main dealer each get a country code, a code, a suffix and the joined form,
    // under names that differ only in wself and wmain.
    return {{QStringLiteral("wself_dealer_country_code"), r.value(QStringLiteral("dealer_country_code"))},
            {QStringLiteral("wself_dealer_code_5an"), own},
            {QStringLiteral("wself_dealer_code_suffix"), ownSuffix},
            {QStringLiteral("wself_dealer_code_full"), full(own, ownSuffix)},
            {QStringLiteral("wmain_dealer_country_code"), r.value(QStringLiteral("main_dealer_country_code"))},
            {QStringLiteral("wmain_dealer_code_5an"), main},
            {QStringLiteral("wmain_dealer_code_suffix"), mainSuffix},
            {QStringLiteral("wmain_dealer_code_full"), full(main, mainSuffix)}};
}

// Start (no id): a new entry, its id back; end: the count and the end time.
QJsonObject writeExportLog(Database &db, const ProcedureCall &call)
{
    // A given pID means the closing call. The condition on usr_id lets only the user who opened
    // the entry close it; for anyone else no row changes, and the reply is the same empty object.
    // The end date written here is one of the things that let intervalBegin count the run as
    // complete.
    if (isSet(call.value("pID"))) {
        execute(db,
                QStringLiteral("update react_export_log set invoice_count = :n, export_end_date = sysdate "
                               "where id = :id and usr_id = :u"),
                {{"n", integer(call.value("pINVOICE_COUNT"))}, {"id", integer(call.value("pID"))}, {"u", call.userId}});
        return {};
    }
    // The new key is returned as wID, and the caller has to send it back as pID to close the
    // entry.
    const qint64 id = nextKey(db, "react_export_log", "id");
    // The insert names neither the invoice count nor the end date, as both belong to the closing
    // call. Site, test flag and the period's end matter beyond this entry, because intervalBegin
    // selects and computes by them.
    execute(db,
            QStringLiteral("insert into react_export_log (id, test_flag, automatic_export, invoice_date_from, "
                           "invoice_date_to, ford_iln_number, interchange_reference_number, export_file_dir, "
                           "invoice_number_from, invoice_number_to, site_id, usr_id, export_user_name, export_begin_date) values "
                           "(:id, :t, :a, :df, :dt, :iln, :ref, :dir, :nf, :nt, :s, :u, :un, sysdate)"),
            {{"id", id},
             {"t", call.value("pTEST_FLAG")},
             {"a", call.value("pAUTOMATIC_EXPORT")},
             {"df", call.value("pINVOICE_DATE_FROM")},
             {"dt", call.value("pINVOICE_DATE_TO")},
             {"iln", call.value("pFORD_ILN_NUMBER")},
             {"ref", call.value("pINTERCHANGE_REFERENCE_NUMBER")},
             {"dir", call.value("pEXPORT_FILE_DIR")},
             {"nf", call.value("pINVOICE_NUMBER_FROM")},
             {"nt", call.value("pINVOICE_NUMBER_TO")},
             {"s", integer(call.value("pSITE_ID"))},
             {"u", call.userId},
             {"un", displayNameOf(db, call.userId)}});
    return {{QStringLiteral("wID"), id}};
}

// A customer that exists: its current version; another raises as the real check does.
QJsonObject customerVersion(Database &db, const ProcedureCall &call)
{
    // Only existence is tested, and success is an empty object without any version value.
    if (firstRow(db, QStringLiteral("select cus_id from customer where cus_id = :c"), {{"c", integer(call.value("CUSID"))}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20951: CUSVER: nincs ilyen partner: %1").arg(integer(call.value("CUSID"))),
                            -20951);
    return {};
}

// The labour operation number leading an item's name: its first word when that holds a
// digit ("3101A Lengéscsillapító csere"); the rest of the name is the description.
const QRegularExpression &leadingCode()
{
    // The pattern is anchored at the start, so only the first word can be the code: "Olajcsere
    // 5W30" does not match, although its second word holds digits. The option lets the description
    // run across line breaks. The expression is static and compiled on first use, since the SQL
    // functions may call it for many rows.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\S*\\d\\S*)\\s*(.*)$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}

// The separate flag keeps SQL null apart from an empty text: a name that consists of the code
// alone has an empty description, not a null one.
void textResult(sqlite3_context *ctx, const QString &value, bool null)
{
    if (null) {
        sqlite3_result_null(ctx);
        return;
    }
    // The length passed on is that of the UTF-8 bytes, which exceeds the number of characters when
    // the text has accents. SQLITE_TRANSIENT makes SQLite take its own copy, which is needed
    // because this buffer is gone when the function returns.
    const QByteArray bytes = value.toUtf8();
    sqlite3_result_text(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// Gives the code part, so "3101A Csere" yields "3101A". A name without a leading code yields null.
void lonFromText(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const QRegularExpressionMatch m = leadingCode().match(argText(v[0]));
    textResult(ctx, m.captured(1), !m.hasMatch());
}

void lonOutFromText(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The counterpart of lonFromText: "3101A Csere" yields "Csere". Without a code the full name
    // is the description, so "Olajcsere 5W30" comes back unchanged, and the result is null only
    // when the name itself is.
    const QString name = argText(v[0]);
    const QRegularExpressionMatch m = leadingCode().match(name);
    textResult(ctx, m.hasMatch() ? m.captured(2) : name, name.isNull());
}

// Service-menu items keep their menu in menutype; other items have no menu code.
void menuCodeFromInvItem(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // A menutype of 12 gives "M12".
    scalarResult(ctx, "SELECT 'M' || menutype FROM inv_item WHERE invitem_id = ?1 AND menutype IS NOT NULL",
                 {argText(v[0])});
}

// The same code for voucher lines, which are found by item_id in their own table.
void menuCodeFromIntItem(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT 'M' || menutype FROM internal_voucher_item WHERE item_id = ?1 AND menutype IS NOT NULL",
                 {argText(v[0])});
}

// A new period starts the day after the last complete run's period (tests excluded),
// or on the first day of the previous month; it ends yesterday.
void intervalBegin(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // With a last period ending 2024-03-31 the result is "2024-04-01 00:00:00". Without a
    // qualifying run max() is null, the null passes through date() and the concatenation, and
    // coalesce takes the second branch: on 2024-05-17 that is "2024-04-01 00:00:00". A run that
    // reported no invoices does not count, so its period is proposed again. The month is cut to
    // its first day before one is subtracted; from March 31 the reverse order would overflow
    // February and land in March again.
    scalarResult(ctx,
                 "SELECT coalesce((SELECT date(max(invoice_date_to), '+1 day') || ' 00:00:00' FROM react_export_log "
                 "WHERE site_id = ?1 AND test_flag IS NULL AND export_end_date IS NOT NULL AND invoice_count > 0), "
                 "date(SYSDATE(), 'start of month', '-1 month') || ' 00:00:00')",
                 {argText(v[0])});
}

// On 2024-05-17 this is "2024-05-16 00:00:00". The function is registered with one argument but
// does not read it, as the end is the same for any site. After a run that reached yesterday, the
// proposed begin is today and so lies one day after this end.
void intervalEnd(sqlite3_context *ctx, int, sqlite3_value **)
{
    scalarResult(ctx, "SELECT date(SYSDATE(), '-1 day') || ' 00:00:00'", {});
}

void setupFordReact(AppServer &server)
{
    // The lambda-free registrations below hand over plain function pointers, and each function
    // gets the database or the SQLite context with the call.
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("PKG_FORD_REACT.getReactSR"), anyUser(AnyUser::Lookup), &getReactSR);
    db.registerProcedure(QStringLiteral("PKG_FORD_REACT.getReactSR_VehicleData"), anyUser(AnyUser::Lookup), &getReactSRVehicleData);
    db.registerProcedure(QStringLiteral("pkg_ford_react.get_reactsr_dealer_codes"), anyUser(AnyUser::Lookup), &dealerCodes);
    // Marked as writing, unlike the lookups above it; the right for it is added in the last
    // statement of this function.
    db.registerProcedure(QStringLiteral("WRITE_REACT_EXPORT_LOG"), declaredWrites(), &writeExportLog);
    // Registered only if no CUSVER is known yet, so a definition made earlier is kept. Which one
    // applies therefore depends on the order in which the areas are set up.
    if (!db.hasProcedure(QStringLiteral("CUSVER")))
        db.registerProcedure(QStringLiteral("CUSVER"), anyUser(AnyUser::Lookup, "whether a partner exists"), &customerVersion);
    // The two text functions depend on their argument alone, so they may be flagged deterministic,
    // which lets SQLite reuse a result. The four below read tables or the current date and must
    // not carry the flag. The argument count given here also has to cover the v indexes each
    // function reads.
    db.registerFunction("PKG_FORD_REACT__GETLONFROMTEXT", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, lonFromText);
    db.registerFunction("PKG_FORD_REACT__GETLONOUTFROMTEXT", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        lonOutFromText);
    db.registerFunction("PKG_FORD_REACT__GETMENUCODEFROMINVITEM", 1, SQLITE_UTF8, nullptr, menuCodeFromInvItem);
    db.registerFunction("PKG_FORD_REACT__GETMENUCODEFROMINTITEM", 1, SQLITE_UTF8, nullptr, menuCodeFromIntItem);
    db.registerFunction("PKG_FORD_REACT__GETREACTEXPORTINTERVALBEGIN", 1, SQLITE_UTF8, nullptr, intervalBegin);
    db.registerFunction("PKG_FORD_REACT__GETREACTEXPORTINTERVALEND", 1, SQLITE_UTF8, nullptr, intervalEnd);
    // Ties the writing procedure to one right; the lookups are open to any user through their
    // registration.
    requireRightsFor(db, {{"WRITE_REACT_EXPORT_LOG", {{"srv_func_ford_react"}}}});
}

} // namespace

// Setup is local to this file and takes effect through this object alone; without it the export's
// procedures and SQL functions would not be registered.
const AreaRegistration fordReactArea("ford_react", &setupFordReact);

} // namespace qiro::server
