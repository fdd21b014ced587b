#pragma once
// Answering the modal windows a test's actions open, from inside the test.

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <QtCore/qtestsupport_core.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace qiro::test {

namespace detail {

// While a window is being answered, a modal window that its answer opens over it and that
// nothing answers would block the case until the case watchdog ends the whole process (a
// chooser the answer did not expect, because another case of the suite left a second
// record of the same name on the server). The guard fails the case instead, naming the
// window, and rejects it. Windows that another OnModal is answering are theirs.
class UnansweredModalGuard : public QObject
{
public:
    static constexpr int LimitMs = 60000;

    explicit UnansweredModalGuard(QWidget *answered) : m_answered(answered)
    {
        Guards().append(this);
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }
    ~UnansweredModalGuard() override { Guards().removeOne(this); }
    UnansweredModalGuard(const UnansweredModalGuard &) = delete;
    UnansweredModalGuard &operator=(const UnansweredModalGuard &) = delete;

private:
    static QList<UnansweredModalGuard *> &Guards()
    {
        static QList<UnansweredModalGuard *> guards;
        return guards;
    }

    static bool BeingAnswered(const QWidget *window)
    {
        for (const UnansweredModalGuard *guard : Guards())
            if (guard->m_answered == window)
                return true;
        return false;
    }

    void poll()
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
        ADD_FAILURE() << "a " << modal->metaObject()->className() << " (\""
                      << modal->windowTitle().toStdString() << "\") opened over the answered "
                      << (m_answered ? m_answered->metaObject()->className() : "window")
                      << " and nothing answered it";
        m_standing = nullptr;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QPointer<QWidget> m_answered;
    QPointer<QWidget> m_standing;
    QTimer m_timer;
    int m_remaining = LimitMs;
};

// The windows whose answer runs now. Another OnModal of the same class passes them by, so
// that no window is answered twice: an answer that first waits for the window's activation
// runs the event loop, where the other one's timer would find the same window.
inline QList<const QWidget *> &WindowsInAnswer()
{
    static QList<const QWidget *> windows;
    return windows;
}

} // namespace detail

// Runs action once on the first modal window of class T that becomes the active modal
// window (others, such as the window a nested one opens over, are passed by). When
// none comes within the time, whatever modal window is open is rejected, and so is a
// window of class T that comes later (the case has failed by then: answered() stays
// false), so that a failing or slow test never hangs. An action that stops on a failed
// ASSERT leaves its window open: the window is rejected then as well, and so is a window
// that its answer did not close (a file dialog that took the answer for a folder stays
// open), once it has stood as the active modal window for the time again. A modal window
// that opens over the answered one and that nothing answers fails the case and is rejected
// (detail::UnansweredModalGuard).
template <class T> class OnModal : public QObject
{
public:
    explicit OnModal(std::function<void(T *)> action, int timeoutMs = 15000)
        : m_action(std::move(action)), m_timeout(timeoutMs), m_remaining(timeoutMs)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    bool answered() const { return m_answered; }

private:
    static bool ActivateFirst()
    {
        static const bool activate = qEnvironmentVariableIntValue("QIRO_TEST_ACTIVATE_MODALS") != 0;
        return activate;
    }

    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (m_answered) {
            watchAnswered(modal);
            return;
        }
        if (T *window = qobject_cast<T *>(modal)) {
            if (detail::WindowsInAnswer().contains(window))
                return;
            if (m_expired) {
                if (auto *dialog = qobject_cast<QDialog *>(window))
                    dialog->reject();
                return;
            }
            m_timer.stop();
            m_answered = true;
            const QPointer<QWidget> shown(window);
            detail::WindowsInAnswer().append(window);
            const auto answered = qScopeGuard([window] { detail::WindowsInAnswer().removeOne(window); });
            // Whether the platform has activated the window by now depends on the machine's
            // load (the order in which the event loop takes timers and window-system
            // events), and with it what the action's typing and focus changes do: an edit
            // with the focus opens its chooser after a few letters, a field left runs its
            // exit handler. A test must pass either way; QIRO_TEST_ACTIVATE_MODALS=1
            // activates every answered window first, to check the other way.
            if (ActivateFirst() && !window->isActiveWindow()) {
                window->activateWindow();
                (void)QTest::qWaitFor([&shown] { return !shown || shown->isActiveWindow(); }, 5000);
                if (!shown)
                    return;
            }
            m_guard = std::make_unique<detail::UnansweredModalGuard>(window);
            m_action(window);
            if (::testing::Test::HasFatalFailure() && shown && shown->isVisible()) {
                if (auto *dialog = qobject_cast<QDialog *>(shown.data()))
                    dialog->reject();
                m_guard.reset();
                return;
            }
            if (shown && shown->isVisible()) {
                m_answeredWindow = shown;
                m_remaining = m_timeout;
                m_timer.start();
            } else {
                m_guard.reset();
            }
            return;
        }
        if (m_expired)
            return;
        m_remaining -= m_timer.interval();
        if (m_remaining <= 0) {
            m_expired = true;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        }
    }

    // The answered window is still open: it is left alone while the user's side works in
    // it (another window over it, or closing on its own), and rejected when it has stood
    // as the active modal window for the whole time.
    void watchAnswered(QWidget *modal)
    {
        if (!m_answeredWindow || !m_answeredWindow->isVisible()) {
            m_timer.stop();
            m_guard.reset();
            return;
        }
        if (modal != m_answeredWindow.data())
            return;
        m_remaining -= m_timer.interval();
        if (m_remaining > 0)
            return;
        m_timer.stop();
        ADD_FAILURE() << "the answered " << m_answeredWindow->metaObject()->className() << " stayed open";
        if (auto *dialog = qobject_cast<QDialog *>(m_answeredWindow.data()))
            dialog->reject();
    }

    std::function<void(T *)> m_action;
    QTimer m_timer;
    QPointer<QWidget> m_answeredWindow;
    std::unique_ptr<detail::UnansweredModalGuard> m_guard;
    int m_timeout;
    int m_remaining;
    bool m_answered = false;
    bool m_expired = false;
};

} // namespace qiro::test
