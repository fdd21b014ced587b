/*
 * Keeps one replaceable clock behind a mutex and falls back to the system or test time when none
 * is installed.
 */
#include "base/clock.h"
#include "base/serviceslots.h"

#include "base/testclock.h"

#include <QMutex>

namespace {

QMutex &clockMutex()
{
    static QMutex mutex;
    return mutex;
}

qiro::DateClock &installedClock()
{
    static qiro::DateClock clock;
    QIRO_NOTE_SLOT_OR(clock, "the system clock (the test clock where one is set) tells the time");
    return clock;
}

} // namespace

namespace qiro {

DateClock SetDateClock(DateClock clock)
{
    QMutexLocker lock(&clockMutex());
    DateClock previous = std::move(installedClock());
    installedClock() = std::move(clock);
    return previous;
}

QDateTime ClockNow()
{
    // Copied under the lock but called outside it, so a clock that itself calls these functions
    // cannot deadlock.
    DateClock clock;
    {
        QMutexLocker lock(&clockMutex());
        clock = installedClock();
    }
    return clock ? clock() : SystemOrTestNow();
}

QDate ClockToday()
{
    return ClockNow().date();
}

} // namespace qiro
