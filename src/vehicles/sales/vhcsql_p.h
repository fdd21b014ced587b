#pragma once
// What the files of the vehicle-sales data module share: one-statement queries and
// blocks on the module's scratch query with every value a named parameter, the user's
// login name, and the module's messages.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TZCustomMemTable;
class TZRpcClientDBQuery;
class TZRpcClientDBStoredProc;

namespace qiro::vhc::detail {

using TVhcParams = QList<QPair<QString, QVariant>>;

// Puts the statement on the query (reset first) with the parameters typed by their values.
void PrepareVhcQuery(TZRpcClientDBQuery &query, const QStringList &sql, const TVhcParams &params);
// The first row (column names upper case); empty when none. The scratch query is reset after.
QVariantMap VhcQueryRow(const QString &sql, const TVhcParams &params);
QList<QVariantMap> VhcQueryRows(const QString &sql, const TVhcParams &params);
// Runs a block (statements and a commit) on the scratch query.
void VhcExecBlock(const QString &sql, const TVhcParams &params);
// Opens the query and loads its structure and rows into the memory table, then closes it.
void VhcLoadInto(TZRpcClientDBQuery &query, TZCustomMemTable *target, QObject *owner,
                 const QString &traceName);
QString VhcLoginName();
// The module's common procedure with the name set; null without a session.
TZRpcClientDBStoredProc *VhcCommonProc(const QString &name);
// An information message and a Yes/No question (true for Yes).
void VhcShowMessage(const QString &text);
bool VhcAskYesNo(const QString &text);

} // namespace qiro::vhc::detail
