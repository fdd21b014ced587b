#pragma once
// The named parameters of an SQL text: ":name" outside literals and comments.

#include <QString>
#include <QStringList>

namespace qiro {
class Params;
}

// Scans sql (a writable copy of the text) for parameters. Each one found is added to
// params (when it has none of that name, as a parameter of unknown type) and to names
// (when not there yet); in sql its colon becomes "?" and its name goes, and "::"
// becomes ":". Either list may be null.
void ExtractSqlParams(qiro::Params *params, QString &sql, QStringList *names);
