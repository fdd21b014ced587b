/*
 * Composes the security manager's SELECT texts as lists of lines and, for debugging, can save such
 * a text to a file; it runs no query itself. The link lists come from a few shared builders in the
 * unnamed namespace: a SecKind says which table is listed and how its two text columns read, a
 * SecLink says which link table joins it to the main item, and the builder fits both into one
 * template. The public functions mostly just choose that pair, an optional table of denials and
 * the conditions that follow from ListFlags. Whoever runs the text binds its named parameters.
 */
#include "shell/securitysql.h"

#include "base/format.h"
#include "framework/debugger.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace qiro::security {

// Both values go in through one arg call, so a "%1" inside the owner is not expanded again. The
// suffix test ignores case: the name "Load" ends as "Load.sql", while "Load.SQL" is kept as it is.
QString DebugSqlFileName(const QString &owner, const QString &name)
{
    QString file = QStringLiteral("qry.%1.%2").arg(owner, name);
    if (!name.endsWith(QLatin1String(".sql"), Qt::CaseInsensitive))
        file += QStringLiteral(".sql");
    return QDir(QDir::tempPath()).filePath(file);
}

// Truncate makes each call replace the earlier text, so a file holds just the last query saved
// under its name. The folder has to exist, because opening the file does not create it.
bool WriteDebugSqlFile(const QString &path, const QStringList &sql)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The added break ends the last line, so an empty list still writes one line break.
    // QFile::write gives -1 on an error, which is what the comparison tests.
    return file.write(sql.join(u'\n').toUtf8() + '\n') >= 0;
}

void DebugWriteSql(const QStringList &sql, const QString &owner, const QString &name)
{
    // Tested before anything else, so a run without a debugger neither looks for a window nor
    // touches the disk.
    if (!qiro::IsDebuggerAttached())
        return;
    QString from = owner;
    // Without an active window the owner stays empty and the file name simply has two dots in a
    // row, as in "qry..Load.sql". The result of the write is dropped on purpose of the caller's
    // flow: a failed debug copy does not disturb the query.
    if (from.isEmpty())
        if (const QWidget *active = QApplication::activeWindow())
            from = active->objectName();
    WriteDebugSqlFile(DebugSqlFileName(from, name), sql);
}

// Both lead-ins are ten characters wide, so the expressions line up whether or not a comma comes
// first. The caller passes first = true for one column at most, and false when the SELECT line
// already holds a column.
void AddSelectColumn(QString &text, const QString &expression, const QString &alias, bool first)
{
    text += (first ? QStringLiteral("          ") : QStringLiteral("        , ")) + expression +
            QStringLiteral(" AS ") + alias + QStringLiteral("\r\n");
}

void AddSelectExpr(QString &text, const QString &expression, bool first)
{
    text += (first ? QStringLiteral("          ") : QStringLiteral("        , ")) + expression + QStringLiteral("\r\n");
}

// The text must already contain its WHERE with a condition, since this adds AND without looking at
// what stands before it.
void AddAndCondition(QString &text, const QString &condition)
{
    text = FormatB(QStringLiteral("%s  AND   %s %b"), {text, condition});
}

// The placeholders are numbered by the SQL's order, not by the parameters' order: %1 is the
// language, %2 the column, %3 the alias. So "tbl.function_name" with the alias "NAME" and no short
// name gives zsm_core_pck.getLingualText('HU', tbl.function_name) as NAME.
QString LingualTextColumn(const QString &column, const QString &alias, const QString &shortName)
{
    return QStringLiteral("zsm_core_pck.getLingualText('%1', %2) as %3")
        .arg(shortName.isEmpty() ? QStringLiteral("HU") : shortName, column, alias);
}

namespace {

// Builds a master list from naming alone: the prefix "usergroup" leads to tbl.usergroup_id, _code,
// _name and _memo, so it suits only tables that follow this pattern. The result has four entries:
// the SELECT line with the id, one block with the other columns, FROM, and WHERE.
QStringList secLoad(const QString &table, const QString &prefix, bool withId, const QString &shortName,
                    const QString &extra)
{
    QString columns;
    // Not the first column: the id is already in the SELECT line put in front of this block below,
    // so a comma is needed here.
    AddSelectColumn(columns, QStringLiteral("tbl.%1_code").arg(prefix), QStringLiteral("CODE"), false);
    columns += QStringLiteral("        , ") +
               LingualTextColumn(QStringLiteral("tbl.%1_name").arg(prefix), QStringLiteral("NAME"), shortName) +
               QStringLiteral("\r\n");
    columns += QStringLiteral("        , ") +
               LingualTextColumn(QStringLiteral("tbl.%1_memo").arg(prefix), QStringLiteral("MEMO"), shortName) +
               QStringLiteral("\r\n");
    // This condition gives the statement a WHERE in every case, so that both the id condition and
    // the extra text can begin with AND.
    QString where = QStringLiteral("WHERE   tbl.%1_id IS NOT NULL ").arg(prefix);
    if (withId)
        AddAndCondition(where, QStringLiteral("tbl.%1_id = :pid").arg(prefix));
    return {QStringLiteral("SELECT  tbl.%1_id AS ID ").arg(prefix), columns,
            QStringLiteral("FROM    %1 tbl ").arg(table), where + extra};
}

// One kind of item as the link lists show it.
struct SecKind
{
    const char *table; // aliased x
    // Kept without the alias, because the templates write "x." in front of it themselves; col1 and
    // col2 carry the alias inside their expressions.
    const char *id;
    const char *col1;
    const char *col2;
};

// Users show plain columns, while the three other kinds translate theirs through :plang_id. A user
// list built from these therefore has no :plang_id to bind, and the others do.
const SecKind secUser{"zsm_user", "user_id", "x.user_displayname", "x.user_username"};
const SecKind secGroup{"zsm_usergroup", "usergroup_id", "zsm_core_pck.gettext(x.usergroup_name, :plang_id)",
                       "zsm_core_pck.gettext(x.usergroup_memo, :plang_id)"};
const SecKind secRole{"zsm_functiongroup", "functiongroup_id", "zsm_core_pck.gettext(x.functiongroup_name, :plang_id)",
                      "zsm_core_pck.gettext(x.functiongroup_memo, :plang_id)"};
const SecKind secFunction{"zsm_function", "function_id", "zsm_core_pck.gettext(x.function_name, :plang_id)",
                          "zsm_core_pck.gettext(x.function_memo, :plang_id)"};

// A link table: the column of the main item and of the listed item.
struct SecLink
{
    const char *table;
    // Compared with :pmain_id. A table of denials passed along with a link is read through the
    // same two column names, so it must have them too.
    const char *mainColumn;
    const char *itemColumn;
};

// Refers to x.user_id, so it fits only a query that lists zsm_user under the alias x.
QString secHideSupport()
{
    return QStringLiteral("zsm_qiro.is_user_member_of_sp_lev_1_grp(Null, x.user_id) = 0");
}

QString secHideRole()
{
    return QStringLiteral("x.functiongroup_id <> '%1'").arg(QString::fromLatin1(HiddenRoleId));
}

// Leaves the id column last and without an alias, so that the caller can name it and add further
// columns. With secUser and "'+' stat, " it gives: select '+' stat, x.user_displayname col1,
// x.user_username col2, x.user_id.
QString secRows(const SecKind &k, const QString &first)
{
    return QStringLiteral("select %1%2 col1, %3 col2, x.%4")
        .arg(first, QString::fromLatin1(k.col1), QString::fromLatin1(k.col2), QString::fromLatin1(k.id));
}

// Lists the granted items with '+' and, when a table of denials is given, adds the denied ones
// with '-'. An item found in both tables appears twice, since the differing stat keeps the union
// from merging the two rows. The conditions narrow the '+' half only.
void secConnected(QStringList &sql, const SecKind &k, const SecLink &granted, const char *prohibited,
                  const QStringList &grantedConditions)
{
    sql << secRows(k, QStringLiteral("'+' stat, ")) + QStringLiteral(" connect_id")
        << QStringLiteral("from %1 x, %2 t").arg(QString::fromLatin1(k.table), QString::fromLatin1(granted.table))
        << QStringLiteral("where t.%1 = :pmain_id and x.%2 = t.%3")
               .arg(QString::fromLatin1(granted.mainColumn), QString::fromLatin1(k.id),
                    QString::fromLatin1(granted.itemColumn));
    // These must be added before the union, or they would end up in the WHERE of the second
    // select.
    for (const QString &c : grantedConditions)
        sql << QStringLiteral("  and ") + c;
    // The second select needs no column aliases of its own: a union takes its column names from
    // the first one, which is why "connect_id" is not repeated.
    if (prohibited)
        sql << QStringLiteral("union")
            << secRows(k, QStringLiteral("'-' stat, "))
            << QStringLiteral("from %1 x, %2 t").arg(QString::fromLatin1(k.table), QString::fromLatin1(prohibited))
            << QStringLiteral("where t.%1 = :pmain_id and x.%2 = t.%3")
                   .arg(QString::fromLatin1(granted.mainColumn), QString::fromLatin1(k.id),
                        QString::fromLatin1(granted.itemColumn));
}

// Lists the items that have no row in the link table for the main item, then takes away the denied
// ones if a table of denials is given. The NOT IN relies on the item column being filled: a single
// null among the selected values would leave the list empty.
void secFree(QStringList &sql, const SecKind &k, const SecLink &granted, const char *prohibited,
             const QStringList &conditions)
{
    sql << secRows(k, QString()) + QStringLiteral(" not_connect_id, ' ' data_db")
        << QStringLiteral("from %1 x").arg(QString::fromLatin1(k.table))
        << QStringLiteral("where x.%1 not in (select t.%2 from %3 t where t.%4 = :pmain_id)")
               .arg(QString::fromLatin1(k.id), QString::fromLatin1(granted.itemColumn),
                    QString::fromLatin1(granted.table), QString::fromLatin1(granted.mainColumn));
    for (const QString &c : conditions)
        sql << QStringLiteral("  and ") + c;
    // MINUS compares whole rows, so this select has to produce exactly the columns of the first
    // one, the blank data_db included. A change to one half alone would stop the rows from
    // matching, and denied items would stay in the list.
    if (prohibited)
        sql << QStringLiteral("minus")
            << secRows(k, QString()) + QStringLiteral(", ' '")
            << QStringLiteral("from %1 x, %2 t").arg(QString::fromLatin1(k.table), QString::fromLatin1(prohibited))
            << QStringLiteral("where t.%1 = :pmain_id and x.%2 = t.%3")
                   .arg(QString::fromLatin1(granted.mainColumn), QString::fromLatin1(k.id),
                        QString::fromLatin1(granted.itemColumn));
}

// Conditions for users who can still be offered. Deleted users are left out whatever the flags
// say, so the list is never empty. The connected lists use secSupport instead, and so go on
// showing inactive users who already hold a link.
QStringList secUserConditions(const ListFlags &f)
{
    QStringList c;
    if (!f.showSupport)
        c << secHideSupport();
    if (!f.showInactive)
        c << QStringLiteral("x.user_enabled IS NOT NULL");
    c << QStringLiteral("x.user_deleted IS NULL");
    return c;
}

QStringList secSupport(const ListFlags &f)
{
    return f.showSupport ? QStringList() : QStringList{secHideSupport()};
}

// An empty list means no condition at all; the builders loop over it and add nothing.
QStringList secHidden(const ListFlags &f)
{
    return f.showHidden ? QStringList() : QStringList{secHideRole()};
}

// Functions offered to a user or a user group: no service function, not granted (a
// main function only counts as granted with every service function), not prohibited.
void secFreeFunctions(QStringList &sql, const SecLink &granted, const char *prohibited)
{
    // Gives '+' for a function that has service functions and a blank for the rest. It is used in
    // both halves of the MINUS below, which must agree on it.
    const QString dataDb = QStringLiteral("case when exists (select 1 from zsm_function_function m where "
                                          "m.sm_main_functionid = x.function_id) then '+' else ' ' end");
    // This arg call fills %1 to %3 and leaves %4 open; a later arg call then puts in the function
    // to be tested. The same test thus serves the listed function and each of its service
    // functions.
    const QString isGranted = QStringLiteral("exists (select 1 from %1 t where t.%2 = :pmain_id and t.%3 = %4)")
                                  .arg(QString::fromLatin1(granted.table), QString::fromLatin1(granted.mainColumn),
                                       QString::fromLatin1(granted.itemColumn));
    // Example: a main function with the services S1 and S2 is granted together with S1. An
    // ungranted service exists, so the bracket is false and the main function is still offered;
    // once S2 is granted too, it disappears. For a function without services the inner NOT EXISTS
    // is true, so its own grant alone removes it.
    sql << secRows(secFunction, QString()) + QStringLiteral(" not_connect_id, ") + dataDb + QStringLiteral(" data_db")
        << QStringLiteral("from zsm_function x")
        << QStringLiteral("where not exists (select 1 from zsm_function_function s where s.sm_serv_functionid = "
                          "x.function_id)")
        << QStringLiteral("  and not (") + isGranted.arg(QStringLiteral("x.function_id"))
        << QStringLiteral("       and not exists (select 1 from zsm_function_function s where s.sm_main_functionid "
                          "= x.function_id")
        << QStringLiteral("                       and not ") + isGranted.arg(QStringLiteral("s.sm_serv_functionid")) +
               QStringLiteral("))")
        << QStringLiteral("minus")
        << secRows(secFunction, QString()) + QStringLiteral(", ") + dataDb
        << QStringLiteral("from zsm_function x, %1 t").arg(QString::fromLatin1(prohibited))
        << QStringLiteral("where t.%1 = :pmain_id and x.function_id = t.%2")
               .arg(QString::fromLatin1(granted.mainColumn), QString::fromLatin1(granted.itemColumn));
}

// In these names the part after "By" is the side of the main item. Most tables appear in pairs
// with the two columns swapped. Both columns are plain strings, so a mix-up compiles and silently
// reads the link from the wrong end.
const SecLink userFunctionByFunction{"zsm_user_function", "sm_function_id", "sm_user_id"};
const SecLink userFunctionByUser{"zsm_user_function", "sm_user_id", "sm_function_id"};
const SecLink userRoleByRole{"zsm_user_functiongroup", "sm_functiongroup_id", "sm_user_id"};
const SecLink userRoleByUser{"zsm_user_functiongroup", "sm_user_id", "sm_functiongroup_id"};
const SecLink userGroupByGroup{"zsm_user_usergroup", "sm_usergroup_id", "sm_user_id"};
const SecLink userGroupByUser{"zsm_user_usergroup", "sm_user_id", "sm_usergroup_id"};
const SecLink groupFunctionByFunction{"zsm_usergroup_function", "sm_function_id", "sm_usergroup_id"};
const SecLink groupFunctionByGroup{"zsm_usergroup_function", "sm_usergroup_id", "sm_function_id"};
const SecLink groupRoleByRole{"zsm_usergroup_functiongroup", "sm_functiongroup_id", "sm_usergroup_id"};
const SecLink groupRoleByGroup{"zsm_usergroup_functiongroup", "sm_usergroup_id", "sm_functiongroup_id"};
const SecLink roleFunctionByRole{"zsm_function_functiongroup", "sm_functiongroup_id", "sm_function_id"};
const SecLink roleFunctionByFunction{"zsm_function_functiongroup", "sm_function_id", "sm_functiongroup_id"};

} // namespace

QStringList SqlLoadUserGroups(bool withId, const QString &shortName)
{
    return secLoad(QStringLiteral("zsm_usergroup"), QStringLiteral("usergroup"), withId, shortName, QString());
}

QStringList SqlLoadFunctions(bool withId, const QString &shortName)
{
    return secLoad(QStringLiteral("zsm_function"), QStringLiteral("function"), withId, shortName, QString());
}

// The condition is written out here because secHideRole speaks of the alias x, while the master
// lists use tbl. It starts with a space and AND, as it is glued to the end of the WHERE text.
QStringList SqlLoadFunctionGroups(bool withId, bool showHiddenRole, const QString &shortName)
{
    return secLoad(QStringLiteral("zsm_functiongroup"), QStringLiteral("functiongroup"), withId, shortName,
                   showHiddenRole ? QString()
                                  : QStringLiteral(" AND tbl.functiongroup_id <> '%1' ")
                                        .arg(QString::fromLatin1(HiddenRoleId)));
}

void SqlConnectedUsersOfFunction(QStringList &sql, const ListFlags &f)
{
    secConnected(sql, secUser, userFunctionByFunction, "zsm_user_function_d", secSupport(f));
}

void SqlFreeUsersForFunction(QStringList &sql, const ListFlags &f)
{
    secFree(sql, secUser, userFunctionByFunction, nullptr, secUserConditions(f));
}

void SqlConnectedUsersOfRole(QStringList &sql, const ListFlags &f)
{
    secConnected(sql, secUser, userRoleByRole, "zsm_user_functiongroup_d", secSupport(f));
}

void SqlFreeUsersForRole(QStringList &sql, const ListFlags &f)
{
    secFree(sql, secUser, userRoleByRole, "zsm_user_functiongroup_d", secUserConditions(f));
}

// No table of denials is given, so each row of this list carries '+'.
void SqlConnectedUsersOfUserGroup(QStringList &sql, const ListFlags &f)
{
    secConnected(sql, secUser, userGroupByGroup, nullptr, secSupport(f));
}

void SqlFreeUsersForUserGroup(QStringList &sql, const ListFlags &f)
{
    secFree(sql, secUser, userGroupByGroup, nullptr, secUserConditions(f));
}

// The flags concern users and the hidden role only, so lists of user groups ignore them; the
// parameter keeps the signature the same as that of the other link lists.
void SqlConnectedUserGroupsOfFunction(QStringList &sql, const ListFlags &)
{
    secConnected(sql, secGroup, groupFunctionByFunction, "zsm_usergroup_function_d", {});
}

void SqlFreeUserGroupsForFunction(QStringList &sql, const ListFlags &)
{
    secFree(sql, secGroup, groupFunctionByFunction, "zsm_usergroup_function_d", {});
}

void SqlConnectedUserGroupsOfRole(QStringList &sql, const ListFlags &)
{
    secConnected(sql, secGroup, groupRoleByRole, "zsm_usergroup_functiongroup_d", {});
}

void SqlFreeUserGroupsForRole(QStringList &sql, const ListFlags &)
{
    secFree(sql, secGroup, groupRoleByRole, "zsm_usergroup_functiongroup_d", {});
}

void SqlConnectedUserGroupsOfUser(QStringList &sql, const ListFlags &)
{
    secConnected(sql, secGroup, userGroupByUser, nullptr, {});
}

void SqlFreeUserGroupsForUser(QStringList &sql, const ListFlags &)
{
    secFree(sql, secGroup, userGroupByUser, nullptr, {});
}

// Written out instead of using secConnected because of the extra col3: the name of a main function
// the listed one serves, or null if it serves none. A subselect in a column may return one row
// only, hence the limit; with several main functions, which one is shown is not fixed.
void SqlConnectedFunctionsOfRole(QStringList &sql, const ListFlags &)
{
    sql << QStringLiteral("select '+' stat, %1 col1, %2 col2, x.function_id connect_id,")
               .arg(QString::fromLatin1(secFunction.col1), QString::fromLatin1(secFunction.col2))
        << QStringLiteral("  (select zsm_core_pck.gettext(m.function_name, :plang_id) from zsm_function_function ff, "
                          "zsm_function m")
        << QStringLiteral("    where ff.sm_serv_functionid = x.function_id and m.function_id = ff.sm_main_functionid "
                          "limit 1) col3")
        << QStringLiteral("from zsm_function x, zsm_function_functiongroup t")
        << QStringLiteral("where t.sm_functiongroup_id = :pmain_id and x.function_id = t.sm_function_id");
}

// Uses the general builder, so service functions are offered to a role as well and data_db stays
// blank. Users and user groups go through secFreeFunctions instead.
void SqlFreeFunctionsForRole(QStringList &sql, const ListFlags &)
{
    secFree(sql, secFunction, roleFunctionByRole, nullptr, {});
}

void SqlConnectedFunctionsOfUserGroup(QStringList &sql, const ListFlags &)
{
    secConnected(sql, secFunction, groupFunctionByGroup, "zsm_usergroup_function_d", {});
}

void SqlFreeFunctionsForUserGroup(QStringList &sql, const ListFlags &)
{
    secFreeFunctions(sql, groupFunctionByGroup, "zsm_usergroup_function_d");
}

void SqlConnectedFunctionsOfUser(QStringList &sql, const ListFlags &)
{
    secConnected(sql, secFunction, userFunctionByUser, "zsm_user_function_d", {});
}

void SqlFreeFunctionsForUser(QStringList &sql, const ListFlags &)
{
    secFreeFunctions(sql, userFunctionByUser, "zsm_user_function_d");
}

// The hidden-role condition is applied here and in the matching free list alike, so without
// showHidden the role turns up on neither side.
void SqlConnectedRolesOfFunction(QStringList &sql, const ListFlags &f)
{
    secConnected(sql, secRole, roleFunctionByFunction, nullptr, secHidden(f));
}

void SqlFreeRolesForFunction(QStringList &sql, const ListFlags &f)
{
    secFree(sql, secRole, roleFunctionByFunction, nullptr, secHidden(f));
}

void SqlConnectedRolesOfUserGroup(QStringList &sql, const ListFlags &f)
{
    secConnected(sql, secRole, groupRoleByGroup, "zsm_usergroup_functiongroup_d", secHidden(f));
}

void SqlFreeRolesForUserGroup(QStringList &sql, const ListFlags &f)
{
    secFree(sql, secRole, groupRoleByGroup, "zsm_usergroup_functiongroup_d", secHidden(f));
}

void SqlConnectedRolesOfUser(QStringList &sql, const ListFlags &f)
{
    secConnected(sql, secRole, userRoleByUser, "zsm_user_functiongroup_d", secHidden(f));
}

void SqlFreeRolesForUser(QStringList &sql, const ListFlags &f)
{
    secFree(sql, secRole, userRoleByUser, "zsm_user_functiongroup_d", secHidden(f));
}

// The two tables are joined without a condition on purpose of the result: one row for each user
// and function. 40 users and 200 functions give 8000 rows, a single user 200. Any value other than
// 1, null included, reads 'N'.
void SqlEffectiveRights(QStringList &sql)
{
    sql << QStringLiteral("select u.user_id, u.user_displayname, f.function_id,")
        << QStringLiteral("  zsm_core_pck.gettext(f.function_name, :plang_id) function_name,")
        << QStringLiteral("  zsm_core_pck.gettext(f.function_memo, :plang_id) function_memo,")
        << QStringLiteral("  case when zsm_core_pck.getUserRightValues(u.user_id, f.function_id) = 1 then 'Y' else 'N' "
                          "end right_value")
        << QStringLiteral("from zsm_user u, zsm_function f")
        << QStringLiteral("where (:pusr_id is null or u.user_id = :pusr_id)")
        << QStringLiteral("order by u.user_displayname, function_name");
}

// Besides :pusr_id and :plang_id the caller binds :pforbidstr and :groupnonexistsstr, texts that
// appear in the result. The calculated name with a counter of 3 reads "Name - 3X", and a nonzero
// forbidden_value adds " - " and :pforbidstr. The group may be a user group or a role, hence the
// union; the left join keeps rows whose group is in neither table. Function ids are matched in
// upper case on the zsm_function side only, so r.function_id has to be upper case already.
void SqlUserRightsAnalysis(QStringList &sql)
{
    sql << QStringLiteral("select r.counter, r.user_id, r.group_id, r.function_id, r.function_code, r.relation_type,")
        << QStringLiteral("  case when trim(r.forbidden_flag) is null then '+' else '-' end forbidden,")
        << QStringLiteral("  r.forbidden_flag, r.forbidden_value,")
        << QStringLiteral("  zsm_core_pck.gettext(f.function_name, :plang_id) function_name,")
        << QStringLiteral("  zsm_core_pck.gettext(f.function_memo, :plang_id) function_memo,")
        << QStringLiteral("  zsm_core_pck.gettext(f.function_name, :plang_id)||' - '||r.counter||'X'||")
        << QStringLiteral("    case when r.forbidden_value <> 0 then ' - '||:pforbidstr end function_name_calculated,")
        << QStringLiteral("  nvl(zsm_core_pck.gettext(g.gname, :plang_id), :groupnonexistsstr) group_name")
        << QStringLiteral("from zsm_user_rights r")
        << QStringLiteral("  join zsm_function f on upper(f.function_id) = r.function_id")
        << QStringLiteral("  left join (select usergroup_id gid, usergroup_name gname from zsm_usergroup")
        << QStringLiteral("             union all select functiongroup_id, functiongroup_name from zsm_functiongroup) g")
        << QStringLiteral("    on g.gid = r.group_id")
        << QStringLiteral("where r.user_id = :pusr_id")
        << QStringLiteral("order by function_name, r.relation_type");
}

// Leaves out functions granted or denied to the user directly. Rights that come through a group or
// a role are not looked at, so such a function is still listed.
void SqlAnalysisFreeFunctions(QStringList &sql)
{
    sql << QStringLiteral("select x.function_id, x.function_code, zsm_core_pck.gettext(x.function_name, :plang_id) name,")
        << QStringLiteral("  zsm_core_pck.gettext(x.function_memo, :plang_id) descript, 'F' ftype")
        << QStringLiteral("from zsm_function x")
        << QStringLiteral("where not exists (select 1 from zsm_user_function t where t.sm_user_id = :pusr_id and "
                          "t.sm_function_id = x.function_id)")
        << QStringLiteral("  and not exists (select 1 from zsm_user_function_d t where t.sm_user_id = :pusr_id and "
                          "t.sm_function_id = x.function_id)")
        << QStringLiteral("order by name");
}

void SqlAnalysisFreeUserGroups(QStringList &sql)
{
    sql << QStringLiteral("select x.usergroup_id, x.usergroup_code, zsm_core_pck.gettext(x.usergroup_name, :plang_id) "
                          "name,")
        << QStringLiteral("  zsm_core_pck.gettext(x.usergroup_memo, :plang_id) descript, 'UG' ftype")
        << QStringLiteral("from zsm_usergroup x")
        << QStringLiteral("where not exists (select 1 from zsm_user_usergroup t where t.sm_user_id = :pusr_id and "
                          "t.sm_usergroup_id = x.usergroup_id)")
        << QStringLiteral("order by name");
}

// The three free lists of the analysis share the columns name, descript and ftype, and ftype ('F',
// 'UG', 'FG') tells the kinds apart. This one also has functiongroup_disabled.
void SqlAnalysisFreeRoles(QStringList &sql, bool showHidden)
{
    sql << QStringLiteral("select x.functiongroup_id, x.functiongroup_code, "
                          "zsm_core_pck.gettext(x.functiongroup_name, :plang_id) name,")
        << QStringLiteral("  zsm_core_pck.gettext(x.functiongroup_memo, :plang_id) descript, x.functiongroup_disabled, "
                          "'FG' ftype")
        << QStringLiteral("from zsm_functiongroup x")
        << QStringLiteral("where not exists (select 1 from zsm_user_functiongroup t where t.sm_user_id = :pusr_id and "
                          "t.sm_functiongroup_id = x.functiongroup_id)");
    // The optional condition belongs to the WHERE, so the ORDER BY can be added only after it.
    if (!showHidden)
        sql << QStringLiteral("  and ") + secHideRole();
    sql << QStringLiteral("order by name");
}

} // namespace qiro::security
