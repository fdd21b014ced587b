#pragma once
// The date field of every window: a masked edit built from the short date format
// ("____.__.__." for "yyyy.mm.dd.") with a button that drops down the month calendar.
// Date reads the typed parts (parts the format does not show come from the last date
// set); an impossible date ("2024.02.30.") shows "'%s' is not a valid date" and reads
// as NoDate, never as some other day. DatePart keeps only a year, a year and month, or
// a month and day. Leaving a partly filled or impossible date keeps the focus in the
// field (CheckOnExit).
//
// TZDateTimeEdit is the same field with the time of day after the date ("yyyy.mm.dd.
// hh:nn", or to the second): typed, picked in the calendar (which keeps the time) or
// left empty. A moment that cannot be ("2027.02.30. 25:61") is told once in one message
// that names every part that cannot be, keeps its text as typed and reads as no moment;
// no part is turned into another.

#include <QStringList>
#include <functional>

#include "controls/zcomboedit.h"
#include "controls/zdateutils.h"
#include "controls/zpickdate.h"

enum TDatePartKind
{
    dpYear = 1,
    dpMonth = 2,
    dpDay = 4
};
using TDateParts = int;
inline constexpr TDateParts dpAllParts = dpYear | dpMonth | dpDay;

// The time of day a date field holds after its date: none, hours and minutes, or seconds too.
enum TTimePartKind
{
    tpNoTime,
    tpMinutes,
    tpSeconds
};

class TZCustomDateEdit : public TZCustomComboEdit
{
    Q_OBJECT
public:
    // May change the date picked in the calendar or refuse it (action false).
    using TExecDateDialog = std::function<void(QObject *sender, TDateTime &date, bool &action)>;

    explicit TZCustomDateEdit(QWidget *parent = nullptr);
    ~TZCustomDateEdit() override;

    // The typed date; NoDate (or today with DefaultToday) when empty or partly empty;
    // NoDate after the invalid-date message for an impossible one.
    TDateTime Date();
    void SetDate(TDateTime value);
    int Day();
    int Month();
    int Year();

    TDateParts DatePart() const { return m_datePart; }
    void SetDatePart(TDateParts value);
    TTimePartKind TimePart() const { return m_timePart; }
    void SetTimePart(TTimePartKind value);
    QChar BlanksChar() const { return m_blanksChar; }
    void SetBlanksChar(QChar value);
    bool DefaultToday() const { return m_defaultToday; }
    // Also sets today as the date of an empty field.
    void SetDefaultToday(bool value);
    bool CheckOnExit() const { return m_checkOnExit; }
    void SetCheckOnExit(bool value) { m_checkOnExit = value; }
    QColor PopupColor() const { return m_popupColor; }
    void SetPopupColor(const QColor &value);
    TDayOfWeekName StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(TDayOfWeekName value);
    TDaysOfWeek Weekends() const { return m_weekends; }
    void SetWeekends(const TDaysOfWeek &value);
    QColor WeekendColor() const { return m_weekendColor; }
    void SetWeekendColor(const QColor &value);
    // The calendar's "Törlés" and "Most" buttons and its week numbers (all off by default).
    void SetDateButtons(bool clear, bool now);
    bool WeekNumbers() const { return m_weekNumbers; }
    void SetWeekNumbers(bool on);
    QStringList CalendarHints() const { return m_calendarHints; }
    // At most four lines are kept.
    void SetCalendarHints(const QStringList &value);
    TExecDateDialog OnAcceptDate;

    // The edit's date format, built from the short date format and DatePart.
    QString DateFormat() const { return m_dateFormat; }
    // The masked text with unfilled positions as blanks.
    QString MaskedText() const;
    // Whether the text holds anything but blanks and date separators.
    bool HasDateText() const;
    // Why the text names no date (or moment): the message leaving the field tells; empty
    // when it names one or is empty.
    QString TextFault() const;
    TPopupCalendar *PopupCalendar() const;
    void UpdatePopupCalendar();
    virtual void RebuildEditMask();

    // The edit format for DatePart out of a short date format.
    static QString DateFormatFor(const QString &shortDateFormat, QChar dateSeparator, TDateParts parts);

    // Room for a whole date beside the button: a layout never squeezes the field below it.
    QSize minimumSizeHint() const override;

signals:
    void OnExit();

protected:
    void UpdateFormat();
    bool AcceptPopup(const QVariant &value) override;
    void AcceptValue(const QVariant &value) override;
    void SetPopupValue(const QVariant &value) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The date of the text; message shown unless silent.
    TDateTime readDate(bool showMessage);
    TDateTime defaultDate() const;
    bool checkDateOnExit();
    // Whether the text names a day, without telling anything.
    bool TryDateFromTextOnly() const;
    // Tells once that the text is no date, naming the field by its label; the same
    // text is not reported again (leaving the field, reading the value).
    void reportInvalidDate(const QString &text);
    // With a time part: the moment of the text, and the parts that cannot be (each named
    // with the figures typed for it), the empty ones too when `emptyToo`.
    TDateTime readMoment(const QString &text, bool emptyToo, QStringList &wrong) const;

    TDateTime m_stored;
    QString m_reportedText;
    QString m_dateFormat;
    TDateParts m_datePart = dpAllParts;
    TTimePartKind m_timePart = tpNoTime;
    QChar m_blanksChar = QLatin1Char(' ');
    bool m_defaultToday = false;
    bool m_checkOnExit = true;
    QColor m_popupColor;
    bool m_popupColorSet = false;
    TDayOfWeekName m_startOfWeek = dowMonday;
    bool m_weekNumbers = false, m_clearButton = false, m_nowButton = false;
    TDaysOfWeek m_weekends = {dowSunday};
    QColor m_weekendColor = Qt::red;
    QStringList m_calendarHints;
    bool m_checkingExit = false;
    // The date an OnAcceptDate handler gave for the date picked.
    TDateTime m_acceptedDate = NoDate;
    bool m_hasAcceptedDate = false;
};

// "<label>: "<text>" nem érvényes dátum!" for a date field, named by the label a user reads
// beside it (a buddy label, its form row's label or the label left of it in a grid).
QString InvalidDateFieldMessage(const QWidget *field, const QString &text);
// The same for a date and time field, naming the parts that cannot be ("nap: 30, óra: 25").
QString InvalidMomentFieldMessage(const QWidget *field, const QString &text, const QStringList &wrongParts);
// Tells the user a typed date was not taken. It is a warning about what was typed, as a
// number field's refusal is, not an error of the program.
void RefuseTypedDate(const QString &message);

class TZDateEdit : public TZCustomDateEdit
{
    Q_OBJECT
public:
    explicit TZDateEdit(QWidget *parent = nullptr);
};

// A date field with the time of day (to the minute unless SetTimePart asks for seconds).
class TZDateTimeEdit : public TZCustomDateEdit
{
    Q_OBJECT
public:
    explicit TZDateTimeEdit(QWidget *parent = nullptr);
    // The typed moment; invalid when the field is empty, partly filled or holds a moment
    // that cannot be (told once then).
    QDateTime DateTime();
    // An invalid value empties the field.
    void SetDateTime(const QDateTime &value);
};
