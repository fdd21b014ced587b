/*
 * Shows a user's overdue tasks both as a grid and as events in a day calendar, filled from one
 * in-memory table, and lets the user move or finish them one at a time. ShowReminder() is the way
 * in: it decides whether the window may come up, takes the record lock, loads the rows, fills the
 * window and runs it modally. Inside, the grid row, calendar event, hour and minute buttons and
 * date fields all describe the same task, and m_busy keeps a change made by code in one of them
 * from coming back as a user's change. Nothing is written to the server before b_saveClick(). An
 * application-wide event filter also notes recent work in other windows, so that the timer does
 * not interrupt it.
 */
#include "crm/reminder.h"

#include "controls/zdateedit.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridlookup.h"
#include "crm/taskalarm.h"
#include "framework/ui/idletimer.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

QDateTime remNow()
{
    // The tests for a moment in the past and the "minutes later" sum all read this one clock, so
    // they cannot disagree about what now is.
    return qiro::ClockNow();
}

QString remPastMessage(const QDateTime &moment)
{
    return GetLangText(2102648, QStringLiteral("Múlt idöbe nem mozgathat!")) + QLatin1Char('\n') +
           qiro::ShortDateTimeText(moment);
}

} // namespace

// Builds the controls and wires their signals, but loads no data: the caller must run LoadTasks(),
// ShowTaskTypeNames() and insert_events(), in that order, before showing the window.
Tremainder_frm::Tremainder_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("remainder_frm"));
    setWindowTitle(GetLangText(3000011, QStringLiteral("Emlékeztető")));
    // The title bar has no buttons: the reminder ends by "Bezárás" or Escape, or when its
    // last task was dealt with. Opened by the timer (at log-in too) it closes all the same: a
    // reminder that could not be closed would keep the user from the very work its tasks ask
    // for, and the timer brings the tasks left back at its next turn.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The table and its source come before the grid, because the view is created already bound to
    // m_source.
    m_tasks = std::make_unique<TZMemTable>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_tasks.get());

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {{.field = QStringLiteral("start_time"), .textId = 3000047, .caption = QStringLiteral("Időpont"), .sorted = true,
          .width = 110},
         {.field = QStringLiteral("task_type_id"), .textId = 2102552, .caption = QStringLiteral("Feladat típus"),
          .width = 110},
         {.field = QStringLiteral("cus_name"), .textId = 3000040, .caption = QStringLiteral("Ügyfél név"), .width = 140},
         {.field = QStringLiteral("subject"), .textId = 1011112, .caption = QStringLiteral("Tárgy"), .width = 200},
         {.field = QStringLiteral("dtime"), .textId = 1011408, .caption = QStringLiteral("Késedelem"), .width = 70}},
        m_source.get());
    tv->setWordWrap(true);
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { q_taskAfterScroll(); });

    cxcal = new TZcxScheduler(this);
    cxcal->setObjectName(QStringLiteral("cxcal"));
    cxcal->SetTimeScale(60);
    // Dragging may move an event but not stretch it, so a task keeps its length and the end time
    // can be derived from the start and m_duration.
    cxcal->AllowResize = false;
    cxcal->AllowSelectTime = false;
    cxcal->GoToDate(remNow().date(), TZcxViewMode::Day);
    navigator = new TZcxDateNavigator(this);
    navigator->setObjectName(QStringLiteral("navigator"));
    connect(cxcal, &TZcxScheduler::EventSelectionChanged, this, [this] { cxcalEventSelectionChanged(); });
    connect(cxcal, &TZcxScheduler::EventModified, this,
            [this](int index, const QDateTime &start, const QDateTime &finish, int) {
                cal_StorageEventModified(index, start, finish);
            });
    // A click on the calendar fixes the day that the hour and minute buttons will then apply to.
    connect(cxcal, &TZcxScheduler::Clicked, this, [this] { m_day = cxcal->CurrentDate(); });
    connect(cxcal, &TZcxScheduler::DoubleClicked, this, [this] {
        if (cxcal->SelectedEvent() < 0)
            return;
        const int task = cxcal->Event(cxcal->SelectedEvent()).GetCustomFieldValueByName(QStringLiteral("task_id")).toInt();
        m_tasks->Locate(QStringLiteral("task_id"), task, 0);
    });
    connect(navigator, &TZcxDateNavigator::SelectionChanged, this, [this] {
        // While m_busy is set the date was moved by code, and m_day is already right.
        if (m_busy || !navigator->SelectionFirst().isValid())
            return;
        m_day = navigator->SelectionFirst();
        cxcal->GoToDate(m_day, TZcxViewMode::Day);
    });

    auto *hours = new QGridLayout;
    // The position in b_hours is the hour minus 7, so 7 sits at index 0 and 19 at index 12.
    // markButton() callers rely on this offset; changing the range here means changing it in
    // b_hourClick() and set_time_buttons() too.
    for (int h = 7; h <= 19; ++h) {
        auto *b = NamedButton(this, QStringLiteral("b_hour%1").arg(h).toLatin1().constData(), QString::number(h));
        b->setProperty("tagValue", h);
        connect(b, &QPushButton::clicked, this, [this, h] { b_hourClick(h); });
        hours->addWidget(b, 0, h - 7);
        b_hours << b;
    }
    for (int m = 0; m < 4; ++m) {
        // The index is the quarter of the hour: 0, 1, 2 and 3 stand for 00, 15, 30 and 45, and
        // b_minClick() gets back to it by dividing by 15.
        auto *b = NamedButton(this, QStringLiteral("b_min%1").arg(m * 15).toLatin1().constData(),
                              QStringLiteral("%1").arg(m * 15, 2, 10, QLatin1Char('0')));
        connect(b, &QPushButton::clicked, this, [this, m] { b_minClick(m * 15); });
        hours->addWidget(b, 1, m);
        b_minutes << b;
    }

    // The hour and minute buttons are as wide as their two figures, not a default button's
    // width each: thirteen of those would squeeze the task list to nothing.
    const int figureButtonWidth = fontMetrics().horizontalAdvance(QStringLiteral("00")) + 16;
    for (QPushButton *b : b_hours + b_minutes) {
        // Ignored drops the button's own size hint, so the minimum width set next is the only
        // lower bound.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setMinimumWidth(figureButtonWidth);
    }

    auto *mode = new QGroupBox(GetLangText(3000044, QStringLiteral("Ütemezés módja")), this);
    rb_task_task = new QRadioButton(GetLangText(3000045, QStringLiteral("Ekkor")), mode);
    rb_task_task->setObjectName(QStringLiteral("rb_task_task"));
    // Checked before switchMode is connected, so switchMode does not run for it. The starting
    // state is therefore set by hand: laterPanel is hidden below and the calendar side stays
    // visible.
    rb_task_task->setChecked(true);
    rb_task_phone = new QRadioButton(GetLangText(3000046, QStringLiteral("Ennyivel később")), mode);
    rb_task_phone->setObjectName(QStringLiteral("rb_task_phone"));
    auto *modeLayout = new QHBoxLayout(mode);
    modeLayout->addWidget(rb_task_task);
    modeLayout->addWidget(rb_task_phone);

    auto *datePanel = new QGroupBox(GetLangText(3000041, QStringLiteral("Dátum és idő")), this);
    de_start_tel = new TZDateTimeEdit(datePanel);
    de_start_tel->setObjectName(QStringLiteral("de_start_tel"));
    de_start_tel->SetTimePart(tpSeconds);
    // Its panel's caption names it in the message of a date or time that cannot be.
    de_start_tel->setAccessibleName(datePanel->title());
    de_end_tel = new TZDateTimeEdit(datePanel);
    de_end_tel->setObjectName(QStringLiteral("de_end_tel"));
    de_end_tel->SetTimePart(tpSeconds);
    // The end is not offered for editing. The hidden field only carries the computed end time to
    // b_saveClick().
    de_end_tel->hide();
    auto *dateLayout = new QHBoxLayout(datePanel);
    dateLayout->addWidget(de_start_tel);
    connect(de_start_tel, &TZDateTimeEdit::OnExit, this, [this] { de_start_telPropertiesCloseUp(); });

    auto *laterPanel = new QWidget(this);
    laterPanel->setObjectName(QStringLiteral("laterPanel"));
    ZCurrencyEdit1 = new QSpinBox(laterPanel);
    ZCurrencyEdit1->setObjectName(QStringLiteral("ZCurrencyEdit1"));
    // Minutes from now. The lower bound of 0 keeps the result from lying before the moment it is
    // computed; the upper one, 100000, is a little over 69 days.
    ZCurrencyEdit1->setRange(0, 100000);
    auto *laterLayout = new QHBoxLayout(laterPanel);
    laterLayout->addWidget(ZCurrencyEdit1);
    laterLayout->addWidget(new QLabel(GetLangText(1004036, QStringLiteral("perc")), laterPanel));
    for (int minutes : {15, 30, 45, 60}) {
        auto *b = NamedButton(laterPanel, QStringLiteral("b_later%1").arg(minutes).toLatin1().constData(),
                              QString::number(minutes));
        // The presets only fill the spin box; its valueChanged signal leads to
        // ZCurrencyEdit1Change(), which does the computing.
        connect(b, &QPushButton::clicked, this, [this, minutes] { ZCurrencyEdit1->setValue(minutes); });
        laterLayout->addWidget(b);
        b_later << b;
    }
    laterPanel->hide();
    connect(ZCurrencyEdit1, &QSpinBox::valueChanged, this, [this] { ZCurrencyEdit1Change(); });
    const auto switchMode = [this, datePanel, laterPanel] {
        const bool at = rb_task_task->isChecked();
        cxcal->setVisible(at);
        navigator->setVisible(at);
        datePanel->setVisible(at);
        laterPanel->setVisible(!at);
    };
    // The two radio buttons exclude each other, so this one's toggled signal fires for a switch in
    // either direction and a single connection is enough.
    connect(rb_task_task, &QRadioButton::toggled, this, switchMode);

    chk_done = new QCheckBox(GetLangText(1000515, QStringLiteral("Kész")), this);
    chk_done->setObjectName(QStringLiteral("chk_done"));
    b_task = NamedButton(this, "b_task", 2102684, "Feladatra ugrás");
    b_task->setEnabled(false);
    b_save = NamedButton(this, "b_save", 1001341, "Mentés");
    b_close = NamedButton(this, "b_close", 1000689, "Bezárás");
    connect(b_task, &QPushButton::clicked, this, &Tremainder_frm::b_taskClick);
    connect(b_save, &QPushButton::clicked, this, [this] {
        try {
            // b_saveClick() lets errors through, and an exception must not leave a slot, so this
            // is where they are caught and shown.
            b_saveClick();
        } catch (const std::exception &e) {
            // The save stays possible: the user may try again.
            b_save->setEnabled(true);
            qiro::masterdata::ShowRegisterError(this, e);
        }
    });
    connect(b_close, &QPushButton::clicked, this, [this] {
        // accept() also ends the window after the last task, so the flag is what tells the two
        // apart for ShowReminder().
        m_closedByUser = true;
        accept();
    });

    auto *calendar = new QHBoxLayout;
    calendar->addWidget(cxcal, 1);
    calendar->addWidget(navigator);
    auto *right = new QVBoxLayout;
    right->addLayout(calendar, 1);
    right->addLayout(hours);
    right->addWidget(mode);
    right->addWidget(datePanel);
    right->addWidget(laterPanel);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chk_done);
    buttons->addStretch(1);
    buttons->addWidget(b_task);
    buttons->addWidget(b_save);
    buttons->addWidget(b_close);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(right, 1);
    resize(1100, 640);
    FinishCreate();
}

Tremainder_frm::~Tremainder_frm()
{
    // The filter sits on the application object and is otherwise removed only by the first input
    // after the pause, which may not have come.
    if (m_waitForPause)
        qApp->removeEventFilter(this);
    // The view is a child widget, deleted by the base class after the unique_ptr members are gone.
    // Detached here, it does not hold on to a destroyed m_source.
    tv->SetDataSource(nullptr);
}

// Reads the rows into a local data set and copies them to m_tasks, which the window edits on its
// own afterwards. Because m_busy holds back q_taskAfterScroll(), the fields and calendar still
// show the old state on return; insert_events() has to follow.
void Tremainder_frm::LoadTasks(bool quiet, bool poll)
{
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (!crm)
        return;
    TZRpcClientDBDataset rows;
    crm->LoadExpiredTasks(&rows, quiet, poll);
    m_busy = true;
    // The guard clears the flag even when copying throws. Left set, it would make the handlers
    // ignore the user from then on.
    const auto done = qScopeGuard([this] { m_busy = false; });
    if (m_tasks->Active())
        m_tasks->Close();
    // If the read brought no open result, m_tasks stays closed. That is why the other methods test
    // Active() before touching its rows.
    if (rows.Active())
        m_tasks->CopyFromDataSet(&rows);
    tv->ApplyArrangement();
}

// Builds the list of id and name pairs from the data module's m_tasktype, which must be loaded
// beforehand. When it is missing or closed, the column gets an empty list.
void Tremainder_frm::ShowTaskTypeNames()
{
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (!crm)
        return;
    TGridLookupItems types;
    TZRpcClientDBDataset *known = crm->m_tasktype;
    if (known && known->Active())
        for (int i = 0; i < known->RecordCount(); ++i)
            types.append({known->ValueAt(i, known->FieldByName(QStringLiteral("task_type_id"))).toInt(),
                          known->ValueAt(i, known->FieldByName(QStringLiteral("description"))).toString()});
    SetColumnLookupItems(tv->ColumnByFieldName(QStringLiteral("task_type_id")), types);
    tv->viewport()->update();
}

// Rebuilds the calendar from m_tasks, one event per row, each carrying its task_id as a custom
// field. That id is the only link between event and row, and select_event(), b_saveClick() and the
// double click all search by it.
void Tremainder_frm::insert_events()
{
    {
        m_busy = true;
        const auto done = qScopeGuard([this] { m_busy = false; });
        cxcal->ClearEvents();
        cxcal->ClearResources();
        for (int i = 0; m_tasks->Active() && i < m_tasks->RecordCount(); ++i) {
            const auto value = [this, i](const char *f) {
                TField *field = m_tasks->FindField(QString::fromLatin1(f));
                // A column the result lacks reads as an empty value instead of failing.
                return field ? m_tasks->ValueAt(i, field) : QVariant();
            };
            TZcxSchedulerEvent e;
            e.Start = value("start_time").toDateTime();
            e.Finish = value("end_time").toDateTime();
            e.State = value("task_status_id").toInt();
            // A row without a colour keeps the event's default one; a stored value has its bytes
            // in blue-green-red order.
            if (!value("color").isNull())
                e.LabelColor = qiro::ColorFromBGR(quint32(value("color").toLongLong()));
            QStringList caption;
            // Customer and subject go on separate lines. An empty one is left out, so no blank
            // line appears.
            for (const char *f : {"cus_name", "subject"})
                if (!value(f).toString().isEmpty())
                    caption << value(f).toString();
            e.Caption = caption.join(QLatin1Char('\n'));
            e.SetCustomFieldValueByName(QStringLiteral("task_id"), value("task_id"));
            cxcal->AddEvent(e);
        }
        if (tv->RowCount() > 0)
            tv->SetFocusedRowIndex(0);
    }
    // The focus change above was ignored under m_busy, so the first row is taken over here, once,
    // after all events exist for select_event() to find.
    rowChanged();
}

void Tremainder_frm::q_taskAfterScroll()
{
    if (!m_busy)
        rowChanged();
}

// Makes the current row the task being worked on: it copies the row's times to the fields, resets
// the inputs left from the previous task and shows the task in the calendar. With no current row
// m_taskId becomes 0 and the jump button is disabled.
void Tremainder_frm::rowChanged()
{
    const bool any = m_tasks->Active() && !m_tasks->IsEmpty() && m_tasks->RecNo() > 0;
    m_taskId = any ? m_tasks->FieldByName(QStringLiteral("task_id"))->AsInteger() : 0;
    b_task->setEnabled(m_taskId != 0);
    // Resetting the spin box below would otherwise run ZCurrencyEdit1Change() and replace the
    // task's own start with the present moment.
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    if (any) {
        const QDateTime start = m_tasks->FieldByName(QStringLiteral("start_time"))->AsDateTime();
        const QDateTime end = m_tasks->FieldByName(QStringLiteral("end_time"))->AsDateTime();
        de_start_tel->SetDateTime(start);
        de_end_tel->SetDateTime(end);
        // The length is kept in minutes and reused whenever the start moves: 09:00 to 09:45 is
        // 2700 seconds, giving 45. If either time is missing it is 0, and the end then equals the
        // start.
        m_duration = start.isValid() && end.isValid() ? start.secsTo(end) / 60.0 : 0;
        // Remembered so that de_start_telPropertiesCloseUp() can put it back when a past moment is
        // typed.
        m_startBefore = start;
    }
    ZCurrencyEdit1->setValue(0);
    chk_done->setChecked(false);
    if (m_taskId > 0) {
        m_day = de_start_tel->DateTime().date();
        cxcal->GoToDate(m_day, TZcxViewMode::Day);
        select_event(m_taskId);
    }
}

void Tremainder_frm::select_event(int taskId)
{
    // A negative index means that the task has no event; set_time() then changes only the date
    // fields.
    m_event = cxcal->FindEvent(QStringLiteral("task_id"), taskId);
    cxcal->SelectEvent(m_event);
}

void Tremainder_frm::markButton(TZButton *button)
{
    button->setDefault(true);
    button->setStyleSheet(QStringLiteral("color: red;"));
}

// Unmarks one or both button rows and resets the value that goes with them. An m_hour of 0 means
// that no hour is chosen, which b_minClick() relies on.
void Tremainder_frm::clear_defaults(bool hours, bool minutes)
{
    if (hours) {
        for (TZButton *b : std::as_const(b_hours)) {
            b->setDefault(false);
            b->setStyleSheet(QString());
        }
        m_hour = 0;
    }
    if (minutes) {
        for (TZButton *b : std::as_const(b_minutes)) {
            b->setDefault(false);
            b->setStyleSheet(QString());
        }
        m_minute = 0;
    }
}

// Marks the buttons nearest below the given time: 14:50 gives hour 14 and, as 50 / 15 is 3, the
// button 45. An hour outside 7 to 19 has no button and leaves m_hour at 0.
void Tremainder_frm::set_time_buttons(const QDateTime &start)
{
    clear_defaults(true, true);
    const int hour = start.time().hour();
    if (hour >= 7 && hour <= 19) {
        markButton(b_hours.at(hour - 7));
        m_hour = hour;
    }
    const int quarter = start.time().minute() / 15;
    markButton(b_minutes.at(quarter));
    m_minute = quarter * 15;
}

// Takes over the day and time of the event the user picked. When the selection is empty both
// button rows stay cleared, so a minute button has no effect until an hour is chosen.
void Tremainder_frm::cxcalEventSelectionChanged()
{
    if (m_busy)
        return;
    m_day = cxcal->CurrentDate();
    clear_defaults(true, true);
    const int selected = cxcal->SelectedEvent();
    if (selected < 0)
        return;
    const TZcxSchedulerEvent &e = cxcal->Event(selected);
    set_time_buttons(e.Start);
    m_startBefore = e.Start;
}

void Tremainder_frm::b_hourClick(int hour)
{
    // Only the hour row is cleared, so a minute picked earlier is kept: with 30 marked, a click on
    // 14 gives 14:30.
    clear_defaults(true, false);
    if (hour >= 7 && hour <= 19)
        markButton(b_hours.at(hour - 7));
    m_hour = hour;
    if (!m_busy)
        set_time(true, true);
}

void Tremainder_frm::b_minClick(int minute)
{
    // A minute alone does not make a time; without an hour it would be read as shortly after
    // midnight.
    if (m_hour == 0)
        return;
    clear_defaults(false, true);
    markButton(b_minutes.at(minute / 15));
    m_minute = minute;
    if (!m_busy)
        set_time(true, true);
}

// Joins m_day, m_hour and m_minute into a start and moves the end along with it. With a length of
// 45 minutes, 14:30 gives an end of 15:15. A start in the past is refused with a message, before
// the event or the fields are touched.
void Tremainder_frm::set_time(bool moveEvent, bool setEdits)
{
    if (!m_day.isValid())
        m_day = cxcal->CurrentDate();
    const QDateTime start(m_day, QTime(m_hour, m_minute));
    if (start < remNow()) {
        AppMessageDlg(remPastMessage(start), mtWarning, mbOK);
        return;
    }
    const QDateTime end = start.addSecs(qint64(m_duration * 60));
    // Moving the event and filling the fields can signal back into this class; the flag makes the
    // handlers return at once.
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    if (moveEvent && m_event >= 0)
        cxcal->SetEventTimes(m_event, start, end, cxcal->Event(m_event).ResourceID);
    if (setEdits) {
        de_start_tel->SetDateTime(start);
        de_end_tel->SetDateTime(end);
    }
}

// Runs after the calendar has already moved the event, so a refusal must put it back with the old
// times. A day before today is refused here; set_time() then checks the exact moment.
void Tremainder_frm::cal_StorageEventModified(int index, const QDateTime &oldStart, const QDateTime &oldFinish)
{
    if (m_busy)
        return;
    // A copy, so its resource is still at hand after the event has been changed.
    const TZcxSchedulerEvent e = cxcal->Event(index);
    if (e.Start.date() < remNow().date()) {
        AppMessageDlg(remPastMessage(e.Start), mtWarning, mbOK);
        m_busy = true;
        cxcal->SetEventTimes(index, oldStart, oldFinish, e.ResourceID);
        m_busy = false;
        return;
    }
    // m_day must follow the event first, because set_time() builds the new start from it.
    if (e.Start.date() != m_day) {
        m_day = e.Start.date();
        cxcal->GoToDate(m_day, TZcxViewMode::Day);
    }
    m_event = index;
    // Sets m_hour and m_minute, which the next call reads. That call passes false for moveEvent
    // because the event already stands at its new place.
    set_time_buttons(e.Start);
    set_time(false, true);
}

// Takes a typed start once the field is left: the end is recomputed from m_duration and both times
// go into the current row of m_tasks, still without a save to the server.
void Tremainder_frm::de_start_telPropertiesCloseUp()
{
    // When focus went to the closing button, the user is leaving, and a message about the typed
    // time would only get in the way.
    if (m_busy || b_close->hasFocus())
        return;
    // A moment that cannot be was told as the field was left; nothing takes it.
    const QDateTime chosen = de_start_tel->DateTime();
    if (!chosen.isValid())
        return;
    if (chosen < remNow()) {
        AppMessageDlg(remPastMessage(chosen), mtWarning, mbOK);
        m_busy = true;
        de_start_tel->SetDateTime(m_startBefore);
        m_busy = false;
        return;
    }
    const QDateTime end = chosen.addSecs(qint64(m_duration * 60));
    de_end_tel->SetDateTime(end);
    if (m_tasks->Active() && !m_tasks->IsEmpty()) {
        m_busy = true;
        m_tasks->Edit();
        m_tasks->FieldByName(QStringLiteral("start_time"))->SetValue(chosen);
        m_tasks->FieldByName(QStringLiteral("end_time"))->SetValue(end);
        m_tasks->Post();
        m_busy = false;
    }
}

// Counts from the present moment, not from the task's old start, and does not round to a quarter:
// at 10:07 a value of 30 gives 10:37.
void Tremainder_frm::ZCurrencyEdit1Change()
{
    if (m_busy)
        return;
    const QDateTime start = remNow().addSecs(qint64(ZCurrencyEdit1->value()) * 60);
    m_busy = true;
    de_start_tel->SetDateTime(start);
    de_end_tel->SetDateTime(start.addSecs(qint64(m_duration * 60)));
    m_busy = false;
}

// Saves the current task, then takes its row and event out of the window and goes on to the next
// one, or closes when none is left. The row is removed only after SaveTask() has returned, so a
// failed save keeps the task in the list.
void Tremainder_frm::b_saveClick()
{
    if (!m_tasks->Active() || m_tasks->IsEmpty()) {
        accept();
        return;
    }
    const QDateTime start = de_start_tel->DateTime();
    // An emptied start, or one that cannot be, is never saved as some other moment.
    if (!start.isValid()) {
        const QString fault = de_start_tel->TextFault();
        AppMessageDlg(fault.isEmpty() ? GetLangText(1004548, QStringLiteral("Kérem, töltse ki a kötelező mezőket!")) : fault,
                      mtWarning, mbOK);
        de_start_tel->setFocus();
        return;
    }
    // A finished task may keep its past start; one still to be done needs a new time.
    if (start < remNow() && !chk_done->isChecked()) {
        AppMessageDlgByID(2060301, mtWarning, mbOK, QStringLiteral("A feladat kezdése még a múltban van!"));
        return;
    }
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (!crm)
        return;
    // Blocks a second click while the save runs. If it throws, the handler in the constructor
    // enables the button again.
    b_save->setEnabled(false);
    const auto field = [this](const char *name) {
        TField *f = m_tasks->FindField(QString::fromLatin1(name));
        return f ? f->Value() : QVariant();
    };
    // The call works on a copy, so m_taskId still names the saved task when its event is looked up
    // below.
    int taskId = m_taskId;
    crm->SaveTask(taskId, field("mandator").toInt(), field("administrator").toInt(), field("link_customer").toInt(),
                  field("task_type_id").toInt(), field("agazat_id").toInt(), field("subject").toString(),
                  start, de_end_tel->DateTime(), field("task_priority").toInt() == 2,
                  chk_done->isChecked(), !field("fixed_time").toString().isEmpty(), QString(), QString(),
                  field("link_newcar").toString(), field("link_workform").toString(), 0);
    // Deleting the row can move the focus to the next one. Without the flag rowChanged() would run
    // then, m_taskId would already be the next task, and the wrong event would be removed.
    m_busy = true;
    m_tasks->Delete();
    const int index = cxcal->FindEvent(QStringLiteral("task_id"), m_taskId);
    if (index >= 0)
        cxcal->RemoveEvent(index);
    tv->ApplyArrangement();
    m_busy = false;
    b_save->setEnabled(!m_tasks->IsEmpty());
    if (m_tasks->IsEmpty()) {
        accept();
        return;
    }
    rowChanged();
}

void Tremainder_frm::b_taskClick()
{
    TField *orig = m_tasks->Active() ? m_tasks->FindField(QStringLiteral("orig_task_id")) : nullptr;
    // A row that has an orig_task_id column opens the planner at that task; otherwise the row's
    // own id is used.
    const int origId = orig && !m_tasks->IsEmpty() ? orig->AsInteger() : m_taskId;
    try {
        TModuleOpeners::Call(this, QStringLiteral("ShowWeeklyPlanner"), {origId}, QStringLiteral("partners"));
        // The task may have been changed in the planner, so the list is read anew. If nothing
        // overdue is left the window closes, otherwise the calendar is rebuilt.
        LoadTasks(false, false);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    if (m_tasks->IsEmpty()) {
        accept();
        return;
    }
    insert_events();
}

void Tremainder_frm::reject()
{
    // Escape in a dialog arrives here and not at the button's handler, so the flag has to be set
    // in this place too.
    m_closedByUser = true;
    TZForm::reject();
}

namespace {

// How long keys and clicks must pause before the reminder the timer brought takes them:
// a typist's keys or a double click come closer together than this.
constexpr qint64 remQuietBeforeInputMs = 700;

} // namespace

void Tremainder_frm::WaitForPauseBeforeInput()
{
    if (m_waitForPause)
        return;
    m_waitForPause = true;
    // Started right away so that TakesInput() has a running clock even before showEvent() restarts
    // it.
    m_sinceInput.start();
    // The application's filter sees the events of every control of the window.
    qApp->installEventFilter(this);
}

bool Tremainder_frm::TakesInput() const
{
    return !m_waitForPause || m_sinceInput.elapsed() >= remQuietBeforeInputMs;
}

void Tremainder_frm::showEvent(QShowEvent *e)
{
    // The pause is counted from the moment it comes up.
    if (m_waitForPause && !e->spontaneous())
        m_sinceInput.start();
    TZForm::showEvent(e);
}

// Swallows this window's input until 700 ms pass without a press. With presses at 0, 300, 900 and
// 1700 ms after showing, the first three are swallowed, as the gaps are 0, 300 and 600; the fourth
// comes 800 ms after the last and is delivered normally.
bool Tremainder_frm::eventFilter(QObject *watched, QEvent *e)
{
    // Events of other windows and of objects that are not widgets pass untouched; the type is
    // tested before the cast.
    if (!m_waitForPause || !TZIdleTimer::IsInputEvent(e->type()) || !watched->isWidgetType() ||
        static_cast<QWidget *>(watched)->window() != this)
        return TZForm::eventFilter(watched, e);
    if (TakesInput()) {
        // The pause came: from now on it is hers like any window.
        m_waitForPause = false;
        qApp->removeEventFilter(this);
        return TZForm::eventFilter(watched, e);
    }
    // Still the keys and clicks that were on their way to the window under it: each one
    // keeps it waiting for the pause.
    const QEvent::Type type = e->type();
    // Only new presses and wheel turns restart the clock. Other input, such as the release
    // belonging to an earlier press, is swallowed without prolonging the wait.
    if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
        type == QEvent::Wheel)
        m_sinceInput.start();
    e->accept();
    return true;
}

namespace {

QTimer *remReminderTimer()
{
    // The timer belongs to another window, so it is looked up by its object name. Callers must
    // cope with a null result.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *timer = w->findChild<QTimer *>(QStringLiteral("Timer_c")))
            return timer;
    return nullptr;
}

// The session whose user closed the reminder the timer had opened.
QString &remDismissedSession()
{
    static QString session;
    return session;
}

// Whether the user works in a window of her own: one other than the main window is
// active, or a modal one is open. The timer's reminder does not come over it.
bool remUserBusyElsewhere()
{
    if (QApplication::activeModalWidget())
        return true;
    QWidget *active = QApplication::activeWindow();
    // No active window, as when another application is in front, does not count as busy.
    return active && active != TMainForm::Instance();
}

// Whether the user typed, clicked or scrolled in the main window or its menus, or closed a
// window she had worked in, since the timer's last turn: the main window in use is a window in use too, and
// what is typed there after a menu command belongs to the window the command opens.
class TMainWindowUse : public QObject
{
public:
    static TMainWindowUse &Instance()
    {
        // Created and installed once, at the first call; the application object owns the watcher.
        static TMainWindowUse *use = [] {
            auto *watcher = new TMainWindowUse(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(watcher);
            return watcher;
        }();
        return *use;
    }
    // Whether it was used since the last call, in the log-in of that mark: what was done
    // before this log-in does not count.
    bool TakeUsed(const QString &session)
    {
        // The flag is cleared whatever the answer, so each use holds back one turn at most, and
        // use noted under another log-in is dropped.
        const bool used = std::exchange(m_used, false);
        return used && m_usedIn == session;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (!watched->isWidgetType())
            return false;
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::Wheel) {
            QWidget *window = static_cast<QWidget *>(watched)->window();
            if (window == TMainForm::Instance() || window->inherits("QMenu"))
                markUsed();
            else if (isUsersWindow(window))
                workedIn(window);
        } else if (type == QEvent::Close && event->spontaneous()) {
            // Closed from its title bar.
            if (auto *widget = static_cast<QWidget *>(watched); widget->isWindow() && isUsersWindow(widget))
                workedIn(widget);
        } else if (type == QEvent::Hide && !event->spontaneous()) {
            // A window she worked in that just closed is work just done: what she does next
            // belongs to the main window or to the next window she opens, not to a reminder.
            // The windows the program shows while it loads come and go without her.
            const qsizetype at = m_workedIn.indexOf(static_cast<QWidget *>(watched));
            if (at >= 0) {
                m_workedIn.removeAt(at);
                markUsed();
            }
        }
        // It only observes: each event goes on to its receiver.
        return false;
    }

private:
    using QObject::QObject;
    // A window of its own other than the main one and the reminder; not a menu, a list
    // that drops down, a tooltip or a splash.
    static bool isUsersWindow(const QWidget *window)
    {
        const Qt::WindowType type = window->windowType();
        return window != TMainForm::Instance() && !qobject_cast<const Tremainder_frm *>(window) &&
               (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool);
    }
    void workedIn(QWidget *window)
    {
        // The QPointers of windows deleted in the meantime have turned null and are cleared out
        // before the list grows.
        m_workedIn.removeAll(nullptr);
        if (!m_workedIn.contains(window))
            m_workedIn.append(window);
    }
    void markUsed()
    {
        m_used = true;
        const Tdata_mod *dm = Tdata_mod::Instance();
        m_usedIn = dm ? dm->SystemData().qiro_user_session_guid.trimmed() : QString();
    }
    bool m_used = false;
    QString m_usedIn;
    // The open windows she typed or clicked in.
    QList<QPointer<QWidget>> m_workedIn;
};

// Watching from the start, so that the first turn of the timer knows too.
void remWatchMainWindowUse()
{
    TMainWindowUse::Instance();
}
// Runs when the application object is constructed, which the watcher needs as its parent and as
// the object to filter.
Q_COREAPP_STARTUP_FUNCTION(remWatchMainWindowUse)

} // namespace

// Passes a row of checks, cheapest first, then holds lock and stopped timer for as long as the
// window is open. A call from the menu skips the checks on the user's current work and reports
// errors; one from the timer gives up silently.
void ShowReminder(bool fromMenu)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetAppSession())
        return;
    // The log-in's own mark: a new log-in has another.
    const QString session = dm->SystemData().qiro_user_session_guid.trimmed();
    // Asked before the other conditions and not inside them, so that a timer turn clears the flag
    // even when another reason already holds the reminder back. A menu call leaves it alone.
    const bool mainWindowUsed = !fromMenu && TMainWindowUse::Instance().TakeUsed(session);
    if (!fromMenu && ((!session.isEmpty() && session == remDismissedSession()) || remUserBusyElsewhere() ||
                      mainWindowUsed || QApplication::activePopupWidget()))
        return;
    int userId = 0;
    QString userName;
    try {
        ReminderPersonOfUser(userId, userName);
    } catch (const std::exception &e) {
        if (fromMenu)
            qiro::masterdata::ShowRegisterError(nullptr, e);
        return;
    }
    // A user who stands for no person has nothing to name the lock by: the timer leaves
    // him alone, the menu opens his reminder all the same, without the lock.
    const bool person = userId > 0 && !userName.trimmed().isEmpty();
    if (!person && !fromMenu)
        return;
    // The poll session is used only for timer calls and only if there is one. The same choice must
    // serve locking, loading and unlocking.
    const bool poll = !fromMenu && dm->GetPollSession();
    QString holderInfo, holder;
    QDateTime since;
    try {
        // Returning here or earlier leaves the timer running, since it is stopped only once the
        // lock question is settled.
        if (person && !dm->TryLockRecord(QStringLiteral("REMAINDER"), QString::number(userId), userName, holderInfo,
                                         holder, since, !fromMenu, QStringLiteral("default"), poll))
            return;
    } catch (const std::exception &e) {
        if (fromMenu)
            qiro::masterdata::ShowRegisterError(nullptr, e);
        return;
    }
    QTimer *timer = remReminderTimer();
    if (timer)
        timer->stop();
    // Declared before the window, so it runs after the window is destroyed, on each way out: an
    // empty list, a normal close or an error.
    const auto release = qScopeGuard([dm, userId, person, poll, timer] {
        // Read again each time, so a changed setting takes effect from the next turn. The value is
        // in seconds, 30 becoming 30000 ms, and 0 leaves the timer stopped.
        const int seconds = dm->GetSysParamInt(QStringLiteral("alert_timer_interval"));
        if (timer && seconds != 0) {
            timer->setInterval(seconds * 1000);
            timer->start();
        }
        // The guard runs from a destructor, where an escaping exception would end the program.
        try {
            if (person)
                dm->UnlockRecord(QStringLiteral("REMAINDER"), userId, QStringLiteral("default"), poll);
        } catch (const std::exception &) {
            // The lock ends with the session at the latest.
        }
    });
    try {
        Tremainder_frm window(QApplication::activeWindow());
        window.LoadTasks(!fromMenu, poll);
        // From the menu an empty list is shown too; from the timer there is nothing to interrupt
        // the user for.
        if (window.q_task()->IsEmpty() && !fromMenu)
            return;
        // The types must be loaded before ShowTaskTypeNames() reads them from the data module.
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->LoadTaskTypes(false, false, 0, nullptr, poll);
        window.ShowTaskTypeNames();
        window.insert_events();
        if (!fromMenu)
            window.WaitForPauseBeforeInput();
        window.exec();
        // Closing a reminder opened from the menu does not silence the timer. The mark stored is
        // the one read at the start, so a later log-in with another mark gets reminders again.
        if (!fromMenu && window.ClosedByUser())
            remDismissedSession() = session;
    } catch (const std::exception &e) {
        if (fromMenu)
            qiro::masterdata::ShowRegisterError(nullptr, e);
    }
}

void ShowReminderFromMenu()
{
    ShowReminder(true);
}

void ShowReminderFromTimer()
{
    ShowReminder(false);
}
