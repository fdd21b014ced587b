#include "repairorder/common/repairordermodule.h"

void RegisterRepairOrderModule()
{
}
