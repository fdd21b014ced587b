#include "interfaces/manufacturer_runs/manufacturerruns.h"

void RegisterManufacturerRuns()
{
}
