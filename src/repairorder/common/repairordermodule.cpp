#include "repairorder/common/repairordermodule.h"

#include "parts/common/partsservices.h"
#include "repairorder/jobs/jobedit.h"
#include "repairorder/jobs/jobsearch1.h"
#include "repairorder/jobs/laborname.h"
#include "repairorder/jobs/witemedit.h"
#include "repairorder/jobs/workerstolabour.h"
#include "repairorder/jobs/workmove.h"
#include "repairorder/jobs/workmovesearch.h"
#include "repairorder/jobs/worknorma.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformopeners.h"
#include "shell/moduleopeners.h"

void RegisterRepairOrderModule()
{
    // The repair-order window.
    qiro::repairorder::RegisterWorkformServices();
    // The job and work item editors serve the repair order, the booking, the parts issue
    // and the parts counter.
    TRepairOrderNeighbours::EditWorkshopJobSlot() = [](JobEditRequest &request) { return EditWorkshopJob(request); };
    TPartsServices::EditJobWorkItemSlot() = [](TWorkItemEditRequest &request) { return EditJobWorkItem(request); };
    TRepairOrderNeighbours::ShowWorkersToLabourSlot() = [](QWidget *owner, int workOrderId, const QString &plate,
                                                           const QString &number) {
        return ShowWorkersToLabour(owner, workOrderId, plate, number);
    };
    TRepairOrderNeighbours::ChooseLaborNameSlot() = [](QWidget *owner, int labourId, const QString &first,
                                                       const QString &second) {
        return ChooseLaborName(owner, labourId, first, second);
    };
    TRepairOrderNeighbours::OpenRepairOrderNormsSlot() = [](QWidget *owner, int workOrderId, int payerId,
                                                            const QString &plate, const QString &number) {
        OpenRepairOrderNorms(owner, workOrderId, payerId, plate, number);
    };
    TPartsServices::ChooseWorkshopJobSlot() = [](TWorkshopJobChoice &choice) { return ChooseWorkshopJob(choice); };

    // The main menu browses the rejected and the deferred jobs of every repair order.
    const auto browse = [](bool rejected) {
        return [rejected](QWidget *owner, const QVariantList &) {
            TWorkshopJobChoice choice;
            choice.owner = owner;
            choice.browse = true;
            choice.onlyRejected = rejected;
            choice.onlyDeferred = !rejected;
            ChooseWorkshopJob(choice);
            return true;
        };
    };
    TModuleOpeners::Register(QStringLiteral("Open_jobsearch_1_1"), browse(true));
    TModuleOpeners::Register(QStringLiteral("Open_jobsearch_1_2"), browse(false));

    // The parts issue to a repair order.
    TPartsServices::OpenWorkformPartsMoveSlot() = [](TWorkformPartsMoveArgs &args) {
        return OpenWorkformPartsMove(args);
    };
    TPartsServices::ShowWorkformSearchForMoveSlot() = [](QWidget *owner, bool buyerOrder) {
        ShowWorkformSearchForMove(owner, buyerOrder);
    };
    // A suspended parts issue goes on from the incomplete vouchers with its repair order.
    TModuleOpeners::Register(QStringLiteral("OpenWorkformPartsMove"), [](QWidget *owner, const QVariantList &args) {
        TWorkformPartsMoveArgs request;
        request.owner = owner;
        request.workOrderId = args.value(0).toInt();
        OpenWorkformPartsMove(request);
        return true;
    });
    // Menu "Forgalmazás munkalapra".
    TModuleOpeners::Register(QStringLiteral("Tworkform_search_for_move_frm"), [](QWidget *owner, const QVariantList &) {
        ShowWorkformSearchForMove(owner, false);
        return true;
    });
}
