#pragma once
// The server jobs log at a test's pace. For a user it waits seconds before its first look
// at the job it follows and looks again every two seconds; a test's server runs its jobs
// at once, so while this object lives the log looks at once and follows the job every few
// milliseconds. A test that includes this links the exchange area.

#include "exchange/jobs/serverjobsview.h"

#include <functional>
#include <utility>

namespace qiro::test {

class QuickJobsLog
{
public:
    explicit QuickJobsLog(int refreshMs = 20)
        : m_wait(std::exchange(Tserver_jobs_view_frm::StartWait(), [](int) {})),
          m_refresh(std::exchange(Tserver_jobs_view_frm::RefreshIntervalMs(), refreshMs))
    {
    }
    ~QuickJobsLog()
    {
        Tserver_jobs_view_frm::StartWait() = m_wait;
        Tserver_jobs_view_frm::RefreshIntervalMs() = m_refresh;
    }
    QuickJobsLog(const QuickJobsLog &) = delete;
    QuickJobsLog &operator=(const QuickJobsLog &) = delete;

private:
    std::function<void(int)> m_wait;
    int m_refresh;
};

} // namespace qiro::test
