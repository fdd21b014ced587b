#pragma once
// SQL functions written as one SQL statement over the function's arguments (?1, ?2…):
// the first column of the first row is the result, null without a row. Arguments
// beyond those given stay null, so one statement serves several argument counts.

#include <QList>
#include <QString>

namespace qiro::server {

class Database;

void RegisterStatementFunction(Database &db, const char *name, const QList<int> &argumentCounts, const QString &sql);

} // namespace qiro::server
