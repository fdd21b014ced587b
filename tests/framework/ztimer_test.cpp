#include "framework/ztimer.h"

#include "framework/appevents.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TimerTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "framework_tests";
            static char *argv[] = {name, nullptr};
            s_application = std::make_unique<QCoreApplication>(argc, argv);
        }
    }
    // Gone before the program's static objects are: it must not outlive them.
    static void TearDownTestSuite() { s_application.reset(); }
    // Runs the event loop until done() holds; a guard timer ends a loop that would hang.
    static void RunUntil(const std::function<bool()> &done)
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        poll.start(1);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    static inline std::unique_ptr<QCoreApplication> s_application;
};

} // namespace

TEST_F(TimerTest, RunsOnlyWithIntervalEnabledAndHandler)
{
    TZTimer timer;
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_FALSE(timer.IsActive()); // no handler
    timer.SetInterval(0);
    timer.SetOnTimer([](TZTimer *) {});
    EXPECT_FALSE(timer.IsActive()); // interval 0
    timer.SetInterval(5);
    EXPECT_TRUE(timer.IsActive()); // the handler given earlier starts it now
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.IsActive());
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.IsActive());
    timer.SetOnTimer({});
    EXPECT_FALSE(timer.IsActive());
}

TEST_F(TimerTest, TicksCallTheHandlerWithTheTimerAsSender)
{
    TZTimer timer;
    int ticks = 0;
    TZTimer *sender = nullptr;
    timer.SetInterval(1);
    timer.SetOnTimer([&](TZTimer *t) {
        sender = t;
        ++ticks;
    });
    RunUntil([&] { return ticks >= 3; });
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(sender, &timer);
}

TEST_F(TimerTest, AHandlerMaySwitchItsOwnTimerOff)
{
    TZTimer timer;
    int ticks = 0;
    timer.SetInterval(1);
    timer.SetOnTimer([&](TZTimer *t) {
        ++ticks;
        t->SetEnabled(false);
    });
    RunUntil([&] { return ticks > 0; });
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.IsActive());
}

TEST_F(TimerTest, AnErrorInTheHandlerGoesToTheApplicationAndTheTimerKeepsRunning)
{
    TZAppEventsList::CreateInstance();
    QStringList received;
    TZAppEvents events;
    events.OnException = [&](QObject *, const Exception &e) { received << e.Message(); };
    TZTimer timer;
    int ticks = 0;
    timer.SetInterval(1);
    timer.SetOnTimer([&](TZTimer *) {
        ++ticks;
        throw Exception(QStringLiteral("tick failed"));
    });
    RunUntil([&] { return ticks >= 2; });
    EXPECT_TRUE(timer.IsActive());
    ASSERT_GE(received.size(), 2);
    EXPECT_EQ(received.first(), QStringLiteral("tick failed"));
    TZAppEventsList::DestroyInstance();
}
