#include "repairorder/common/repairordermodule.h"

#include "repairorder/workform/workformopeners.h"

void RegisterRepairOrderModule()
{
    // The repair-order window.
    qiro::repairorder::RegisterWorkformServices();
}
