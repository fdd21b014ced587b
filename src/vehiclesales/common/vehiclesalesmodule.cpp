#include "vehiclesales/common/vehiclesalesmodule.h"

void RegisterVehicleSalesModule()
{
}
