// Start to the login dialog: the program started against a running reference server
// until its login window shows, against the smallest Qt Widgets program built the same
// way until its dialog shows. Both are ended by the probe library the moment their
// window is shown (see startupprobe.cpp), so each run is one process from its start to
// that moment. Runs alternate; the ratio of the medians is printed with its goal (1.8x).
// Usage: startup_bench [--runs N] [--platform offscreen|xcb]; exits with 1 when the
// goal is missed.

#include "referenceserver.h"
#include "testpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// At most this many times the minimal program's start.
constexpr double StartupGoal = 1.8;

// A file built into this benchmark's own folder.
QString sbBeside(const char *name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(name));
}

// Wall time of one start in milliseconds; a negative value when the window never came.
double sbRun(const QString &program, const QStringList &arguments, const QByteArray &window,
             const QString &home, const QString &platform)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), sbBeside(QIRO_STARTUP_PROBE));
    env.insert(QStringLiteral("QIRO_PROBE_WINDOW"), QString::fromLatin1(window));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? ms : -1;
}

double sbMedian(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 9;
    QString platform = QStringLiteral("offscreen");
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, QByteArray(argv[i + 1]).toInt());
        else if (QByteArray(argv[i]) == "--platform")
            platform = QString::fromLocal8Bit(argv[i + 1]);
    }
    qiro::test::ReferenceServer server;
    server.start();
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "startup_bench: no temporary folder\n");
        return 1;
    }
    const QStringList qiroArguments{QStringLiteral("--server"), server.url()};
    const QString qiroProgram = qiro::test::ProgramExecutable();
    const QString minimalProgram = sbBeside(QIRO_STARTUP_MINIMAL);
    std::vector<double> program, minimal;
    // One untimed start of each: the system's file cache is then warm for both.
    sbRun(qiroProgram, qiroArguments, "TfrmSecurityLogin", home.path(), platform);
    sbRun(minimalProgram, {}, "QDialog", home.path(), platform);
    for (int run = 0; run < runs; ++run) {
        const double a = sbRun(qiroProgram, qiroArguments, "TfrmSecurityLogin", home.path(), platform);
        const double b = sbRun(minimalProgram, {}, "QDialog", home.path(), platform);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "startup_bench: a start did not reach its dialog (%s)\n", a < 0 ? "qiro" : "minimal");
            return 1;
        }
        program.push_back(a);
        minimal.push_back(b);
    }
    const double a = sbMedian(program), b = sbMedian(minimal);
    const double ratio = a / std::max(b, 0.001);
    std::printf("start to the login dialog (%s, %d runs, medians): qiro %.0f ms (fastest %.0f), minimal Qt Widgets "
                "program %.0f ms (fastest %.0f); %.2fx  goal %.1fx %s\n",
                qPrintable(platform), runs, a, *std::min_element(program.begin(), program.end()), b,
                *std::min_element(minimal.begin(), minimal.end()), ratio, StartupGoal,
                ratio <= StartupGoal ? "met" : "MISSED");
    return ratio <= StartupGoal ? 0 : 1;
}
