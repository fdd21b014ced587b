/*
 * Shows events in day, week and month views, lets the mouse select, move and size them, and prints
 * them; a month navigator and a go-to-date dialog go with it. Setters that affect the layout call
 * changed(), which marks it dirty, and ensureLayout rebuilds it on the next use. A TGeom then
 * turns the layout into pixels. Painting, hit testing and printing all work from such a TGeom and
 * from pieces(), so a click finds what was drawn. A drag lives in m_drag from press to release and
 * alters the event as it goes.
 */
#include "controls/zcxscheduler.h"

#include "base/datetext.h"
#include "controls/zdateutils.h"
#include "base/langtext.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMenu>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace qiro::scheduler;

namespace {

constexpr int kZcxRulerWidth = 52;
// Columns do not shrink below these widths on screen; the view scrolls sideways instead. With 20
// columns of 56 pixels and the ruler's 52, the content is 1172 pixels wide. Printing ignores both
// limits.
constexpr int kZcxMinColumnWidth = 56;
constexpr int kZcxMinMonthColumnWidth = 36;
constexpr int kZcxEdge = 4; // pixels at an event's top and bottom that size it

// The moment shifted by wall-clock minutes (the clock's reading moves, whatever the
// real length of the day).
QDateTime ZcxShiftWall(const QDateTime &moment, qint64 minutes)
{
    const qint64 ofDay = moment.time().msecsSinceStartOfDay() / 60000 + minutes;
    // Rounds down for negative values too, where plain division would round towards zero. 00:30
    // shifted by -60 gives ofDay = -30, days = -(1469 / 1440) = -1 and rest = 1410, which is 23:30
    // on the day before.
    qint64 days = ofDay >= 0 ? ofDay / 1440 : -((-ofDay + 1439) / 1440);
    const qint64 rest = ofDay - days * 1440;
    QDateTime shifted = moment;
    shifted.setDate(moment.date().addDays(days));
    // The seconds of the moment are kept and its milliseconds dropped. rest is at most 1439, so
    // the sum stays within one day and addSecs cannot wrap.
    shifted.setTime(QTime(0, 0).addSecs(static_cast<int>(rest * 60 + moment.time().second())));
    return shifted;
}

QColor ZcxStateColor(int state)
{
    switch (state) {
    case 1:
        return QColor(0x9D, 0xC3, 0xE6);
    case 2:
        return QColor(0x1F, 0x4E, 0xA8);
    case 3:
        return QColor(0x80, 0x30, 0x90);
    // Any state outside 1 to 3, 0 included, gets a white strip.
    default:
        return QColor(Qt::white);
    }
}

} // namespace

// A snapshot of sizes and scroll positions in pixels. It does not follow later changes, so take a
// new one after scrolling or altering the layout. On screen the area is the viewport; for printing
// Render replaces it with the target rectangle and sets both scroll offsets to 0.
struct TZcxScheduler::TGeom
{
    QRect area;
    bool month = false;
    int ruler = 0;
    int header = 0;
    int headerLines = 1;
    int allDay = 0;
    qreal colW = 0;
    int columns = 0;
    int scrollX = 0;
    int scrollY = 0;
    int firstMinute = 0;
    int lastMinute = 1440;
    qreal minuteH = 0;
    int barH = 0;
    int rowH = 0;
    int captionH = 0;
    bool print = false;

    // Takes fractions of a column, which is how lanes are placed: 2.5 is the middle of column 2.
    // The product is rounded, not the width, so neighbours share an edge and no gap builds up: at
    // a width of 100.5 columns 1 and 2 start at 100 and 201.
    int colX(qreal c) const { return area.left() + ruler + static_cast<int>(std::floor(c * colW)) - scrollX; }
    int bodyTop() const { return area.top() + header + allDay; }
    // Minutes are counted from firstMinute, not from midnight. With firstMinute 480 and 0.6 pixels
    // a minute, 09:00 (540) lies 36 pixels below the top of the unscrolled body. Earlier minutes
    // give a position above the body, so callers clamp or clip.
    int minuteY(qreal m) const { return bodyTop() + static_cast<int>(std::floor((m - firstMinute) * minuteH)) - scrollY; }
    int rowY(int r) const { return area.top() + header + r * rowH - scrollY; }
};

TZcxScheduler::TZcxScheduler(QWidget *parent) : QAbstractScrollArea(parent)
{
    m_current = qiro::ClockNow().date();
    m_days = {m_current};
    // Without tracking, move events would come only while a button is down, and the sizing cursor
    // over an event's edges would not appear.
    viewport()->setMouseTracking(true);
    // paintView fills the whole clip with the base colour itself.
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    // Pixels of one time step, whatever its length in minutes: halving the step doubles the height
    // of the day.
    m_slotHeight = std::max(QFontMetrics(font()).height() + 4, 18);
}

TZcxScheduler::~TZcxScheduler() = default;

// --- Storage ----------------------------------------------------------------------------

void TZcxScheduler::changed()
{
    // Set even under the update lock, so a query such as EventRect made between BeginUpdate and
    // EndUpdate still works on a fresh layout. Only the scroll bars and the repaint wait for the
    // last EndUpdate.
    m_dirty = true;
    if (m_updateLock > 0)
        return;
    updateScrollBars();
    viewport()->update();
}

void TZcxScheduler::AddResource(int id, const QString &name, const QColor &color, bool visible)
{
    // A second resource with a known ID is ignored: the first keeps its name, colour and
    // visibility. The lookups by ID rely on IDs being unique.
    if (resourceIndexOf(id) >= 0)
        return;
    m_resources.push_back({id, name, color, visible});
    changed();
}

void TZcxScheduler::ClearResources()
{
    // The events stay and keep their resource IDs. With no visible resource left, ensureLayout
    // places them all under index 0, so they are not lost from view.
    m_resources.clear();
    changed();
}

int TZcxScheduler::AddEvent(const TZcxSchedulerEvent &event)
{
    m_events.push_back(event);
    changed();
    // The index is the event's position in m_events. RemoveEvent moves the later ones down by one,
    // so an index kept across a removal may name another event.
    return static_cast<int>(m_events.size()) - 1;
}

void TZcxScheduler::SetEventTimes(int index, const QDateTime &start, const QDateTime &finish, int resourceId)
{
    // A bad index is ignored without a signal. A successful change is silent as well: a drag comes
    // through here on its way, and EventModified reports it once, at the release.
    if (index < 0 || index >= EventCount())
        return;
    auto &e = m_events[static_cast<size_t>(index)];
    e.Start = start;
    e.Finish = finish;
    e.ResourceID = resourceId;
    changed();
}

void TZcxScheduler::SetEvent(int index, const TZcxSchedulerEvent &event)
{
    if (index < 0 || index >= EventCount())
        return;
    m_events[static_cast<size_t>(index)] = event;
    changed();
}

void TZcxScheduler::RemoveEvent(int index)
{
    if (index < 0 || index >= EventCount())
        return;
    if (m_drag.event == index)
        m_drag = TDrag();
    m_events.erase(m_events.begin() + index);
    if (m_selectedEvent == index) {
        // The selection is cleared and the layout marked dirty before the signal, so a handler
        // already sees the list without the event.
        m_selectedEvent = -1;
        changed();
        emit EventSelectionChanged();
        return;
    }
    // The selection follows its event: with 5 selected, removing 2 makes it 4. It is still the
    // same event, so no signal is sent.
    if (m_selectedEvent > index)
        --m_selectedEvent;
    changed();
}

void TZcxScheduler::ClearEvents()
{
    // Remembered before clearing, so the signal goes out only when a selection was really lost.
    const bool hadSelection = m_selectedEvent >= 0;
    m_events.clear();
    m_selectedEvent = -1;
    m_drag = TDrag();
    changed();
    if (hadSelection)
        emit EventSelectionChanged();
}

int TZcxScheduler::FindEvent(const QString &field, const QVariant &value) const
{
    // A linear scan in index order: with duplicate values the lowest index wins, and -1 means no
    // match.
    for (int i = 0; i < EventCount(); ++i)
        if (m_events[static_cast<size_t>(i)].Custom.value(field) == value)
            return i;
    return -1;
}

void TZcxScheduler::BeginUpdate()
{
    ++m_updateLock;
}

void TZcxScheduler::EndUpdate()
{
    // Locks nest, and only the outermost EndUpdate refreshes. A surplus call does nothing, because
    // the counter is not taken below 0.
    if (m_updateLock > 0 && --m_updateLock == 0)
        changed();
}

// --- Views --------------------------------------------------------------------------------

void TZcxScheduler::GoToDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_current = date;
    // In Day mode the list of shown days shrinks to this date, so several days chosen with
    // SelectDays are given up. The other modes work out their days from m_current and leave m_days
    // alone.
    if (m_mode == TZcxViewMode::Day)
        m_days = {date};
    changed();
    emit ViewChanged();
}

void TZcxScheduler::GoToDate(const QDate &date, TZcxViewMode mode)
{
    // Set before the call, because GoToDate looks at the mode to decide whether m_days is
    // replaced.
    m_mode = mode;
    GoToDate(date);
}

// Shows a free choice of days side by side; they need not be adjacent. Invalid dates are dropped,
// the rest sorted and freed of duplicates: Wednesday, Monday, Wednesday becomes Monday, Wednesday,
// with Monday as the current date. If nothing valid remains, the view stays as it was.
void TZcxScheduler::SelectDays(const std::vector<QDate> &days)
{
    std::vector<QDate> sorted;
    for (const QDate &d : days)
        if (d.isValid())
            sorted.push_back(d);
    if (sorted.empty())
        return;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    m_mode = TZcxViewMode::Day;
    m_days = sorted;
    m_current = sorted.front();
    changed();
    emit ViewChanged();
}

void TZcxScheduler::SelectWorkDays(const QDate &date)
{
    // This leaves the view in Day mode with a fixed list of days, not in WorkWeek mode, so a later
    // GoToDate narrows it to one day.
    SelectDays(WorkDaysOfWeek(date, m_firstDay));
}

std::vector<QDate> TZcxScheduler::VisibleDays() const
{
    switch (m_mode) {
    case TZcxViewMode::Day:
        return m_days;
    case TZcxViewMode::Week: {
        std::vector<QDate> days;
        const QDate start = WeekStartOf(m_current, m_firstDay);
        for (int i = 0; i < 7; ++i)
            days.push_back(start.addDays(i));
        return days;
    }
    case TZcxViewMode::WorkWeek:
        return WorkDaysOfWeek(m_current, m_firstDay);
    case TZcxViewMode::Month: {
        std::vector<QDate> days;
        // Whole weeks are listed, so days of the neighbouring months are included at both ends.
        for (const QDate &w : MonthWeekStarts(m_current, m_firstDay))
            for (int i = 0; i < 7; ++i)
                days.push_back(w.addDays(i));
        return days;
    }
    }
    return {};
}

void TZcxScheduler::SetTimeScale(int minutes)
{
    // Zero must be kept out, since the scale is a divisor in screenGeom and hitTest.
    if (minutes <= 0 || minutes > 60)
        return;
    m_timeScale = minutes;
    changed();
}

void TZcxScheduler::SetWorkTime(const QTime &start, const QTime &finish)
{
    // The two ends are taken separately: an invalid time leaves that end as it was.
    if (start.isValid())
        m_workStart = start;
    if (finish.isValid())
        m_workFinish = finish;
    changed();
}

void TZcxScheduler::SetGrouping(TGrouping grouping)
{
    m_grouping = grouping;
    changed();
}

void TZcxScheduler::SetFirstDayOfWeek(Qt::DayOfWeek day)
{
    m_firstDay = day;
    changed();
}

// --- Selection -----------------------------------------------------------------------------

void TZcxScheduler::SelectEvent(int index)
{
    // Any index out of range means no selection, the same as -1. Selecting what is already
    // selected ends here without a signal, so a handler that selects the same event again does not
    // loop.
    if (index < -1 || index >= EventCount())
        index = -1;
    if (index == m_selectedEvent)
        return;
    m_selectedEvent = index;
    viewport()->update();
    emit EventSelectionChanged();
}

void TZcxScheduler::SelectTime(const QDateTime &start, const QDateTime &finish, int resourceId)
{
    // The range is stored as given. paintView draws it only when the finish is later than the
    // start, so an empty or reversed range simply shows nothing.
    m_selStart = start;
    m_selFinish = finish;
    m_selResource = resourceId;
    viewport()->update();
    emit SelectionChanged();
}

void TZcxScheduler::ScrollToTime(const QTime &time)
{
    if (m_mode == TZcxViewMode::Month || !time.isValid())
        return;
    ensureLayout();
    const TGeom g = screenGeom();
    // With 18 pixels to a 30-minute step a minute is 0.6 pixels, so 08:00 scrolls to 288; if the
    // view starts at 07:00 it scrolls to 36. Times before the first shown minute give 0, and the
    // scroll bar limits values beyond its range.
    verticalScrollBar()->setValue(
        static_cast<int>(std::max(0, time.msecsSinceStartOfDay() / 60000 - g.firstMinute) * g.minuteH));
}

void TZcxScheduler::MakeEventVisible(int index)
{
    // A valid rectangle means that some part of the event is already in view, and then nothing
    // scrolls.
    if (index < 0 || index >= EventCount() || m_mode == TZcxViewMode::Month || EventRect(index).isValid())
        return;
    const TZcxSchedulerEvent &e = m_events[static_cast<size_t>(index)];
    const int startMinute = e.Start.time().msecsSinceStartOfDay() / 60000;
    // Scrolls to one time step before the start, so the event does not stick to the upper edge.
    // Near midnight the max keeps the time at 00:00.
    ScrollToTime(QTime(0, 0).addSecs(60 * std::max(0, startMinute - m_timeScale)));
    if (EventRect(index).isValid())
        return;
    // Its column lies beside the visible ones.
    const TGeom g = screenGeom();
    // PointOf already allows for the scroll position, so x is a distance on the viewport. Adding x
    // - ruler to the present value brings the column next to the ruler: from 0, with x = 655 and a
    // ruler of 52, the bar goes to 603.
    const int x = PointOf(e.Start, e.ResourceID).x();
    if (x < g.ruler || x >= g.area.width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x - g.ruler);
}

void TZcxScheduler::SetWorkTimeOnly(bool value)
{
    if (m_workTimeOnly == value)
        return;
    m_workTimeOnly = value;
    changed();
}

// The action data carry the command for TimeRulerCommand: the minutes of a scale, or
// kTimeRulerWorkTimeOnly. A scale that is not in the list, such as 20, leaves all the scales
// unchecked. The caller has to delete the menu, or leave that to the parent.
QMenu *TZcxScheduler::CreateTimeRulerMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    for (int minutes : {60, 30, 15, 10, 6, 5}) {
        QAction *scale = menu->addAction(QStringLiteral("%1 minutes").arg(minutes));
        scale->setData(minutes);
        scale->setCheckable(true);
        scale->setChecked(minutes == m_timeScale);
    }
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    if (ZItems & zrpmiWorkTimeOnly) {
        // The caption is the control's own, not a language text.
        QAction *workTime = menu->addAction(QStringLiteral("Show work time only"));
        workTime->setData(kTimeRulerWorkTimeOnly);
        workTime->setCheckable(true);
        workTime->setChecked(m_workTimeOnly);
    }
    return menu;
}

// One number range serves two uses: values below kTimeRulerWorkTimeOnly are minutes for the time
// scale, the rest are menu commands. 0, which is what an action without data yields, does nothing.
void TZcxScheduler::TimeRulerCommand(int command)
{
    if (command < kTimeRulerWorkTimeOnly) {
        if (command > 0)
            SetTimeScale(command);
        return;
    }
    // The callback gets the command counted from 0, so work time only arrives as 0. Returning true
    // means it has been dealt with and stops the built-in toggle.
    if (OnTimeRulerCommand && OnTimeRulerCommand(command - kTimeRulerWorkTimeOnly))
        return;
    if (command == kTimeRulerWorkTimeOnly)
        SetWorkTimeOnly(!m_workTimeOnly);
}

// Copies the day view's settings but not the events, resources, grouping or date of the source.
void TZcxScheduler::AssignViewDay(const TZcxScheduler &source)
{
    m_timeScale = source.m_timeScale;
    m_workStart = source.m_workStart;
    m_workFinish = source.m_workFinish;
    m_workTimeOnly = source.m_workTimeOnly;
    // The time ruler's menu goes with the day view: its commands and who answers them.
    ZItems = source.ZItems;
    UseBuiltInTimeRulerMenu = source.UseBuiltInTimeRulerMenu;
    OnTimeRulerCommand = source.OnTimeRulerCommand;
    // A day view active there is active here too, on this control's own date.
    if (source.m_mode != TZcxViewMode::Month && m_mode == TZcxViewMode::Month) {
        // GoToDate refreshes the view itself, so changed() is not needed on this path.
        GoToDate(m_current, TZcxViewMode::Day);
        return;
    }
    changed();
}

void TZcxScheduler::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu of the time ruler of the day and week views.
    if (m_mode == TZcxViewMode::Month || !UseBuiltInTimeRulerMenu) {
        QAbstractScrollArea::contextMenuEvent(event);
        return;
    }
    const TGeom g = screenGeom();
    const QPoint at = viewport()->mapFrom(this, event->pos());
    // Only the ruler beside the body opens the menu. The header, the all-day band and the day
    // columns pass the event on to the base class.
    if (at.x() >= g.area.left() + g.ruler || at.y() < g.bodyTop()) {
        QAbstractScrollArea::contextMenuEvent(event);
        return;
    }
    // Although the menu has a parent, it is deleted at the end of this call, so menus do not pile
    // up on the control. The chosen action belongs to the menu, and its data are read while the
    // menu still lives.
    std::unique_ptr<QMenu> menu(CreateTimeRulerMenu(this));
    if (QAction *chosen = menu->exec(event->globalPos()))
        TimeRulerCommand(chosen->data().toInt());
}

// --- Layout -------------------------------------------------------------------------------------

int TZcxScheduler::resourceIndexOf(int resourceId) const
{
    for (size_t i = 0; i < m_resources.size(); ++i)
        if (m_resources[i].ID == resourceId)
            return static_cast<int>(i);
    return -1;
}

int TZcxScheduler::visibleResourceCount() const
{
    ensureLayout();
    return static_cast<int>(m_visibleResources.size());
}

// -1 means that the column stands for no single resource. The layout's resource numbers index
// m_visibleResources, whose entries are positions in m_resources, hence the double lookup at the
// end.
int TZcxScheduler::resourceIdOfColumn(int column) const
{
    ensureLayout();
    if (column < 0)
        return -1;
    int r = -1;
    if (m_mode == TZcxViewMode::Month) {
        const int n = static_cast<int>(m_visibleResources.size());
        if (n == 0 || m_grouping == TGrouping::None)
            return -1;
        // Month columns carry no resource key, so it is computed. With 3 resources, column 8 is
        // resource 8 % 3 = 2 when grouped by date, and 8 / 7 = 1 when each resource has its own
        // week.
        r = m_grouping == TGrouping::Date ? column % n : column / 7;
    } else {
        if (column >= static_cast<int>(m_columns.size()))
            return -1;
        r = m_columns[static_cast<size_t>(column)].resource;
    }
    if (r < 0 || r >= static_cast<int>(m_visibleResources.size()))
        return -1;
    return m_resources[static_cast<size_t>(m_visibleResources[static_cast<size_t>(r)])].ID;
}

// Rebuilds the cached layout if something has changed since the last call. Code that reads
// m_columns, m_weeks, m_grid, m_month or m_visibleResources must come through here first, mostly
// by way of screenGeom.
void TZcxScheduler::ensureLayout() const
{
    if (!m_dirty)
        return;
    m_dirty = false;
    m_visibleResources.clear();
    // Maps a position in m_resources to one among the visible resources. With the first of three
    // hidden, m_visibleResources is {1, 2} and visibleOf is {-2, 0, 1}; -2 is no valid index and
    // stands for hidden.
    std::vector<int> visibleOf(m_resources.size(), -2);
    for (size_t i = 0; i < m_resources.size(); ++i)
        if (m_resources[i].Visible) {
            visibleOf[i] = static_cast<int>(m_visibleResources.size());
            m_visibleResources.push_back(static_cast<int>(i));
        }
    QHash<int, int> byId;
    for (size_t i = 0; i < m_resources.size(); ++i)
        byId.insert(m_resources[i].ID, visibleOf[i]);
    std::vector<TLayoutEvent> events;
    events.reserve(m_events.size());
    // An event whose resource is hidden or unknown gets -2. When no resource is visible at all,
    // every event gets 0 instead, so the calendar also works without resources.
    for (const auto &e : m_events)
        events.push_back({e.Start, e.Finish, m_visibleResources.empty() ? 0 : byId.value(e.ResourceID, -2), e.AllDay});
    const int n = static_cast<int>(m_visibleResources.size());
    if (m_mode == TZcxViewMode::Month) {
        m_weeks = MonthWeekStarts(m_current, m_firstDay);
        m_month = LayoutMonth(events, m_weeks, n, m_grouping);
        m_columns.clear();
        // Empty keys, added only for their number: 7 columns, or 21 for 3 grouped resources. Do
        // not read a date or resource from m_columns in the month view.
        for (int c = 0; c < (n > 0 && m_grouping != TGrouping::None ? 7 * n : 7); ++c)
            m_columns.push_back({});
    } else {
        m_columns = MakeColumns(VisibleDays(), n, m_grouping);
        // The last argument is half a time step but at least 10: 30 for a 60-minute scale, 10 for
        // a 15-minute one.
        m_grid = LayoutTimeGrid(events, m_columns, std::max(m_timeScale / 2, 10));
    }
}

TZcxScheduler::TGeom TZcxScheduler::screenGeom() const
{
    ensureLayout();
    TGeom g;
    const QFontMetrics fm(font());
    g.area = viewport()->rect();
    g.month = m_mode == TZcxViewMode::Month;
    const bool perResource = !m_visibleResources.empty() && m_grouping != TGrouping::None;
    g.headerLines = perResource ? 2 : 1;
    // A fixed HeaderLineHeight counts in the day and week views only; the month view goes by the
    // font.
    g.header = g.headerLines * (HeaderLineHeight > 0 && !g.month ? HeaderLineHeight : fm.height() + 6);
    g.barH = fm.height() + 4;
    g.columns = static_cast<int>(m_columns.size());
    g.scrollX = horizontalScrollBar()->value();
    g.scrollY = verticalScrollBar()->value();
    if (g.month) {
        g.captionH = fm.height() + 2;
        g.colW = std::max<qreal>(kZcxMinMonthColumnWidth, g.columns ? (g.area.width() - 1.0) / g.columns : 1);
        // The fullest row sets the height of all rows, so rowY can multiply.
        int lines = 0;
        for (int l : m_month.linesPerRow)
            lines = std::max(lines, l);
        const int rows = std::max<int>(1, static_cast<int>(m_weeks.size()));
        // Rows share the free height but grow when their bars need more. With 116 pixels to share
        // out, a 16-pixel caption and 8 lines of 18, the height is 16 + 144 + 4 = 164, and the
        // view scrolls.
        g.rowH = std::max((g.area.height() - g.header) / rows, g.captionH + lines * g.barH + 4);
    } else {
        g.ruler = kZcxRulerWidth;
        // The band keeps room for one line even without all-day events, so there is always a place
        // to click for a whole day.
        g.allDay = std::max(1, m_grid.allDayLines) * g.barH + 4;
        const int resources = static_cast<int>(m_visibleResources.size());
        // A page holds ResourcesPerPage resources of every day shown.
        const int pageColumns = ResourcesPerPage > 0 && resources > ResourcesPerPage && perResource
                                    ? g.columns / resources * ResourcesPerPage
                                    : g.columns;
        // Each resource has the same number of columns, so the division is exact: 7 days of 4
        // resources make 28 columns, and a page of 2 resources holds 28 / 4 * 2 = 14. The
        // remaining columns are reached by scrolling.
        g.colW = std::max<qreal>(kZcxMinColumnWidth,
                                 pageColumns ? (g.area.width() - g.ruler - 1.0) / pageColumns : 1);
        g.minuteH = static_cast<qreal>(m_slotHeight) / m_timeScale;
        // Working hours that are empty or run backwards are not used, and the whole day stays in
        // view.
        if (m_workTimeOnly && m_workFinish > m_workStart) {
            // Whole steps around the working hours.
            const int start = m_workStart.msecsSinceStartOfDay() / 60000;
            // Rounds a started minute up, so the last working minute is not cut off.
            const int finish = (m_workFinish.msecsSinceStartOfDay() + 59999) / 60000;
            // The start is rounded down and the finish up to a whole step. With 30-minute steps,
            // 07:20 to 16:45 (440 to 1005) becomes 420 to 1020, which is 07:00 to 17:00; the limit
            // of 1440 keeps the finish within the day.
            g.firstMinute = start - start % m_timeScale;
            g.lastMinute = std::min(1440, (finish + m_timeScale - 1) / m_timeScale * m_timeScale);
        }
    }
    return g;
}

void TZcxScheduler::updateScrollBars()
{
    const TGeom g = screenGeom();
    const int contentW = g.ruler + static_cast<int>(std::ceil(g.colW * g.columns));
    // The range ends where the last pixel of the content reaches the edge; content that fits gives
    // the range 0 to 0. The bars limit their value to the new range, so a view scrolled too far
    // comes back by itself.
    horizontalScrollBar()->setRange(0, std::max(0, contentW - g.area.width()));
    horizontalScrollBar()->setPageStep(g.area.width());
    int contentH = 0, visibleH = 0;
    if (g.month) {
        contentH = static_cast<int>(m_weeks.size()) * g.rowH;
        visibleH = g.area.height() - g.header;
    } else {
        contentH = static_cast<int>(std::ceil((g.lastMinute - g.firstMinute) * g.minuteH));
        visibleH = g.area.height() - g.header - g.allDay;
    }
    verticalScrollBar()->setRange(0, std::max(0, contentH - visibleH));
    verticalScrollBar()->setPageStep(std::max(1, visibleH));
}

// Lists the rectangles of the events that touch the clip, in the order they are painted. One event
// can give several, for instance one for each month row it crosses. hitTest goes through the same
// list backwards, so the order matters.
std::vector<TZcxScheduler::TPiece> TZcxScheduler::pieces(const TGeom &g, const QRect &clip) const
{
    std::vector<TPiece> out;
    if (g.month) {
        for (const auto &bar : m_month.bars) {
            const int top = g.rowY(bar.row) + g.captionH + bar.line * g.barH;
            if (top + g.barH > g.rowY(bar.row) + g.rowH)
                continue; // deeper than the printed row holds
            // Both corners belong to the rectangle: +2 and -3 leave two free pixels on either
            // side, which keeps bars in neighbouring columns apart.
            QRect r(QPoint(g.colX(bar.firstColumn) + 2, top), QPoint(g.colX(bar.lastColumn + 1.0) - 3, top + g.barH - 2));
            if (r.intersects(clip))
                out.push_back({bar.event, r, false});
        }
        return out;
    }
    for (const auto &bar : m_grid.allDay) {
        const int top = g.area.top() + g.header + 2 + bar.line * g.barH;
        QRect r(QPoint(g.colX(bar.firstColumn) + 2, top), QPoint(g.colX(bar.lastColumn + 1.0) - 3, top + g.barH - 2));
        if (r.intersects(clip))
            out.push_back({bar.event, r, false});
    }
    for (const auto &p : m_grid.timed) {
        // Events wholly outside the shown minutes are left out; those that reach in are cut at
        // firstMinute and lastMinute below.
        if (p.bottom <= g.firstMinute || p.top >= g.lastMinute)
            continue;
        // Events that overlap share the column's width. In column 2 with two lanes, lane 1 runs
        // from 2.5 to 3.0.
        const qreal laneW = 1.0 / p.lanes;
        const int x1 = g.colX(p.column + p.lane * laneW) + 2;
        const int x2 = g.colX(p.column + (p.lane + 1) * laneW) - 3;
        QRect r(QPoint(x1, g.minuteY(std::max(p.top, g.firstMinute))), QPoint(x2, g.minuteY(std::min(p.bottom, g.lastMinute)) - 1));
        if (r.intersects(clip))
            out.push_back({p.event, r, true});
    }
    return out;
}

// --- Painting ---------------------------------------------------------------------------------------

void TZcxScheduler::paintView(QPainter &p, const TGeom &g, const QRect &clip) const
{
    const QColor lineColor(0xD0, 0xD0, 0xD0);
    const QColor offColor = WorkTimeColor.darker(112);
    const QColor headerColor = palette().color(QPalette::Button);
    const int nRes = static_cast<int>(m_visibleResources.size());
    const bool perResource = nRes > 0 && m_grouping != TGrouping::None;
    const QFontMetrics fm = p.fontMetrics();
    // Only the columns that touch the clip are painted. A clip that begins over the ruler gives a
    // negative number, which the max turns into column 0.
    const int firstCol = std::max(0, static_cast<int>(std::floor((clip.left() - g.area.left() - g.ruler + g.scrollX) / g.colW)));
    const int lastCol = std::min(g.columns - 1, static_cast<int>((clip.right() - g.area.left() - g.ruler + g.scrollX) / g.colW));
    auto resourceName = [&](int r) { return m_resources[static_cast<size_t>(m_visibleResources[static_cast<size_t>(r)])].Name; };

    p.fillRect(clip, palette().color(QPalette::Base));
    QRect body = g.area.adjusted(g.ruler, g.header + g.allDay, 0, 0);
    if (g.month) {
        // Day cells: caption with the day number, the other month greyed.
        p.save();
        p.setClipRect(body.intersected(clip));
        for (int r = 0; r < static_cast<int>(m_weeks.size()); ++r) {
            const int y = g.rowY(r);
            if (y > clip.bottom() || y + g.rowH < clip.top())
                continue;
            for (int c = firstCol; c <= lastCol; ++c) {
                // hitTest and PointOf use the same rule to get a day from a month column, so
                // change all three together. With 3 resources, column 8 is day 2 when grouped by
                // date and day 1 when grouped by resource.
                const int day = perResource ? (m_grouping == TGrouping::Date ? c / nRes : c % 7) : c;
                const QDate date = m_weeks[static_cast<size_t>(r)].addDays(day);
                QRect cell(QPoint(g.colX(c), y), QPoint(g.colX(c + 1.0) - 1, y + g.rowH - 1));
                // The month number alone is enough, since the rows reach just into the
                // neighbouring months.
                p.fillRect(cell, date.month() == m_current.month() ? WorkTimeColor : offColor);
                p.setPen(lineColor);
                p.drawRect(cell.adjusted(0, 0, 0, 0));
                p.setPen(palette().color(QPalette::Text));
                p.drawText(cell.adjusted(2, 1, -3, 0), Qt::AlignRight | Qt::AlignTop, QString::number(date.day()));
            }
        }
        p.restore();
    } else {
        // Work hours in the work-time colour, the rest darker; a line at every step.
        p.save();
        p.setClipRect(body.intersected(clip));
        const int workTop = g.minuteY(m_workStart.msecsSinceStartOfDay() / 60000);
        const int workBottom = g.minuteY(m_workFinish.msecsSinceStartOfDay() / 60000.0);
        for (int c = firstCol; c <= lastCol; ++c) {
            const int x1 = g.colX(c), x2 = g.colX(c + 1.0);
            p.fillRect(QRect(QPoint(x1, body.top()), QPoint(x2 - 1, body.bottom())), offColor);
            const QDate date = m_columns[static_cast<size_t>(c)].date;
            // The callback decides if there is one; otherwise Monday to Friday are working days.
            // Other days keep the darker colour from top to bottom.
            if (IsWorkDay ? IsWorkDay(date) : date.dayOfWeek() < Qt::Saturday) {
                QColor work = WorkTimeColor;
                // A resource's own colour replaces the work-time colour only if it is valid and
                // the column belongs to a resource.
                if (ResourceWorkTimeColors && m_columns[static_cast<size_t>(c)].resource >= 0)
                    if (const TZcxSchedulerResource *r = FindResource(resourceIdOfColumn(c)); r && r->Color.isValid())
                        work = r->Color;
                p.fillRect(QRect(QPoint(x1, workTop), QPoint(x2 - 1, workBottom - 1)), work);
            }
            p.setPen(lineColor);
            p.drawLine(x2 - 1, body.top(), x2 - 1, body.bottom());
        }
        p.setPen(lineColor);
        for (int m = g.firstMinute; m <= g.lastMinute; m += m_timeScale) {
            const int y = g.minuteY(m);
            if (y >= clip.top() && y <= clip.bottom())
                p.drawLine(body.left(), y, body.right(), y);
        }
        // The selected time range.
        if (m_selStart.isValid() && m_selFinish > m_selStart) {
            for (int c = firstCol; c <= lastCol; ++c) {
                const auto &key = m_columns[static_cast<size_t>(c)];
                // A column without a resource shows the selection whichever resource it was made
                // for.
                if (key.resource >= 0 && resourceIdOfColumn(c) != m_selResource)
                    continue;
                // Each column paints its own day's share of the range, so a selection over several
                // days appears in several columns.
                const int a = WallMinutesOnDay(m_selStart, key.date), b = WallMinutesOnDay(m_selFinish, key.date);
                if (b > a)
                    p.fillRect(QRect(QPoint(g.colX(c), g.minuteY(a)), QPoint(g.colX(c + 1.0) - 2, g.minuteY(b) - 1)),
                               palette().color(QPalette::Highlight).lighter(170));
            }
        }
        p.restore();
        // The all-day band.
        const QRect band(g.area.left() + g.ruler, g.area.top() + g.header, g.area.width() - g.ruler, g.allDay);
        p.fillRect(band.intersected(clip), headerColor.lighter(104));
        p.setPen(lineColor);
        p.drawLine(band.bottomLeft(), band.bottomRight());
    }

    // Events.
    p.save();
    p.setClipRect(g.month ? g.area.adjusted(0, g.header, 0, 0).intersected(clip) : g.area.adjusted(g.ruler, g.header, 0, 0).intersected(clip));
    const QColor textColor(Qt::black);
    for (const TPiece &piece : pieces(g, clip)) {
        // The event clip takes in the all-day band as well, so timed events that have scrolled up
        // out of the body are dropped here; they would otherwise be painted over the band.
        if (!g.month && piece.timed && piece.rect.bottom() < body.top())
            continue;
        const auto &e = m_events[static_cast<size_t>(piece.event)];
        const QColor fill = e.LabelColor.isValid() ? e.LabelColor : QColor(0xE8, 0xF0, 0xFF);
        p.fillRect(piece.rect, fill);
        // A strip at the left edge shows the state. It is 5 pixels wide, or less if the event
        // itself is narrower.
        p.fillRect(QRect(piece.rect.topLeft(), QSize(std::min(5, piece.rect.width()), piece.rect.height())), ZcxStateColor(e.State));
        const bool selected = piece.event == m_selectedEvent;
        p.setPen(selected ? QPen(palette().color(QPalette::Highlight), 2) : QPen(fill.darker(150)));
        p.drawRect(piece.rect);
        if (piece.rect.width() > 12 && piece.rect.height() >= fm.height() - 2) {
            p.setPen(textColor);
            QString text = e.Caption;
            // The times are put before the caption only when two lines of text fit: with a line of
            // 15 pixels, from a height of 30.
            if (piece.timed && piece.rect.height() >= 2 * fm.height())
                text = e.Start.time().toString(QStringLiteral("HH:mm")) + QLatin1Char('-') +
                       e.Finish.time().toString(QStringLiteral("HH:mm")) + QLatin1Char(' ') + e.Caption;
            p.drawText(piece.rect.adjusted(7, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        }
        if (AfterPaintEvent) {
            // The callback may change pen, font or clip freely; the saved state is back for the
            // next event.
            p.save();
            AfterPaintEvent(p, piece.rect, piece.event);
            p.restore();
        }
    }
    p.restore();

    // Time ruler.
    if (!g.month) {
        QRect ruler(g.area.left(), g.bodyTop(), g.ruler, g.area.bottom() - g.bodyTop() + 1);
        p.save();
        p.setClipRect(ruler.intersected(clip));
        p.fillRect(ruler, headerColor);
        p.setPen(palette().color(QPalette::ButtonText));
        // Starts at the full hour at or before the first minute, so labels stand on whole hours. A
        // view from 07:30 (450) begins with 420; that line lies above the ruler and is clipped
        // away.
        for (int m = g.firstMinute - g.firstMinute % 60; m < g.lastMinute; m += 60) {
            const int y = g.minuteY(m);
            p.drawLine(ruler.left() + 4, y, ruler.right(), y);
            p.drawText(QRect(ruler.left(), y + 1, g.ruler - 4, fm.height()), Qt::AlignRight,
                       QStringLiteral("%1:00").arg(m / 60, 2, 10, QLatin1Char('0')));
        }
        p.restore();
    }

    // Header: dates and resources, the outer group spanning its inner columns.
    const QRect header(g.area.left(), g.area.top(), g.area.width(), g.header);
    if (!header.intersects(clip))
        return;
    p.save();
    p.setClipRect(header.intersected(clip));
    p.fillRect(header, headerColor);
    p.setPen(palette().color(QPalette::ButtonText));
    const int lineH = g.header / g.headerLines;
    const int today = static_cast<int>(qiro::ClockNow().date().toJulianDay());
    // The callback's text wins, and an empty text falls back to the standard caption. The month
    // view names the weekday only, because its header stands above several weeks.
    auto dayCaption = [&](const QDate &date, int resourceId) {
        if (DayHeaderText) {
            QString s = DayHeaderText(date, resourceId);
            if (!s.isEmpty())
                return s;
        }
        if (g.month)
            return qiro::DayNameText(date.dayOfWeek(), false);
        return qiro::ShortDateText(date) + QLatin1Char(' ') + qiro::DayNameText(date.dayOfWeek(), false);
    };
    const int dayCount = g.month ? 7 : static_cast<int>(VisibleDays().size());
    const auto days = g.month ? std::vector<QDate>() : VisibleDays();
    // In the month view the first week serves for all rows, since only the weekday of the result
    // is used.
    auto dateOfDay = [&](int d) { return g.month ? m_weeks.empty() ? QDate() : m_weeks.front().addDays(d) : days[static_cast<size_t>(d)]; };
    // Draws one header cell from column c1 up to, but not including, c2; a wide span makes the
    // outer group. Cells given no date, such as resource names, skip the PaintDayHeader callback,
    // and resource -1 tells it that the date stands for no single resource.
    auto drawCell = [&](qreal c1, qreal c2, int line, const QString &text, bool bold, const QDate &date = QDate(),
                        int resourceId = -1) {
        QRect r(QPoint(g.colX(c1), g.area.top() + line * lineH), QPoint(g.colX(c2) - 1, g.area.top() + (line + 1) * lineH - 1));
        if (r.right() < clip.left() || r.left() > clip.right())
            return;
        if (date.isValid() && !g.month && PaintDayHeader) {
            p.save();
            // True means that the callback has drawn the entire cell, frame and text included. The
            // painter is restored before the answer is looked at, so its settings do not leak into
            // the standard drawing.
            const bool done = PaintDayHeader(p, r, date, resourceId);
            p.restore();
            if (done)
                return;
        }
        p.setPen(lineColor.darker(130));
        p.drawRect(r);
        p.setPen(palette().color(QPalette::ButtonText));
        QFont f = p.font();
        const QFont plain = f;
        // Bold is set before the width is measured, as bold letters are wider. The shrinking loop
        // counts in pixels and needs a font sized that way, which Render provides through
        // PrintFont; a font sized in points reports -1 and would not shrink.
        f.setBold(bold);
        // On paper a caption stands whole: its letters shrink to the cell before it is cut.
        if (g.print)
            while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(text) > r.width() - 6)
                f.setPixelSize(f.pixelSize() - 1);
        p.setFont(f);
        p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignCenter,
                   QFontMetrics(f).elidedText(text, Qt::ElideRight, r.width() - 6));
        p.setFont(plain);
    };
    if (!perResource) {
        for (int d = 0; d < dayCount; ++d)
            drawCell(d, d + 1, 0, dayCaption(dateOfDay(d), -1), !g.month && dateOfDay(d).toJulianDay() == today, dateOfDay(d));
    } else if (m_grouping == TGrouping::Date) {
        for (int d = 0; d < dayCount; ++d) {
            // With 3 resources, day 2 spans columns 6 to 8, and its resource names stand in
            // columns 6, 7 and 8 on the second line.
            drawCell(d * nRes, (d + 1) * nRes, 0, dayCaption(dateOfDay(d), -1), !g.month && dateOfDay(d).toJulianDay() == today,
                     dateOfDay(d));
            for (int r = 0; r < nRes; ++r)
                drawCell(d * nRes + r, d * nRes + r + 1, 1, resourceName(r), false);
        }
    } else {
        for (int r = 0; r < nRes; ++r) {
            // With 7 days, resource 1 spans columns 7 to 13, and its day captions stand below it
            // one by one. Here the callbacks get the real resource ID, because a date cell belongs
            // to one resource.
            drawCell(r * dayCount, (r + 1) * dayCount, 0, resourceName(r), false);
            for (int d = 0; d < dayCount; ++d)
                drawCell(r * dayCount + d, r * dayCount + d + 1, 1,
                         dayCaption(dateOfDay(d), m_resources[static_cast<size_t>(m_visibleResources[static_cast<size_t>(r)])].ID),
                         !g.month && dateOfDay(d).toJulianDay() == today, dateOfDay(d),
                         m_resources[static_cast<size_t>(m_visibleResources[static_cast<size_t>(r)])].ID);
        }
    }
    // Comes last in order to cover the corner above the ruler, into which header cells scrolled to
    // the left would otherwise reach.
    if (g.ruler > 0)
        p.fillRect(QRect(g.area.left(), g.area.top(), g.ruler, g.header + g.allDay), headerColor);
    p.restore();
}

void TZcxScheduler::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    const TGeom g = screenGeom();
    paintView(p, g, event->rect());
}

// Paints the current view into a rectangle of any painter, with all columns and the given time
// span fitted to it. It starts from the screen's geometry and replaces what depends on the area,
// so the header and bar heights still come from the screen font. The scroll bars and the view's
// own state are not touched.
void TZcxScheduler::Render(QPainter *painter, const QRectF &target, const QTime &fromTime, const QTime &toTime)
{
    ensureLayout();
    TGeom g = screenGeom();
    g.print = true;
    g.area = target.toRect();
    g.scrollX = g.scrollY = 0;
    // Without the minimum width used on screen: paper cannot scroll, so all columns must fit.
    g.colW = g.columns ? (g.area.width() - g.ruler - 1.0) / g.columns : 1;
    if (g.month) {
        g.rowH = (g.area.height() - g.header) / std::max<int>(1, static_cast<int>(m_weeks.size()));
    } else {
        // The given times replace the screen's range, work time only included. An invalid start
        // means midnight; an invalid finish, or one not after the start, means the end of the day.
        g.firstMinute = fromTime.isValid() ? fromTime.msecsSinceStartOfDay() / 60000 : 0;
        g.lastMinute = toTime.isValid() && toTime > fromTime ? toTime.msecsSinceStartOfDay() / 60000 : 1440;
        // The span fills the height left for the body. With 938 pixels for 08:00 to 18:00 a minute
        // takes about 1.56 pixels. The max keeps the divisor above 0.
        g.minuteH = static_cast<qreal>(g.area.height() - g.header - g.allDay) / std::max(1, g.lastMinute - g.firstMinute);
    }
    painter->save();
    painter->setFont(PrintFont());
    paintView(*painter, g, g.area);
    painter->restore();
}

void TZcxScheduler::PrintPage(QPrinter *printer, const QString &title, const QTime &fromTime, const QTime &toTime)
{
    // Laid out in the screen's pixels, 96 an inch, and scaled to the printer's resolution.
    // The fonts go by pixels too: a point size would be scaled once by the printer's
    // resolution and again by the painter.
    // The printer is reached as the paged paint device it is (its page layout, its dots
    // per inch, which are its resolution): the program's core then needs nothing of Qt's
    // print support library, which loads with the windows that print, after the login.
    constexpr qreal unitsPerInch = 96;
    QPagedPaintDevice *device = printer;
    const QRectF paper = device->pageLayout().paintRect(QPageLayout::Inch);
    // A printable area of 8 by 10.5 inches becomes 768 by 1008 units; at 600 dots an inch the
    // painter then scales by 6.25.
    const QRectF page(0, 0, paper.width() * unitsPerInch, paper.height() * unitsPerInch);
    QPainter painter(device);
    const qreal scale = device->logicalDpiX() / unitsPerInch;
    painter.scale(scale, scale);
    const auto printOne = [&] {
        QRectF body = page;
        if (!title.isEmpty()) {
            QFont bold = PrintFont();
            bold.setBold(true);
            // Adding to pixelSize works because PrintFont sees to a positive pixel size.
            bold.setPixelSize(bold.pixelSize() + 3);
            painter.setFont(bold);
            painter.setPen(palette().color(QPalette::WindowText));
            const qreal height = std::ceil(QFontMetricsF(bold).height()) + 8;
            painter.drawText(QRectF(page.left(), page.top(), page.width(), height), Qt::AlignCenter, title);
            // The title takes its height from the body, and Render fits the view into the rest.
            body.setTop(page.top() + height);
        }
        Render(&painter, body, fromTime, toTime);
    };
    // Side by side on one sheet, several resources' weeks leave none of them room for its
    // name and its day captions: asked to, each visible resource prints on a page of its own.
    std::vector<size_t> shown;
    // Positions are collected beforehand, because the loop below changes the Visible flags that
    // this test reads.
    for (size_t i = 0; i < m_resources.size(); ++i)
        if (m_resources[i].Visible)
            shown.push_back(i);
    if (!PrintResourcesApart || shown.size() < 2 || m_grouping == TGrouping::None) {
        printOne();
        return;
    }
    // Puts the visibility back however the function is left, and marks the layout dirty so that
    // the screen does not go on with the last page's single resource. The guard holds its own copy
    // of the list.
    const auto restore = qScopeGuard([this, shown] {
        for (const size_t i : shown)
            m_resources[i].Visible = true;
        m_dirty = true;
    });
    for (size_t k = 0; k < shown.size(); ++k) {
        if (k > 0)
            printer->newPage();
        for (const size_t i : shown)
            m_resources[i].Visible = i == shown[k];
        // Visible is written directly, so the layout has to be marked by hand; otherwise each page
        // would repeat the first. changed() would also reset the screen's scroll bars and repaint
        // it in the middle of printing.
        m_dirty = true;
        printOne();
    }
}

// A font set in points has pixelSize -1. QFontInfo then tells the size it really has on screen,
// and that one is fixed in pixels, the unit PrintPage lays out in.
QFont TZcxScheduler::PrintFont() const
{
    QFont f = font();
    if (f.pixelSize() <= 0)
        f.setPixelSize(QFontInfo(font()).pixelSize());
    return f;
}

void TZcxScheduler::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TZcxScheduler::scrollContentsBy(int, int)
{
    // The whole viewport is repainted instead of moving its pixels, because the header, ruler and
    // all-day band must stay in place.
    viewport()->update();
}

// --- Hit testing --------------------------------------------------------------------------------------

TZcxScheduler::THit TZcxScheduler::hitTest(const TGeom &g, const QPoint &pos) const
{
    // Starts as nothing and is filled in as far as the position allows. An event hit goes on to
    // get its time and resource too, because a drag needs the slot under the pointer and not just
    // the event.
    THit hit;
    if (!g.area.contains(pos))
        return hit;
    if (pos.y() < g.area.top() + g.header) {
        hit.kind = THit::Header;
        return hit;
    }
    const auto found = pieces(g, QRect(pos, QSize(1, 1)));
    // Backwards, because pieces found later are painted on top: where two overlap, the click goes
    // to the one that can be seen.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        if (it->rect.adjusted(0, 0, 1, 1).contains(pos)) {
            hit.kind = THit::Event;
            hit.event = it->event;
            hit.eventRect = it->rect;
            break;
        }
    const int column = static_cast<int>(std::floor((pos.x() - g.area.left() - g.ruler + g.scrollX) / g.colW));
    // Over the ruler, or to the right of the last column, there is no day, so the time stays
    // invalid; callers have to check it.
    if (pos.x() < g.area.left() + g.ruler || column < 0 || column >= g.columns)
        return hit;
    hit.resourceId = resourceIdOfColumn(column);
    if (g.month) {
        const int row = (pos.y() - g.area.top() - g.header + g.scrollY) / std::max(1, g.rowH);
        if (row < 0 || row >= static_cast<int>(m_weeks.size()))
            return hit;
        const int nRes = static_cast<int>(m_visibleResources.size());
        const bool perResource = nRes > 0 && m_grouping != TGrouping::None;
        const int day = perResource ? (m_grouping == TGrouping::Date ? column / nRes : column % 7) : column;
        hit.time = QDateTime(m_weeks[static_cast<size_t>(row)].addDays(day), QTime(0, 0));
        if (hit.kind == THit::Nothing)
            hit.kind = THit::Time;
        return hit;
    }
    const QDate date = m_columns[static_cast<size_t>(column)].date;
    if (pos.y() < g.bodyTop()) {
        hit.time = QDateTime(date, QTime(0, 0));
        if (hit.kind == THit::Nothing)
            hit.kind = THit::AllDay;
        return hit;
    }
    const qreal minute = g.firstMinute + (pos.y() - g.bodyTop() + g.scrollY) / g.minuteH;
    // Rounds down to the start of a step. With firstMinute 480 and 0.6 pixels a minute, 40 pixels
    // below the top is minute 546.7, which 30-minute steps turn into 540, or 09:00. The clamp
    // stops at 1410, because QTime has no 24:00.
    const int step = std::clamp(static_cast<int>(std::floor(minute / m_timeScale)) * m_timeScale, 0, 1440 - m_timeScale);
    hit.time = QDateTime(date, QTime(0, 0).addSecs(step * 60));
    if (hit.kind == THit::Nothing)
        hit.kind = THit::Time;
    return hit;
}

TZcxScheduler::THit TZcxScheduler::HitTest(const QPoint &viewportPos) const
{
    return hitTest(screenGeom(), viewportPos);
}

// Returns the first piece only, also for an event with several. The result is invalid when no part
// of the event is in view.
QRect TZcxScheduler::EventRect(int index) const
{
    const TGeom g = screenGeom();
    for (const TPiece &piece : pieces(g, g.area.adjusted(0, g.header, 0, 0)))
        if (piece.event == index)
            return piece.rect;
    return {};
}

// The way back from hitTest: a point a few pixels inside the slot or day cell. It may lie outside
// the viewport when that place is scrolled away; MakeEventVisible depends on this. (-1, -1) means
// that the date or resource is not shown.
QPoint TZcxScheduler::PointOf(const QDateTime &moment, int resourceId) const
{
    const TGeom g = screenGeom();
    for (int c = 0; c < g.columns; ++c) {
        if (!m_visibleResources.empty() && m_grouping != TGrouping::None && resourceIdOfColumn(c) != resourceId)
            continue;
        if (g.month) {
            for (int r = 0; r < static_cast<int>(m_weeks.size()); ++r) {
                const qint64 day = m_weeks[static_cast<size_t>(r)].daysTo(moment.date());
                const int nRes = static_cast<int>(m_visibleResources.size());
                const bool perResource = nRes > 0 && m_grouping != TGrouping::None;
                const int colDay = perResource ? (m_grouping == TGrouping::Date ? c / nRes : c % 7) : c;
                if (day == colDay)
                    return {g.colX(c) + 3, g.rowY(r) + 2};
            }
            continue;
        }
        if (m_columns[static_cast<size_t>(c)].date == moment.date())
            return {g.colX(c) + 3, g.minuteY(moment.time().msecsSinceStartOfDay() / 60000.0) + 1};
    }
    return {-1, -1};
}

// --- Mouse ---------------------------------------------------------------------------------------------

void TZcxScheduler::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const THit hit = HitTest(event->position().toPoint());
    // A press starts from a clean state. kind says what a later move would do; started stays false
    // until the pointer has gone far enough, which is what separates a click from a drag.
    m_drag = TDrag();
    m_drag.pressPos = event->position().toPoint();
    m_drag.pressTime = hit.time;
    if (hit.kind == THit::Event) {
        SelectEvent(hit.event);
        const auto &e = m_events[static_cast<size_t>(hit.event)];
        m_drag.event = hit.event;
        // The original values serve three ends: the shift is counted from them, Escape restores
        // them, and EventModified reports them.
        m_drag.oldStart = e.Start;
        m_drag.oldFinish = e.Finish;
        m_drag.oldResource = e.ResourceID;
        const bool timed = m_mode != TZcxViewMode::Month && !IsAllDay({e.Start, e.Finish, 0, e.AllDay});
        const int y = m_drag.pressPos.y();
        // The lower edge is tested first, so on an event too low for both zones the finish can
        // still be dragged. Events that are not timed, and all those in the month view, can only
        // be moved.
        if (timed && AllowResize && y >= hit.eventRect.bottom() - kZcxEdge)
            m_drag.kind = TDrag::ResizeFinish;
        else if (timed && AllowResize && y <= hit.eventRect.top() + kZcxEdge)
            m_drag.kind = TDrag::ResizeStart;
        else if (AllowMove)
            m_drag.kind = TDrag::Move;
        return;
    }
    if (hit.kind == THit::Time || hit.kind == THit::AllDay) {
        SelectEvent(-1);
        if (AllowSelectTime && hit.time.isValid()) {
            m_drag.kind = TDrag::Select;
            m_drag.oldResource = hit.resourceId;
            const bool wholeDay = m_mode == TZcxViewMode::Month || hit.kind == THit::AllDay;
            m_selStart = hit.time;
            // The finish is exclusive: a whole day ends at the next midnight, and a press at 09:00
            // with 30-minute steps selects up to 09:30.
            m_selFinish = wholeDay ? hit.time.addDays(1) : ZcxShiftWall(hit.time, m_timeScale);
            m_selResource = hit.resourceId;
            viewport()->update();
            emit SelectionChanged();
        }
    }
}

void TZcxScheduler::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton) || m_drag.kind == TDrag::None) {
        // The sizing cursor over an event's edges.
        const THit hit = HitTest(pos);
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (hit.kind == THit::Event && AllowResize && m_mode != TZcxViewMode::Month &&
            (pos.y() >= hit.eventRect.bottom() - kZcxEdge || pos.y() <= hit.eventRect.top() + kZcxEdge))
            shape = Qt::SizeVerCursor;
        viewport()->setCursor(shape);
        return;
    }
    if (!m_drag.started) {
        // Small movements still count as a click, so an unsteady hand does not shift an event.
        if ((pos - m_drag.pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        // Asked once, when the drag really begins; the second argument is true for sizing and
        // false for moving. A refusal ends the drag, and later moves only set the cursor.
        if (m_drag.kind != TDrag::Select && BeforeDrag && !BeforeDrag(m_drag.event, m_drag.kind != TDrag::Move)) {
            m_drag.kind = TDrag::None;
            return;
        }
        m_drag.started = true;
    }
    const THit hit = HitTest(pos);
    if (!hit.time.isValid() || !m_drag.pressTime.isValid())
        return;
    if (m_drag.kind == TDrag::Select) {
        // The slot pressed and the slot reached both belong to the selection, in either direction:
        // from 10:00 up to 09:00 with 30-minute steps gives 09:00 to 10:30. SelectionChanged waits
        // for the release.
        const QDateTime a = std::min(m_drag.pressTime, hit.time), b = std::max(m_drag.pressTime, hit.time);
        const bool wholeDay = m_mode == TZcxViewMode::Month || m_selFinish.date() > m_selStart.date();
        m_selStart = a;
        m_selFinish = wholeDay ? b.addDays(1) : ZcxShiftWall(b, m_timeScale);
        viewport()->update();
        return;
    }
    const auto &e = m_events[static_cast<size_t>(m_drag.event)];
    QDateTime start = e.Start, finish = e.Finish;
    int resource = e.ResourceID;
    if (m_drag.kind == TDrag::Move) {
        // The shift is counted from the press and added to the original times, so nothing adds up
        // over many moves, and the event keeps its offset within the slot. Grabbed in the 09:30
        // slot and taken to 11:00, it moves 90 minutes: 09:10 to 10:00 becomes 10:40 to 11:30.
        const qint64 delta = WallLengthMinutes(m_drag.pressTime, hit.time);
        start = ZcxShiftWall(m_drag.oldStart, delta);
        finish = ZcxShiftWall(m_drag.oldFinish, delta);
        // Where the target column has no resource of its own, the event keeps the one it had.
        resource = hit.resourceId >= 0 ? hit.resourceId : m_drag.oldResource;
    } else if (m_drag.kind == TDrag::ResizeFinish) {
        // The slot under the pointer is included, and one step always remains. For an event from
        // 09:00 with 30-minute steps, pointing at 08:00 gives the later of 08:30 and 09:30, so
        // 09:30.
        finish = std::max(ZcxShiftWall(hit.time, m_timeScale), ZcxShiftWall(m_drag.oldStart, m_timeScale));
    } else if (m_drag.kind == TDrag::ResizeStart) {
        // The mirror case: with a finish of 10:00, pointing at 11:00 stops the start at 09:30.
        start = std::min(hit.time, ZcxShiftWall(m_drag.oldFinish, -m_timeScale));
    }
    // Moves within the same slot change nothing, so they cost no new layout.
    if (start != e.Start || finish != e.Finish || resource != e.ResourceID)
        SetEventTimes(m_drag.event, start, finish, resource);
}

void TZcxScheduler::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    const TDrag drag = m_drag;
    // Reset before any signal goes out, so a handler that opens a window or reloads the events
    // does not meet a drag still in progress.
    m_drag = TDrag();
    if (!drag.started) {
        emit Clicked();
        return;
    }
    if (drag.kind == TDrag::Select) {
        emit SelectionChanged();
        return;
    }
    if (drag.event < 0 || drag.event >= EventCount())
        return;
    const auto &e = m_events[static_cast<size_t>(drag.event)];
    // Sent only if the event ended up different, with the old values so that the receiver can undo
    // or compare. AfterDrag follows in any case, even when the event came back to its old place.
    if (e.Start != drag.oldStart || e.Finish != drag.oldFinish || e.ResourceID != drag.oldResource)
        emit EventModified(drag.event, drag.oldStart, drag.oldFinish, drag.oldResource);
    emit AfterDrag(drag.event);
}

void TZcxScheduler::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
}

void TZcxScheduler::cancelDrag()
{
    // Puts back the times and resource of a moved or sized event without sending EventModified. A
    // time selection is left as far as it was drawn.
    if (m_drag.started && m_drag.event >= 0 && m_drag.kind != TDrag::Select)
        SetEventTimes(m_drag.event, m_drag.oldStart, m_drag.oldFinish, m_drag.oldResource);
    m_drag = TDrag();
}

void TZcxScheduler::keyPressEvent(QKeyEvent *event)
{
    // Escape is consumed only while the mouse holds something; otherwise it goes on to the base
    // class.
    if (event->key() == Qt::Key_Escape && m_drag.kind != TDrag::None) {
        cancelDrag();
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// --- Date navigator ------------------------------------------------------------------------------------

namespace {
// The height of the title row and also the side of the two square arrows in it.
constexpr int kZcxNavHeader = 22;
}

TZcxDateNavigator::TZcxDateNavigator(QWidget *parent) : QWidget(parent)
{
    const QDate today = qiro::ClockNow().date();
    // Always the first day of the shown month, here and in ShowMonth, so adding a month cannot run
    // into a missing 31st.
    m_month = QDate(today.year(), today.month(), 1);
    m_first = m_last = today;
    setMouseTracking(false);
}

QSize TZcxDateNavigator::sizeHint() const
{
    const QFontMetrics fm(font());
    // Seven rows below the title: the day names and six weeks.
    return {7 * (fm.horizontalAdvance(QStringLiteral("88")) + 10), kZcxNavHeader + 7 * (fm.height() + 4)};
}

void TZcxDateNavigator::ShowMonth(const QDate &date)
{
    if (!date.isValid())
        return;
    m_month = QDate(date.year(), date.month(), 1);
    update();
}

void TZcxDateNavigator::Select(const QDate &first, const QDate &last)
{
    // An invalid last date means a single day, and ends in the wrong order are swapped. No signal
    // is sent; SelectionChanged is kept for the user's own choice with the mouse.
    if (!first.isValid())
        return;
    m_first = first;
    m_last = last.isValid() ? last : first;
    if (m_last < m_first)
        std::swap(m_first, m_last);
    ShowMonth(m_first);
}

QRect TZcxDateNavigator::cellRect(int index) const
{
    const int rowH = (height() - kZcxNavHeader) / 7;
    const int colW = width() / 7;
    // Index 0 to 41 counts the days of six weeks; the 1 skips the row of day names. Index 9 is
    // column 2 of the second week, two rows below the title. Whole-number division can leave a few
    // unused pixels at the right and lower edges.
    return {(index % 7) * colW, kZcxNavHeader + rowH * (1 + index / 7), colW, rowH};
}

QRect TZcxDateNavigator::arrowRect(bool next) const
{
    return next ? QRect(width() - kZcxNavHeader, 0, kZcxNavHeader, kZcxNavHeader) : QRect(0, 0, kZcxNavHeader, kZcxNavHeader);
}

QDate TZcxDateNavigator::DateAt(const QPoint &pos) const
{
    const QDate start = WeekStartOf(m_month, FirstDayOfWeek);
    // The title and the day names belong to no cell, so a click there gives an invalid date.
    for (int i = 0; i < 42; ++i)
        if (cellRect(i).contains(pos))
            return start.addDays(i);
    return {};
}

QPoint TZcxDateNavigator::PointOfDate(const QDate &date) const
{
    const qint64 i = WeekStartOf(m_month, FirstDayOfWeek).daysTo(date);
    // Only the 42 days drawn have a place; they include days of the neighbouring months.
    if (i < 0 || i >= 42)
        return {-1, -1};
    return cellRect(static_cast<int>(i)).center();
}

void TZcxDateNavigator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.fillRect(QRect(0, 0, width(), kZcxNavHeader), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(QRect(0, 0, width(), kZcxNavHeader), Qt::AlignCenter,
               qiro::MonthNameText(m_month.month()) + QLatin1Char(' ') + QString::number(m_month.year()));
    p.drawText(arrowRect(false), Qt::AlignCenter, QStringLiteral("\u25C0"));
    p.drawText(arrowRect(true), Qt::AlignCenter, QStringLiteral("\u25B6"));
    const QDate start = WeekStartOf(m_month, FirstDayOfWeek);
    for (int d = 0; d < 7; ++d) {
        // The day names stand one row above the first week, in the row that cellRect leaves free.
        QRect r = cellRect(d).translated(0, -cellRect(0).height());
        p.drawText(r, Qt::AlignCenter, NavigatorDayName(start.addDays(d).dayOfWeek()));
    }
    const QDate today = qiro::ClockNow().date();
    for (int i = 0; i < 42; ++i) {
        const QDate date = start.addDays(i);
        const QRect r = cellRect(i);
        const bool selected = date >= m_first && date <= m_last;
        if (selected)
            p.fillRect(r, palette().color(QPalette::Highlight));
        p.setPen(selected ? palette().color(QPalette::HighlightedText)
                          : date.month() == m_month.month() ? palette().color(QPalette::Text) : QColor(Qt::gray));
        if (date == today)
            p.drawRect(r.adjusted(0, 0, -1, -1));
        p.drawText(r, Qt::AlignCenter, QString::number(date.day()));
    }
}

void TZcxDateNavigator::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The arrows are tested before the dates and only turn the page: the selection stays and no
    // signal is sent.
    if (arrowRect(false).contains(pos) || arrowRect(true).contains(pos)) {
        ShowMonth(m_month.addMonths(arrowRect(true).contains(pos) ? 1 : -1));
        return;
    }
    const QDate date = DateAt(pos);
    if (!date.isValid())
        return;
    // With Shift the anchor stays where the last plain click set it, so the range always stretches
    // from that day: anchor 10, then Shift on 14 gives 10 to 14, and Shift on 7 gives 7 to 10.
    if (event->modifiers() & Qt::ShiftModifier) {
        m_first = std::min(m_anchor.isValid() ? m_anchor : m_first, date);
        m_last = std::max(m_anchor.isValid() ? m_anchor : m_first, date);
    } else {
        m_anchor = m_first = m_last = date;
    }
    m_dragging = true;
    update();
}

void TZcxDateNavigator::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !m_anchor.isValid())
        return;
    const QDate date = DateAt(event->position().toPoint());
    if (!date.isValid())
        return;
    // Recomputed from the anchor at each move, so the range can shrink again and turn over to the
    // other side.
    m_first = std::min(m_anchor, date);
    m_last = std::max(m_anchor, date);
    update();
}

void TZcxDateNavigator::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    // A single click on a grey day turns to that day's month. A range that begins in the month
    // before does not turn the page.
    if (m_first.month() != m_month.month() && m_first == m_last)
        ShowMonth(m_first);
    // Sent once at the end of the gesture, not for every day passed on the way.
    emit SelectionChanged();
}

// --- Go-to-date dialog ----------------------------------------------------------------------------------

bool ShowGoToDateDialog(QDate &date, TZcxViewMode &viewMode, bool viewEnabled, QWidget *parent)
{
    int view = static_cast<int>(viewMode);
    const QList<QPair<QString, int>> views{
        {GetLangText(-10420, QStringLiteral("Nap")), static_cast<int>(TZcxViewMode::Day)},
        {GetLangText(-10421, QStringLiteral("Hét")), static_cast<int>(TZcxViewMode::Week)},
        {GetLangText(-10422, QStringLiteral("Hónap")), static_cast<int>(TZcxViewMode::Month)},
        {GetLangText(-10423, QStringLiteral("Munkahét")), static_cast<int>(TZcxViewMode::WorkWeek)}};
    if (!ShowGoToDateDialog(date, view, views, viewEnabled, parent))
        return false;
    // Written back only after the dialog was accepted, so a cancelled one leaves the caller's mode
    // alone.
    viewMode = static_cast<TZcxViewMode>(view);
    return true;
}

bool ShowGoToDateDialog(QDate &date, int &view, const QList<QPair<QString, int>> &views, bool viewEnabled,
                        QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("Tcalgotodate_frm"));
    dialog.setWindowTitle(GetLangText(-10411, QStringLiteral("Ugrás dátumra")));
    auto *form = new QFormLayout(&dialog);
    // An invalid date opens the dialog on today.
    auto *dateEdit = new QDateEdit(date.isValid() ? date : qiro::ClockNow().date(), &dialog);
    dateEdit->setObjectName(QStringLiteral("de_date"));
    dateEdit->setCalendarPopup(true);
    form->addRow(GetLangText(-10418, QStringLiteral("Dátum:")), dateEdit);
    auto *viewBox = new QComboBox(&dialog);
    viewBox->setObjectName(QStringLiteral("cb_view"));
    for (const auto &[text, value] : views)
        viewBox->addItem(text, value);
    // findData gives -1 for a view that is not in the list; the first entry is then chosen.
    viewBox->setCurrentIndex(std::max(0, viewBox->findData(view)));
    viewBox->setEnabled(viewEnabled);
    form->addRow(GetLangText(-10419, QStringLiteral("Megjelenítés:")), viewBox);
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(GetLangText(1000035, QStringLiteral("Ok")), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("b_ok"));
    buttons->addButton(GetLangText(1000036, QStringLiteral("Mégsem")), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("b_cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    date = dateEdit->date();
    // With the choice of view locked, the caller's value stays, even if it was not in the list and
    // the box showed the first entry.
    if (viewEnabled)
        view = viewBox->currentData().toInt();
    return true;
}

// The pointer leads into m_resources, so do not keep it across AddResource or ClearResources. Null
// means that the ID is unknown.
const TZcxSchedulerResource *TZcxScheduler::FindResource(int resourceId) const
{
    for (const TZcxSchedulerResource &r : m_resources)
        if (r.ID == resourceId)
            return &r;
    return nullptr;
}

void TZcxScheduler::SetResourceReadOnly(int resourceId, bool readOnly)
{
    // Just stores the flag: it plays no part in layout or painting here, so nothing is refreshed.
    // An unknown ID is ignored.
    for (TZcxSchedulerResource &r : m_resources)
        if (r.ID == resourceId)
            r.ReadOnly = readOnly;
}

// Draws a raised cell, light at the top and left and dark at the bottom and right, and returns the
// room inside the edges for the caller's text. The dark lines come last and so take the two
// corners they share with the light ones.
QRect PaintDayHeaderCell(QPainter &p, const QRect &cell, bool today)
{
    p.fillRect(cell, today ? QColor(0x93, 0x93, 0x93) : QColor(Qt::lightGray));
    p.setPen(Qt::white);
    p.drawLine(cell.topLeft(), cell.topRight());
    p.drawLine(cell.topLeft(), cell.bottomLeft());
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(cell.bottomLeft(), cell.bottomRight());
    p.drawLine(cell.topRight(), cell.bottomRight());
    return cell.adjusted(2, 2, -2, -2);
}
