// The writer is shared by the users' time: a user whose share of statement time is spent
// waits before taking the writer, so another user's write that comes after it goes first.

#include "servertest.h"

#include <QDeadlineTimer>
#include <QThread>

#include <future>

using namespace qiro::test;

namespace {

bool wsSucceeded(const QJsonObject &reply)
{
    return reply.contains(QStringLiteral("error")) && reply.value(QStringLiteral("error")).isNull();
}

QJsonArray wsLock(const char *record, const char *info)
{
    return {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("SHARE")},
                        {QStringLiteral("record_id"), QString::fromLatin1(record)},
                        {QStringLiteral("info"), QString::fromLatin1(info)}}};
}

} // namespace

TEST(WriterShare, AUserWhoseShareIsSpentLetsAnotherUsersLaterWriteGoFirst)
{
    // A second of statement time per ten minutes: one long statement spends it, and it
    // comes back slowly enough that the spent user's next call waits the longest it may.
    ReferenceServer server;
    ReferenceServer::Options options;
    options.extraArguments = {QStringLiteral("--clock"),
                              QString::fromLatin1(FixedClock),
                              QStringLiteral("--statement-timeout-ms"),
                              QStringLiteral("1000"),
                              QStringLiteral("--time-share-window-ms"),
                              QStringLiteral("600000")};
    server.start(options);
    RpcTestClient spender(server.port()), other(server.port());
    ASSERT_TRUE(spender.login());
    ASSERT_TRUE(other.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    const QJsonObject spent = spender.query(QStringLiteral(
        "with recursive r(x) as (select 1 union all select x + 1 from r) select count(*) from r"));
    ASSERT_TRUE(errorMessage(spent).contains(QLatin1String("stopped"))) << errorMessage(spent).toStdString();

    server.journal(true);
    auto first = std::async(std::launch::async, [&spender] {
        return spender.call(QStringLiteral("ClientSupportInterface.lock_record"),
                            wsLock("A", "the spent user's"));
    });
    // The spent user's call has reached the server before the other user's is sent.
    QDeadlineTimer deadline(60000);
    bool received = false;
    while (!received && !deadline.hasExpired()) {
        for (const QJsonValue &r : server.journal())
            received = received || r.toObject()
                                       .value(QStringLiteral("body"))
                                       .toString()
                                       .contains(QLatin1String("the spent user's"));
        if (!received)
            QThread::msleep(5);
    }
    ASSERT_TRUE(received);
    const QJsonObject later =
        other.call(QStringLiteral("ClientSupportInterface.lock_record"), wsLock("B", "the other user's"));
    ASSERT_TRUE(wsSucceeded(later)) << errorMessage(later).toStdString();
    const QJsonObject earlier = first.get();
    ASSERT_TRUE(wsSucceeded(earlier)) << errorMessage(earlier).toStdString();

    // The order the writer took them in.
    QString order;
    for (const QJsonValue &row :
         other
             .query(QStringLiteral("select record_id from lock_table where table_name = 'SHARE' "
                                   "order by rowid"))
             .value(QStringLiteral("result"))
             .toObject()
             .value(QStringLiteral("rows"))
             .toArray())
        order += row.toArray().at(0).toString();
    EXPECT_EQ(order.toStdString(), "BA");
}

// One user's long client-SQL write, his share still whole, holds the writer only while nobody
// else waits for it: another user's write sent while it runs is taken, and the long one is
// stopped with a sentence saying why, long before its own limit.
TEST(WriterShare, ALongClientWriteGivesTheWriterUpToAnotherUsersWrite)
{
    ReferenceServer server;
    ReferenceServer::Options options;
    options.extraArguments = {QStringLiteral("--clock"), QString::fromLatin1(FixedClock),
                              QStringLiteral("--statement-timeout-ms"), QStringLiteral("30000")};
    server.start(options);
    RpcTestClient writer(server.port()), other(server.port());
    ASSERT_TRUE(writer.login());
    ASSERT_TRUE(other.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    server.journal(true);
    auto longWrite = std::async(std::launch::async, [&writer] {
        return writer.sql(QStringLiteral(
            "update demo_currency set name = (with recursive r(x) as (select 1 union all select x + 1 from r) "
            "select count(*) from r) || ' the long write' where code = 'HUF'"));
    });
    QDeadlineTimer deadline(60000);
    bool received = false;
    while (!received && !deadline.hasExpired()) {
        for (const QJsonValue &r : server.journal())
            received = received ||
                       r.toObject().value(QStringLiteral("body")).toString().contains(QLatin1String("the long write"));
        if (!received)
            QThread::msleep(5);
    }
    ASSERT_TRUE(received);
    const QJsonObject taken =
        other.call(QStringLiteral("ClientSupportInterface.lock_record"), wsLock("C", "the other user's"));
    EXPECT_TRUE(wsSucceeded(taken)) << errorMessage(taken).toStdString();
    const QJsonObject stopped = longWrite.get();
    EXPECT_FALSE(wsSucceeded(stopped));
    EXPECT_TRUE(errorMessage(stopped).contains(QLatin1String("waiting"))) << errorMessage(stopped).toStdString();
}

TEST_F(LoggedInTest, TheAccountingSearchesRunOnTheReaders)
{
    // Searches that only read: run on the writer, each held every other user's write behind it.
    const struct
    {
        const char *method;
        QJsonArray params;
    } cases[] = {
        {"acc_document.get_account_classes", {QJsonObject()}},
        {"current_accounting.get_account", {QJsonObject()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        const QJsonObject reply = client->call(QString::fromLatin1(c.method), c.params);
        EXPECT_TRUE(wsSucceeded(reply)) << errorMessage(reply).toStdString();
        const QJsonObject last =
            client->call(QStringLiteral("test.last_call")).value(QStringLiteral("result")).toObject();
        ASSERT_EQ(last.value(QStringLiteral("method")).toString(), QString::fromLatin1(c.method));
        EXPECT_EQ(last.value(QStringLiteral("connection")).toString().toStdString(), "reader");
    }
}
