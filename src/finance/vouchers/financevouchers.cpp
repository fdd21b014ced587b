#include "finance/vouchers/financevouchers.h"

#include "finance/common/financeservices.h"
#include "finance/vouchers/sentitemsdel.h"
#include "finance/vouchers/vhcelabe.h"
#include "finance/vouchers/vhcfinance.h"

void RegisterFinanceVouchers()
{
    RegisterVhcElabeWindow();
    RegisterVhcFinanceFrame();
    TFinanceServices::ShowSentItemsDeletionSlot() = [](QWidget *owner) { ShowSentItemsDel(owner); };
}
