#include "casewatchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <unistd.h>

namespace qiro::test {

namespace {

// The running case's name for a crash report: written before the case starts, read only
// by the signal handler (which may do no more than write it out).
char g_crashLine[512] = "\n*** The process crashed outside a test case.\n";
std::atomic<std::size_t> g_crashLineLength{std::strlen(g_crashLine)};

void reportCrash(int signal)
{
    const ssize_t written = ::write(STDERR_FILENO, g_crashLine, g_crashLineLength.load());
    (void)written;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}


void noteRunningCase(const std::string &name)
{
    const int length = std::snprintf(g_crashLine, sizeof g_crashLine,
                                     "\n*** Test case %s crashed (the process aborted).\n", name.c_str());
    g_crashLineLength = length > 0 ? std::min<std::size_t>(std::size_t(length), sizeof g_crashLine - 1) : 0;
}

// What the watching thread reads. It is made once and never freed: the listener that
// feeds it belongs to the test framework, which deletes it among the static destructors at
// exit, while the detached thread goes on looking until the process is gone.
struct WatchState
{
    explicit WatchState(int limitSeconds) : limit(limitSeconds) {}

    const int limit;
    std::mutex mutex;
    std::string phase;
    std::chrono::steady_clock::time_point started;
};

WatchState *g_watch = nullptr;

void watchPhase(std::string what)
{
    const std::lock_guard<std::mutex> lock(g_watch->mutex);
    g_watch->phase = std::move(what);
    g_watch->started = std::chrono::steady_clock::now();
}

[[noreturn]] void watch(WatchState *state)
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::lock_guard<std::mutex> lock(state->mutex);
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - state->started).count();
        if (seconds < state->limit)
            continue;
        std::fprintf(stderr, "\n*** %s has run for %lld s (limit %d s): stopping the process.\n",
                     state->phase.c_str(), static_cast<long long>(seconds), state->limit);
        std::fflush(stderr);
        std::fflush(stdout);
        std::_Exit(124);
    }
}

class CaseWatchdog : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &info) override
    {
        const std::string name = std::string(info.test_suite_name()) + '.' + info.name();
        noteRunningCase(name);
        watchPhase("Test case " + name);
    }

    // Between two cases (a suite's own set-up and tear-down) and after the last one (the
    // program's tear-down and the sanitizers' leak check at exit) the clock runs on too: a
    // process that hangs there names the case it came after.
    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        watchPhase(std::string("The process, after test case ") + info.test_suite_name() + '.' + info.name() + ',');
    }

    void OnTestProgramEnd(const ::testing::UnitTest &) override
    {
        watchPhase("The process, at its end after the last test case,");
    }
};

} // namespace

void InstallCaseWatchdog()
{
    // A crashed case names itself, and the results printed before it stay: a pipe would
    // otherwise hold them in the buffer the crash throws away.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // An abort (a failed assert, an exception nobody caught, the C library's own checks)
    // leaves nothing else behind; the other fatal signals are the sanitizers' to report.
    std::signal(SIGABRT, &reportCrash);
    int limit = 300;
    if (const char *value = std::getenv("QIRO_TEST_CASE_TIMEOUT"))
        limit = std::atoi(value);
    if (limit <= 0)
        return;
    if (g_watch)
        return;
    g_watch = new WatchState(limit);
    watchPhase("The process, before its first test case,");
    std::thread(&watch, g_watch).detach();
    // The listener list owns the listener.
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseWatchdog);
}

} // namespace qiro::test
