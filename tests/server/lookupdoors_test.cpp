// A call every logged-in user may make because it only reads (a look-up) cannot write:
// whatever its handler tries, on a reader or on the writer, through a fresh statement or
// one the server keeps, the call fails naming itself and the database is as before. A
// look-up that reads is answered.

#include "servertest.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

constexpr int LookupWriteCode = -20412;

class LookupDoorsTest : public LoggedInTest
{
protected:
    QByteArray touched() const
    {
        return TablesChecksum(server.databaseFile(), {QStringLiteral("demo_currency"), QStringLiteral("qiro_sequences")});
    }
};

TEST_F(LookupDoorsTest, ALookupThatWritesFailsNamingItselfAndChangesNothing)
{
    // The writer takes a key once and keeps the statement that takes it: a look-up on the
    // writer must not reach the database through that kept statement either.
    ASSERT_TRUE(errorMessage(client->call(QStringLiteral("test.take_key"))).isEmpty());
    const struct
    {
        const char *how; // how the look-up is called
        std::function<QJsonObject(const QString &way)> call;
        const char *name; // what the refusal names
    } doors[] = {
        {"a procedure a call on the writer uses",
         [&](const QString &way) { return client->call(QStringLiteral("test.writer_calls_lookup"), {way}); },
         "TEST_LOOKUP_THAT_WRITES"},
        {"a method, on a reader",
         [&](const QString &way) { return client->call(QStringLiteral("test.lookup_that_writes"), {way}); },
         "test.lookup_that_writes"},
        {"a procedure, on a reader",
         [&](const QString &way) {
             return client->procedure(QStringLiteral("TEST_LOOKUP_THAT_WRITES"), {CallParam("pway", way)});
         },
         "TEST_LOOKUP_THAT_WRITES"},
        {"a procedure in a block, on the writer",
         [&](const QString &way) {
             return client->sql(QStringLiteral("begin TEST_LOOKUP_THAT_WRITES(pway => '%1'); end;").arg(way));
         },
         "TEST_LOOKUP_THAT_WRITES"},
    };
    const struct
    {
        const char *way;
        const char *writes; // what the refusal says it writes
    } ways[] = {
        {"update", "updates demo_currency"},
        {"key", "updates qiro_sequences"},
        // The handler ignores the refusal: the call fails all the same.
        {"swallowed", "updates demo_currency"},
    };
    const QByteArray before = touched();
    for (const auto &door : doors) {
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(door.how) + ", " + way.way);
            const QJsonObject reply = door.call(QString::fromLatin1(way.way));
            EXPECT_EQ(ReplyErrorCode(reply), LookupWriteCode) << errorMessage(reply).toStdString();
            EXPECT_TRUE(errorMessage(reply).contains(
                QStringLiteral("%1 is open to every user as a look-up, but it %2")
                    .arg(QLatin1String(door.name), QLatin1String(way.writes))))
                << errorMessage(reply).toStdString();
            EXPECT_EQ(touched(), before);
        }
        SCOPED_TRACE(door.how);
        const QJsonObject read = door.call(QStringLiteral("read"));
        EXPECT_TRUE(errorMessage(read).isEmpty()) << errorMessage(read).toStdString();
    }
    // The writer writes again once the look-up is over.
    const QJsonObject write = client->sql(QStringLiteral("update demo_currency set name = name || '+' where code = 'HUF'"));
    EXPECT_TRUE(errorMessage(write).isEmpty()) << errorMessage(write).toStdString();
    EXPECT_NE(touched(), before);
}

} // namespace
