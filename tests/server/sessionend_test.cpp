// A session that ends stays ended: its next request finds no login, even while its stored
// row is still there (its delete not yet done, or refused).

#include "servertest.h"

using namespace qiro::test;

namespace {

bool seSucceeded(const QJsonObject &reply)
{
    return reply.contains(QStringLiteral("error")) && reply.value(QStringLiteral("error")).isNull();
}

class SessionEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ReferenceServer::Options options;
        options.extraArguments = {QStringLiteral("--clock"), QString::fromLatin1(FixedClock),
                                  QStringLiteral("--max-sessions"), QStringLiteral("2")};
        server.start(options);
    }
    ReferenceServer server;
};

} // namespace

TEST_F(SessionEndTest, AnEndedSessionIsNotTakenBackFromItsStoredRow)
{
    const struct
    {
        const char *what;
        // Ends `ended` (the oldest of two logged-in sessions); `other` is the second one.
        std::function<void(RpcTestClient &ended, RpcTestClient &other)> end;
    } cases[] = {
        {"evicted by a third log-in at the bound",
         [this](RpcTestClient &, RpcTestClient &) {
             RpcTestClient third(server.port());
             ASSERT_TRUE(third.login());
         }},
        {"logged out",
         [](RpcTestClient &ended, RpcTestClient &) {
             ASSERT_TRUE(seSucceeded(ended.call(QStringLiteral("servermanager.set_session_expires"))));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RpcTestClient ended(server.port()), other(server.port());
        ASSERT_TRUE(ended.login());
        ASSERT_TRUE(other.login());
        // The stored row outlives the session in memory: its delete is refused for now.
        ASSERT_TRUE(seSucceeded(
            other.seedSql(QStringLiteral("create trigger test_kept_sessions before delete on qiro_session "
                                         "begin select raise(abort, 'kept'); end"))));
        c.end(ended, other);
        const QJsonObject reply = ended.query(QStringLiteral("select 1 from dual"));
        EXPECT_FALSE(seSucceeded(reply)) << "the ended session answered again";
        EXPECT_TRUE(errorMessage(reply).contains(QLatin1String("key not found in CONTEXT.session")))
            << errorMessage(reply).toStdString();
        // Nor later, when the row could go again.
        ASSERT_TRUE(seSucceeded(other.seedSql(QStringLiteral("drop trigger test_kept_sessions"))));
        EXPECT_FALSE(seSucceeded(ended.query(QStringLiteral("select 1 from dual"))));
    }
}
