/*
 * Lets other areas open windows of the interfaces without depending on the code of those windows.
 * Each service is a pair: a slot function that hands out a reference to one stored std::function,
 * and a call that passes that slot and its own arguments to RunSlot. The window's owner assigns
 * its handler through the reference, and later calls find it in the same object. The value after
 * the area name in RunSlot is the neutral answer for a slot that is still empty.
 */
#include "interfaces/common/interfacesservices.h"

#include "shell/runslot.h"

TInterfacesServices::ShowSellReportEntryFn &TInterfacesServices::ShowSellReportEntrySlot()
{
    // The static is created on the first call, so a slot can be filled from any start-up code
    // without depending on the order in which globals are initialised.
    static ShowSellReportEntryFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TInterfacesServices::ShowSellReportEntry(TSellReportEntry &request)
{
    // The slot's type takes the request by non-const reference, because it also carries a result:
    // the id of the row written.
    return qiro::RunSlot(ShowSellReportEntrySlot(), "interfaces", false, request);
}

TInterfacesServices::ShowExpectedSellReportEntryFn &TInterfacesServices::ShowExpectedSellReportEntrySlot()
{
    static ShowExpectedSellReportEntryFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TInterfacesServices::ShowExpectedSellReportEntry(TExpectedSellReportEntry &request)
{
    return qiro::RunSlot(ShowExpectedSellReportEntrySlot(), "interfaces", false, request);
}

TInterfacesServices::OpenImporterWarrantyClaimFn &TInterfacesServices::OpenImporterWarrantyClaimSlot()
{
    static OpenImporterWarrantyClaimFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TInterfacesServices::OpenImporterWarrantyClaim(QWidget *owner, int repairVisitId, int repairDetailId,
                                                   bool readOnly)
{
    // The neutral answer 0 is the same value as "nothing saved", so callers need no separate case
    // for an empty slot.
    return qiro::RunSlot(OpenImporterWarrantyClaimSlot(), "interfaces", 0, owner, repairVisitId,
                         repairDetailId, readOnly);
}

TInterfacesServices::OpenOwsClaimRequestFn &TInterfacesServices::OpenOwsClaimRequestSlot()
{
    static OpenOwsClaimRequestFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TInterfacesServices::OpenOwsClaimRequest(QWidget *owner, int &claimId, bool readOnly)
{
    // claimId is a reference in the slot's type too, so a handler is able to change the id.
    return qiro::RunSlot(OpenOwsClaimRequestSlot(), "interfaces", false, owner, claimId, readOnly);
}

TInterfacesServices::OpenMercedesDimsWindowFn &TInterfacesServices::OpenMercedesDimsWindowSlot()
{
    static OpenMercedesDimsWindowFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TInterfacesServices::OpenMercedesDimsWindow(QWidget *owner, int workOrderId)
{
    // The handler returns void, so NoAnswer stands where the other services give their neutral
    // value.
    qiro::RunSlot(OpenMercedesDimsWindowSlot(), "interfaces", qiro::NoAnswer, owner, workOrderId);
}

TInterfacesServices::OpenMercedesCallbackWindowFn &TInterfacesServices::OpenMercedesCallbackWindowSlot()
{
    static OpenMercedesCallbackWindowFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TInterfacesServices::OpenMercedesCallbackWindow(QWidget *owner, int workOrderId)
{
    qiro::RunSlot(OpenMercedesCallbackWindowSlot(), "interfaces", qiro::NoAnswer, owner, workOrderId);
}

TInterfacesServices::ShowNcarClaimsFn &TInterfacesServices::ShowNcarClaimsSlot()
{
    static ShowNcarClaimsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TInterfacesServices::ShowNcarClaims(TNcarClaimsRequest &request)
{
    return qiro::RunSlot(ShowNcarClaimsSlot(), "interfaces", false, request);
}
