#include "repairorder/common/repairordermodule.h"

#include "parts/common/partsservices.h"
#include "repairorder/jobs/jobedit.h"
#include "repairorder/jobs/witemedit.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformopeners.h"

void RegisterRepairOrderModule()
{
    // The repair-order window.
    qiro::repairorder::RegisterWorkformServices();
    // The job and work item editors serve the repair order, the booking, the parts issue
    // and the parts counter.
    TRepairOrderNeighbours::EditWorkshopJobSlot() = [](JobEditRequest &request) { return EditWorkshopJob(request); };
    TPartsServices::EditJobWorkItemSlot() = [](TWorkItemEditRequest &request) { return EditJobWorkItem(request); };
}
