#include "finance/vouchers/financevouchers.h"

#include "finance/common/financeservices.h"
#include "finance/vouchers/sentitemsdel.h"
#include "finance/vouchers/vhcelabe.h"

void RegisterFinanceVouchers()
{
    RegisterVhcElabeWindow();
    TFinanceServices::ShowSentItemsDeletionSlot() = [](QWidget *owner) { ShowSentItemsDel(owner); };
}
