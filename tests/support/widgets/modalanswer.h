#pragma once
// The one way the tests answer the modal windows their actions open, from inside the test:
// ModalAnswerer (any modal window) and OnModal<T> (a window of one class) are both built on
// it. A case that waits for a window never hangs on it: a window that nothing answers, that
// its answer left open, or that stands when the wait gives up fails the case by name and is
// closed.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QWidget;

namespace qiro::test {

namespace detail {

// While it lives, a modal window that nothing answers fails the case, naming the window,
// and is rejected once it has stood as the active modal window for LimitMs (a chooser the
// answer did not expect, a second window the same key opened after the first was
// answered): without it the case would block until the case watchdog ends the whole
// process. Windows that an answer is working in are theirs.
class UnansweredModalGuard : public QObject
{
public:
    static constexpr int LimitMs = 60000;

    // answered: the window whose answer runs now (a window opened over it is the one
    // watched), or nullptr for the time after an answer.
    explicit UnansweredModalGuard(QWidget *answered);
    ~UnansweredModalGuard() override;
    UnansweredModalGuard(const UnansweredModalGuard &) = delete;
    UnansweredModalGuard &operator=(const UnansweredModalGuard &) = delete;

    bool Answers(const QWidget *window) const;

private:
    void poll();

    QPointer<QWidget> m_answered;
    const bool m_afterAnswer;
    QPointer<QWidget> m_standing;
    QTimer m_timer;
    int m_remaining = LimitMs;
};

// The windows whose answer runs now. Another answer passes them by, so that no window is
// answered twice: an answer that first waits for the window's activation runs the event
// loop, where the other one's timer would find the same window.
QList<const QWidget *> &WindowsInAnswer();

// Runs action once on the first modal window that match takes (match returns the window,
// or nullptr for one it passes by, such as the window a nested one opens over) when it
// becomes the active modal window. When none comes within the time, a modal window that is
// open then fails the case and is rejected, and so is a matching window that comes later
// silently (the case has failed by then: answered() stays false). An action that stops on
// a failed ASSERT leaves its window open: the window is rejected then as well; a window
// that its answer did not close (a file dialog that took the answer for a folder stays
// open) fails the case and is rejected once it has stood as the active modal window for
// the time again. For as long as the answer lives after that, a modal window that nothing
// answers fails the case and is rejected (UnansweredModalGuard).
class ModalAnswer : public QObject
{
public:
    ModalAnswer(std::function<QWidget *(QWidget *)> match, std::function<void(QWidget *)> action,
                int timeoutMs);
    ~ModalAnswer() override;

    bool answered() const { return m_answered; }
    // The title of the window answered.
    QString answeredTitle() const { return m_title; }

private:
    void poll();
    void watchAnswered(QWidget *modal);
    void watchOn();

    std::function<QWidget *(QWidget *)> m_match;
    std::function<void(QWidget *)> m_action;
    QTimer m_timer;
    QPointer<QWidget> m_answeredWindow;
    std::unique_ptr<UnansweredModalGuard> m_guard;
    int m_timeout;
    int m_remaining;
    bool m_answered = false;
    bool m_expired = false;
    QString m_title;
};

// Ends a modal window without an answer of its own: a dialog rejects, any other closes.
void RejectModal(QWidget *modal);

} // namespace detail

} // namespace qiro::test
