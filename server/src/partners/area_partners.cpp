// Partners on the server: the SQL functions the partner register's SQL calls (the
// partner's current version, the normalised phone number, the duplicate look-ups, the
// field checks), the triggers that keep the normalised search columns, the record's
// write procedures with their versions, the code proposal, the partner validation, and
// the party interface's credit parameters and debit figures.
//
// Every write checks the session user's rights here ("customer_editing", and
// "customer_deleting" to change the deleted flag): the client's checks only shape its
// windows.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>

namespace qiro::server {

namespace {

// Supplies the database side of the partner register: SQL functions, triggers, write procedures
// and remote methods, all hooked up by setupPartners at the end. A save runs through
// ptWriteCustomer, which updates the customer row, lets the triggers refresh the search columns
// and then has ptNewVersion copy the row into cus_history when a versioned column changed. Address
// parts hang on the version cusver returns, so a version must exist before they are written. A new
// partner may begin as a placeholder, which a save turns into a real one or ptDeleteEmpty removes.
void ptResultText(sqlite3_context *ctx, const QString &value)
{
    if (value.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// cusver(partner id): the partner's current version (the newest one still valid).
void ptCusver(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Without an open version max() yields null, not a missing row. ptWriteAddressDetails and
    // ptWriteCustomer rely on that: they read a value not above 0 as "no version yet".
    scalarResult(ctx,
                 "SELECT max(cus_version_id) FROM cus_history WHERE cus_id = ?1 AND valid_to IS NULL",
                 {argText(v[0])});
}

void ptCusIdByGuid(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Both sides are upper-cased because the ids written here are upper case while a caller may
    // send either case.
    scalarResult(ctx, "SELECT cus_id FROM customer WHERE upper(cus_guid) = upper(?1)", {argText(v[0])});
}

void ptSystemStrValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT str_value FROM system_params WHERE code = ?1", {argText(v[0])});
}

// system_str_value(code, brand): the make's own text value of the parameter when it has
// one, else the general one.
void ptSystemStrValueOfBrand(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Without a brand the call is the one-argument form. That function reads only v[0], so the
    // argument array can be passed on as it is.
    if (sqlite3_value_type(v[1]) == SQLITE_NULL) {
        ptSystemStrValue(ctx, 1, v);
        return;
    }
    // The inner select sees the brand's row for site 0 only. A brand row whose str_value is null
    // falls through coalesce to the general value, just like a missing row.
    scalarResult(ctx,
                 "SELECT coalesce((SELECT pb.str_value FROM system_params_brand pb WHERE pb.param_id = p.param_id "
                 "AND pb.brand_id = ?2 AND pb.site_id = 0), p.str_value) FROM system_params p WHERE p.code = ?1",
                 {argText(v[0]), argText(v[1])});
}

void ptSystemFlgValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT flag FROM system_params WHERE code = ?1", {argText(v[0])});
}

} // namespace

// The form phone numbers are compared in: digits only, the domestic trunk prefix "06"
// and the international "00" written as the country code form ("36...").
QString normalizedPhoneNumber(const QString &phone)
{
    // Three spellings of one number meet in one form: "+36 30 123 4567", "06 30 123 4567" and
    // "0036 30 123 4567" all give "36301234567". A text without any digit leaves this string null,
    // which ptNormalizedPhone then returns as SQL null.
    QString digits;
    for (const QChar c : phone)
        if (c.isDigit())
            digits += c;
    // "00" is tested first and only one of the two rules applies, so a number is rewritten once. A
    // number with neither prefix keeps its digits unchanged: "301234567" does not gain a country
    // code.
    if (digits.startsWith(QLatin1String("00")))
        digits.remove(0, 2);
    else if (digits.startsWith(QLatin1String("06")))
        digits.replace(0, 2, QStringLiteral("36"));
    return digits;
}

namespace {

void ptNormalizedPhone(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    ptResultText(ctx, normalizedPhoneNumber(argText(v[0])));
}

// get_synonym_customer(own id, name, city, address): another live partner whose name,
// city and address have the same synonym forms.
void ptSynonymCustomer(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // A null own id becomes 0, so a partner not saved yet is compared with all others. Partners 1
    // and 2, the ones ptWriteCustomer refuses to change, are never proposed. A missing city or
    // address equals another missing one through coalesce, but a null name form matches nothing.
    // Of several matches the lowest id is returned.
    scalarResult(ctx,
                 "SELECT min(cus_id) FROM customer WHERE cus_id <> coalesce(?1, 0) AND cus_id NOT IN (1, 2) "
                 "AND deleted IS NULL AND empty_record IS NULL AND synonym_name = synonym_str(?2) "
                 "AND coalesce(synonym_str(cus_city), '') = coalesce(synonym_str(?3), '') "
                 "AND coalesce(synonym_str(cus_address), '') = coalesce(synonym_str(?4), '')",
                 {argText(v[0]), argText(v[1]), argText(v[2]), argText(v[3])});
}

// GET_SYNONYM_<column>(own id, value): another live partner with the same synonym form.
template <const char *Column> void ptSynonymColumn(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // A column name cannot be bound as a parameter, so it is joined into the text from the
    // template argument, a constant of this file. The value stays bound. The comparison is a plain
    // "=", so a null value finds no partner, and two partners that both lack the number are not
    // duplicates of each other.
    const QByteArray sql = QByteArray("SELECT min(cus_id) FROM customer WHERE cus_id <> coalesce(?1, 0) "
                                      "AND cus_id NOT IN (1, 2) AND deleted IS NULL AND empty_record IS NULL "
                                      "AND ") +
                           Column + " = synonym_str(?2)";
    scalarResult(ctx, sql.constData(), {argText(v[0]), argText(v[1])});
}

// Arrays with static storage, because a string literal cannot be a template argument. Each names a
// column that the normalise statement in setupPartners fills; a further look-up needs its column
// added there too.
constexpr char ptCessnumColumn[] = "synonym_cus_cessnum";
constexpr char ptEuCessnumColumn[] = "synonym_cus_eu_cessnum";
constexpr char ptKshIcoColumn[] = "synonym_ksh_ico";
constexpr char ptPersonNumberColumn[] = "synonym_person_number";
constexpr char ptIdentityCardColumn[] = "synonym_identity_card_number";

// pkg_cus.customer_in_use(id): 'y' when partner groups or other records name it.
void ptCustomerInUse(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // UNION drops repeated rows, so a partner in several groups and tree links still gives a
    // single 'y'. Links marked deleted do not count, and cus_tree is searched from both of its
    // ends.
    scalarResult(ctx,
                 "SELECT 'y' FROM custype_link WHERE cus_id = ?1 AND deleted IS NULL "
                 "UNION SELECT 'y' FROM cus_tree WHERE (cus_1 = ?1 OR cus_2 = ?1) AND deleted IS NULL",
                 {argText(v[0])});
}

// get_customer_alert(id): '1' when a vehicle the partner owns or pays for has a green card
// or roadworthiness test run out by today (what the register's warnings window lists), '2'
// with an expired debt, '4' on the partner's birthday, '3' on its name day, else null.
void ptCustomerAlert(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The day comes from the server's clock and is bound as parameters, not taken from SQLite's
    // own date functions. With 9 May, ?2 is "5", ?3 is "9" and ?4 is the full ISO day, whose text
    // order is also its date order.
    const QDate today = ServerToday();
    // The first matching branch wins, so the order is a ranking: a vehicle warning hides an
    // expired debt, and a birthday hides a name day on the same date. A vehicle without a validity
    // date raises no warning, as a comparison with null is not true.
    scalarResult(ctx,
                 "SELECT CASE WHEN EXISTS (SELECT 1 FROM car WHERE (owner = c.cus_id OR payer = c.cus_id) "
                 "AND (date(green_valid) <= ?4 OR date(car_valid) <= ?4)) THEN '1' "
                 "WHEN EXISTS (SELECT 1 FROM customer_debit d WHERE d.cus_id = c.cus_id "
                 "AND d.expired_debit_amount > 0) THEN '2' "
                 "WHEN birthday_month = ?2 AND birthday_day = ?3 THEN '4' "
                 "WHEN nameday_month = ?2 AND nameday_day = ?3 THEN '3' END FROM customer c WHERE c.cus_id = ?1",
                 {argText(v[0]), QString::number(today.month()), QString::number(today.day()),
                  today.toString(Qt::ISODate)});
}

// GET_DATE_STR_WITHOUT_YEAR(month, day): "MM.DD.", null without both.
void ptDateWithoutYear(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL || sqlite3_value_type(v[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Both numbers are padded to two digits with zeros: month 3 and day 7 give "03.07.".
    ptResultText(ctx, QStringLiteral("%1.%2.")
                          .arg(sqlite3_value_int(v[0]), 2, 10, QLatin1Char('0'))
                          .arg(sqlite3_value_int(v[1]), 2, 10, QLatin1Char('0')));
}

// paramsname(table, language, id, code[, null, separator]): by id, or by the codes of
// a separated list of codes (the record's guid column holds a code-keyed name).
void ptParamsNameByCode(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    // Three ways to find the name are tried in turn: the "TABLE.COLUMN" key, the record id, then
    // the code or list of codes. The fifth argument is not read. A null language means language 1,
    // and unlike msgNameOf there is no second look-up in that language when the name is missing.
    const QString table = argText(v[0]);
    const QString language = sqlite3_value_type(v[1]) == SQLITE_NULL ? QStringLiteral("1") : argText(v[1]);
    // A column's name is kept under "TABLE.COLUMN" (the table's id and the column): the same
    // column name in another table has a name of its own.
    if (table.compare(QLatin1String("TABLE_FIELDS"), Qt::CaseInsensitive) == 0 &&
        sqlite3_value_type(v[2]) != SQLITE_NULL && sqlite3_value_type(v[3]) != SQLITE_NULL) {
        // Here the id argument carries the table and the code argument the column: "CUSTOMER" and
        // "CUS_NAME" look for record_guid "CUSTOMER.CUS_NAME". This has to come before the id
        // branch, which would compare the table's id with record_id.
        scalarResult(
            ctx,
            "SELECT description FROM params_name WHERE upper(table_id) = 'TABLE_FIELDS' AND lang_id = ?1 "
            "AND upper(record_guid) = upper(?2 || '.' || ?3)",
            {language, argText(v[2]), argText(v[3])});
        return;
    }
    // The id takes precedence: when it is given, a code sent along is ignored.
    if (sqlite3_value_type(v[2]) != SQLITE_NULL) {
        scalarResult(ctx,
                     "SELECT description FROM params_name WHERE upper(table_id) = upper(?1) AND lang_id = ?2 "
                     "AND record_id = ?3",
                     {table, language, argText(v[2])});
        return;
    }
    if (sqlite3_value_type(v[3]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Only the six-argument form has a separator. Without one the whole text is a single code, so
    // a comma inside it is not taken as a division. Empty parts are skipped: "A;;B" split at ";"
    // gives A and B.
    const QString separator = argc >= 6 ? argText(v[5]) : QString();
    const QStringList codes = separator.isEmpty() ? QStringList{argText(v[3])}
                                                  : argText(v[3]).split(separator, Qt::SkipEmptyParts);
    // The statement runs on the connection that is calling this function, so it sees the same data
    // as the query around it.
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    QStringList names;
    for (const QString &code : codes) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT description FROM params_name WHERE upper(table_id) = upper(?1) "
                               "AND lang_id = ?2 AND upper(record_guid) = upper(?3)",
                               -1, &stmt, nullptr) != SQLITE_OK)
            continue;
        const QByteArray t = table.toUtf8(), l = language.toUtf8(), c = code.trimmed().toUtf8();
        sqlite3_bind_text(stmt, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, l.constData(), int(l.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 3, c.constData(), int(c.size()), SQLITE_TRANSIENT);
        // A code without a name stands for itself, so the list keeps a place for it: codes "A;B",
        // with only A named "Alpha", give "Alpha, B".
        names << (sqlite3_step(stmt) == SQLITE_ROW
                      ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)))
                      : code.trimmed());
        // Finalized in each round, since every code prepares a statement of its own; one left open
        // would leak and could keep the connection from closing.
        sqlite3_finalize(stmt);
    }
    ptResultText(ctx, names.join(QStringLiteral(", ")));
}

// get_table_str_value(schema, table, value name, record id, record guid): a text value
// kept for a record by another system, found by the record's id or its global id.
void ptTableStrValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // At least one of the two keys must be given. The schema in v[0] plays no part in the look-up.
    if (sqlite3_value_type(v[3]) == SQLITE_NULL && sqlite3_value_type(v[4]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    scalarResult(ctx,
                 "SELECT str_value FROM table_str_value WHERE upper(table_name) = upper(?1) "
                 "AND upper(data_name) = upper(?2) AND (record_id = ?3 OR upper(record_guid) = upper(?4))",
                 {argText(v[1]), argText(v[2]), argText(v[3]), argText(v[4])});
}

// --- The partner record's write -------------------------------------------------------

enum class PtKind
{
    Text,   // trimmed, a blank text is null
    Id,     // a lookup key: -1 (or less) is null
    Number, // stored as sent
    Date,   // a date; the zero day (or before) is null
    Flag    // 'y' or null
};

// One row of the table that drives ptWriteCustomer. Adding a plain column to the card needs a row
// here only; a versioned one must also be named in the two inserts into cus_history, in
// ptNewVersion and in setupPartners.
struct PtColumn
{
    // The name in the customer table. It goes into the update text in quotes, and it also forms
    // the name of the bound value and the key for reading the old row.
    const char *column;
    const char *param;
    PtKind kind;
    // True when cus_history keeps this value too: a change then opens a new version instead of
    // only updating the customer row.
    bool versioned;
};

// The card's write parameters and the columns they set. A parameter that is not sent
// leaves its column as it is.
const PtColumn ptColumns[] = {
    {"cus_code", "pCUS_CODE", PtKind::Text, false},
    {"cus_firm_flg", "pCUS_FIRM_FLG", PtKind::Text, false},
    {"cus_name", "pcus_name", PtKind::Text, true},
    {"salutation", "psalutation", PtKind::Text, false},
    {"forename", "pforename", PtKind::Text, false},
    {"surname", "psurname", PtKind::Text, false},
    {"birth_name", "pBIRTH_NAME", PtKind::Text, false},
    {"mother_name", "pMOTHER_NAME", PtKind::Text, false},
    {"person_number", "pperson_number", PtKind::Text, true},
    {"identity_card_number", "pIDENTITY_CARD_NUMBER", PtKind::Text, false},
    {"excise_number", "pEXCISE_NUMBER", PtKind::Text, false},
    {"contractor_license_number", "pCONTRACTOR_LICENSE_NUMBER", PtKind::Text, false},
    {"business_license_number", "pBUSINESS_LICENSE_NUMBER", PtKind::Text, false},
    {"group_tax_number", "pGROUP_TAX_NUMBER", PtKind::Text, false},
    {"tax_identification_number", "pTAX_IDENTIFICATION_NUMBER", PtKind::Text, false},
    {"cus_gender", "pcus_gender", PtKind::Text, false},
    {"cus_place", "pcus_place", PtKind::Text, false},
    {"cus_employment", "pcus_employment", PtKind::Text, false},
    {"birth_place", "pBIRTH_PLACE", PtKind::Text, false},
    {"birth_date", "pBIRTH_DATE", PtKind::Date, false},
    {"birthday_month", "pbirthday_month", PtKind::Id, false},
    {"birthday_day", "pbirthday_day", PtKind::Id, false},
    {"nameday_month", "pnameday_month", PtKind::Id, false},
    {"nameday_day", "pnameday_day", PtKind::Id, false},
    {"cus_title_id", "pcus_title_id", PtKind::Id, true},
    {"cus_suffix_id", "pcus_suffix_id", PtKind::Id, true},
    {"cus_postcode", "pcus_postcode", PtKind::Text, true},
    {"cus_city", "pcus_city", PtKind::Text, true},
    {"cus_address", "pcus_address", PtKind::Text, true},
    {"cus_cessnum", "pcus_cessnum", PtKind::Text, true},
    {"tax_stock_place", "ptax_stock_place", PtKind::Text, true},
    {"cus_eu_cessnum", "pcus_eu_cessnum", PtKind::Text, true},
    {"third_country_tax_number", "pthird_country_tax_number", PtKind::Text, true},
    {"ksh_ico", "pksh_ico", PtKind::Text, true},
    {"def_currency", "pdef_currency", PtKind::Id, false},
    {"def_paytype_id", "pdef_paytype_id", PtKind::Id, false},
    {"inv_lang_id", "pinv_lang_id", PtKind::Id, false},
    {"inv_transmission_type", "pinv_transmission_type", PtKind::Text, false},
    {"def_deadline", "pdef_deadline", PtKind::Number, false},
    {"def_transit_time", "pdef_transit_time", PtKind::Number, false},
    {"deadline_default", "pdeadline_default", PtKind::Flag, false},
    {"order_dep_unperm", "porder_dep_unperm", PtKind::Flag, false},
    {"service_adv_payment_not_req", "pservice_adv_payment_not_req", PtKind::Flag, false},
    {"gatherer", "pgatherer", PtKind::Flag, false},
    {"shipment_without_price", "pshipment_without_price", PtKind::Flag, false},
    {"credit_monitoring_disabled", "pCREDIT_MONITORING_DISABLED", PtKind::Flag, false},
    {"stock_service_credit_disabled", "pSTOCK_SERVICE_CREDIT_DISABLED", PtKind::Flag, false},
    {"stock_credit_disabled", "pSTOCK_CREDIT_DISABLED", PtKind::Flag, false},
    {"service_credit_disabled", "pSERVICE_CREDIT_DISABLED", PtKind::Flag, false},
    {"vehicle_credit_disabled", "pVEHICLE_CREDIT_DISABLED", PtKind::Flag, false},
    {"auto_credit", "pVEHICLE_CREDIT_AMOUNT", PtKind::Number, false},
    {"stock_service_credit_amount", "pSTOCK_SERVICE_CREDIT_AMOUNT", PtKind::Number, false},
    {"store_credit", "pSTOCK_CREDIT_AMOUNT", PtKind::Number, false},
    {"service_credit", "pSERVICE_CREDIT_AMOUNT", PtKind::Number, false},
    {"bank_accountno", "pbank_accountno", PtKind::Text, true},
    {"memo", "pmemo", PtKind::Text, false},
    {"cus_tel", "pcus_tel", PtKind::Text, false},
    {"cus_mobil", "pcus_mobil", PtKind::Text, false},
    {"cus_fax", "pcus_fax", PtKind::Text, false},
    {"main_email", "pmain_email", PtKind::Text, false},
    {"cus_web_address", "pcus_web_address", PtKind::Text, false},
    {"driving_licence_number", "pDRIVING_LICENCE_NUMBER", PtKind::Text, false},
    {"driving_licence_issued_by", "pDRIVING_LICENCE_ISSUED_BY", PtKind::Text, false},
    {"driving_licence_issue_date", "pDRIVING_LICENCE_ISSUE_DATE", PtKind::Date, false},
    {"driving_licence_validity_date", "pDRIVING_LICENCE_VALIDITY_DATE", PtKind::Date, false},
    {"country_code_id", "pcountry_code_id", PtKind::Id, true},
    {"county_id", "pcounty_id", PtKind::Id, true},
    {"approach_id", "papproach_id", PtKind::Id, false},
    {"cus_origin_type_id", "pcus_origin_type_id", PtKind::Id, true},
    {"cus_origin_reason_id", "pcus_origin_reason_id", PtKind::Id, true},
    {"fleet_customer", "pfleet_customer", PtKind::Flag, false},
    {"cupid_id", "pCUPID_ID", PtKind::Text, false},
    {"fleet_code", "pfleet_code", PtKind::Text, false},
    {"cus_site_code", "pCUS_SITE_CODE", PtKind::Text, true},
    {"deleted", "pdeleted", PtKind::Flag, false},
    {"inactive", "pinactive", PtKind::Flag, false},
    {"shipment_file_format_id", "pSHIPMENT_FILE_FORMAT_ID", PtKind::Text, false},
    {"auto_shipment", "pAUTO_SHIPMENT", PtKind::Flag, false},
    {"invoice_file_format_id", "pinvoice_file_format_id", PtKind::Text, true},
    {"vip", "pvip", PtKind::Text, false},
    {"problematic_flag", "pPROBLEMATIC_FLAG", PtKind::Flag, false},
    {"moved_flag", "pMOVED_FLAG", PtKind::Flag, false},
    {"dead_flag", "pDEAD_FLAG", PtKind::Flag, false},
    {"pdp_statement_exists", "pPDP_STATEMENT_EXISTS", PtKind::Flag, false},
    {"pdp_enable_data_transmission", "pPDP_ENABLE_DATA_TRANSMISSION", PtKind::Flag, false},
    {"pdp_marketing_postal", "pPDP_MARKETING_POSTAL", PtKind::Flag, false},
    {"pdp_marketing_email", "pPDP_MARKETING_EMAIL", PtKind::Flag, false},
    {"pdp_marketing_phone", "pPDP_MARKETING_PHONE", PtKind::Flag, false},
    {"pdp_marketing_fax", "pPDP_MARKETING_FAX", PtKind::Flag, false},
    {"pdp_marketing_ziz", "pPDP_MARKETING_ZIZ", PtKind::Flag, false},
    {"pdp_marketing_social", "pPDP_MARKETING_SOCIAL", PtKind::Flag, false},
    {"pdp_non_marketing_postal", "pPDP_NON_MARKETING_POSTAL", PtKind::Flag, false},
    {"pdp_non_marketing_email", "pPDP_NON_MARKETING_EMAIL", PtKind::Flag, false},
    {"pdp_non_marketing_phone", "pPDP_NON_MARKETING_PHONE", PtKind::Flag, false},
    {"pdp_non_marketing_fax", "pPDP_NON_MARKETING_FAX", PtKind::Flag, false},
    {"pdp_non_marketing_ziz", "pPDP_NON_MARKETING_ZIZ", PtKind::Flag, false},
    {"pdp_non_marketing_social", "pPDP_NON_MARKETING_SOCIAL", PtKind::Flag, false},
    {"pdp_licence_begin_date", "pPDP_LICENCE_BEGIN_DATE", PtKind::Date, false},
    {"pdp_licence_end_date", "pPDP_LICENCE_END_DATE", PtKind::Date, false},
    {"pdp_licence_revocation_date", "pPDP_LICENCE_REVOCATION_DATE", PtKind::Date, false},
};

// Each entry serves as the column name in cus_address_details and as the bind name, and with a "p"
// in front as the parameter name: addr_door is sent as paddr_door. ptSendsAddressDetails and
// ptWriteAddressDetails walk the same list, so they agree on what counts as an address part.
const char *const ptAddressDetailParams[] = {"addr_district",        "addr_street_name", "addr_cus_address_kind",
                                             "addr_building_number", "addr_building_name", "addr_stairway",
                                             "addr_floor",           "addr_door",          "addr_topographical_number"};

// Brings a sent value into the form the column stores. ptWriteCustomer compares this form with the
// old row, so the trimming and the nulls decided here also decide whether a new version is opened.
QJsonValue ptValue(const ProcedureParam &p, PtKind kind)
{
    const QJsonValue v = p.value;
    switch (kind) {
    case PtKind::Text: {
        const QString s = text(v).trimmed();
        return s.isEmpty() ? QJsonValue() : QJsonValue(s);
    }
    case PtKind::Id: {
        // Null and blank are caught first because 0 is a valid result below: a key of 0 is stored
        // as 0, and only negative ones become null. The birthday and name day columns use this
        // kind as well, so -1 clears a month.
        if (v.isNull() || v.isUndefined() || text(v).trimmed().isEmpty())
            return QJsonValue();
        const qint64 id = integer(v);
        return id < 0 ? QJsonValue() : QJsonValue(id);
    }
    case PtKind::Number:
        if (v.isNull() || v.isUndefined() || (v.isString() && v.toString().trimmed().isEmpty()))
            return QJsonValue();
        // A number sent as text is read with a decimal point whatever the server's locale: "12.5"
        // gives 12.5.
        return v.isDouble() ? v : QJsonValue(v.toString().toDouble());
    case PtKind::Date: {
        // A text that is no date ends as null just like the zero day, so it clears the column and
        // raises no error. 1899-12-30 itself becomes null; the day after is the first one that is
        // kept.
        const std::optional<QDateTime> dt = parseDateText(text(v).trimmed());
        if (!dt || dt->date() <= QDate(1899, 12, 30))
            return QJsonValue();
        return QJsonValue(formatDateText(*dt));
    }
    case PtKind::Flag:
        // Only a blank clears the flag. Any other text sets it, "n" or "0" included, so a caller
        // has to send an empty value to switch a flag off.
        return text(v).trimmed().isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("y"));
    }
    return QJsonValue();
}

// The name is copied into the record's create and modify columns as text, so renaming the user
// later leaves older records as they were.
QString ptUserName(Database &db, qint64 userId)
{
    return text(firstRow(db, QStringLiteral("select displayname n from users where user_id = :u"), {{"u", userId}})
                    .value(QStringLiteral("n")));
}

// Throws instead of returning a result, so it has to run before the first write of a procedure.
// The callers here call it at their start, and ptWriteCustomer checks the deleting right before it
// inserts or updates.
void ptRequireRight(Database &db, qint64 userId, const char *right)
{
    if (!userHasRight(db, userId, QString::fromLatin1(right)))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs jogosultsága: %1").arg(QLatin1String(right)), -20900);
}

bool ptFlag(Database &db, const char *code)
{
    return isSet(firstRow(db, QStringLiteral("select flag f from system_params where code = :c"), {{"c", code}})
                     .value(QStringLiteral("f")));
}

bool ptSendsAddressDetails(const ProcedureCall &call)
{
    // What counts is that the parameter is present, not that it has content: a part sent blank is
    // a request to clear it and must reach ptWriteAddressDetails.
    return std::any_of(std::begin(ptAddressDetailParams), std::end(ptAddressDetailParams), [&](const char *name) {
        return call.find(QStringLiteral("p") + QString::fromLatin1(name)) != nullptr;
    });
}

// The address parts sent with a write belong to the partner's current version: they replace
// what that version held. Nothing is touched when the caller sent no parts.
void ptWriteAddressDetails(Database &db, qint64 cusId, const ProcedureCall &call)
{
    // The version is looked up afresh, not passed in, so after ptNewVersion's insert the parts go
    // to the version just opened.
    const QJsonValue ver = firstRow(db, QStringLiteral("select cusver(:c) v from dual"), {{"c", cusId}})
                               .value(QStringLiteral("v"));
    if (integer(ver) <= 0)
        return;
    bool details = false;
    // The column list, the value list and the binds grow together and must stay in step. With only
    // paddr_door sent the lists read "cus_version_id, addr_door" and ":v, :addr_door". Names come
    // from the constant list, values are always bound.
    QJsonArray binds = bindList({{"v", ver}});
    QString columns = QStringLiteral("cus_version_id"), values = QStringLiteral(":v");
    for (const char *name : ptAddressDetailParams) {
        const ProcedureParam *p = call.find(QStringLiteral("p") + QString::fromLatin1(name));
        if (!p)
            continue;
        details = true;
        columns += QStringLiteral(", ") + QString::fromLatin1(name);
        values += QStringLiteral(", :") + QString::fromLatin1(name);
        binds.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)},
                                 {QStringLiteral("value"), ptValue(*p, PtKind::Text)}});
    }
    // Has to stand before the delete: without it a write that sends no address part would wipe the
    // parts the version holds.
    if (!details)
        return;
    // The row is replaced whole, not merged: the insert names only the parts sent, so a caller who
    // wants to keep the street when changing the door sends both.
    execute(db, QStringLiteral("delete from cus_address_details where cus_version_id = :v"), {{"v", ver}});
    db.executeSql(QStringLiteral("insert into cus_address_details (%1) values (%2)").arg(columns, values), binds);
}

// Opens a new version of the partner from its current columns; the one before ends now.
void ptNewVersion(Database &db, qint64 cusId, const ProcedureCall &call)
{
    // The open version is closed before the new one is inserted. The other way round this update
    // would match the new row as well and end it at once, and cusver would find no current
    // version.
    execute(db, QStringLiteral("update cus_history set valid_to = sysdate where cus_id = :c and valid_to is null"),
            {{"c", cusId}});
    // The values are read from the customer row, not from the call, so the row must already hold
    // the new ones. nls_name is copied along and has been brought up to date by the triggers by
    // then.
    execute(db,
            QStringLiteral(
                "insert into cus_history (cus_id, cus_h_name, cus_h_postcode, cus_h_city, cus_h_address, "
                "cus_h_cessnum, cus_h_eu_cessnum, third_country_tax_number, ksh_ico, person_number, "
                "country_code_id, county_id, cush_bank_accountno, cus_title_id, cus_suffix_id, tax_stock_place, "
                "site_code, nls_name, invoice_file_format_id, cus_origin_type_id, cus_origin_reason_id, "
                "valid_from) select cus_id, cus_name, cus_postcode, cus_city, cus_address, cus_cessnum, "
                "cus_eu_cessnum, third_country_tax_number, ksh_ico, person_number, country_code_id, county_id, "
                "bank_accountno, cus_title_id, cus_suffix_id, tax_stock_place, cus_site_code, nls_name, "
                "invoice_file_format_id, cus_origin_type_id, cus_origin_reason_id, sysdate from customer "
                "where cus_id = :c"),
            {{"c", cusId}});
    // Comes last because it asks cusver for the version, and that must already be the one inserted
    // above.
    ptWriteAddressDetails(db, cusId, call);
}

// PKG_CUS.INSERT_CUSTOMER and PKG_CUS.UPDATE_CUSTOMER: each parameter sent sets its
// column; a changed versioned column, or pFORCE_CREATE_NEW_HISTORY_REC, opens a version.
QJsonObject ptWriteCustomer(Database &db, const ProcedureCall &call, bool insert)
{
    ptRequireRight(db, call.userId, "customer_editing");
    qint64 id = insert ? 0 : integer(call.find(QStringLiteral("pCUS_ID")) ? call.find(QStringLiteral("pCUS_ID"))->value
                                                                          : QJsonValue());
    // The row as it was before the write. It stays empty for an insert, so a new partner counts as
    // not deleted.
    QJsonObject before;
    if (!insert) {
        before = firstRow(db, QStringLiteral("select * from customer where cus_id = :c"), {{"c", id}});
        if (id <= 0 || before.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A partner nem található: %1").arg(id), -20900);
        // Both ids are system partners. The duplicate look-ups leave them out as well.
        if (id == 1 || id == 2)
            throw DatabaseError(QStringLiteral("ORA-20900: A rendszer partnere nem módosítható"), -20900);
    }
    // The second right is asked for only when the state really changes. A card that sends back the
    // flag it was given passes with the editing right alone; setting or clearing the mark, or
    // inserting a partner already marked, needs "customer_deleting" too.
    if (const ProcedureParam *del = call.find(QStringLiteral("pdeleted"))) {
        const bool wasDeleted = isSet(before.value(QStringLiteral("deleted")));
        if (isSet(ptValue(*del, PtKind::Flag)) != wasDeleted)
            ptRequireRight(db, call.userId, "customer_deleting");
    }
    const ProcedureParam *nameParam = call.find(QStringLiteral("pcus_name"));
    // An insert must bring a name. An update may leave the name out, which keeps the old one, but
    // may not blank it: "  " is trimmed to null and refused.
    if ((insert || nameParam) && (!nameParam || ptValue(*nameParam, PtKind::Text).isNull()))
        throw DatabaseError(QStringLiteral("ORA-20900: A partner neve kötelező"), -20900);

    const QString site = text(call.find(QStringLiteral("pRECORD_MODIFY_SITE_CODE"))
                                  ? call.find(QStringLiteral("pRECORD_MODIFY_SITE_CODE"))->value
                                  : QJsonValue());
    if (insert) {
        // Only the name and the creation data are written here. All other values follow in the
        // update below, so insert and update share one path for them.
        execute(db,
                QStringLiteral("insert into customer (cus_name, cus_guid, record_create_date, "
                               "record_create_user_name, record_create_site_code) values (:n, :g, sysdate, :u, :s)"),
                {{"n", ptValue(*nameParam, PtKind::Text)},
                 {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                 {"u", ptUserName(db, call.userId)},
                 {"s", site}});
        // The id the table gave the new row is read back as the highest one. Everything after this
        // line, from the update's :id to ptNewVersion, addresses the partner by it.
        id = integer(firstRow(db, QStringLiteral("select max(cus_id) id from customer")).value(QStringLiteral("id")));
    }
    // These columns are set on every write, so the list is never empty and each column added later
    // can start with a comma. Clearing empty_record is what makes a placeholder a real partner,
    // which ptDeleteEmpty then no longer touches.
    QString set = QStringLiteral("empty_record = null, record_modify_date = sysdate, record_modify_user_name = :mu, "
                                 "record_modify_site_code = :ms");
    QJsonArray binds = bindList({{"mu", ptUserName(db, call.userId)}, {"ms", site}, {"id", id}});
    // A new partner gets its first version whatever was sent. Starting with true also skips the
    // comparisons in the loop, for which an insert has no old row.
    bool versionChanged = insert;
    for (const PtColumn &c : ptColumns) {
        const ProcedureParam *p = call.find(QString::fromLatin1(c.param));
        if (!p)
            continue;
        // The normalised value is compared as well as stored, so "Budapest " sent over a stored
        // "Budapest" is no change and opens no version.
        const QJsonValue value = ptValue(*p, c.kind);
        const QString column = QString::fromLatin1(c.column);
        if (c.versioned && !versionChanged) {
            const QJsonValue old = before.value(column);
            // Two nulls are no change. A placeholder is stored with a name of one blank and a sent
            // name is trimmed, so its first save with a name always differs here and gives the
            // partner its first version.
            versionChanged = text(old) != text(value) && !(old.isNull() && value.isNull());
        }
        // Quoted: a bare def_currency would be read as the function of that name.
        set += QStringLiteral(", \"%1\" = :v_%1").arg(column);
        // The "v_" in front keeps the columns' binds apart from mu, ms and id. For cus_city the
        // text gets "cus_city" = :v_cus_city and the bind is named v_cus_city.
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("v_") + column},
                                 {QStringLiteral("value"), value}});
    }
    // Fires the trigger customer_normalise_update when one of its source columns is in the list,
    // so nls_name is current before ptNewVersion copies it. Opening the version any earlier would
    // store the old values.
    db.executeSql(QStringLiteral("update customer set %1 where cus_id = :id").arg(set), binds);
    // An empty code gets the next free one when the installation numbers partners itself.
    if (ptFlag(db, "auto_cuscode"))
        execute(db,
                QStringLiteral("update customer set cus_code = 'P' || lpad(cus_id, 5, '0') "
                               "where cus_id = :id and trim(cus_code) is null"),
                {{"id", id}});
    // Lets a caller ask for a version although no versioned column changed. It is read as a flag,
    // so any text that is not blank counts as yes.
    const ProcedureParam *force = call.find(QStringLiteral("pFORCE_CREATE_NEW_HISTORY_REC"));
    if (versionChanged || (force && isSet(ptValue(*force, PtKind::Flag))))
        ptNewVersion(db, id, call);
    else if (ptSendsAddressDetails(call)) {
        // Only the parts changed (a topographical number, a door): the current version keeps
        // them, else the save would report success and drop them. A partner without any
        // version gets its first one.
        if (integer(firstRow(db, QStringLiteral("select cusver(:c) v from dual"), {{"c", id}}).value(QStringLiteral("v"))) > 0)
            ptWriteAddressDetails(db, id, call);
        else
            ptNewVersion(db, id, call);
    }
    return {{QStringLiteral("pCUS_ID"), id}};
}

// PKG_CUS.INSERT_CUSTOMER_EMPTY(pcustype): the placeholder of a new partner.
QJsonObject ptInsertEmpty(Database &db, const ProcedureCall &call)
{
    ptRequireRight(db, call.userId, "customer_editing");
    // The name is a single blank until the first save. The mark 'y' keeps the row out of the
    // duplicate look-ups and out of the first versions setupPartners writes. No version is opened
    // here; that happens in ptWriteCustomer.
    execute(db,
            QStringLiteral("insert into customer (cus_name, cus_guid, empty_record, record_create_date, "
                           "record_create_user_name) values (' ', :g, 'y', sysdate, :u)"),
            {{"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
             {"u", ptUserName(db, call.userId)}});
    const qint64 id =
        integer(firstRow(db, QStringLiteral("select max(cus_id) id from customer")).value(QStringLiteral("id")));
    // The new partner joins the group only when one was named; a missing, zero or negative type
    // leaves it without a link.
    if (const qint64 custype = integer(call.value("pcustype")); custype > 0)
        execute(db, QStringLiteral("insert into custype_link (cus_id, custype_id) values (:c, :t)"),
                {{"c", id}, {"t", custype}});
    return {{QStringLiteral("pid"), id}};
}

// pkg_cus.delete_customer_empty(pid): only a placeholder never saved goes; any other id
// (a real partner, a wrong id) is left alone.
QJsonObject ptDeleteEmpty(Database &db, const ProcedureCall &call)
{
    ptRequireRight(db, call.userId, "customer_editing");
    const qint64 id = integer(call.value("pid"));
    // Ends quietly when the id is not a placeholder, before any delete. The two deletes that
    // follow go by cus_id alone, so without this test they would strip a real partner of its
    // groups and its history.
    if (select(db, QStringLiteral("select 1 x from customer where cus_id = :c and empty_record = 'y'"), {{"c", id}})
            .isEmpty())
        return {};
    // Links and versions go before the customer row, so no row is left for a moment naming a
    // partner that no longer exists.
    execute(db, QStringLiteral("delete from custype_link where cus_id = :c"), {{"c", id}});
    execute(db, QStringLiteral("delete from cus_history where cus_id = :c"), {{"c", id}});
    execute(db, QStringLiteral("delete from customer where cus_id = :c and empty_record = 'y'"), {{"c", id}});
    return {};
}

// PKG_CUS.GET_UNIQUE_CUSTOMER_CODE(pCODE, pSEPARATOR, pCUS_ID): the code itself when no
// other partner has it, else the code, the separator and the first free number.
QJsonObject ptUniqueCode(Database &db, const ProcedureCall &call)
{
    const QString code = text(call.value("pCODE")).trimmed();
    const QString separator = text(call.value("pSEPARATOR"));
    // The partner's own code does not count as taken, so checking a saved partner again gives its
    // code back unchanged. With no id sent every partner counts.
    const qint64 own = integer(call.value("pCUS_ID"));
    // Upper and lower case are the same here: "abc" is taken when another partner has "ABC".
    // Placeholders and partners marked deleted count as well, since the query does not leave them
    // out.
    auto taken = [&](const QString &c) {
        return !select(db, QStringLiteral("select 1 x from customer where upper(cus_code) = upper(:c) and cus_id <> :i"),
                       {{"c", c}, {"i", own}})
                    .isEmpty();
    };
    // The number is always added to the original code, not to the last try: with "ABC" and "ABC-1"
    // taken and "-" as separator, the result is "ABC-2". Nothing is reserved, so the code is only
    // a proposal until the partner is saved.
    QString result = code;
    for (int n = 1; taken(result); ++n)
        result = code + separator + QString::number(n);
    return {{QStringLiteral("Result"), result}};
}

} // namespace

// pkg_cus_validation.check_customer: the codes of the field checks that fail, each
// with "E" (critical) or "W" (warning), separated by commas.
QString checkCustomerFields(const QString &countryIso, const QString &name, const QString &postcode,
                            const QString &city, const QString &address, const QString &taxIdentification,
                            const QString &taxNumber, const QString &euTaxNumber, const QString &groupTaxNumber,
                            const QString &registryNumber, const QString &email, const QString &mobile,
                            const QString &phone, const QString &fax)
{
    QStringList codes;
    // Number and severity are joined into one entry: add(20002, 'E') gives "20002E".
    auto add = [&codes](int code, char severity) { codes << QString::number(code) + QLatin1Char(severity); };
    static const QRegularExpression badNameChars(QStringLiteral("[<>{}\\[\\]|\\\\^~$#@*]"));
    if (badNameChars.match(name).hasMatch())
        add(20002, 'E');
    // An empty country counts as home, so the postcode, tax number and registry number are then
    // held to the Hungarian forms. For any other country these three checks are skipped, while the
    // rest still run.
    const bool home = countryIso.isEmpty() || countryIso == QLatin1String("HU");
    if (home && !postcode.trimmed().isEmpty()) {
        const QString p = postcode.trimmed();
        // Length and content are judged separately, so one postcode can give two codes: "12a" is
        // too short and not all digits, giving 20004E and 20006E. "1234" passes.
        if (p.size() < 4)
            add(20004, 'E');
        else if (p.size() > 4)
            add(20005, 'E');
        static const QRegularExpression digits(QStringLiteral("^\\d+$"));
        if (!digits.match(p).hasMatch())
            add(20006, 'E');
    }
    static const QRegularExpression badPlace(QStringLiteral("[<>{}\\[\\]|\\\\^~$#@*]"));
    if (badPlace.match(city).hasMatch())
        add(20007, 'W');
    if (badPlace.match(address).hasMatch())
        add(20008, 'W');
    if (home && !taxNumber.trimmed().isEmpty()) {
        const QString t = taxNumber.trimmed();
        static const QRegularExpression form(QStringLiteral("^\\d{8}-\\d-\\d{2}$"));
        static const QRegularExpression onlyDigitsAndDashes(QStringLiteral("^[\\d-]+$"));
        // One chain, so at most one code per tax number, the most basic fault first.
        // "12345678-1-42" has 13 characters and passes; "12345678142" is too short (20009E);
        // "1234567812-42" has the right length but its dashes are misplaced (20011E).
        if (!onlyDigitsAndDashes.match(t).hasMatch())
            add(20013, 'E');
        else if (t.size() < 13)
            add(20009, 'E');
        else if (t.size() > 13)
            add(20010, 'E');
        else if (!form.match(t).hasMatch())
            add(20011, 'E');
    }
    if (!euTaxNumber.trimmed().isEmpty()) {
        // Upper-cased first, so "hu12345678" passes. 4 to 14 characters are allowed for all
        // countries. The steps after the length tell a missing prefix ("12345678", 20016E) from a
        // wrong character behind a good one ("HU-12345", 20018E).
        const QString e = euTaxNumber.trimmed().toUpper();
        static const QRegularExpression prefix(QStringLiteral("^[A-Z]{2}"));
        static const QRegularExpression body(QStringLiteral("^[A-Z]{2}[0-9A-Z]+$"));
        if (e.size() < 4)
            add(20014, 'E');
        else if (e.size() > 14)
            add(20015, 'E');
        else if (!prefix.match(e).hasMatch())
            add(20016, 'E');
        else if (!body.match(e).hasMatch())
            add(20018, 'E');
    }
    if (home && !registryNumber.trimmed().isEmpty()) {
        static const QRegularExpression form(QStringLiteral("^\\d{2}-\\d{2}-\\d{6}$"));
        // Two, two and six digits: "01-09-123456" passes. A different form is only a warning.
        if (!form.match(registryNumber.trimmed()).hasMatch())
            add(20021, 'W');
    }
    if (!email.trimmed().isEmpty()) {
        static const QRegularExpression mail(QStringLiteral("^[^@\\s;,]+@[^@\\s;,]+\\.[^@\\s;,]+$"));
        // The field may hold several addresses separated by ";", each trimmed before the test. The
        // first bad one ends the loop, as the code says that the field is wrong and not which
        // address.
        for (const QString &one : email.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!mail.match(one.trimmed()).hasMatch()) {
                add(20030, 'E');
                break;
            }
    }
    // The three fields share their codes, so the result does not tell which of them is meant. Like
    // the e-mail field, each may hold several numbers separated by ";".
    for (const QString &numbers : {mobile, phone, fax}) {
        for (const QString &one : numbers.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString n = one.trimmed();
            if (n.isEmpty())
                continue;
            static const QRegularExpression allowed(QStringLiteral("^\\+?[\\d /()-]+$"));
            if (!allowed.match(n).hasMatch()) {
                add(20028, 'W');
                // A number with forbidden characters is not measured as well, so one number gives
                // one warning at most.
                continue;
            }
            // The length is that of the normalised form, so separators and the way the prefix is
            // written make no difference: "06 1 234 567" counts as 361234567, 9 digits, and
            // passes; "123 4567" has 7 and is warned about.
            if (normalizedPhoneNumber(n).size() < 8)
                add(20037, 'W');
        }
    }
    if (!taxIdentification.trimmed().isEmpty()) {
        const QString t = taxIdentification.trimmed();
        static const QRegularExpression digits(QStringLiteral("^\\d+$"));
        // Again a chain with one code at most: ten digits of which the first is 8. "8123456789"
        // passes, "7123456789" gives 20035E, and a shorter or longer number is reported for its
        // length before its first digit is looked at.
        if (!digits.match(t).hasMatch())
            add(20036, 'E');
        else if (t.size() < 10)
            add(20033, 'E');
        else if (t.size() > 10)
            add(20034, 'E');
        else if (t[0] != QLatin1Char('8'))
            add(20035, 'E');
    }
    if (!groupTaxNumber.trimmed().isEmpty() && !groupTaxNumber.trimmed().startsWith(QLatin1String("17")))
        add(20045, 'W');
    // Two bad phone numbers add the same code twice; only the first stays, so the codes keep the
    // order of the checks. An empty result means that no check failed.
    codes.removeDuplicates();
    return codes.join(QLatin1Char(','));
}

namespace {

QJsonObject ptCheckCustomer(Database &db, const ProcedureCall &call)
{
    // Works in two ways: with an id it checks the partner as stored and ignores the other
    // parameters, without one it checks the values sent, such as those of a card not saved yet. It
    // writes nothing in either case.
    const qint64 id = integer(call.value("pcus_id"));
    QJsonObject r;
    if (id > 0) {
        // A left join, so a partner without a country is still found; its iso is then null and
        // falls back below.
        r = firstRow(db,
                     QStringLiteral("select c.cus_name name, c.cus_postcode postcode, c.cus_city city, "
                                    "c.cus_address address, c.tax_identification_number taxid, c.cus_cessnum tax, "
                                    "c.cus_eu_cessnum eutax, c.group_tax_number grouptax, c.ksh_ico registry, "
                                    "c.main_email email, c.cus_mobil mobile, c.cus_tel phone, c.cus_fax fax, "
                                    "o.iso_code iso from customer c left join country_code o "
                                    "on o.country_code_id = c.country_code_id where c.cus_id = :c"),
                     {{"c", id}});
    } else {
        const QJsonObject iso = firstRow(db, QStringLiteral("select iso_code iso from country_code where "
                                                            "country_code_id = :c"),
                                         {{"c", integer(call.value("pcountry_code_id"))}});
        // The keys are the same as the column aliases of the select above, so the code from here
        // on need not know which way the values came.
        r = QJsonObject{{QStringLiteral("name"), call.value("pname")},
                        {QStringLiteral("postcode"), call.value("ppostcode")},
                        {QStringLiteral("city"), call.value("pcity")},
                        {QStringLiteral("address"), call.value("paddress")},
                        {QStringLiteral("taxid"), call.value("ptax_identification_number")},
                        {QStringLiteral("tax"), call.value("ptax_number")},
                        {QStringLiteral("eutax"), call.value("peu_tax_number")},
                        {QStringLiteral("grouptax"), call.value("pgroup_tax_number")},
                        {QStringLiteral("registry"), call.value("pcompany_registry_num")},
                        {QStringLiteral("email"), call.value("pemail")},
                        {QStringLiteral("mobile"), call.value("pmobile")},
                        {QStringLiteral("phone"), call.value("pphone")},
                        {QStringLiteral("fax"), call.value("pfax")},
                        {QStringLiteral("iso"), iso.value(QStringLiteral("iso"))}};
    }
    auto t = [&r](const char *k) { return text(r.value(QString::fromLatin1(k))); };
    // Without a country code the installation's own locality decides. When that is blank too,
    // checkCustomerFields treats the partner as a home one.
    const QString iso = t("iso").isEmpty() ? text(firstRow(db, QStringLiteral("select str_value v from system_params "
                                                                              "where code = 'locality_version'"))
                                                      .value(QStringLiteral("v")))
                                           : t("iso");
    return {{QStringLiteral("Result"),
             checkCustomerFields(iso, t("name"), t("postcode"), t("city"), t("address"), t("taxid"), t("tax"),
                                 t("eutax"), t("grouptax"), t("registry"), t("email"), t("mobile"), t("phone"),
                                 t("fax"))}};
}

// INSERT_CUS_ADDRESS: one further address under a version.
QJsonObject ptInsertAddress(Database &db, const ProcedureCall &call)
{
    ptRequireRight(db, call.userId, "customer_editing");
    // Both helpers make no difference between a parameter that is missing and one that is blank:
    // each stores null. This is an insert, so there is no earlier value to keep, as there would be
    // in ptWriteCustomer.
    auto txt = [&call](const char *n) {
        const ProcedureParam *p = call.find(QString::fromLatin1(n));
        return p ? ptValue(*p, PtKind::Text) : QJsonValue();
    };
    auto idv = [&call](const char *n) {
        const ProcedureParam *p = call.find(QString::fromLatin1(n));
        return p ? ptValue(*p, PtKind::Id) : QJsonValue();
    };
    execute(db,
            QStringLiteral("insert into cus_address (cus_id, cus_name, cus_postcode, cus_city, cus_address, memo, "
                           "country_code_id, county_id, cus_address_type_id) values (:v, :n, :p, :c, :a, :m, :o, "
                           ":y, :t)"),
            {{"v", integer(call.value("pcus_id"))},
             {"n", txt("pcus_name")},
             {"p", txt("pcus_postcode")},
             {"c", txt("pcus_city")},
             {"a", txt("pcus_address")},
             {"m", txt("pmemo")},
             {"o", idv("pcountry_code_id")},
             {"y", idv("pcounty_id")},
             {"t", idv("pcus_address_type_id")}});
    return {};
}

// --- The party interface's credit figures ----------------------------------------------

QJsonValue ptAmountOrBlank(const QJsonValue &v)
{
    // Lets the caller tell "no limit set" from a limit of 0: the first goes out as an empty text,
    // the second as the number 0.
    return v.isNull() || v.isUndefined() ? QJsonValue(QString()) : v;
}

QJsonValue ptCreditParams(Database &db, const QJsonArray &p)
{
    // The interface's names differ from the columns': auto_credit goes out as
    // vehicle_credit_amount and store_credit as stock_credit_amount, the same pairs ptColumns uses
    // for writing.
    const QJsonObject r = firstRow(
        db,
        QStringLiteral("select cus_name, credit_monitoring_disabled, vehicle_credit_disabled, auto_credit, "
                       "stock_credit_disabled, store_credit, service_credit_disabled, service_credit, "
                       "stock_service_credit_disabled, stock_service_credit_amount from customer where cus_id = :c"),
        {{"c", integer(p.at(0))}});
    // An unknown partner is an error here, since blank answers would read as a partner without any
    // restriction or limit.
    if (r.isEmpty())
        throw RpcError(QStringLiteral("PartyInterface.get_credit_params: no partner with the id %1")
                           .arg(integer(p.at(0))));
    return QJsonObject{
        {QStringLiteral("cus_name"), r.value(QStringLiteral("cus_name"))},
        {QStringLiteral("credit_monitoring_disabled"), text(r.value(QStringLiteral("credit_monitoring_disabled")))},
        {QStringLiteral("vehicle_credit_disabled"), text(r.value(QStringLiteral("vehicle_credit_disabled")))},
        {QStringLiteral("vehicle_credit_amount"), ptAmountOrBlank(r.value(QStringLiteral("auto_credit")))},
        {QStringLiteral("stock_credit_disabled"), text(r.value(QStringLiteral("stock_credit_disabled")))},
        {QStringLiteral("stock_credit_amount"), ptAmountOrBlank(r.value(QStringLiteral("store_credit")))},
        {QStringLiteral("service_credit_disabled"), text(r.value(QStringLiteral("service_credit_disabled")))},
        {QStringLiteral("service_credit_amount"), ptAmountOrBlank(r.value(QStringLiteral("service_credit")))},
        {QStringLiteral("stock_service_credit_disabled"),
         text(r.value(QStringLiteral("stock_service_credit_disabled")))},
        {QStringLiteral("stock_service_credit_amount"),
         ptAmountOrBlank(r.value(QStringLiteral("stock_service_credit_amount")))}};
}

// The figures the finance back end would compute; the stand-in keeps them per partner.
QJsonObject ptCreditDebit(Database &db, const QJsonArray &p)
{
    const qint64 id = integer(p.at(0));
    const QJsonObject r = firstRow(db,
                                   QStringLiteral("select c.cus_name, d.expired_debit_amount, d.num_of_days_expired, "
                                                  "d.total_debit_amount from customer c left join customer_debit d "
                                                  "on d.cus_id = c.cus_id where c.cus_id = :c"),
                                   {{"c", id}});
    auto num = [&r](const char *k) { return r.value(QString::fromLatin1(k)).toDouble(); };
    QJsonObject out{{QStringLiteral("cus_name"), r.value(QStringLiteral("cus_name"))}};
    // Arguments 3, 4 and 5 say which figures are wanted. One not asked for goes out as 0, so a 0
    // alone does not say that the partner owes nothing: with only argument 4 set,
    // total_debit_amount is 0 whatever the table holds.
    out.insert(QStringLiteral("total_debit_amount"), isSet(p.at(3)) ? num("total_debit_amount") : 0.0);
    out.insert(QStringLiteral("expired_debit_amount"), isSet(p.at(4)) ? num("expired_debit_amount") : 0.0);
    out.insert(QStringLiteral("num_of_days_expired"), isSet(p.at(5)) ? num("num_of_days_expired") : 0.0);
    return out;
}

// The order of the steps matters. The SQL functions come first, then the triggers, then the
// repairs of stored rows, which lead up to the first versions, and last the procedures and remote
// methods. The database reference is captured by the handlers, so it must outlive them.
void setupPartners(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    struct Fn
    {
        const char *name;
        int args;
        void (*fn)(sqlite3_context *, int, sqlite3_value **);
    };
    // SQLite tells functions of the same name apart by their number of arguments, which is why
    // SYSTEM_STR_VALUE and PARAMSNAME stand here twice. Both PARAMSNAME entries lead to one
    // function that looks at argc; the two SYSTEM_STR_VALUE forms have a function each.
    const Fn functions[] = {
        {"CUSVER", 1, ptCusver},
        {"GET_CUSID_BY_GUID", 1, ptCusIdByGuid},
        {"SYSTEM_STR_VALUE", 1, ptSystemStrValue},
        {"SYSTEM_STR_VALUE", 2, ptSystemStrValueOfBrand},
        {"SYSTEM_FLG_VALUE", 1, ptSystemFlgValue},
        {"GET_NORMALIZED_PHONE_NUMBER", 1, ptNormalizedPhone},
        {"GET_SYNONYM_CUSTOMER", 4, ptSynonymCustomer},
        {"GET_SYNONYM_CUS_CESSNUM", 2, ptSynonymColumn<ptCessnumColumn>},
        {"GET_SYNONYM_CUS_EU_CESSNUM", 2, ptSynonymColumn<ptEuCessnumColumn>},
        {"GET_SYNONYM_KSH_ICO", 2, ptSynonymColumn<ptKshIcoColumn>},
        {"GET_SYNONYM_PERSON_NUMBER", 2, ptSynonymColumn<ptPersonNumberColumn>},
        {"GET_SYNONYM_IDENTITY_CARD_NUM", 2, ptSynonymColumn<ptIdentityCardColumn>},
        {"PKG_CUS__CUSTOMER_IN_USE", 1, ptCustomerInUse},
        {"GET_CUSTOMER_ALERT", 1, ptCustomerAlert},
        {"GET_DATE_STR_WITHOUT_YEAR", 2, ptDateWithoutYear},
        {"PARAMSNAME", 4, ptParamsNameByCode},
        {"PARAMSNAME", 6, ptParamsNameByCode},
        {"GET_TABLE_STR_VALUE", 5, ptTableStrValue},
    };
    for (const Fn &f : functions)
        registerSqlFunction(handle, f.name, f.args, SQLITE_UTF8, nullptr, f.fn);

    // The normalised search columns follow the columns they are made from.
    const QString normalise = QStringLiteral(
        "UPDATE customer SET nls_name = hungstr(cus_name), nls_surname = hungstr(surname), "
        "nls_forename = hungstr(forename), nls_cuscode = hungstr(cus_code), synonym_name = synonym_str(cus_name), "
        "synonym_surname = synonym_str(surname), synonym_forename = synonym_str(forename), "
        "synonym_cus_cessnum = synonym_str(cus_cessnum), synonym_cus_eu_cessnum = synonym_str(cus_eu_cessnum), "
        "synonym_ksh_ico = synonym_str(ksh_ico), synonym_person_number = synonym_str(person_number), "
        "synonym_identity_card_number = synonym_str(identity_card_number)");
    // The trigger is stored in the database and is not replaced when it exists already, so a
    // change to the normalise text does not reach databases that have the old trigger unless it is
    // dropped first.
    db.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS customer_normalise_insert AFTER INSERT ON customer BEGIN ") +
            normalise + QStringLiteral(" WHERE cus_id = NEW.cus_id; END"));
    // Lists just the source columns. The statement inside writes only nls_ and synonym_ columns,
    // so it does not set off this trigger again. A new source column has to be added to this list
    // as well as to the normalise text, or its search form goes stale after an update.
    db.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS customer_normalise_update AFTER UPDATE OF cus_name, "
                           "surname, forename, cus_code, cus_cessnum, cus_eu_cessnum, ksh_ico, person_number, "
                           "identity_card_number ON customer BEGIN ") +
            normalise + QStringLiteral(" WHERE cus_id = NEW.cus_id; END"));
    // The demo partners' columns that a later schema file adds, once.
    db.exec(QStringLiteral(
        "UPDATE customer SET cus_guid = d.cus_guid, cus_code = d.cus_code, county_id = d.county_id, "
        "cus_mobil = d.cus_mobil, cus_fax = d.cus_fax, main_email = d.main_email, vip = d.vip "
        "FROM demo_partner_contact d WHERE customer.cus_id = d.cus_id AND customer.cus_guid IS NULL"));
    // Rows the schema files wrote before the triggers existed, and their first versions.
    db.exec(normalise + QStringLiteral(" WHERE (nls_name IS NULL OR (nls_cuscode IS NULL AND cus_code IS NOT NULL)) "
                                       "AND cus_name IS NOT NULL"));
    // Runs after the normalising statement because it copies nls_name. Placeholders are passed
    // over, and NOT EXISTS limits it to partners without any version, so a further start adds
    // nothing. The column list matches the one in ptNewVersion and has to be changed together with
    // it.
    db.exec(QStringLiteral(
        "INSERT INTO cus_history (cus_id, cus_h_name, cus_h_postcode, cus_h_city, cus_h_address, cus_h_cessnum, "
        "cus_h_eu_cessnum, third_country_tax_number, ksh_ico, person_number, country_code_id, county_id, "
        "cush_bank_accountno, cus_title_id, cus_suffix_id, tax_stock_place, site_code, nls_name, "
        "invoice_file_format_id, cus_origin_type_id, cus_origin_reason_id, valid_from) "
        "SELECT c.cus_id, c.cus_name, c.cus_postcode, c.cus_city, c.cus_address, c.cus_cessnum, c.cus_eu_cessnum, "
        "c.third_country_tax_number, c.ksh_ico, c.person_number, c.country_code_id, c.county_id, c.bank_accountno, "
        "c.cus_title_id, c.cus_suffix_id, c.tax_stock_place, c.cus_site_code, c.nls_name, c.invoice_file_format_id, "
        "c.cus_origin_type_id, c.cus_origin_reason_id, coalesce(c.record_create_date, '2020-01-01 00:00:00') "
        "FROM customer c WHERE c.empty_record IS NULL "
        "AND NOT EXISTS (SELECT 1 FROM cus_history h WHERE h.cus_id = c.cus_id)"));
    // Must follow the update from demo_partner_contact, which picks its rows by the missing
    // cus_guid: filled in earlier, those partners would not get their contact columns. These ids
    // are 32 hex digits without the hyphens that QUuid puts into the others.
    db.exec(QStringLiteral("UPDATE customer SET cus_guid = upper(hex(randomblob(16))) WHERE cus_guid IS NULL"));

    db.registerProcedure(QStringLiteral("PKG_CUS.INSERT_CUSTOMER_EMPTY"), byData("the partner editing right", {"customer_editing"}), &ptInsertEmpty);
    db.registerProcedure(QStringLiteral("pkg_cus.delete_customer_empty"), byData("the partner editing right", {"customer_editing"}), &ptDeleteEmpty);
    // Insert and update are one function with a flag. The rights named at the registration are
    // checked in the procedures' own code through ptRequireRight, since the deleting right depends
    // on the data sent.
    db.registerProcedure(QStringLiteral("PKG_CUS.INSERT_CUSTOMER"), byData("the partner editing right; a deletion mark the partner deleting right", {"customer_editing", "customer_deleting"}),
                         [](Database &d, const ProcedureCall &call) { return ptWriteCustomer(d, call, true); });
    db.guardByRecordLock(QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"), QStringLiteral("CUSTOMER"),
                         QStringLiteral("pCUS_ID"), true);
    db.registerProcedure(QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"), byData("the partner editing right; a deletion mark the partner deleting right; the system's partner never", {"customer_editing", "customer_deleting"}),
                         [](Database &d, const ProcedureCall &call) { return ptWriteCustomer(d, call, false); });
    // This procedure and the next only read, which is why they are open to look-ups and do not ask
    // for the editing right.
    db.registerProcedure(QStringLiteral("PKG_CUS.GET_UNIQUE_CUSTOMER_CODE"), anyUser(AnyUser::Lookup), &ptUniqueCode);
    db.registerProcedure(QStringLiteral("pkg_cus_validation.check_customer"), anyUser(AnyUser::Lookup), &ptCheckCustomer);
    db.registerProcedure(QStringLiteral("INSERT_CUS_ADDRESS"), byData("the partner editing right", {"customer_editing"}), &ptInsertAddress);

    // The maker's customer id of a partner (by its global id), as the maker's system keeps it.
    server.registerMethod(QStringLiteral("MercedesLOCInterfaceForGuid.get_mercedes_cus_id"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // The global id is compared without regard to case, while table and
                              // value name must match exactly as written here, unlike in
                              // GET_TABLE_STR_VALUE.
                              return firstRow(db,
                                              QStringLiteral("select str_value v from table_str_value "
                                                             "where table_name = 'CUSTOMER' and data_name = "
                                                             "'mercedes_cus_id' and upper(record_guid) = upper(:g)"),
                                              {{"g", text(p.at(0))}})
                                  .value(QStringLiteral("v"));
                          });
    // The partner's documents already booked under its tax number: a change of the
    // number moves them to another account relation. No row when there are none.
    server.registerMethod(QStringLiteral("current_accounting.verify_different_account_relation"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // An aggregate without grouping gives one row even when nothing
                              // matches. The having clause drops that row, so the caller gets an
                              // empty list and not a count of 0 with a null date.
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select min(create_date) min_document_date, count(*) documents "
                                                 "from invoice where cus_id = :c having count(*) > 0"),
                                  bindList({{"c", integer(p.at(0))}})));
                          });
    server.registerMethod(QStringLiteral("PartyInterface.get_credit_params"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return ptCreditParams(db, p); });
    server.registerMethod(QStringLiteral("PartyInterface.getCustomerCreditDebit"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(ptCreditDebit(db, p)); });
    // The same figures as a server job that has finished already.
    server.registerMethod(
        QStringLiteral("PartyInterface.getCustomerCreditDebit_nowait"), anyUser(AnyUser::OwnSession), [&db](RpcContext &ctx, const QJsonArray &p) {
            const QString jobId = QStringLiteral("credit-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
            // Worked out before the job is recorded, so an error here leaves no job row behind.
            const QJsonObject result = ptCreditDebit(db, p);
            // The only state is "finished" and state_pos points at it, so there is nothing to wait
            // for. The figures are kept as a JSON list with one object in it, the same list form
            // "ziz.write_ziz" uses for its result.
            execute(db,
                    QStringLiteral("insert into server_job (job_id, user_id, states, state_pos, result, created) "
                                   "values (:id, :u, '[\"finished\"]', 0, :r, sysdate)"),
                    {{"id", jobId},
                     {"u", ctx.session.userId},
                     {"r", QString::fromUtf8(QJsonDocument(QJsonArray{result}).toJson(QJsonDocument::Compact))}});
            // The caller gets the job's id in a list and not the figures, which lie in the job's
            // result column.
            return QJsonValue(QJsonArray{jobId});
        });
}

// Named to come after the workers' area, whose hungstr the normalised columns use.
const AreaRegistration partnersArea("workers.partners", &setupPartners);

} // namespace

} // namespace qiro::server
