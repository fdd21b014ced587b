/*
 * Drives the process-wide progress handler from tests and checks what arrives at the receivers. A
 * report goes over the handler's channel to the manager, which updates a chain of nested tasks and
 * sends out a status. A receiver queues that status on the reporting thread and applies it later,
 * on its own thread, to its state, events and controls. Tests therefore look at two points: the
 * queued list straight after a call, and the applied state after ProcessQueue. Handler and manager
 * outlive a single test, so the fixture ends the running chain, or the next BeginTask would nest
 * under it.
 */
#include "base/progress.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

// A receiver that keeps every status as it is queued and every hook and event as
// it fires.
class RecordingReceiver : public TZAdvCustomProgressReceiver
{
public:
    RecordingReceiver()
    {
        // The lambdas hold this. The mutex member makes the class neither copyable nor movable, so
        // that pointer stays good as long as the receiver lives.
        OnUpdated = [this](TZAdvCustomProgressReceiver *) { events << "OnUpdated"; };
        OnStateUpdated = [this](TZAdvCustomProgressReceiver *) { events << "OnStateUpdated"; };
        OnActivated = [this](TZAdvCustomProgressReceiver *) { events << "OnActivated"; };
        OnInactivated = [this](TZAdvCustomProgressReceiver *) { events << "OnInactivated"; };
        OnFinished = [this](TZAdvCustomProgressReceiver *) { events << "OnFinished"; };
        OnHalted = [this](TZAdvCustomProgressReceiver *) { events << "OnHalted"; };
        OnFailed = [this](TZAdvCustomProgressReceiver *) { events << "OnFailed"; };
    }

    // Guards the two queued lists, which StatusQueued fills on whatever thread reports. Tests read
    // them without the lock only once the reporting threads are joined.
    std::mutex lock;
    QList<TAdvProgressStatus> queued;
    // Runs parallel to queued: entry i is the thread on which status i came in.
    QList<Qt::HANDLE> queuedIn;
    // Overridden hooks and event callbacks write to the same list, so their relative order can be
    // compared. A hook's entry has the bare name, an event's starts with On.
    QStringList events;

    // Gives a default status while nothing is queued, so a test that expects a status fails on the
    // comparison and not on an empty list.
    TAdvProgressStatus Last()
    {
        std::lock_guard<std::mutex> guard(lock);
        return queued.isEmpty() ? TAdvProgressStatus() : queued.last();
    }
    // Runs one control update on demand, so a test can count updates without an event loop or a
    // timer.
    void UpdateControlsForTest() { UpdateControls(); }
    // Lets a test count from a known point, for instance without the reset and the first
    // BeginTask.
    void Clear()
    {
        std::lock_guard<std::mutex> guard(lock);
        queued.clear();
        queuedIn.clear();
        events.clear();
    }

protected:
    // Called while a status is being queued, before it is applied, and on the reporter's thread; a
    // nested report from four workers would otherwise append to one list at once.
    void StatusQueued(const TAdvProgressStatus &status) override
    {
        std::lock_guard<std::mutex> guard(lock);
        queued.append(status);
        queuedIn.append(QThread::currentThreadId());
    }
    void StateChanged() override { events << "StateChanged"; }
    void Activated() override { events << "Activated"; }
    void Inactivated() override { events << "Inactivated"; }
    void Finished() override { events << "Finished"; }
    void Halted() override { events << "Halted"; }
    void Failed() override { events << "Failed"; }
};

// A gauge in plain memory. It does no clamping of its own, so a value out of range would show up
// in the test, and it counts colour swaps, which leave no other trace.
class FakeGauge : public TZAdvCustomProgressReceiver::GaugeLink
{
public:
    int MaxValue() const override { return max; }
    int Progress() const override { return progress; }
    void SetProgress(int value) override { progress = value; }
    void SwapColors() override { ++swaps; }
    int max = 100;
    int progress = 0;
    int swaps = 0;
};

// A label in plain memory that counts its writes, so that rewriting an unchanged text can be told
// from leaving it alone.
class FakeLabel : public TZAdvCustomProgressReceiver::TextLink
{
public:
    QString Text() const override { return text; }
    void SetText(const QString &value) override
    {
        text = value;
        ++writes;
    }
    QString text;
    int writes = 0;
};

// Makes sure an application object and a manager exist before a test touches the handler. The
// application belongs to the fixture and goes with it, while the manager is created once and
// reused by later tests.
class ProgressTest : public ::testing::Test
{
protected:
    // Receivers run their timers on the thread of the application object.
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QCoreApplication>(m_argc, m_argv);
        // A second InitProgressManager raises an error, so the check is needed from the second
        // test on.
        if (!TAdvProgressManager::Instance())
            InitProgressManager();
    }
    // Leaves the manager out of the running state, so the next BeginTask starts afresh.
    void TearDown() override { Handler().Done(); }

    // Static, so that the captureless lambdas in the case tables and in the worker threads can
    // call it.
    static TAdvProgressHandler &Handler() { return TAdvProgressHandler::Instance(); }

    // Sends a signal that nothing in the program sends but the manager answers.
    static void SendToManager(const TAdvSignalRec &signal) { Handler().Channel()->Send(signal); }

private:
    // QCoreApplication keeps a reference to argc and the argv pointer, so both must live as long
    // as it does. They are declared before m_app and are therefore destroyed after it.
    int m_argc = 1;
    // Ten characters and the closing zero make 11.
    char m_name[11] = "base_tests";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

// One row of an expected status sequence. The message is not part of it; tests that need it
// compare it themselves.
struct Expected
{
    quint8 state;
    const char *captionPath;
    const char *detail;
    double fraction;
};

void ExpectStatus(const TAdvProgressStatus &status, const Expected &e, int index)
{
    // Adds the row number to each failure below, as the helper's own line would be the same for
    // every row.
    SCOPED_TRACE(index);
    EXPECT_EQ(status.state, e.state);
    EXPECT_EQ(status.captionPath, QString::fromUtf8(e.captionPath));
    EXPECT_EQ(status.detail, QString::fromUtf8(e.detail));
    // Fractions are products of shares such as 1/10 * 1/4, which binary doubles hold only
    // approximately, hence the tolerance.
    EXPECT_NEAR(status.fraction, e.fraction, 1e-12);
}

} // namespace

// B is one of A's 10 steps and has 4 of its own, so a step in B is worth 0.1 / 4 = 0.025. Ending B
// moves A to position 1, which is 0.1 although B had done just half its steps. The last step text
// stays on as the detail until the root ends.
TEST_F(ProgressTest, NestedTaskCountsAsOneStepOfItsParent)
{
    RecordingReceiver receiver;
    Handler().BeginTask(QStringLiteral("A"), 10);
    Handler().BeginTask(QStringLiteral("B"), 4);
    Handler().Step(QStringLiteral("b1"));
    Handler().Step(QStringLiteral("b2"));
    Handler().EndTask();
    Handler().EndTask();

    const Expected expected[] = {
        {TAdvProgressStatus::Idle, "", "", 0.0}, // the reset before the first task
        {TAdvProgressStatus::Running, "A", "", 0.0},
        {TAdvProgressStatus::Running, "A > B", "", 0.0},
        {TAdvProgressStatus::Running, "A > B", "b1", 0.025},
        {TAdvProgressStatus::Running, "A > B", "b2", 0.05},
        {TAdvProgressStatus::Running, "A", "b2", 0.1},
        {TAdvProgressStatus::Finished, "", "", 1.0},
    };
    // Must stop the test on a mismatch: the loop runs to the size of the queued list and would
    // read past the table if more statuses had come in.
    ASSERT_EQ(receiver.queued.size(), int(std::size(expected)));
    for (int i = 0; i < receiver.queued.size(); ++i)
        ExpectStatus(receiver.queued[i], expected[i], i);
}

TEST_F(ProgressTest, FractionFollowsStepsDirectionAndClamping)
{
    // One call on the handler and what the last status must say after it. For Begin and Update the
    // count is the number of steps of the task, for Step the distance to move, and End does not
    // use it.
    struct Action
    {
        enum
        {
            Begin,
            Step,
            End,
            Update
        } kind;
        const char *text;
        int count;
        // Overall fraction of the root, not of the innermost task. A step of 1 in a 4-step task
        // under a 2-step root gives 1/2 * 1/4 = 0.125.
        double fraction;
        quint8 state;
    };
    // A negative count makes the root run from 1.0 down to 0.0: with -4, a step of 1 gives 0.75
    // and a further 2 give 0.25. Positions are clamped, so 5 steps out of 3 stop at 1.0 and -9
    // from there goes back to 0.0, not below.
    struct Case
    {
        const char *name;
        // Run in order on one chain, so each expected fraction builds on the actions before it. A
        // root of 0 steps has no share to hand on, which is why 3 of 5 steps in its sub-task still
        // give 0.0.
        std::vector<Action> actions;
    } cases[] = {
        {"count down from a negative root",
         {{Action::Begin, "down", -4, 1.0, TAdvProgressStatus::Running},
          {Action::Step, "", 1, 0.75, TAdvProgressStatus::Running},
          {Action::Step, "", 2, 0.25, TAdvProgressStatus::Running},
          {Action::End, "", 0, 0.0, TAdvProgressStatus::Finished}}},
        {"steps beyond either end clamp",
         {{Action::Begin, "A", 3, 0.0, TAdvProgressStatus::Running},
          {Action::Step, "", 5, 1.0, TAdvProgressStatus::Running},
          {Action::Step, "", -9, 0.0, TAdvProgressStatus::Running},
          {Action::End, "", 0, 1.0, TAdvProgressStatus::Finished}}},
        {"a task without steps and its sub-tasks add nothing",
         {{Action::Begin, "Z", 0, 0.0, TAdvProgressStatus::Running},
          {Action::Begin, "sub", 5, 0.0, TAdvProgressStatus::Running},
          {Action::Step, "", 3, 0.0, TAdvProgressStatus::Running},
          {Action::End, "", 0, 0.0, TAdvProgressStatus::Running}}},
        {"a sub-task takes the sign of its parent when re-sized",
         {{Action::Begin, "A", 2, 0.0, TAdvProgressStatus::Running},
          {Action::Begin, "B", 4, 0.0, TAdvProgressStatus::Running},
          {Action::Update, "", -4, 0.0, TAdvProgressStatus::Running},
          {Action::Step, "", 1, 0.125, TAdvProgressStatus::Running}}},
        {"a sub-task re-sized through 0 steps keeps its share",
         {{Action::Begin, "A", 10, 0.0, TAdvProgressStatus::Running},
          {Action::Begin, "B", 4, 0.0, TAdvProgressStatus::Running},
          {Action::Update, "", 0, 0.0, TAdvProgressStatus::Running},
          {Action::Update, "", 2, 0.0, TAdvProgressStatus::Running},
          {Action::Step, "", 2, 0.1, TAdvProgressStatus::Running}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new receiver for each case, so Last cannot return a status of the case before.
        RecordingReceiver receiver;
        for (const Action &a : c.actions) {
            const QString text = QString::fromUtf8(a.text);
            switch (a.kind) {
            case Action::Begin:
                Handler().BeginTask(text, a.count);
                break;
            case Action::Step:
                Handler().Step(text, a.count);
                break;
            case Action::End:
                Handler().EndTask();
                break;
            case Action::Update:
                // Resizes the innermost task. A size of -4 under a parent that counts up is taken
                // as 4, so the next step adds 0.125. Going through 0 must not lose the share:
                // afterwards 2 of 2 steps fill the whole 0.1 that B has in A.
                Handler().Update(text, a.count);
                break;
            }
            // BeginTask on a fresh chain queues an idle reset and then the running status; Last
            // picks the second.
            const TAdvProgressStatus status = receiver.Last();
            EXPECT_NEAR(status.fraction, a.fraction, 1e-12) << "after " << a.kind << " " << a.count;
            EXPECT_EQ(status.state, a.state);
        }
        // Some cases leave tasks open. Without this the next case's first task would become a
        // sub-task of them.
        Handler().Done();
    }
}

// An Update with an empty text and -1 keeps caption and size but still sends a status, which makes
// it a way to ask for the current one.
TEST_F(ProgressTest, UpdateRenamesAndResizesTheInnermostTask)
{
    RecordingReceiver receiver;
    Handler().BeginTask(QStringLiteral("A"), 4);
    Handler().Step(QStringLiteral("one"));
    receiver.Clear();

    Handler().Update(QString(), -1);
    ASSERT_EQ(receiver.queued.size(), 1);
    ExpectStatus(receiver.queued[0], {TAdvProgressStatus::Running, "A", "one", 0.25}, 0);

    // The position stays at 1 while the size doubles, so the fraction falls from 1/4 to 1/8.
    Handler().Update(QStringLiteral("Renamed"), 8);
    ExpectStatus(receiver.Last(), {TAdvProgressStatus::Running, "Renamed", "one", 0.125}, 1);

    // Shrinking below the position pulls the position back into range.
    Handler().Step(QString(), 3);
    // The position is 1 + 3 = 4 of 8 here; with 2 steps it becomes 2 of 2, so the fraction is 1.0.
    // The empty step text before left the detail at its old value.
    Handler().Update(QString(), 2);
    ExpectStatus(receiver.Last(), {TAdvProgressStatus::Running, "Renamed", "one", 1.0}, 2);
}

// Works on the task tree alone, with no manager, channel or application object.
TEST(ProgressTask, AdvanceEndsAnOpenSubTaskFirst)
{
    TAdvProgressTask parent(QStringLiteral("A"), 10);
    parent.AttachChild(std::make_unique<TAdvProgressTask>(QString(), 4));
    ASSERT_NE(parent.Child(), nullptr);
    EXPECT_EQ(parent.Child()->Caption(), QStringLiteral("A")); // an empty caption takes the parent's
    // A child's share is its parent's share divided by the parent's steps, here 1 / 10.
    EXPECT_DOUBLE_EQ(parent.Child()->Share(), 0.1);
    parent.Child()->Advance(QStringLiteral("inner"), 1);

    // Advancing a parent while a child is open means the child is over, even at 1 of 4 steps. It
    // is dropped and counted as one step before the parent's own two.
    parent.Advance(QStringLiteral("outer"), 2);
    EXPECT_EQ(parent.Child(), nullptr);
    EXPECT_EQ(parent.Position(), 3); // one for the ended sub-task, two of its own
    EXPECT_EQ(parent.StepText(), QStringLiteral("outer"));
}

// Shares are stored per task, so a resize has to refresh the whole chain below. At first C has 1/2
// * 1/5 = 0.1; with 4 steps in the root it has 1/4 * 1/5 = 0.05, although B itself was not
// resized.
TEST(ProgressTask, ResizingPassesSharesDownEveryLevel)
{
    TAdvProgressTask root(QStringLiteral("A"), 2);
    root.AttachChild(std::make_unique<TAdvProgressTask>(QStringLiteral("B"), 5));
    root.Child()->AttachChild(std::make_unique<TAdvProgressTask>(QStringLiteral("C"), 3));
    EXPECT_DOUBLE_EQ(root.Child()->Child()->Share(), 0.1);

    root.SetSteps(4);
    EXPECT_DOUBLE_EQ(root.Child()->Share(), 0.25);
    EXPECT_DOUBLE_EQ(root.Child()->Child()->Share(), 0.05);
    EXPECT_EQ(root.CaptionPath(), QStringLiteral("A > B > C"));
    EXPECT_EQ(root.Innermost()->Caption(), QStringLiteral("C"));
}

// Checks each way out of the running state: what the last status carries, what the manager answers
// afterwards, and that later calls change nothing.
TEST_F(ProgressTest, StateFollowsTheSignals)
{
    struct Case
    {
        const char *name;
        // Takes the chain out of the running state; called once, after the tasks are open.
        std::function<void()> finish;
        quint8 state;
        const char *captionPath; // the chain is kept in halted and failed
        const char *message;
    } cases[] = {
        {"EndTask of the root", [] { Handler().EndTask(); }, TAdvProgressStatus::Finished, "", ""},
        {"Done", [] { Handler().Done(); }, TAdvProgressStatus::Finished, "", ""},
        {"Cancel", [] { Handler().Cancel(); }, TAdvProgressStatus::Halted, "Job > Part", ""},
        {"fail", [] { SendToManager(MakeSignal(-11007, QStringLiteral("Disk full"))); },
         TAdvProgressStatus::Failed, "Job > Part", "Disk full"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReceiver receiver;
        Handler().BeginTask(QStringLiteral("Job"), 2);
        // The EndTask case needs the root to be the innermost task, since ending a sub-task would
        // leave the state running. The other two states get a sub-task to show that the whole
        // chain is kept.
        if (c.state != TAdvProgressStatus::Finished)
            Handler().BeginTask(QStringLiteral("Part"), 2);
        else
            Handler().Step(QStringLiteral("half"));
        c.finish();
        const TAdvProgressStatus status = receiver.Last();
        EXPECT_EQ(status.state, c.state);
        EXPECT_EQ(status.captionPath, QString::fromUtf8(c.captionPath));
        EXPECT_EQ(status.message, QString::fromUtf8(c.message));

        bool failed = false;
        // The signal carries the address of the local flag and the manager writes its answer
        // there. Send returns after the manager has handled it, so the flag can be read on the
        // next line.
        SendToManager(MakeSignal(-11008, QVariant::fromValue<void *>(&failed)));
        EXPECT_EQ(failed, c.state == TAdvProgressStatus::Failed);
        EXPECT_EQ(Handler().IsCancelled(), c.state == TAdvProgressStatus::Halted);

        // Outside the running state everything but BeginTask is ignored.
        const int count = receiver.queued.size();
        Handler().Update(QStringLiteral("ignored"), 5);
        Handler().EndTask();
        Handler().Done();
        Handler().Cancel();
        EXPECT_EQ(receiver.queued.size(), count);
        EXPECT_EQ(Handler().IsCancelled(), c.state == TAdvProgressStatus::Halted);
    }
}

// Cancel works by making the next Step throw, so a long job stops at its next report without
// having to ask IsCancelled itself. BeginTask clears this.
TEST_F(ProgressTest, StepAfterCancelRaisesEHaltUntilTheNextBeginTask)
{
    RecordingReceiver receiver;
    Handler().BeginTask(QStringLiteral("Copy"), 5);
    Handler().Step(QStringLiteral("first"));
    EXPECT_FALSE(Handler().IsCancelled());
    Handler().Cancel();

    try {
        Handler().Step(QStringLiteral("second"));
        FAIL() << "Step after Cancel must raise EHalt";
    } catch (const EHalt &e) {
        // Without a message of its own the exception uses its class name, which is why the log
        // text shows the name twice.
        EXPECT_EQ(e.Message(), QStringLiteral("EHalt"));
        EXPECT_EQ(e.LogText(), QStringLiteral("EHalt: EHalt"));
    }
    // The cancelled chain stays as it was.
    ExpectStatus(receiver.Last(), {TAdvProgressStatus::Halted, "Copy", "first", 0.2}, 0);
    EXPECT_TRUE(Handler().IsCancelled());

    Handler().BeginTask(QStringLiteral("Next"), 1);
    EXPECT_FALSE(Handler().IsCancelled());
    EXPECT_NO_THROW(Handler().Step());
}

// SetUp has already made sure of a manager, so this call is the second one. The refusal must leave
// the existing manager in place, since later tests go on using it.
TEST_F(ProgressTest, SecondInitRaisesEAdvProgressError)
{
    try {
        InitProgressManager();
        FAIL() << "a second manager must be refused";
    } catch (const EAdvProgressError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ProgressManager is allready initialized."));
        EXPECT_EQ(e.GetLogLevel(), 40);
    }
    EXPECT_NE(TAdvProgressManager::Instance(), nullptr);
}

// Four workers report 50 steps each to one task of 200. A lost update would leave the fraction
// below 1.0.
TEST_F(ProgressTest, ReportsFromManyThreadsAllCount)
{
    RecordingReceiver receiver;
    constexpr int threads = 4;
    constexpr int stepsEach = 50;
    Handler().BeginTask(QStringLiteral("Parallel"), threads * stepsEach);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([] {
            for (int i = 0; i < stepsEach; ++i)
                Handler().Step(QStringLiteral("step"));
        });
    for (std::thread &w : workers)
        w.join();
    // Sent after the join, so the last queued status reflects every step, whatever order the
    // workers' statuses came in.
    Handler().Update(QString(), -1);
    EXPECT_NEAR(receiver.Last().fraction, 1.0, 1e-12);
    // The reset, BeginTask, 200 steps and the Update: 203 statuses, none merged or dropped.
    EXPECT_EQ(receiver.queued.size(), 1 + 1 + threads * stepsEach + 1);
}

// Compares the full log of hooks and events while four queued statuses are applied in one go. For
// each change the hook runs before its event, and a status that leaves the state alone brings just
// OnUpdated.
TEST_F(ProgressTest, ReceiverAppliesTheQueueInOrderWithHooksAndEvents)
{
    struct Case
    {
        const char *name;
        std::function<void()> finish;
        // What follows the shared beginning; it differs by the way the chain ended.
        QStringList tail;
    } cases[] = {
        {"finished", [] { Handler().Done(); }, {"Finished", "OnFinished", "Inactivated", "OnInactivated"}},
        {"halted", [] { Handler().Cancel(); }, {"Halted", "OnHalted", "Inactivated", "OnInactivated"}},
        {"failed",
         [] { SendToManager(MakeSignal(-11007, QStringLiteral("x"))); },
         {"Failed", "OnFailed", "Inactivated", "OnInactivated"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReceiver receiver;
        Handler().BeginTask(QStringLiteral("T"), 2);
        Handler().Step();
        c.finish();
        EXPECT_EQ(receiver.Status().state, 0); // nothing is applied before the queue is drained
        receiver.ProcessQueue();

        // A new receiver is in state 0, so even the idle status counts as a change. It runs the
        // Inactivated hook but not OnInactivated, as the receiver was not active before.
        QStringList expected = {// the idle status of the reset
                                "OnUpdated", "StateChanged", "OnStateUpdated", "Inactivated",
                                // BeginTask
                                "OnUpdated", "StateChanged", "OnStateUpdated", "Activated", "OnActivated",
                                // Step: no change of state
                                "OnUpdated",
                                // the end
                                "OnUpdated", "StateChanged", "OnStateUpdated"};
        expected += c.tail;
        EXPECT_EQ(receiver.events, expected);
        EXPECT_EQ(receiver.Status().state, receiver.Last().state);
        // An empty queue and an ended task leave neither timer anything to do.
        EXPECT_FALSE(receiver.QueueTimerActive());
        EXPECT_FALSE(receiver.ActivityTimerActive());
    }
}

// The queue timer runs from the arrival of a status until the queue is drained. The activity timer
// follows the applied state, so it is still off after BeginTask and starts in ProcessQueue.
TEST_F(ProgressTest, ReceiverTimersFollowQueueAndState)
{
    RecordingReceiver receiver;
    Handler().BeginTask(QStringLiteral("T"), 2);
    EXPECT_TRUE(receiver.QueueTimerActive());
    EXPECT_FALSE(receiver.ActivityTimerActive());
    receiver.ProcessQueue();
    EXPECT_FALSE(receiver.QueueTimerActive());
    EXPECT_TRUE(receiver.ActivityTimerActive());
    Handler().Done();
    receiver.ProcessQueue();
    EXPECT_FALSE(receiver.ActivityTimerActive());
}

// Follows the attached controls through a whole run: the progress gauge creeps towards its target
// while running and jumps at the start and the end.
TEST_F(ProgressTest, ReceiverMovesGaugesOneUnitPerUpdate)
{
    RecordingReceiver receiver;
    FakeGauge progress;
    FakeGauge activity;
    FakeLabel caption;
    FakeLabel detail;
    // Small on purpose for the count below: a turn over 0, 1, 2, 3 takes four updates, so 20
    // updates give five swaps.
    activity.max = 3;
    receiver.SetProgressGauge(&progress);
    receiver.SetActivityGauge(&activity);
    receiver.SetCaptionControl(&caption);
    receiver.SetDetailControl(&detail);

    Handler().BeginTask(QStringLiteral("Load"), 4);
    Handler().BeginTask(QStringLiteral("Rows"), 2);
    Handler().Step(QStringLiteral("row 1"));
    receiver.ProcessQueue();
    EXPECT_EQ(caption.text, QStringLiteral("Load > Rows"));
    EXPECT_EQ(detail.text, QStringLiteral("row 1"));
    // Idle and running jumped to 0; then one unit per status towards 13.
    EXPECT_EQ(progress.progress, 1);

    // Twenty further updates with the same caption must not write the label again.
    const int writes = caption.writes;
    // More updates than the 12 units still missing, which also shows that the gauge stops at its
    // target. The fraction is 1/4 * 1/2 = 0.125, and 12.5 rounds up to 13.
    for (int i = 0; i < 20; ++i)
        receiver.UpdateControlsForTest();
    EXPECT_EQ(progress.progress, 13); // round(100 * 0.125)
    EXPECT_EQ(caption.writes, writes);

    // The activity gauge turns 0..3 and swaps its colours at each full turn.
    EXPECT_EQ(activity.swaps, 5);

    Handler().Done();
    receiver.ProcessQueue();
    EXPECT_EQ(progress.progress, 100); // the finished state jumps
    EXPECT_EQ(activity.progress, 0);
}

namespace {

// A window in plain memory that counts how often it is shown and hidden. It hands out pointers to
// its own members, so they hold as long as the form does.
class FakeForm : public TZAdvProgressDisplayer::Form
{
public:
    bool IsVisible() const override { return visible; }
    void ShowNonBlocking() override
    {
        visible = true;
        ++shows;
    }
    void HideNonBlocking() override
    {
        visible = false;
        ++hides;
    }
    QString Caption() const override { return caption; }
    void SetCaption(const QString &text) override { caption = text; }
    // Ignores the settings, as no test looks at them.
    void ConfigureForm(int, const QString &, bool, bool, const QString &) override {}
    TZAdvCustomProgressReceiver::GaugeLink *ActivityPie() override { return &pie; }
    TZAdvCustomProgressReceiver::GaugeLink *ProgressBar() override { return &bar; }
    TZAdvCustomProgressReceiver::TextLink *ProcessLabel() override { return &process; }
    TZAdvCustomProgressReceiver::TextLink *DetailLabel() override { return &detail; }

    bool visible = false;
    int shows = 0;
    int hides = 0;
    QString caption;
    FakeGauge pie;
    FakeGauge bar;
    FakeLabel process;
    FakeLabel detail;
};

} // namespace

// The delay starts when BeginTask is reported, but the window is shown or hidden when the queue is
// processed. The labels are filled even while the window is hidden.
TEST_F(ProgressTest, DisplayerShowsAfterItsDelayAndHidesAtTheEnd)
{
    struct Case
    {
        const char *name;
        int delay;
        int shows;
    } cases[] = {
        {"no delay: shown at the first status applied", 0, 1},
        {"a task that ends within the delay shows nothing", 3600 * 1000, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto owned = std::make_unique<FakeForm>();
        // The displayer takes ownership of the form; this pointer is for looking in and is good
        // while the displayer lives.
        FakeForm *form = owned.get();
        TZAdvProgressDisplayer displayer(nullptr, std::move(owned));
        ASSERT_EQ(TZAdvProgressDisplayer::Instance(), &displayer);
        displayer.SetAutoShow(true);
        displayer.SetAutoShowDelay(c.delay);
        EXPECT_FALSE(displayer.InShowDelay());

        Handler().BeginTask(QStringLiteral("Export"), 2);
        // Asked before ProcessQueue: with a delay the wait has already begun at this point, with
        // none there is no wait.
        EXPECT_EQ(displayer.InShowDelay(), c.delay > 0);
        displayer.ProcessQueue();
        EXPECT_EQ(displayer.IsShowing(), c.shows > 0);
        EXPECT_EQ(form->process.text, QStringLiteral("Export"));

        Handler().BeginTask(QStringLiteral("Rows"), 2);
        displayer.ProcessQueue();
        // The window title is compared only where the window was shown.
        if (c.shows) {
            EXPECT_EQ(form->caption, QStringLiteral("Export > Rows"));
        }

        Handler().Done();
        displayer.ProcessQueue();
        EXPECT_FALSE(displayer.IsShowing());
        EXPECT_FALSE(displayer.InShowDelay());
        EXPECT_EQ(form->shows, c.shows);
        // A window that was never shown must not be hidden either, so both counts match.
        EXPECT_EQ(form->hides, c.shows);
    }
    // Each displayer gives up the single place when it is destroyed; otherwise the second round of
    // the loop could not have created its own.
    EXPECT_EQ(TZAdvProgressDisplayer::Instance(), nullptr);
}

// Showing on its own is off unless it is switched on. A delay of 0 would otherwise show the window
// at the first status; ShowForm works regardless.
TEST_F(ProgressTest, DisplayerWithoutAutoShowStaysHidden)
{
    auto owned = std::make_unique<FakeForm>();
    FakeForm *form = owned.get();
    TZAdvProgressDisplayer displayer(nullptr, std::move(owned));
    displayer.SetAutoShowDelay(0);
    Handler().BeginTask(QStringLiteral("Quiet"), 1);
    displayer.ProcessQueue();
    EXPECT_FALSE(displayer.InShowDelay());
    EXPECT_EQ(form->shows, 0);
    displayer.ShowForm();
    EXPECT_TRUE(displayer.IsShowing());
}

TEST_F(ProgressTest, OnlyOneDisplayer)
{
    TZAdvProgressDisplayer first;
    EXPECT_FALSE(first.IsShowing()); // no window: nothing to show
    try {
        // The constructor throws, so no second object comes into being and its destructor never
        // runs. The first displayer stays registered.
        TZAdvProgressDisplayer second;
        FAIL() << "a second displayer must be refused";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Only one TZAdvProgressDisplayer is allowed per application!"));
    }
    EXPECT_EQ(TZAdvProgressDisplayer::Instance(), &first);
}

// Reporting and applying are on different threads: the worker queues both the reset and the
// running status, and neither changes the receiver's state until its own thread gets to it.
TEST_F(ProgressTest, StatusFromAWorkerThreadIsAppliedOnTheReceiversThread)
{
    RecordingReceiver receiver;
    std::thread worker([] { Handler().BeginTask(QStringLiteral("Background"), 3); });
    worker.join();

    ASSERT_EQ(receiver.queuedIn.size(), 2);
    EXPECT_NE(receiver.queuedIn.last(), QThread::currentThreadId());
    EXPECT_EQ(receiver.Status().state, 0); // queued, not applied yet

    // The queue timer was started through the event loop of the receiver's thread.
    for (int i = 0; i < 5000 && receiver.Status().state != TAdvProgressStatus::Running; ++i) {
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(receiver.Status().state, TAdvProgressStatus::Running);
    EXPECT_EQ(receiver.Status().captionPath, QStringLiteral("Background"));
}

// With the option on, the report itself processes pending events, so the queued call has run when
// BeginTask returns. With it off, the call waits for processEvents.
TEST_F(ProgressTest, AutoProcessMessagesHandlesEventsWhenAStatusArrives)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        RecordingReceiver receiver;
        receiver.SetAutoProcessMessages(on);
        QObject target;
        bool handled = false;
        QMetaObject::invokeMethod(
            &target, [&] { handled = true; }, Qt::QueuedConnection);
        Handler().BeginTask(QStringLiteral("Pump"), 1);
        EXPECT_EQ(handled, on);
        Handler().Done();
        QCoreApplication::processEvents();
        EXPECT_TRUE(handled);
    }
}

// Announcing another manager channel moves existing receivers over to it, and receivers created
// later ask the handler and land there too.
TEST_F(ProgressTest, ReceiversFollowANewlyAnnouncedManager)
{
    RecordingReceiver early;
    TAdvSignalChannel stand_in;
    Handler().Channel()->HandleSignal(HandlerSignalOf(-11021, &stand_in));
    RecordingReceiver late; // learns of the stand-in from the handler

    TAdvProgressStatus status;
    status.state = TAdvProgressStatus::Failed;
    status.message = QStringLiteral("from the stand-in");
    // Passes the address of a local status. Both receivers have taken it over by the time Send
    // returns, as the checks right after show.
    stand_in.Send(MakeSignal(-11011, QVariant::fromValue<void *>(&status)));
    EXPECT_EQ(early.Last().message, status.message);
    EXPECT_EQ(late.Last().message, status.message);

    // The real manager is out of the loop now.
    const int count = early.queued.size();
    Handler().BeginTask(QStringLiteral("unheard"), 1);
    EXPECT_EQ(early.queued.size(), count);

    // The handler outlives this test, so the real manager has to be announced again before the
    // local channel goes away. The path is then just "heard": the task begun in between never
    // reached the manager.
    Handler().Channel()->HandleSignal(HandlerSignalOf(-11021, TAdvProgressManager::Instance()->Channel()));
    Handler().BeginTask(QStringLiteral("heard"), 1);
    EXPECT_EQ(early.Last().captionPath, QStringLiteral("heard"));
    EXPECT_EQ(late.Last().captionPath, QStringLiteral("heard"));
    // Nobody may stay attached to a channel that is about to be destroyed.
    EXPECT_EQ(stand_in.PeerCount(), 0);
}
