/*
 * Runs a stored action after a stretch without input, by enabling one expiry timer only while the
 * active flag and the timing flag are both on. The event dispatcher's signal that it is about to
 * block turns timing on, an application-wide event filter turns it off, and callers choose active.
 * Every change of these two flags ends in updateTimer, which keeps the timer in step with them.
 */
#include "framework/ui/idletimer.h"

#include "controls/zform.h"
#include "framework/ztimer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

TZIdleTimer::TZIdleTimer(QObject *owner) : QObject(owner), m_timer(new TZTimer(this))
{
    m_timer->SetName(QStringLiteral("IdleTimer"));
    m_timer->SetEnabled(false);
    m_timer->SetOnTimer([this](TZTimer *) { Expire(); });
    if (QCoreApplication *app = QCoreApplication::instance()) {
        // The forms' key preview must be in place before another application-wide
        // filter (see EnsureFormKeyPreview).
        qiro::EnsureFormKeyPreview();
        app->installEventFilter(this);
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(app->thread()))
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TZIdleTimer::ApplicationIdle);
    }
}

TZIdleTimer::~TZIdleTimer()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    // The expiry timer is a child object, so it still exists here and goes only with the QObject
    // base.
    stopTiming();
}

void TZIdleTimer::Configure(int intervalMs, bool active)
{
    m_timer->SetInterval(qMax(0, intervalMs));
    SetActive(active);
}

int TZIdleTimer::Interval() const
{
    return m_timer->Interval();
}

void TZIdleTimer::SetActive(bool value)
{
    m_activeSet = true;
    setActive(value);
}

void TZIdleTimer::setActive(bool value)
{
    m_active = value;
    updateTimer();
}

void TZIdleTimer::ApplicationIdle()
{
    // The loop blocks again after each wake-up; without this check a 60000 ms count could begin
    // anew whenever a repaint or another timer woke it.
    if (m_timing)
        return;
    m_timing = true;
    updateTimer();
}

void TZIdleTimer::UserInput()
{
    if (m_timing)
        stopTiming();
}

void TZIdleTimer::Expire()
{
    if (!m_timing)
        return;
    stopTiming();
    setActive(false);
    // Cleared right before the action, so a true value afterwards can only come from a SetActive
    // call made meanwhile.
    m_activeSet = false;
    // Active comes back on after the action, unless the action itself decided
    // otherwise (a window that switches the timer off while it runs).
    struct Restore
    {
        TZIdleTimer *timer;
        ~Restore()
        {
            // As a destructor this also runs when the action throws. If the action ran an event
            // loop that went idle, m_timing is already on and the timer starts here at once.
            if (!timer->m_activeSet)
                timer->setActive(true);
        }
    } restore{this};
    if (m_action)
        m_action();
}

bool TZIdleTimer::IsInputEvent(int eventType)
{
    switch (eventType) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

bool TZIdleTimer::eventFilter(QObject *watched, QEvent *event)
{
    if (m_timing && IsInputEvent(event->type()))
        UserInput();
    // The event is passed on, so watching takes no input away from its window.
    return QObject::eventFilter(watched, event);
}

void TZIdleTimer::stopTiming()
{
    m_timing = false;
    updateTimer();
}

void TZIdleTimer::updateTimer()
{
    m_timer->SetEnabled(m_active && m_timing);
}

TZIdleTimer *IdleTimer()
{
    static QPointer<TZIdleTimer> timer;
    if (!timer)
        timer = new TZIdleTimer(QCoreApplication::instance());
    return timer;
}

void SetIdleTimerCallback(std::function<void()> action)
{
    IdleTimer()->SetIdleAction(std::move(action));
}

void ConfigureIdleTimer(int intervalMs, bool active)
{
    IdleTimer()->Configure(intervalMs, active);
}
