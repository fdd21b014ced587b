/*
 * Shows timed items in a grid whose rows are times of day and whose columns are dates or, in the
 * vtCustom view, headers that share one date. The cells store no contents: m_dates and m_times
 * turn a cell into a time span, GetCellItems finds the items overlapping it, and the delegate
 * paints colour, text and count from that at each repaint. New dates or headers therefore need
 * BuildColumns, new times need BuildRows, and a changed item needs only RefreshCells. The calendar
 * owns the TData and THeaderItem objects added to it; each points back to its calendar and
 * detaches itself when deleted on its own.
 */
#include "controls/zcalendar.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace {

// Moments in whole seconds; 64 bits hold every date the program meets.
qint64 zcalendarSeconds(const QDateTime &moment)
{
    // Adding half a second before dividing rounds to the nearest second, so 1499 ms gives 1 and
    // 1500 ms gives 2. Times that differ by a stray millisecond then compare as equal.
    return (moment.toMSecsSinceEpoch() + 500) / 1000;
}

QDate zcalendarDate(TDateTime value)
{
    return qiro::ToQDate(value);
}

TDateTime zcalendarNumber(const QDate &date)
{
    return qiro::ToDateTime(date);
}

} // namespace

// ---------------------------------------------------------------------------------
// Headers and items

THeaderItem::~THeaderItem()
{
    // The calendar must forget the header before its memory goes. When the calendar itself does
    // the deleting it sets m_calendar to null first, and this step is skipped.
    if (m_calendar)
        m_calendar->Detach(this);
}

void THeaderItem::SetCalendar(TZCalendar *calendar)
{
    if (m_calendar == calendar)
        return;
    if (m_calendar)
        m_calendar->Detach(this);
    if (calendar)
        calendar->AddHeader(this);
}

void THeaderItem::Changed()
{
    if (m_calendar)
        m_calendar->RefreshCells();
}

// An end before the start is raised to the start, so an item has no negative length. SetStartTime
// and SetEndTime keep the same rule.
TData::TData(const QString &id, const QString &caption, const QDateTime &start, const QDateTime &end,
             const QColor &color)
    : ID(id), m_caption(caption), m_start(start), m_end(end < start ? start : end), m_color(color)
{
}

TData::~TData()
{
    if (m_calendar)
        m_calendar->Detach(this);
}

void TData::SetCaption(const QString &value)
{
    if (value != m_caption) {
        m_caption = value;
        Changed();
    }
}

void TData::SetMemo(const QString &value)
{
    if (value != m_memo) {
        m_memo = value;
        Changed();
    }
}

void TData::SetStartTime(const QDateTime &value)
{
    // The start cannot pass the current end. To move an item from 9:00-10:00 to 11:00-12:00, set
    // the end first; setting the start first would stop it at 10:00.
    m_start = value > m_end ? m_end : value;
    Changed();
}

void TData::SetEndTime(const QDateTime &value)
{
    // The mirror case: to move an item to an earlier time, set the start first, or the end stops
    // at the old start.
    m_end = value < m_start ? m_start : value;
    Changed();
}

void TData::SetColor(const QColor &value)
{
    if (value != m_color) {
        m_color = value;
        Changed();
    }
}

void TData::SetCalendar(TZCalendar *calendar)
{
    if (m_calendar == calendar)
        return;
    // Detaching first takes the item out of the old calendar's list, so that two calendars never
    // own it at once.
    if (m_calendar)
        m_calendar->Detach(this);
    if (calendar)
        calendar->AddItem(this);
}

void TData::Changed()
{
    if (m_calendar)
        m_calendar->RefreshCells();
}

// ---------------------------------------------------------------------------------
// Painting: the cell's colour and text, the item count at the top right

class TZCalendar::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(TZCalendar *calendar) : QStyledItemDelegate(calendar), m_calendar(calendar) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The selection colour is used only for empty cells. A cell with items keeps the item's
        // colour even when selected, so the item stays recognisable.
        const bool selected = option.state & QStyle::State_Selected;
        QColor background = m_calendar->CellColor(index.column(), index.row());
        const int count = m_calendar->CellItemCount(index.column(), index.row());
        if (selected && count == 0)
            background = option.palette.color(QPalette::Highlight);
        painter->fillRect(option.rect, background);
        painter->setPen(option.palette.color(selected && count == 0 ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect, Qt::AlignHCenter | Qt::AlignTop,
                          m_calendar->CellText(index.column(), index.row()));
        // One item is visible from its colour and caption. The number appears from two on, because
        // only the last item's caption and colour are shown.
        if (count > 1) {
            const QString number = QString::number(count);
            const QRect box(option.rect.right() - 3 - option.fontMetrics.horizontalAdvance(number), option.rect.top(),
                            option.fontMetrics.horizontalAdvance(number) + 2, option.fontMetrics.height());
            painter->fillRect(box, option.palette.color(QPalette::Button));
            painter->setPen(Qt::blue);
            painter->drawText(box, Qt::AlignCenter, number);
        }
    }

private:
    TZCalendar *m_calendar;
};

// ---------------------------------------------------------------------------------
// The grid

TZCalendar::TZCalendar(QWidget *parent)
    : TZStringGrid(parent), WorkTimeColor(palette().color(QPalette::Base)), WeekendColor(214, 211, 218),
      m_corner(new QLabel(this))
{
    setItemDelegate(new Delegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_corner->setObjectName(QStringLiteral("TopLeft"));
    m_corner->setAlignment(Qt::AlignCenter);
    m_corner->setAutoFillBackground(true);
    m_corner->setBackgroundRole(QPalette::Button);
    // The handler receives the header object in the vtCustom view and null in the date views,
    // where the column number identifies the date.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (OnTitleClick)
            OnTitleClick(this, m_viewType == vtCustom ? HeaderOfColumn(column) : nullptr, column);
    });
    // The order matters: BuildColumns needs a date, and SetTimeScale ends by selecting a cell,
    // which needs both dates and columns.
    m_dates = {qiro::ClockNow().date()};
    BuildColumns();
    SetTimeScale(15);
}

TZCalendar::~TZCalendar()
{
    m_clearing = true;
    // Clearing the back pointer keeps the item's destructor from calling Detach, which would
    // change m_items while this loop walks through it.
    for (TData *item : std::as_const(m_items)) {
        item->m_calendar = nullptr;
        delete item;
    }
    for (THeaderItem *header : std::as_const(m_headers)) {
        header->m_calendar = nullptr;
        delete header;
    }
}

void TZCalendar::AddItem(TData *item)
{
    // Null and an item already present are ignored. From here on the calendar owns the item and
    // deletes it in ClearData or in its destructor.
    if (!item || m_items.contains(item))
        return;
    // An item belongs to one calendar at a time, so adding it here takes it away from the previous
    // one.
    if (item->m_calendar)
        item->m_calendar->Detach(item);
    item->m_calendar = this;
    m_items.append(item);
    RefreshCells();
}

void TZCalendar::AddItems(const QList<TData *> &items)
{
    for (TData *item : items)
        AddItem(item);
}

void TZCalendar::ClearData()
{
    m_clearing = true;
    for (TData *item : std::as_const(m_items)) {
        item->m_calendar = nullptr;
        delete item;
    }
    m_items.clear();
    m_clearing = false;
    BuildRows();
    RefreshCells();
}

void TZCalendar::AddHeader(THeaderItem *header)
{
    if (!header)
        return;
    if (THeaderItem *same = FindHeaderByID(header->ID)) {
        // A header whose id is taken is refused; one given to no grid yet is the
        // grid's all the same (AddHeader(new ...)), so it is freed here.
        if (same != header && !header->m_calendar)
            delete header;
        return;
    }
    if (header->m_calendar)
        header->m_calendar->Detach(header);
    header->m_calendar = this;
    // The position in m_headers is the column number in the vtCustom view, so a new header becomes
    // the last column.
    m_headers.append(header);
    BuildColumns();
    RefreshCells();
}

void TZCalendar::ClearHeaders()
{
    m_clearing = true;
    for (THeaderItem *header : std::as_const(m_headers)) {
        header->m_calendar = nullptr;
        delete header;
    }
    m_headers.clear();
    m_clearing = false;
    BuildColumns();
    BuildRows();
    RefreshCells();
}

void TZCalendar::Detach(TData *item)
{
    // Detaching does not delete: the item goes back to the caller, who is then responsible for it.
    item->m_calendar = nullptr;
    m_items.removeAll(item);
    if (!m_clearing)
        RefreshCells();
}

void TZCalendar::Detach(THeaderItem *header)
{
    header->m_calendar = nullptr;
    m_headers.removeAll(header);
    // Items outlive their header here, so their pointers to it are cleared. Such items then match
    // no header's column in the vtCustom view but still appear in the date views.
    for (TData *item : std::as_const(m_items))
        if (item->Header == header)
            item->Header = nullptr;
    if (!m_clearing) {
        BuildColumns();
        RefreshCells();
    }
}

THeaderItem *TZCalendar::FindHeaderByID(const QString &id) const
{
    THeaderItem *found = nullptr;
    for (THeaderItem *h : m_headers)
        if (h->ID == id)
            found = h;
    return found;
}

THeaderItem *TZCalendar::FindHeaderByCaption(const QString &caption) const
{
    // Captions may repeat, unlike the ids that AddHeader checks; if several match, the one added
    // last is returned.
    THeaderItem *found = nullptr;
    for (THeaderItem *h : m_headers)
        if (h->Caption == caption)
            found = h;
    return found;
}

THeaderItem *TZCalendar::HeaderOfColumn(int column) const
{
    // An index outside the list gives null, as do all the date views.
    return m_viewType == vtCustom ? m_headers.value(column) : nullptr;
}

QList<TData *> TZCalendar::GetItems(const QDateTime &from, const QDateTime &to) const
{
    const qint64 a = zcalendarSeconds(from);
    const qint64 b = zcalendarSeconds(to);
    QList<TData *> found;
    for (TData *item : m_items) {
        const qint64 s = zcalendarSeconds(item->StartTime());
        const qint64 e = zcalendarSeconds(item->EndTime());
        // The first test finds real overlaps and leaves out items that only touch: for 9:00-9:15,
        // an item of 8:00-9:00 is not found. The second admits an item without length at exactly
        // 9:00, whose end is not after the start of the span and which would otherwise be missed.
        if ((s < b && e > a) || (s >= a && e <= b))
            found.append(item);
    }
    return found;
}

QList<TData *> TZCalendar::GetItemsAt(const QDateTime &moment) const
{
    const qint64 m = zcalendarSeconds(moment);
    QList<TData *> found;
    // Both ends count here, unlike in GetItems: at 9:00 an item ending at 9:00 and one starting at
    // 9:00 are both found.
    for (TData *item : m_items)
        if (zcalendarSeconds(item->StartTime()) <= m && m <= zcalendarSeconds(item->EndTime()))
            found.append(item);
    return found;
}

QList<TData *> TZCalendar::GetCellItems(int column, int row) const
{
    const QDateTime start = CellDateTime(column, row);
    if (!start.isValid())
        return {};
    // The result keeps the order in which items were added. CellText and CellColor rely on this
    // when they take the last one.
    QList<TData *> items = GetItems(start, CellEndDateTime(column, row));
    if (m_viewType == vtCustom) {
        THeaderItem *header = HeaderOfColumn(column);
        // In the vtCustom view all columns cover the same day, so the time alone does not tell
        // them apart and the header must match too.
        items.removeIf([header](TData *item) { return item->Header != header; });
    }
    return items;
}

int TZCalendar::TimeStepSeconds() const
{
    // The length of a row follows from the number of rows, taking them as equal parts of a whole
    // day: 96 rows give 900 seconds.
    return m_times.isEmpty() ? 0 : 86400 / int(m_times.size());
}

QDateTime TZCalendar::CellDateTime(int column, int row) const
{
    if (m_dates.isEmpty() || m_times.isEmpty() || row < 0 || row >= m_times.size())
        return QDateTime();
    // The vtCustom view uses the first date for every column. In the other views a column beyond
    // the list gives an invalid date, and callers test the result with isValid().
    const QDate date = m_viewType == vtCustom ? m_dates.first() : m_dates.value(column);
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date, m_times.at(row));
}

QDateTime TZCalendar::CellEndDateTime(int column, int row) const
{
    const QDateTime start = CellDateTime(column, row);
    // The end is the start of the next row; for the 23:45 row of a 15-minute scale it is midnight
    // of the following day.
    return start.isValid() ? start.addSecs(TimeStepSeconds()) : QDateTime();
}

void TZCalendar::SetDateRange(const QList<QDate> &dates)
{
    m_dates = dates;
    BuildColumns();
    RefreshCells();
    // The handler runs last, when columns and dates already agree, so it can query the new range.
    // It is called even if the dates are the same as before.
    if (OnAfterDateRangeChanged)
        OnAfterDateRangeChanged(this);
}

void TZCalendar::SetTimeRange(const QList<QTime> &times)
{
    if (times == m_times)
        return;
    m_times = times;
    BuildRows();
    RefreshCells();
}

QList<QDate> TZCalendar::Expanded(const QDate &first) const
{
    QList<QDate> dates;
    const QDate weekStart = zcalendarDate(WeekStart(zcalendarNumber(first)));
    switch (m_viewType) {
    case vtWeek:
        // m_firstDayOfWeek is a number of days added to the date from WeekStart, not a weekday
        // number.
        for (int k = 0; k < 7; ++k)
            dates << weekStart.addDays(m_firstDayOfWeek + k);
        break;
    case vtWorkWeek:
        for (int k = 0; k < 7; ++k) {
            const QDate day = weekStart.addDays(k);
            // Weekend days use the numbering of QDate::dayOfWeek, 1 for Monday to 7 for Sunday.
            if (!m_weekends.contains(day.dayOfWeek()))
                dates << day;
        }
        break;
    case vtMonth:
        for (QDate day(first.year(), first.month(), 1); day.month() == first.month(); day = day.addDays(1))
            dates << day;
        break;
    default:
        dates << first;
        break;
    }
    return dates;
}

void TZCalendar::SetViewType(TViewType type)
{
    // The vtCustom view has one column per header, so it is refused while there are none.
    if (type == m_viewType || (type == vtCustom && m_headers.isEmpty()))
        return;
    m_viewType = type;
    horizontalHeader()->setMinimumHeight(type == vtCustom ? 40 : 0);
    // m_viewType must already be set, because Expanded reads it. The first shown date is the
    // anchor: going from a month to a single day shows the first of that month.
    SetDateRange(Expanded(m_dates.isEmpty() ? qiro::ClockNow().date() : m_dates.first()));
}

void TZCalendar::SetTimeScale(int minutes)
{
    m_timeScale = std::max(1, minutes);
    QList<QTime> times;
    // With 15 minutes this gives 96 rows, the last at 23:45. The isEmpty() test guarantees one row
    // even for a scale longer than a day: 2000 minutes gives just 00:00.
    for (int m = 0; m + m_timeScale <= 1440 || times.isEmpty(); m += m_timeScale) {
        times << QTime(0, 0).addSecs(m * 60);
        if (int(times.size()) >= 1440 / m_timeScale)
            break;
    }
    SetTimeRange(times);
    // Brings the start of the working day into view, also when the list of times did not change.
    PeriodToCells(nullptr, m_workBegin, m_dates.value(0));
}

void TZCalendar::SetFirstDayOfWeek(int days)
{
    m_firstDayOfWeek = days;
    if (m_viewType == vtWeek || m_viewType == vtWorkWeek)
        SetDateRange(Expanded(m_dates.value(0)));
}

void TZCalendar::SetWorkTimeBegin(const QTime &time)
{
    // Milliseconds are dropped, so that the comparison with the row times in CellColor works on
    // whole seconds.
    m_workBegin = QTime(time.hour(), time.minute(), time.second());
    RefreshCells();
}

void TZCalendar::SetWorkTimeEnd(const QTime &time)
{
    m_workEnd = QTime(time.hour(), time.minute(), time.second());
    viewport()->update();
}

void TZCalendar::SetWeekends(const QList<int> &days)
{
    m_weekends = days;
    BuildColumns();
    RefreshCells();
}

void TZCalendar::ShiftRange(int days, int months)
{
    QList<QDate> dates;
    // addMonths cuts the day to the length of the target month, so 29, 30 and 31 January would all
    // land on the last day of February. This is why a month view is built anew below from its
    // first date.
    for (const QDate &d : std::as_const(m_dates))
        dates << d.addMonths(months).addDays(days);
    // A month view shows the whole new month.
    SetDateRange(months != 0 && m_viewType == vtMonth ? Expanded(dates.value(0)) : dates);
}

void TZCalendar::NextDay()
{
    ShiftRange(1, 0);
}

void TZCalendar::PrevDay()
{
    ShiftRange(-1, 0);
}

void TZCalendar::NextWeek()
{
    // Seven days keep each column on its weekday, so a week or work week needs no new expansion.
    ShiftRange(7, 0);
}

void TZCalendar::PrevWeek()
{
    ShiftRange(-7, 0);
}

void TZCalendar::NextMonth()
{
    ShiftRange(0, 1);
}

void TZCalendar::PrevMonth()
{
    ShiftRange(0, -1);
}

void TZCalendar::GoToday()
{
    const QDate today = qiro::ClockNow().date();
    // The range moves first, so that PeriodToCells can look for today among the new dates.
    SetDateRange(Expanded(today));
    PeriodToCells(nullptr, m_workBegin, today);
}

int TZCalendar::RowOfTime(const QTime &time) const
{
    const int step = TimeStepSeconds();
    const int at = QTime(0, 0).secsTo(time);
    for (int r = 0; r < m_times.size(); ++r) {
        const int start = QTime(0, 0).secsTo(m_times.at(r));
        // The last second of a row still belongs to it: with 15-minute rows, 9:00 to 9:14:59 is
        // row 36. A time that fits no row falls back to row 0.
        if (at >= start && at <= start + step - 1)
            return r;
    }
    return 0;
}

void TZCalendar::PeriodToCells(THeaderItem *header, const QTime &time, const QDate &date)
{
    if (m_dates.isEmpty() || m_times.isEmpty())
        return;
    int column = -1;
    if (m_viewType != vtCustom) {
        column = int(m_dates.indexOf(date));
        // A date outside the shown range replaces the range, which also calls
        // OnAfterDateRangeChanged.
        if (column < 0 && date.isValid()) {
            SetDateRange(Expanded(date));
            column = 0;
        }
    }
    // A header that belongs to this calendar takes precedence over the column found from the date.
    if (header && m_headers.contains(header))
        column = int(m_headers.indexOf(header));
    column = std::max(0, column);
    const int row = RowOfTime(time);
    // The bounds are checked because the grid may have fewer columns than the index asks for. The
    // chosen row is then scrolled to the top.
    if (column < columnCount() && row < rowCount()) {
        setCurrentCell(row, column);
        verticalScrollBar()->setValue(row);
        scrollTo(model()->index(row, column), QAbstractItemView::PositionAtTop);
    }
}

QString TZCalendar::CellText(int column, int row) const
{
    const QList<TData *> items = GetCellItems(column, row);
    if (items.isEmpty())
        return QString();
    // When items overlap, the one added last supplies the caption here, and CellColor takes its
    // colour from the same item.
    const TData *last = items.last();
    // The caption stands in the item's first cell (or the first row of the day).
    if (last->StartTime() >= CellDateTime(column, row) || row == 0)
        return last->Caption();
    return QString();
}

int TZCalendar::CellItemCount(int column, int row) const
{
    return int(GetCellItems(column, row).size());
}

QColor TZCalendar::CellColor(int column, int row) const
{
    const QList<TData *> items = GetCellItems(column, row);
    if (!items.isEmpty())
        return items.last()->Color();
    const QDateTime start = CellDateTime(column, row);
    if (!start.isValid())
        return WorkTimeColor;
    const QTime t = start.time();
    // Both limits belong to working time: with an end of 17:00 the 17:00 row still has
    // WorkTimeColor, and the 17:15 row does not.
    const bool outside = t < m_workBegin || t > m_workEnd;
    return outside || m_weekends.contains(start.date().dayOfWeek()) ? WeekendColor : WorkTimeColor;
}

QString TZCalendar::TopLeftText() const
{
    const QDate first = m_dates.value(0);
    switch (m_viewType) {
    case vtMonth:
        return qiro::MonthNameText(first.month());
    case vtCustom:
        return qiro::ShortDateText(first) + QStringLiteral("\r\n") + qiro::DayNameText(first.dayOfWeek());
    default:
        return GetLangText(2001734, QStringLiteral("Week:")) + QString::number(WeekOfYear(zcalendarNumber(first)));
    }
}

QString TZCalendar::HintText(int column, int row) const
{
    QStringList parts;
    for (const TData *item : GetCellItems(column, row)) {
        const auto moment = [](const QDateTime &dt) {
            return dt.time().toString(QStringLiteral("HH:mm")) + QLatin1Char(' ') + qiro::ShortDateText(dt.date());
        };
        QString caption = item->Caption();
        // The limit covers the dots too: a caption of 31 characters becomes 27 plus "...", 30 in
        // all.
        if (caption.size() > 30)
            caption = caption.left(27) + QStringLiteral("...");
        QString text = moment(item->StartTime()) + QStringLiteral(" - ") + moment(item->EndTime()) + QLatin1Char('\r') + caption;
        if (ShowMemoInHint)
            text += QStringLiteral("\r\r") + item->Memo();
        parts << text;
    }
    // A cell without items gives an empty text, which viewportEvent takes as the sign to hide the
    // tooltip.
    return parts.join(QLatin1Char('\r'));
}

void TZCalendar::BuildColumns()
{
    QStringList titles;
    if (m_viewType == vtCustom) {
        for (const THeaderItem *h : std::as_const(m_headers))
            titles << h->Caption;
        // Without headers one untitled column remains, and AdjustColumnWidths gives it a width of
        // 0.
        if (titles.isEmpty())
            titles << QString();
    } else {
        // The longest date form that fits the column.
        const int width = std::max(10, (viewport()->width() - 60) / std::max(1, int(m_dates.size())));
        // Titles are measured in bold because today's title is drawn bold, and it has to fit as
        // well.
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        // The format settings' letters: "dddd" the day name, "mmmm" the month name.
        static const char *const formats[] = {"dddd, yyyy. mmmm d.", "ddd, yy. mmm d.", "ddd, mmm d.", "mmm d.", "m.d.", "d"};
        const TFormatSettings settings = TFormatSettings::Current();
        for (const QDate &d : std::as_const(m_dates)) {
            QString title;
            // The forms run from long to short and the first that fits is taken. If none does, the
            // last one, the bare day number, remains in title.
            for (const char *format : formats) {
                title = qiro::FormatDateText(QDateTime(d, QTime(0, 0)), QString::fromLatin1(format), settings);
                if (fm.horizontalAdvance(title) < width)
                    break;
            }
            titles << title;
        }
    }
    setColumnCount(int(titles.size()));
    setHorizontalHeaderLabels(titles);
    const QDate today = qiro::ClockNow().date();
    // Today's title is set apart in bold and underline. This has to follow
    // setHorizontalHeaderLabels, which makes the header items that carry the font.
    for (int c = 0; c < titles.size() && m_viewType != vtCustom; ++c) {
        QFont f = font();
        f.setBold(m_dates.value(c) == today);
        f.setUnderline(m_dates.value(c) == today);
        if (QTableWidgetItem *item = horizontalHeaderItem(c))
            item->setFont(f);
    }
    SetCornerText(TopLeftText());
    AdjustColumnWidths();
}

void TZCalendar::BuildRows()
{
    setRowCount(int(m_times.size()));
    QStringList labels;
    for (const QTime &t : std::as_const(m_times))
        labels << t.toString(QStringLiteral("hh:mm"));
    setVerticalHeaderLabels(labels);
    verticalHeader()->setFixedWidth(60);
    AdjustColumnWidths();
}

void TZCalendar::AdjustColumnWidths()
{
    if (columnCount() == 0)
        return;
    if (m_viewType == vtCustom && m_headers.isEmpty()) {
        setColumnWidth(0, 0);
        return;
    }
    if (m_viewType == vtCustom) {
        for (int c = 0; c < columnCount(); ++c)
            setColumnWidth(c, horizontalHeader()->defaultSectionSize());
        return;
    }
    // The dates share the viewport evenly, but no column goes below 20: 31 days in 600 pixels
    // would get 19 each, so they get 20 and the grid scrolls sideways.
    const int each = std::max(20, viewport()->width() / columnCount());
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, each);
}

void TZCalendar::RefreshCells()
{
    // Nothing is recalculated for the cells: the repaint asks the delegate, which reads the items
    // afresh. Without dates or times there is nothing to show.
    if (m_dates.isEmpty() || m_times.isEmpty())
        return;
    SetCornerText(TopLeftText());
    viewport()->update();
}

void TZCalendar::keyPressEvent(QKeyEvent *event)
{
    // The arrow keys turn the page at the outer columns, by the unit of the view: a day, a week or
    // a month. The vtCustom view has no paging, since its columns are headers.
    const int column = currentColumn();
    if (event->key() == Qt::Key_Left && column == 0) {
        if (m_viewType == vtDay)
            PrevDay();
        else if (m_viewType == vtMonth)
            PrevMonth();
        else if (m_viewType == vtWeek || m_viewType == vtWorkWeek)
            PrevWeek();
    } else if (event->key() == Qt::Key_Right && column == columnCount() - 1) {
        if (m_viewType == vtDay)
            NextDay();
        else if (m_viewType == vtMonth)
            NextMonth();
        else if (m_viewType == vtWeek || m_viewType == vtWorkWeek)
            NextWeek();
    }
    TZStringGrid::keyPressEvent(event);
}

void TZCalendar::SetCornerText(const QString &text)
{
    // The order counts: the width hint depends on the new text, and updateGeometries lets the
    // headers take their size before the label is laid over the corner between them.
    m_corner->setText(text);
    verticalHeader()->setMinimumWidth(m_corner->sizeHint().width());
    updateGeometries();
    m_corner->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height());
}

void TZCalendar::resizeEvent(QResizeEvent *event)
{
    TZStringGrid::resizeEvent(event);
    // Date titles are chosen by the available width, so a new size may call for a longer or
    // shorter form. Header captions do not depend on it, so there only the widths are set.
    if (m_viewType != vtCustom)
        BuildColumns();
    else
        AdjustColumnWidths();
    m_corner->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height());
    // The label must lie above the grid's own parts to stay visible in the corner.
    m_corner->raise();
}

bool TZCalendar::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // The event's position is relative to the viewport, as indexAt expects, while showText
        // needs the global one.
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.isValid() ? HintText(index.column(), index.row()) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        // The event counts as handled even without a text, so the base class does not show a
        // tooltip of its own.
        return true;
    }
    return TZStringGrid::viewportEvent(event);
}

bool GoToCalendarDate(QDate &date, TViewType &view, bool viewEnabled, QWidget *parent)
{
    const QList<QPair<QString, int>> views{{GetLangText(1000756, QStringLiteral("Napi")), vtDay},
                                           {GetLangText(1000757, QStringLiteral("Heti")), vtWeek},
                                           {GetLangText(1000758, QStringLiteral("Havi")), vtMonth},
                                           {GetLangText(1000759, QStringLiteral("Munkahét")), vtWorkWeek},
                                           {GetLangText(1000760, QStringLiteral("Dolgozónként")), vtCustom}};
    // The dialog works with a plain int, so the view goes through a copy and is written back only
    // on acceptance; after a cancel the caller's view is unchanged.
    int chosen = view;
    if (!ShowGoToDateDialog(date, chosen, views, viewEnabled, parent))
        return false;
    view = static_cast<TViewType>(chosen);
    return true;
}
