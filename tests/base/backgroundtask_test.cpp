/*
 * Runs small functions through RunBlockingBackgroundTask and RunBlockingBackgroundFunction and
 * checks where they run and what comes back. Called on the application's main thread, they hand
 * the work to a worker thread and keep handling events until it ends; called on another thread,
 * they run it in place. Either way the caller goes on only after the work is done, so lambdas may
 * capture locals by reference. Results come back through a QVariant argument, and exceptions are
 * raised again in the caller.
 */
#include "base/backgroundtask.h"

#include "base/progress.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

// Derived from EConvertError so that a test can catch the base class and still ask for the real
// class.
QIRO_DECLARE_EXCEPTION(ETestUploadError, EConvertError)

// The waiting side handles events only on the application's main thread.
class BackgroundTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QCoreApplication>(m_argc, m_argv);
    }

private:
    // QCoreApplication keeps using argc and argv after SetUp returns, so they are members. The
    // application is declared last and is therefore destroyed first.
    int m_argc = 1;
    // Ten letters and the closing zero.
    char m_name[11] = "base_tests";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

} // namespace

TEST_F(BackgroundTaskTest, FunctionsRunInAWorkerAndReturnTheirResult)
{
    const Qt::HANDLE caller = QThread::currentThreadId();
    // Atomic because the worker writes it and the test thread reads it.
    std::atomic<Qt::HANDLE> ranIn{nullptr};
    auto note = [&] { ranIn = QThread::currentThreadId(); };

    QVariant result;
    RunBlockingBackgroundFunction(QVariant(20), result, [&](const QVariant &a) {
        note();
        return QVariant(a.toInt() + 22);
    });
    EXPECT_EQ(result, QVariant(42));
    EXPECT_NE(ranIn.load(), caller);

    RunBlockingBackgroundFunction(
        QStringLiteral("a"), QStringLiteral("b"), result,
        [](const QVariant &a, const QVariant &b) { return QVariant(a.toString() + b.toString()); });
    EXPECT_EQ(result, QVariant(QStringLiteral("ab")));

    RunBlockingBackgroundFunction(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), result,
                                  [](const QVariant &a, const QVariant &b, const QVariant &c) {
                                      return QVariant(a.toString() + b.toString() + c.toString());
                                  });
    EXPECT_EQ(result, QVariant(QStringLiteral("xyz")));

    bool ran = false;
    RunBlockingBackgroundTask([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(BackgroundTaskTest, WorkersExceptionIsRaisedInTheCallerWithItsClass)
{
    try {
        RunBlockingBackgroundTask([] { throw ETestUploadError(QStringLiteral("upload failed"), 5); });
        FAIL() << "the worker's exception must reach the caller";
    } catch (const EConvertError &e) {
        // Caught as the base class, yet the class name, message and help context are those thrown:
        // the object was not cut down on its way between the threads.
        EXPECT_STREQ(e.ClassName(), "ETestUploadError");
        EXPECT_EQ(e.Message(), QStringLiteral("upload failed"));
        EXPECT_EQ(e.HelpContext(), 5);
    }

    // The 7 is there to show that a failing function leaves the old result alone.
    QVariant result(7);
    EXPECT_THROW(RunBlockingBackgroundFunction(
                     QVariant(), result, [](const QVariant &) -> QVariant { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_EQ(result, QVariant(7)); // no result on failure
}

TEST_F(BackgroundTaskTest, CancelledProgressEndsTheWorkerWithEHalt)
{
    // The manager is shared by the whole process and is set up only if no earlier test did so.
    if (!TAdvProgressManager::Instance())
        InitProgressManager();
    TAdvProgressHandler &handler = TAdvProgressHandler::Instance();
    handler.BeginTask(QStringLiteral("Upload"), 10);
    // Cancelled before the worker starts, so the very first Step raises EHalt and the counter
    // behind it is never reached.
    handler.Cancel();
    int stepsDone = 0;
    EXPECT_THROW(RunBlockingBackgroundTask([&] {
                     for (int i = 0; i < 10; ++i) {
                         handler.Step(QStringLiteral("chunk"));
                         ++stepsDone;
                     }
                 }),
                 EHalt);
    EXPECT_EQ(stepsDone, 0);
    // The handler is shared as well; a new task is begun and finished so that later tests do not
    // meet the cancelled one.
    handler.BeginTask(QStringLiteral("reset"), 1);
    handler.Done();
}

TEST_F(BackgroundTaskTest, CallerKeepsHandlingEventsWhileItWaits)
{
    // The worker can only finish once the waiting thread has run a queued call.
    QObject mainThreadObject;
    std::atomic<bool> handled{false};
    RunBlockingBackgroundTask([&] {
        QMetaObject::invokeMethod(
            &mainThreadObject, [&] { handled = true; }, Qt::QueuedConnection);
        // If the caller waited without handling events, the queued call would never run and this
        // loop would never end.
        while (!handled)
            QThread::msleep(1);
    });
    EXPECT_TRUE(handled);
}

TEST_F(BackgroundTaskTest, FromAnotherThreadTheTaskRunsInline)
{
    QVariant result;
    Qt::HANDLE callerId = nullptr;
    Qt::HANDLE ranIn = nullptr;
    std::thread other([&] {
        callerId = QThread::currentThreadId();
        RunBlockingBackgroundFunction(QVariant(2), QVariant(3), result,
                                      [&](const QVariant &a, const QVariant &b) {
                                          ranIn = QThread::currentThreadId();
                                          return QVariant(a.toInt() * b.toInt());
                                      });
    });
    // join also makes the plain variables written by the other thread readable here without
    // atomics.
    other.join();
    EXPECT_EQ(result, QVariant(6));
    EXPECT_EQ(ranIn, callerId);

    std::exception_ptr raised;
    std::thread failing([&] {
        // An exception that leaves the function of a std::thread ends the program, so it is stored
        // and raised again after join.
        try {
            RunBlockingBackgroundTask([] { throw ETestUploadError(QStringLiteral("inline")); });
        } catch (...) {
            raised = std::current_exception();
        }
    });
    failing.join();
    EXPECT_THROW(std::rethrow_exception(raised), ETestUploadError);
}
