/*
 * Adds a run of days to a calendar widget that itself selects a single day. The event filter notes
 * the Shift state of a key or mouse press before the inner view handles it; selectionMoved then
 * uses it to keep or move the anchor, and paintCell tints the run between the two ends.
 */
#include "controls/zmultidatecalendar.h"

#include "base/formatsettings.h"

#include <QAbstractItemView>
#include <QInputEvent>
#include <QPainter>

TZMultiDateCalendar::TZMultiDateCalendar(QWidget *parent) : QCalendarWidget(parent)
{
    setObjectName(QStringLiteral("MultiDateCalendar"));
    setLocale(TFormatSettings::Current().NamesLocale());
    m_anchor = m_end = selectedDate();
    // The day cells live in an inner view: the Shift state is read from its input.
    if (auto *view = findChild<QAbstractItemView *>())
        view->installEventFilter(this);
    connect(this, &QCalendarWidget::selectionChanged, this, &TZMultiDateCalendar::selectionMoved);
}

void TZMultiDateCalendar::SetRange(const QDate &first, const QDate &last)
{
    m_stretching = false;
    // Must precede the two assignments: it can run selectionMoved, which sets the anchor to the
    // last day.
    setSelectedDate(last);
    m_anchor = first;
    m_end = last;
    updateCells();
}

bool TZMultiDateCalendar::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        m_stretching = static_cast<QInputEvent *>(event)->modifiers().testFlag(Qt::ShiftModifier);
        break;
    default:
        break;
    }
    return QCalendarWidget::eventFilter(watched, event);
}

void TZMultiDateCalendar::selectionMoved()
{
    m_end = selectedDate();
    // Picking the 5th, then the 9th and the 3rd with Shift, gives 5 to 9, then 5 to 3.
    if (!m_stretching || !m_anchor.isValid())
        m_anchor = m_end;
    updateCells();
}

void TZMultiDateCalendar::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    const QDate first = qMin(m_anchor, m_end);
    const QDate last = qMax(m_anchor, m_end);
    // The selected day is left to the base class, which draws its own highlight.
    if (date != selectedDate() && date >= first && date <= last) {
        painter->fillRect(rect, palette().color(QPalette::Highlight).lighter(160));
        painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
        return;
    }
    QCalendarWidget::paintCell(painter, rect, date);
}
