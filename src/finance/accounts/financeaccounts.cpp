#include "finance/accounts/financeaccounts.h"

void RegisterFinanceAccounts() {}
