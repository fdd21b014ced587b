// Compiled into every test executable: one run by hand starts on the clock CTest gives its
// processes, so that what passes under CTest passes by hand on any day. A clock set in the
// environment (a test about a day of its own, or another start moment) is kept.
#include <cstdlib>

namespace {

// Before any static object of the executable can read the clock.
[[gnu::constructor(101)]] void startOnTheTestClock()
{
    setenv("QIRO_TEST_CLOCK", QIRO_DEFAULT_TEST_CLOCK, 0);
}

} // namespace
