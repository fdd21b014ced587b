/*
 * Rounding and display format are set from one decimals value, so the two agree.
 */
#include "vehiclesales/common/vhcamountedits.h"

#include "controls/znumedit.h"
#include "framework/amounts.h"

void SetVhcAmountDecimals(TZCurrencyEdit *edit, int decimals)
{
    edit->SetDecimalPlaces(decimals);
    edit->SetDisplayFormat(AmountDisplayFormat(decimals));
    edit->SetFormatOnEditing(true);
}
