#include "statistics/ebm/statisticsreports.h"

#include "statistics/ebm/bmiparameters.h"
#include "statistics/ebm/ebmexport.h"

void RegisterStatisticsReports()
{
    RegisterBmiParameters();
    RegisterEbmExport();
}
