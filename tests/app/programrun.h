#pragma once
// Runs the qiro program as a child process, installed into a temporary folder
// (program, its modules and language file in <tmp>/app/bin, global.ini in
// <tmp>/app) with its own home folder, offscreen and with every dialog answering itself.

#include "testpaths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>

class ProgramRun
{
public:
    explicit ProgramRun(bool withLanguageFile = true)
    {
        QDir().mkpath(BinFolder());
        QDir().mkpath(Home() + QStringLiteral("/Documents"));
        QFile::copy(qiro::test::ProgramExecutable(), Program());
        QFile(Program()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
        // The program's modules beside it, as installed (links: the areas' module is large):
        // the areas' module and those the windows open on first use (the printers' among them).
        const QFileInfo areas(qiro::test::AreasModule());
        for (const QFileInfo &module :
             areas.absoluteDir().entryInfoList({QStringLiteral("libqiro_*.so")}, QDir::Files))
            QFile::link(module.absoluteFilePath(), BinFolder() + QLatin1Char('/') + module.fileName());
        if (withLanguageFile)
            QFile::copy(qiro::test::LanguageFile(), BinFolder() + QStringLiteral("/wordsr.csv"));
    }
    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // Whether the program's dialogs answer themselves (set before Start).
    bool AutoAnswer = true;

    QString Root() const { return m_dir.path(); }
    QString Home() const { return m_dir.path() + QStringLiteral("/home"); }
    QString BinFolder() const { return m_dir.path() + QStringLiteral("/app/bin"); }
    QString Program() const { return BinFolder() + QStringLiteral("/qiro"); }
    QString DataFolder() const { return Home() + QStringLiteral("/Documents/ZenthoDMS"); }
    QString UserIni(const QString &appName = QStringLiteral("qiro-clnt")) const
    {
        return DataFolder() + QLatin1Char('/') + appName + QStringLiteral("/user.ini");
    }
    QString LogsFolder() const { return DataFolder() + QStringLiteral("/logs"); }

    void Start(const QStringList &arguments, const QList<QPair<QString, QString>> &extraEnvironment = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), Home());
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            env.insert(QString::fromLatin1(name),
                       Home() + QStringLiteral("/.") + QString::fromLatin1(name).toLower());
        env.remove(QStringLiteral("XDG_CONFIG_DIRS"));
        env.remove(QStringLiteral("DEVEL_LISTENING_PORT"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (AutoAnswer)
            env.insert(QStringLiteral("QIRO_TEST_AUTO_ANSWER"), QStringLiteral("default"));
        else
            env.remove(QStringLiteral("QIRO_TEST_AUTO_ANSWER"));
        for (const auto &[name, value] : extraEnvironment)
            env.insert(name, value);
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(Root());
        m_process.start(Program(), arguments);
        ASSERT_TRUE(m_process.waitForStarted(30000)) << m_process.errorString().toStdString();
    }

    // Polls until the condition holds or the program has ended; false when it did not hold.
    bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = 60000)
    {
        for (int waited = 0; waited < timeoutMs; waited += 20) {
            if (condition())
                return true;
            if (m_process.state() == QProcess::NotRunning)
                return condition();
            m_process.waitForFinished(20);
        }
        return condition();
    }

    // The program is up once it catches SIGTERM and SIGINT: a signal then takes the
    // Exit path (it is handled as soon as the message loop runs).
    bool WaitUntilRunning()
    {
        return WaitUntil([this] {
            QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
            if (!status.open(QIODevice::ReadOnly))
                return false;
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (!line.startsWith("SigCgt:"))
                    continue;
                bool ok = false;
                const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
                const qulonglong wanted = (1ull << (SIGTERM - 1)) | (1ull << (SIGINT - 1));
                return ok && (mask & wanted) == wanted;
            }
            return false;
        });
    }

    void Signal(int signal) { ::kill(pid_t(m_process.processId()), signal); }

    // Whether the running program has the shared library of this file name mapped.
    bool HasLoaded(const QString &fileName) const
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(m_process.processId()));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(('/' + fileName + '\n').toUtf8());
    }

    // Whether the running program has a shared library mapped whose file name starts so.
    bool HasLoadedLibraryNamed(const QString &prefix) const
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(m_process.processId()));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(('/' + prefix).toUtf8());
    }

    // Waits for the end; the exit code, or -1 when it crashed or did not end.
    int Finish(int timeoutMs = 60000)
    {
        if (!m_process.waitForFinished(timeoutMs))
            return -1;
        m_stdout += QString::fromLocal8Bit(m_process.readAllStandardOutput());
        m_stderr += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    const QString &StdErr() const { return m_stderr; }
    // What the running program has written to standard error so far.
    const QString &StdErrSoFar()
    {
        m_stderr += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_stderr;
    }

    // The run's log files in the logs folder.
    QStringList LogFiles() const
    {
        return QDir(LogsFolder()).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
    }
    QString ReadFile(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_stdout;
    QString m_stderr;
};
