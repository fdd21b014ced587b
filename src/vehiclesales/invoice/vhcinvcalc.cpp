/*
 * Passes an amount, currency and rate through the deposit dialog and, once it is confirmed,
 * returns the new values to the caller and hands them to UpdateInvCalcCurrency.
 */
#include "vehiclesales/invoice/vhcinvcalc.h"

#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

bool EditInvCalcCurrency(const QString &ownOrderNumber, int invoiceId, double &value,
                         const QDateTime &rateDate, int &currencyId, double &rate)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    TVhcDeposit deposit;
    deposit.amount = value;
    deposit.currencyId = currencyId;
    deposit.rate =
        rate != 0 ? rate
                  : dm->GetCurrencyRate(currencyId, QStringLiteral("N"), false, rateDate.date(), QString());
    deposit.date = rateDate;
    // A cancelled dialog leaves the caller's value, currencyId and rate untouched, as only the
    // copy was edited.
    if (!TVehicleSalesServices::ShowVhcDeposit(deposit))
        return false;
    value = deposit.amount;
    currencyId = deposit.currencyId;
    rate = deposit.rate;
    UpdateInvCalcCurrency(ownOrderNumber, invoiceId, currencyId, rate, value);
    return true;
}
