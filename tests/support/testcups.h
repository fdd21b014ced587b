#pragma once
// A CUPS scheduler of the test's own (cupsd from the Debian package, scripts/deps), on a
// socket in a temporary folder, with queues that keep every job as a file: the program's
// printing is tested against the real print system without touching the machine's.
// While it runs, the process (and the programs it starts) print to it only; when it
// ends, the process has the print system it had before again: in a test executable the
// empty one of its own (process/privateservices.cpp), never the machine's. A test skips with Reason() where
// no scheduler can be started.

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace qiro::test {

class TestCups
{
public:
    TestCups();
    ~TestCups();
    TestCups(const TestCups &) = delete;
    TestCups &operator=(const TestCups &) = delete;

    bool Ok() const { return m_ok; }
    QString Reason() const { return m_reason; }
    QString Socket() const;

    // A queue that takes PDF files as they are and keeps each job; the default one
    // when asked.
    bool AddQueue(const QString &name, bool isDefault = false);
    // Runs a CUPS command (lpadmin, cupsdisable, cupsreject, lpstat, ...) against this
    // scheduler; false with the command's error text in Reason().
    bool Run(const QString &program, const QStringList &arguments, QString *output = nullptr);
    // Stops the scheduler as a workstation's print service stops, and starts it again on
    // the same queues: the process keeps printing to this scheduler meanwhile.
    bool Stop();
    bool Start();
    // While held, a queue's jobs wait in its backend: the queue stays "processing".
    void Hold(bool held);

    struct Job
    {
        int id = 0;
        QString title;
        int copies = 0;
        QString file; // the PDF the queue received
    };
    // The jobs the queue has finished, in the order they came.
    QList<Job> Jobs(const QString &queue) const;
    // Waits until the queue has finished `count` jobs; false after `timeoutMs`.
    bool WaitForJobs(const QString &queue, int count, int timeoutMs = 20000) const;
    // Waits until the queue is processing a job (held), false after `timeoutMs`.
    bool WaitUntilProcessing(const QString &queue, int timeoutMs = 20000);

private:
    QString queueFolder(const QString &queue) const;
    bool startScheduler();
    void stopScheduler();
    QString m_cupsdProgram;
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_cupsd;
    bool m_ok = false;
    QString m_reason;
    QByteArray m_previousServer;
    bool m_hadServer = false;
};

} // namespace qiro::test
