#include "accounting/data/accountingcore.h"

void RegisterAccountingCore() {}
