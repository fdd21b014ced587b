/*
 * Shows one day of worker schedules in a read-only calendar and rebuilds it at an interval.
 * ShowScheduleWorkersDisplay makes the first read before the window appears; after that Timer1
 * calls re_fresh. Each pass reads the options if they are still missing, sets the day, then
 * replaces the columns and finally the entries. That order matters, because the column and entry
 * colours come from m_options and the entry requests take their period from m_day.
 */
#include "serviceadmin/timereg/scheduleworkersshow.h"

#include "base/langtext.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"
#include "controls/zschedulerlayout.h"
#include "frontoffice/core/scheduleboard.h"
#include "frontoffice/scheduling/terminalcalendar.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "shell/shareddatamod.h"
#include "workshop/wsdata.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

using namespace qiro::frontoffice;
using qiro::workshop::WsMessage;
using qiro::workshop::WsShowError;

namespace {

// A missing or null field counts as 0. Going through double accepts numbers delivered with a
// decimal part and cuts it off, so 2.0 gives 2.
int swsInt(const QVariantMap &row, const char *name)
{
    const QVariant v = row.value(QString::fromLatin1(name));
    return v.isNull() ? 0 : int(v.toDouble());
}

// A missing field gives an empty string, which the callers use as the test for "not there".
QString swsStr(const QVariantMap &row, const char *name)
{
    return row.value(QString::fromLatin1(name)).toString();
}

QVariant swsCall(const QString &method, const QVariant &argument)
{
    return qiro::masterdata::RegisterSession()->Call(method, {argument});
}

} // namespace

Tfrm_schedule_workers_show::Tfrm_schedule_workers_show(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_schedule_workers_show"));
    setWindowTitle(GetLangText(1000764, QStringLiteral("Teljes képernyős szerviz előjegyzés kijelző")));
    for (auto *set : {&q_header, &q_not_work_data, &q_work_data, &q_brand_options})
        *set = std::make_unique<TZRpcClientDBDataset>();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    cal = new TZcxScheduler(this);
    cal->setObjectName(QStringLiteral("cal"));
    // A display only: nothing is moved, sized, selected, edited or offered in a menu.
    cal->AllowMove = false;
    cal->AllowResize = false;
    cal->AllowSelectTime = false;
    cal->UseBuiltInTimeRulerMenu = false;
    cal->setContextMenuPolicy(Qt::NoContextMenu);
    cal->SetGrouping(qiro::scheduler::TGrouping::Date);
    page->addWidget(cal);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer repeats but is not started here; the end of the first re_fresh does that.
    Timer1->setSingleShot(false);
    // Until the brand's options are read the display refreshes at the default interval.
    Timer1->setInterval(TScheduleBrandOptions().refreshTime * 1000);
    connect(Timer1, &QTimer::timeout, this, [this] { re_fresh(); });
    setWindowState(windowState() | Qt::WindowMaximized);
}

Tfrm_schedule_workers_show::~Tfrm_schedule_workers_show() = default;

// Reads the options of the current brand, or of brand 0 without a data module, and applies them to
// the calendar and the timer. Only the first row returned is used; with no row an empty map is
// read instead.
void Tfrm_schedule_workers_show::SetOptions()
{
    ApplyTerminalCalendar(cal, nullptr);
    Tdata_mod *dm = Tdata_mod::Instance();
    q_brand_options->LoadJsonResult(swsCall(QStringLiteral("ClientSupportInterface.get_schedule_brand_options"),
                                            dm ? dm->CurrentBrandId() : 0));
    const QList<QVariantMap> rows = CrmRowsOf(q_brand_options.get());
    // The brand's options win over the workstation's; an option of 0 is its default.
    m_options = ReadScheduleBrandOptions(rows.isEmpty() ? QVariantMap() : rows.first());
    cal->SetTimeScale(m_options.timeScale);
    cal->SetWorkTime(DayFractionTime(m_options.startTime),
                     DayFractionTime(m_options.endTime, m_options.endTimeDefault ? 0 : 0.00001));
    cal->WorkTimeColor = CalendarColor(m_options.workTimeAllColor);
    // The option is in seconds and the timer counts milliseconds, so 30 becomes 30000.
    Timer1->setInterval(m_options.refreshTime * 1000);
    // Set as the last step: if anything above throws, the flag stays false and the next re_fresh
    // reads the options again.
    m_optionsRead = true;
}

// Builds the fields shared by the three schedule requests. Without a data module it asks for all
// workers and all brands with advisor 0. With withPeriod set, m_day must already hold the day to
// show; the column request does not need it.
QVariantMap Tfrm_schedule_workers_show::requestDocument(bool withPeriod) const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariantMap doc;
    const bool all =
        !dm || dm->ProfileReadBool(QStringLiteral("WORKERS_SCHEDULE"), QStringLiteral("ALL_WORKER"), true);
    doc.insert(QStringLiteral("allworker"), all ? QStringLiteral("y") : QString());
    // The all_brand field is present only when no single brand is current, whereas allworker is
    // always sent and is empty for "no".
    if (!dm || dm->CurrentBrandId() == 0)
        doc.insert(QStringLiteral("all_brand"), QStringLiteral("y"));
    doc.insert(QStringLiteral("advisor"), dm ? dm->LoggedUserData().id : 0);
    if (withPeriod) {
        doc.insert(QStringLiteral("pstartdate"), ScheduleTimeText(QDateTime(m_day, QTime(0, 0))));
        doc.insert(QStringLiteral("penddate"), ScheduleTimeText(SchedulePeriodEnd(m_day)));
    }
    return doc;
}

void Tfrm_schedule_workers_show::refresh_workers()
{
    // The new list is loaded before the old columns are cleared, so a request that throws leaves
    // the display as it was.
    q_header->LoadJsonResult(
        swsCall(QStringLiteral("service.get_worker_shedule_header"), ScheduleDocument(requestDocument(false))));
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool showPosition = dm && dm->GetSysParamFlag(QStringLiteral("schedule_worker_show_position"));
    cal->ClearResources();
    for (const QVariantMap &row : CrmRowsOf(q_header.get())) {
        QString name = swsStr(row, "name");
        // The position goes on a second line of the heading, and only when the system parameter
        // asks for it and the worker has one.
        if (showPosition && !swsStr(row, "position").isEmpty())
            name += QStringLiteral("\n\r") + swsStr(row, "position");
        const quint32 color = swsInt(row, "typ") == 1 ? m_options.workTimeColor : m_options.workTimeAllColor;
        cal->AddResource(swsInt(row, "cus_link_id"), name, CalendarColor(color));
    }
}

void Tfrm_schedule_workers_show::Refresh_data()
{
    // Both entry lists are read before the calendar is touched, so if either request throws, the
    // earlier entries stay visible.
    const QVariantMap doc = requestDocument(true);
    q_not_work_data->LoadJsonResult(
        swsCall(QStringLiteral("service.get_worker_schedule_not_work_datas"), ScheduleDocument(doc)));
    // The work request is the absence request plus only_show; working on a copy keeps that field
    // out of the shared document.
    QVariantMap work = doc;
    work.insert(QStringLiteral("only_show"), QStringLiteral("y"));
    q_work_data->LoadJsonResult(swsCall(QStringLiteral("service.get_worker_schedule_work_datas"), ScheduleDocument(work)));

    cal->BeginUpdate();
    // Ends the update on each way out, including an exception while the events are built;
    // otherwise the calendar would be left in its updating state.
    auto endUpdate = qScopeGuard([this] { cal->EndUpdate(); });
    cal->ClearEvents();
    for (const QVariantMap &row : CrmRowsOf(q_not_work_data.get())) {
        TZcxSchedulerEvent e = ScheduleEntryEvent(row, true);
        e.State = kEntryAbsence;
        // swsInt does not fit here, because a colour such as 4294967295 is beyond the range of
        // int. The step through qint64 also gives a negative value a defined result: -1 becomes
        // 4294967295.
        e.LabelColor = CalendarColor(quint32(qint64(row.value(QStringLiteral("color")).toDouble())));
        cal->AddEvent(e);
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const int user = dm ? dm->LoggedUserData().id : 0;
    const bool editAll = HasRight(QStringLiteral("schedulers_edit"), false);
    // Taken once, so that all entries of a pass are coloured against the same moment.
    const QDateTime now = qiro::ClockNow();
    // The row is a copy because fields are changed in it for the colouring. The state is worked
    // out first, from the status as it was read.
    for (QVariantMap row : CrmRowsOf(q_work_data.get())) {
        TZcxSchedulerEvent e = ScheduleEntryEvent(row, false);
        e.State = ScheduleEntryState(row, user, editAll);
        // A negative status with a productive time is coloured as a repair order's work.
        if (swsInt(row, "wkstat_id") < 0 && !swsStr(row, "pt_id").isEmpty())
            row.insert(QStringLiteral("wkstat_id"), 2);
        // A productive time is closed once its end differs from its start.
        if (row.contains(QStringLiteral("w_start_pt")) && row.contains(QStringLiteral("w_end_pt")))
            row.insert(QStringLiteral("pt_diff"),
                       ScheduleTimeOf(row.value(QStringLiteral("w_end_pt"))) !=
                               ScheduleTimeOf(row.value(QStringLiteral("w_start_pt")))
                           ? 1
                           : 0);
        // Uses the adjusted row: status -3 with a pt_id is coloured as status 2, without one it
        // stays -3. A productive time from 08:00 to 08:00 has pt_diff 0, one from 08:00 to 09:30
        // has 1.
        e.LabelColor = CalendarColor(ScheduleEntryColor(row, m_options, now));
        cal->AddEvent(e);
    }
}

void Tfrm_schedule_workers_show::re_fresh()
{
    // A call that arrives while a pass is still running, for example while its error message is
    // open, returns without touching the timers.
    if (m_refreshing)
        return;
    QScopedValueRollback<bool> guard(m_refreshing, true);
    Timer1->stop();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm)
        dm->StopMainFormTimers();
    // Runs when the function is left, after any error message has been closed, so no tick arrives
    // behind an open message. The main form's timers are restarted only if there was a data module
    // to stop them.
    auto restart = qScopeGuard([this, dm] {
        if (dm)
            dm->RestartMainFormTimers();
        // Also after a failure: the next tick tries again, options first when they are missing.
        Timer1->start();
    });
    try {
        if (!m_optionsRead)
            SetOptions();
        // The day is asked for on each pass, from the server when there is a data module, so a
        // display left running overnight moves on to the new day. The calendar is repositioned
        // only if the day differs or more than a single day is visible.
        m_day = dm ? dm->GetServerDateTime().date() : qiro::ClockNow().date();
        if (cal->CurrentDate() != m_day || cal->VisibleDays().size() != 1)
            cal->GoToDate(m_day, TZcxViewMode::Day);
        refresh_workers();
        Refresh_data();
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
}

// The first read comes before the window is shown, so it opens filled, and the scroll position
// needs the work start that SetOptions applies. If that read fails, the error is reported and the
// window still opens, with the timer running for another try. The window is a local object, so its
// timer ends with it when the modal call returns.
void ShowScheduleWorkersDisplay(QWidget *owner)
{
    WsMessage(2060300, QStringLiteral("Az ablakot a ALT + F4 kombinációval zárja be."));
    Tfrm_schedule_workers_show window(owner);
    window.re_fresh();
    window.cal->ScrollToTime(window.cal->WorkStart());
    window.ShowModal();
}
