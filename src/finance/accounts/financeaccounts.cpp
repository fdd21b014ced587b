/*
 * Chains the registration functions of the headers included here; it keeps no state and catches
 * nothing, so an exception in one call keeps the later ones from running.
 */
#include "finance/accounts/financeaccounts.h"

#include "finance/accounts/accountsettlements.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/accounts/miscdocuments.h"
#include "finance/accounts/miscitems.h"
#include "finance/accounts/projectqueries.h"
#include "finance/accounts/remindertypes.h"
#include "finance/accounts/smallbalances.h"
#include "finance/letters/compensationletter.h"
#include "finance/letters/compensationsearch.h"
#include "finance/letters/envelopes.h"
#include "finance/letters/lettermemos.h"
#include "finance/letters/paymentreminders.h"
#include "finance/letters/sentreminders.h"
#include "finance/statements/bankentry.h"

// A new screen of this area needs its include and its call here. RegisterMiscDocuments, for
// example, puts its window behind three TFinanceServices slots, which other areas call instead of
// the window itself.
void RegisterFinanceAccounts()
{
    RegisterCustomerAccounts();
    RegisterAccountSettlements();
    RegisterMiscDocuments();
    RegisterLetterMemos();
    RegisterEnvelopes();
    RegisterSentReminders();
    RegisterPaymentReminders();
    RegisterCompensationLetters();
    RegisterCompensationLetterSearch();
    RegisterSmallBalanceWriteOff();
    RegisterMiscAccountItems();
    RegisterReminderTypes();
    RegisterProjectQueries();
    RegisterBankStatementEntry();
}
