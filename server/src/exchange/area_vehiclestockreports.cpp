// The vehicle stock and month-close reports: NewVehicleInterface.get_stock_in_voucher_report,
// get_stock_out_voucher_report (the vouchers of a period), get_onstock_report (the vehicles
// taken in and not yet out at a date, with their days on stock and net value) and
// get_onstock_report_items (a vehicle's vouchers up to the date); and
// StoreCloseMonthReportInterface.StoreCloseMonthReport (the month closing by article group),
// each computed from the books: the vehicles' stock vouchers and the parts' stock moves.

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
        QStringLiteral(
            "select vou_number, vin_number, lic_plate_num, invoice, own_order_number order_num, "
            "cartype_desc, "
            "netto \"NETTO\", invoicing_memo from vhc_stock_report_voucher where direction = :d and "
            "vou_date >= :f and vou_date < date(:t, '+1 day') order by vou_date, vou_number"),
        bindList({{"d", QString::fromLatin1(direction)},
                  {"f", vsrDay(p, "pfrom_date")},
                  {"t", vsrDay(p, "pto_date")}})));
}

// The parts store's month up to the closing day, by article group, from the stock moves:
// each move into an own store (place type 1) from elsewhere adds its value (quantity at
// the move's store price, else its certified price, else the article's), each move out of
// one takes it away; moves between stores change nothing. A move counts under the kind
// of its voucher (a reversal under the kind of the voucher it reverses) and the way the
// original moved: receipts from a supplier (move types 2, 10, 15 coming in) and returns to
// one (5), counter sales (1, 10, 11 going out; an invoiced sale and a consignment receipt
// share 10) and customer returns (4), issues to repair orders (16, 19, 24 going out),
// internal vouchers, and the rest as other receipts or issues. The stand-in keeps no stock-taking or
// revaluation postings, so those two columns stay 0, and the closing is the counted one.
QJsonValue monthClose(Database &db, const QJsonArray &p)
{
    const QDate to = QDate::fromString(vsrDay(p, "pclose_date"), QStringLiteral("yyyy-MM-dd"));
    const QDate from(to.year(), to.month(), 1);
    return QJsonValue(db.executeQuery(
        QStringLiteral(
            "with moves as (select coalesce(g.description, g.code, 'Besorolatlan') grp, date(v.voucher_date) "
            "d, "
            "case when v.vou_std_id is not null then 1 else 0 end storno, v.intvoucher_id is not null intvo, "
            "coalesce(o.movetype, m.movetype_id, v.movetype) mt, "
            "(case when m.to_storetype_id = 1 and coalesce(m.from_storetype_id, 0) <> 1 then 1 "
            "when m.from_storetype_id = 1 and coalesce(m.to_storetype_id, 0) <> 1 then -1 else 0 end) * "
            "coalesce(m.quantity, 0) * coalesce(m.storeprice, m.certified_purchprice, "
            "a.certified_purchprice, 0) val "
            "from storemove m join voucher v on v.voucher_id = m.voucher_id "
            "left join voucher o on o.voucher_id = v.vou_std_id join article a on a.art_id = m.art_id "
            "left join artgroup g on g.artgroup_id = a.artgroup_id where date(v.voucher_date) <= :t), "
            "signed as (select grp, d, val, storno, intvo, mt, case when (val > 0) = (storno = 0) then 1 "
            "else -1 "
            "end odir from moves where val <> 0), "
            "kinds as (select grp, d, val, case when d < :f then 'before' "
            "when intvo then 'intvo' "
            "when (mt in (2, 10, 15) and odir > 0) or mt = 5 then case when storno = 1 or mt = 5 then "
            "'sup_st' "
            "else 'sup' end "
            "when (mt in (1, 10, 11) and odir < 0) or mt = 4 then case when storno = 1 or mt = 4 then "
            "'cnt_st' "
            "else 'cnt' end "
            "when mt in (16, 19, 24) and odir < 0 then case when storno = 1 then 'srv_st' else 'srv' end "
            "when val >= 0 then 'in' else 'out' end kind from signed), "
            "groups as (select grp, "
            "sum(case kind when 'before' then val else 0 end) state_before, "
            "sum(case kind when 'sup' then val else 0 end) income_supplier, "
            "sum(case kind when 'sup_st' then val else 0 end) income_supplier_storno, "
            "sum(case kind when 'in' then val else 0 end) income_others, "
            "sum(case kind when 'out' then val else 0 end) other_out, "
            "sum(case kind when 'cnt' then val else 0 end) sell_conter, "
            "sum(case kind when 'cnt_st' then val else 0 end) sell_conter_storno, "
            "sum(case kind when 'srv' then val else 0 end) sell_service, "
            "sum(case kind when 'srv_st' then val else 0 end) sell_service_storno, "
            "sum(case kind when 'intvo' then val else 0 end) intvo_sell, "
            "sum(case when kind <> 'before' and val > 0 then val else 0 end) sum_in, "
            "sum(case when kind <> 'before' and val < 0 then val else 0 end) sum_out, "
            "sum(val) state_after from kinds group by grp) "
            "select :t close_date, grp art_group_name, round(state_before, 2) state_before, "
            "round(income_supplier, 2) income_supplier, round(income_supplier_storno, 2) "
            "income_supplier_storno, "
            "round(income_others, 2) income_others, round(other_out, 2) other_out, 0 invetory_moves, "
            "round(sell_conter, 2) sell_conter, round(sell_conter_storno, 2) sell_conter_storno, "
            "round(sell_service, 2) sell_service, round(sell_service_storno, 2) sell_service_storno, "
            "round(intvo_sell, 2) intvo_sell, 0 price_diff, round(state_after, 2) state_after_counted, "
            "round(state_after, 2) state_after, round(sum_in, 2) sum_in, round(sum_out, 2) sum_out, "
            "round(sum_in + sum_out, 2) sum_all from groups "
            "where round(state_before, 2) <> 0 or round(sum_in, 2) <> 0 or round(sum_out, 2) <> 0 "
            "order by art_group_name"),
        bindList({{"f", from.toString(QStringLiteral("yyyy-MM-dd"))},
                  {"t", to.toString(QStringLiteral("yyyy-MM-dd"))}})));
}

void setupVehicleStockReports(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_stock_in_voucher_report"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return vouchers(db, p, "I"); });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_stock_out_voucher_report"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return vouchers(db, p, "O"); });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_onstock_report"), anyUser(AnyUser::Lookup), [&db](
                                                                                        RpcContext &,
                                                                                        const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral(
                "select v.own_order_number order_num, v.own_order_number, max(v.vin_number) vin_number, "
                "max(v.lic_plate_num) lic_plate_num, max(v.invoice) invoice, "
                "cast(julianday(:d) - julianday(min(v.vou_date)) as integer) days_on_stock, "
                "(select c.cartype_desc from vhc_stock_report_voucher c where c.own_order_number = "
                "v.own_order_number "
                "and c.direction = 'I' order by c.vou_date, c.vou_id limit 1) cartype_desc, sum(v.netto) "
                "\"NETTO\" "
                "from vhc_stock_report_voucher v where v.direction = 'I' and v.vou_date < date(:d, '+1 day') "
                "and not exists (select 1 from vhc_stock_report_voucher o where o.own_order_number = "
                "v.own_order_number "
                "and o.direction = 'O' and o.vou_date < date(:d, '+1 day')) "
                "group by v.own_order_number order by min(v.vou_date), v.own_order_number"),
            bindList({{"d", vsrDay(p, "pdate")}})));
    });
    server.registerMethod(
        QStringLiteral("NewVehicleInterface.get_onstock_report_items"), anyUser(AnyUser::Lookup),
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
                          anyUser(AnyUser::Lookup, "the stock values of a month's close"),
                          [&db](RpcContext &, const QJsonArray &p) { return monthClose(db, p); });
}

const AreaRegistration vehicleStockReportsArea("vehiclestockreports", &setupVehicleStockReports);

} // namespace

} // namespace qiro::server
