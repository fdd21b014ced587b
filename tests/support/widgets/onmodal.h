#pragma once
// Answering the modal windows a test's actions open, from inside the test.

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtCore/qtestsupport_core.h>

#include <functional>

#include <gtest/gtest.h>

namespace qiro::test {

// Runs action once on the first modal window of class T that becomes the active modal
// window (others, such as the window a nested one opens over, are passed by). When
// none comes within the time, whatever modal window is open is rejected, and so is a
// window of class T that comes later (the case has failed by then: answered() stays
// false), so that a failing or slow test never hangs. An action that stops on a failed
// ASSERT leaves its window open: the window is rejected then as well, and so is a window
// that its answer did not close (a file dialog that took the answer for a folder stays
// open), once it has stood as the active modal window for the time again.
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
            if (m_expired) {
                if (auto *dialog = qobject_cast<QDialog *>(window))
                    dialog->reject();
                return;
            }
            m_timer.stop();
            m_answered = true;
            const QPointer<QWidget> shown(window);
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
            m_action(window);
            if (::testing::Test::HasFatalFailure() && shown && shown->isVisible()) {
                if (auto *dialog = qobject_cast<QDialog *>(shown.data()))
                    dialog->reject();
                return;
            }
            if (shown && shown->isVisible()) {
                m_answeredWindow = shown;
                m_remaining = m_timeout;
                m_timer.start();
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
    int m_timeout;
    int m_remaining;
    bool m_answered = false;
    bool m_expired = false;
};

} // namespace qiro::test
