#pragma once
// What the benchmarks of the reference server's memory share: the server's resident memory
// read from /proc, and a server made as scripts/run makes the demo (not in test mode, so that
// it journals nothing).

#include "referenceserver.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The resident memory of a process in kB (0 when it cannot be read).
inline long ResidentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Starts the server on the demo as scripts/run makes it.
inline void StartDemoAsRunMakesIt(qiro::test::ReferenceServer &server)
{
    qiro::test::ReferenceServer::Options options = qiro::test::DemoAsRunMakesIt();
    options.testMode = false;
    server.start(options);
}
