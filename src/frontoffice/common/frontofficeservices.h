#pragma once
// The services the front-office windows take from later areas and from each other. The
// owning area fills its slot at start-up; until it does, a call says "This function is
// not available in this version." with the owning area named and answers the neutral
// value.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TDataSet;
class TZMemTable;

// The call of the next customer of the reception queue.
struct TQueueCallRequest
{
    QWidget *owner = nullptr;
    // In and out: the queue entry called.
    int queueId = 0;
    bool showRepairOrderButton = false;
    // Out, when the window was closed with "MUNKALAP": the plate and its repair order
    // (0 when none).
    QString plate;
    int workOrderId = 0;
};

// The touch-screen chooser over a memory table (ID, code, description, chk_box).
struct TTabletValueChoice
{
    QWidget *owner = nullptr;
    QString caption;
    int currentId = 0;
    TZMemTable *values = nullptr;
    bool showCode = false;
    // Out: the ticked row (0 and empty when none).
    int id = 0;
    QString code, description;
};

// The advance-booking editor.
struct TAdvBookingEdit
{
    QWidget *owner = nullptr;
    // In and out: the booking (0 for a new one).
    int bookingId = 0;
    bool editable = true;
    // A licence plate for a new booking without a vehicle.
    QString licencePlate;
    int workTypeId = 0, adviserId = 0, carId = 0;
    QDateTime appointment;
    bool noVehicle = false, hideWorkersButton = false;
    // A new booking's presets from the booking search: the payer and owner filters and the typed VIN.
    int payerId = 0, ownerId = 0;
    QString vin;
};

// The productive-time entry editor.
struct TProductiveTimeEdit
{
    QWidget *owner = nullptr;
    QString workerName, jobDescription, workOrderText;
    int workerId = 0, workerGroupId = 0, jobId = 0;
    int mode = 0; // 0 new, 1 modify, 2 view
    QDateTime start, end;
    // In and out: the entry.
    int productiveTimeId = 0;
    bool workerFixed = false;
    int descriptionMode = 0;
    bool flag = false, jobFixed = false;
};

// The attendance register entry editor.
struct TAttendanceItemEdit
{
    QWidget *owner = nullptr;
    QString description, memo;
    int workerId = 0, workerGroupId = 0;
    int mode = 0; // 0 new, 1 modify (the entry locked meanwhile), 2 view
    int scheduleTypeId = 0;
    QDateTime start, end;
    bool flag = false;
    // In and out: the entry.
    int entryId = 0;
    QString lockInfo;
    // Rows with CUS_LINK_ID and NAME for the worker check list.
    TDataSet *workers = nullptr;
    QString workerName;
    // The schedule type and the workers cannot be changed.
    bool fixed = false;
    bool restrictedTypes = false, allowAllTypes = false;
};

// The customer-flow planner opened at an entry of the planning board.
struct TZCFMScheduleAt
{
    QWidget *owner = nullptr;
    // The queue item to select (0: none).
    int queueItemId = 0;
    QString plate, complaint;
    QDate day;
    QList<int> serviceTypes;
};

class TFrontOfficeServices
{
public:
    // Calls the next customer of the reception queue; true when the window was closed with
    // "MUNKALAP".
    using ZCFMCallCustomerFn = std::function<bool(TQueueCallRequest &)>;
    static ZCFMCallCustomerFn &ZCFMCallCustomerSlot();
    static bool ZCFMCallCustomer(TQueueCallRequest &request);

    // The touch-screen chooser; true on Done with the ticked row.
    using ChooseTabletValueFn = std::function<bool(TTabletValueChoice &)>;
    static ChooseTabletValueFn &ChooseTabletValueSlot();
    static bool ChooseTabletValue(TTabletValueChoice &request);

    // Creates the checklist module once per session; true when it exists.
    using CreateChecklistDataModuleFn = std::function<bool()>;
    static CreateChecklistDataModuleFn &CreateChecklistDataModuleSlot();
    static bool CreateChecklistDataModule();

    // The advance-booking editor; true when a booking was saved.
    using EditAdvBookingFn = std::function<bool(TAdvBookingEdit &)>;
    static EditAdvBookingFn &EditAdvBookingSlot();
    static bool EditAdvBooking(TAdvBookingEdit &request);

    // The productive-time entry editor; true when the entry was stored.
    using EditProductiveTimeFn = std::function<bool(TProductiveTimeEdit &)>;
    static EditProductiveTimeFn &EditProductiveTimeSlot();
    static bool EditProductiveTime(TProductiveTimeEdit &request);

    // The attendance register entry editor; true when saved (not in view mode).
    using EditAttendanceRegisterItemFn = std::function<bool(TAttendanceItemEdit &)>;
    static EditAttendanceRegisterItemFn &EditAttendanceRegisterItemSlot();
    static bool EditAttendanceRegisterItem(TAttendanceItemEdit &request);

    // A pick list of the lines; the chosen line's index, -1 when cancelled.
    using SelectScheduleItemFn = std::function<int(QWidget *, const QStringList &)>;
    static SelectScheduleItemFn &SelectScheduleItemSlot();
    static int SelectScheduleItem(QWidget *owner, const QStringList &lines);

    // The attendance entry types as a chooser; the chosen type, else the current one.
    using ChooseWscheduleTypeFn = std::function<int(QWidget *, int, const QString &, bool)>;
    static ChooseWscheduleTypeFn &ChooseWscheduleTypeSlot();
    static int ChooseWscheduleType(QWidget *owner, int currentId, const QString &text, bool attendanceOnly);

    // The customer-flow planner at the given queue item, day and service types.
    using ShowZCFMScheduleAtFn = std::function<void(const TZCFMScheduleAt &)>;
    static ShowZCFMScheduleAtFn &ShowZCFMScheduleAtSlot();
    static void ShowZCFMScheduleAt(const TZCFMScheduleAt &request);
};
