// The vehicle deal card on the reference server (NewVehicleInterface): the deal search
// with its bound filters, the card's deal row and price row, the floating-window sums
// the gate-release day colours and the overdue planned hand-overs. The deal's modification level follows its state: free
// and reserved deals 0, pre-contracted 1, contracted 3, invoiced 8, handed over 9.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Answers the deal card's calls with read-only queries, nearly all over vehicle_order, and keeps
// no state between calls. Search filters are first normalised: blank texts and ids that are not
// positive become null, and each condition of the form ":x is null or ..." then drops out. The
// search, the card row and the overdue list share kDealJoins, so their select lists and added
// joins depend on its aliases (vo, s, b, c, m, ca). setupDealCard ties each function to the name
// it is called by.
QJsonValue dcTextOrNull(const QJsonValue &v)
{
    // Trimming comes before the test, so "  " turns into null and " AB1 " into "AB1". A blank left
    // in the text would become part of the like pattern and hide matching deals.
    const QString t = text(v).trimmed();
    return t.isEmpty() ? QJsonValue() : QJsonValue(t);
}

// Null stands for "no filter" in the queries, so 0 and negative ids lift the restriction instead
// of searching for a row with that id: 7 stays 7, 0 becomes null.
QJsonValue dcIdOrNull(const QJsonValue &v)
{
    const qint64 id = integer(v);
    return id > 0 ? QJsonValue(id) : QJsonValue();
}

// The kind of the search: "new" and "used" narrow it, anything else finds both.
QJsonValue dcKind(const QJsonValue &v)
{
    // Trimmed and lower-cased because the query compares new_used_flag with a plain equals sign: "
    // New " is searched as "new".
    const QString kind = text(v).trimmed().toLower();
    return kind == u"new" || kind == u"used" ? QJsonValue(kind) : QJsonValue();
}

// The site of the session, as its code, for the OWNSITE column.
QString dcOwnSiteCode(Database &db, RpcContext &context)
{
    // A session without a positive site id falls back to site 1. The code is read once per call
    // and bound as :own, so the OWNSITE column holds the same value in every row.
    return text(firstRow(db, QStringLiteral("select code from site where site_id = :s"),
                         {{"s", context.session.siteId > 0 ? context.session.siteId : 1}})
                    .value(QStringLiteral("code")));
}

// Columns the search rows and the card row share.
const char kDealJoins[] =
    "from vehicle_order vo "
    "left join site s on s.site_id = vo.site_id "
    "left join ncar_brand b on b.brand_id = vo.brand_id "
    "left join customer c on c.cus_id = vo.customer_id "
    "left join ncar_model m on m.model_id = vo.model_id "
    "left join car ca on ca.car_id = (select max(x.car_id) from car x where x.car_guid = vo.car_guid) ";

// Finds deals by any combination of filters; those left out do not narrow the result. The car is
// joined through the highest car_id with the deal's car_guid, so several car rows sharing one guid
// do not repeat the deal in the list.
QJsonValue dcSearch(Database &db, RpcContext &context, const QJsonArray &p)
{
    // With two or more arguments the criteria are the second one, otherwise the first. An empty
    // list yields an empty object, which means a search without filters.
    const QJsonObject criteria = p.size() > 1 ? p.at(1).toObject() : p.at(0).toObject();
    // Numbers match from the start unless their part flag is set: "12" finds "1234", and with the
    // flag "A1234" as well. The customer name always matches anywhere. The day columns compare
    // whole dates, so a gate release yesterday at 23:00 counts as 1 day even just after midnight,
    // and a deal without a release shows 0. Without a state list, states 99 and 100 are left out;
    // a given list replaces that rule, so 99 can be asked for. An empty state counts as 0.
    const QString sql =
        QStringLiteral("select vo.basic_data_id BASIC_DATA_ID, s.code SITECODE, vo.customer_status CUSTOMER_STATUS, "
                       "vo.new_used_flag NEW_USED_FLAG, b.brand BRAND, vo.brand_id BRAND_ID, "
                       "vo.own_order_number OWN_ORDER_NUMBER, vo.factory_order_number FACTORY_ORDER_NUMBER, "
                       "vo.importer_indicator IMPORTER_INDICATOR, vo.transfered_to_other_dealer "
                       "TRANSFERED_TO_OTHER_DEALER, :own OWNSITE, vo.car_guid CAR_GUID, c.cus_name CUSTOMER_NAME, "
                       "m.model MODEL, ca.vin_number VIN_NUMBER, ca.lic_plate_num LIC_PLATE_NUM, "
                       "paramsname('NCAR_CUSTOMER_STATUS', NULL, vo.customer_status) CUSTOMER_STATUS_DESC, "
                       "vo.purchase_date STOCK_INCOMINGS_DATE, "
                       "case when vo.gate_release_date is null then 0 else trunc(sysdate) - "
                       "trunc(vo.gate_release_date) end DAYS_FROM_GR, "
                       "case when vo.gate_release_date is null then 0 else trunc(sysdate) - "
                       "trunc(vo.gate_release_date) end FREE_DAYS ") +
        QLatin1String(kDealJoins) +
        QStringLiteral(
            "where (:kind is null or vo.new_used_flag = :kind) "
            "and (:ownno is null or upper(vo.own_order_number) like (case when :ownpart is null then '' else '%' end) "
            "|| upper(:ownno) || '%') "
            "and (:facno is null or upper(vo.factory_order_number) like (case when :facpart is null then '' else '%' "
            "end) || upper(:facno) || '%') "
            "and (:plate is null or upper(ca.lic_plate_num) like (case when :platepart is null then '' else '%' end) "
            "|| upper(:plate) || '%') "
            "and (:vin is null or upper(ca.vin_number) like (case when :vinpart is null then '' else '%' end) || "
            "upper(:vin) || '%') "
            "and (:motor is null or upper(ca.motor_serial) like (case when :motorpart is null then '' else '%' end) "
            "|| upper(:motor) || '%') "
            "and (:brand is null or vo.brand_id = :brand) "
            "and (:cus is null or upper(c.cus_name) like '%' || upper(:cus) || '%') "
            "and ((:states is null and nvl(vo.customer_status, 0) not in (99, 100)) or nvl(vo.customer_status, 0) in "
            "(select value from json_each(:states))) "
            "order by vo.own_order_number");
    // The states come as a list of numbers, bound as one JSON text.
    QJsonArray states;
    // One JSON text keeps the statement and its bindings the same for any number of states;
    // json_each unpacks it in the query. States 2 and 3 are bound as "[2,3]". Each element goes
    // through integer so that it compares with the numeric state column.
    for (const QJsonValue &v : criteria.value(QStringLiteral("customer_statuses")).toArray())
        states.append(integer(v));
    // The query only tests these flags for null, so the "y" itself has no meaning beyond being
    // present.
    const auto part = [&](const char *key) {
        return isSet(criteria.value(QLatin1String(key))) ? QJsonValue(QStringLiteral("y")) : QJsonValue();
    };
    // Each name is bound once, though most appear several times in the statement. An empty state
    // list is bound as null and not as "[]", because "[]" would match no state at all and the
    // search would find nothing.
    return db.executeQuery(
        sql, bindList({{"own", dcOwnSiteCode(db, context)},
                       {"kind", dcKind(criteria.value(QStringLiteral("kind")))},
                       {"ownno", dcTextOrNull(criteria.value(QStringLiteral("own_order_number")))},
                       {"ownpart", part("own_order_number_part")},
                       {"facno", dcTextOrNull(criteria.value(QStringLiteral("factory_order_number")))},
                       {"facpart", part("factory_order_number_part")},
                       {"plate", dcTextOrNull(criteria.value(QStringLiteral("lic_plate_num")))},
                       {"platepart", part("lic_plate_num_part")},
                       {"vin", dcTextOrNull(criteria.value(QStringLiteral("vin_number")))},
                       {"vinpart", part("vin_number_part")},
                       {"motor", dcTextOrNull(criteria.value(QStringLiteral("motor_serial")))},
                       {"motorpart", part("motor_serial_part")},
                       {"brand", dcIdOrNull(criteria.value(QStringLiteral("brand_id")))},
                       {"cus", dcTextOrNull(criteria.value(QStringLiteral("customer_name")))},
                       {"states", states.isEmpty() ? QJsonValue()
                                                   : QJsonValue(QString::fromUtf8(
                                                         QJsonDocument(states).toJson(QJsonDocument::Compact)))}}));
}

// Reads the card's row for one deal. Everything around vehicle_order is an outer join, so a deal
// lacking a model, customer or salesman still opens with those fields null.
QJsonValue dcGuiData(Database &db, RpcContext &context, const QJsonArray &p)
{
    const QJsonObject args = p.at(0).toObject();
    // The level in CanModify follows customer_status, where a missing state counts as free. The
    // final else takes in whatever is not listed, so state 4 gives 8, state 5 gives 9, and 99 or
    // 100 also give 9. MODEL_YEAR prefers the text stored on the deal and is looked up from
    // model_year_id only when that is null. CARPET_DESC is null in every row and keeps the column
    // in the reply.
    const QString sql =
        QStringLiteral(
            "select vo.basic_data_id BASIC_DATA_ID, vo.own_order_number OWN_ORDER_NUMBER, vo.new_used_flag "
            "NEW_USED_FLAG, b.brand BRAND, m.model MODEL, nvl(vo.model_year, GET_CAR_MODEL_YEAR_DESC(vo.model_year_id)) "
            "MODEL_YEAR, t.type TYPE, d.design DESIGN, mt.motortype MOTORTYPE, ca.gear GEAR, ca.drive DRIVE, "
            "vo.factory_order_number FACTORY_ORDER_NUMBER, ca.lic_plate_num LIC_PLATE_NUM, ca.vin_number "
            "VIN_NUMBER, ca.motor_serial MOTOR_SERIAL, vo.customer_status CUSTOMER_STATUS, vo.factory_status_id "
            "FACTORY_STATUS_ID, ca.fajta FAJTA_STR, ca.colour COLOUR_DESC, NULL CARPET_DESC, "
            "vo.last_modification_date LAST_MODIFICATION_DATE, lu.displayname LAST_MODIFICATION_USR_NAME, "
            "s.code SITECODE, vo.site_id SITE_ID, vo.bmi_model_category BMI_MODEL_CATEGORY, "
            "vo.bmi_model_category BMI_MODEL_CATEGORY_DESC, c.cus_name CUSTOMER_NAME, vo.customer_id CUSTOMER_ID, "
            "cc.cus_name CUSTOMER_CONTACT_NAME, vo.customer_contact_id CUSTOMER_CONTACT_ID, vo.sell_currency_id "
            "SELL_CURRENCY_ID, vo.sell_currency_rate SELL_CURRENCY_RATE, vo.expected_release_date "
            "EXPECTED_RELEASE_DATE, ou.displayname ORDERING_USR_NAME, ru.displayname ORDERING_RESPONSIBLE_USR_NAME, "
            "vo.ordering_responsible_usr_id ORDERING_RESPONSIBLE_USR_ID, su.displayname SALESMAN_USR_NAME, "
            "vo.salesman_usr_id SALESMAN_USR_ID, au.displayname ADMINISTRATOR_USR_NAME, vo.administrator_usr_id "
            "ADMINISTRATOR_USR_ID, vo.megjegyzes MEGJEGYZES, vo.car_key_identificator CAR_KEY_IDENTIFICATOR, "
            "vo.km_when_purchasing KM_WHEN_PURCHASING, vo.km_when_selling KM_WHEN_SELLING, vo.car_guid CAR_GUID, "
            "vo.release_date RELEASE_DATE, vo.orbitnumber ORBITNUMBER, "
            "case when vo.customer_status in (0, 1) or vo.customer_status is null then 0 "
            "when vo.customer_status = 2 then 1 when vo.customer_status = 3 then 3 "
            "when vo.customer_status = 4 then 8 else 9 end \"CanModify\", :own OWNSITE ") +
        QLatin1String(kDealJoins) +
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
    // The id is bound as text and does not pass through dcIdOrNull, so an id that is not a number
    // works as well. There is no null test on :pid in the query, so it has to name a deal.
    return db.executeQuery(sql, bindList({{"own", dcOwnSiteCode(db, context)},
                                          {"pid", text(args.value(QStringLiteral("pid")))}}));
}

// Prices come from the deal row alone, without the shared joins or the session's site, so no
// context is needed. A price that was never filled stays null here, unlike in dcFloatingFields,
// which turns it into 0.
QJsonValue dcGuiPriceData(Database &db, const QJsonArray &p)
{
    const QJsonObject args = p.at(0).toObject();
    return db.executeQuery(
        QStringLiteral("select basic_data_id BASIC_DATA_ID, list_price_base_ne LIST_PRICE_BASE_NE, list_price_base_br "
                       "LIST_PRICE_BASE_BR, list_price_full_ne LIST_PRICE_FULL_NE, list_price_full_br "
                       "LIST_PRICE_FULL_BR, sell_price_base_ne SELL_PRICE_BASE_NE, sell_price_base_br "
                       "SELL_PRICE_BASE_BR, sell_price_full_br SELL_PRICE_FULL_BR, reg_vat_price_ne REG_VAT_PRICE_NE, "
                       "reg_vat_price_br REG_VAT_PRICE_BR, options_list_price_ne OPTIONS_LIST_PRICE_NE, "
                       "options_list_price_br OPTIONS_LIST_PRICE_BR, acc_price_full_ne ACC_PRICE_FULL_NE, "
                       "acc_price_full_br ACC_PRICE_FULL_BR, deposit_price_br DEPOSIT_PRICE_BR, "
                       "purchase_price_full_ne PURCHASE_PRICE_FULL_NE from vehicle_order where basic_data_id = :pid"),
        bindList({{"pid", text(args.value(QStringLiteral("pid")))}}));
}

// The deal id arrives under basic_data_id here, while the card and price reads take it as pid.
// Only the first sum is read from the deal; the three others are the constant 0. An unknown deal
// gives no row, not a row of zeros.
QJsonValue dcFloatingFields(Database &db, const QJsonArray &p)
{
    const QJsonObject args = p.at(0).toObject();
    return db.executeQuery(
        QStringLiteral("select nvl(acc_price_full_br, 0) ACC_PRICE_EXCLUDED_BR, 0 VHC_COMP_AGREED_PRICE, "
                       "0 VHC_COMP_CREDIT_PRICE, 0 VHC_COMP_OVERVALUATION_PRICE from vehicle_order "
                       "where basic_data_id = :pid"),
        bindList({{"pid", text(args.value(QStringLiteral("basic_data_id")))}}));
}

// The deals below the state asked (hand-over) whose promised date has passed without a
// release, for one salesman or all.
QJsonValue dcOverdueHandOvers(Database &db, const QJsonArray &p)
{
    const QJsonObject args = p.at(0).toObject();
    // The default of 5 applies only when the key is absent. A state that is passed is used as it
    // is, even 0, which leaves no deal unless its state is negative.
    const qint64 state = args.contains(QStringLiteral("pcustomer_status"))
                             ? integer(args.value(QStringLiteral("pcustomer_status")))
                             : 5;
    // Only new vehicles with a promised date are listed. Both dates are cut to the day, so a
    // hand-over promised for today is not overdue yet, while yesterday's is. The state limit is
    // exclusive: with 5, state 4 is listed and 5 is not, and a missing state counts as 0. A null
    // :usr lists the deals of all salesmen.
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

// The own order number of the other deal that holds the orbit number already.
QJsonObject dcOrderNoByOrbit(Database &db, const ProcedureCall &call)
{
    // A blank orbit number skips the query, and the reply then has no result key, since an
    // undefined value is not stored. Otherwise the comparison ignores case and outer blanks, so "
    // ab12 " finds "AB12". When several deals carry the number, min picks the same one each time;
    // when none does, it gives null.
    const QString orbit = text(call.value("pORBITNUMBER")).trimmed();
    const QJsonObject row =
        orbit.isEmpty() ? QJsonObject()
                        : firstRow(db,
                                   QStringLiteral("select min(own_order_number) n from vehicle_order where "
                                                  "upper(trim(orbitnumber)) = upper(:o)"),
                                   {{"o", orbit}});
    return {{QStringLiteral("result"), row.value(QStringLiteral("n"))}};
}

// The methods capture the database by reference, so it must outlive their registration. Functions
// that need the session's site also receive the call's context; the others leave it unnamed.
void setupDealCard(AppServer &server)
{
    Database &db = server.database();
    // A database procedure, unlike the remote methods below: it is handed the database at each
    // call, so a plain function pointer is enough and nothing is captured.
    db.registerProcedure(QStringLiteral("GET_NCAR_ORDERNO_BY_ORBIT"), &dcOrderNoByOrbit);
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_vehicle_order_search_list"),
                          [&db](RpcContext &c, const QJsonArray &p) { return dcSearch(db, c, p); });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_vehicle_order_gui_datas"),
                          [&db](RpcContext &c, const QJsonArray &p) { return dcGuiData(db, c, p); });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_vehicle_order_gui_price_datas"),
                          [&db](RpcContext &, const QJsonArray &p) { return dcGuiPriceData(db, p); });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_refresh_floating_windows_fields"),
                          [&db](RpcContext &, const QJsonArray &p) { return dcFloatingFields(db, p); });
    // Takes no arguments and returns the whole colour table. Ordering by color_id gives callers
    // the day ranges in a fixed sequence.
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_vehicle_gate_release_colors"),
                          [&db](RpcContext &, const QJsonArray &) {
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select from_day, to_day, r, g, b from vhc_gate_release_color "
                                                 "order by color_id"),
                                  QJsonArray()));
                          });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_vehicle_expected_release_alert_list"),
                          [&db](RpcContext &, const QJsonArray &p) { return dcOverdueHandOvers(db, p); });
}

} // namespace

// Built during static initialisation, this object hands over setupDealCard under the area's name;
// the setup itself needs a server and runs only when called with one.
const AreaRegistration dealCardArea("vehiclesales.dealcard", &setupDealCard);

} // namespace qiro::server
