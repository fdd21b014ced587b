// The schema files lie in folders by area, yet a database knows each only by its file name
// and they load in the order of their names across every folder: a database made when they
// all lay in one folder starts on the folders unchanged, a file moved to another folder is
// not applied again, and two files of one name are refused before anything loads. A file
// renamed keeps its record through renamed.txt, and the names say the load order plainly:
// a file that must load after every other takes the next number of the last stage.

#include "testpaths.h"
#include "appserver.h"
#include "database.h"
#include "schemascript.h"
#include "servererror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

using qiro::server::AppServer;
using qiro::server::Database;
using qiro::server::DatabaseError;
using qiro::server::SchemaFiles;
using qiro::server::ServerOptions;

namespace {

QString rowsText(Database &db, const QString &sql)
{
    return QString::fromUtf8(
        QJsonDocument(db.executeQuery(sql, {}).value(QStringLiteral("rows")).toArray()).toJson(QJsonDocument::Compact));
}

// What a start could change: the record of applied files (with the time each was
// applied) and the definitions of tables, views and indexes (the triggers are made anew
// at every start).
QString appliedFiles(Database &db)
{
    return rowsText(db, QStringLiteral("select file, applied from qiro_schema order by file"));
}
QString definitions(Database &db)
{
    return rowsText(db, QStringLiteral("select type, name, sql from sqlite_master where type in "
                                       "('table', 'view', 'index') order by type, name"));
}

void writeFile(const QString &path, const QByteArray &text)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

// Before the schema lay in folders, every file lay in server/schema itself under the name
// it has now. Such a database, started on the folders, applies nothing again and fails on
// nothing: each recorded file keeps the time it was applied, and no table, view or index
// changes.
TEST(SchemaLayout, ADatabaseMadeWhenTheFilesLayInOneFolderStartsUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString flat = dir.filePath(QStringLiteral("schema"));
    ASSERT_TRUE(QDir().mkpath(flat));
    const QStringList files = SchemaFiles(qiro::test::ServerSchemaDir());
    QStringList names;
    for (const QString &file : files) {
        names << QFileInfo(file).fileName();
        ASSERT_TRUE(QFile::copy(file, flat + u'/' + names.last())) << file.toStdString();
    }
    ASSERT_GT(QDir(qiro::test::ServerSchemaDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1)
        << "the schema lies in folders";

    ServerOptions options;
    options.databaseFile = dir.filePath(QStringLiteral("before.sqlite"));
    options.schemaDir = flat;
    options.fixedClock = QDateTime(QDate(2023, 5, 2), QTime(8, 0));
    QString applied, defined;
    {
        AppServer before(options);
        applied = appliedFiles(before.database());
        defined = definitions(before.database());
        EXPECT_EQ(rowsText(before.database(), QStringLiteral("select count(*) from qiro_schema")),
                  QStringLiteral("[[%1]]").arg(files.size()));
    }

    options.schemaDir = qiro::test::ServerSchemaDir();
    options.fixedClock = QDateTime(QDate(2024, 2, 29), QTime(23, 59));
    std::unique_ptr<AppServer> after;
    ASSERT_NO_THROW(after = std::make_unique<AppServer>(options));
    EXPECT_EQ(appliedFiles(after->database()), applied) << "no file applied again, none added";
    EXPECT_EQ(definitions(after->database()), defined);
    // The record names each file by its name alone, in the order the files load.
    QJsonArray expected;
    for (const QString &name : std::as_const(names))
        expected.append(QJsonArray{name});
    EXPECT_EQ(rowsText(after->database(), QStringLiteral("select file from qiro_schema order by rowid")),
              QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact)));
}

// The order is that of the names, whichever folder holds a file: here the table comes from
// a folder that sorts last, and the files that use it from folders before it and from the
// top folder. Moving a file between folders leaves it applied; a new file in any folder
// is applied alone at the next start.
TEST(SchemaLayout, FilesLoadInTheOrderOfTheirNamesAcrossFoldersAndAreKnownByName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString schema = dir.filePath(QStringLiteral("schema"));
    writeFile(schema + QStringLiteral("/zeta/01_make.sql"), "CREATE TABLE t (a INTEGER);\n");
    writeFile(schema + QStringLiteral("/alpha/02_fill.sql"), "INSERT INTO t (a) VALUES (1);\n");
    writeFile(schema + QStringLiteral("/03_widen.sql"), "ALTER TABLE t ADD COLUMN b TEXT;\n");
    writeFile(schema + QStringLiteral("/alpha/deeper/04_fill.sql"), "INSERT INTO t (a, b) VALUES (2, 'x');\n");
    const QString file = dir.filePath(QStringLiteral("db.sqlite"));
    const auto clock = [] { return QDateTime(QDate(2024, 1, 1), QTime(0, 0)); };
    {
        Database db(file, schema, clock);
        EXPECT_EQ(rowsText(db, QStringLiteral("select a, b from t order by a")), QStringLiteral("[[1,null],[2,\"x\"]]"));
        EXPECT_EQ(rowsText(db, QStringLiteral("select file from qiro_schema order by rowid")),
                  QStringLiteral("[[\"01_make.sql\"],[\"02_fill.sql\"],[\"03_widen.sql\"],[\"04_fill.sql\"]]"));
    }
    ASSERT_TRUE(QDir().mkpath(schema + QStringLiteral("/beta")));
    ASSERT_TRUE(QFile::rename(schema + QStringLiteral("/alpha/02_fill.sql"), schema + QStringLiteral("/beta/02_fill.sql")));
    ASSERT_TRUE(QFile::rename(schema + QStringLiteral("/03_widen.sql"), schema + QStringLiteral("/zeta/03_widen.sql")));
    writeFile(schema + QStringLiteral("/alpha/05_more.sql"), "INSERT INTO t (a) VALUES (3);\n");
    Database db(file, schema, clock);
    EXPECT_EQ(rowsText(db, QStringLiteral("select a, b from t order by a")),
              QStringLiteral("[[1,null],[2,\"x\"],[3,null]]"))
        << "the moved files are not applied again (a second ADD COLUMN b would fail)";
    EXPECT_EQ(rowsText(db, QStringLiteral("select count(*) from qiro_schema")), QStringLiteral("[[5]]"));
}

// Two files of one name would share one record, so whichever came second would never
// load on a database that has the first: the start refuses them, naming both, before
// any file is applied.
TEST(SchemaLayout, TwoFilesOfOneNameAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString schema = dir.filePath(QStringLiteral("schema"));
    writeFile(schema + QStringLiteral("/parts/01_first.sql"), "CREATE TABLE first_table (a INTEGER);\n");
    writeFile(schema + QStringLiteral("/crm/02_same.sql"), "CREATE TABLE crm_table (a INTEGER);\n");
    writeFile(schema + QStringLiteral("/parts/02_same.sql"), "CREATE TABLE parts_table (a INTEGER);\n");
    const QString file = dir.filePath(QStringLiteral("db.sqlite"));
    try {
        Database db(file, schema, [] { return QDateTime(QDate(2024, 1, 1), QTime(0, 0)); });
        FAIL() << "a start with two files of one name";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("crm/02_same.sql"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("parts/02_same.sql"))) << e.Message().toStdString();
    }
    QFile::remove(schema + QStringLiteral("/crm/02_same.sql"));
    Database db(file, schema, [] { return QDateTime(QDate(2024, 6, 1), QTime(0, 0)); });
    EXPECT_EQ(rowsText(db, QStringLiteral("select file, substr(applied, 1, 10) from qiro_schema order by rowid")),
              QStringLiteral("[[\"01_first.sql\",\"2024-06-01\"],[\"02_same.sql\",\"2024-06-01\"]]"))
        << "the refused start applied nothing";
}

// A database that applied files under the names they had before renamed.txt was written
// starts on the renamed files unchanged: nothing is applied again (a second CREATE TABLE
// would fail), each record takes the name now and keeps its time, and a file new to the
// database is applied after them. A list that names no file, or renames a present file's
// name, is refused before anything loads.
TEST(SchemaLayout, ARenamedFileKeepsItsRecordUnderItsNewName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString schema = dir.filePath(QStringLiteral("schema"));
    writeFile(schema + QStringLiteral("/a/01_make.sql"), "CREATE TABLE t (a INTEGER);\n");
    writeFile(schema + QStringLiteral("/b/h99zzz_fill.sql"), "INSERT INTO t (a) VALUES (1);\n");
    const QString file = dir.filePath(QStringLiteral("db.sqlite"));
    {
        Database db(file, schema, [] { return QDateTime(QDate(2024, 1, 1), QTime(0, 0)); });
    }
    ASSERT_TRUE(QFile::rename(schema + QStringLiteral("/b/h99zzz_fill.sql"), schema + QStringLiteral("/b/i01_fill.sql")));
    writeFile(schema + QStringLiteral("/b/i02_more.sql"), "INSERT INTO t (a) VALUES (2);\n");
    writeFile(schema + QStringLiteral("/renamed.txt"), "# the fill went to the last stage\n\nh99zzz_fill.sql i01_fill.sql\n");
    {
        Database db(file, schema, [] { return QDateTime(QDate(2024, 6, 1), QTime(0, 0)); });
        EXPECT_EQ(rowsText(db, QStringLiteral("select a from t order by a")), QStringLiteral("[[1],[2]]"))
            << "the renamed fill is not applied again";
        EXPECT_EQ(rowsText(db, QStringLiteral("select file, substr(applied, 1, 10) from qiro_schema order by rowid")),
                  QStringLiteral("[[\"01_make.sql\",\"2024-01-01\"],[\"i01_fill.sql\",\"2024-01-01\"],"
                                 "[\"i02_more.sql\",\"2024-06-01\"]]"));
    }
    const struct
    {
        const char *list, *refusal;
    } wrong[] = {
        {"h99zzz_fill.sql i09_gone.sql\n", "no schema file is named i09_gone.sql"},
        {"i02_more.sql i01_fill.sql\n", "i02_more.sql is a schema file's name now"},
        {"x.sql i01_fill.sql\nx.sql i02_more.sql\n", "x.sql is renamed twice"},
        {"h99zzz_fill.sql\n", "a line names a former name and the name now"},
    };
    for (const auto &w : wrong) {
        writeFile(schema + QStringLiteral("/renamed.txt"), w.list);
        try {
            Database db(file, schema, [] { return QDateTime(QDate(2024, 7, 1), QTime(0, 0)); });
            ADD_FAILURE() << "a start on the list " << w.list;
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(w.refusal))) << e.Message().toStdString();
        }
    }
}

// The schema's names say its load order: every file of the last stage is "i", two digits
// and its name, no file sorts after that stage, and no name stacks letters to sort later
// than a stage's numbers go. Every former name in renamed.txt belongs to a file there is.
TEST(SchemaLayout, TheNamesSayTheLoadOrderPlainly)
{
    const QString dir = qiro::test::ServerSchemaDir();
    const QRegularExpression lastStage(QStringLiteral("^i\\d\\d_[a-z0-9_]+\\.sql$"));
    const QRegularExpression stacked(QStringLiteral("^[a-z]?\\d\\d[a-z0-9]*zzz"));
    for (const QString &path : SchemaFiles(dir)) {
        const QString name = QFileInfo(path).fileName();
        EXPECT_LT(name, QStringLiteral("j")) << name.toStdString() << " sorts after the last stage";
        if (name.startsWith(u'i')) {
            EXPECT_TRUE(lastStage.match(name).hasMatch()) << name.toStdString();
        }
        EXPECT_FALSE(name.startsWith(QLatin1String("h99z"))) << name.toStdString() << ": the next stage is i";
        EXPECT_FALSE(stacked.match(name).hasMatch()) << name.toStdString();
    }
    EXPECT_NO_THROW(qiro::server::SchemaFormerNames(dir));
}
