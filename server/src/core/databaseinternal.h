#pragma once
// What the database's sources share inside the server's core: one prepared statement, the
// savepoint of one request, the binding of parameters and the reading of cells, and the
// state of one connection.

#include "clientreach.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <vector>

namespace qiro::server {

namespace {

inline QString upper(const QString &s)
{
    return s.toUpper();
}

// The error of the last call; a statement the authorizer refused or the time limit
// stopped says why, in words that name what was refused.
[[noreturn]] inline void sqliteFail(sqlite3 *db, Database *owner = nullptr)
{
    const int code = sqlite3_errcode(db);
    const int refusalCode = owner ? owner->takeRefusalCode() : 0;
    const QString refusal = owner ? owner->takeRefusal() : QString();
    if (!refusal.isEmpty() && code == SQLITE_INTERRUPT)
        throw DatabaseError(refusal, -1013);
    if (!refusal.isEmpty() && refusalCode != 0)
        throw DatabaseError(refusal, refusalCode);
    if (!refusal.isEmpty())
        throw SecurityError(refusal, -20403);
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
    if (code == SQLITE_TOOBIG)
        throw DatabaseError(
            QStringLiteral("%1: a value or statement is larger than the server's limit (%2 bytes "
                           "for a value, %3 bytes for a statement)")
                .arg(msg)
                .arg(Database::MaxValueBytes)
                .arg(Database::MaxSqlBytes),
            sqlite3_extended_errcode(db));
    // A unique or primary key violation carries code 1, as the production database
    // reports it; clients tell a doubled key from other refusals by that code. A trigger
    // that keeps a key unique (where an index cannot, as for a key compared without case)
    // raises with the same text and counts as one.
    const int extended = sqlite3_extended_errcode(db);
    if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY ||
        (extended == SQLITE_CONSTRAINT_TRIGGER && msg.startsWith(QLatin1String("UNIQUE constraint failed"))))
        throw DatabaseError(msg, 1);
    throw DatabaseError(msg, extended);
}

// One prepared statement, finalised on every path. With an owner in a client scope,
// its refusals and the rights it needs are checked.
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql, Database *owner = nullptr) : m_db(db), m_owner(owner)
    {
        const QByteArray utf8 = sql.toUtf8();
        const char *tail = nullptr;
        const bool client = owner && owner->inClientSql();
        m_client = client;
        if (client)
            owner->setPreparing(true, statementMayReplace(sql));
        const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, &tail);
        if (client)
            owner->setPreparing(false);
        if (rc != SQLITE_OK)
            sqliteFail(db, owner);
        const QString rest = QString::fromUtf8(tail).trimmed();
        if (!rest.isEmpty() && rest != QLatin1String(";")) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            throw DatabaseError(QStringLiteral("Only one statement can be run per request"), -20902);
        }
        if (!m_stmt)
            throw DatabaseError(QStringLiteral("The SQL text holds no statement"), -20902);
        if (client) {
            try {
                owner->checkNeededRights();
            } catch (...) {
                sqlite3_finalize(m_stmt);
                throw;
            }
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        // SQLite prepares a statement again when the schema changed since it was prepared,
        // and asks the authorizer again outside the prepare this class checks: a client
        // statement that writes and was prepared so is not taken, and the request's
        // transaction takes back what it did. Run again, it is prepared and checked anew.
        if (m_client && !sqlite3_stmt_readonly(m_stmt) &&
            sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_REPREPARE, 0) > 0)
            throw SecurityError(QStringLiteral("Hozzáférés megtagadva: az adatbázis szerkezete az utasítás "
                                               "ellenőrzése óta megváltozott; futtassa újra"),
                                -20403);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        sqliteFail(m_db, m_owner);
    }

private:
    sqlite3 *m_db;
    Database *m_owner;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_client = false;
};

// A transaction around one request: committed by commit(), rolled back otherwise.
// Savepoints nest, so a procedure handler can run statements of its own.
class Transaction
{
public:
    explicit Transaction(Database &db) : m_db(db) { m_db.exec(QStringLiteral("SAVEPOINT qiro_request")); }
    ~Transaction()
    {
        if (!m_done)
            sqlite3_exec(m_db.handle(), "ROLLBACK TO qiro_request; RELEASE qiro_request", nullptr, nullptr,
                         nullptr);
    }
    void commit()
    {
        m_db.exec(QStringLiteral("RELEASE qiro_request"));
        m_done = true;
    }

private:
    Database &m_db;
    bool m_done = false;
};

inline QList<ProcedureParam> parseParams(const QJsonArray &list)
{
    QList<ProcedureParam> out;
    for (const QJsonValue &item : list) {
        if (!item.isObject())
            throw DatabaseError(QStringLiteral("Invalid parameter list: every item must be an object"),
                                -20903);
        const QJsonObject o = item.toObject();
        ProcedureParam p;
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString key = it.key().toLower();
            if (key == QLatin1String("name"))
                p.name = it.value().toString();
            else if (key == QLatin1String("kind"))
                p.kind = it.value().toString().toUpper();
            else if (key == QLatin1String("inout"))
                p.inout = it.value().toString().toUpper();
            else if (key == QLatin1String("value"))
                p.value = it.value();
        }
        if (p.name.isEmpty())
            throw DatabaseError(QStringLiteral("Invalid parameter list: a parameter without a name"), -20903);
        if (p.inout.isEmpty())
            p.inout = QStringLiteral("IN");
        out.append(p);
    }
    return out;
}

inline void bindText(sqlite3_stmt *stmt, int idx, const QString &text)
{
    const QByteArray b = text.toUtf8();
    sqlite3_bind_text(stmt, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

inline void bindNumber(sqlite3_stmt *stmt, int idx, double d)
{
    if (d == std::trunc(d) && std::fabs(d) < 9e15)
        sqlite3_bind_int64(stmt, idx, sqlite3_int64(d));
    else
        sqlite3_bind_double(stmt, idx, d);
}

inline void bindParam(sqlite3_stmt *stmt, int idx, const ProcedureParam &p)
{
    const QJsonValue &v = p.value;
    if (p.inout == QLatin1String("OUT") || v.isNull() || v.isUndefined()) {
        sqlite3_bind_null(stmt, idx);
        return;
    }
    auto invalid = [&](const QString &what) {
        return DatabaseError(QStringLiteral("Parameter %1: %2").arg(p.name, what), -20904);
    };
    if (p.kind == QLatin1String("DATE")) {
        const auto dt = parseDateText(v.toString());
        if (!v.isString() || !dt)
            throw invalid(QStringLiteral("a date must be sent as \"yyyy-mm-dd hh:nn:ss\""));
        bindText(stmt, idx, formatDateText(*dt));
        return;
    }
    if (p.kind == QLatin1String("BLOB")) {
        const QByteArray b = v.isString() ? v.toString().toUtf8() : QByteArray();
        sqlite3_bind_blob(stmt, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    if (v.isBool()) {
        sqlite3_bind_int(stmt, idx, v.toBool() ? 1 : 0);
        return;
    }
    if (v.isDouble()) {
        bindNumber(stmt, idx, v.toDouble());
        return;
    }
    if (!v.isString())
        throw invalid(QStringLiteral("the value must be a text, a number or null"));
    if (p.kind == QLatin1String("NUMBER")) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw invalid(QStringLiteral("\"%1\" is not a number").arg(v.toString()));
        bindNumber(stmt, idx, d);
        return;
    }
    // An empty text is null, as the client sends it.
    if (v.toString().isEmpty())
        sqlite3_bind_null(stmt, idx);
    else
        bindText(stmt, idx, v.toString());
}

inline QJsonValue cellValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return QJsonValue::Null;
    case SQLITE_INTEGER:
        return QJsonValue(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QJsonValue(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(stmt, i));
        return QJsonValue(QString::fromUtf8(p, sqlite3_column_bytes(stmt, i)));
    }
    default: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
        return QJsonValue(QString::fromUtf8(p, sqlite3_column_bytes(stmt, i)));
    }
    }
}

} // namespace

// One SQLite connection and what the statements on it are doing: the writer's, or one
// of the readers, each used by one thread at a time.
struct DbConnection
{
    sqlite3 *db = nullptr;
    CompatState state;
    bool readOnly = false;
    bool triedToWrite = false; // a statement on the reader would have written
    QString lookupCall;  // the look-up running on the connection (LookupScope), empty when none
    QString lookupWrite; // what a statement of that look-up would have written
    Database::Actor actor;
    bool clientActive = false;
    qint64 clientUser = 0;
    QByteArray clientSession;
    bool clientMayListTokens = false;
    QDeadlineTimer clientDeadline{QDeadlineTimer::Forever};
    bool preparing = false;
    // The client statement being prepared may replace rows (REPLACE, OR REPLACE).
    bool replacing = false;
    // The table a named procedure of the server writes through the generic writer (the
    // procedure asks its own right): written so without a window's declaration.
    QString procedureTable;
    bool procedureAsksRight = false; // that procedure asks a right of its own
    // What a client statement reaches, by table and whether it writes: the rights, any one of
    // which it needs.
    QHash<QPair<QString, bool>, QStringList> neededRights;
    // The triggers of the schema's views (lower case), as of schema version viewTriggersVersion.
    QSet<QString> viewTriggers;
    int viewTriggersVersion = -1;
    QString refusal;
    int refusalCode = 0;
    // Upper-case column name -> the tables that have it, as of schema version columnTablesVersion.
    QHash<QString, QStringList> columnTables;
    int columnTablesVersion = -1;
    QElapsedTimer clientStarted;
    bool clientSliced = false; // the statement runs on a short slice of a spent share
    bool bounded = false;      // inside a request: every statement has the server's limit
    sqlite3_stmt *outer = nullptr; // the outermost statement running
    QElapsedTimer outerStarted;
    QElapsedTimer requestStarted; // of the request the connection works for (while bounded)
    bool inCall = false;          // a call's transaction is open (CallTransaction)
    std::vector<std::function<void()>> keptAfterRollback;
    int transactions = 0; // outermost statements run in autocommit, each its own transaction
    qint64 steps = 0;     // the virtual machine's steps of the statements run (test.last_call)
};

} // namespace qiro::server
