#pragma once
// The planning grid: data columns are dates (or, in the custom view, resources such
// as workers on one date) and rows are the time slots of the day. Items with a
// start, an end, a colour and texts colour the cells they cover and show their
// caption in their first cell; a cell covered by several items shows their count.
// Moments are compared in whole seconds held in 64 bits, so no date is out of range.

#include "controls/zextctrls.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <functional>
#include <vector>

class QLabel;
class TZCalendar;

enum TViewType { vtDay, vtWeek, vtWorkWeek, vtMonth, vtCustom };

// A column of the custom view (a worker, an instrument).
class THeaderItem
{
public:
    THeaderItem(const QString &id, const QString &caption) : ID(id), Caption(caption) {}
    virtual ~THeaderItem();
    QString ID;
    QString Caption;
    TZCalendar *Calendar() const { return m_calendar; }
    void SetCalendar(TZCalendar *calendar);
    virtual void Changed();

private:
    friend class TZCalendar;
    TZCalendar *m_calendar = nullptr;
};

class TData
{
public:
    TData(const QString &id, const QString &caption, const QDateTime &start, const QDateTime &end,
          const QColor &color = QColor(Qt::yellow));
    ~TData();
    QString ID;
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    QString Memo() const { return m_memo; }
    void SetMemo(const QString &value);
    QDateTime StartTime() const { return m_start; }
    // A start after the end becomes the end; an end before the start the start.
    void SetStartTime(const QDateTime &value);
    QDateTime EndTime() const { return m_end; }
    void SetEndTime(const QDateTime &value);
    QColor Color() const { return m_color; }
    void SetColor(const QColor &value);
    THeaderItem *Header = nullptr;
    TZCalendar *Calendar() const { return m_calendar; }
    void SetCalendar(TZCalendar *calendar);
    void Changed();

private:
    friend class TZCalendar;
    QString m_caption;
    QString m_memo;
    QDateTime m_start;
    QDateTime m_end;
    QColor m_color;
    TZCalendar *m_calendar = nullptr;
};

class TZCalendar : public TZStringGrid
{
    Q_OBJECT
public:
    explicit TZCalendar(QWidget *parent = nullptr);
    ~TZCalendar() override;

    // Items and headers (owned by the grid once added; a header refused for a taken id
    // that belonged to no grid is freed).
    void AddItem(TData *item);
    void AddItems(const QList<TData *> &items);
    void ClearData();
    int ItemCount() const { return int(m_items.size()); }
    TData *Items(int index) const { return m_items.value(index); }
    void AddHeader(THeaderItem *header);
    void ClearHeaders();
    THeaderItem *FindHeaderByID(const QString &id) const;
    THeaderItem *FindHeaderByCaption(const QString &caption) const;
    int HeaderCount() const { return int(m_headers.size()); }
    THeaderItem *Headers(int index) const { return m_headers.value(index); }
    // Custom view: the header of a data column.
    THeaderItem *HeaderOfColumn(int column) const;

    // The items overlapping a span (from inclusive, to exclusive of its last second)
    // in list order; the items of one cell (custom view: of its column's header).
    QList<TData *> GetItems(const QDateTime &from, const QDateTime &to) const;
    QList<TData *> GetItemsAt(const QDateTime &moment) const;
    QList<TData *> GetCellItems(int column, int row) const;

    // Ranges and views.
    const QList<QDate> &DateRange() const { return m_dates; }
    void SetDateRange(const QList<QDate> &dates);
    const QList<QTime> &TimeRange() const { return m_times; }
    void SetTimeRange(const QList<QTime> &times);
    TViewType ViewType() const { return m_viewType; }
    void SetViewType(TViewType type);
    int TimeScale() const { return m_timeScale; }
    void SetTimeScale(int minutes);
    int FirstDayOfWeek() const { return m_firstDayOfWeek; }
    void SetFirstDayOfWeek(int days);
    QTime WorkTimeBegin() const { return m_workBegin; }
    void SetWorkTimeBegin(const QTime &time);
    QTime WorkTimeEnd() const { return m_workEnd; }
    void SetWorkTimeEnd(const QTime &time);
    QColor WorkTimeColor;
    QColor WeekendColor;
    // Qt::DayOfWeek values (Monday 1 .. Sunday 7).
    QList<int> Weekends() const { return m_weekends; }
    void SetWeekends(const QList<int> &days);
    bool ShowMemoInHint = false;

    void NextDay();
    void PrevDay();
    void NextWeek();
    void PrevWeek();
    void NextMonth();
    void PrevMonth();
    void GoToday();

    // Data cells are 0-based: column 0 is the first date (or header), row 0 00:00.
    QDateTime CellDateTime(int column, int row) const;
    QDateTime CellEndDateTime(int column, int row) const;
    // The column of a date (the range moves to it when it is not shown) and the row
    // of a time become the current cell and the top row.
    void PeriodToCells(THeaderItem *header, const QTime &time, const QDate &date);
    int RowOfTime(const QTime &time) const;
    // The text a cell shows and its background; how many items cover it.
    QString CellText(int column, int row) const;
    QColor CellColor(int column, int row) const;
    int CellItemCount(int column, int row) const;
    QString TopLeftText() const;
    QString HintText(int column, int row) const;

    std::function<void(TZCalendar *, THeaderItem *, int column)> OnTitleClick;
    std::function<void(TZCalendar *)> OnAfterDateRangeChanged;

    void RefreshCells();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    friend class THeaderItem;
    friend class TData;
    class Delegate;
    void BuildColumns();
    void BuildRows();
    void AdjustColumnWidths();
    // Shows the corner's text (the day or the week) whole: the row headers are at least
    // as wide as it.
    void SetCornerText(const QString &text);
    QList<QDate> Expanded(const QDate &first) const;
    // Every date of the range moved by days and months (the day clipped).
    void ShiftRange(int days, int months);
    void Detach(TData *item);
    void Detach(THeaderItem *header);
    int TimeStepSeconds() const;

    QList<QDate> m_dates;
    QList<QTime> m_times;
    QList<TData *> m_items;
    QList<THeaderItem *> m_headers;
    TViewType m_viewType = vtDay;
    int m_timeScale = 15;
    int m_firstDayOfWeek = 1;
    QTime m_workBegin{8, 0};
    QTime m_workEnd{16, 0};
    QList<int> m_weekends{Qt::Saturday, Qt::Sunday};
    QLabel *m_corner;
    bool m_clearing = false;
};

// The go-to-date dialog of the planning grid: a date and, when viewEnabled, one of its five
// views. True on OK, with date and view changed.
bool GoToCalendarDate(QDate &date, TViewType &view, bool viewEnabled, QWidget *parent = nullptr);
