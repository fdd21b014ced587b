#pragma once
// The services the vehicle-sales windows take from each other and from later areas, and
// the ones they offer the earlier areas. The owning window fills its slot at start-up;
// until it does, a call says "This function is not available in this version." with the
// owning area named and answers the neutral value.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QAction;
class QMenu;
class QObject;
class QWidget;
class TDataSet;
class TZCustomComboEdit;

// The vehicle deal card on an own order number or a vehicle group.
struct TNcarDealCardRequest
{
    QWidget *owner = nullptr;
    QString ownOrderNumber;
    // "new", "used" or "new_and_used".
    QString kind = QStringLiteral("new");
    int page = 0;
    int dealState = 0;
    bool suppressAlerts = false, applySavedFilters = false;
    int vehicleGroupId = 0;
};

// The marketing actions in choose mode.
struct TMarketingActionChoice
{
    QWidget *owner = nullptr;
    int actionId = 0, categoryId = 0;
    QString categoryName;
    bool newAllowed = false, editAllowed = false;
    // In and out: the action's name; out: its discounts.
    QString description;
    double customerDiscountAmount = 0, customerDiscountRate = 0;
    double supplierDiscountAmount = 0, supplierDiscountRate = 0;
};

// Whether an operation on a vehicle may go on while it has open repair orders.
struct TOpenWorkformsCheck
{
    QWidget *owner = nullptr;
    // 1 new vehicle, other used; 1 invoice, 2 hand-over.
    int origin = 1, operation = 1;
    QString ownOrderNumber, vehicleGuid;
};

// The costs of a consignment vehicle, gross, in and out.
struct TConsignmentCosts
{
    QWidget *owner = nullptr;
    double insurance = 0, officialCharges = 0, transport = 0, other = 0, auctionAdministration = 0;
    double exportRegistration = 0, parking = 0, registration = 0, potentialRepairs = 0;
};

// The negotiation window.
struct TVhcNegotiationOpen
{
    QWidget *owner = nullptr;
    int vehicleKind = 0;
    // The caller's grid rows, positioned, or none.
    QObject *dataController = nullptr;
    bool readOnly = false;
    int id = 0;
    QString guid, serialNumber;
    int mode = 0; // 0 insert, 1 modify, 2 details
    int startSection = 0;
};

// The registration tax and the acquisition duty worked out from the vehicle's data; the
// amount goes in as the starting value and comes back on OK.
struct TVhcTaxCalc
{
    QWidget *owner = nullptr;
    double amount = 0;
    // 0 passenger car, 1 lorry, 2 motorcycle, anything else other.
    int vehicleKind = 0;
    QString fuelName, exhaustStandard, environmentRate, productDate;
    double cylinderCapacity = 0, powerKw = 0;
    int fuelId = 0;
};

// The cancellation dialog of a contract or a negotiation.
struct TVhcCancellation
{
    QWidget *owner = nullptr;
    // In and out.
    int reasonId = 0;
    QString reasonText;
    bool deleteAccessories = false, deletePrecontract = false, deleteCustomer = false;
    bool accessoriesEnabled = false, precontractEnabled = false, customerEnabled = false;
    bool contractMode = false;
};

// The contract template of a customer.
struct TContractPrintChoice
{
    QWidget *owner = nullptr;
    // In and out: the template; out: its kind.
    QString templateCode;
    int templateKind = 0;
    int customerId = 0;
};

// The deposit calculation.
struct TVhcDeposit
{
    QWidget *owner = nullptr;
    // In and out.
    double amount = 0;
    int currencyId = 0;
    double rate = 0;
    bool amountIsContracted = false;
    QDateTime date;
};

// The deposit invoices of a deal.
struct TVhcDepositInvoices
{
    QWidget *owner = nullptr;
    QString ownOrderNumber;
    int customerId = 0, financierId = 0, calculationCurrencyId = 0;
};

// The quotation detail window.
struct TNcarBidDetail
{
    QWidget *owner = nullptr;
    // In and out: the quotation shown.
    QString bidNumber;
    int mode = 0;
    QString dealKey;
    int customerId = 0, contactId = 0;
    QString orderIdText;
    bool newVehicle = true;
    QString newQuotationKey;
    // 1 realised into a new vehicle order, 2 on an existing vehicle order, 3 plain.
    int bidType = 0;
    // The deal or quotation it was made from, and the quotation's own vehicle order row.
    QString origBasicDataId, basicDataId;
    bool editMode = false, fromDealCard = false;
    // A draft never numbered is kept at close instead of being removed.
    bool keepDraft = false;
    // The quotation opened (empty for a new one).
    QString origBidId;
};

// A type selection of a new vehicle composed on the new-vehicle order form.
struct TNcarTypeSelection
{
    QWidget *owner = nullptr;
    int mode = 3;
    int brandId = 0;
    QString brand;
    // In: the presets; the ids 0 where only the text is known.
    int modelId = 0, typeId = 0, designId = 0, motorTypeId = 0;
    QString model, type, design, motorType;
    // Out: the composed configuration's basic data id, empty when none was composed.
    QString basicDataId;
};

// The vehicle test-drive list embedded in another window's panel, and what it is loaded
// for (a deal's orders, or a negotiation and its party).
struct TVhcTestDriveFrameRequest
{
    QWidget *owner = nullptr;
    QWidget *panel = nullptr;
    // Called when the list changed a test drive.
    std::function<void()> changed;
};
struct TVhcTestDriveLoad
{
    QString newVehicleOrder, usedVehicleOrder, ownOrderNumber;
    bool editable = false, editableDetails = false;
    int negotiationId = 0;
    QString negotiationSerial;
    int partyId = 0;
    QString partyName;
};

// The lists of a deal that later areas keep (complaints, transport requests and damages,
// locations, stock financing, trade-ins, an importer's communication with the financing
// company), embedded in a tab of the deal card.
enum class TVhcDealSectionKind
{
    Complaint,
    TransportRequest,
    TransportDamage,
    LocationHistory,
    StockFinancing,
    Compensation,
    FinCorpCommunication
};
struct TVhcDealSectionRequest
{
    TVhcDealSectionKind kind = TVhcDealSectionKind::Complaint;
    QWidget *owner = nullptr;
    QWidget *panel = nullptr;
    // Called when the list changed the deal.
    std::function<void()> changed;
};
// The deal a section shows, and whether its rows may be changed and added.
struct TVhcDealSectionLoad
{
    QString basicDataId, ownOrderNumber, motorSerial, vin;
    bool modifyAllowed = false, insertAllowed = false;
    // After the load, what the section offers to send on (the financing company's
    // exchange: 1 the order, after a contract; 2 the invoice, after the vehicle invoice).
    int offerSend = 0;
};
// How the area that keeps a kind of section makes its list on a deal-card tab and loads
// it with a deal. CreateVhcDealSection and LoadVhcDealSection dispatch on the kind, so
// each area registers its own kinds. Registering a kind again replaces it; empty
// functions take it out.
using TVhcDealSectionCreateFn = std::function<QWidget *(const TVhcDealSectionRequest &)>;
using TVhcDealSectionLoadFn = std::function<void(QWidget *, const TVhcDealSectionLoad &)>;
void RegisterVhcDealSectionKind(TVhcDealSectionKind kind, TVhcDealSectionCreateFn create,
                                TVhcDealSectionLoadFn load);

// The VISTA order query searched by one key of the deal: the ORBIT number, else the factory
// order number, else the VIN (only one is set).
struct TNcarVistaSearch
{
    QString orbitNumber, factoryOrderNumber, vin;
};

// The claim record dialog on a claim of a vehicle (mode 0 new, 1 change, 2 view), with the
// vehicle values a new claim is prefilled with.
struct TVhcClaimRecordEdit
{
    QWidget *owner = nullptr;
    int mode = 2;
    // In: the claim (0 for a new one); out: the claim written.
    int claimId = 0;
    int language = 1;
    bool chooser = false, standAlone = false;
    QString engineNumber, ownOrderNumber, basicDataId;
    int claimCostKind = 0, vehicleKind = 1;
    // A new claim's presets: its type and kind with their names, direction, net amount
    // and dates (the discount value dialog's supplier claim).
    int typeId = 0, kindId = 0, inOut = 0;
    QString typeName, kindName;
    double netPrice = 0;
    QDateTime recordDate, sendDate;
    // A new claim's description and partner (the deal card's commissions).
    QString description, partnerName;
    int partnerId = 0;
    // A new claim for several deals at once: the dialog writes nothing and on OK fills
    // `document` (a named-value document) with the claim as the claim-data interface takes it (claim_type_id,
    // claim_kind_id, claim_cost, in_out, description, netto_price, cus_id, currency_id,
    // recording_date, sendin_date, plan_performance_date, memo); the caller adds each
    // deal's key.
    bool documentOnly = false;
    QVariant document;
};

// The factory invoices a payment order pays (account_no, supplier_id, supplier_name,
// invoice_amount, pay_remain, variable_symbol, memo1, memo2 each), and the statement date
// of the order written.
struct TVhcPaymentOrder
{
    QWidget *owner = nullptr;
    QVariantList items;
    QDateTime statementDate;
};

// The claim type chooser of a vehicle kind, claim-or-cost kind and direction.
struct TVhcClaimTypeChoice
{
    QWidget *owner = nullptr;
    // In and out: the type and its name.
    int claimTypeId = 0;
    QString name;
    int vehicleKind = 1, claimCostKind = 0, direction = 0;
    // Out: the chosen type's default currency (0 none); claimCostKind and direction then
    // hold the type's own.
    int currencyId = 0;
};

// What the vehicle finance frame of a card shows.
struct TVhcFinanceFrameData
{
    QString ownSite, basicDataId, ownOrderNumber;
    double purchasePrice = 0;
    int customerId = 0, financierId = 0;
};

// An equipment chooser of a vehicle order (colour, upholstery or extras): the chosen
// options are written into the order as its option rows.
struct TNcarOrderOptionChoice
{
    QWidget *owner = nullptr;
    QString basicDataId;
    // The vehicle's basic type, 0 when it has none.
    int basicTypeId = 0;
    int sellTaxId = 0;
    // The option taken at its list gross price at once; without it the chooser asks the price.
    bool listPrice = true;
    // The name the chooser is positioned on.
    QString currentName;
};

// The accessory editor of a new vehicle's order: the row (0 for a new one) and the
// vehicle's statistical code, VAT, sell currency and rate.
struct TNcarAccessoryEdit
{
    QWidget *owner = nullptr;
    QString basicDataId;
    int accessoryId = 0, fcjId = 0, kshId = 0, sellTaxId = 0;
    QString fcjName, kshName, sellTaxName;
    double sellTaxValue = 0, sellPriceBr = 0, sellPriceNe = 0, sellPriceTax = 0;
    // The invoicing kind: "1" into the invoice total.
    QString accTypeId = QStringLiteral("1");
    bool noWkfJob = false;
    int vehicleKshId = 0, vehicleSellTaxId = 0, sellCurrencyId = 0;
    QString vehicleKshName, vehicleSellTaxName;
    double vehicleSellTaxValue = 0;
    // Null when the order has no fixed rate.
    QVariant sellCurrencyRate;
    QString ownOrderNumber;
    // The deal's model code; whether its final invoice exists; a closed work order's
    // accessory keeps all but its price and invoicing kind.
    QString modelCode;
    bool finalInvoice = false, priceAndKindOnly = false;
};

// One discount item of a deal or of a discount model: its definition (item dialog) or its
// value (value dialog). Mode 0 new, 1 modify, 2 view; flags "y" or empty; the fixed field
// "P", "N" or "B". For types 5 to 8 the values are the base modifier's.
struct TVhcDiscountItemEdit
{
    QWidget *owner = nullptr;
    int id = 0, mode = 0, modelId = 0, typeId = 0, position = 0, insertAfter = 0, actionId = 0, actionSourceId = 0;
    QString guid, description, memo, fixValue = QStringLiteral("P"), invItem, printPercents, printDiscBase, deleted;
    QString ncarBasicDataId, ucarBasicDataId, actionName;
    double percent = 0, valueNe = 0, valueBr = 0, baseNe = 0, baseBr = 0;
    // The deal's data the value dialog works with (tax percent, brand, model, VIN, margin...).
    QVariantMap deal;
    // The item's id after it was written.
    int writtenId = 0;
};

// A vehicle-deal document made from the office template of a code (output 0 word
// processor, 1 spreadsheet).
struct TNcarTemplateDocument
{
    QString basicDataId, templateCode, title;
    // The pre-contract's or contract's number for their templates, else empty.
    QString contractNumber;
    // The number the kept document is named by where it is not the contract's (a
    // quotation's); empty names it by the contract's number, else the deal's.
    QString documentNumber;
    int output = 0;
};

// The VISTA order query on the given search values.
struct TVistaQuery
{
    QWidget *owner = nullptr;
    QString vin, orbitNumber, dealerOrderNumber, factoryOrderNumber;
};

// The transport shipment orders as a chooser.
struct TTransportShipmentOrderChoice
{
    QWidget *owner = nullptr;
    // The shipment-order number the search starts with.
    QString shipmentOrderNumber;
    bool hideOk = false, mayCreate = false, multiSelect = false;
    // In and out: the chosen shipment orders.
    QList<int> ids;
};

class TVehicleSalesServices
{
public:
    // The vehicle deal card on a deal.
    using ShowNcarDealCardFn = std::function<void(const TNcarDealCardRequest &)>;
    static ShowNcarDealCardFn &ShowNcarDealCardSlot();
    static void ShowNcarDealCard(const TNcarDealCardRequest &request);

    // The vehicle deal card as a register, its search starting at the order number or the group.
    using OpenNcarDealCardFn = std::function<void(const TNcarDealCardRequest &)>;
    static OpenNcarDealCardFn &OpenNcarDealCardSlot();
    static void OpenNcarDealCard(const TNcarDealCardRequest &request);

    // The analytics of a list of vehicles, modal.
    using ShowVhcAnalyticsFn = std::function<void(QWidget *, int, const QStringList &, const QString &)>;
    static ShowVhcAnalyticsFn &ShowVhcAnalyticsSlot();
    static void ShowVhcAnalytics(QWidget *owner, int vehicleType, const QStringList &vehicles, const QString &caption);

    // The marketing actions in choose mode; the chosen action, else the given one.
    using ChooseMarketingActionFn = std::function<int(TMarketingActionChoice &)>;
    static ChooseMarketingActionFn &ChooseMarketingActionSlot();
    static int ChooseMarketingAction(TMarketingActionChoice &request);

    // The used-vehicle card of an own order number, modal.
    using OpenUsedVehicleCardFn = std::function<void(QWidget *, const QString &)>;
    static OpenUsedVehicleCardFn &OpenUsedVehicleCardSlot();
    static void OpenUsedVehicleCard(QWidget *owner, const QString &ownOrderNumber);

    // The receipt voucher of a vehicle; true when it was written.
    using ShowVehicleReceiptVoucherFn = std::function<bool(QWidget *, const QString &, double)>;
    static ShowVehicleReceiptVoucherFn &ShowVehicleReceiptVoucherSlot();
    static bool ShowVehicleReceiptVoucher(QWidget *owner, const QString &ownOrderNumber, double defaultNetValue);

    // The issue voucher of a vehicle; true when the movement was written.
    using ShowVehicleIssueVoucherFn = std::function<bool(QWidget *, const QString &, bool)>;
    static ShowVehicleIssueVoucherFn &ShowVehicleIssueVoucherSlot();
    static bool ShowVehicleIssueVoucher(QWidget *owner, const QString &ownOrderNumber, bool fixedAsset);

    // Lists the open repair orders of a vehicle; true when the operation may go on.
    using CheckOpenWorkformsFn = std::function<bool(const TOpenWorkformsCheck &)>;
    static CheckOpenWorkformsFn &CheckOpenWorkformsSlot();
    static bool CheckOpenWorkforms(const TOpenWorkformsCheck &request);

    // The costs of a consignment vehicle; true when confirmed with at least one amount changed.
    using EditConsignmentCostsFn = std::function<bool(TConsignmentCosts &)>;
    static EditConsignmentCostsFn &EditConsignmentCostsSlot();
    static bool EditConsignmentCosts(TConsignmentCosts &request);
    // The same on the nine amounts as a card holds them, in the order of TConsignmentCosts;
    // true, with the list rewritten, when at least one of them changed.
    static bool EditConsignmentCostList(QWidget *owner, QList<double> &amounts);

    // The equipment picker of a used vehicle; the caller's equipment rows are read again after each
    // change.
    using PickUcarOptionsFn = std::function<void(QWidget *, const QString &, TDataSet *, QWidget *)>;
    static PickUcarOptionsFn &PickUcarOptionsSlot();
    static void PickUcarOptions(QWidget *owner, const QString &basicDataId, TDataSet *equipment, QWidget *equipmentView);

    // Prints the fleet sheet of the rows.
    using PrintFleetSheetFn = std::function<void(TDataSet *)>;
    static PrintFleetSheetFn &PrintFleetSheetSlot();
    static void PrintFleetSheet(TDataSet *rows);

    // The other vehicle reports over the rows, modal.
    using ShowOtherVehicleReportsForFn = std::function<void(TDataSet *, bool)>;
    static ShowOtherVehicleReportsForFn &ShowOtherVehicleReportsForSlot();
    static void ShowOtherVehicleReportsFor(TDataSet *rows, bool withDeal);

    // The results of a bulk vehicle operation, one row per task, modal.
    using ShowBulkOperationResultsFn = std::function<void(QWidget *, const QVariant &, bool)>;
    static ShowBulkOperationResultsFn &ShowBulkOperationResultsSlot();
    static void ShowBulkOperationResults(QWidget *owner, const QVariant &results, bool offerGroupAndCard);

    // The list of inconsistent deals; its modal result.
    using ShowBadCarsListFn = std::function<int(QWidget *)>;
    static ShowBadCarsListFn &ShowBadCarsListSlot();
    static int ShowBadCarsList(QWidget *owner);

    // The negotiation window; true when a save succeeded in it.
    using OpenVhcNegotiationDetailsFn = std::function<bool(const TVhcNegotiationOpen &)>;
    static OpenVhcNegotiationDetailsFn &OpenVhcNegotiationDetailsSlot();
    static bool OpenVhcNegotiationDetails(const TVhcNegotiationOpen &request);

    // The registration-tax and acquisition-duty calculations; true on OK with the amount.
    using CalcVhcTaxFn = std::function<bool(TVhcTaxCalc &)>;
    static CalcVhcTaxFn &CalcRegTaxDialogSlot();
    static bool CalcRegTaxDialog(TVhcTaxCalc &request);
    static CalcVhcTaxFn &CalcPropertyTaxDialogSlot();
    static bool CalcPropertyTaxDialog(TVhcTaxCalc &request);

    // The open work orders of a deal before a step (kind 1 new vehicle, type 2 hand-over);
    // true when the step may go on. Until the work-order window lands every step goes on.
    using CheckOpenWorkOrdersFn = std::function<bool(QWidget *, int, int, const QString &, const QString &)>;
    static CheckOpenWorkOrdersFn &CheckOpenWorkOrdersSlot();
    static bool CheckOpenWorkOrders(QWidget *owner, int kind, int type, const QString &ownOrderNumber,
                                    const QString &basicDataId);

    // The cancellation dialog; true when closed with OK and a reason chosen.
    using ShowVhcCancellationFn = std::function<bool(TVhcCancellation &)>;
    static ShowVhcCancellationFn &ShowVhcCancellationSlot();
    static bool ShowVhcCancellation(TVhcCancellation &request);

    // The contract template of the customer; false when cancelled.
    using ChooseContractPrintFn = std::function<bool(TContractPrintChoice &)>;
    static ChooseContractPrintFn &ChooseContractPrintSlot();
    static bool ChooseContractPrint(TContractPrintChoice &request);

    // The deposit calculation; true on OK with the amount, currency and rate.
    using ShowVhcDepositFn = std::function<bool(TVhcDeposit &)>;
    static ShowVhcDepositFn &ShowVhcDepositSlot();
    static bool ShowVhcDeposit(TVhcDeposit &request);

    // The deposit invoices of a deal.
    using ShowVhcDepositInvoicesFn = std::function<void(const TVhcDepositInvoices &)>;
    static ShowVhcDepositInvoicesFn &ShowVhcDepositInvoicesSlot();
    static void ShowVhcDepositInvoices(const TVhcDepositInvoices &request);

    // The register of the missing financing document kinds; in choose mode the chosen kind, else
    // the current one.
    using ChooseFinancingMissingDocFn = std::function<int(QWidget *, int, bool)>;
    static ChooseFinancingMissingDocFn &ChooseFinancingMissingDocSlot();
    static int ChooseFinancingMissingDoc(QWidget *owner, int currentId, bool chooseMode);

    // The quotation detail window; the quotation shown when it closed in request.bidNumber.
    using OpenNcarBidDetailFn = std::function<bool(TNcarBidDetail &)>;
    static OpenNcarBidDetailFn &OpenNcarBidDetailSlot();
    static bool OpenNcarBidDetail(TNcarBidDetail &request);

    // The quotation of an id, read-only.
    using ShowNcarBidByIdFn = std::function<void(QWidget *, const QString &)>;
    static ShowNcarBidByIdFn &ShowNcarBidByIdSlot();
    static void ShowNcarBidById(QWidget *owner, const QString &bidId);

    // The discount models in choose mode: the chosen model, 0 when none.
    using ChooseVhcDiscountModelFn = std::function<int(QWidget *, int)>;
    static ChooseVhcDiscountModelFn &ChooseVhcDiscountModelSlot();
    static int ChooseVhcDiscountModel(QWidget *owner, int currentId);

    // --- The negotiation log's choosers ---
    // A reason of postponing, withdrawing (the manufacturer's losing reasons when asked) or
    // deleting a negotiation: the chosen id, its name in name; 0 when none was chosen.
    using ChooseVhcReasonFn = std::function<int(QWidget *, int, QString &)>;
    static ChooseVhcReasonFn &ChooseVhcDelayReasonSlot();
    static int ChooseVhcDelayReason(QWidget *owner, int currentId, QString &name);
    using ChooseVhcCancellationReasonFn = std::function<int(QWidget *, int, QString &, bool)>;
    static ChooseVhcCancellationReasonFn &ChooseVhcCancellationReasonSlot();
    static int ChooseVhcCancellationReason(QWidget *owner, int currentId, QString &name, bool manufacturerReasons);
    // The withdrawal reason of a reason field chosen from its register: a chosen one takes
    // the field's text and key; whether one was chosen.
    static bool ChooseVhcCancellationReasonInto(QWidget *owner, TZCustomComboEdit *reason);
    static ChooseVhcReasonFn &ChooseVhcDeleteReasonSlot();
    static int ChooseVhcDeleteReason(QWidget *owner, int currentId, QString &name);
    // A marketing action source: the chosen id, its name in name; 0 when none was chosen.
    // allowNew: whether the chooser may add a source (a window that only changes them: no).
    using ChooseActionSourceFn = std::function<int(QWidget *, int, QString &, bool allowNew)>;
    static ChooseActionSourceFn &ChooseActionSourceSlot();
    static int ChooseActionSource(QWidget *owner, int currentId, QString &name, bool allowNew = true);

    // The test-drive list frame, made in the request's panel; null while no window offers
    // it (the caller says so in its panel). Loading is asked of the frame it made.
    using CreateVhcTestDriveFrameFn = std::function<QWidget *(const TVhcTestDriveFrameRequest &)>;
    static CreateVhcTestDriveFrameFn &CreateVhcTestDriveFrameSlot();
    static QWidget *CreateVhcTestDriveFrame(const TVhcTestDriveFrameRequest &request);
    using LoadVhcTestDrivesFn = std::function<void(QWidget *, const TVhcTestDriveLoad &)>;
    static LoadVhcTestDrivesFn &LoadVhcTestDrivesSlot();
    static void LoadVhcTestDrives(QWidget *frame, const TVhcTestDriveLoad &load);

    // A deal section frame of its kind, made in the request's panel; null while its area
    // does not offer it (the card says so in the panel). Loading is asked of the frame made.
    using CreateVhcDealSectionFn = std::function<QWidget *(const TVhcDealSectionRequest &)>;
    static CreateVhcDealSectionFn &CreateVhcDealSectionSlot();
    static QWidget *CreateVhcDealSection(const TVhcDealSectionRequest &request);
    using LoadVhcDealSectionFn = std::function<void(QWidget *, TVhcDealSectionKind, const TVhcDealSectionLoad &)>;
    static LoadVhcDealSectionFn &LoadVhcDealSectionSlot();
    static void LoadVhcDealSection(QWidget *frame, TVhcDealSectionKind kind, const TVhcDealSectionLoad &load);
    // The VISTA order query embedded in the parent; null while no window offers it. The
    // search fills the query's field of the key given and searches when its search is enabled.
    using CreateNcarVistaQueryFn = std::function<QWidget *(QWidget *owner, QWidget *parent)>;
    static CreateNcarVistaQueryFn &CreateNcarVistaQuerySlot();
    static QWidget *CreateNcarVistaQuery(QWidget *owner, QWidget *parent);
    using SearchNcarVistaQueryFn = std::function<void(QWidget *, const TNcarVistaSearch &)>;
    static SearchNcarVistaQueryFn &SearchNcarVistaQuerySlot();
    static void SearchNcarVistaQuery(QWidget *query, const TNcarVistaSearch &search);

    // --- The claim record dialog and the claim type chooser ---
    // True when the dialog wrote the claim.
    using EditVhcClaimRecordFn = std::function<bool(TVhcClaimRecordEdit &)>;
    static EditVhcClaimRecordFn &EditVhcClaimRecordSlot();
    static bool EditVhcClaimRecord(TVhcClaimRecordEdit &request);
    // True when a type was chosen into the request.
    using ChooseVhcClaimTypeFn = std::function<bool(TVhcClaimTypeChoice &)>;
    static ChooseVhcClaimTypeFn &ChooseVhcClaimTypeSlot();
    static bool ChooseVhcClaimType(TVhcClaimTypeChoice &request);

    // --- The vehicle finance frame of the cards ---
    // The frame on the parent for vehicle kind "U" (used) or "N" (new), its storno command
    // allowed or not; until the finance area fills the slot, a label saying the function is
    // not available in this version. Filling it shows the card's vehicle.
    using CreateVhcFinanceFrameFn = std::function<QWidget *(QWidget *, const QString &, bool)>;
    static CreateVhcFinanceFrameFn &CreateVhcFinanceFrameSlot();
    static QWidget *CreateVhcFinanceFrame(QWidget *parent, const QString &vehicleKind, bool stornoAllowed);
    using RefreshVhcFinanceFrameFn = std::function<void(QWidget *, const TVhcFinanceFrameData &)>;
    static RefreshVhcFinanceFrameFn &RefreshVhcFinanceFrameSlot();
    static void RefreshVhcFinanceFrame(QWidget *frame, const TVhcFinanceFrameData &data);

    // --- The importer connection's card comparisons ---
    // Compares the deal's card with the importer's card of the vehicle and shows the
    // comparison when they differ; quietly nothing while the interface is not there. True
    // when the user took the importer's data over (the card is then to be read again).
    using ShowImporterCardDifferenceFn = std::function<bool(QWidget *, const QString &, bool)>;
    static ShowImporterCardDifferenceFn &ShowImporterCardDifferenceSlot();
    static bool ShowImporterCardDifference(QWidget *owner, const QString &basicDataId, bool quiet);
    // The number of deal cards that differ from the importer's, of the user (0: of all).
    using CountImporterDifferencesFn = std::function<int(int)>;
    static CountImporterDifferencesFn &CountImporterDifferencesSlot();
    static int CountImporterDifferences(int userId);
    // The list of those cards, of the user (0: of all), its card button hidden when asked.
    using ShowImporterDifferencesFn = std::function<void(QWidget *, int, bool)>;
    static ShowImporterDifferencesFn &ShowImporterDifferencesSlot();
    static void ShowImporterDifferences(QWidget *owner, int userId, bool hideShowButton);

    // --- The used-vehicle card's side windows ---
    // The change log of a used-vehicle card (basic data id, own order number), modal.
    using ShowUcarHistoryFn = std::function<void(QWidget *, const QString &, const QString &)>;
    static ShowUcarHistoryFn &ShowUcarHistorySlot();
    static void ShowUcarHistory(QWidget *owner, const QString &basicDataId, const QString &ownOrderNumber);
    // The Ford interface's ESBOL registration (report kind, first and second key, flag).
    using ShowFordEsbolRegistrationFn = std::function<void(QWidget *, const QString &, const QString &, const QString &, int)>;
    static ShowFordEsbolRegistrationFn &ShowFordEsbolRegistrationSlot();
    static void ShowFordEsbolRegistration(QWidget *owner, const QString &reportKind, const QString &firstKey,
                                          const QString &secondKey, int flag);

    // --- The used-vehicle card's invoices (the vehicle invoice window) ---
    // The deposit invoice of the used vehicle's order number for the amount, modal.
    using OpenUcarDepositInvoiceFn = std::function<void(QWidget *, const QString &, double)>;
    static OpenUcarDepositInvoiceFn &OpenUcarDepositInvoiceSlot();
    static void OpenUcarDepositInvoice(QWidget *owner, const QString &ownOrderNumber, double amount);
    // The final invoice of the used vehicle's order number, its total rounded or not, modal.
    using OpenUcarFinalInvoiceFn = std::function<void(QWidget *, const QString &, bool)>;
    static OpenUcarFinalInvoiceFn &OpenUcarFinalInvoiceSlot();
    static void OpenUcarFinalInvoice(QWidget *owner, const QString &ownOrderNumber, bool rounded);

    // --- Deal search choosers (vehicle groups and stock-financing types) ---
    // In choose mode on the typed text and key; the chosen key and its name, 0 when none.
    using ChooseNcarVehicleGroupFn = std::function<int(QWidget *, int, QString &)>;
    static ChooseNcarVehicleGroupFn &ChooseNcarVehicleGroupSlot();
    static int ChooseNcarVehicleGroup(QWidget *owner, int id, QString &name);
    using ChooseNcarFinanceTypeFn = std::function<int(QWidget *, int, QString &)>;
    static ChooseNcarFinanceTypeFn &ChooseNcarFinanceTypeSlot();
    static int ChooseNcarFinanceType(QWidget *owner, int id, QString &name);
    // The registration (BMI model) category of a vehicle, in choose mode on the typed text
    // and key; the chosen key and its name, 0 when none.
    using ChooseNcarBmiModelCategoryFn = std::function<int(QWidget *, int, QString &)>;
    static ChooseNcarBmiModelCategoryFn &ChooseNcarBmiModelCategorySlot();
    static int ChooseNcarBmiModelCategory(QWidget *owner, int id, QString &name);

    // --- New-vehicle ordering and configuration ---
    // The order form on its type-selection page; true with request.basicDataId set when a
    // configuration was composed.
    using ComposeNcarTypeSelectionFn = std::function<bool(TNcarTypeSelection &)>;
    static ComposeNcarTypeSelectionFn &ComposeNcarTypeSelectionSlot();
    static bool ComposeNcarTypeSelection(TNcarTypeSelection &request);
    // The order form in quotation mode on its type search; true with request.basicDataId
    // of the new vehicle order set up for a quotation.
    static ComposeNcarTypeSelectionFn &NewBidVehicleFromTypeCatalogueSlot();
    static bool NewBidVehicleFromTypeCatalogue(TNcarTypeSelection &request);

    // --- The new-vehicle order window ---
    // The order of a deal (basic data id) as a quotation or a copy, its price part
    // editable or not; true when the order was changed.
    using OpenNcarOrderForDealFn = std::function<bool(QWidget *, const QString &, bool, bool, bool)>;
    static OpenNcarOrderForDealFn &OpenNcarOrderForDealSlot();
    static bool OpenNcarOrderForDeal(QWidget *owner, const QString &basicDataId, bool quotation, bool copy,
                                     bool noPriceRestriction);

    // --- The quotation's equipment editors, documents and VISTA ---
    // True when something was chosen (and written into the order).
    using ChooseNcarOrderOptionFn = std::function<bool(TNcarOrderOptionChoice &)>;
    static ChooseNcarOrderOptionFn &ChooseOrderColorSlot();
    static bool ChooseOrderColor(TNcarOrderOptionChoice &request);
    static ChooseNcarOrderOptionFn &ChooseOrderColorByTypeSlot();
    static bool ChooseOrderColorByType(TNcarOrderOptionChoice &request);
    static ChooseNcarOrderOptionFn &ChooseOrderCarpetSlot();
    static bool ChooseOrderCarpet(TNcarOrderOptionChoice &request);
    static ChooseNcarOrderOptionFn &ChooseOrderCarpetByTypeSlot();
    static bool ChooseOrderCarpetByType(TNcarOrderOptionChoice &request);
    static ChooseNcarOrderOptionFn &ChooseOrderExtrasSlot();
    static bool ChooseOrderExtras(TNcarOrderOptionChoice &request);
    // True when the accessory was saved.
    using EditNcarAccessoryFn = std::function<bool(TNcarAccessoryEdit &)>;
    static EditNcarAccessoryFn &EditNcarAccessorySlot();
    static bool EditNcarAccessory(TNcarAccessoryEdit &request);
    // The discount item dialog and the discount value dialog; true when written.
    using EditVhcDiscountFn = std::function<bool(TVhcDiscountItemEdit &)>;
    static EditVhcDiscountFn &EditVhcDiscountItemSlot();
    static bool EditVhcDiscountItem(TVhcDiscountItemEdit &request);
    static EditVhcDiscountFn &EditVhcDiscountValueSlot();
    static bool EditVhcDiscountValue(TVhcDiscountItemEdit &request);
    // The vehicle invoice window in its accessory invoice kind for the deal's order number,
    // with the card's rounding choice; modal.
    using OpenVhcAccessoryInvoiceFn = std::function<void(QWidget *, const QString &, bool)>;
    static OpenVhcAccessoryInvoiceFn &OpenVhcAccessoryInvoiceSlot();
    static void OpenVhcAccessoryInvoice(QWidget *owner, const QString &ownOrderNumber, bool rounding);
    // 1 made, 0 failed, -1 not available here (already said so). Used-vehicle templates
    // ("ucar_...") are made by the documents' own generator while the slot is empty.
    using GenerateNcarTemplateDocumentFn = std::function<int(const TNcarTemplateDocument &)>;
    static GenerateNcarTemplateDocumentFn &GenerateNcarTemplateDocumentSlot();
    static int GenerateNcarTemplateDocument(const TNcarTemplateDocument &request);
    // A recorded deal document made again (print history id, template guid, output 0 word
    // processor or 1 spreadsheet, its file name); true when made.
    using ReprintNcarDocumentFn = std::function<bool(int, const QString &, int, const QString &)>;
    static ReprintNcarDocumentFn &ReprintNcarDocumentSlot();
    static bool ReprintNcarDocument(int printHistId, const QString &templateGuid, int output, const QString &fileName);
    using ShowVistaQueryFn = std::function<void(const TVistaQuery &)>;
    static ShowVistaQueryFn &ShowVistaQuerySlot();
    static void ShowVistaQuery(const TVistaQuery &request);

    // --- The importer's configurator (Daimler GO) sessions ---
    // Fills the menu with the sessions the named-value document allows (offer_id,
    // offer_number, customer_id, contact_id, negotiation_id, negotiation_guid); an empty
    // menu while the importer connection offers none.
    using MercedesGoBuildMenuFn = std::function<void(QMenu *, const QVariant &)>;
    static MercedesGoBuildMenuFn &MercedesGoBuildMenuSlot();
    static void MercedesGoBuildMenu(QMenu *menu, const QVariant &document);
    // Runs the session of a menu item with the document; true when it succeeded.
    using MercedesGoRunMenuFunctionFn = std::function<bool(QAction *, const QVariant &)>;
    static MercedesGoRunMenuFunctionFn &MercedesGoRunMenuFunctionSlot();
    static bool MercedesGoRunMenuFunction(QAction *item, const QVariant &document);

    // --- The deal card's functions menu ---
    // The bulk update of deals from a spreadsheet ("Import").
    using ShowVhcUpdateFromExcelFn = std::function<void(QWidget *)>;
    static ShowVhcUpdateFromExcelFn &ShowVhcUpdateFromExcelSlot();
    static void ShowVhcUpdateFromExcel(QWidget *owner);
    // The bank export window with the items as a new transfer order; true when an order
    // was written, with its statement date.
    using ShowFinancingPaymentOrderFn = std::function<bool(TVhcPaymentOrder &)>;
    static ShowFinancingPaymentOrderFn &ShowFinancingPaymentOrderSlot();
    static bool ShowFinancingPaymentOrder(TVhcPaymentOrder &order);

    // --- The reservation queue's choosers ---
    // The importer's users of the partner's site; the chosen user's id (0: none) and name.
    using ChooseDealerPartnerUserFn = std::function<int(QWidget *, int, QString &)>;
    static ChooseDealerPartnerUserFn &ChooseDealerPartnerUserSlot();
    static int ChooseDealerPartnerUser(QWidget *owner, int customerId, QString &name);
    // The storage locator positions from the typed text; the chosen position's text.
    using ChooseStoringPositionFn = std::function<bool(QWidget *, QString &)>;
    static ChooseStoringPositionFn &ChooseStoringPositionSlot();
    static bool ChooseStoringPosition(QWidget *owner, QString &text);

    // The transport shipment orders as a chooser; true with the chosen ids.
    using ChooseTransportShipmentOrdersFn = std::function<bool(TTransportShipmentOrderChoice &)>;
    static ChooseTransportShipmentOrdersFn &ChooseTransportShipmentOrdersSlot();
    static bool ChooseTransportShipmentOrders(TTransportShipmentOrderChoice &request);
    // A shipment order of the transport requests (their ids); the new order's number, empty
    // when none was made.
    using CreateTransportShipmentOrderFn = std::function<QString(QWidget *, const QList<int> &)>;
    static CreateTransportShipmentOrderFn &CreateTransportShipmentOrderSlot();
    static QString CreateTransportShipmentOrder(QWidget *owner, const QList<int> &requestIds);
    // The job log of the manufacturer's EDIFACT imports (both arguments bit masks of import kinds).
    using ShowEdifactImportLogFn = std::function<void(QWidget *, int, int)>;
    static ShowEdifactImportLogFn &ShowEdifactImportLogSlot();
    static void ShowEdifactImportLog(QWidget *owner, int enabledKinds, int tickedKinds);
    // The vehicle deals of a kind ("new", "used"), with a project those of the project.
    using ShowVehicleDealListFn = std::function<void(QWidget *, const QString &, const QString &)>;
    static ShowVehicleDealListFn &ShowVehicleDealListSlot();
    static void ShowVehicleDealList(QWidget *owner, const QString &kind,
                                    const QString &projectId = QString());
    // The used vehicles of a project.
    using ShowUsedVehicleListForProjectFn = std::function<void(QWidget *, const QString &)>;
    static ShowUsedVehicleListForProjectFn &ShowUsedVehicleListForProjectSlot();
    static void ShowUsedVehicleListForProject(QWidget *owner, const QString &projectId);
    // The number of a transport shipment order; until the slot is filled the server's
    // function answers.
    using GetShipmentOrderNoFn = std::function<QString(int)>;
    static GetShipmentOrderNoFn &GetShipmentOrderNoSlot();
    static QString GetShipmentOrderNo(int shipmentOrderId);
};
