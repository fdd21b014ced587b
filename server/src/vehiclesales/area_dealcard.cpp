// The vehicle deal card on the reference server (NewVehicleInterface): the deal search
// with its bound filters, the card's deal row and price row, the floating-window sums
// the gate-release day colours and the overdue planned hand-overs. The deal's modification level follows its state: free
// and reserved deals 0, pre-contracted 1, contracted 3, invoiced 8, handed over 9.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "exporttext.h"
#include "filestore.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace qiro::server {

namespace {

// Turns a key sent by the client into a bind value: 7 stays 7, while 0 and negative values become
// null. The overdue list relies on this, as its condition ":usr is null or ..." then lets the
// deals of all salesmen through.
QJsonValue dcIdOrNull(const QJsonValue &v)
{
    const qint64 id = integer(v);
    return id > 0 ? QJsonValue(id) : QJsonValue();
}

// The site of the session; a deal of another site has no OWNSITE.
int dcOwnSiteId(const RpcContext &context)
{
    // A session with no site (0 or below) is taken as site 1, so the search and the card have a
    // positive key to compare vo.site_id with.
    return context.session.siteId > 0 ? context.session.siteId : 1;
}

// The site of the session, as its code, for the OWNSITE column.
QString dcOwnSiteCode(Database &db, RpcContext &context)
{
    // Takes its key from dcOwnSiteId, the same function the OWNSITE expression compares with, so
    // the code shown and the site tested cannot drift apart.
    return text(firstRow(db, QStringLiteral("select code from site where site_id = :s"), {{"s", dcOwnSiteId(context)}})
                    .value(QStringLiteral("code")));
}

// Columns the search rows and the card row share.
const char kDealJoins[] =
    "from vehicle_order vo "
    "left join site s on s.site_id = vo.site_id "
    "left join ncar_brand b on b.brand_id = vo.brand_id "
    "left join customer c on c.cus_id = vo.customer_id "
    "left join ncar_model m on m.model_id = vo.model_id "
    // The vehicle's current version: the one not replaced, whatever the ids of its versions.
    "left join car ca on ca.car_id = (select x.car_id from car x where x.car_guid = vo.car_guid order by "
    "case when x.deleted is null then 0 else 1 end, x.car_id desc limit 1) ";

// How a criteria key of the deal search filters: its condition, with :v bound to the value.
enum class DcFilter
{
    Like,     // the column holds the text (any case)
    Prefix,   // starts with the text, or holds it with the key's "by part" box
    Equal,    // equals the value (a key or a text)
    From,     // a date ("yyyy.mm.dd") the column is on or after
    To,       // a date the column is on or before
    Flag,     // "y" or "checked": the condition as given
    Tri,      // "checked": the column is set; "unchecked": it is empty
    Keys,     // a selection ("= 5", " IN (1,2)") or a code list ("0,1", "'E','F'"): one of them
    Where,    // the condition as given, with :v bound to the value
    Ignored,  // a fixed key the search needs no condition for
};

// One entry of the search's filter table. dcSearch walks the entries in order, looks the key up in
// the criteria and turns a set value into one condition according to its kind. The sql text goes
// into the statement as it stands, so it must be fixed text written here, and it may use only the
// aliases that kDealJoins provides (vo, s, b, c, m, ca). The client's value travels as a bind.
struct DcCriterion
{
    const char *key;
    DcFilter kind;
    const char *sql; // the column, or the whole condition of a flag
    // Used by Prefix entries only: the key of the tick box that widens "starts with" to "holds".
    // The box also needs an Ignored entry of its own in the table, otherwise the final check in
    // dcSearch would refuse it as an unknown criterion.
    const char *byPart = nullptr;
};

// The criteria the stand-in's search understands; a set key outside the list is refused
// by name, so that a filter it cannot apply never yields rows it did not filter.
const DcCriterion kDcCriteria[] = {
    {"w_site_search_string", DcFilter::Keys, "vo.site_id"},
    {"lang_id", DcFilter::Ignored, ""},
    {"ShortDateFormat", DcFilter::Ignored, ""},
    {"new_used_flag", DcFilter::Equal, "vo.new_used_flag"},
    {"customer_status_list", DcFilter::Keys, "nvl(vo.customer_status, 0)"},
    {"eOwnOrderNumber_Search", DcFilter::Prefix, "vo.own_order_number", "chkOwnOrderNumber_SearchBySubString"},
    {"eFactoryOrderNumber_Search", DcFilter::Prefix, "vo.factory_order_number",
     "chkFactoryOrderNumber_SearchBySubString"},
    {"eLicensePlateNumber_Search", DcFilter::Prefix, "ca.lic_plate_num", "chkLicensePlateNumber_SearchBySubString"},
    {"eVinNumber_Search", DcFilter::Prefix, "ca.vin_number", "chkVinNumber_SearchBySubString"},
    {"eMotorSerialNumber_Search", DcFilter::Prefix, "ca.motor_serial", "chkMotorSerialNumber_SearchBySubString"},
    {"chkOwnOrderNumber_SearchBySubString", DcFilter::Ignored, ""},
    {"chkFactoryOrderNumber_SearchBySubString", DcFilter::Ignored, ""},
    {"chkLicensePlateNumber_SearchBySubString", DcFilter::Ignored, ""},
    {"chkVinNumber_SearchBySubString", DcFilter::Ignored, ""},
    {"chkMotorSerialNumber_SearchBySubString", DcFilter::Ignored, ""},
    {"eMemo_Search", DcFilter::Like, "vo.megjegyzes"},
    {"eColour_Search", DcFilter::Like, "ca.colour"},
    {"dblcboxBrand_Search_id", DcFilter::Equal, "vo.brand_id"},
    {"dblcboxBrand_Search", DcFilter::Equal, "upper(b.brand)"},
    {"dblcboxBrand_Search_on_car", DcFilter::Equal, "upper(b.brand)"},
    {"cmbeModel_Search", DcFilter::Equal, "upper(m.model)"},
    {"cmbeModelYear_Search", DcFilter::Equal,
     "(select upper(y.model_year_str) from ncar_model_year y where y.model_year_id = vo.model_year_id)"},
    {"cmbeType_Search", DcFilter::Equal,
     "(select upper(t.type) from ncar_type t where t.car_type_id = vo.car_type_id)"},
    {"cmbeDesign_Search", DcFilter::Equal,
     "(select upper(d.design) from ncar_design d where d.design_id = vo.design_id)"},
    {"cmbeMotortype_Search_fix_string", DcFilter::Equal,
     "(select upper(t.motortype) from ncar_motortype t where t.ncar_motortype_id = vo.ncar_motortype_id)"},
    {"cmbeMotortype_Search", DcFilter::Like,
     "(select t.motortype from ncar_motortype t where t.ncar_motortype_id = vo.ncar_motortype_id)"},
    {"sMinEladar", DcFilter::Ignored, ""},
    {"sMaxEladar", DcFilter::Ignored, ""},
    {"sFlottaId", DcFilter::Like, "vo.fleet_code"},
    {"SalesTypeList", DcFilter::Keys, "vo.sales_type"},
    {"chk_vehicle_leasing_own_managed_search", DcFilter::Tri, "vo.vehicle_leasing_own_managed"},
    {"cb_fleet_search", DcFilter::Tri, "vo.fleet"},
    {"cb_repurchase_search", DcFilter::Tri, "vo.repurchase_flag"},
    {"cbBRUTTO_CONTRACT_INDICATOR_Search", DcFilter::Flag, "vo.brutto_contract_indicator is not null"},
    {"EditVevo", DcFilter::Equal, "vo.customer_id"},
    {"EditVevoContact", DcFilter::Equal, "vo.customer_contact_id"},
    {"EditLizing", DcFilter::Equal, "vo.financier_id"},
    {"EditLizingContact", DcFilter::Equal, "vo.financier_contact_id"},
    {"SGyaristat", DcFilter::Keys, "vo.factory_status_id"},
    {"dbccmb_daimler_go_status", DcFilter::Keys, "vo.daimler_go_status"},
    {"cmbeCURRENT_LOCATION", DcFilter::Like, "nvl(vo.current_location_name, (select x.cus_name from customer x "
                                             "where x.cus_id = vo.current_location_id))"},
    {"cmbeCURRENT_LOCATION_id", DcFilter::Equal, "vo.current_location_id"},
    {"chkCURRENT_LOCATION_MANUAL", DcFilter::Ignored, ""},
    {"order_type_list", DcFilter::Keys, "vo.order_type"},
    {"chkFactoryOrderNumIsNull", DcFilter::Flag, "vo.factory_order_number is null"},
    {"chkVistaOrbitNumIsNull", DcFilter::Flag, "vo.orbitnumber is null"},
    {"cbSTOCK_ELIMINATION_INDICATOR_Search", DcFilter::Flag, "vo.stock_elimination_indicator is not null"},
    {"rr_trade_in_yes", DcFilter::Flag, "vo.trade_in is not null"},
    {"rr_trade_in_no", DcFilter::Flag, "vo.trade_in is null"},
    {"SActions", DcFilter::Keys, "vo.action_id"},
    {"SActionSource", DcFilter::Keys, "vo.action_source_id"},
    {"eSearchOrderCode", DcFilter::Like, "vo.order_code"},
    {"eSearchColorCode", DcFilter::Like, "vo.colour_id_code"},
    {"eSearchModellCode", DcFilter::Like, "vo.model_code"},
    {"cueSearchScore", DcFilter::Equal, "vo.score"},
    {"cmbe_end_user_customer_search", DcFilter::Equal, "vo.end_user_customer_id"},
    {"cmbe_driver_customer_search", DcFilter::Equal, "vo.driver_customer_id"},
    {"chk_fleet_company_sales_search", DcFilter::Tri, "vo.fleet_company_sales"},
    {"dbccbxORDERING_RESPONSIBLE_USR_ID", DcFilter::Keys, "vo.ordering_responsible_usr_id"},
    {"dbccbxORDERING_USR_ID", DcFilter::Keys, "vo.ordering_usr_id"},
    {"dbccbxSALESMAN_USR_ID", DcFilter::Keys, "vo.salesman_usr_id"},
    {"dbccbxRESERVING_USR_ID", DcFilter::Keys, "vo.reserving_usr_id"},
    {"dbccbxPURCHASE_USR_ID", DcFilter::Keys, "vo.purchase_usr_id"},
    {"dbccbxCONDITION_SURVEYING_USR_ID", DcFilter::Keys, "vo.condition_surveying_usr_id"},
    {"dbccbxdecommissioning_usr_id", DcFilter::Keys, "vo.decommissioning_usr_id"},
    {"STarolasiKod", DcFilter::Like, "vo.tarolasi_kodszam"},
    {"STarolasiLokator", DcFilter::Like, "vo.tarolasi_lokator"},
    {"ceSNCAR_FINANCE_TYPE", DcFilter::Equal, "vo.ncar_finance_type_id"},
    {"deSFINANCE_CLEARING_DATE_FROM", DcFilter::From, "vo.finance_clearing_date"},
    {"deSFINANCE_CLEARING_DATE_TO", DcFilter::To, "vo.finance_clearing_date"},
    {"eFIN_CONTRACT_NUMBER_Search", DcFilter::Like, "vo.fin_contract_number"},
    {"deFIN_SEND_TO_FINANCIER_DATE_FROM_Search", DcFilter::From, "vo.fin_send_to_financier_date"},
    {"deFIN_SEND_TO_FINANCIER_DATE_TO_Search", DcFilter::To, "vo.fin_send_to_financier_date"},
    {"deFIN_CREDIT_PAYMENT_DATE_FROM_Search", DcFilter::From, "vo.fin_credit_payment_date"},
    {"deFIN_CREDIT_PAYMENT_DATE_TO_Search", DcFilter::To, "vo.fin_credit_payment_date"},
    {"e_project_search", DcFilter::Equal, "vo.projectguid"},
    {"ceNcarVehicleGroup", DcFilter::Where,
     "exists (select 1 from ncar_vehicle_group_link l where l.basic_data_id = vo.basic_data_id and "
     "l.ncar_vehicle_group_id = :v)"},
    {"cmbeReservingCustomer", DcFilter::Equal, "vo.reserving_cus_id"},
    {"deReservingDateBeginFrom", DcFilter::From, "vo.reserving_date_from"},
    {"deReservingDateBeginTo", DcFilter::To, "vo.reserving_date_from"},
    {"deReservingDateEndFrom", DcFilter::From, "vo.reserving_date_to"},
    {"deReservingDateEndTo", DcFilter::To, "vo.reserving_date_to"},
    {"deReservingDateFrom", DcFilter::From, "vo.reserving_date"},
    {"deReservingDateTo", DcFilter::To, "vo.reserving_date"},
    {"eMANUFACTURE_LOCATION", DcFilter::Like, "vo.manufacture_location"},
    {"cbFLEET_INDICATOR", DcFilter::Flag, "vo.fleet_indicator is not null"},
    {"cbCOMMERCIAL_VEHICLE_INDICATOR", DcFilter::Flag, "vo.commercial_vehicle_indicator is not null"},
    {"cbIMPORTER_VISIBLE_INDICATOR", DcFilter::Tri, "vo.importer_visible_indicator"},
    {"cbSHOWROOM_INDICATOR", DcFilter::Flag, "vo.showroom_indicator is not null"},
    {"cbDEMO_INDICATOR", DcFilter::Flag, "vo.demo_indicator is not null"},
    {"cbEXCHANGE_INDICATOR", DcFilter::Flag, "vo.exchange_indicator is not null"},
    {"cmbeDLR_REPORT_CUSTOMER", DcFilter::Equal, "vo.dlr_report_customer"},
    {"deDLR_REPORT_CONTRACT_DATE_FROM", DcFilter::From, "vo.dlr_report_contract_date"},
    {"deDLR_REPORT_CONTRACT_DATE_TO", DcFilter::To, "vo.dlr_report_contract_date"},
    {"chk_DLR_REPORT_CONTRACT_DATE", DcFilter::Flag, "vo.dlr_report_contract_date is null"},
    {"deDLR_REPORT_INVOICE_DATE_FROM", DcFilter::From, "vo.dlr_report_invoice_date"},
    {"deDLR_REPORT_INVOICE_DATE_TO", DcFilter::To, "vo.dlr_report_invoice_date"},
    {"chk_DLR_REPORT_INVOICE_DATE", DcFilter::Flag, "vo.dlr_report_invoice_date is null"},
    {"deDLR_REPORT_RELEASE_DATE_FROM", DcFilter::From, "vo.dlr_report_release_date"},
    {"deDLR_REPORT_RELEASE_DATE_TO", DcFilter::To, "vo.dlr_report_release_date"},
    {"chk_DLR_REPORT_RELEASE_DATE", DcFilter::Flag, "vo.dlr_report_release_date is null"},
    {"deDLR_REPORT_REPORTING_DATE_FROM", DcFilter::From, "vo.dlr_report_reporting_date"},
    {"deDLR_REPORT_REPORTING_DATE_TO", DcFilter::To, "vo.dlr_report_reporting_date"},
    {"chk_DLR_REPORT_REPORTING_DATE", DcFilter::Flag, "vo.dlr_report_reporting_date is null"},
    {"de_dlr_expected_release_date_from", DcFilter::From, "vo.dlr_expected_release_date"},
    {"de_dlr_expected_release_date_to", DcFilter::To, "vo.dlr_expected_release_date"},
    {"chk_dlr_expected_release_date", DcFilter::Flag, "vo.dlr_expected_release_date is null"},
    {"eDLR_REPORT_CUSTOMER_MEMO", DcFilter::Like, "vo.dlr_report_customer_memo"},
    {"cbReleaseApproval", DcFilter::Tri, "vo.release_approval_id"},
    {"deIMPSearch_FIRST_COMPOUND_IN_DATE_FROM", DcFilter::From, "vo.first_compound_in"},
    {"deIMPSearch_FIRST_COMPOUND_IN_DATE_TO", DcFilter::To, "vo.first_compound_in"},
    {"chkIMPSearch_FIRST_COMPOUND_IN_DATE", DcFilter::Flag, "vo.first_compound_in is null"},
    {"deIMPSearch_FIRST_COMPOUND_OUT_DATE_FROM", DcFilter::From, "vo.first_compound_out"},
    {"deIMPSearch_FIRST_COMPOUND_OUT_DATE_TO", DcFilter::To, "vo.first_compound_out"},
    {"chkIMPSearch_FIRST_COMPOUND_OUT_DATE", DcFilter::Flag, "vo.first_compound_out is null"},
    {"deIMPSearch_SECOND_COMPOUND_IN_DATE_FROM", DcFilter::From, "vo.second_compound_in"},
    {"deIMPSearch_SECOND_COMPOUND_IN_DATE_TO", DcFilter::To, "vo.second_compound_in"},
    {"chkIMPSearch_SECOND_COMPOUND_IN_DATE", DcFilter::Flag, "vo.second_compound_in is null"},
    {"deIMPSearch_SECOND_COMPOUND_OUT_DATE_FROM", DcFilter::From, "vo.second_compound_out"},
    {"deIMPSearch_SECOND_COMPOUND_OUT_DATE_TO", DcFilter::To, "vo.second_compound_out"},
    {"chkIMPSearch_SECOND_COMPOUND_OUT_DATE", DcFilter::Flag, "vo.second_compound_out is null"},
    {"esTYPE_APPROVAL_NUMBER", DcFilter::Like, "vo.type_approval_number"},
    {"asDEROGATION_FLG", DcFilter::Tri, "vo.derogation_flg"},
    {"asRETAIL_CUS", DcFilter::Equal, "vo.retail_cus_id"},
    {"chk_usage_obligation_search", DcFilter::Flag, "vo.usage_obligation is not null"},
    {"de_usage_obligation_date_from", DcFilter::From, "vo.usage_obligation_date"},
    {"de_usage_obligation_date_to", DcFilter::To, "vo.usage_obligation_date"},
    {"chk_decommissioning_flg_search", DcFilter::Flag, "vo.decommissioning_flg is not null"},
    {"de_decommissioning_from_from", DcFilter::From, "vo.decommissioning_from"},
    {"de_decommissioning_from_to", DcFilter::To, "vo.decommissioning_from"},
    {"de_decommissioning_to_from", DcFilter::From, "vo.decommissioning_to"},
    {"de_decommissioning_to_to", DcFilter::To, "vo.decommissioning_to"},
    {"EditSeller", DcFilter::Equal, "vo.seller_id"},
    {"EditSellerContact", DcFilter::Equal, "vo.seller_contact_id"},
    {"cmbe_ugk_own_order_no_Search", DcFilter::Like, "vo.related_order_number"},
    {"VINListSearch", DcFilter::Keys, "ca.vin_number"},
};

// The date kinds of the customer and supplier date searches and their columns.
const std::pair<const char *, const char *> kDcCustomerDates[] = {
    {"CHBDatum_TervAtadas", "vo.expected_release_date"},   {"CHBDatum_Atadas", "vo.release_date"},
    {"CHBDatum_UgyfErt", "vo.customer_notification_date"}, {"CHB_Date_Elo_Contract", "vo.precontract_date"},
    {"CFB_Date_end_Contract", "vo.contract_date"},         {"CHBDatum_UtMod", "vo.last_modification_date"},
    {"CHBDatum_FisrtInsallDate", "ca.first_install_date"}, {"CHBDatum_repurchase_date", "vo.repurchase_date"},
};
// Like the customer list above, this pairs a tick box's key with the column it searches. A new
// date kind needs only a line here: dateSearch marks its key as handled and builds the condition
// from the column. The columns may come from any table that kDealJoins joins.
const std::pair<const char *, const char *> kDcSupplierDates[] = {
    {"CHBDatum_Rendeles", "vo.order_date"},
    {"CHBDatum_Visszaig", "vo.confirmation_date"},
    {"CHBDatum_Gyarelhagyas", "vo.gate_release_date"},
    {"CHBDatum_VarhatoBeerk", "vo.expected_arrival_date"},
    {"CHBDatum_VAM", "vo.compound_in_date"},
    {"CHBDatum_Beerkezes", "vo.dealer_delivery_date"},
    {"CHBDatum_REPORTING_DATE", "vo.reporting_date"},
    {"CHBIMPORTER_REQUEST_DATE", "vo.importer_request_date"},
    {"CHB_PRODUCT_REQUEST_PLANNED_DATE", "vo.product_request_planned_date"},
    {"CHB_PRODUCT_REQUEST_CONFIRM_DATE", "vo.product_request_confirm_date"},
    {"CHB_TEST_VEHICLE_SIGN_IN_DATE", "vo.test_vehicle_sign_in_date"},
    {"CHB_TEST_VEHICLE_SIGN_OUT_DATE", "vo.test_vehicle_sign_out_date"},
    {"CHBDatum_beszerz", "vo.purchase_date"},
};

// Builds the error without throwing it, so that callers write "throw dcRefusal(...)" and the
// compiler sees where the path ends. The number in the text and the error code must stay the same,
// -20900, which lies in Oracle's range for application errors.
DatabaseError dcRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: ") + what, -20900);
}

// A date of the criteria ("yyyy.mm.dd") as the day the columns start with.
QString dcDay(const QJsonValue &v, const QString &key)
{
    // The format is strict: the month and day need two digits and the day must exist. "2024.03.05"
    // is read, while "2024.02.30" gives an invalid date and is refused below.
    const QDate day = QDate::fromString(text(v).trimmed(), QStringLiteral("yyyy.MM.dd"));
    if (!day.isValid())
        throw dcRefusal(QStringLiteral("A keresési feltétel dátuma hibás: %1").arg(key));
    // The conditions compare this text with the first ten characters of a column. That works as a
    // date comparison only because year, month and day stand in this order with leading zeros:
    // "2024-03-05" sorts before "2024-03-12".
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// The values of a selection ("= 5", " IN (1,'A')") or of a code list ("0,1", "'E','F'"):
// numbers and quoted texts only, anything else refused.
QJsonArray dcKeys(const QJsonValue &v, const QString &key)
{
    // Strips the wrapping first, so that the three accepted forms end up as one comma-separated
    // list: "= 5" becomes "5", "IN (1,2)" becomes "1,2" and "0,1" stays as it is. The scan below
    // then reads only plain lists.
    QString t = text(v).trimmed();
    if (t.startsWith(u'='))
        t = t.mid(1).trimmed();
    else if (t.startsWith(QStringLiteral("IN"), Qt::CaseInsensitive) && t.endsWith(u')')) {
        // Cuts the word IN and then the brackets. For "IN (1,'A')" the text after IN is "(1,'A')",
        // seven characters long, and the five inside it are kept: "1,'A'". Text that begins with
        // IN and ends with a bracket but does not open one is refused.
        t = t.mid(2).trimmed();
        if (!t.startsWith(u'('))
            throw dcRefusal(QStringLiteral("A keresési feltétel értéke hibás: %1").arg(key));
        t = t.mid(1, t.size() - 2);
    }
    QJsonArray keys;
    int i = 0;
    // A lambda that makes the refusal and leaves the throw to the place that found the error; it
    // names the criterion's key, so the user learns which filter was wrong.
    const auto bad = [&] { return dcRefusal(QStringLiteral("A keresési feltétel értéke hibás: %1").arg(key)); };
    while (i < t.size()) {
        while (i < t.size() && t.at(i).isSpace())
            ++i;
        // Only blanks were left, as after a closing comma: "1, " ends here with the single key 1.
        if (i >= t.size())
            break;
        // A quoted text is read character by character up to its closing quote. Commas inside it
        // belong to the value, so 'A,B' is one key; splitting the whole list at its commas would
        // break it.
        if (t.at(i) == u'\'') {
            QString value;
            ++i;
            for (;;) {
                // The text ended before the closing quote came, so the list is malformed and
                // refused rather than read as far as it goes.
                if (i >= t.size())
                    throw bad();
                if (t.at(i) == u'\'') {
                    // Two quotes in a row stand for one quote inside the value, as in SQL: 'O''K'
                    // gives O'K. A single quote closes the value.
                    if (i + 1 < t.size() && t.at(i + 1) == u'\'') {
                        value += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += t.at(i++);
            }
            keys.append(value);
        } else {
            // An unquoted key may hold digits and minus signs only. Any other character stops the
            // scan at once, which leaves an empty piece that does not convert.
            const int start = i;
            while (i < t.size() && (t.at(i).isDigit() || t.at(i) == u'-'))
                ++i;
            bool ok = false;
            // The conversion settles what the loose scan let through: "-5" is a number, while
            // "1-2", a lone "-" or a value too large for 64 bits fails and is refused. An empty
            // piece, as between the commas of "1,,2", fails here too.
            const qint64 number = t.mid(start, i - start).toLongLong(&ok);
            if (!ok)
                throw bad();
            keys.append(number);
        }
        while (i < t.size() && t.at(i).isSpace())
            ++i;
        // After a key only a comma or the end of the text may follow, so "1 2" and "'A' or 1" are
        // refused.
        if (i < t.size() && t.at(i) != u',')
            throw bad();
        // Steps over the comma. At the end of the text it moves one past the end, which the loop
        // condition takes as finished.
        ++i;
    }
    // A selection without keys, such as "IN ()", is an error: passed on as an empty array it would
    // match no deal and look like a search without hits.
    if (keys.isEmpty())
        throw bad();
    return keys;
}

// The select items of the chosen result fields that the fixed head does not hold: a
// field the stand-in keeps (a column of the deal, or a name it joins) under its own name,
// any other offered field as an empty column. Names are plain identifiers or refused.
QString dcChosenColumns(Database &db, const QJsonArray &fields)
{
    // Result fields whose value is not simply the deal's column of that name. This map is asked
    // before the deal's own columns, so a name found in both takes the expression given here. The
    // expressions may use only the aliases of kDealJoins.
    static const QHash<QString, QString> joined = {
        {QStringLiteral("CUS_NAME"), QStringLiteral("c.cus_name")},
        {QStringLiteral("MODEL"), QStringLiteral("m.model")},
        {QStringLiteral("BRAND"), QStringLiteral("b.brand")},
        {QStringLiteral("VIN_NUMBER"), QStringLiteral("ca.vin_number")},
        {QStringLiteral("LIC_PLATE_NUM"), QStringLiteral("ca.lic_plate_num")},
        {QStringLiteral("MOTOR_SERIAL"), QStringLiteral("ca.motor_serial")},
        // The vehicle's colour and year of make are the car's.
        {QStringLiteral("COLOR"), QStringLiteral("ca.colour")},
        {QStringLiteral("PRODUCT_DATE"), QStringLiteral("ca.product_date")},
        {QStringLiteral("SITE_NAME"), QStringLiteral("s.name")},
        {QStringLiteral("VHC_LOCATION_NAME"),
         QStringLiteral("nvl(vo.current_location_name, (select x.cus_name from customer x where x.cus_id = "
                        "vo.current_location_id))")},
        {QStringLiteral("CUSTOMER_STATUS_DESC"),
         QStringLiteral("paramsname('NCAR_CUSTOMER_STATUS', NULL, vo.customer_status)")},
        // The vehicle's list price with its registration tax, as the card shows it.
        {QStringLiteral("LIST_PRICE_FULL_WITH_REG_NE"),
         QStringLiteral("vo.list_price_full_ne + nvl(vo.reg_vat_price_ne, 0)")},
        {QStringLiteral("LIST_PRICE_FULL_WITH_REG_BR"),
         QStringLiteral("vo.list_price_full_br + nvl(vo.reg_vat_price_br, 0)")},
        {QStringLiteral("SALESMAN_USR_NAME"),
         QStringLiteral("(select x.displayname from users x where x.user_id = vo.salesman_usr_id)")},
    };
    // The names dcSearch's fixed select list already gives. The two must change together: a column
    // added there but not here would come back twice when the user also chooses it as a result
    // field.
    static const QSet<QString> head = {
        QStringLiteral("BASIC_DATA_ID"), QStringLiteral("SITECODE"), QStringLiteral("CUSTOMER_STATUS"),
        QStringLiteral("NEW_USED_FLAG"), QStringLiteral("BRAND"), QStringLiteral("BRAND_ID"),
        QStringLiteral("OWN_ORDER_NUMBER"), QStringLiteral("FACTORY_ORDER_NUMBER"),
        QStringLiteral("IMPORTER_INDICATOR"), QStringLiteral("IMPORTER_CHANGES_IGNORED"),
        QStringLiteral("TRANSFERED_TO_OTHER_DEALER"), QStringLiteral("OWNSITE"), QStringLiteral("CAR_GUID"), QStringLiteral("CUSTOMER_NAME"), QStringLiteral("MODEL"),
        QStringLiteral("VIN_NUMBER"), QStringLiteral("LIC_PLATE_NUM"), QStringLiteral("CUSTOMER_STATUS_DESC"),
        QStringLiteral("STOCK_INCOMINGS_DATE"), QStringLiteral("DAYS_FROM_GR"), QStringLiteral("FREE_DAYS")};
    QSet<QString> dealColumns;
    for (const QJsonValue &r :
         db.executeQuery(QStringLiteral("select upper(name) n from pragma_table_info('vehicle_order')"), QJsonArray())
             .value(QStringLiteral("rows"))
             .toArray())
        dealColumns.insert(r.toArray().at(0).toString());
    // A letter or underscore, then up to 60 letters, digits or underscores. A column name cannot
    // be bound as a value, so the chosen name becomes part of the statement's text and must not
    // carry blanks, quotes, commas or brackets.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,60}$"));
    QString items;
    // Starts from the fixed head and grows with the chosen names, so one set keeps out both a
    // repeat of a head column and a field chosen twice.
    QSet<QString> taken = head;
    for (const QJsonValue &f : fields) {
        const QString name = f.toString().trimmed();
        // One malformed name refuses the whole search, with the name in the message; it is not
        // left out silently.
        if (!identifier.match(name).hasMatch())
            throw dcRefusal(QStringLiteral("Ismeretlen eredmény mező: %1").arg(name));
        const QString upper = name.toUpper();
        if (taken.contains(upper))
            continue;
        taken.insert(upper);
        // Three outcomes, in this order: CUS_NAME gives "c.cus_name", ORDER_DATE gives
        // "vo.order_date" when the deal has that column, and a name known to neither gives "null",
        // so the column is still in the result but empty.
        const QString expression = joined.contains(upper)        ? joined.value(upper)
                                   : dealColumns.contains(upper) ? QStringLiteral("vo.") + upper.toLower()
                                                                 : QStringLiteral("null");
        // Each item brings its own leading comma, so the text can be put straight after the last
        // head column, and with no extra fields it is empty and the select list stays correct. An
        // example: ", vo.order_date ORDER_DATE".
        items += QStringLiteral(", %1 %2").arg(expression, upper);
    }
    return items;
}

// Turns the criteria into one select. The table's filters come first, then the standing
// conditions, the price limits and the date searches, and each step notes the keys it knows in
// "handled". After that a set key nobody has noted is refused, and only then does the query run.
// The conditions are joined with "and", so each one narrows the result. With an export name the
// rows found are also written to a file before they are returned.
QJsonValue dcSearch(Database &db, FileStore &files, RpcContext &context, const QJsonArray &p)
{
    // Two call shapes: with two parameters the first holds the chosen result fields and the second
    // the criteria; with one parameter it is the criteria, and the result has the fixed head only.
    const QJsonObject criteria = p.size() > 1 ? p.at(1).toObject() : p.at(0).toObject();
    QStringList where;
    QJsonArray binds;
    // Adds a value to the binds and gives back its placeholder to put in the condition. The name
    // comes from the number of binds before the value is added: the first is :f0, the next :f1. As
    // the list only grows, no two values share a name.
    const auto bind = [&](const QJsonValue &value) {
        const QString name = QStringLiteral("f%1").arg(binds.size());
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
        return u':' + name;
    };
    // Passes the whole list as one bind: the keys become JSON text such as [1,2], and SQLite's
    // json_each turns it back into rows to compare with. The statement needs one placeholder
    // however many keys there are, and numbers stay numbers while texts stay texts.
    const auto keysIn = [&](const QString &column, const QJsonArray &keys) {
        return column + QStringLiteral(" in (select value from json_each(") +
               bind(QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact))) + QStringLiteral("))");
    };
    // The criteria keys that some step of this function knows, in small letters. It must be
    // complete before the check for unknown keys further down.
    QSet<QString> handled;
    for (const DcCriterion &c : kDcCriteria) {
        const QString key = QLatin1String(c.key);
        // Noted before the test for a value, and for Ignored entries too: the key is known whether
        // or not it filters anything.
        handled.insert(key.toLower());
        const QJsonValue value = criteria.value(key);
        if (!isSet(value))
            continue;
        const QString column = QLatin1String(c.sql);
        // A kind added to DcFilter needs its own case here; without one its key would count as
        // handled and yet add no condition.
        switch (c.kind) {
        case DcFilter::Ignored:
            break;
        // The % signs around the bind are SQL wildcards. QString::arg replaces only a % followed
        // by a number, so they stay in the text. A column that is null does not match.
        case DcFilter::Like:
            where << QStringLiteral("upper(%1) like '%' || upper(%2) || '%'").arg(column, bind(text(value).trimmed()));
            break;
        case DcFilter::Prefix: {
            // With the box ticked a wildcard is put before the value as well. For "ab" the
            // condition is upper(column) like upper(:f0) || '%', which finds "ABC"; by part it is
            // like '%' || upper(:f0) || '%', which finds "XABC" too.
            const bool byPart = c.byPart && isSet(criteria.value(QLatin1String(c.byPart)));
            where << QStringLiteral("upper(%1) like %2upper(%3) || '%'")
                         .arg(column, byPart ? QStringLiteral("'%' || ") : QString(), bind(text(value).trimmed()));
            break;
        }
        // The entry's text is a whole condition, here an exists over another table, so the
        // placeholder is put in where :v stands and not after a column name.
        case DcFilter::Where:
            where << QString(column).replace(QStringLiteral(":v"), bind(value));
            break;
        // An expression that holds "upper(" yields capitals, so the value is trimmed and put in
        // capitals as well, otherwise "Golf" would not equal "GOLF". For the other columns, keys
        // for the most part, the value is bound as it was sent.
        case DcFilter::Equal:
            // Texts are compared in capitals where the column is.
            where << column + QStringLiteral(" = ") +
                         bind(column.contains(QStringLiteral("upper(")) ? QJsonValue(text(value).trimmed().toUpper())
                                                                        : value);
            break;
        case DcFilter::From:
            where << QStringLiteral("substr(%1, 1, 10) >= %2").arg(column, bind(dcDay(value, key)));
            break;
        // Only the first ten characters of the column count, so the last day belongs to the range
        // in full: "2024-03-31 15:20" is cut to "2024-03-31" and passes a limit of 2024.03.31.
        case DcFilter::To:
            where << QStringLiteral("substr(%1, 1, 10) <= %2").arg(column, bind(dcDay(value, key)));
            break;
        // The entry already holds the whole condition and the value is only a switch, so nothing
        // is bound.
        case DcFilter::Flag:
            where << column;
            break;
        // The text "checked" asks for a filled column, and any other set value for an empty one. A
        // box left undecided must therefore arrive as not set, so that the loop passes over it.
        case DcFilter::Tri:
            where << column + (text(value) == u"checked" ? QStringLiteral(" is not null") : QStringLiteral(" is null"));
            break;
        // The value arrives as SQL-like text but is not put into the statement: dcKeys reads the
        // keys out of it and keysIn binds them.
        case DcFilter::Keys:
            where << keysIn(column, dcKeys(value, key));
            break;
        }
    }
    // A quotation's own vehicle row (bid set) is no deal of the stock: it stays out.
    where << QStringLiteral("vo.bid is null");
    // Without states asked for, deleted deals and those passed to another dealer stay out.
    if (!isSet(criteria.value(QStringLiteral("customer_status_list"))))
        where << QStringLiteral("nvl(vo.customer_status, 0) not in (99, 100)");
    // The gross list price between the two amounts (0: open).
    const double minPrice = criteria.value(QStringLiteral("sMinEladar")).toDouble();
    // Both limits are read from criteria that the table lists as Ignored, which is what keeps them
    // from being refused as unknown. A missing value or one that is not a JSON number reads as 0,
    // and that end of the range is open.
    const double maxPrice = criteria.value(QStringLiteral("sMaxEladar")).toDouble();
    // A deal without a list price counts as 0 here, so a lower limit leaves it out.
    if (minPrice > 0)
        where << QStringLiteral("nvl(vo.list_price_full_br, 0) >= ") + bind(minPrice);
    // For the same reason a deal without a list price passes when only an upper limit is given.
    if (maxPrice > 0)
        where << QStringLiteral("nvl(vo.list_price_full_br, 0) <= ") + bind(maxPrice);
    // The customer and supplier date searches: any ticked kind's date in the range, or
    // empty where only empty dates are asked for.
    const auto dateSearch = [&](const char *flag, const auto &kinds, const char *fromKey, const char *toKey,
                                const char *nullKey) {
        // The keys are noted before the test of the main switch: dates and ticks left in the form
        // while the date search is off are then neither applied nor refused.
        handled.insert(QString::fromLatin1(flag).toLower());
        for (const char *k : {fromKey, toKey, nullKey})
            handled.insert(QString::fromLatin1(k).toLower());
        for (const auto &[kind, column] : kinds)
            handled.insert(QString::fromLatin1(kind).toLower());
        if (!isSet(criteria.value(QLatin1String(flag))))
            return;
        // Asking for empty dates takes precedence over a range: the from and to dates are then not
        // read at all.
        const bool empty = isSet(criteria.value(QLatin1String(nullKey)));
        const QJsonValue from = criteria.value(QLatin1String(fromKey)), to = criteria.value(QLatin1String(toKey));
        // One condition for each ticked kind, joined with "or" below: a deal is found when at
        // least one of its ticked dates fits.
        QStringList any;
        for (const auto &[kind, column] : kinds) {
            if (!isSet(criteria.value(QLatin1String(kind))))
                continue;
            const QString col = QLatin1String(column);
            if (empty) {
                any << col + QStringLiteral(" is null");
                continue;
            }
            // Starts with "is not null", so a ticked kind without a from or to date finds the
            // deals that have that date at all. With both dates the result is (column is not null
            // and the day >= from and the day <= to).
            QStringList range{col + QStringLiteral(" is not null")};
            if (isSet(from))
                range << QStringLiteral("substr(%1, 1, 10) >= %2").arg(col, bind(dcDay(from, QLatin1String(fromKey))));
            if (isSet(to))
                range << QStringLiteral("substr(%1, 1, 10) <= %2").arg(col, bind(dcDay(to, QLatin1String(toKey))));
            // The brackets hold one kind's range together when it stands beside other kinds.
            any << u'(' + range.join(QStringLiteral(" and ")) + u')';
        }
        // The outer brackets are needed because "and" binds tighter than "or" in SQL: without them
        // the second ticked kind would stand apart from the search's other conditions and bring in
        // deals that fail them. With no kind ticked nothing is added.
        if (!any.isEmpty())
            where << u'(' + any.join(QStringLiteral(" or ")) + u')';
    };
    // The two lists have different lengths, hence different types; the lambda takes them as "const
    // auto &", so one body serves both.
    dateSearch("SupplierDatesSearch", kDcSupplierDates, "eDate_From_Supp", "eDate_To_Supp", "CHBDatum_Null_Supp");
    dateSearch("CustomerDatesSearch", kDcCustomerDates, "eDate_From_Cust", "eDate_To_Cust", "CHBDatum_Null_Cust");
    // The location dates come as "null" when not set.
    for (const char *key : {"deCompoundDaysFrom", "deCompoundDaysTo", "deCURRENT_LOCATION_DATE"}) {
        // Noted as handled because these keys are judged right here: a missing, empty or "null"
        // value passes, and a real date is refused as a filter this search does not apply.
        handled.insert(QString::fromLatin1(key).toLower());
        const QString value = text(criteria.value(QLatin1String(key))).trimmed();
        if (!value.isEmpty() && value != u"null")
            throw dcRefusal(QStringLiteral("A referencia szerver nem keres ezzel a feltétellel: %1")
                                .arg(QLatin1String(key)));
    }
    // The export keys are read after the rows are there.
    for (const char *key : {"export_filename", "export_fields"})
        handled.insert(QString::fromLatin1(key).toLower());
    // The name is checked before the query runs, so a bad one stops the search at once and no rows
    // are read for it.
    const QString exportName = text(criteria.value(QStringLiteral("export_filename"))).trimmed();
    // A name with a slash or backslash, or one that is just "." or "..", would lead out of the
    // output folder or name a folder instead of a file.
    if (!exportName.isEmpty() && (exportName.contains(u'/') || exportName.contains(u'\\') ||
                                  exportName == QLatin1String("..") || exportName == QLatin1String(".")))
        throw dcRefusal(QStringLiteral("Az export fájlnév nem lehet útvonal: %1").arg(exportName));
    // The last word on the criteria, so any new step that reads a key has to stand above this loop
    // and note the key in "handled". Unset keys and those beginning with "l_" pass without a
    // condition.
    for (auto it = criteria.begin(); it != criteria.end(); ++it) {
        if (handled.contains(it.key().toLower()) || it.key().startsWith(QStringLiteral("l_")) ||
            !isSet(it.value()))
            continue;
        throw dcRefusal(QStringLiteral("A referencia szerver nem keres ezzel a feltétellel: %1").arg(it.key()));
    }
    // The fixed columns come first, in the order the result has them, then the chosen ones. The
    // two binds for OWNSITE are made while the text is put together; they go by name, so the order
    // in which C++ evaluates the parts does not matter. DAYS_FROM_GR and FREE_DAYS are both the
    // whole days since the gate release, or 0 when there is no such date. The final order by keeps
    // the list steady from one search to the next.
    const QString sql =
        QStringLiteral("select vo.basic_data_id BASIC_DATA_ID, s.code SITECODE, vo.customer_status CUSTOMER_STATUS, "
                       "vo.new_used_flag NEW_USED_FLAG, b.brand BRAND, vo.brand_id BRAND_ID, "
                       "vo.own_order_number OWN_ORDER_NUMBER, vo.factory_order_number FACTORY_ORDER_NUMBER, "
                       "vo.importer_indicator IMPORTER_INDICATOR, vo.importer_changes_ignored "
                       "IMPORTER_CHANGES_IGNORED, vo.transfered_to_other_dealer "
                       "TRANSFERED_TO_OTHER_DEALER, ") +
        QStringLiteral("case when vo.site_id = ") + bind(dcOwnSiteId(context)) + QStringLiteral(" then ") +
        bind(dcOwnSiteCode(db, context)) +
        QStringLiteral(" end OWNSITE, vo.car_guid CAR_GUID, c.cus_name CUSTOMER_NAME, "
                       "m.model MODEL, ca.vin_number VIN_NUMBER, ca.lic_plate_num LIC_PLATE_NUM, "
                       "paramsname('NCAR_CUSTOMER_STATUS', NULL, vo.customer_status) CUSTOMER_STATUS_DESC, "
                       "vo.purchase_date STOCK_INCOMINGS_DATE, "
                       "case when vo.gate_release_date is null then 0 else trunc(sysdate) - "
                       "trunc(vo.gate_release_date) end DAYS_FROM_GR, "
                       "case when vo.gate_release_date is null then 0 else trunc(sysdate) - "
                       "trunc(vo.gate_release_date) end FREE_DAYS") +
        dcChosenColumns(db, p.size() > 1 ? p.at(0).toArray() : QJsonArray()) + u' ' +
        QLatin1String(kDealJoins) + QStringLiteral("where ") +
        (where.isEmpty() ? QStringLiteral("1 = 1") : where.join(QStringLiteral(" and "))) +
        QStringLiteral(" order by vo.own_order_number");
    // The binds must be complete by now, as the select list adds its own while the statement is
    // built.
    const QJsonObject rows = db.executeQuery(sql, binds);
    // The export file: the columns the description names, under its captions.
    if (!exportName.isEmpty())
        files.write(QStringLiteral("expimp/output"), exportName,
                                     ExportResultText(rows, text(criteria.value(QStringLiteral("export_fields")))));
    return rows;
}

// The card row's columns of the sale pages, partner and user names read by their keys.
const char kDealSaleColumns[] =
    "vo.media_advertising MEDIA_ADVERTISING, vo.media_customer_recommendation MEDIA_CUSTOMER_RECOMMENDATION, "
    "vo.media_others MEDIA_OTHERS, vo.media_others_memo MEDIA_OTHERS_MEMO, vo.media_external_recommendation "
    "MEDIA_EXTERNAL_RECOMMENDATION, vo.media_returning_customer MEDIA_RETURNING_CUSTOMER, "
    "vo.media_service_repair_customer MEDIA_SERVICE_REPAIR_CUSTOMER, vo.media_test_vehicle_program "
    "MEDIA_TEST_VEHICLE_PROGRAM, vo.media_incoming_customer MEDIA_INCOMING_CUSTOMER, "
    "vo.media_web_interest_customer MEDIA_WEB_INTEREST_CUSTOMER, vo.fleet_code FLEET_CODE, vo.fleet FLEET, "
    "paramsname('ACTION', NULL, vo.action_id) ACTION_DESC, vo.action_id ACTION_ID, "
    "(select x.cus_name from customer x where x.cus_id = vo.financier_id) FINANCIER_NAME, vo.financier_id "
    "FINANCIER_ID, (select x.cus_name from customer x where x.cus_id = vo.financier_contact_id) "
    "FINANCIER_CONTACT_NAME, vo.financier_contact_id FINANCIER_CONTACT_ID, vo.sales_type SALES_TYPE, "
    "vo.fin_credit_amount FIN_CREDIT_AMOUNT, vo.fin_self_source_percent FIN_SELF_SOURCE_PERCENT, "
    "vo.fin_self_source_amount FIN_SELF_SOURCE_AMOUNT, vo.fin_amount_per_month FIN_AMOUNT_PER_MONTH, "
    "vo.fin_duration FIN_DURATION, vo.fin_currency_id FIN_CURRENCY_ID, vo.fin_commission_percent "
    "FIN_COMMISSION_PERCENT, vo.fin_commission_amount FIN_COMMISSION_AMOUNT, vo.fin_memo FIN_MEMO, "
    "(select x.cus_name from customer x where x.cus_id = vo.end_user_customer_id) end_user_customer_name, "
    "vo.end_user_customer_id end_user_customer_id, (select x.cus_name from customer x where x.cus_id = "
    "vo.driver_customer_id) driver_customer_name, vo.driver_customer_id driver_customer_id, "
    "vo.fleet_company_sales FLEET_COMPANY_SALES, vo.welcome_package WELCOME_PACKAGE, "
    "vo.vehicle_leasing_own_managed VEHICLE_LEASING_OWN_MANAGED, vo.export_type EXPORT_TYPE, "
    "vo.precontract_number ELOSZERZODES_SZAMA, vo.precontract_date ELOSZERZODES_DATE, vo.contract_number "
    "VEGSZERZODES_SZAMA, vo.contract_date VEGSZERZODES_DATE, vo.brutto_contract_indicator "
    "BRUTTO_CONTRACT_INDICATOR, vo.contract_memo contr_memo, paramsname('VHC_CANCELLATION_REASON', NULL, "
    "vo.vhc_cancellation_reason_id) VHC_CANCELLATION_REASON_NAME, vo.vhc_cancellation_reason_id "
    "VHC_CANCELLATION_REASON_ID, (select x.displayname from users x where x.user_id = "
    "vo.precontract_dealer_usr_id) PRECONTRACT_DEALER_USR_NAME, vo.precontract_dealer_usr_id "
    "PRECONTRACT_DEALER_USR_ID, (select x.displayname from users x where x.user_id = vo.contract_dealer_usr_id) "
    "CONTRACT_DEALER_USR_NAME, vo.contract_dealer_usr_id CONTRACT_DEALER_USR_ID, vo.invoice_round_gk_cus "
    "invoice_round_gk_cus, vo.invoicing_memo INVOICING_MEMO, vo.ins_tpi_self_contract INS_TPI_SELF_CONTRACT, "
    "vo.ins_tpi_new_entrant INS_TPI_NEW_ENTRANT, vo.ins_tpi_old_entrant INS_TPI_OLD_ENTRANT, vo.ins_tpi_parallel "
    "INS_TPI_PARALLEL, (select x.cus_name from customer x where x.cus_id = vo.ins_tpi_insurer_id) "
    "INS_TPI_INSURER_NAME, vo.ins_tpi_insurer_id INS_TPI_INSURER_ID, (select x.cus_name from customer x where "
    "x.cus_id = vo.ins_tpi_prev_insurer_id) INS_TPI_PREV_INSURER_NAME, vo.ins_tpi_prev_insurer_id "
    "INS_TPI_PREV_INSURER_ID, vo.ins_tpi_prev_lic_plate_number INS_TPI_PREV_LIC_PLATE_NUMBER, "
    "vo.ins_tpi_prev_policy_number INS_TPI_PREV_POLICY_NUMBER, vo.ins_tpi_prev_bonus_class_id "
    "INS_TPI_PREV_BONUS_CLASS_ID, vo.ins_tpi_curr_bonus_class_id INS_TPI_CURR_BONUS_CLASS_ID, "
    "vo.ins_tpi_amount_per_year INS_TPI_AMOUNT_PER_YEAR, vo.ins_tpi_amount_initial INS_TPI_AMOUNT_INITIAL, "
    "vo.ins_tpi_payment_type_id INS_TPI_PAYMENT_TYPE_ID, vo.ins_tpi_payment_freq_id INS_TPI_PAYMENT_FREQ_ID, "
    "vo.ins_tpi_commission_percent INS_TPI_COMMISSION_PERCENT, vo.ins_tpi_commission_amount "
    "INS_TPI_COMMISSION_AMOUNT, vo.ins_casco_self_contract INS_CASCO_SELF_CONTRACT, vo.ins_casco_no_casco "
    "INS_CASCO_NO_CASCO, vo.ins_casco_built_in_casco INS_CASCO_BUILT_IN_CASCO, (select x.cus_name from customer "
    "x where x.cus_id = vo.ins_casco_insurer_id) INS_CASCO_INSURER_NAME, vo.ins_casco_insurer_id "
    "INS_CASCO_INSURER_ID, vo.ins_casco_self_source_percent INS_CASCO_SELF_SOURCE_PERCENT, "
    "vo.ins_casco_self_source_amount INS_CASCO_SELF_SOURCE_AMOUNT, vo.ins_casco_prev_bonus_class_id "
    "INS_CASCO_PREV_BONUS_CLASS_ID, vo.ins_casco_curr_bonus_class_id INS_CASCO_CURR_BONUS_CLASS_ID, "
    "vo.ins_casco_amount_per_year INS_CASCO_AMOUNT_PER_YEAR, vo.ins_casco_amount_initial "
    "INS_CASCO_AMOUNT_INITIAL, vo.ins_casco_payment_type_id INS_CASCO_PAYMENT_TYPE_ID, "
    "vo.ins_casco_payment_freq_id INS_CASCO_PAYMENT_FREQ_ID, vo.ins_casco_commission_percent "
    "INS_CASCO_COMMISSION_PERCENT, vo.ins_casco_commission_amount INS_CASCO_COMMISSION_AMOUNT, "
    "(select x.displayname from users x where x.user_id = vo.release_final_review_usr_id) "
    "RELEASE_FINAL_REVIEW_USR_NAME, vo.release_final_review_usr_id RELEASE_FINAL_REVIEW_USR_ID, "
    "vo.release_final_review_date RELEASE_FINAL_REVIEW_DATE, (select x.displayname from users x where x.user_id "
    "= vo.release_schedule_usr_id) RELEASE_SCHEDULE_USR_NAME, vo.release_schedule_usr_id "
    "RELEASE_SCHEDULE_USR_ID, vo.release_schedule_date RELEASE_SCHEDULE_DATE, vo.release_planned_date "
    "RELEASE_PLANNED_DATE, vo.release_memo RELEASE_MEMO, (select x.displayname from users x where x.user_id = "
    "vo.reserving_usr_id) RESERVING_USR_NAME, vo.reserving_usr_id RESERVING_USR_ID, vo.reserving_date_from "
    "RESERVING_DATE_FROM, vo.reserving_date_to RESERVING_DATE_TO, vo.reserving_date RESERVING_DATE, "
    "vo.reserving_memo RESERVING_MEMO, vo.repurchase_flag repurchase_flag, vo.repurchase_date repurchase_date, "
    "vo.repurchase_amount repurchase_amount, vo.repurchase_memo repurchase_memo, "
    "(select x.dec from currency x where x.currency_id = vo.sell_currency_id) SELL_CURRENCY_DEC, "
    "vo.reg_vat_currency_id REG_VAT_CURRENCY_ID, vo.reg_vat_currency_rate REG_VAT_CURRENCY_RATE, "
    "(select x.dec from currency x where x.currency_id = vo.reg_vat_currency_id) REG_VAT_CURRENCY_DEC, "
    // The used-vehicle purchase and the customer settlement.
    "vo.planned_price_br PLANNED_PRICE_BR, vo.planned_price_minimal_br PLANNED_PRICE_MINIMAL_BR, "
    "vo.contract_price_br CONTRACT_PRICE_BR, vo.market_price MARKET_PRICE, vo.overvaluation_price "
    "OVERVALUATION_PRICE, vo.credit_price CREDIT_PRICE, vo.payment_price PAYMENT_PRICE, vo.compensation_price "
    "COMPENSATION_PRICE, vo.other_purchase_price OTHER_PURCHASE_PRICE, vo.other_purchase_price_diff "
    "OTHER_PURCHASE_PRICE_DIFF, vo.other_overvaluation_price OTHER_OVERVALUATION_PRICE, vo.purchase_price_br "
    "PURCHASE_PRICE_BR, vo.purchase_contract_number PURCHASE_CONTRACT_NUMBER, vo.purchase_date PURCHASE_DATE, "
    "vo.purchase_type PURCHASE_TYPE, vo.seller_id SELLER_ID, vo.seller_contact_id SELLER_CONTACT_ID, "
    "(select x.displayname from users x where x.user_id = vo.purchase_usr_id) PURCHASE_USR_NAME, "
    "vo.purchase_usr_id PURCHASE_USR_ID, vo.condition_surveying_date CONDITION_SURVEYING_DATE, "
    "(select x.displayname from users x where x.user_id = vo.condition_surveying_usr_id) "
    "CONDITION_SURVEYING_USR_NAME, vo.condition_surveying_usr_id CONDITION_SURVEYING_USR_ID, "
    "vo.consign_fix_price_br CONSIGN_FIX_PRICE_BR, vo.consign_commission_percentage "
    "CONSIGN_COMMISSION_PERCENTAGE, vo.consign_insurance_price_br CONSIGN_INSURANCE_PRICE_BR, "
    "vo.consign_officcharges_price_br CONSIGN_OFFICCHARGES_PRICE_BR, vo.consign_transport_price_br "
    "CONSIGN_TRANSPORT_PRICE_BR, vo.consign_other_price_br CONSIGN_OTHER_PRICE_BR, vo.consign_action_price_br "
    "CONSIGN_ACTION_PRICE_BR, vo.consign_export_fee_price_br CONSIGN_EXPORT_FEE_PRICE_BR, "
    "vo.consign_parking_price_br CONSIGN_PARKING_PRICE_BR, vo.consign_registr_price_br CONSIGN_REGISTR_PRICE_BR, "
    "vo.consign_future_cost_br CONSIGN_FUTURE_COST_BR, vo.pdi_value PDI_VALUE, vo.consign_contract_review_date "
    "CONSIGN_CONTRACT_REVIEW_DATE, (select x.displayname from users x where x.user_id = "
    "vo.employee_use_usr_id) EMPLOYEE_USE_USR_NAME, vo.employee_use_usr_id EMPLOYEE_USE_USR_ID, "
    "vo.employee_use_from EMPLOYEE_USE_FROM, vo.employee_use_to EMPLOYEE_USE_TO, vo.employee_use_purpose "
    "EMPLOYEE_USE_PURPOSE, vo.employee_use_domain EMPLOYEE_USE_DOMAIN, vo.usage_obligation USAGE_OBLIGATION, "
    "vo.usage_obligation_date USAGE_OBLIGATION_DATE, vo.related_order_number RELATED_ORDER_NUMBER, "
    "vo.trade_in \"tradeIn\", (select x.displayname from users x where x.user_id = vo.decommissioning_usr_id) "
    "DECOMMISSIONING_USR_NAME, vo.decommissioning_usr_id DECOMMISSIONING_USR_ID, vo.decommissioning_flg "
    "DECOMMISSIONING_FLG, vo.decommissioning_from DECOMMISSIONING_FROM, vo.decommissioning_to "
    "DECOMMISSIONING_TO, ca.fajta fajta, vo.vat_type VAT_TYPE, paramsname('TAXCODE', NULL, vo.sell_tax_id) "
    "SELL_TAX_NAME, vo.sell_tax_id SELL_TAX_ID, (select x.ksh_number from ksh_number x where x.ksh_id = "
    "vo.ksh_id) KSH_NAME, vo.ksh_id KSH_ID, vo.cus_ac_official_dues_amount CUS_AC_OFFICIAL_DUES_AMOUNT, "
    "vo.cus_ac_payment_voucher_amount CUS_AC_PAYMENT_VOUCHER_AMOUNT, vo.cus_ac_other_incomings_amount "
    "CUS_AC_OTHER_INCOMINGS_AMOUNT, vo.cus_ac_other_outgoings_amount CUS_AC_OTHER_OUTGOINGS_AMOUNT, "
    "vo.vehicle_property_tax_amount VEHICLE_PROPERTY_TAX_AMOUNT";

// The card row's columns of the follow-up and codes tabs; the vehicle's registration data
// and codes come from its newest record.
const char kDealFollowUpColumns[] =
    "vo.fin_contract_date FIN_CONTRACT_DATE, vo.fin_send_to_financier_date FIN_SEND_TO_FINANCIER_DATE, "
    "vo.fin_credit_payment_date FIN_CREDIT_PAYMENT_DATE, vo.fin_missing_doc_wait_date "
    "FIN_MISSING_DOC_WAIT_DATE, vo.fin_missing_doc_notify_date FIN_MISSING_DOC_NOTIFY_DATE, "
    "vo.fin_missing_doc_done_date FIN_MISSING_DOC_DONE_DATE, vo.fin_acceptance_wait_date "
    "FIN_ACCEPTANCE_WAIT_DATE, vo.fin_acceptance_done_date FIN_ACCEPTANCE_DONE_DATE, "
    "vo.fin_acceptance_notify_date FIN_ACCEPTANCE_NOTIFY_DATE, vo.fin_contract_number "
    "FIN_CONTRACT_NUMBER, vo.ins_tpi_contract_date INS_TPI_CONTRACT_DATE, vo.ins_tpi_contract_number "
    "INS_TPI_CONTRACT_NUMBER, vo.ins_casco_contract_date INS_CASCO_CONTRACT_DATE, "
    "vo.ins_casco_contract_number INS_CASCO_CONTRACT_NUMBER, vo.ins_memo INS_MEMO, "
    "vo.vhc_documents_done_date VHC_DOCUMENTS_DONE_DATE, vo.vhc_documents_notify_date "
    "VHC_DOCUMENTS_NOTIFY_DATE, vo.vhc_licence_done_date VHC_LICENCE_DONE_DATE, "
    "vo.vhc_licence_notify_date VHC_LICENCE_NOTIFY_DATE, vo.vhc_green_card_done_date "
    "VHC_GREEN_CARD_DONE_DATE, vo.vhc_green_card_notify_date VHC_GREEN_CARD_NOTIFY_DATE, "
    "vo.vhc_genuineness_done_date VHC_GENUINENESS_DONE_DATE, vo.vhc_genuineness_notify_date "
    "VHC_GENUINENESS_NOTIFY_DATE, vo.vhc_office_regist_done_date VHC_OFFICE_REGIST_DONE_DATE, "
    "vo.vhc_office_regist_notify_date VHC_OFFICE_REGIST_NOTIFY_DATE, vo.vhc_installation_memo "
    "VHC_INSTALLATION_MEMO, ca.product_date PRODUCT_DATE, ca.first_install_date FIRST_REGISTRATION_DATE, "
    "ca.car_valid MOT_VALIDITY_DATE, ca.next_revision_date NEXT_REVISION_DATE, ca.vehicle_licence_number "
    "VEHICLE_LICENCE_NUMBER, ca.vehicle_registration_card_num VEHICLE_REGISTRATION_CARD_NUM, "
    "ca.green_card_number GREEN_CARD_NUMBER, ca.green_valid GREEN_CARD_VALIDITY_DATE, "
    "ca.engine_cylinder_capacity ENGINE_CYLINDER_CAPACITY, ca.engine_power_kw ENGINE_POWER_KW, "
    "ca.engine_power_ps ENGINE_POWER_PS, ca.engine_torque ENGINE_TORQUE, ca.number_of_passengers "
    "NUMBER_OF_PASSENGERS, ca.number_of_seats NUMBER_OF_SEATS, ca.number_of_standing_place "
    "NUMBER_OF_STANDING_PLACE, ca.number_of_owners NUMBER_OF_OWNERS, (select x.name from fuel x where "
    "x.fuel_id = ca.fuel_id) FUEL_DESC, ca.fuel_id FUEL_ID, ca.exhaust_emission_standard "
    "exhaust_emission_standard, ca.environment_rate ENVIRONMENT_RATE, ca.eurotax_code EUROTAX_CODE, "
    "ca.mass MASS, ca.mass_total MASS_TOTAL, ca.gross_train_mass GROSS_TRAIN_MASS, ca.odometer_reading "
    "ODOMETER_READING, ca.org_number ORG_NUMBER, ca.guarantee_validity_date GUARANTEE_VALIDITY_DATE, "
    "ca.corrosion_guarantee_date CORROSION_GUARANTEE_DATE, ca.extra_gar_date EXTRA_GAR_DATE, "
    "ca.assistance_date ASSISTANCE_DATE, vo.order_date ORDER_DATE, vo.confirmation_date "
    "CONFIRMATION_DATE, vo.expected_arrival_date EXPECTED_ARRIVAL_DATE, vo.gate_release_date "
    "GATE_RELEASE_DATE, vo.compound_in_date COMPOUND_IN_DATE, vo.compound_out_date COMPOUND_OUT_DATE, "
    "vo.importer_request_date IMPORTER_REQUEST_DATE, vo.accompanying_doc_request_date "
    "ACCOMPANYING_DOC_REQUEST_DATE, vo.dealer_delivery_date DEALER_DELIVERY_DATE, "
    "vo.customer_notification_date CUSTOMER_NOTIFICATION_DATE, vo.reporting_date REPORTING_DATE, "
    "vo.closing_date CLOSING_DATE, vo.product_request_planned_date PRODUCT_REQUEST_PLANNED_DATE, "
    "vo.product_request_confirm_date PRODUCT_REQUEST_CONFIRM_DATE, vo.test_vehicle_sign_in_date "
    "TEST_VEHICLE_SIGN_IN_DATE, vo.test_vehicle_sign_out_date TEST_VEHICLE_SIGN_OUT_DATE, (select "
    "max(x.status_date) from vistaotd x where x.orbitnumber = vo.orbitnumber and x.deleted is null) "
    "vistadate, (select paramsname('VISTASTATUS', NULL, x.vistastatus_id) from vistaotd x where "
    "x.orbitnumber = vo.orbitnumber and x.deleted is null order by x.status_date desc limit 1) "
    "VISTA_STATUS_DESC, vo.order_type order_type, vo.showroom_indicator SHOWROOM_INDICATOR, "
    "vo.showroom_date_from SHOWROOM_DATE_FROM, vo.showroom_date_to SHOWROOM_DATE_TO, vo.demo_indicator "
    "DEMO_INDICATOR, vo.demo_date_from DEMO_DATE_FROM, vo.demo_date_to DEMO_DATE_TO, "
    "vo.exchange_indicator EXCHANGE_INDICATOR, vo.exchange_date_from EXCHANGE_DATE_FROM, "
    "vo.exchange_date_to EXCHANGE_DATE_TO, vo.fleet_indicator FLEET_INDICATOR, "
    "vo.importer_visible_indicator IMPORTER_VISIBLE_INDICATOR, vo.commercial_vehicle_indicator "
    "COMMERCIAL_VEHICLE_INDICATOR, vo.coc_exists COC_EXISTS, vo.required_transport_applied "
    "REQUIRED_TRANSPORT_APPLIED, vo.remove_protective_foil REMOVE_PROTECTIVE_FOIL, "
    "vo.manufacture_location MANUFACTURE_LOCATION, vo.remove_protective_foil_memo "
    "REMOVE_PROTECTIVE_FOIL_MEMO, vo.memo_for_dealer MEMO_FOR_DEALER, vo.importer_fleet_memo "
    "IMPORTER_FLEET_MEMO, vo.transportation_memo TRANSPORTATION_MEMO, vo.discount_memo DISCOUNT_MEMO, "
    "vo.tartozek_memo TARTOZEK_MEMO, vo.importer_sell_channel IMPORTER_SELL_CHANNEL, "
    "vo.factory_invoice_prf_date FACTORY_INVOICE_PRF_DATE, vo.first_compound_in FIRST_COMPOUND_IN, "
    "vo.first_compound_out FIRST_COMPOUND_OUT, vo.second_compound_in SECOND_COMPOUND_IN, "
    "vo.second_compound_out SECOND_COMPOUND_OUT, vo.dealer_invoice_prf_date DEALER_INVOICE_PRF_DATE, "
    "vo.dlr_report_invoice_date DLR_REPORT_INVOICE_DATE, (select x.release_approval_no from "
    "ncar_release_approval x where x.release_approval_id = vo.release_approval_id) RELEASE_APPROVAL_NO, "
    "vo.release_approval_id RELEASE_APPROVAL_ID, vo.dlr_pdi_date DLR_PDI_DATE, (select x.cus_name from "
    "customer x where x.cus_id = vo.dlr_report_customer) DLR_REPORT_CUSTOMER_NAME, vo.dlr_report_customer "
    "DLR_REPORT_CUSTOMER, vo.dlr_report_contract_date DLR_REPORT_CONTRACT_DATE, "
    "vo.dlr_report_release_date DLR_REPORT_RELEASE_DATE, vo.dlr_report_reporting_date "
    "DLR_REPORT_REPORTING_DATE, vo.dlr_report_customer_memo DLR_REPORT_CUSTOMER_MEMO, "
    "vo.dlr_report_invoice_number DLR_REPORT_INVOICE_NUMBER, vo.dlr_report_inv_car_value "
    "DLR_REPORT_INV_CAR_VALUE, vo.dlr_report_inv_accesrs_value DLR_REPORT_INV_ACCESRS_VALUE, "
    "vo.dlr_report_cus_firm_flag DLR_REPORT_CUS_FIRM_FLAG, vo.dlr_report_cus_sale_type "
    "DLR_REPORT_CUS_SALE_TYPE, vo.dlr_customer_status DLR_CUSTOMER_STATUS, vo.dlr_expected_release_date "
    "DLR_EXPECTED_RELEASE_DATE, vo.dlr_expected_release_memo DLR_EXPECTED_RELEASE_MEMO, "
    "vo.fincorp_comminication_memo FINCORP_COMMINICATION_MEMO, vo.imp_cc_memo IMP_CC_MEMO, "
    "vo.lagermax_regist_date lagermax_regist_date, vo.lagermax_intrastat_date lagermax_intrastat_date, "
    "vo.derogation_flg DEROGATION_FLG, vo.type_approval_number TYPE_APPROVAL_NUMBER, (select x.cus_name "
    "from customer x where x.cus_id = vo.retail_cus_id) RETAIL_CUS_NAME, vo.retail_cus_id RETAIL_CUS_ID, "
    "vo.payer_owner_differs_indicator PAYER_OWNER_DIFFERS_INDICATOR, vo.handicapped_coupon_indicator "
    "HANDICAPPED_COUPON_INDICATOR, vo.stock_elimination_indicator STOCK_ELIMINATION_INDICATOR, "
    "vo.projectguid projectguid, vo.delete_reason_memo delete_reason_memo, vo.stock_factory_status_id "
    "stock_factory_status_id, vo.demo_factory_status_id demo_factory_status_id, vo.tarolasi_lokator "
    "tarolasi_lokator, vo.tarolasi_kodszam tarolasi_kodszam, (select x.description from code_list x where "
    "x.list_name = 'ncar_finance_type' and x.item_id = vo.ncar_finance_type_id) NCAR_FINANCE_TYPE_DESC, "
    "vo.ncar_finance_type_id NCAR_FINANCE_TYPE_ID, vo.finance_clearing_date FINANCE_CLEARING_DATE, "
    "ca.radio_number radio_number, ca.key_number key_number, ca.card_number card_number, "
    "ca.wheel_matrix_number WHEEL_MATRIX_NUMBER, vo.colour_id_code colour_id_code, vo.order_code "
    "order_code, vo.model_code model_code, vo.score score";

// The card's full row for one deal, read in a single query. The columns fall into three groups:
// the head given here, the sale pages and the follow-up tabs, whose texts stand in constants of
// their own. Status, partner and user keys come with their names beside them, so the card can show
// both without further calls.
QJsonValue dcGuiData(Database &db, RpcContext &context, const QJsonArray &p)
{
    const QJsonObject args = p.at(0).toObject();
    // "CanModify" turns the status into the card's level: null, 0 and 1 give 0, 2 gives 1, 3 stays
    // 3, 4 gives 8 and any other status 9. OWNSITE is null for a deal of another site, because its
    // case has no else. The extra joins follow kDealJoins, since they refer to its vo; as left
    // joins they keep the deal's row even when a type, partner or user is missing.
    const QString sql =
        QStringLiteral(
            "select vo.basic_data_id BASIC_DATA_ID, vo.own_order_number OWN_ORDER_NUMBER, vo.new_used_flag "
            "NEW_USED_FLAG, b.brand BRAND, vo.brand_id BRAND_ID, m.model MODEL, vo.model_id MODEL_ID, vo.model_year_id "
            "MODEL_YEAR_ID, nvl(vo.model_year, GET_CAR_MODEL_YEAR_DESC(vo.model_year_id)) "
            "MODEL_YEAR, t.type TYPE, d.design DESIGN, mt.motortype MOTORTYPE, ca.gear GEAR, ca.drive DRIVE, "
            "vo.factory_order_number FACTORY_ORDER_NUMBER, ca.lic_plate_num LIC_PLATE_NUM, ca.vin_number "
            "VIN_NUMBER, ca.motor_serial MOTOR_SERIAL, vo.customer_status CUSTOMER_STATUS, vo.factory_status_id "
            "FACTORY_STATUS_ID, paramsname('VEHICLE_CLASS', NULL, ca.fajta) FAJTA_STR, ca.colour COLOUR_DESC, "
            "vo.carpet_desc CARPET_DESC, "
            "vo.last_modification_date LAST_MODIFICATION_DATE, lu.displayname LAST_MODIFICATION_USR_NAME, "
            "s.code SITECODE, vo.site_id SITE_ID, ca.bmi_model_category BMI_MODEL_CATEGORY, "
            "(select bc.description from ncar_bmi_model_category bc where bc.bmi_model_category_id = "
            "ca.bmi_model_category) BMI_MODEL_CATEGORY_DESC, c.cus_name CUSTOMER_NAME, vo.customer_id CUSTOMER_ID, "
            "cc.cus_name CUSTOMER_CONTACT_NAME, vo.customer_contact_id CUSTOMER_CONTACT_ID, vo.sell_currency_id "
            "SELL_CURRENCY_ID, vo.sell_currency_rate SELL_CURRENCY_RATE, vo.expected_release_date "
            "EXPECTED_RELEASE_DATE, ou.displayname ORDERING_USR_NAME, ru.displayname ORDERING_RESPONSIBLE_USR_NAME, "
            "vo.ordering_responsible_usr_id ORDERING_RESPONSIBLE_USR_ID, su.displayname SALESMAN_USR_NAME, "
            "vo.salesman_usr_id SALESMAN_USR_ID, au.displayname ADMINISTRATOR_USR_NAME, vo.administrator_usr_id "
            "ADMINISTRATOR_USR_ID, vo.megjegyzes MEGJEGYZES, vo.car_key_identificator CAR_KEY_IDENTIFICATOR, "
            "vo.km_when_purchasing KM_WHEN_PURCHASING, vo.km_when_selling KM_WHEN_SELLING, vo.car_guid CAR_GUID, "
            "vo.release_date RELEASE_DATE, vo.orbitnumber ORBITNUMBER, ca.stock_type STOCK_TYPE, "
            "case when vo.customer_status in (0, 1) or vo.customer_status is null then 0 "
            "when vo.customer_status = 2 then 1 when vo.customer_status = 3 then 3 "
            "when vo.customer_status = 4 then 8 else 9 end \"CanModify\", case when vo.site_id = :ownid then :own "
            "end OWNSITE, "
            "(select count(*) from ncar_bid x where x.own_order_number = vo.own_order_number and x.bid_status = 2) "
            "REALIZED_BID_COUNT, get_taxrate(vo.sell_tax_id) SELL_TAX_VALUE, vo.purc_tax_id PURC_TAX_ID, "
            "paramsname('TAXCODE', NULL, vo.purc_tax_id) PURC_TAX_NAME, vo.car_type_id CAR_TYPE_ID, vo.design_id "
            "DESIGN_ID, vo.ncar_motortype_id NCAR_MOTORTYPE_ID, ") +
        QLatin1String(kDealSaleColumns) + QStringLiteral(", ") + QLatin1String(kDealFollowUpColumns) +
        QStringLiteral(" ") + QLatin1String(kDealJoins) +
        QStringLiteral("left join ncar_type t on t.car_type_id = vo.car_type_id "
                       "left join ncar_design d on d.design_id = vo.design_id "
                       "left join ncar_motortype mt on mt.ncar_motortype_id = vo.ncar_motortype_id "
                       "left join customer cc on cc.cus_id = vo.customer_contact_id "
                       "left join users lu on lu.user_id = vo.last_modification_usr_id "
                       "left join users ou on ou.user_id = vo.ordering_usr_id "
                       "left join users ru on ru.user_id = vo.ordering_responsible_usr_id "
                       "left join users su on su.user_id = vo.salesman_usr_id "
                       "left join users au on au.user_id = vo.administrator_usr_id "
                       "where vo.basic_data_id = :pid");
    // The names must match the placeholders :own, :ownid and :pid in the text above. Code and id
    // both come from the session, so the client cannot choose the site that counts as its own. An
    // unknown pid finds no row.
    return db.executeQuery(sql, bindList({{"own", dcOwnSiteCode(db, context)},
                                          {"ownid", dcOwnSiteId(context)},
                                          {"pid", text(args.value(QStringLiteral("pid")))}}));
}

// The deal's prices apart from the big card row, so the card can read them again on their own.
// They come from vehicle_order alone, without joins, and need no alias on the columns.
QJsonValue dcGuiPriceData(Database &db, const QJsonArray &p)
{
    const QJsonObject args = p.at(0).toObject();
    // Amounts that were not entered come back as null here, unlike in dcFloatingFields, so an
    // empty price can still be told from a price of 0.
    return db.executeQuery(
        QStringLiteral("select basic_data_id BASIC_DATA_ID, list_price_base_ne LIST_PRICE_BASE_NE, list_price_base_br "
                       "LIST_PRICE_BASE_BR, list_price_full_ne LIST_PRICE_FULL_NE, list_price_full_br "
                       "LIST_PRICE_FULL_BR, sell_price_base_ne SELL_PRICE_BASE_NE, sell_price_base_br "
                       "SELL_PRICE_BASE_BR, sell_price_full_br SELL_PRICE_FULL_BR, reg_vat_price_ne REG_VAT_PRICE_NE, "
                       "reg_vat_price_br REG_VAT_PRICE_BR, options_list_price_ne OPTIONS_LIST_PRICE_NE, "
                       "options_list_price_br OPTIONS_LIST_PRICE_BR, acc_price_full_ne ACC_PRICE_FULL_NE, "
                       "acc_price_full_br ACC_PRICE_FULL_BR, deposit_price_br DEPOSIT_PRICE_BR, "
                       "purchase_price_full_ne PURCHASE_PRICE_FULL_NE, discount_percentage_dealer "
                       "DISCOUNT_PERCENTAGE_DEALER, discount_percentage_action DISCOUNT_PERCENTAGE_ACTION, "
                       "discount_percentage_fleet DISCOUNT_PERCENTAGE_FLEET, discount_price_dealer_ne "
                       "DISCOUNT_PRICE_DEALER_NE, discount_price_dealer_br DISCOUNT_PRICE_DEALER_BR, "
                       "discount_price_action_ne DISCOUNT_PRICE_ACTION_NE, discount_price_action_br "
                       "DISCOUNT_PRICE_ACTION_BR, discount_price_fleet_ne DISCOUNT_PRICE_FLEET_NE, "
                       "discount_price_fleet_br DISCOUNT_PRICE_FLEET_BR, discount_price_full_ne "
                       "DISCOUNT_PRICE_FULL_NE, discount_price_full_br DISCOUNT_PRICE_FULL_BR, "
                       "vhc_comp_compensation_price VHC_COMP_COMPENSATION_PRICE, fin_credit_amount FIN_CREDIT_AMOUNT, "
                       "acc_price_excluded_br ACC_PRICE_EXCLUDED_BR, vhc_comp_agreed_price VHC_COMP_AGREED_PRICE, "
                       "vhc_comp_credit_price VHC_COMP_CREDIT_PRICE, vhc_comp_overvaluation_price "
                       "VHC_COMP_OVERVALUATION_PRICE from vehicle_order where "
                       "basic_data_id = :pid"),
        bindList({{"pid", text(args.value(QStringLiteral("pid")))}}));
}

// Four amounts of the price row again, for a quick refresh. Its parameter is called basic_data_id,
// while the card and price calls take the same key as pid.
QJsonValue dcFloatingFields(Database &db, const QJsonArray &p)
{
    const QJsonObject args = p.at(0).toObject();
    // nvl turns missing amounts into 0, so they can be added up without a test for null.
    return db.executeQuery(
        QStringLiteral("select nvl(acc_price_excluded_br, 0) ACC_PRICE_EXCLUDED_BR, nvl(vhc_comp_agreed_price, 0) "
                       "VHC_COMP_AGREED_PRICE, nvl(vhc_comp_credit_price, 0) VHC_COMP_CREDIT_PRICE, "
                       "nvl(vhc_comp_overvaluation_price, 0) VHC_COMP_OVERVALUATION_PRICE from vehicle_order "
                       "where basic_data_id = :pid"),
        bindList({{"pid", text(args.value(QStringLiteral("basic_data_id")))}}));
}

// The deals below the state asked (hand-over) whose promised date has passed without a
// release, for one salesman or all.
QJsonValue dcOverdueHandOvers(Database &db, const QJsonArray &p)
{
    const QJsonObject args = p.at(0).toObject();
    // Without the parameter the limit is 5, which takes in the statuses 0 to 4. The states 99 and
    // 100, which the search leaves out by default, also lie above that limit.
    const qint64 state = args.contains(QStringLiteral("pcustomer_status"))
                             ? integer(args.value(QStringLiteral("pcustomer_status")))
                             : 5;
    // Only new vehicles count, and the promised day itself is not late yet: a date of today is not
    // below trunc(sysdate), yesterday's is. A null status counts as 0 and so falls below the
    // limit. :usr stands twice in the condition but is bound once; null switches that condition
    // off. The longest overdue deals come first.
    return db.executeQuery(
        QStringLiteral(
            "select su.displayname SALESMAN_USR_DESC, vo.expected_release_date EXPECTED_RELEASE_DATE, "
            "paramsname('NCAR_CUSTOMER_STATUS', NULL, vo.customer_status) CUSTOMER_STATUS_DESC, vo.customer_status "
            "CUSTOMER_STATUS, vo.own_order_number OWN_ORDER_NO, vo.factory_order_number FACTORY_ORDER_NO, "
            "ca.vin_number VIN_NUMBER, ca.motor_serial MOTOR_SERIAL_NUMBER, ca.lic_plate_num LIC_PLATE_NUMBER, "
            "b.brand BRAND_DESC, m.model MODEL_DESC ") +
            QLatin1String(kDealJoins) +
            QStringLiteral("left join users su on su.user_id = vo.salesman_usr_id "
                           "where vo.new_used_flag = 'new' and vo.expected_release_date is not null "
                           "and trunc(vo.expected_release_date) < trunc(sysdate) "
                           "and vo.release_date is null and nvl(vo.customer_status, 0) < :state "
                           "and (:usr is null or vo.salesman_usr_id = :usr) "
                           "order by vo.expected_release_date, vo.own_order_number"),
        bindList({{"state", state}, {"usr", dcIdOrNull(args.value(QStringLiteral("pusr_id")))}}));
}

// The vehicle invoices not yet recorded in the tax office's register, one a line.
QJsonValue dcUnsentZizInvoices(Database &db)
{
    // The query puts number and date together in one column, two blanks between them, so a row of
    // the result is an array with a single text in it.
    const QJsonArray rows =
        db.executeQuery(QStringLiteral("select invoice_number || '  ' || to_char(invoice_date, 'YYYY.MM.DD') from "
                                       "vhc_ziz_invoice_queue where sent_date is null order by invoice_date, "
                                       "invoice_number"),
                        QJsonArray())
            .value(QStringLiteral("rows"))
            .toArray();
    // Collects the first column of each row; the order by invoice date and number is kept.
    QStringList lines;
    for (const QJsonValue &row : rows)
        lines << row.toArray().at(0).toString();
    // One text with Windows line ends between the lines and none after the last. With nothing
    // waiting the text is empty.
    return lines.join(QStringLiteral("\r\n"));
}

// The own order number of the other deal that holds the orbit number already.
QJsonObject dcOrderNoByOrbit(Database &db, const ProcedureCall &call)
{
    // An empty number is not looked up, as it stands for no order.
    const QString orbit = text(call.value("pORBITNUMBER")).trimmed();
    // min gives a single number when several deals hold the same orbit number, and null when none
    // does. Blanks around the value and capitals make no difference on either side.
    const QJsonObject row =
        orbit.isEmpty() ? QJsonObject()
                        : firstRow(db,
                                   QStringLiteral("select min(own_order_number) n from vehicle_order where "
                                                  "upper(trim(orbitnumber)) = upper(:o)"),
                                   {{"o", orbit}});
    return {{QStringLiteral("result"), row.value(QStringLiteral("n"))}};
}

// GET_ACT_CAR_ID: the current record of the vehicle of that GUID (versions share the
// GUID; the newest one not deleted), 0 when there is none.
QJsonObject dcActCarId(Database &db, const ProcedureCall &call)
{
    // coalesce turns the null that max gives without rows into 0. This is stricter than the join
    // in kDealJoins, which falls back to a deleted version when the vehicle has no other; here
    // such a vehicle gives 0.
    const QJsonObject row = firstRow(
        db, QStringLiteral("select coalesce(max(car_id), 0) id from car where car_guid = :g and deleted is null"),
        {{"g", text(call.value("PBASIC_DATAS_ID"))}});
    return {{QStringLiteral("result"), row.value(QStringLiteral("id"))}};
}

// The model of that name and brand ("result": its key, null when there is none).
QJsonObject dcModelId(Database &db, const ProcedureCall &call)
{
    // The aggregate gives back one row even without a match, so the result is then a null and not
    // missing. Where a brand holds the same name twice, the older key, the lower one, is taken.
    // Deleted models do not count.
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral("select min(model_id) id from ncar_model where upper(trim(model)) = upper(trim(:m)) and "
                                "brand_id = :b and deleted is null"),
                 {{"m", text(call.value("pmodel"))}, {"b", call.value("pbrandid")}});
    return {{QStringLiteral("result"), row.value(QStringLiteral("id"))}};
}

// The model year of that text of the model, made when the model has none ("pid").
QJsonObject dcModelYearInsNotExist(Database &db, const ProcedureCall &call)
{
    // Trimmed once here, so the empty check, the comparison and the insert all work with the same
    // text.
    const QString year = text(call.value("pdescription")).trimmed();
    const qint64 model = integer(call.value("pmodel_id"));
    if (year.isEmpty())
        throw dcRefusal(QStringLiteral("A modellév megadása kötelező!"));
    // The year hangs on the model's key, so an unknown model is refused before anything is
    // written; a key of 0 or below is turned down without asking the database.
    if (model <= 0 || firstRow(db, QStringLiteral("select 1 x from ncar_model where model_id = :m"), {{"m", model}})
                          .isEmpty())
        throw dcRefusal(QStringLiteral("A jármű modellje ismeretlen, a modellév nem rögzíthető!"));
    // Looks for the year without regard to capitals or outer blanks: "2024a" finds a stored "2024A
    // ". A deleted year is not found, so the same text can be entered anew.
    const QJsonObject found = firstRow(db,
                                       QStringLiteral("select min(model_year_id) id from ncar_model_year where "
                                                      "model_id = :m and upper(trim(model_year_str)) = upper(:y) and "
                                                      "deleted is null"),
                                       {{"m", model}, {"y", year}});
    // min without a match gives a row holding null, and this test depends on it. If the aggregate
    // were dropped, no match would be an empty object, whose missing value is not null to Qt, and
    // the function would return without inserting.
    if (!found.value(QStringLiteral("id")).isNull())
        return {{QStringLiteral("pid"), found.value(QStringLiteral("id"))}};
    // The new key is fetched before the insert because the caller gets it back as "pid".
    const qint64 id = nextKey(db, "ncar_model_year", "model_year_id");
    // The text is stored as typed apart from the trimming; capitals are used only for comparing.
    execute(db,
            QStringLiteral("insert into ncar_model_year (model_year_id, model_id, model_year_str) values (:id, :m, :y)"),
            {{"id", id}, {"m", model}, {"y", year}});
    return {{QStringLiteral("pid"), id}};
}

// The invoice's cost cover of a deal reckoned again with its fleet flag.
QJsonObject dcCostCoverByFleet(Database &db, const ProcedureCall &call)
{
    const QString order = text(call.value("pOWN_ORDER_NUMBER")).trimmed();
    // Asked first because an update that matches no row is not an error in SQL: a mistyped order
    // number would otherwise pass as done.
    if (firstRow(db, QStringLiteral("select 1 x from vehicle_order where own_order_number = :n"), {{"n", order}})
            .isEmpty())
        throw dcRefusal(QStringLiteral("Nincs ilyen rendelés: %1").arg(order));
    // Only the exact text "y" sets the flag; anything else clears it.
    const QString fleet = text(call.value("pFLEET")) == u"y" ? QStringLiteral("y") : QString();
    // The cleared flag is written as null rather than as an empty text, in keeping with the other
    // flags of the deal, which the search tests with "is not null".
    execute(db, QStringLiteral("update vehicle_order set inv_costcover_fleet = :f where own_order_number = :n"),
            {{"f", fleet.isEmpty() ? QJsonValue() : QJsonValue(fleet)}, {"n", order}});
    return {};
}

// The deal's work orders that are not cancelled (the accessories' workshop jobs stand on them).
QJsonValue dcAccessoryWorkOrders(Database &db, const QJsonArray &p)
{
    const QJsonObject args = p.at(0).toObject();
    // The status that means cancelled is sent by the client as pWORK_STATUS_Storno. nvl is needed
    // because comparing null with <> gives null, and work orders without a status would drop out
    // of the count; as 0 they are counted beside a cancelled status other than 0.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select count(*) n from workform where own_order_no = :n and nvl(wkstat_id, 0) <> :storno"),
        {{"n", text(args.value(QStringLiteral("pOWN_ORDER_NUMBER")))},
         {"storno", integer(args.value(QStringLiteral("pWORK_STATUS_Storno")))}});
    // A bare number and not a result table; 0 means that no live work order stands on the deal.
    return row.value(QStringLiteral("n"));
}

// Ties the functions above to the names the client calls. Procedures are registered on the
// database and get a ProcedureCall with named parameters; interface methods are registered on the
// server and get a JSON array. The names are part of the protocol, their spelling and capitals
// included.
void setupDealCard(AppServer &server)
{
    // The lambdas below capture this by reference. As db is itself a reference, they hold on to
    // the server's database and not to a local of this function, so they stay usable after the
    // setup returns, as long as that database lives.
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("GET_NCAR_ORDERNO_BY_ORBIT"), anyUser(AnyUser::Lookup), &dcOrderNoByOrbit);
    db.registerProcedure(QStringLiteral("GET_ACT_CAR_ID"), anyUser(AnyUser::Lookup), &dcActCarId);
    db.registerProcedure(QStringLiteral("get_ncar_model_id"), anyUser(AnyUser::Lookup), &dcModelId);
    // This and the fleet flag are the two procedures here that change data, so they ask for an
    // edit right, either the new or the used vehicle one; the others only look things up.
    db.registerProcedure(QStringLiteral("ncar_model_year_ins_not_exist"),
                         anyRightOf({"ncar_func_edit", "ucar_func_edit"}), &dcModelYearInsNotExist);
    db.registerProcedure(QStringLiteral("UPDATE_INV_COSTCOVER_BY_FLEET"),
                         anyRightOf({"ncar_func_edit", "ucar_func_edit"}), &dcCostCoverByFleet);
    // The search is the one method here that also needs the file store, for its export, and the
    // session, for the user's own site.
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_vehicle_order_search_list"), anyUser(AnyUser::Lookup),
                          [&db, &files = server.files()](RpcContext &c, const QJsonArray &p) {
                              return dcSearch(db, files, c, p);
                          });
    server.serveOnReaders(QStringLiteral("NewVehicleInterface.get_vehicle_order_search_list")); // a search: it reads alone
    // Also passes the context on, because OWNSITE in the card row depends on the session's site.
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_vehicle_order_gui_datas"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &c, const QJsonArray &p) { return dcGuiData(db, c, p); });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_vehicle_order_gui_price_datas"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return dcGuiPriceData(db, p); });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_refresh_floating_windows_fields"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return dcFloatingFields(db, p); });
    // The GO order states by their codes (the interface is offered where it is installed).
    server.registerMethod(QStringLiteral("MercedesGoInterface.get_daimler_go_status"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) {
                              // The whole code table sorted by its text, ready for a selection
                              // list; the search takes the chosen codes back through
                              // dbccmb_daimler_go_status.
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select code CODE, description DESCRIPTION from daimler_go_status "
                                                 "order by description"),
                                  QJsonArray()));
                          });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_vehicle_gate_release_colors"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) {
                              // The day ranges and their colour parts come as stored, in the order
                              // of their keys; matching a deal's days to a range is left to the
                              // caller.
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select from_day, to_day, r, g, b from vhc_gate_release_color "
                                                 "order by color_id"),
                                  QJsonArray()));
                          });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_vehicle_expected_release_alert_list"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return dcOverdueHandOvers(db, p); });
    // The answer counts the work orders although the name asks whether they exist: 0 stands for
    // no.
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_ncar_acc_wkf_exists"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return dcAccessoryWorkOrders(db, p); });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_not_sended_pellora_invoices"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) { return dcUnsentZizInvoices(db); });
}

} // namespace

// Built when the program's static objects are initialised; it hands setupDealCard over under the
// area's name, and nothing else here calls that function.
const AreaRegistration dealCardArea("vehiclesales.dealcard", &setupDealCard);

} // namespace qiro::server
