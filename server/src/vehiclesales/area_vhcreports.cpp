// The vehicle reports on the reference server: the customer status of a deal by its order
// number, a vehicle's purchase value by its invoices up to a day, what it was sold for up
// to a day, and its registration and chassis numbers.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "invoicerelations.h"
#include "servererror.h"

#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// GET_CAR_STAT_BY_ORDERNO(order number, kind "N"/"U"): the status of the deal.
void vrCarStatus(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT customer_status FROM vehicle_order WHERE own_order_number = ?1 AND "
                 "new_used_flag = CASE upper(?2) WHEN 'U' THEN 'used' ELSE 'new' END",
                 {argText(v[0]), argText(v[1])});
}

// VHC_PRICE_PCK.VHC_PURCHASE_PRICE_INV_VALUE(kind, order number, -, day): the net (kind 1)
// or gross of the vehicle's items on incoming invoices under the cost-of-goods booking
// codes, performed up to the day, not cancelled.
void vrPurchaseInvoiceValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const QString sql =
        QStringLiteral(
            "SELECT coalesce(sum(CASE WHEN ?1 = '1' THEN coalesce(i.netto, 0) ELSE coalesce(i.netto, 0) + "
            "coalesce(i.tax_value, 0) END), 0) FROM inv_item i JOIN invoice h ON h.inv_id = i.inv_id "
            "WHERE i.order_no = ?2 AND h.proforma IS NULL AND %1 "
            "AND i.book_id IN (SELECT book_id FROM gk_elabe_jogcimek) AND (?3 IS NULL OR h.perform_date <= "
            "?3)")
            .arg(InvoiceStandsSql(QStringLiteral("h")));
    scalarResult(ctx, sql.toUtf8().constData(), {argText(v[0]), argText(v[1]), argText(v[3])});
}

// VHC_PRICE_PCK.VHC_SELL_PRICE_INV_STOCK(order number, -, day): the net of the vehicle's
// items on its sales invoices (types 8 and 9) performed up to the day, not cancelled.
void vrSellInvoiceStock(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const QString sql =
        QStringLiteral("SELECT coalesce(sum(coalesce(i.netto, 0)), 0) FROM inv_item i JOIN invoice h ON "
                       "h.inv_id = i.inv_id "
                       "WHERE i.order_no = ?1 AND h.inv_type_id IN (8, 9) AND h.proforma IS NULL AND %1 "
                       "AND (?2 IS NULL OR h.perform_date <= ?2)")
            .arg(InvoiceStandsSql(QStringLiteral("h")));
    scalarResult(ctx, sql.toUtf8().constData(), {argText(v[0]), argText(v[2])});
}

// get_ncar_lic / get_ncar_vin(vehicle key): the registration and chassis numbers of the
// vehicle of a deal (its basic data id) or of a vehicle (its guid).
template <const char *Column> void vrVehicleNumber(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const QString sql = QStringLiteral("SELECT c.%1 FROM car c WHERE c.car_guid = ?1 OR c.car_guid = (SELECT "
                                       "vo.car_guid FROM vehicle_order vo WHERE vo.basic_data_id = ?1) LIMIT 1")
                            .arg(QLatin1String(Column));
    scalarResult(ctx, sql.toUtf8().constData(), {argText(v[0])});
}

// GET_NCAR_STAT(pmodel_id): the model's new-vehicle deals (not bids) counted by status:
// free 0, reserved 1, pre-contracted 2, contracted 3, invoiced 4, handed over 5, closed 6,
// suspended 7, deleted 99.
QJsonObject vrModelStatusCounts(Database &db, const ProcedureCall &call)
{
    if (call.value("pmodel_id").isNull())
        throw DatabaseError(QStringLiteral("ORA-20900: A modell kötelező."), -20900);
    const QJsonObject counts = firstRow(
        db,
        QStringLiteral("select sum(customer_status = 0) pszabad, sum(customer_status = 1) pfoglalt, "
                       "sum(customer_status = 2) peloszerzodott, sum(customer_status = 3) pszerzodott, "
                       "sum(customer_status = 4) pszamlazott, sum(customer_status = 5) patadott, "
                       "sum(customer_status = 6) plezart, sum(customer_status = 7) pfelfuggeszett, "
                       "sum(customer_status = 99) ptorolt from vehicle_order where bid is null and model_id = :m "
                       "and coalesce(new_used_flag, 'new') = 'new'"),
        {{"m", integer(call.value("pmodel_id"))}});
    QJsonObject out;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        out.insert(it.key().toLower(), it.value().isNull() ? 0 : it.value().toInteger());
    return out;
}

// The new-vehicle final contracts of a period (whole days) of the sales workbook, not
// deleted and not of the excluded "other dealer" status, with their vehicle record.
const char vrSalesFrom[] =
    "from vehicle_order vo join car c on c.car_guid = vo.basic_data_id and c.deleted is null "
    "left join ncar_model m on m.model_id = vo.model_id left join ncar_type t on t.car_type_id = vo.car_type_id "
    "left join ncar_design d on d.design_id = vo.design_id "
    "left join ncar_motortype mt on mt.ncar_motortype_id = vo.ncar_motortype_id "
    "where vo.own_order_number is not null and vo.customer_status <> 99 and vo.customer_status <> :od "
    "and vo.vegszerzodes_date >= date(:df) and vo.vegszerzodes_date < date(:dt, '+1 day') ";

// GET_CAR_REPORT_DATAS: a model's (sumstate 0) or the kind's (sumstate 1) contracts of
// the period: handed over, of them with an extra warranty, from stock, ordered
// individually, as fleet sales; the other counts are kept by the dealer database only.
QJsonObject vrCarReportData(Database &db, const ProcedureCall &call)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select coalesce(sum(vo.release_date is not null), 0) atadot, "
                       "coalesce(sum(vo.release_date is not null and c.extra_gar_date is not null), 0) extragar, "
                       "coalesce(sum(vo.stock_factory_status_id is not null), 0) raktar, "
                       "coalesce(sum(vo.stock_factory_status_id is null), 0) indiv, "
                       "coalesce(sum(vo.fleet = 'y'), 0) fleet ") +
            QLatin1String(vrSalesFrom) +
            QStringLiteral("and cast(coalesce(vo.fajta, 0) as text) = :k and (:s = 1 or upper(m.model) = :m)"),
        {{"od", integer(call.value("other_dealer"))},
         {"df", text(call.value("date_from")).left(10)},
         {"dt", text(call.value("date_to")).left(10)},
         {"k", text(call.value("wFajta"))},
         {"s", integer(call.value("sumstate"))},
         {"m", text(call.value("carModel")).toUpper()}});
    const auto count = [&row](const char *name) { return row.value(QLatin1String(name)).toInteger(); };
    const QString zero = QStringLiteral("0");
    return {{QStringLiteral("wAtadotNo"), count("atadot")},
            {QStringLiteral("wExtraGarNo"), count("extragar")},
            {QStringLiteral("wRaktarNo"), QString::number(count("raktar"))},
            {QStringLiteral("wIndivNo"), QString::number(count("indiv"))},
            {QStringLiteral("wBeszerzesArSzamlarolFMCNo"), zero},
            {QStringLiteral("wBeszerzesArSzamlarolNonFMCNo"), zero},
            {QStringLiteral("wVegsoAladasiArNo"), zero},
            {QStringLiteral("wTartozekAlkatreszNo"), zero},
            {QStringLiteral("wTartozekSzolgaltatasNo"), zero},
            {QStringLiteral("wMANo"), zero},
            {QStringLiteral("wFleeatNo"), QString::number(count("fleet"))},
            {QStringLiteral("wSajatNo"), zero}};
}

// GET_CAR_REPORT_DATAS_BY_SORT: a model's contracts of the period (allCar 1) or those of
// one type, design or motor type of it, by name.
QJsonObject vrCarReportDataBySort(Database &db, const ProcedureCall &call)
{
    const bool all = integer(call.value("allCar")) == 1;
    const auto key = [&](const char *name) {
        const QString v = text(call.value(name)).trimmed().toUpper();
        return all || v.isEmpty() ? QJsonValue() : QJsonValue(v);
    };
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral("select count(*) res ") + QLatin1String(vrSalesFrom) +
                     QStringLiteral("and upper(m.model) = :m and (:t is null or upper(t.type) = :t) and (:d is null or "
                                    "upper(d.design) = :d) and (:e is null or upper(mt.motortype) = :e)"),
                 {{"od", integer(call.value("other_dealer"))},
                  {"df", text(call.value("date_from")).left(10)},
                  {"dt", text(call.value("date_to")).left(10)},
                  {"m", text(call.value("carModel")).toUpper()},
                  {"t", key("carType")},
                  {"d", key("carDesign")},
                  {"e", key("carMotortype")}});
    return {{QStringLiteral("res"), row.value(QStringLiteral("res")).toInteger()}};
}

// get_factory_status(factory status id): the code of the status's category, as the
// stock reports count by it.
void vrFactoryStatus(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT CASE c WHEN 1 THEN 'ORDERED' WHEN 2 THEN 'MANUFACTURED' WHEN 3 THEN 'SPEDITION' WHEN 4 THEN "
                 "'ZOLL' WHEN 5 THEN 'DEALER' WHEN 6 THEN 'SHOWROOM' END FROM (SELECT factory_status_category_id c "
                 "FROM factory_status WHERE factory_status_id = ?1)",
                 {argText(v[0])});
}

// GET_NCAR_SALES_BY_SALESMAN: one salesman's final contracts and reported sales of a
// model in the period, of a brand or of all.
QJsonObject vrSalesBySalesman(Database &db, const ProcedureCall &call)
{
    const QJsonValue brand = integer(call.value("pBRAND_ID")) > 0 ? QJsonValue(integer(call.value("pBRAND_ID")))
                                                                   : QJsonValue();
    // The bounds as the stored dates are written ("yyyy-MM-dd HH:mm:ss").
    const auto bound = [&call](const char *name) { return text(call.value(name)).replace(u'T', u' ').left(19); };
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select coalesce(sum(vegszerzodes_date between :f and :t), 0) c, "
                       "coalesce(sum(reporting_date between :f2 and :t2), 0) r from vehicle_order where bid is null "
                       "and model_id = :m and salesman_usr_id = :u and (:b is null or brand_id = :b)"),
        {{"f", bound("pDATE_FROM")},
         {"t", bound("pDATE_TO")},
         {"f2", bound("pDATE_FROM")},
         {"t2", bound("pDATE_TO")},
         {"m", integer(call.value("pMODEL_ID"))},
         {"u", integer(call.value("pUSR_ID"))},
         {"b", brand}});
    return {{QStringLiteral("wCONTRACT_COUNT"), row.value(QStringLiteral("c")).toInteger()},
            {QStringLiteral("wREPORT_COUNT"), row.value(QStringLiteral("r")).toInteger()}};
}

constexpr char vrLicColumn[] = "lic_plate_num";
constexpr char vrVinColumn[] = "vin_number";

void setupVhcReports(AppServer &server)
{
    sqlite3 *handle = server.database().handle();
    registerSqlFunction(handle, "VHC_PRICE_PCK__VHC_SELL_PRICE_INV_STOCK", 3, SQLITE_UTF8, nullptr, vrSellInvoiceStock);
    // The purchase value up to a day is the vehicle's cost-of-goods items up to it.
    registerSqlFunction(handle, "VHC_PRICE_PCK__VHC_PURCHASE_PRICE_VALUE", 4, SQLITE_UTF8, nullptr,
                        vrPurchaseInvoiceValue);
    registerSqlFunction(handle, "GET_NCAR_LIC", 1, SQLITE_UTF8, nullptr, vrVehicleNumber<vrLicColumn>);
    registerSqlFunction(handle, "GET_NCAR_VIN", 1, SQLITE_UTF8, nullptr, vrVehicleNumber<vrVinColumn>);
    registerSqlFunction(handle, "GET_FACTORY_STATUS", 1, SQLITE_UTF8, nullptr, vrFactoryStatus);
    registerSqlFunction(handle, "GET_CAR_STAT_BY_ORDERNO", 2, SQLITE_UTF8, nullptr, vrCarStatus);
    registerSqlFunction(handle, "VHC_PRICE_PCK__VHC_PURCHASE_PRICE_INV_VALUE", 4, SQLITE_UTF8, nullptr,
                        vrPurchaseInvoiceValue);
    server.database().registerProcedure(QStringLiteral("GET_NCAR_STAT"), anyUser(AnyUser::Lookup), &vrModelStatusCounts);
    server.database().registerProcedure(QStringLiteral("GET_CAR_REPORT_DATAS"), anyUser(AnyUser::Lookup), &vrCarReportData);
    server.database().registerProcedure(QStringLiteral("GET_NCAR_SALES_BY_SALESMAN"), anyUser(AnyUser::Lookup), &vrSalesBySalesman);
    server.database().registerProcedure(QStringLiteral("GET_CAR_REPORT_DATAS_BY_SORT"), anyUser(AnyUser::Lookup), &vrCarReportDataBySort);
}

} // namespace

const qiro::server::AreaRegistration vhcReportsArea("vhcreports", &setupVhcReports);

} // namespace qiro::server
