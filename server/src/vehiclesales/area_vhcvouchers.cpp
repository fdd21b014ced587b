// Vehicle stock vouchers on the reference server: a vehicle taken into stock or out of
// it as an internal voucher of type 7 (receipts in, issues out), its purchase value,
// and a new vehicle moved into the fixed assets with, when asked, a used-vehicle card.

#include "accountingtray.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QDate>
#include <QJsonObject>

namespace qiro::server {

namespace {

constexpr int vvVoucherType = 7;

QJsonObject vvOrder(Database &db, const QString &orderNumber)
{
    const QJsonObject order = firstRow(db,
                                       QStringLiteral("select vehicle_order_id, car_guid, site_id, new_used_flag, "
                                                      "purchase_price_br from vehicle_order where own_order_number = :o"),
                                       {{"o", orderNumber}});
    if (order.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen rendelési számú jármű: %1").arg(orderNumber), -20900);
    return order;
}

// One voucher of the vehicle: head and its one item, numbered in the year of its date.
void vvWriteVoucher(Database &db, const ProcedureCall &call, const QString &orderNumber, int inOut,
                    const QJsonValue &value, const QJsonValue &bookId, const QJsonValue &date,
                    const QString &reference)
{
    const QString prefix = inOut == 1 ? QStringLiteral("JBJ") : QStringLiteral("JKJ");
    const QJsonValue day = date.isNull() || text(date).isEmpty()
                               ? firstRow(db, QStringLiteral("select trunc(sysdate) d")).value(QStringLiteral("d"))
                               : date;
    const int year = text(day).left(4).toInt();
    // The stand-in numbers its vehicle vouchers by their own prefixes, kept in no prefix register.
    const qint64 serial =
        integer(firstRow(db,
                         QStringLiteral("select coalesce(max(voucher_serial), 0) + 1 n from internal_voucher_head "
                                        "where voucher_prefix = :p and voucher_year = :y"),
                         {{"p", prefix}, {"y", year}})
                    .value(QStringLiteral("n")));
    const qint64 head = nextKey(db, "internal_voucher_head", "voucher_id");
    execute(db,
            QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                           "voucher_date, internal_voucher_type_id, in_out_flag, site_id, user_id, order_no, "
                           "supply_voucher_number) values (:id, :p, :y, :s, :d, :t, :io, :site, :u, :o, :r)"),
            {{"id", head},
             {"p", prefix},
             {"y", year},
             {"s", serial},
             {"d", day},
             {"t", vvVoucherType},
             {"io", inOut},
             {"site", db.actor().siteId},
             {"u", call.userId},
             {"o", orderNumber},
             {"r", reference.isEmpty() ? QJsonValue() : QJsonValue(reference)}});
    execute(db,
            QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, arv_id, quantity, value, "
                           "order_no) values (:id, :h, 1, :b, 1, :v, :o)"),
            {{"id", nextKey(db, "internal_voucher_item", "item_id")},
             {"h", head},
             {"b", bookId},
             {"v", value},
             {"o", orderNumber}});
    PlaceInternalVoucherOnTray(db, head);
}

// write_vehicle_inout_voucher: a receipt (inout 1, at the value given) or an issue
// (inout 2, under the booking code) of one vehicle.
QJsonObject vvInOutVoucher(Database &db, const ProcedureCall &call)
{
    const QString order = text(call.value("pown_order_number")).trimmed();
    vvOrder(db, order);
    const qint64 inOut = integer(call.value("inout"));
    if (inOut != 1 && inOut != 2)
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen mozgásirány: %1").arg(inOut), -20900);
    if (inOut == 2 && integer(call.value("pbook_id")) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A kivételhez jogcím szükséges."), -20900);
    vvWriteVoucher(db, call, order, int(inOut), inOut == 1 ? call.value("pvalue") : QJsonValue(),
                   inOut == 2 ? call.value("pbook_id") : QJsonValue(), call.value("pdate"),
                   text(call.value("preference_vou_number")));
    return {};
}

// vhc_store.get_purchase_value: the purchase price recorded on the vehicle, 0 when none.
QJsonObject vvPurchaseValue(Database &db, const ProcedureCall &call)
{
    const QJsonObject order =
        firstRow(db, QStringLiteral("select purchase_price_br v from vehicle_order where own_order_number = :o"),
                 {{"o", text(call.value("porder_no"))}});
    return {{QStringLiteral("result"), order.value(QStringLiteral("v")).isNull() ? QJsonValue(0)
                                                                                  : order.value(QStringLiteral("v"))}};
}

// vhc_store.ncar_to_asset: a new vehicle goes out of stock into the fixed assets under
// the booking code of "ncar_from_stock_to_asset_main_book_id"; asked, a used-vehicle
// card of the same vehicle is recorded for the session's site.
QJsonObject vvToAsset(Database &db, const ProcedureCall &call)
{
    const QString orderNumber = text(call.value("pown_order_number")).trimmed();
    const QJsonObject order = vvOrder(db, orderNumber);
    const QJsonValue book = firstRow(db, QStringLiteral("select num_value n from system_params where code = "
                                                        "'ncar_from_stock_to_asset_main_book_id'"))
                                .value(QStringLiteral("n"));
    if (integer(book) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs beállítva: ncar_from_stock_to_asset_main_book_id"), -20900);
    vvWriteVoucher(db, call, orderNumber, 2, QJsonValue(), book, call.value("pdate"), QString());
    execute(db, QStringLiteral("update vehicle_order set asset_flg = 'y', changed_by_sync = null where "
                               "vehicle_order_id = :id"),
            {{"id", integer(order.value(QStringLiteral("vehicle_order_id")))}});
    if (text(call.value("pcreate_ucar")).compare(QLatin1String("y"), Qt::CaseInsensitive) != 0)
        return {};
    const qint64 id = nextKey(db, "vehicle_order", "vehicle_order_id");
    const QString number = QStringLiteral("HV-%1-%2").arg(serverToday(db).year()).arg(id);
    execute(db,
            QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, car_guid, "
                           "new_used_flag, site_id, customer_status, purchase_type, asset_flg) values "
                           "(:id, :id, :n, :g, 'used', :s, 0, 2, 'y')"),
            {{"id", id},
             {"n", number},
             {"g", order.value(QStringLiteral("car_guid"))},
             {"s", db.actor().siteId > 0 ? QJsonValue(db.actor().siteId) : order.value(QStringLiteral("site_id"))}});
    return {{QStringLiteral("pUCAR_OWN_ORDER_NUMBER"), number}};
}

void setupVehicleVouchers(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("write_vehicle_inout_voucher"),
                         anyRightOf({"ncar_func_edit", "ucar_func_edit"}), &vvInOutVoucher);
    db.registerProcedure(QStringLiteral("vhc_store.get_purchase_value"), anyUser(AnyUser::Lookup), &vvPurchaseValue);
    db.registerProcedure(QStringLiteral("vhc_store.ncar_to_asset"), anyRightOf({"ncar_func_edit"}),
                         &vvToAsset);
}

} // namespace

const qiro::server::AreaRegistration vhcVouchersArea("vhcvouchers", &setupVehicleVouchers);

} // namespace qiro::server
