// Every table has its door: each table and view the server's schema makes has a reach
// declared in one place (clientreach), so that a new table is never open to client SQL by
// being forgotten.

#include "clientreach.h"
#include "servertest.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>

using namespace qiro::test;
using qiro::server::reachDeclared;

namespace {

// The tables and views of the database file beside the server, lower case.
QStringList trSchemaTables(const QString &file)
{
    QStringList out;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db,
                               "select lower(name) from sqlite_master where type in ('table', 'view') and name not "
                               "like 'sqlite%' order by 1",
                               -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

class TableReachTest : public ServerTest
{
};

TEST_F(TableReachTest, EveryTableAndViewOfTheSchemaHasADeclaredReach)
{
    const QStringList tables = trSchemaTables(server.databaseFile());
    // The schema as every area's files make it.
    ASSERT_GT(tables.size(), 1000);
    for (const char *known : {"fkv_forgalom", "invoice", "k_ugyintezok", "users", "qiro_schema", "accounting_user"})
        ASSERT_TRUE(tables.contains(QLatin1String(known))) << known;
    QStringList undeclared;
    std::copy_if(tables.begin(), tables.end(), std::back_inserter(undeclared),
                 [](const QString &t) { return !reachDeclared(t); });
    EXPECT_TRUE(undeclared.isEmpty()) << "tables without a declared reach: "
                                      << undeclared.join(QStringLiteral(", ")).toStdString();
}

// The declaration is by name: a table of no list has none.
TEST(TableReach, ATableOfNoListHasNoDeclaredReach)
{
    EXPECT_FALSE(reachDeclared(QStringLiteral("a_table_no_schema_makes")));
    EXPECT_TRUE(reachDeclared(QStringLiteral("demo_country")));
}

} // namespace
