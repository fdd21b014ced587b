// The server's functions that statements call for every row read their own rows through an
// index: a parameter's name in a language (paramsname, which the VAT list, the stock list
// and most registers call per row) is found by its record, not by reading every name. The
// statement is the function's own.

#include "schemadatabase.h"
#include "testpaths.h"

#include "database.h"
#include "paramsnamesql.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qiro::test;
using qiro::server::Database;

TEST(FunctionScale, AParametersNameIsReadThroughItsIndex)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Database db(SchemaDatabaseCopy(dir), ServerSchemaDir(), [] { return QDateTime(); });
    QString sql = QString::fromLatin1(qiro::server::ParamsNameSql);
    // Numbered parameters as named ones, each given a value: the plan does not depend on it.
    for (const char *n : {"?1", "?2", "?3"})
        sql.replace(QLatin1String(n), QStringLiteral(":p") + QLatin1Char(n[1]));
    QJsonArray params;
    for (const char *n : {"p1", "p2", "p3"})
        params.append(RpcTestClient::param(QString::fromLatin1(n), QStringLiteral("STRING"), QStringLiteral("1")));
    const QJsonObject plan = db.executeQuery(QStringLiteral("explain query plan ") + sql, params);
    QString details;
    for (const QJsonValue &row : plan.value(QStringLiteral("rows")).toArray())
        details += row.toArray().last().toString() + u'\n';
    EXPECT_TRUE(details.contains(QLatin1String("SEARCH params_name USING INDEX params_name_record")))
        << details.toStdString();
    EXPECT_FALSE(details.contains(QLatin1String("SCAN params_name"))) << details.toStdString();
}
