#include "finance/common/financemodule.h"

#include "finance/accounts/financeaccounts.h"
#include "finance/desks/financedesks.h"

void RegisterFinanceModule()
{
    RegisterFinanceDesks();
    RegisterFinanceAccounts();
}
