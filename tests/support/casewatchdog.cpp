#include "casewatchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace qiro::test {

namespace {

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
    int limit = 300;
    if (const char *value = std::getenv("QIRO_TEST_CASE_TIMEOUT"))
        limit = std::atoi(value);
    if (limit <= 0)
        return;
    // The listener list owns the listener; it lives as long as the process.
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseWatchdog(limit));
}

} // namespace qiro::test
