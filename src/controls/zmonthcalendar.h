#pragma once
// A month calendar grid: a header row of weekday names and the days of one month in
// six rows below. A click on a day (or moving the current cell with the keyboard)
// makes it the shown date; empty cells cannot be chosen.

#include <QDate>
#include <QTableWidget>

class TZMonthCalendar2 : public QTableWidget
{
    Q_OBJECT
public:
    explicit TZMonthCalendar2(QWidget *parent = nullptr);

    QDate SelectedDate() const { return m_date; }
    // Stores the date, rebuilds the month and reports the change.
    void SetSelectedDate(const QDate &date);
    int Year() const { return m_date.year(); }
    int Month() const { return m_date.month(); }
    int Day() const { return m_date.day(); }
    // A value below 1, a month above 12 or a day beyond the month changes nothing; a
    // day the new month lacks becomes its last day.
    void SetYear(int value) { SetDatePart(1, value); }
    void SetMonth(int value) { SetDatePart(2, value); }
    void SetDay(int value) { SetDatePart(3, value); }
    void SetDatePart(int part, int value);

    int FirstCellDay() const { return m_firstCellDay; }
    QString CellCaption(int column, int row) const;
    void StepMonthBack();
    void StepMonthForward();

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    int StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(int value);
    bool UseCurrentDate() const { return m_useCurrentDate; }
    void SetUseCurrentDate(bool value);

signals:
    void Clicked();
    void Changed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void RebuildMonth();
    void CellChosen(int row, int column, int previousRow, int previousColumn);

    QDate m_date;
    int m_firstCellDay = 1;
    int m_startOfWeek = 0;
    bool m_readOnly = false;
    bool m_updating = false;
    bool m_useCurrentDate = true;
};
