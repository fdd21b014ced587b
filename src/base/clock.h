#pragma once
// "Now" for the whole program: one process-wide clock. It is the system clock, moved by
// the test clock of a test run (base/testclock.h); a test may install a clock of its
// own (SetDateClock) to see a chosen day. Durations and timeouts keep to the system's
// monotonic and real-time clocks: only dates that a user or a record sees come from here.

#include <QDateTime>
#include <functional>

namespace qiro {
using DateClock = std::function<QDateTime()>;
// Installs the clock (an empty one restores the default); returns the previous.
DateClock SetDateClock(DateClock clock);
// The current date and time, by the clock.
QDateTime ClockNow();
// The current date, by the clock.
QDate ClockToday();
} // namespace qiro
