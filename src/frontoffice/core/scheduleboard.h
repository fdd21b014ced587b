#pragma once
// The rules of the workshop planning board that need no widget: the scheduler options
// of a brand with their defaults, the state and colour of an entry, the customer-flow
// filters sent with the reads, the week the board shows and the workstation's calendar
// settings. Colours are platform colour values (0x00BBGGRR; 0xFF0000xx a system colour).

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace qiro::frontoffice {

// The system colour of a window's background.
constexpr quint32 kClWindow = 0xFF000005;

// One brand's row of scheduler options; a missing, empty or zero value is the default.
struct TScheduleBrandOptions
{
    QString brand;
    double startTime = 0.33333333; // day fraction
    double endTime = 0.70834;
    bool endTimeDefault = true; // the default end is used as it is, a stored one less 0.00001
    int timeScale = 15;
    int refreshTime = 60; // seconds
    quint32 workTimeColor = kClWindow;
    quint32 workTimeAllColor = 0xD2E1E6;
    quint32 workWebColor = 0xB0FFFF;
    quint32 advancedColor = 0xFF3CFF;
    quint32 wkfOrderedColor = 0x40FF00;
    quint32 wkfInWorkColor = 0x40FF00;
    quint32 wkfClosedColor = 0x9B37FF;
    quint32 wkfInvoicedColor = 0x8000FF;
    quint32 pickedColor = 0xFFFF00;
    quint32 workStartedColor = 0xFF4F4F;
    quint32 workSuspensedColor = 0xFF0000;
    quint32 workDeletedColor = 0xC0C0C0;
    quint32 taskPlanColor = 0x40FF00;
    quint32 taskFactColor = 0x9B37FF;
    quint32 taskDeletedColor = 0xC0C0C0;
};

// The options of a row (field names in any letter case; an empty row gives the defaults).
TScheduleBrandOptions ReadScheduleBrandOptions(const QVariantMap &row);
// A time of day stored as "hh:mm" (or "hh:mm:ss") or as a day fraction; 0 when none.
double DayFractionOf(const QVariant &value);
// "hh:mm" of a day fraction.
QString DayFractionText(double fraction);

// The state bar of an entry: 1 the user may change it, 2 read-only, 3 an absence.
enum TScheduleEntryState { kEntryEditable = 1, kEntryReadOnly = 2, kEntryAbsence = 3 };

// An entry row of the board's reads (lower-case field names).
int ScheduleEntryState(const QVariantMap &row, int userId, bool mayEditAll);
quint32 ScheduleEntryColor(const QVariantMap &row, const TScheduleBrandOptions &options, const QDateTime &now);

// The customer-flow filters of the worker and the absence reads; empty without types.
QString ZcfmWorkerFilter(const QList<int> &serviceTypes);
QString ZcfmAbsenceFilter(const QList<int> &serviceTypes);

// A request document of named values, as the area's server calls take one.
QVariant ScheduleDocument(const QVariantMap &values);
// A date-time of a reply (a date-time value, or its text with a blank or a T).
QDateTime ScheduleTimeOf(const QVariant &value);
// Whether a queue row's first call time says somebody called the ticket: an empty value, a
// zero or the zero day of the date-times (1899-12-30) means nobody has; a value that is not
// read as a date-time counts as a call, so that a ticket is never called twice by mistake.
bool QueueTicketCalled(const QVariant &sessionStart);
// A date-time as the board's reads send it ("yyyy.MM.dd HH:mm:ss").
QString ScheduleTimeText(const QDateTime &at);
// The end of a period whose last day is given: the day plus 0.99999 day.
QDateTime SchedulePeriodEnd(const QDate &lastDay);
// Monday to Saturday of the week of the Sunday on or before date.
QList<QDate> ScheduleWeekDays(const QDate &date);

// The first day of the week of the workstation's setting: 1 Monday .. 7 Sunday, 0 the
// system's; nothing for any other value (the grid keeps its own).
std::optional<Qt::DayOfWeek> CalendarFirstDay(int setting, Qt::DayOfWeek systemDay);
// Whether the weekday (1 Monday .. 7 Sunday) is a work day of a seven-letter text ("N"
// marks a day off).
bool CalendarWorkDay(const QString &weekends, int dayOfWeek);
// The time of day of a day fraction less the given days (its fraction part only).
QTime DayFractionTime(double fraction, double less = 0);

} // namespace qiro::frontoffice
