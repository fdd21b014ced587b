#include "frontoffice/scheduling/terminalcalendar.h"

#include "controls/requiredfield.h"
#include "controls/zcxscheduler.h"
#include "frontoffice/core/scheduleboard.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>

using namespace qiro::frontoffice;

TTerminalCalendar ApplyTerminalCalendar(TZcxScheduler *cal, TZcxDateNavigator *navigator)
{
    const TTerminalData terminal =
        Tdata_mod::Instance() ? Tdata_mod::Instance()->TerminalRecord() : TTerminalData();
    TTerminalCalendar out;
    if (!terminal.calendar_weekends.isEmpty())
        out.weekends = terminal.calendar_weekends;
    if (const auto first =
            CalendarFirstDay(terminal.calendar_first_day_of_week, QLocale().firstDayOfWeek())) {
        cal->SetFirstDayOfWeek(*first);
        if (navigator)
            navigator->FirstDayOfWeek = *first;
    }
    cal->SetTimeScale(terminal.calendar_time_scale > 0 ? terminal.calendar_time_scale : 15);
    cal->SetWorkTime(DayFractionTime(terminal.calendar_work_time_begin),
                     DayFractionTime(terminal.calendar_work_time_end, 0.00001));
    out.workTimeColor = quint32(terminal.calendar_work_time_color);
    out.workTimeAllColor = quint32(terminal.calendar_work_time_all_color);
    out.itemColor = quint32(terminal.calendar_item_color);
    out.wkfColor = quint32(terminal.calendar_wkf_color);
    return out;
}

QColor CalendarColor(quint32 value)
{
    if (value & 0xFF000000u)
        return QApplication::palette().color(QPalette::Base);
    return qiro::ColorFromBGR(value);
}
