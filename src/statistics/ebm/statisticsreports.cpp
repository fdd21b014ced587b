#include "statistics/ebm/statisticsreports.h"

void RegisterStatisticsReports() {}
