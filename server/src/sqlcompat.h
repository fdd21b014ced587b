#pragma once
// Runs the client's Oracle-dialect SQL on SQLite: a token-level translation of the
// constructs SQLite lacks. Whatever cannot be translated faithfully is refused with
// an UnsupportedSqlError that names the construct; a wrong result is never an option.

#include <QList>
#include <QString>
#include <QStringList>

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

TranslatedSql translateOracleSql(const QString &sql);

} // namespace qiro::server
