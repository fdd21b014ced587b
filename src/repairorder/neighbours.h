#pragma once
// The services the repair-order windows take from later areas (the repair-order search,
// prints, tyre storage, the front office) and from each other. The owning area fills
// its slot at start-up; until it does, a call says "This function is not available in
// this version." with the owning area named and answers the neutral value.

#include "repairorder/repairorder.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

struct THeadRec_Workform;
struct THeadRec_workform_tender;

// The repair-order print of one copy.
struct TWorkformPrintRequest
{
    const THeadRec_Workform *header = nullptr;
    // The jobs, the work items of the current job, the calculation lines (customer copies
    // only), the prefix row, the repair order's accessories and the accessory catalogue.
    TDataSet *jobs = nullptr, *workItems = nullptr, *printItems = nullptr, *prefixRow = nullptr;
    TDataSet *orderAccessories = nullptr, *accessoryCatalogue = nullptr;
    int workOrderId = 0;
    bool serviceCopy = false;
    int brandId = 0, siteId = 0;
    // 0: the prefix's default format.
    int formatId = 0;
};

// The brand repair-order sheets printed on pre-printed forms.
struct TBrandSheetPrint
{
    enum Sheet { Citroen1, Citroen2, Peugeot, Leaser, Kia };
    Sheet sheet = Citroen1;
    TDataSet *workform = nullptr, *jobs = nullptr;
    QString fuelLevel, damageMemo;
    bool duplicateDates = false;
    double estimatedPrice = 0;
    double horizontalShift = 0, verticalShift = 0;
};

// The productive times of a repair order divided among the mechanics.
struct TWorkformProdTimes
{
    QWidget *owner = nullptr;
    int workOrderId = 0, payerId = 0;
    QString licencePlate, workOrderNumber;
};

// The advance-booking search as a chooser with presets.
struct TAdvanceBookingChoice
{
    QWidget *owner = nullptr;
    QString plate, vin, payerName;
    int carId = 0, ordererId = 0, ownerId = 0, payerId = 0, foremanId = 0;
    int workTypeId = 0, workTypeId2 = 0;
    QString ordererName, ownerName;
};

// The checklist of a repair order.
struct TWorkOrderChecklist
{
    QWidget *owner = nullptr;
    int workOrderId = 0;
    bool editable = false;
    QString licencePlate, vin, carType, mileage, workOrderNumber, adviserName;
};

// The productive times recorded on a repair order, not yet linked to labour lines.
struct TJobProductiveTimes
{
    QWidget *owner = nullptr;
    int jobId = 0, workOrderId = 0;
    QString jobDescription, workOrderText, vin;
    bool editable = true, freeMode = false;
    // Out: the chosen times, and per chosen time its worker, description and hours.
    QList<int> chosen;
    QStringList workers, descriptions;
    QList<double> hours;
    // The repair order's unbooked times to choose from, instead of the job's list.
    bool choose = false;
};

// The workshop roster for a job.
struct TServiceWorkerRoster
{
    QWidget *owner = nullptr;
    int jobId = 0;
    QString memo, descriptionFirst, descriptionSecond;
    double plannedHours = 0;
    bool flag = false;
};

// A service-menu job added by a quick search.
struct TFcjQuickSearchJob
{
    QWidget *owner = nullptr;
    // The edit holding the search text.
    QWidget *edit = nullptr;
    bool forceDialog = false;
    int expectedCarTypeId = 0, customerId = 0, workOrderId = 0, bookingId = 0;
    // In and out.
    int orderHead = 0, jobId = 0;
};

// The open repair orders and advance bookings of a vehicle.
struct TOpenRepairOrderChoice
{
    QWidget *owner = nullptr;
    int currentWorkOrderId = 0;
    // 2: also by own order number.
    int searchMode = 0;
    QString vin, ownOrderNumber, bookingText;
    bool onlyRepairOrders = false;
    // Out (cleared first).
    int workOrderId = 0, bookingId = 0;
    QString voucherNumber;
    QDateTime created;
    // The day the car arrived; invalid while it has not.
    QDateTime carArrived;
};

// A warranty claim code chosen from a code list: the importer's lists by kind (1 program
// codes, 2 condition codes, 3 ACP codes, 6 warranty labour categories, 7 the other items'
// categories, 8 campaign options), the importer's customer-concern codes, or the OWS
// program codes of a claim type and the complaint codes.
struct TEcatShoppingListFile
{
    QStringList types, codes, quantities, descriptions;
};

struct TFixedAssetLend
{
    QWidget *owner = nullptr;
    int contractId = 0, lendId = 0, borrowTypeId = 0, contactCustomerId = 0, status = 0, payerId = 0,
        workOrderId = 0;
};

struct TClaimCodeChoice
{
    QWidget *owner = nullptr;
    int kind = 0;
    QString claimType;
    // In: the code to start at; out: the chosen code and its text.
    QString code, text;
};

class TRepairOrderNeighbours
{
public:
    // The job editor; true when a saved job exists afterwards, its id in request.jobId.
    using EditWorkshopJobFn = std::function<bool(JobEditRequest &)>;
    static EditWorkshopJobFn &EditWorkshopJobSlot();
    static bool EditWorkshopJob(JobEditRequest &request);

    // The colour register in choose mode; the chosen colour, else the given one.
    using ChooseColourCodeFn = std::function<int(QWidget *, int, bool, bool)>;
    static ChooseColourCodeFn &ChooseColourCodeSlot();
    static int ChooseColourCode(QWidget *owner, int colourId, bool newAllowed, bool modifyAllowed);

    // The standard times of a repair order divided among the mechanics (the repair order locked
    // meanwhile).
    using ShowWorkformProdTimesFn = std::function<void(const TWorkformProdTimes &)>;
    static ShowWorkformProdTimesFn &ShowWorkformProdTimesSlot();
    static void ShowWorkformProdTimes(const TWorkformProdTimes &request);

    // Prints one copy of a repair order; whether it printed.
    using PrintWorkformFn = std::function<bool(const TWorkformPrintRequest &)>;
    static PrintWorkformFn &PrintWorkformSlot();
    static bool PrintWorkform(const TWorkformPrintRequest &request);

    // Prints a tender of a repair order; whether it printed.
    using PrintWorkformTenderFn = std::function<bool(const THeadRec_workform_tender &, TDataSet *, int)>;
    static PrintWorkformTenderFn &PrintWorkformTenderSlot();
    static bool PrintWorkformTender(const THeadRec_workform_tender &header, TDataSet *items, int workOrderId);

    // Prints a brand's repair-order sheet on its pre-printed form.
    using PrintBrandWorkformSheetFn = std::function<void(const TBrandSheetPrint &)>;
    static PrintBrandWorkformSheetFn &PrintBrandWorkformSheetSlot();
    static void PrintBrandWorkformSheet(const TBrandSheetPrint &request);

    // Prints the number label of a repair order.
    using PrintWorkformNumberLabelFn = std::function<void(const QString &, const QString &, const QString &, const QString &)>;
    static PrintWorkformNumberLabelFn &PrintWorkformNumberLabelSlot();
    static void PrintWorkformNumberLabel(const QString &workOrderNumber, const QString &licencePlate, const QString &payerName, const QString &adviserName);

    // Prints the customer-satisfaction sheet of a repair order.
    using PrintSatisfactionSheetFn = std::function<void(TDataSet *, TDataSet *)>;
    static PrintSatisfactionSheetFn &PrintSatisfactionSheetSlot();
    static void PrintSatisfactionSheet(TDataSet *workform, TDataSet *jobs);

    // Whether tyres of the vehicle are in storage; false, silently, until the slot is filled.
    using HasStoredTyresFn = std::function<bool(const QString &)>;
    static HasStoredTyresFn &HasStoredTyresSlot();
    static bool HasStoredTyres(const QString &carGuid);

    // The tyre storage of a vehicle; true when closed with OK.
    using ShowTyreStorageForVehicleFn = std::function<bool(QWidget *, const QString &, const QString &)>;
    static ShowTyreStorageForVehicleFn &ShowTyreStorageForVehicleSlot();
    static bool ShowTyreStorageForVehicle(QWidget *owner, const QString &licencePlate, const QString &carGuid);

    // The advance-booking search as a chooser; the chosen booking, 0 when none.
    using ChooseAdvanceBookingFn = std::function<int(const TAdvanceBookingChoice &)>;
    static ChooseAdvanceBookingFn &ChooseAdvanceBookingSlot();
    static int ChooseAdvanceBooking(const TAdvanceBookingChoice &request);

    // The checklist of a repair order, modal.
    using ShowWorkOrderChecklistFn = std::function<void(const TWorkOrderChecklist &)>;
    static ShowWorkOrderChecklistFn &ShowWorkOrderChecklistSlot();
    static void ShowWorkOrderChecklist(const TWorkOrderChecklist &request);

    // The tablet check of a repair order; its data is saved when it closes.
    using ShowTabletCheckFn = std::function<void(QWidget *, int, const QString &, bool)>;
    static ShowTabletCheckFn &ShowTabletCheckSlot();
    static void ShowTabletCheck(QWidget *owner, int workOrderId, const QString &caption, bool lockHeld);

    // The productive times of a repair order not yet linked to labour lines; true on OK with the
    // chosen ones.
    using ShowJobProductiveTimesFn = std::function<bool(TJobProductiveTimes &)>;
    static ShowJobProductiveTimesFn &ShowJobProductiveTimesSlot();
    static bool ShowJobProductiveTimes(TJobProductiveTimes &request);

    // The workshop roster for a job; true when closed with OK.
    using ShowServiceWorkerRosterFn = std::function<bool(const TServiceWorkerRoster &)>;
    static ShowServiceWorkerRosterFn &ShowServiceWorkerRosterSlot();
    static bool ShowServiceWorkerRoster(const TServiceWorkerRoster &request);

    // Asks why an action was not done; the edited text on OK, else the given one.
    using AskCallbackReasonFn = std::function<QString(QWidget *, const QString &)>;
    static AskCallbackReasonFn &AskCallbackReasonSlot();
    static QString AskCallbackReason(QWidget *owner, const QString &text);

    // Adds a service-menu job found by a quick search; true when done.
    using AddFcjJobByQuickSearchFn = std::function<bool(TFcjQuickSearchJob &)>;
    static AddFcjJobByQuickSearchFn &AddFcjJobByQuickSearchSlot();
    static bool AddFcjJobByQuickSearch(TFcjQuickSearchJob &request);

    // The open repair orders and bookings of a vehicle; false when no further repair order may be
    // made. Until the slot is filled nothing is chosen and the answer is true.
    using ChooseOpenRepairOrderFn = std::function<bool(TOpenRepairOrderChoice &)>;
    static ChooseOpenRepairOrderFn &ChooseOpenRepairOrderSlot();
    static bool ChooseOpenRepairOrder(TOpenRepairOrderChoice &request);

    // The fixed-asset lending: whether its data module is there (false until the lending
    // area fills the slot), and moving a finished rental onto a repair order for invoicing.
    using FaDataModuleAvailableFn = std::function<bool()>;
    static FaDataModuleAvailableFn &FaDataModuleAvailableSlot();
    static bool FaDataModuleAvailable();
    using InvoiceLendOnWorkformFn = std::function<void(int lendId, int workOrderId, int status)>;
    static InvoiceLendOnWorkformFn &InvoiceLendOnWorkformSlot();
    static void InvoiceLendOnWorkform(int lendId, int workOrderId, int status);
    // The labour of a repair order split between workers by percent; true when written.
    using ShowWorkersToLabourFn = std::function<bool(QWidget *, int, const QString &, const QString &)>;
    static ShowWorkersToLabourFn &ShowWorkersToLabourSlot();
    static bool ShowWorkersToLabour(QWidget *owner, int workOrderId, const QString &plate, const QString &number);

    // Which of a labour code's two names to use; the chosen one (the first until filled).
    using ChooseLaborNameFn = std::function<QString(QWidget *, int, const QString &, const QString &)>;
    static ChooseLaborNameFn &ChooseLaborNameSlot();
    static QString ChooseLaborName(QWidget *owner, int labourId, const QString &first, const QString &second);

    // The norm times of a repair order (the order locked meanwhile).
    using OpenRepairOrderNormsFn = std::function<void(QWidget *, int, int, const QString &, const QString &)>;
    static OpenRepairOrderNormsFn &OpenRepairOrderNormsSlot();
    static void OpenRepairOrderNorms(QWidget *owner, int workOrderId, int payerId, const QString &plate,
                                     const QString &number);

    // The importer's code list of a kind as a chooser; true with the chosen code and text.
    using ChooseImporterCodeFn = std::function<bool(TClaimCodeChoice &)>;
    static ChooseImporterCodeFn &ChooseImporterCodeSlot();
    static bool ChooseImporterCode(TClaimCodeChoice &request);

    // The importer's customer-concern codes as a chooser; true with the chosen code and text.
    static ChooseImporterCodeFn &ChooseImporterConcernCodeSlot();
    static bool ChooseImporterConcernCode(TClaimCodeChoice &request);
    // The code, "|" and its concern text; the code alone when unknown (silently until filled).
    using GetImporterConcernTextFn = std::function<QString(const QString &)>;
    static GetImporterConcernTextFn &GetImporterConcernTextSlot();
    static QString GetImporterConcernText(const QString &code);

    // The OWS program codes of a claim type, and the customer complaint codes, as choosers;
    // true with the chosen code and its text.
    static ChooseImporterCodeFn &ChooseOwsProgramCodeSlot();
    static bool ChooseOwsProgramCode(TClaimCodeChoice &request);
    static ChooseImporterCodeFn &ChooseComplientCodeSlot();
    static bool ChooseComplientCode(TClaimCodeChoice &request);

    // The code, a blank and its description in the importer's list of a kind; the code alone
    // when unknown (silently so until the slot is filled).
    using GetImporterCodeTextFn = std::function<QString(int, const QString &)>;
    static GetImporterCodeTextFn &GetImporterCodeTextSlot();
    static QString GetImporterCodeText(int kind, const QString &code);

    // The maker's registration window of a kind ("SARA", "SAWA") for a repair order; true
    // when the user confirmed it.
    using ShowFordEsbolRegistrationFn = std::function<bool(QWidget *, const QString &, int)>;
    static ShowFordEsbolRegistrationFn &ShowFordEsbolRegistrationSlot();
    static bool ShowFordEsbolRegistration(QWidget *owner, const QString &kind, int workOrderId);

    // The importer's warranty claim window of a repair order ("QIRO CONNECT Export").
    using ShowImporterGuaranteeClaimFn = std::function<void(QWidget *, int)>;
    static ShowImporterGuaranteeClaimFn &ShowImporterGuaranteeClaimSlot();
    static void ShowImporterGuaranteeClaim(QWidget *owner, int workOrderId);
    // A Ford e-catalogue shopping-list file the user chooses for the VIN, read into its
    // lines' item types, codes, quantities and descriptions; false when cancelled.
    using ImportEcatShoppingListFileFn = std::function<bool(QWidget *, const QString &, TEcatShoppingListFile &)>;
    static ImportEcatShoppingListFileFn &ImportEcatShoppingListFileSlot();
    static bool ImportEcatShoppingListFile(QWidget *owner, const QString &vin, TEcatShoppingListFile &file);
    // The rental fleet's kind of rental for a kind group ("S"); 0 when none was chosen.
    using ChooseBorrowTypeFn = std::function<int(QWidget *, const QString &)>;
    static ChooseBorrowTypeFn &ChooseBorrowTypeSlot();
    static int ChooseBorrowType(QWidget *owner, const QString &kindGroup);
    // The rental (lend) editor of a replacement car for a repair order; true when confirmed.
    using EditFixedAssetLendFn = std::function<bool(const TFixedAssetLend &)>;
    static EditFixedAssetLendFn &EditFixedAssetLendSlot();
    static bool EditFixedAssetLend(const TFixedAssetLend &request);

    // The maker's recall requests made for a VIN, as a search window.
    using ShowFordFsaSearchFn = std::function<void(QWidget *, const QString &)>;
    static ShowFordFsaSearchFn &ShowFordFsaSearchSlot();
    static void ShowFordFsaSearch(QWidget *owner, const QString &vin);

    // Queues a repair order for the maker's XFI transfer; true when it was queued.
    using WriteFordXfiQueueRepairOrderFn = std::function<bool(const QVariant &, QVariant &, const QString &)>;
    static WriteFordXfiQueueRepairOrderFn &WriteFordXfiQueueRepairOrderSlot();
    static bool WriteFordXfiQueueRepairOrder(const QVariant &request, QVariant &reply,
                                             const QString &location);
};
