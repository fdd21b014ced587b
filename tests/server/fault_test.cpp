// Fault injection for the client tests: what each fault does to the next request,
// that it ends, that faulted requests are not run, and that only test mode has it.

#include "servertest.h"

#include <QJsonDocument>

using namespace qiro::test;

namespace {

TEST_F(LoggedInTest, EachFaultShapesTheNextReply)
{
    // Each row states what the caller sees: a bare HTTP status, a lost connection, or a 200 reply
    // whose error holds the given texts. An empty message list leaves both pointers null, which
    // the check below skips.
    const struct
    {
        const char *kind;
        int httpStatus; // 0: a 200 reply
        bool dropped;
        const char *message[2]; // texts the error message must hold
    } cases[] = {
        {"http_401", 401, false, {}},
        {"http_500", 500, false, {}},
        {"drop", 0, true, {}},
        {"session_expired", 0, false, {"key not found in CONTEXT.session"}},
        {"session_error", 0, false, {"sended session_id", "SessionError"}},
        {"status_error", 0, false, {"Statuserror"}},
        {"delay", 0, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // The count of one makes the fault end with the next request; the second query of the
        // round relies on that.
        server.injectFault(QString::fromLatin1(c.kind), 1, 10);
        const QJsonObject faulted = client->query(QStringLiteral("select 1 from dual"));
        // A reply without the field reads as 0 or false, so rows that expect neither a status nor
        // a drop need no case of their own.
        EXPECT_EQ(faulted.value(QStringLiteral("http_status")).toInt(), c.httpStatus);
        EXPECT_EQ(faulted.value(QStringLiteral("dropped")).toBool(), c.dropped);
        for (const char *text : c.message)
            if (text) {
                EXPECT_TRUE(errorMessage(faulted).contains(QString::fromLatin1(text)))
                    << errorMessage(faulted).toStdString();
            }
        // Of the rows above just "delay" gets here: no status, no drop and no text. Its request is
        // held up but still run, so the real row must come back.
        if (!c.httpStatus && !c.dropped && !c.message[0]) {
            EXPECT_EQ(rowsOf(faulted), QStringLiteral("[[1]]"));
        }
        const QJsonObject next = client->query(QStringLiteral("select 1 from dual"));
        EXPECT_EQ(rowsOf(next), QStringLiteral("[[1]]")) << "one fault, one request";
    }
}

TEST_F(LoggedInTest, CustomErrorFaultAndCounts)
{
    // Set for two requests: the loop uses both, and the third query must pass.
    server.injectFault(QStringLiteral("error"), 2, 0, QStringLiteral("ORA-20001: saved elsewhere"), -20001);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject r = client->query(QStringLiteral("select 1 from dual"));
        EXPECT_EQ(errorMessage(r), QStringLiteral("ORA-20001: saved elsewhere"));
        EXPECT_EQ(r[QStringLiteral("error")][QStringLiteral("dict")][QStringLiteral("code")].toInt(), -20001);
    }
    // The key has to be present with a null in it; a missing key would be undefined, for which
    // isNull is false. The check thus also fails on a reply that is no regular answer.
    EXPECT_TRUE(client->query(QStringLiteral("select 1 from dual"))[QStringLiteral("error")].isNull());

    // A fault with a match waits for the request that contains the text.
    server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20002: matched"), -20002,
                       QStringLiteral("from site"));
    // Lacks the text "from site", so it runs as usual and does not use up the waiting fault; the
    // next query does, and the same query after that is answered.
    EXPECT_TRUE(client->query(QStringLiteral("select 1 from dual"))[QStringLiteral("error")].isNull());
    EXPECT_EQ(errorMessage(client->query(QStringLiteral("select count(*) from site"))),
              QStringLiteral("ORA-20002: matched"));
    EXPECT_TRUE(client->query(QStringLiteral("select count(*) from site"))[QStringLiteral("error")].isNull());

    // Five are set and none is used, so the query below passes only if clearing drops all that
    // wait.
    server.injectFault(QStringLiteral("http_401"), 5);
    server.clearFaults();
    EXPECT_TRUE(client->query(QStringLiteral("select 1 from dual"))[QStringLiteral("error")].isNull());
}

TEST_F(LoggedInTest, FaultedRequestsAreNotRunAndAreJournaled)
{
    // Reading with true also empties the journal, so the fixture's login is not counted and the
    // three requests below stand at indexes 0 to 2.
    server.journal(true);
    server.injectFault(QStringLiteral("session_expired"));
    client->sql(QStringLiteral("delete from demo_country where code = 'XX'"));
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select count(*) from demo_country"))),
              QStringLiteral("[[4]]"));

    // A client with an application name of its own, to show that the journal records the name with
    // each request.
    RpcTestClient poll(server.port(), "qiro-client-POLL");
    poll.call(QStringLiteral("serverinfo.get"));
    const QJsonArray journal = server.journal();
    ASSERT_EQ(journal.size(), 3);
    EXPECT_EQ(journal[0][QStringLiteral("method")].toString(), QStringLiteral("db.execute_sql"));
    // The faulted request was not run, yet it stands in the journal with its full body.
    EXPECT_TRUE(
        journal[0][QStringLiteral("body")].toString().contains(QStringLiteral("delete from demo_country")));
    EXPECT_EQ(journal[2][QStringLiteral("app_name")].toString(), QStringLiteral("qiro-client-POLL"));
    // The left side must come first: it returns the three entries and empties the journal, which
    // the right side then finds empty. It also shows that reading the journal adds no entry.
    EXPECT_TRUE(server.journal(true).size() == 3 && server.journal().isEmpty());
}

// Takes plain TEST because both servers need start options of their own. "http_500:2" is the kind
// and its count, so the first two requests fail and the third passes. There is no login before
// them, as it would use up one of the two.
TEST(FaultOptions, CommandLineFaultsAndTestModeOnly)
{
    ReferenceServer server;
    ReferenceServer::Options options;
    options.extraArguments = {QStringLiteral("--fault"), QStringLiteral("http_500:2")};
    server.start(options);
    RpcTestClient client(server.port());
    EXPECT_EQ(client.call(QStringLiteral("serverinfo.get"))[QStringLiteral("http_status")].toInt(), 500);
    EXPECT_EQ(client.call(QStringLiteral("serverinfo.get"))[QStringLiteral("http_status")].toInt(), 500);
    EXPECT_TRUE(client.call(QStringLiteral("serverinfo.get"))[QStringLiteral("error")].isNull());

    ReferenceServer plain;
    // The options are reset so that the --fault argument of the first server does not go to this
    // one.
    options = ReferenceServer::Options();
    options.testMode = false;
    plain.start(options);
    RpcTestClient other(plain.port());
    // Outside test mode the method is unknown to the server, not merely refused, while ordinary
    // calls are still served.
    EXPECT_TRUE(errorMessage(other.call(QStringLiteral("test.fault"),
                                        {QJsonObject{{QStringLiteral("kind"), QStringLiteral("drop")}}}))
                    .contains(QStringLiteral("Method not found")));
    EXPECT_TRUE(other.call(QStringLiteral("serverinfo.get"))[QStringLiteral("error")].isNull());

    // testMode is still false in these options, so a fault on the command line has to make the
    // start itself fail.
    options.extraArguments = {QStringLiteral("--fault"), QStringLiteral("drop")};
    EXPECT_THROW(plain.start(options), std::runtime_error) << "--fault needs --test-mode";
}

} // namespace
