// The database's procedures and the master-data conventions, the record locks they
// respect, the table layouts, and the users' passwords and quick codes.

#include "database.h"
#include "databaseinternal.h"

#include "arearows.h"
#include "serverclock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <openssl/evp.h>

#include <algorithm>
#include <utility>

namespace qiro::server {

void Database::registerProcedure(const QString &name, CallDoor door, ProcedureHandler handler)
{
    m_procedureDoors[upper(name)] = std::move(door);
    if (!m_procedures.emplace(upper(name), std::move(handler)).second)
        throw ServerError(QStringLiteral("The procedure %1 is registered twice").arg(upper(name)));
}

const CallDoor *Database::procedureDoor(const QString &name) const
{
    const auto it = m_procedureDoors.find(upper(name));
    return it == m_procedureDoors.end() ? nullptr : &it->second;
}

void Database::checkProcedureDoor(const QString &name, qint64 userId) const
{
    // User 0 is the server's own call inside another one: the dispatcher lets no request in
    // without a login.
    const CallDoor *door = userId != 0 ? procedureDoor(name) : nullptr;
    if (door && door->kind == CallDoor::Kind::Right && !door->need.isEmpty())
        requireNeed(userId, door->need);
}

bool Database::hasProcedure(const QString &name) const
{
    return m_procedures.count(upper(name)) > 0;
}

QStringList Database::procedureNames() const
{
    QStringList out;
    for (const auto &[name, handler] : m_procedures)
        out << name;
    return out;
}

bool Database::isLookup(const CallDoor *door)
{
    return door && door->kind == CallDoor::Kind::AnyUser && door->reason == AnyUser::Lookup;
}

QJsonObject Database::runProcedureHandler(const QString &name, const ProcedureHandler &handler,
                                          const ProcedureCall &call)
{
    if (!isLookup(procedureDoor(name)))
        return handler(*this, call);
    const LookupScope lookup(*this, upper(name));
    QJsonObject out;
    try {
        out = handler(*this, call);
    } catch (...) {
        lookup.check();
        throw;
    }
    lookup.check();
    return out;
}

QJsonObject Database::callProcedure(const ProcedureCall &call)
{
    const auto it = m_procedures.find(upper(call.name));
    if (it == m_procedures.end())
        throw DatabaseError(QStringLiteral("Stored procedure %1 does not exist").arg(call.name), -6550);
    checkRecordLockGuard(call);
    return runProcedureHandler(call.name, it->second, call);
}

void Database::guardByRecordLock(const QString &procedure, const QString &lockTable, const QString &keyParam,
                                 bool heldBySaver, const QString &lockKeySql)
{
    if (!m_lockGuards.emplace(upper(procedure), LockGuard{lockTable, keyParam, heldBySaver, lockKeySql}).second)
        throw ServerError(QStringLiteral("The record lock of %1 is declared twice").arg(upper(procedure)));
}

QStringList Database::recordLockGuards() const
{
    QStringList out;
    for (const auto &[name, guard] : m_lockGuards)
        out << QStringLiteral("%1 %2 %3").arg(name, guard.table, guard.keyParam);
    return out;
}

// A new record (no key yet) has no lock to respect; the server's own calls (no user) are
// not held back.
void Database::checkRecordLockGuard(const ProcedureCall &call)
{
    if (call.userId == 0)
        return;
    const auto it = m_lockGuards.find(upper(call.name));
    if (it == m_lockGuards.end())
        return;
    const LockGuard &guard = it->second;
    const QJsonValue key = call.value(guard.keyParam.toUtf8().constData());
    if (key.isNull() || key.isUndefined() || (key.isDouble() && key.toDouble() == 0) ||
        (key.isString() && (key.toString().isEmpty() || key.toString() == QLatin1String("0"))))
        return;
    QString lockKey = key.isDouble() ? QString::number(qint64(key.toDouble())) : key.toVariant().toString();
    if (!guard.lockKeySql.isEmpty()) {
        ServerSql server(*this);
        Statement translate(handle(), guard.lockKeySql);
        bindText(translate.get(), 1, lockKey);
        // A record without that key has no lock to respect (and the procedure answers for
        // a key that names no record).
        if (!translate.step() || sqlite3_column_type(translate.get(), 0) == SQLITE_NULL)
            return;
        lockKey = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(translate.get(), 0)));
    }
    if (guard.heldBySaver && !call.sessionId.isEmpty()) {
        ServerSql server(*this);
        requireHeldLock(*this, call.sessionId, guard.table, lockKey);
        return;
    }
    refuseRowLockedByOther(guard.table, QJsonValue(lockKey), call.userId);
}

bool Database::meetsNeed(qint64 userId, const RightNeed &need) const
{
    if (need.isEmpty())
        return true;
    if (!m_rightCheck || userId == 0)
        return false;
    for (const QStringList &group : need)
        if (std::none_of(group.begin(), group.end(), [&](const QString &r) { return m_rightCheck(userId, r); }))
            return false;
    return true;
}

void Database::requireNeed(qint64 userId, const RightNeed &need) const
{
    if (meetsNeed(userId, need))
        return;
    RightNeed missing;
    for (const QStringList &group : need)
        if (std::none_of(group.begin(), group.end(), [&](const QString &r) { return m_rightCheck && m_rightCheck(userId, r); }))
            missing << group;
    refuseMissingNeed(*this, missing);
}

void Database::requireForCall(const QString &call, RightNeed need)
{
    if (!m_callRights.emplace(upper(call), std::move(need)).second)
        throw ServerError(QStringLiteral("The rights of %1 are declared twice").arg(upper(call)));
}

void Database::checkCallRights(const QString &call, qint64 userId) const
{
    const auto it = m_callRights.find(upper(call));
    if (it != m_callRights.end())
        requireNeed(userId, it->second);
}

QStringList Database::callsWithRights() const
{
    QStringList out;
    for (const auto &[name, need] : m_callRights)
        out << name;
    return out;
}

QJsonObject Database::executeProcedure(const QString &name, const QJsonArray &params, qint64 userId,
                                       const QByteArray &sessionId)
{
    checkProcedureDoor(name, userId);
    checkCallRights(name, userId);
    ProcedureCall call{name, parseParams(params), userId, sessionId};
    const auto it = m_procedures.find(upper(name));
    if (it != m_procedures.end()) {
        Transaction tx(*this);
        checkRecordLockGuard(call);
        QJsonObject out = runProcedureHandler(name, it->second, call);
        tx.commit();
        return out;
    }
    static const QRegularExpression generic(QStringLiteral(R"(^(?:\w+\.)?(INSERT|UPDATE)_(\w+)$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = generic.match(name.trimmed());
    if (m.hasMatch() && !tableColumns(m.captured(2)).isEmpty()) {
        // The generic procedures write what the client sends: client SQL.
        ClientSql client(*this, userId);
        Transaction tx(*this);
        QJsonObject out =
            genericMasterData(call, upper(m.captured(1)) == QLatin1String("INSERT"), m.captured(2));
        tx.commit();
        return out;
    }
    throw DatabaseError(QStringLiteral("Stored procedure %1 does not exist").arg(name), -6550);
}

QJsonObject Database::writeMasterData(const ProcedureCall &call, bool insert, const QString &table)
{
    ClientSql client(*this, call.userId);
    const QString saved = std::exchange(cur().procedureTable, table.toLower());
    const bool savedAsks =
        std::exchange(cur().procedureAsksRight, m_callRights.find(upper(call.name)) != m_callRights.end());
    const auto restore = qScopeGuard([&] {
        cur().procedureTable = saved;
        cur().procedureAsksRight = savedAsks;
    });
    return genericMasterData(call, insert, table);
}

bool Database::isColumnOfTableAmong(const QString &upperName, const QSet<QString> &upperWords)
{
    ServerSql server(*this);
    int version = 0;
    {
        Statement stmt(handle(), QStringLiteral("PRAGMA schema_version"));
        if (stmt.step())
            version = sqlite3_column_int(stmt.get(), 0);
    }
    if (version != cur().columnTablesVersion) {
        cur().columnTables.clear();
        cur().columnTablesVersion = version;
    }
    auto found = cur().columnTables.find(upperName);
    if (found == cur().columnTables.end()) {
        QStringList tables;
        Statement stmt(handle(), QStringLiteral("SELECT upper(m.name) FROM sqlite_master m, pragma_table_info(m.name) c "
                                            "WHERE m.type IN ('table', 'view') AND upper(c.name) = ?1"));
        bindText(stmt.get(), 1, upperName);
        while (stmt.step())
            tables.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 0))));
        found = cur().columnTables.insert(upperName, tables);
    }
    for (const QString &table : *found)
        if (upperWords.contains(table))
            return true;
    return false;
}

QStringList Database::tableColumns(const QString &table, QStringList *primaryKey)
{
    static const QRegularExpression ident(QStringLiteral(R"(^\w+$)"));
    if (!ident.match(table).hasMatch())
        return {};
    ServerSql server(*this);
    Statement stmt(handle(), QStringLiteral("SELECT name, pk FROM pragma_table_info(?1) ORDER BY cid"));
    bindText(stmt.get(), 1, table);
    QStringList columns;
    QList<QPair<int, QString>> keys;
    while (stmt.step()) {
        const QString col =
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 0)));
        columns.append(col.toUpper());
        if (const int pk = sqlite3_column_int(stmt.get(), 1))
            keys.append({pk, col.toUpper()});
    }
    if (primaryKey) {
        std::sort(keys.begin(), keys.end());
        primaryKey->clear();
        for (const auto &k : keys)
            primaryKey->append(k.second);
    }
    return columns;
}

namespace {

// The holder (user name, since when) of a row's record lock when another user than userId
// holds it, as the registers and the deal card lock their rows; empty otherwise.
QStringList lockHeldByOther(sqlite3 *db, const QString &table, const QString &key, qint64 userId)
{
    Statement held(db,
                   QStringLiteral("SELECT username, lock_begin_date FROM lock_table WHERE table_name = ?1 "
                                  "AND record_id = ?2 AND backend = 'default' AND user_id <> ?3"));
    bindText(held.get(), 1, table);
    bindText(held.get(), 2, key);
    sqlite3_bind_int64(held.get(), 3, userId);
    if (!held.step())
        return {};
    return {QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(held.get(), 0))),
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(held.get(), 1)))};
}

QString valueText(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)));
}

} // namespace

void Database::rowHeldByOther(void *context, int, void **argv)
{
    auto *ctx = static_cast<sqlite3_context *>(context);
    auto **v = reinterpret_cast<sqlite3_value **>(argv);
    auto *self = static_cast<Database *>(sqlite3_user_data(ctx));
    const DbConnection &c = self->cur();
    // The server's own writes (its procedures, its lock bookkeeping) are not held back.
    if (!c.clientActive || c.clientUser == 0 || sqlite3_value_type(v[1]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // No exception may leave an SQLite callback: a failed look-up holds nothing back.
    try {
        const bool held =
            !lockHeldByOther(sqlite3_context_db_handle(ctx), valueText(v[0]), valueText(v[1]), c.clientUser)
                 .isEmpty();
        sqlite3_result_int(ctx, held ? 1 : 0);
    } catch (...) {
        sqlite3_result_int(ctx, 0);
    }
}

// A register's row that another user holds open for editing (its record lock, named by
// the table as the registers lock it) is not changed under that user's hands.
void Database::refuseRowLockedByOther(const QString &table, const QJsonValue &keyValue, qint64 userId)
{
    if (tableColumns(QStringLiteral("lock_table")).isEmpty())
        return;
    ServerSql server(*this);
    const QStringList holder = lockHeldByOther(
        handle(), table,
        keyValue.isDouble() ? QString::number(qint64(keyValue.toDouble())) : keyValue.toVariant().toString(),
        userId);
    if (!holder.isEmpty())
        throw DatabaseError(
            QStringLiteral(
                "ORA-20951: The record is locked by another user (%1, since %2): the save is refused.")
                .arg(holder.at(0), holder.at(1)),
            -20951);
}

// INSERT_<TABLE> / UPDATE_<TABLE>: every parameter is "p" + a column name; the key
// columns pick the row to update; output parameters get the stored row's values. A
// parameter that names no column is an error, so that no value is dropped unseen.
//
// Registers keep their names per language: with a language parameter (pLANG or
// pLANG_ID) the parameters pDESCRIPTION and pMEMO are the record's name and memo in
// that language and go to params_name under the table's name; a DESCRIPTION (else
// NAME) and a MEMO column of the table itself keep them as well, for the lists that
// read those. pCOMMIT asks for what every request does anyway. pID is the key and a
// parameter that names no column names the column with the table's name in front
// (pCODE: DOCKETING_TYPE_CODE).
QJsonObject Database::genericMasterData(const ProcedureCall &call, bool insert, const QString &table)
{
    QStringList key;
    const QStringList columns = tableColumns(table, &key);
    if (key.isEmpty() && columns.contains(table.toUpper() + QStringLiteral("_ID")))
        key.append(table.toUpper() + QStringLiteral("_ID"));
    const ProcedureParam *language = nullptr;
    for (const ProcedureParam &p : call.params) {
        const QString name = p.name.toUpper();
        if ((name == QLatin1String("PLANG") || name == QLatin1String("PLANG_ID")) && !columns.contains(name.mid(1)))
            language = &p;
    }
    QList<ProcedureParam> ownParams; // the names moved to their column, where the table has one
    QString idAlias;
    const ProcedureParam *nameParam = nullptr;
    const ProcedureParam *memoParam = nullptr;
    for (const ProcedureParam &p : call.params) {
        const QString name = p.name.toUpper();
        if (&p == language || (name == QLatin1String("PCOMMIT") && !columns.contains(QStringLiteral("COMMIT"))))
            continue;
        if (language && name == QLatin1String("PDESCRIPTION")) {
            nameParam = &p;
            const QString column = columns.contains(QStringLiteral("DESCRIPTION")) ? QStringLiteral("pDESCRIPTION")
                                   : columns.contains(QStringLiteral("NAME"))      ? QStringLiteral("pNAME")
                                                                                  : QString();
            if (!column.isEmpty())
                ownParams.append(ProcedureParam{column, p.kind, QStringLiteral("IN"), p.value});
            continue;
        }
        if (language && name == QLatin1String("PMEMO")) {
            memoParam = &p;
            if (columns.contains(QStringLiteral("MEMO")))
                ownParams.append(ProcedureParam{p.name, p.kind, QStringLiteral("IN"), p.value});
            continue;
        }
        if (name == QLatin1String("PID") && !columns.contains(QStringLiteral("ID")) && key.size() == 1) {
            // pID is the key, whatever the key column is called.
            idAlias = p.name;
            ownParams.append(ProcedureParam{QLatin1Char('p') + key.first(), p.kind, p.inout, p.value});
            continue;
        }
        const QString prefixed = table.toUpper() + QLatin1Char('_') + name.mid(1);
        if (!columns.contains(name.mid(1)) && columns.contains(prefixed)) {
            // pCODE is the table's own <TABLE>_CODE column.
            ownParams.append(ProcedureParam{QLatin1Char('p') + prefixed, p.kind, p.inout, p.value});
            continue;
        }
        ownParams.append(p);
    }
    QList<QPair<QString, const ProcedureParam *>> values; // column, parameter
    for (const ProcedureParam &p : ownParams) {
        const QString col = p.name.toUpper().mid(1);
        if (!p.name.startsWith(u'p', Qt::CaseInsensitive) || !columns.contains(col))
            throw DatabaseError(
                QStringLiteral("%1: the parameter %2 names no column of %3").arg(call.name, p.name, table),
                -20906);
        values.append({col, &p});
    }
    auto paramOf = [&](const QString &col) -> const ProcedureParam * {
        for (const auto &v : values)
            if (v.first == col)
                return v.second;
        return nullptr;
    };
    QList<QPair<QString, QJsonValue>> keyValues;
    if (insert) {
        QStringList cols, marks;
        QList<const ProcedureParam *> bound;
        ProcedureParam generated;
        for (const auto &v : values) {
            const bool isKey = key.contains(v.first);
            if (isKey && (v.second->value.isNull() || v.second->inout == QLatin1String("OUT"))) {
                // A key the caller leaves empty comes from the table's sequence, when there is one.
                Statement seq(handle(), QStringLiteral("SELECT 1 FROM qiro_sequences WHERE name = ?1"));
                bindText(seq.get(), 1, table.toUpper() + QStringLiteral("_SEQ"));
                if (!seq.step())
                    continue;
                Statement next(handle(), QStringLiteral("SELECT qiro_nextval(?1)"));
                bindText(next.get(), 1, table.toUpper() + QStringLiteral("_SEQ"));
                next.step();
                generated = ProcedureParam{v.second->name, QStringLiteral("NUMBER"), QStringLiteral("IN"),
                                           QJsonValue(qint64(sqlite3_column_int64(next.get(), 0)))};
                cols.append(v.first);
                marks.append(QStringLiteral("?%1").arg(cols.size()));
                bound.append(&generated);
                continue;
            }
            if (v.second->inout == QLatin1String("OUT"))
                continue;
            cols.append(v.first);
            marks.append(QStringLiteral("?%1").arg(cols.size()));
            bound.append(v.second);
        }
        // A record whose every value is its name (kept beside it per language) and a key
        // from the row id has no column to name: it is inserted with its defaults.
        Statement stmt(handle(),
                       cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       this);
        for (qsizetype i = 0; i < bound.size(); ++i)
            bindParam(stmt.get(), int(i + 1), *bound[i]);
        stmt.step();
        if (key.isEmpty()) {
            keyValues.append({QStringLiteral("ROWID"), QJsonValue(qint64(sqlite3_last_insert_rowid(handle())))});
        } else {
            for (const QString &k : key) {
                const qsizetype at = cols.indexOf(k);
                if (at >= 0 && !bound[at]->value.isNull())
                    keyValues.append({k, bound[at]->value});
                else
                    keyValues.append({k, QJsonValue(qint64(sqlite3_last_insert_rowid(handle())))});
            }
        }
    } else {
        if (key.isEmpty())
            throw DatabaseError(QStringLiteral("%1: the table %2 has no key").arg(call.name, table), -20906);
        QStringList sets, where;
        QList<const ProcedureParam *> bound;
        for (const QString &k : key) {
            const ProcedureParam *p = paramOf(k);
            if (!p || p->value.isNull())
                throw DatabaseError(QStringLiteral("%1: the key parameter p%2 is missing").arg(call.name, k),
                                    -20906);
            keyValues.append({k, p->value});
        }
        if (keyValues.size() == 1 && call.userId != 0)
            refuseRowLockedByOther(table, keyValues.first().second, call.userId);
        for (const auto &v : values) {
            if (key.contains(v.first) || v.second->inout == QLatin1String("OUT"))
                continue;
            bound.append(v.second);
            sets.append(QStringLiteral("%1 = ?%2").arg(v.first).arg(bound.size()));
        }
        for (const QString &k : key) {
            bound.append(paramOf(k));
            where.append(QStringLiteral("%1 = ?%2").arg(k).arg(bound.size()));
        }
        if (!sets.isEmpty()) {
            Statement stmt(
                handle(),
                QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                    .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
                this);
            for (qsizetype i = 0; i < bound.size(); ++i)
                bindParam(stmt.get(), int(i + 1), *bound[i]);
            stmt.step();
            if (sqlite3_changes(handle()) == 0)
                throw DatabaseError(QStringLiteral("%1: no row of %2 has that key").arg(call.name, table),
                                    -1403);
        }
    }
    if (language && (nameParam || memoParam) && keyValues.size() == 1) {
        // The record's names go with the record just written under its right: the name table,
        // which holds every register's names, is the server's to write for it.
        ServerSql server(*this);
        const QJsonValue record = keyValues.first().second;
        const ProcedureParam tableParam{QStringLiteral("t"), QStringLiteral("CHAR"), QStringLiteral("IN"),
                                        QJsonValue(table.toUpper())};
        const ProcedureParam recordParam{QStringLiteral("r"), QStringLiteral("NUMBER"), QStringLiteral("IN"), record};
        Statement seen(handle(), QStringLiteral("SELECT count(*) FROM params_name WHERE upper(table_id) = ?1 "
                                            "AND record_id = ?2 AND lang_id = ?3"),
                       this);
        bindParam(seen.get(), 1, tableParam);
        bindParam(seen.get(), 2, recordParam);
        bindParam(seen.get(), 3, *language);
        seen.step();
        const bool known = sqlite3_column_int(seen.get(), 0) > 0;
        const ProcedureParam none{QString(), QStringLiteral("CHAR"), QStringLiteral("IN"), QJsonValue()};
        Statement write(handle(),
                        known ? QStringLiteral("UPDATE params_name SET description = coalesce(?4, description), "
                                               "memo = CASE WHEN ?6 THEN ?5 ELSE memo END "
                                               "WHERE upper(table_id) = ?1 AND record_id = ?2 AND lang_id = ?3")
                              : QStringLiteral("INSERT INTO params_name (table_id, record_id, lang_id, description, "
                                               "memo) VALUES (?1, ?2, ?3, ?4, CASE WHEN ?6 THEN ?5 END)"),
                        this);
        bindParam(write.get(), 1, tableParam);
        bindParam(write.get(), 2, recordParam);
        bindParam(write.get(), 3, *language);
        bindParam(write.get(), 4, nameParam ? *nameParam : none);
        bindParam(write.get(), 5, memoParam ? *memoParam : none);
        sqlite3_bind_int(write.get(), 6, memoParam ? 1 : 0);
        write.step();
    }
    // Output parameters read back from the stored row.
    QJsonObject out;
    QStringList wanted;
    for (const auto &v : values)
        if (v.second->inout == QLatin1String("OUT") || v.second->inout == QLatin1String("INOUT") ||
            key.contains(v.first))
            wanted.append(v.first);
    if (wanted.isEmpty())
        return out;
    QStringList where;
    for (qsizetype i = 0; i < keyValues.size(); ++i)
        where.append(QStringLiteral("%1 = ?%2").arg(keyValues[i].first).arg(i + 1));
    Statement read(handle(),
                   QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                       .arg(wanted.join(QStringLiteral(", ")), table, where.join(QStringLiteral(" AND "))),
                   this);
    for (qsizetype i = 0; i < keyValues.size(); ++i)
        bindParam(read.get(), int(i + 1),
                  ProcedureParam{keyValues[i].first, QStringLiteral("CHAR"), QStringLiteral("IN"),
                                 keyValues[i].second});
    if (!read.step())
        throw DatabaseError(QStringLiteral("%1: no row of %2 has that key").arg(call.name, table), -1403);
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const ProcedureParam *p = paramOf(wanted[i]);
        if (p->inout == QLatin1String("OUT") || p->inout == QLatin1String("INOUT"))
            out.insert(!idAlias.isEmpty() && key.contains(wanted[i]) ? idAlias : p->name,
                       cellValue(read.get(), int(i)));
    }
    return out;
}

QString Database::hashPassword(const QString &password, const QByteArray &salt, int iterations)
{
    // libcrypto's PBKDF2 gives the same key as Qt's in a quarter of the time: every login of
    // every test pays the ten thousand rounds.
    const QByteArray secret = password.toUtf8();
    QByteArray key(32, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), int(key.size()),
                          reinterpret_cast<unsigned char *>(key.data())) != 1)
        return {}; // matches no stored hash
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
}

qint64 Database::authenticate(const QString &user, const QString &password)
{
    if (m_loginGuard)
        m_loginGuard(user, std::nullopt);
    const qint64 id = checkPassword(user, password);
    if (m_loginGuard)
        m_loginGuard(user, id != 0);
    return id;
}

qint64 Database::checkPassword(const QString &user, const QString &password)
{
    Statement stmt(handle(), QStringLiteral("SELECT user_id, password_hash FROM users WHERE username = ?1 "
                                        "AND enabled = 'Y'"));
    bindText(stmt.get(), 1, user);
    if (!stmt.step())
        return 0;
    const qint64 id = sqlite3_column_int64(stmt.get(), 0);
    const QString stored =
        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 1)));
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return 0;
    const int iterations = parts[1].toInt();
    if (iterations < 1)
        return 0;
    const QByteArray expected = stored.toLatin1();
    const QByteArray actual =
        hashPassword(password, QByteArray::fromHex(parts[2].toLatin1()), iterations).toLatin1();
    // Compare in constant time.
    unsigned diff = expected.size() ^ actual.size();
    for (qsizetype i = 0; i < qMin(expected.size(), actual.size()); ++i)
        diff |= unsigned(expected[i] ^ actual[i]);
    return diff == 0 ? id : 0;
}

void Database::setPassword(qint64 userId, const QString &password)
{
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    Statement stmt(handle(), QStringLiteral("UPDATE users SET password_hash = ?1 WHERE user_id = ?2"));
    bindText(stmt.get(), 1, hashPassword(password, salt, 10000));
    sqlite3_bind_int64(stmt.get(), 2, userId);
    stmt.step();
}

void Database::resetDemoCredentials(const QString &password)
{
    QList<qint64> users;
    {
        Statement stmt(handle(), QStringLiteral("SELECT user_id FROM users"));
        while (stmt.step())
            users.append(sqlite3_column_int64(stmt.get(), 0));
    }
    for (qint64 id : users)
        setPassword(id, password);
    // A quick code stays the worker's, as the worker register shows it, without its PIN.
    exec(
        QStringLiteral("UPDATE zsm_auth_token SET deleted = 'y'; UPDATE zsm_quick_code SET pin_hash = '', "
                       "pin_code = NULL, failures = 0, locked_until = NULL; DELETE FROM zsm_kerberos_user;"));
}

qint64 Database::authenticateQuickCode(const QString &code, const QString &pin)
{
    const qint64 now = m_securityClock ? m_securityClock() : QDateTime::currentMSecsSinceEpoch();
    Statement stmt(handle(), QStringLiteral("SELECT user_id, pin_hash, failures, coalesce(locked_until, 0), "
                                            "coalesce(pin_code, code) FROM zsm_quick_code WHERE code = ?1"));
    bindText(stmt.get(), 1, code);
    const bool found = stmt.step();
    // A code renamed since its PIN was set keeps the hash made with its former name. The
    // PIN's hash is made whether the code exists or not: no answer comes sooner.
    const QString hashedWith =
        found ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 4))) : code;
    const QString actual = QString::fromLatin1(
        QCryptographicHash::hash((hashedWith + u':' + pin).toUtf8(), QCryptographicHash::Sha256).toHex());
    if (!found)
        return 0;
    const qint64 userId = sqlite3_column_int64(stmt.get(), 0);
    const QString pinHash =
        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 1)));
    const int failures = sqlite3_column_int(stmt.get(), 2);
    // While locked, no try is judged (nor counted: the lock does not grow by itself).
    if (sqlite3_column_int64(stmt.get(), 3) > now)
        return 0;
    // A code given in the worker record has no PIN until one is set: it opens nothing.
    const bool matches = !pinHash.isEmpty() && actual == pinHash;
    qint64 lockedUntil = 0;
    if (!matches && failures + 1 >= MaxQuickFailures) {
        qint64 lock = QuickLockMs;
        for (int i = MaxQuickFailures; i < failures + 1 && lock < MaxQuickLockMs; ++i)
            lock *= 2;
        lockedUntil = now + qMin(lock, MaxQuickLockMs);
    }
    const auto record = [this, code, matches, lockedUntil] {
        Statement update(
            handle(), matches ? QStringLiteral("UPDATE zsm_quick_code SET failures = 0, locked_until = NULL "
                                               "WHERE code = ?1")
                              : QStringLiteral("UPDATE zsm_quick_code SET failures = failures + 1, "
                                               "locked_until = nullif(?2, 0) WHERE code = ?1"));
        bindText(update.get(), 1, code);
        if (!matches)
            sqlite3_bind_int64(update.get(), 2, lockedUntil);
        update.step();
    };
    record();
    // The log-in that tried the code fails, and its call goes back: the failure counts all the same.
    if (!matches)
        keepAfterRollback(record);
    return matches ? userId : 0;
}

void Database::moveQuickCode(qint64 userId, const QString &from, const QString &to)
{
    if (to.isEmpty()) {
        Statement remove(handle(),
                         QStringLiteral("DELETE FROM zsm_quick_code WHERE code = ?1 AND user_id = ?2"));
        bindText(remove.get(), 1, from);
        sqlite3_bind_int64(remove.get(), 2, userId);
        remove.step();
        return;
    }
    if (!from.isEmpty()) {
        // The PIN's hash was made with the code it was set under, which pin_code keeps.
        Statement rename(handle(),
                         QStringLiteral("UPDATE zsm_quick_code SET pin_code = coalesce(pin_code, code), "
                                        "code = ?1 WHERE code = ?2 AND user_id = ?3"));
        bindText(rename.get(), 1, to);
        bindText(rename.get(), 2, from);
        sqlite3_bind_int64(rename.get(), 3, userId);
        rename.step();
    }
    // A code the sign-in does not know yet (nor knew under its former name) has no PIN.
    Statement add(handle(),
                  QStringLiteral("INSERT INTO zsm_quick_code (code, user_id, pin_hash) SELECT ?1, ?2, '' "
                                 "WHERE NOT EXISTS (SELECT 1 FROM zsm_quick_code WHERE code = ?1)"));
    bindText(add.get(), 1, to);
    sqlite3_bind_int64(add.get(), 2, userId);
    add.step();
}

} // namespace qiro::server
