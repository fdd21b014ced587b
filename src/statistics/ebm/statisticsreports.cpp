#include "statistics/ebm/statisticsreports.h"

#include "statistics/ebm/bmiparameters.h"
#include "statistics/ebm/ebmdetails.h"
#include "statistics/ebm/ebmexport.h"
#include "statistics/profit/dividemargin.h"

void RegisterStatisticsReports()
{
    RegisterBmiParameters();
    RegisterEbmExport();
    RegisterEbmDetails();
    RegisterDivideMargin();
}
