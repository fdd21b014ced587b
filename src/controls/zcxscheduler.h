#pragma once
// The scheduler control: events of people or resources on a time grid (day, several
// days side by side, week, work week) or on a month sheet, with a storage of resources
// and events, one selected event, a selected time range on a resource, moving and
// sizing events with the mouse (a window may refuse before and undo after), and
// printing onto a page. The date navigator picks one day or a range of days.
//
// Where events go is computed by zschedulerlayout (pure); this class paints, hit-tests
// and runs the mouse gestures. Only what is visible is painted.

#include "controls/zschedulerlayout.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>

class QPrinter;

#include <functional>
#include <vector>

class QDialog;

class TZcxSchedulerEvent
{
public:
    QDateTime Start;
    QDateTime Finish;
    int ResourceID = 0;
    int State = 0; // the busy-state bar: 0 free, 1 tentative, 2 busy, 3 out of office
    QColor LabelColor;
    QString Caption;
    bool AllDay = false;
    QVariantMap Custom; // custom fields by name
    QString Message; // the event's note (a tooltip over the event)

    QVariant GetCustomFieldValueByName(const QString &name) const { return Custom.value(name); }
    void SetCustomFieldValueByName(const QString &name, const QVariant &value) { Custom.insert(name, value); }
};

class QMenu;

struct TZcxSchedulerResource
{
    int ID = 0;
    QString Name;
    QColor Color;
    bool Visible = true;
    // A column the user may look at but not plan on (the window refuses changes there).
    bool ReadOnly = false;
};

enum class TZcxViewMode { Day, Week, WorkWeek, Month };

class TZcxScheduler : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TZcxScheduler(QWidget *parent = nullptr);
    ~TZcxScheduler() override;

    // --- Storage ----------------------------------------------------------------
    void AddResource(int id, const QString &name, const QColor &color = QColor(), bool visible = true);
    void ClearResources();
    const std::vector<TZcxSchedulerResource> &Resources() const { return m_resources; }
    // Index of the event in the storage.
    int AddEvent(const TZcxSchedulerEvent &event);
    int EventCount() const { return static_cast<int>(m_events.size()); }
    const TZcxSchedulerEvent &Event(int index) const { return m_events[static_cast<size_t>(index)]; }
    void SetEventTimes(int index, const QDateTime &start, const QDateTime &finish, int resourceId);
    // Replaces every value of the event; its index stays.
    void SetEvent(int index, const TZcxSchedulerEvent &event);
    void RemoveEvent(int index);
    void ClearEvents();
    // Index of the first event whose custom field holds value, or -1.
    int FindEvent(const QString &field, const QVariant &value) const;
    // Between the two calls storage changes are not laid out or painted.
    void BeginUpdate();
    void EndUpdate();

    // --- Views ----------------------------------------------------------------------
    TZcxViewMode ViewMode() const { return m_mode; }
    QDate CurrentDate() const { return m_current; }
    void GoToDate(const QDate &date);
    void GoToDate(const QDate &date, TZcxViewMode mode);
    // Several days side by side in the day view (a navigator's range, a planner's week).
    void SelectDays(const std::vector<QDate> &days);
    // The working days of the week holding date in the day view.
    void SelectWorkDays(const QDate &date);
    // The dates the view shows (the month view: every day of its weeks).
    std::vector<QDate> VisibleDays() const;

    // --- Options ---------------------------------------------------------------------
    int TimeScale() const { return m_timeScale; }
    void SetTimeScale(int minutes);
    QTime WorkStart() const { return m_workStart; }
    QTime WorkFinish() const { return m_workFinish; }

    // --- The day view's time ruler ---------------------------------------------------------
    // Only the working hours in the day and week views (off by default).
    bool WorkTimeOnly() const { return m_workTimeOnly; }
    void SetWorkTimeOnly(bool value);
    // The framework's commands of the time ruler's menu; numbers from 100, below are the
    // control's own (the time scales).
    enum TTimeRulerItem { zrpmiWorkTimeOnly = 0x1 };
    static constexpr int kTimeRulerWorkTimeOnly = 100;
    // Which framework commands the menu shows (default: "Show work time only").
    int ZItems = zrpmiWorkTimeOnly;
    // Off: right-clicking the time ruler shows no menu.
    bool UseBuiltInTimeRulerMenu = true;
    // Offered a framework command (its ordinal: command - 100) before it runs; true when
    // handled, and the command then does not run.
    std::function<bool(int ordinal)> OnTimeRulerCommand;
    // The time ruler's menu as it would show now: the time scales, a separator and the
    // framework's commands; each item's data is its command number.
    QMenu *CreateTimeRulerMenu(QWidget *parent);
    // Runs a command of the menu: a time scale, or 100 toggling the working hours only;
    // the click handler may take a framework command first.
    void TimeRulerCommand(int command);
    // Takes the day view's settings of another scheduler: time scale, working hours, work
    // time only, the time ruler's menu and, when the other shows its day view, the day view.
    void AssignViewDay(const TZcxScheduler &source);
    void SetWorkTime(const QTime &start, const QTime &finish);
    QColor WorkTimeColor = QColor(Qt::white);
    qiro::scheduler::TGrouping Grouping() const { return m_grouping; }
    void SetGrouping(qiro::scheduler::TGrouping grouping);
    Qt::DayOfWeek FirstDayOfWeek() const { return m_firstDay; }
    void SetFirstDayOfWeek(Qt::DayOfWeek day);
    // How many resources one page of the day and week views shows side by side; more
    // scroll sideways. 0: all of them share the width.
    int ResourcesPerPage = 0;
    bool AllowMove = true;
    bool AllowResize = true;
    bool AllowSelectTime = true;
    // Pixels of one time-scale step.
    int SlotHeight() const { return m_slotHeight; }

    // --- Selection --------------------------------------------------------------------
    int SelectedEvent() const { return m_selectedEvent; }
    // -1 selects none; emits EventSelectionChanged when it changes.
    void SelectEvent(int index);
    QDateTime SelectionStart() const { return m_selStart; }
    QDateTime SelectionFinish() const { return m_selFinish; }
    int SelectionResource() const { return m_selResource; }
    void SelectTime(const QDateTime &start, const QDateTime &finish, int resourceId);
    // Scrolls the time grid so that the time is at the top.
    void ScrollToTime(const QTime &time);
    // Scrolls an event that lies wholly outside the visible area into view (its start near
    // the top, its column in sight); one that shows at least in part stays where it is, so
    // that a click never moves the grid under the mouse.
    void MakeEventVisible(int index);

    // --- Hooks ----------------------------------------------------------------------------
    // Asked before a move or resize starts; false refuses it.
    std::function<bool(int eventIndex, bool resizing)> BeforeDrag;
    // A day column's caption; empty keeps the standard one.
    std::function<QString(const QDate &date, int resourceId)> DayHeaderText;
    // Paints a day's header cell in the day and week views (resourceId -1: the cell
    // spans every resource of the day); false leaves it to the standard drawing.
    std::function<bool(QPainter &painter, const QRect &cell, const QDate &date, int resourceId)> PaintDayHeader;
    // Pixels of each header line in the time-grid views; 0 follows the font.
    int HeaderLineHeight = 0;
    // Whether a day has work time; unset: Monday to Friday.
    std::function<bool(const QDate &date)> IsWorkDay;
    // When set, a resource's valid colour fills the work time of its columns.
    bool ResourceWorkTimeColors = false;
    // Paints over an event's piece after the standard drawing.
    std::function<void(QPainter &painter, const QRect &piece, int eventIndex)> AfterPaintEvent;
    // The resource of that id, or null.
    const TZcxSchedulerResource *FindResource(int resourceId) const;
    void SetResourceReadOnly(int resourceId, bool readOnly);

    // --- Geometry and drawing --------------------------------------------------------------
    struct THit
    {
        enum Kind { Nothing, Event, Time, AllDay, Header } kind = Nothing;
        int event = -1;
        QDateTime time;     // the step (or, in the month view, the day) under the point
        int resourceId = -1; // -1: not on a resource's column
        QRect eventRect;
    };
    THit HitTest(const QPoint &viewportPos) const;
    // The rectangle (viewport coordinates) of the event's first visible piece.
    QRect EventRect(int index) const;
    // The viewport point of a moment on a resource's column (time grid: the step's
    // top left corner plus one pixel; month: the day cell's caption line).
    QPoint PointOf(const QDateTime &moment, int resourceId) const;
    // Paints the current view's days onto target (a page), the time grid from
    // fromTime to toTime, all columns fitted into the width.
    void Render(QPainter *painter, const QRectF &target, const QTime &fromTime, const QTime &toTime);
    // One printed page of the view (Render) under the title, when one is given: laid out
    // at 96 units an inch as on the screen and scaled to the printer's resolution, so that
    // its fonts keep their size and the ruler, the headers and the names their room.
    // With PrintResourcesApart and several resources shown side by side, a page for each.
    void PrintPage(QPrinter *printer, const QString &title, const QTime &fromTime, const QTime &toTime);
    bool PrintResourcesApart = false;
    // The view's font sized in pixels as the screen shows it, for a painter scaled to
    // another resolution.
    QFont PrintFont() const;

signals:
    void EventSelectionChanged();
    void SelectionChanged();
    // A finished move or resize changed the event; the old values are given so that
    // the window may put it back.
    void EventModified(int index, const QDateTime &oldStart, const QDateTime &oldFinish, int oldResourceId);
    void AfterDrag(int index);
    void Clicked();
    void DoubleClicked();
    void ViewChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct TGeom;
    struct TPiece
    {
        int event;
        QRect rect;
        bool timed;
    };
    void changed();
    void ensureLayout() const;
    TGeom screenGeom() const;
    std::vector<TPiece> pieces(const TGeom &g, const QRect &clip) const;
    void paintView(QPainter &p, const TGeom &g, const QRect &clip) const;
    THit hitTest(const TGeom &g, const QPoint &pos) const;
    int visibleResourceCount() const;
    int resourceIdOfColumn(int column) const;
    int resourceIndexOf(int resourceId) const;
    void updateScrollBars();
    void cancelDrag();

    std::vector<TZcxSchedulerResource> m_resources;
    std::vector<TZcxSchedulerEvent> m_events;
    int m_updateLock = 0;

    TZcxViewMode m_mode = TZcxViewMode::Day;
    QDate m_current;
    std::vector<QDate> m_days; // the day view's dates
    int m_timeScale = 30;
    int m_slotHeight = 20;
    QTime m_workStart{8, 0};
    QTime m_workFinish{17, 0};
    bool m_workTimeOnly = false;
    qiro::scheduler::TGrouping m_grouping = qiro::scheduler::TGrouping::Resource;
    Qt::DayOfWeek m_firstDay = Qt::Monday;

    int m_selectedEvent = -1;
    QDateTime m_selStart, m_selFinish;
    int m_selResource = -1;

    // Layout cache.
    mutable bool m_dirty = true;
    mutable std::vector<qiro::scheduler::TColumnKey> m_columns;
    mutable std::vector<QDate> m_weeks;
    mutable qiro::scheduler::TTimeGridLayout m_grid;
    mutable qiro::scheduler::TMonthLayout m_month;
    mutable std::vector<int> m_visibleResources; // column resource index -> storage index

    struct TDrag
    {
        enum Kind { None, Move, ResizeStart, ResizeFinish, Select } kind = None;
        bool started = false;
        int event = -1;
        QPoint pressPos;
        QDateTime pressTime;
        QDateTime oldStart, oldFinish;
        int oldResource = 0;
    } m_drag;
};

// The date navigator: one month of days; a click picks a day, a drag or Shift+click a
// range, the arrows turn the month.
class TZcxDateNavigator : public QWidget
{
    Q_OBJECT
public:
    explicit TZcxDateNavigator(QWidget *parent = nullptr);
    QDate SelectionFirst() const { return m_first; }
    QDate SelectionLast() const { return m_last; }
    // Shows the month of date and selects first to last (one day when last is null).
    void Select(const QDate &first, const QDate &last = QDate());
    QDate ShownMonth() const { return m_month; }
    void ShowMonth(const QDate &date);
    Qt::DayOfWeek FirstDayOfWeek = Qt::Monday;
    // The day under a point, or null.
    QDate DateAt(const QPoint &pos) const;
    // The centre of a day's cell (the shown month's sheet), or (-1, -1).
    QPoint PointOfDate(const QDate &date) const;
    QSize sizeHint() const override;

signals:
    void SelectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRect cellRect(int index) const;
    QRect arrowRect(bool next) const;
    QDate m_month;
    QDate m_first, m_last;
    QDate m_anchor;
    bool m_dragging = false;
};

// The raised day-header cell of a planning calendar: a solid fill (darker grey for
// today, silver otherwise) in a one-pixel frame, white above and left, grey below and
// right. Gives the rectangle 2 pixels inside for the texts.
QRect PaintDayHeaderCell(QPainter &painter, const QRect &cell, bool today);

// The go-to-date dialog: a date and, when viewEnabled, the view to show it in.
// True on OK, with date and viewMode changed.
bool ShowGoToDateDialog(QDate &date, TZcxViewMode &viewMode, bool viewEnabled, QWidget *parent = nullptr);
// The same dialog over the caller's views (their texts and values, in list order).
bool ShowGoToDateDialog(QDate &date, int &view, const QList<QPair<QString, int>> &views, bool viewEnabled,
                        QWidget *parent = nullptr);
