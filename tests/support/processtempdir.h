#pragma once
// Test processes of one suite run side by side (ctest shards) and the program keeps its
// hand-over files with outside programs in one folder under the system's temporary
// folder, by fixed names. Each test process gets a temporary folder of its own, removed
// when the process ends, so that two processes never read each other's files. Call
// before the application object.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace qiro::test {

inline void UseProcessTempDir()
{
    static QTemporaryDir own(QDir::tempPath() + QStringLiteral("/qiro-test-XXXXXX"));
    if (own.isValid())
        qputenv("TMPDIR", QFile::encodeName(own.path()));
}

} // namespace qiro::test
