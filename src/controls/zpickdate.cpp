/*
 * Shows a month calendar on top of QCalendarWidget and wraps it in a popup from which a combo edit
 * picks a date. The calendar's own m_date, a day number with the time of day as its fraction, is
 * the master value; Qt's page, range and selection are rebuilt from it by UpdateCalendar, and a
 * selection the user makes comes back through selectionMoved. OnChange then lets the popup refresh
 * its title. For each opening the popup needs SetValue first, which sets the starting day and
 * forgets an earlier button press; GetValue afterwards answers with the day, the current moment or
 * nothing.
 */
#include "controls/zpickdate.h"

#include "base/formatsettings.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Qt numbers Monday 1 to Sunday 7, so Sunday needs its own case; the other days go over by their
// number.
Qt::DayOfWeek qtDay(TDayOfWeekName day)
{
    return day == dowSunday ? Qt::Sunday : Qt::DayOfWeek(int(day));
}

} // namespace

// ---------------------------------------------------------------------------------
// TZPickDateCalendar

TZPickDateCalendar::TZPickDateCalendar(QWidget *parent) : QCalendarWidget(parent), m_date(TodayDate())
{
    setNavigationBarVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setLocale(TFormatSettings::Current().NamesLocale());
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setGridVisible(false);
    connect(this, &QCalendarWidget::selectionChanged, this, [this] { selectionMoved(); });
    UpdateCalendar();
}

// Emits OnChange even when the date is the same, and after the redraw, so listeners already find
// the new month shown. It leaves m_useCurrentDate as it is; callers that move away from today
// clear the flag themselves.
void TZPickDateCalendar::SetCalendarDate(TDateTime value)
{
    m_date = value;
    UpdateCalendar();
    emit OnChange();
}

// Switching on replaces the date by today without emitting OnChange; switching off changes the
// flag and keeps the date.
void TZPickDateCalendar::SetUseCurrentDate(bool value)
{
    m_useCurrentDate = value;
    if (value) {
        m_date = TodayDate();
        UpdateCalendar();
    }
}

void TZPickDateCalendar::SetStartOfWeek(TDayOfWeekName value)
{
    m_startOfWeek = value;
    UpdateCalendar();
}

void TZPickDateCalendar::SetWeekends(const TDaysOfWeek &value)
{
    m_weekends = value;
    UpdateCalendar();
}

void TZPickDateCalendar::SetWeekendColor(const QColor &value)
{
    m_weekendColor = value;
    UpdateCalendar();
}

// Changes one part of the date: index 1 is the year, 2 the month, anything else the day. A value
// that is below 1, unchanged or impossible is dropped silently, with no OnChange.
void TZPickDateCalendar::SetDateElement(int index, int value)
{
    if (value < 1)
        return;
    int year = Year(), month = Month(), day = Day();
    int *part = index == 1 ? &year : index == 2 ? &month : &day;
    if (*part == value)
        return;
    // Has to come before DaysInMonth is asked about the month.
    if (index == 2 && value > 12)
        return;
    *part = value;
    // A new year or month pulls the day back to the month's length: 31 January with month 2
    // becomes 28 or 29 February. A day given directly is not pulled back but refused below, so 31
    // in April changes nothing.
    if (index != 3)
        day = qMin(day, DaysInMonth(year, month));
    if (day > DaysInMonth(year, month) || !IsValidDateParts(year, month, day))
        return;
    // The time of day survives a change of date: 45000.75 moved to the next day becomes 45001.75.
    m_date = EncodeDateParts(year, month, day) + (m_date - std::trunc(m_date));
    m_useCurrentDate = false;
    UpdateCalendar();
    emit OnChange();
}

// AddMonths supplies just the target year and month; the day is kept, or shortened, by
// SetDateElement. From 15 December 2023 one step forward passes through 15 December 2024 to 15
// January 2024, so OnChange comes twice when a year's end is crossed and once otherwise.
void TZPickDateCalendar::stepMonths(int delta)
{
    const TDateTime shifted = AddMonths(m_date, delta);
    SetDateElement(1, YearOfDate(shifted));
    SetDateElement(2, MonthOfDate(shifted));
}

void TZPickDateCalendar::PrevMonth()
{
    stepMonths(-1);
}

void TZPickDateCalendar::NextMonth()
{
    stepMonths(1);
}

void TZPickDateCalendar::PrevYear()
{
    // No neighbouring year has a 29 February, so the day goes to 28 before the year changes.
    if (Month() == 2 && Day() == 29)
        SetDay(28);
    SetYear(Year() - 1);
}

void TZPickDateCalendar::NextYear()
{
    if (Month() == 2 && Day() == 29)
        SetDay(28);
    SetYear(Year() + 1);
}

// The day number that falls in column 0 of row 1, from -5 to 1; zero and below mean that the month
// starts further right. With a = 3 the result is -1, and column 2 holds day 1.
int TZPickDateCalendar::FirstCellDay() const
{
    const TDateTime first = EncodeDateParts(Year(), Month(), 1);
    const int a = (DayOfWeekNumber(first) - int(m_startOfWeek) + 7) % 7;
    // a = 0 stands for a full 7, hence 2 - 7 = -5 with day 1 in column 6. The plain formula would
    // give 2 and leave day 1 without a cell.
    return a == 0 ? -5 : 2 - a;
}

// Day rows count from 1; row 0 and the cells before or after the month give 0.
int TZPickDateCalendar::CellDay(int column, int row) const
{
    const int day = column + FirstCellDay() + 7 * row - 7;
    return day >= 1 && day <= DaysInMonth(Year(), Month()) ? day : 0;
}

void TZPickDateCalendar::UpdateCalendar()
{
    // The Qt setters below can emit selectionChanged, for instance when a new range cuts off the
    // old selection. The flag keeps selectionMoved from taking that for a choice of the user and
    // overwriting m_date.
    m_updating = true;
    setFirstDayOfWeek(qtDay(m_startOfWeek));
    // Weekend columns in their colour, the header's day names too.
    QTextCharFormat normal;
    QTextCharFormat weekend;
    weekend.setForeground(m_weekendColor);
    for (int d = 0; d < 7; ++d) {
        const auto name = TDayOfWeekName(d);
        setWeekdayTextFormat(qtDay(name), m_weekends.contains(name) ? weekend : normal);
    }
    const QDate date = qiro::ToQDate(m_date);
    // The range must be moved before the selection, because Qt forces a selected date into the
    // current range. With an invalid date the previous page, range and selection stay.
    if (date.isValid()) {
        // Only the cells that show a day of the month can be selected or picked.
        setDateRange(QDate(date.year(), date.month(), 1),
                     QDate(date.year(), date.month(), date.daysInMonth()));
        setCurrentPage(date.year(), date.month());
        setSelectedDate(date);
    }
    m_updating = false;
    update();
}

void TZPickDateCalendar::selectionMoved()
{
    const QDate date = selectedDate();
    if (m_updating || !date.isValid())
        return;
    // Qt has already moved its selection by now, so a read-only calendar puts it back from m_date.
    if (m_readOnly) {
        UpdateCalendar();
        return;
    }
    // Another month or year is taken over as a whole date, since SetDay could change the day
    // alone.
    if (date.year() != Year() || date.month() != Month()) {
        m_date = qiro::ToDateTime(date) + (m_date - std::trunc(m_date));
        m_useCurrentDate = false;
        UpdateCalendar();
        emit OnChange();
        return;
    }
    SetDay(date.day());
}

void TZPickDateCalendar::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier) {
        const int last = DaysInMonth(Year(), Month());
        // The selection cannot leave the shown month's range, so stepping over its edge sets the
        // date itself, which brings the neighbouring month: Left on 1 March 2024 gives 29
        // February.
        if (event->key() == Qt::Key_Left && Day() == 1) {
            SetCalendarDate(m_date - 1);
            m_useCurrentDate = false;
            return;
        }
        if (event->key() == Qt::Key_Right && Day() == last) {
            SetCalendarDate(m_date + 1);
            m_useCurrentDate = false;
            return;
        }
        // In a month of 30 days Down is passed on up to day 23 and swallowed from day 24; Up is
        // swallowed on days 1 to 7.
        if ((event->key() == Qt::Key_Up && Day() <= 7) || (event->key() == Qt::Key_Down && Day() + 7 > last)) {
            // Up and Down stay within the days of the month.
            event->accept();
            return;
        }
    }
    QCalendarWidget::keyPressEvent(event);
}

void TZPickDateCalendar::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    // Only the shown month's days are drawn; the cells around it stay empty.
    const QDate shown = qiro::ToQDate(m_date);
    if (shown.isValid() && (date.month() != shown.month() || date.year() != shown.year())) {
        painter->fillRect(rect, palette().color(QPalette::Base));
        return;
    }
    QCalendarWidget::paintCell(painter, rect, date);
}

// ---------------------------------------------------------------------------------
// TLocCalendar

TLocCalendar::TLocCalendar(QWidget *parent) : TZPickDateCalendar(parent)
{
    setFocusPolicy(Qt::NoFocus);
    SetUseCurrentDate(false);
    SetCalendarDate(NowDateTime());
}

// The frame is drawn after the base class has painted the cell, otherwise the cell would cover it.
void TLocCalendar::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    TZPickDateCalendar::paintCell(painter, rect, date);
    if (date == qiro::ClockNow().date()) {
        // Today gets a sunken one-pixel frame.
        const QRect frame = rect.adjusted(0, 0, -1, -1);
        painter->setPen(palette().color(QPalette::Dark));
        painter->drawLine(frame.topLeft(), frame.topRight());
        painter->drawLine(frame.topLeft(), frame.bottomLeft());
        painter->setPen(palette().color(QPalette::Light));
        painter->drawLine(frame.bottomLeft(), frame.bottomRight());
        painter->drawLine(frame.topRight(), frame.bottomRight());
    }
}

// ---------------------------------------------------------------------------------
// TPopupCalendar

TPopupCalendar::TPopupCalendar(TZCustomComboEdit *editor) : TZPopupWindow(editor)
{
    setMinimumSize(180, 120);
    // Comes to 247 by 164 pixels; the minimum size does not take effect here.
    resize(qMax(180, 187 + 60), qMax(120, 124 + 40));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    auto *top = new QWidget(this);
    top->setFixedHeight(18);
    auto *bar = new QHBoxLayout(top);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    const Qt::ArrowType arrows[4] = {Qt::LeftArrow, Qt::LeftArrow, Qt::RightArrow, Qt::RightArrow};
    const char *hints[4] = {"Előző év", "Előző hónap", "Következő hónap", "Következő év"};
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new QToolButton(top);
        m_buttons[i]->setFixedSize(i == 0 || i == 3 ? 18 : 14, 14);
        m_buttons[i]->setArrowType(arrows[i]);
        m_buttons[i]->setText(i == 0 ? QStringLiteral("<<") : i == 3 ? QStringLiteral(">>") : QString());
        if (i == 0 || i == 3)
            m_buttons[i]->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_buttons[i]->setToolTip(QString::fromUtf8(hints[i]));
        m_buttons[i]->setFocusPolicy(Qt::NoFocus);
        m_buttons[i]->setAutoRaise(true);
    }
    m_title = new QLabel(top);
    m_title->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_buttons[0]);
    bar->addWidget(m_buttons[1]);
    bar->addWidget(m_title, 1);
    bar->addWidget(m_buttons[2]);
    bar->addWidget(m_buttons[3]);
    layout->addWidget(top);
    m_calendar = new TLocCalendar(this);
    layout->addWidget(m_calendar, 1);
    connect(m_buttons[0], &QToolButton::clicked, m_calendar, &TZPickDateCalendar::PrevYear);
    connect(m_buttons[1], &QToolButton::clicked, m_calendar, &TZPickDateCalendar::PrevMonth);
    connect(m_buttons[2], &QToolButton::clicked, m_calendar, &TZPickDateCalendar::NextMonth);
    connect(m_buttons[3], &QToolButton::clicked, m_calendar, &TZPickDateCalendar::NextYear);
    // The calendar emitted OnChange in its own constructor, before this connection existed, so the
    // constructor ends with a call of updateTitle.
    connect(m_calendar, &TZPickDateCalendar::OnChange, this, [this] { updateTitle(); });
    // A click on a day picks it.
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate date) {
        // A click with Ctrl, Shift or another modifier held selects the day but leaves the popup
        // open.
        if (date.isValid() && QApplication::keyboardModifiers() == Qt::NoModifier)
            CloseUp(true);
    });
    m_dateButtons = new QWidget(this);
    auto *row = new QHBoxLayout(m_dateButtons);
    row->setContentsMargins(0, 0, 0, 0);
    m_clear = new QPushButton(QStringLiteral("Törlés"), m_dateButtons);
    m_clear->setObjectName(QStringLiteral("btnClear"));
    m_now = new QPushButton(QStringLiteral("Most"), m_dateButtons);
    m_now->setObjectName(QStringLiteral("btnNow"));
    for (QPushButton *b : {m_clear, m_now}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    layout->addWidget(m_dateButtons);
    SetDateButtons(false, false);
    connect(m_clear, &QPushButton::clicked, this, [this] {
        // Set before CloseUp, because GetValue decides by m_pick what was chosen.
        m_pick = pkClear;
        CloseUp(true);
    });
    connect(m_now, &QPushButton::clicked, this, [this] {
        m_pick = pkNow;
        CloseUp(true);
    });
    m_title->installEventFilter(this);
    updateTitle();
}

void TPopupCalendar::SetDateButtons(bool clear, bool now)
{
    m_clear->setVisible(clear);
    m_now->setVisible(now);
    // With neither button wanted the whole row is hidden and takes no height in the layout.
    m_dateButtons->setVisible(clear || now);
}

void TPopupCalendar::SetWeekNumbers(bool on)
{
    m_calendar->setVerticalHeaderFormat(on ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
}

// Reads the format settings at each call. A month outside the list of names leaves the name blank,
// and the year is padded to four digits.
void TPopupCalendar::updateTitle()
{
    const TFormatSettings fs = TFormatSettings::Current();
    const int month = m_calendar->Month();
    const QString name = month >= 1 && month <= fs.LongMonthNames.size() ? fs.LongMonthNames.at(month - 1) : QString();
    m_title->setText(QStringLiteral("%1, %2").arg(name).arg(m_calendar->Year(), 4, 10, QLatin1Char('0')));
}

bool TPopupCalendar::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on the title goes to today without closing the popup.
    if (watched == m_title && event->type() == QEvent::MouseButtonDblClick) {
        m_calendar->SetCalendarDate(TodayDate());
        return true;
    }
    return TZPopupWindow::eventFilter(watched, event);
}

void TPopupCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget *under = childAt(event->position().toPoint());
    // A release over the calendar ends here and does not reach TZPopupWindow; picking a day is
    // left to the calendar's clicked signal.
    if (under && (under == m_calendar || m_calendar->isAncestorOf(under))) {
        event->accept();
        return;
    }
    TZPopupWindow::mouseReleaseEvent(event);
}

// An invalid QVariant means that the date is to be cleared; the other two answers are day numbers.
QVariant TPopupCalendar::GetValue()
{
    if (m_pick == pkClear)
        return QVariant();
    if (m_pick == pkNow)
        return QVariant(NowDateTime());
    return QVariant(m_calendar->CalendarDate());
}

void TPopupCalendar::SetValue(const QVariant &value)
{
    // Each opening starts from a day again.
    m_pick = pkDay;
    const TFormatSettings fs = TFormatSettings::Current();
    QString text = value.toString();
    // An empty date mask still holds its separators; without them it is blank and counts as no
    // date. The text serves this test alone, the number is read from the value itself. Whatever is
    // blank, not a number or not a valid date opens the calendar on today.
    text.remove(fs.DateSeparator);
    bool ok = false;
    const double date = value.toDouble(&ok);
    if (value.isValid() && !value.isNull() && !text.trimmed().isEmpty() && ok && IsValidDate(date))
        m_calendar->SetCalendarDate(date);
    else
        m_calendar->SetCalendarDate(TodayDate());
}

void TPopupCalendar::PopupKeyDown(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_PageUp) {
        ctrl ? m_calendar->PrevYear() : m_calendar->PrevMonth();
        return;
    }
    if (event->key() == Qt::Key_PageDown) {
        ctrl ? m_calendar->NextYear() : m_calendar->NextMonth();
        return;
    }
    // The calendar takes no focus, so keys have to be handed to it. sendEvent returns after the
    // event is handled, which is why a local copy is enough.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
    QCoreApplication::sendEvent(m_calendar, &copy);
}

TPopupCalendar *NewPopupCalendar(TZCustomComboEdit *editor)
{
    return new TPopupCalendar(editor);
}

void ConfigurePopupCalendar(TZPopupWindow *popup, TDayOfWeekName startOfWeek, const TDaysOfWeek &weekends,
                            const QColor &weekendColor, const QStringList &hints)
{
    // A null pointer or a popup of another kind is left untouched.
    auto *calendar = qobject_cast<TPopupCalendar *>(popup);
    if (!calendar)
        return;
    calendar->Calendar()->SetStartOfWeek(startOfWeek);
    calendar->Calendar()->SetWeekendColor(weekendColor);
    calendar->Calendar()->SetWeekends(weekends);
    int button = 0;
    for (const QString &hint : hints) {
        if (button >= 4)
            break;
        if (!hint.isEmpty())
            calendar->NavigationButton(button++)->setToolTip(hint);
    }
}
