#pragma once
// Blocking background tasks: a callable runs in a worker thread while the main
// thread waits for it and keeps processing events, so the progress window, its
// timers and its Cancel button stay alive. Called from any other thread the
// callable simply runs in that thread. Whatever the callable throws is raised
// again in the caller, with its own class.

#include "base/exception.h"

#include <QVariant>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

QIRO_DECLARE_EXCEPTION(EAdvTaskError, Exception)

class TAdvBaseBlockingBackgroundTask
{
public:
    TAdvBaseBlockingBackgroundTask();
    virtual ~TAdvBaseBlockingBackgroundTask();
    TAdvBaseBlockingBackgroundTask(const TAdvBaseBlockingBackgroundTask &) = delete;
    TAdvBaseBlockingBackgroundTask &operator=(const TAdvBaseBlockingBackgroundTask &) = delete;

    // Runs Execute (in a worker thread when called from the main thread) and
    // returns its result, or raises again what it raised.
    QVariant RunAndWait();

protected:
    // Runs in the worker thread (or inline); a function stores its result.
    virtual void Execute(QVariant &result) = 0;

private:
    friend class TBackgroundTaskThread;
    void SetResult(const QVariant &result);
    void SetException(std::exception_ptr exception);
    void Reset();
    bool WaitSignalled(int milliseconds);

    std::mutex m_lock;
    std::condition_variable m_event;
    bool m_signalled = false;
    QVariant m_result;
    std::exception_ptr m_exception;
};

class TAdvBlockingBackgroundTask : public TAdvBaseBlockingBackgroundTask
{
public:
    using Procedure = std::function<void()>;
    using Function1 = std::function<QVariant(const QVariant &)>;
    using Function2 = std::function<QVariant(const QVariant &, const QVariant &)>;
    using Function3 = std::function<QVariant(const QVariant &, const QVariant &, const QVariant &)>;

    enum class CallKind
    {
        Procedure,
        Function1,
        Function2,
        Function3
    };

    explicit TAdvBlockingBackgroundTask(Procedure method);
    TAdvBlockingBackgroundTask(Function1 method, const QVariant &arg1);
    TAdvBlockingBackgroundTask(Function2 method, const QVariant &arg1, const QVariant &arg2);
    TAdvBlockingBackgroundTask(Function3 method, const QVariant &arg1, const QVariant &arg2,
                               const QVariant &arg3);

protected:
    void Execute(QVariant &result) override;

private:
    CallKind m_kind;
    Procedure m_procedure;
    Function1 m_function1;
    Function2 m_function2;
    Function3 m_function3;
    QVariant m_arg1, m_arg2, m_arg3;
};

void RunBlockingBackgroundTask(const TAdvBlockingBackgroundTask::Procedure &method);
void RunBlockingBackgroundFunction(const QVariant &arg1, QVariant &result,
                                   const TAdvBlockingBackgroundTask::Function1 &method);
void RunBlockingBackgroundFunction(const QVariant &arg1, const QVariant &arg2, QVariant &result,
                                   const TAdvBlockingBackgroundTask::Function2 &method);
void RunBlockingBackgroundFunction(const QVariant &arg1, const QVariant &arg2, const QVariant &arg3,
                                   QVariant &result, const TAdvBlockingBackgroundTask::Function3 &method);
