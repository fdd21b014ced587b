/*
 * Lets callers open vehicle-sales windows, choosers and checks without linking to the code that
 * implements them. A service is typically a static function paired with an accessor to a slot, a
 * callable filled in elsewhere, to which the function hands its arguments. RunSlot serves requests
 * where the user is told that nothing is there, AskSlot those that must stay quiet; both take the
 * answer to give for an empty slot. Some services test the slot themselves because they have a
 * substitute, such as a registered section kind, a typed amount or a server query. Slots and
 * registered kinds are shared by the whole process.
 */
#include "vehiclesales/common/vhcsalesservices.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "documents/dot/ucardot.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "vehicles/intake/ncarcolor.h"
#include "vehicles/sales/vhcsql_p.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QHash>
#include <QLabel>

#include <iterator>

namespace {

// The slots whose empty state has an answer of its own rather than "not available".
const bool vhcSlotFallbacksNoted =
    qiro::NoteServiceFallback("CreateVhcDealSectionSlot",
                              "the deal sections' kinds registered by their areas make the frames") &&
    qiro::NoteServiceFallback("LoadVhcDealSectionSlot", "the registered kinds of the deal sections load their frames") &&
    qiro::NoteServiceFallback("GetShipmentOrderNoSlot", "the server's GET_TREQ_SHIPMENT_ORDER_NO gives the number");

} // namespace

// The slot is a local static returned by reference, as in the other accessors. It is built on the
// first call, so code that fills it during static initialisation does not depend on the order in
// which source files are initialised. Assigning through the reference replaces the previous
// callable for every later caller.
TVehicleSalesServices::ShowNcarDealCardFn &TVehicleSalesServices::ShowNcarDealCardSlot()
{
    static ShowNcarDealCardFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TVehicleSalesServices::ShowNcarDealCard(const TNcarDealCardRequest &request)
{
    // The text names the area for the notice shown when the slot is empty. NoAnswer stands where a
    // service with a result would give its fallback value.
    qiro::RunSlot(ShowNcarDealCardSlot(), "vehiclesales", qiro::NoAnswer, request);
}

TVehicleSalesServices::OpenNcarDealCardFn &TVehicleSalesServices::OpenNcarDealCardSlot()
{
    static OpenNcarDealCardFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Takes the same request type as ShowNcarDealCard but has its own slot, so filling one of the two
// does not make the other work.
void TVehicleSalesServices::OpenNcarDealCard(const TNcarDealCardRequest &request)
{
    qiro::RunSlot(OpenNcarDealCardSlot(), "vehiclesales", qiro::NoAnswer, request);
}

TVehicleSalesServices::ShowVhcAnalyticsFn &TVehicleSalesServices::ShowVhcAnalyticsSlot()
{
    static ShowVhcAnalyticsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The list of vehicles and the caption go to the slot unchanged; an empty list is not filtered out
// here, so the filler has to deal with it.
void TVehicleSalesServices::ShowVhcAnalytics(QWidget *owner, int vehicleType, const QStringList &vehicles, const QString &caption)
{
    qiro::RunSlot(ShowVhcAnalyticsSlot(), "vehiclesales", qiro::NoAnswer, owner, vehicleType, vehicles, caption);
}

TVehicleSalesServices::ChooseMarketingActionFn &TVehicleSalesServices::ChooseMarketingActionSlot()
{
    static ChooseMarketingActionFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The fallback is the action already in the request, so a caller that stores the result keeps its
// value: with actionId 7 and an empty slot the answer is 7, not 0.
int TVehicleSalesServices::ChooseMarketingAction(TMarketingActionChoice &request)
{
    return qiro::RunSlot(ChooseMarketingActionSlot(), "vehiclesales", request.actionId, request);
}

TVehicleSalesServices::OpenUsedVehicleCardFn &TVehicleSalesServices::OpenUsedVehicleCardSlot()
{
    static OpenUsedVehicleCardFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TVehicleSalesServices::OpenUsedVehicleCard(QWidget *owner, const QString &ownOrderNumber)
{
    qiro::RunSlot(OpenUsedVehicleCardSlot(), "vehiclesales", qiro::NoAnswer, owner, ownOrderNumber);
}

TVehicleSalesServices::ShowVehicleReceiptVoucherFn &TVehicleSalesServices::ShowVehicleReceiptVoucherSlot()
{
    static ShowVehicleReceiptVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// An empty slot answers false, so the caller cannot tell from the result alone whether the voucher
// was declined or the service was absent.
bool TVehicleSalesServices::ShowVehicleReceiptVoucher(QWidget *owner, const QString &ownOrderNumber, double defaultNetValue)
{
    return qiro::RunSlot(ShowVehicleReceiptVoucherSlot(), "vehiclesales", false, owner, ownOrderNumber, defaultNetValue);
}

TVehicleSalesServices::ShowVehicleIssueVoucherFn &TVehicleSalesServices::ShowVehicleIssueVoucherSlot()
{
    static ShowVehicleIssueVoucherFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Has a slot apart from the receipt voucher's, so one direction can be available without the
// other. The fixed-asset flag is only passed on.
bool TVehicleSalesServices::ShowVehicleIssueVoucher(QWidget *owner, const QString &ownOrderNumber, bool fixedAsset)
{
    return qiro::RunSlot(ShowVehicleIssueVoucherSlot(), "vehiclesales", false, owner, ownOrderNumber, fixedAsset);
}

TVehicleSalesServices::CheckOpenWorkformsFn &TVehicleSalesServices::CheckOpenWorkformsSlot()
{
    static CheckOpenWorkformsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The fallback is true, unlike the voucher services above, so a missing check is not reported to
// the caller as a failed one. The user still gets the notice, because this goes through RunSlot.
bool TVehicleSalesServices::CheckOpenWorkforms(const TOpenWorkformsCheck &request)
{
    return qiro::RunSlot(CheckOpenWorkformsSlot(), "vehiclesales", true, request);
}

TVehicleSalesServices::EditConsignmentCostsFn &TVehicleSalesServices::EditConsignmentCostsSlot()
{
    static EditConsignmentCostsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The request is passed by reference, so the filler can write the edited amounts into it.
// EditConsignmentCostList depends on this to read them back.
bool TVehicleSalesServices::EditConsignmentCosts(TConsignmentCosts &request)
{
    return qiro::RunSlot(EditConsignmentCostsSlot(), "vehiclesales", false, request);
}

// Wraps EditConsignmentCosts for callers that hold the costs as a plain list. It returns true only
// when the dialog was accepted and some amount differs; otherwise the list is left as it was.
bool TVehicleSalesServices::EditConsignmentCostList(QWidget *owner, QList<double> &amounts)
{
    TConsignmentCosts costs;
    costs.owner = owner;
    // The order of these pointers defines what each list position means: index 0 is insurance,
    // index 1 official charges, index 8 potential repairs. Reordering them would silently assign
    // stored amounts to other costs.
    double *const fields[] = {&costs.insurance, &costs.officialCharges,       &costs.transport,
                              &costs.other,     &costs.auctionAdministration, &costs.exportRegistration,
                              &costs.parking,   &costs.registration,          &costs.potentialRepairs};
    constexpr int count = int(std::size(fields));
    // A short list is filled up with zeros: {100, 50} gives insurance 100, official charges 50 and
    // 0 for the remaining seven.
    for (int i = 0; i < count; ++i)
        *fields[i] = amounts.value(i, 0.0);
    if (!EditConsignmentCosts(costs))
        return false;
    // Exact comparison of doubles fits here, because an amount nobody touched is still the same
    // copied value. Missing positions compare as 0, so a short list whose other costs stay 0
    // counts as unchanged.
    bool changed = false;
    for (int i = 0; i < count; ++i)
        changed = changed || *fields[i] != amounts.value(i, 0.0);
    // Accepting without an edit gives false too, so the caller does not mark its record as
    // modified for nothing.
    if (!changed)
        return false;
    // The list is rebuilt in the order of the pointers and has nine entries from now on, even if
    // it came in with two.
    amounts.clear();
    for (double *field : fields)
        amounts << *field;
    return true;
}

TVehicleSalesServices::PickUcarOptionsFn &TVehicleSalesServices::PickUcarOptionsSlot()
{
    static PickUcarOptionsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The filler receives the caller's own equipment dataset and its view as pointers, so whatever it
// changes there is what the caller sees. Nothing is returned that would tell whether options were
// picked.
void TVehicleSalesServices::PickUcarOptions(QWidget *owner, const QString &basicDataId, TDataSet *equipment, QWidget *equipmentView)
{
    qiro::RunSlot(PickUcarOptionsSlot(), "vehiclesales", qiro::NoAnswer, owner, basicDataId, equipment, equipmentView);
}

TVehicleSalesServices::PrintFleetSheetFn &TVehicleSalesServices::PrintFleetSheetSlot()
{
    static PrintFleetSheetFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The dataset is passed by pointer and stays the caller's. A filler that moves through its rows
// moves the caller's cursor, unless it restores it.
void TVehicleSalesServices::PrintFleetSheet(TDataSet *rows)
{
    qiro::RunSlot(PrintFleetSheetSlot(), "vehiclesales", qiro::NoAnswer, rows);
}

TVehicleSalesServices::ShowOtherVehicleReportsForFn &TVehicleSalesServices::ShowOtherVehicleReportsForSlot()
{
    static ShowOtherVehicleReportsForFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// withDeal is not interpreted here. Like the fleet sheet, the reports work on the caller's own
// dataset, which must stay alive for the duration of the call.
void TVehicleSalesServices::ShowOtherVehicleReportsFor(TDataSet *rows, bool withDeal)
{
    qiro::RunSlot(ShowOtherVehicleReportsForSlot(), "vehiclesales", qiro::NoAnswer, rows, withDeal);
}

TVehicleSalesServices::ShowBulkOperationResultsFn &TVehicleSalesServices::ShowBulkOperationResultsSlot()
{
    static ShowBulkOperationResultsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The results travel as a QVariant, so caller and filler must agree on its content; the compiler
// cannot check it.
void TVehicleSalesServices::ShowBulkOperationResults(QWidget *owner, const QVariant &results, bool offerGroupAndCard)
{
    qiro::RunSlot(ShowBulkOperationResultsSlot(), "vehiclesales", qiro::NoAnswer, owner, results, offerGroupAndCard);
}

TVehicleSalesServices::ShowBadCarsListFn &TVehicleSalesServices::ShowBadCarsListSlot()
{
    static ShowBadCarsListFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// An empty slot answers 0, which a caller cannot tell apart from a filler that itself returns 0.
int TVehicleSalesServices::ShowBadCarsList(QWidget *owner)
{
    return qiro::RunSlot(ShowBadCarsListSlot(), "vehiclesales", 0, owner);
}

TVehicleSalesServices::OpenVhcNegotiationDetailsFn &TVehicleSalesServices::OpenVhcNegotiationDetailsSlot()
{
    static OpenVhcNegotiationDetailsFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The request is const, so the bool is the only thing that comes back; with an empty slot it is
// false.
bool TVehicleSalesServices::OpenVhcNegotiationDetails(const TVhcNegotiationOpen &request)
{
    return qiro::RunSlot(OpenVhcNegotiationDetailsSlot(), "vehiclesales", false, request);
}

// The registration and property tax slots share one function type, but each accessor has its own
// static. A handler for both taxes has to be assigned twice.
TVehicleSalesServices::CalcVhcTaxFn &TVehicleSalesServices::CalcRegTaxDialogSlot()
{
    static CalcVhcTaxFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

namespace {

// Until the calculation from the vehicle's data is offered, the amount is typed in the
// registration tax's own amount dialog; true on its Ok with the amount.
bool vssTypedTaxAmount(TVhcTaxCalc &request, const QString &caption)
{
    // A request without an owner takes the active window as parent, so the dialog still belongs to
    // the window the user is working in.
    Tget_regado_frm w(request.owner ? request.owner : QApplication::activeWindow());
    w.setWindowTitle(caption);
    // The decimals are set before the value because QDoubleSpinBox rounds a value to the decimals
    // in force when it is set. With 0 decimals, 1234.56 would already have become 1235.
    w.ceValue->setDecimals(2);
    w.ceValue->setValue(request.amount);
    // With the text selected, typing replaces the proposed amount instead of adding digits to it.
    w.ceValue->selectAll();
    // Cancelling returns before the request is written, so the caller's amount survives.
    if (w.exec() != QDialog::Accepted)
        return false;
    request.amount = w.ceValue->value();
    return true;
}

} // namespace

// Tests the slot directly instead of using RunSlot, because an empty slot has a usable substitute
// and needs no notice: the user types the amount. In both cases the result is returned through the
// request.
bool TVehicleSalesServices::CalcRegTaxDialog(TVhcTaxCalc &request)
{
    if (!CalcRegTaxDialogSlot())
        return vssTypedTaxAmount(request, GetLangText(0, QStringLiteral("Regisztrációs adó számítás")));
    return CalcRegTaxDialogSlot()(request);
}

TVehicleSalesServices::CalcVhcTaxFn &TVehicleSalesServices::CalcPropertyTaxDialogSlot()
{
    static CalcVhcTaxFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Uses the same typed-amount substitute as the registration tax; only the caption tells the user
// which tax is meant.
bool TVehicleSalesServices::CalcPropertyTaxDialog(TVhcTaxCalc &request)
{
    if (!CalcPropertyTaxDialogSlot())
        return vssTypedTaxAmount(request, GetLangText(0, QStringLiteral("Vagyonszerzési illeték számítás")));
    return CalcPropertyTaxDialogSlot()(request);
}

TVehicleSalesServices::CheckOpenWorkOrdersFn &TVehicleSalesServices::CheckOpenWorkOrdersSlot()
{
    static CheckOpenWorkOrdersFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Goes through AskSlot, so an absent check passes with true and without a notice.
// CheckOpenWorkforms also falls back to true but does inform the user.
bool TVehicleSalesServices::CheckOpenWorkOrders(QWidget *owner, int kind, int type, const QString &ownOrderNumber,
                                                const QString &basicDataId)
{
    return qiro::AskSlot(CheckOpenWorkOrdersSlot(), true, owner, kind, type, ownOrderNumber, basicDataId);
}

TVehicleSalesServices::ShowVhcCancellationFn &TVehicleSalesServices::ShowVhcCancellationSlot()
{
    static ShowVhcCancellationFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The request is not const, so details entered by the user can come back in it. They should be
// read only after a true answer, as an empty slot leaves the request untouched and gives false.
bool TVehicleSalesServices::ShowVhcCancellation(TVhcCancellation &request)
{
    return qiro::RunSlot(ShowVhcCancellationSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::ChooseContractPrintFn &TVehicleSalesServices::ChooseContractPrintSlot()
{
    static ChooseContractPrintFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The choice comes back in the request and the bool says whether there is one. With an empty slot
// the request keeps the values the caller put in.
bool TVehicleSalesServices::ChooseContractPrint(TContractPrintChoice &request)
{
    return qiro::RunSlot(ChooseContractPrintSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::ShowVhcDepositFn &TVehicleSalesServices::ShowVhcDepositSlot()
{
    static ShowVhcDepositFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Passes a modifiable request, whereas ShowVhcDepositInvoices below takes a const one and returns
// nothing.
bool TVehicleSalesServices::ShowVhcDeposit(TVhcDeposit &request)
{
    return qiro::RunSlot(ShowVhcDepositSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::ShowVhcDepositInvoicesFn &TVehicleSalesServices::ShowVhcDepositInvoicesSlot()
{
    static ShowVhcDepositInvoicesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TVehicleSalesServices::ShowVhcDepositInvoices(const TVhcDepositInvoices &request)
{
    qiro::RunSlot(ShowVhcDepositInvoicesSlot(), "vehiclesales", qiro::NoAnswer, request);
}

TVehicleSalesServices::ChooseFinancingMissingDocFn &TVehicleSalesServices::ChooseFinancingMissingDocSlot()
{
    static ChooseFinancingMissingDocFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// currentId is passed twice: first as the answer for an empty slot, then as an argument for the
// filler. With currentId 12 and no filler the caller gets 12 back and its selection stays.
int TVehicleSalesServices::ChooseFinancingMissingDoc(QWidget *owner, int currentId, bool chooseMode)
{
    return qiro::RunSlot(ChooseFinancingMissingDocSlot(), "vehiclesales", currentId, owner, currentId, chooseMode);
}

TVehicleSalesServices::OpenNcarBidDetailFn &TVehicleSalesServices::OpenNcarBidDetailSlot()
{
    static OpenNcarBidDetailFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The bid detail is exchanged through the request; ShowNcarBidById needs only the id and gives no
// result.
bool TVehicleSalesServices::OpenNcarBidDetail(TNcarBidDetail &request)
{
    return qiro::RunSlot(OpenNcarBidDetailSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::ShowNcarBidByIdFn &TVehicleSalesServices::ShowNcarBidByIdSlot()
{
    static ShowNcarBidByIdFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TVehicleSalesServices::ShowNcarBidById(QWidget *owner, const QString &bidId)
{
    qiro::RunSlot(ShowNcarBidByIdSlot(), "vehiclesales", qiro::NoAnswer, owner, bidId);
}

TVehicleSalesServices::ChooseVhcDiscountModelFn &TVehicleSalesServices::ChooseVhcDiscountModelSlot()
{
    static ChooseVhcDiscountModelFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Here an empty slot answers 0 and not currentId, unlike ChooseFinancingMissingDoc. With currentId
// 12 the result is 0, so a caller should store only a positive answer.
int TVehicleSalesServices::ChooseVhcDiscountModel(QWidget *owner, int currentId)
{
    return qiro::RunSlot(ChooseVhcDiscountModelSlot(), "vehiclesales", 0, owner, currentId);
}

// --- The negotiation log's choosers ---

TVehicleSalesServices::ChooseVhcReasonFn &TVehicleSalesServices::ChooseVhcDelayReasonSlot()
{
    static ChooseVhcReasonFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// name goes in by reference and carries the chosen text back beside the id. With an empty slot the
// answer is 0 and name keeps its text.
int TVehicleSalesServices::ChooseVhcDelayReason(QWidget *owner, int currentId, QString &name)
{
    return qiro::RunSlot(ChooseVhcDelayReasonSlot(), "vehiclesales", 0, owner, currentId, name);
}

TVehicleSalesServices::ChooseVhcCancellationReasonFn &TVehicleSalesServices::ChooseVhcCancellationReasonSlot()
{
    static ChooseVhcCancellationReasonFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Has the pattern of the delay reasons plus a flag for the manufacturer's reasons, which is why it
// needs its own function type.
int TVehicleSalesServices::ChooseVhcCancellationReason(QWidget *owner, int currentId, QString &name,
                                                       bool manufacturerReasons)
{
    return qiro::RunSlot(ChooseVhcCancellationReasonSlot(), "vehiclesales", 0, owner, currentId, name,
                         manufacturerReasons);
}

// Runs the chooser for a combo edit and writes the outcome back into it. The edit must not be
// null, as it is read before anything else.
bool TVehicleSalesServices::ChooseVhcCancellationReasonInto(QWidget *owner, TZCustomComboEdit *reason)
{
    // The chooser works on a copy of the text, so a filler that alters name and then gives no id
    // leaves the edit unchanged.
    QString name = reason->text();
    // A custom value that holds no number converts to 0, so the chooser starts without a current
    // reason. The manufacturer's reasons are not requested here.
    const int id = ChooseVhcCancellationReason(owner, reason->CustomValue().toInt(), name, false);
    // Zero covers an empty slot as well, so an edit that already holds a reason is not cleared.
    if (id <= 0)
        return false;
    // Text and id are written together, so the name on display and the stored id belong to the
    // same reason.
    reason->setText(name);
    reason->SetCustomValue(id);
    return true;
}

TVehicleSalesServices::ChooseVhcReasonFn &TVehicleSalesServices::ChooseVhcDeleteReasonSlot()
{
    static ChooseVhcReasonFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Shares its function type with the delay reasons but not its slot. The two lists can therefore
// come from different fillers.
int TVehicleSalesServices::ChooseVhcDeleteReason(QWidget *owner, int currentId, QString &name)
{
    return qiro::RunSlot(ChooseVhcDeleteReasonSlot(), "vehiclesales", 0, owner, currentId, name);
}

TVehicleSalesServices::ChooseActionSourceFn &TVehicleSalesServices::ChooseActionSourceSlot()
{
    static ChooseActionSourceFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// allowNew is passed on for the filler to apply; the answer is an id with the name beside it, or 0
// when the slot is empty.
int TVehicleSalesServices::ChooseActionSource(QWidget *owner, int currentId, QString &name, bool allowNew)
{
    return qiro::RunSlot(ChooseActionSourceSlot(), "vehiclesales", 0, owner, currentId, name, allowNew);
}

TVehicleSalesServices::CreateVhcTestDriveFrameFn &TVehicleSalesServices::CreateVhcTestDriveFrameSlot()
{
    static CreateVhcTestDriveFrameFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// A null result is a regular outcome, so the returned pointer has to be tested before it is put
// into a layout.
QWidget *TVehicleSalesServices::CreateVhcTestDriveFrame(const TVhcTestDriveFrameRequest &request)
{
    // Asked while a window is built: no message, the caller shows the gap in its panel.
    return qiro::AskSlot(CreateVhcTestDriveFrameSlot(), nullptr, request);
}

TVehicleSalesServices::LoadVhcTestDrivesFn &TVehicleSalesServices::LoadVhcTestDrivesSlot()
{
    static LoadVhcTestDrivesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Belongs with CreateVhcTestDriveFrame and expects the frame made there. It is quiet as well, so
// loading without a filler simply does nothing.
void TVehicleSalesServices::LoadVhcTestDrives(QWidget *frame, const TVhcTestDriveLoad &load)
{
    qiro::AskSlot(LoadVhcTestDrivesSlot(), qiro::NoAnswer, frame, load);
}

// When this slot is filled it takes precedence over every registered section kind.
TVehicleSalesServices::CreateVhcDealSectionFn &TVehicleSalesServices::CreateVhcDealSectionSlot()
{
    static CreateVhcDealSectionFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

namespace {

// Either callable may be empty, but an entry with both empty is never stored, since registration
// removes the kind instead.
struct TVhcDealSectionKindEntry
{
    TVhcDealSectionCreateFn create;
    TVhcDealSectionLoadFn load;
};

// Filled at start-up, before threads run, and read by the cards on the main thread.
QHash<int, TVhcDealSectionKindEntry> &vhcDealSectionKinds()
{
    // Built on first use, so areas can register their kinds from static initialisers in any order.
    static QHash<int, TVhcDealSectionKindEntry> kinds;
    return kinds;
}

} // namespace

// A registration replaces the whole entry for its kind and is not merged with the old one.
// Registering a loader alone for a kind that had both drops its creator, so both must be given
// together if both are wanted.
void RegisterVhcDealSectionKind(TVhcDealSectionKind kind, TVhcDealSectionCreateFn create,
                                TVhcDealSectionLoadFn load)
{
    // Two empty callables are the way to unregister a kind; removing one that was never registered
    // has no effect.
    if (!create && !load)
        vhcDealSectionKinds().remove(int(kind));
    else
        vhcDealSectionKinds().insert(int(kind), {std::move(create), std::move(load)});
}

// Asks the slot first, then the creator registered for the requested kind, and otherwise returns
// null.
QWidget *TVehicleSalesServices::CreateVhcDealSection(const TVhcDealSectionRequest &request)
{
    if (CreateVhcDealSectionSlot())
        return CreateVhcDealSectionSlot()(request);
    // Asked while the card is built: no message, the card shows the gap in its tab.
    const auto entry = vhcDealSectionKinds().constFind(int(request.kind));
    // The kind can be unknown or have only a loader, so both are tested before the call. constFind
    // adds no entry for an unknown kind, which operator[] would do.
    return entry != vhcDealSectionKinds().constEnd() && entry->create ? entry->create(request) : nullptr;
}

TVehicleSalesServices::LoadVhcDealSectionFn &TVehicleSalesServices::LoadVhcDealSectionSlot()
{
    static LoadVhcDealSectionFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Looks in the same order as CreateVhcDealSection, so a frame is loaded by the source that made
// it, provided that source supplied both callables. Filling only one of the two slots would mix
// the sources.
void TVehicleSalesServices::LoadVhcDealSection(QWidget *frame, TVhcDealSectionKind kind,
                                               const TVhcDealSectionLoad &load)
{
    if (LoadVhcDealSectionSlot()) {
        LoadVhcDealSectionSlot()(frame, kind, load);
        // Ends here so that a registered loader does not load the same frame a second time.
        return;
    }
    const auto entry = vhcDealSectionKinds().constFind(int(kind));
    // A kind without a loader is passed over silently; its frame stays as it was created.
    if (entry != vhcDealSectionKinds().constEnd() && entry->load)
        entry->load(frame, load);
}

TVehicleSalesServices::CreateNcarVistaQueryFn &TVehicleSalesServices::CreateNcarVistaQuerySlot()
{
    static CreateNcarVistaQueryFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Quietly returns null for an empty slot. owner and parent are both plain widget pointers, so
// swapping them would compile unnoticed.
QWidget *TVehicleSalesServices::CreateNcarVistaQuery(QWidget *owner, QWidget *parent)
{
    return qiro::AskSlot(CreateNcarVistaQuerySlot(), nullptr, owner, parent);
}

TVehicleSalesServices::SearchNcarVistaQueryFn &TVehicleSalesServices::SearchNcarVistaQuerySlot()
{
    static SearchNcarVistaQueryFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Takes the widget that CreateNcarVistaQuery returned. The call is quiet, because the missing
// query has already shown itself as a null widget.
void TVehicleSalesServices::SearchNcarVistaQuery(QWidget *query, const TNcarVistaSearch &search)
{
    qiro::AskSlot(SearchNcarVistaQuerySlot(), qiro::NoAnswer, query, search);
}

TVehicleSalesServices::CreateVhcFinanceFrameFn &TVehicleSalesServices::CreateVhcFinanceFrameSlot()
{
    static CreateVhcFinanceFrameFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Unlike the other frame creators it does not give null for an empty slot: the caller gets a label
// it can place like the real frame. The label is a child of parent, which deletes it.
QWidget *TVehicleSalesServices::CreateVhcFinanceFrame(QWidget *parent, const QString &vehicleKind, bool stornoAllowed)
{
    if (CreateVhcFinanceFrameSlot())
        return CreateVhcFinanceFrameSlot()(parent, vehicleKind, stornoAllowed);
    // A frame stands on a page: it says what is missing instead of asking.
    auto *label = new QLabel(TModuleOpeners::NotAvailableText({QStringLiteral("finance")}), parent);
    // The object name distinguishes this label from a real finance frame when widgets are looked
    // up by name.
    label->setObjectName(QStringLiteral("VhcFinanceFrameNotAvailable"));
    // The notice may be longer than the page is wide, so it wraps instead of forcing the page
    // wider.
    label->setWordWrap(true);
    return label;
}

TVehicleSalesServices::RefreshVhcFinanceFrameFn &TVehicleSalesServices::RefreshVhcFinanceFrameSlot()
{
    static RefreshVhcFinanceFrameFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// May be handed the substitute label from CreateVhcFinanceFrame. With this slot empty as well, the
// call does nothing and the label keeps its notice.
void TVehicleSalesServices::RefreshVhcFinanceFrame(QWidget *frame, const TVhcFinanceFrameData &data)
{
    qiro::AskSlot(RefreshVhcFinanceFrameSlot(), qiro::NoAnswer, frame, data);
}

TVehicleSalesServices::ShowUcarHistoryFn &TVehicleSalesServices::ShowUcarHistorySlot()
{
    static ShowUcarHistoryFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Both the basic data id and the own order number are passed as plain strings, so their order
// matters and is not checked.
void TVehicleSalesServices::ShowUcarHistory(QWidget *owner, const QString &basicDataId, const QString &ownOrderNumber)
{
    qiro::RunSlot(ShowUcarHistorySlot(), "vehiclesales", qiro::NoAnswer, owner, basicDataId, ownOrderNumber);
}

TVehicleSalesServices::ShowFordEsbolRegistrationFn &TVehicleSalesServices::ShowFordEsbolRegistrationSlot()
{
    static ShowFordEsbolRegistrationFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The notice for an empty slot names "interfaces" here, not vehicle sales. The report kind, both
// keys and the flag are passed on without being checked.
void TVehicleSalesServices::ShowFordEsbolRegistration(QWidget *owner, const QString &reportKind, const QString &firstKey,
                                                      const QString &secondKey, int flag)
{
    qiro::RunSlot(ShowFordEsbolRegistrationSlot(), "interfaces", qiro::NoAnswer, owner, reportKind, firstKey, secondKey,
                  flag);
}

TVehicleSalesServices::OpenUcarDepositInvoiceFn &TVehicleSalesServices::OpenUcarDepositInvoiceSlot()
{
    static OpenUcarDepositInvoiceFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Hands over the amount of the deposit, which the final invoice below does not take; that one
// carries a rounding flag instead.
void TVehicleSalesServices::OpenUcarDepositInvoice(QWidget *owner, const QString &ownOrderNumber, double amount)
{
    qiro::RunSlot(OpenUcarDepositInvoiceSlot(), "vehiclesales", qiro::NoAnswer, owner, ownOrderNumber, amount);
}

TVehicleSalesServices::OpenUcarFinalInvoiceFn &TVehicleSalesServices::OpenUcarFinalInvoiceSlot()
{
    static OpenUcarFinalInvoiceFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TVehicleSalesServices::OpenUcarFinalInvoice(QWidget *owner, const QString &ownOrderNumber, bool rounded)
{
    qiro::RunSlot(OpenUcarFinalInvoiceSlot(), "vehiclesales", qiro::NoAnswer, owner, ownOrderNumber, rounded);
}

// --- Deal search choosers ---

TVehicleSalesServices::ChooseNcarVehicleGroupFn &TVehicleSalesServices::ChooseNcarVehicleGroupSlot()
{
    static ChooseNcarVehicleGroupFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Gives the id as result and the name through the reference. Zero from an empty slot leaves name
// as it was, so the caller should update its field only for a positive id.
int TVehicleSalesServices::ChooseNcarVehicleGroup(QWidget *owner, int id, QString &name)
{
    return qiro::RunSlot(ChooseNcarVehicleGroupSlot(), "vehiclesales", 0, owner, id, name);
}

TVehicleSalesServices::ChooseNcarFinanceTypeFn &TVehicleSalesServices::ChooseNcarFinanceTypeSlot()
{
    static ChooseNcarFinanceTypeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Follows the same contract as the vehicle group chooser: 0 means nothing to take over, even when
// id held a valid value.
int TVehicleSalesServices::ChooseNcarFinanceType(QWidget *owner, int id, QString &name)
{
    return qiro::RunSlot(ChooseNcarFinanceTypeSlot(), "vehiclesales", 0, owner, id, name);
}

TVehicleSalesServices::ChooseNcarBmiModelCategoryFn &TVehicleSalesServices::ChooseNcarBmiModelCategorySlot()
{
    static ChooseNcarBmiModelCategoryFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Here too the incoming id is only the starting selection and is not returned as the fallback.
int TVehicleSalesServices::ChooseNcarBmiModelCategory(QWidget *owner, int id, QString &name)
{
    return qiro::RunSlot(ChooseNcarBmiModelCategorySlot(), "vehiclesales", 0, owner, id, name);
}

TVehicleSalesServices::ComposeNcarTypeSelectionFn &TVehicleSalesServices::ComposeNcarTypeSelectionSlot()
{
    static ComposeNcarTypeSelectionFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The composed selection comes back in the request. NewBidVehicleFromTypeCatalogue uses the same
// types through another slot.
bool TVehicleSalesServices::ComposeNcarTypeSelection(TNcarTypeSelection &request)
{
    return qiro::RunSlot(ComposeNcarTypeSelectionSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::OpenNcarOrderForDealFn &TVehicleSalesServices::OpenNcarOrderForDealSlot()
{
    static OpenNcarOrderForDealFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Three bools stand side by side: quotation, copy, then the price restriction switch. A swapped
// pair compiles without complaint, so check the order at each call.
bool TVehicleSalesServices::OpenNcarOrderForDeal(QWidget *owner, const QString &basicDataId, bool quotation, bool copy,
                                                 bool noPriceRestriction)
{
    return qiro::RunSlot(OpenNcarOrderForDealSlot(), "vehiclesales", false, owner, basicDataId, quotation, copy,
                         noPriceRestriction);
}

TVehicleSalesServices::ShowImporterCardDifferenceFn &TVehicleSalesServices::ShowImporterCardDifferenceSlot()
{
    static ShowImporterCardDifferenceFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// quiet picks the way of asking here and is also handed to the filler, which can then adapt its
// own behaviour. Both ways answer false for an empty slot.
bool TVehicleSalesServices::ShowImporterCardDifference(QWidget *owner, const QString &basicDataId, bool quiet)
{
    // Asked quietly on every deal entered: an absent interface has nothing to compare; asked
    // by the user it says it is not there.
    if (quiet)
        return qiro::AskSlot(ShowImporterCardDifferenceSlot(), false, owner, basicDataId, quiet);
    return qiro::RunSlot(ShowImporterCardDifferenceSlot(), "importer connection", false, owner, basicDataId, quiet);
}

TVehicleSalesServices::CountImporterDifferencesFn &TVehicleSalesServices::CountImporterDifferencesSlot()
{
    static CountImporterDifferencesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Quietly answers 0 without a filler, so a caller sees an absent interface exactly as it sees a
// user without differences.
int TVehicleSalesServices::CountImporterDifferences(int userId)
{
    return qiro::AskSlot(CountImporterDifferencesSlot(), 0, userId);
}

TVehicleSalesServices::ShowImporterDifferencesFn &TVehicleSalesServices::ShowImporterDifferencesSlot()
{
    static ShowImporterDifferencesFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Opening the list is an explicit request, so an empty slot is reported here, while the count
// above stays silent.
void TVehicleSalesServices::ShowImporterDifferences(QWidget *owner, int userId, bool hideShowButton)
{
    qiro::RunSlot(ShowImporterDifferencesSlot(), "interfaces", qiro::NoAnswer, owner, userId, hideShowButton);
}

// The colour, carpet and extras choosers share this function type. Each has its own slot, so a
// filler written for several of them must be assigned to each one.
TVehicleSalesServices::ChooseNcarOrderOptionFn &TVehicleSalesServices::ChooseOrderColorSlot()
{
    static ChooseNcarOrderOptionFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TVehicleSalesServices::ChooseOrderColor(TNcarOrderOptionChoice &request)
{
    return qiro::RunSlot(ChooseOrderColorSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::ChooseNcarOrderOptionFn &TVehicleSalesServices::ChooseOrderColorByTypeSlot()
{
    static ChooseNcarOrderOptionFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The by-type variants differ from the plain ones only in the slot they use; what "by type"
// changes is up to the filler.
bool TVehicleSalesServices::ChooseOrderColorByType(TNcarOrderOptionChoice &request)
{
    return qiro::RunSlot(ChooseOrderColorByTypeSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::ChooseNcarOrderOptionFn &TVehicleSalesServices::ChooseOrderCarpetSlot()
{
    static ChooseNcarOrderOptionFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// As with the colours, the chosen carpet is returned in the request, which stays untouched while
// the slot is empty.
bool TVehicleSalesServices::ChooseOrderCarpet(TNcarOrderOptionChoice &request)
{
    return qiro::RunSlot(ChooseOrderCarpetSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::ChooseNcarOrderOptionFn &TVehicleSalesServices::ChooseOrderCarpetByTypeSlot()
{
    static ChooseNcarOrderOptionFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TVehicleSalesServices::ChooseOrderCarpetByType(TNcarOrderOptionChoice &request)
{
    return qiro::RunSlot(ChooseOrderCarpetByTypeSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::ChooseNcarOrderOptionFn &TVehicleSalesServices::ChooseOrderExtrasSlot()
{
    static ChooseNcarOrderOptionFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// There is one slot for the extras and no by-type counterpart, unlike for colours and carpets.
bool TVehicleSalesServices::ChooseOrderExtras(TNcarOrderOptionChoice &request)
{
    return qiro::RunSlot(ChooseOrderExtrasSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::EditNcarAccessoryFn &TVehicleSalesServices::EditNcarAccessorySlot()
{
    static EditNcarAccessoryFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The accessory is edited in place in the request, so a caller that may need the old values must
// copy them before the call.
bool TVehicleSalesServices::EditNcarAccessory(TNcarAccessoryEdit &request)
{
    return qiro::RunSlot(EditNcarAccessorySlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::EditVhcDiscountFn &TVehicleSalesServices::EditVhcDiscountItemSlot()
{
    static EditVhcDiscountFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Item and value editing exchange the same request type through separate slots, so assigning a
// handler to the wrong one is not caught by the compiler.
bool TVehicleSalesServices::EditVhcDiscountItem(TVhcDiscountItemEdit &request)
{
    return qiro::RunSlot(EditVhcDiscountItemSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::EditVhcDiscountFn &TVehicleSalesServices::EditVhcDiscountValueSlot()
{
    static EditVhcDiscountFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TVehicleSalesServices::EditVhcDiscountValue(TVhcDiscountItemEdit &request)
{
    return qiro::RunSlot(EditVhcDiscountValueSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::OpenVhcAccessoryInvoiceFn &TVehicleSalesServices::OpenVhcAccessoryInvoiceSlot()
{
    static OpenVhcAccessoryInvoiceFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The rounding flag is handed on as it is; no result comes back, so the caller has to reread its
// data to learn whether an invoice was made.
void TVehicleSalesServices::OpenVhcAccessoryInvoice(QWidget *owner, const QString &ownOrderNumber, bool rounding)
{
    qiro::RunSlot(OpenVhcAccessoryInvoiceSlot(), "vehiclesales", qiro::NoAnswer, owner, ownOrderNumber, rounding);
}

TVehicleSalesServices::GenerateNcarTemplateDocumentFn &TVehicleSalesServices::GenerateNcarTemplateDocumentSlot()
{
    static GenerateNcarTemplateDocumentFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The result has more than two states: the substitute gives 1 for a generated document and 0 for a
// failed one, and -1 means that no generator was there. Treating the result as a bool would take
// -1 for success.
int TVehicleSalesServices::GenerateNcarTemplateDocument(const TNcarTemplateDocument &request)
{
    // Only codes starting with "ucar_" have a substitute, and only while the slot is empty. The
    // comparison is case-sensitive: "ucar_a" is generated directly, "UCAR_A" falls through to -1.
    if (!GenerateNcarTemplateDocumentSlot() && request.templateCode.startsWith(QLatin1String("ucar_")))
        return GenerateDotDocument(request.basicDataId, QString(), request.templateCode, request.title, request.output,
                                   request.documentNumber)
                   ? 1
                   : 0;
    return qiro::RunSlot(GenerateNcarTemplateDocumentSlot(), "documents", -1, request);
}

TVehicleSalesServices::ReprintNcarDocumentFn &TVehicleSalesServices::ReprintNcarDocumentSlot()
{
    static ReprintNcarDocumentFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Has no substitute for an empty slot, unlike generating: used-vehicle documents also need a
// filler to be reopened.
bool TVehicleSalesServices::ReprintNcarDocument(int printHistId, const QString &templateGuid, int output,
                                                const QString &fileName)
{
    return qiro::RunSlot(ReprintNcarDocumentSlot(), "documents", false, printHistId, templateGuid, output, fileName);
}

TVehicleSalesServices::ShowVistaQueryFn &TVehicleSalesServices::ShowVistaQuerySlot()
{
    static ShowVistaQueryFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TVehicleSalesServices::ShowVistaQuery(const TVistaQuery &request)
{
    qiro::RunSlot(ShowVistaQuerySlot(), "interfaces", qiro::NoAnswer, request);
}

TVehicleSalesServices::ComposeNcarTypeSelectionFn &TVehicleSalesServices::NewBidVehicleFromTypeCatalogueSlot()
{
    static ComposeNcarTypeSelectionFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Uses the function type of ComposeNcarTypeSelection with a slot of its own, so the bid's way of
// creating a vehicle can be supplied separately.
bool TVehicleSalesServices::NewBidVehicleFromTypeCatalogue(TNcarTypeSelection &request)
{
    return qiro::RunSlot(NewBidVehicleFromTypeCatalogueSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::MercedesGoBuildMenuFn &TVehicleSalesServices::MercedesGoBuildMenuSlot()
{
    static MercedesGoBuildMenuFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TVehicleSalesServices::MercedesGoBuildMenu(QMenu *menu, const QVariant &document)
{
    // Asked on every row change: quietly no sessions while the importer connection is absent.
    qiro::AskSlot(MercedesGoBuildMenuSlot(), qiro::NoAnswer, menu, document);
}

TVehicleSalesServices::MercedesGoRunMenuFunctionFn &TVehicleSalesServices::MercedesGoRunMenuFunctionSlot()
{
    static MercedesGoRunMenuFunctionFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// A filled slot decides the answer. Otherwise the user gets a message worded for the platform
// instead of the general notice, and the result is false.
bool TVehicleSalesServices::MercedesGoRunMenuFunction(QAction *item, const QVariant &document)
{
    // The configurator is a Windows library of the importer; without a filler nothing stands in for it.
    if (MercedesGoRunMenuFunctionSlot())
        return MercedesGoRunMenuFunctionSlot()(item, document);
    AppMessageDlg(GetLangText(0, QStringLiteral("Ez a funkció ezen a platformon nem érhető el.")), mtInformation,
                  mbOK);
    return false;
}

TVehicleSalesServices::EditVhcClaimRecordFn &TVehicleSalesServices::EditVhcClaimRecordSlot()
{
    static EditVhcClaimRecordFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The claim record is edited in the request itself; false covers both a refusal by the filler and
// an empty slot.
bool TVehicleSalesServices::EditVhcClaimRecord(TVhcClaimRecordEdit &request)
{
    return qiro::RunSlot(EditVhcClaimRecordSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::ChooseVhcClaimTypeFn &TVehicleSalesServices::ChooseVhcClaimTypeSlot()
{
    static ChooseVhcClaimTypeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TVehicleSalesServices::ChooseVhcClaimType(TVhcClaimTypeChoice &request)
{
    return qiro::RunSlot(ChooseVhcClaimTypeSlot(), "vehiclesales", false, request);
}

TVehicleSalesServices::ChooseDealerPartnerUserFn &TVehicleSalesServices::ChooseDealerPartnerUserSlot()
{
    static ChooseDealerPartnerUserFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The notice names the importer connection as the missing area. customerId is passed between owner
// and name, and there is no current user id to fall back to, so an empty slot gives 0.
int TVehicleSalesServices::ChooseDealerPartnerUser(QWidget *owner, int customerId, QString &name)
{
    return qiro::RunSlot(ChooseDealerPartnerUserSlot(), "importer connection", 0, owner, customerId, name);
}

TVehicleSalesServices::ChooseStoringPositionFn &TVehicleSalesServices::ChooseStoringPositionSlot()
{
    static ChooseStoringPositionFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The position is exchanged as text, not as an id, so the bool is the only sign of a choice: an
// unchanged text alone does not show whether one was made.
bool TVehicleSalesServices::ChooseStoringPosition(QWidget *owner, QString &text)
{
    return qiro::RunSlot(ChooseStoringPositionSlot(), "vehicle sales: storage locators", false, owner, text);
}

TVehicleSalesServices::ShowVhcUpdateFromExcelFn &TVehicleSalesServices::ShowVhcUpdateFromExcelSlot()
{
    static ShowVhcUpdateFromExcelFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TVehicleSalesServices::ShowVhcUpdateFromExcel(QWidget *owner)
{
    qiro::RunSlot(ShowVhcUpdateFromExcelSlot(), "importer connection", qiro::NoAnswer, owner);
}

TVehicleSalesServices::ShowFinancingPaymentOrderFn &TVehicleSalesServices::ShowFinancingPaymentOrderSlot()
{
    static ShowFinancingPaymentOrderFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The area named in the notice is the bank export, since that is what the payment order needs, not
// the vehicle sales.
bool TVehicleSalesServices::ShowFinancingPaymentOrder(TVhcPaymentOrder &order)
{
    return qiro::RunSlot(ShowFinancingPaymentOrderSlot(), "bank statements: bank export", false, order);
}

TVehicleSalesServices::ChooseTransportShipmentOrdersFn &
TVehicleSalesServices::ChooseTransportShipmentOrdersSlot()
{
    static ChooseTransportShipmentOrdersFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The chosen orders come back in the request, which should be read only after a true answer.
bool TVehicleSalesServices::ChooseTransportShipmentOrders(TTransportShipmentOrderChoice &request)
{
    return qiro::RunSlot(ChooseTransportShipmentOrdersSlot(), "interfaces", false, request);
}

TVehicleSalesServices::CreateTransportShipmentOrderFn &TVehicleSalesServices::CreateTransportShipmentOrderSlot()
{
    static CreateTransportShipmentOrderFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Returns text rather than an id, so a missing filler shows as an empty string; the caller should
// test for that before using it.
QString TVehicleSalesServices::CreateTransportShipmentOrder(QWidget *owner, const QList<int> &requestIds)
{
    return qiro::RunSlot(CreateTransportShipmentOrderSlot(), "interfaces", QString(), owner, requestIds);
}

TVehicleSalesServices::ShowEdifactImportLogFn &TVehicleSalesServices::ShowEdifactImportLogSlot()
{
    static ShowEdifactImportLogFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// enabledKinds and tickedKinds are both plain ints and are passed on uninterpreted, so their order
// must be kept.
void TVehicleSalesServices::ShowEdifactImportLog(QWidget *owner, int enabledKinds, int tickedKinds)
{
    qiro::RunSlot(ShowEdifactImportLogSlot(), "exchange", qiro::NoAnswer, owner, enabledKinds, tickedKinds);
}

TVehicleSalesServices::ShowVehicleDealListFn &TVehicleSalesServices::ShowVehicleDealListSlot()
{
    static ShowVehicleDealListFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// The fleet area is named in the notice. kind and projectId are both strings, which makes their
// order easy to confuse.
void TVehicleSalesServices::ShowVehicleDealList(QWidget *owner, const QString &kind, const QString &projectId)
{
    qiro::RunSlot(ShowVehicleDealListSlot(), "fleet", qiro::NoAnswer, owner, kind, projectId);
}

TVehicleSalesServices::ShowUsedVehicleListForProjectFn &
TVehicleSalesServices::ShowUsedVehicleListForProjectSlot()
{
    static ShowUsedVehicleListForProjectFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// Needs only the project, as the slot itself stands for the used vehicles.
void TVehicleSalesServices::ShowUsedVehicleListForProject(QWidget *owner, const QString &projectId)
{
    qiro::RunSlot(ShowUsedVehicleListForProjectSlot(), "fleet", qiro::NoAnswer, owner, projectId);
}

TVehicleSalesServices::GetShipmentOrderNoFn &TVehicleSalesServices::GetShipmentOrderNoSlot()
{
    static GetShipmentOrderNoFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

// A filled slot takes precedence; otherwise the server function computes the number, so no notice
// is needed.
QString TVehicleSalesServices::GetShipmentOrderNo(int shipmentOrderId)
{
    if (GetShipmentOrderNoSlot())
        return GetShipmentOrderNoSlot()(shipmentOrderId);
    // DUAL gives exactly one row, and the id is bound as a parameter. The value is read under the
    // alias ORDER_NO, so alias and lookup must change together. A null from the server becomes an
    // empty string.
    return qiro::vhc::detail::VhcQueryRow(
               QStringLiteral("SELECT GET_TREQ_SHIPMENT_ORDER_NO(:pID) AS ORDER_NO FROM DUAL"),
               {{QStringLiteral("pID"), shipmentOrderId}})
        .value(QStringLiteral("ORDER_NO"))
        .toString();
}
