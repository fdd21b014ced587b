#include "statistics/bmi/statisticsbmi.h"

#include "statistics/bmi/vhcbmireport.h"

void RegisterStatisticsBmi()
{
    RegisterVhcBmiReport();
}
