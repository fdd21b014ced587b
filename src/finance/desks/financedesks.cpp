#include "finance/desks/financedesks.h"

#include "finance/desks/cashclosings.h"
#include "finance/desks/cashopening.h"
#include "finance/desks/cashquery.h"

void RegisterFinanceDesks()
{
    RegisterCashQuery();
    RegisterCashClosings();
    RegisterCashOpeningAmounts();
}
