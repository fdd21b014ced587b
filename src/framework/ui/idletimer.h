#pragma once
// The idle timer: runs an action once the user has left the program untouched for a
// configured time (the post-login chain sets it from the "idle_timer" parameter; long
// imports and editors switch it off while they run).
//
// An idle period starts when the program's event loop has nothing left to do and
// goes to sleep; it ends with the next keyboard or mouse input to any of the
// program's windows. Timers, painting and other events do not count as use. When a
// period lasts the whole interval, the action runs once (Active is off meanwhile, so
// a modal window it shows does not start another count), and counting starts again
// with the next idle period. An interval of 0 never fires.
//
// One instance per process (IdleTimer()), owned by the application object and made
// on first use. Main thread only.

#include <QObject>

#include <functional>

class TZTimer;

class TZIdleTimer : public QObject
{
    Q_OBJECT
public:
    using TIdleAction = std::function<void()>;

    // Watches the program's input and the main thread's event loop from now on.
    explicit TZIdleTimer(QObject *owner = nullptr);
    ~TZIdleTimer() override;

    void SetIdleAction(TIdleAction action) { m_action = std::move(action); }
    const TIdleAction &IdleAction() const { return m_action; }

    // Sets the interval, then Active.
    void Configure(int intervalMs, bool active);
    int Interval() const;

    bool Active() const { return m_active; }
    // The timer runs only while Active and an idle period is being timed.
    void SetActive(bool value);

    // True while an idle period is being measured.
    bool Timing() const { return m_timing; }
    // The expiry timer of the current period.
    TZTimer *Timer() const { return m_timer; }

    // The event loop went to sleep: starts an idle period unless one is running.
    void ApplicationIdle();
    // Keyboard or mouse input: ends the running idle period.
    void UserInput();
    // The expiry: ends the period and runs the action with Active off meanwhile;
    // afterwards Active is on again unless the action set it. An error of the action
    // reaches the caller. Nothing happens while no period is being timed.
    void Expire();

    // True for the events that count as use of the program.
    static bool IsInputEvent(int eventType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setActive(bool value);
    void stopTiming();
    void updateTimer();

    TZTimer *m_timer = nullptr;
    bool m_active = false;
    // Set by SetActive: tells Expire that its action chose Active itself.
    bool m_activeSet = false;
    bool m_timing = false;
    TIdleAction m_action;
};

// The process's idle timer, made on first use.
TZIdleTimer *IdleTimer();
// The action of the process's idle timer.
void SetIdleTimerCallback(std::function<void()> action);
// Interval in milliseconds; 0 or active false switch the timer off.
void ConfigureIdleTimer(int intervalMs, bool active);
