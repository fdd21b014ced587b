/*
 * Shows a worker group's calendar grid and drives its navigation, reading and entry actions, while
 * a derived window supplies the entries, their dialog and the delete. The constructor builds and
 * connects the controls; the first read waits for ZFormShow, which fills the group picker, sets
 * m_shown and calls Refresh. After that, a change of date or group leads to Refresh, which reads
 * workers and entries and rebuilds the grid. Show, modify and delete get their entry from
 * ChooseCellItem, and UpdateButtons follows the focused cell. m_loading holds back refreshes while
 * the picker is being filled.
 */
#include "frontoffice/scheduling/workergridcalendar.h"
#include "base/sessionlocale.h"

#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcalendar.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/core/scheduleboard.h"
#include "frontoffice/scheduling/terminalcalendar.h"
#include "masterdata/register/masterregister.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "shell/shareddatamod.h"
#include "workshop/wsdata.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMetaObject>
#include <QScopedValueRollback>
#include <QTableWidgetSelectionRange>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

using namespace qiro::frontoffice;
using qiro::workshop::WsShowError;

void ApplyTerminalCalendar(TZCalendar *cal)
{
    // Without a data module the defaults of an empty TTerminalData apply.
    const TTerminalData terminal =
        Tdata_mod::Instance() ? Tdata_mod::Instance()->TerminalRecord() : TTerminalData();
    // CalendarWorkDay answers for work days but the grid wants the days off, so the test is
    // inverted: with days 1 to 5 as work days the list is 6, 7.
    QList<int> weekends;
    for (int day = 1; day <= 7; ++day)
        if (!CalendarWorkDay(terminal.calendar_weekends, day))
            weekends << day;
    cal->SetWeekends(weekends);
    // Qt numbers Monday 1 to Sunday 7; the remainder turns 7 into 0 and leaves 1 to 6 as they are.
    // When CalendarFirstDay gives no day, the grid keeps the one it has.
    if (const auto first = CalendarFirstDay(terminal.calendar_first_day_of_week, qiro::SessionLocale().firstDayOfWeek()))
        cal->SetFirstDayOfWeek(int(*first) % 7);
    cal->SetWorkTimeBegin(DayFractionTime(terminal.calendar_work_time_begin));
    // 0.00001 day is 0.864 seconds, so an end at 17:00 becomes a moment before 17:00 and, with 15
    // minute rows, the row of 16:45 is the last one in work time.
    cal->SetWorkTimeEnd(DayFractionTime(terminal.calendar_work_time_end, 0.00001));
    // A scale of zero or less gives no usable row height in minutes, so 15 stands in for it.
    cal->SetTimeScale(terminal.calendar_time_scale > 0 ? terminal.calendar_time_scale : 15);
    cal->WorkTimeColor = CalendarColor(quint32(terminal.calendar_work_time_color));
    cal->WeekendColor = CalendarColor(quint32(terminal.calendar_weekend_color));
}

namespace {

// Goes through double so that a number arriving as text with a decimal part, such as "12.0", gives
// 12; a direct toInt on that text would give 0. Null and text that is no number give 0 too, which
// the callers treat as no key.
int wgInt(const QVariant &value)
{
    return value.isNull() ? 0 : int(value.toDouble());
}

} // namespace

// Reads nothing: m_shown is still false, so Refresh returns at once and New stays disabled. A
// derived class's overrides are not in place while this runs, so nothing here may depend on
// ReadWorkers, ReadEntries or the other virtual methods.
TWorkerGridCalendarFrm::TWorkerGridCalendarFrm(QWidget *owner, const QString &name, const QString &caption)
    : TZForm(owner)
{
    SetName(name);
    setWindowTitle(caption);
    auto *page = new QVBoxLayout(this);
    m_top = new QHBoxLayout;
    bprev_week = NamedButton(this, "bprev_week", QStringLiteral("<< Előző &hét"));
    bprev_day = NamedButton(this, "bprev_day", QStringLiteral("< Előző &nap"));
    bnext_day = NamedButton(this, "bnext_day", QStringLiteral("Köv. na&p >"));
    bnext_week = NamedButton(this, "bnext_week", QStringLiteral("Köv. hé&t >>"));
    bGoToToday = NamedButton(this, "bGoToToday", QStringLiteral("Mai &dátum"));
    bGoToDate = NamedButton(this, "bGoToDate", GetLangText(1000761, QStringLiteral("&Dátumhoz ugrás")));
    for (TZButton *b : {bprev_week, bprev_day, bnext_day, bnext_week, bGoToToday, bGoToDate})
        m_top->addWidget(b);
    m_top->addSpacing(12);
    auto *groupLabel = new QLabel(GetLangText(1000538, QStringLiteral("Dolgozó &csoport")), this);
    m_top->addWidget(groupLabel);
    dbcb_worker_group = new TZDBLookupComboBox(this);
    groupLabel->setBuddy(dbcb_worker_group);
    dbcb_worker_group->setObjectName(QStringLiteral("dbcb_worker_group"));
    dbcb_worker_group->SetKeyField(QStringLiteral("CUSTYPE_ID"));
    dbcb_worker_group->SetListField(QStringLiteral("DESCRIPTION"));
    dbcb_worker_group->setMinimumWidth(180);
    m_top->addWidget(dbcb_worker_group);
    m_top->addStretch();
    page->addLayout(m_top);

    cal = new TZCalendar(this);
    cal->setObjectName(QStringLiteral("cal"));
    cal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    page->addWidget(cal, 1);

    auto *bottom = m_bottom = new QHBoxLayout;
    pnl_buttons = new QWidget(this);
    pnl_buttons->setObjectName(QStringLiteral("pnl_buttons"));
    auto *buttons = new QHBoxLayout(pnl_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    b_new = NamedButton(pnl_buttons, "b_new", QStringLiteral("Új"));
    b_mod = NamedButton(pnl_buttons, "b_mod", QStringLiteral("Módosít"));
    b_del = NamedButton(pnl_buttons, "b_del", QStringLiteral("Töröl"));
    for (TZButton *b : {b_new, b_mod, b_del})
        buttons->addWidget(b);
    bottom->addWidget(pnl_buttons);
    bottom->addStretch();
    b_exit = NamedButton(this, "b_exit", QStringLiteral("Kilép"));
    bottom->addWidget(b_exit);
    page->addLayout(bottom);

    ApplyTerminalCalendar(cal);

    // Makes the click handler of a navigation button: one step of the calendar, then a fresh read,
    // because the entries held by the grid belong to the dates shown before.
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
    // The enabled state is tested again here and in the next two handlers, so a clicked signal
    // that comes while the button is disabled starts nothing.
    connect(b_new, &QPushButton::clicked, this, [this] {
        if (b_new->isEnabled())
            NewClick();
    });
    connect(b_mod, &QPushButton::clicked, this, [this] {
        if (b_mod->isEnabled())
            ModifyClick();
    });
    connect(b_del, &QPushButton::clicked, this, [this] {
        if (b_del->isEnabled())
            DeleteClick();
    });
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    // Both signals are needed: the focused cell can move without a change of selection, and the
    // selection can change while the focus stays.
    connect(cal, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
    connect(cal, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(cal, &QTableWidget::cellDoubleClicked, this, [this] { ShowClick(); });
    // ZFormShow sets the list and the default group under m_loading; without this test that could
    // start reads before the form is ready.
    connect(dbcb_worker_group, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!m_loading)
            Refresh();
    });
    cal->installEventFilter(this);
    dbcb_worker_group->installEventFilter(this);
    OnShowModal = [this](QObject *) { ZFormShow(); };
    resize(1000, 680);
    UpdateButtons();
}

TWorkerGridCalendarFrm::~TWorkerGridCalendarFrm() = default;

// Fills the picker, then reads the grid. A failure in the picker part is reported and the grid is
// still shown, with whatever group the picker holds by then. The inner block ends before the first
// Refresh so that m_loading is already back to its old value.
void TWorkerGridCalendarFrm::ZFormShow()
{
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        try {
            if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
                dbcb_worker_group->SetListSource(base->GetCustypeWorkersDS(0, 0, 0));
                OpenLookupListQuiet(dbcb_worker_group);
            }
            // The workshop's default group, when the site has one.
            const QVariantMap group = qiro::masterdata::RegisterQueryRow(
                QStringLiteral("select custype_id from custype where standard_flag = 'D' and code = '6'"));
            // With no such group at the site the picker stays empty, which GroupKey reports as 0
            // and Refresh passes on as null, meaning every worker group.
            dbcb_worker_group->SetKeyValue(group.isEmpty() ? QVariant()
                                                           : group.value(QStringLiteral("CUSTYPE_ID")));
        } catch (const std::exception &e) {
            WsShowError(this, e);
        }
    }
    // Has to come before the first Refresh, which does nothing while m_shown is false.
    m_shown = true;
    cal->GoToday();
    // The worker columns exist only once the workers are read.
    Refresh();
    // The new view type lays the grid out by the headers just added, and the second read fills
    // that layout.
    cal->SetViewType(vtCustom);
    Refresh();
}

int TWorkerGridCalendarFrm::GroupKey() const
{
    const int key = wgInt(dbcb_worker_group->KeyValue());
    return key > 0 ? key : 0;
}

// For a grid showing 10 March alone this is 9 March 00:00, and PeriodEnd falls on 11 March. The
// extra day on each side brings in entries that reach over midnight. Without shown dates both
// return an invalid QDateTime.
QDateTime TWorkerGridCalendarFrm::PeriodStart() const
{
    const QList<QDate> &dates = cal->DateRange();
    return dates.isEmpty() ? QDateTime() : QDateTime(dates.first().addDays(-1), QTime(0, 0));
}

QDateTime TWorkerGridCalendarFrm::PeriodEnd() const
{
    const QList<QDate> &dates = cal->DateRange();
    return dates.isEmpty() ? QDateTime() : SchedulePeriodEnd(dates.last().addDays(1));
}

// Remembers the focus, reads, clears, then adds workers before entries, since each entry needs its
// worker's header. Pointers to entries taken from the grid before this call must not be used after
// it.
void TWorkerGridCalendarFrm::Refresh()
{
    if (!m_shown)
        return;
    const int column = cal->currentColumn(), row = cal->currentRow();
    const QString headerId = cal->HeaderOfColumn(column) ? cal->HeaderOfColumn(column)->ID : QString();
    // Key 0 becomes a null parameter, which the worker query takes as no choice of group.
    const QVariant group = GroupKey() > 0 ? QVariant(GroupKey()) : QVariant();
    // A failed read leaves the grid as it was.
    QList<QVariantMap> workers;
    QList<TGridEntry> entries;
    try {
        workers = ReadWorkers(group);
        entries = ReadEntries(group);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // The entries hold pointers to headers, so they go first and the headers after them.
    cal->ClearData();
    cal->ClearHeaders();
    // The header ID is the worker's key as text, 1234 as "1234". The entries below look up their
    // column by the same text, and FocusedWorker turns it back into a number.
    for (const QVariantMap &w : workers)
        cal->AddHeader(new THeaderItem(QString::number(wgInt(w.value(QStringLiteral("CUS_LINK_ID")))),
                                       w.value(QStringLiteral("NAME")).toString()));
    QList<TData *> items;
    for (const TGridEntry &e : entries) {
        e.item->Header = cal->FindHeaderByID(QString::number(e.workerId));
        items << e.item;
    }
    cal->AddItems(items);
    // value(0) gives an invalid date for an empty range, where first() would not be allowed.
    cal->PeriodToCells(nullptr, cal->WorkTimeBegin(), cal->DateRange().value(0));
    if (column >= 0 && row >= 0) {
        int back = column;
        // In the custom view the worker is found again by ID, since another group or a new worker
        // can shift the columns: a worker in column 3 may now be in column 4. One who is no longer
        // listed hands the focus to column 0. The other views keep the column number.
        if (cal->ViewType() == vtCustom && !headerId.isEmpty()) {
            back = 0;
            for (int c = 0; c < cal->HeaderCount(); ++c)
                if (cal->Headers(c)->ID == headerId)
                    back = c;
        }
        // A cell that lies outside the rebuilt grid is not restored.
        if (back < cal->columnCount() && row < cal->rowCount())
            cal->setCurrentCell(row, back);
    }
    UpdateButtons();
}

// With a null group the comparison with :groupid is never true, so the standard_flag test alone
// selects; with a group given, the key alone decides. The membership is tested by exists and not
// by a join, which is why a worker in two groups still comes back once.
QList<QVariantMap> ReadGroupWorkers(const QVariant &group)
{
    return qiro::masterdata::RegisterQueryRows(
        QStringLiteral(
            "select l.cus_link_id, l.cus_link_name || ' ' || l.cus_link_drflag name, l.subcontractor "
            "from cus_link l where l.deleted is null and is_cus_link_site(l.cus_link_id, :site) is not null "
            "and exists (select 1 from custype_link tl, custype t where tl.cus_link_id = l.cus_link_id "
            "and tl.deleted is null and t.custype_id = tl.custype_id "
            "and ((:groupid is null and t.standard_flag = 'D') or t.custype_id = :groupid)) "
            "order by l.nls_name, l.cus_link_name"),
        {{QStringLiteral("site"), qiro::workshop::WsSiteId()}, {QStringLiteral("groupid"), group}});
}

QList<QVariantMap> TWorkerGridCalendarFrm::ReadWorkers(const QVariant &group)
{
    return ReadGroupWorkers(group);
}

bool TWorkerGridCalendarFrm::Choosable(const TData *) const
{
    return true;
}

// New needs a cell with a valid time and, in the custom view, a column that belongs to a worker.
// Modify and delete need at least one choosable entry in the cell, so an entry refused by
// Choosable leaves them disabled.
void TWorkerGridCalendarFrm::UpdateButtons()
{
    const int column = cal->currentColumn(), row = cal->currentRow();
    const bool onCell = column >= 0 && row >= 0 && cal->CellDateTime(column, row).isValid();
    const bool onWorker = cal->ViewType() != vtCustom || cal->HeaderOfColumn(column) != nullptr;
    b_new->setEnabled(m_shown && onCell && onWorker);
    bool hasItem = false;
    if (onCell)
        for (const TData *item : cal->GetCellItems(column, row))
            hasItem = hasItem || Choosable(item);
    b_mod->setEnabled(hasItem);
    b_del->setEnabled(hasItem);
}

void TWorkerGridCalendarFrm::bGoToDateClick()
{
    // Without a focused cell the indexes are -1; they are raised to 0 so that the dialog starts
    // from the first cell's date.
    QDate date = cal->CellDateTime(std::max(0, cal->currentColumn()), std::max(0, cal->currentRow())).date();
    TViewType view = cal->ViewType();
    if (!GoToCalendarDate(date, view, true, this))
        return;
    // Through the day view, so that the chosen view's range is made from the date.
    cal->SetViewType(vtDay);
    cal->SetDateRange({date});
    cal->SetViewType(view);
    Refresh();
    // Refresh has just positioned the grid by the first shown date. With the 17th chosen in a
    // month view, this call passes the 17th instead.
    cal->PeriodToCells(nullptr, cal->WorkTimeBegin(), date);
    UpdateButtons();
}

// A single choosable entry is returned without asking. The result points to an entry of the grid
// and stays usable until the next Refresh.
TData *TWorkerGridCalendarFrm::ChooseCellItem()
{
    QList<TData *> items;
    for (TData *item : cal->GetCellItems(cal->currentColumn(), cal->currentRow()))
        if (Choosable(item))
            items << item;
    if (items.isEmpty())
        return nullptr;
    if (items.size() == 1)
        return items.first();
    QStringList lines;
    for (const TData *item : items)
        lines << ItemLine(item);
    const int chosen = TFrontOfficeServices::SelectScheduleItem(this, lines);
    // An index outside the list, a negative one included, counts as a cancelled choice.
    if (chosen < 0 || chosen >= lines.size())
        return nullptr;
    // The first entry whose line is the chosen one.
    return items.at(int(lines.indexOf(lines.at(chosen))));
}

void TWorkerGridCalendarFrm::ModifyClick()
{
    if (!HasRight(EditRight(), true))
        return;
    if (const TData *item = ChooseCellItem())
        OpenEntry(item, 1);
}

void TWorkerGridCalendarFrm::ShowClick()
{
    if (const TData *item = ChooseCellItem())
        OpenEntry(item, 2);
}

// The confirmation comes before the pick, so with several entries the user first agrees and then
// selects; cancelling the pick still deletes nothing. A failed delete is shown and the grid is not
// read again.
void TWorkerGridCalendarFrm::DeleteClick()
{
    if (!HasRight(EditRight(), true))
        return;
    if (AppMessageDlgByID(1001094, mtConfirmation, mbYes | mbNo,
                          QStringLiteral("Marking record to delete - are you sure?")) != mrYes)
        return;
    const TData *item = ChooseCellItem();
    if (!item)
        return;
    try {
        DeleteEntry(item);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    Refresh();
}

// Gives 0 when the focused column has no worker header, so callers must treat 0 as no worker.
int TWorkerGridCalendarFrm::FocusedWorker() const
{
    const THeaderItem *header = cal->HeaderOfColumn(cal->currentColumn());
    return header ? header->ID.toInt() : 0;
}

QString TWorkerGridCalendarFrm::FocusedWorkerName() const
{
    const THeaderItem *header = cal->HeaderOfColumn(cal->currentColumn());
    return header ? header->Caption : QString();
}

// Starts from the focused cell and lets the first selected range replace it; further ranges are
// ignored. With 15 minute rows, a selection of the rows 08:00 to 08:45 in one column gives 08:00
// to 09:00.
void TWorkerGridCalendarFrm::SelectionPeriod(QDateTime &start, QDateTime &end, bool *singleCell) const
{
    int left = cal->currentColumn(), right = left, top = cal->currentRow(), bottom = top;
    const QList<QTableWidgetSelectionRange> ranges = cal->selectedRanges();
    if (!ranges.isEmpty()) {
        left = ranges.first().leftColumn();
        right = ranges.first().rightColumn();
        top = ranges.first().topRow();
        bottom = ranges.first().bottomRow();
    }
    start = cal->CellDateTime(left, top);
    end = cal->CellEndDateTime(right, bottom);
    if (singleCell)
        *singleCell = left == right && top == bottom;
}

bool TWorkerGridCalendarFrm::GridKey(QKeyEvent *)
{
    return false;
}

bool TWorkerGridCalendarFrm::event(QEvent *event)
{
    // The read is queued so that it runs from the event loop after the activation has been
    // handled, not in the middle of it.
    if (event->type() == QEvent::WindowActivate && RefreshOnActivation && m_shown && !m_loading)
        QMetaObject::invokeMethod(
            this, [this] { Refresh(); }, Qt::QueuedConnection);
    return TZForm::event(event);
}

bool TWorkerGridCalendarFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == dbcb_worker_group && key->key() == Qt::Key_Delete) {
            // An empty picker makes GroupKey 0, so Delete is the way back to every worker group.
            dbcb_worker_group->SetKeyValue(QVariant());
            return true;
        }
        if (watched == cal) {
            // The derived window sees the key first and can therefore take over even Enter.
            if (GridKey(key))
                return true;
            // Enter shows the entry; Ctrl+Enter, Insert and Delete click their buttons when enabled.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                !(key->modifiers() & Qt::ControlModifier)) {
                ShowClick();
                return true;
            }
            // Ctrl+Enter passes the test above because of its modifier and is handled here with
            // Insert and Delete.
            if (qiro::masterdata::RouteListKeyToButton(event, nullptr, b_mod, b_new, b_del))
                return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}
