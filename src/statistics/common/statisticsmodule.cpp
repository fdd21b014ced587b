/*
 * Registers the area by calling its two registration functions, reports before BMI.
 */
#include "statistics/common/statisticsmodule.h"

#include "statistics/bmi/statisticsbmi.h"
#include "statistics/ebm/statisticsreports.h"

void RegisterStatisticsModule()
{
    RegisterStatisticsReports();
    RegisterStatisticsBmi();
}
