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
constexpr int Locked = 4;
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
    bool locked = false;
    const qint64 userId = db.authenticateQuickCode(code, pin, &locked);
    if (locked)
        return Locked;
    return userId ? logIn(db, ctx, userId) : BadCredentials;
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

void setupSecurity(AppServer &server)
{
    Database &db = server.database();
    auto method = [&server, &db](const char *name, int (*fn)(Database &, RpcContext &, const QJsonArray &),
                                 bool needsLogin) {
        server.registerMethod(
            QString::fromLatin1(name),
            [&db, fn](RpcContext &ctx, const QJsonArray &p) { return QJsonValue(fn(db, ctx, p)); },
            needsLogin);
    };
    method("ClientSupportInterface.authenticate", &authenticate, false);
    method("SecurityInterface.change_zsm_password", &changePassword, false);
    method("SecurityInterface.check_zsm_auth_token", &checkToken, false);
    method("SecurityInterface.check_zsm_kerb_user_name", &checkKerberosName, false);
}

const qiro::server::AreaRegistration securityArea("security", &setupSecurity);

} // namespace
