#pragma once
// The generic values of records of any table: a field is declared once per table and
// name (table_value_field), a record holds at most one value of each field (table_value).

#include <QJsonValue>
#include <QString>

namespace qiro::server {

class Database;

// The field's id; 0 when the table has no such field declared (letter case ignored).
qint64 tableValueFieldId(Database &db, const QString &table, const QString &name);
// Writes (or replaces) the record's value of a declared field: text, number and date as
// given (a null leaves that part empty). False when the field is not declared.
bool writeTableValue(Database &db, const QString &table, const QString &name, qint64 recordId,
                     const QJsonValue &text, const QJsonValue &number, const QJsonValue &date);
// Registers the SQL function get_table_field_id(table, name) on the connection.
void registerTableValueFunctions(Database &db);

} // namespace qiro::server
