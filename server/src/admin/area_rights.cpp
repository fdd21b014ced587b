// The security manager's server side: the ZSM_Core_Pck procedures that keep users,
// user groups and the granted and prohibited links between users, user groups, roles
// and functions, the functions its SQL calls, and the user list it reads.
//
// Every write needs the right "rights" of the session user and runs in one
// transaction; a write that would leave no enabled user holding "rights" is refused
// and undone. A user's effective rights (zsm_effective_right) are what the server's
// own right checks read, so a change takes effect with the user's next call.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QJsonObject>
#include <QUuid>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The kinds of items a link joins, with the parameter that names each.
enum class RgKind { User, UserGroup, Role, Function };

// Gives the name of the call parameter that carries an item's id. Roles go by the name
// "functiongroup" in parameters and tables, so RgKind::Role maps to psm_functiongroup_id. The
// strings are part of the procedures' interface.
const char *rgParam(RgKind kind)
{
    switch (kind) {
    case RgKind::User:
        return "psm_user_id";
    case RgKind::UserGroup:
        return "psm_usergroup_id";
    case RgKind::Role:
        return "psm_functiongroup_id";
    case RgKind::Function:
        return "psm_function_id";
    }
    // Reached by no listed kind; it gives the function a value on every path.
    return "";
}

// One kind of link: its granted table and columns, and its prohibited table (empty
// when the link cannot be prohibited).
struct RgLink
{
    // The name is both the key rgLink searches by and the text setupRights puts after "insert_"
    // and "delete_", so changing it renames procedures.
    const char *name; // the procedures' middle part: insert_<name>, delete_<name>, ...
    RgKind left, right;
    // Table and column names are pasted into the SQL text, so they must stay constants from this
    // file; the ids themselves are bound as values.
    const char *table, *leftColumn, *rightColumn;
    // An empty string, not null, marks a link without prohibitions: the code tests the first
    // character with *l.prohibited, which a null pointer would crash.
    const char *prohibited; // same column names as sm_<kind>_id
    // The prohibited table needs its own column names because they can differ from the granted
    // table's: user_function is user_id/function_code when granted but sm_user_id/sm_function_id
    // when prohibited.
    const char *dLeft, *dRight;
};

// The registered handlers keep references to these entries, so the array must live as long as the
// server does. Left and right must match the order of the columns, since every pair of ids is
// built in that order.
const RgLink rgLinks[] = {
    {"user_function", RgKind::User, RgKind::Function, "zsm_user_right", "user_id", "function_code",
     "zsm_user_function_d", "sm_user_id", "sm_function_id"},
    {"user_functiongroup", RgKind::User, RgKind::Role, "zsm_user_functiongroup", "user_id", "functiongroup_guid",
     "zsm_user_functiongroup_d", "sm_user_id", "sm_functiongroup_id"},
    {"user_usergroup", RgKind::User, RgKind::UserGroup, "zsm_user_usergroup", "sm_user_id", "sm_usergroup_id", "",
     "", ""},
    {"usergroup_function", RgKind::UserGroup, RgKind::Function, "zsm_usergroup_function", "sm_usergroup_id",
     "sm_function_id", "zsm_usergroup_function_d", "sm_usergroup_id", "sm_function_id"},
    {"usergroup_funcgroup", RgKind::UserGroup, RgKind::Role, "zsm_usergroup_functiongroup", "sm_usergroup_id",
     "sm_functiongroup_id", "zsm_usergroup_functiongroup_d", "sm_usergroup_id", "sm_functiongroup_id"},
};

// Finds a link by its name. setupRights calls it while registering, so a mistyped name throws at
// that point and not later when a user calls the procedure.
const RgLink &rgLink(const char *name)
{
    for (const RgLink &l : rgLinks)
        if (qstrcmp(l.name, name) == 0)
            return l;
    throw DatabaseError(QStringLiteral("unknown link %1").arg(QString::fromLatin1(name)));
}

// Every item of a kind: its table and id column.
QString rgAllItems(RgKind kind)
{
    // Each select names its column "id", which is what rgAll reads. Deleted and disabled users are
    // left out, so an ins_all_ procedure gives them no new link; del_all_ does not use this list
    // and reaches their links too.
    switch (kind) {
    case RgKind::User:
        return QStringLiteral("select user_id id from users where deleted is null and enabled = 'Y'");
    case RgKind::UserGroup:
        return QStringLiteral("select usergroup_id id from zsm_usergroup");
    case RgKind::Role:
        return QStringLiteral("select sm_functiongroup_id id from sm_functiongroup");
    case RgKind::Function:
        return QStringLiteral("select function_code id from zsm_function");
    }
    return {};
}

// Reads a parameter that must be present. One that is absent throws, while one that was passed
// with a null value is returned as it is, so callers have to cope with null themselves.
QJsonValue rgValue(const ProcedureCall &call, const char *name)
{
    const ProcedureParam *p = call.find(QString::fromLatin1(name));
    if (!p)
        throw DatabaseError(QStringLiteral("ORA-06550: the parameter %1 is missing").arg(QString::fromLatin1(name)),
                            -6550);
    return p->value;
}

// Ids of users are numbers, the others texts.
QJsonValue rgId(RgKind kind, const QJsonValue &v)
{
    // Ids from a call and ids read by rgAll both pass through here, so the same item has the same
    // type whether it is searched, inserted or deleted.
    if (kind == RgKind::User)
        return integer(v);
    return text(v);
}

// Returns normally only for a user with the right. rgWrite goes straight on to the change
// afterwards, so it depends on refuseMissingRight throwing.
void rgRequireRights(Database &db, qint64 userId)
{
    if (!userHasRight(db, userId, QStringLiteral("rights")))
        refuseMissingRight(db, QStringList{QStringLiteral("rights")});
}

// No change may leave the installation without an enabled user who may edit rights.
void rgCheckAdministrators(Database &db)
{
    // Where this holds there is no need to count the holders, and the change is accepted.
    if (allRightsGranted(db, 0))
        return;
    // Runs after the change and so counts what the change has left. It reads the effective rights,
    // so a holder counts whether the right comes directly, through a role or through a user group.
    // The function id is compared in upper case, as the other lookups in zsm_effective_right do
    // with upper().
    const QJsonObject row = firstRow(
        db, QStringLiteral("select count(*) n from zsm_effective_right r, users u where u.user_id = r.user_id and "
                           "u.enabled = 'Y' and u.deleted is null and r.function_id = 'RIGHTS'"));
    // Throwing is what undoes the change that has already been made; returning an error value
    // instead would let it stand.
    if (integer(row.value(QStringLiteral("n"))) == 0)
        throw DatabaseError(QStringLiteral("ORA-20921: Az utolsó jogosultság-kezelő felhasználó jogai nem vehetők el!"),
                            -20921);
}

// Tells whether a row joins x and y in the given table. The names a and b are the columns for x
// and y in that order, so swapping one pair without the other asks about a different link.
bool rgExists(Database &db, const QString &table, const QString &a, const QString &b, const QJsonValue &x,
              const QJsonValue &y)
{
    return !select(db, QStringLiteral("select 1 n from %1 where %2 = :x and %3 = :y").arg(table, a, b),
                   {{"x", x}, {"y", y}})
                .isEmpty();
}

// Deletes the row joining x and y. When there is none the statement changes nothing and is no
// error, which rgGrant and rgInvert count on.
void rgDelete(Database &db, const QString &table, const QString &a, const QString &b, const QJsonValue &x,
              const QJsonValue &y)
{
    execute(db, QStringLiteral("delete from %1 where %2 = :x and %3 = :y").arg(table, a, b), {{"x", x}, {"y", y}});
}

// Adds the row only when it is not there yet, so granting the same link twice leaves one row and
// raises no error.
void rgInsert(Database &db, const QString &table, const QString &a, const QString &b, const QJsonValue &x,
              const QJsonValue &y)
{
    if (!rgExists(db, table, a, b, x, y))
        execute(db, QStringLiteral("insert into %1 (%2, %3) values (:x, :y)").arg(table, a, b), {{"x", x}, {"y", y}});
}

// The two ids of one link, in the order of the link's left and right sides, whichever side the
// caller started from.
struct RgPair
{
    QJsonValue left, right;
};

// Reads both ids from the call by the link's kinds. For user_function that is psm_user_id as a
// number and psm_function_id as text; a missing parameter throws before anything is changed.
RgPair rgPair(const RgLink &l, const ProcedureCall &call)
{
    return {rgId(l.left, rgValue(call, rgParam(l.left))), rgId(l.right, rgValue(call, rgParam(l.right)))};
}

// The link granted: a prohibition of it is dropped.
void rgGrant(Database &db, const RgLink &l, const RgPair &p)
{
    // user_usergroup has no prohibited table, and without this test the delete would name an empty
    // table. Dropping the prohibition together with the grant keeps a link from being granted and
    // prohibited at once.
    if (*l.prohibited)
        rgDelete(db, QString::fromLatin1(l.prohibited), QString::fromLatin1(l.dLeft), QString::fromLatin1(l.dRight),
                 p.left, p.right);
    rgInsert(db, QString::fromLatin1(l.table), QString::fromLatin1(l.leftColumn), QString::fromLatin1(l.rightColumn),
             p.left, p.right);
}

// The two flags choose which tables lose the link. The delete_ procedures pass true for both,
// while delete_user_function_d passes false and true, which lifts the prohibition and leaves a
// grant alone.
void rgRemove(Database &db, const RgLink &l, const RgPair &p, bool granted, bool prohibited)
{
    if (granted)
        rgDelete(db, QString::fromLatin1(l.table), QString::fromLatin1(l.leftColumn),
                 QString::fromLatin1(l.rightColumn), p.left, p.right);
    if (prohibited && *l.prohibited)
        rgDelete(db, QString::fromLatin1(l.prohibited), QString::fromLatin1(l.dLeft), QString::fromLatin1(l.dRight),
                 p.left, p.right);
}

// Granted becomes prohibited and prohibited granted; a link that is neither becomes
// prohibited (a prohibition of what another path grants).
void rgInvert(Database &db, const RgLink &l, const RgPair &p)
{
    // There is no test for an empty prohibited table here, so only links that have one may be
    // passed in; the inversions in setupRights list just those.
    const QString t = QString::fromLatin1(l.table), a = QString::fromLatin1(l.leftColumn),
                  b = QString::fromLatin1(l.rightColumn);
    const QString d = QString::fromLatin1(l.prohibited), da = QString::fromLatin1(l.dLeft),
                  db_ = QString::fromLatin1(l.dRight);
    // The prohibited table alone decides the direction. A link that is neither granted nor
    // prohibited becomes prohibited on the first call, granted on the second and prohibited again
    // on the third, so inverting never leads back to "neither".
    if (rgExists(db, d, da, db_, p.left, p.right)) {
        rgDelete(db, d, da, db_, p.left, p.right);
        rgInsert(db, t, a, b, p.left, p.right);
    } else {
        // Deletes nothing when the link was not granted, which is how one branch serves both the
        // granted link and the one that is neither.
        rgDelete(db, t, a, b, p.left, p.right);
        rgInsert(db, d, da, db_, p.left, p.right);
    }
}

using RgWrite = std::function<void(Database &, const ProcedureCall &)>;

// A write procedure: the right, the change, the administrators' check; one transaction.
ProcedureHandler rgWrite(RgWrite write)
{
    // The change is copied into the handler because the handler outlives the call that registers
    // it.
    return [write](Database &db, const ProcedureCall &call) {
        // Asked before the change, so a caller without the right learns nothing from the change's
        // own error messages, such as that a login name is taken.
        rgRequireRights(db, call.userId);
        write(db, call);
        // Has to follow the change, since it judges the state the change has produced. The result
        // is empty because these procedures report only success or an error.
        rgCheckAdministrators(db);
        return QJsonObject();
    };
}

// ins_all_/del_all_: every item of the other side linked to (or unlinked from) one item.
void rgAll(Database &db, const RgLink &l, bool leftGiven, const QJsonValue &item, bool insert)
{
    // The given item is on one side of the link, and the items to run through are of the other
    // side's kind.
    const RgKind other = leftGiven ? l.right : l.left;
    if (!insert) {
        // One delete by the given item's column removes all its links, including those to items
        // rgAllItems would not list, such as disabled users.
        const QString column = QString::fromLatin1(leftGiven ? l.leftColumn : l.rightColumn);
        execute(db, QStringLiteral("delete from %1 where %2 = :x").arg(QString::fromLatin1(l.table), column),
                {{"x", item}});
        // Prohibitions go too, so after a del_all_ the item has no row of this link left in either
        // table. What it gets by other paths is not touched.
        if (*l.prohibited)
            execute(db,
                    QStringLiteral("delete from %1 where %2 = :x")
                        .arg(QString::fromLatin1(l.prohibited), QString::fromLatin1(leftGiven ? l.dLeft : l.dRight)),
                    {{"x", item}});
        return;
    }
    // With functions A, B and C, where B is prohibited for user 7, ins_all_user_function_by_u
    // grants 7 the functions A and C and leaves B as it was.
    for (const QJsonObject &row : select(db, rgAllItems(other))) {
        const QJsonValue id = rgId(other, row.value(QStringLiteral("id")));
        // The ids are put back in left and right order. For a call by function the given function
        // is the right side, and each user found becomes the left.
        RgPair p = leftGiven ? RgPair{item, id} : RgPair{id, item};
        // A prohibited link stays prohibited: "all" grants only what is free.
        if (*l.prohibited && rgExists(db, QString::fromLatin1(l.prohibited), QString::fromLatin1(l.dLeft),
                                      QString::fromLatin1(l.dRight), p.left, p.right))
            continue;
        rgInsert(db, QString::fromLatin1(l.table), QString::fromLatin1(l.leftColumn),
                 QString::fromLatin1(l.rightColumn), p.left, p.right);
    }
}

// For the account procedures, whose parameter is called aUserUID and not psm_user_id as in the
// links.
qint64 rgUserId(const ProcedureCall &call, const char *name)
{
    return integer(rgValue(call, name));
}

// writeZSmUser: a new user (an id that is no user's yet) or a changed one. The login
// name is unique; the password is never read back and set only by the password change.
void rgWriteUser(Database &db, const ProcedureCall &call)
{
    // Left as text here because it may be a number, meaning an existing user's id, or a guid
    // chosen by the caller for a new account.
    const QString uid = text(rgValue(call, "aUserUID")).trimmed();
    const QString login = text(rgValue(call, "aUserName")).trimmed();
    const QString display = text(rgValue(call, "aDisplayName")).trimmed();
    // The only optional parameter: a call without it is treated like one with a null email. On an
    // update that replaces the stored address, so a caller who wants to keep it must send it.
    const QJsonValue email = call.find(QStringLiteral("aEmail")) ? rgValue(call, "aEmail") : QJsonValue();
    if (login.isEmpty() || display.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20922: a login name and a display name are required"), -20922);
    // Leading and trailing spaces have been trimmed away by now, so only a space inside the name
    // is refused.
    if (login.contains(u' '))
        throw DatabaseError(QStringLiteral("ORA-20923: A bejelentkezési név nem tartalmazhat betüközt."), -20923);
    // Only a text that is a number as a whole sets numeric. A guid leaves it false and so can
    // never be taken for an existing user.
    bool numeric = false;
    const qint64 existing = uid.toLongLong(&numeric);
    const bool known =
        numeric && !select(db, QStringLiteral("select 1 n from users where user_id = :u"), {{"u", existing}}).isEmpty();
    // Compared in upper case, so "Kovacs" and "kovacs" count as the same login. Deleted and
    // disabled users are searched as well, and their names stay taken.
    const QJsonObject same =
        firstRow(db, QStringLiteral("select user_id from users where upper(username) = upper(:n)"), {{"n", login}});
    // A match is allowed only when it is the user being changed. User 42 may turn "kovacs" into
    // "Kovacs", while a new account or user 43 gets the error.
    if (!same.isEmpty() && (!known || integer(same.value(QStringLiteral("user_id"))) != existing))
        throw DatabaseError(QStringLiteral("ORA-20924: Van már ilyen bejelentkezési név: %1").arg(login), -20924);
    // For a known user only these three columns change; password, enabled state, usr_data and the
    // worker row stay as they are.
    if (known) {
        execute(db, QStringLiteral("update users set username = :n, displayname = :d, email = :e where user_id = :u"),
                {{"n", login}, {"d", display}, {"e", text(email)}, {"u", existing}});
        return;
    }
    // A new account; a worker with the id as its guid becomes the account's worker.
    qint64 id = integer(firstRow(db, QStringLiteral("select cus_link_id from cus_link where cus_link_guid = :g"),
                                 {{"g", uid}})
                            .value(QStringLiteral("cus_link_id")));
    // An id of 0 means that no worker has this guid. A worker whose id already belongs to a user
    // cannot be used either, as user_id would then be given twice; both cases take a fresh id from
    // the sequence.
    if (id == 0 || !select(db, QStringLiteral("select 1 n from users where user_id = :u"), {{"u", id}}).isEmpty())
        id = integer(firstRow(db, QStringLiteral("select USERS_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
    // Nobody knows this password: the account is usable once an administrator sets one.
    const QByteArray salt = QUuid::createUuid().toRfc4122();
    // Has the shape of a stored password hash, but the last part is a random value and not
    // computed from a password.
    const QString unusable =
        QStringLiteral("pbkdf2-sha256$10000$%1$%2")
            .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(QUuid::createUuid().toRfc4122().toHex()));
    // The users row goes in before the usr_data and cus_link rows that carry its id.
    execute(db,
            QStringLiteral("insert into users (user_id, username, password_hash, displayname, email) "
                           "values (:u, :n, :h, :d, :e)"),
            {{"u", id}, {"n", login}, {"h", unusable}, {"d", display}, {"e", text(email)}});
    // A caller's guid is kept, so the account can be found under the id the caller chose. A number
    // that was no user's id cannot serve as a guid, and a new one is made instead.
    const QString guid = numeric ? QUuid::createUuid().toString(QUuid::WithoutBraces) : uid;
    execute(db, QStringLiteral("insert into usr_data (user_id, guid, default_site_id, language_id) values (:u, :g, 1, 1)"),
            {{"u", id}, {"g", guid}});
    // An account and its worker share one id. When the account took over an existing worker's id
    // the row is already there and keeps its name; otherwise a worker is created with the display
    // name.
    if (select(db, QStringLiteral("select 1 n from cus_link where cus_link_id = :u"), {{"u", id}}).isEmpty())
        execute(db,
                QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name, nls_name, "
                               "cus_link_guid, enabled, bertype) values (:u, 1, :d, hungstr(:d), :g, 'y', 1)"),
                {{"u", id}, {"d", display}, {"g", guid}});
}

// resetZSmPassword: an administrator gives a user a new password. Only its salted hash
// is stored, nothing of it goes back or into the log, and its owner must change it at
// the next login. The log records that (and by whom) it was reset.
void rgResetPassword(Database &db, const ProcedureCall &call)
{
    // Registered through rgWrite, so the right "rights" has been checked before the password is
    // looked at.
    const qint64 user = rgUserId(call, "aUserUID");
    // Not trimmed, unlike the names in rgWriteUser: spaces at either end belong to the password
    // and count towards its length.
    const QString password = text(rgValue(call, "aNewPassword"));
    // Checked first because an update for an unknown id would change no row and look like success.
    if (select(db, QStringLiteral("select 1 n from users where user_id = :u"), {{"u", user}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20926: no user with the id %1").arg(user), -20926);
    if (password.size() < Database::MinPasswordLength)
        throw DatabaseError(QStringLiteral("ORA-20927: A jelszó minimális hossza %1 karakter!")
                                .arg(Database::MinPasswordLength),
                            -20927);
    db.setPassword(user, password);
    execute(db, QStringLiteral("update users set password_must_change = 'y' where user_id = :u"), {{"u", user}});
    // The logged change is a fixed text, so neither the password nor its hash can get into the
    // log. The select is there to look up the table_id of USERS; the record id is the user whose
    // password was reset, and mixlog_actor supplies who did it.
    execute(db,
            QStringLiteral("insert into mixed_log (table_id, record_id, mixlog_chgdata, mixlog_chgdate, mixlog_action, "
                           "modify_user_name, modify_site_code, ugyint_kontakt_id, terminal_id) "
                           "select table_id, :u, 'PASSWORD:reset', sysdate, 'UPD', mixlog_actor('user'), "
                           "mixlog_actor('site'), mixlog_actor('contact'), mixlog_actor('terminal') "
                           "from tables where table_name = 'USERS'"),
            {{"u", user}});
}

// Answers 1 or 0 in the output parameter aHasRight. An unknown user or function finds no row and
// gives 0, not an error. The function code may come in any letter case, as it is raised to upper
// case before comparing.
QJsonObject rgUserRightProc(Database &db, const ProcedureCall &call)
{
    const qint64 user = integer(rgValue(call, "aUserUID"));
    const QString function = text(rgValue(call, "aFunctionUID"));
    const bool has = !select(db,
                             QStringLiteral("select 1 n from zsm_effective_right where user_id = :u and "
                                            "function_id = upper(:f)"),
                             {{"u", user}, {"f", function}})
                          .isEmpty();
    return {{QStringLiteral("aHasRight"), has ? 1 : 0}};
}

// getLingualText(language, text key): the names are kept in one language, so the key
// is the text.
void rgLingualText(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Only the second argument, the text key, is used; the language in v[0] has no effect on the
    // result.
    sqlite3_result_value(ctx, v[1]);
}

// Returns its first argument unchanged. It is registered for one and for two arguments, and a
// second one is ignored.
void rgGettext(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sqlite3_result_value(ctx, v[0]);
}

// Makes a new guid for each call, without braces.
void rgGuid(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QByteArray guid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text at once, which is needed because the byte array
    // is gone when this function returns.
    sqlite3_result_text(ctx, guid.constData(), int(guid.size()), SQLITE_TRANSIENT);
}

// The SQL counterpart of rgUserRightProc, for use inside queries: 1 when the user v[0] has the
// function v[1] among the effective rights, otherwise 0.
void rgRightValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Uses the connection that is running the outer query, so it sees the same uncommitted changes
    // as that query.
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM zsm_effective_right WHERE user_id = ?1 AND function_id = upper(?2)", -1,
                           &stmt, nullptr) != SQLITE_OK) {
        // Passes the message on, so the outer statement fails with it. No statement has been
        // prepared in this case and there is nothing to finalize.
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return;
    }
    sqlite3_bind_value(stmt, 1, v[0]);
    sqlite3_bind_value(stmt, 2, v[1]);
    sqlite3_result_int(ctx, sqlite3_step(stmt) == SQLITE_ROW ? 1 : 0);
    // Must run on every path after a successful prepare, or each call would leave an open
    // statement on the connection.
    sqlite3_finalize(stmt);
}

// SecurityInterface.refreshUser: the user list by the manager's filter document.
QJsonValue rgRefreshUser(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // Either right is enough, as viewing is open to those who may edit too; only someone with
    // neither is refused.
    if (!userHasRight(db, ctx.session.userId, QStringLiteral("rights")) &&
        !userHasRight(db, ctx.session.userId, QStringLiteral("rights_view")))
        refuseMissingRight(db, QStringList{QStringLiteral("rights_view"), QStringLiteral("rights")});
    // A call without an argument, or with one that is no object, gives an empty filter and so the
    // default list.
    const QJsonObject filter = p.at(0).toObject();
    // Looks through the keys one by one because QJsonObject's own lookup is case-sensitive and the
    // filter's keys may come in any letter case. A key that is absent counts as false.
    auto flag = [&filter](const char *key) {
        for (auto it = filter.begin(); it != filter.end(); ++it)
            if (it.key().compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                return it.value().toBool() || isSet(it.value());
        return false;
    };
    // The same search for a value; an absent key gives null, which the conditions below treat as
    // "not filtered".
    auto value = [&filter](const char *key) -> QJsonValue {
        for (auto it = filter.begin(); it != filter.end(); ++it)
            if (it.key().compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                return it.value();
        return QJsonValue();
    };
    // A condition that is always true, so the list is never empty and the joined text is valid SQL
    // even when no filter applies.
    QStringList where{QStringLiteral("1 = 1")};
    // only_users takes precedence: when it is set, the flag "deleted" is not looked at. With
    // neither set, rows that have user_deleted are left out, and with "deleted" alone there is no
    // condition on it.
    if (flag("only_users"))
        where << QStringLiteral("u.user_deleted is not null");
    else if (!flag("deleted"))
        where << QStringLiteral("u.user_deleted is null");
    // Setting the flag widens the list: without it, rows whose user_enabled is null are left out.
    if (!flag("enabled"))
        where << QStringLiteral("u.user_enabled is not null");
    // An empty name adds no condition. Otherwise both sides go through hungstr so that they are
    // compared in the same form, and the name must match from the start of the display name unless
    // "substring" is "y", when it may stand anywhere.
    const QString name = text(value("name"));
    if (!name.isEmpty())
        where << (text(value("substring")) == QLatin1String("y")
                      ? QStringLiteral("hungstr(u.user_displayname) like '%'||hungstr(:name)||'%'")
                      : QStringLiteral("hungstr(u.user_displayname) like hungstr(:name)||'%'"));
    // Zero, a missing key and negative numbers all mean any type; the same goes for site_id below.
    if (integer(value("custype")) > 0)
        where << QStringLiteral("exists (select 1 from custype_link c where c.cus_link_id = u.user_id and "
                                "c.deleted is null and c.custype_id = :custype)");
    if (integer(value("site_id")) > 0)
        where << QStringLiteral("exists (select 1 from usr_site s where s.user_id = u.user_id and s.site_id = :site)");
    // Outside the first-level support group its members stay hidden.
    if (!select(db,
                QStringLiteral("select 1 n from usr_data where user_id = :me and is_user_support_level_1 is not null"),
                {{"me", ctx.session.userId}})
             .isEmpty()) {
    } else {
        where << QStringLiteral("not exists (select 1 from usr_data d where d.user_id = u.user_id and "
                                "d.is_user_support_level_1 is not null)");
    }
    // The column order matters beyond the client: rgExportEffectiveRights reads user_id,
    // user_username and user_displayname by their positions 1, 2 and 3. The binds are the same
    // four whichever conditions were added, so a statement need not contain all of their names.
    return db.executeQuery(
        QStringLiteral("select u.user_id id, u.user_id, u.user_username, u.user_displayname, u.user_email, "
                       "u.user_enabled, u.user_deleted, u.user_disabled_ind, u.user_deleted_ind "
                       "from zsm_user u where ") +
            where.join(QStringLiteral(" and ")) + QStringLiteral(" order by u.user_displayname"),
        bindList({{"name", name}, {"custype", integer(value("custype"))}, {"site", integer(value("site_id"))},
                  {"me", ctx.session.userId}}));
}

// --- Moving the permission data (first-level support only) ---

// The permission data's parts: each a table with the columns written, users named by
// their login names so that a file moves between installations.
struct RgDataPart
{
    // The name of the part's array in the file. It belongs to the file format: import looks parts
    // up by it, and one it does not find is read as empty.
    const char *key;
    // Must yield its columns in the order given in "columns", because the rows in the file are
    // plain arrays without names.
    const char *select;
    const char *table;
    // Separated by exactly a comma and a space, which is what export and import split on.
    const char *columns;
    bool byUser; // the first column is a login name, stored as the user's id
};

// The order counts: user groups come before the links that refer to them, import inserts from the
// top and deletes from the bottom. Users, roles and functions themselves are not among the parts,
// so a file only carries links to them.
const RgDataPart rgDataParts[] = {
    {"usergroups", "select usergroup_id, usergroup_code, usergroup_name, usergroup_memo, language from zsm_usergroup",
     "zsm_usergroup", "usergroup_id, usergroup_code, usergroup_name, usergroup_memo, language", false},
    {"role_functions", "select sm_functiongroup_id, sm_function_id from zsm_function_functiongroup",
     "zsm_function_functiongroup", "sm_functiongroup_id, sm_function_id", false},
    {"usergroup_functions", "select sm_usergroup_id, sm_function_id from zsm_usergroup_function",
     "zsm_usergroup_function", "sm_usergroup_id, sm_function_id", false},
    {"usergroup_functions_d", "select sm_usergroup_id, sm_function_id from zsm_usergroup_function_d",
     "zsm_usergroup_function_d", "sm_usergroup_id, sm_function_id", false},
    {"usergroup_roles", "select sm_usergroup_id, sm_functiongroup_id from zsm_usergroup_functiongroup",
     "zsm_usergroup_functiongroup", "sm_usergroup_id, sm_functiongroup_id", false},
    {"usergroup_roles_d", "select sm_usergroup_id, sm_functiongroup_id from zsm_usergroup_functiongroup_d",
     "zsm_usergroup_functiongroup_d", "sm_usergroup_id, sm_functiongroup_id", false},
    {"user_functions", "select u.username, r.function_code from zsm_user_right r, users u where u.user_id = r.user_id",
     "zsm_user_right", "user_id, function_code", true},
    {"user_functions_d",
     "select u.username, d.sm_function_id from zsm_user_function_d d, users u where u.user_id = d.sm_user_id",
     "zsm_user_function_d", "sm_user_id, sm_function_id", true},
    {"user_roles",
     "select u.username, g.functiongroup_guid from zsm_user_functiongroup g, users u where u.user_id = g.user_id",
     "zsm_user_functiongroup", "user_id, functiongroup_guid", true},
    {"user_roles_d",
     "select u.username, d.sm_functiongroup_id from zsm_user_functiongroup_d d, users u where u.user_id = d.sm_user_id",
     "zsm_user_functiongroup_d", "sm_user_id, sm_functiongroup_id", true},
    {"user_usergroups",
     "select u.username, m.sm_usergroup_id from zsm_user_usergroup m, users u where u.user_id = m.sm_user_id",
     "zsm_user_usergroup", "sm_user_id, sm_usergroup_id", true},
};

// Written into each export and compared as a whole on import. Changing it makes the files exported
// before unreadable to import.
const char rgPermissionFormat[] = "qiro-permissions-1";

// Being first-level support is a column of usr_data and not one of the effective rights, so
// holding "rights" does not open the export and import of permission data.
void rgRequireSupport(Database &db, qint64 userId)
{
    noteRightAsked();
    if (!isSet(firstRow(db, QStringLiteral("select is_user_support_level_1 s from usr_data where user_id = :u"),
                        {{"u", userId}})
                   .value(QStringLiteral("s"))))
        throw SecurityError(QStringLiteral("Access denied: only first-level support moves permission data"), -20403);
}

// A file name of the exchange folders: one plain name, nothing that climbs or nests.
QString rgExchangeName(const QString &name)
{
    // The name starts with a word character, followed by at most 120 word characters, spaces, dots
    // or hyphens, so slashes and backslashes cannot occur. "rights 2.json" passes and ".json" does
    // not; "a..json" fits the pattern and is refused by the second test.
    static const QRegularExpression plain(QStringLiteral(R"(^[\w][\w .-]{0,120}$)"));
    if (!plain.match(name).hasMatch() || name.contains(QLatin1String("..")))
        throw DatabaseError(QStringLiteral("ORA-20940: invalid file name \"%1\"").arg(name), -20940);
    return name;
}

// expimp.export_permission: the permission data into "expimp/output/"; the file's name.
QJsonObject rgExportPermissions(Database &db, FileStore &files, const ProcedureCall &call)
{
    rgRequireSupport(db, call.userId);
    QJsonObject doc{{QStringLiteral("format"), QString::fromLatin1(rgPermissionFormat)}};
    for (const RgDataPart &part : rgDataParts) {
        QJsonArray rows;
        // Sorted by the first two columns, so the same permission data give the same sequence of
        // rows in each export.
        for (const QJsonObject &row : select(db, QString::fromLatin1(part.select) + QStringLiteral(" order by 1, 2"))) {
            QJsonArray values;
            // The row is read under the names the select gives. For a part by user the first
            // column is listed as the stored id but selected as username: user_functions lists
            // "user_id, function_code" and its rows are read as username and function_code.
            for (const QString &column : QString::fromLatin1(part.columns).split(QStringLiteral(", ")))
                values.append(row.value(part.byUser && column == QString::fromLatin1(part.columns).section(u',', 0, 0)
                                            ? QStringLiteral("username")
                                            : column));
            rows.append(values);
        }
        // A part without rows is still written, as an empty array.
        doc.insert(QString::fromLatin1(part.key), rows);
    }
    // The time down to the millisecond keeps the names of successive exports apart.
    const QString name = QStringLiteral("permissions_%1.json")
                             .arg(ServerNow().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")));
    files.write(QStringLiteral("expimp/output"), name, QJsonDocument(doc).toJson(QJsonDocument::Indented));
    return {{QStringLiteral("result"), name}};
}

// expimp.import_permission: the permission data of a file of "expimp/input/" replace the
// installation's, in one transaction; links of login names unknown here are left out,
// and a file that would leave nobody able to edit rights is refused whole.
QJsonObject rgImportPermissions(Database &db, FileStore &files, const ProcedureCall &call)
{
    rgRequireSupport(db, call.userId);
    // Checked before it is joined to the folder, since the name comes from the caller and is used
    // for both reading and removing the file.
    const QString name = rgExchangeName(text(rgValue(call, "pfile_name")));
    QJsonParseError error;
    const QJsonDocument parsed =
        QJsonDocument::fromJson(files.read(QStringLiteral("expimp/input/") + name), &error);
    // A document that is no object gives an empty one here, which then fails the test of the
    // format.
    const QJsonObject doc = parsed.object();
    // Comes before the first delete, so a broken or foreign file is refused with the tables
    // untouched.
    if (error.error != QJsonParseError::NoError || text(doc.value(QStringLiteral("format"))) !=
                                                       QString::fromLatin1(rgPermissionFormat))
        throw DatabaseError(QStringLiteral("ORA-20941: \"%1\" is no permission file").arg(name), -20941);
    // Children first out, parents first in.
    for (int i = int(std::size(rgDataParts)) - 1; i >= 0; --i)
        execute(db, QStringLiteral("delete from ") + QString::fromLatin1(rgDataParts[i].table));
    // All the tables have been emptied by now, so a part the file lacks leaves its table empty and
    // not as it was.
    for (const RgDataPart &part : rgDataParts) {
        const QStringList columns = QString::fromLatin1(part.columns).split(QStringLiteral(", "));
        QStringList binds;
        // Gives one placeholder per column. For user_functions the statement becomes "insert or
        // ignore into zsm_user_right (user_id, function_code) values (:v0, :v1)".
        for (int c = 0; c < columns.size(); ++c)
            binds << QStringLiteral(":v%1").arg(c);
        // "or ignore" skips a row that breaks a uniqueness rule of the table instead of failing
        // the import, for example when a file holds the same link twice.
        const QString insert = QStringLiteral("insert or ignore into %1 (%2) values (%3)")
                                   .arg(QString::fromLatin1(part.table), QString::fromLatin1(part.columns),
                                        binds.join(QStringLiteral(", ")));
        for (const QJsonValue &rowValue : doc.value(QString::fromLatin1(part.key)).toArray()) {
            // A copy, because the login name in it is replaced by a user id below.
            QJsonArray row = rowValue.toArray();
            // Values are matched to columns by position alone, so a row of another length cannot
            // be assigned: five values for usergroups, two for each of the links. The error ends
            // the whole import.
            if (row.size() != columns.size())
                throw DatabaseError(QStringLiteral("ORA-20941: a row of %1 has %2 values")
                                        .arg(QString::fromLatin1(part.key))
                                        .arg(row.size()),
                                    -20941);
            // The login is looked up in any letter case. A row ["kovacs", "X"] becomes [42, "X"]
            // where Kovacs has the id 42, whatever the id was in the installation the file came
            // from.
            if (part.byUser) {
                const QJsonObject user = firstRow(
                    db, QStringLiteral("select user_id from users where upper(username) = upper(:n)"),
                    {{"n", text(row.at(0))}});
                // Left out without an error, as the two installations need not have the same
                // users.
                if (user.isEmpty())
                    continue;
                row[0] = user.value(QStringLiteral("user_id"));
            }
            // Values are bound as they stand in the file, so numbers, texts and nulls keep their
            // JSON type.
            QJsonArray bindValues;
            for (int c = 0; c < columns.size(); ++c)
                bindValues.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("v%1").arg(c)},
                                              {QStringLiteral("value"), row.at(c)}});
            db.executeSql(insert, bindValues);
        }
    }
    // Needed here because this procedure is not registered through rgWrite, which makes the check
    // for the other writes.
    rgCheckAdministrators(db);
    // Removed only once the data have been accepted, so a refused file stays in the input folder
    // and can be corrected.
    files.remove(QStringLiteral("expimp/input/") + name);
    return {{QStringLiteral("result"), 0}};
}

// SecurityInterface.get_all_user_right: the effective rights of the users (the manager's
// filter, or the listed login names) written to "expimp/output/<file_name>" as a
// semicolon-separated table, as a job of the caller.
QJsonValue rgExportEffectiveRights(Database &db, FileStore &files, RpcContext &ctx, const QJsonArray &p)
{
    // Asked before the file name is examined, and once more inside rgRefreshUser, which has to
    // check for its own callers.
    if (!userHasRight(db, ctx.session.userId, QStringLiteral("rights")) &&
        !userHasRight(db, ctx.session.userId, QStringLiteral("rights_view")))
        refuseMissingRight(db, QStringList{QStringLiteral("rights_view"), QStringLiteral("rights")});
    QJsonObject filter = p.at(0).toObject();
    QString fileName;
    QStringList logins;
    // One object carries both the settings of the export and the user filter. It is passed on
    // whole, as rgRefreshUser looks only for the keys it knows.
    for (auto it = filter.begin(); it != filter.end(); ++it) {
        if (it.key().compare(QLatin1String("file_name"), Qt::CaseInsensitive) == 0)
            fileName = text(it.value());
        // The names are parted at each comma, quoted or not, and then freed of surrounding quotes:
        // the text "anna", "pe""ter" gives anna and pe"ter.
        if (it.key().compare(QLatin1String("login_names"), Qt::CaseInsensitive) == 0)
            for (QString name : text(it.value()).split(u',', Qt::SkipEmptyParts)) {
                name = name.trimmed();
                // The length test keeps a single quote character from counting as both the opening
                // and the closing one.
                if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
                    name = name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
                logins << name;
            }
    }
    // A call that names no file is refused here too, since the pattern needs at least one
    // character.
    fileName = rgExchangeName(fileName);
    // Goes through the same function as the list on screen, so the file holds no user whom the
    // caller could not see there. The rows are arrays in the order of that select's columns.
    const QJsonArray users = rgRefreshUser(db, ctx, QJsonArray{filter}).toObject().value(QStringLiteral("rows")).toArray();
    QStringList lines{QStringLiteral("login;name;function;right")};
    for (const QJsonValue &u : users) {
        const QJsonArray row = u.toArray();
        // id, user_id, user_username, user_displayname, ...
        const QString login = text(row.at(2));
        // With no login names given, every user of the filter is written. Given names only narrow
        // the filter's result; a listed user whom the filter leaves out does not appear.
        if (!logins.isEmpty() && !logins.contains(login, Qt::CaseInsensitive))
            continue;
        // Each function gives a line for each user, with Y or N, so rights that are missing can be
        // seen as well: 3 users and 200 functions make 600 lines below the heading.
        for (const QJsonObject &f :
             select(db,
                    QStringLiteral("select f.function_name n, case when exists (select 1 from zsm_effective_right r "
                                   "where r.user_id = :u and r.function_id = upper(f.function_code)) then 'Y' else 'N' "
                                   "end v from zsm_function f order by f.function_name"),
                    {{"u", integer(row.at(1))}}))
            lines << QStringList{login, text(row.at(3)), text(f.value(QStringLiteral("n"))),
                                 text(f.value(QStringLiteral("v")))}
                         .join(u';');
    }
    // Written in one piece at the end, so an error while collecting the lines leaves no partial
    // file.
    files.write(QStringLiteral("expimp/output"), fileName, lines.join(u'\n').toUtf8() + '\n');
    // The file is written before the reply: the job is running once, then finished.
    const QString jobId = QStringLiteral("rights-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The file name is put between quotes in the JSON text without escaping, which works because
    // rgExchangeName lets no quote or backslash through. The row belongs to the calling user, and
    // its id is the method's reply.
    execute(db,
            QStringLiteral("insert into server_job (job_id, user_id, states, state_pos, result, created) "
                           "values (:id, :u, '[\"running\",\"finished\"]', 0, :r, sysdate)"),
            {{"id", jobId}, {"u", ctx.session.userId}, {"r", QStringLiteral("[\"%1\"]").arg(fileName)}});
    return QJsonValue(jobId);
}

// Registers the SQL functions, procedures and methods of this area. The handlers keep references
// to the server's database and file store, so both must outlive them.
void setupRights(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    // SQLite tells functions apart by their number of arguments too, so each accepted count needs
    // its own registration.
    for (int args : {1, 2})
        registerSqlFunction(handle, "ZSM_CORE_PCK__GETTEXT", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                            nullptr, rgGettext);
    registerSqlFunction(handle, "ZSM_CORE_PCK__GETLINGUALTEXT", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                        nullptr, rgLingualText);
    // Not marked deterministic, unlike the two above: SQLite may then compute a call once and
    // reuse the value, and several rows could get the same guid.
    registerSqlFunction(handle, "ZSM_CORE_PCK__GET_GUID", 0, SQLITE_UTF8, nullptr, rgGuid);
    // Not deterministic either, since its answer changes with the tables behind
    // zsm_effective_right.
    registerSqlFunction(handle, "ZSM_CORE_PCK__GETUSERRIGHTVALUES", 2, SQLITE_UTF8, nullptr, rgRightValue);

    const QString pck = QStringLiteral("ZSM_Core_Pck.");
    // Two procedures for each of the five links. The handlers hold l by reference, which works
    // because it refers to an element of the static array and not to a copy in the loop.
    for (const RgLink &l : rgLinks) {
        const QString name = QString::fromLatin1(l.name);
        db.registerProcedure(pck + QStringLiteral("insert_") + name, byData("the rights window's right", {"rights"}),
                             rgWrite([&l](Database &d, const ProcedureCall &c) { rgGrant(d, l, rgPair(l, c)); }));
        db.registerProcedure(pck + QStringLiteral("delete_") + name, byData("the rights window's right", {"rights"}),
                             rgWrite([&l](Database &d, const ProcedureCall &c) {
                                 rgRemove(d, l, rgPair(l, c), true, true);
                             }));
    }
    // The only procedure that lifts a prohibition and nothing else; it exists for the link between
    // user and function alone.
    db.registerProcedure(pck + QStringLiteral("delete_user_function_d"), byData("the rights window's right", {"rights"}),
                         rgWrite([](Database &d, const ProcedureCall &c) {
                             const RgLink &l = rgLink("user_function");
                             rgRemove(d, l, rgPair(l, c), false, true);
                         }));
    // These names follow no common pattern and so are listed with their links. user_usergroup is
    // missing because it cannot be prohibited and rgInvert needs both tables.
    const struct
    {
        const char *proc;
        const char *link;
    } inversions[] = {{"inverz_zsm_user_function", "user_function"},
                      {"inverz_zsm_user_functiongroup", "user_functiongroup"},
                      {"inverz_usergroup_function", "usergroup_function"},
                      {"inverz_zsm_userg_functiong", "usergroup_funcgroup"}};
    for (const auto &inv : inversions) {
        // The handler must refer to the entry of rgLinks and not to inv, because the list of
        // inversions is gone once this function returns.
        const RgLink &l = rgLink(inv.link);
        db.registerProcedure(pck + QString::fromLatin1(inv.proc), byData("the rights window's right", {"rights"}),
                             rgWrite([&l](Database &d, const ProcedureCall &c) { rgInvert(d, l, rgPair(l, c)); }));
    }
    // ins_all_/del_all_<suffix>: the link and the side the given item is on.
    const struct
    {
        // Ten suffixes, each registered with ins_all_ and del_all_, make twenty procedures. The
        // flag must agree with the end of the suffix: "by_f" names a function, which is the right
        // side of user_function, hence false.
        const char *suffix;
        const char *link;
        bool left;
    } alls[] = {{"user_function_by_u", "user_function", true},
                {"user_function_by_f", "user_function", false},
                {"ugroup_function_by_ug", "usergroup_function", true},
                {"ugroup_function_by_f", "usergroup_function", false},
                {"user_usergroup_by_ug", "user_usergroup", false},
                {"user_usergroup_by_u", "user_usergroup", true},
                {"user_fgroup_by_fg", "user_functiongroup", false},
                {"user_fgroup_by_u", "user_functiongroup", true},
                {"usergroup_fgroup_by_fg", "usergroup_funcgroup", false},
                {"usergroup_fgroup_by_ug", "usergroup_funcgroup", true}};
    for (const auto &a : alls) {
        const RgLink &l = rgLink(a.link);
        // Copied so that the handler does not hold on to the local list.
        const bool left = a.left;
        for (const bool insert : {true, false})
            db.registerProcedure(
                pck + QString::fromLatin1(insert ? "ins_all_" : "del_all_") + QString::fromLatin1(a.suffix), byData("the rights window's right", {"rights"}),
                rgWrite([&l, left, insert](Database &d, const ProcedureCall &c) {
                    // The side decides which parameter is read: ins_all_user_function_by_u takes
                    // psm_user_id as a number, ins_all_user_function_by_f takes psm_function_id as
                    // text.
                    const RgKind kind = left ? l.left : l.right;
                    rgAll(d, l, left, rgId(kind, rgValue(c, rgParam(kind))), insert);
                }));
    }

    db.registerProcedure(pck + QStringLiteral("writeZSmUser"), byData("the rights window's right", {"rights"}), rgWrite(&rgWriteUser));
    db.registerProcedure(pck + QStringLiteral("resetZSmPassword"), byData("the rights window's right", {"rights"}), rgWrite(&rgResetPassword));
    db.registerProcedure(pck + QStringLiteral("deleteZSmUser"), byData("the rights window's right", {"rights"}), rgWrite([](Database &d, const ProcedureCall &c) {
                             // A switch and not a one-way delete: the case has no else, so a user
                             // already marked deleted gets null and is back. The row and its links
                             // stay, and for the last holder of "rights" the check in rgWrite
                             // undoes it.
                             execute(d,
                                     QStringLiteral("update users set deleted = case when deleted is null then 'y' "
                                                    "end where user_id = :u"),
                                     {{"u", rgUserId(c, "aUserUID")}});
                         }));
    db.registerProcedure(pck + QStringLiteral("disableZSmUser"), byData("the rights window's right", {"rights"}), rgWrite([](Database &d, const ProcedureCall &c) {
                             // Also a switch: 'Y' becomes 'N' and anything else becomes 'Y'.
                             // Disabling the last holder of "rights" is undone by the check that
                             // follows.
                             execute(d,
                                     QStringLiteral("update users set enabled = case when enabled = 'Y' then 'N' "
                                                    "else 'Y' end where user_id = :u"),
                                     {{"u", rgUserId(c, "aUserUID")}});
                         }));
    db.registerProcedure(pck + QStringLiteral("writeZSmUserGroup"), byData("the rights window's right", {"rights"}), rgWrite([](Database &d, const ProcedureCall &c) {
                             // The caller chooses the id, for a new group as well; whether a row
                             // with it exists decides between insert and update.
                             const QString id = text(rgValue(c, "aUserGroupUID"));
                             const QString name = text(rgValue(c, "aUserGroupName")).trimmed();
                             if (id.isEmpty() || name.isEmpty())
                                 throw DatabaseError(QStringLiteral("ORA-20925: a user group needs an id and a name"),
                                                     -20925);
                             // An empty code is stored as null, so groups without a code do not
                             // share an empty text as theirs.
                             const QJsonValue code = text(rgValue(c, "aUserGroupCode")).isEmpty()
                                                         ? QJsonValue()
                                                         : rgValue(c, "aUserGroupCode");
                             // The insert names no columns and depends on the table having exactly
                             // these five in this order: id, code, name, memo, language. The memo
                             // and language parameters must be passed, though they may be null.
                             if (select(d, QStringLiteral("select 1 n from zsm_usergroup where usergroup_id = :i"),
                                        {{"i", id}})
                                     .isEmpty())
                                 execute(d,
                                         QStringLiteral("insert into zsm_usergroup values (:i, :c, :n, :m, :l)"),
                                         {{"i", id},
                                          {"c", code},
                                          {"n", name},
                                          {"m", rgValue(c, "aUserGroupMemo")},
                                          {"l", rgValue(c, "aLanguageISOCode")}});
                             else
                                 execute(d,
                                         QStringLiteral("update zsm_usergroup set usergroup_code = :c, usergroup_name "
                                                        "= :n, usergroup_memo = :m, language = :l where usergroup_id = :i"),
                                         {{"i", id},
                                          {"c", code},
                                          {"n", name},
                                          {"m", rgValue(c, "aUserGroupMemo")},
                                          {"l", rgValue(c, "aLanguageISOCode")}});
                         }));
    db.registerProcedure(pck + QStringLiteral("deleteZSmUserGroup"), byData("the rights window's right", {"rights"}), rgWrite([](Database &d, const ProcedureCall &c) {
                             const QJsonValue id = rgValue(c, "aUserGroupUID");
                             // All five tables that refer to a group are cleared before the group
                             // itself, so no link is left pointing at an id that is gone. A new
                             // table of group links has to be added here.
                             for (const char *t : {"zsm_user_usergroup", "zsm_usergroup_function",
                                                   "zsm_usergroup_function_d", "zsm_usergroup_functiongroup",
                                                   "zsm_usergroup_functiongroup_d"})
                                 execute(d,
                                         QStringLiteral("delete from %1 where sm_usergroup_id = :i")
                                             .arg(QString::fromLatin1(t)),
                                         {{"i", id}});
                             execute(d, QStringLiteral("delete from zsm_usergroup where usergroup_id = :i"),
                                     {{"i", id}});
                         }));
    // This and the two lookups below only read, so they are registered without rgWrite, which
    // would demand the right "rights".
    db.registerProcedure(pck + QStringLiteral("getUserRight"), anyUser(AnyUser::Lookup), &rgUserRightProc);
    db.registerProcedure(pck + QStringLiteral("get_function_name"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &c) {
        return QJsonObject{
            {QStringLiteral("result"),
             firstRow(d, QStringLiteral("select function_name n from zsm_function where function_id = :f"),
                      {{"f", text(rgValue(c, "pfunction_guid"))}})
                 .value(QStringLiteral("n"))}};
    });
    db.registerProcedure(QStringLiteral("zsm_qiro.is_user_member_of_sp_lev_1_grp"), anyUser(AnyUser::Lookup),
                         [](Database &d, const ProcedureCall &c) {
                             // Finds the user by guid and not by id. Counting gives 0 for an
                             // unknown guid, so the caller gets a number in either case.
                             const QJsonObject row = firstRow(
                                 d,
                                 QStringLiteral("select count(*) n from usr_data where guid = :g "
                                                "and is_user_support_level_1 is not null"),
                                 {{"g", text(rgValue(c, "pUSER_GUID"))}});
                             return QJsonObject{{QStringLiteral("Result"), integer(row.value(QStringLiteral("n")))}};
                         });
    FileStore &files = server.files();
    // Not wrapped in rgWrite, as the condition is a different one: export and import ask for
    // first-level support themselves.
    db.registerProcedure(QStringLiteral("expimp.export_permission"), byData("first-level support alone moves permission data"), [&files](Database &d, const ProcedureCall &c) {
        return rgExportPermissions(d, files, c);
    });
    db.registerProcedure(QStringLiteral("expimp.import_permission"), byData("first-level support alone moves permission data"), [&files](Database &d, const ProcedureCall &c) {
        return rgImportPermissions(d, files, c);
    });
    // A method gets the caller from the RPC session and not from a ProcedureCall, and it is not
    // handed a database, so the handler brings its own reference.
    server.registerMethod(QStringLiteral("SecurityInterface.get_all_user_right"), byData("the rights view's right", {"rights_view"}),
                          [&db, &files](RpcContext &ctx, const QJsonArray &p) {
                              return rgExportEffectiveRights(db, files, ctx, p);
                          });
    server.registerMethod(QStringLiteral("SecurityInterface.refreshUser"), byData("the rights view's right", {"rights_view"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return rgRefreshUser(db, ctx, p); });
}

} // namespace

// Constructed when the program starts, which is how setupRights becomes known although it is local
// to this file.
const AreaRegistration rightsArea("rights", &setupRights);

} // namespace qiro::server
