/*
 * Turns the search criteria of the action statistic into one parameterised SELECT over vehicle
 * orders, and formats single values of its rows as text. The query function gathers conditions and
 * their parameters in one object, then hands both over together, because the placeholders in the
 * text only fit that parameter list. The text functions keep no state and can be called in any
 * order; they treat a null database value differently from a stored zero.
 */
#include "vehiclesales/core/ncaractionstatsql.h"

#include "base/numbertext.h"

namespace qiro::vhcactionstat {

vhcclaim::TVhcClaimQuery ActionStatisticQuery(const TActionStatCriteria &c)
{
    TSearchConditions sql;
    // An empty list adds no condition, so orders of every status stay in, and SQL never sees an
    // invalid "in ()". Two statuses, say 2 and 5, give two placeholders inside the brackets.
    if (c.customerStatuses.size() == 1) {
        sql.condition(QStringLiteral("nbd.customer_status = %1").arg(sql.param(c.customerStatuses.first())));
    } else if (!c.customerStatuses.isEmpty()) {
        QStringList names;
        for (int status : c.customerStatuses)
            names << sql.param(status);
        sql.condition(QStringLiteral("nbd.customer_status in (%1)").arg(names.join(QStringLiteral(", "))));
    }
    // Zero and negative keys mean "not filtered". The column name goes into the SQL text itself,
    // so pass only fixed literals here; the value travels as a parameter.
    const auto key = [&](int value, const char *column) {
        if (value > 0)
            sql.condition(QStringLiteral("%1 = %2").arg(QLatin1String(column), sql.param(value)));
    };
    key(c.actionId, "act.action_id");
    key(c.categoryId, "act.action_category_id");
    // Any source key, so the orders without a media link drop out.
    if (c.sourceId != 0)
        sql.condition(QStringLiteral("malnk.action_source_id = %1").arg(sql.param(c.sourceId)));
    key(c.brandId, "ncar_brand.brand_id");
    key(c.modelId, "ncar_model.model_id");
    key(c.modelYearId, "ncar_model_year.model_year_id");
    key(c.typeId, "ncar_type.car_type_id");
    key(c.designId, "ncar_design.design_id");
    // A chosen motor type key wins over typed text, which is then ignored; blank text adds no
    // condition.
    if (c.motorTypeId > 0)
        key(c.motorTypeId, "ncar_motortype.ncar_motortype_id");
    else if (!c.motorTypeText.trimmed().isEmpty())
        sql.text({QString(), c.motorTypeText.trimmed()}, QStringLiteral("ncar_motortype.motortype"), true);
    sql.dates({QString(), c.beginFrom, c.beginTo, {}, {}}, QStringLiteral("act.action_date_begin"), false);
    sql.dates({QString(), c.endFrom, c.endTo, {}, {}}, QStringLiteral("act.action_date_end"), false);

    vhcclaim::TVhcClaimQuery q;
    // "null is null" is always true, so the conditions can follow it as a ready-made tail. The
    // inner joins drop orders without an action or with a deleted car. An order with several media
    // links yields one row per link, so rows are not a count of orders.
    q.sql = QStringLiteral(
                "SELECT act.ACTION_ID, act.ACTION_CATEGORY_ID, act.ACTION_CODE, act.ACTION_DATE_BEGIN, "
                "act.ACTION_DATE_END, act.CUS_DISCOUNT_PRICE, act.CUS_DISCOUNT_RATE, act.SUP_DISCOUNT_PRICE, "
                "act.SUP_DISCOUNT_RATE, malnk.ACTION_SOURCE_ID, nbd.DISCOUNT_PRICE_ACTION_BR, "
                "nbd.DISCOUNT_PERCENTAGE_ACTION, nbd.CUSTOMER_STATUS, nbd.FIRST_CONTRACT_DATE, nbd.OWN_ORDER_NUMBER, "
                "nbd.FACTORY_ORDER_NUMBER, cus.CUS_ID, cus.CUS_NAME, car.VIN_NUMBER VIN, ncar_brand.brand "
                "NCAR_BRAND_DESC, ncar_model.model NCAR_MODEL_DESC, ncar_type.TYPE NCAR_TYPE_DESC, ncar_design.design "
                "NCAR_DESIGN_DESC, ncar_motortype.motortype NCAR_MOTORTYPE_DESC, paramsname('action', NULL, "
                "act.action_id) ACTION_DESC, paramsname('action_category', NULL, act.action_category_id) "
                "ACTION_CATEGORY_DESC, paramsname('action_source', NULL, malnk.action_source_id) ACTION_SOURCE_DESC\n"
                "FROM vehicle_order nbd\n"
                " JOIN action act ON act.action_id = nbd.action_id\n"
                " JOIN car ON car.car_guid = nbd.car_guid AND car.deleted IS NULL\n"
                " LEFT JOIN media_advertising_link malnk ON malnk.ncar_basic_data_id = nbd.basic_data_id\n"
                " LEFT JOIN customer cus ON cus.cus_id = nbd.customer_id\n"
                " LEFT JOIN ncar_brand ON ncar_brand.brand_id = nbd.brand_id\n"
                " LEFT JOIN ncar_model ON ncar_model.model_id = nbd.model_id\n"
                " LEFT JOIN ncar_model_year ON ncar_model_year.model_year_id = nbd.model_year_id\n"
                " LEFT JOIN ncar_type ON ncar_type.car_type_id = nbd.car_type_id\n"
                " LEFT JOIN ncar_design ON ncar_design.design_id = nbd.design_id\n"
                " LEFT JOIN ncar_motortype ON ncar_motortype.ncar_motortype_id = nbd.ncar_motortype_id\n"
                "WHERE null is null%1\n"
                "ORDER BY ACTION_CATEGORY_DESC, ACTION_DESC, ACTION_SOURCE_DESC, CUS_NAME")
                .arg(sql.where);
    q.params = sql.params;
    return q;
}

QString ActionStatCustomerStatus(const QVariant &status, const QString &statusText)
{
    if (status.isNull() || !status.isValid())
        return QString();
    // Text that is no number converts to 0 and so passes as a known status; 12 gives "Unknown
    // status".
    const int value = status.toInt();
    if (value < 0 || value > 9)
        return QStringLiteral("Unknown status");
    return statusText;
}

QString ActionStatAmount(double value)
{
    return qiro::AmountText(value, 2);
}

// The rate is already in percent and is not scaled: 5 means five percent, not 0.05.
QString ActionStatRate(double value)
{
    return ActionStatAmount(value) + QStringLiteral(" %");
}

// With both values missing the amount shows as zero; with just one missing, that one stays empty.
// A null amount with rate 5 gives an empty amount beside the rate text.
TSupplierDiscountText ActionStatSupplierDiscount(const QVariant &amount, const QVariant &rate)
{
    const bool noAmount = amount.isNull() || !amount.isValid(), noRate = rate.isNull() || !rate.isValid();
    if (noAmount && noRate)
        return {ActionStatAmount(0), QString()};
    return {noAmount ? QString() : ActionStatAmount(amount.toDouble()), noRate ? QString() : ActionStatRate(rate.toDouble())};
}

} // namespace qiro::vhcactionstat
