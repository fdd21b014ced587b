// A database whose repair order invoices were written when the writer stored a line's work item
// in the column meant for the invoice line it credits, started on the schema files: each such
// credit line names the line it takes back where the credited invoice holds one of its work item
// and article, and names nothing where it does not; a line that names its credited line already
// keeps it.

#include "schemadatabase.h"
#include "testpaths.h"

#include "database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qiro::server::Database;

namespace {

QString rowsText(Database &db, const QString &sql)
{
    return QString::fromUtf8(
        QJsonDocument(db.executeQuery(sql, {}).value(QStringLiteral("rows")).toArray()).toJson(QJsonDocument::Compact));
}

const QString kFile = QStringLiteral("i98_workshop_credit_lines_name_their_lines.sql");

} // namespace

TEST(WorkshopCreditLinesUpgrade, ACreditLineNamingAWorkItemNamesTheLineItTakesBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime clock(QDate(2026, 12, 28), QTime(9, 0));
    const QString made = qiro::test::SchemaDatabaseCopy(dir, clock);
    {
        // The repair order invoice MSZ-9901 of two lines (work items 880001 and 880002) and
        // its credit MSZ-9902, written the old way: each line names its own work item, but
        // for the credit's third line, written since, which names the line it credits.
        Database db(made, qiro::test::ServerSchemaDir(), [clock] { return clock; });
        ASSERT_EQ(rowsText(db, QStringLiteral("select count(*) from qiro_schema where file = '%1'").arg(kFile)),
                  QStringLiteral("[[1]]"));
        for (const char *sql : {
                 "delete from qiro_schema where file = 'i98_workshop_credit_lines_name_their_lines.sql'",
                 "insert into invoice (inv_id, inv_type_id, filing_prefix, wkf_id) values (990001, 2, 'MSZ-9901', "
                 "99001)",
                 "insert into invoice (inv_id, inv_type_id, filing_prefix, wkf_id, original_inv_id, stornoflag) "
                 "values (990002, 2, 'MSZ-9902', 99001, 990001, 'h')",
                 "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, quantity, original_id) "
                 "values (990011, 990001, 1, 1, 5, 2, 880001), (990012, 990001, 7, 2, null, 1, 880002), "
                 "(990021, 990002, 1, 1, 5, -1, 880001), (990022, 990002, 1, 2, 6, -1, 880003), "
                 "(990023, 990002, 7, 3, null, -1, 990012)",
                 "insert into witem_divide (witem_id, invitem_id) values (880001, 990011), (880002, 990012), "
                 "(880001, 990021), (880003, 990022), (880002, 990023)"}) {
            const QJsonObject r = db.executeSql(QString::fromLatin1(sql), {});
            ASSERT_FALSE(r.contains(QStringLiteral("error"))) << sql;
        }
    }
    Database db(made, qiro::test::ServerSchemaDir(), [clock] { return clock.addDays(1); });
    EXPECT_EQ(rowsText(db, QStringLiteral("select invitem_id, original_id from inv_item where invitem_id between "
                                          "990011 and 990023 order by 1"))
                  .toStdString(),
              "[[990011,null],[990012,null],[990021,990011],[990022,null],[990023,990012]]");
}
