#pragma once
// Runs the developer launcher qiro-try as a person would, logged in to the test's
// reference server as the administrator, under the offscreen platform.

#include "testpaths.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#ifdef QIRO_HAVE_QIRO_TRY
struct QiroTryRun
{
    int exitCode = -1;
    QString out, err;
};

// The opener with its arguments after "--server URL --user admin" and the extra options.
inline QiroTryRun RunQiroTry(const QString &serverUrl, const QStringList &arguments)
{
    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QIRO_TRY_PASSWORD"), QStringLiteral("admin"));
    launcher.setProcessEnvironment(env);
    launcher.start(qiro::test::TryExecutable(),
                   QStringList{QStringLiteral("--server"), serverUrl, QStringLiteral("--user"),
                               QStringLiteral("admin")} +
                       arguments);
    QiroTryRun run;
    if (!launcher.waitForFinished(60000))
        return run;
    run.exitCode = launcher.exitCode();
    run.out = QString::fromUtf8(launcher.readAllStandardOutput());
    run.err = QString::fromUtf8(launcher.readAllStandardError());
    return run;
}
#endif
