// A database whose vehicle card's technical-page switch was seeded and then renamed gets the
// name the card reads back, with the setting it had.

#include "schemadatabase.h"
#include "testpaths.h"

#include "database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qiro::server::Database;

namespace {

// Returns the query's rows as compact JSON, one inner array for each row, so a whole result
// compares as a single string: one count of 1 reads [[1]], and no rows read [].
QString switchRows(Database &db, const QString &sql)
{
    return QString::fromUtf8(
        QJsonDocument(db.executeQuery(sql, {}).value(QStringLiteral("rows")).toArray()).toJson(QJsonDocument::Compact));
}

} // namespace

TEST(VehiclePageSwitchUpgrade, ARenamedTechnicalPageSwitchTakesBackItsNameAndKeepsItsSetting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime clock(QDate(2026, 12, 28), QTime(9, 0));
    const QString made = qiro::test::SchemaDatabaseCopy(dir, clock);
    {
        Database db(made, qiro::test::ServerSchemaDir(), [clock] { return clock; });
        // Dropping the file's row from qiro_schema along with the rename leaves the next opening
        // with that schema file still to apply. The inner scope closes this Database before the
        // same file is opened again.
        for (const char *sql : {"delete from qiro_schema where file = 'i99_vehicle_technical_page_switch_name.sql'",
                                "update system_params set code = '_vhc_visible_frames_technical_old', flag = null "
                                "where param_id = 5307"}) {
            const QJsonObject r = db.executeSql(QString::fromLatin1(sql), {});
            ASSERT_FALSE(r.contains(QStringLiteral("error"))) << sql;
        }
    }
    Database db(made, qiro::test::ServerSchemaDir(), [clock] { return clock.addDays(1); });
    // A null flag reads "-", so this shows that the empty setting stayed empty.
    EXPECT_EQ(switchRows(db, QStringLiteral("select code, coalesce(flag, '-') from system_params where param_id = 5307"))
                  .toStdString(),
              "[[\"_vhc_visible_frames_technical\",\"-\"]]");
    // An underscore is a wildcard in LIKE, hence the escapes. The trailing % would also catch the
    // _old code, so a count of 1 means the row was renamed, not doubled.
    EXPECT_EQ(switchRows(db, QStringLiteral("select count(*) from system_params where code like "
                                          "'\\_vhc\\_visible\\_frames\\_technical%' escape '\\'"))
                  .toStdString(),
              "[[1]]");
}
