#include "tablevalues.h"

#include "arearows.h"
#include "compatfunctions.h"
#include "database.h"

#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

void tableFieldId(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT table_field_id FROM table_value_field WHERE upper(table_name) = upper(?1) "
                 "AND upper(data_name) = upper(?2)",
                 {argText(v[0]), argText(v[1])});
}

} // namespace

qint64 tableValueFieldId(Database &db, const QString &table, const QString &name)
{
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select table_field_id from table_value_field where "
                                                    "upper(table_name) = upper(:t) and upper(data_name) = upper(:n)"),
                                     {{"t", table.trimmed()}, {"n", name.trimmed()}});
    return integer(row.value(QStringLiteral("table_field_id")));
}

bool writeTableValue(Database &db, const QString &table, const QString &name, qint64 recordId,
                     const QJsonValue &text, const QJsonValue &number, const QJsonValue &date)
{
    const qint64 field = tableValueFieldId(db, table, name);
    if (field <= 0)
        return false;
    const QJsonObject old = firstRow(db,
                                     QStringLiteral("select table_value_id from table_value where "
                                                    "table_field_id = :f and record_id = :r"),
                                     {{"f", field}, {"r", recordId}});
    const qint64 id = old.isEmpty() ? nextKey(db, "table_value", "table_value_id")
                                    : integer(old.value(QStringLiteral("table_value_id")));
    execute(db,
            QStringLiteral("insert or replace into table_value (table_value_id, table_field_id, record_id, data_str, "
                           "data_num, data_dat) values (:id, :f, :r, :s, :n, :d)"),
            {{"id", id}, {"f", field}, {"r", recordId}, {"s", text}, {"n", number}, {"d", date}});
    return true;
}

void registerTableValueFunctions(Database &db)
{
    registerSqlFunction(db.handle(), "GET_TABLE_FIELD_ID", 2, SQLITE_UTF8, nullptr, tableFieldId);
}

} // namespace qiro::server
