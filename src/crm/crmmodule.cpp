#include "crm/crmmodule.h"

#include "crm/activitytypes.h"
#include "crm/countryregisters.h"
#include "crm/coupons.h"
#include "crm/cusonlinecheck.h"
#include "crm/customdata.h"
#include "crm/customerevents.h"
#include "crm/customerpdpfull.h"
#include "crm/customerprinttemplates.h"
#include "crm/custypelinkimport.h"
#include "crm/custypewarnings.h"
#include "crm/docketingform.h"
#include "crm/editablelists.h"
#include "crm/importerpdp.h"
#include "crm/leaveplanner.h"
#include "crm/mediainput.h"
#include "crm/mediareport.h"
#include "crm/nameday.h"
#include "crm/partnercarddialogs.h"
#include "crm/partnercodetables.h"
#include "crm/postcodes.h"
#include "crm/reminder.h"
#include "crm/rtffiles.h"
#include "crm/salesstatistics.h"
#include "crm/securityrights.h"
#include "crm/srvmarketingcampaigns.h"
#include "crm/taskalarm.h"
#include "crm/taskcalendar.h"
#include "crm/tasklist.h"
#include "crm/tasktypes.h"
#include "crm/transactionslog.h"
#include "crm/userdata.h"
#include "crm/weeklyplan.h"
#include "crm/workerevents.h"
#include "crm/ziztemplates.h"
#include "documents/formats/formatfiles.h"
#include "partners/customerextrapages.h"
#include "shell/customerpdp.h"
#include "shell/moduleopeners.h"
#include "shell/recordchoosers.h"

#include <QVariantList>

void RegisterCrmModule()
{
    // The partner card's page of the maker's CRM data shows its extra fields in the frame.
    qiro::partners::TCustomDataFrameHooks::Create() = [](QWidget *parent) -> QWidget * {
        auto *frame = new Tcustom_data_frame_frm(parent, nullptr, false, false, parent);
        frame->setObjectName(QStringLiteral("custom_data_frame"));
        return frame;
    };
    qiro::partners::TCustomDataFrameHooks::Load() = [](QWidget *frame, const QString &kind, const QString &guid,
                                                       int recordId, bool editable) {
        if (auto *f = qobject_cast<Tcustom_data_frame_frm *>(frame))
            f->LoadData({kind, guid, recordId}, editable, editable);
    };
    qiro::partners::TClubMembershipFrameHooks::Create() = [](QWidget *parent) -> QWidget * {
        return new Tmotorliga_tag_frm(parent);
    };
    TModuleOpeners::Register(QStringLiteral("Open_ziz_template"), [](QWidget *, const QVariantList &) {
        ShowZizTemplates();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_nameday"), [](QWidget *, const QVariantList &) {
        ShowNamedayWindow();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Ttask_type_frm"), [](QWidget *, const QVariantList &) {
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new Ttask_type_frm(owner); });
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tuserdata_type_frm"), [](QWidget *, const QVariantList &) {
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tuserdata_type_frm(owner); });
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tuserdata_frm"), [](QWidget *, const QVariantList &) {
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tuserdata_frm(owner); });
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowCustomerPrintTemplates"), [](QWidget *, const QVariantList &args) {
        ShowCustomerPrintTemplates(args.isEmpty() ? 0 : args.first().toInt());
        return true;
    });
    CustomerPdpConsentHook() = &ShowCustomerPdpConsentWindow;
    RegisterCountryRegisterOpeners();
    RegisterPostcodeOpeners();
    // The task calendar of the user (the menu), or of a user (kind 2) or customer
    // (kind 3), on a task: id, customer name, kind, edit allowed, task id, all
    // subordinates.
    TModuleOpeners::Register(QStringLiteral("Open_uCalendarForm"), [](QWidget *, const QVariantList &args) {
        ShowTaskCalendar(args.value(0).toInt(), args.value(1).toString(), args.size() > 2 ? args.at(2).toInt() : 0,
                         args.size() > 3 ? args.at(3).toBool() : true, args.value(4).toInt(), args.value(5).toBool());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowTaskCalendar"), [](QWidget *, const QVariantList &args) {
        ShowTaskCalendar(args.value(0).toInt(), args.value(1).toString(), args.value(2).toInt(),
                         args.size() > 3 ? args.at(3).toBool() : true, args.value(4).toInt(), args.value(5).toBool());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("CreateCallbackTask"), [](QWidget *, const QVariantList &a) {
        return CreateCallbackTask(a.value(0).toString(), a.value(1).toString(), a.value(2).toString(),
                                  a.value(3).toString(), a.value(4).toString(), a.value(5).toString(),
                                  a.value(6).toString(), a.value(7).toInt(), a.value(8).toInt(), a.value(9).toInt(),
                                  a.value(10).toInt(), a.value(11).toInt());
    });
    // The partner history: partner id, opened from the partner card.
    TModuleOpeners::Register(QStringLiteral("ShowCustomerEvents"), [](QWidget *, const QVariantList &args) {
        ShowCustomerEvents(args.value(0).toInt(), args.value(1).toBool());
        return true;
    });
    // A worker's event log: worker id and name.
    TModuleOpeners::Register(QStringLiteral("ShowWorkerEvents"), [](QWidget *, const QVariantList &args) {
        ShowWorkerEvents(args.value(0).toInt(), args.value(1).toString());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("CheckTaskAlarms"), [](QWidget *, const QVariantList &) {
        CheckTaskAlarms(true);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Ttasktype_frm"), [](QWidget *, const QVariantList &) {
        ShowActivityTypes();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_custype_c"), [](QWidget *, const QVariantList &) {
        ShowProfessionsList();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tmedia_input2_frm"), [](QWidget *, const QVariantList &) {
        ShowMediaInput();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tmedia_report_frm"), [](QWidget *, const QVariantList &) {
        ShowMediaReport();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tholidays_frm"), [](QWidget *, const QVariantList &) {
        ShowLeavePlanner();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tstatistics_frm"), [](QWidget *, const QVariantList &) {
        ShowSalesStatistics();
        return true;
    });
    // The reminder of overdue tasks: the menu's item and the main window's timer.
    TModuleOpeners::Register(QStringLiteral("Open_remainder"), [](QWidget *, const QVariantList &) {
        ShowReminderFromMenu();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("CheckReminders"), [](QWidget *, const QVariantList &) {
        ShowReminderFromTimer();
        return true;
    });
    RegisterPartnerCodeTableOpeners();
    RegisterSrvMarketingCampaignOpeners();
    RegisterDocketingOpeners();
    // A filing chosen in the filing register by its number.
    RecordChooserHook(rkFiling) = [](QWidget *, const QString &search, TChosenRecord &chosen) {
        QString number = search;
        const int id = ShowDocketing(0, number, false, false, false, 2);
        if (id <= 0)
            return false;
        chosen.text = number;
        chosen.key = id;
        return true;
    };
    RegisterPartnerCardDialogOpeners();
    TModuleOpeners::Register(QStringLiteral("Tcustype_link_import_frm"), [](QWidget *owner, const QVariantList &) {
        Tcustype_link_import_frm window(owner);
        window.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_task_type_link"), [](QWidget *, const QVariantList &args) {
        ShowTaskTypeChains(args.isEmpty() ? 0 : args.first().toInt());
        return true;
    });
    // The task and call lists of the logged-in user (the menu), or on a task of a user:
    // task id, user, new allowed.
    TModuleOpeners::Register(QStringLiteral("Ttask_list_2_frm"), [](QWidget *owner, const QVariantList &) {
        return ShowTaskList(owner, 0, 0, true);
    });
    TModuleOpeners::Register(QStringLiteral("Tcall_list_2_frm"), [](QWidget *owner, const QVariantList &) {
        return ShowCallList(owner, 0, 0, true);
    });
    // The weekly planner of the logged-in user (the menu; it starts no new item), or on a
    // chain's task or a new item: chain id, subject, task type, user, customer, business
    // line, -, start, end, done, colour.
    TModuleOpeners::Register(QStringLiteral("Tweeklyplan_frm"), [](QWidget *, const QVariantList &) {
        OpenWeeklyPlanner();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowWeeklyPlanner"), [](QWidget *, const QVariantList &a) {
        int chain = a.value(0).toInt();
        ShowWeeklyPlanner(chain, a.value(1).toString(), a.value(2).toInt(), a.value(3).toInt(), a.value(4).toInt(),
                          a.value(5).toInt(), a.value(6).toInt(), a.value(7).toDateTime(), a.value(8).toDateTime(),
                          a.value(9).toBool(), a.value(10).toInt());
        return true;
    });
    // The task list's "naptár": the planner on the row's task chain, its subject and
    // administrator.
    WeeklyPlannerOpener() = [](QWidget *, int origTaskId, const QString &subject, int administrator) {
        int chain = origTaskId;
        ShowWeeklyPlanner(chain, subject, 0, administrator, 0, 0, 0, QDateTime(), QDateTime(), false, 0);
    };
    TModuleOpeners::Register(QStringLiteral("ShowTaskList"), [](QWidget *owner, const QVariantList &a) {
        return ShowTaskList(owner, a.value(0).toInt(), a.value(1).toInt(), a.size() > 2 ? a.at(2).toBool() : true);
    });
    TModuleOpeners::Register(QStringLiteral("ShowCallList"), [](QWidget *owner, const QVariantList &a) {
        return ShowCallList(owner, a.value(0).toInt(), a.value(1).toInt(), a.size() > 2 ? a.at(2).toBool() : true);
    });
    // The lock history: from the menu, or on a transaction id of the change log.
    TModuleOpeners::Register(QStringLiteral("Open_view_transactions_log"), [](QWidget *, const QVariantList &a) {
        ShowTransactionsLog(a.value(0).toInt());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowTransactionsLog"), [](QWidget *, const QVariantList &a) {
        ShowTransactionsLog(a.value(0).toInt());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_security_rights"), [](QWidget *, const QVariantList &) {
        ShowRightsView();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Trtf_files_frm"), [](QWidget *, const QVariantList &) {
        ShowRtfFiles();
        return true;
    });
    RtfFileChooser() = &ChooseRtfFileFromRegister;
    // A document window's importer data-supply limitation: the five references as number
    // and key pairs (invoice, repair order, new and used vehicle order, negotiation), then
    // only-when-missing and view-only.
    TModuleOpeners::Register(QStringLiteral("ShowImporterPdpLimitation"), [](QWidget *, const QVariantList &a) {
        TPdpDocRef refs[pdpRefCount];
        for (int k = 0; k < pdpRefCount; ++k)
            refs[k] = {a.value(2 * k).toString(), a.value(2 * k + 1)};
        return ShowImporterPdpLimitation(refs, a.value(10).toBool(), a.value(11).toBool());
    });
    // The limitations' register: (mode, id, guid, data-transmission flag, customer-data
    // flag, memo, then the five references as number and key pairs).
    TModuleOpeners::Register(QStringLiteral("ShowImporterPdpLimitationDialog"), [](QWidget *, const QVariantList &a) {
        TImporterPdpLimitation record;
        record.id = a.value(1).toInt();
        record.guid = a.value(2).toString();
        record.disableTransmission = a.value(3).toString();
        record.hideCustomerData = a.value(4).toString();
        record.memo = a.value(5).toString();
        for (int k = 0; k < pdpRefCount; ++k)
            record.refs[k] = {a.value(6 + 2 * k).toString(), a.value(7 + 2 * k)};
        return ShowImporterPdpLimitationDialog(record, a.value(0).toInt());
    });
    // The business-register check of a stored partner: the partner's id.
    TModuleOpeners::Register(QStringLiteral("CheckCusOnlineRegister"), [](QWidget *, const QVariantList &a) {
        return CheckCusOnlineRegister(a.value(0).toInt());
    });
    // The partner card's comparison with the business register: the partner's id, whether
    // the user may take values over, then where the company registration number, name, EU
    // VAT number, VAT number, city, postcode and address are (QString pointers, read and,
    // when the user took register values over, written).
    TModuleOpeners::Register(QStringLiteral("CompareWithExternalRegister"), [](QWidget *, const QVariantList &a) {
        QString *v[7];
        for (int i = 0; i < 7; ++i)
            if (!(v[i] = static_cast<QString *>(a.value(2 + i).value<void *>())))
                return false;
        return CompareCusWithRegister(a.value(0).toInt(), *v[0], *v[1], a.value(1).toBool(), *v[2], *v[3], *v[4],
                                      *v[5], *v[6]);
    });
    // The warnings of a partner's groups, as the partner chooser shows them: the partner's id.
    TModuleOpeners::Register(QStringLiteral("ShowCusTypeWarnings"), [](QWidget *owner, const QVariantList &a) {
        ShowCusTypeWarnings(owner, a.value(0).toInt());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_coupon_frame"), [](QWidget *, const QVariantList &) {
        ShowCouponMaintenance();
        return true;
    });
    // The parts counter's hint of a partner's usable coupons: the partner's id.
    TModuleOpeners::Register(QStringLiteral("CheckCustomerCoupons"), [](QWidget *, const QVariantList &a) {
        CheckCustomerCoupons(a.value(0).toInt());
        return true;
    });
}
