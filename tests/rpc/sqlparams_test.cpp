// Named parameters of SQL texts: where a name starts and ends, and what literals and
// comments hide.

#include "rpc/sqlparams.h"

#include "base/params.h"

#include <gtest/gtest.h>

namespace {

struct ScanCase
{
    const char *sql;
    QStringList names;
    const char *scanned;
};

TEST(ExtractSqlParamsTest, FindsNamesAndRewritesTheCopy)
{
    const ScanCase cases[] = {
        {"x=:p1)", {"p1"}, "x=?)"},
        // The equals sign, TAB and angle brackets belong to a name.
        {"x=:p1=1", {"p1=1"}, "x=?"},
        {"a<:p\tq>", {"p\tq>"}, "a<?"},
        {"where a = :last", {"last"}, "where a = ?"},
        {"in (:a,:b)", {"a", "b"}, "in (?,?)"},
        // The hyphen that ends p is not looked at, so no comment starts there.
        {":p--c :q", {"p", "q"}, "?--c ?"},
        {":a::date", {"a"}, "?:date"},
        {"select 1::int from dual", {}, "select 1:int from dual"},
        {"select ':x' from t", {}, "select ':x' from t"},
        {"select \":x\" from t", {}, "select \":x\" from t"},
        {"-- :x\r\nand :y", {"y"}, "-- :x\r\nand ?"},
        {"/* :x */ :y", {"y"}, "/* :x */ ?"},
        // A quote inside a block comment still opens a literal.
        {"/* it's */ :y", {}, "/* it's */ :y"},
        {":\"my name\" + 1", {"my name"}, "? + 1"},
        {":'x' ", {"x"}, "? "},
        {"a=:A and b=:a", {"A"}, "a=? and b=?"},
        {"no parameters", {}, "no parameters"},
    };
    for (const ScanCase &c : cases) {
        qiro::Params params;
        QStringList names;
        QString sql = QString::fromUtf8(c.sql);
        ExtractSqlParams(&params, sql, &names);
        EXPECT_EQ(names, c.names) << c.sql;
        EXPECT_EQ(sql, QString::fromUtf8(c.scanned)) << c.sql;
        ASSERT_EQ(params.count(), c.names.size()) << c.sql;
        for (int i = 0; i < params.count(); ++i) {
            EXPECT_EQ(params[i].name, c.names[i]) << c.sql;
            EXPECT_EQ(params[i].dataType, ftUnknown);
            EXPECT_EQ(params[i].paramType, qiro::ParamType::Unknown);
        }
    }
}

TEST(ExtractSqlParamsTest, KeepsParametersThatAreAlreadyThere)
{
    qiro::Params params;
    params.createParam(QStringLiteral("ID"), ftInteger, qiro::ParamType::Input).value = 7;
    QString sql = QStringLiteral("select * from t where id = :id and name = :name");
    ExtractSqlParams(&params, sql, nullptr);
    ASSERT_EQ(params.count(), 2);
    EXPECT_EQ(params[0].name, QStringLiteral("ID"));
    EXPECT_EQ(params[0].value.toInt(), 7);
    EXPECT_EQ(params[0].dataType, ftInteger);
    EXPECT_EQ(params[1].name, QStringLiteral("name"));
}

TEST(ExtractSqlParamsTest, WorksWithoutLists)
{
    QString sql = QStringLiteral("update t set a = :a");
    ExtractSqlParams(nullptr, sql, nullptr);
    EXPECT_EQ(sql, QStringLiteral("update t set a = ?"));
}

} // namespace
