#include "accounting/reports/accountingreports.h"

void RegisterAccountingReports() {}
