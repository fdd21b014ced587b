#pragma once
// The program's application object. It passes the application-wide events on to
// the registered TZAppEvents components (an exception that escapes an event handler
// reaches OnException there instead of ending the program), and turns SIGTERM and
// SIGINT into the core window's Exit.

#include <QApplication>
#include <functional>

class QSocketNotifier;

class TZApplication : public QApplication
{
    Q_OBJECT

public:
    TZApplication(int &argc, char **argv);
    ~TZApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // What SIGTERM and SIGINT do. A signal that arrives while no handler is set (the
    // program is still starting) waits for the next handler, which then runs from
    // the message loop.
    using TerminationHandler = std::function<void()>;
    void SetTerminationHandler(TerminationHandler handler);

private:
    void InstallTerminationSignals();
    void RemoveTerminationSignals();
    void TerminationRequested();

    QSocketNotifier *m_signalNotifier = nullptr;
    TerminationHandler m_terminationHandler;
    bool m_terminationPending = false;
};
