// The stand-in importer's side of what a dealer reports per new vehicle the importer
// delivered: the expected sale (stock or contracted, the contract and expected release
// dates, the salesman) and, once sold, the sale's invoice and retail data. Every call needs
// the session user's importer account; a dealer reads and writes only its own rows, and a
// row closed into a report head is no longer changed.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "importerportal.h"
#include "serverclock.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

[[noreturn]] void srRefuse(const QString &text)
{
    throw DatabaseError(QStringLiteral("ORA-20900: ") + text, -20900);
}

// The client's date text (its short date, a time after it) in the stored form; the day
// the client's dates count from stands for no date.
QJsonValue srDate(const QJsonValue &shown, const QString &shortDateFormat)
{
    const QString t = text(shown).trimmed();
    if (t.isEmpty())
        return QJsonValue::Null;
    const QDate day = clientDate(t.section(u' ', 0, 0), shortDateFormat);
    if (!day.isValid())
        srRefuse(QStringLiteral("Érvénytelen dátum: %1").arg(t));
    if (day == QDate(1899, 12, 30))
        return QJsonValue::Null;
    return voucherDayText(day);
}

QString srDayText(const QJsonValue &stored)
{
    const QString t = text(stored);
    return t.isEmpty() ? QString() : t.left(10) + QStringLiteral(" 00:00:00");
}

QJsonValue srUsers(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject account = importerPortalAccount(db, ctx);
    // The salesmen of the dealer's own site only.
    if (integer(p.at(0)) != integer(account.value(QStringLiteral("site_id"))))
        srRefuse(QStringLiteral("Más kereskedő adatai nem kérhetők le."));
    return db.executeQuery(QStringLiteral("select cus_link_id usr_id, cus_link_name from yrc_imp_user where site_id = "
                                          ":s and grp_ncar = 'y' and enabled = 'y' and deleted is null order by "
                                          "cus_link_name"),
                           bindList({{"s", integer(p.at(0))}}));
}

QJsonValue srPrecontractData(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const qint64 customer = integer(importerPortalAccount(db, ctx).value(QStringLiteral("cus_id")));
    const QString vehicle = text(p.at(0)).trimmed();
    const QJsonObject expected = firstRow(
        db,
        QStringLiteral("select dlr_customer_status, dlr_expected_release_date, dlr_vegszerzodes_date, "
                       "dlr_expected_release_memo, vin, vhc_location_name, order_no, manual from "
                       "yrc_ncar_expected_sell_report where basic_data_id = :b and cus_id = :c"),
        {{"b", vehicle}, {"c", customer}});
    const QJsonObject delivered =
        firstRow(db,
                 QStringLiteral("select vin, order_no from yrc_ncar_sell_report where basic_data_id = :b and cus_id = "
                                ":c order by id desc"),
                 {{"b", vehicle}, {"c", customer}});
    if (expected.isEmpty() && delivered.isEmpty())
        srRefuse(QStringLiteral("A jármű nem található: %1").arg(vehicle));
    const QJsonObject &row = expected.isEmpty() ? delivered : expected;
    const qint64 status = integer(expected.value(QStringLiteral("dlr_customer_status")));
    return QJsonObject{
        {QStringLiteral("dlr_customer_status"), status > 0 ? status : 1},
        {QStringLiteral("dlr_expected_release_date"), srDayText(expected.value(QStringLiteral("dlr_expected_release_date")))},
        {QStringLiteral("dlr_vegszerzodes_date"), srDayText(expected.value(QStringLiteral("dlr_vegszerzodes_date")))},
        {QStringLiteral("dlr_expected_release_memo"), text(expected.value(QStringLiteral("dlr_expected_release_memo")))},
        {QStringLiteral("vin"), text(row.value(QStringLiteral("vin")))},
        {QStringLiteral("vhc_location_name"), text(expected.value(QStringLiteral("vhc_location_name")))},
        {QStringLiteral("own_order_number"), text(row.value(QStringLiteral("order_no")))},
        {QStringLiteral("manual"), text(expected.value(QStringLiteral("manual")))}};
}

// The document's sender must be the logged-in dealer and user.
qint64 srOwnDealer(Database &db, RpcContext &ctx, const QJsonObject &d)
{
    const QJsonObject account = importerPortalAccount(db, ctx);
    const qint64 customer = integer(account.value(QStringLiteral("cus_id")));
    if (integer(memberOf(d, QStringLiteral("pcus_id"))) != customer ||
        integer(memberOf(d, QStringLiteral("pusr_id"))) != integer(account.value(QStringLiteral("userid"))))
        srRefuse(QStringLiteral("Más kereskedő adatai nem írhatók."));
    return customer;
}

QJsonValue srExpectedWrite(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject d = p.at(0).toObject();
    const qint64 customer = srOwnDealer(db, ctx, d);
    const QString vehicle = text(memberOf(d, QStringLiteral("pncar_basic_datas"))).trimmed();
    const QString format = text(memberOf(d, QStringLiteral("psort_date_format")));
    const qint64 status = integer(memberOf(d, QStringLiteral("pdlcustomer_status")));
    if (vehicle.isEmpty() || (status != 1 && status != 2))
        srRefuse(QStringLiteral("Hiányzó vagy hibás adat."));
    const QJsonObject existing =
        firstRow(db,
                 QStringLiteral("select id, cus_id, report_head_id from yrc_ncar_expected_sell_report where "
                                "basic_data_id = :b"),
                 {{"b", vehicle}});
    if (!existing.isEmpty() && integer(existing.value(QStringLiteral("cus_id"))) != customer)
        srRefuse(QStringLiteral("Más kereskedő adatai nem írhatók."));
    if (integer(existing.value(QStringLiteral("report_head_id"))) > 0)
        srRefuse(QStringLiteral("A sor már le van zárva."));
    const QJsonObject delivered =
        firstRow(db,
                 QStringLiteral("select order_no, site_id, model, color, customer_status from yrc_ncar_sell_report "
                                "where basic_data_id = :b and cus_id = :c order by id desc"),
                 {{"b", vehicle}, {"c", customer}});
    if (existing.isEmpty() && delivered.isEmpty())
        srRefuse(QStringLiteral("A jármű nem található: %1").arg(vehicle));
    const qint64 id = existing.isEmpty() ? nextKey(db, "yrc_ncar_expected_sell_report", "id")
                                         : integer(existing.value(QStringLiteral("id")));
    if (existing.isEmpty())
        execute(db,
                QStringLiteral("insert into yrc_ncar_expected_sell_report (id, basic_data_id, cus_id, site_id, "
                               "order_no, model, color, customer_status) values (:i, :b, :c, :s, :o, :m, :col, :cs)"),
                {{"i", id},
                 {"b", vehicle},
                 {"c", customer},
                 {"s", delivered.value(QStringLiteral("site_id"))},
                 {"o", delivered.value(QStringLiteral("order_no"))},
                 {"m", delivered.value(QStringLiteral("model"))},
                 {"col", delivered.value(QStringLiteral("color"))},
                 {"cs", delivered.value(QStringLiteral("customer_status"))}});
    execute(db,
            QStringLiteral("update yrc_ncar_expected_sell_report set dlr_customer_status = :st, "
                           "dlr_vegszerzodes_date = :cd, dlr_expected_release_date = :rd, dlr_expected_release_memo "
                           "= :memo, vin = coalesce(:vin, vin), contract_dealer_usr_id = :sm, manual = :man, "
                           "precontract = :pre, usr_id = :u, record_date = :now where id = :i"),
            {{"i", id},
             {"st", status},
             {"cd", srDate(memberOf(d, QStringLiteral("pdlrvegszerzodes_date")), format)},
             {"rd", srDate(memberOf(d, QStringLiteral("pdlrexpected_release_date")), format)},
             {"memo", text(memberOf(d, QStringLiteral("pdlrexpected_release_memo"))).left(2000)},
             {"vin", memberOf(d, QStringLiteral("pvin"))},
             {"sm", memberOf(d, QStringLiteral("psalesman_id"))},
             {"man", text(memberOf(d, QStringLiteral("pmanual"))) == QLatin1String("y") ? QStringLiteral("y")
                                                                                           : QStringLiteral("n")},
             {"pre", text(memberOf(d, QStringLiteral("pprecontract"))) == QLatin1String("y") ? QStringLiteral("y")
                                                                                              : QStringLiteral("n")},
             {"u", memberOf(d, QStringLiteral("pusr_id"))},
             {"now", ServerNowText()}});
    return QJsonObject{};
}

QJsonValue srSaleWrite(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject d = p.at(0).toObject();
    const qint64 customer = srOwnDealer(db, ctx, d);
    const QString format = text(memberOf(d, QStringLiteral("psort_date_format")));
    const qint64 id = integer(memberOf(d, QStringLiteral("pid")));
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral("select cus_id, report_head_id, special_program, basic_data_id from "
                                "yrc_ncar_sell_report where id = :i"),
                 {{"i", id}});
    if (row.isEmpty() || integer(row.value(QStringLiteral("cus_id"))) != customer)
        srRefuse(QStringLiteral("A jelentés sora nem található: %1").arg(id));
    const bool closed = integer(row.value(QStringLiteral("report_head_id"))) > 0;
    const bool special = text(row.value(QStringLiteral("special_program"))) == QLatin1String("y");
    // A closed row takes only the invoice data of a vehicle in a special programme.
    if (closed && !special)
        srRefuse(QStringLiteral("A sor már le van zárva."));
    const QJsonValue retail = srDate(memberOf(d, QStringLiteral("pretail_date")), format);
    if (!retail.isNull() && QDate::fromString(text(retail).left(10), Qt::ISODate) > serverToday(db))
        srRefuse(QStringLiteral("A lejelentés nem lehet a jövőben!"));
    execute(db,
            QStringLiteral("update yrc_ncar_sell_report set cus_inv_date = :idt, cus_inv_number = :inr, "
                           "cus_inv_car_value = :car, cus_inv_accesrs_value = :acc, cus_firm_flag = :firm, "
                           "cus_sale_type = :sale, usr_id = :u, record_date = :now, retail_date = case when :closed "
                           "= 1 then retail_date else :rd end where id = :i"),
            {{"i", id},
             {"idt", srDate(memberOf(d, QStringLiteral("pcus_inv_date")), format)},
             {"inr", text(memberOf(d, QStringLiteral("pcus_inv_number"))).left(40)},
             {"car", decimalNumber(memberOf(d, QStringLiteral("pcus_inv_car_value")))},
             {"acc", decimalNumber(memberOf(d, QStringLiteral("pcus_inv_accesrs_value")))},
             {"firm", memberOf(d, QStringLiteral("pcus_firm_flag"))},
             {"sale", memberOf(d, QStringLiteral("pcus_sale_type"))},
             {"u", memberOf(d, QStringLiteral("pusr_id"))},
             {"now", ServerNowText()},
             {"closed", closed ? 1 : 0},
             {"rd", retail}});
    return id;
}

// The dealer's own deal of the vehicle, by its chassis number (and the order number the
// importer knows it by, where given).
QJsonValue srDealerVehicle(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    importerPortalAccount(db, ctx);
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select vo.own_order_number, vo.customer_status from vehicle_order vo join car c on "
                       "c.car_guid = vo.car_guid and c.deleted is null where c.vin_number = :v and vo.new_used_flag "
                       "= 'new' and vo.bid is null order by case when vo.own_order_number = :o then 0 else 1 end, "
                       "vo.vehicle_order_id desc"),
        {{"v", text(p.at(0)).trimmed()}, {"o", text(p.at(1))}});
    return QJsonObject{{QStringLiteral("own_order_number"), text(row.value(QStringLiteral("own_order_number")))},
                       {QStringLiteral("customer_status"), integer(row.value(QStringLiteral("customer_status")))}};
}

void setupImporterSaleReports(AppServer &server)
{
    Database &db = server.database();
    const auto method = [&server, &db](const char *name, QJsonValue (*fn)(Database &, RpcContext &, const QJsonArray &)) {
        server.registerMethod(QStringLiteral("connectclient.") + QLatin1String(name),
                              [&db, fn](RpcContext &ctx, const QJsonArray &p) { return fn(db, ctx, p); });
    };
    method("YRCDealerNcarUsers", &srUsers);
    method("YRCDealerNcarGetDatasForPrecontract", &srPrecontractData);
    method("YRCDealerNcarExpectedSellReportWrite", &srExpectedWrite);
    method("YRCDealerNcarSellReportWrite", &srSaleWrite);
    method("YRCDealerNcarSellReportNcarDatas", &srDealerVehicle);
}

} // namespace

const AreaRegistration importerSaleReportsArea("interfaces.importer_sale_reports", &setupImporterSaleReports);

} // namespace qiro::server
