#pragma once
// A test case that runs far longer than any case should (a modal window nobody answers,
// a wait that never ends) stops its process with the case's name on standard error,
// instead of holding a test process until the runner's timeout kills it silently.

namespace qiro::test {

// Call once after InitGoogleTest. The limit is QIRO_TEST_CASE_TIMEOUT seconds (300 by
// default; 0 switches the watchdog off, for a debugger).
void InstallCaseWatchdog();

} // namespace qiro::test
