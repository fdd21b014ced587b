#pragma once
// The progress tasks a test's windows start, by their captions as they begin.

#include "base/progress.h"

#include <QStringList>

#include <mutex>

namespace qiro::test {

class TaskCaptions : public TZAdvCustomProgressReceiver
{
public:
    QStringList Captions()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_captions;
    }
    // The step texts shown under them.
    QStringList Steps()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_steps;
    }

protected:
    void StatusQueued(const TAdvProgressStatus &status) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (status.state == TAdvProgressStatus::Running && !m_captions.contains(status.captionPath))
            m_captions << status.captionPath;
        if (!status.detail.isEmpty() && !m_steps.contains(status.detail))
            m_steps << status.detail;
    }

private:
    std::mutex m_lock;
    QStringList m_captions, m_steps;
};

// The program's progress manager, made once for the test process.
inline void EnsureProgressManager()
{
    if (!TAdvProgressManager::Instance())
        InitProgressManager();
}

} // namespace qiro::test
