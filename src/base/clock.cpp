#include "base/clock.h"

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
