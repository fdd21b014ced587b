#pragma once
// The Oracle functions the client's SQL uses, registered on a SQLite connection.
// Dates are held as texts "yyyy-mm-dd hh:nn:ss", the form the wire carries.

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

struct sqlite3;

namespace qiro::server {

// What the functions of one connection share: the clock behind SYSDATE and the
// CURRVAL of every sequence used so far.
struct CompatState
{
    std::function<QDateTime()> clock;
    QHash<QString, qint64> currentValues;
};

// Registers the functions on the connection; `state` must outlive it. The sequence
// functions work on the qiro_sequences table.
void registerCompatFunctions(sqlite3 *db, CompatState *state);

// "yyyy-mm-dd hh:nn:ss" or "yyyy-mm-dd" (also with a "T" between date and time).
std::optional<QDateTime> parseDateText(const QString &text);
QString formatDateText(const QDateTime &dt);

} // namespace qiro::server
