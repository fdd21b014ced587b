// The session indicator of the main window's status bar, with a clock the tests set.

#include "shell/sessionindicator.h"

#include "shellfixture.h"

#include <QTimer>

#include <stdexcept>

namespace {

// Keeps the process-wide session values of a test from reaching the next one.
class SessionValuesGuard
{
public:
    // Both values are read in the initialiser list, so the guard has to be built before a test
    // calls either setter. A guard built later would save the test's own value and put that back.
    SessionValuesGuard() : m_timeout(SessionTimeout()), m_expires(GlobalSessionExpires()) {}
    ~SessionValuesGuard()
    {
        // The destructor also runs when a failed ASSERT leaves the test body early, so the
        // restoring does not depend on the test reaching its end.
        SetSessionTimeout(m_timeout);
        SetGlobalSessionExpires(m_expires);
    }

private:
    int m_timeout;
    QDateTime m_expires;
};

// Stands in for the surroundings of an indicator: it supplies the clock and collects the panel
// texts and the number of clean-ups. The callbacks from make hold a pointer to the probe, so the
// probe must stay in place and outlive the indicator. Declaring it first does that, as locals are
// destroyed in reverse order.
struct IndicatorProbe
{
    QDateTime now;
    QStringList panel;
    int cleanUps = 0;
    bool cleanUpFails = false;

    TSessionIndicator make(QTimer *timer = nullptr)
    {
        return TSessionIndicator([this](const QString &text) { panel.append(text); },
                                 [this] {
                                     // Counted before the throw, so a clean-up that fails is
                                     // counted too.
                                     ++cleanUps;
                                     if (cleanUpFails)
                                         throw std::runtime_error("updater not reachable");
                                 },
                                 [this] { return now; }, timer);
    }
};

const QString OnLine = QStringLiteral("ON line: ");
const QString OffLine = QStringLiteral("Off line: ");

// One indicator runs through the whole table, so every row depends on the rows before it and their
// order matters.
TEST(SessionIndicator, FollowsTheExpiryAndCleansUpOncePerChangeToOffLine)
{
    SessionValuesGuard guard;
    const QDateTime expires(QDate(2024, 3, 1), QTime(14, 0, 0));
    SetGlobalSessionExpires(expires);
    IndicatorProbe probe;
    TSessionIndicator indicator = probe.make();
    // Before the first tick the state is unknown, which is neither on line nor off line.
    EXPECT_FALSE(indicator.Online().has_value());

    // The sixth row goes back on line and leaves the count at 1. The seventh, 3 seconds past the
    // expiry, is a new change to off line and makes it 2; the eighth stays off line, so it remains
    // 2.
    const struct
    {
        int secondsFromExpiry;
        QString panel;
        int cleanUps; // in total so far
    } ticks[] = {
        {-5, OnLine, 0}, {-1, OnLine, 0},   {0, OffLine, 1}, // at the expiry itself: off line
        {1, OffLine, 1}, {600, OffLine, 1}, {-1, OnLine, 1}, {3, OffLine, 2}, {4, OffLine, 2},
    };
    for (const auto &t : ticks) {
        SCOPED_TRACE(t.secondsFromExpiry);
        probe.now = expires.addSecs(t.secondsFromExpiry);
        indicator.Tick();
        EXPECT_EQ(probe.panel.last(), t.panel);
        EXPECT_EQ(probe.cleanUps, t.cleanUps);
        EXPECT_EQ(indicator.Online(), std::optional<bool>(t.panel == OnLine));
    }
}

TEST(SessionIndicator, ASessionWithoutExpiryIsOffLineFromTheFirstTick)
{
    SessionValuesGuard guard;
    SetGlobalSessionExpires(QDateTime());
    IndicatorProbe probe;
    probe.now = QDateTime(QDate(2024, 3, 1), QTime(14, 0, 0));
    TSessionIndicator indicator = probe.make();
    indicator.Tick();
    indicator.Tick();
    // Going from the unknown state to off line counts as a change, hence one clean-up. The second
    // tick writes the panel again but cleans up no more.
    EXPECT_EQ(probe.panel, (QStringList{OffLine, OffLine}));
    EXPECT_EQ(probe.cleanUps, 1);
}

TEST(SessionIndicator, AFailingCleanUpIsSwallowedAndTheTimerGoesOn)
{
    SessionValuesGuard guard;
    const QDateTime expires(QDate(2024, 3, 1), QTime(14, 0, 0));
    SetGlobalSessionExpires(expires);
    QTimer timer;
    timer.setInterval(1000);
    timer.start();
    IndicatorProbe probe;
    probe.cleanUpFails = true;
    probe.now = expires.addSecs(1);
    // Starts as true, so the check below fails if the tick writes no text or writes it while the
    // timer is still running.
    bool activeDuringTick = true;
    // Built here rather than by make, because the panel callback must also sample the timer in the
    // middle of a tick.
    TSessionIndicator indicator(
        [&](const QString &text) {
            probe.panel.append(text);
            activeDuringTick = timer.isActive();
        },
        [&] {
            ++probe.cleanUps;
            throw std::runtime_error("updater not reachable");
        },
        [&] { return probe.now; }, &timer);
    EXPECT_NO_THROW(indicator.Tick());
    EXPECT_FALSE(activeDuringTick);
    EXPECT_TRUE(timer.isActive());
    // The failed clean-up is not tried again: the state is already off line, so the count stays at
    // 1.
    EXPECT_NO_THROW(indicator.Tick());
    EXPECT_EQ(probe.panel, (QStringList{OffLine, OffLine}));
    EXPECT_EQ(probe.cleanUps, 1);

    // A stopped timer is not started by a tick.
    timer.stop();
    indicator.Tick();
    EXPECT_FALSE(timer.isActive());
}

class SessionIndicatorServerTest : public shelltest::ShellServerTest
{
};

// The expiry is the one the global session records for its last completed call.
TEST_F(SessionIndicatorServerTest, GoesOffLineAfterTheTimeOutAndBackOnLineWithTheNextCall)
{
    SessionValuesGuard guard;
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TZRpcClientDBSession *session = clients.back().session.get();
    session->SetDatabaseName(QStringLiteral("GlobalDB"));
    // Set before the call, because the expiry recorded when the call completes depends on the
    // time-out in force.
    SetSessionTimeout(5);
    session->Call(QStringLiteral("ClientSupportInterface.get_system_data"));
    const QDateTime firstExpiry = GlobalSessionExpires();
    ASSERT_TRUE(firstExpiry.isValid());

    IndicatorProbe probe;
    TSessionIndicator indicator = probe.make();
    // The clock is placed relative to the recorded expiry, so the test need not wait for real
    // seconds to pass.
    probe.now = firstExpiry.addSecs(-1);
    indicator.Tick();
    EXPECT_EQ(probe.panel.last(), OnLine);
    probe.now = firstExpiry.addSecs(1); // idle beyond the time-out
    indicator.Tick();
    EXPECT_EQ(probe.panel.last(), OffLine);
    EXPECT_EQ(probe.cleanUps, 1);

    // The next completed call moves the expiry past the (stopped) clock.
    SetSessionTimeout(3600);
    session->Call(QStringLiteral("ClientSupportInterface.get_system_data"));
    // The clock still stands one second past the first expiry, about 6 seconds after the first
    // call, while the new expiry lies about 3600 seconds after the second.
    indicator.Tick();
    EXPECT_EQ(probe.panel.last(), OnLine);
    EXPECT_EQ(probe.cleanUps, 1);
}

} // namespace
