#pragma once
// The SQL texts the security manager reads links and rights with, and its small
// text-building helpers. Every builder appends its lines to a query's SQL; user input
// never reaches these texts: the selected item goes as :pmain_id (or :pusr_id) and the
// security language as :plang_id.

#include <QString>
#include <QStringList>

namespace qiro::security {

// The role no operator outside the first-level support group sees.
inline constexpr const char *HiddenRoleId = "0092693c-ca29-8c77-6e05-0030a0a123ed";

// What the lists leave out: members of the support group (unless showSupport), inactive
// users (unless showInactive) and the hidden role (unless showHidden).
struct ListFlags
{
    bool showSupport = false;
    bool showInactive = false;
    bool showHidden = false;
};

// "          expr AS alias" + CR LF when first, else "        , expr AS alias" + CR LF.
void AddSelectColumn(QString &text, const QString &expression, const QString &alias, bool first);
void AddSelectExpr(QString &text, const QString &expression, bool first);
// The text followed by "  AND   " and the condition and a line break.
void AddAndCondition(QString &text, const QString &condition);
// "zsm_core_pck.getLingualText('HU', column) as alias"; an empty short name: "HU".
QString LingualTextColumn(const QString &column, const QString &alias, const QString &shortName = QString());

// Where a developer's run under a debugger keeps the text of a query the manager sent:
// "qry.<owner>.<name>" in the temporary folder, ".sql" appended when the name lacks it.
QString DebugSqlFileName(const QString &owner, const QString &name);
// Under a debugger only, the query's lines into that file (an empty owner: the active
// window's name); a file that cannot be written is left alone.
void DebugWriteSql(const QStringList &sql, const QString &owner, const QString &name);
// The lines into the file, whatever runs the process; false when it cannot be written.
bool WriteDebugSqlFile(const QString &path, const QStringList &sql);

// The master lists: ID, CODE, NAME, MEMO of user groups, roles and functions (with an
// id: that item only, as :pid).
QStringList SqlLoadUserGroups(bool withId, const QString &shortName);
QStringList SqlLoadFunctions(bool withId, const QString &shortName);
QStringList SqlLoadFunctionGroups(bool withId, bool showHiddenRole, const QString &shortName);

// The link lists: connected ones give stat ("+"/"-"), col1, col2, connect_id; free ones
// col1, col2, not_connect_id, data_db.
void SqlConnectedUsersOfFunction(QStringList &sql, const ListFlags &f);
void SqlFreeUsersForFunction(QStringList &sql, const ListFlags &f);
void SqlConnectedUsersOfRole(QStringList &sql, const ListFlags &f);
void SqlFreeUsersForRole(QStringList &sql, const ListFlags &f);
void SqlConnectedUsersOfUserGroup(QStringList &sql, const ListFlags &f);
void SqlFreeUsersForUserGroup(QStringList &sql, const ListFlags &f);
void SqlConnectedUserGroupsOfFunction(QStringList &sql, const ListFlags &f);
void SqlFreeUserGroupsForFunction(QStringList &sql, const ListFlags &f);
void SqlConnectedUserGroupsOfRole(QStringList &sql, const ListFlags &f);
void SqlFreeUserGroupsForRole(QStringList &sql, const ListFlags &f);
void SqlConnectedUserGroupsOfUser(QStringList &sql, const ListFlags &f);
void SqlFreeUserGroupsForUser(QStringList &sql, const ListFlags &f);
void SqlConnectedFunctionsOfRole(QStringList &sql, const ListFlags &f);
void SqlFreeFunctionsForRole(QStringList &sql, const ListFlags &f);
void SqlConnectedFunctionsOfUserGroup(QStringList &sql, const ListFlags &f);
void SqlFreeFunctionsForUserGroup(QStringList &sql, const ListFlags &f);
void SqlConnectedFunctionsOfUser(QStringList &sql, const ListFlags &f);
void SqlFreeFunctionsForUser(QStringList &sql, const ListFlags &f);
void SqlConnectedRolesOfFunction(QStringList &sql, const ListFlags &f);
void SqlFreeRolesForFunction(QStringList &sql, const ListFlags &f);
void SqlConnectedRolesOfUserGroup(QStringList &sql, const ListFlags &f);
void SqlFreeRolesForUserGroup(QStringList &sql, const ListFlags &f);
void SqlConnectedRolesOfUser(QStringList &sql, const ListFlags &f);
void SqlFreeRolesForUser(QStringList &sql, const ListFlags &f);

// The analysis lists of one user (:pusr_id; all users when it is null for the first).
void SqlEffectiveRights(QStringList &sql);
void SqlUserRightsAnalysis(QStringList &sql);
void SqlAnalysisFreeFunctions(QStringList &sql);
void SqlAnalysisFreeUserGroups(QStringList &sql);
void SqlAnalysisFreeRoles(QStringList &sql, bool showHidden);

} // namespace qiro::security
