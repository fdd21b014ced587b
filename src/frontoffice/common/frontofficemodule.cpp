#include "frontoffice/common/frontofficemodule.h"

#include "frontoffice/reception/zcfmchangeterminal.h"
#include "frontoffice/reception/zcfmgenerator.h"
#include "frontoffice/reception/zcfmkiosk.h"
#include "frontoffice/reception/zcfmschedule.h"
#include "frontoffice/reception/zcfmschedulesearch.h"
#include "frontoffice/reception/wkfchecklistsearch.h"
#include "frontoffice/reception/zcfmnext.h"
#include "frontoffice/reception/zcfmpredcapacity.h"
#include "frontoffice/reception/zcfmquery.h"
#include "frontoffice/reception/zcfmqueue.h"
#include "frontoffice/reception/zcfmregisters.h"
#include "frontoffice/scheduling/servicecodes.h"

#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/checklists/checklistdefs.h"
#include "frontoffice/checklists/wkfchecklist.h"
#include "frontoffice/touch/keyboardregisters.h"
#include "frontoffice/checklists/tabletcheckform.h"
#include "frontoffice/touch/tabletpicks.h"
#include "frontoffice/touch/virtualkeyboardform.h"
#include "rpc/memtable.h"
#include "shell/neighbourservices.h"
#include "frontoffice/scheduling/advbooking.h"
#include "frontoffice/scheduling/attendanceitem.h"
#include "frontoffice/scheduling/attendancetemplates.h"
#include "frontoffice/scheduling/attendancelist.h"
#include "frontoffice/scheduling/advbookingcalendar.h"
#include "frontoffice/scheduling/callbackjobs.h"
#include "frontoffice/scheduling/changeparts.h"
#include "frontoffice/scheduling/fixrepetitive.h"
#include "frontoffice/scheduling/openwkfsearch.h"
#include "frontoffice/scheduling/prodidoshow.h"
#include "frontoffice/scheduling/prodtimeitem.h"
#include "frontoffice/scheduling/prodtimescalendar.h"
#include "frontoffice/scheduling/schedulebrandoptions.h"
#include "frontoffice/scheduling/scheduleworkers.h"
#include "frontoffice/scheduling/selectschitem.h"
#include "frontoffice/scheduling/servertests.h"
#include "frontoffice/scheduling/serviceworkerroster.h"
#include "frontoffice/scheduling/wkfworkworkerreport.h"
#include "frontoffice/scheduling/sqlreports.h"
#include "frontoffice/scheduling/workingshift.h"
#include "frontoffice/scheduling/workingshiftworker.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/neighbours.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QDateTime>
#include <QVariant>

void RegisterFrontOfficeModule()
{
    // The touch input windows and settings the tablet windows share.
    TFrontOfficeServices::CreateChecklistDataModuleSlot() = [] { return CreateChecklistDataModule(); };
    // The touch chooser over a list with ticks (the tablet check, the tyre storage).
    TFrontOfficeServices::ChooseTabletValueSlot() = &ChooseTabletValueFor;
    // The checklist definitions and the denial reasons (of no checklist from the menu).
    // The attendance templates of the maintenance menu (the window checks the rights).
    TModuleOpeners::Register(QStringLiteral("Tattandance_types_frm"), [](QWidget *owner, const QVariantList &) {
        ShowAttendanceTemplates(owner, 0, true);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_Checklist"), [](QWidget *, const QVariantList &) {
        ShowChecklists();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_checklist_denial_reason"), [](QWidget *, const QVariantList &args) {
        ShowChecklistDenialReasons(args.value(0).toInt());
        return true;
    });
    // The on-screen keyboards' layouts, dead keys and keys.
    TModuleOpeners::Register(QStringLiteral("Open_virtual_keyboard"), [](QWidget *, const QVariantList &) {
        int id = 0;
        QString description;
        return ShowVirtualKeyboardList(id, 0, description, true, true, true);
    });
    TModuleOpeners::Register(QStringLiteral("Open_virtual_keyboard_diacritic"), [](QWidget *, const QVariantList &) {
        int id = 0;
        QString description;
        return ShowDiacriticList(id, description, true, true, true);
    });
    TModuleOpeners::Register(QStringLiteral("Open_virtual_keyboard_form"), [](QWidget *, const QVariantList &) {
        ShowVirtualKeyboardKeys();
        return true;
    });
    // The calendars' pick list of the entries of one cell.
    TFrontOfficeServices::SelectScheduleItemSlot() = [](QWidget *owner, const QStringList &lines) {
        return SelectScheduleItem(owner, lines);
    };
    // The service performance report.
    TModuleOpeners::Register(QStringLiteral("Open_workform_work_worker_report"), [](QWidget *owner, const QVariantList &) {
        ShowWorkByWorkerReport(owner);
        return true;
    });
    // Mailed SQL reports.
    TModuleOpeners::Register(QStringLiteral("Treport_frm"), [](QWidget *owner, const QVariantList &) {
        Treport_frm window(owner ? owner : QApplication::activeWindow());
        window.exec();
        return true;
    });
    // Exchange parts: their settings and the monitor.
    TModuleOpeners::Register(QStringLiteral("Open_changepart_params"), [](QWidget *owner, const QVariantList &) {
        ShowExchangePartSettings(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_changepart_summary"), [](QWidget *owner, const QVariantList &) {
        ShowExchangePartMonitor(owner);
        return true;
    });
    // How fast the server writes a voucher and answers a call.
    TModuleOpeners::Register(QStringLiteral("Open_speed_test"), [](QWidget *owner, const QVariantList &) {
        ShowSpeedTest(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_http_test"), [](QWidget *owner, const QVariantList &) {
        ShowHttpTest(owner);
        return true;
    });
    // Working shifts.
    TModuleOpeners::Register(QStringLiteral("Open_working_shift"), [](QWidget *owner, const QVariantList &) {
        ShowWorkingShifts(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_working_shift_worker"), [](QWidget *owner, const QVariantList &) {
        ShowWorkingShiftWorkers(owner);
        return true;
    });
    // The productive-time entry dialog; by name with (productive-time id, 2 to show it).
    TFrontOfficeServices::EditProductiveTimeSlot() = [](TProductiveTimeEdit &request) {
        return EditProductiveTime(request);
    };
    TModuleOpeners::Register(QStringLiteral("EditProductiveTime"), [](QWidget *owner, const QVariantList &args) {
        OpenProductiveTime(owner, args.value(0).toInt(), args.value(1).toInt());
        return true;
    });
    // The repair order's checklist at the desk.
    TRepairOrderNeighbours::ShowWorkOrderChecklistSlot() = [](const TWorkOrderChecklist &request) {
        ShowWorkOrderChecklist(request);
    };
    // The service workers' roster: for a job from the job editor, by name without one.
    TRepairOrderNeighbours::ShowTabletCheckSlot() = [](QWidget *, int workOrderId, const QString &caption,
                                                        bool lockHeld) {
        ShowTabletCheck(workOrderId, caption, lockHeld);
    };
    TRepairOrderNeighbours::ShowServiceWorkerRosterSlot() = [](const TServiceWorkerRoster &request) {
        TServiceWorkerRosterArgs args;
        args.owner = request.owner;
        args.jobId = request.jobId;
        args.memo = request.memo;
        args.descriptionFirst = request.descriptionFirst;
        args.descriptionSecond = request.descriptionSecond;
        args.plannedHours = request.plannedHours;
        args.flag = request.flag;
        return ShowServiceWorkerRoster(args);
    };
    TModuleOpeners::Register(QStringLiteral("ShowServiceWorkerRoster"), [](QWidget *owner, const QVariantList &) {
        TServiceWorkerRosterArgs args;
        args.owner = owner;
        ShowServiceWorkerRoster(args);
        return true;
    });
    // The productive-times calendar, from the menu and from a job's productive times.
    TModuleOpeners::Register(QStringLiteral("Tschedule_productive_times_frm"), [](QWidget *owner, const QVariantList &) {
        TProductiveTimesCalendarArgs args;
        args.owner = owner;
        ShowProductiveTimesCalendar(args);
        return true;
    });
    // A job's productive times: for the job editor and the repair order, and by name with
    // (job id, repair-order id, 1 to choose).
    TRepairOrderNeighbours::ShowJobProductiveTimesSlot() = [](TJobProductiveTimes &request) {
        TJobProductiveTimesArgs args;
        args.owner = request.owner;
        args.jobId = request.jobId;
        args.workOrderId = request.workOrderId;
        args.jobDescription = request.jobDescription;
        args.workOrderText = request.workOrderText;
        args.vin = request.vin;
        args.editable = request.editable;
        args.freeMode = request.freeMode;
        args.choose = request.choose || request.freeMode;
        if (!ShowJobProductiveTimes(args))
            return false;
        request.chosen = args.chosen;
        request.workers = args.workers;
        request.descriptions = args.descriptions;
        request.hours.clear();
        for (const QString &hours : std::as_const(args.hours))
            request.hours << hours.toDouble();
        return true;
    };
    TModuleOpeners::Register(QStringLiteral("ShowJobProductiveTimes"), [](QWidget *owner, const QVariantList &args) {
        TJobProductiveTimesArgs request;
        request.owner = owner;
        request.jobId = args.value(0).toInt();
        request.workOrderId = args.value(1).toInt();
        request.choose = args.value(2).toInt() == 1;
        if (request.jobId > 0) {
            const QVariantMap job = qiro::masterdata::RegisterQueryRow(
                QStringLiteral("select j.description, prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) || ' - ' || "
                               "c.lic_plate_num wkfserial, c.vin_number, j.wkf_id from job j left join workform w on "
                               "w.wkf_id = j.wkf_id left join car c on c.car_id = w.car_id where j.job_id = :job"),
                {{QStringLiteral("job"), request.jobId}});
            request.jobDescription = job.value(QStringLiteral("DESCRIPTION")).toString();
            request.workOrderText = job.value(QStringLiteral("WKFSERIAL")).toString();
            request.vin = job.value(QStringLiteral("VIN_NUMBER")).toString();
            if (request.workOrderId <= 0)
                request.workOrderId = job.value(QStringLiteral("WKF_ID")).toInt();
        }
        ShowJobProductiveTimes(request);
        return true;
    });
    // The attendance list of the workshop workers.
    TModuleOpeners::Register(QStringLiteral("Tattandance_register_list_frm"), [](QWidget *owner, const QVariantList &) {
        ShowAttendanceList(owner);
        return true;
    });
    // The attendance entry dialog.
    TFrontOfficeServices::EditAttendanceRegisterItemSlot() = [](TAttendanceItemEdit &request) {
        return EditAttendanceRegisterItem(request);
    };
    // The repair order asks which open repair order or booking of the vehicle to work with.
    TRepairOrderNeighbours::ChooseOpenRepairOrderSlot() = [](TOpenRepairOrderChoice &request) {
        return ChooseOpenRepairOrder(request);
    };
    // The reason a recall campaign is not needed, and a service menu by quick search.
    TRepairOrderNeighbours::AskCallbackReasonSlot() = [](QWidget *owner, const QString &text) {
        return AskCallbackReason(owner, text);
    };
    TRepairOrderNeighbours::AddFcjJobByQuickSearchSlot() = [](TFcjQuickSearchJob &request) {
        return AddFcjJobByQuickSearch(request);
    };
    // The workshop planning board and the brand's scheduler options (0: the session's brand).
    TModuleOpeners::Register(QStringLiteral("Open_schedule_workers"),
                             [](QWidget *owner, const QVariantList &) {
                                 ShowWorkersSchedule(owner);
                                 return true;
                             });
    TModuleOpeners::Register(QStringLiteral("Open_set_schedule_brand_options"),
                             [](QWidget *owner, const QVariantList &args) {
                                 int brand = args.isEmpty() ? 0 : args.first().toInt();
                                 if (brand <= 0 && Tdata_mod::Instance())
                                     brand = Tdata_mod::Instance()->CurrentBrandId();
                                 ShowScheduleBrandOptions(brand, false, owner);
                                 return true;
                             });
    // One advance booking in its window; the positional form (booking id, editable) for
    // the launcher and the callers by name.
    TFrontOfficeServices::EditAdvBookingSlot() = [](TAdvBookingEdit &request) {
        return EditAdvBooking(request);
    };
    TModuleOpeners::Register(QStringLiteral("EditAdvBooking"), [](QWidget *owner, const QVariantList &args) {
        TAdvBookingEdit request;
        request.owner = owner;
        request.bookingId = args.value(0).toInt();
        request.editable = args.size() < 2 || args.at(1).toBool();
        EditAdvBooking(request);
        return true;
    });
    // The service advisers' appointment calendar.
    TModuleOpeners::Register(QStringLiteral("Tschedule_advance_booking_frm"),
                             [](QWidget *owner, const QVariantList &) {
                                 ShowAdvBookingSchedule(owner);
                                 return true;
                             });
    // The service advisers' fixed daily activities.
    TModuleOpeners::Register(QStringLiteral("Open_fix_repetitive"), [](QWidget *owner, const QVariantList &) {
        ShowRecurringActivities(owner);
        return true;
    });
    // The customer flow's LED displays and job categories, for editing.
    TModuleOpeners::Register(QStringLiteral("Open_ZCFM_display"), [](QWidget *, const QVariantList &) {
        QString name;
        ShowDisplays(0, name, true, true, true);
        return true;
    });
    // The workshop's small code tables.
    TModuleOpeners::Register(QStringLiteral("Open_order_type_1"), [](QWidget *, const QVariantList &args) {
        QString name;
        ShowBuyerOrderTypes(0, name, args.value(0, 1).toInt() != 0, args.value(1, 1).toInt() != 0);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_job_type"), [](QWidget *, const QVariantList &) {
        ShowJobTypes();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_job_type_brand"), [](QWidget *, const QVariantList &) {
        ShowJobTypesPerBrand();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_set_wkf_checklist_names"), [](QWidget *, const QVariantList &) {
        ShowChecklistSlotNames();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_deferred_reason"), [](QWidget *, const QVariantList &) {
        QString name;
        ShowDeferredReasons(0, name, true, true, true);
        return true;
    });
    // The kiosk's service types, to choose one from elsewhere (the terminal installation).
    TNeighbourServices::ChooseZcfmServiceTypeSlot() = [](int id, QString &description) {
        return ShowZcfmServiceTypes(id, description, false, false, false);
    };
    // The kiosk's service types, for editing.
    TModuleOpeners::Register(QStringLiteral("Open_ZCFM_service_type"), [](QWidget *, const QVariantList &) {
        QString name;
        ShowZcfmServiceTypes(0, name, true, true, true);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ZCFM_queue_item_cat"), [](QWidget *, const QVariantList &) {
        QString name;
        ShowQueueItemCategories(0, name, true, true, true);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ZCFM_pred_capacity_type"), [](QWidget *, const QVariantList &) {
        ShowZCFMCapacityTypes();
        return true;
    });
    // The appointment planner of a service type's day.
    // The planner at a slot of the planning board.
    TFrontOfficeServices::ShowZCFMScheduleAtSlot() = [](const TZCFMScheduleAt &request) { ShowZCFMScheduleAt(request); };
    // Interactive reception: the repair order whose health check is walked on the tablet.
    TModuleOpeners::Register(QStringLiteral("Open_WKF_Checklist_search_1"), [](QWidget *owner, const QVariantList &) {
        ShowChecklistSearch(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ZCFM_schedule"), [](QWidget *owner, const QVariantList &) {
        ShowZCFMSchedule(owner);
        return true;
    });
    // The workplaces' template and the slots generated from it (the planner's "Generálás").
    TModuleOpeners::Register(QStringLiteral("ShowZCFMGenerator"), [](QWidget *owner, const QVariantList &args) {
        ShowZCFMGenerator(args.value(0).toInt(), owner);
        return true;
    });
    // The planner's appointment search ("Keres") and its bulk workplace change ("Munkahely
    // váltás"): the service type and its worker group (none: every worker).
    TModuleOpeners::Register(QStringLiteral("ShowZCFMScheduleSearch"), [](QWidget *owner, const QVariantList &) {
        int serviceType = 0, queue = 0;
        QDateTime at;
        return ChooseZCFMAppointment(serviceType, at, queue, owner);
    });
    TModuleOpeners::Register(QStringLiteral("ShowZCFMChangeTerminals"), [](QWidget *owner, const QVariantList &args) {
        ShowZCFMChangeTerminals(args.value(0).toInt(), args.value(1).toInt() > 0 ? args.value(1) : QVariant(), owner);
        return true;
    });
    // The workers' predicted capacities; the planner's "Kapacitások módosítása" opens it.
    TModuleOpeners::Register(QStringLiteral("ShowZCFMPredCapacity"), [](QWidget *owner, const QVariantList &) {
        ShowZCFMPredCapacity(owner);
        return true;
    });
    // Calling the next customer of the reception queue: from the menu for this desk, from
    // the repair-order search to hand the called customer over.
    TFrontOfficeServices::ZCFMCallCustomerSlot() = [](TQueueCallRequest &request) {
        return ZCFMCallCustomer(request);
    };
    TModuleOpeners::Register(QStringLiteral("Open_ZCFM_next"), [](QWidget *owner, const QVariantList &args) {
        ShowZCFMNext(args.value(0).toInt(), owner);
        return true;
    });
    // The waiting-queue panel, looked for on the main window's customer-flow timer.
    TModuleOpeners::Register(QStringLiteral("RefreshQueuePanel"), [](QWidget *, const QVariantList &) {
        ShowWaitingQueuePanel();
        return true;
    });
    // The reception kiosk, from the menu and as the program's "kiosk" run mode.
    for (const char *opener : {"Open_ZCFM_kiosk", "TZCFM_kiosk_frm"})
        TModuleOpeners::Register(QLatin1String(opener), [](QWidget *, const QVariantList &) {
            ShowReceptionKiosk();
            return true;
        });
    // The reception's calls over a period.
    TModuleOpeners::Register(QStringLiteral("TZCFM_Query_frm"), [](QWidget *owner, const QVariantList &) {
        ShowZCFMQuery(owner);
        return true;
    });
}
