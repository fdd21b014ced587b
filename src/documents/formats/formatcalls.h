#pragma once
// The server calls of the print-format windows: a stored procedure with named input
// parameters (null for a null variant) whose output parameter is read back, and a
// query's rows.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>

class TZRpcClientDBSession;

using TProcParams = QList<QPair<QString, QVariant>>;

// Runs the procedure on the session; returns the output parameter outName (null when
// none is asked for). Server errors raise.
QVariant RunFormatProc(TZRpcClientDBSession *session, const QString &name, const TProcParams &params,
                       const QString &outName = QString());

// The rows of the query (column names in lower case).
QList<QVariantMap> FormatQueryRows(TZRpcClientDBSession *session, const QString &sql, const TProcParams &params = {});

// Runs a statement that changes data (committed by the server).
void FormatExecSql(TZRpcClientDBSession *session, const QString &sql, const TProcParams &params);

// The id of the language version (form-language id) of a format, 0 when none.
int ResolveBizFormLanguage(TZRpcClientDBSession *session, int formId, int langId);
