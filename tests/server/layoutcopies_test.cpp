// The print layouts that schema files make as copies of other layouts' rows go through one
// routine (the views biz_szekcio_copy and biz_mezo_copy). The files that copy are known by
// their names, so a database that applied them while each wrote its copies with a statement
// of its own never applies them again: started on the schema folder it takes the routine's
// file alone, and it holds the same layouts as a database made new.

#include "schemadatabase.h"
#include "testpaths.h"

#include "database.h"
#include "schemascript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qiro::server::Database;
using qiro::server::SchemaFiles;

namespace {

QString rowsText(Database &db, const QString &sql)
{
    return QString::fromUtf8(
        QJsonDocument(db.executeQuery(sql, {}).value(QStringLiteral("rows")).toArray()).toJson(QJsonDocument::Compact));
}

// Every row of the layouts' tables, in the order of their keys.
QString layouts(Database &db)
{
    QString all;
    for (const char *table : {"biz_formatum", "biz_formatum_lang", "biz_szekcio", "biz_mezo", "biz_files"})
        all += QString::fromLatin1(table) + u'=' +
               rowsText(db, QStringLiteral("select * from %1 order by 1, 2").arg(QLatin1String(table))) + u'\n';
    return all;
}

const QString kRoutine = QStringLiteral("30a_layout_copies.sql");

} // namespace

TEST(SchemaLayoutCopies, ADatabaseMadeWhenEachFileCopiedByItselfHoldsTheLayoutsOfANewOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime clock(QDate(2026, 12, 28), QTime(9, 0));
    // The schema as such a database met it: without the routine, and the copying files as
    // they were then.
    const QString formerFolder = qiro::test::SourceFolder() + QStringLiteral("/tests/server/layoutsbefore");
    const QStringList former = QDir(formerFolder).entryList({QStringLiteral("*.sql")}, QDir::Files);
    ASSERT_EQ(former.size(), 4) << formerFolder.toStdString();
    const QString then = dir.filePath(QStringLiteral("then"));
    ASSERT_TRUE(QDir().mkpath(then));
    QSet<QString> names;
    for (const QString &file : SchemaFiles(qiro::test::ServerSchemaDir())) {
        const QString name = QFileInfo(file).fileName();
        names.insert(name);
        if (name == kRoutine)
            continue;
        const QString source = former.contains(name) ? formerFolder + u'/' + name : file;
        ASSERT_TRUE(QFile::copy(source, then + u'/' + name)) << source.toStdString();
    }
    ASSERT_TRUE(names.contains(kRoutine));
    for (const QString &name : former)
        ASSERT_TRUE(names.contains(name)) << name.toStdString() << " is no schema file now";

    const QString made = dir.filePath(QStringLiteral("made-before.sqlite"));
    QString before, appliedThen;
    {
        Database db(made, then, [clock] { return clock; });
        before = layouts(db);
        appliedThen = rowsText(db, QStringLiteral("select file, applied from qiro_schema where file <> '%1' order by file")
                                       .arg(kRoutine));
    }
    // Started on the schema folder: the routine's file alone is new to it, and its layouts
    // stay as they were.
    QString upgraded;
    {
        Database db(made, qiro::test::ServerSchemaDir(), [clock] { return clock.addDays(1); });
        upgraded = layouts(db);
        EXPECT_EQ(rowsText(db, QStringLiteral("select file, applied from qiro_schema where file <> '%1' order by file")
                                   .arg(kRoutine)),
                  appliedThen)
            << "no file applied again";
        EXPECT_EQ(rowsText(db, QStringLiteral("select count(*) from qiro_schema where file = '%1'").arg(kRoutine)),
                  QStringLiteral("[[1]]"));
    }
    EXPECT_EQ(upgraded, before);

    // A database made new copies through the routine, and holds the same layouts.
    Database fresh(qiro::test::SchemaDatabaseCopy(dir, clock), qiro::test::ServerSchemaDir(), [clock] { return clock; });
    const QString now = layouts(fresh);
    EXPECT_EQ(now, upgraded);
    // The copies are there: the page feet of the purchase voucher, the vehicle and labour
    // rows and the work-order copy of the invoice layout, and the workshop prefix's layout.
    for (const char *copies : {"select count(*) from biz_mezo where forms_id in (630509, 630510)",
                               "select count(*) from biz_mezo where forms_id in (630121, 630122)",
                               "select count(*) from biz_szekcio where spr_nev like '%\\_workform' escape '\\'",
                               "select count(*) from biz_mezo where formm_id > 600000000"})
        EXPECT_NE(rowsText(fresh, QString::fromLatin1(copies)), QStringLiteral("[[0]]")) << copies;
}

// A copy is its row but for what the copy changes: the workshop prefix's layout holds every
// field of the invoice's and the repair order's layouts with each of its properties (fonts,
// frames, colours, pictures), under its own ids.
TEST(SchemaLayoutCopies, ACopiedFieldKeepsEveryPropertyItDoesNotChange)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Database db(qiro::test::SchemaDatabaseCopy(dir), qiro::test::ServerSchemaDir(), [] { return QDateTime(); });
    // A source with properties no copy names, so that one the routine left out shows.
    db.executeSql(QStringLiteral("update biz_mezo set Fontstyleitalic = 'Y', DrawTop = 'Y', picturename = 'logo.png', "
                           "Color = 255, required = 'Y' where formm_id = 6301231"), {});
    db.executeSql(QStringLiteral("insert into biz_szekcio_copy (from_forms_id, forms_id, form_id, sorsz) values (630123, "
                           "930123, 6301, 930)"), {});
    db.executeSql(QStringLiteral("insert into biz_mezo_copy (from_formm_id, formm_id, forms_id) values (6301231, 9301231, "
                           "930123)"), {});
    // The field's row without its two ids.
    const auto properties = [&](qint64 id) {
        QJsonArray rows = db.executeQuery(QStringLiteral("select * from biz_mezo where formm_id = %1").arg(id), {})
                              .value(QStringLiteral("rows"))
                              .toArray();
        QJsonArray row = rows.isEmpty() ? QJsonArray() : rows.at(0).toArray();
        EXPECT_GT(row.size(), 2) << id;
        if (row.size() > 2) {
            row.removeFirst();
            row.removeFirst();
        }
        return QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact));
    };
    EXPECT_EQ(properties(9301231), properties(6301231));
    EXPECT_EQ(rowsText(db, QStringLiteral("select SorHeight, SorAttr, SorColor, spr_nev from biz_szekcio where "
                                          "forms_id = 930123")),
              rowsText(db, QStringLiteral("select SorHeight, SorAttr, SorColor, spr_nev from biz_szekcio where "
                                          "forms_id = 630123")));
}
