/*
 * Makes the repair-order dialogs reachable from the rest of the program without callers including
 * their headers. Typed slots of TRepairOrderNeighbours and TPartsServices receive lambdas that
 * pass their arguments on to a dialog function, while TModuleOpeners gets openers under a text
 * name, which take an owner window and a list of variants. Several dialogs are offered both ways,
 * so a changed dialog signature may have to be followed in a slot and in an opener.
 */
#include "repairorder/common/repairordermodule.h"

#include "parts/common/partsservices.h"
#include "repairorder/jobs/colour.h"
#include "repairorder/jobs/complient.h"
#include "repairorder/jobs/jobedit.h"
#include "repairorder/jobs/jobsearch1.h"
#include "repairorder/jobs/laborname.h"
#include "repairorder/jobs/owsguarjobedit.h"
#include "repairorder/jobs/owsprogramcode.h"
#include "repairorder/jobs/witemedit.h"
#include "repairorder/jobs/wkfproductline.h"
#include "repairorder/jobs/workerstolabour.h"
#include "repairorder/jobs/workmove.h"
#include "repairorder/jobs/workmovesearch.h"
#include "repairorder/jobs/worknorma.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformopeners.h"
#include "shell/moduleopeners.h"

// The stored lambdas outlive this call, so they must not refer to its locals; the only capture, in
// browse, is a copy.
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
        // Plate and order number are both strings, so swapping them would compile unnoticed; the
        // plate goes first here and in the two norms slots below.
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
    // The productive-time search divides a repair order's standard times in the same window.
    TRepairOrderNeighbours::ShowWorkformProdTimesSlot() = [](const TWorkformProdTimes &request) {
        // The request is unpacked into the same call as in the slot above, so both ways open the
        // window with the same five values.
        OpenRepairOrderNorms(request.owner, request.workOrderId, request.payerId, request.licencePlate,
                             request.workOrderNumber);
    };
    TPartsServices::ChooseWorkshopJobSlot() = [](TWorkshopJobChoice &choice) { return ChooseWorkshopJob(choice); };

    // The main menu browses the rejected and the deferred jobs of every repair order.
    const auto browse = [](bool rejected) {
        // The flag is captured by value because browse has returned long before the menu calls the
        // opener. For browse(true) the choice has onlyRejected true and onlyDeferred false;
        // exactly one of the two is set.
        return [rejected](QWidget *owner, const QVariantList &) {
            TWorkshopJobChoice choice;
            choice.owner = owner;
            choice.browse = true;
            choice.onlyRejected = rejected;
            choice.onlyDeferred = !rejected;
            // What the user does in the list is not passed on; the opener reports true in any
            // case.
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
        // The order id is the first argument. QList::value gives an empty variant for a missing
        // one, so a call without arguments asks for order 0.
        request.workOrderId = args.value(0).toInt();
        OpenWorkformPartsMove(request);
        return true;
    });
    // Menu "Forgalmazás munkalapra".
    TModuleOpeners::Register(QStringLiteral("Tworkform_search_for_move_frm"), [](QWidget *owner, const QVariantList &) {
        // The menu fixes buyerOrder to false; callers of the slot above choose it themselves.
        ShowWorkformSearchForMove(owner, false);
        return true;
    });

    // The service module's code tables, as registers from the menu and as choosers.
    TModuleOpeners::Register(QStringLiteral("Tcolour_frm"), [](QWidget *, const QVariantList &) {
        OpenColours();
        return true;
    });
    // The owner is part of the slot's signature but is not handed on, as the colour functions are
    // called without a window.
    TRepairOrderNeighbours::ChooseColourCodeSlot() = [](QWidget *, int colourId, bool newAllowed, bool modifyAllowed) {
        return ChooseColourCode(colourId, newAllowed, modifyAllowed);
    };
    TModuleOpeners::Register(QStringLiteral("Open_wkf_product_line"), [](QWidget *owner, const QVariantList &) {
        OpenWorkOrderProductLines(owner);
        return true;
    });
    TPartsServices::ChooseWorkOrderProductLineSlot() = [](TProductLineChoice &c) {
        // The arguments follow the parameter order of the function, with the id between the flags;
        // several neighbours are flags, so a mix-up would be easy to overlook.
        return ChooseWorkOrderProductLine(c.owner, c.brandFilter, c.description, c.newAllowed, c.id, c.deletedEnabled,
                                          c.chooseMode, c.modifyAllowed);
    };
    TModuleOpeners::Register(QStringLiteral("Open_ford_ows_guar_program_code"), [](QWidget *, const QVariantList &) {
        OpenOwsProgramCodes();
        return true;
    });
    TRepairOrderNeighbours::ChooseOwsProgramCodeSlot() = [](TClaimCodeChoice &c) {
        return ChooseOwsProgramCode(c.claimType, c.code, c.text);
    };
    // This slot shares its request type with the one above, but the claim type is not used here.
    TRepairOrderNeighbours::ChooseComplientCodeSlot() = [](TClaimCodeChoice &c) {
        return ChooseComplientCode(c.code, c.text);
    };
    // The job editor of the Ford OWS claim request: (the job row, view only).
    TModuleOpeners::Register(QStringLiteral("EditOwsGuarJob"), [](QWidget *, const QVariantList &args) {
        // The caller passes the address of its own QVariantMap as a void *, and the map must live
        // until the editor returns. Any other stored type would not convert and gives null.
        auto *row = static_cast<QVariantMap *>(args.value(0).value<void *>());
        // Without a row the editor is not opened and the result is false; otherwise its own result
        // is returned. A missing second argument reads as false, so view only must be asked for.
        return row && EditOwsClaimJob(*row, args.value(1).toBool());
    });
}
