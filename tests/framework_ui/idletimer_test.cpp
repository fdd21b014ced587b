// The idle timer: an idle period starts when the event loop goes to sleep, input to
// the program's windows ends it, and its expiry runs the action once. The steps are
// driven directly (ApplicationIdle, input events, Expire) with an interval no test
// waits for; one test lets the real event loop and timer run a short interval.

#include "framework/ui/idletimer.h"

#include "base/exception.h"
#include "controls/zform.h"
#include "controls/zstdctrls.h"
#include "framework/ztimer.h"
#include "widgets/widgettestsupport.h"

#include <QDialog>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Long enough that the real timer never fires while a test runs its steps.
constexpr int UnreachedInterval = 3600 * 1000;

class IdleTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TZForm>();
        auto *layout = new QVBoxLayout(window.get());
        edit = new TZEdit(window.get());
        layout->addWidget(edit);
        ASSERT_TRUE(qiro::test::showAndActivate(window.get()));
        edit->setFocus();
        // Made after the window's event loop ran: no idle period has started yet.
        timer = std::make_unique<TZIdleTimer>();
        timer->SetIdleAction([this] { ++fired; });
        ASSERT_FALSE(timer->Timing());
    }
    void TearDown() override
    {
        timer.reset();
        window.reset();
    }

    bool timerRunning() const { return timer->Timer()->IsActive(); }

    std::unique_ptr<TZIdleTimer> timer;
    std::unique_ptr<TZForm> window;
    TZEdit *edit = nullptr;
    int fired = 0;
};

TEST_F(IdleTimerTest, AnIdlePeriodThatLastsTheIntervalRunsTheActionOnceThenCountsAgain)
{
    timer->Configure(UnreachedInterval, true);
    EXPECT_FALSE(timerRunning()) << "no idle period yet";
    timer->ApplicationIdle();
    EXPECT_TRUE(timer->Timing());
    EXPECT_TRUE(timerRunning());
    EXPECT_EQ(timer->Timer()->Interval(), UnreachedInterval);

    timer->Expire();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->Timing());
    EXPECT_FALSE(timerRunning()) << "off until the next idle period";
    EXPECT_TRUE(timer->Active());
    timer->Expire(); // a late tick with no period: nothing
    EXPECT_EQ(fired, 1);

    timer->ApplicationIdle();
    EXPECT_TRUE(timerRunning()) << "re-armed";
    timer->Expire();
    EXPECT_EQ(fired, 2);
}

TEST_F(IdleTimerTest, KeyboardAndMouseInputEndTheIdlePeriod)
{
    struct Case
    {
        const char *name;
        std::function<void(TZEdit *)> input;
    };
    const Case cases[] = {
        {"key press", [](TZEdit *e) { QTest::keyClick(e, Qt::Key_A); }},
        {"function key", [](TZEdit *e) { QTest::keyClick(e, Qt::Key_F7); }},
        {"mouse click", [](TZEdit *e) { QTest::mouseClick(e, Qt::LeftButton); }},
        {"mouse move", [](TZEdit *e) { QTest::mouseMove(e, QPoint(3, 3)); }},
        {"double click", [](TZEdit *e) { QTest::mouseDClick(e, Qt::LeftButton); }},
    };
    timer->Configure(UnreachedInterval, true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        timer->ApplicationIdle();
        ASSERT_TRUE(timer->Timing());
        c.input(edit);
        EXPECT_FALSE(timer->Timing());
        EXPECT_FALSE(timerRunning());
        timer->Expire(); // a tick that was already queued finds no period
        EXPECT_EQ(fired, 0);
        timer->ApplicationIdle();
        EXPECT_TRUE(timerRunning()) << "the next idle period starts in full";
        timer->UserInput();
    }
}

TEST_F(IdleTimerTest, OtherEventsAreNoUse)
{
    const QEvent::Type types[] = {QEvent::Paint,          QEvent::Timer, QEvent::UpdateRequest,
                                  QEvent::WindowActivate, QEvent::Enter, QEvent::Leave};
    timer->Configure(UnreachedInterval, true);
    timer->ApplicationIdle();
    for (QEvent::Type type : types) {
        SCOPED_TRACE(int(type));
        EXPECT_FALSE(TZIdleTimer::IsInputEvent(type));
    }
    edit->update();
    QCoreApplication::processEvents();
    EXPECT_TRUE(timer->Timing());
    EXPECT_TRUE(timerRunning());
    EXPECT_TRUE(TZIdleTimer::IsInputEvent(QEvent::KeyRelease));
    EXPECT_TRUE(TZIdleTimer::IsInputEvent(QEvent::Wheel));
}

TEST_F(IdleTimerTest, ZeroIntervalOrInactiveNeverRuns)
{
    struct Case
    {
        const char *name;
        int interval;
        bool active;
    };
    const Case cases[] = {
        {"interval 0", 0, true},
        {"negative interval", -5, true},
        {"inactive", UnreachedInterval, false},
        {"both", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        timer->UserInput();
        timer->Configure(c.interval, c.active);
        timer->ApplicationIdle();
        EXPECT_TRUE(timer->Timing());
        EXPECT_FALSE(timerRunning());
        EXPECT_EQ(fired, 0);
    }
}

TEST_F(IdleTimerTest, ActiveSwitchesTheRunningPeriodOnAndOff)
{
    timer->Configure(UnreachedInterval, false);
    timer->SetActive(true);
    EXPECT_FALSE(timerRunning()) << "not timing: stays off until the next idle period";
    timer->ApplicationIdle();
    EXPECT_TRUE(timerRunning());
    timer->SetActive(false);
    EXPECT_FALSE(timerRunning());
    EXPECT_TRUE(timer->Timing());
    timer->SetActive(true);
    EXPECT_TRUE(timerRunning());
    timer->ApplicationIdle(); // a later idle call while timing changes nothing
    EXPECT_TRUE(timerRunning());
}

TEST_F(IdleTimerTest, ActiveIsBackAfterTheActionUnlessTheActionChoseOtherwise)
{
    struct Case
    {
        const char *name;
        std::function<void(TZIdleTimer *)> action;
        bool activeAfter;
    };
    const Case cases[] = {
        {"plain action", [](TZIdleTimer *) {}, true},
        {"action with a modal window",
         [](TZIdleTimer *t) {
             EXPECT_FALSE(t->Active()) << "off while the action runs";
             QDialog dialog;
             QTimer::singleShot(0, &dialog, [&dialog, t] {
                 t->ApplicationIdle(); // what the modal loop's idle does
                 EXPECT_FALSE(t->Timer()->IsActive()) << "no second count inside the action";
                 dialog.accept();
             });
             dialog.exec();
         },
         true},
        {"action that switches the timer off", [](TZIdleTimer *t) { t->Configure(0, false); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        timer->Configure(UnreachedInterval, true);
        timer->SetIdleAction([this, &c] { c.action(timer.get()); });
        timer->UserInput();
        timer->ApplicationIdle();
        timer->Expire();
        EXPECT_EQ(timer->Active(), c.activeAfter);
    }
}

TEST_F(IdleTimerTest, AnErrorOfTheActionLeavesTheTimerActive)
{
    timer->Configure(UnreachedInterval, true);
    timer->SetIdleAction([] { throw Exception(QStringLiteral("relogin failed")); });
    timer->ApplicationIdle();
    EXPECT_THROW(timer->Expire(), Exception);
    EXPECT_TRUE(timer->Active());
    EXPECT_FALSE(timer->Timing());
    timer->ApplicationIdle();
    EXPECT_TRUE(timerRunning());
}

TEST_F(IdleTimerTest, TheRealEventLoopStartsThePeriodAndTheTimerEndsIt)
{
    QEventLoop loop;
    timer->SetIdleAction([this, &loop] {
        ++fired;
        loop.quit();
    });
    timer->Configure(20, true);
    // Only an upper bound: the test fails instead of hanging when nothing fires.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(30000);
    loop.exec();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(timer->Active());
}

TEST(IdleTimerProcessTest, OneTimerPerProcessMadeOnFirstUse)
{
    TZIdleTimer *first = IdleTimer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(IdleTimer(), first);
    EXPECT_EQ(first->parent(), QCoreApplication::instance());

    int fired = 0;
    SetIdleTimerCallback([&fired] { ++fired; });
    ConfigureIdleTimer(UnreachedInterval, true);
    EXPECT_EQ(first->Interval(), UnreachedInterval);
    EXPECT_TRUE(first->Active());
    first->UserInput();
    first->ApplicationIdle();
    first->Expire();
    EXPECT_EQ(fired, 1);

    ConfigureIdleTimer(0, false);
    SetIdleTimerCallback({});
    EXPECT_FALSE(first->Active());
    EXPECT_FALSE(first->Timer()->IsActive());
}

} // namespace
