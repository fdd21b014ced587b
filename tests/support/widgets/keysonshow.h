#pragma once
// The keys and a click the window system still hands to the window in use while a modal
// window of class T comes up over it: until the new window is active the keyboard stays
// with the old one. They are queued for the old window's native window as the T shows, so
// that they arrive before the T's activation, as they do on a real display.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace qiro::test {

template <class T> class KeysWhileShowing : public QObject
{
public:
    KeysWhileShowing(QWidget *window, QString text) : m_window(window), m_text(std::move(text))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~KeysWhileShowing() override { QCoreApplication::instance()->removeEventFilter(this); }
    KeysWhileShowing(const KeysWhileShowing &) = delete;
    KeysWhileShowing &operator=(const KeysWhileShowing &) = delete;

    bool posted() const { return m_posted; }
    // Mouse presses that reached a widget of the window in use while the T was up.
    int clicksOnWindow() const { return m_clicks; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_window || m_hidden)
            return false;
        if (event->type() == QEvent::Hide && m_posted && qobject_cast<T *>(watched))
            m_hidden = true;
        if (event->type() == QEvent::MouseButtonPress && m_posted && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window)
            ++m_clicks;
        if (event->type() == QEvent::Show && !m_posted && qobject_cast<T *>(watched))
            post();
        return false;
    }

private:
    void post()
    {
        m_posted = true;
        QWindow *target = m_window->windowHandle();
        const QPoint at(20, 20);
        const QPoint global = m_window->mapToGlobal(at);
        QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                            Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                            Qt::NoButton, Qt::NoModifier));
        for (const QChar c : std::as_const(m_text)) {
            // A letter's key is its capital (Qt::Key_Aacute for "á"), shifted for a capital.
            const int key = c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
            const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(target, new QKeyEvent(type, key, shift, QString(c)));
        }
    }

    QPointer<QWidget> m_window;
    QString m_text;
    bool m_posted = false, m_hidden = false;
    int m_clicks = 0;
};

} // namespace qiro::test
