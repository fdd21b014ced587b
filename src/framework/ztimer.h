#pragma once
// The house timer component: Enabled, Interval and OnTimer as on every form. Any
// change rebuilds the underlying timer; it runs only while it is enabled, has a
// non-zero interval and a handler. An error raised by the handler goes to the
// application's exception handling and the timer keeps running.

#include "base/exception.h"

#include <QObject>
#include <functional>

class QTimer;

class TZTimer : public QObject
{
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(TZTimer *sender)>;

    explicit TZTimer(QObject *owner = nullptr);
    ~TZTimer() override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    int Interval() const { return m_interval; }
    void SetInterval(int milliseconds);
    const TNotifyEvent &OnTimer() const { return m_onTimer; }
    // Always restarts the timer, even with the same handler.
    void SetOnTimer(TNotifyEvent handler);

    // Names go through the house naming rule.
    void SetName(const QString &name);

    // Whether the underlying timer is running.
    bool IsActive() const;

    // One tick: calls OnTimer.
    void Timer();

private:
    void UpdateTimer();
    void Tick();

    bool m_enabled = true;
    int m_interval = 1000;
    TNotifyEvent m_onTimer;
    QTimer *m_timer = nullptr;
};
