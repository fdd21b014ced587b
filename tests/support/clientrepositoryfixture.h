#pragma once
// Test fixture: a client package repository in a temporary folder. Each package is a
// folder with "package.properties" and, when asked, a program: a shell script that
// writes its arguments (one a line) and the token it found in its environment into
// "run.txt" beside itself, then stays alive for a second (a client that ends at once
// counts as failed to start).

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace qiro::test {

class ClientRepositoryFixture
{
public:
    ClientRepositoryFixture() = default;

    bool isValid() const { return m_dir.isValid(); }
    // The repository folder with a trailing "/".
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

    // Writes folder/package.properties with the given lines.
    void addPackage(const QString &folder, const QStringList &lines)
    {
        QDir(m_dir.path()).mkpath(folder);
        QFile file(path() + folder + QStringLiteral("/package.properties"));
        file.open(QIODevice::WriteOnly);
        file.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    }

    // A well-formed package.
    void addClient(const QString &folder, const QString &name, const QString &version,
                   const QString &description = QStringLiteral("ZenthoDMS QIRO"),
                   const QString &code = QStringLiteral("0D5C6F1E-1111-2222-3333-444455556666"))
    {
        addPackage(folder, {QStringLiteral("name=") + name, QStringLiteral("version=") + version,
                            QStringLiteral("description=") + description, QStringLiteral("code=") + code});
    }

    // The program of the package in folder, named after the client; exitCode >= 0
    // makes it end at once with that code.
    void addProgram(const QString &folder, const QString &name, int exitCode = -1)
    {
        const QString program = path() + folder + QLatin1Char('/') + name;
        QFile file(program);
        file.open(QIODevice::WriteOnly);
        QByteArray script = "#!/bin/sh\n"
                            "out=\"$(dirname \"$0\")/run.txt\"\n"
                            "printf '%s\\n' \"$@\" > \"$out.tmp\"\n"
                            "printf 'TOKEN=%s\\n' \"${QIRO_AUTHTOKEN-<unset>}\" >> \"$out.tmp\"\n"
                            "mv \"$out.tmp\" \"$out\"\n";
        script += exitCode >= 0 ? "exit " + QByteArray::number(exitCode) + "\n" : QByteArray("sleep 1\n");
        file.write(script);
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }

    // The lines the program of folder recorded; empty when it did not run within the time.
    QStringList waitForRun(const QString &folder, int timeoutMs = 5000) const
    {
        QFile file(path() + folder + QStringLiteral("/run.txt"));
        QDeadlineTimer deadline(timeoutMs);
        while (!file.exists() && !deadline.hasExpired())
            QThread::msleep(20);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    bool ran(const QString &folder) const
    {
        return QFile::exists(path() + folder + QStringLiteral("/run.txt"));
    }

private:
    QTemporaryDir m_dir;
};

} // namespace qiro::test
