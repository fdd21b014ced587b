// The stock of a vehicle order as its internal vouchers move it: what the incoming vouchers
// of a vehicle (types 6 and 7) received, what is still in stock after the outgoing ones, and
// the value received. Reversed vouchers and their reversals count for nothing.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

QJsonObject vsInStore(Database &db, const ProcedureCall &call)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select nvl(sum(case when h.in_out_flag = 1 and h.internal_voucher_type_id in (6, 7) then "
            "nvl(i.quantity, 0) end), 0) income, nvl(sum(case when h.in_out_flag = 1 and "
            "h.internal_voucher_type_id in (6, 7) then nvl(i.value, 0) end), 0) income_value, "
            "nvl(sum(case h.in_out_flag when 1 then nvl(i.quantity, 0) when 2 then -nvl(i.quantity, 0) "
            "end), 0) in_stock from internal_voucher_item i join internal_voucher_head h on h.voucher_id = "
            "i.voucher_id where i.order_no = :o and h.vou_st_id is null and h.vou_std_id is null and "
            "h.proforma is null and nvl(i.temptype_id, 0) <> 8"),
        {{"o", text(call.value("porder_no")).trimmed()}});
    return {{QStringLiteral("pakt_quantity"), row.value(QStringLiteral("in_stock"))},
            {QStringLiteral("pincome_quantity"), row.value(QStringLiteral("income"))},
            {QStringLiteral("pincome_value"), row.value(QStringLiteral("income_value"))}};
}

void setupVhcStore(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("vhc_store.get_instore_datas"), anyUser(AnyUser::Lookup), &vsInStore);
}

} // namespace

const AreaRegistration vhcStoreArea("finance.vhcstore", &setupVhcStore);

} // namespace qiro::server
