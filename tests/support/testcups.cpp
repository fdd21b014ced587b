/*
 * Runs a private cupsd in a temporary folder and reads back what was printed to it. The
 * constructor writes the backend script and the configuration, starts the scheduler and only then
 * points the process at its socket; a step that fails leaves its cause in m_reason and m_ok false.
 * Jobs travel through the file system: the script puts each one's document, title and copies in
 * the queue's folder, where Jobs finds them, while Hold's file makes the script wait. The
 * destructor gives back the previous server setting before it stops the scheduler.
 */
#include "testcups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>

#include <cups/cups.h>

namespace qiro::test {

namespace {

// Succeeds only when the whole content was taken. With no permissions given, the file keeps those
// it was created with.
bool writeFile(const QString &path, const QByteArray &content, QFileDevice::Permissions permissions = {})
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        return false;
    f.close();
    return permissions ? f.setPermissions(permissions) : true;
}

// The backend of the test queues: each job's file, title and copies kept in the queue's
// folder (its device URI); while the scheduler's "hold" file exists it waits, so the
// queue stays busy with the job.
const char *const kBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct qirotest "Unknown" "Qiro test queue"'; exit 0; fi
out="${DEVICE_URI#qirotest:}"
n=0
while [ -e "$out/../hold" ] && [ $n -lt 600 ]; do sleep 0.1; n=$((n+1)); done
base="$out/job-$1"
printf '%s' "$3" > "$base.title"
printf '%s' "$4" > "$base.copies"
if [ -n "$6" ]; then cp "$6" "$base.part"; else cat > "$base.part"; fi
mv "$base.part" "$base.pdf"
exit 0
)";

} // namespace

TestCups::TestCups()
{
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"),
                                                                                  QStringLiteral("/sbin")});
    if (cupsd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")}).isEmpty()) {
        m_reason = QStringLiteral("no CUPS scheduler installed (cups-daemon, cups-client)");
        return;
    }
    if (!m_dir.isValid()) {
        m_reason = QStringLiteral("no temporary folder");
        return;
    }
    QDir root(m_dir.path());
    for (const char *sub : {"etc/ppd", "spool", "tmp", "cache", "state", "log", "out", "bin/backend"})
        root.mkpath(QString::fromLatin1(sub));
    // The folder bin becomes the scheduler's ServerBin, so the system's helper folders are linked
    // into it. The backend folder is a real one instead, holding just the test's script.
    for (const char *sub : {"filter", "daemon", "notifier", "monitor", "cgi-bin", "driver"}) {
        const QString system = QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(sub);
        if (QFileInfo::exists(system))
            QFile::link(system, root.filePath(QStringLiteral("bin/") + QString::fromLatin1(sub)));
    }
    const QString p = m_dir.path();
    const bool written =
        writeFile(root.filePath(QStringLiteral("bin/backend/qirotest")), kBackend,
                  // Owner-only: the scheduler runs such a backend as its own user, which can
                  // then write where the test reads.
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) &&
        writeFile(root.filePath(QStringLiteral("etc/cupsd.conf")),
                  QStringLiteral("LogLevel warn\nListen %1\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                                 "</Policy>\n")
                      .arg(Socket())
                      .toUtf8()) &&
        writeFile(root.filePath(QStringLiteral("etc/cups-files.conf")),
                  QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nServerBin %1/bin\nAccessLog %1/log/access_log\n"
                                 "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n")
                      .arg(p)
                      .toUtf8());
    if (!written) {
        m_reason = QStringLiteral("cannot write the scheduler's configuration");
        return;
    }
    m_cupsdProgram = cupsd;
    if (!startScheduler())
        return;
    // Saved only once the scheduler listens, matching the destructor, which restores only when
    // m_ok is set. The flag is needed because qgetenv returns an empty value both for an unset
    // variable and for an empty one.
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_previousServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", Socket().toUtf8());
    // The variable reaches the programs started from here; this call sets the server for libcups
    // in the calling thread, which may have settled on another one already.
    cupsSetServer(Socket().toUtf8().constData());
    m_ok = true;
}

TestCups::~TestCups()
{
    if (m_ok) {
        if (m_hadServer)
            qputenv("CUPS_SERVER", m_previousServer);
        else
            qunsetenv("CUPS_SERVER");
        // Null makes libcups look its server up afresh, so the environment has to be restored by
        // then.
        cupsSetServer(nullptr);
    }
    // Lets a backend that still waits on the hold file finish. Both calls also do no harm after a
    // failed constructor, when there may be no file and no process.
    Hold(false);
    stopScheduler();
}

bool TestCups::startScheduler()
{
    const QDir root(m_dir.path());
    const QString cupsd = m_cupsdProgram;
    m_cupsd = std::make_unique<QProcess>();
    m_cupsd->setProcessChannelMode(QProcess::MergedChannels);
    // The scheduler ends with the test process, also when a watchdog stops it.
    m_cupsd->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // With -f cupsd stays in the foreground, so m_cupsd follows the scheduler itself; a cupsd that
    // put itself in the background would look finished at once.
    m_cupsd->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("etc/cupsd.conf")),
                           QStringLiteral("-s"), root.filePath(QStringLiteral("etc/cups-files.conf"))});
    if (!m_cupsd->waitForStarted(10000)) {
        m_reason = QStringLiteral("cupsd does not start: ") + m_cupsd->errorString();
        return false;
    }
    // A started process does not listen yet, so the socket is probed until it accepts a
    // connection. The loop also ends as soon as cupsd exits, for instance over its configuration,
    // instead of using up the 20 seconds.
    const QDeadlineTimer deadline(20000);
    bool listening = false;
    while (!deadline.hasExpired() && m_cupsd->state() == QProcess::Running) {
        QLocalSocket probe;
        probe.connectToServer(Socket());
        if (probe.waitForConnected(200)) {
            listening = true;
            break;
        }
        QThread::msleep(50);
    }
    if (!listening) {
        // Gives an exiting cupsd a moment to deliver its last output, which becomes the reason;
        // the merged channels bring its error text too.
        m_cupsd->waitForFinished(100);
        m_reason = QStringLiteral("cupsd does not listen: ") + QString::fromLocal8Bit(m_cupsd->readAll()).trimmed();
        return false;
    }
    return true;
}

void TestCups::stopScheduler()
{
    if (m_cupsd && m_cupsd->state() != QProcess::NotRunning) {
        m_cupsd->terminate();
        if (!m_cupsd->waitForFinished(10000)) {
            m_cupsd->kill();
            m_cupsd->waitForFinished(5000);
        }
    }
}

bool TestCups::Stop()
{
    stopScheduler();
    // False as well when no scheduler process was ever created.
    return m_cupsd && m_cupsd->state() == QProcess::NotRunning;
}

bool TestCups::Start()
{
    // The configuration and state folders are still in m_dir, so the new process finds the queues
    // of the old one.
    return startScheduler();
}

QString TestCups::Socket() const
{
    return m_dir.filePath(QStringLiteral("cups.sock"));
}

QString TestCups::queueFolder(const QString &queue) const
{
    return m_dir.filePath(QStringLiteral("out/") + queue);
}

bool TestCups::Run(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), Socket());
    // Fixes the language of the output, which WaitUntilProcessing searches for English words.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_reason = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                   QString::fromLocal8Bit(p.readAllStandardError()).trimmed() + p.errorString();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAllStandardOutput());
    return true;
}

bool TestCups::AddQueue(const QString &name, bool isDefault)
{
    const QString folder = queueFolder(name);
    // The folder must exist before a job comes, as the script writes into it without creating it.
    // It is also the queue's device URI: the script cuts off "qirotest:" and uses the rest as its
    // path. After -p, the option -E enables the queue and lets it accept jobs.
    QDir().mkpath(folder);
    // A raw queue: the job reaches the backend as it was sent.
    if (!Run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                         QStringLiteral("qirotest:") + folder, QStringLiteral("-m"), QStringLiteral("raw")}))
        return false;
    return !isDefault || Run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

void TestCups::Hold(bool held)
{
    // The file lies beside the queue folders, where the script looks for it as "../hold", so it
    // holds every queue at once. The script gives up waiting after 600 rounds of 0.1 seconds,
    // about a minute, and then finishes the job even if still held.
    const QString hold = m_dir.filePath(QStringLiteral("out/hold"));
    if (held)
        writeFile(hold, QByteArray());
    else
        QFile::remove(hold);
}

QList<TestCups::Job> TestCups::Jobs(const QString &queue) const
{
    QList<Job> jobs;
    const QDir folder(queueFolder(queue));
    // The script renames its ".part" file to ".pdf" last, after writing title and copies, so a job
    // matched here is complete.
    for (const QFileInfo &pdf : folder.entryInfoList({QStringLiteral("job-*.pdf")}, QDir::Files)) {
        Job job;
        // "job-12.pdf" has the base name "job-12"; dropping its first 4 characters leaves 12.
        job.id = pdf.completeBaseName().mid(4).toInt();
        job.file = pdf.absoluteFilePath();
        QFile title(folder.filePath(pdf.completeBaseName() + QStringLiteral(".title")));
        if (title.open(QIODevice::ReadOnly))
            job.title = QString::fromUtf8(title.readAll());
        QFile copies(folder.filePath(pdf.completeBaseName() + QStringLiteral(".copies")));
        if (copies.open(QIODevice::ReadOnly))
            job.copies = copies.readAll().toInt();
        jobs << job;
    }
    // The folder lists by name, which puts job-10 before job-9; comparing the numbers restores the
    // order of the jobs.
    std::sort(jobs.begin(), jobs.end(), [](const Job &a, const Job &b) { return a.id < b.id; });
    return jobs;
}

bool TestCups::WaitForJobs(const QString &queue, int count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    // Counts all jobs in the folder, since none is removed: after two earlier prints, waiting for
    // one more takes a count of 3.
    while (Jobs(queue).size() < count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

bool TestCups::WaitUntilProcessing(const QString &queue, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QString out;
        // A failed lpstat counts as not yet processing and is tried again until the deadline; its
        // error text stays in m_reason.
        if (Run(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue}, &out) && out.contains(QStringLiteral("now printing")))
            return true;
        QThread::msleep(50);
    }
    return false;
}

} // namespace qiro::test
