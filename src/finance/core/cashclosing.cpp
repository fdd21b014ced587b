#include "finance/core/cashclosing.h"

TCashClosingPlan PlanCashClosing(const TCashClosingFigures &f)
{
    return {f.lastNumber + 1, f.lastClosing, f.lastClosing + f.receipts - f.payments};
}

bool CashDenominationOffered(const qiro::Decimal &value, int decimals, bool fiveUnitRounding)
{
    // Five-unit rounding bounds the desks kept without decimals; a desk with decimals
    // counts its small coins whatever the rounding of the home currency.
    switch (decimals) {
    case 0:
        return fiveUnitRounding ? value >= qiro::Decimal(5) : value > qiro::Decimal::FromString(u"0.9");
    case 1:
        return value > qiro::Decimal::FromString(u"0.09");
    case 2:
        return true;
    default:
        return false;
    }
}

QList<TCashDenomination> OfferedCashDenominations(const QList<TCashDenomination> &all, int decimals,
                                                  bool fiveUnitRounding)
{
    QList<TCashDenomination> offered;
    for (const TCashDenomination &d : all) {
        if (offered.size() == 30)
            break;
        if (CashDenominationOffered(d.value, decimals, fiveUnitRounding))
            offered << d;
    }
    return offered;
}
