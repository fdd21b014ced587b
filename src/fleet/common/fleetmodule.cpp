#include "fleet/common/fleetmodule.h"

void RegisterFleetModule()
{
    // Nothing is installed yet: the area's menu lines answer "not available".
}
