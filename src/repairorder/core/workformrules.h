#pragma once
// The rules of the repair-order window that need no widget: the status buttons by
// status, the command states by status, modify flag, payment type and the current job
// and work item, the required fields by status and vehicle origin, the new job's
// status, which work items a deletion takes, and the date rules of the closing checks.
// Qt Core only, so that they are tested without a screen.

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace qiro::repairorder {

// Statuses the client steps through (the server's WORK_STATUS ids).
enum WorkformStatus
{
    wsBooked = 1,
    wsOpened = 2,
    wsDeposit = 3,
    wsArrived = 4,
    wsJobInWork = 5,
    wsClosed = 9,
    wsCancelled = 10,
    wsHandedOver = 12,
    wsClosedNoInvoice = 14,
    wsClosedOther = 18,
    wsHandedOverOther = 19
};

// The step buttons of one status. A text id of 0 keeps the caption the button had.
struct TStatusButtons
{
    bool upVisible = false;
    int upTextId = 0;
    bool downVisible = false;
    int downTextId = 0;
    // At the closed statuses the step down is enabled only while the repair order still has
    // open jobs (the server counts them).
    bool downNeedsOpenJobs = false;
};
TStatusButtons StatusButtons(int status);

// A status from which a step down reopens the repair order to 4.
bool IsReopenStatus(int status);
// The statuses at which the payer sheets' flags are worked out again.
bool IsInvoicingStatus(int status);

// The inputs of the command states (the window's state and its current rows).
struct TCommandInputs
{
    bool modify = false;
    int status = 0;
    int workOrderId = 0;
    int payType = 0;
    int payerId = 0;
    int carId = 0;
    // The job grid (not the work-item grid) was entered last.
    bool jobGridFocused = true;
    bool oneJobMode = false;
    int jobToShow = 0;
    bool reversalMode = false;
    // q_job open with rows; its current row.
    bool jobsOpen = false;
    int jobCount = 0;
    int jobId = 0, jobStatus = 0, jobOrigin = 0;
    // The current work item.
    int itemType = 0, itemStatus = 0;
    // The prefix allows the payer sheet of the kind (index by kind id, 0..11).
    bool sheetAllowed[12] = {};
    bool owsTicked = false, owsVisible = false;
    bool groupNormaVisible = false, prodTimeVisible = false;
    bool carArrivedDate = false;
    bool carArrivedTicked = false;
    bool vinEmpty = true;
    bool cascoTicked = false;
    bool checklistVisible = false;
    bool modifyAdvisorRight = false;
    bool manualDeposit = false;
    bool warrantyWorkform = false;
};

// The outputs: enabled or visible per command, soft-disabled per area.
struct TCommandStates
{
    bool invoicingStatus = false;
    // The sheets the invoicing may use, by kind (0..11).
    bool sheetAllowed[12] = {};
    bool guaranteeAllowed = false;
    bool carArrivedSoftDisabled = true;
    bool creDateSoftDisabled = true;
    bool baseDataSoftDisabled = true;
    bool advisorSoftDisabled = true;
    bool handOverSoftDisabled = true;
    bool groupNorma = false;
    bool workMove = false;
    bool fromBooking = false;
    bool save = false;
    bool changePrefix = false;
    bool tenderValueVisible = false;
    bool otherData = false;
    bool notPrintBoxes = false;
    bool cancel = false;
    bool fixedPriceMenus = false;
    bool newCommand = false;
    bool xentrySync = false;
    bool xfiLink = false;
    bool prodTime = false;
    bool carArrivedBox = false;
    bool insuranceVisible = false;
    bool guarRequestVisible = false;
    bool print = false;
    bool printTender = false;
    bool carHistory = false;
    bool reopen = false;
    bool generateBills = false;
    bool closeWithoutVoucher = false;
    bool subcontractorOrderVisible = false;
    bool itemOrder = false;
    bool franchiseDiscountSoftDisabled = true;
    bool checklist = false;
    // Where deposits are typed by hand the deposit field and its invoice button always stand.
    bool depositShown = false;
    bool depositEditable = false;
    bool customerPay = false, insurancePay = false, selfPay = false, accountingPay = false,
         accessoryPay = false;
    bool gatherer = false;
    bool guarPayTabVisible = false, guarCustPayTabVisible = false;
};
// previous: the sheet flags as last computed (they are kept outside the invoicing statuses).
TCommandStates CommandStates(const TCommandInputs &in, const TCommandStates &previous = TCommandStates());

// The status a new job gets.
int NewJobStatus(int workformStatus, bool tenderStatusAtNewJob);

// A work item as the deletion judges it.
struct TWorkItemRow
{
    int itemType = 0, status = 0, tempId = 0, itemNo = 0;
    double issued = 0;
    int buyerOrderId = 0;
    bool onOverheadBook = false;
    bool jobInWork = false;
    bool changePart = false;
};
// Whether the item may be deleted; rightGranted is the record right for its type, and
// buyerOrderAllows the answer about its buyer order (asked only for parts that have one).
bool WorkItemDeletable(const TWorkItemRow &row, bool rightGranted, bool autoChangePart,
                       const std::function<bool()> &buyerOrderAllows);

// A validity date of the vehicle is accepted when it lies more than 100 days after now.
bool ValidityDateAccepted(const QDateTime &date, const QDateTime &now);

// The requirement of one field: -1 leaves it as it is, 0 none, 2 recommended, 3 required.
struct TRequiredSetting
{
    QString field;
    int level = 0;
};
struct TRequiredInputs
{
    int status = 0;
    int origin = 0;
    bool carArrived = false;
    bool requiredAtOpening = false;
    bool hungarianFord = false;
    bool ownOrderNumber = false;
    bool hasJobs = false;
    bool warrantyWorkform = false;
    int payType = 0;
};
// sysParam gives the integer system parameter of a code.
QList<TRequiredSetting> RequiredSettings(const TRequiredInputs &in,
                                         const std::function<int(const QString &)> &sysParam);

// The opening page by status (22.101 showing): 0 base data, 1 jobs, 2 to invoice, 3 invoices,
// -1 keeps the page.
int FirstPageIndex(int status, int workOrderId, bool headOpen, int tempNo);

// The message of a main-item finding of the closing checks: the text id and the text id of
// its argument (0 with the fixed text).
struct TMainItemMessage
{
    int textId = 0, argumentTextId = 0;
};
TMainItemMessage MainItemMessage(int mainPartNo, int mainLabourNo);

} // namespace qiro::repairorder
