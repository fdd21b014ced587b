#pragma once
// Socket mode: the host application that embeds the client posts events (menu and
// application commands) to the server; the poller asks for them on a short main-thread
// timer and carries them out on the main window. Also the start-up warning shown when
// the client runs on an operating system outside the supported range.

#include "controls/zform.h"

#include <QObject>
#include <QVariant>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;
class TZButton;
class TZLabel;
class TZRpcClientDBSession;

class TQiroNotificationPoller : public QObject
{
    Q_OBJECT
public:
    // The session the polls go through (the core's current one); null skips the call.
    using TSessionSource = std::function<TZRpcClientDBSession *()>;

    // The timer belongs to owner (the main window, whose menu actions the events click);
    // with a parent control the test panel is built inside it. The timer starts at once.
    TQiroNotificationPoller(QObject *owner, int interval, QWidget *parent = nullptr);
    ~TQiroNotificationPoller() override;

    void SetSessionSource(TSessionSource source) { m_sessionSource = std::move(source); }

    // One poll: the timer's handler.
    void Poll();
    // Carries out one notification document ({event, data}).
    void Process(const QVariant &notification);
    // Test-panel button: starts or stops the timer.
    void ToggleTimer(QObject *sender);

    QTimer *Timer() const { return m_timer; }
    QWidget *TestPanel() const { return m_container; }
    QPushButton *ToggleButton() const { return m_button; }
    QLineEdit *IntervalEdit() const { return m_edit; }
    QPlainTextEdit *Memo() const { return m_memo; }

private:
    QWidget *mainWindow() const;
    void clickAction(const char *name);
    void bringToForeground();

    QObject *m_owner = nullptr;
    QTimer *m_timer = nullptr;
    QWidget *m_container = nullptr;
    QPushButton *m_button = nullptr;
    QLineEdit *m_edit = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    TSessionSource m_sessionSource;
};

namespace qiro {
// The process-wide poller; null outside socket mode.
TQiroNotificationPoller *NotificationPoller();
// In socket mode creates the process-wide poller for the main window (no test panel)
// with the interval and the session source; outside socket mode nothing. Calling it
// again replaces the poller.
void InitNotification(QWidget *mainWindow, bool socketMode, int interval,
                      TQiroNotificationPoller::TSessionSource sessionSource);
// Frees the process-wide poller.
void FreeNotificationPoller();

// The operating-system code; the running Linux counts as supported.
int OsVersionCode();
// Codes 5 to 10 are the supported range.
bool IsSupportedOsVersion(int code);
// Shows the start-up warning modally and maximised when the code is outside the range;
// true when it was shown.
bool CheckOsVersion(QWidget *owner, int code = OsVersionCode());
} // namespace qiro

class TStartupWarningFrm : public TZForm
{
    Q_OBJECT
public:
    explicit TStartupWarningFrm(QWidget *owner = nullptr, int osCode = qiro::OsVersionCode());

    void ZFormCreate(QObject *sender);

    TZButton *CloseBtn = nullptr;
    TZLabel *WarningLbl = nullptr;
    TZLabel *WarningTxtLbl = nullptr;

private:
    int m_osCode;
};
