// Loaded ahead of a program (LD_PRELOAD) by startup_bench: when the first top-level
// window of the class named by QIRO_PROBE_WINDOW is shown, the process ends at once
// with exit code 0, so the time from its start to its end is the time it took to
// show that window. Nothing of the program itself is changed.

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdlib>
#include <unistd.h>

namespace {

class StartupProbe : public QObject
{
public:
    explicit StartupProbe(QByteArray window) : m_window(std::move(window)) {}

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && object->isWidgetType() &&
            static_cast<QWidget *>(object)->isWindow() && m_window == object->metaObject()->className())
            ::_exit(0);
        return false;
    }

private:
    QByteArray m_window;
};

void installStartupProbe()
{
    const QByteArray window = qgetenv("QIRO_PROBE_WINDOW");
    if (!window.isEmpty())
        QCoreApplication::instance()->installEventFilter(new StartupProbe(window));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installStartupProbe)
