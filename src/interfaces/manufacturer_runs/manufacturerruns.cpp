#include "interfaces/manufacturer_runs/manufacturerruns.h"

#include "interfaces/manufacturer_runs/irisexchange.h"

void RegisterManufacturerRuns()
{
    RegisterIrisExchange();
}
