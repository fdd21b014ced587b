#pragma once
// Runs a schema file's statements on a connection, as sqlite3_exec would, but quickly.
//
// SQLite re-reads its whole schema after every ALTER TABLE ... ADD COLUMN: on a database
// of a thousand tables, indexes and views, the few thousand columns the areas add to one
// another's tables made a new database take twenty seconds to build. Runs of consecutive
// ADD COLUMNs are therefore done together: SQLite itself adds the columns to a copy of
// each table's definition on a private in-memory connection (with its own checks: a
// duplicate name, a NOT NULL column without a default, a non-constant default, a primary
// key or unique column), the new definitions are written back into the database's schema
// table, and the schema is re-read once. Added columns are never written into the rows
// (as with ALTER TABLE itself, rows made before take the column's default), so only the
// table's definition changes. A run is left to ALTER TABLE where that would do more than
// change the definition or where the copy cannot be made: tables with CHECK constraints,
// generated columns or STRICT typing (SQLite checks the existing rows then), virtual
// tables, names with a schema prefix, and anything the private connection refuses.

#include <QByteArray>
#include <QHash>
#include <QStringList>

struct sqlite3;

namespace qiro::server {

// Throws DatabaseError with SQLite's message for the first statement that fails; the
// statements before it have run (the caller's transaction decides what is kept).
void ExecSchemaScript(sqlite3 *db, const QByteArray &script);

// The schema files (*.sql) in dir and in every folder below it, as paths, in the order
// they load: the code-point order of their file names, whatever folder holds them. A
// database records each file it applied by its file name alone (table qiro_schema), so
// moving a file to another folder changes neither whether nor when it loads; two files
// of one name would be one record, and are refused with a DatabaseError naming both.
QStringList SchemaFiles(const QString &dir);

// The names each schema file had before it was renamed (dir/renamed.txt: a line "old new";
// blank lines and lines starting with # say nothing), by its name now. A database that
// recorded a former name has the file. A line that names no file, a former name that is a
// file's name now, or a name renamed twice is refused with a DatabaseError naming the line.
QHash<QString, QStringList> SchemaFormerNames(const QString &dir);

} // namespace qiro::server
