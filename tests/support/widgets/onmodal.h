#pragma once
// Answering the modal windows a test's actions open, from inside the test.

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace qiro::test {

// Runs action once on the first modal window of class T that becomes the active modal
// window (others, such as the window a nested one opens over, are passed by). When
// none comes within the time, whatever modal window is open is rejected, and so is a
// window of class T that comes later (the case has failed by then: answered() stays
// false), so that a failing or slow test never hangs. An action that stops on a failed
// ASSERT leaves its window open: the window is rejected then as well.
template <class T> class OnModal : public QObject
{
public:
    explicit OnModal(std::function<void(T *)> action, int timeoutMs = 15000)
        : m_action(std::move(action)), m_remaining(timeoutMs)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    bool answered() const { return m_answered; }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (T *window = qobject_cast<T *>(modal)) {
            if (m_expired) {
                if (auto *dialog = qobject_cast<QDialog *>(window))
                    dialog->reject();
                return;
            }
            m_timer.stop();
            m_answered = true;
            const QPointer<QWidget> shown(window);
            m_action(window);
            if (::testing::Test::HasFatalFailure() && shown && shown->isVisible())
                if (auto *dialog = qobject_cast<QDialog *>(shown.data()))
                    dialog->reject();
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

    std::function<void(T *)> m_action;
    QTimer m_timer;
    int m_remaining;
    bool m_answered = false;
    bool m_expired = false;
};

} // namespace qiro::test
