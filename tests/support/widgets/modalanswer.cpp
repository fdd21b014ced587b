#include "widgets/modalanswer.h"

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QWidget>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

namespace qiro::test::detail {

namespace {

QList<UnansweredModalGuard *> &Guards()
{
    static QList<UnansweredModalGuard *> guards;
    return guards;
}

std::string Named(const QWidget *window)
{
    return std::string(window->metaObject()->className()) + " (\"" + window->windowTitle().toStdString() + "\")";
}

// Whether the platform has activated the window by now depends on the machine's load (the
// order in which the event loop takes timers and window-system events), and with it what
// the action's typing and focus changes do: an edit with the focus opens its chooser after
// a few letters, a field left runs its exit handler. A test must pass either way;
// QIRO_TEST_ACTIVATE_MODALS=1 activates every answered window first, to check the other way.
bool ActivateFirst()
{
    static const bool activate = qEnvironmentVariableIntValue("QIRO_TEST_ACTIVATE_MODALS") != 0;
    return activate;
}

// A window that an answer is working in: its action runs now, or it is still open after it.
bool BeingAnswered(const QWidget *window);

} // namespace

void RejectModal(QWidget *modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

QList<const QWidget *> &WindowsInAnswer()
{
    static QList<const QWidget *> windows;
    return windows;
}

UnansweredModalGuard::UnansweredModalGuard(QWidget *answered) : m_answered(answered), m_afterAnswer(!answered)
{
    Guards().append(this);
    m_timer.setInterval(50);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    m_timer.start();
}

UnansweredModalGuard::~UnansweredModalGuard()
{
    Guards().removeOne(this);
}

bool UnansweredModalGuard::Answers(const QWidget *window) const
{
    return m_answered == window;
}

namespace {

bool BeingAnswered(const QWidget *window)
{
    if (WindowsInAnswer().contains(window))
        return true;
    for (const UnansweredModalGuard *guard : Guards())
        if (guard->Answers(window))
            return true;
    return false;
}

} // namespace

void UnansweredModalGuard::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || BeingAnswered(modal)) {
        m_standing = nullptr;
        return;
    }
    if (modal != m_standing) {
        m_standing = modal;
        m_remaining = LimitMs;
        return;
    }
    m_remaining -= m_timer.interval();
    if (m_remaining > 0)
        return;
    if (m_afterAnswer)
        ADD_FAILURE() << "a " << Named(modal) << " stood open after the answer and nothing answered it";
    else
        ADD_FAILURE() << "a " << Named(modal) << " opened over the answered "
                      << (m_answered ? m_answered->metaObject()->className() : "window")
                      << " and nothing answered it";
    m_standing = nullptr;
    RejectModal(modal);
}

ModalAnswer::ModalAnswer(std::function<QWidget *(QWidget *)> match, std::function<void(QWidget *)> action,
                         int timeoutMs)
    : m_match(std::move(match)), m_action(std::move(action)), m_timeout(timeoutMs), m_remaining(timeoutMs)
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    m_timer.start();
}

ModalAnswer::~ModalAnswer() = default;

void ModalAnswer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (m_answered) {
        watchAnswered(modal);
        return;
    }
    if (QWidget *window = modal ? m_match(modal) : nullptr) {
        if (WindowsInAnswer().contains(window))
            return;
        if (m_expired) {
            RejectModal(window);
            return;
        }
        m_timer.stop();
        m_answered = true;
        m_title = window->windowTitle();
        const QPointer<QWidget> shown(window);
        WindowsInAnswer().append(window);
        const auto answered = qScopeGuard([window] { WindowsInAnswer().removeOne(window); });
        if (ActivateFirst() && !window->isActiveWindow()) {
            window->activateWindow();
            (void)QTest::qWaitFor([&shown] { return !shown || shown->isActiveWindow(); }, 5000);
            if (!shown) {
                watchOn();
                return;
            }
        }
        m_guard = std::make_unique<UnansweredModalGuard>(window);
        m_action(window);
        if (::testing::Test::HasFatalFailure() && shown && shown->isVisible()) {
            RejectModal(shown.data());
            watchOn();
            return;
        }
        if (shown && shown->isVisible()) {
            m_answeredWindow = shown;
            m_remaining = m_timeout;
            m_timer.start();
        } else {
            watchOn();
        }
        return;
    }
    if (m_expired)
        return;
    m_remaining -= m_timer.interval();
    if (m_remaining <= 0) {
        m_expired = true;
        if (modal && !BeingAnswered(modal)) {
            ADD_FAILURE() << "the awaited window did not come within " << m_timeout << " ms; the "
                          << Named(modal) << " standing instead was rejected";
            RejectModal(modal);
        }
    }
}

// The answered window is still open: it is left alone while the user's side works in it
// (another window over it, or closing on its own), and rejected when it has stood as the
// active modal window for the whole time.
void ModalAnswer::watchAnswered(QWidget *modal)
{
    if (!m_answeredWindow || !m_answeredWindow->isVisible()) {
        watchOn();
        return;
    }
    if (modal != m_answeredWindow.data())
        return;
    m_remaining -= m_timer.interval();
    if (m_remaining > 0)
        return;
    ADD_FAILURE() << "the answered " << Named(m_answeredWindow.data()) << " stayed open";
    RejectModal(m_answeredWindow.data());
    watchOn();
}

// The answer is over: from now on only a window that nothing answers is watched for.
void ModalAnswer::watchOn()
{
    m_timer.stop();
    m_answeredWindow = nullptr;
    m_guard = std::make_unique<UnansweredModalGuard>(nullptr);
}

} // namespace qiro::test::detail
