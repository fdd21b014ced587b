#pragma once
// Answers the next modal window of one class from inside the test; windows of other
// classes (the one the action runs in) are passed by.

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>

#include <functional>

template <class T> class OnModalWindow : public QObject
{
public:
    explicit OnModalWindow(std::function<void(T *)> action) : m_action(std::move(action))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (T *window = qobject_cast<T *>(QApplication::activeModalWidget())) {
                m_timer.stop();
                m_answered = true;
                m_action(window);
            } else if (++m_polls > 500) {
                m_timer.stop();
                if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    dialog->reject();
            }
        });
        m_timer.start(10);
    }
    bool answered() const { return m_answered; }

private:
    std::function<void(T *)> m_action;
    QTimer m_timer;
    int m_polls = 0;
    bool m_answered = false;
};
