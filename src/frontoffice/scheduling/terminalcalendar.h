#pragma once
// The workstation's calendar settings as the planning calendars apply them: work days,
// first day of the week, time scale, working hours and the colours of the columns.

#include <QColor>
#include <QString>
#include <QVariantMap>

class TZcxDateNavigator;
class TZcxScheduler;
class TZcxSchedulerEvent;

struct TTerminalCalendar
{
    QString weekends = QStringLiteral("YYYYYNN");
    quint32 workTimeColor = 0, workTimeAllColor = 0, itemColor = 0, wkfColor = 0;
};

// Applies this computer's calendar settings to the scheduler and its date navigator and
// gives back what the window keeps of them.
TTerminalCalendar ApplyTerminalCalendar(TZcxScheduler *cal, TZcxDateNavigator *navigator);

// A stored colour (0x00BBGGRR); a system colour (0xFF0000xx) is the window's base colour.
QColor CalendarColor(quint32 value);

// An entry's key as text: a whole number without its decimals; empty for a null.
QString ScheduleKeyText(const QVariant &value);

// The event of a planning calendar's entry row (lower-case field names): a booking's or a
// job's with its links, or an absence's with its type and no links. Its state and colour
// are the caller's.
TZcxSchedulerEvent ScheduleEntryEvent(const QVariantMap &row, bool absence);
