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

class CaseWatchdog : public ::testing::EmptyTestEventListener
{
public:
    explicit CaseWatchdog(int limitSeconds) : m_limit(limitSeconds)
    {
        std::thread([this] { watch(); }).detach();
    }

    void OnTestStart(const ::testing::TestInfo &info) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_name = std::string(info.test_suite_name()) + '.' + info.name();
        noteRunningCase(m_name);
        m_started = std::chrono::steady_clock::now();
        m_running = true;
    }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
    }

private:
    void watch()
    {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_running)
                continue;
            const auto seconds =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_started).count();
            if (seconds < m_limit)
                continue;
            std::fprintf(stderr, "\n*** Test case %s has run for %lld s (limit %d s): stopping the process.\n",
                         m_name.c_str(), static_cast<long long>(seconds), m_limit);
            std::fflush(stderr);
            std::fflush(stdout);
            std::_Exit(124);
        }
    }

    const int m_limit;
    std::mutex m_mutex;
    std::string m_name;
    std::chrono::steady_clock::time_point m_started;
    bool m_running = false;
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
    // The listener list owns the listener; it lives as long as the process.
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseWatchdog(limit));
}

} // namespace qiro::test
