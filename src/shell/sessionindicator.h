#pragma once
// The session indicator of the main window's status bar (`timer_session`): every
// tick shows "ON line" while the global session ("GlobalDB") is within its time-out
// after the last completed call, else "Off line". Turning off line also removes
// outdated installed client versions, once per change to off line rather than on
// every tick, so the local updater is not called every second.
//
// Main thread only.

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QTimer;

class TSessionIndicator
{
public:
    using Clock = std::function<QDateTime()>;

    // `setPanelText` writes status panel 4; `uninstallOutdatedClient` is the client
    // updater's clean-up (its errors are swallowed). `clock` gives the current time
    // (the wall clock when empty). `timer` (may be null) is paused during a tick.
    TSessionIndicator(std::function<void(const QString &text)> setPanelText,
                      std::function<void()> uninstallOutdatedClient, Clock clock = Clock(),
                      QTimer *timer = nullptr);

    // One tick: decides the state, writes the panel and runs the clean-up when the
    // session has just gone off line. The expiry time is the one the global session
    // records for its last completed call (GlobalSessionExpires); none counts as off line.
    void Tick();

    // The state of the last tick; none before the first.
    std::optional<bool> Online() const { return m_online; }

    // "ON line" or "Off line".
    static QString StateText(bool online);
    // The panel text: "%s: %s" with the state and an empty second value.
    static QString PanelText(bool online);

private:
    std::function<void(const QString &)> m_setPanelText;
    std::function<void()> m_uninstallOutdatedClient;
    Clock m_clock;
    QPointer<QTimer> m_timer;
    std::optional<bool> m_online;
};
