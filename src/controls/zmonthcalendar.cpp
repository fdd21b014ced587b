/*
 * Draws one month into a 7 by 7 table and keeps the table's current cell on the selected date.
 * Each change of the date or of the week start ends in RebuildMonth, which works out the first
 * cell's day again, rewrites the captions and moves the current cell. User moves come the other
 * way: currentCellChanged reaches CellChosen, which puts the cell back or passes its day to
 * SetDay. m_updating and blocked signals keep the two directions from triggering each other.
 */
#include "controls/zmonthcalendar.h"
#include "base/clock.h"

#include "base/datetext.h"
#include "framework/monthcalendar.h"

#include <QHeaderView>
#include <QSignalBlocker>

TZMonthCalendar2::TZMonthCalendar2(QWidget *parent) : QTableWidget(7, 7, parent), m_date(qiro::ClockToday())
{
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (row == 0) {
                item->setFlags(Qt::ItemIsEnabled);
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            setItem(row, column, item);
        }
    }
    connect(this, &QTableWidget::currentCellChanged, this, &TZMonthCalendar2::CellChosen);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // Reports a click on the day already current, for which currentCellChanged stays silent. A
        // refused cell was put back by CellChosen, so it no longer matches and reports nothing.
        if (row == currentRow() && column == currentColumn() && !m_updating)
            emit Clicked();
    });
    // Must come after the loop: RebuildMonth writes into the items without checking that they
    // exist.
    RebuildMonth();
}

QString TZMonthCalendar2::CellCaption(int column, int row) const
{
    if (row == 0)
        return qiro::DayNameText(m_startOfWeek + column, false);
    const int n = qiro::calendar::CellDay(m_firstCellDay, column, row);
    return n >= 1 && n <= qiro::calendar::MonthDayCount(m_date.year(), m_date.month()) ? QString::number(n) : QString();
}

void TZMonthCalendar2::RebuildMonth()
{
    m_updating = true;
    m_firstCellDay = qiro::calendar::FirstCellDay(m_date, m_startOfWeek);
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            item(row, column)->setText(CellCaption(column, row));
    // With a first cell day of -2, the 15th has offset 17: row 17 / 7 + 1 = 3, column 17 % 7 = 3.
    // The + 1 skips the weekday row.
    const int offset = m_date.day() - m_firstCellDay;
    {
        const QSignalBlocker blocker(this);
        setCurrentCell(offset / 7 + 1, offset % 7);
    }
    viewport()->update();
    m_updating = false;
}

void TZMonthCalendar2::SetSelectedDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_date = date;
    RebuildMonth();
    emit Changed();
}

void TZMonthCalendar2::SetDatePart(int part, int value)
{
    const QDate next = qiro::calendar::WithDatePart(m_date, part, value);
    // A refused value and an unchanged one both end here, without Changed.
    if (next == m_date)
        return;
    m_date = next;
    m_useCurrentDate = false;
    RebuildMonth();
    emit Changed();
}

void TZMonthCalendar2::StepMonthBack()
{
    SetSelectedDate(qiro::calendar::ShiftMonth(m_date, -1));
}

void TZMonthCalendar2::StepMonthForward()
{
    SetSelectedDate(qiro::calendar::ShiftMonth(m_date, 1));
}

void TZMonthCalendar2::SetStartOfWeek(int value)
{
    if (value == m_startOfWeek || value < 0 || value > 6)
        return;
    m_startOfWeek = value;
    RebuildMonth();
}

void TZMonthCalendar2::SetUseCurrentDate(bool value)
{
    if (value == m_useCurrentDate)
        return;
    m_useCurrentDate = value;
    if (value) {
        // Moves to today without emitting Changed; switching off keeps the date shown.
        m_date = qiro::ClockToday();
        RebuildMonth();
    }
}

void TZMonthCalendar2::CellChosen(int row, int column, int previousRow, int previousColumn)
{
    if (m_updating)
        return;
    const QString caption = row >= 0 && column >= 0 ? CellCaption(column, row) : QString();
    // Row 0 needs its own test because its captions are weekday names, not empty.
    if (row < 1 || caption.isEmpty() || m_readOnly) {
        // Only a day of the month can become the current cell.
        const QSignalBlocker blocker(this);
        setCurrentCell(previousRow, previousColumn);
        return;
    }
    // Goes out before SetDay, so a handler still reads the previous date here; Changed follows
    // with the new one.
    emit Clicked();
    SetDay(caption.toInt());
}

void TZMonthCalendar2::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int w = viewport()->width() / 7;
    const int h = viewport()->height() / 7;
    for (int i = 0; i < 7; ++i) {
        setColumnWidth(i, w);
        setRowHeight(i, h);
    }
}
