/*
 * Looks for the "TracerPid:" line in this process's status text; a missing line, a number that
 * cannot be parsed or an unreadable file counts as no debugger.
 */
#include "framework/debugger.h"

#include <QFile>

long qiro::TracerPidFromStatus(const QByteArray &statusText)
{
    const QList<QByteArray> lines = statusText.split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith("TracerPid:"))
            continue;
        bool ok = false;
        const long pid = line.mid(int(sizeof("TracerPid:") - 1)).trimmed().toLong(&ok);
        return ok ? pid : 0;
    }
    return 0;
}

bool qiro::IsDebuggerAttached()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return TracerPidFromStatus(file.readAll()) != 0;
}
