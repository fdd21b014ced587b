// Every right the client's windows check by its name stands in the rights register with its
// description: the rights window lists only the register's rights, so one missing there is one
// no administrator can give, and the message of a user refused it names the right by its key
// ("fix_price_job_discount") instead of saying what it allows. The client's sources are read
// for the names the right checks are handed as literals; a name finished at run time (a
// report's "R-RIP-" and its code) is not one of them.

#include "appserver.h"
#include "arearows.h"
#include "database.h"
#include "schemadatabase.h"
#include "servertest.h"
#include "testpaths.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace qiro::server;

namespace {

// Each right name a check is handed as a literal, with the first file that checks it.
QMap<QString, QString> rrCheckedRights()
{
    static const QRegularExpression check(
        QStringLiteral(R"re(\b(?:CheckRight|HasRight)\(\s*QStringLiteral\("([^"]+)"\))re"));
    QMap<QString, QString> names;
    const QString root = qiro::test::SourceFolder() + QStringLiteral("/src");
    for (QDirIterator it(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(f.readAll());
        for (auto m = check.globalMatch(source); m.hasNext();) {
            const QString name = m.next().captured(1);
            if (name.endsWith(u'-') || name.endsWith(u'_'))
                continue;
            if (!names.contains(name))
                names.insert(name, f.fileName().mid(root.size() + 1));
        }
    }
    return names;
}

} // namespace

TEST(RightsRegister, EveryRightTheClientChecksIsInTheRegisterWithItsDescription)
{
    ServerOptions options;
    options.schemaDir = qiro::test::ServerSchemaDir();
    QTemporaryDir dir;
    options.databaseFile = qiro::test::SchemaDatabaseCopy(dir, QDateTime());
    AppServer server(options);
    Database &db = server.database();
    const QMap<QString, QString> names = rrCheckedRights();
    // The scan finds the checks: a few hundred names.
    ASSERT_GT(names.size(), 200);
    QStringList missing;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const QJsonObject row =
            firstRow(db, QStringLiteral("select description from zsm_function where upper(function_code) = upper(:c)"),
                     {{"c", it.key()}});
        if (row.value(QStringLiteral("description")).toString().trimmed().isEmpty())
            missing << it.key() + QStringLiteral(" (") + it.value() + u')';
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " rights not in the register:\n"
                                   << missing.join(u'\n').toStdString();
}
