/*
 * Turns search criteria into one SQL statement and its named parameters, without running it. Each
 * requested kind of vehicle (used, new, fixed asset) adds one select with its own filters, and the
 * selects are joined with union all and sorted as a whole. The filters refer to values by
 * parameter name, and the parts share one parameter list.
 */
#include "vehicles/intake/ordernosearch.h"

#include <QStringList>

namespace {

enum class OnsPart
{
    Used,
    New,
    FixedAsset
};

// The trailing wildcard is there in both modes, so the plain search matches beginnings: "AB1"
// becomes "AB1%", and with substring "%AB1%".
QString onsPattern(const QString &text, bool substring)
{
    return (substring ? QStringLiteral("%") : QString()) + text + QStringLiteral("%");
}

} // namespace

TOrderNoSearchStatement BuildOrderNoSearch(const TOrderNoSearchCriteria &c)
{
    TOrderNoSearchStatement out;
    // Adds a name once. With several kinds requested, the same filter appears in each select, for
    // example :vin three times, but all of them use the one value from the criteria.
    const auto param = [&](const QString &name, const QVariant &value) {
        for (const auto &p : std::as_const(out.params))
            if (p.first == name)
                return;
        out.params.append({name, value});
    };
    QStringList parts;
    // Builds the select for one kind. Each branch ends its first text with a where clause, so
    // every later condition can simply start with "and".
    const auto part = [&](OnsPart kind) {
        const bool isNew = kind == OnsPart::New;
        const bool isAsset = kind == OnsPart::FixedAsset;
        const QString invoiceType = isNew ? QStringLiteral("8") : QStringLiteral("9");
        QStringList sql;
        if (isAsset) {
            // The columns must keep the number, order and types of the vehicle order select below,
            // because union all matches them by position. Values an asset does not have are filled
            // with null, 0 or a blank. car_guid holds the car's own key here, but the order's
            // basic_data_id in the other kinds; x tells them apart.
            sql << QStringLiteral(
                "select 'K' x, 'S' y, c.car_guid car_guid, f.own_order_number rendelesszam, c.vin_number alvazszam, "
                "c.lic_plate_num rendszam, c.motor_serial motor_serial, null invoice_date, "
                "is_brand_brand(c.brand_id) is_brand_brand, c.brand_id brand_id, get_car_brand_desc(c.brand_id) brand, "
                "c.modell modell, c.felszereltseg felszereltseg, c.kivitel kivitel, c.motor_type motor_type, "
                "c.colour colour, null factory_order_number, ' ' orbitnumber, 0 from_gr, "
                "nvl(s.short_name, s.name) site_name, 0 count_inv, null bid_number, "
                "null stock_elimination_indicator, null cus_name "
                "from fa_asset f join car c on c.car_guid = f.car_guid and c.deleted is null "
                "left join site s on s.site_id = f.site_id "
                "where f.own_order_number is not null");
        } else {
            QString brandCheck = QStringLiteral("is_brand_brand(o.brand_id)");
            // The single arg call fills %1 to %7 in one pass: kind letter, invoice type, then the
            // columns that differ between new and used. For new vehicles in mode 2, count_inv is a
            // fixed 0 and bid_number the highest bid of the order; otherwise has_input_invoice is
            // called and bid_number is null.
            sql << QStringLiteral(
                       "select '%1' x, 'S' y, to_char(o.basic_data_id) car_guid, o.own_order_number rendelesszam, "
                       "c.vin_number alvazszam, c.lic_plate_num rendszam, c.motor_serial motor_serial, "
                       "(select max(i.perform_date) from invoice i where i.inv_type_id = %2 and i.inv_st_id is null "
                       "and i.inv_std_id is null and i.order_no = o.own_order_number) invoice_date, "
                       "is_brand_brand(o.brand_id) is_brand_brand, o.brand_id brand_id, b.brand brand, "
                       "c.modell modell, c.felszereltseg felszereltseg, c.kivitel kivitel, c.motor_type motor_type, "
                       "c.colour colour, %3 factory_order_number, %4 orbitnumber, %5 from_gr, "
                       "nvl(s.short_name, s.name) site_name, %6 count_inv, %7 bid_number, "
                       "o.stock_elimination_indicator stock_elimination_indicator, cu.cus_name cus_name "
                       "from vehicle_order o join car c on c.car_guid = o.car_guid and c.deleted is null "
                       "left join ncar_brand b on b.brand_id = o.brand_id "
                       "left join site s on s.site_id = o.site_id "
                       "left join customer cu on cu.cus_id = o.customer_id")
                       .arg(isNew ? QStringLiteral("U") : QStringLiteral("H"), invoiceType,
                            isNew ? QStringLiteral("o.factory_order_number") : QStringLiteral("null"),
                            isNew ? QStringLiteral("o.orbitnumber") : QStringLiteral("' '"),
                            isNew ? QStringLiteral("nvl(round(sysdate - o.gate_release_date), 0)") : QStringLiteral("0"),
                            isNew && c.mode == 2 ? QStringLiteral("0") : QStringLiteral("has_input_invoice(o.own_order_number)"),
                            isNew && c.mode == 2 ? QStringLiteral("(select max(nb.bid_number) from ncar_bid nb where "
                                                                  "nb.own_order_number = o.own_order_number)")
                                                 : QStringLiteral("null"));
            if (isNew) {
                sql << QStringLiteral("where o.new_used_flag = 'new' and (o.own_order_number is not null or "
                                      "o.importer_indicator is not null)");
                // A missing customer status counts as 0 through nvl, here and in the other status
                // filters; a plain comparison with null would drop the row.
                if (c.notYetSold)
                    sql << QStringLiteral("and nvl(o.customer_status, 0) <= 3");
                // Status 0 is free and 1 is reserved for new vehicles. Both ticks accept either
                // value, and neither leaves the status unfiltered.
                if (c.free && c.reserved)
                    sql << QStringLiteral("and nvl(o.customer_status, 0) in (0, 1)");
                else if (c.free)
                    sql << QStringLiteral("and nvl(o.customer_status, 0) = 0");
                else if (c.reserved)
                    sql << QStringLiteral("and nvl(o.customer_status, 0) = 1");
                if (!c.colour.trimmed().isEmpty()) {
                    // The exists test keeps one row per order even if several option rows match.
                    // The colour filter applies to new vehicles; the other kinds are not narrowed
                    // by it.
                    sql << QStringLiteral("and exists (select 1 from ncar_options_price op where op.options_type = 'C' "
                                          "and op.basic_data_id = o.basic_data_id and op.options_name = :colour)");
                    param(QStringLiteral("colour"), c.colour.trimmed());
                }
                if (c.brandRestriction) {
                    // A given brand id switches the filter to the two-argument function call.
                    // Without one, the restriction still applies through the one-argument call.
                    if (c.restrictionBrandId > 0) {
                        brandCheck = QStringLiteral("is_brand_brand(o.brand_id, :rbrand)");
                        param(QStringLiteral("rbrand"), c.restrictionBrandId);
                    }
                    sql << QStringLiteral("and %1 is not null").arg(brandCheck);
                }
            } else {
                // An order without a flag counts as used: null <> 'new' is not true in SQL, so
                // without nvl such rows would appear in neither kind.
                sql << QStringLiteral("where nvl(o.new_used_flag, ' ') <> 'new' and o.own_order_number is not null");
                if (c.notYetSold)
                    sql << QStringLiteral("and nvl(o.customer_status, 0) <= 3");
                // For used vehicles free means status 1, unlike the 0 used for new ones, and the
                // reserved tick adds no condition.
                if (c.free)
                    sql << QStringLiteral("and nvl(o.customer_status, 0) = 1");
            }
            // Status 99 marks deleted orders, which are left out unless asked for.
            if (!c.deletedToo)
                sql << QStringLiteral("and nvl(o.customer_status, 0) <> 99");
            if (c.excludeClosed)
                sql << QStringLiteral("and nvl(o.customer_status, 0) <> 6");
            // Both ticks together accept either state, while one tick demands its own value.
            if (c.received && c.handedOver)
                sql << QStringLiteral("and o.transfered_to_other_dealer in (1, 2)");
            else if (c.received)
                sql << QStringLiteral("and o.transfered_to_other_dealer = '1'");
            else if (c.handedOver)
                sql << QStringLiteral("and o.transfered_to_other_dealer = '2'");
        }
        // The asset select has no transfer state to test, so either filter empties it. The select
        // itself stays, which keeps the statement valid even when assets are the sole kind
        // requested.
        if (isAsset && (c.received || c.handedOver))
            sql << QStringLiteral("and 1 = 0");
        const QString orderColumn = isAsset ? QStringLiteral("f.own_order_number") : QStringLiteral("o.own_order_number");
        if (c.ownerId > 0) {
            sql << QStringLiteral("and c.owner = :owner");
            param(QStringLiteral("owner"), c.ownerId);
        }
        if (c.payerId > 0) {
            sql << QStringLiteral("and c.payer = :payer");
            param(QStringLiteral("payer"), c.payerId);
        }
        // Blank text adds neither a condition nor a parameter. The column comes from the code,
        // while the typed text is trimmed and passed as a parameter. The comparison keeps letter
        // case.
        const auto like = [&](const QString &column, const QString &text, bool substring, const char *name) {
            if (text.trimmed().isEmpty())
                return;
            sql << QStringLiteral("and %1 like :%2").arg(column, QLatin1String(name));
            param(QLatin1String(name), onsPattern(text.trimmed(), substring));
        };
        like(orderColumn, c.ownOrderNo, c.substrOrderNo, "orderno");
        like(QStringLiteral("c.lic_plate_num"), c.plate, c.substrPlate, "plate");
        like(QStringLiteral("c.vin_number"), c.vin, c.substrVin, "vin");
        like(QStringLiteral("c.motor_serial"), c.motorSerial, c.substrMotorSerial, "motor");
        // Whole-value comparison that ignores letter case, unlike the pattern search above.
        const auto equal = [&](const QString &column, const QString &text, const char *name) {
            if (text.trimmed().isEmpty())
                return;
            sql << QStringLiteral("and upper(%1) = upper(:%2)").arg(column, QLatin1String(name));
            param(QLatin1String(name), text.trimmed());
        };
        equal(QStringLiteral("get_car_brand_desc(c.brand_id)"), c.brand, "brand");
        equal(QStringLiteral("c.modell"), c.model, "model");
        equal(QStringLiteral("c.felszereltseg"), c.type, "type");
        equal(QStringLiteral("c.kivitel"), c.design, "design");
        equal(QStringLiteral("c.motor_type"), c.motorType, "motortype");
        // Used vehicles and assets have no factory order number in this result. Their where clause
        // already demands an own order number, so adding "is null" on the same column contradicts
        // it and leaves those selects without rows.
        if (!c.factoryOrderNo.trimmed().isEmpty()) {
            if (isNew)
                like(QStringLiteral("o.factory_order_number"), c.factoryOrderNo, c.substrFactoryOrderNo, "factory");
            else
                sql << QStringLiteral("and %1 is null").arg(orderColumn);
        }
        parts << sql.join(u' ');
    };
    if (c.used)
        part(OnsPart::Used);
    if (c.newOnes)
        part(OnsPart::New);
    if (c.fixedAssets)
        part(OnsPart::FixedAsset);
    // With no kind requested the statement text stays empty, which the caller has to check before
    // running it.
    if (parts.isEmpty())
        return out;
    // Sorts by the field that was searched, with the own order number first, then vin, plate and
    // motor serial. If both vin and plate are filled, the result is ordered by alvazszam.
    QString sortColumn = QStringLiteral("rendelesszam");
    if (c.ownOrderNo.trimmed().isEmpty()) {
        if (!c.vin.trimmed().isEmpty())
            sortColumn = QStringLiteral("alvazszam");
        else if (!c.plate.trimmed().isEmpty())
            sortColumn = QStringLiteral("rendszam");
        else if (!c.motorSerial.trimmed().isEmpty())
            sortColumn = QStringLiteral("motor_serial");
    }
    // The outer select lets one order by cover all parts, using the column aliases of the inner
    // selects. union all keeps every row, so a car found as both an order and an asset is listed
    // twice.
    out.sql = QStringLiteral("select * from (%1) order by %2").arg(parts.join(QStringLiteral(" union all ")), sortColumn);
    return out;
}
