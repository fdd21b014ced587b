/*
 * Carries progress reports from working code to windows through signal channels. Calls on
 * TAdvProgressHandler become signals; the manager applies them to a chain of nested tasks under
 * its lock and sends out a status snapshot. A receiver queues a copy, and a timer applies the
 * queue later in the receiver's own thread, where the displayer opens, retitles or hides its form.
 * Manager and receivers may be created in either order: a manager announces itself through the
 * handler, and a new receiver asks for it. Cancelling only changes the state; the worker learns of
 * it at its next step or query.
 */
#include "base/progress.h"
#include "base/mainthread_p.h"

#include "base/advsignals.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstdlib>

namespace {

// Ids of the progress protocol.
enum : qint32
{
    // The ids from here to SigIsCancelled must stay contiguous and descending: the manager
    // registers its handler by counting down through them.
    SigBeginTask = -11001,
    SigUpdate = -11002,
    SigStep = -11003,
    SigResend = -11004,
    SigEndTask = -11005,
    SigDone = -11006,
    SigFail = -11007,
    SigIsFailed = -11008,
    SigCancel = -11009,
    SigIsCancelled = -11010,
    SigStatus = -11011,
    SigAskManager = -11020,
    SigManager = -11021,
};

// Guards creation; Instance() reads the atomic s_manager and takes no lock.
std::mutex s_managerInitLock;
std::unique_ptr<TAdvProgressManager> s_managerOwner;
std::atomic<TAdvProgressManager *> s_manager{nullptr};
std::atomic<TZAdvProgressDisplayer *> s_displayer{nullptr};

int signOf(int n)
{
    // Zero counts as positive, so the result can be used as a factor.
    return n < 0 ? -1 : 1;
}

} // namespace

// ---------------------------------------------------------------------------
// Task chain

TAdvProgressTask::TAdvProgressTask(const QString &caption, int steps) : m_caption(caption)
{
    SetSteps(steps);
    // SetSteps() must run first, as it sets the values read here. A count of -5 is a countdown:
    // direction -1, 5 steps, starting at position 5 and moving toward 0.
    m_position = m_direction > 0 ? 0 : m_steps;
}

TAdvProgressTask::~TAdvProgressTask() = default;

void TAdvProgressTask::SetSteps(int steps)
{
    if (steps == 0) {
        // With no steps there is nothing to divide by: Fraction() gives 0 and sub-tasks get a
        // share of 0.
        m_direction = 1;
        // A sub-task keeps its part of the parent: resetting it to the whole job
        // would let the fraction pass 1 once the sub-task gets steps again.
        if (!m_parent)
            m_share = 1.0;
        m_steps = 0;
        m_position = 0;
    } else {
        // A sub-task takes its parent's direction whatever the sign given; 10 under a countdown
        // becomes -10.
        if (m_parent)
            steps = std::abs(steps) * m_parent->m_direction;
        m_direction = signOf(steps);
        m_steps = std::abs(steps);
        // The position survives a change of the count, cut to the new range: 7 of 10 becomes 5 of
        // 5.
        m_position = qBound(0, m_position, m_steps);
    }
    UpdateChildShares();
}

void TAdvProgressTask::UpdateChildShares()
{
    // Runs from the outside in, because each share is computed from the parent's freshly updated
    // one. A share of 1.0 over 4 steps gives the child 0.25, and 5 steps there give the grandchild
    // 0.05.
    for (TAdvProgressTask *task = this; task->m_child; task = task->m_child.get())
        task->m_child->m_share = task->m_steps ? task->m_share / task->m_steps : 0.0;
}

void TAdvProgressTask::Advance(const QString &text, int count)
{
    // Moving on closes an open sub-task, which itself counts as one step; with a child open, a
    // count of 1 therefore moves two steps.
    EndChild();
    // The count runs in the task's own direction, and the clamp absorbs steps past the end: a
    // sixth step of 5 stays at 5.
    m_position = qBound(0, m_position + count * m_direction, m_steps);
    if (!text.isEmpty())
        m_stepText = text;
}

void TAdvProgressTask::AttachChild(std::unique_ptr<TAdvProgressTask> child)
{
    // Shows the sub-task's caption as the step text and adds no step. It precedes the caption
    // fallback below, so an empty caption leaves the step text alone.
    Advance(child->m_caption, 0);
    // The whole sub-task is worth one step of this task.
    child->m_share = m_steps ? m_share / m_steps : 0.0;
    child->m_parent = this;
    if (child->m_caption.isEmpty())
        child->m_caption = m_caption;
    m_child = std::move(child);
    m_child->UpdateChildShares();
}

void TAdvProgressTask::EndChild()
{
    if (!m_child)
        return;
    // The deepest level closes first; each closed level adds one step to its parent and hands its
    // last text up.
    m_child->EndChild();
    const QString text = m_child->m_stepText;
    // The child must be gone before Advance(), whose own EndChild() call then finds nothing and
    // ends the recursion.
    m_child.reset();
    Advance(text, 1);
}

// Sums the parts of the chain: step 1 of 4, with a sub-task at step 2 of 5, gives 0.25 + 2/5 *
// 0.25 = 0.35.
double TAdvProgressTask::Fraction() const
{
    if (m_steps == 0)
        return 0.0;
    double fraction = double(m_position) / m_steps * m_share;
    if (m_child)
        fraction += m_child->Fraction();
    return fraction;
}

QString TAdvProgressTask::CaptionPath() const
{
    if (!m_child)
        return m_caption;
    return m_caption + QStringLiteral(" > ") + m_child->CaptionPath();
}

TAdvProgressTask *TAdvProgressTask::Innermost()
{
    TAdvProgressTask *task = this;
    while (task->m_child)
        task = task->m_child.get();
    return task;
}

// ---------------------------------------------------------------------------
// Manager

TAdvProgressManager::TAdvProgressManager() : m_channel(std::make_unique<TAdvSignalChannel>(this))
{
    const TAdvSignalHandler handler = TAdvSignalHandler::Of<&TAdvProgressManager::HandleSignal>(this);
    for (qint32 id = SigBeginTask; id >= SigIsCancelled; --id)
        m_channel->RegisterHandler(id, handler);
    m_channel->ConnectTo(TAdvProgressHandler::Instance().Channel());
    // Sent once the handlers are registered and the channel is connected; TAdvProgressHandler
    // links back to this channel and passes the announcement on to the receivers.
    m_channel->Send(HandlerSignalOf(SigManager, m_channel.get()));
}

TAdvProgressManager::~TAdvProgressManager()
{
    // Nobody may keep a reference to a channel that is going away.
    m_channel->Send(MakeHandlerSignal(SigManager, TAdvSignalHandler()));
    // Comes last: the empty handler sent above makes the others disconnect while the channel still
    // exists.
    m_channel.reset();
}

TAdvProgressManager *TAdvProgressManager::Instance()
{
    // Null until InitProgressManager() has succeeded.
    return s_manager.load();
}

void InitProgressManager()
{
    std::lock_guard<std::mutex> guard(s_managerInitLock);
    if (s_managerOwner)
        throw EAdvProgressError(s_managerOwner.get(),
                                QStringLiteral("ProgressManager is allready initialized."));
    s_managerOwner.reset(new TAdvProgressManager());
    // Published after the constructor has finished, so Instance() does not hand out a half-built
    // manager.
    s_manager = s_managerOwner.get();
}

void TAdvProgressManager::ResetChain()
{
    m_root.reset();
    m_message.clear();
}

// The caller must hold m_lock, since the chain is read here. A halted or failed run still has its
// chain, so captions and fraction remain; a finished one has none and reports m_finalFraction.
TAdvProgressStatus TAdvProgressManager::MakeStatus() const
{
    TAdvProgressStatus status;
    status.state = quint8(m_state.load());
    if (m_root) {
        TAdvProgressTask *innermost = m_root->Innermost();
        status.captionPath = m_root->CaptionPath();
        status.detail = innermost->StepText();
        status.message = m_message;
        status.fraction = m_root->Fraction();
    } else if (status.state == TAdvProgressStatus::Finished) {
        status.fraction = m_finalFraction;
    }
    return status;
}

void TAdvProgressManager::SendStatus(const TAdvProgressStatus &status)
{
    // The signal carries the address of this local, which is valid only during Send(); a receiver
    // must copy the status while handling it.
    TAdvProgressStatus copy = status;
    m_channel->Send(MakeSignal(SigStatus, QVariant::fromValue<void *>(&copy)));
}

void TAdvProgressManager::HandleSignal(const TAdvSignalRec &signal)
{
    // The queries answer at once, without the lock.
    if (signal.Signal == SigIsFailed || signal.Signal == SigIsCancelled) {
        if (bool *answer = static_cast<bool *>(signal.Param1.value<void *>()))
            *answer = m_state.load() == (signal.Signal == SigIsFailed ? TAdvProgressStatus::Failed
                                                                      : TAdvProgressStatus::Halted);
        return;
    }

    // Statuses go out after the lock is released, the idle status of a reset
    // too: a receiver may handle events while it takes a status, and doing that
    // under the lock could wait for a thread that waits for this lock.
    bool sendIdle = false;
    TAdvProgressStatus idle;
    TAdvProgressStatus status;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (signal.Signal == SigBeginTask) {
            // From any state but Running, a begin starts over: the old chain is dropped, and the
            // idle status sent first clears the captions of a halted or failed run.
            if (m_state.load() != TAdvProgressStatus::Running) {
                ResetChain();
                m_state = TAdvProgressStatus::Idle;
                idle = MakeStatus();
                sendIdle = true;
            }
            auto task = std::make_unique<TAdvProgressTask>(signal.Param1.toString(), signal.Param2.toInt());
            // While a task runs, a further begin nests below the innermost task instead of
            // replacing it.
            if (m_root) {
                m_root->Innermost()->AttachChild(std::move(task));
            } else {
                m_root = std::move(task);
                // Kept for the status after the chain is gone: direction 1 gives (1 + 1) / 2 = 1,
                // a countdown (-1 + 1) / 2 = 0.
                m_finalFraction = (m_root->Direction() + 1) / 2;
            }
            m_state = TAdvProgressStatus::Running;
        } else {
            // Reports that come after the end, a cancel or a failure change nothing and send no
            // status; only a new begin leaves those states.
            if (m_state.load() != TAdvProgressStatus::Running)
                return;
            switch (signal.Signal) {
            case SigUpdate: {
                if (!m_root)
                    break;
                TAdvProgressTask *innermost = m_root->Innermost();
                const QString caption = signal.Param1.toString();
                if (!caption.isEmpty())
                    innermost->SetCaption(caption);
                // -1 or a missing value keeps the step count, while 0 is passed on and clears it.
                const int steps = signal.Param2.isValid() ? signal.Param2.toInt() : -1;
                if (steps != -1)
                    innermost->SetSteps(steps);
                break;
            }
            case SigStep:
                if (m_root)
                    m_root->Innermost()->Advance(signal.Param1.toString(), signal.Param2.toInt());
                break;
            case SigEndTask:
                // Ending the outermost task finishes the run; a deeper one is closed through its
                // parent, which counts it as a step.
                if (!m_root || !m_root->Child()) {
                    m_root.reset();
                    m_state = TAdvProgressStatus::Finished;
                } else {
                    TAdvProgressTask *innermost = m_root->Innermost();
                    // This destroys the task that innermost points to.
                    innermost->Parent()->EndChild();
                }
                break;
            case SigDone:
                // Ends the run at any depth, without closing the sub-tasks one by one.
                m_root.reset();
                m_state = TAdvProgressStatus::Finished;
                break;
            case SigCancel:
                // The chain is kept, so the status still shows where the work stopped.
                m_state = TAdvProgressStatus::Halted;
                break;
            case SigFail:
                m_state = TAdvProgressStatus::Failed;
                m_message = signal.Param1.toString();
                break;
            // Changes nothing; the present status just goes out again below.
            case SigResend:
            default:
                break;
            }
        }
        status = MakeStatus();
    }
    // The idle status has to go first, or receivers would end up idle while a task runs.
    if (sendIdle)
        SendStatus(idle);
    SendStatus(status);
}

// ---------------------------------------------------------------------------
// Handler

TAdvProgressHandler::TAdvProgressHandler() : m_channel(std::make_unique<TAdvSignalChannel>(this))
{
    const TAdvSignalHandler handler = TAdvSignalHandler::Of<&TAdvProgressHandler::HandleSignal>(this);
    m_channel->RegisterHandler(SigAskManager, handler);
    m_channel->RegisterHandler(SigManager, handler);
}

TAdvProgressHandler::~TAdvProgressHandler()
{
    m_channel.reset();
}

TAdvProgressHandler &TAdvProgressHandler::Instance()
{
    static TAdvProgressHandler handler;
    return handler;
}

void TAdvProgressHandler::HandleSignal(const TAdvSignalRec &signal)
{
    if (signal.Signal == SigAskManager) {
        TAdvSignalHandler manager;
        {
            std::lock_guard<std::mutex> guard(m_managerLock);
            manager = m_manager;
        }
        // Goes out on the common channel, not just to the asker, and carries an empty handler
        // while there is no manager.
        m_channel->Send(MakeHandlerSignal(SigManager, manager));
        return;
    }
    // A (new) manager announces itself: link to it instead of the old one and
    // tell every receiver.
    const TAdvSignalHandler manager = ExtractHandler(signal);
    TAdvSignalHandler old;
    {
        std::lock_guard<std::mutex> guard(m_managerLock);
        old = m_manager;
        m_manager = manager;
    }
    // A repeated announcement of the same manager must not cut its link.
    if (!old.IsEmpty() && !(old == manager))
        m_channel->Disconnect(old);
    if (!manager.IsEmpty())
        m_channel->Connect(manager);
    // Passed on after the links are switched. The empty handler of a departing manager is passed
    // on too, so that receivers drop it as well.
    m_channel->Send(signal);
}

void TAdvProgressHandler::BeginTask(const QString &caption, int steps)
{
    m_channel->Send(MakeSignal(SigBeginTask, caption, steps));
}

void TAdvProgressHandler::Update(const QString &caption, int steps)
{
    m_channel->Send(MakeSignal(SigUpdate, caption, steps));
}

void TAdvProgressHandler::Step(const QString &text, int count)
{
    // The step is reported before the check, and a cancel surfaces as an EHalt thrown through the
    // worker. The halted state lasts until the next BeginTask(), so further steps throw as well.
    m_channel->Send(MakeSignal(SigStep, text, count));
    if (IsCancelled())
        throw EHalt(this);
}

void TAdvProgressHandler::EndTask()
{
    m_channel->Send(MakeSignal(SigEndTask));
}

void TAdvProgressHandler::Done()
{
    m_channel->Send(MakeSignal(SigDone));
}

void TAdvProgressHandler::Cancel()
{
    m_channel->Send(MakeSignal(SigCancel));
}

bool TAdvProgressHandler::IsCancelled()
{
    // Stays false when no manager is linked to write an answer. The address of this local is sent,
    // so the answer must be written before Send() returns.
    bool cancelled = false;
    m_channel->Send(MakeSignal(SigIsCancelled, QVariant::fromValue<void *>(&cancelled)));
    return cancelled;
}

// ---------------------------------------------------------------------------
// Receiver

TZAdvCustomProgressReceiver::TZAdvCustomProgressReceiver(QObject *owner)
    : QObject(owner), m_queueTimer(new QTimer(this)), m_activityTimer(new QTimer(this))
{
    m_queueTimer->setInterval(1);
    m_activityTimer->setInterval(20);
    connect(m_queueTimer, &QTimer::timeout, this, [this] { ProcessQueue(); });
    connect(m_activityTimer, &QTimer::timeout, this, [this] { UpdateControls(); });

    // The timers are created before the channel, because a signal may arrive as soon as it is
    // connected.
    m_channel = std::make_unique<TAdvSignalChannel>(this);
    const TAdvSignalHandler handler = TAdvSignalHandler::Of<&TZAdvCustomProgressReceiver::HandleSignal>(this);
    m_channel->RegisterHandler(SigStatus, handler);
    m_channel->RegisterHandler(SigManager, handler);
    m_channel->ConnectTo(TAdvProgressHandler::Instance().Channel());
    // Fetches a manager that announced itself before this receiver existed; a later one arrives by
    // its own SigManager.
    m_channel->Send(MakeSignal(SigAskManager));
}

TZAdvCustomProgressReceiver::~TZAdvCustomProgressReceiver()
{
    // Leave every channel before the queue and the timers go.
    DisconnectChannel();
}

// A derived destructor must call this first, as TZAdvProgressDisplayer does, so that no signal
// reaches the object while its members are destroyed. A second call finds no channel and does
// nothing.
void TZAdvCustomProgressReceiver::DisconnectChannel()
{
    m_channel.reset();
}

bool TZAdvCustomProgressReceiver::QueueTimerActive() const
{
    return m_queueTimer->isActive();
}

bool TZAdvCustomProgressReceiver::ActivityTimerActive() const
{
    return m_activityTimer->isActive();
}

void TZAdvCustomProgressReceiver::SetManager(const TAdvSignalHandler &manager)
{
    TAdvSignalHandler old;
    {
        std::lock_guard<std::mutex> guard(m_managerLock);
        // Answers to SigAskManager go out to all, so a known manager may come again; connecting it
        // twice is avoided here.
        if (m_manager == manager)
            return;
        old = m_manager;
        m_manager = manager;
    }
    if (!old.IsEmpty())
        m_channel->Disconnect(old);
    if (!manager.IsEmpty())
        m_channel->Connect(manager);
}

void TZAdvCustomProgressReceiver::HandleSignal(const TAdvSignalRec &signal)
{
    if (signal.Signal == SigManager) {
        SetManager(ExtractHandler(signal));
        return;
    }
    const auto *sent = static_cast<const TAdvProgressStatus *>(signal.Param1.value<void *>());
    if (!sent)
        return;
    const TAdvProgressStatus copy = *sent;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_queue.append(copy);
        // A timer may be started only in its own thread; from a worker the start is posted to that
        // thread's event loop.
        if (QThread::currentThread() == thread())
            m_queueTimer->start();
        else
            QMetaObject::invokeMethod(m_queueTimer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
        StatusQueued(copy);
    }
    // Keeps the windows responsive while the main thread itself does the work. The lock is already
    // released, since the events handled here can run ProcessQueue() or report new progress.
    if (AutoProcessMessages() && qiro::detail::isMainThread())
        QCoreApplication::processEvents();
}

void TZAdvCustomProgressReceiver::StatusQueued(const TAdvProgressStatus &) {}

void TZAdvCustomProgressReceiver::ProcessQueue()
{
    // One status at a time leaves the queue under the lock and is applied
    // outside it: the events fired while applying may report progress
    // themselves, which queues again (and may even drain the queue again).
    for (;;) {
        TAdvProgressStatus status;
        {
            std::lock_guard<std::recursive_mutex> guard(m_lock);
            if (m_queue.isEmpty()) {
                // Stopped under the lock: a status is appended either before the check, and is
                // taken now, or after it, and then starts the timer again.
                m_queueTimer->stop();
                return;
            }
            status = m_queue.takeFirst();
        }
        ApplyStatus(status);
    }
}

void TZAdvCustomProgressReceiver::Fire(const NotifyEvent &event)
{
    if (event)
        event(this);
}

void TZAdvCustomProgressReceiver::ApplyStatus(const TAdvProgressStatus &status)
{
    // Fired before m_status is replaced, so the event still sees the previous status.
    Fire(OnUpdated);
    // While this is set, UpdateControls() jumps the progress gauge to its target and restarts the
    // activity gauge.
    m_stateChanged = status.state != m_status.state;
    m_status = status;
    m_currentState = status.state;
    UpdateControls();
    Updated();
    if (m_stateChanged) {
        StateChanged();
        Fire(OnStateUpdated);
        // The three end states run their own hook and event first, then those for inactivation.
        // Idle runs the Inactivated() hook but fires no event.
        switch (status.state) {
        case TAdvProgressStatus::Idle:
            Inactivated();
            break;
        case TAdvProgressStatus::Running:
            Activated();
            Fire(OnActivated);
            break;
        case TAdvProgressStatus::Finished:
            Finished();
            Fire(OnFinished);
            Inactivated();
            Fire(OnInactivated);
            break;
        case TAdvProgressStatus::Halted:
            Halted();
            Fire(OnHalted);
            Inactivated();
            Fire(OnInactivated);
            break;
        case TAdvProgressStatus::Failed:
            Failed();
            Fire(OnFailed);
            Inactivated();
            Fire(OnInactivated);
            break;
        default:
            break;
        }
    }
    // Reads m_status, not the parameter: an event above may have drained the queue and applied a
    // newer status, and the timer must follow the latest.
    if (m_status.state == TAdvProgressStatus::Running)
        m_activityTimer->start();
    else
        m_activityTimer->stop();
    m_stateChanged = false;
}

void TZAdvCustomProgressReceiver::UpdateControls()
{
    // Runs on every activity tick, so texts are set only when they differ.
    if (m_captionControl && m_captionControl->Text() != m_status.captionPath)
        m_captionControl->SetText(m_status.captionPath);
    if (m_detailControl && m_detailControl->Text() != m_status.detail)
        m_detailControl->SetText(m_status.detail);

    if (m_progressGauge) {
        // With a maximum of 100 and a fraction of 0.35 the target is 35. Without a state change
        // the gauge moves one unit per call, so from 20 it takes 15 calls to get there.
        const int target = int(std::lround(m_progressGauge->MaxValue() * m_status.fraction));
        const int current = m_progressGauge->Progress();
        if (m_stateChanged)
            m_progressGauge->SetProgress(target);
        else if (current != target)
            m_progressGauge->SetProgress(current + (target > current ? 1 : -1));
    }

    // Counts calls, not progress: at the maximum it swaps its colors and starts again from 0.
    if (m_activityGauge) {
        if (m_stateChanged) {
            m_activityGauge->SetProgress(0);
        } else if (m_activityGauge->Progress() >= m_activityGauge->MaxValue()) {
            m_activityGauge->SwapColors();
            m_activityGauge->SetProgress(0);
        } else {
            m_activityGauge->SetProgress(m_activityGauge->Progress() + 1);
        }
    }
}

// ---------------------------------------------------------------------------
// Displayer

TZAdvProgressDisplayer::TZAdvProgressDisplayer(QObject *owner, std::unique_ptr<Form> form)
    : TZAdvCustomProgressReceiver(owner)
{
    TZAdvProgressDisplayer *none = nullptr;
    // Claims the single slot atomically. When this throws, the destructor does not run, so the
    // first displayer keeps its slot.
    if (!s_displayer.compare_exchange_strong(none, this))
        throw EAdvProgressError(
            this, QStringLiteral("Only one TZAdvProgressDisplayer is allowed per application!"));
    m_form = std::move(form);
    if (m_form) {
        SetActivityGauge(m_form->ActivityPie());
        SetProgressGauge(m_form->ProgressBar());
        SetCaptionControl(m_form->ProcessLabel());
        SetDetailControl(m_form->DetailLabel());
    }
}

TZAdvProgressDisplayer::~TZAdvProgressDisplayer()
{
    DisconnectChannel();
    TZAdvProgressDisplayer *self = this;
    // Clears the slot only if it still holds this object.
    s_displayer.compare_exchange_strong(self, nullptr);
    // The controls come from the form, which is destroyed before the base class; the base must not
    // keep pointers to them.
    SetActivityGauge(nullptr);
    SetProgressGauge(nullptr);
    SetCaptionControl(nullptr);
    SetDetailControl(nullptr);
}

TZAdvProgressDisplayer *TZAdvProgressDisplayer::Instance()
{
    return s_displayer.load();
}

bool TZAdvProgressDisplayer::AutoShow() const
{
    std::lock_guard<std::recursive_mutex> guard(QueueLock());
    return m_autoShow;
}

void TZAdvProgressDisplayer::SetAutoShow(bool on)
{
    std::lock_guard<std::recursive_mutex> guard(QueueLock());
    m_autoShow = on;
    // Switched on during running work, the delay counts from now, not from the start of the work.
    if (on && CurrentState() == TAdvProgressStatus::Running)
        m_start.start();
}

int TZAdvProgressDisplayer::AutoShowDelay() const
{
    std::lock_guard<std::recursive_mutex> guard(QueueLock());
    return m_autoShowDelay;
}

void TZAdvProgressDisplayer::SetAutoShowDelay(int milliseconds)
{
    std::lock_guard<std::recursive_mutex> guard(QueueLock());
    m_autoShowDelay = milliseconds;
}

bool TZAdvProgressDisplayer::InShowDelay() const
{
    std::lock_guard<std::recursive_mutex> guard(QueueLock());
    // False when auto-show is off or no start time is set, as after Inactivated().
    return m_autoShow && m_start.isValid() && m_start.elapsed() < m_autoShowDelay;
}

bool TZAdvProgressDisplayer::IsShowing() const
{
    return m_form && m_form->IsVisible();
}

void TZAdvProgressDisplayer::ShowForm()
{
    if (m_form)
        m_form->ShowNonBlocking();
}

void TZAdvProgressDisplayer::ConfigureForm(int height, const QString &memoText, bool memoVisible,
                                           bool progressBarVisible, const QString &cancelCaption)
{
    if (m_form)
        m_form->ConfigureForm(height, memoText, memoVisible, progressBarVisible, cancelCaption);
}

// Starts the delay when the running status is queued, so InShowDelay() holds before ProcessQueue()
// has applied it.
void TZAdvProgressDisplayer::StatusQueued(const TAdvProgressStatus &status)
{
    // Runs under the queue lock.
    if (status.state == TAdvProgressStatus::Running && CurrentState() != TAdvProgressStatus::Running)
        m_start.start();
}

void TZAdvProgressDisplayer::Activated()
{
    {
        std::lock_guard<std::recursive_mutex> guard(QueueLock());
        // Started again because the idle status of a reset is applied first, and its Inactivated()
        // clears the start set in StatusQueued().
        m_start.start();
    }
    // Without a delay the window shows with the status that starts the work.
    ShowWhenDue();
}

void TZAdvProgressDisplayer::Updated()
{
    // The delay is checked when a status is applied, not by a timer: with a delay of 500 ms and
    // statuses at 300 and 700 ms, the window opens at 700.
    ShowWhenDue();
}

void TZAdvProgressDisplayer::ShowWhenDue()
{
    // Decided under the lock but carried out after it, so showing the window does not hold up a
    // thread that queues a status.
    bool show = false;
    {
        std::lock_guard<std::recursive_mutex> guard(QueueLock());
        if (!m_autoShow || !m_start.isValid() || !m_form)
            return;
        // Only running work opens the window: the idle status of a reset that
        // precedes a new task would otherwise flash it open and shut.
        show = !m_form->IsVisible() && Status().state == TAdvProgressStatus::Running &&
               m_start.elapsed() >= m_autoShowDelay;
    }
    if (m_form->IsVisible()) {
        if (m_form->Caption() != Status().captionPath)
            m_form->SetCaption(Status().captionPath);
    } else if (show) {
        m_form->ShowNonBlocking();
    }
}

void TZAdvProgressDisplayer::Inactivated()
{
    // Also hides a window that was opened through ShowForm().
    if (m_form && m_form->IsVisible())
        m_form->HideNonBlocking();
    std::lock_guard<std::recursive_mutex> guard(QueueLock());
    // Without a start time ShowWhenDue() returns early until new work begins.
    m_start.invalidate();
}
