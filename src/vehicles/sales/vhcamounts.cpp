// Vehicle amounts: net and gross, the three-currency conversion of a deal amount, the
// deposit invoices of a deal and its calculation currency.

#include "vehicles/sales/dmvhc.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/core/vhcmoney.h"
#include "vehicles/sales/vhcsql_p.h"

using namespace qiro::vhc::detail;
using qiro::Decimal;

double VhcNetFromGross(double gross, double percent)
{
    // The qualified name selects the Decimal function of the core, which holds the formula; this
    // wrapper only converts on the way in and out and adds no rounding of its own.
    return qiro::vhc::VhcNetFromGross(Decimal::FromDouble(gross), Decimal::FromDouble(percent)).ToDouble();
}

double VhcGrossFromNet(double net, double percent)
{
    return qiro::vhc::VhcGrossFromNet(Decimal::FromDouble(net), Decimal::FromDouble(percent)).ToDouble();
}

// Collects the caller's figures and the installation's local currency into one input record and
// leaves the arithmetic to the core function. The rates come from the caller; none is looked up
// here.
bool ConvertVhcCurrencyAmount(double &localAmount, double &invoicedAmount, int contractedCurrencyId,
                              double amount, double contractedRate, int, int invoicedCurrencyId,
                              double invoicedRate, int invoicedDecimals, const QDateTime &rateDate,
                              bool silent, int mode)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::vhc::TVhcConversionInput in;
    in.contractedCurrencyId = contractedCurrencyId;
    in.amount = Decimal::FromDouble(amount);
    in.contractedRate = Decimal::FromDouble(contractedRate);
    in.invoicedCurrencyId = invoicedCurrencyId;
    in.invoicedRate = Decimal::FromDouble(invoicedRate);
    in.invoicedDecimals = invoicedDecimals;
    in.mode = mode;
    // Without the application's data module the local currency, its decimals and the rate
    // direction keep the defaults of the input record.
    if (dm) {
        in.localCurrencyId = dm->DefaultCurrencyData().currency_id;
        in.localDecimals = dm->DefaultCurrencyData().currency_decimal;
        // For an amount of zero the system parameter is not read and inverseRate keeps its
        // default.
        if (!in.amount.IsZero())
            in.inverseRate = dm->GetSysParamFlag(QStringLiteral("inverse_rate"));
    }
    const qiro::vhc::TVhcConversionResult r = qiro::vhc::ConvertVhcCurrency(in);
    if (!r.ok) {
        if (!silent) {
            // Stays empty when there is no data module; the message then shows empty quotes in
            // place of the currency code.
            QString iso;
            if (dm)
                dm->GetCurrencyIsoCode(r.missingRateCurrencyId, iso);
            // The core reports which currency lacked its rate, so the message names that one. The
            // rate date serves only this text and plays no part in the conversion.
            VhcShowMessage(FormatB(
                GetLangText(4200223, QStringLiteral("\"%s\" devizához \"%s\" dátumra nincs beállítva "
                                                    "árfolyam.%bBe kell állítani a Törzsadatok/Árfolyam "
                                                    "menüpontban!")),
                QVariantList{iso, qiro::ShortDateText(rateDate.date())}));
        }
        return false;
    }
    // Both outputs are written on success whatever the mode, so a caller asking for one side must
    // not count on the other variable keeping its former value.
    localAmount = r.local.ToDouble();
    invoicedAmount = r.invoiced.ToDouble();
    return true;
}

// The alias is read back in upper case. A null or missing result becomes 0, which the caller
// cannot tell from a real rate of 0 percent.
double GetTaxRateById(int taxId)
{
    return VhcQueryRow(QStringLiteral("select get_taxrate(:pTAX_ID) as ret from dual"),
                       {{QStringLiteral("pTAX_ID"), taxId}})
        .value(QStringLiteral("RET"))
        .toDouble();
}

namespace {

// A procedure of its own for one call, gone afterwards also on failure.
QVariantMap runOwnProc(const QString &name, const TVhcParams &params, const QStringList &outputs)
{
    // A local object leaves the module's shared procedure alone, so a caller that is still setting
    // up stpCommon is not disturbed, and the sales module need not exist for this call.
    TZRpcClientDBStoredProc sp;
    sp.SetSession(qiro::masterdata::RegisterSession());
    sp.SetStoredProcName(name);
    SetVhcProcInputs(sp, params);
    // The outputs are typed as float, so this helper suits only procedures with numeric results;
    // both of its callers ask for a single "result".
    for (const QString &o : outputs)
        sp.ParamByName(o) = {o, ftFloat, qiro::ParamType::Output, QVariant()};
    // Executed directly and not through ExecVhcProc, so an error raised here, a server refusal
    // included, is not shown but passes on to the caller.
    sp.ExecProc();
    // The values are copied out because the procedure and its parameters are destroyed on return.
    QVariantMap out;
    for (const QString &o : outputs)
        out.insert(o, sp.ParamByName(o).value);
    return out;
}

} // namespace

bool HasPreinvoiceTaxDiff(const QString &ownOrderNumber, int taxId, int customerId, int financierId)
{
    // Tax, customer and financier ids of 0 or less are sent as null, so the server never receives
    // 0 as if it were an id.
    const QVariantMap out = runOwnProc(QStringLiteral("VHC_PRICE_PCK.VHC_PREINVOICE_TAX_DIFF"),
                                       {{QStringLiteral("pORDER_NO"), ownOrderNumber},
                                        {QStringLiteral("pTAX_ID"), VhcIdOrNull(taxId)},
                                        {QStringLiteral("pCUSTOMER_ID"), VhcIdOrNull(customerId)},
                                        {QStringLiteral("pFINANCIER_ID"), VhcIdOrNull(financierId)}},
                                       {QStringLiteral("result")});
    // The answer comes back as a number: 1 gives true, while 0 or a null result gives false.
    return out.value(QStringLiteral("result")).toDouble() != 0;
}

double GetVhcDepositPriceFull(const QString &ownOrderNumber, int customerId, int financeId,
                              int calcCurrencyId)
{
    // The server computes the amount; a null result is handed on as 0. As above, ids that are not
    // set, the calculation currency among them, travel as null.
    return runOwnProc(QStringLiteral("VHC_PRICE_PCK.VHC_DEPOSIT_PRICE_FULL"),
                      {{QStringLiteral("pOWN_ORDER_NUMBER"), ownOrderNumber},
                       {QStringLiteral("pCUS_ID"), VhcIdOrNull(customerId)},
                       {QStringLiteral("pFINANCE_ID"), VhcIdOrNull(financeId)},
                       {QStringLiteral("pCALC_CURRENCY_ID"), VhcIdOrNull(calcCurrencyId)}},
                      {QStringLiteral("result")})
        .value(QStringLiteral("result"))
        .toDouble();
}

void UpdateInvCalcCurrency(const QString &ownOrderNumber, int invoiceId, int calcCurrencyId, double calcRate,
                           double calcGrossValue)
{
    // When the module cannot be made, the update is skipped without a message.
    if (!EnsureDmVHC())
        return;
    // stpCommon clears the parameters of the previous operation. The object is shared, so it has
    // to be named, filled and run here without another module operation in between.
    TZRpcClientDBStoredProc &sp = TdmVHC::Instance()->stpCommon();
    sp.SetStoredProcName(QStringLiteral("UPDATE_INV_CALC_CURRENCY"));
    // The invoice id is sent exactly as given, while a calculation currency of 0 or less becomes
    // null.
    SetVhcProcInputs(sp, {{QStringLiteral("pINV_ID"), invoiceId},
                          {QStringLiteral("pORDER_NO"), ownOrderNumber},
                          {QStringLiteral("pCALCULATION_CURRENCY_ID"), VhcIdOrNull(calcCurrencyId)},
                          {QStringLiteral("pCALCULATION_CURRENCY_RATE"), calcRate},
                          {QStringLiteral("pCALCULATION_VALUE_BR"), calcGrossValue}});
    // A refusal of the server is shown to the user inside this call; the caller gets no sign of
    // it.
    ExecVhcProc(sp);
}

// What was paid on a deposit is read in its own currency, as what it asks (fto_pay) is: the
// window takes a deposit as paid in full where the two are equal, which a deposit in another
// currency never was when its payment was read at home.
void LoadVhcDepositInvoices(TZCustomMemTable *target, const QString &ownOrderNumber, int customerId,
                            int financierId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // On any of these the target keeps the rows it had; it is not emptied.
    if (!target || !dm || !EnsureDmVHC())
        return;
    // The invoice types to list; the system parameter adds type 13. The text goes straight into
    // the SQL below, where one bind parameter could not stand for a list, so it must stay built
    // from fixed literals.
    const QString types = dm->GetSysParamFlag(QStringLiteral("manual_deposit_with_vat"))
                              ? QStringLiteral("85, 5, 13")
                              : QStringLiteral("85, 5");
    // The scratch query is shared by the module's operations, so its SQL and parameters hold only
    // until the next qryCommon call.
    TZRpcClientDBQuery &q = TdmVHC::Instance()->qryCommon();
    // The join gives a row per invoice item, and distinct folds the equal ones: three items, two
    // with one tax id and one with another but otherwise alike, leave two rows for the invoice. A
    // deposit of this same order starts with its whole free amount assigned, say 300 of 300, and
    // one of another order with 0. Customer and financier ids are bound as plain numbers, so with
    // the financier given as 0 the condition finds the customer's invoices and any stored under id
    // 0.
    PrepareVhcQuery(
        q,
        {QStringLiteral(
             "select distinct i.curr_netto + i.curr_vat brutto, i.order_no, i.currency_id, "
             "def_decimal(i.currency_id) currency_dec, curr_code(i.currency_id) currency_code, "
             "i.filing_prefix szlaszam, i.perform_date szladate, i.inv_id, i.to_pay fto_pay, "
             "paidvalue_curr(i.inv_id) fpaid_value, free_deposit(i.inv_id) beszamitando, "
             "free_deposit(i.inv_id, 'y') beszamitando_ft, i.curr_netto inv_value, i.curr_vat tax_value, "
             "i.inv_value netto_ft, i.tax_value tax_ft, ii.tax_id, ii.tax_rate, i.rate, i.export_type, "
             "i.cus_id, ii.calculation_currency_id, def_decimal(ii.calculation_currency_id) "
             "calculation_currency_dec, curr_code(ii.calculation_currency_id) calculation_currency_code, "
             "ii.calculation_currency_rate, ii.calculation_value_br, "
             "paramsmemo('currency', NULL, i.currency_id) currname, "
             "paramsname('export_type', NULL, i.export_type) exptypename, "
             "(select sum(-o.curr_vat) from inv_item o join invoice oi on oi.inv_id = o.inv_id "
             "where o.temptype_id = 20 and o.original_inv_id = i.inv_id and oi.proforma is null) old_vat, "
             "'n' selected, case when i.order_no = :porder_no then free_deposit(i.inv_id) else 0 end "
             "assigned, "
             "rpad(' ', 44) memo"),
         QStringLiteral("from invoice i join inv_item ii on ii.inv_id = i.inv_id"),
         QStringLiteral("where i.inv_st_id is null and i.inv_std_id is null and free_deposit(i.inv_id) > 0 "
                        "and ii.temptype_id not in (8, 20) and i.proforma is null "
                        "and i.cus_id in (:pcustomer_id, :pfinancier_id) and i.inv_type_id in (%1)")
             .arg(types),
         QStringLiteral("order by szladate")},
        {{QStringLiteral("porder_no"), ownOrderNumber},
         {QStringLiteral("pcustomer_id"), customerId},
         {QStringLiteral("pfinancier_id"), financierId}});
    try {
        VhcLoadInto(q, target, TdmVHC::Instance(), QStringLiteral("qryDeposit"));
    } catch (...) {
        // The shared query is reset before the error goes on, so a failed load does not leave it
        // open with this SQL. The bare throw passes on the original exception unchanged.
        ResetQuery(&q);
        throw;
    }
}

bool IsVhcDepositInContractCurrency()
{
    // The setting counts as on when the column holds anything at all, so even an "n" would mean
    // yes. A null column or no matching prefix row means no.
    return !VhcQueryRow(QStringLiteral("select vhc_deposit_in_contract_curr from prefix where prefix_value = "
                                       "system_str_value('ncar_order_prefix')"),
                        {})
                .value(QStringLiteral("VHC_DEPOSIT_IN_CONTRACT_CURR"))
                .isNull();
}

bool IsVhcSellCurrency(const QString &basicDataId, int currencyId, int &sellCurrencyId)
{
    // The output is set whatever the answer, so a caller can use the deal's currency after a false
    // too. A missing deal or an empty column gives 0, which equals a currencyId of 0.
    sellCurrencyId =
        VhcQueryRow(QStringLiteral("select sell_currency_id from vehicle_order where basic_data_id = "
                                   ":pBASIC_DATA_ID"),
                    {{QStringLiteral("pBASIC_DATA_ID"), basicDataId}})
            .value(QStringLiteral("SELL_CURRENCY_ID"))
            .toInt();
    return sellCurrencyId == currencyId;
}

bool IsVhcSellCurrencyRegVatCurrency(const QString &basicDataId, int &sellCurrencyId, int &regVatCurrencyId)
{
    // One query reads both currencies, so they are compared as they stood at the same moment.
    const QVariantMap row =
        VhcQueryRow(QStringLiteral("select sell_currency_id, reg_vat_currency_id from vehicle_order "
                                   "where basic_data_id = :pBASIC_DATA_ID"),
                    {{QStringLiteral("pBASIC_DATA_ID"), basicDataId}});
    sellCurrencyId = row.value(QStringLiteral("SELL_CURRENCY_ID")).toInt();
    regVatCurrencyId = row.value(QStringLiteral("REG_VAT_CURRENCY_ID")).toInt();
    // Empty columns count as 0: a sell currency of 2 with no registration VAT currency gives
    // false, but two empty ones compare equal and give true. Callers that need a real currency
    // must check the outputs for 0.
    return sellCurrencyId == regVatCurrencyId;
}
