#pragma once
// What a test of the server's doors reads: the code of a refusal, a stored procedure's
// parameter as the windows send it, and a checksum of every row of some tables, read from
// the server's database file beside the running server, so that a refused call is seen
// to have changed none of them.

#include "referenceserver.h"
#include "schemadatabase.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace qiro::test {

// The error code of a reply (-20403 for a missing right); 0 when it is no error.
inline int ReplyErrorCode(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("error"))
        .toObject()
        .value(QStringLiteral("dict"))
        .toObject()
        .value(QStringLiteral("code"))
        .toInt();
}

// How a refusal names a right: by the description the rights register (zsm_function) of a
// database built from the schema files gives it, by its key where it has none.
inline const std::map<QString, QString> &RegisteredRights()
{
    static const std::map<QString, QString> described = [] {
        std::map<QString, QString> names;
        QTemporaryDir dir;
        const QString file = SchemaDatabaseCopy(dir);
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, "select function_code, description from zsm_function", -1, &st, nullptr) ==
                SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW)
                    names[QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))).toLower()] =
                        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))).trimmed();
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return names;
    }();
    return described;
}

inline QString RightAsRefusalNamesIt(const QString &right)
{
    const auto it = RegisteredRights().find(right.toLower());
    return it == RegisteredRights().end() || it->second.isEmpty() ? right : it->second;
}

// Whether a refusal names what it refuses: a right of the register as the register describes
// it (in the sentence of a missing right), any other refusal in its own words.
inline bool RefusalNames(const QString &message, const QString &what);

// Whether a message is the server's refusal for a missing right.
inline bool IsRightRefusal(const QString &message)
{
    return message.startsWith(QStringLiteral("Nincsen jogosultsága a(z) \"")) &&
           message.endsWith(QStringLiteral("\" művelethez!"));
}

// Whether it is that refusal naming the right (among the rights it names).
inline bool RefusalNamesRight(const QString &message, const QString &right)
{
    return IsRightRefusal(message) &&
           message.contains(QLatin1Char('"') + RightAsRefusalNamesIt(right) + QLatin1Char('"'));
}

inline bool RefusalNames(const QString &message, const QString &what)
{
    return RegisteredRights().count(what.toLower()) ? RefusalNamesRight(message, what)
                                                    : message.contains(what, Qt::CaseInsensitive);
}

// The same where the refusal's words are a pattern (a right of the register is named so).
inline bool RefusalMatches(const QString &message, const QString &pattern)
{
    return RegisteredRights().count(pattern.toLower()) ? RefusalNamesRight(message, pattern)
                                                       : message.contains(QRegularExpression(pattern));
}

// An input parameter of a stored procedure: a number or a text.
inline QJsonObject CallParam(const char *name, const QJsonValue &value)
{
    return RpcTestClient::param(QString::fromLatin1(name),
                                value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"), value);
}

inline QByteArray TablesChecksum(const QString &file, const QStringList &tables)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QByteArrayLiteral("unreadable");
    }
    sqlite3_busy_timeout(db, 10000);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &table : tables) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = "select * from " + table.toUtf8() + " order by rowid";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            hash.addData(QByteArrayLiteral("missing ") + table.toUtf8());
            sqlite3_finalize(st);
            continue;
        }
        hash.addData(table.toUtf8());
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char *v = sqlite3_column_text(st, i);
                hash.addData(v ? QByteArray(reinterpret_cast<const char *>(v))
                               : QByteArrayLiteral("\x01null"));
                hash.addData("\x02");
            }
            hash.addData("\x03");
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return hash.result().toHex().left(16);
}

// A test on the demo as scripts/run makes it, as its users.
class DemoUsersTest : public ::testing::Test
{
protected:
    void SetUp() override { server.start(DemoAsRunMakesIt()); }
    // A client logged in as the demo user; none when the log-in fails.
    std::unique_ptr<RpcTestClient> login(const QString &user)
    {
        auto client = std::make_unique<RpcTestClient>(server.port());
        if (!client->login(user, DemoRunPassword()))
            return nullptr;
        return client;
    }

    ReferenceServer server;
};

} // namespace qiro::test
