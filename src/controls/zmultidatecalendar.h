#pragma once
// A month calendar on which a run of days is selected: a click or an arrow key picks
// one day; with Shift held, the run stretches from the first day picked to that day.

#include <QCalendarWidget>
#include <QDate>

class TZMultiDateCalendar : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit TZMultiDateCalendar(QWidget *parent = nullptr);

    // The day picked first and the day the run was stretched to (either may be the
    // earlier one); both the picked day while only one is selected.
    QDate Date() const { return m_anchor; }
    QDate EndDate() const { return m_end; }
    void SetRange(const QDate &first, const QDate &last);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;

private:
    void selectionMoved();

    QDate m_anchor;
    QDate m_end;
    bool m_stretching = false;
};
