#pragma once
// The Oracle functions the client's SQL uses, registered on a SQLite connection.
// Dates are held as texts "yyyy-mm-dd hh:nn:ss", the form the wire carries.

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace qiro::server {

// The CURRVAL of every sequence used so far, one for the writer and its readers.
struct SequenceValues
{
    std::mutex lock;
    QHash<QString, qint64> values;
};

// What the functions of one connection share: the clock behind SYSDATE and the
// sequences' current values.
struct CompatState
{
    std::function<QDateTime()> clock;
    std::shared_ptr<SequenceValues> sequences = std::make_shared<SequenceValues>();
};

// A scalar SQL function, as SQLite calls it.
using SqlFunction = void (*)(sqlite3_context *, int, sqlite3_value **);
// Adds a scalar function to the connection. A second function of the same name (in any
// case) and number of arguments is a start-up error: SQLite would silently let the later
// one replace the earlier, and whichever area happened to set up last would win.
void registerSqlFunction(sqlite3 *db, const char *name, int args, int flags, void *userData, SqlFunction fn,
                         void (*destroy)(void *) = nullptr);
// Gives `to` every function of `from` that it lacks, with the same data (which `from`
// keeps and frees).
void copySqlFunctions(sqlite3 *from, sqlite3 *to);
// Forgets the functions of a connection that is closed.
void forgetSqlFunctions(sqlite3 *db);

// Registers the functions on the connection; `state` must outlive it. The sequence
// functions work on the qiro_sequences table.
void registerCompatFunctions(sqlite3 *db, CompatState *state);

// "yyyy-mm-dd hh:nn:ss" or "yyyy-mm-dd" (also with a "T" between date and time).
std::optional<QDateTime> parseDateText(const QString &text);
QString formatDateText(const QDateTime &dt);

} // namespace qiro::server
