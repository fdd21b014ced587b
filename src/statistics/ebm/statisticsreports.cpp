#include "statistics/ebm/statisticsreports.h"

#include "statistics/ebm/bmiparameters.h"

void RegisterStatisticsReports()
{
    RegisterBmiParameters();
}
