/*
 * Works out the figures and settings of a vehicle sales invoice: rates, the amount to pay, whether
 * a deposit row may be offset, the prefix and booking-code settings, and the net and VAT of
 * deposit lines. The functions keep no state between calls; each works from its arguments alone.
 * Currency changes go through VhcContractToInvoice, which CalcVhcPayable calls for the terms it
 * must convert before adding them up. A missing rate comes back as a failed result with the
 * currency's id.
 */
#include "vehiclesales/core/vhcinvoicelines.h"

#include "vehicles/sales/core/vhcmoney.h"

namespace qiro::vhc {

bool IsVhcDepositKind(int kind)
{
    return kind == VhcInvNewDeposit || kind == VhcInvUsedDeposit;
}

bool IsVhcFinalKind(int kind)
{
    return kind == VhcInvNewFinal || kind == VhcInvUsedFinal;
}

TVhcRateCharge VhcRateCharge(int contractCurrencyId, int invoiceCurrencyId, int localCurrencyId, Decimal contractRate,
                             Decimal surcharge, Decimal defaultSurcharge)
{
    TVhcRateCharge r;
    r.applies = contractCurrencyId != invoiceCurrencyId && contractCurrencyId != localCurrencyId;
    r.surcharge = r.applies ? (surcharge.IsZero() ? defaultSurcharge : surcharge) : Decimal();
    // With a contract rate of 400 and a surcharge of 2, the addition is 2 / 100 * 400 = 8 and the
    // full rate 408.
    r.fullRate = r.applies ? contractRate + r.surcharge / Decimal(100) * contractRate : contractRate;
    return r;
}

Decimal VhcSurchargeFromPosition(int position, Decimal current)
{
    // Position 4 over a current surcharge of 2.75 gives 4.75, so stepping the whole number does
    // not lose the decimals.
    const Decimal fraction = (current - current.Truncated(0)).Abs();
    return Decimal(position) + fraction;
}

bool VhcContractToInvoice(Decimal amount, const TVhcCurrencySide &from, const TVhcCurrencySide &to,
                          int localCurrencyId, int localDecimals, Decimal &local, Decimal &invoiced,
                          int *missingCurrencyId, bool inverseRate)
{
    TVhcConversionInput in;
    in.inverseRate = inverseRate;
    in.contractedCurrencyId = from.id;
    in.amount = amount;
    in.contractedRate = from.rate;
    in.invoicedCurrencyId = to.id;
    in.invoicedRate = to.rate;
    in.invoicedDecimals = to.decimals;
    in.localCurrencyId = localCurrencyId;
    in.localDecimals = localDecimals;
    const TVhcConversionResult r = ConvertVhcCurrency(in);
    // On failure local and invoiced keep the values the caller had in them, so they may be read
    // only after a true result.
    if (!r.ok) {
        if (missingCurrencyId)
            *missingCurrencyId = r.missingRateCurrencyId;
        return false;
    }
    local = r.local;
    invoiced = r.invoiced;
    return true;
}

TVhcPayable CalcVhcPayable(const TVhcPayableInput &in)
{
    TVhcPayable out;
    // These start at zero, and a term whose input is zero is never converted. A missing rate
    // therefore fails the calculation only when an amount needs it.
    Decimal v, a, r, d, c, f, local;
    const auto convert = [&](Decimal amount, const TVhcCurrencySide &from, Decimal &result) {
        return VhcContractToInvoice(amount, from, in.invoice, in.localCurrencyId, in.localDecimals, local, result,
                                    &out.missingRateCurrencyId, in.inverseRate);
    };
    bool ok = true;
    if (!in.vehicleGross.IsZero()) {
        if (in.depositInContractCurrency) {
            Decimal w;
            // Gross 10000, deposit 2000 and a rate of 400 into the local currency give v = 4000000
            // and w = 3200000. With 790000 assigned, 10000 is left over, which is 25 in the
            // contract currency.
            ok = convert(in.vehicleGross, in.contract, v) && convert(in.vehicleGross - in.deposit, in.contract, w);
            if (ok) {
                // The rate difference of the offset deposits, back in the contract currency.
                const TVhcCurrencySide invoiceAsSource = in.invoice;
                Decimal difference;
                ok = VhcContractToInvoice(v - in.assignedDeposits - w, invoiceAsSource, in.contract,
                                          in.localCurrencyId, in.localDecimals, local, difference,
                                          &out.missingRateCurrencyId, in.inverseRate);
                out.depositDifference = difference;
                v = w;
                // w was converted with the deposit already taken off, so d must stay zero or the
                // deposit would be subtracted twice.
                d = Decimal();
            }
        } else {
            ok = convert(in.vehicleGross, in.contract, v);
            // Here the deposit is already in the invoice currency and goes into the sum
            // unconverted.
            d = in.deposit;
        }
    }
    // Each step runs only while ok holds, so the missing currency id stays that of the first
    // failed conversion.
    if (ok && !in.accessories.IsZero())
        ok = convert(in.accessories, in.contract, a);
    if (ok && !in.regTax.IsZero())
        ok = convert(in.regTax, in.contract, r);
    if (ok && !in.credit.IsZero())
        ok = convert(in.credit, in.contract, c);
    if (ok && !in.officialCharges.IsZero())
        ok = convert(in.officialCharges, TVhcCurrencySide{in.localCurrencyId, Decimal(1), in.localDecimals}, f);
    out.ok = ok;
    out.payable = ok ? v + a + r - d - c + f : Decimal();
    // The deposit difference may have been set before a later term failed, so it is cleared along
    // with the payable amount.
    if (!ok)
        out.depositDifference = Decimal();
    else
        out.missingRateCurrencyId = 0;
    return out;
}

TVhcDepositRefusal CheckVhcDepositRow(const TVhcDepositRow &row, const TVhcDepositContext &ctx)
{
    if (row.direction != ctx.direction)
        return TVhcDepositRefusal::Direction;
    if (row.currencyId != ctx.invoiceCurrencyId)
        return TVhcDepositRefusal::Currency;
    // The checks below matter only when deposits count by their contract-currency value; otherwise
    // direction and currency decide alone.
    if (!ctx.inContractCurrency)
        return TVhcDepositRefusal::None;
    if (row.taxId != ctx.taxId)
        return TVhcDepositRefusal::TaxCode;
    if (row.free != row.gross)
        return TVhcDepositRefusal::PartlyOffset;
    if (row.calculationCurrencyId <= 0 || row.calculationValue.IsZero())
        return TVhcDepositRefusal::NoCalculationValue;
    if (row.calculationCurrencyId != ctx.contractCurrencyId)
        return TVhcDepositRefusal::CalculationCurrency;
    return TVhcDepositRefusal::None;
}

bool IsVhcAssignedAmountValid(Decimal assigned, Decimal free)
{
    return assigned >= Decimal() && assigned <= free;
}

namespace {

bool czOrSk(const QString &locality)
{
    return locality == u"CZ" || locality == u"SK";
}

} // namespace

QString VhcInvoicePrefixSetting(const TVhcPrefixChoice &c)
{
    switch (c.kind) {
    case VhcInvNewFinal:
        // A fleet invoice without its own fleet setting falls through to the asset and status
        // choice.
        if (c.fleet && c.fleetSettingSet)
            return QStringLiteral("ncar_final_invoice_prefix_fleet");
        if (!c.asset)
            return QStringLiteral("ugk_pref");
        // An id of 0 means no status; without this test two unset ids would count as a match.
        if (c.factoryStatusId != 0 && c.factoryStatusId == c.stockStatusId)
            return QStringLiteral("ncar_final_invoice_prefix_asset");
        if (c.factoryStatusId != 0 && c.factoryStatusId == c.demoStatusId)
            return QStringLiteral("demo_prefix");
        return QStringLiteral("ugk_pref");
    case VhcInvUsedFinal:
        return c.asset ? QStringLiteral("ucar_final_invoice_prefix_asset") : QStringLiteral("hgk_pref");
    case VhcInvAccessory:
        return QStringLiteral("tart_pref");
    case VhcInvNewDeposit:
    case VhcInvUsedDeposit:
        if (!c.depositWithVat && !czOrSk(c.locality))
            return QStringLiteral("deposit_prefix");
        return c.kind == VhcInvNewDeposit ? QStringLiteral("dep_pref") : QStringLiteral("dep_pref_usedcar");
    default:
        return QString();
    }
}

QString VhcInvoiceBookSetting(const TVhcPrefixChoice &c)
{
    switch (c.kind) {
    case VhcInvNewFinal:
        if (!c.asset)
            return QStringLiteral("inv_booking_code_UGK");
        if (c.factoryStatusId != 0 && c.factoryStatusId == c.stockStatusId)
            return QStringLiteral("ncar_final_invoice_book_id_asset");
        if (c.factoryStatusId != 0 && c.factoryStatusId == c.demoStatusId)
            return QStringLiteral("demo_book");
        return QStringLiteral("inv_booking_code_UGK");
    case VhcInvUsedFinal:
        return c.asset ? QStringLiteral("ucar_final_invoice_book_id_asset") : QStringLiteral("inv_booking_code_HGK");
    case VhcInvAccessory:
        return QStringLiteral("inv_booking_code_TART");
    case VhcInvNewDeposit:
    case VhcInvUsedDeposit:
        return QStringLiteral("inv_booking_code_ELO");
    default:
        return QString();
    }
}

TVhcNetVat VhcDepositInvoiceLine(Decimal gross, Decimal taxRate, int decimals)
{
    TVhcNetVat r;
    // Only the net is rounded, so net and VAT always add up to the gross: 1000 at 27% gives 787.40
    // and 212.60.
    r.net = VhcNetFromGross(gross, taxRate).Rounded(decimals);
    r.vat = gross - r.net;
    return r;
}

TVhcNetVat VhcDepositOffsetLine(Decimal assigned, Decimal free, Decimal taxRate, Decimal taxValue, Decimal oldVat,
                                int decimals)
{
    TVhcNetVat r;
    if (assigned != free) {
        r.net = VhcNetFromGross(assigned, taxRate).Rounded(decimals);
        r.vat = assigned - r.net;
    } else {
        // The last offset takes the VAT that is left, so rounding of earlier parts cannot add up
        // to a difference. With a deposit VAT of 212.60 and 85.04 already used, 600 free gives
        // 127.56 VAT and 472.44 net.
        r.vat = taxValue - oldVat;
        r.net = free - r.vat;
    }
    return r;
}

bool VhcNeedsRoundingLine(bool boxShownAndChecked, Decimal rate, Decimal toPay, int roundDecimals)
{
    if (!boxShownAndChecked || rate == Decimal(1) || toPay.IsZero())
        return false;
    // With 0 decimals, 1000.40 differs by 0.40 and needs the line; 1000.004 differs by 0.004,
    // which rounds to zero, and does not.
    return !(toPay.Rounded(roundDecimals) - toPay).Rounded(2).IsZero();
}

} // namespace qiro::vhc
