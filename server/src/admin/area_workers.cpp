// Workers and users on the server: the worker register's SQL functions, new and
// changed worker records, the removal of an abandoned new record, the merge of two
// workers and the worker groups' list.
//
// Every write checks the session user's right "employers" here: the client's checks
// only shape its windows.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// A null SQL value gives a null pointer here, which fromUtf8 turns into a null string. The text is
// copied at once, since SQLite owns the buffer and may reuse it.
QString wkArgText(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)));
}

// SQLITE_TRANSIENT makes SQLite take its own copy; the byte array is gone when this function
// returns.
void wkResultText(sqlite3_context *ctx, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The first column of the first row of a statement with integer parameters, as an
// integer (0 when there is no row).
qint64 wkScalar(sqlite3 *db, const char *sql, std::initializer_list<qint64> args)
{
    sqlite3_stmt *stmt = nullptr;
    // A statement that cannot be prepared gives 0, just like one without a row, so a caller cannot
    // tell the two apart.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return 0;
    int i = 0;
    for (const qint64 a : args)
        sqlite3_bind_int64(stmt, ++i, a);
    // The column is read before the statement is finalized, because its data belong to the
    // statement. The binds above use ++i since SQLite counts parameters from 1.
    const qint64 value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return value;
}

// The normal form names are compared in: upper case, accents dropped, blanks kept.
QString workerNameKey(const QString &name)
{
    // Decomposing splits an accented letter into its base letter and a combining mark, and the
    // loop then drops the mark: " Kovács Ágnes " becomes "KOVACS AGNES". The key is stored in
    // nls_name when a worker is written and compared again by wkNameTaken, so a change of this
    // rule would also need the stored keys rebuilt.
    const QString decomposed = name.trimmed().toUpper().normalized(QString::NormalizationForm_D);
    QString out;
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out;
}

// SQL form of workerNameKey, so that a query can build the same key as the C++ writes. Null stays
// null instead of becoming an empty key, as SQL functions usually behave.
void wkHungstr(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    wkResultText(ctx, workerNameKey(wkArgText(v[0])));
}

// The user of the client statement being run (0 outside one).
void wkAktUsrId(sqlite3_context *ctx, int, sqlite3_value **)
{
    // The Database pointer is the user data given when the function is registered in setupWorkers;
    // a registration without it would leave this pointer null.
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    sqlite3_result_int64(ctx, db->clientUser());
}

// is_cus_link_site(worker, site): not null when the worker belongs to the site, as the
// worker register's site page links them (a worker's key is no user's).
void wkIsCusLinkSite(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const qint64 found = wkScalar(sqlite3_context_db_handle(ctx),
                                  "SELECT 1 FROM cus_link_site WHERE cus_link_id = ?1 AND site_id = ?2",
                                  {sqlite3_value_int64(v[0]), sqlite3_value_int64(v[1])});
    if (found)
        sqlite3_result_int(ctx, 1);
    else
        sqlite3_result_null(ctx);
}

// zsm_qiro.is_user_member_of_sp_lev_1_grp([guid,] user id): 1 for a member of the
// first-level support group, else 0. The two-argument form is given the user's id second.
void wkSupportMember(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    // The id is the last argument in both forms: v[0] with one argument, v[1] with two.
    sqlite3_value *id = v[argc - 1];
    qint64 member = 0;
    if (sqlite3_value_type(id) != SQLITE_NULL)
        member = wkScalar(sqlite3_context_db_handle(ctx),
                          "SELECT count(*) FROM usr_data WHERE user_id = ?1 AND is_user_support_level_1 IS NOT NULL",
                          {sqlite3_value_int64(id)});
    else if (argc == 2 && sqlite3_value_type(v[0]) != SQLITE_NULL) {
        // The guid is used only when the id is null. This lookup has its own statement because
        // wkScalar binds nothing but integers.
        sqlite3_stmt *stmt = nullptr;
        sqlite3 *db = sqlite3_context_db_handle(ctx);
        if (sqlite3_prepare_v2(db,
                               "SELECT count(*) FROM usr_data WHERE guid = ?1 AND is_user_support_level_1 IS NOT NULL",
                               -1, &stmt, nullptr) == SQLITE_OK) {
            const QByteArray guid = wkArgText(v[0]).toUtf8();
            sqlite3_bind_text(stmt, 1, guid.constData(), int(guid.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                member = sqlite3_column_int64(stmt, 0);
            sqlite3_finalize(stmt);
        }
    }
    // The count is reduced to 0 or 1, so a query may compare the result with 1.
    sqlite3_result_int64(ctx, member > 0 ? 1 : 0);
}

// self_sitecode(): the code of the session user's default site.
// get_site_name_by_code(code): the site's name.
void wkSiteNameByCode(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    // The null test comes first, so for a null code nothing is prepared and there is nothing to
    // finalize on this way out.
    if (sqlite3_value_type(v[0]) == SQLITE_NULL ||
        sqlite3_prepare_v2(db, "SELECT site_name FROM site WHERE code = ?1", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_null(ctx);
        return;
    }
    // Binds the argument with the type it came in, without a detour through text.
    sqlite3_bind_value(stmt, 1, v[0]);
    // The column's value belongs to the statement, so it is handed over as the result before the
    // statement is finalized.
    if (sqlite3_step(stmt) == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else
        sqlite3_result_null(ctx);
    sqlite3_finalize(stmt);
}

// get_user_name(user id): the user's display name; get_site_name(site id): the site's.
void wkUserNameFn(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // username steps in only where displayname is null; an empty displayname is returned as it is.
    scalarResult(ctx, "SELECT coalesce(displayname, username) FROM users WHERE user_id = ?1", {argText(v[0])});
}

void wkSiteNameFn(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT site_name FROM site WHERE site_id = ?1", {argText(v[0])});
}

// Goes from the user of the running client statement through usr_data.default_site_id to the site.
// A user without a default site, or a run outside a client statement, finds no row and gets null.
// The answer changes with the user, so the function is not registered as deterministic.
void wkSelfSiteCode(sqlite3_context *ctx, int, sqlite3_value **)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db->handle(),
                           "SELECT s.code FROM site s, usr_data d WHERE d.user_id = ?1 AND s.site_id = d.default_site_id",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_bind_int64(stmt, 1, db->clientUser());
    if (sqlite3_step(stmt) == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else
        sqlite3_result_null(ctx);
    sqlite3_finalize(stmt);
}

// A text parameter, null when empty.
QJsonValue wkText(const ProcedureCall &call, const char *name)
{
    // Turns a cleared field into a null column instead of an empty string. Blanks are not trimmed
    // here, so a text of blanks alone is kept; a caller who wants it trimmed does so itself.
    const QString t = text(call.value(name));
    return t.isEmpty() ? QJsonValue() : QJsonValue(t);
}

// A numeric parameter, null when not given.
QJsonValue wkNumber(const ProcedureCall &call, const char *name)
{
    const QJsonValue v = call.value(name);
    // Takes the number as JSON sent it, or as a string: " 12.5 " gives 12.5, with a point as the
    // decimal sign. An empty or blank string counts as not given and yields null, which clears the
    // column and is not the same as 0.
    if (v.isDouble())
        return v;
    if (v.isString() && !v.toString().trimmed().isEmpty())
        return v.toString().trimmed().toDouble();
    return QJsonValue();
}

// The common right check of the procedures that write worker records; each makes it before its
// first write. The partner branch of WRITE_CUSTYPE_LINK asks for a different right and does not
// come through here.
void wkRequireEmployers(Database &db, qint64 userId)
{
    if (!userHasRight(db, userId, QStringLiteral("employers")))
        refuseMissingRight(db, QStringList{QStringLiteral("employers")});
}


// The name stamped into changed and merged records. It reads displayname alone, without the
// fallback to username that the SQL function GET_USER_NAME has.
QString wkUserName(Database &db, qint64 userId)
{
    return text(firstRow(db, QStringLiteral("select displayname n from users where user_id = :u"), {{"u", userId}})
                    .value(QStringLiteral("n")));
}

// A live worker (no quick-login account) other than `id` with the same name key.
bool wkNameTaken(Database &db, qint64 id, const QString &name)
{
    // Names are compared by key, so "Kovács" and "KOVACS" clash. The worker's own id is left out,
    // or saving a record with its name unchanged would be refused. Quick-login accounts are rows
    // of cus_link too and must be filtered out, since their names are codes.
    return !select(db,
                   QStringLiteral("select 1 x from cus_link l where l.deleted is null and l.cus_link_id <> :id "
                                  "and l.nls_name = :n and not exists (select 1 from quick_user q "
                                  "where q.quick_usr_id = l.cus_link_id)"),
                   {{"id", id}, {"n", workerNameKey(name)}})
                .isEmpty();
}

// --- The worker's quick-login code ---
// A code has two homes that change together here: its own account (a cus_link row named
// by it, which quick_user maps to the worker), which the register reads, and its
// zsm_quick_code row with the PIN, which the sign-in checks.

constexpr int QuickCodeLength = 2;

// The account behind a worker's quick-login code, as it stood before a save. wkUpdateUser reads it
// once and passes it to both the check and the write, which need the old code beside the new one.
struct WkQuickAccount
{
    qint64 id = 0; // 0: the worker has no code
    QString code;
};

// quick_user ties the two ids together: usr_id is the worker and quick_usr_id the cus_link row
// named by the code. Mappings marked deleted are passed over, so a worker whose code was taken
// away counts as having none.
WkQuickAccount wkQuickAccount(Database &db, qint64 worker)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select q.quick_usr_id id, c.cus_link_name code from quick_user q, cus_link c "
                       "where q.usr_id = :w and q.deleted is null and c.cus_link_id = q.quick_usr_id"),
        {{"w", worker}});
    return {integer(row.value(QStringLiteral("id"))), text(row.value(QStringLiteral("code")))};
}

// A new code for the worker: two characters, for a worker who logs in, and in any case
// neither another user's login, nor another worker's code, nor a code the sign-in knows
// for another user. The error names the user who holds it.
void wkCheckQuickCode(Database &db, qint64 worker, const WkQuickAccount &own, const QString &code)
{
    // Checked first, as it needs no query: "7A" passes, "7" and "7AB" do not.
    if (code.size() != QuickCodeLength)
        throw DatabaseError(
            QStringLiteral("ORA-20906: A gyors bejelentkezési kód hossza \"%1\" karakter kell legyen!")
                .arg(QuickCodeLength),
            -20906);
    // A worker's login is the users row with the same id, so the worker's id is looked up there
    // directly.
    if (select(db, QStringLiteral("select 1 x from users where user_id = :w"), {{"w", worker}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20908: gyors bejelentkezési kódot csak felhasználói fiókkal "
                                           "rendelkező dolgozó kaphat"),
                            -20908);
    // Three lookups share holder, and each later one runs only while it is still empty, so the
    // first hit names the user in the error. Codes are compared in upper case: "ab" is taken when
    // "AB" exists. The worker's own login does not count against him.
    QJsonObject holder = firstRow(
        db,
        QStringLiteral("select username n from users where upper(username) = upper(:c) and user_id <> :w"),
        {{"c", code}, {"w", worker}});
    // The worker's own account is left out by its id, so a change from "ab" to "AB" is not refused
    // because of itself.
    if (holder.isEmpty())
        holder = firstRow(
            db,
            QStringLiteral("select u.username n from cus_link c, quick_user q, users u "
                           "where upper(c.cus_link_name) = upper(:c) and q.quick_usr_id = c.cus_link_id "
                           "and q.deleted is null and q.quick_usr_id <> :own and u.user_id = q.usr_id"),
            {{"c", code}, {"own", own.id}});
    // Catches a code that has its sign-in row but no live account in the register, which the
    // lookup before it would miss.
    if (holder.isEmpty())
        holder = firstRow(
            db,
            QStringLiteral("select u.username n from zsm_quick_code z, users u where upper(z.code) = "
                           "upper(:c) and z.user_id <> :w and u.user_id = z.user_id"),
            {{"c", code}, {"w", worker}});
    if (!holder.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20907: A(z) \"%1\" gyors bejelentkezési kód már hozzá van "
                                           "rendelve \"%2\" felhasználóhoz!")
                                .arg(code, text(holder.value(QStringLiteral("n")))),
                            -20907);
}

// Gives the worker the code (empty: none) in both homes. A renamed code keeps its PIN;
// a new one has none, and signs in with nothing until one is set.
void wkWriteQuickCode(Database &db, qint64 worker, const WkQuickAccount &own, const QString &code)
{
    // Three cases follow: the code is taken away, renamed or newly given. The last one expects a
    // code that is not empty, as it would otherwise insert an account without a name. wkUpdateUser
    // keeps to this by calling only when the code differs from the stored one.
    if (own.id != 0 && code.isEmpty()) {
        // The account is kept, marked deleted, with the code it had.
        execute(db,
                QStringLiteral("update quick_user set deleted = 'y' where usr_id = :w and quick_usr_id = :q"),
                {{"w", worker}, {"q", own.id}});
        // Both rows are marked, because readers look at different ones: wkQuickAccount tests
        // quick_user.deleted, while the checks on live workers test cus_link.deleted.
        execute(db, QStringLiteral("update cus_link set deleted = 'y' where cus_link_id = :q"),
                {{"q", own.id}});
    } else if (own.id != 0) {
        // nls_name is derived from the name and has to change together with it.
        execute(
            db,
            QStringLiteral("update cus_link set cus_link_name = :c, nls_name = :k where cus_link_id = :q"),
            {{"c", code}, {"k", workerNameKey(code)}, {"q", own.id}});
    } else {
        // Accounts and workers share the table cus_link, so the id comes from the same sequence
        // that INSERT_USER uses; another source could produce an id that is already taken.
        const qint64 id = integer(firstRow(db, QStringLiteral("select USERS_SEQ.NEXTVAL id from dual"))
                                      .value(QStringLiteral("id")));
        // Selecting from the worker's own row gives the account the worker's company. If that row
        // did not exist, the statement would insert nothing.
        execute(db,
                QStringLiteral(
                    "insert into cus_link (cus_link_id, cus_id, cus_link_name, nls_name, cus_link_guid, "
                    "enabled) select :id, cus_id, :c, :k, :guid, 'y' from cus_link where cus_link_id = :w"),
                {{"id", id},
                 {"c", code},
                 {"k", workerNameKey(code)},
                 {"guid", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                 {"w", worker}});
        execute(db, QStringLiteral("insert into quick_user (usr_id, quick_usr_id) values (:w, :id)"),
                {{"w", worker}, {"id", id}});
    }
    // Runs after each of the three cases, so the sign-in's row follows the register. It needs the
    // code from before the change as well as the new one; an empty string on either side stands
    // for no code.
    db.moveQuickCode(worker, own.code, code);
}

// INSERT_USER: an empty worker under the own company; the new id goes back.
QJsonObject wkInsertUser(Database &db, const ProcedureCall &call)
{
    wkRequireEmployers(db, call.userId);
    // The key is drawn before the insert because the caller gets it back and uses it in the later
    // UPDATE_USER call.
    const qint64 id =
        integer(firstRow(db, QStringLiteral("select USERS_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
    // An empty name is accepted here, and no clash is looked for. UPDATE_USER asks for a name that
    // is free; a record that never gets that far can be removed by DELETE_EMPTY_WORKERS.
    const QString name = text(call.value("pNAME"));
    execute(db,
            QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name, nls_name, cus_link_guid, enabled, "
                           "bertype) values (:id, :cus, :name, :key, :guid, :enabled, 1)"),
            {{"id", id},
             {"cus", integer(call.value("pCUS_ID"))},
             {"name", name},
             {"key", workerNameKey(name)},
             {"guid", QUuid::createUuid().toString(QUuid::WithoutBraces)},
             {"enabled", wkText(call, "pENABLED")}});
    return {{QStringLiteral("pCUS_LINK_ID"), id}};
}

// UPDATE_USER: the record page's save. The login name is never changed here; the
// quick-login code is, in both its homes.
QJsonObject wkUpdateUser(Database &db, const ProcedureCall &call)
{
    // The procedure makes its checks first and its writes last, so a refused save leaves the
    // record, the login's data and the quick-login code as they were. A new check belongs above
    // the first update.
    wkRequireEmployers(db, call.userId);
    const qint64 id = integer(call.value("pCUS_LINK_ID"));
    const QString name = text(call.value("pNAME")).trimmed();
    if (id <= 0 || select(db, QStringLiteral("select 1 x from cus_link where cus_link_id = :id"), {{"id", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20902: no worker with the id %1").arg(id), -20902);
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20903: the worker's name is required"), -20903);
    // Compared after trimming and by name key, so a difference in case or accents alone does not
    // make a name free.
    if (wkNameTaken(db, id, name))
        throw DatabaseError(QStringLiteral("ORA-20904: a worker named \"%1\" already exists").arg(name), -20904);
    // Workers without a card do not clash with each other, since an empty code skips the check.
    // Cards of deleted workers are free to be given out again.
    const QString card = text(call.value("pSERIAL_CARDCODE")).trimmed();
    if (!card.isEmpty() &&
        !select(db,
                QStringLiteral("select 1 x from cus_link where deleted is null and cus_link_id <> :id "
                               "and serial_cardcode = :c"),
                {{"id", id}, {"c", card}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20905: the card code \"%1\" belongs to another worker").arg(card), -20905);
    // The quick-login code changes only where the call names it.
    const bool quickNamed = call.find(QStringLiteral("pQUICK_LOGIN_NAME")) != nullptr;
    const QString quickCode = text(call.value("pQUICK_LOGIN_NAME")).trimmed();
    // The stored account is read only when the call names the code; otherwise the default with id
    // 0 stands in and is not used further.
    const WkQuickAccount quickAccount = quickNamed ? wkQuickAccount(db, id) : WkQuickAccount();
    // The comparison is exact, so a change from "ab" to "AB" counts and is written. A worker
    // without a code who is saved with an empty one counts as unchanged.
    const bool quickChanged = quickNamed && quickCode != quickAccount.code;
    if (quickChanged && !quickCode.isEmpty())
        wkCheckQuickCode(db, id, quickAccount, quickCode);
    // Each column the call names is set (also to null); the others keep their values.
    const struct
    {
        // Column and parameter names are fixed literals of this table. That matters because the
        // column name becomes part of the statement text, where no bind can stand.
        const char *column;
        const char *param;
        // Picks the reader: wkNumber when true, wkText when false. Both turn an empty value into
        // null.
        bool number;
    } columns[] = {{"cus_title_id", "pTITLE_ID", true},
                   {"position", "pPOSITION", false},
                   {"cus_link_postcode", "pPOSTCODE", false},
                   {"cus_link_city", "pCITY", false},
                   {"cus_link_address", "pADDRESS", false},
                   {"phone", "pPHONE", false},
                   {"pmobil", "pMOBILE", false},
                   {"pfax", "pFAX", false},
                   {"e_mail", "pEMAIL", false},
                   {"enabled", "pENABLED", false},
                   {"begin_state", "pBEGIN_STATE", false},
                   {"end_state", "pEND_STATE", false},
                   {"bertype", "pBERTYPE", true},
                   {"hourber", "pHOURBER", true},
                   {"teljber", "pTELJBER", true},
                   {"min_margin", "pMIN_MARGIN", true},
                   {"max_deadline", "pMAX_DEADLINE", true},
                   {"max_discount", "pMAX_DISCOUNT", true},
                   {"serial_cardcode", "pSERIAL_CARDCODE", false},
                   {"person_number", "pPERSON_NUMBER", false},
                   {"subcontractor", "psubcontractor", false},
                   {"signature_id", "pSIGNATURE_ID", true},
                   {"ugk_max_discount_percent", "pUGK_MAX_DISCOUNT_PERCENT", true},
                   {"ugk_max_reserving_day", "pUGK_MAX_RESERVING_DAY", true},
                   {"starttime", "pSTARTTIME", false},
                   {"endtime", "pENDTIME", false},
                   {"timescale", "pTIMESCALE", true},
                   {"skill_id", "pSKILL_ID", true},
                   {"service_costcover_id", "pSERVICE_COSTCOVER_ID", true},
                   {"crm_usr_id", "pCRM_USR_ID", true},
                   {"agazat_id", "pAGAZAT_ID", true},
                   {"ewanet_username", "pEWANET_USERNAME", false},
                   {"qiroconnect_user", "pQIROCONNECT_USER", false}};
    // These columns are set on every save. The list therefore never starts empty, and each further
    // column can be added with a leading comma.
    QString set = QStringLiteral("cus_link_name = :name, nls_name = :key, record_modify_user_name = :muser, "
                                 "record_modify_date = sysdate, record_modify_site_code = :msite");
    QJsonArray binds = bindList({{"name", name},
                                 {"key", workerNameKey(name)},
                                 {"muser", wkUserName(db, call.userId)},
                                 {"msite", wkText(call, "pRECORD_MODIFY_SITE_CODE")},
                                 {"id", id}});
    for (const auto &c : columns) {
        // Absent and empty differ: without pPHONE the phone stays as it is, while an empty pPHONE
        // sets it to null.
        if (!call.find(QString::fromLatin1(c.param)))
            continue;
        // The prefix keeps these binds apart from the fixed ones such as :name, :key and :id,
        // whatever columns are added to the table above.
        const QString bind = QStringLiteral("v_") + QString::fromLatin1(c.column);
        set += QStringLiteral(", %1 = :%2").arg(QString::fromLatin1(c.column), bind);
        const QJsonValue value = c.number ? wkNumber(call, c.param) : wkText(call, c.param);
        binds.append(QJsonObject{{QStringLiteral("name"), bind}, {QStringLiteral("value"), value}});
    }
    // The outside services' passwords are only ever written: an empty one keeps the old.
    for (const char *column : {"ewanet_password", "qiroconnect_password"}) {
        // The parameter's name is made from the column: ewanet_password is read from
        // pEWANET_PASSWORD.
        const QString param = QStringLiteral("p") + QString::fromLatin1(column).toUpper();
        // The temporary byte array lives until the end of this full expression, so the pointer
        // stays valid during the call. Kept in a variable of its own, it would dangle.
        const QString value = text(call.value(param.toLatin1().constData()));
        if (value.isEmpty())
            continue;
        const QString bind = QStringLiteral("v_") + QString::fromLatin1(column);
        set += QStringLiteral(", %1 = :%2").arg(QString::fromLatin1(column), bind);
        binds.append(QJsonObject{{QStringLiteral("name"), bind}, {QStringLiteral("value"), value}});
    }
    // The text put into the statement consists of literal column and bind names; what the user
    // typed travels in binds.
    db.executeSql(QStringLiteral("update cus_link set %1 where cus_link_id = :id").arg(set), binds);
    // The user's id at the manufacturer's diagnostic system belongs to the worker's login.
    if (call.find("pDaimlerUserId"))
        db.executeSql(QStringLiteral("update usr_data set daimleruserid = :v where user_id = :id"),
                      bindList({{"v", wkText(call, "pDaimlerUserId")}, {"id", id}}));
    // The code was checked before the record was written. quickAccount still holds the old code,
    // which the move in the sign-in's table needs.
    if (quickChanged)
        wkWriteQuickCode(db, id, quickAccount, quickCode);
    return {{QStringLiteral("pCUS_LINK_ID"), id}};
}

// DELETE_EMPTY_WORKERS: removes the caller's own abandoned new record (an empty name,
// no account, nothing linked); other administrators' new records stay.
QJsonObject wkDeleteEmptyWorker(Database &db, const ProcedureCall &call)
{
    wkRequireEmployers(db, call.userId);
    const qint64 id = integer(call.value("pCUS_LINK_ID"));
    // The conditions are part of the delete itself, so there is no gap between test and removal. A
    // null name and one of blanks both count as empty. A group link blocks the removal even when
    // it is marked deleted. When a condition fails, nothing is removed and the caller gets the
    // same empty answer.
    execute(db,
            QStringLiteral("delete from cus_link where cus_link_id = :id and nvl(length(trim(cus_link_name)), 0) = 0 "
                           "and not exists (select 1 from users u where u.user_id = cus_link.cus_link_id) "
                           "and not exists (select 1 from custype_link c where c.cus_link_id = cus_link.cus_link_id)"),
            {{"id", id}});
    return {};
}

// The message carries three parts split by semicolons: the reason, the old name and the new name.
// Because the function never returns, the checks in wkConcatenateUser can stand one after the
// other without else branches.
[[noreturn]] void wkRefuseMerge(const QString &reason, const QString &oldName, const QString &newName)
{
    throw DatabaseError(QStringLiteral("ORA-20900: %1;%2;%3").arg(reason, oldName, newName), -20900);
}

// CONCATENATE_USER: the old worker's groups and superiors move to the new one and the
// old record is marked deleted, with the merge recorded.
QJsonObject wkConcatenateUser(Database &db, const ProcedureCall &call)
{
    wkRequireEmployers(db, call.userId);
    const qint64 oldId = integer(call.value("pOLD_ID"));
    const qint64 newId = integer(call.value("pNEW_ID"));
    // Fetches the name and the deleted mark in one row. An empty object means that no worker has
    // the id.
    auto nameOf = [&db](qint64 id) {
        return firstRow(db, QStringLiteral("select cus_link_name n, deleted d from cus_link where cus_link_id = :id"),
                        {{"id", id}});
    };
    const QJsonObject oldRow = nameOf(oldId);
    const QJsonObject newRow = nameOf(newId);
    const QString oldName = text(oldRow.value(QStringLiteral("n")));
    const QString newName = text(newRow.value(QStringLiteral("n")));
    // Asked before the test for missing rows, so equal ids are reported as a merge with itself
    // even when no worker has that id.
    if (oldId == newId)
        wkRefuseMerge(QStringLiteral("a dolgozó önmagába nem vezethető össze"), oldName, newName);
    if (oldRow.isEmpty() || newRow.isEmpty())
        wkRefuseMerge(QStringLiteral("nincs ilyen dolgozó"), oldName, newName);
    // The surviving record has to be live, or the groups and superiors would move to a worker who
    // no longer shows.
    if (isSet(newRow.value(QStringLiteral("d"))))
        wkRefuseMerge(QStringLiteral("törölt dolgozóba nem lehet összevezetni"), oldName, newName);
    // The caller's own id must not be the one merged away, since his session works under it.
    if (oldId == call.userId)
        wkRefuseMerge(QStringLiteral("a bejelentkezett felhasználó nem vezethető össze"), oldName, newName);
    // An account cannot be merged away: its rights and history belong to its login.
    if (!select(db, QStringLiteral("select 1 x from users where user_id = :id"), {{"id", oldId}}).isEmpty())
        wkRefuseMerge(QStringLiteral("a törlendő dolgozónak felhasználói fiókja van"), oldName, newName);
    // Moves the groups the new worker does not have yet. With the old worker in groups 3 and 5 and
    // the new one in 5, the link to 3 moves and the link to 5 stays behind, as it would be a
    // duplicate.
    execute(db,
            QStringLiteral("update custype_link set cus_link_id = :n where cus_link_id = :o and custype_id not in "
                           "(select custype_id from custype_link where cus_link_id = :n and deleted is null)"),
            {{"n", newId}, {"o", oldId}});
    // Marks the links left behind. It has to come after the move; run earlier, it would mark the
    // links that are about to move as well.
    execute(db, QStringLiteral("update custype_link set deleted = 'y' where cus_link_id = :o"), {{"o", oldId}});
    // Pairs in which the old worker is the superior go to the new one, except where the new worker
    // is the subordinate, as that would place him under himself. With old 7 and new 9, (7, 12)
    // becomes (9, 12) and (7, 9) stays.
    execute(db, QStringLiteral("update cus_link_tree set cus_link_1 = :n where cus_link_1 = :o and cus_link_2 <> :n"),
            {{"n", newId}, {"o", oldId}});
    // The same for pairs in which the old worker is the subordinate: (4, 7) becomes (4, 9), while
    // (9, 7) stays.
    execute(db, QStringLiteral("update cus_link_tree set cus_link_2 = :n where cus_link_2 = :o and cus_link_1 <> :n"),
            {{"n", newId}, {"o", oldId}});
    // What still names the old worker now are the pairs between the two, which lose their meaning
    // with the merge. This has to follow both moves.
    execute(db, QStringLiteral("update cus_link_tree set deleted = 'y' where cus_link_1 = :o or cus_link_2 = :o"),
            {{"o", oldId}});
    // The row is marked, not deleted, so records that refer to the old id still find it.
    execute(db,
            QStringLiteral("update cus_link set deleted = 'y', record_modify_user_name = :u, record_modify_date = sysdate "
                           "where cus_link_id = :o"),
            {{"u", wkUserName(db, call.userId)}, {"o", oldId}});
    execute(db,
            QStringLiteral("update cus_link_history set merged = 'y', merged_date = sysdate where cus_link_id = :o"),
            {{"o", oldId}});
    // Both names are stored as they were at the merge, so the entry stays readable after a later
    // rename. The site is the caller's default site; without one the subquery gives null.
    execute(db,
            QStringLiteral("insert into cus_link_concatenate (new_usr_id, old_usr_id, new_usr_name, old_usr_name, "
                           "record_create_date, record_create_user_name, record_create_site_code) "
                           "values (:n, :o, :nname, :oname, sysdate, :u, (select s.code from site s, usr_data d "
                           "where d.user_id = :uid and s.site_id = d.default_site_id))"),
            {{"n", newId},
             {"o", oldId},
             {"nname", newName},
             {"oname", oldName},
             {"u", wkUserName(db, call.userId)},
             {"uid", call.userId}});
    return {};
}

// --- The side pages of the record: each list written at once by its procedure. ---

bool wkRemoving(const ProcedureCall &call)
{
    // What pdelete contains does not matter, only that it is not empty: "y" removes, and so does
    // "n". A caller who wants to write has to leave it empty.
    return !text(call.value("pdelete")).isEmpty();
}

// The worker a side-page write names must exist.
qint64 wkWorker(Database &db, const ProcedureCall &call, const char *param)
{
    // The parameter's name is passed in because the procedures differ: pCUS_LINK_ID, pusr_id,
    // pcus_link_1 and pcus_link_2. A record marked deleted still passes, since only its existence
    // is tested.
    const qint64 id = integer(call.value(param));
    if (id <= 0 || select(db, QStringLiteral("select 1 x from cus_link where cus_link_id = :id"), {{"id", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20902: no worker with the id %1").arg(id), -20902);
    return id;
}

// WRITE_CUSTYPE_LINK with a partner (pCUS_ID): the partner gets the partner type (a
// removed link comes back); it is the partner editors' right.
QJsonObject wkWritePartnerTypeLink(Database &db, const ProcedureCall &call)
{
    // Asks for customer_editing, not for "employers", because a partner's record is changed here
    // and no worker's. The check has to be made here, as wkWriteCustypeLink branches off before
    // its own.
    if (!userHasRight(db, call.userId, QStringLiteral("customer_editing")))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs jogosultsága: customer_editing"), -20900);
    const qint64 partner = integer(call.value("pCUS_ID"));
    const qint64 type = integer(call.value("pCUSTYPE_ID"));
    if (select(db, QStringLiteral("select 1 x from customer where cus_id = :c"), {{"c", partner}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20902: no partner with the id %1").arg(partner), -20902);
    if (select(db, QStringLiteral("select 1 x from custype where custype_id = :t and deleted is null"), {{"t", type}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20930: no partner type with the id %1").arg(type), -20930);
    // The update brings back a removed link, and the insert then adds a row only if the pair has
    // none at all. Together they leave the pair linked whether it was new, removed or already
    // live, so the call can be repeated.
    execute(db, QStringLiteral("update custype_link set deleted = null where cus_id = :c and custype_id = :t"),
            {{"c", partner}, {"t", type}});
    execute(db,
            QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) select :nk, :c, "
                           ":t where not exists (select 1 from "
                           "custype_link where cus_id = :c and custype_id = :t)"),
            {{"nk", nextKey(db, "custype_link", "custype_link_id")}, {"c", partner}, {"t", type}});
    return {};
}

// WRITE_CUSTYPE_LINK: the worker joins a worker group (a removed link comes back) or
// leaves it.
QJsonObject wkWriteCustypeLink(Database &db, const ProcedureCall &call)
{
    // The partner branch is taken only when a partner is given and no worker. With both given, the
    // call is treated as one about the worker. It comes before the right check because the two
    // branches need different rights.
    if (!call.value("pCUS_ID").isNull() && call.value("pCUS_LINK_ID").isNull())
        return wkWritePartnerTypeLink(db, call);
    wkRequireEmployers(db, call.userId);
    const qint64 worker = wkWorker(db, call, "pCUS_LINK_ID");
    const qint64 group = integer(call.value("pCUSTYPE_ID"));
    // Leaving is handled before the group is looked up, so a worker can still leave a group that
    // has since been deleted. Leaving a group he is not in changes nothing.
    if (wkRemoving(call)) {
        execute(db, QStringLiteral("update custype_link set deleted = 'y' where cus_link_id = :w and custype_id = :g "
                                   "and deleted is null"),
                {{"w", worker}, {"g", group}});
        return {};
    }
    // custype holds partner types and worker groups side by side; the flag 'D' keeps a worker from
    // being put into a partner type.
    if (select(db, QStringLiteral("select 1 x from custype where custype_id = :g and standard_flag = 'D' and deleted is null"),
               {{"g", group}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20930: no worker group with the id %1").arg(group), -20930);
    // A live link makes the call a success without a write. One marked deleted does not count, so
    // a worker who rejoins gets a fresh row beside the old one.
    if (!select(db, QStringLiteral("select 1 x from custype_link where cus_link_id = :w and custype_id = :g "
                                   "and deleted is null"),
                {{"w", worker}, {"g", group}})
             .isEmpty())
        return {};
    execute(db,
            QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, custype_id) "
                           "select :nk, :w, :g"),
            {{"nk", nextKey(db, "custype_link", "custype_link_id")}, {"w", worker}, {"g", group}});
    return {};
}

// write_cus_link_tree: a subordinate placed under the worker, its order changed, or the
// pair removed. A worker is never placed under itself or under its own subordinates.
QJsonObject wkWriteCusLinkTree(Database &db, const ProcedureCall &call)
{
    wkRequireEmployers(db, call.userId);
    const qint64 rowId = integer(call.value("pCUS_LINK_TREE_ID"));
    // With a row id the call concerns an existing pair: it is removed or gets a new priority, and
    // the workers in the call are not read. Without one the pair is found by its two workers.
    if (rowId > 0) {
        if (wkRemoving(call))
            execute(db, QStringLiteral("update cus_link_tree set deleted = 'y' where cus_link_tree_id = :r"),
                    {{"r", rowId}});
        else
            execute(db, QStringLiteral("update cus_link_tree set priority = :p where cus_link_tree_id = :r"),
                    {{"r", rowId}, {"p", integer(call.value("pPRIORITY"))}});
        return {{QStringLiteral("pduplicated"), QJsonValue()}};
    }
    const qint64 superior = wkWorker(db, call, "pcus_link_1");
    const qint64 subordinate = wkWorker(db, call, "pcus_link_2");
    // Removing by pair marks the rows that join the two in this direction; a pair with the roles
    // swapped is another relation.
    if (wkRemoving(call)) {
        execute(db, QStringLiteral("update cus_link_tree set deleted = 'y' where cus_link_1 = :a and cus_link_2 = :b"),
                {{"a", superior}, {"b", subordinate}});
        return {{QStringLiteral("pduplicated"), QJsonValue()}};
    }
    // An existing pair is reported through pduplicated and not as an error, so the client can tell
    // it apart from a refusal. The null in the other answers means that this was not the case.
    if (!select(db, QStringLiteral("select 1 x from cus_link_tree where cus_link_1 = :a and cus_link_2 = :b "
                                   "and deleted is null"),
                {{"a", superior}, {"b", subordinate}})
             .isEmpty())
        return {{QStringLiteral("pduplicated"), QStringLiteral("y")}};
    // Collects everyone below the subordinate, himself included, and refuses if the superior is
    // among them. With 1 over 2 and 2 over 3, placing 1 under 3 starts at 1, reaches 2 and 3, and
    // finds the superior 3. "union" drops repeated ids, so the search ends even if the stored tree
    // has a loop; "union all" would not.
    const bool circular =
        superior == subordinate ||
        !select(db,
                QStringLiteral("with recursive below(id) as (select :b union select t.cus_link_2 from cus_link_tree t, "
                               "below where t.cus_link_1 = below.id and t.deleted is null) "
                               "select 1 x from below where id = :a"),
                {{"a", superior}, {"b", subordinate}})
             .isEmpty();
    if (circular)
        throw DatabaseError(QStringLiteral("ORA-20931: A dolgozó nem lehet a saját felettese!"), -20931);
    const qint64 id =
        integer(firstRow(db, QStringLiteral("select CUS_LINK_TREE_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
    execute(db,
            QStringLiteral("insert into cus_link_tree (cus_link_tree_id, cus_link_1, cus_link_2, priority) "
                           "values (:id, :a, :b, :p)"),
            {{"id", id}, {"a", superior}, {"b", subordinate}, {"p", integer(call.value("pPRIORITY"))}});
    return {{QStringLiteral("pduplicated"), QJsonValue()}};
}

// write_usr_maxdiscount: the worker's maximum discount for an article group (0 to 100).
QJsonObject wkWriteMaxDiscount(Database &db, const ProcedureCall &call)
{
    wkRequireEmployers(db, call.userId);
    const qint64 worker = wkWorker(db, call, "pusr_id");
    const qint64 group = integer(call.value("partgroup_id"));
    // Removing comes before the range check, so it needs no discount.
    if (wkRemoving(call)) {
        execute(db, QStringLiteral("delete from usr_maxdiscount where usr_id = :w and artgroup_id = :g"),
                {{"w", worker}, {"g", group}});
        return {};
    }
    // A discount that is not given reads as 0, which is in range and stored as such. Both ends are
    // allowed: 0 and 100 pass, 100.5 is refused.
    const double discount = wkNumber(call, "pmaxdiscount").toDouble();
    if (group <= 0 || discount < 0 || discount > 100)
        throw DatabaseError(QStringLiteral("ORA-20932: an article group and a discount of 0 to 100 are required"), -20932);
    // "or replace" turns a second write for the same worker and group into a change; it works
    // through the table's unique key.
    execute(db, QStringLiteral("insert or replace into usr_maxdiscount (usr_id, artgroup_id, maxdiscount) "
                               "values (:w, :g, :d)"),
            {{"w", worker}, {"g", group}, {"d", discount}});
    return {};
}

// write_cus_link_brand / write_cus_link_site: result 1 when the assignment exists already.
QJsonObject wkWriteAssignment(Database &db, const ProcedureCall &call, const QString &table, const QString &column,
                              qint64 value)
{
    // Shared by the brand and site procedures, which differ only in table and column. Those two
    // names become part of the statement text, so callers must pass literals and never a value
    // from the call.
    wkRequireEmployers(db, call.userId);
    const qint64 worker = wkWorker(db, call, "pCUS_LINK_ID");
    // One condition serves both the removal and the test for an existing row, so the two cannot
    // come to mean different pairs.
    const QString where = QStringLiteral(" where cus_link_id = :w and %1 = :v").arg(column);
    // The row is really deleted here, unlike group links and tree pairs, which are only marked.
    // Removing an assignment that is not there also answers 0.
    if (wkRemoving(call)) {
        execute(db, QStringLiteral("delete from ") + table + where, {{"w", worker}, {"v", value}});
        return {{QStringLiteral("result"), 0}};
    }
    if (!select(db, QStringLiteral("select 1 x from ") + table + where, {{"w", worker}, {"v", value}}).isEmpty())
        return {{QStringLiteral("result"), 1}};
    execute(db, QStringLiteral("insert into %1 (cus_link_id, %2) values (:w, :v)").arg(table, column),
            {{"w", worker}, {"v", value}});
    return {{QStringLiteral("result"), 0}};
}

// The brand must exist to be assigned, but not to be removed, so an assignment to a brand that is
// gone can still be taken away. The check of "employers" follows in wkWriteAssignment.
QJsonObject wkWriteBrand(Database &db, const ProcedureCall &call)
{
    const qint64 brand = integer(call.value("pBRAND_ID"));
    if (!wkRemoving(call) &&
        select(db, QStringLiteral("select 1 x from ncar_brand where brand_id = :b"), {{"b", brand}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20933: no brand with the id %1").arg(brand), -20933);
    return wkWriteAssignment(db, call, QStringLiteral("cus_link_brand"), QStringLiteral("brand_id"), brand);
}

// A worker who is a user (the user of his id) logs in and works at his worker record's
// sites: the user's sites and default site follow the record's.
void wkKeepUserSites(Database &db, qint64 worker)
{
    // A worker without a login has no sites of a user to keep in step.
    if (select(db, QStringLiteral("select 1 x from users where user_id = :w"), {{"w", worker}}).isEmpty())
        return;
    // The first of three steps that depend on each other: drop the sites the record no longer has,
    // add the missing ones, then choose the default from the result.
    execute(db,
            QStringLiteral("delete from usr_site where user_id = :w and site_id not in (select site_id from "
                           "cus_link_site where cus_link_id = :w)"),
            {{"w", worker}});
    execute(db,
            QStringLiteral("insert into usr_site (user_id, site_id) select :w, site_id from cus_link_site where "
                           "cus_link_id = :w and site_id not in (select site_id from usr_site where user_id = :w)"),
            {{"w", worker}});
    // The first value found wins: the record's default site, the present default if it is still
    // among the user's sites, the lowest of those sites, and at last the old value. With sites 2
    // and 4, no default on the record and 3 stored, the answer is 2. It reads usr_site, so it must
    // run after the two statements above.
    execute(db,
            QStringLiteral("update usr_data set default_site_id = coalesce((select min(site_id) from cus_link_site "
                           "where cus_link_id = :w and def_site = 'y'), case when default_site_id in (select "
                           "site_id from usr_site where user_id = :w) then default_site_id end, (select "
                           "min(site_id) from usr_site where user_id = :w), default_site_id) where user_id = :w"),
            {{"w", worker}});
}

// Links the worker to a site or removes the link, and then brings the sites of his login into
// line.
QJsonObject wkWriteSite(Database &db, const ProcedureCall &call)
{
    // Callers spell the parameter in two ways; the lower-case form is used when both are present.
    const qint64 site = integer(call.value(call.find(QStringLiteral("psite_id")) ? "psite_id" : "pSITE_ID"));
    if (!wkRemoving(call) &&
        select(db, QStringLiteral("select 1 x from site where site_id = :s and deleted is null"), {{"s", site}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20934: no site with the id %1").arg(site), -20934);
    const QJsonObject result =
        wkWriteAssignment(db, call, QStringLiteral("cus_link_site"), QStringLiteral("site_id"), site);
    // Has to follow the write, because it copies what cus_link_site holds at that moment. It also
    // runs when the assignment existed already, which mends a login whose sites had drifted apart.
    wkKeepUserSites(db, wkWorker(db, call, "pCUS_LINK_ID"));
    return result;
}

// Makes one of the worker's sites his default. The site has to be assigned first through
// write_cus_link_site.
QJsonObject wkSetDefaultSite(Database &db, const ProcedureCall &call)
{
    wkRequireEmployers(db, call.userId);
    const qint64 worker = wkWorker(db, call, "pCUS_LINK_ID");
    const qint64 site = integer(call.value("pSITE_ID"));
    if (select(db, QStringLiteral("select 1 x from cus_link_site where cus_link_id = :w and site_id = :s"),
               {{"w", worker}, {"s", site}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20935: the site is not the worker's"), -20935);
    // A single statement sets the mark on the chosen site and clears it on the others, as the case
    // without an else gives null. There is no moment with two defaults or with none.
    execute(db,
            QStringLiteral("update cus_link_site set def_site = case when site_id = :s then 'y' end "
                           "where cus_link_id = :w"),
            {{"w", worker}, {"s", site}});
    // Carries the new default over to the login, where SELF_SITECODE reads it.
    wkKeepUserSites(db, worker);
    return {};
}

// write_worker_codes: the worker's codes for a brand. A code another worker holds for
// the same brand is refused, as is a FORD advisor code that is not six characters.
QJsonObject wkWriteWorkerCodes(Database &db, const ProcedureCall &call)
{
    wkRequireEmployers(db, call.userId);
    const qint64 worker = wkWorker(db, call, "pCUS_LINK_ID");
    const qint64 brand = integer(call.value("pBRAND_ID"));
    // The row is fetched with its name and not just tested, because the rule for advisor codes
    // below depends on the brand.
    const QJsonObject brandRow =
        firstRow(db, QStringLiteral("select brand from ncar_brand where brand_id = :b"), {{"b", brand}});
    if (brandRow.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20933: no brand with the id %1").arg(brand), -20933);
    // Each name serves twice: as the column, and in upper case with a "p" in front as the
    // parameter, so advisor_code is read from pADVISOR_CODE.
    const char *columns[] = {"advisor_code", "worker_code", "cds_code", "counter_code", "vhc_code"};
    QJsonObject codes;
    for (const char *c : columns) {
        const QString param = QStringLiteral("p") + QString::fromLatin1(c).toUpper();
        const QString value = text(call.value(param.toLatin1().constData())).trimmed();
        codes.insert(QString::fromLatin1(c), value.isEmpty() ? QJsonValue() : QJsonValue(value));
    }
    const QString advisor = text(codes.value(QStringLiteral("advisor_code")));
    // The brand is compared in upper case. An empty advisor code is allowed for FORD too, so the
    // length counts only when a code is given.
    if (text(brandRow.value(QStringLiteral("brand"))).toUpper() == QLatin1String("FORD") && !advisor.isEmpty() &&
        advisor.size() != 6)
        throw DatabaseError(QStringLiteral("ORA-20936: GWE azononosító kód 6 karakter kell legyen !"), -20936);
    // Each code is compared within its own column and brand: the same value may be one worker's
    // advisor code and another's counter code. Empty codes are skipped, as many workers have none.
    // The write comes after the whole loop, so one clash stores nothing.
    for (const char *c : columns) {
        const QJsonValue value = codes.value(QString::fromLatin1(c));
        if (value.isNull())
            continue;
        const QJsonObject holder = firstRow(
            db,
            QStringLiteral("select l.cus_link_name n from worker_codes w, cus_link l where l.cus_link_id = w.cus_link_id "
                           "and w.brand_id = :b and w.%1 = :v and w.cus_link_id <> :w")
                .arg(QString::fromLatin1(c)),
            {{"b", brand}, {"v", value}, {"w", worker}});
        if (!holder.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20937: Van már ilyen adat: %1 - %2!")
                                    .arg(text(value), text(holder.value(QStringLiteral("n")))),
                                -20937);
    }
    // The whole row is replaced, so a code left empty in the call is cleared. This differs from
    // UPDATE_USER, which leaves unnamed columns alone; a caller has to send every code that should
    // stay.
    execute(db,
            QStringLiteral("insert or replace into worker_codes (cus_link_id, brand_id, advisor_code, worker_code, "
                           "cds_code, counter_code, vhc_code) values (:w, :b, :a, :k, :c, :p, :v)"),
            {{"w", worker},
             {"b", brand},
             {"a", codes.value(QStringLiteral("advisor_code"))},
             {"k", codes.value(QStringLiteral("worker_code"))},
             {"c", codes.value(QStringLiteral("cds_code"))},
             {"p", codes.value(QStringLiteral("counter_code"))},
             {"v", codes.value(QStringLiteral("vhc_code"))}});
    return {};
}

// The worker a mobility-service call names by its guid; refused when there is none.
qint64 wkWorkerByGuid(Database &db, const QJsonValue &guid)
{
    const QJsonObject row = firstRow(db, QStringLiteral("select cus_link_id from cus_link where cus_link_guid = :g"),
                                     {{"g", text(guid)}});
    // The empty guid is tested as well, so that a row stored with an empty guid can never be
    // picked by a call that names nobody.
    if (row.isEmpty() || text(guid).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20902: no worker with the guid %1").arg(text(guid)), -20902);
    return integer(row.value(QStringLiteral("cus_link_id")));
}

// The worker's functions in the mobility-services module with their category names.
QJsonValue wkVolmFunctions(Database &db, const QJsonObject &doc)
{
    // The left join keeps a function whose code has no entry in the list; its name is then null.
    // An unknown guid gives an empty list here and not an error, unlike the two writes below.
    return db.executeQuery(QStringLiteral("select f.code, c.description name from worker_volm_function f join cus_link l "
                                          "on l.cus_link_id = f.cus_link_id left join code_list c on c.list_name = "
                                          "'volm_service_category' and c.code = f.code where l.cus_link_guid = :g "
                                          "order by f.code"),
                           bindList({{"g", text(memberOf(doc, QStringLiteral("cus_link_guid")))}}));
}

// Gives a worker one more function of the mobility-services module, refusing codes that are
// unknown or already held.
void wkInsertVolmFunction(Database &db, const QJsonObject &doc)
{
    // The member is called cus_link_id but has to carry the worker's guid, as it is looked up in
    // cus_link_guid. Reading and deleting take the guid from the member cus_link_guid.
    const qint64 worker = wkWorkerByGuid(db, memberOf(doc, QStringLiteral("cus_link_id")));
    const QString code = text(memberOf(doc, QStringLiteral("code"))).trimmed();
    // Only live entries of the category list can be given. A code retired from the list stays with
    // the workers who have it and can still be removed.
    if (select(db, QStringLiteral("select 1 x from code_list where list_name = 'volm_service_category' and code = :c "
                                  "and deleted is null"),
               {{"c", code}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20906: unknown mobility-service function \"%1\"").arg(code), -20906);
    if (!select(db, QStringLiteral("select 1 x from worker_volm_function where cus_link_id = :w and code = :c"),
                {{"w", worker}, {"c", code}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20907: Van már ilyen kódu funkciója a dolgozónak!"), -20907);
    execute(db, QStringLiteral("insert into worker_volm_function (cus_link_id, code) values (:w, :c)"),
            {{"w", worker}, {"c", code}});
}

void wkDeleteVolmFunction(Database &db, const QJsonObject &doc)
{
    // The worker must exist, but the function need not: removing one he does not have is no error.
    // The code is trimmed as in the insert, so the two match.
    const qint64 worker = wkWorkerByGuid(db, memberOf(doc, QStringLiteral("cus_link_guid")));
    execute(db, QStringLiteral("delete from worker_volm_function where cus_link_id = :w and code = :c"),
            {{"w", worker}, {"c", text(memberOf(doc, QStringLiteral("code"))).trimmed()}});
}

// Connects this area with the server: SQL functions first, then the procedures and methods whose
// statements may use them. The lambdas hold db by reference, and two of the functions keep its
// address, so the database must outlive them.
void setupWorkers(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    // The only function here marked deterministic: its result depends on nothing but its argument,
    // so SQLite may reuse it within a statement. The others read tables or the current user and
    // must not carry the flag.
    registerSqlFunction(handle, "HUNGSTR", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, wkHungstr);
    // This function and SELF_SITECODE get the address of db as user data, because they need the
    // current user; the others find the connection through their context or need none.
    registerSqlFunction(handle, "GET_AKTUSR_ID", 0, SQLITE_UTF8, &db, wkAktUsrId);
    registerSqlFunction(handle, "SELF_SITECODE", 0, SQLITE_UTF8, &db, wkSelfSiteCode);
    registerSqlFunction(handle, "GET_SITE_NAME_BY_CODE", 1, SQLITE_UTF8, nullptr, wkSiteNameByCode);
    registerSqlFunction(handle, "GET_USER_NAME", 1, SQLITE_UTF8, nullptr, wkUserNameFn);
    registerSqlFunction(handle, "GET_SITE_NAME", 1, SQLITE_UTF8, nullptr, wkSiteNameFn);
    registerSqlFunction(handle, "IS_CUS_LINK_SITE", 2, SQLITE_UTF8, nullptr, wkIsCusLinkSite);
    // SQLite tells functions apart by name and number of arguments, so each form is registered on
    // its own, with the same code behind both.
    for (int args : {1, 2})
        registerSqlFunction(handle, "ZSM_QIRO__IS_USER_MEMBER_OF_SP_LEV_1_GRP", args, SQLITE_UTF8, nullptr,
                            wkSupportMember);

    db.registerProcedure(QStringLiteral("INSERT_USER"), byData("the workers' editing right of the session's own user", {"employers"}), &wkInsertUser);
    db.registerProcedure(QStringLiteral("UPDATE_USER"), byData("the workers' editing right of the session's own user", {"employers"}), &wkUpdateUser);
    db.registerProcedure(QStringLiteral("DELETE_EMPTY_WORKERS"), byData("the workers' editing right of the session's own user", {"employers"}), &wkDeleteEmptyWorker);
    db.registerProcedure(QStringLiteral("CONCATENATE_USER"), byData("the workers' editing right of the session's own user", {"employers"}), &wkConcatenateUser);
    // Which right applies depends on the parameters, as a call for a partner needs
    // customer_editing; the handler decides it.
    db.registerProcedure(QStringLiteral("WRITE_CUSTYPE_LINK"), byData("the workers' editing right of the session's own user", {"employers"}), &wkWriteCustypeLink);
    db.registerProcedure(QStringLiteral("write_cus_link_tree"), byData("the workers' editing right of the session's own user", {"employers"}), &wkWriteCusLinkTree);
    db.registerProcedure(QStringLiteral("write_usr_maxdiscount"), byData("the workers' editing right of the session's own user", {"employers"}), &wkWriteMaxDiscount);
    db.registerProcedure(QStringLiteral("write_cus_link_brand"), anyRightOf({"employers"}), &wkWriteBrand);
    db.registerProcedure(QStringLiteral("write_cus_link_site"), anyRightOf({"employers"}), &wkWriteSite);
    db.registerProcedure(QStringLiteral("set_default_cus_link_site"), byData("the workers' editing right of the session's own user", {"employers"}), &wkSetDefaultSite);
    db.registerProcedure(QStringLiteral("write_worker_codes"), byData("the workers' editing right of the session's own user", {"employers"}), &wkWriteWorkerCodes);

    // The workers' functions in the mobility-services module.
    server.registerMethod(QStringLiteral("VolmInterface.get_advisor_volm"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return wkVolmFunctions(db, p.at(0).toObject()); });
    // The right is named in the registration because wkInsertVolmFunction makes no right check of
    // its own. The same holds for the removal below.
    server.registerMethod(QStringLiteral("VolmInterface.insert_worker_volm"), anyRightOf({"employers"}),
                          [&db](RpcContext &, const QJsonArray &p) {
                              wkInsertVolmFunction(db, p.at(0).toObject());
                              // True is the answer of a call that went through; the refusals leave
                              // as exceptions before this line.
                              return QJsonValue(true);
                          });
    server.registerMethod(QStringLiteral("VolmInterface.delete_worker_volm"), anyRightOf({"employers"}),
                          [&db](RpcContext &, const QJsonArray &p) {
                              wkDeleteVolmFunction(db, p.at(0).toObject());
                              return QJsonValue(true);
                          });
    // The worker groups: customer types flagged 'D', with their number codes.
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_custype_workers"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &) {
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select custype_id, custype_code code, description from custype "
                                                 "where standard_flag = 'D' and deleted is null order by description"),
                                  QJsonArray()));
                          });
    // The live workers of a worker group by its number code (the inter-site carriers are
    // group 190); the stand-in keeps no further selection for the flag and the number.
    server.registerMethod(
        QStringLiteral("ClientSupportInterface.get_workers_by_code"), anyUser(AnyUser::Lookup),
        [&db](RpcContext &, const QJsonArray &p) {
            // "distinct" is needed because a worker can have more than one live link to groups
            // with this code and would otherwise be listed twice. Deleted links and deleted
            // workers are left out, while a group marked deleted is not filtered here.
            return QJsonValue(db.executeQuery(
                QStringLiteral("select distinct l.cus_link_id, l.cus_link_name name from cus_link l, "
                               "custype_link k, custype t where k.cus_link_id = l.cus_link_id and "
                               "k.deleted is null and t.custype_id = k.custype_id and "
                               "t.standard_flag = 'D' and t.custype_code = :code and l.deleted is "
                               "null order by l.cus_link_name"),
                bindList({{"code", integer(p.at(0))}})));
        });
}

} // namespace

// Ties setupWorkers to the area's name during static initialisation; the function has internal
// linkage and is not called by name elsewhere.
const AreaRegistration workersArea("workers", &setupWorkers);

} // namespace qiro::server
