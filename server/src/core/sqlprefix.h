#pragma once
// A typed beginning asked so that an index can serve it. The server plans a statement
// without its bound values, so "expr like :p || '%'" reads every row whatever :p holds.
// Where the pattern begins with plain ASCII text, the same rows are also asked as a range
// of the column under the built-in NOCASE collation, which an index of the column in that
// collation serves; the LIKE still decides which of them match. (An index on upper() or
// another function of the server's would make the file unreadable to SQLite's own tools.)

#include <QList>
#include <QPair>
#include <QString>

namespace qiro::server {

struct PrefixMatch
{
    // "(expr like :name || '%' and column >= :name_from collate nocase and column <
    // :name_below collate nocase)", the range only where it can be asked.
    QString condition;
    // The range's own parameters with their values; :name itself is the caller's.
    QList<QPair<QString, QString>> binds;
};

// expr: the compared expression (e.g. "upper(a.art_number)"); column: the column it is
// made of, indexed with collate nocase; name: the parameter holding the pattern; value: the
// pattern as expr compares it. LIKE here is case-sensitive and knows '%' and '_'. Only
// ASCII letters are folded by NOCASE, so the range is of the beginning up to the first
// other character; a pattern that begins with one gets none (the LIKE alone decides,
// over every row).
PrefixMatch prefixMatch(const QString &expr, const QString &column, const QString &name, const QString &value);

// "(upper(column) = upper(:name) and <the range of the texts that begin as value>)": an
// equality that ignores case, which an index of the column in the NOCASE collation serves
// where value begins with plain ASCII text; the upper() comparison still decides.
PrefixMatch caselessEqual(const QString &column, const QString &name, const QString &value);

// The longest piece of a LIKE pattern between its wildcards ('%', '_') whose letters each
// fold to one letter, trimmed: what an index of the texts' three-letter pieces can be asked
// for ("%golf 100" -> "golf 100"); empty where there is none.
QString longestPlainPiece(const QString &pattern);

// The first text past every text that begins with prefix, in the database's binary
// order; empty when there is none (an empty prefix, or one of the last code points only).
QString textPastPrefix(const QString &prefix);

} // namespace qiro::server
