/*
 * Computes where calendar events are drawn, as pure functions that keep no state between calls.
 * LayoutTimeGrid cuts events into timed pieces with side-by-side lanes and into all-day bars;
 * LayoutMonth cuts them into bars per week row. Both turn the days of an event into column
 * numbers, join adjacent columns into bars and then stack the bars on lines. Placements refer to
 * events by their index in the input vector, so they are valid for that vector alone. Times are
 * clock readings in minutes of a day.
 */
#include "controls/zschedulerlayout.h"

#include "base/datetext.h"

#include <QHash>

#include <algorithm>

namespace qiro::scheduler {

namespace {

constexpr int kSchedDayMinutes = 1440;

// The first and last date an event is seen on: a finish at midnight ends the day
// before. False for an event without a start.
bool SchedDateSpan(const TLayoutEvent &event, QDate &first, QDate &last)
{
    if (!event.start.isValid())
        return false;
    first = event.start.date();
    // A finish before the start counts as a finish at the start, so such an event still shows on
    // its first day.
    QDateTime finish = event.finish < event.start ? event.start : event.finish;
    last = finish.date();
    // The test for last > first keeps an event that starts and ends at the same midnight on its
    // own day.
    if (last > first && finish.time() == QTime(0, 0))
        last = last.addDays(-1);
    return true;
}

qint64 SchedColumnKey(const QDate &date, int resource)
{
    // Resource -1 (none) takes slot 0 of the 8192 slots of a date, so keys stay distinct for
    // resources from -1 to 8190.
    return date.toJulianDay() * 8192 + (resource + 1);
}

// Splits sorted column indices into runs of adjacent ones.
template <typename Fn> void SchedForEachRun(std::vector<int> &columns, Fn fn)
{
    // Sorts the caller's vector in place and drops duplicates: 4, 1, 2, 2 becomes 1, 2, 4 and
    // yields the runs 1-2 and 4-4. An empty vector yields no run.
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    size_t i = 0;
    while (i < columns.size()) {
        size_t j = i;
        while (j + 1 < columns.size() && columns[j + 1] == columns[j] + 1)
            ++j;
        fn(columns[i], columns[j]);
        i = j + 1;
    }
}

// Gives each bar the lowest line free over all its columns; the bars must be in the
// order they are to take lines. Returns the number of lines used.
int SchedStackBars(std::vector<TBarPlacement *> &bars, int columnCount)
{
    // used[c][line] marks the taken lines of a column. The columns of each bar must lie within 0
    // to columnCount - 1, as they index this table unchecked.
    std::vector<std::vector<char>> used(static_cast<size_t>(std::max(columnCount, 0)));
    int lines = 0;
    for (TBarPlacement *bar : bars) {
        int line = 0;
        for (;; ++line) {
            bool free = true;
            for (int c = bar->firstColumn; c <= bar->lastColumn && free; ++c) {
                const auto &col = used[static_cast<size_t>(c)];
                free = line >= static_cast<int>(col.size()) || !col[static_cast<size_t>(line)];
            }
            if (free)
                break;
        }
        for (int c = bar->firstColumn; c <= bar->lastColumn; ++c) {
            auto &col = used[static_cast<size_t>(c)];
            if (static_cast<int>(col.size()) <= line)
                col.resize(static_cast<size_t>(line) + 1, 0);
            col[static_cast<size_t>(line)] = 1;
        }
        bar->line = line;
        lines = std::max(lines, line + 1);
    }
    return lines;
}

// Bars take lines from the left, the longer of two starting together first: <0, 0, >0.
int SchedBarOrder(const TBarPlacement &a, const TBarPlacement &b)
{
    if (a.firstColumn != b.firstColumn)
        return a.firstColumn < b.firstColumn ? -1 : 1;
    if (a.lastColumn != b.lastColumn)
        return a.lastColumn > b.lastColumn ? -1 : 1;
    // Equal places give 0, and the callers add a tie-break of their own, since std::sort does not
    // keep the order of equal items.
    return 0;
}

} // namespace

QString NavigatorDayName(int dayOfWeek)
{
    return qiro::DayNameText(dayOfWeek, false).left(2);
}

QDate WeekStartOf(const QDate &date, Qt::DayOfWeek firstDay)
{
    // Adding 7 keeps the remainder from going negative: for a Wednesday (3) in weeks that begin on
    // Sunday (7) it is (3 - 7 + 7) % 7 = 3 days back.
    int back = (date.dayOfWeek() - static_cast<int>(firstDay) + 7) % 7;
    return date.addDays(-back);
}

// Gives Monday to Friday of the week that holds the date. For a Sunday these days follow it when
// weeks begin on Sunday and precede it when they begin on Monday.
std::vector<QDate> WorkDaysOfWeek(const QDate &date, Qt::DayOfWeek firstDay)
{
    std::vector<QDate> days;
    QDate start = WeekStartOf(date, firstDay);
    for (int i = 0; i < 7; ++i) {
        QDate d = start.addDays(i);
        if (d.dayOfWeek() < Qt::Saturday)
            days.push_back(d);
    }
    return days;
}

std::vector<QDate> MonthWeekStarts(const QDate &date, Qt::DayOfWeek firstDay)
{
    std::vector<QDate> weeks;
    QDate first(date.year(), date.month(), 1);
    QDate last(date.year(), date.month(), date.daysInMonth());
    // The first week may begin in the month before. A month of 30 days that begins on a Sunday
    // touches six weeks if weeks begin on Monday.
    for (QDate w = WeekStartOf(first, firstDay); w <= last; w = w.addDays(7))
        weeks.push_back(w);
    return weeks;
}

// Numbers the columns for both layouts. With 7 days and 3 resources, day 2 of resource 1 is column
// 2 * 3 + 1 = 7 when grouped by date, and 1 * 7 + 2 = 9 when grouped by resource.
int ColumnIndex(int dayIndex, int resource, int dayCount, int resourceCount, TGrouping grouping)
{
    if (resourceCount <= 0 || grouping == TGrouping::None || resource < 0)
        return dayIndex;
    if (grouping == TGrouping::Date)
        return dayIndex * resourceCount + resource;
    return resource * dayCount + dayIndex;
}

std::vector<TColumnKey> MakeColumns(const std::vector<QDate> &dates, int resourceCount, TGrouping grouping)
{
    const int dayCount = static_cast<int>(dates.size());
    if (resourceCount <= 0 || grouping == TGrouping::None) {
        std::vector<TColumnKey> columns;
        for (const QDate &d : dates)
            columns.push_back({d, -1});
        return columns;
    }
    // Slots are filled through ColumnIndex, so the list agrees with the numbering used elsewhere;
    // each pair of day and resource has a slot of its own.
    std::vector<TColumnKey> columns(static_cast<size_t>(dayCount * resourceCount));
    for (int day = 0; day < dayCount; ++day)
        for (int r = 0; r < resourceCount; ++r)
            columns[static_cast<size_t>(ColumnIndex(day, r, dayCount, resourceCount, grouping))] = {
                dates[static_cast<size_t>(day)], r};
    return columns;
}

// Clips a moment to the given day: 22:30 to 01:15 gives 1350 to 1440 on the first day and 0 to 75
// on the second. Seconds are dropped.
int WallMinutesOnDay(const QDateTime &moment, const QDate &day)
{
    const QDate date = moment.date();
    if (date < day)
        return 0;
    if (date > day)
        return kSchedDayMinutes;
    return moment.time().msecsSinceStartOfDay() / 60000;
}

// Counts by the clock, not by elapsed time, so midnight to midnight is 1440 even on a day when the
// clocks change. 22:30 to 01:15 gives 1440 + 75 - 1350 = 165.
qint64 WallLengthMinutes(const QDateTime &start, const QDateTime &finish)
{
    return start.date().daysTo(finish.date()) * kSchedDayMinutes +
           (finish.time().msecsSinceStartOfDay() - start.time().msecsSinceStartOfDay()) / 60000;
}

bool IsAllDay(const TLayoutEvent &event)
{
    // An unflagged event of 24 hours or more also becomes a bar: 10:00 to 10:00 the next day does,
    // 10:00 to 09:59 stays timed.
    return event.allDay || WallLengthMinutes(event.start, event.finish) >= kSchedDayMinutes;
}

TTimeGridLayout LayoutTimeGrid(const std::vector<TLayoutEvent> &events, const std::vector<TColumnKey> &columns,
                               int minMinutes)
{
    TTimeGridLayout layout;
    // A minimum of at least 1 gives each timed piece a height, and one of at most 1440 lets it fit
    // into the day.
    minMinutes = std::clamp(minMinutes, 1, kSchedDayMinutes);
    QHash<qint64, int> columnOf;
    bool anyResource = false;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        columnOf.insert(SchedColumnKey(columns[static_cast<size_t>(c)].date, columns[static_cast<size_t>(c)].resource), c);
        anyResource = anyResource || columns[static_cast<size_t>(c)].resource >= 0;
    }
    // Has to come before the search for the first and last date, which dereferences its result.
    if (columns.empty())
        return layout;
    const QDate viewFirst = std::min_element(columns.begin(), columns.end(), [](const TColumnKey &a, const TColumnKey &b) {
                                return a.date < b.date;
                            })->date;
    const QDate viewLast = std::max_element(columns.begin(), columns.end(), [](const TColumnKey &a, const TColumnKey &b) {
                               return a.date < b.date;
                           })->date;

    std::vector<std::vector<int>> perColumn(columns.size());
    std::vector<int> touched;
    for (int i = 0; i < static_cast<int>(events.size()); ++i) {
        const TLayoutEvent &e = events[static_cast<size_t>(i)];
        QDate first, last;
        if (!SchedDateSpan(e, first, last))
            continue;
        // Clipping limits the day loops to the view; an event outside it ends up with first after
        // last, and the loops do not run.
        first = std::max(first, viewFirst);
        last = std::min(last, viewLast);
        // Without resource columns the event's own resource is ignored. With them, an event whose
        // resource has no column finds no place and is left out.
        const int resource = anyResource ? e.resource : -1;
        if (IsAllDay(e)) {
            touched.clear();
            for (QDate d = first; d <= last; d = d.addDays(1)) {
                auto it = columnOf.constFind(SchedColumnKey(d, resource));
                if (it != columnOf.constEnd())
                    touched.push_back(it.value());
            }
            // Adjacent columns count, not adjacent dates. Where a view skips the weekend, Friday
            // and Monday join into one bar; grouped by date with 3 resources, columns 1, 4 and 7
            // give three bars.
            SchedForEachRun(touched, [&](int a, int b) { layout.allDay.push_back({i, 0, a, b, 0}); });
            continue;
        }
        const QDateTime finish = e.finish < e.start ? e.start : e.finish;
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            auto it = columnOf.constFind(SchedColumnKey(d, resource));
            if (it == columnOf.constEnd())
                continue;
            int top = WallMinutesOnDay(e.start, d);
            int bottom = WallMinutesOnDay(finish, d);
            // Short pieces grow downwards, but move up at the end of the day: with a minimum of
            // 30, 1430 to 1435 becomes 1410 to 1440. Lanes are computed from these enlarged
            // pieces.
            if (bottom - top < minMinutes) {
                top = std::min(top, kSchedDayMinutes - minMinutes);
                bottom = top + minMinutes;
            }
            layout.timed.push_back({i, it.value(), top, bottom, 0, 1});
            // Keeps an index rather than a pointer, because layout.timed may still move as it
            // grows.
            perColumn[static_cast<size_t>(it.value())].push_back(static_cast<int>(layout.timed.size()) - 1);
        }
    }

    // Lanes: within each column, groups of transitively overlapping pieces share a
    // lane count; each piece takes the first lane that is free at its top.
    for (auto &pieces : perColumn) {
        std::sort(pieces.begin(), pieces.end(), [&](int a, int b) {
            const TTimedPlacement &pa = layout.timed[static_cast<size_t>(a)];
            const TTimedPlacement &pb = layout.timed[static_cast<size_t>(b)];
            if (pa.top != pb.top)
                return pa.top < pb.top;
            if (pa.bottom != pb.bottom)
                return pa.bottom > pb.bottom;
            return pa.event < pb.event;
        });
        std::vector<int> laneEnds;
        size_t groupBegin = 0;
        int groupEnd = -1;
        // The lane count is known when the group is complete, so it is written to its pieces
        // afterwards.
        auto closeGroup = [&](size_t end) {
            for (size_t k = groupBegin; k < end; ++k)
                layout.timed[static_cast<size_t>(pieces[k])].lanes = static_cast<int>(laneEnds.size());
            laneEnds.clear();
            groupBegin = end;
        };
        for (size_t k = 0; k < pieces.size(); ++k) {
            TTimedPlacement &p = layout.timed[static_cast<size_t>(pieces[k])];
            // A piece that begins just where the group ends does not overlap it and opens a new
            // one. Pieces 540-660, 570-600 and 630-690 take lanes 0, 1 and 1 and share a count of
            // 2; one at 690 starts afresh.
            if (p.top >= groupEnd && k > groupBegin)
                closeGroup(k);
            int lane = 0;
            while (lane < static_cast<int>(laneEnds.size()) && laneEnds[static_cast<size_t>(lane)] > p.top)
                ++lane;
            if (lane == static_cast<int>(laneEnds.size()))
                laneEnds.push_back(p.bottom);
            else
                laneEnds[static_cast<size_t>(lane)] = p.bottom;
            p.lane = lane;
            groupEnd = k == groupBegin ? p.bottom : std::max(groupEnd, p.bottom);
        }
        // The loop closes a group when the next one begins, so the last is closed here.
        closeGroup(pieces.size());
    }

    // The pointers hold because layout.allDay no longer grows; stacking writes the lines through
    // them.
    std::vector<TBarPlacement *> order;
    for (auto &bar : layout.allDay)
        order.push_back(&bar);
    std::sort(order.begin(), order.end(), [&](const TBarPlacement *a, const TBarPlacement *b) {
        const int byPlace = SchedBarOrder(*a, *b);
        return byPlace != 0 ? byPlace < 0 : a->event < b->event;
    });
    layout.allDayLines = SchedStackBars(order, static_cast<int>(columns.size()));
    return layout;
}

TMonthLayout LayoutMonth(const std::vector<TLayoutEvent> &events, const std::vector<QDate> &weekStarts,
                         int resourceCount, TGrouping grouping)
{
    TMonthLayout layout;
    const int rows = static_cast<int>(weekStarts.size());
    // Each week row gets an entry, so rows without events report 0 lines.
    layout.linesPerRow.assign(static_cast<size_t>(rows), 0);
    if (rows == 0)
        return layout;
    const bool perResource = resourceCount > 0 && grouping != TGrouping::None;
    const int columnCount = perResource ? 7 * resourceCount : 7;
    std::vector<int> touched;
    for (int i = 0; i < static_cast<int>(events.size()); ++i) {
        const TLayoutEvent &e = events[static_cast<size_t>(i)];
        QDate first, last;
        if (!SchedDateSpan(e, first, last))
            continue;
        if (perResource && (e.resource < 0 || e.resource >= resourceCount))
            continue; // a person the view does not show
        const int resource = perResource ? e.resource : -1;
        // Week rows are consecutive: find the first row by arithmetic.
        qint64 fromRow = weekStarts.front().daysTo(first) / 7;
        // An event that began before the first week shown starts in row 0. Otherwise the division
        // gives the row: a start 16 days after the first week start falls in row 2.
        if (weekStarts.front() > first)
            fromRow = 0;
        for (qint64 r = std::max<qint64>(fromRow, 0); r < rows; ++r) {
            const QDate ws = weekStarts[static_cast<size_t>(r)];
            if (ws > last)
                break;
            const QDate we = ws.addDays(6);
            if (we < first)
                continue;
            // Day offsets within the row, 0 to 6. With weeks from Monday, an event from Friday to
            // Tuesday covers 4 to 6 in one row and 0 to 1 in the next.
            const int a = static_cast<int>(ws.daysTo(std::max(first, ws)));
            const int b = static_cast<int>(ws.daysTo(std::min(last, we)));
            touched.clear();
            for (int day = a; day <= b; ++day)
                touched.push_back(ColumnIndex(day, resource, 7, resourceCount, grouping));
            SchedForEachRun(touched, [&](int c1, int c2) {
                layout.bars.push_back({i, static_cast<int>(r), c1, c2, 0});
            });
        }
    }
    // Pointers are collected once layout.bars is complete, since adding bars could move them.
    std::vector<std::vector<TBarPlacement *>> perRow(static_cast<size_t>(rows));
    for (auto &bar : layout.bars)
        perRow[static_cast<size_t>(bar.row)].push_back(&bar);
    for (int r = 0; r < rows; ++r) {
        auto &bars = perRow[static_cast<size_t>(r)];
        std::sort(bars.begin(), bars.end(), [&](const TBarPlacement *a, const TBarPlacement *b) {
            const int byPlace = SchedBarOrder(*a, *b);
            if (byPlace != 0)
                return byPlace < 0;
            const TLayoutEvent &ea = events[static_cast<size_t>(a->event)];
            const TLayoutEvent &eb = events[static_cast<size_t>(b->event)];
            // Bars carried over from earlier weeks can share the same place in a row; the earlier
            // start then takes the upper line, and the event index settles what is left.
            if (ea.start != eb.start)
                return ea.start < eb.start;
            return a->event < b->event;
        });
        layout.linesPerRow[static_cast<size_t>(r)] = SchedStackBars(bars, columnCount);
    }
    return layout;
}

} // namespace qiro::scheduler
