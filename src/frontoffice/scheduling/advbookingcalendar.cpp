/*
 * Shows the advisers' appointments and absences in a calendar and lets the user add, move, change
 * and delete appointments, open a booking or make a repair order from it. ZFormShow checks the
 * rights, then RefreshAdvisors loads the advisers and their group, which the queries of Refresh
 * need, and Refresh fills the calendar with absences and appointments. What is selected is copied
 * by calEventSelectionChanged into the m_sel fields, m_selected and m_wschdId, and the button
 * handlers work from those. m_busy is set while code changes the calendar or the adviser list, so
 * that their signals do not start the handlers again. The window runs either for one booking,
 * after SetBooking, or for the whole schedule.
 */
#include "frontoffice/scheduling/advbookingcalendar.h"

#include "frontoffice/scheduling/advbookingvolm.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/core/scheduleboard.h"
#include "frontoffice/scheduling/advbookingitem.h"
#include "frontoffice/scheduling/terminalcalendar.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace qiro::frontoffice;

namespace {

QString acText(int id, const char *defaultText)
{
    return GetLangText(id, QString::fromUtf8(defaultText));
}

QString acTime(const QDateTime &at)
{
    // The period bounds reach the query as text to the second, so the first shown day starts as
    // "2024-03-05 00:00:00".
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Rows are keyed by upper-case column names, so callers may write the names as they stand in the
// SQL. A column that is not in the row gives an invalid value, which the callers' conversions turn
// into 0 or an empty text.
QVariant acValue(const QVariantMap &row, const char *name)
{
    return row.value(QString::fromLatin1(name).toUpper());
}

// The advisers of the group at the own site, the part the entry reads share.
const char *const acAdvisorFilter =
    "(:groupid = 0 or exists (select 1 from custype_link t where t.cus_link_id = ws.cus_link_id and "
    "t.custype_id = "
    ":groupid and t.deleted is null)) and (not exists (select 1 from cus_link_site s where s.cus_link_id = "
    "ws.cus_link_id) or exists (select 1 from cus_link_site s where s.cus_link_id = ws.cus_link_id and "
    "s.site_id = "
    ":psite))";

// The text ends in "and ", so a caller has to append a condition: Refresh adds the period and the
// adviser filter, oneAppointment the entry's key. The left joins keep entries without a booking,
// which come back with adv_book_id 0, wkf_id 0 and status 1, that is, as open. The caption is
// plate and payer, the plate alone without a payer name, and the entry's own description when
// there is neither. A deleted entry is still read when worker_schedule_volm has a row for it.
const char *const acAppointmentSql =
    "select ws.cus_link_id, nvl(ws.adv_book_id, 0) adv_book_id, nvl(b.status, 1) wkstat_id, ws.w_start, "
    "ws.w_end, "
    "ws.memo, nvl(case when p.cus_name is null then nvl(c.lic_plate_num, b.lic_plate) else "
    "nvl(c.lic_plate_num, "
    "b.lic_plate) || ' - ' || p.cus_name end, ws.description) description, l.cus_link_name, (select "
    "w.wkf_prefix || "
    "'/' || w.wkf_year || '/' || w.wkf_serial from workform w where w.wkf_id = b.wkf_id) wser, ws.type_id, "
    "ws.wschd_id, nvl(b.wkf_id, 0) wkf_id from worker_schedule ws join cus_link l on l.cus_link_id = "
    "ws.cus_link_id "
    "left join advanced_booking b on b.adv_book_id = ws.adv_book_id left join car c on c.car_id = b.car_id "
    "left join "
    "customer p on p.cus_id = nvl(c.payer, b.cus_id) where ws.type_id is null and ws.job_id is null and "
    "(ws.deleted is null or exists (select 1 from worker_schedule_volm v where v.wsch_id = ws.wschd_id)) and "
    "l.deleted is null and ";

} // namespace

Tschedule_advance_booking_frm::Tschedule_advance_booking_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("schedule_advance_booking"));
    setWindowTitle(acText(1000763, "Előjegyzések időnaptára"));
    auto *layout = new QHBoxLayout(this);
    auto *box = new QVBoxLayout;
    calDateNavigator = new TZcxDateNavigator(this);
    calDateNavigator->setObjectName(QStringLiteral("calDateNavigator"));
    box->addWidget(calDateNavigator);
    rb_group_date = new QRadioButton(acText(0, "Dátum"), this);
    rb_group_advisor = new QRadioButton(acText(0, "Munkafelvevő"), this);
    auto *group = new QButtonGroup(this);
    // The ids 0 and 1 are what the group's idClicked handler further down turns into grouping by
    // date or by adviser.
    group->addButton(rb_group_date, 0);
    group->addButton(rb_group_advisor, 1);
    rb_group_date->setChecked(true);
    box->addWidget(new QLabel(acText(1011518, "Csoprtosítás"), this));
    box->addWidget(rb_group_date);
    box->addWidget(rb_group_advisor);
    for (QLabel **l : {&l_plate, &l_payer, &l_advisor, &l_caption}) {
        *l = new QLabel(this);
        (*l)->setWordWrap(true);
        box->addWidget(*l);
    }
    cdb_advisor = new QComboBox(this);
    cdb_advisor->setObjectName(QStringLiteral("cdb_advisor"));
    cdb_advisor->hide();
    box->addWidget(cdb_advisor);
    chk_allworker = new QCheckBox(acText(1013033, "Mnden munkafelvevő"), this);
    chk_allworker->setObjectName(QStringLiteral("chk_allworker"));
    chk_allworker->hide();
    box->addWidget(chk_allworker);
    b_new_rec = NamedButton(this, "b_new_rec", 1000139, "Új");
    b_mod_rec = NamedButton(this, "b_mod_rec", 1000140, "Módosít");
    b_del_rec = NamedButton(this, "b_del_rec", 1000141, "Töröl");
    b_show_advice = NamedButton(this, "b_show_advice", 1003057, "&Előjegyzés");
    b_repair_order = NamedButton(this, "b_repair_order", 1000647, "M&unkalap");
    b_exit = NamedButton(this, "b_exit", 1000142, "Kilép");
    for (TZButton *b : {b_new_rec, b_mod_rec, b_del_rec, b_show_advice, b_repair_order, b_exit})
        box->addWidget(b);
    box->addStretch(1);
    layout->addLayout(box);
    cal = new TZcxScheduler(this);
    cal->setObjectName(QStringLiteral("cal"));
    layout->addWidget(cal, 1);
    resize(1200, 700);

    // The state as the window starts: today, nothing selected, every entry changeable.
    Tdata_mod *dm = Tdata_mod::Instance();
    chk_allworker->setChecked(dm && dm->GetSysParamFlag(QStringLiteral("schedule_advisor_all_asvisor")));
    // The day comes from the server, so a wrong clock on the workstation does not open another
    // day; the local clock serves without a data module or when the server's date is invalid.
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockNow().date();
    m_first = m_last = today.isValid() ? today : qiro::ClockToday();
    cal->GoToDate(m_first, TZcxViewMode::Day);
    calDateNavigator->Select(m_first);
    // The terminal's settings are applied to both controls and their values kept, because
    // resources, events and work days are built from them at later times.
    const TTerminalCalendar terminal = ApplyTerminalCalendar(cal, calDateNavigator);
    m_weekends = terminal.weekends;
    m_workTimeColor = terminal.workTimeColor;
    m_workTimeAllColor = terminal.workTimeAllColor;
    m_itemColor = terminal.itemColor;
    m_wkfColor = terminal.wkfColor;
    m_volm = AdvBookingVolmActive();
    // The weekend setting is read through the form at the time of the call, so the calendar
    // follows a later change of m_weekends.
    cal->IsWorkDay = [this](const QDate &date) { return CalendarWorkDay(m_weekends, date.dayOfWeek()); };
    cal->ResourceWorkTimeColors = true;
    cal->SetGrouping(qiro::scheduler::TGrouping::Date);
    // Only open appointments move or stretch.
    cal->BeforeDrag = [this](int index, bool) { return index >= 0 && cal->Event(index).State == 1; };
    // Nothing is selected yet and no adviser is loaded. RefreshAdvisors enables "new",
    // calEventSelectionChanged the other four.
    for (TZButton *b : {b_new_rec, b_mod_rec, b_del_rec, b_show_advice, b_repair_order})
        b->setEnabled(false);

    // The signals are connected after the starting day and state are set, so setting them up runs
    // no handler of this form.
    connect(cal, &TZcxScheduler::EventSelectionChanged, this, [this] { calEventSelectionChanged(); });
    connect(cal, &TZcxScheduler::SelectionChanged, this, [this] { calSelectionChanged(); });
    connect(cal, &TZcxScheduler::EventModified, this, &Tschedule_advance_booking_frm::calEventModified);
    connect(cal, &TZcxScheduler::Clicked, this,
            [this] { l_advisor->setText(advisorName(cal->SelectionResource())); });
    // A double click on an appointment with a booking shows it, one on free time starts a new
    // appointment. An absence or an entry without a booking has booking id 0 and does nothing
    // here.
    connect(cal, &TZcxScheduler::DoubleClicked, this, [this] {
        if (cal->SelectedEvent() >= 0 && m_selBookingId > 0)
            Show_Record();
        else if (cal->SelectedEvent() < 0 && b_new_rec->isEnabled())
            b_new_recClick();
    });
    connect(calDateNavigator, &TZcxDateNavigator::SelectionChanged, this, [this] {
        // A navigator without a valid last day means a single day. The calendar gets the days one
        // by one: 4 to 6 March gives three columns' worth of dates.
        m_first = calDateNavigator->SelectionFirst();
        m_last = calDateNavigator->SelectionLast().isValid() ? calDateNavigator->SelectionLast() : m_first;
        std::vector<QDate> days;
        for (QDate d = m_first; d <= m_last; d = d.addDays(1))
            days.push_back(d);
        cal->SelectDays(days);
        // Before the window is shown there are no advisers and no group id yet; ZFormShow does the
        // first load.
        if (m_shown)
            Refresh();
    });
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        cal->SetGrouping(id == 0   ? qiro::scheduler::TGrouping::Date
                         : id == 1 ? qiro::scheduler::TGrouping::Resource
                                   : qiro::scheduler::TGrouping::None);
    });
    connect(cdb_advisor, &QComboBox::currentIndexChanged, this, [this] { cdb_advisorKeyValueChanged(); });
    connect(chk_allworker, &QCheckBox::toggled, this, [this] { cdb_advisorKeyValueChanged(); });
    connect(b_new_rec, &QPushButton::clicked, this, &Tschedule_advance_booking_frm::b_new_recClick);
    connect(b_mod_rec, &QPushButton::clicked, this, &Tschedule_advance_booking_frm::b_mod_recClick);
    connect(b_del_rec, &QPushButton::clicked, this, &Tschedule_advance_booking_frm::b_del_recClick);
    connect(b_show_advice, &QPushButton::clicked, this, &Tschedule_advance_booking_frm::b_show_adviceClick);
    connect(b_repair_order, &QPushButton::clicked, this, &Tschedule_advance_booking_frm::b_repair_orderClick);
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    // Restores the size that done() stores on closing.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    FinishCreate();
}

// Puts the window into the mode for one booking, and has to run before ZFormShow, which looks for
// this booking's appointment. In this mode entries without a booking cannot be changed until a new
// one has been saved, and the booking and repair order buttons stay off. Plate, payer and memo
// become the proposals for a new appointment.
void Tschedule_advance_booking_frm::SetBooking(int bookingId, int carId, const QString &plate,
                                               const QString &payerName, const QString &memo)
{
    m_oneBooking = true;
    m_noBookingChangeable = false;
    m_bookingId = bookingId;
    m_carId = carId;
    m_plate = plate;
    m_payerName = payerName;
    m_memo = memo;
    l_plate->setText(plate);
    l_payer->setText(payerName);
    b_new_rec->setEnabled(bookingId > 0);
}

// Loads the calendar once the window is on screen. Viewing or editing right is enough to get in;
// the editing actions ask for schedulers_edit themselves.
void Tschedule_advance_booking_frm::ZFormShow()
{
    if (!HasRight(QStringLiteral("schedulers_view"), false) &&
        !HasRight(QStringLiteral("schedulers_edit"), false)) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowNoRightMsg(QStringLiteral("schedulers_view"));
        // The callers run this before exec(), so a direct reject would come before the modal loop
        // and exec() would show the window again. Queued, it closes the window from inside that
        // loop.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // From here on the navigator, the adviser controls and the window's activation may trigger a
    // reload.
    m_shown = true;
    // The order matters: RefreshAdvisors sets m_groupId, which Refresh binds in its queries, and
    // creates the resources the events refer to by id.
    RefreshAdvisors();
    Refresh();
    // Selects the first appointment of the booking among the shown days; when it has none there,
    // the selection stays as it is.
    if (m_oneBooking && m_bookingId > 0)
        for (int i = 0; i < cal->EventCount(); ++i)
            if (cal->Event(i).Custom.value(QStringLiteral("adv_book_id")).toInt() == m_bookingId) {
                cal->SelectEvent(i);
                break;
            }
    cal->ScrollToTime(cal->WorkStart());
}

// m_advisorIds and m_names are parallel lists, so the position of the id gives the name. An id
// that is not loaded gives an empty text.
QString Tschedule_advance_booking_frm::advisorName(int advisorId) const
{
    const qsizetype at = m_advisorIds.indexOf(advisorId);
    return at >= 0 ? m_names.at(at) : QString();
}

// Rebuilds the calendar's resources together with the parallel lists of ids and names. The three
// have to be cleared and filled together, or advisorName would return another adviser's name.
void Tschedule_advance_booking_frm::RefreshAdvisors()
{
    cal->ClearResources();
    m_names.clear();
    m_advisorIds.clear();
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariant reply = qiro::masterdata::RegisterSession()->Call(
        QStringLiteral("service.get_worker_shedule_header"),
        {ScheduleDocument({{QStringLiteral("allworker"), QStringLiteral("y")},
                           {QStringLiteral("all_site"), QString()},
                           {QStringLiteral("advisor"), 0},
                           {QStringLiteral("padvisors"), QStringLiteral("y")},
                           {QStringLiteral("all_brand"), QStringLiteral("y")}})});
    TZRpcClientDBDataset header;
    header.LoadJsonResult(reply);
    const bool showPosition = dm && dm->GetSysParamFlag(QStringLiteral("schedule_worker_show_position"));
    // An inactive result skips the loop, which leaves the calendar without advisers and m_groupId
    // at its former value.
    for (int i = 0; header.Active() && i < header.RecordCount(); ++i) {
        // Reads a field of row i by name; a field the server did not send counts as 0 or empty
        // below.
        const auto v = [&header, i](const char *name) {
            TField *f = header.FindField(QLatin1String(name));
            return f ? header.ValueAt(i, f) : QVariant();
        };
        // The group id stands in the adviser rows themselves, so the last row decides it. 0
        // switches the group condition in acAdvisorFilter off.
        m_groupId = v("custype_id").toInt();
        // The column header uses this name, with the position on a second line if the parameter
        // asks for it. Labels and dialogs use cus_link_name from m_names, which has no second
        // line.
        QString name = v("name").toString();
        if (showPosition && !v("position").toString().isEmpty())
            name += QLatin1Char('\n') + v("position").toString();
        const int id = v("cus_link_id").toInt();
        // Advisers of typ 1 get one working time colour and the others the second; the calendar
        // uses them because ResourceWorkTimeColors is on.
        cal->AddResource(id, name,
                         CalendarColor(v("typ").toInt() == 1 ? m_workTimeColor : m_workTimeAllColor));
        m_names << v("cus_link_name").toString();
        m_advisorIds << id;
    }
    b_new_rec->setEnabled(header.Active() && header.RecordCount() > 0);
    // The advisers to choose from, the user himself first chosen where he is one.
    QScopedValueRollback<bool> busy(m_busy, true);
    // On a reload the present choice is kept, so it has to be read before the list is cleared. The
    // user's own entry is looked up while the list is still empty, the smallest id if there are
    // several.
    const int chosen = cdb_advisor->count() > 0
                           ? cdb_advisor->currentData().toInt()
                           : qiro::masterdata::RegisterQueryRow(
                                 QStringLiteral("select min(cus_link_id) cus_link_id from cus_link where usr_id = :u "
                                                "and deleted is null"),
                                 {{QStringLiteral("u"), dm ? dm->LoggedUserData().id : 0}})
                                 .value(QStringLiteral("CUS_LINK_ID"))
                                 .toInt();
    cdb_advisor->clear();
    for (qsizetype i = 0; i < m_advisorIds.size(); ++i)
        cdb_advisor->addItem(m_names.at(i), m_advisorIds.at(i));
    // If the chosen adviser is no longer in the list, findData gives -1 and nothing is selected.
    cdb_advisor->setCurrentIndex(cdb_advisor->findData(chosen));
}

void Tschedule_advance_booking_frm::cdb_advisorKeyValueChanged()
{
    // RefreshAdvisors fills the combo box itself; without the m_busy test its changes would call
    // it again.
    if (m_busy || !m_shown)
        return;
    RefreshAdvisors();
    Refresh();
}

// Runs a calendar query for the shown days, the adviser group and the current site. The SQL has to
// use these parameter names; the period runs from midnight of m_first to the end that
// SchedulePeriodEnd gives for m_last.
QList<QVariantMap> Tschedule_advance_booking_frm::rows(const QString &sql, const QString &wschdId) const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pstartdate"), acTime(QDateTime(m_first, QTime(0, 0)))},
        {QStringLiteral("penddate"), acTime(SchedulePeriodEnd(m_last))},
        {QStringLiteral("groupid"), m_groupId},
        {QStringLiteral("psite"), dm ? dm->CurrentSiteId() : 0}};
    if (!wschdId.isEmpty())
        params.append({QStringLiteral("pid"), wschdId.toLongLong()});
    return qiro::masterdata::RegisterQueryRows(sql, params);
}

// Turns a row of acAppointmentSql into a calendar event. An index from 0 up replaces that event,
// which keeps the positions of the others and so the selection; -1 appends a new one.
void Tschedule_advance_booking_frm::addAppointment(const QVariantMap &row, int index)
{
    TZcxSchedulerEvent e;
    // Status 1 is an open booking; an entry without a booking has it too, through the nvl in the
    // query. Any other status gives the second colour and a locked event.
    const bool open = acValue(row, "wkstat_id").toInt() == 1;
    quint32 colour = open ? m_itemColor : m_wkfColor;
    // An open booking's appointment takes the mobility module's colour and state.
    QString volmState;
    // This asks for the module's state once per open appointment, so it is skipped when the module
    // is not active. Without a state found the normal colour stays.
    if (open && m_volm) {
        const TAdvBookingVolmState state = ReadAdvBookingVolmState(acValue(row, "wschd_id").toString());
        if (state.found) {
            colour = state.color;
            volmState = state.statusName;
        }
    }
    // State decides what can be done with an event: 1 is open and can be moved, changed or
    // deleted, 2 is an appointment that is no longer open, 3 an absence, set in Refresh.
    e.State = open ? 1 : 2;
    e.Message = acValue(row, "memo").toString();
    // The repair order's number joins the memo for display. As modifying needs state 1, this
    // longer text reaches the entry dialog only when the appointment is being viewed.
    if (!open)
        e.Message += QStringLiteral("\n\r") + acValue(row, "wser").toString();
    e.LabelColor = CalendarColor(colour);
    e.Start = ScheduleTimeOf(acValue(row, "w_start"));
    e.Finish = ScheduleTimeOf(acValue(row, "w_end"));
    e.Caption = acValue(row, "description").toString();
    e.ResourceID = acValue(row, "cus_link_id").toInt();
    // The handlers read these values back from the event, so an event added elsewhere needs the
    // same keys. wschd_id is the key for saving and deleting and is kept as text.
    e.Custom.insert(QStringLiteral("adv_book_id"), acValue(row, "adv_book_id").toInt());
    e.Custom.insert(QStringLiteral("wkf_id"), acValue(row, "wkf_id").toInt());
    e.Custom.insert(QStringLiteral("wschd_id"), acValue(row, "wschd_id").toString());
    e.Custom.insert(QStringLiteral("color"), qint64(colour));
    e.Custom.insert(QStringLiteral("volm_state"), volmState);
    if (index >= 0)
        cal->SetEvent(index, e);
    else
        cal->AddEvent(e);
}

void Tschedule_advance_booking_frm::Refresh()
{
    {
        // Clearing and adding events may change the selection; with m_busy set the handlers ignore
        // that. The block ends before the selection is read again.
        QScopedValueRollback<bool> busy(m_busy, true);
        cal->ClearEvents();
        cal->BeginUpdate();
        // An absence is shown when it overlaps the period, so a leave from Monday to Friday
        // appears on a calendar showing just Wednesday. An appointment, in the second query, has
        // to lie within the period as a whole.
        const QString absences =
            QStringLiteral(
                "select ws.cus_link_id, ws.wschd_id, ws.w_start, ws.w_end, ws.memo, nvl(ws.description, "
                "paramsname('WSCHEDULE_TYPE', null, ws.type_id)) megnevezes, l.cus_link_name, ws.type_id, "
                "t.color from "
                "worker_schedule ws join cus_link l on l.cus_link_id = ws.cus_link_id left join "
                "wschedule_type t on "
                "t.type_id = ws.type_id where ws.type_id is not null and ws.type_id <> 1 and ws.deleted is "
                "null and "
                "ws.w_start < :penddate and ws.w_end > :pstartdate and ") +
            QLatin1String(acAdvisorFilter);
        for (const QVariantMap &row : rows(absences)) {
            TZcxSchedulerEvent e;
            // State 3 keeps an absence from being dragged and enables no change button;
            // calEventModified finds the absences by it.
            e.State = 3;
            e.LabelColor = CalendarColor(quint32(acValue(row, "color").toLongLong()));
            e.Caption = acValue(row, "megnevezes").toString();
            e.Message = acValue(row, "memo").toString();
            e.Start = ScheduleTimeOf(acValue(row, "w_start"));
            e.Finish = ScheduleTimeOf(acValue(row, "w_end"));
            e.ResourceID = acValue(row, "cus_link_id").toInt();
            // Booking id 0 keeps the booking and repair order buttons off for an absence.
            e.Custom.insert(QStringLiteral("adv_book_id"), 0);
            e.Custom.insert(QStringLiteral("wkf_id"), 0);
            e.Custom.insert(QStringLiteral("wschd_id"), acValue(row, "wschd_id").toString());
            e.Custom.insert(QStringLiteral("color"), 0);
            e.Custom.insert(QStringLiteral("volm_state"), QString());
            cal->AddEvent(e);
        }
        cal->EndUpdate();
        cal->BeginUpdate();
        for (const QVariantMap &row :
             rows(QLatin1String(acAppointmentSql) +
                  QStringLiteral("ws.w_start >= :pstartdate and ws.w_end <= :penddate and ") +
                  QLatin1String(acAdvisorFilter)))
            addAppointment(row, -1);
        cal->EndUpdate();
    }
    // Has to run after m_busy is released, or it would return at once and the m_sel fields and
    // buttons would still describe an event from before the reload.
    calEventSelectionChanged();
}

// Reads an entry by its key without the period and adviser conditions, so an appointment just
// saved on another day is found too. ":psite = :psite" restricts nothing. An entry that is gone
// gives an empty map.
QVariantMap Tschedule_advance_booking_frm::oneAppointment(const QString &wschdId) const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QList<QVariantMap> found = qiro::masterdata::RegisterQueryRows(
        QLatin1String(acAppointmentSql) + QStringLiteral("ws.wschd_id = :pid and :psite = :psite"),
        {{QStringLiteral("pid"), wschdId.toLongLong()},
         {QStringLiteral("psite"), dm ? dm->CurrentSiteId() : 0}});
    return found.isEmpty() ? QVariantMap() : found.first();
}

// Reads the selected appointment again and replaces its event in place, which saves a full reload.
// When the entry no longer exists, the event stays until the next Refresh.
void Tschedule_advance_booking_frm::updateAppointment()
{
    if (m_selected < 0 || m_wschdId.isEmpty())
        return;
    const QVariantMap row = oneAppointment(m_wschdId);
    if (row.isEmpty())
        return;
    QScopedValueRollback<bool> busy(m_busy, true);
    cal->BeginUpdate();
    addAppointment(row, m_selected);
    cal->EndUpdate();
}

// Marking a time range selects what is already entered there for that adviser. Events are tried in
// calendar order, and Refresh adds absences before appointments, so an overlapping absence is
// found first.
void Tschedule_advance_booking_frm::calSelectionChanged()
{
    if (m_busy || !cal->SelectionStart().isValid())
        return;
    // The first appointment of the chosen adviser that overlaps the chosen time.
    const QDateTime from = cal->SelectionStart(), to = cal->SelectionFinish();
    for (int i = 0; i < cal->EventCount(); ++i) {
        const TZcxSchedulerEvent &e = cal->Event(i);
        if (e.ResourceID != cal->SelectionResource())
            continue;
        // Ranges that merely touch do not count. With 9:00 to 10:00 marked, an entry from 8:30 to
        // 9:00 is passed over, 9:30 to 11:00 starts inside, 8:30 to 9:30 ends inside, and 8:00 to
        // 11:00 covers the range.
        const bool startsIn = e.Start >= from && e.Start < to;
        const bool endsIn = e.Finish > from && e.Finish <= to;
        const bool covers = e.Start < from && e.Finish > to;
        if (startsIn || endsIn || covers) {
            if (cal->SelectedEvent() != i)
                cal->SelectEvent(i);
            return;
        }
    }
}

// The one place that carries the calendar's selection into the fields and buttons, so code that
// changes events or m_noBookingChangeable under m_busy calls it afterwards.
void Tschedule_advance_booking_frm::calEventSelectionChanged()
{
    if (m_busy)
        return;
    const int index = cal->SelectedEvent();
    // With nothing selected the state counts as not open, which leaves the change buttons off.
    int state = 2;
    if (index >= 0) {
        const TZcxSchedulerEvent &e = cal->Event(index);
        m_selected = index;
        m_selBookingId = e.Custom.value(QStringLiteral("adv_book_id")).toInt();
        m_selWkfId = e.Custom.value(QStringLiteral("wkf_id")).toInt();
        m_wschdId = e.Custom.value(QStringLiteral("wschd_id")).toString();
        state = e.State;
        l_advisor->setText(advisorName(e.ResourceID));
        l_caption->setText(e.Caption);
    } else {
        // m_selWkfId keeps its value here; b_show_adviceClick returns on booking id 0 before it
        // reads it.
        m_selected = -1;
        m_selBookingId = 0;
        m_wschdId.clear();
        l_advisor->clear();
        l_caption->clear();
    }
    const bool selected = index >= 0;
    b_show_advice->setEnabled(!m_oneBooking && m_selBookingId > 0 && selected);
    b_repair_order->setEnabled(!m_oneBooking && state == 1 && m_selBookingId > 0 && selected);
    // An open entry without a booking can be changed only while m_noBookingChangeable is set:
    // SetBooking clears it, saving a new appointment sets it, and a deletion in the mode for one
    // booking clears it again.
    const bool changeable = state == 1 && (m_selBookingId > 0 || m_noBookingChangeable) && selected;
    b_mod_rec->setEnabled(changeable);
    b_del_rec->setEnabled(changeable);
}

// Called after the user has moved or stretched an appointment, when the calendar already shows the
// new times. The change is either stored or taken back to the old times and adviser.
void Tschedule_advance_booking_frm::calEventModified(int index, const QDateTime &oldStart,
                                                     const QDateTime &oldFinish, int oldResource)
{
    if (m_busy || index < 0 || index >= cal->EventCount())
        return;
    const TZcxSchedulerEvent e = cal->Event(index);
    // Not into the past, and not onto an absence of the adviser.
    bool allowed = e.Start >= qiro::ClockNow();
    // The new start is compared with the absences of the adviser the appointment now belongs to.
    // With an absence from 12:00 to 13:00, a start moved to 12:30 is taken back.
    for (int i = 0; allowed && i < cal->EventCount(); ++i) {
        const TZcxSchedulerEvent &other = cal->Event(i);
        if (other.State == 3 && other.ResourceID == e.ResourceID && other.Start <= e.Start &&
            other.Finish >= e.Start)
            allowed = false;
    }
    if (allowed) {
        // Times and adviser are stored together, since a drag can move the appointment to another
        // adviser. The calendar shows the new place already, so nothing is read again.
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("UPDATE_ADVBOOK_SCHEDULE_ITEM"),
            {{QStringLiteral("pid"), e.Custom.value(QStringLiteral("wschd_id")).toString()},
             {QStringLiteral("padv_book_id"), e.Custom.value(QStringLiteral("adv_book_id"))},
             {QStringLiteral("pstart"), e.Start},
             {QStringLiteral("pend"), e.Finish},
             {QStringLiteral("wHeader_ID"), e.ResourceID},
             {QStringLiteral("pcommit"), QStringLiteral("y")}});
        return;
    }
    // Putting the event back must not count as another move, so m_busy stays set until the old
    // values are in place.
    QScopedValueRollback<bool> busy(m_busy, true);
    cal->BeginUpdate();
    cal->SetEventTimes(index, oldStart, oldFinish, oldResource);
    cal->EndUpdate();
}

// Starts a new appointment from the marked time and adviser. In the mode for one booking the
// description is proposed as plate, " - " and payer, and the entry is tied to that booking;
// otherwise the booking id is 0.
void Tschedule_advance_booking_frm::b_new_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("schedulers_edit")))
        return;
    m_selWkfId = 0;
    m_wschdId.clear();
    TAdvBookingScheduleItemArgs args;
    args.owner = this;
    args.adviserId = cal->SelectionResource();
    args.adviserName = advisorName(args.adviserId);
    args.description = m_plate.isEmpty() ? QString() : m_plate + QStringLiteral(" - ") + m_payerName;
    args.memo = m_memo;
    args.start = cal->SelectionStart();
    args.end = cal->SelectionFinish();
    args.workTypeId = 1;
    args.bookingId = m_oneBooking ? m_bookingId : 0;
    args.carId = m_carId;
    args.adviserGroupId = m_groupId;
    args.hideBookingButton = m_oneBooking;
    // Giving up in the dialog leaves the calendar as it was.
    if (!EditAdvBookingScheduleItem(args))
        return;
    // After the dialog, args.entryId holds the key of the stored entry; the row is read back by
    // it, so the event shows what the database holds.
    const QVariantMap row = oneAppointment(args.entryId);
    if (!row.isEmpty()) {
        QScopedValueRollback<bool> busy(m_busy, true);
        cal->BeginUpdate();
        addAppointment(row, -1);
        cal->EndUpdate();
    }
    // The new entry may have no booking, so such entries become changeable, and the call after it
    // brings the buttons in line with that.
    m_noBookingChangeable = true;
    calEventSelectionChanged();
}

// Fills the entry dialog's arguments from the selected event. m_selected must be a valid index,
// which both callers test first. Mode 1 is passed for modifying, mode 2 for viewing.
TAdvBookingScheduleItemArgs Tschedule_advance_booking_frm::selectedArgs(int mode)
{
    const TZcxSchedulerEvent e = cal->Event(m_selected);
    TAdvBookingScheduleItemArgs args;
    args.owner = this;
    args.adviserId = e.ResourceID;
    args.adviserName = advisorName(e.ResourceID);
    args.description = e.Caption;
    args.memo = e.Message;
    args.start = e.Start;
    args.end = e.Finish;
    args.bookingId = m_selBookingId;
    args.entryId = m_wschdId;
    // The mobility module's state of the appointment as the calendar shows it.
    args.volmState = e.Custom.value(QStringLiteral("volm_state")).toString();
    // The event's colour is the module's only when a module state came with it; without one the
    // dialog gets no module colour.
    if (!args.volmState.isEmpty())
        args.volmColor = CalendarColor(quint32(e.Custom.value(QStringLiteral("color")).toLongLong()));
    args.adviserGroupId = m_groupId;
    args.mode = mode;
    args.hideBookingButton = true;
    return args;
}

void Tschedule_advance_booking_frm::b_mod_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("schedulers_edit")) || m_wschdId.isEmpty() || m_selected < 0)
        return;
    TAdvBookingScheduleItemArgs args = selectedArgs(1);
    if (EditAdvBookingScheduleItem(args))
        updateAppointment();
}

// Opens the entry dialog in mode 2; its result is not used and the calendar not read again, unlike
// after modifying.
void Tschedule_advance_booking_frm::Show_Record()
{
    if (m_selected < 0 || m_selBookingId < 0)
        return;
    TAdvBookingScheduleItemArgs args = selectedArgs(2);
    EditAdvBookingScheduleItem(args);
}

void Tschedule_advance_booking_frm::b_del_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The button's state is tested as well, as it holds the rule that just open entries may be
    // deleted.
    if (!dm || !dm->CheckRight(QStringLiteral("schedulers_edit")) || m_wschdId.isEmpty() ||
        !b_del_rec->isEnabled())
        return;
    // "No" is the default button, so a hasty Enter deletes nothing.
    if (AppMessageDlg(acText(1001094, "Biztos, hogy törlésre jelöli a rekordot?"), mtConfirmation,
                      TMsgDlgButtons(mbYes) | mbNo, mbNo) != ModalResultOf(mbYes))
        return;
    qiro::masterdata::RunRegisterProc(
        QStringLiteral("DELETE_WORKER_SCHEDULE_ITEM"),
        {{QStringLiteral("pid"), m_wschdId}, {QStringLiteral("pcommit"), QStringLiteral("y")}});
    if (m_oneBooking)
        m_noBookingChangeable = false;
    // A full reload is needed because the positions of the events shift, and a deleted entry with
    // a worker_schedule_volm row is still shown.
    Refresh();
}

// Opens the repair order when the booking already has one, otherwise the booking itself, not
// editable.
void Tschedule_advance_booking_frm::b_show_adviceClick()
{
    if (!HasRight(QStringLiteral("adv_booking_edit"), false) || m_selBookingId <= 0)
        return;
    if (m_selWkfId > 0) {
        TWorkformOpenRequest request;
        request.owner = this;
        request.workOrderId = m_selWkfId;
        TNeighbourServices::OpenWorkform(request);
        return;
    }
    TAdvBookingEdit request;
    request.owner = this;
    request.bookingId = m_selBookingId;
    request.editable = false;
    TFrontOfficeServices::EditAdvBooking(request);
    // carId is not set above, so a value other than 0 comes from the booking window; that
    // vehicle's record is unlocked here after the window has closed.
    if (request.carId != 0)
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->UnlockRecord(QStringLiteral("CAR"), request.carId, QStringLiteral("default"));
}

// Makes a repair order from the selected booking and opens it for editing. The booking's work type
// is read first because the choice of the number prefix depends on it; an empty prefix ends the
// action before anything is created.
void Tschedule_advance_booking_frm::b_repair_orderClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !HasRight(QStringLiteral("workform_edit"), false) || m_selBookingId <= 0)
        return;
    const int workType =
        qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select worktype_id from advanced_booking where adv_book_id = :b"),
            {{QStringLiteral("b"), m_selBookingId}})
            .value(QStringLiteral("WORKTYPE_ID"))
            .toInt();
    const QString prefix = TNeighbourServices::ChooseRepairOrderPrefix(workType, false);
    if (prefix.isEmpty())
        return;
    int order = 0;
    // A failure in creating the order is shown to the user and the calendar stays unchanged;
    // uncaught, the exception would leave a Qt slot.
    try {
        order = dm->CreateWorkOrderFromBooking(m_selBookingId, 0, prefix, QString(), 0, false);
    } catch (const std::exception &error) {
        AppMessageDlg(QString::fromUtf8(error.what()), mtError, mbOK);
        return;
    }
    if (order > 0) {
        TWorkformOpenRequest request;
        request.owner = this;
        request.workOrderId = order;
        request.modify = true;
        request.fromBooking = true;
        TNeighbourServices::OpenWorkform(request);
    }
    updateAppointment();
    Refresh();
}

// Enter shows and Ctrl+Enter modifies the selected appointment while the calendar has the focus.
// Both are consumed there, even when modifying is disabled, because QDialog would otherwise press
// its default button. Insert and Delete follow the state of their buttons.
void Tschedule_advance_booking_frm::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && cal->hasFocus()) {
        if (ctrl && b_mod_rec->isEnabled())
            b_mod_recClick();
        else if (!ctrl)
            Show_Record();
        return;
    }
    if (event->key() == Qt::Key_Insert && b_new_rec->isEnabled()) {
        b_new_recClick();
        return;
    }
    if (event->key() == Qt::Key_Delete && b_del_rec->isEnabled()) {
        b_del_recClick();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Accepting and rejecting both end here, so the size is stored however the window is closed, and
// before the base class hides it.
void Tschedule_advance_booking_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

// The reload is queued so that the activation event is finished before the queries run; Qt drops
// the call if the form is destroyed first. Closing a dialog opened from here also activates the
// window and so reloads the calendar.
bool Tschedule_advance_booking_frm::event(QEvent *event)
{
    // Back in the program, the calendar shows what others booked meanwhile.
    if (event->type() == QEvent::WindowActivate && m_shown && !m_busy)
        QMetaObject::invokeMethod(
            this, [this] { Refresh(); }, Qt::QueuedConnection);
    return TZForm::event(event);
}

// Opens the calendar for one booking. The rights are tested before the window is created, so a
// user without them sees just the message. "Exit" rejects the window and therefore gives false.
bool ShowAdvBookingCalendar(int bookingId, int advisorId, int carId, const QString &plate,
                            const QString &payerName, const QString &memo, bool flag, QWidget *owner)
{
    Q_UNUSED(advisorId);
    Q_UNUSED(flag);
    if (!HasRight(QStringLiteral("schedulers_view"), false) &&
        !HasRight(QStringLiteral("schedulers_edit"), false)) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowNoRightMsg(QStringLiteral("schedulers_view"));
        return false;
    }
    Tschedule_advance_booking_frm form(owner ? owner : QApplication::activeWindow());
    form.SetBooking(bookingId, carId, plate, payerName, memo);
    // Shown (and loaded) before the modal loop starts: modal from the first moment, so the
    // window under it takes no input meanwhile.
    form.setWindowModality(Qt::ApplicationModal);
    form.show();
    form.ZFormShow();
    return form.exec() == QDialog::Accepted;
}

// Opens the calendar without a booking, so SetBooking is not called. The rights are tested in
// ZFormShow here, whose queued reject takes effect once exec() runs.
void ShowAdvBookingSchedule(QWidget *owner)
{
    Tschedule_advance_booking_frm form(owner ? owner : QApplication::activeWindow());
    form.setWindowModality(Qt::ApplicationModal);
    form.show();
    form.ZFormShow();
    form.exec();
}
