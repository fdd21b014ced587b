#pragma once
// Where the scheduler control puts its events: pure arithmetic on dates and
// wall-clock times, kept apart from painting so that the rules are testable alone.
//
// Positions in a day are wall-clock minutes (00:00 = 0, 24:00 = 1440): a day of a
// clock change keeps its grid of 24 hours and an event is drawn at the time its
// clock shows, whether the day has 23 or 25 real hours. Lengths are measured the same
// way, so "midnight to midnight" is a whole day on any day.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace qiro::scheduler {

enum class TGrouping { None, Date, Resource };

struct TLayoutEvent
{
    QDateTime start;
    QDateTime finish;
    int resource = 0; // index of the resource (0 when the view has none)
    bool allDay = false;
};

// One column of a view: a date of one resource (or of all when not grouped).
struct TColumnKey
{
    QDate date;
    int resource = -1; // -1: every resource
    bool operator==(const TColumnKey &) const = default;
};

// A weekday's name in the date navigator's header: its first two letters (the short
// form's; the narrow form is a digit in some locales).
QString NavigatorDayName(int dayOfWeek);
// The first day of the week holding date.
QDate WeekStartOf(const QDate &date, Qt::DayOfWeek firstDay);
// The days of the week holding date that are not Saturday or Sunday.
std::vector<QDate> WorkDaysOfWeek(const QDate &date, Qt::DayOfWeek firstDay);
// The first days of the weeks the month view shows for the month of date: from the
// week holding the 1st to the week holding the last day.
std::vector<QDate> MonthWeekStarts(const QDate &date, Qt::DayOfWeek firstDay);

// The columns for the dates and resources under the grouping (resourceCount 0: one
// column per date).
std::vector<TColumnKey> MakeColumns(const std::vector<QDate> &dates, int resourceCount, TGrouping grouping);
// The index MakeColumns gives the dayIndex-th date of resource (-1 for none).
int ColumnIndex(int dayIndex, int resource, int dayCount, int resourceCount, TGrouping grouping);

// Wall-clock minutes from day's midnight to moment, limited to 0..1440.
int WallMinutesOnDay(const QDateTime &moment, const QDate &day);
// Wall-clock length in minutes (day differences count 1440 each).
qint64 WallLengthMinutes(const QDateTime &start, const QDateTime &finish);
// Shown in the all-day band: marked so, or lasting at least a whole day of the clock.
bool IsAllDay(const TLayoutEvent &event);

// A timed event's piece in a column of the time grid.
struct TTimedPlacement
{
    int event = -1;
    int column = -1;
    int top = 0;    // wall minutes
    int bottom = 0; // wall minutes, > top
    int lane = 0;   // side-by-side position among overlapping events
    int lanes = 1;  // how many lanes its group of overlapping events needs
};

// An all-day event (or a month view bar) over adjacent columns.
struct TBarPlacement
{
    int event = -1;
    int row = 0;        // the week row (month view) or 0
    int firstColumn = -1;
    int lastColumn = -1;
    int line = 0;       // stacking line inside the band or cell
};

struct TTimeGridLayout
{
    std::vector<TTimedPlacement> timed;
    std::vector<TBarPlacement> allDay;
    int allDayLines = 0;
};

// Lays out the events over the columns. Events shorter than minMinutes (zero-length
// ones too) take minMinutes, so they stay visible and count in overlaps; an event
// whose finish is before its start is taken as zero-length. Events that only touch
// (one ends when the other starts) do not overlap.
TTimeGridLayout LayoutTimeGrid(const std::vector<TLayoutEvent> &events, const std::vector<TColumnKey> &columns,
                               int minMinutes);

struct TMonthLayout
{
    std::vector<TBarPlacement> bars;
    std::vector<int> linesPerRow; // the deepest line + 1 of each week row
};

// The month view: every event is a bar over the days it touches in each week row
// (the columns of a row are MakeColumns of its seven days). Within a row bars are
// stacked: earlier first, the longer of two starting together first.
TMonthLayout LayoutMonth(const std::vector<TLayoutEvent> &events, const std::vector<QDate> &weekStarts,
                         int resourceCount, TGrouping grouping);

} // namespace qiro::scheduler
