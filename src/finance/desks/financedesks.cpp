#include "finance/desks/financedesks.h"

void RegisterFinanceDesks() {}
