// The vehicle stock and month-close reports: NewVehicleInterface.get_stock_in_voucher_report,
// get_stock_out_voucher_report (the vouchers of a period), get_onstock_report (the vehicles
// taken in and not yet out at a date, with their days on stock and net value) and
// get_onstock_report_items (a vehicle's vouchers up to the date); and
// StoreCloseMonthReportInterface.StoreCloseMonthReport (the month closing by article group).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// A "yyyy-mm-dd" date of the document; refused when it is no date.
QString vsrDay(const QJsonArray &p, const char *key)
{
    const QString t = text(memberOf(p.isEmpty() ? QJsonObject() : p.at(0).toObject(), QLatin1String(key)));
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("ORA-20900: érvénytelen dátum: %1").arg(t), -20900);
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QJsonValue vouchers(Database &db, const QJsonArray &p, const char *direction)
{
    return QJsonValue(db.executeQuery(
        QStringLiteral("select vou_number, vin_number, lic_plate_num, invoice, own_order_number order_num, cartype_desc, "
                       "netto \"NETTO\", invoicing_memo from vhc_stock_report_voucher where direction = :d and "
                       "vou_date >= :f and vou_date < date(:t, '+1 day') order by vou_date, vou_number"),
        bindList({{"d", QString::fromLatin1(direction)}, {"f", vsrDay(p, "pfrom_date")}, {"t", vsrDay(p, "pto_date")}})));
}

void setupVehicleStockReports(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_stock_in_voucher_report"),
                          [&db](RpcContext &, const QJsonArray &p) { return vouchers(db, p, "I"); });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_stock_out_voucher_report"),
                          [&db](RpcContext &, const QJsonArray &p) { return vouchers(db, p, "O"); });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_onstock_report"), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral(
                "select v.own_order_number order_num, v.own_order_number, max(v.vin_number) vin_number, "
                "max(v.lic_plate_num) lic_plate_num, max(v.invoice) invoice, "
                "cast(julianday(:d) - julianday(min(v.vou_date)) as integer) days_on_stock, "
                "(select c.cartype_desc from vhc_stock_report_voucher c where c.own_order_number = v.own_order_number "
                "and c.direction = 'I' order by c.vou_date, c.vou_id limit 1) cartype_desc, sum(v.netto) \"NETTO\" "
                "from vhc_stock_report_voucher v where v.direction = 'I' and v.vou_date < date(:d, '+1 day') "
                "and not exists (select 1 from vhc_stock_report_voucher o where o.own_order_number = v.own_order_number "
                "and o.direction = 'O' and o.vou_date < date(:d, '+1 day')) "
                "group by v.own_order_number order by min(v.vou_date), v.own_order_number"),
            bindList({{"d", vsrDay(p, "pdate")}})));
    });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_onstock_report_items"),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select vou_number, netto from vhc_stock_report_voucher where "
                                                 "own_order_number = :o and vou_date < date(:d, '+1 day') "
                                                 "order by vou_date, vou_id"),
                                  bindList({{"o", text(memberOf(p.isEmpty() ? QJsonObject() : p.at(0).toObject(),
                                                                QStringLiteral("porder_no")))},
                                            {"d", vsrDay(p, "pdate")}})));
                          });
    server.registerMethod(QStringLiteral("StoreCloseMonthReportInterface.StoreCloseMonthReport"),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select * from store_close_month_group where date(close_date) = :d "
                                                 "order by art_group_name"),
                                  bindList({{"d", vsrDay(p, "pclose_date")}})));
                          });
}

const AreaRegistration vehicleStockReportsArea("vehiclestockreports", &setupVehicleStockReports);

} // namespace

} // namespace qiro::server
