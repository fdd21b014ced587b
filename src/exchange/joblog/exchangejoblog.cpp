#include "exchange/joblog/exchangejoblog.h"

void RegisterExchangeJobLog() {}
