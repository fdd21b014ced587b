#include "ncaroptionreprice.h"

#include "arearows.h"
#include "database.h"
#include "servererror.h"

#include <QJsonValue>

#include <utility>

namespace qiro::server {

namespace {

// The gross of a side's net at the VAT code's rate, in its currency's decimals.
QString repriceGrossFromNet(const char *side)
{
    return QStringLiteral(
               "round(%1_price_ne * (1 + get_taxrate(%1_tax_id) / 100.0), nvl((select c.dec from currency c "
               "where c.currency_id = %1_currency_id), 2))")
        .arg(QLatin1String(side));
}

} // namespace

// The head's option rows take the new sell and/or purchase VAT code and their gross prices
// follow from the nets.
void repriceOptionTaxes(Database &db, const ProcedureCall &call, const char *table, qint64 head)
{
    for (const auto &[param, side] : {std::pair{"pSELL_TAX_ID", "sell"}, std::pair{"pPURC_TAX_ID", "purc"}}) {
        if (integer(call.value(param)) <= 0)
            continue;
        execute(db,
                QStringLiteral("update %2 set %1_tax_id = :t where head_id = :h")
                    .arg(QLatin1String(side), QLatin1String(table)),
                {{"t", integer(call.value(param))}, {"h", head}});
        execute(db,
                QStringLiteral("update %3 set %1_price_br = %2 where head_id = :h")
                    .arg(QLatin1String(side), repriceGrossFromNet(side), QLatin1String(table)),
                {{"h", head}});
    }
}

// The side to recalculate (1 sell, 3
// purchase) of the head's option rows is converted into its new currency at the new rate (the
// daily one when asked), with its VAT code; the other side stays.
void repriceOptionCurrency(Database &db, const ProcedureCall &call, const char *table, qint64 head)
{
    const qint64 field = integer(call.value("pFIELD_ID_TO_RECALCULATE"));
    if (field != 1 && field != 3)
        return;
    const bool sell = field == 1;
    const char *side = sell ? "sell" : "purc";
    const QJsonValue currency = call.value(sell ? "pSELL_CURRENCY_ID" : "pPURC_CURRENCY_ID");
    const bool daily = isSet(call.value(sell ? "pSELL_CURRENCY_RATE_DAILY" : "pPURC_CURRENCY_RATE_DAILY"));
    const QJsonValue rate =
        daily ? QJsonValue() : call.value(sell ? "pSELL_CURRENCY_RATE" : "pPURC_CURRENCY_RATE");
    const QJsonValue tax = keyOrNull(call.value(sell ? "pSELL_TAX_ID" : "pPURC_TAX_ID"));
    if (integer(currency) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: %1").arg(QStringLiteral("A devizanem kötelező!")), -20900);
    const QString s = QLatin1String(side);
    execute(
        db,
        QStringLiteral("update %2 set "
                       "%1_price_ne = round(VHC_PRICE_PCK.CALCULATE_PRICE_CURR_WITH_RATE(%1_price_ne, "
                       "%1_currency_id, %1_currency_rate, :c, :r), nvl((select c.dec from currency c where "
                       "c.currency_id = :c), 2)), %1_currency_id = :c, %1_currency_rate = :r, "
                       "%1_tax_id = nvl(:t, %1_tax_id) where head_id = :h")
            .arg(s, QLatin1String(table)),
        {{"c", currency}, {"r", rate}, {"t", tax}, {"h", head}});
    execute(db,
            QStringLiteral("update %3 set %1_price_br = %2 where head_id = :h")
                .arg(s, repriceGrossFromNet(side), QLatin1String(table)),
            {{"h", head}});
}

} // namespace qiro::server
