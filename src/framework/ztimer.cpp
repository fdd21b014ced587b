#include "framework/ztimer.h"

#include "base/componentname.h"
#include "framework/appevents.h"

#include <QTimer>

TZTimer::TZTimer(QObject *owner) : QObject(owner), m_timer(new QTimer(this))
{
    // One timer for the component's life: a handler may switch its own timer off
    // while the timer is delivering the tick.
    QObject::connect(m_timer, &QTimer::timeout, this, [this] { Tick(); });
}

TZTimer::~TZTimer()
{
    m_timer->stop();
}

void TZTimer::SetEnabled(bool value)
{
    if (value == m_enabled)
        return;
    m_enabled = value;
    UpdateTimer();
}

void TZTimer::SetInterval(int milliseconds)
{
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    UpdateTimer();
}

void TZTimer::SetOnTimer(TNotifyEvent handler)
{
    m_onTimer = std::move(handler);
    UpdateTimer();
}

void TZTimer::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

bool TZTimer::IsActive() const
{
    return m_timer->isActive();
}

void TZTimer::Timer()
{
    if (m_onTimer)
        m_onTimer(this);
}

void TZTimer::UpdateTimer()
{
    m_timer->stop();
    if (m_interval <= 0 || !m_enabled || !m_onTimer)
        return;
    m_timer->start(m_interval);
    if (!m_timer->isActive())
        throw EOutOfResources(QStringLiteral("Timer could not be created"));
}

void TZTimer::Tick()
{
    try {
        Timer();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    } catch (const std::exception &e) {
        TZAppEventsList::HandleException(this, Exception(QString::fromLocal8Bit(e.what())));
    }
}
