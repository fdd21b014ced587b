// Logging in: password and quick-code authentication, password change, and login by
// authentication token or Kerberos principal. Every check answers 0 for success and
// logs the session in as the user found; any other number is an error code the
// client shows. Tokens and PINs are compared by their SHA-256 hashes only.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <optional>

namespace {

using qiro::server::AppServer;
using qiro::server::Database;
using qiro::server::RpcContext;

constexpr int Success = 0;
constexpr int BadCredentials = 1;
constexpr int NotAllowedHere = 2;
constexpr int Revoked = 3;
constexpr int PasswordReused = 10;
constexpr int MinPasswordLength = Database::MinPasswordLength;
// The password an administrator set has expired at once: maximum age 0 days.
constexpr int PasswordExpired = 1000;

QString sha256Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString textArg(const QJsonArray &params, int i)
{
    const QJsonValue v = params.at(i);
    return v.isString() ? v.toString() : QString();
}

// One prepared statement with positional text/integer binds.
class Statement
{
public:
    Statement(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw qiro::server::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int i, const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement &bind(int i, qint64 value)
    {
        sqlite3_bind_int64(m_stmt, i, value);
        return *this;
    }
    bool row()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw qiro::server::DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        return rc == SQLITE_ROW;
    }
    qint64 integer(int col) const { return sqlite3_column_int64(m_stmt, col); }
    bool isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }
    QString text(int col) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col)));
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// The user's name when the user exists and is enabled.
std::optional<QString> enabledUserName(Database &db, qint64 userId)
{
    Statement s(db.handle(), "SELECT username FROM users WHERE user_id = ?1 AND enabled = 'Y'");
    s.bind(1, userId);
    if (!s.row())
        return std::nullopt;
    return s.text(0);
}

int logIn(Database &db, RpcContext &ctx, qint64 userId)
{
    const std::optional<QString> name = enabledUserName(db, userId);
    if (!name)
        return BadCredentials;
    ctx.session.handedOverBy = 0;
    ctx.session.userId = userId;
    ctx.session.userName = *name;
    ctx.session.stale = false;
    return Success;
}

void logOut(RpcContext &ctx)
{
    ctx.session.userId = 0;
    ctx.session.userName.clear();
}

int quickLogin(Database &db, RpcContext &ctx, const QString &code, const QString &pin)
{
    // A locked code answers as a wrong PIN does: the answer never tells that a code exists.
    const qint64 userId = db.authenticateQuickCode(code, pin);
    if (!userId)
        return BadCredentials;
    // Another user taking over the workstation goes on with what its user left on it; the
    // same user confirming himself keeps what was handed to him.
    const qint64 before = ctx.session.userId;
    const qint64 handed = ctx.session.handedOverBy;
    const int result = logIn(db, ctx, userId);
    if (result == Success)
        ctx.session.handedOverBy = before != 0 && before != userId ? before : handed;
    return result;
}

int authenticate(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QString user = textArg(p, 0);
    const QString password = textArg(p, 1);
    const bool quick = textArg(p, 3) == QLatin1String("y");
    const int result = quick ? quickLogin(db, ctx, user, password) : (user.isEmpty() ? BadCredentials : [&] {
        const qint64 id = db.authenticate(user, password);
        if (id && qiro::server::passwordMustChange(db, id))
            return PasswordExpired;
        return id ? logIn(db, ctx, id) : BadCredentials;
    }());
    if (result != Success)
        logOut(ctx);
    return result;
}

int changePassword(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QString user = textArg(p, 0);
    const QString oldPassword = textArg(p, 1);
    const QString newPassword = textArg(p, 2);
    // Only one's own password, and only with the old one. Without a login the old
    // password alone proves the user: a password an administrator set is changed
    // before its owner may log in.
    if (ctx.session.userId != 0 && user.compare(ctx.session.userName, Qt::CaseInsensitive) != 0)
        return BadCredentials;
    const qint64 id = db.authenticate(user, oldPassword);
    if (!id)
        return BadCredentials;
    if (newPassword.size() < MinPasswordLength)
        return 100 + MinPasswordLength;
    if (newPassword == oldPassword)
        return PasswordReused;
    db.setPassword(id, newPassword);
    qiro::server::execute(db, QStringLiteral("update users set password_must_change = null where user_id = :id"),
                          {{"id", id}});
    return Success;
}

// Arguments: token, run mode, computer name, operating-system user, IP address.
int checkToken(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    logOut(ctx);
    const QString token = textArg(p, 0);
    if (token.isEmpty())
        return BadCredentials;
    Statement s(db.handle(),
                "SELECT user_id, computer_name, run_mode, deleted FROM zsm_auth_token WHERE token_hash = ?1");
    s.bind(1, sha256Hex(token));
    if (!s.row())
        return BadCredentials;
    if (!s.isNull(3))
        return Revoked;
    if (!s.isNull(1) && s.text(1).compare(textArg(p, 2), Qt::CaseInsensitive) != 0)
        return NotAllowedHere;
    if (!s.isNull(2) && s.text(2) != textArg(p, 1))
        return NotAllowedHere;
    return logIn(db, ctx, s.integer(0));
}

// A name alone proves nothing: only principals registered for a user are accepted.
int checkKerberosName(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    logOut(ctx);
    const QString principal = textArg(p, 0);
    if (principal.isEmpty())
        return BadCredentials;
    Statement s(db.handle(), "SELECT user_id FROM zsm_kerberos_user WHERE principal = ?1");
    s.bind(1, principal);
    if (!s.row())
        return BadCredentials;
    return logIn(db, ctx, s.integer(0));
}

// --- The token register's procedures ------------------------------------------------

void tokCheckRight(Database &db, const qiro::server::ProcedureCall &call)
{
    if (!qiro::server::userHasRight(db, call.userId, QStringLiteral("auth_token_maintenance")))
        qiro::server::refuseMissingRight(db, QStringList{QStringLiteral("auth_token_maintenance")});
}

// PKG_AUTH_TOKEN.INSERT_ZSM_AUTH_TOKEN: a new token for an enabled user on a live
// terminal and site. Its text goes back once, in ptoken; the table keeps its hash and
// its first four characters. The terminal's computer and the start-up mode's code
// become the token's login conditions.
QJsonObject tokInsert(Database &db, const qiro::server::ProcedureCall &call)
{
    using namespace qiro::server;
    tokCheckRight(db, call);
    const qint64 site = integer(call.value("psite_id"));
    const qint64 user = integer(call.value("puser_id"));
    const qint64 terminal = integer(call.value("pterminal_id"));
    const qint64 mode = integer(call.value("pstartup_mode_id"));
    if (firstRow(db, QStringLiteral("select 1 x from site where site_id = :s and deleted is null"), {{"s", site}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20141: unknown site (%1)").arg(site), -20141);
    if (firstRow(db,
                 QStringLiteral("select 1 x from users u, cus_link c where u.user_id = :u and c.cus_link_id = u.user_id "
                                "and upper(u.enabled) = 'Y'"),
                 {{"u", user}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20142: the token's user (%1) is not a user of the system").arg(user),
                            -20142);
    const QJsonObject term = firstRow(
        db, QStringLiteral("select computer_name from terminal where terminal_id = :t and deleted is null"),
        {{"t", terminal}});
    if (term.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20143: unknown terminal (%1)").arg(terminal), -20143);
    QJsonValue modeCode;
    if (mode > 0) {
        const QJsonObject m = firstRow(db, QStringLiteral("select code from startup_mode where id = :m"), {{"m", mode}});
        if (m.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20144: unknown start-up mode (%1)").arg(mode), -20144);
        modeCode = m.value(QStringLiteral("code"));
    }
    // Without a mode any live token of the user there is a duplicate; with one, a live
    // token of the same mode.
    if (!select(db,
                QStringLiteral("select 1 x from zsm_auth_token where deleted is null and site_id = :s and "
                               "user_id = :u and terminal_id = :t and (:m = 0 or startup_mode_id = :m)"),
                {{"s", site}, {"u", user}, {"t", terminal}, {"m", mode}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-30141: Duplicated auth token specified!"), -30141);
    QByteArray random(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(random.data()),
                                         reinterpret_cast<quint32 *>(random.data() + random.size()));
    const QString token =
        QString::fromLatin1(random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    execute(db,
            QStringLiteral("insert into zsm_auth_token (token_hash, token, user_id, computer_name, run_mode, "
                           "terminal_id, site_id, startup_mode_id, record_create_user_id, record_create_date) "
                           "values (:h, :k, :u, :c, :r, :t, :s, :m, :cu, to_char(sysdate, 'YYYY-MM-DD HH24:MI:SS'))"),
            {{"h", sha256Hex(token)},
             {"k", token.left(4) + QStringLiteral("…")},
             {"u", user},
             {"c", term.value(QStringLiteral("computer_name"))},
             {"r", modeCode},
             {"t", terminal},
             {"s", site},
             {"m", mode > 0 ? QJsonValue(mode) : QJsonValue()},
             {"cu", call.userId}});
    const qint64 id = sqlite3_last_insert_rowid(db.handle());
    const QString memo = text(call.value("pmemo"));
    if (!memo.trimmed().isEmpty())
        execute(db,
                QStringLiteral("insert into params_name (table_id, lang_id, record_id, memo) "
                               "select 'ZSM_AUTH_TOKEN', lang_id, :i, :m from language"),
                {{"i", id}, {"m", memo}});
    return {{QStringLiteral("pid"), id}, {QStringLiteral("ptoken"), token}};
}

// PKG_AUTH_TOKEN.DELETE_ZSM_AUTH_TOKEN: revokes ("y") or restores (empty) a token.
QJsonObject tokDelete(Database &db, const qiro::server::ProcedureCall &call)
{
    using namespace qiro::server;
    tokCheckRight(db, call);
    const qint64 id = integer(call.value("pID"));
    if (firstRow(db, QStringLiteral("select 1 x from zsm_auth_token where id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found"), -1403);
    execute(db, QStringLiteral("update zsm_auth_token set deleted = :d where id = :i"),
            {{"d", isSet(call.value("pDELETED")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()}, {"i", id}});
    return {};
}

// get_user_name(user id): the user's display name.
void setupSecurity(AppServer &server)
{
    Database &db = server.database();
    auto method = [&server, &db](const char *name, int (*fn)(Database &, RpcContext &, const QJsonArray &),
                                 bool needsLogin) {
        // The log-in and the checks of a password, a token and a Kerberos name come before
        // any session; none of them is asked with one.
        if (needsLogin)
            throw qiro::server::ServerError(QStringLiteral("%1 must be callable before the log-in").arg(QLatin1String(name)));
        server.registerMethod(
            QString::fromLatin1(name), qiro::server::beforeLogin("the log-in and its checks of a password, a token or a name"),
            [&db, fn](RpcContext &ctx, const QJsonArray &p) { return QJsonValue(fn(db, ctx, p)); });
    };
    method("ClientSupportInterface.authenticate", &authenticate, false);
    method("SecurityInterface.change_zsm_password", &changePassword, false);
    method("SecurityInterface.check_zsm_auth_token", &checkToken, false);
    method("SecurityInterface.check_zsm_kerb_user_name", &checkKerberosName, false);
    db.registerProcedure(QStringLiteral("PKG_AUTH_TOKEN.INSERT_ZSM_AUTH_TOKEN"), qiro::server::byData("the authentication tokens' upkeep right", {"auth_token_maintenance"}), &tokInsert);
    db.registerProcedure(QStringLiteral("PKG_AUTH_TOKEN.DELETE_ZSM_AUTH_TOKEN"), qiro::server::byData("the authentication tokens' upkeep right", {"auth_token_maintenance"}), &tokDelete);
}

const qiro::server::AreaRegistration securityArea("security", &setupSecurity);

} // namespace
