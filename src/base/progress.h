#pragma once
// The progress service. Any code, in any thread, reports through the one
// TAdvProgressHandler; the handler turns every call into a signal to the one
// TAdvProgressManager, which keeps the chain of nested tasks and sends the
// resulting status to every receiver. Receivers queue what arrives and apply
// it on the main thread from a timer, where window components show it.

#include "base/advsignals.h"
#include "base/loggedexception.h"
#include "base/tobject.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QTimer;

QIRO_DECLARE_LOGGED_ERROR(EAdvProgressError, ELoggedError)

// One snapshot of the progress; receivers keep copies.
struct TAdvProgressStatus
{
    enum : quint8
    {
        Idle = 1,
        Running = 2,
        Finished = 3,
        Halted = 4,
        Failed = 5
    };

    quint8 state = 0;
    QString captionPath;
    QString detail; // the step text of the innermost task
    QString message;
    double fraction = 0.0; // 0 .. 1
};

// One level of the task chain; owns its running sub-task.
class TAdvProgressTask
{
public:
    TAdvProgressTask(const QString &caption, int steps);
    ~TAdvProgressTask();
    TAdvProgressTask(const TAdvProgressTask &) = delete;
    TAdvProgressTask &operator=(const TAdvProgressTask &) = delete;

    void SetSteps(int steps);
    void Advance(const QString &text, int count);
    // Takes the sub-task over (ending any previous one).
    void AttachChild(std::unique_ptr<TAdvProgressTask> child);
    void EndChild();

    double Fraction() const;
    QString CaptionPath() const;
    TAdvProgressTask *Innermost();

    TAdvProgressTask *Parent() const { return m_parent; }
    TAdvProgressTask *Child() const { return m_child.get(); }
    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &caption) { m_caption = caption; }
    const QString &StepText() const { return m_stepText; }
    int Steps() const { return m_steps; }
    int Position() const { return m_position; }
    int Direction() const { return m_direction; }
    double Share() const { return m_share; }

private:
    void UpdateChildShares();

    TAdvProgressTask *m_parent = nullptr;
    QString m_caption;
    QString m_stepText;
    int m_steps = 0;
    int m_position = 0;
    std::unique_ptr<TAdvProgressTask> m_child;
    double m_share = 1.0;
    int m_direction = 1;
};

// The one manager of the process, made by InitProgressManager.
class TAdvProgressManager : public TObject
{
public:
    ~TAdvProgressManager() override;
    const char *ClassName() const override { return "TAdvProgressManager"; }

    static TAdvProgressManager *Instance();
    TAdvSignalChannel *Channel() const { return m_channel.get(); }

private:
    friend void InitProgressManager();
    TAdvProgressManager();

    void HandleSignal(const TAdvSignalRec &signal);
    TAdvProgressStatus MakeStatus() const;
    void SendStatus(const TAdvProgressStatus &status);
    void ResetChain();

    std::recursive_mutex m_lock;
    std::unique_ptr<TAdvSignalChannel> m_channel;
    std::unique_ptr<TAdvProgressTask> m_root;
    std::atomic<int> m_state{TAdvProgressStatus::Idle};
    int m_finalFraction = 1;
    QString m_message;
};

// Creates the manager; a second call raises EAdvProgressError.
void InitProgressManager();

// The one front end of the process; every operation may be called from any thread.
class TAdvProgressHandler : public TObject
{
public:
    ~TAdvProgressHandler() override;
    const char *ClassName() const override { return "TAdvProgressHandler"; }

    static TAdvProgressHandler &Instance();

    void BeginTask(const QString &caption, int steps);
    // An empty caption keeps the current one; -1 keeps the number of steps.
    void Update(const QString &caption, int steps = -1);
    // Raises EHalt when the task has been cancelled.
    void Step(const QString &text = QString(), int count = 1);
    void EndTask();
    void Done();
    void Cancel();
    bool IsCancelled();

    TAdvSignalChannel *Channel() const { return m_channel.get(); }

private:
    TAdvProgressHandler();
    void HandleSignal(const TAdvSignalRec &signal);

    std::unique_ptr<TAdvSignalChannel> m_channel;
    std::mutex m_managerLock;
    TAdvSignalHandler m_manager;
};

// Queues every status it gets (in the sending thread) and applies the queue on
// its own thread from a timer; drives up to four linked controls.
class TZAdvCustomProgressReceiver : public QObject
{
    Q_OBJECT
public:
    // A gauge as the receiver drives it (the window's gauge control implements it).
    class GaugeLink
    {
    public:
        virtual ~GaugeLink() = default;
        virtual int MaxValue() const = 0;
        virtual int Progress() const = 0;
        virtual void SetProgress(int value) = 0;
        virtual void SwapColors() = 0; // fore and back colour change places
    };
    // A label as the receiver writes it.
    class TextLink
    {
    public:
        virtual ~TextLink() = default;
        virtual QString Text() const = 0;
        virtual void SetText(const QString &text) = 0;
    };
    using NotifyEvent = std::function<void(TZAdvCustomProgressReceiver *sender)>;

    explicit TZAdvCustomProgressReceiver(QObject *owner = nullptr);
    ~TZAdvCustomProgressReceiver() override;

    bool AutoProcessMessages() const { return m_autoProcessMessages.load(); }
    void SetAutoProcessMessages(bool on) { m_autoProcessMessages = on; }

    void SetActivityGauge(GaugeLink *gauge) { m_activityGauge = gauge; }
    void SetCaptionControl(TextLink *control) { m_captionControl = control; }
    void SetDetailControl(TextLink *control) { m_detailControl = control; }
    void SetProgressGauge(GaugeLink *gauge) { m_progressGauge = gauge; }

    // The status last applied.
    const TAdvProgressStatus &Status() const { return m_status; }
    bool QueueTimerActive() const;
    bool ActivityTimerActive() const;

    NotifyEvent OnUpdated;
    NotifyEvent OnStateUpdated;
    NotifyEvent OnInactivated;
    NotifyEvent OnActivated;
    NotifyEvent OnFailed;
    NotifyEvent OnHalted;
    NotifyEvent OnFinished;

    // Applies every queued status in order (the queue timer calls it).
    virtual void ProcessQueue();

protected:
    // Called in the sending thread, under the queue lock.
    virtual void StatusQueued(const TAdvProgressStatus &status);
    virtual void ApplyStatus(const TAdvProgressStatus &status);
    virtual void UpdateControls();
    virtual void Updated() {}
    virtual void StateChanged() {}
    virtual void Inactivated() {}
    virtual void Activated() {}
    virtual void Failed() {}
    virtual void Halted() {}
    virtual void Finished() {}

    // Leaves every channel, so nothing is queued any more; a subclass calls it
    // before its own members go.
    void DisconnectChannel();
    bool StateChangedFlag() const { return m_stateChanged; }
    // The state of the status last applied; readable from any thread.
    quint8 CurrentState() const { return m_currentState.load(); }
    // Guards the queue; a subclass may use it for what StatusQueued shares with its own thread.
    std::recursive_mutex &QueueLock() const { return m_lock; }

private:
    void HandleSignal(const TAdvSignalRec &signal);
    void Fire(const NotifyEvent &event);
    void SetManager(const TAdvSignalHandler &manager);

    mutable std::recursive_mutex m_lock;
    QList<TAdvProgressStatus> m_queue;
    QTimer *m_queueTimer = nullptr;
    QTimer *m_activityTimer = nullptr;
    std::atomic<bool> m_autoProcessMessages{false};
    GaugeLink *m_activityGauge = nullptr;
    TextLink *m_captionControl = nullptr;
    TextLink *m_detailControl = nullptr;
    GaugeLink *m_progressGauge = nullptr;
    TAdvProgressStatus m_status;
    bool m_stateChanged = false;
    std::atomic<quint8> m_currentState{0};
    std::mutex m_managerLock;
    TAdvSignalHandler m_manager;
    std::unique_ptr<TAdvSignalChannel> m_channel;
};

// The receiver behind the progress window: shows the window once a task has run
// for AutoShowDelay milliseconds and hides it when the work ends. The window
// itself is a Form that the widget library supplies; without one the displayer
// only keeps the status. At most one displayer exists.
class TZAdvProgressDisplayer : public TZAdvCustomProgressReceiver
{
    Q_OBJECT
public:
    class Form
    {
    public:
        virtual ~Form() = default;
        virtual bool IsVisible() const = 0;
        virtual void ShowNonBlocking() = 0;
        virtual void HideNonBlocking() = 0;
        virtual QString Caption() const = 0;
        virtual void SetCaption(const QString &caption) = 0;
        // Changes only what differs.
        virtual void ConfigureForm(int height, const QString &memoText, bool memoVisible,
                                   bool progressBarVisible, const QString &cancelCaption) = 0;
        virtual GaugeLink *ActivityPie() = 0;
        virtual GaugeLink *ProgressBar() = 0;
        virtual TextLink *ProcessLabel() = 0;
        virtual TextLink *DetailLabel() = 0;
    };

    // Raises EAdvProgressError when a displayer exists already.
    explicit TZAdvProgressDisplayer(QObject *owner = nullptr, std::unique_ptr<Form> form = nullptr);
    ~TZAdvProgressDisplayer() override;

    // The displayer of the process, or none.
    static TZAdvProgressDisplayer *Instance();

    bool AutoShow() const;
    void SetAutoShow(bool on);
    int AutoShowDelay() const;
    void SetAutoShowDelay(int milliseconds);

    bool IsShowing() const;
    void ShowForm();
    void ConfigureForm(int height, const QString &memoText, bool memoVisible, bool progressBarVisible,
                       const QString &cancelCaption);
    Form *ProgressForm() const { return m_form.get(); }

    // True while auto-show is on and the running work is younger than the delay:
    // a waiting main thread then sleeps instead of handling events.
    bool InShowDelay() const;

protected:
    void StatusQueued(const TAdvProgressStatus &status) override;
    void Updated() override;
    void Inactivated() override;
    void Activated() override;

private:
    void ShowWhenDue();

    std::unique_ptr<Form> m_form;
    QElapsedTimer m_start; // invalid: not started
    bool m_autoShow = false;
    int m_autoShowDelay = 800;
};
