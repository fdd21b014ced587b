#include "statistics/bmi/statisticsbmi.h"

void RegisterStatisticsBmi() {}
