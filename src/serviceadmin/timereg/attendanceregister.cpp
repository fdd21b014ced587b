/*
 * Shows the workers' schedule entries in a calendar and lets the user add, change, view and delete
 * them. The chosen group decides the rows of q_header, which serve both as the calendar's worker
 * columns and as the worker list; Refresh then reads the entries around the visible dates and
 * rebuilds the grid. Changes of date, group, worker or view end in Refresh, as do accepted edits
 * and deletions. m_shown holds Refresh back until the window is shown, and m_settingGroup mutes
 * the lookups' change handlers while code sets their keys.
 */
#include "serviceadmin/timereg/attendanceregister.h"
#include "base/sessionlocale.h"

#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcalendar.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/core/scheduleboard.h"
#include "frontoffice/scheduling/selectschitem.h"
#include "frontoffice/scheduling/terminalcalendar.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/salookups.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "shell/shareddatamod.h"
#include "workshop/wsdata.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScopedValueRollback>
#include <QTableWidgetSelectionRange>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

using namespace qiro::frontoffice;
using namespace qiro::workshop;

namespace {

// The workers of a group at the session's site; without a group those of every worker
// group (standard flag 'D'). A worker of two such groups is one column.
const char *const kHeaderSql =
    "select l.cus_link_id, l.cus_link_name || ' ' || l.cus_link_drflag name from cus_link l "
    "where l.deleted is null and is_cus_link_site(l.cus_link_id, :site) is not null "
    "and exists (select 1 from custype_link tl, custype t where tl.cus_link_id = l.cus_link_id "
    "and tl.deleted is null and t.custype_id = tl.custype_id "
    "and ((:groupid is null and t.standard_flag = 'D') or t.custype_id = :groupid)) "
    "order by l.nls_name, l.cus_link_name";

// Common start of both entry queries; one of the two conditions below is appended, hence the
// trailing space. An entry must lie wholly inside the period: one that starts before :pstartdate
// or ends after :penddate is not read, which is why PeriodStart and PeriodEnd reach beyond the
// visible days.
const char *const kDataColumns =
    "select ws.cus_link_id, ws.wschd_id, ws.w_start, ws.w_end, ws.memo, ws.description, l.cus_link_name, "
    "ws.type_id, t.color from wschedule_type t, worker_schedule ws, cus_link l "
    "where t.type_id = ws.type_id and l.cus_link_id = ws.cus_link_id and ws.deleted is null "
    "and ws.w_end <= :penddate and ws.w_start >= :pstartdate "
    "and is_cus_link_site(ws.cus_link_id, :site) is not null and l.deleted is null ";

// q_data: the entries of a group's workers (as in the header); q_data1: of one worker.
const char *const kGroupCondition =
    "and exists (select 1 from custype_link tl, custype t2 where tl.cus_link_id = ws.cus_link_id "
    "and tl.deleted is null and t2.custype_id = tl.custype_id "
    "and ((:groupid is null and t2.standard_flag = 'D') or t2.custype_id = :groupid)) "
    "order by ws.w_start";
// The worker's key travels in the parameter named :groupid, so both queries take the same four
// parameters and Refresh needs a single call.
const char *const kWorkerCondition = "and ws.cus_link_id = :groupid order by ws.w_start";

QString arText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Turns "nothing chosen" into an SQL null, which the queries test with ":groupid is null" to take
// every group with standard flag 'D'. A plain 0 would match neither branch unless a group had that
// key.
QVariant arKey(int key)
{
    return key > 0 ? QVariant(key) : QVariant();
}

int arInt(const QVariant &value)
{
    return value.isNull() ? 0 : int(value.toDouble());
}

} // namespace

// Builds the controls, applies the workstation's calendar settings and connects the handlers. No
// entries are read here; that starts in ZFormShow, which runs through OnShowModal.
Tschedule_attendance_register_frm::Tschedule_attendance_register_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("schedule_attendance_register_frm"));
    setWindowTitle(arText(1000766, "Jelenléti ív"));
    // The query is only prepared here. Refresh sets its parameters and opens it, and ds_header
    // just points to it for the worker list.
    q_header = std::make_unique<TZRpcClientDBQuery>();
    q_header->Name = QStringLiteral("q_header");
    q_header->SetSession(qiro::masterdata::RegisterSession());
    q_header->SetSql({QLatin1String(kHeaderSql)});
    ds_header = std::make_unique<TDataSource>();
    ds_header->SetDataSet(q_header.get());

    auto *page = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    bprev_week = NamedButton(this, "bprev_week", QStringLiteral("<< Előző &hét"));
    bprev_day = NamedButton(this, "bprev_day", QStringLiteral("< Előző &nap"));
    bnext_day = NamedButton(this, "bnext_day", QStringLiteral("Köv. na&p >"));
    bnext_week = NamedButton(this, "bnext_week", QStringLiteral("Köv. hé&t >>"));
    bGoToToday = NamedButton(this, "bGoToToday", QStringLiteral("Mai &dátum"));
    bGoToDate = NamedButton(this, "bGoToDate", arText(1000761, "&Dátumhoz ugrás"));
    for (TZButton *b : {bprev_week, bprev_day, bnext_day, bnext_week, bGoToToday, bGoToDate})
        top->addWidget(b);
    top->addSpacing(12);
    auto *groupLabel = new QLabel(GetLangText(1000538, QStringLiteral("Dolgozó &csoport")), this);
    top->addWidget(groupLabel);
    dbcb_worker_group = SaLookupBox(this, "dbcb_worker_group", "CUSTYPE_ID", "DESCRIPTION");
    groupLabel->setBuddy(dbcb_worker_group);
    dbcb_worker_group->setMinimumWidth(160);
    top->addWidget(dbcb_worker_group);
    lbl_workers = new QLabel(QStringLiteral("Dolgozó "), this);
    lbl_workers->setObjectName(QStringLiteral("lbl_workers"));
    top->addWidget(lbl_workers);
    dbc_workers = SaLookupBox(this, "dbc_workers", "CUS_LINK_ID", "NAME");
    dbc_workers->setMinimumWidth(160);
    top->addWidget(dbc_workers);
    top->addStretch();
    page->addLayout(top);

    cal = new TZCalendar(this);
    cal->setObjectName(QStringLiteral("cal"));
    cal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    page->addWidget(cal, 1);

    auto *bottom = new QHBoxLayout;
    b_new_rec = NamedButton(this, "b_new_rec", QStringLiteral("Új"));
    b_mod_rec = NamedButton(this, "b_mod_rec", QStringLiteral("Módosít"));
    b_del_rec = NamedButton(this, "b_del_rec", QStringLiteral("Töröl"));
    b_exit = NamedButton(this, "b_exit", QStringLiteral("Kilép"));
    for (TZButton *b : {b_new_rec, b_mod_rec, b_del_rec})
        bottom->addWidget(b);
    bottom->addStretch();
    bottom->addWidget(b_exit);
    page->addLayout(bottom);

    // The workstation's calendar settings.
    const TTerminalData terminal =
        Tdata_mod::Instance() ? Tdata_mod::Instance()->TerminalRecord() : TTerminalData();
    // Days 1 to 7 are asked one by one, and those that are not working days are collected as the
    // weekend.
    QList<int> weekends;
    for (int day = 1; day <= 7; ++day)
        if (!CalendarWorkDay(terminal.calendar_weekends, day))
            weekends << day;
    cal->SetWeekends(weekends);
    // Qt numbers Monday 1 to Sunday 7, while the calendar gets Sunday as 0: 7 % 7 is 0, and 1 to 6
    // stay as they are. Without a result the calendar keeps its own first day.
    if (const auto first = CalendarFirstDay(terminal.calendar_first_day_of_week, qiro::SessionLocale().firstDayOfWeek()))
        cal->SetFirstDayOfWeek(int(*first) % 7);
    cal->SetWorkTimeBegin(DayFractionTime(terminal.calendar_work_time_begin));
    cal->SetWorkTimeEnd(DayFractionTime(terminal.calendar_work_time_end, 0.00001));
    // A missing or non-positive setting falls back to 15.
    cal->SetTimeScale(terminal.calendar_time_scale > 0 ? terminal.calendar_time_scale : 15);
    cal->WorkTimeColor = CalendarColor(quint32(terminal.calendar_work_time_color));
    cal->WeekendColor = CalendarColor(quint32(terminal.calendar_weekend_color));

    // Makes a click handler from a calendar step. Refresh must follow the step, because the period
    // it reads is taken from the calendar's new dates.
    const auto move = [this](void (TZCalendar::*step)()) {
        return [this, step] {
            (cal->*step)();
            Refresh();
        };
    };
    connect(bprev_week, &QPushButton::clicked, this, move(&TZCalendar::PrevWeek));
    connect(bprev_day, &QPushButton::clicked, this, move(&TZCalendar::PrevDay));
    connect(bnext_day, &QPushButton::clicked, this, move(&TZCalendar::NextDay));
    connect(bnext_week, &QPushButton::clicked, this, move(&TZCalendar::NextWeek));
    connect(bGoToToday, &QPushButton::clicked, this, move(&TZCalendar::GoToday));
    connect(bGoToDate, &QPushButton::clicked, this, [this] { bGoToDateClick(); });
    connect(b_new_rec, &QPushButton::clicked, this, [this] { b_new_recClick(); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cal, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
    connect(cal, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(cal, &QTableWidget::cellDoubleClicked, this, [this] { ViewItem(); });
    connect(dbcb_worker_group, &TZDBLookupControl::OnKeyValueChanged, this, [this] { groupChanged(); });
    // Opening the list or clearing the worker in code can also raise this signal; the flag keeps
    // that from starting a Refresh inside another one.
    connect(dbc_workers, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!m_settingGroup)
            Refresh();
    });
    // The three controls send their key presses through eventFilter, which handles Delete in the
    // lookups and the editing keys in the calendar.
    cal->installEventFilter(this);
    dbcb_worker_group->installEventFilter(this);
    dbc_workers->installEventFilter(this);
    OnShowModal = [this](QObject *) { ZFormShow(); };
    resize(1000, 680);
    UpdateButtons();
    FinishCreate();
}

Tschedule_attendance_register_frm::~Tschedule_attendance_register_frm() = default;

// Chooses the starting group, then loads twice: the first Refresh fills the worker headers in the
// calendar's initial view, and viewChanged reloads after the switch to worker columns.
void Tschedule_attendance_register_frm::ZFormShow()
{
    {
        // Setting the group below would otherwise run groupChanged. The flag falls back at the end
        // of this block.
        QScopedValueRollback<bool> setting(m_settingGroup, true);
        if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
            SaBindLookup(dbcb_worker_group, [base] { return base->GetCustypeWorkersDS(0, 0, 0); });
        // The mechanics' group is shown first when there is one.
        const QVariantMap group = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select custype_id from custype where standard_flag = 'D' and code = '3'"));
        // Without such a group the key stays empty, and the queries then cover every group with
        // standard flag 'D'.
        if (!group.isEmpty())
            dbcb_worker_group->SetKeyValue(group.value(QStringLiteral("CUSTYPE_ID")));
    }
    // Must come before the first Refresh, which returns at once while this is false.
    m_shown = true;
    cal->GoToday();
    Refresh();
    // Mutes only the lookups' change handlers. Refresh does not test this flag, so viewChanged
    // still reloads the grid.
    QScopedValueRollback<bool> setting(m_settingGroup, true);
    cal->SetViewType(vtCustom);
    viewChanged();
}

int Tschedule_attendance_register_frm::groupKey() const
{
    return arInt(dbcb_worker_group->KeyValue());
}

// A hidden worker list counts as no choice. isHidden is used because it is true only for a widget
// that was itself hidden, whereas isVisible is also false while the window is not yet on screen.
int Tschedule_attendance_register_frm::workerKey() const
{
    return !dbc_workers->isHidden() ? arInt(dbc_workers->KeyValue()) : 0;
}

// Starts a day early so that an entry running over midnight into the first visible day is read
// too. With 10 to 12 March visible, the period starts on 9 March at 0:00. An empty date range
// gives an invalid time.
QDateTime Tschedule_attendance_register_frm::PeriodStart() const
{
    const QList<QDate> &dates = cal->DateRange();
    return dates.isEmpty() ? QDateTime() : QDateTime(dates.first().addDays(-1), QTime(0, 0));
}

// Mirrors PeriodStart at the other end: with 10 to 12 March visible, the period end is made from
// 13 March.
QDateTime Tschedule_attendance_register_frm::PeriodEnd() const
{
    const QList<QDate> &dates = cal->DateRange();
    return dates.isEmpty() ? QDateTime() : SchedulePeriodEnd(dates.last().addDays(1));
}

// Reads first and rebuilds afterwards, so an error shows its message and returns before anything
// is cleared. The view, the worker columns and the current cell are carried over as far as the new
// data allows.
void Tschedule_attendance_register_frm::Refresh()
{
    if (!m_shown)
        return;
    // Taken before the grid is cleared. The worker's id is remembered beside the column number,
    // since the same worker may stand in another column afterwards.
    const int column = cal->currentColumn(), row = cal->currentRow();
    const QString headerId = cal->HeaderOfColumn(column) ? cal->HeaderOfColumn(column)->ID : QString();
    const TViewType view = cal->ViewType();
    const QVariant group = arKey(groupKey());
    const int site = WsSiteId();
    // A failed read leaves the grid as it was.
    QList<QVariantMap> rows;
    try {
        // The worker list stays open between refreshes, so moving through the dates reads only the
        // entries. groupChanged closes it to have it read again for another group.
        if (!q_header->Active()) {
            q_header->SetParams(qiro::Params());
            qiro::masterdata::SetRegisterParam(*q_header, QStringLiteral("site"), site);
            qiro::masterdata::SetRegisterParam(*q_header, QStringLiteral("groupid"), group);
            q_header->Open();
            // Binding and opening the list may change the lookup's key; the flag stops that from
            // calling Refresh again from within.
            QScopedValueRollback<bool> setting(m_settingGroup, true);
            dbc_workers->SetListSource(ds_header.get());
            OpenLookupListQuiet(dbc_workers);
        }
        // A chosen worker takes precedence over the group. Worker 42 sends 42 as :groupid with the
        // worker condition; no worker and group 7 sends 7 with the group condition; neither sends
        // null.
        const int worker = workerKey();
        rows = qiro::masterdata::RegisterQueryRows(
            QLatin1String(kDataColumns) + QLatin1String(worker > 0 ? kWorkerCondition : kGroupCondition),
            {{QStringLiteral("pstartdate"), PeriodStart()},
             {QStringLiteral("penddate"), PeriodEnd()},
             {QStringLiteral("site"), site},
             {QStringLiteral("groupid"), worker > 0 ? QVariant(worker) : group}});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // Entries point to their headers, so they are cleared first. In the rebuild the headers come
    // first, because each entry looks up its header by id.
    cal->ClearData();
    cal->ClearHeaders();
    for (int r = 0; r < q_header->RecordCount(); ++r)
        cal->AddHeader(new THeaderItem(
            QString::number(arInt(q_header->ValueAt(r, q_header->FieldByName(QStringLiteral("cus_link_id"))))),
            q_header->ValueAt(r, q_header->FieldByName(QStringLiteral("name"))).toString()));
    // Without worker columns the grid cannot stay in the worker-column view.
    if (view == vtCustom && cal->HeaderCount() == 0)
        cal->SetViewType(vtDay);
    // Type colours are used where the worker is already clear from the column or the filter;
    // otherwise all entries share the workstation's colour. The calendar is asked for its view
    // again, since the lines above may have changed it.
    const bool typeColors = cal->ViewType() == vtCustom || workerKey() > 0;
    const quint32 itemColor =
        Tdata_mod::Instance() ? quint32(Tdata_mod::Instance()->TerminalRecord().calendar_item_color) : 0;
    QList<TData *> items;
    for (const QVariantMap &r : rows) {
        // The detour through qint64 keeps negative colour numbers defined: -1 becomes 0xFFFFFFFF,
        // while converting a negative double straight to an unsigned type is undefined in C++.
        const quint32 color = typeColors ? quint32(qint64(r.value(QStringLiteral("COLOR")).toDouble())) : itemColor;
        auto *item = new TData(ScheduleKeyText(r.value(QStringLiteral("WSCHD_ID"))),
                               r.value(QStringLiteral("DESCRIPTION")).toString(),
                               ScheduleTimeOf(r.value(QStringLiteral("W_START"))),
                               ScheduleTimeOf(r.value(QStringLiteral("W_END"))), CalendarColor(color));
        item->SetMemo(r.value(QStringLiteral("MEMO")).toString());
        // The result can be null when the worker has no column, so users of Header have to test
        // it, as openEntry does.
        item->Header = cal->FindHeaderByID(QString::number(arInt(r.value(QStringLiteral("CUS_LINK_ID")))));
        items << item;
    }
    cal->AddItems(items);
    // value(0) yields a null date for an empty range, where first() would fail.
    cal->PeriodToCells(nullptr, cal->WorkTimeBegin(), cal->DateRange().value(0));
    // Puts the current cell back. In the worker-column view it follows the worker: if the column
    // moved from 3 to 5, the cell goes to 5. A worker who is gone leaves the old column number.
    if (column >= 0 && row >= 0) {
        int back = column;
        if (cal->ViewType() == vtCustom && !headerId.isEmpty()) {
            THeaderItem *header = cal->FindHeaderByID(headerId);
            back = header ? 0 : column;
            for (int c = 0; header && c < cal->HeaderCount(); ++c)
                if (cal->Headers(c) == header)
                    back = c;
        }
        // The new grid may have fewer rows or columns than before; in that case no cell is set.
        if (back < cal->columnCount() && row < cal->rowCount())
            cal->setCurrentCell(row, back);
    }
    UpdateButtons();
}

// A new entry needs a cell with a valid time and, in the worker-column view, a worker heading that
// column. Changing and deleting need an entry in the cell. The click handlers test the enabled
// state again, so these conditions guard the actions as well.
void Tschedule_attendance_register_frm::UpdateButtons()
{
    const int column = cal->currentColumn(), row = cal->currentRow();
    const bool onCell = column >= 0 && row >= 0 && cal->CellDateTime(column, row).isValid();
    const bool onWorker = cal->ViewType() != vtCustom || cal->HeaderOfColumn(column) != nullptr;
    b_new_rec->setEnabled(m_shown && onCell && onWorker);
    const bool hasItem = onCell && !cal->GetCellItems(column, row).isEmpty();
    b_mod_rec->setEnabled(hasItem);
    b_del_rec->setEnabled(hasItem);
}

// Closing q_header is what makes the next Refresh read the new group's workers; without it only
// the entries would change.
void Tschedule_attendance_register_frm::groupChanged()
{
    if (m_settingGroup)
        return;
    q_header->Close();
    Refresh();
}

// Fits the worker filter to the view. When each worker has a column the filter is cleared and
// hidden; in other views it is shown.
void Tschedule_attendance_register_frm::viewChanged()
{
    const bool workerColumns = cal->ViewType() == vtCustom;
    if (workerColumns) {
        QScopedValueRollback<bool> setting(m_settingGroup, true);
        dbc_workers->SetKeyValue(QVariant());
    }
    // Has to happen before Refresh, because workerKey goes by whether this list is hidden.
    dbc_workers->setVisible(!workerColumns);
    lbl_workers->setVisible(!workerColumns);
    Refresh();
}

// Offers the current cell's date and the present view for changing, then moves the calendar there.
// With no current cell the index -1 is raised to 0, so the first cell supplies the date.
void Tschedule_attendance_register_frm::bGoToDateClick()
{
    QDate date = cal->CellDateTime(std::max(0, cal->currentColumn()), std::max(0, cal->currentRow())).date();
    TViewType view = cal->ViewType();
    if (!GoToCalendarDate(date, view, true, this))
        return;
    // The worker-column view needs worker columns; without them the day is shown.
    const TViewType target = view == vtCustom && cal->HeaderCount() == 0 ? vtDay : view;
    // Through the day view, so that the chosen view's range is made from the date.
    cal->SetViewType(vtDay);
    cal->SetDateRange({date});
    cal->SetViewType(target);
    viewChanged();
    // Must follow viewChanged: its Refresh makes the same call with the first date of the range,
    // and this one then applies the chosen date.
    cal->PeriodToCells(nullptr, cal->WorkTimeBegin(), date);
    UpdateButtons();
}

// Returns the cell's entry, asking the user when there are several, or null when the cell is empty
// or nothing was picked. Use the pointer only until the next Refresh, which clears the calendar's
// entries.
TData *Tschedule_attendance_register_frm::chooseCellItem()
{
    const QList<TData *> items = cal->GetCellItems(cal->currentColumn(), cal->currentRow());
    if (items.isEmpty())
        return nullptr;
    if (items.size() == 1)
        return items.first();
    QStringList lines;
    for (const TData *item : items)
        lines << ScheduleItemLine(item->Caption(), item->StartTime(), item->EndTime());
    // The lines are in the same order as the entries, so the answer is directly an index into
    // items. Any number outside the list counts as no choice.
    const int chosen = TFrontOfficeServices::SelectScheduleItem(this, lines);
    return chosen >= 0 && chosen < items.size() ? items.at(chosen) : nullptr;
}

void Tschedule_attendance_register_frm::b_new_recClick()
{
    if (!b_new_rec->isEnabled() || !HasRight(QStringLiteral("attandance_modify"), true))
        return;
    // Only the first selected range counts. Without a selection the current cell stands as a range
    // of one cell.
    QList<QTableWidgetSelectionRange> ranges = cal->selectedRanges();
    int left = cal->currentColumn(), right = left, top = cal->currentRow(), bottom = top;
    if (!ranges.isEmpty()) {
        left = ranges.first().leftColumn();
        right = ranges.first().rightColumn();
        top = ranges.first().topRow();
        bottom = ranges.first().bottomRow();
    }
    TAttendanceItemEdit request;
    request.owner = this;
    request.mode = 0;
    request.start = cal->CellDateTime(left, top);
    // The start comes from the top left cell and the end from the end of the bottom right one, so
    // cells from 9:00 to one ending at 11:00 give 9:00 to 11:00.
    request.end = cal->CellEndDateTime(right, bottom);
    // The clicked time is dropped and only its date kept. With working hours from 8:00 to 16:30, a
    // single cell at 9:15 on 10 March proposes 8:00 to 16:30 that day.
    if (left == right && top == bottom) {
        // One cell: the whole working day of that date.
        request.start = QDateTime(request.start.date(), cal->WorkTimeBegin());
        request.end = QDateTime(request.start.date(), cal->WorkTimeEnd());
    }
    // The worker comes from the current column alone, so a selection across several workers'
    // columns still proposes one entry for one worker.
    const THeaderItem *header = cal->HeaderOfColumn(cal->currentColumn());
    // A visible worker list decides even when it is empty; then the id is 0 and the name blank.
    // The column header is used only while the list is hidden.
    if (!dbc_workers->isHidden()) {
        request.workerId = workerKey();
        request.workerName = request.workerId > 0 ? dbc_workers->Text() : QString();
    } else if (header) {
        request.workerId = header->ID.toInt();
        request.workerName = header->Caption;
    }
    request.description = request.workerName;
    request.scheduleTypeId = 1;
    request.workerGroupId = groupKey();
    request.workers = q_header.get();
    if (TFrontOfficeServices::EditAttendanceRegisterItem(request))
        Refresh();
}

// Opens an existing entry, with mode 1 for changing and 2 for viewing; b_new_recClick passes 0 for
// a new one. The values are taken from the calendar's entry before the dialog opens.
void Tschedule_attendance_register_frm::openEntry(TData *item, int mode)
{
    TAttendanceItemEdit request;
    request.owner = this;
    request.mode = mode;
    request.entryId = item->ID.toInt();
    request.description = item->Caption();
    request.memo = item->Memo();
    request.start = item->StartTime();
    request.end = item->EndTime();
    if (item->Header) {
        request.workerId = item->Header->ID.toInt();
        request.workerName = item->Header->Caption;
    }
    request.workerGroupId = groupKey();
    request.workers = q_header.get();
    // The calendar's entry does not carry the schedule type, so it is read from the table. A
    // failed read shows the error and the dialog is not opened; a row that no longer exists gives
    // type 0.
    try {
        const QVariantMap type = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select type_id from worker_schedule where wschd_id = :id"),
            {{QStringLiteral("id"), request.entryId}});
        request.scheduleTypeId = arInt(type.value(QStringLiteral("TYPE_ID")));
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // Viewing changes nothing, so only an accepted change reloads the grid. After that Refresh the
    // item pointer must not be used.
    if (TFrontOfficeServices::EditAttendanceRegisterItem(request) && mode == 1)
        Refresh();
}

void Tschedule_attendance_register_frm::b_mod_recClick()
{
    if (!b_mod_rec->isEnabled() || !HasRight(QStringLiteral("attandance_modify"), true))
        return;
    if (TData *item = chooseCellItem())
        openEntry(item, 1);
}

// Reached by double click and by Enter. Unlike the changing actions it does not ask for the modify
// right.
void Tschedule_attendance_register_frm::ViewItem()
{
    if (TData *item = chooseCellItem())
        openEntry(item, 2);
}

void Tschedule_attendance_register_frm::b_del_recClick()
{
    if (!b_del_rec->isEnabled() || !HasRight(QStringLiteral("attandance_modify"), true))
        return;
    // The question comes before the choice among several entries, so leaving that choice without
    // picking one still deletes nothing.
    if (AppMessageDlgByID(1001094, mtConfirmation, mbYes | mbNo, QStringLiteral("Törli a tételt?")) != mrYes)
        return;
    TData *item = chooseCellItem();
    if (!item)
        return;
    // On failure the method returns without a Refresh, and the entry stays in the grid.
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("DELETE_WORKER_SCHEDULE_ITEM"),
                                          {{QStringLiteral("pid"), item->ID}, {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    Refresh();
}

bool Tschedule_attendance_register_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Delete empties the lookup. The null key raises its change signal, which reloads the grid
        // without that filter. Returning true keeps the key from the control itself.
        if ((watched == dbcb_worker_group || watched == dbc_workers) && key->key() == Qt::Key_Delete) {
            static_cast<TZDBLookupControl *>(watched)->SetKeyValue(QVariant());
            return true;
        }
        // Enter views the entry; Ctrl+Enter, Insert and Delete click their buttons when enabled.
        if (watched == cal && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ControlModifier)) {
            ViewItem();
            return true;
        }
        // Comes after the plain Enter case, so Enter without Ctrl has already been handled and
        // only the other keys are offered to the buttons. Whatever is not taken here goes on to
        // TZForm.
        if (watched == cal && qiro::masterdata::RouteListKeyToButton(event, nullptr, b_mod_rec, b_new_rec, b_del_rec))
            return true;
    }
    return TZForm::eventFilter(watched, event);
}
