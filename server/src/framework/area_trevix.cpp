// The error-report service: "trevix.insert_tvx" files a client's report, and
// "ClientSupportInterface.get_user_email" tells the report window whether the user's
// address was validated.
//
// insert_tvx needs no log-in: a client whose application server has no report
// service sends to the report URL through a fresh session.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDateTime>
#include <QJsonObject>

#include <sqlite3.h>

namespace {

using qiro::server::AppServer;
using qiro::server::byData;
using qiro::server::beforeLogin;
using qiro::server::RpcContext;
using qiro::server::RpcError;

// Walks the members one by one because QJsonObject's own lookup is case-sensitive. Of two keys
// that differ only in case, the first in iteration order wins. A name that is not there gives a
// null value, which textOf turns into an empty text.
QJsonValue memberOf(const QJsonObject &o, const char *name)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return QJsonValue();
}

// A number has to be converted by hand, since QJsonValue::toString() answers an empty string for
// whatever is not a string: the id 12 and the id "12" both come out as "12", while null, a boolean
// or an object comes out empty.
QString textOf(const QJsonObject &o, const char *name)
{
    const QJsonValue v = memberOf(o, name);
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

// Owns one prepared statement from constructor to destructor, so that it is finalized even when an
// exception leaves insertTvx or getUserEmail half-way.
class Statement
{
public:
    Statement(sqlite3 *db, const char *sql)
    {
        // The destructor does not run when the constructor throws; nothing leaks, because
        // sqlite3_prepare_v2 leaves the handle null on an error.
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw qiro::server::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    void bind(int i, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy. The byte array dies when bind returns,
        // long before step reads the value. The length is in bytes, not characters.
        sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, qint64 value) { sqlite3_bind_int64(m_stmt, i, value); }
    int step() { return sqlite3_step(m_stmt); }
    QString text(int column) const
    {
        // The pointer belongs to SQLite and holds until the next step or the finalize, so the text
        // is copied at once. SQL NULL becomes an empty text.
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return p ? QString::fromUtf8(p) : QString();
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// The five documents come by position and are all checked before the insert is prepared, so a
// refused report leaves no row behind.
QJsonValue insertTvx(AppServer &server, RpcContext &ctx, const QJsonArray &params)
{
    if (params.size() != 5)
        throw RpcError(QStringLiteral("trevix.insert_tvx takes five documents: site, user, sender, computer, ticket"));
    for (const QJsonValue &p : params) {
        if (!p.isObject())
            throw RpcError(QStringLiteral("trevix.insert_tvx: every argument must be an object"));
    }
    const QJsonObject site = params[0].toObject(), user = params[1].toObject(), sender = params[2].toObject(),
                      computer = params[3].toObject(), ticket = params[4].toObject();
    const QString screenshot = textOf(ticket, "screenshot");
    // A report without a picture passes unchecked. Otherwise the strict decoding is a test alone:
    // its bytes are dropped and the Base64 text itself is stored.
    if (!screenshot.isEmpty() && QByteArray::fromBase64Encoding(screenshot.toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors)
                                     .decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        throw RpcError(QStringLiteral("trevix.insert_tvx: the screenshot is not Base64"));

    sqlite3 *db = server.database().handle();
    // Columns, placeholders and the bind calls below are matched by position, ?1 to ?21. A new
    // column has to be added in all three places, and the later numbers shifted.
    Statement insert(db, "INSERT INTO trevix_tickets (received, session_user, site_code, site_name, user_id, "
                         "user_login_name, sender_login_name, sender_display_name, sender_email, sender_phone, "
                         "computer_name, computer_ip, project, create_date, comment_text, datas, screenshot, "
                         "arrow_x, arrow_y, panel_x, panel_y) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                         "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21)");
    // The time of receipt is the server's; create_date, bound further down, is what the client's
    // ticket states.
    insert.bind(1, ServerNowText());
    insert.bind(2, ctx.session.userName);
    insert.bind(3, textOf(site, "code"));
    insert.bind(4, textOf(site, "name"));
    insert.bind(5, textOf(user, "id"));
    insert.bind(6, textOf(user, "login_name"));
    insert.bind(7, textOf(sender, "login_name"));
    insert.bind(8, textOf(sender, "display_name"));
    insert.bind(9, textOf(sender, "email"));
    insert.bind(10, textOf(sender, "phone"));
    insert.bind(11, textOf(computer, "name"));
    insert.bind(12, textOf(computer, "ip"));
    insert.bind(13, textOf(ticket, "project"));
    insert.bind(14, textOf(ticket, "create_date"));
    insert.bind(15, textOf(ticket, "comment"));
    insert.bind(16, textOf(ticket, "datas"));
    insert.bind(17, screenshot);
    int column = 18;
    // Fills ?18 to ?21 in the order of the column list. A missing or non-numeric coordinate
    // becomes 0, and fractions are cut: 12.9 is stored as 12.
    for (const char *name : {"arrow_x", "arrow_y", "panel_x", "panel_y"})
        insert.bind(column++, qint64(memberOf(ticket, name).toDouble()));
    if (insert.step() != SQLITE_DONE)
        throw qiro::server::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    // Must be read before another insert runs on the same connection, which would replace the
    // value.
    return QJsonValue(QJsonObject{{QStringLiteral("ticket_id"), double(sqlite3_last_insert_rowid(db))}});
}

QJsonValue getUserEmail(AppServer &server, RpcContext &ctx, const QJsonArray &params)
{
    // A missing or non-numeric argument reads as id 0.
    const qint64 userId = qint64(params.at(0).toDouble());
    // One's own address, or anyone's under the rights of the user register.
    if (userId != ctx.session.userId)
        qiro::server::requireOneRight(server.database(), ctx.session.userId,
                                      {QStringLiteral("employers_view"), QStringLiteral("employers")});
    // The left join keeps a user who has no validation row; validated is then NULL and goes out as
    // an empty text.
    Statement query(server.database().handle(),
                    "SELECT u.email, v.validated FROM users u LEFT JOIN user_email_validation v "
                    "ON v.user_id = u.user_id WHERE u.user_id = ?1");
    query.bind(1, userId);
    // Both members are there from the start, so an unknown user gets the same reply shape with
    // empty texts instead of an error.
    QJsonObject reply{{QStringLiteral("email"), QString()}, {QStringLiteral("validated"), QString()}};
    if (query.step() == SQLITE_ROW) {
        reply[QStringLiteral("email")] = query.text(0);
        reply[QStringLiteral("validated")] = query.text(1);
    }
    return reply;
}

void setupTrevix(AppServer &server)
{
    // The lambdas hold the server by reference, so it must outlive the methods registered on it.
    server.registerMethod(
        QStringLiteral("trevix.insert_tvx"), beforeLogin("an error report, sent also when the log-in itself failed"),
        [&server](RpcContext &ctx, const QJsonArray &params) { return insertTvx(server, ctx, params); });
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_user_email"), byData("the caller's own address, or another user's under the user register's view or editing right", {"employers", "employers_view"}),
                          [&server](RpcContext &ctx, const QJsonArray &params) { return getUserEmail(server, ctx, params); });
}

// Nothing here calls setupTrevix directly; this object hands its address to the registration when
// it is initialised.
const qiro::server::AreaRegistration trevixArea("trevix", &setupTrevix);

} // namespace
