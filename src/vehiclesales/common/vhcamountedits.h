#pragma once
// An amount edit shown in the decimals of its currency.

class TZCurrencyEdit;

// The edit rounds to the decimals, shows the amount format of them (thousands grouped, no
// currency sign: a label beside it names the currency) and groups the digits while typing.
void SetVhcAmountDecimals(TZCurrencyEdit *edit, int decimals);
