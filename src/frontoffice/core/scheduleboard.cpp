/*
 * Turns loosely typed database rows into the planning board's options, entry states, colours and
 * times, and builds the filters and request values for its reads. Row values pass through the sb
 * helpers, which ignore the letter case of field names and read a missing field as zero or unset.
 * Options start from their defaults and are overwritten only by usable values; the colour choice
 * then takes the finished options. Nothing is kept between calls, and the current time, user and
 * system weekday come in as arguments.
 */
#include "frontoffice/core/scheduleboard.h"

#include "base/jsondoc.h"

#include <QStringList>
#include <QTime>

#include <cmath>

namespace qiro::frontoffice {

namespace {

// A plain map lookup would be case-sensitive, so the keys are scanned. Should two differ only in
// case, the first in map order wins; without a match the result is an invalid value, which the
// callers read as 0 or not set.
QVariant sbField(const QVariantMap &row, const char *name)
{
    const QString key = QString::fromLatin1(name);
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

int sbInt(const QVariantMap &row, const char *name)
{
    const QVariant v = sbField(row, name);
    // Going through double accepts decimals and cuts them off: 3.7 gives 3. Text that is no number
    // gives 0.
    return v.isNull() ? 0 : int(v.toDouble());
}

bool sbSet(const QVariantMap &row, const char *name)
{
    const QVariant v = sbField(row, name);
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

void sbColor(const QVariantMap &row, const char *name, quint32 &target)
{
    // The wide signed step lets a colour stored as a negative 32-bit number keep its bits:
    // -16777211 becomes 0xFF000005. A zero leaves the default in target, so black cannot be
    // chosen.
    const qint64 v = qint64(sbField(row, name).toDouble());
    if (v != 0)
        target = quint32(v);
}

QString sbFilter(const QList<int> &types, const char *alias)
{
    QStringList terms;
    // Each term ends in a blank because the joiner starts with "or": types 1 and 2 with alias t
    // give "t.service_type_id = 1 or t.service_type_id = 2 ".
    for (int t : types)
        terms << QStringLiteral("%1.service_type_id = %2 ").arg(QLatin1String(alias)).arg(t);
    return terms.join(QStringLiteral("or "));
}

} // namespace

double DayFractionOf(const QVariant &value)
{
    if (value.isNull())
        return 0;
    const QString t = value.toString().trimmed();
    if (t.contains(u':')) {
        // The longer form is tried first; "08:30" fails it and is read by the second, giving
        // 0.354166. A text that starts with a date matches neither and gives 0.
        QTime at = QTime::fromString(t.left(8), QStringLiteral("HH:mm:ss"));
        if (!at.isValid())
            at = QTime::fromString(t.left(5), QStringLiteral("HH:mm"));
        return at.isValid() ? at.msecsSinceStartOfDay() / 86400000.0 : 0;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Whole days are dropped, so 45000.25 gives 0.25, which is 06:00.
    return ok ? d - std::floor(d) : 0;
}

QString DayFractionText(double fraction)
{
    return DayFractionTime(fraction).toString(QStringLiteral("HH:mm"));
}

QTime DayFractionTime(double fraction, double less)
{
    const double part = fraction - std::floor(fraction) - less;
    // To the minute, as the grid steps: 0.70834 is 17:00, 0.70833 less 0.00001 too.
    const int minutes = int(std::lround(std::max(0.0, part) * 1440));
    // Capped at 23:59, because a fraction such as 0.9999 rounds to 1440 minutes and would wrap
    // round to 00:00.
    return QTime(0, 0).addSecs(std::min(minutes, 1439) * 60);
}

TScheduleBrandOptions ReadScheduleBrandOptions(const QVariantMap &row)
{
    TScheduleBrandOptions o;
    o.brand = sbField(row, "brand").toString();
    // Zero stands for both midnight and no value, so a stored start of 00:00 leaves the default in
    // place.
    if (const double start = DayFractionOf(sbField(row, "starttime")); start > 0)
        o.startTime = start;
    if (const double end = DayFractionOf(sbField(row, "endtime")); end > 0) {
        o.endTime = end;
        // Cleared only together with a stored end, since the flag tells whether the 0.00001 is
        // still to be taken off.
        o.endTimeDefault = false;
    }
    if (const int scale = sbInt(row, "timescale"); scale > 0)
        o.timeScale = scale;
    if (const int refresh = sbInt(row, "refresh_time"); refresh > 0)
        o.refreshTime = refresh;
    sbColor(row, "worktimecolor", o.workTimeColor);
    sbColor(row, "worktime_all_color", o.workTimeAllColor);
    sbColor(row, "work_web_color", o.workWebColor);
    sbColor(row, "advanced_color", o.advancedColor);
    sbColor(row, "wkf_ordered_color", o.wkfOrderedColor);
    sbColor(row, "wkf_in_work_color", o.wkfInWorkColor);
    sbColor(row, "wkf_closed_color", o.wkfClosedColor);
    sbColor(row, "wkf_invoiced_color", o.wkfInvoicedColor);
    sbColor(row, "picked_color", o.pickedColor);
    sbColor(row, "work_started_color", o.workStartedColor);
    sbColor(row, "work_suspensed_color", o.workSuspensedColor);
    sbColor(row, "work_deleted_color", o.workDeletedColor);
    sbColor(row, "task_plan_color", o.taskPlanColor);
    sbColor(row, "task_fact_color", o.taskFactColor);
    sbColor(row, "task_deleted_color", o.taskDeletedColor);
    return o;
}

int ScheduleEntryState(const QVariantMap &row, int userId, bool mayEditAll)
{
    // These locks come before the rights check, so even a user who may edit everything gets
    // read-only for a deleted entry, one with a pt_id, or a status from 9 up.
    if (sbSet(row, "deleted") || sbSet(row, "pt_id") || sbInt(row, "wkstat_id") >= 9)
        return kEntryReadOnly;
    // A missing advice_usr reads as 0, so without the test for user 0 an unknown user would own
    // every entry that names no adviser.
    if ((userId != 0 && sbInt(row, "advice_usr") == userId) || mayEditAll)
        return kEntryEditable;
    return kEntryReadOnly;
}

// The first matching rule decides, so the order is the priority: a negative cause beats deletion,
// deletion beats the status, and start time and the entry's own colour count only for a status of
// 1 or less.
quint32 ScheduleEntryColor(const QVariantMap &row, const TScheduleBrandOptions &o, const QDateTime &now)
{
    if (sbInt(row, "sch_mod_cause_id") < 0)
        return o.workWebColor;
    if (sbSet(row, "deleted"))
        return o.workDeletedColor;
    const int status = sbInt(row, "wkstat_id");
    // With a pt_id the status number no longer matters beyond being above 1; only a non-zero
    // pt_diff separates closed from started.
    if (status > 1 && sbSet(row, "pt_id"))
        return sbField(row, "pt_diff").toDouble() != 0 ? o.wkfClosedColor : o.workStartedColor;
    if (status > 1) {
        switch (status) {
        case 2:
        case 3:
            return o.wkfOrderedColor;
        case 9:
        case 11:
            return o.wkfClosedColor;
        case 10:
        case 12:
        case 13:
        case 14:
            return o.wkfInvoicedColor;
        default:
            return o.wkfInWorkColor;
        }
    }
    const QDateTime start = ScheduleTimeOf(sbField(row, "w_start"));
    // An entry without a readable start is not taken as past; it goes on to the advanced colours.
    if (start.isValid() && start < now)
        return o.pickedColor;
    if (const int own = sbInt(row, "advanced_color"); own > 0)
        return quint32(own);
    return o.advancedColor;
}

QString ZcfmWorkerFilter(const QList<int> &serviceTypes)
{
    if (serviceTypes.isEmpty())
        return QString();
    return QStringLiteral(" Where ") + sbFilter(serviceTypes, "t");
}

QString ZcfmAbsenceFilter(const QList<int> &serviceTypes)
{
    if (serviceTypes.isEmpty())
        return QString();
    // The brackets keep the "or" terms together when the text is combined with other conditions;
    // the worker filter brings its own "Where" instead.
    return QStringLiteral(" ( ") + sbFilter(serviceTypes, "r") + QStringLiteral(")");
}

QVariant ScheduleDocument(const QVariantMap &values)
{
    QVariant doc;
    JsonNewObject(doc);
    for (auto it = values.begin(); it != values.end(); ++it)
        JsonPut(doc, it.key(), it.value());
    return doc;
}

// Text is tried with dashes, then with dots as ScheduleTimeText writes it, then as a bare date at
// midnight. Fractions of a second fall outside the 19 characters read. The result is invalid when
// nothing fits, so callers have to test it.
QDateTime ScheduleTimeOf(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    QString t = value.toString().trimmed();
    t.replace(u'T', u' ');
    QDateTime at = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        at = QDateTime::fromString(t.left(19), QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    if (!at.isValid())
        at = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return at;
}

bool QueueTicketCalled(const QVariant &sessionStart)
{
    const QString text = sessionStart.toString().trimmed();
    if (text.isEmpty())
        return false;
    bool numeric = false;
    const double days = text.toDouble(&numeric);
    // Numbers are settled before any date parsing: 0 and negative values mean not called, 45000.4
    // means called.
    if (numeric)
        return days > 0;
    const QDateTime at = ScheduleTimeOf(sessionStart);
    return !at.isValid() || at.date() > QDate(1899, 12, 30);
}

QString ScheduleTimeText(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}

QDateTime SchedulePeriodEnd(const QDate &lastDay)
{
    // 0.99999 day is 86399.136 seconds: the last whole second of the day.
    return QDateTime(lastDay, QTime(23, 59, 59));
}

QList<QDate> ScheduleWeekDays(const QDate &date)
{
    // Qt numbers Sunday 7, and the remainder makes it 0, so a Sunday stays put and yields the six
    // days after it. A Wednesday goes back three days.
    const QDate sunday = date.addDays(-(date.dayOfWeek() % 7));
    QList<QDate> days;
    for (int i = 1; i <= 6; ++i)
        days << sunday.addDays(i);
    return days;
}

std::optional<Qt::DayOfWeek> CalendarFirstDay(int setting, Qt::DayOfWeek systemDay)
{
    if (setting == 0)
        return systemDay;
    if (setting >= 1 && setting <= 7)
        return Qt::DayOfWeek(setting);
    return std::nullopt;
}

bool CalendarWorkDay(const QString &weekends, int dayOfWeek)
{
    // A day outside the text counts as a work day, so an empty setting makes every day one. The
    // length test must come first to keep the index in range.
    return dayOfWeek < 1 || dayOfWeek > weekends.size() ||
           weekends.at(dayOfWeek - 1).toUpper() != QLatin1Char('N');
}

} // namespace qiro::frontoffice
