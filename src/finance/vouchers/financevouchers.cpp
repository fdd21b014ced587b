#include "finance/vouchers/financevouchers.h"

#include "finance/vouchers/vhcelabe.h"

void RegisterFinanceVouchers()
{
    RegisterVhcElabeWindow();
}
