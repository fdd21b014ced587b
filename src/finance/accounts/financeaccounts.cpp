#include "finance/accounts/financeaccounts.h"

#include "finance/accounts/accountsettlements.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/accounts/miscdocuments.h"

void RegisterFinanceAccounts()
{
    RegisterCustomerAccounts();
    RegisterAccountSettlements();
    RegisterMiscDocuments();
}
