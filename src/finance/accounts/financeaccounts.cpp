#include "finance/accounts/financeaccounts.h"

#include "finance/accounts/accountsettlements.h"
#include "finance/accounts/customeraccounts.h"

void RegisterFinanceAccounts()
{
    RegisterCustomerAccounts();
    RegisterAccountSettlements();
}
