// A database whose seed put a year's ledger lines on the accounts of another year's chart,
// started on the schema files: each line goes to its number's account in its own year's
// chart, where the extract reads it; a year whose chart lacks the number gets the account as
// the other year holds it.

#include "schemadatabase.h"
#include "testpaths.h"

#include "database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qiro::server::Database;

namespace {

// Runs the query and gives its "rows" back as compact JSON text, so a single count of one reads
// "[[1]]". A reply without "rows" turns into "[]", which matches none of the texts expected below.
QString chartRowsText(Database &db, const QString &sql)
{
    return QString::fromUtf8(
        QJsonDocument(db.executeQuery(sql, {}).value(QStringLiteral("rows")).toArray()).toJson(QJsonDocument::Compact));
}

// The name under which qiro_schema records this schema file; the test both looks it up and deletes
// it by this name.
const QString kChartFile = QStringLiteral("i97_ledger_lines_on_their_years_chart.sql");

} // namespace

TEST(LedgerLineChartUpgrade, AYearsLineOnAnotherYearsAccountGoesToItsOwnYearsAccount)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime clock(QDate(2026, 12, 28), QTime(9, 0));
    const QString made = qiro::test::SchemaDatabaseCopy(dir, clock);
    QString own, other;
    {
        Database db(made, qiro::test::ServerSchemaDir(), [clock] { return clock; });
        // The copied database must already have the file on record, otherwise deleting that record
        // below would prove nothing about a second run.
        ASSERT_EQ(chartRowsText(db, QStringLiteral("select count(*) from qiro_schema where file = '%1'").arg(kChartFile)),
                  QStringLiteral("[[1]]"));
        // Two years' charts with 454; 99999 stands in the later one's only.
        const QJsonArray years = db.executeQuery(QStringLiteral("select min(fkv_ervenyessegiev), "
                                                                "max(fkv_ervenyessegiev) from fokonyvi_karton where "
                                                                "fkv_szamlaszam = '454'"),
                                                 {})
                                     .value(QStringLiteral("rows"))
                                     .toArray()
                                     .at(0)
                                     .toArray();
        const int first = years.at(0).toInt(), last = years.at(1).toInt();
        ASSERT_LT(first, last);
        // The single cell comes back as "[[123]]": mid(2) leaves "123]]" and chopped(2) leaves
        // "123". The id stays text, ready to be put into the SQL and the expected JSON.
        const auto id = [&db](int year, const char *number) {
            return chartRowsText(db, QStringLiteral("select min(fkv_id) from fokonyvi_karton where fkv_szamlaszam = '%1' "
                                               "and fkv_ervenyessegiev = %2")
                                    .arg(QLatin1String(number))
                                    .arg(year))
                .mid(2)
                .chopped(2);
        };
        own = id(first, "454");
        other = id(last, "454");
        ASSERT_NE(own, other);
        for (const QString &sql :
             {QStringLiteral("delete from qiro_schema where file = '%1'").arg(kChartFile),
              QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                             "fkv_gyujtoszam) values (990399, '99999', 'Csak a későbbi évben', %1, 'N')")
                  .arg(last),
              QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                             "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus) values (990301, 'K', 63500, 'K', %1, "
                             "'454', '%2-12-05 00:00:00', 'S'), (990302, 'T', 63500, 'K', 990399, '99999', "
                             "'%2-12-05 00:00:00', 'S'), (990303, 'T', 100, 'K', %1, '454', '%3-01-04 00:00:00', 'S')")
                  .arg(other)
                  .arg(first)
                  .arg(last)}) {
            const QJsonObject r = db.executeSql(sql, {});
            ASSERT_FALSE(r.contains(QStringLiteral("error"))) << sql.toStdString();
        }
    }
    // The block above has closed the first Database, and this one opens the same file and goes
    // through the schema files at start.
    Database db(made, qiro::test::ServerSchemaDir(), [clock] { return clock.addDays(1); });
    // 990301 has moved to the first year's 454, while 990303 keeps the account it had.
    EXPECT_EQ(chartRowsText(db, QStringLiteral("select kont_id, fkv_id from fkv_forgalom where kont_id in (990301, "
                                               "990303) order by 1"))
                  .toStdString(),
              QStringLiteral("[[990301,%1],[990303,%2]]").arg(own, other).toStdString());
    // The third column is 1 only if the account's year equals the year in the line's date. Had the
    // line stayed on 990399, the last year's account, it would be 0. Number and name must match
    // the account it came from.
    EXPECT_EQ(chartRowsText(db, QStringLiteral("select a.fkv_szamlaszam, a.fkv_megnevezes, a.fkv_ervenyessegiev = "
                                               "cast(substr(f.dim2_kont_datum, 1, 4) as integer) from fkv_forgalom f "
                                               "join fokonyvi_karton a on a.fkv_id = f.fkv_id where f.kont_id = 990302"))
                  .toStdString(),
              "[[\"99999\",\"Csak a későbbi évben\",1]]");
}
