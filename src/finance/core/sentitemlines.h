#pragma once
// The lines of a file of rejected exported records: a code, one blank and the record's id;
// the code's first letter names the table whose sent mark is to be cleared.

#include <QString>

#include <optional>

struct TSentItemLine
{
    QString tableName;
    qint64 id = 0;
};

// The record a line names; none for a line to skip (empty, no blank, a remainder that is not
// exactly a whole number, a code of another letter). Leading blanks are ignored.
std::optional<TSentItemLine> ParseSentItemLine(const QString &line);
