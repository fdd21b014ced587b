#pragma once
// One fire-and-forget server call on a thread of its own: the thread makes its own
// session to the application server's URL, sends the method with the parameter
// document as its one argument and ends. It touches no widget and no shared data;
// what it reports reaches the thread that started it as a queued signal.

#include <QAtomicInt>
#include <QString>
#include <QThread>
#include <QVariant>

class TRemoteExecuteThread : public QThread
{
    Q_OBJECT
public:
    TRemoteExecuteThread(const QString &serverUrl, const QString &method, const QVariant &parameters);
    ~TRemoteExecuteThread() override;

    QString Method() const { return m_method; }
    // Ends a call under way without waiting for the server (the call then fails).
    void Stop();

signals:
    // Sent when the call is over; ok is false when it failed or was stopped.
    void Executed(const QString &method, bool ok);

protected:
    void run() override;

private:
    QString m_serverUrl;
    QString m_method;
    QVariant m_parameters;
    QAtomicInt m_stop;
};
