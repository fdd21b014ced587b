#pragma once
// The month calendar that the date edit drops down: TZPickDateCalendar (a month grid
// on QCalendarWidget with the week's first day, weekend columns and month and year
// steps that keep the day where the month allows), TLocCalendar (its variant inside
// the popup, which never takes the focus) and TPopupCalendar (the popup window with
// its title and four navigation buttons). One click on a day picks it and closes the
// popup.

#include <QCalendarWidget>
#include <QSet>
#include <QStringList>

#include "controls/zcomboedit.h"
#include "controls/zdateutils.h"

class QLabel;
class QPushButton;
class QToolButton;

// Sunday = 0 ... Saturday = 6.
enum TDayOfWeekName
{
    dowSunday,
    dowMonday,
    dowTuesday,
    dowWednesday,
    dowThursday,
    dowFriday,
    dowSaturday
};
using TDaysOfWeek = QSet<TDayOfWeekName>;

class TZPickDateCalendar : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit TZPickDateCalendar(QWidget *parent = nullptr);

    TDateTime CalendarDate() const { return m_date; }
    void SetCalendarDate(TDateTime value);
    int Day() const { return DayOfDate(m_date); }
    int Month() const { return MonthOfDate(m_date); }
    int Year() const { return YearOfDate(m_date); }
    void SetDay(int value) { SetDateElement(3, value); }
    void SetMonth(int value) { SetDateElement(2, value); }
    void SetYear(int value) { SetDateElement(1, value); }
    bool UseCurrentDate() const { return m_useCurrentDate; }
    void SetUseCurrentDate(bool value);
    TDayOfWeekName StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(TDayOfWeekName value);
    TDaysOfWeek Weekends() const { return m_weekends; }
    void SetWeekends(const TDaysOfWeek &value);
    QColor WeekendColor() const { return m_weekendColor; }
    void SetWeekendColor(const QColor &value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }

    void PrevMonth();
    void NextMonth();
    void PrevYear();
    void NextYear();
    // Day numbers in column 0 of the first week row (2 - a, or -5).
    int FirstCellDay() const;
    // The day shown in column c (0..6) of week row r (1..6), or 0 for an empty cell.
    int CellDay(int column, int row) const;
    virtual void UpdateCalendar();

signals:
    void OnChange();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;

private:
    void SetDateElement(int index, int value);
    void selectionMoved();
    void stepMonths(int delta);

    TDateTime m_date;
    bool m_useCurrentDate = true;
    TDayOfWeekName m_startOfWeek = dowMonday;
    TDaysOfWeek m_weekends = {dowSunday};
    QColor m_weekendColor = Qt::red;
    bool m_readOnly = false;
    bool m_updating = false;
};

class TLocCalendar : public TZPickDateCalendar
{
    Q_OBJECT
public:
    explicit TLocCalendar(QWidget *parent = nullptr);

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;
};

class TPopupCalendar : public TZPopupWindow
{
    Q_OBJECT
public:
    explicit TPopupCalendar(TZCustomComboEdit *editor);

    TLocCalendar *Calendar() const { return m_calendar; }
    QLabel *Title() const { return m_title; }
    // Previous year, previous month, next month, next year.
    QToolButton *NavigationButton(int index) const { return m_buttons[index]; }
    // "Törlés" empties the field, "Most" puts the current moment in it; both hidden
    // unless the field asks for them.
    QPushButton *ClearButton() const { return m_clear; }
    QPushButton *NowButton() const { return m_now; }
    void SetDateButtons(bool clear, bool now);
    // The ISO week numbers in front of the weeks.
    void SetWeekNumbers(bool on);
    // What closed the calendar with acceptance: a day, "Törlés" or "Most".
    enum TPick
    {
        pkDay,
        pkClear,
        pkNow
    };
    TPick Pick() const { return m_pick; }
    QVariant GetValue() override;
    void SetValue(const QVariant &value) override;
    // Page Up / Page Down step a month (with Ctrl a year); other keys go to the grid.
    void PopupKeyDown(QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A release the calendar left unhandled (an empty cell) picks nothing.
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateTitle();

    TLocCalendar *m_calendar;
    QLabel *m_title;
    QToolButton *m_buttons[4];
    QWidget *m_dateButtons = nullptr;
    QPushButton *m_clear = nullptr, *m_now = nullptr;
    TPick m_pick = pkDay;
};

TPopupCalendar *NewPopupCalendar(TZCustomComboEdit *editor);
void ConfigurePopupCalendar(TZPopupWindow *popup, TDayOfWeekName startOfWeek, const TDaysOfWeek &weekends,
                            const QColor &weekendColor, const QStringList &hints);
