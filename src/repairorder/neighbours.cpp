/*
 * Forwards calls from the repair-order windows to functions that the owning areas install at run
 * time, so callers need no link to the windows and prints behind them. Each service is a pair: an
 * accessor that returns a reference to one static std::function, and a call that hands this slot
 * and its arguments to a shared helper. The same accessor serves to fill the slot and to read it,
 * so an assignment at start-up takes effect for every later call. Until then the slot is empty and
 * the caller gets the neutral answer named in the call. RunSlot also shows a message naming the
 * area, AskSlot stays silent, and ChooseOpenRepairOrder handles the empty slot itself.
 */
#include "repairorder/neighbours.h"

#include "repairorder/printservices.h"
#include "shell/runslot.h"

TRepairOrderNeighbours::EditWorkshopJobFn &TRepairOrderNeighbours::EditWorkshopJobSlot()
{
    // Being local to the function, the slot is constructed on the first call, so it can be filled
    // from another source file's start-up code whatever the initialisation order. It starts empty,
    // and assigning again replaces the earlier function. The other accessors follow the same
    // pattern.
    static EditWorkshopJobFn slot;
    QIRO_NOTE_SLOT(slot);
    // Returned by reference because the owning area assigns through it; a copy would leave the
    // real slot empty.
    return slot;
}

bool TRepairOrderNeighbours::EditWorkshopJob(JobEditRequest &request)
{
    // The arguments after the slot are the area named in the message, the neutral answer, and then
    // what the slot's function receives. False here means no saved job, so a caller may read
    // request.jobId only after true.
    return qiro::RunSlot(EditWorkshopJobSlot(), "repairorder", false, request);
}

TRepairOrderNeighbours::ChooseColourCodeFn &TRepairOrderNeighbours::ChooseColourCodeSlot()
{
    static ChooseColourCodeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TRepairOrderNeighbours::ChooseColourCode(QWidget *owner, int colourId, bool newAllowed, bool modifyAllowed)
{
    // colourId appears twice on purpose: first as the neutral answer, then as the function's own
    // argument. With colour 12 and an empty slot the answer is 12, so a caller can store the
    // result without losing the present colour.
    return qiro::RunSlot(ChooseColourCodeSlot(), "repairorder", colourId, owner, colourId, newAllowed, modifyAllowed);
}

TRepairOrderNeighbours::ShowWorkformProdTimesFn &TRepairOrderNeighbours::ShowWorkformProdTimesSlot()
{
    static ShowWorkformProdTimesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TRepairOrderNeighbours::ShowWorkformProdTimes(const TWorkformProdTimes &request)
{
    // NoAnswer stands where the other calls give a neutral value, since this service returns
    // nothing. The caller cannot tell from the call whether the window was shown.
    qiro::RunSlot(ShowWorkformProdTimesSlot(), "repairorder", qiro::NoAnswer, request);
}

TRepairOrderNeighbours::PrintWorkformFn &TRepairOrderNeighbours::PrintWorkformSlot()
{
    static PrintWorkformFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::PrintWorkform(const TWorkformPrintRequest &request)
{
    // False covers both a print that did not happen and an empty slot, so steps that depend on a
    // printed copy belong behind a true answer. The request holds plain pointers to the header and
    // data sets; they stay the caller's and must live until the call returns.
    return qiro::RunSlot(PrintWorkformSlot(), "serviceadmin", false, request);
}

TRepairOrderNeighbours::PrintWorkformTenderFn &TRepairOrderNeighbours::PrintWorkformTenderSlot()
{
    static PrintWorkformTenderFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::PrintWorkformTender(const THeadRec_workform_tender &header, TDataSet *items, int workOrderId)
{
    return qiro::RunSlot(PrintWorkformTenderSlot(), "serviceadmin", false, header, items, workOrderId);
}

TRepairOrderNeighbours::PrintBrandWorkformSheetFn &TRepairOrderNeighbours::PrintBrandWorkformSheetSlot()
{
    static PrintBrandWorkformSheetFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TRepairOrderNeighbours::PrintBrandWorkformSheet(const TBrandSheetPrint &request)
{
    // The sheet to print travels inside the request, so one slot serves all the brands and a new
    // sheet needs no new slot here.
    qiro::RunSlot(PrintBrandWorkformSheetSlot(), "serviceadmin", qiro::NoAnswer, request);
}

TRepairOrderNeighbours::PrintWorkformNumberLabelFn &TRepairOrderNeighbours::PrintWorkformNumberLabelSlot()
{
    static PrintWorkformNumberLabelFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// All four parameters are strings, so the compiler does not notice a swapped pair; the order here
// must match the one the slot's function expects.
void TRepairOrderNeighbours::PrintWorkformNumberLabel(const QString &workOrderNumber, const QString &licencePlate, const QString &payerName, const QString &adviserName)
{
    qiro::RunSlot(PrintWorkformNumberLabelSlot(), "serviceadmin", qiro::NoAnswer, workOrderNumber, licencePlate, payerName, adviserName);
}

TRepairOrderNeighbours::PrintSatisfactionSheetFn &TRepairOrderNeighbours::PrintSatisfactionSheetSlot()
{
    static PrintSatisfactionSheetFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TRepairOrderNeighbours::PrintSatisfactionSheet(TDataSet *workform, TDataSet *jobs)
{
    qiro::RunSlot(PrintSatisfactionSheetSlot(), "serviceadmin", qiro::NoAnswer, workform, jobs);
}

TRepairOrderNeighbours::HasStoredTyresFn &TRepairOrderNeighbours::HasStoredTyresSlot()
{
    static HasStoredTyresFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::HasStoredTyres(const QString &carGuid)
{
    // AskSlot instead of RunSlot: the question is answered with false and without a message while
    // tyre storage is not there, so a window can ask it in passing without disturbing the user.
    return qiro::AskSlot(HasStoredTyresSlot(), false, carGuid);
}

TRepairOrderNeighbours::ShowTyreStorageForVehicleFn &TRepairOrderNeighbours::ShowTyreStorageForVehicleSlot()
{
    static ShowTyreStorageForVehicleFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::ShowTyreStorageForVehicle(QWidget *owner, const QString &licencePlate, const QString &carGuid)
{
    return qiro::RunSlot(ShowTyreStorageForVehicleSlot(), "serviceadmin", false, owner, licencePlate, carGuid);
}

TRepairOrderNeighbours::ChooseAdvanceBookingFn &TRepairOrderNeighbours::ChooseAdvanceBookingSlot()
{
    static ChooseAdvanceBookingFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TRepairOrderNeighbours::ChooseAdvanceBooking(const TAdvanceBookingChoice &request)
{
    // 0 is the answer for no booking chosen, so an empty slot looks to the caller like a chooser
    // closed without a choice.
    return qiro::RunSlot(ChooseAdvanceBookingSlot(), "serviceadmin", 0, request);
}

TRepairOrderNeighbours::ShowWorkOrderChecklistFn &TRepairOrderNeighbours::ShowWorkOrderChecklistSlot()
{
    static ShowWorkOrderChecklistFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TRepairOrderNeighbours::ShowWorkOrderChecklist(const TWorkOrderChecklist &request)
{
    qiro::RunSlot(ShowWorkOrderChecklistSlot(), "frontoffice", qiro::NoAnswer, request);
}

TRepairOrderNeighbours::ShowTabletCheckFn &TRepairOrderNeighbours::ShowTabletCheckSlot()
{
    static ShowTabletCheckFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TRepairOrderNeighbours::ShowTabletCheck(QWidget *owner, int workOrderId, const QString &caption, bool lockHeld)
{
    qiro::RunSlot(ShowTabletCheckSlot(), "frontoffice", qiro::NoAnswer, owner, workOrderId, caption, lockHeld);
}

TRepairOrderNeighbours::ShowJobProductiveTimesFn &TRepairOrderNeighbours::ShowJobProductiveTimesSlot()
{
    static ShowJobProductiveTimesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::ShowJobProductiveTimes(TJobProductiveTimes &request)
{
    // The chosen times come back in the request's lists, which is why it is passed by non-const
    // reference. On false the lists are no result and should not be read as one.
    return qiro::RunSlot(ShowJobProductiveTimesSlot(), "frontoffice", false, request);
}

TRepairOrderNeighbours::ShowServiceWorkerRosterFn &TRepairOrderNeighbours::ShowServiceWorkerRosterSlot()
{
    static ShowServiceWorkerRosterFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::ShowServiceWorkerRoster(const TServiceWorkerRoster &request)
{
    return qiro::RunSlot(ShowServiceWorkerRosterSlot(), "frontoffice", false, request);
}

TRepairOrderNeighbours::AskCallbackReasonFn &TRepairOrderNeighbours::AskCallbackReasonSlot()
{
    static AskCallbackReasonFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

QString TRepairOrderNeighbours::AskCallbackReason(QWidget *owner, const QString &text)
{
    // The given text doubles as the neutral answer, so an empty slot acts like a cancelled dialog
    // and the reason already entered is kept.
    return qiro::RunSlot(AskCallbackReasonSlot(), "frontoffice", text, owner, text);
}

TRepairOrderNeighbours::AddFcjJobByQuickSearchFn &TRepairOrderNeighbours::AddFcjJobByQuickSearchSlot()
{
    static AddFcjJobByQuickSearchFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::AddFcjJobByQuickSearch(TFcjQuickSearchJob &request)
{
    return qiro::RunSlot(AddFcjJobByQuickSearchSlot(), "frontoffice", false, request);
}

TRepairOrderNeighbours::ChooseOpenRepairOrderFn &TRepairOrderNeighbours::ChooseOpenRepairOrderSlot()
{
    static ChooseOpenRepairOrderFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Written out rather than passed to RunSlot because an empty slot must also reset the output
// fields, not just give an answer. A filled slot receives the request as the caller left it; the
// resets below do not run for it.
bool TRepairOrderNeighbours::ChooseOpenRepairOrder(TOpenRepairOrderChoice &request)
{
    if (ChooseOpenRepairOrderSlot())
        return ChooseOpenRepairOrderSlot()(request);
    // Stale results from an earlier use of the same request would otherwise look like a choice.
    // With both ids 0, a caller sees neither a repair order nor a booking.
    request.workOrderId = request.bookingId = 0;
    request.voucherNumber.clear();
    request.created = QDateTime();
    // A default QDateTime is invalid, which in this field means that the car has not arrived.
    request.carArrived = QDateTime();
    qiro::ShowServiceNotAvailable("frontoffice");
    // True, unlike the false of most other calls here, because false means that no further repair
    // order may be made. A search that is not there must not block new orders.
    return true;
}

TRepairOrderNeighbours::FaDataModuleAvailableFn &TRepairOrderNeighbours::FaDataModuleAvailableSlot()
{
    static FaDataModuleAvailableFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::FaDataModuleAvailable()
{
    // The question goes through RunSlot, so with an empty slot it brings up the message as well as
    // answering false.
    return qiro::RunSlot(FaDataModuleAvailableSlot(), "fleet", false);
}

TRepairOrderNeighbours::InvoiceLendOnWorkformFn &TRepairOrderNeighbours::InvoiceLendOnWorkformSlot()
{
    static InvoiceLendOnWorkformFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Three ints in a row: the rental comes first, then the repair order, then the status, and a
// mix-up would compile.
void TRepairOrderNeighbours::InvoiceLendOnWorkform(int lendId, int workOrderId, int status)
{
    qiro::RunSlot(InvoiceLendOnWorkformSlot(), "fleet", qiro::NoAnswer, lendId, workOrderId, status);
}

TRepairOrderNeighbours::ShowWorkersToLabourFn &TRepairOrderNeighbours::ShowWorkersToLabourSlot()
{
    static ShowWorkersToLabourFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::ShowWorkersToLabour(QWidget *owner, int workOrderId, const QString &plate,
                                                 const QString &number)
{
    // The area named is this one: the slots also connect the repair-order windows with each other,
    // not only with other areas.
    return qiro::RunSlot(ShowWorkersToLabourSlot(), "repairorder", false, owner, workOrderId, plate, number);
}

TRepairOrderNeighbours::ChooseLaborNameFn &TRepairOrderNeighbours::ChooseLaborNameSlot()
{
    static ChooseLaborNameFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

QString TRepairOrderNeighbours::ChooseLaborName(QWidget *owner, int labourId, const QString &first,
                                                const QString &second)
{
    // The first name is both the neutral answer and an argument, so a labour line still gets a
    // usable name while the chooser is not there.
    return qiro::RunSlot(ChooseLaborNameSlot(), "repairorder", first, owner, labourId, first, second);
}

TRepairOrderNeighbours::OpenRepairOrderNormsFn &TRepairOrderNeighbours::OpenRepairOrderNormsSlot()
{
    static OpenRepairOrderNormsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TRepairOrderNeighbours::OpenRepairOrderNorms(QWidget *owner, int workOrderId, int payerId, const QString &plate,
                                                  const QString &number)
{
    qiro::RunSlot(OpenRepairOrderNormsSlot(), "repairorder", qiro::NoAnswer, owner, workOrderId, payerId, plate, number);
}

TRepairOrderNeighbours::ChooseImporterCodeFn &TRepairOrderNeighbours::ChooseImporterCodeSlot()
{
    static ChooseImporterCodeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::ChooseImporterCode(TClaimCodeChoice &request)
{
    return qiro::RunSlot(ChooseImporterCodeSlot(), "interfaces", false, request);
}

TRepairOrderNeighbours::GetImporterCodeTextFn &TRepairOrderNeighbours::GetImporterCodeTextSlot()
{
    static GetImporterCodeTextFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

QString TRepairOrderNeighbours::GetImporterCodeText(int kind, const QString &code)
{
    // The code itself is the neutral answer, as for a code that is not in the list. Kind 2 with
    // code "A1" gives "A1" while the slot is empty, so the text can be displayed either way.
    return qiro::AskSlot(GetImporterCodeTextSlot(), code, kind, code);
}

TRepairOrderNeighbours::ChooseImporterCodeFn &TRepairOrderNeighbours::ChooseImporterConcernCodeSlot()
{
    // Shares its function type with three other choosers but has its own static, so filling one of
    // the four leaves the others empty.
    static ChooseImporterCodeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::ChooseImporterConcernCode(TClaimCodeChoice &request)
{
    return qiro::RunSlot(ChooseImporterConcernCodeSlot(), "interfaces", false, request);
}

TRepairOrderNeighbours::GetImporterConcernTextFn &TRepairOrderNeighbours::GetImporterConcernTextSlot()
{
    static GetImporterConcernTextFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

QString TRepairOrderNeighbours::GetImporterConcernText(const QString &code)
{
    // The first code is the neutral answer, the second the function's argument; without a "|" in
    // the result there is no concern text.
    return qiro::AskSlot(GetImporterConcernTextSlot(), code, code);
}

TRepairOrderNeighbours::ChooseImporterCodeFn &TRepairOrderNeighbours::ChooseOwsProgramCodeSlot()
{
    static ChooseImporterCodeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::ChooseOwsProgramCode(TClaimCodeChoice &request)
{
    return qiro::RunSlot(ChooseOwsProgramCodeSlot(), "repairorder", false, request);
}

TRepairOrderNeighbours::ChooseImporterCodeFn &TRepairOrderNeighbours::ChooseComplientCodeSlot()
{
    static ChooseImporterCodeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::ChooseComplientCode(TClaimCodeChoice &request)
{
    return qiro::RunSlot(ChooseComplientCodeSlot(), "repairorder", false, request);
}

TRepairOrderNeighbours::ShowFordEsbolRegistrationFn &TRepairOrderNeighbours::ShowFordEsbolRegistrationSlot()
{
    static ShowFordEsbolRegistrationFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::ShowFordEsbolRegistration(QWidget *owner, const QString &kind, int workOrderId)
{
    return qiro::RunSlot(ShowFordEsbolRegistrationSlot(), "vehiclesales", false, owner, kind, workOrderId);
}

TRepairOrderNeighbours::ShowImporterGuaranteeClaimFn &TRepairOrderNeighbours::ShowImporterGuaranteeClaimSlot()
{
    static ShowImporterGuaranteeClaimFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TRepairOrderNeighbours::ShowImporterGuaranteeClaim(QWidget *owner, int workOrderId)
{
    qiro::RunSlot(ShowImporterGuaranteeClaimSlot(), "interfaces", qiro::NoAnswer, owner, workOrderId);
}

TRepairOrderNeighbours::ImportEcatShoppingListFileFn &TRepairOrderNeighbours::ImportEcatShoppingListFileSlot()
{
    static ImportEcatShoppingListFileFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::ImportEcatShoppingListFile(QWidget *owner, const QString &vin,
                                                        TEcatShoppingListFile &file)
{
    // The lines read are returned through file, and an empty slot gives the same false as a
    // cancelled file choice.
    return qiro::RunSlot(ImportEcatShoppingListFileSlot(), "interfaces", false, owner, vin, file);
}

TRepairOrderNeighbours::ChooseBorrowTypeFn &TRepairOrderNeighbours::ChooseBorrowTypeSlot()
{
    static ChooseBorrowTypeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TRepairOrderNeighbours::ChooseBorrowType(QWidget *owner, const QString &kindGroup)
{
    return qiro::RunSlot(ChooseBorrowTypeSlot(), "fleet", 0, owner, kindGroup);
}

TRepairOrderNeighbours::EditFixedAssetLendFn &TRepairOrderNeighbours::EditFixedAssetLendSlot()
{
    static EditFixedAssetLendFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::EditFixedAssetLend(const TFixedAssetLend &request)
{
    // The request is const, so the caller learns only whether the rental was confirmed, not what
    // was changed in the editor.
    return qiro::RunSlot(EditFixedAssetLendSlot(), "fleet", false, request);
}

TRepairOrderNeighbours::ShowFordFsaSearchFn &TRepairOrderNeighbours::ShowFordFsaSearchSlot()
{
    static ShowFordFsaSearchFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TRepairOrderNeighbours::ShowFordFsaSearch(QWidget *owner, const QString &vin)
{
    qiro::RunSlot(ShowFordFsaSearchSlot(), "interfaces", qiro::NoAnswer, owner, vin);
}

TRepairOrderNeighbours::WriteFordXfiQueueRepairOrderFn &
TRepairOrderNeighbours::WriteFordXfiQueueRepairOrderSlot()
{
    static WriteFordXfiQueueRepairOrderFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TRepairOrderNeighbours::WriteFordXfiQueueRepairOrder(const QVariant &request, QVariant &reply,
                                                          const QString &location)
{
    // On an empty slot the answer is false and nothing has been queued; reply is filled by the
    // slot's function, so it carries no answer then.
    return qiro::RunSlot(WriteFordXfiQueueRepairOrderSlot(), "interfaces", false, request, reply, location);
}
