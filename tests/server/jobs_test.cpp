// Background jobs, their notifications and the accounting login procedure of the
// reference server.

#include "servertest.h"

using namespace qiro::test;

namespace {

// An error reply has no usable "result", and the undefined value then converts to an empty string,
// object or array. Callers that must tell an empty answer from a failed call have to look at
// errorMessage() as well.
QJsonValue resultOf(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("result"));
}

// The helpers take the client as an argument instead of using the fixture's own, so a test can
// repeat the same call from another user's session.
class JobsTest : public LoggedInTest
{
protected:
    // Hands back the whole reply unchecked, because some tests expect the creation to succeed and
    // others expect it to be refused.
    QJsonObject createJob(RpcTestClient &c, const QString &id, const QJsonArray &states,
                          const QJsonValue &result)
    {
        return c.call(QStringLiteral("test.create_job"), QJsonArray{id, states, result});
    }
    // Asking is not a pure read: each call moves the job one step along its list of states, so the
    // number and order of calls matter. The check is an EXPECT because the fatal ASSERT macros
    // only work in functions returning void.
    QString state(RpcTestClient &c, const QString &id)
    {
        const QJsonObject reply = c.call(QStringLiteral("jobs.state"), QJsonArray{id});
        EXPECT_EQ(errorMessage(reply), QString());
        return resultOf(reply).toString();
    }
};

TEST_F(JobsTest, StatesAreReportedInTurnAndTheLastOneStays)
{
    ASSERT_EQ(
        errorMessage(createJob(
            *client, QStringLiteral("j1"),
            QJsonArray{QStringLiteral("running"), QStringLiteral("running"), QStringLiteral("finished")}, 1)),
        QString());
    // Three states are queued but four answers are expected: the fourth call finds the list used
    // up and gets the last state again.
    const QStringList expected{QStringLiteral("running"), QStringLiteral("running"),
                               QStringLiteral("finished"), QStringLiteral("finished")};
    for (const QString &s : expected)
        EXPECT_EQ(state(*client, QStringLiteral("j1")), s);
}

TEST_F(JobsTest, JobsOfNobodyOrOfAnotherUserAreUnknown)
{
    ASSERT_EQ(
        errorMessage(createJob(*client, QStringLiteral("mine"), QJsonArray{QStringLiteral("running")}, 0)),
        QString());
    // An unknown id is an ordinary answer here, not an error; state() also checks that the reply
    // carries no error message.
    EXPECT_EQ(state(*client, QStringLiteral("no such job")), QStringLiteral("unknown"));

    RpcTestClient other(server.port());
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    EXPECT_EQ(state(other, QStringLiteral("mine")), QStringLiteral("unknown"));
    // Nor can the other user take the id over.
    EXPECT_NE(errorMessage(createJob(other, QStringLiteral("mine"), QJsonArray{QStringLiteral("failed")}, 0)),
              QString());
    // Had the refused creation replaced the job, this would no longer be "running".
    EXPECT_EQ(state(*client, QStringLiteral("mine")), QStringLiteral("running"));
}

TEST_F(JobsTest, AFinishedJobsResultIsHandedOutOnceToTheSubscribedUser)
{
    const QJsonObject value{{QStringLiteral("cus_name"), QStringLiteral("Minta Kft.")},
                            {QStringLiteral("expired_debit_amount"), 1250.5}};
    ASSERT_EQ(errorMessage(createJob(*client, QStringLiteral("a:getCustomerCredit"),
                                     QJsonArray{QStringLiteral("finished")}, value)),
              QString());
    ASSERT_EQ(errorMessage(createJob(*client, QStringLiteral("b"), QJsonArray{QStringLiteral("finished")},
                                     QStringLiteral("stuck"))),
              QString());
    // Nothing is subscribed yet: listening is an error.
    EXPECT_NE(errorMessage(client->call(QStringLiteral("notifications.listen"))), QString());

    // Both jobs reach "finished" before there is any subscription, so their results have to be
    // kept until the user subscribes.
    EXPECT_EQ(state(*client, QStringLiteral("a:getCustomerCredit")), QStringLiteral("finished"));
    EXPECT_EQ(state(*client, QStringLiteral("b")), QStringLiteral("finished"));
    ASSERT_EQ(errorMessage(client->call(QStringLiteral("notifications.subscribe"),
                                        QJsonArray{QStringLiteral("a:getCustomerCredit")})),
              QString());

    // Another session of the same user collects it; only the subscribed channel comes.
    RpcTestClient second(server.port());
    ASSERT_TRUE(second.login());
    const QJsonArray first = resultOf(second.call(QStringLiteral("notifications.listen"))).toArray();
    // Exactly one entry shows that "b", finished but not subscribed, is held back.
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.at(0).toObject().value(QStringLiteral("channel")).toString(),
              QStringLiteral("a:getCustomerCredit"));
    // The data is a pair: the word "result", then the job's value unchanged, here a nested object.
    // The outer parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(first.at(0).toObject().value(QStringLiteral("data")).toArray(),
              (QJsonArray{QStringLiteral("result"), value}));
    EXPECT_EQ(resultOf(second.call(QStringLiteral("notifications.listen"))).toArray(), QJsonArray());

    // Asking again does not notify twice; "b" waits for its subscription.
    EXPECT_EQ(state(*client, QStringLiteral("a:getCustomerCredit")), QStringLiteral("finished"));
    ASSERT_EQ(errorMessage(
                  client->call(QStringLiteral("notifications.subscribe"), QJsonArray{QStringLiteral("b")})),
              QString());
    // This session's user is now subscribed to both channels, so a repeated notification for the
    // first job would make the size 2.
    const QJsonArray rest = resultOf(client->call(QStringLiteral("notifications.listen"))).toArray();
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(rest.at(0).toObject().value(QStringLiteral("data")).toArray(),
              (QJsonArray{QStringLiteral("result"), QStringLiteral("stuck")}));

    // Another user subscribing to the channel gets nothing of it.
    ASSERT_EQ(
        errorMessage(createJob(*client, QStringLiteral("c"), QJsonArray{QStringLiteral("finished")}, 7)),
        QString());
    // The job must be finished before the other user subscribes, otherwise there would be no
    // result that could reach the wrong user.
    EXPECT_EQ(state(*client, QStringLiteral("c")), QStringLiteral("finished"));
    RpcTestClient other(server.port());
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    ASSERT_EQ(
        errorMessage(other.call(QStringLiteral("notifications.subscribe"), QJsonArray{QStringLiteral("c")})),
        QString());
    EXPECT_EQ(resultOf(other.call(QStringLiteral("notifications.listen"))).toArray(), QJsonArray());
}

TEST_F(JobsTest, BadArgumentsAreRefused)
{
    // In turn: a missing id, a number as id, an empty channel name, an empty list of states, and
    // states that are not strings.
    const struct
    {
        const char *method;
        QJsonArray params;
    } cases[] = {
        {"jobs.state", QJsonArray{}},
        {"jobs.state", QJsonArray{12}},
        {"notifications.subscribe", QJsonArray{QString()}},
        {"test.create_job", QJsonArray{QStringLiteral("x"), QJsonArray{}, 1}},
        {"test.create_job", QJsonArray{QStringLiteral("x"), QJsonArray{1, 2}, 1}},
    };
    for (const auto &c : cases)
        EXPECT_NE(errorMessage(client->call(QString::fromLatin1(c.method), c.params)), QString()) << c.method;
}

TEST_F(JobsTest, EverythingNeedsALoggedInSession)
{
    RpcTestClient anonymous(server.port());
    // The single string does not fit test.create_job, which takes three arguments, yet the login
    // message is still expected: the session is checked before the arguments.
    for (const char *method :
         {"jobs.state", "notifications.subscribe", "notifications.listen", "test.create_job"}) {
        const QJsonObject reply =
            anonymous.call(QString::fromLatin1(method), QJsonArray{QStringLiteral("j")});
        EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("needs a logged-in session"))) << method;
    }
}

// Uses no fixture because this server needs its own options, and they have to be set before
// start().
TEST(JobsOutsideTestMode, JobsCannotBeMadeUp)
{
    ReferenceServer server;
    ReferenceServer::Options options;
    options.testMode = false;
    server.start(options);
    RpcTestClient client(server.port());
    ASSERT_TRUE(client.login());
    const QJsonObject reply =
        client.call(QStringLiteral("test.create_job"),
                    QJsonArray{QStringLiteral("j"), QJsonArray{QStringLiteral("running")}, 1});
    // With the client logged in, the refusal cannot come from the session check; outside test mode
    // the method does not exist at all.
    EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("Method not found")))
        << errorMessage(reply).toStdString();
}

// The accounting login answers for the session's own login name only.
TEST_F(JobsTest, AccountingLoginGivesTheOwnAccountingUserId)
{
    // The name is compared without regard to case, so "ADMIN" still gives 1. The name kissa gives
    // 12 in its own session but -1 in admin's. The last row gets -1 even for its own name, so a
    // valid login does not imply an accounting user id.
    const struct
    {
        const char *user;
        const char *password;
        const char *loginName;
        int expected;
    } cases[] = {
        {"admin", "admin", "admin", 1},    {"admin", "admin", "ADMIN", 1},
        {"kissa", "secret", "kissa", 12},  {"admin", "admin", "kissa", -1}, // someone else's name
        {"nagyb", "secret2", "nagyb", -1},
    };
    for (const auto &c : cases) {
        // A new client for each row keeps the session tied to that row's user.
        RpcTestClient user(server.port());
        ASSERT_TRUE(user.login(QString::fromLatin1(c.user), QString::fromLatin1(c.password)));
        const QJsonObject reply = user.procedure(
            QStringLiteral("UGYI_BEJELENTKEZHET_E"),
            QJsonArray{RpcTestClient::param(QStringLiteral("pLOGIN_NAME"), QStringLiteral("CHAR"),
                                            QString::fromLatin1(c.loginName)),
                       RpcTestClient::param(QStringLiteral("pUSER_NAME"), QStringLiteral("CHAR"),
                                            QString::fromLatin1(c.loginName))});
        // A refusal is a normal reply with -1 as its Result, so no row may produce an RPC error.
        ASSERT_EQ(errorMessage(reply), QString());
        // A missing Result would convert to 0, which no row expects, so it cannot pass unnoticed.
        EXPECT_EQ(resultOf(reply).toObject().value(QStringLiteral("Result")).toInt(), c.expected)
            << c.user << " asking for " << c.loginName;
    }
}

} // namespace
