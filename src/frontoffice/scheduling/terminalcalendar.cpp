/*
 * Turns the terminal record's calendar settings into scheduler settings, and entry rows into
 * scheduler events. Some settings go straight to the controls; the work days and colours are
 * returned for the window to keep, with CalendarColor to translate the colours.
 */
#include "frontoffice/scheduling/terminalcalendar.h"
#include "base/sessionlocale.h"

#include "controls/requiredfield.h"
#include "controls/zcxscheduler.h"
#include "frontoffice/core/scheduleboard.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>

using namespace qiro::frontoffice;

// Without a data module a default record is used. An empty weekend text leaves the default of
// TTerminalCalendar standing, and the navigator may be null.
TTerminalCalendar ApplyTerminalCalendar(TZcxScheduler *cal, TZcxDateNavigator *navigator)
{
    const TTerminalData terminal =
        Tdata_mod::Instance() ? Tdata_mod::Instance()->TerminalRecord() : TTerminalData();
    TTerminalCalendar out;
    if (!terminal.calendar_weekends.isEmpty())
        out.weekends = terminal.calendar_weekends;
    // When no first day comes back, both controls keep the one they have.
    if (const auto first =
            CalendarFirstDay(terminal.calendar_first_day_of_week, qiro::SessionLocale().firstDayOfWeek())) {
        cal->SetFirstDayOfWeek(*first);
        if (navigator)
            navigator->FirstDayOfWeek = *first;
    }
    // A scale of 0 or less counts as not set and becomes 15.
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
    // Any bit in the top byte selects the base colour, not just 0xFF; 0x000000FF passes through
    // and gives red.
    if (value & 0xFF000000u)
        return QApplication::palette().color(QPalette::Base);
    return qiro::ColorFromBGR(value);
}

namespace {

// Goes through double so that a text like "12.0" still gives 12; a null gives 0.
int tcInt(const QVariantMap &row, const char *name)
{
    const QVariant v = row.value(QString::fromLatin1(name));
    return v.isNull() ? 0 : int(v.toDouble());
}

} // namespace

QString ScheduleKeyText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    bool ok = false;
    const double d = value.toDouble(&ok);
    // 12.0 gives "12", while 12.5 and texts that are no number keep their own form.
    return ok && d == double(qint64(d)) ? QString::number(qint64(d)) : value.toString();
}

// An absence gets 0 or an empty text for every link, so its event cannot point at a booking or
// job; only its wschd_id and type_id are filled.
TZcxSchedulerEvent ScheduleEntryEvent(const QVariantMap &row, bool absence)
{
    TZcxSchedulerEvent e;
    e.Start = ScheduleTimeOf(row.value(QStringLiteral("w_start")));
    e.Finish = ScheduleTimeOf(row.value(QStringLiteral("w_end")));
    e.ResourceID = tcInt(row, "cus_link_id");
    e.Caption = row.value(QStringLiteral("description")).toString();
    e.Message = row.value(QStringLiteral("memo")).toString();
    e.Custom.insert(QStringLiteral("adv_book_id"), absence ? 0 : tcInt(row, "adv_book_id"));
    e.Custom.insert(QStringLiteral("wkf_id"), absence ? 0 : tcInt(row, "wkf_id"));
    e.Custom.insert(QStringLiteral("wschd_id"), ScheduleKeyText(row.value(QStringLiteral("wschd_id"))));
    e.Custom.insert(QStringLiteral("pt_id"), absence ? QString() : ScheduleKeyText(row.value(QStringLiteral("pt_id"))));
    e.Custom.insert(QStringLiteral("job_id"), absence ? 0 : tcInt(row, "job_id"));
    e.Custom.insert(QStringLiteral("type_id"), absence ? tcInt(row, "type_id") : 0);
    e.Custom.insert(QStringLiteral("advisor"), absence ? 0 : tcInt(row, "advisor"));
    return e;
}
