// Office templates on the reference server: deleting and restoring a template, the
// print history of partner documents and coupons, and the snapshots of a print's site,
// users, partners and vehicle that the documents are filled from. A snapshot is kept
// as the row read at print time; reading it back gives every field of its kind, the
// ones the demo data lacks as nulls. The demo templates are written into the file
// store as OpenDocument packages when they are missing.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "dotprint.h"
#include "filestore.h"
#include "servererror.h"
#include "storedzip.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The field names of each snapshot kind, as the documents ask for them.
const char *const kSiteNames =
    "name postcode city address phone fax email web_address tax_number eu_tax_number group_tax_number "
    "company_identification_number opening_hours";
// Adjacent literals are joined by the compiler, so the space before each closing quote keeps the
// last name of one line apart from the first of the next. Of these names kUserSource reads name
// and email; the others come back as fields with no stored value.
const char *const kUserNames =
    "name title postcode city address country_code county phone mobile fax email web_address birth_name "
    "birth_place birth_date mother_name person_number identity_card_number position job "
    "bank_account_number tax_number driving_licence_number driving_licence_issued_by "
    "driving_licence_issue_date driving_licence_validity_date";
// Spelling and case matter, because the names are looked up in the stored JSON exactly as written
// here; the PDP_LICENCE names in capitals are therefore different keys from their lower-case
// forms. The pdp names are not among the columns of kCustomerSource, so its snapshots hold nothing
// for them.
const char *const kCustomerNames =
    "id guid name code title salutation postcode city address country_code county phone mobile fax email "
    "web_address birth_name birth_place birth_date mother_name person_number identity_card_number "
    "excise_number contractor_license_number business_license_number position job bank_account_number "
    "tax_number eu_tax_number group_tax_number tax_identification_number company_identification_number "
    "fleet_code driving_licence_number driving_licence_issued_by driving_licence_issue_date "
    "driving_licence_validity_date postal_address_name postal_address_postcode postal_address_city "
    "postal_address_address postal_address_country postal_address_county postal_address_memo "
    "pdp_statement_exists pdp_data_transmission pdp_marketing_postal pdp_marketing_email "
    "pdp_marketing_phone pdp_marketing_fax pdp_marketing_ziz pdp_marketing_social "
    "pdp_non_marketing_postal pdp_non_marketing_email pdp_non_marketing_phone pdp_non_marketing_fax "
    "pdp_non_marketing_ziz pdp_non_marketing_social pdp_enab_data_transmission pdp_enab_marketing_postal "
    "pdp_enab_marketing_email pdp_enab_marketing_phone pdp_enab_marketing_fax pdp_enab_marketing_ziz "
    "pdp_enab_marketing_social pdp_enab_non_marketing_postal pdp_enab_non_marketing_email "
    "pdp_enab_non_marketing_phone pdp_enab_non_marketing_fax pdp_enab_non_marketing_ziz "
    "pdp_enab_non_marketing_social pdp_disab_data_transmission pdp_disab_marketing_postal "
    "pdp_disab_marketing_email pdp_disab_marketing_phone pdp_disab_marketing_fax pdp_disab_marketing_ziz "
    "pdp_disab_marketing_social pdp_disab_non_marketing_postal pdp_disab_non_marketing_email "
    "pdp_disab_non_marketing_phone pdp_disab_non_marketing_fax pdp_disab_non_marketing_ziz "
    "pdp_disab_non_marketing_social pdp_marketing_global pdp_non_marketing_global "
    "pdp_enab_marketing_global pdp_enab_non_marketing_global pdp_disab_marketing_global "
    "pdp_disab_non_marketing_global PDP_LICENCE_BEGIN_DATE PDP_LICENCE_END_DATE "
    "PDP_LICENCE_REVOCATION_DATE current_date current_time";
// A field added here appears in each vehicle snapshot read back through readSnapshot, older prints
// included, since the list is applied when reading and not when storing.
const char *const kVehicleNames =
    "brand model model_year type design motor_type color carpet license_plate_number vin "
    "motor_serial_number motor_memo product_date key_code radio_code card_code wheel_matrix_number guid "
    "vehicle_class vehicle_registration_card_num vehicle_licence_number vehicle_licence_validity_date "
    "first_install_date guarantee_validity_date green_card_validity_date green_card_number "
    "exhaust_emission_standard environment_rate eurotaxcode last_sale_date assistance_date "
    "extra_guarantee_date corrosion_guarantee_date next_revision_date odometer_reading "
    "odometer_reading_qualifier fuel fuel_tank_capacity fuel_consumption_city fuel_consumption_highway "
    "fuel_consumption_combined co2_emission engine_cylinder_capacity engine_power_ps engine_power_kw "
    "engine_torque max_speed hand_of_drive limited_edition veteran_edition number_of_owners "
    "number_of_passengers number_of_seats number_of_standing_place mass mass_total gross_train_mass "
    "max_towable_mass_braked max_towable_mass_unbraked max_towable_mass_without_brk "
    "max_towable_mass_overrun_brk max_towable_mass_through_brk wheel_load overall_length_with_towbar "
    "overall_length_without_towbar overall_width_with_mirrors overall_width_without_mirrors "
    "overall_height_with_roofrack overall_height_wout_roofrack luggage_capacity_base "
    "luggage_capacity_2_seat_mode turning_circle wheelbase gear drive tolls_validity_date "
    "nedc_co2_combined nedc_co2_urban nedc_co2_extra_urban wltp_fe_overall wltp_fe_low wltp_fe_medium "
    "wltp_fe_high wltp_fe_extra_high wltp_co2_overall wltp_co2_low wltp_co2_medium wltp_co2_high "
    "wltp_co2_extra_high co2_source";

// Cuts a space-separated list into names. Empty parts are skipped, so a doubled or trailing space
// in a list does not produce a field with an empty name.
QStringList namesOf(const char *list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Picks the field list that readSnapshot applies to a kind. The order of the list becomes the
// order of the columns in the answer.
QStringList namesOfKind(const QString &kind)
{
    if (kind == QLatin1String("site"))
        return namesOf(kSiteNames);
    if (kind == QLatin1String("user"))
        return namesOf(kUserNames);
    if (kind == QLatin1String("customer"))
        return namesOf(kCustomerNames);
    // Vehicle is the fallback, so any kind not tested above, a misspelt one included, gets the
    // vehicle fields and no error.
    return namesOf(kVehicleNames);
}

// What a snapshot reads from the live data.
const QString kSiteSource = QStringLiteral(
    "select name, postcode, city, address, phone, fax, email, tax_number, eu_tax_number, opening_hours from site "
    "where site_id = :i");
// The alias is what makes the value findable: the row is stored under the column names of the
// query, so displayname has to come out as name to match the entry in kUserNames. The same holds
// for the aliases of the other sources.
const QString kUserSource = QStringLiteral("select displayname name, email from users where user_id = :i");
// The left join keeps a partner without a country code: the row still arrives, with country_code
// null, where an inner join would lose the whole partner. The two sysdate columns freeze the
// moment of printing, so a document opened later from the snapshot still shows the date it was
// printed.
const QString kCustomerSource = QStringLiteral(
    "select c.cus_id id, c.cus_name name, c.salutation, c.cus_postcode postcode, c.cus_city city, "
    "c.cus_address address, cc.iso_code country_code, c.cus_tel phone, c.cus_mobil mobile, c.cus_fax fax, "
    "c.main_email email, c.cus_web_address web_address, c.fleet_code, "
    "c.birth_name, c.birth_place, c.birth_date, c.mother_name, c.person_number, c.identity_card_number, "
    "c.excise_number, c.contractor_license_number, c.business_license_number, c.bank_accountno bank_account_number, "
    "c.cus_cessnum tax_number, c.cus_eu_cessnum eu_tax_number, c.group_tax_number, c.tax_identification_number, "
    "sysdate current_date, sysdate current_time "
    "from customer c left join country_code cc on cc.country_code_id = c.country_code_id where c.cus_id = :i");

} // namespace

// Reads the live row and stores it under a print and a role. The source must take its key as the
// bind :i. The id may be a number, as for sites, users and partners, or a string, as for the
// car_guid that dotVehicleSource compares with.
void dotSnapshot(Database &db, qint64 histId, int role, const QString &kind, const QString &source, const QJsonValue &id)
{
    // A string id counts as known when it is not empty, any other id when it is above zero. An id
    // of 0 therefore skips the query.
    const bool known = id.isString() ? !id.toString().isEmpty() : integer(id) > 0;
    const QJsonObject row = known ? firstRow(db, source, {{"i", id}}) : QJsonObject();
    // The snapshot is stored even when the row is empty. For an unknown id the data is {}, which
    // reads back as one row without values, whereas a role that was not stored at all reads back
    // as no row.
    dotStoreSnapshot(db, histId, role, kind, row);
}

// Takes a row that is already at hand, so a caller can store values that come from no single
// query, as dotWritePrintHist does. The keys of the row are kept as they are and must match the
// names used for reading.
void dotStoreSnapshot(Database &db, qint64 histId, int role, const QString &kind, const QJsonObject &row)
{
    execute(db,
            QStringLiteral("insert into dot_print_snapshot (print_hist_id, role, kind, data) values (:h, :r, :k, :d)"),
            {{"h", histId},
             {"r", role},
             {"k", kind},
             {"d", QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact))}});
}

// Partner prints, coupon prints and the prints of dotWritePrintHist all draw their ids from this
// one sequence. That matters because dot_print_snapshot holds the id without the table it belongs
// to: with separate counters, two prints with the same number would share their snapshots.
qint64 dotNextHistId(Database &db)
{
    return integer(firstRow(db, QStringLiteral("select DOT_PRINT_HIST_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
}

// The printed name is copied into the history row as text, so later renaming the user does not
// alter old prints. The username stands in when displayname is null.
QString dotUserName(Database &db, qint64 user)
{
    return text(firstRow(db, QStringLiteral("select nvl(displayname, username) n from users where user_id = :u"), {{"u", user}})
                    .value(QStringLiteral("n")));
}

const QString &dotSiteSource()
{
    return kSiteSource;
}

const QString &dotCustomerSource()
{
    return kCustomerSource;
}

// Finds the car by its guid, so the id passed along with this source is a string. The left join
// keeps a car whose brand is not in ncar_brand, with brand null.
const QString &dotVehicleSource()
{
    // The string is built on the first call and lives until the program ends, so the returned
    // reference stays valid for callers that keep it.
    static const QString source = QStringLiteral(
        "select b.brand brand, c.modell model, c.felszereltseg type, c.kivitel design, c.motor_type motor_type, "
        "c.colour color, c.lic_plate_num license_plate_number, c.vin_number vin, c.motor_serial motor_serial_number, "
        "c.product_date product_date, c.first_install_date first_install_date, c.odometer_reading odometer_reading, "
        "c.car_guid guid from car c left join ncar_brand b on b.brand_id = c.brand_id where c.car_guid = :i");
    return source;
}

const QString &dotUserSource()
{
    static const QString source = QStringLiteral("select displayname name, email from users where user_id = :i");
    return source;
}

// Writes one history row for a document whose main subject is a row the caller has already read,
// plus a snapshot of that row under role 0, where dotPrintedMainRow looks for it. The template's
// guid, name and code come from the call. Returns the new print id, which the caller needs for
// storing further roles.
qint64 dotWritePrintHist(Database &db, const ProcedureCall &call, const QString &table, const QString &keyColumn,
                         qint64 key, const QString &kind, const QStringList &names, const QJsonObject &live)
{
    // The id is drawn before the insert because the history row and the snapshot both have to
    // carry it.
    const qint64 id = dotNextHistId(db);
    // The table and column are the server's own names, never the caller's text.
    execute(db,
            QStringLiteral("insert into %1 (print_hist_id, %2, dot_guid, dot_name, dot_code, print_date, "
                           "print_usr_name) values (:i, :t, :g, :d, :c, sysdate, :u)")
                .arg(table, keyColumn),
            {{"i", id},
             {"t", key},
             {"g", call.value("pDOT_GUID")},
             {"d", call.value("pDOT_NAME")},
             {"c", call.value("pDOT_CODE")},
             {"u", dotUserName(db, call.userId)}});
    QJsonObject row;
    // The live row is read by the lower-case name but stored under the name as given: Brand takes
    // its value from brand and is kept as Brand. A name the live row lacks yields an undefined
    // value, which QJsonObject does not insert, so the stored object holds just the fields that
    // were found.
    for (const QString &name : names)
        row.insert(name, live.value(name.toLower()));
    dotStoreSnapshot(db, id, 0, kind, row);
    return id;
}

// A site above zero is used as it is, and the database is not asked. For 0 or a negative number
// the server's own site from self_site() takes its place.
qint64 dotSiteOr(Database &db, qint64 site)
{
    return site > 0 ? site
                    : integer(firstRow(db, QStringLiteral("select self_site() s from dual")).value(QStringLiteral("s")));
}

QStringList dotNames(const char *names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Reads back what dotWritePrintHist stored under role 0. The names must be spelled as they were
// when the print was written, since the JSON keys are compared with case.
QJsonObject dotPrintedMainRow(Database &db, qint64 histId, const QString &kind, const QStringList &names)
{
    const QJsonObject stored = firstRow(
        db,
        QStringLiteral("select data from dot_print_snapshot where print_hist_id = :h and role = 0 and kind = :k"),
        {{"h", histId}, {"k", kind}});
    const QJsonObject data = QJsonDocument::fromJson(text(stored.value(QStringLiteral("data"))).toUtf8()).object();
    // Whether a snapshot exists is judged by the stored row and not by its content, so a snapshot
    // holding {} still gives one row.
    return dotSnapshotRow(db, data, names, !stored.isEmpty());
}

// Turns a JSON object into a query result with one column per name, by selecting the values as
// binds from dual. The answer thus has the same form as that of any other executeQuery call, and
// its columns depend on the names alone and not on what the object happens to hold. The names go
// into the SQL text and must be the server's own; the values travel as binds.
QJsonObject dotSnapshotRow(Database &db, const QJsonObject &data, const QStringList &names, bool present)
{
    QStringList columns;
    QJsonArray binds;
    // For the names name and title the loop builds :v0 "name", :v1 "title". The double quotes keep
    // the case of the alias and let words such as current_date, which SQL also uses itself, serve
    // as column names.
    for (int i = 0; i < names.size(); ++i) {
        // The names are the server's own constants, never the caller's text.
        columns << QStringLiteral(":v%1 \"%2\"").arg(i).arg(names.at(i));
        // When the object lacks the name, the value is undefined and QJsonObject leaves the entry
        // out. The bind then carries its name alone, and the null of that field rests on this.
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("v%1").arg(i)},
                                 {QStringLiteral("value"), data.value(names.at(i))}});
    }
    // The condition becomes 1 = 1 or 1 = 0. With 0 the query returns no row but is still a valid
    // query over the same columns, so an absent snapshot needs no separate path.
    binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("present")}, {QStringLiteral("value"), present ? 1 : 0}});
    return db.executeQuery(QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                               QStringLiteral(" from dual where 1 = :present"),
                           binds);
}

namespace {

qint64 selfSite(Database &db)
{
    return integer(firstRow(db, QStringLiteral("select self_site() s from dual")).value(QStringLiteral("s")));
}

// The snapshot of a role as one row with every field of its kind; no row when the
// print has no snapshot of that role.
QJsonObject readSnapshot(Database &db, const QString &kind, qint64 histId, qint64 role)
{
    // Role and kind must both match. A partner print stores its customer under role 28, so asking
    // for role 28 with the kind site finds nothing.
    const QJsonObject stored =
        firstRow(db,
                 QStringLiteral("select data from dot_print_snapshot where print_hist_id = :h and role = :r and kind = :k"),
                 {{"h", histId}, {"r", role}, {"k", kind}});
    const QJsonObject data = QJsonDocument::fromJson(text(stored.value(QStringLiteral("data"))).toUtf8()).object();
    return dotSnapshotRow(db, data, namesOfKind(kind), !stored.isEmpty());
}

// DOT_PCK.DELETE_DOT: marks a template deleted, or restores a deleted one; a standard
// template stays.
QJsonObject deleteDot(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pPrint_Dot_ID"));
    const QJsonObject row =
        firstRow(db, QStringLiteral("select stand_r, torolt from dot where print_dot_id = :i"), {{"i", id}});
    // The check comes before the update because an update that matches no row would pass without
    // an error, and the caller would take the template for deleted. The code -1403 is Oracle's
    // number for no data found.
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("DELETE_DOT: no such template"), -1403);
    // The test stands before the toggle and so blocks both directions: a standard template can be
    // neither marked nor restored here.
    if (isSet(row.value(QStringLiteral("stand_r"))))
        throw DatabaseError(QStringLiteral("ORA-20001: A standard template cannot be deleted"), -20001);
    // One statement serves both directions, since decode treats null as equal to null: a null
    // torolt becomes 'y', and any other value becomes null. Calling the procedure twice therefore
    // brings the mark back to where it was, while user_id and datum record the latest change.
    execute(db,
            QStringLiteral("update dot set torolt = decode(torolt, null, 'y', null), user_id = :u, datum = sysdate "
                           "where print_dot_id = :i"),
            {{"i", id}, {"u", call.userId}});
    return {};
}

// PKG_CUS.WRITE_CUS_PRINT_HIST: a partner document printed.
QJsonObject writeCusPrintHist(Database &db, const ProcedureCall &call)
{
    const qint64 cus = integer(call.value("pCUS_ID"));
    // An unknown partner is refused before an id is drawn or a row written, so the customer
    // snapshot below is not taken for a partner who is not there.
    if (firstRow(db, QStringLiteral("select cus_id from customer where cus_id = :c"), {{"c", cus}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: No such partner"), -20001);
    const qint64 id = dotNextHistId(db);
    execute(db,
            QStringLiteral("insert into customer_print_hist (print_hist_id, cus_id, dot_guid, dot_name, dot_code, "
                           "print_date, print_usr_name) values (:i, :c, :g, :n, :k, sysdate, :u)"),
            {{"i", id},
             {"c", cus},
             {"g", call.value("pDOT_GUID")},
             {"n", call.value("pDOT_NAME")},
             {"k", call.value("pDOT_CODE")},
             {"u", dotUserName(db, call.userId)}});
    // The role numbers are part of the contract with the reader, which has to ask for the same
    // number and kind: 10 for the site, 14 for the user who prints and 28 for the partner.
    dotSnapshot(db, id, 10, QStringLiteral("site"), kSiteSource, selfSite(db));
    dotSnapshot(db, id, 14, QStringLiteral("user"), kUserSource, call.userId);
    dotSnapshot(db, id, 28, QStringLiteral("customer"), kCustomerSource, cus);
    // The caller gets the print id back and passes it, with a role, to the
    // get_template_print_history methods to fetch the data of the document.
    return {{QStringLiteral("pPRINT_HIST_ID"), id}};
}

// PKG_COUPON.print_coupon: a coupon printed; its rows are kept for the document.
QJsonObject printCoupon(Database &db, const ProcedureCall &call)
{
    const QJsonObject coupon =
        firstRow(db, QStringLiteral("select cus_id, release_usr_id, apply_usr_id from coupon where coupon_id = :c"),
                 {{"c", integer(call.value("pCOUPON_ID"))}});
    // The insert below selects from coupon, so for a missing coupon it would write nothing and
    // raise no error, and an id without a print would be returned.
    if (coupon.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: No such coupon"), -20001);
    const qint64 id = dotNextHistId(db);
    // The coupon's own fields are copied by insert from select, so the print keeps the amounts,
    // dates and memos as they stood at that moment, even if the coupon is applied or changed
    // afterwards.
    execute(db,
            QStringLiteral("insert into coupon_print (print_id, coupon_id, serial_number, validity_date, description, "
                           "amount_netto, amount_brutto, release_date, release_memo, apply_date, apply_memo, dot_guid, "
                           "dot_name, dot_code, print_date, print_usr_name) select :i, coupon_id, serial_number, "
                           "validity_date, description, amount_netto, amount_brutto, release_date, release_memo, "
                           "apply_date, apply_memo, :g, :n, :k, sysdate, :u from coupon where coupon_id = :c"),
            {{"i", id},
             {"c", integer(call.value("pCOUPON_ID"))},
             {"g", call.value("pDOT_GUID")},
             {"n", call.value("pDOT_NAME")},
             {"k", call.value("pDOT_CODE")},
             {"u", dotUserName(db, call.userId)}});
    dotSnapshot(db, id, 11, QStringLiteral("site"), kSiteSource, selfSite(db));
    // Roles 15 and 16 tell apart two users of the same kind: the one who released the coupon and
    // the one who applied it. Neither has to be the user who prints, whose name goes into
    // print_usr_name.
    dotSnapshot(db, id, 15, QStringLiteral("user"), kUserSource, integer(coupon.value(QStringLiteral("release_usr_id"))));
    // For a coupon without a user in apply_usr_id the id is not above zero, so an empty snapshot
    // is stored and role 16 reads back as a row without values.
    dotSnapshot(db, id, 16, QStringLiteral("user"), kUserSource, integer(coupon.value(QStringLiteral("apply_usr_id"))));
    dotSnapshot(db, id, 30, QStringLiteral("customer"), kCustomerSource, integer(coupon.value(QStringLiteral("cus_id"))));
    return {{QStringLiteral("pPRINT_ID"), id}};
}

// ---------------------------------------------------------------------------------
// The demo templates: OpenDocument text templates with user fields, written as a ZIP
// package whose entries are stored (the mimetype entry first, as the format wants).

QString xmlEscaped(const QString &s)
{
    return s.toHtmlEscaped();
}

// A text template: paragraphs whose {Variable} marks become user fields.
} // namespace

// Builds the whole package in memory. The paragraphs are scanned once, collecting the body and the
// list of variables together; the declarations are made from that list afterwards and placed
// before the body, where a user field is declared ahead of its use.
QByteArray dotTextTemplate(const QStringList &paragraphs)
{
    QStringList variables;
    QString body;
    for (const QString &paragraph : paragraphs) {
        QString p;
        int at = 0;
        // Each pass takes the plain text up to the next mark and then the mark. For "A {B} c" the
        // brackets are at 2 and 4: the text "A " is added, then the field B, and the scan goes on
        // at 5. The next pass finds no bracket, adds " c" and ends.
        while (true) {
            const int open = int(paragraph.indexOf(QLatin1Char('{'), at));
            // The test on open is needed because indexOf counts a negative start from the end of
            // the string. For "{B}" the second pass begins at 3 and finds no opening bracket; a
            // search from -1 would meet the closing bracket at 2 again, set the position back to 3
            // and never end.
            const int close = open < 0 ? -1 : int(paragraph.indexOf(QLatin1Char('}'), open));
            // This covers both a paragraph with no further mark and an opening bracket that is
            // never closed. In the second case the rest, bracket included, is kept as plain text.
            if (close < 0) {
                p += xmlEscaped(paragraph.mid(at));
                break;
            }
            p += xmlEscaped(paragraph.mid(at, open - at));
            const QString name = paragraph.mid(open + 1, close - open - 1);
            // A variable may be used many times but is declared once, so a repeated name such as
            // OwnCompanyName in the private person's statement adds one entry. The declarations
            // follow the order of first use.
            if (!variables.contains(name))
                variables << name;
            p += QStringLiteral("<text:user-field-get text:name=\"%1\">[%1]</text:user-field-get>").arg(name);
            at = close + 1;
        }
        body += QStringLiteral("<text:p>") + p + QStringLiteral("</text:p>");
    }
    QString decls;
    // The declared value is the name in square brackets, the same text the field shows in the
    // body, so an unfilled template shows which variable belongs where. The as_const keeps the
    // loop from detaching the shared list.
    for (const QString &name : std::as_const(variables))
        decls += QStringLiteral("<text:user-field-decl office:value-type=\"string\" office:string-value=\"[%1]\" "
                                "text:name=\"%1\"/>")
                     .arg(name);
    const QString content =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.3\">"
                       "<office:body><office:text><text:user-field-decls>") +
        decls + QStringLiteral("</text:user-field-decls>") + body +
        QStringLiteral("</office:text></office:body></office:document-content>");
    // The same media type stands in the mimetype entry and in the manifest's entry for the root
    // path; a change to one has to be made to the other.
    const QByteArray mime = "application/vnd.oasis.opendocument.text-template";
    const QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\">"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text-template\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>";
    // The order of the entries matters: OpenDocument wants mimetype first and uncompressed, so
    // that the type can be recognised from the first bytes of the package.
    return storedZip({{"mimetype", mime}, {"content.xml", content.toUtf8()}, {"META-INF/manifest.xml", manifest}});
}

// Each seed points to its list of paragraphs and does not own it, so the lists must live until the
// call returns. Several seeds may point to the same list.
void dotSeedTextTemplates(FileStore &files, std::initializer_list<TDotTemplateSeed> seeds)
{
    for (const TDotTemplateSeed &seed : seeds) {
        const QString name = QString::fromLatin1(seed.file);
        // A file that is already there is left alone, so a template changed in the store survives
        // a restart. It also means that an edit to the texts below does not reach a store that
        // already has the file.
        if (!files.exists(QStringLiteral("dot/") + name))
            files.write(QStringLiteral("dot"), name, dotTextTemplate(*seed.paragraphs));
    }
}

namespace {

// The names in braces become the user fields of the documents, so they have to agree with the
// variables the filling side supplies; a misspelt one would stay in the document as its bracketed
// name.
void seedTemplates(FileStore &files)
{
    const QStringList privatePerson{
        QStringLiteral("{OwnCompanyName}"),
        QStringLiteral("{OwnCompanyPostCode} {OwnCompanyCity}, {OwnCompanyAddress} – Adószám: {OwnCompanyTaxNumber}"),
        QStringLiteral("ADATKEZELÉSI NYILATKOZAT (magánszemély)"),
        QStringLiteral("Alulírott {Customer_Name} (születési név: {Customer_BirthName}, születési hely és idő: "
                       "{Customer_BirthPlace}, {Customer_BirthDate}, anyja neve: {Customer_MotherName}), lakcím: "
                       "{Customer_PostCode} {Customer_City}, {Customer_Address} hozzájárulok, hogy a(z) {OwnCompanyName} "
                       "személyes adataimat az ügyintézéshez kezelje."),
        QStringLiteral("Kelt: {OwnCompanyCity}, {Customer_CurrentDate}"),
        QStringLiteral("Ügyintéző: {CurrentUserName} ({CurrentUserEmail})")};
    const QStringList company{
        QStringLiteral("{OwnCompanyName}"),
        QStringLiteral("ADATKEZELÉSI NYILATKOZAT (cég)"),
        QStringLiteral("A(z) {Customer_Name} (székhely: {Customer_PostCode} {Customer_City}, {Customer_Address}; adószám: "
                       "{Customer_TaxNumber}; közösségi adószám: {Customer_EUTaxNumber}) képviseletében nyilatkozom, hogy "
                       "a(z) {OwnCompanyName} a kapcsolattartók adatait az üzleti kapcsolat idejére kezelheti."),
        QStringLiteral("Kelt: {OwnCompanyCity}, {Customer_CurrentDate}"),
        QStringLiteral("Ügyintéző: {CurrentUserName}")};
    const QStringList loanCar{
        QStringLiteral("KÖLCSÖNAUTÓ SZERZŐDÉS"),
        QStringLiteral("Kölcsönadó: {OwnCompanyName}, {OwnCompanyPostCode} {OwnCompanyCity}, {OwnCompanyAddress}, "
                       "telefon: {OwnCompanyPhone}"),
        QStringLiteral("Kölcsönvevő: {Customer_Name}, {Customer_PostCode} {Customer_City}, {Customer_Address}, "
                       "telefon: {Customer_Phone}"),
        QStringLiteral("A kölcsönvevő a járművet a javítás idejére, térítésmentesen kapja használatba."),
        QStringLiteral("Kelt: {OwnCompanyCity}, {Customer_CurrentDate} – Ügyintéző: {CurrentUserName}")};
    const QStringList coupon{
        QStringLiteral("{OwnCompanyName} – KUPON ÉRTESÍTŐ"),
        QStringLiteral("Kedves {Customer_Name}!"),
        QStringLiteral("Kuponja ({SerialNumber}): {Description}, értéke {AmountBrutto} Ft, érvényes: {ValidityDate}."),
        QStringLiteral("Kiállította: {ReleaseUser_Name}")};
    const QStringList sale{
        QStringLiteral("ADÁSVÉTELI SZERZŐDÉS – új gépjármű"),
        QStringLiteral("Eladó: {OwnCompanyName}, {OwnCompanyPostCode} {OwnCompanyCity}, {OwnCompanyAddress}, adószám: "
                       "{OwnCompanyTaxNumber}"),
        QStringLiteral("Vevő: {Customer_Name}, {Customer_PostCode} {Customer_City}, {Customer_Address}"),
        QStringLiteral("A gépjármű: {Brand} {Model} {Type}, alvázszám: {Vin}, szín: {Color}, modellév: {ModelYear}"),
        QStringLiteral("Kelt: {OwnCompanyCity}, {Customer_CurrentDate} – Értékesítő: {CurrentUserName}")};
    const QStringList handover{
        QStringLiteral("ÁTADÁS-ÁTVÉTELI JEGYZŐKÖNYV"),
        QStringLiteral("Átadó: {OwnCompanyName}; átvevő: {Customer_Name}"),
        QStringLiteral("Jármű: {Brand} {Model}, rendszám: {LicensePlateNumber}, alvázszám: {Vin}, km óra állás: "
                       "{OdometerReading}"),
        QStringLiteral("Az átvevő a járművet a forgalmi engedéllyel, két kulccsal és a kezelési útmutatóval átvette."),
        QStringLiteral("Kelt: {OwnCompanyCity}, {Customer_CurrentDate}")};
    // The first two files are written from the same sale contract, so a change to that text
    // affects both. The lists are locals of this function, which is enough because the packages
    // are built before the call returns.
    dotSeedTextTemplates(files, {{"B2C3D4E5F60718293A4B5C6D7E8F9011", &sale},
                                 {"C3D4E5F60718293A4B5C6D7E8F901122", &sale},
                                 {"D4E5F60718293A4B5C6D7E8F90112233", &handover},
                                 {"6A0F5E1C2B7D4E8F9A1B2C3D4E5F6071", &privatePerson},
                                 {"7B1A6F2D3C8E4F909B2C3D4E5F607182", &company},
                                 {"8C2B7A3E4D9F4A01AC3D4E5F60718293", &loanCar},
                                 {"A1B2C3D4E5F60718293A4B5C6D7E8F90", &coupon}});
}

// Ties the procedures, the read methods and the demo templates to the server. Toggling a template
// needs the right func_print_templates_edit, while the two print procedures are registered with
// anyUser.
void setupDotPrint(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("DOT_PCK.DELETE_DOT"), anyRightOf({"func_print_templates_edit"}), &deleteDot);
    db.registerProcedure(QStringLiteral("PKG_CUS.WRITE_CUS_PRINT_HIST"), anyUser(AnyUser::WorkingRows, "the history row of a print the caller makes"), &writeCusPrintHist);
    db.registerProcedure(QStringLiteral("PKG_COUPON.print_coupon"), anyUser(AnyUser::WorkingRows, "the history row of a print the caller makes"), &printCoupon);
    // One method is registered per kind, for example
    // PrintTemplateInterface.get_template_print_history_site. These are the four kinds namesOfKind
    // provides for; a new kind needs a field list there as well, or it would be read with the
    // vehicle fields.
    for (const char *kind : {"site", "vehicle", "customer", "user"}) {
        const QString k = QString::fromLatin1(kind);
        // The lambda outlives this function, so the kind is captured by value. The database is
        // captured by reference and refers to the server's own object, which must exist for as
        // long as the method can be called. The first parameter is the print id and the second the
        // role.
        server.registerMethod(QStringLiteral("PrintTemplateInterface.get_template_print_history_") + k, anyUser(AnyUser::Lookup),
                              [&db, k](RpcContext &, const QJsonArray &p) {
                                  return QJsonValue(readSnapshot(db, k, integer(p.at(0)), integer(p.at(1))));
                              });
    }
    seedTemplates(server.files());
}

} // namespace

// Being a namespace-scope object, it is constructed during static initialisation and hands over
// the area's name with its setup function; no code here calls setupDotPrint directly.
const AreaRegistration dotPrintArea("documents.dot_print", &setupDotPrint);

} // namespace qiro::server
