// A print system as a workstation has one, for a whole test run: the tests' own CUPS
// scheduler (testcups.h) with a default queue, started before the tests, its socket
// given to them in CUPS_SERVER as the machine's. The tests must neither see it nor send
// it anything; when told to stop (SIGTERM or SIGINT) it says what reached the queue and
// ends with 1 if any job did.
//
//   qiro-machine-printer <file>   writes the socket's path to <file> once it listens
#include "testcups.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file for the socket's path>\n", argv[0]);
        return 2;
    }
    const QString queue = QStringLiteral("Office");
    qiro::test::TestCups cups;
    if (!cups.Ok() || !cups.AddQueue(queue, true)) {
        std::fprintf(stderr, "qiro-machine-printer: %s\n", qPrintable(cups.Reason()));
        return 2;
    }
    // Blocked only now: the scheduler, started before, would inherit the mask and not end
    // when asked.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(cups.Socket().toUtf8() + '\n') < 0 || !out.commit()) {
        std::fprintf(stderr, "qiro-machine-printer: cannot write %s\n", argv[1]);
        return 2;
    }
    std::fprintf(stderr, "qiro-machine-printer: default queue %s on %s\n", qPrintable(queue), qPrintable(cups.Socket()));
    int signal = 0;
    sigwait(&stop, &signal);

    // Jobs still waiting count as much as those the queue has finished.
    QString waiting;
    cups.Run(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &waiting);
    const QList<qiro::test::TestCups::Job> jobs = cups.Jobs(queue);
    const QStringList waitingJobs = waiting.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (jobs.isEmpty() && waitingJobs.isEmpty()) {
        std::fprintf(stderr, "qiro-machine-printer: no job reached the default queue\n");
        return 0;
    }
    std::fprintf(stderr, "qiro-machine-printer: the machine's default queue received jobs (%lld):\n",
                 static_cast<long long>(jobs.size() + waitingJobs.size()));
    for (const auto &job : jobs)
        std::fprintf(stderr, "  job %d \"%s\", %d copies\n", job.id, qPrintable(job.title), job.copies);
    for (const QString &line : waitingJobs)
        std::fprintf(stderr, "  waiting: %s\n", qPrintable(line));
    return 1;
}
