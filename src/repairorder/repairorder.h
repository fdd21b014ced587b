#pragma once
// What the repair-order area offers the windows that open its editors: the request of
// the job editor. The job editor calls back into the window that opened it through
// IJobEditorOwner, which the job editor defines.

#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;
class TDataSet;
class IJobEditorOwner;

// The job editor on a new or an existing job of a repair order or of a booking.
struct JobEditRequest
{
    // The calling window: a repair order, a booking or the parts issue; it receives the
    // editor's call-backs when it implements them.
    QWidget *owner = nullptr;
    IJobEditorOwner *callbacks = nullptr;
    // In and out: the job (0 for a new one; on return the job's id, 0 when none exists)
    // and the buyer-order head linked to the repair order.
    int jobId = 0;
    int orderHead = 0;
    // Out: the price basis changed (pay type, overhead, fixed price, discount or payer).
    bool priceBasisChanged = false;
    // 0 when opened from a booking; 0 when opened from a repair order.
    int workOrderId = 0, bookingId = 0;
    int status = 0, customerId = 0, gathererCustomerId = 0, workTypeId = 0;
    // Below 1: none chosen yet.
    int payTypeId = 0;
    int labourCategoryId = 0;
    int originId = 3;
    int labourModel = 0, itemNo = 0, overheadBookId = 0;
    // The head row, the job list positioned on the job (none for a new job) and the job's
    // item list (none when the job list is none).
    TDataSet *head = nullptr, *jobs = nullptr, *items = nullptr;
    bool readOnly = false, noDiscount = false;
    // For the captions of the signature and productive-time dialogs.
    QString workOrderNumber, licencePlate;
    QString gweRepairDataType, campaignCode;
    // The caller's flag set while the editor reloads the caller's item list, and the
    // caller's current work item, read and written by the editor.
    bool *itemReload = nullptr;
    int *currentItem = nullptr;
    // The print format has the system type "F": work type and pay type are locked.
    bool fixedWorkType = false;
    QString carGuid;
    int vehicleKind = 0;
    QString vin;
    int vehicleAgeCategory = 0;
    bool mercedesBrand = false, owsClaim = false, xentryLinked = false;
    QString brand;
    // The warranty claim data.
    QString warrantyCode, complaintCode, complaintName, complaintDescription, appealReasonCode, appealComments;
    QString technicianNotes, originalRepairOrderNo;
    bool manualReviewCode = false, holdAtPreValid = false;
    QDate sparePartDate;
    int sparePartKm = 0;
    QString diagnosticCodes;
    bool engineLightIndicator = false;
    QString reqMeasurementOrResults, batteryCodes, bodyCodes, chassisCodes, undefinedDiagnosticCodes;
    QString koeoCodes, koecCodes, koerCodes, replacedTireDotCode, replacementTireDotCode;
    QString programCode, programName, approvalCodes, predefinedRepairCode;
    int prevGuarTempJobId = 0;
    QString campaignOption, natureCode, causeCode, acpCode, acpName, consequentialDamage, conditionCode;
    QString causalArtNumber, oneItemGuarRequestCode;
    bool relatedDamageIndicator = false;
    int checklistId = 0, maximumItemNo = 0;
    QDate deferredDate;
    int denialReasonId = 0;
    bool rejectedToInvoice = false;
    int deferredReasonId = 0;
    int payerId = 0;
    bool discountToOwner = false;
    QString classification, serviceMeasureType;
    int exportType = 0;
    QString repairType;
    // The repair order's warranty confirmation number (the Ford page's when it shows
    // one) and its customer memo.
    QString warrantyConfirmNumber, customerMemo;
};

// What the job editor asks of the window that opened it. A repair-order window and a
// booking window implement it; other callers (the parts issue) pass none and get no
// call-back. The defaults do nothing, so an owner implements only what it offers.
class IJobEditorOwner
{
public:
    enum class TOwnerKind { RepairOrder, Booking };
    virtual ~IJobEditorOwner() = default;
    virtual TOwnerKind JobEditorOwnerKind() const = 0;
    // The repair order's job list is open (a booking always answers true).
    virtual bool JobListOpen() const { return true; }

    // The editor reloaded the caller's item list: the caller's item-scroll handling runs.
    virtual void JobItemsReloaded() {}
    // A menu job became a normal job: the caller reloads its jobs with prices recalculated.
    virtual void RefreshJobsRecalculated() {}
    // The job picked from the labour catalogue is deleted through the caller's job Delete.
    virtual void DeleteCurrentJob() {}
    // The fluid lines of a job written from the labour catalogue; false when the user
    // cancelled and the caller deleted that job.
    virtual bool ResolveFluidItems(int jobId)
    {
        (void)jobId;
        return true;
    }
    virtual void SendRepairOrderToByd(int jobId) { (void)jobId; }

    // The repair order's status ("Megrendel" sets the job to it).
    virtual int OwnerStatus() const { return 0; }
    // The campaign codes offered in the job's campaign box.
    virtual QStringList CampaignCodes() const { return {}; }
    // The worker who signed the caller's current job (0: none).
    virtual int CurrentJobSigner() const { return 0; }
    // The vehicle owner offered by the payer dialog.
    virtual int VehicleOwnerId() const { return 0; }
    virtual QString VehicleOwnerName() const { return QString(); }
    virtual QString VehicleOwnerAddress() const { return QString(); }
    virtual QDate FirstInstallDate() const { return QDate(); }
};
