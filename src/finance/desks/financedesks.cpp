/*
 * Runs the registration function of each finance desk module in turn and keeps no state of its
 * own. The includes only bring in those functions' declarations, so a new desk needs both its
 * header here and its call in the list below. A desk whose call is left out is not registered from
 * here.
 */
#include "finance/desks/financedesks.h"

#include "finance/export/uctexport.h"

#include "finance/desks/artbookinggroups.h"
#include "finance/desks/bankaccounts.h"
#include "finance/desks/bankcodes.h"
#include "finance/desks/bankquery.h"
#include "finance/desks/cashadvancelist.h"
#include "finance/desks/cashclosings.h"
#include "finance/desks/cashdesks.h"
#include "finance/desks/cashopening.h"
#include "finance/desks/cashquery.h"
#include "finance/desks/closedates.h"
#include "finance/desks/costcovers.h"
#include "finance/desks/currencysearch.h"
#include "finance/desks/dailyfinance.h"
#include "finance/desks/interestrates.h"
#include "finance/desks/missingstatements.h"
#include "finance/desks/movetypes.h"
#include "finance/desks/numberwords.h"
#include "finance/desks/paymentdeadlines.h"
#include "finance/desks/paytypes.h"
#include "finance/desks/turnoverreports.h"

// The calls run in the written order, and none hands back a result that is looked at here.
void RegisterFinanceDesks()
{
    RegisterCashQuery();
    RegisterBankQuery();
    RegisterBankCodes();
    RegisterBankAccounts();
    RegisterCashDesks();
    RegisterCashClosings();
    RegisterCashOpeningAmounts();
    RegisterInterestRates();
    RegisterMissingBankStatements();
    RegisterCashAdvanceList();
    RegisterTurnoverReports();
    RegisterCurrencyStockLists();
    RegisterDailyFinanceList();
    RegisterPaymentDeadlines();
    RegisterCostcovers();
    RegisterPaytypes();
    RegisterMoveTypes();
    RegisterArtBookingGroups();
    RegisterCloseDates();
    RegisterNumberWords();
    RegisterUctExport();
}
