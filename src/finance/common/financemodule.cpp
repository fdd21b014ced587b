/*
 * Registers the finance area by running the registrations of its desks, accounts and vouchers in
 * turn.
 */
#include "finance/common/financemodule.h"

#include "finance/accounts/financeaccounts.h"
#include "finance/desks/financedesks.h"
#include "finance/vouchers/financevouchers.h"

void RegisterFinanceModule()
{
    RegisterFinanceDesks();
    RegisterFinanceAccounts();
    RegisterFinanceVouchers();
}
