#pragma once
// The cases that need a database built from every schema file, and nothing more, share
// one build: it is kept with the reference server's seeded databases and each case
// works on a copy of its own. QIRO_TEST_FRESH_DB=1 builds every copy anew.

#include "testpaths.h"
#include "referenceserver.h"

#include "database.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace qiro::test {

// The path of a new copy, in dir, of the database the schema files build with this
// clock (given to the database as it is).
inline QString SchemaDatabaseCopy(const QTemporaryDir &dir, const QDateTime &clock = QDateTime())
{
    const QString copy = dir.filePath(QStringLiteral("schema-copy.sqlite"));
    const auto build = [clock](const QString &file) {
        qiro::server::Database built(file, ServerSchemaDir(), [clock] { return clock; });
    };
    if (qEnvironmentVariableIsSet("QIRO_TEST_FRESH_DB")) {
        build(copy);
        return copy;
    }
    // The building code is this test program's own (the server's library is linked in).
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    CopyKeptDatabase(KeptDatabase({QStringLiteral("schema-only"), clock.toString(Qt::ISODate)}, self, build), copy);
    return copy;
}

} // namespace qiro::test
