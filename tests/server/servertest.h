#pragma once
// Fixtures of the server tests: a reference server per test, with a fixed clock, and
// a client that has logged in.

#include "referenceserver.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QStringList>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

namespace qiro::test {

inline const char *FixedClock = "2024-03-01 14:05:09";

// A checksum of the rows of the tables, read from the server's database file; a table
// that is missing counts by its name.
inline std::string TablesChecksum(const QString &file, const QStringList &tables)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "unreadable";
    }
    sqlite3_busy_timeout(db, 10000);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &table : tables) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = "select * from " + table.toUtf8() + " order by rowid";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            hash.addData("missing " + table.toUtf8());
            continue;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char *v = sqlite3_column_text(st, i);
                hash.addData(v ? QByteArray(reinterpret_cast<const char *>(v)) : QByteArrayLiteral("\x01null"));
                hash.addData("\x02");
            }
            hash.addData("\x03");
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return hash.result().toHex().toStdString();
}

class ServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ReferenceServer::Options options;
        options.socketListener = withSocket();
        options.extraArguments = {QStringLiteral("--clock"), QString::fromLatin1(FixedClock)};
        server.start(options);
    }
    virtual bool withSocket() const { return false; }

    ReferenceServer server;
};

class LoggedInTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        client = std::make_unique<RpcTestClient>(server.port());
        ASSERT_TRUE(client->login());
    }

    // The rows of a successful query reply, as compact JSON text.
    static QString rowsOf(const QJsonObject &reply)
    {
        return QString::fromUtf8(
            QJsonDocument(
                reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray())
                .toJson(QJsonDocument::Compact));
    }

    std::unique_ptr<RpcTestClient> client;
};

} // namespace qiro::test
