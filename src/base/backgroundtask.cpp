/*
 * Runs a callable away from the main thread and hands its result or its exception back to the
 * caller. RunAndWait clears the shared state, starts a worker on the main thread's behalf, and
 * polls a flag guarded by m_lock while events are handled. The worker calls Execute and then
 * stores either the result or the exception, which raises the flag. Off the main thread the same
 * steps run inline, so both paths end in one place that rethrows or returns. The free functions at
 * the end wrap this for a task that lives on the stack.
 */
#include "base/backgroundtask.h"
#include "base/mainthread_p.h"

#include "base/progress.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>

// Carries one Execute call; it is a friend of the task so that it can reach the private setters.
class TBackgroundTaskThread : public QThread
{
public:
    explicit TBackgroundTaskThread(TAdvBaseBlockingBackgroundTask *task) : m_task(task) {}

protected:
    void run() override
    {
        // An exception that left run() would end the program, so whatever is thrown is caught here
        // and kept for the waiting thread.
        try {
            QVariant result;
            m_task->Execute(result);
            m_task->SetResult(result);
        } catch (...) {
            m_task->SetException(std::current_exception());
        }
    }

private:
    // Borrowed, not owned: the task has to outlive the thread, which ThreadGuard ensures by
    // waiting.
    TAdvBaseBlockingBackgroundTask *m_task;
};

namespace {

// While the progress window is still within its show delay the waiting thread
// sleeps instead of handling events: short tasks then show no window and
// re-enter no event handling at all.
bool withinProgressShowDelay()
{
    // Without a displayer there is no delay to respect, and the caller handles events instead.
    const TZAdvProgressDisplayer *displayer = TZAdvProgressDisplayer::Instance();
    return displayer && displayer->InShowDelay();
}

// The worker thread object goes in every case, and only after its thread ended.
struct ThreadGuard
{
    std::unique_ptr<TBackgroundTaskThread> thread;
    ~ThreadGuard()
    {
        // This body runs before the member is destroyed; destroying a QThread that is still
        // running is fatal.
        if (thread)
            thread->wait();
    }
};

} // namespace

TAdvBaseBlockingBackgroundTask::TAdvBaseBlockingBackgroundTask() = default;

TAdvBaseBlockingBackgroundTask::~TAdvBaseBlockingBackgroundTask() = default;

void TAdvBaseBlockingBackgroundTask::Reset()
{
    // Clearing the previous outcome lets the same task object be run again.
    std::lock_guard<std::mutex> guard(m_lock);
    m_signalled = false;
    m_exception = nullptr;
    m_result = QVariant();
}

void TAdvBaseBlockingBackgroundTask::SetResult(const QVariant &result)
{
    // Notified under the lock: once the waiter sees the flag it may free us.
    std::lock_guard<std::mutex> guard(m_lock);
    m_result = result;
    m_signalled = true;
    m_event.notify_all();
}

void TAdvBaseBlockingBackgroundTask::SetException(std::exception_ptr exception)
{
    // Notified under the lock: once the waiter sees the flag it may free us.
    std::lock_guard<std::mutex> guard(m_lock);
    m_exception = exception;
    m_signalled = true;
    m_event.notify_all();
}

bool TAdvBaseBlockingBackgroundTask::WaitSignalled(int milliseconds)
{
    std::unique_lock<std::mutex> guard(m_lock);
    // The predicate covers spurious wake-ups and a signal that came before the wait. With 0
    // milliseconds this only tests the flag.
    return m_event.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return m_signalled; });
}

QVariant TAdvBaseBlockingBackgroundTask::RunAndWait()
{
    Reset();
    if (qiro::detail::isMainThread()) {
        // Scoped to this block, so the worker has ended both after the break and when an exception
        // leaves the loop.
        ThreadGuard worker;
        worker.thread = std::make_unique<TBackgroundTaskThread>(this);
        worker.thread->start();
        for (;;) {
            // During the show delay one pass sleeps 11 x 10 = 110 ms before the flag is looked at.
            // The delay is asked about anew each round, so a pass can change over to events
            // midway. Handled events may run other program code inside this call.
            for (int i = 0; i < 11; ++i) {
                if (withinProgressShowDelay())
                    QThread::msleep(10);
                else
                    QCoreApplication::processEvents();
            }
            // The flag is tested again after isFinished below, because the worker may signal and
            // end just after this wait has timed out.
            if (WaitSignalled(1))
                break;
            // A worker that ended without handing over a result or an error
            // would leave us waiting for ever.
            if (worker.thread->isFinished() && !WaitSignalled(0))
                throw EAdvTaskError(QStringLiteral("Failed to wait for task to finish."));
        }
    } else {
        // Errors take the same detour through m_exception as in the worker, so the code below
        // serves both cases.
        try {
            QVariant result;
            Execute(result);
            SetResult(result);
        } catch (...) {
            SetException(std::current_exception());
        }
    }

    std::exception_ptr exception;
    QVariant result;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        exception = m_exception;
        result = m_result;
    }
    // Rethrowing the stored pointer keeps the exception's original class.
    if (exception)
        std::rethrow_exception(exception);
    return result;
}

// Fills only the callable that m_kind selects; the others stay empty and must not be called.
TAdvBlockingBackgroundTask::TAdvBlockingBackgroundTask(Procedure method)
    : m_kind(CallKind::Procedure), m_procedure(std::move(method))
{}

TAdvBlockingBackgroundTask::TAdvBlockingBackgroundTask(Function1 method, const QVariant &arg1)
    : m_kind(CallKind::Function1), m_function1(std::move(method)), m_arg1(arg1)
{}

TAdvBlockingBackgroundTask::TAdvBlockingBackgroundTask(Function2 method, const QVariant &arg1,
                                                       const QVariant &arg2)
    : m_kind(CallKind::Function2), m_function2(std::move(method)), m_arg1(arg1), m_arg2(arg2)
{}

TAdvBlockingBackgroundTask::TAdvBlockingBackgroundTask(Function3 method, const QVariant &arg1,
                                                       const QVariant &arg2, const QVariant &arg3)
    : m_kind(CallKind::Function3), m_function3(std::move(method)), m_arg1(arg1), m_arg2(arg2), m_arg3(arg3)
{}

void TAdvBlockingBackgroundTask::Execute(QVariant &result)
{
    switch (m_kind) {
    case CallKind::Procedure:
        // The result stays an invalid QVariant, as a procedure has none.
        m_procedure();
        break;
    case CallKind::Function1:
        result = m_function1(m_arg1);
        break;
    case CallKind::Function2:
        result = m_function2(m_arg1, m_arg2);
        break;
    case CallKind::Function3:
        result = m_function3(m_arg1, m_arg2, m_arg3);
        break;
    }
}

void RunBlockingBackgroundTask(const TAdvBlockingBackgroundTask::Procedure &method)
{
    TAdvBlockingBackgroundTask task(method);
    task.RunAndWait();
}

void RunBlockingBackgroundFunction(const QVariant &arg1, QVariant &result,
                                   const TAdvBlockingBackgroundTask::Function1 &method)
{
    TAdvBlockingBackgroundTask task(method, arg1);
    // Assigned only on success: when the task throws, the caller's result keeps its old value.
    result = task.RunAndWait();
}

void RunBlockingBackgroundFunction(const QVariant &arg1, const QVariant &arg2, QVariant &result,
                                   const TAdvBlockingBackgroundTask::Function2 &method)
{
    TAdvBlockingBackgroundTask task(method, arg1, arg2);
    result = task.RunAndWait();
}

void RunBlockingBackgroundFunction(const QVariant &arg1, const QVariant &arg2, const QVariant &arg3,
                                   QVariant &result, const TAdvBlockingBackgroundTask::Function3 &method)
{
    TAdvBlockingBackgroundTask task(method, arg1, arg2, arg3);
    result = task.RunAndWait();
}
