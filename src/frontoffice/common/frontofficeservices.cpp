/*
 * Each service is a pair: a slot accessor that hands out a reference to one std::function, and a
 * call that runs whatever that function holds through qiro::RunSlot. An area offers its service by
 * assigning to the reference; callers use only the second method and need no knowledge of who
 * filled it. Every call passes the name of the owning area and a fallback answer for a slot still
 * empty, so the slots have to be filled before the first real call. Results beyond the return
 * value travel back in the request structure, which most calls pass by non-const reference.
 */
#include "frontoffice/common/frontofficeservices.h"

#include "shell/runslot.h"

TFrontOfficeServices::ZCFMCallCustomerFn &TFrontOfficeServices::ZCFMCallCustomerSlot()
{
    // A function-local static is constructed on first use, so an area may fill the slot even while
    // other static objects are still being initialised. The other slot accessors rely on the same
    // rule.
    static ZCFMCallCustomerFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TFrontOfficeServices::ZCFMCallCustomer(TQueueCallRequest &request)
{
    return qiro::RunSlot(ZCFMCallCustomerSlot(), "frontoffice", false, request);
}

TFrontOfficeServices::ChooseTabletValueFn &TFrontOfficeServices::ChooseTabletValueSlot()
{
    static ChooseTabletValueFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TFrontOfficeServices::ChooseTabletValue(TTabletValueChoice &request)
{
    return qiro::RunSlot(ChooseTabletValueSlot(), "frontoffice", false, request);
}

TFrontOfficeServices::CreateChecklistDataModuleFn &TFrontOfficeServices::CreateChecklistDataModuleSlot()
{
    static CreateChecklistDataModuleFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TFrontOfficeServices::CreateChecklistDataModule()
{
    return qiro::RunSlot(CreateChecklistDataModuleSlot(), "frontoffice", false);
}

TFrontOfficeServices::EditAdvBookingFn &TFrontOfficeServices::EditAdvBookingSlot()
{
    static EditAdvBookingFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TFrontOfficeServices::EditAdvBooking(TAdvBookingEdit &request)
{
    return qiro::RunSlot(EditAdvBookingSlot(), "frontoffice", false, request);
}

TFrontOfficeServices::EditProductiveTimeFn &TFrontOfficeServices::EditProductiveTimeSlot()
{
    static EditProductiveTimeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TFrontOfficeServices::EditProductiveTime(TProductiveTimeEdit &request)
{
    return qiro::RunSlot(EditProductiveTimeSlot(), "frontoffice", false, request);
}

TFrontOfficeServices::EditAttendanceRegisterItemFn &TFrontOfficeServices::EditAttendanceRegisterItemSlot()
{
    static EditAttendanceRegisterItemFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TFrontOfficeServices::EditAttendanceRegisterItem(TAttendanceItemEdit &request)
{
    return qiro::RunSlot(EditAttendanceRegisterItemSlot(), "frontoffice", false, request);
}

TFrontOfficeServices::SelectScheduleItemFn &TFrontOfficeServices::SelectScheduleItemSlot()
{
    static SelectScheduleItemFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TFrontOfficeServices::SelectScheduleItem(QWidget *owner, const QStringList &lines)
{
    // The fallback is -1 because 0 is already the index of the first line.
    return qiro::RunSlot(SelectScheduleItemSlot(), "frontoffice", -1, owner, lines);
}

TFrontOfficeServices::ChooseWscheduleTypeFn &TFrontOfficeServices::ChooseWscheduleTypeSlot()
{
    static ChooseWscheduleTypeFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TFrontOfficeServices::ChooseWscheduleType(QWidget *owner, int currentId, const QString &text, bool attendanceOnly)
{
    // currentId goes in twice: first as the fallback, so that an empty slot leaves the type
    // unchanged, then as the chooser's own argument. The owning area differs from that of the
    // other services.
    return qiro::RunSlot(ChooseWscheduleTypeSlot(), "serviceadmin", currentId, owner, currentId, text, attendanceOnly);
}

TFrontOfficeServices::ShowZCFMScheduleAtFn &TFrontOfficeServices::ShowZCFMScheduleAtSlot()
{
    static ShowZCFMScheduleAtFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TFrontOfficeServices::ShowZCFMScheduleAt(const TZCFMScheduleAt &request)
{
    // There is no answer to give here, so nullptr stands in the fallback's place.
    qiro::RunSlot(ShowZCFMScheduleAtSlot(), "frontoffice", nullptr, request);
}
