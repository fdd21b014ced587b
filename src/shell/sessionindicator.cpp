/*
 * Decides on each tick whether the session is still valid, writes the state to the panel and
 * starts the clean-up on a change to off line. Tick compares the clock with the recorded expiry
 * and keeps the result in m_online for the next tick.
 */
#include "shell/sessionindicator.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/logger.h"
#include "rpc/rpcsession.h"

#include <QTimer>

#include <exception>

TSessionIndicator::TSessionIndicator(std::function<void(const QString &)> setPanelText,
                                     std::function<void()> uninstallOutdatedClient, Clock clock,
                                     QTimer *timer)
    : m_setPanelText(std::move(setPanelText)), m_uninstallOutdatedClient(std::move(uninstallOutdatedClient)),
      m_clock(std::move(clock)), m_timer(timer)
{}

QString TSessionIndicator::StateText(bool online)
{
    return online ? QStringLiteral("ON line") : QStringLiteral("Off line");
}

QString TSessionIndicator::PanelText(bool online)
{
    return FormatB(QStringLiteral("%s: %s"), {StateText(online), QString()});
}

void TSessionIndicator::Tick()
{
    // The timer pauses while the tick runs and goes on afterwards, also after an error.
    const bool timerWasActive = m_timer && m_timer->isActive();
    if (timerWasActive)
        m_timer->stop();
    // The destructor restarts the timer on every way out of Tick. QPointer turns null if the timer
    // is deleted meanwhile.
    struct Resume
    {
        QPointer<QTimer> timer;
        bool active;
        ~Resume()
        {
            if (active && timer)
                timer->start();
        }
    } resume{m_timer, timerWasActive};

    const QDateTime now = m_clock ? m_clock() : qiro::ClockNow();
    const QDateTime expires = GlobalSessionExpires();
    // The expiry moment itself already counts as off line.
    const bool online = expires.isValid() && now < expires;
    // Must be worked out before m_online is overwritten. An empty m_online differs from false, so
    // a first tick that is off line also triggers the clean-up.
    const bool wentOffline = !online && m_online != std::optional<bool>(false);
    m_online = online;
    if (m_setPanelText)
        m_setPanelText(PanelText(online));
    if (!wentOffline || !m_uninstallOutdatedClient)
        return;
    // A failed clean-up is only logged, and is not repeated until the session has been on line
    // again.
    try {
        m_uninstallOutdatedClient();
    } catch (const std::exception &e) {
        Logger->WarningObjFmt(nullptr, QStringLiteral("Removing outdated client versions failed: %s"),
                              {QString::fromUtf8(e.what())});
    } catch (...) {
        Logger->WarningObjFmt(nullptr, QStringLiteral("Removing outdated client versions failed"), {});
    }
}
