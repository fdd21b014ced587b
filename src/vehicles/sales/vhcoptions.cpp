// Option price rows of a deal or of an order head being put together, and the small
// look-ups around options and accessories.

#include "vehicles/sales/dmvhc.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/params.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/vhcsql_p.h"

using namespace qiro::vhc::detail;

namespace {

// A rate left empty is sent as a null that still has the type double, so the parameter keeps its
// type and an empty rate stays distinct from a rate of 0.
QVariant rateOrNull(const TNcarOptionPriceSide &side)
{
    return side.rateEmpty ? QVariant(QMetaType::fromType<double>()) : QVariant(side.rate);
}

// Option id 0 stands for no choice. The message is shown here, so the two insert functions just
// return false and need not tell the user again.
bool optionChosen(const TNcarOptionsPriceInsert &row)
{
    if (row.optionsId != 0)
        return true;
    VhcShowMessage(GetLangText(2205326, QStringLiteral("Nem választott ki opciót!")));
    return false;
}

// The values both insert procedures share, so a parameter added here reaches the final and the
// temporary rows alike. Ids that may be unset go through VhcIdOrNull and rates through rateOrNull,
// while prices and margins are sent as they stand, zero included.
TVhcParams priceParams(const TNcarOptionsPriceInsert &row)
{
    return {{QStringLiteral("pOPTIONS_ID"), row.optionsId},
            {QStringLiteral("pOPTIONS_TYPE"), row.optionsType},
            {QStringLiteral("pARRES_FENT"), row.upperMargin},
            {QStringLiteral("pARRES_LENT"), row.lowerMargin},
            {QStringLiteral("pSELL_TAX_ID"), VhcIdOrNull(row.sell.taxId)},
            {QStringLiteral("pSELL_CURRENCY_ID"), VhcIdOrNull(row.sell.currencyId)},
            {QStringLiteral("pSELL_CURRENCY_RATE"), rateOrNull(row.sell)},
            {QStringLiteral("pSELL_PRICE_NE"), row.sell.net},
            {QStringLiteral("pSELL_PRICE_BR"), row.sell.gross},
            {QStringLiteral("pPURC_TAX_ID"), VhcIdOrNull(row.purchase.taxId)},
            {QStringLiteral("pPURC_CURRENCY_ID"), VhcIdOrNull(row.purchase.currencyId)},
            {QStringLiteral("pPURC_CURRENCY_RATE"), rateOrNull(row.purchase)},
            {QStringLiteral("pPURC_PRICE_NE"), row.purchase.net},
            {QStringLiteral("pPURC_PRICE_BR"), row.purchase.gross},
            {QStringLiteral("pKOTELEZO_EXTRA_ID"), VhcIdOrNull(row.mandatoryExtraId)}};
}

} // namespace

// False means that no option was chosen or that no procedure could be had; of the two, the first
// shows a message here. optionsPriceId is written after the call and keeps the caller's value on
// false.
bool InsertNcarOptionsPrice(const TNcarOptionsPriceInsert &row, int &optionsPriceId)
{
    if (!optionChosen(row))
        return false;
    TZRpcClientDBStoredProc *sp = VhcCommonProc(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_INS"));
    if (!sp)
        return false;
    SetVhcProcInputs(*sp, priceParams(row));
    SetVhcProcInputs(*sp, {{QStringLiteral("pBASIC_DATA_ID"), row.basicDataId}});
    // Declared as an integer output before the call, because the new row's id is read back from
    // this same parameter afterwards.
    sp->ParamByName(QStringLiteral("pOPTIONS_PRICE_ID")) = {QStringLiteral("pOPTIONS_PRICE_ID"), ftInteger,
                                                            qiro::ParamType::Output, QVariant()};
    sp->ExecProc();
    optionsPriceId = sp->ParamByName(QStringLiteral("pOPTIONS_PRICE_ID")).value.toInt();
    return true;
}

// Same path as InsertNcarOptionsPrice, but the row hangs on the order head instead of a basic data
// id and also carries quantity, fixed purchase prices, position and factory order number. itemId
// changes only when true is returned.
bool InsertNcarOptionsPriceTmp(const TNcarOptionsPriceInsert &row, int &itemId)
{
    if (!optionChosen(row))
        return false;
    TZRpcClientDBStoredProc *sp =
        VhcCommonProc(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_INS"));
    if (!sp)
        return false;
    SetVhcProcInputs(*sp, priceParams(row));
    SetVhcProcInputs(*sp, {{QStringLiteral("pORDER_QUANTITY"), row.orderQuantity},
                           {QStringLiteral("phead_id"), VhcIdOrNull(row.headId)},
                           {QStringLiteral("pPURCHASE_PRICE_FIX_NE"), row.fixedPurchaseNet},
                           {QStringLiteral("pPURCHASE_PRICE_FIX_BR"), row.fixedPurchaseGross},
                           {QStringLiteral("pPOSITION"), row.position},
                           {QStringLiteral("pFACTORY_ORDER_NUMBER"), row.factoryOrderNumber}});
    sp->ParamByName(QStringLiteral("pitem_id")) = {QStringLiteral("pitem_id"), ftInteger,
                                                   qiro::ParamType::Output, QVariant()};
    sp->ExecProc();
    itemId = sp->ParamByName(QStringLiteral("pitem_id")).value.toInt();
    return true;
}

bool DeleteNcarOptionsPrice(int optionsPriceId)
{
    TZRpcClientDBStoredProc *sp = VhcCommonProc(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_DEL"));
    if (!sp)
        return false;
    SetVhcProcInputs(*sp, {{QStringLiteral("pOPTIONS_PRICE_ID"), optionsPriceId}});
    sp->ExecProc();
    return true;
}

// Works on a procedure object of its own instead of the module's common one, so there is no null
// case to test and nothing is returned. itemId passes through VhcIdOrNull, unlike the head id,
// which is sent as given.
void DeleteNcarOptionsPriceTmp(int headId, const QString &optionsType, int itemId)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(qiro::masterdata::RegisterSession());
    sp.SetStoredProcName(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_DEL"));
    SetVhcProcInputs(sp, {{QStringLiteral("pHEAD_ID"), headId},
                          {QStringLiteral("pOPTIONS_TYPE"), optionsType},
                          {QStringLiteral("pCOMMIT"), QStringLiteral("y")},
                          {QStringLiteral("pITEM_ID"), VhcIdOrNull(itemId)}});
    sp.ExecProc();
}

// Returns 0 when no row matches: the empty map yields an invalid value, and that converts to 0.
// With several matches the first row counts, and the query sets no order.
int GetNcarOptionsPriceTmpItemId(int headId, const QString &optionsType, int optionsId)
{
    return VhcQueryRow(
               QStringLiteral("select ITEM_ID from NCAR_OPTIONS_PRICE_TMP where HEAD_ID = :pHEAD_ID and "
                              "OPTIONS_TYPE = :pOPTIONS_TYPE and OPTIONS_ID = :pOPTIONS_ID"),
               {{QStringLiteral("pHEAD_ID"), headId},
                {QStringLiteral("pOPTIONS_TYPE"), optionsType},
                {QStringLiteral("pOPTIONS_ID"), optionsId}})
        .value(QStringLiteral("ITEM_ID"))
        .toInt();
}

void GetBrandMarginHandling(int brandId, QString &flag)
{
    // Set first, so that brand 0 leaves with N and without a query.
    flag = QStringLiteral("N");
    if (brandId == 0)
        return;
    const QVariantMap row =
        VhcQueryRow(QStringLiteral("select arrest_kezel from ncar_brand where brand_id = :pBRAND_ID"),
                    {{QStringLiteral("pBRAND_ID"), brandId}});
    // The test is for null, not for the text stored: a null column or an unknown brand gives N,
    // other content gives E. The key is upper case because VhcQueryRow delivers column names that
    // way.
    flag = row.value(QStringLiteral("ARREST_KEZEL")).isNull() ? QStringLiteral("N") : QStringLiteral("E");
}

// 0 stands for no colour id: it comes back for an empty code, without a procedure, and when the
// output is null.
int GetColourId(const QString &description, const QString &memo, const QString &code)
{
    if (code.isEmpty())
        return 0;
    TZRpcClientDBStoredProc *sp = VhcCommonProc(QStringLiteral("GET_COLOUR_ID"));
    if (!sp)
        return 0;
    SetVhcProcInputs(*sp, {{QStringLiteral("PDESCRIPTION"), description},
                           {QStringLiteral("PMEMO"), memo},
                           {QStringLiteral("PCODE"), code},
                           {QStringLiteral("PLANG"), qiro::masterdata::RegisterLanguageId()}});
    sp->ParamByName(QStringLiteral("result")) = {QStringLiteral("result"), ftInteger, qiro::ParamType::Output,
                                                 QVariant()};
    sp->ExecProc();
    return sp->ParamByName(QStringLiteral("result")).value.toInt();
}

// True reports a finding, not a pass: a matching accessory exists and its name has been shown. If
// several match, the message names the one in the first row.
bool CheckInvoicedFcjAccessories(const QString &ownOrderNumber)
{
    // nvl turns a null status into 1 so that the row stays in; null <> 12 is not true in SQL and
    // would drop it.
    const QVariantMap row = VhcQueryRow(
        QStringLiteral("select t.FCJ_NAME from ncar_tartozek t join vehicle_order o on o.basic_data_id = "
                       "t.basic_data_id "
                       "where o.own_order_number = :pOWN_ORDER_NUMBER and nvl(t.stat_id, 1) <> 12 "
                       "and t.chk_szamlara = '3'"),
        {{QStringLiteral("pOWN_ORDER_NUMBER"), ownOrderNumber}});
    if (row.isEmpty())
        return false;
    VhcShowMessage(
        FormatB(GetLangText(2204160, QStringLiteral("A(z) \"%s\" tartozék már számlázva van a gyári "
                                                    "tartozékok között!")),
                QVariantList{row.value(QStringLiteral("FCJ_NAME")).toString()}));
    return true;
}

// Both amounts are overwritten once the procedure has run; a null or missing output is read as
// 0.0, so a caller cannot tell no price from a price of zero.
void GetVhcAccessoriesPrices(const QVariant &basicDataId, double &net, double &gross)
{
    TZRpcClientDBStoredProc p;
    p.SetSession(qiro::masterdata::RegisterSession());
    p.SetStoredProcName(QStringLiteral("VHC_PRICE_PCK.NVHC_ACCESSORIES_PRICES"));
    SetVhcProcInputs(p, {{QStringLiteral("pBASIC_DATA_ID"), basicDataId},
                         {QStringLiteral("pVHC_ANALYTICS_HEAD_ID"), QVariant()}});
    for (const char *out : {"wACC_PRICE_FULL_CUR_NE", "wACC_PRICE_FULL_CUR_BR"})
        p.ParamByName(QLatin1String(out)) = {QLatin1String(out), ftFloat, qiro::ParamType::Output, QVariant()};
    p.ExecProc();
    const auto value = [&p](const char *name) {
        const qiro::Param *out = p.Params().findParam(QLatin1String(name));
        return out ? out->value.toDouble() : 0.0;
    };
    net = value("wACC_PRICE_FULL_CUR_NE");
    gross = value("wACC_PRICE_FULL_CUR_BR");
}
