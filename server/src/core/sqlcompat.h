#pragma once
// Runs the client's Oracle-dialect SQL on SQLite: a token-level translation of the
// constructs SQLite lacks. Whatever cannot be translated faithfully is refused with
// an UnsupportedSqlError that names the construct; a wrong result is never an option.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace qiro::server {

struct SqlToken
{
    enum Kind
    {
        Space,
        Comment,
        String,
        QuotedName,
        Number,
        Word,
        Param,
        Symbol
    };
    Kind kind = Space;
    QString text;
};

// Splits SQL text into tokens; unterminated literals, quoted names and comments fail.
QList<SqlToken> tokenizeSql(const QString &sql);

struct TranslatedSql
{
    QString sql;        // SQLite text; parameter n is written as ?n
    QStringList params; // upper-case parameter names; index n-1 is bound to ?n
    // "RETURNING expr, ... INTO :a, ..." keeps the RETURNING; the INTO targets are here,
    // in order, to take the values of the returned row.
    QStringList returningInto;
};

// The session functions called without parentheses (def_currency, self_site, ...) share
// their names with some columns. As in the Oracle dialect a column wins: when
// `isColumnOf(name, words)` says a table among the statement's words has a column of that
// name, the word stays a column.
using ColumnInScope = std::function<bool(const QString &upperName, const QSet<QString> &upperWords)>;
TranslatedSql translateOracleSql(const QString &sql, const ColumnInScope &isColumnOf = {});

} // namespace qiro::server
