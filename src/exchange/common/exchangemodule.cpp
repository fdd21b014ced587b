#include "exchange/common/exchangemodule.h"

#include "exchange/common/jobresultwait.h"
#include "exchange/formats/exchangeformats.h"
#include "exchange/joblog/exchangejoblog.h"

void RegisterExchangeModule()
{
    // Starters wait for their jobs without a window until the job log offers its waiting mode.
    InstallServerJobResultWait();
    RegisterExchangeJobLog();
    RegisterExchangeFormats();
}
