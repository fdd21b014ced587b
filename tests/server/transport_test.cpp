// The HTTP side: the App-Name/App-Secret check, the session cookie, what works before
// the log-in and what does not.

#include "servertest.h"

#include <QJsonDocument>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace qiro::test;

namespace {

// Talks to a running server over HTTP at three levels: ready requests through httpExchange, raw
// bytes through rawExchange, and calls through RpcTestClient, which keeps the session cookie. The
// tests go from the application headers and the framing of requests to the life of a session:
// given at log-in, kept, expired, unknown to the server, and carried over a restart. The request
// here asks for the server's information, which is answered without a log-in, so it suits the
// tests that look only at the transport.
const QByteArray ServerInfoRequest = R"({"params":[],"id":0,"method":"serverinfo.get"})";

// Two names are accepted with the right secret. The secret with one more character is tried as
// well, so a comparison that looks only at the beginning would fail the test.
TEST_F(ServerTest, ChecksApplicationHeaders)
{
    const QByteArray secret = ReferenceServer::appSecret();
    const struct
    {
        const char *appName;
        QByteArray secret;
        int status;
    } cases[] = {
        {"qiro-client", secret, 200},
        {"qiro-client-POLL", secret, 200},
        {"qiro-client", "wrong-secret-18chr", 403},
        {"qiro-client", secret + "x", 403},
        {"qiro-client", QByteArray(), 403},
        {"other-client", secret, 403},
        {nullptr, secret, 403},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.appName ? c.appName : "(no App-Name)");
        QList<QPair<QByteArray, QByteArray>> headers;
        // A null name means that the header is left out altogether, which is not the same as an
        // empty header. An empty secret is treated likewise below.
        if (c.appName)
            headers.append({QByteArray("App-Name"), QByteArray(c.appName)});
        if (!c.secret.isEmpty())
            headers.append({QByteArray("App-Secret"), c.secret});
        const HttpReply r = httpExchange(server.port(), "POST", "/rpc/", headers, ServerInfoRequest);
        EXPECT_EQ(r.status, c.status);
        if (c.status == 403) {
            EXPECT_FALSE(r.body.contains(secret)) << "a refusal must not echo the secret";
        }
    }
}

TEST_F(ServerTest, ServerInfoFileNeedsNoHeaders)
{
    // The empty list is the point of the request: a client can read this file before it has shown
    // a name or a secret.
    const HttpReply r = httpExchange(server.port(), "GET", "/clients/ServerInfo.json", {});
    ASSERT_EQ(r.status, 200);
    const QJsonObject info = QJsonDocument::fromJson(r.body).object();
    EXPECT_TRUE(info.value(QStringLiteral("meta"))
                    .toObject()
                    .value(QStringLiteral("version"))
                    .toString()
                    .startsWith(QStringLiteral("3.972.02")));
    EXPECT_EQ(info.value(QStringLiteral("clients"))
                  .toObject()
                  .value(QStringLiteral("qiro"))
                  .toObject()
                  .value(QStringLiteral("meta"))
                  .toObject()
                  .value(QStringLiteral("version"))
                  .toString(),
              QStringLiteral("3.972.02.01"));

    RpcTestClient client(server.port());
    const QJsonObject reply = client.call(QStringLiteral("serverinfo.get"));
    // Parsed objects are compared, so the order of the keys and the white space may differ between
    // the file and the reply.
    EXPECT_EQ(reply.value(QStringLiteral("result")).toObject(), info) << "the RPC gives the same document";
}

// A known path with the wrong method gives 405, in both directions, and an unknown path gives 404.
TEST_F(ServerTest, UnroutedRequestsAreRefused)
{
    EXPECT_EQ(httpExchange(server.port(), "GET", "/rpc/", {}).status, 405);
    EXPECT_EQ(httpExchange(server.port(), "GET", "/nothing/here", {}).status, 404);
    EXPECT_EQ(httpExchange(server.port(), "POST", "/clients/ServerInfo.json", {}).status, 405);
}

TEST_F(ServerTest, MalformedRequestsGetErrorReplies)
{
    RpcTestClient client(server.port());
    const QList<QPair<QByteArray, QByteArray>> headers{{"App-Name", "qiro-client"},
                                                       {"App-Secret", ReferenceServer::appSecret()}};
    // The four bodies fail at different depths: text that is not JSON, JSON that is not an object,
    // an object without a method, and a well-formed call of an unknown method.
    for (const QByteArray &body :
         {QByteArray("not json"), QByteArray("[1,2]"), QByteArray(R"({"params":[]})"),
          QByteArray(R"({"params":[],"id":0,"method":"no.such_method"})")}) {
        SCOPED_TRACE(body.constData());
        const HttpReply r = httpExchange(server.port(), "POST", "/rpc/", headers, body);
        // An error in the call is no error of HTTP: the status stays 200 and the error object in
        // the body tells what went wrong.
        ASSERT_EQ(r.status, 200);
        const QJsonObject reply = QJsonDocument::fromJson(r.body).object();
        EXPECT_TRUE(reply.value(QStringLiteral("error")).isObject());
        EXPECT_FALSE(errorMessage(reply).isEmpty());
    }
}

// Sends raw bytes and gives back everything the server wrote until it closed.
QByteArray rawExchange(quint16 port, const QByteArray &bytes)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(30000))
        return {};
    socket.write(bytes);
    QByteArray out;
    // Ends when the server closes the connection, or when 30 seconds pass without new data. A
    // server that left the connection open would cost that wait, but what it had sent is still
    // returned.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(30000))
        out += socket.readAll();
    // Picks up bytes that came in together with the close, after which the loop does not run
    // again.
    return out + socket.readAll();
}

TEST_F(ServerTest, HttpFramingEdgeCases)
{
    const QByteArray appHeaders =
        "App-Name: qiro-client\r\nApp-Secret: " + ReferenceServer::appSecret() + "\r\n";
    // The body is cut after five characters, in the middle of a key, so it can be read only when
    // the chunks are joined. It has 46 characters; the second chunk holds the other 41 and is
    // announced in hexadecimal as 29.
    const QByteArray chunkedBody = "5\r\n" + ServerInfoRequest.left(5) + "\r\n" +
                                   QByteArray::number(ServerInfoRequest.size() - 5, 16) + "\r\n" +
                                   ServerInfoRequest.mid(5) + "\r\n0\r\n\r\n";
    const struct
    {
        const char *name;
        QByteArray request;
        // Only the start is compared, as the headers that follow are of no interest here. For
        // 100-continue it spans two replies: the interim one and the status line of the final one.
        QByteArray replyStart;
    } cases[] = {
        {"garbage", "GARBAGE\r\n\r\n", "HTTP/1.1 400"},
        {"huge header", "GET /x HTTP/1.1\r\nA: " + QByteArray(70000, 'x') + "\r\n\r\n", "HTTP/1.1 413"},
        {"negative length", "POST /rpc/ HTTP/1.1\r\n" + appHeaders + "Content-Length: -5\r\n\r\n",
         "HTTP/1.1 400"},
        {"bad chunk", "POST /rpc/ HTTP/1.1\r\n" + appHeaders + "Transfer-Encoding: chunked\r\n\r\nzz\r\n",
         "HTTP/1.1 400"},
        {"chunked",
         "POST /rpc/ HTTP/1.1\r\n" + appHeaders + "Transfer-Encoding: chunked\r\n\r\n" + chunkedBody,
         "HTTP/1.1 200"},
        {"100-continue",
         "POST /rpc/ HTTP/1.1\r\n" + appHeaders + "Expect: 100-continue\r\nContent-Length: " +
             QByteArray::number(ServerInfoRequest.size()) + "\r\n\r\n" + ServerInfoRequest,
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200"},
        {"proxy form",
         "POST http://127.0.0.1:1/rpc/ HTTP/1.1\r\n" + appHeaders + "Content-Length: " +
             QByteArray::number(ServerInfoRequest.size()) + "\r\n\r\n" + ServerInfoRequest,
         "HTTP/1.1 200"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray reply = rawExchange(server.port(), c.request);
        EXPECT_TRUE(reply.startsWith(c.replyStart)) << reply.size() << " " << reply.left(60).constData();
    }
    // A broken request may cost its own connection but must not bring the server down.
    EXPECT_TRUE(server.isRunning());
}

// The cookie is sent once, at the first log-in. The later replies must carry none, since a new one
// would move the client to another session.
TEST_F(ServerTest, SessionCookieIsSetAtLoginAndKept)
{
    RpcTestClient client(server.port());
    ASSERT_TRUE(client.login());
    const QByteArray first = client.lastReply().header("Set-Cookie");
    ASSERT_TRUE(first.startsWith("QIROSESSION="));
    EXPECT_TRUE(first.contains("HttpOnly"));
    client.call(QStringLiteral("serverinfo.get"));
    EXPECT_TRUE(client.lastReply().header("Set-Cookie").isEmpty()) << "a known cookie is not replaced";
    ASSERT_TRUE(client.login());
    EXPECT_TRUE(client.lastReply().header("Set-Cookie").isEmpty()) << "a new log-in keeps the session";

    RpcTestClient other(server.port());
    ASSERT_TRUE(other.login());
    EXPECT_NE(other.cookie(), client.cookie()) << "every client gets a session of its own";
}

// The calls are refused before the log-in, work after it, and are refused again once the session
// has expired; the steps use one client and must stay in this order.
TEST_F(ServerTest, DataCallsNeedALoggedInSession)
{
    RpcTestClient client(server.port());
    const struct
    {
        const char *method;
        QJsonArray params;
    } calls[] = {
        {"db.execute_query", {QStringLiteral("select 1 from dual"), QJsonArray(), QStringLiteral("default")}},
        {"db.execute_sql",
         {QStringLiteral("delete from demo_country"), QJsonArray(), QStringLiteral("default")}},
        {"db.execute_procedure",
         {QStringLiteral("UPDATE_DEMO_COUNTRY"), QJsonArray(), QStringLiteral("default")}},
        {"files.exists", {QStringLiteral("tmp/a.txt")}},
        {"files.remove", {QStringLiteral("tmp/a.txt")}},
        {"files.list", {QStringLiteral("tmp"), QStringLiteral("*")}},
        {"NotificationInterface.notify", {}},
    };
    for (const auto &c : calls) {
        SCOPED_TRACE(c.method);
        const QJsonObject reply = client.call(QString::fromLatin1(c.method), c.params);
        EXPECT_EQ(reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("cls")).toString(),
                  QStringLiteral("SecurityError"));
        // The reply must hold the result as an explicit null: a missing key reads as undefined,
        // for which isNull() is false.
        EXPECT_TRUE(reply.value(QStringLiteral("result")).isNull());
    }
    // A wrong password and an unknown user both fail, and the query after them shows that neither
    // attempt opened the session.
    EXPECT_FALSE(client.login(QStringLiteral("admin"), QStringLiteral("wrong")));
    EXPECT_FALSE(client.login(QStringLiteral("nobody"), QStringLiteral("admin")));
    EXPECT_TRUE(client.query(QStringLiteral("select 1 from dual")).value(QStringLiteral("error")).isObject());

    ASSERT_TRUE(client.login());
    // The condition keeps the demo's countries out of harm's way; what counts is that the
    // statement is now accepted.
    const QJsonObject after = client.sql(QStringLiteral("delete from demo_country where code = 'XX'"));
    EXPECT_TRUE(after.value(QStringLiteral("error")).isNull()) << errorMessage(after).toStdString();

    // Once the client lets the session expire, its cookie reaches no data any more.
    const QJsonObject expired =
        client.call(QStringLiteral("servermanager.set_session_expires"), QJsonArray());
    EXPECT_TRUE(expired.value(QStringLiteral("error")).isNull()) << errorMessage(expired).toStdString();
    EXPECT_TRUE(client.query(QStringLiteral("select 1 from dual")).value(QStringLiteral("error")).isObject());
}

TEST_F(ServerTest, CheckSessionAnswersWithServerInfo)
{
    RpcTestClient client(server.port(), "qiro-client-POLL");
    // The credentials travel in the call itself, so no log-in comes before it. The name is in
    // capitals here, while the other tests write it in lower case.
    const QJsonObject doc{{QStringLiteral("Authentication_Data"),
                           QJsonArray{QStringLiteral("ADMIN"), QStringLiteral("admin")}}};
    const QJsonObject reply =
        client.call(QStringLiteral("ClientSupportInterface.check_session"), QJsonArray{doc});
    ASSERT_TRUE(reply.value(QStringLiteral("error")).isNull()) << errorMessage(reply).toStdString();
    const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    // The value is the text "False" and not a JSON boolean, for which toString() would give an
    // empty string.
    EXPECT_EQ(result.value(QStringLiteral("exception_send_auto")).toString(), QStringLiteral("False"));
    EXPECT_TRUE(result.value(QStringLiteral("server_info")).toObject().contains(QStringLiteral("meta")));
}

TEST_F(ServerTest, UnknownCookieGetsTheExpiredSessionText)
{
    RpcTestClient client(server.port());
    client.setCookie("QIROSESSION=0123456789abcdef");
    const QJsonObject reply = client.query(QStringLiteral("select 1 from dual"));
    EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("key not found in CONTEXT.session")));
    ASSERT_TRUE(client.login());
    // The server must not take over an identifier the client brought along: the session gets one
    // of the server's making.
    EXPECT_NE(client.cookie(), QByteArray("QIROSESSION=0123456789abcdef"))
        << "the log-in hands out a new session";
    EXPECT_TRUE(client.query(QStringLiteral("select 1 from dual")).value(QStringLiteral("error")).isNull());
}

TEST(ServerRestart, LoggedInSessionSurvivesIt)
{
    // Declared before the server, so it is destroyed after it and the database file is still there
    // while the server shuts down.
    QTemporaryDir dir;
    ReferenceServer server;
    ReferenceServer::Options options;
    options.databaseFile = dir.filePath(QStringLiteral("kept.db"));
    // The seeded copy must be in place before the first start. The second start uses the same
    // options, so it opens the same file with the session the log-in left there.
    ReferenceServer::copySeededDatabase(options, options.databaseFile);
    server.start(options);
    RpcTestClient client(server.port());
    ASSERT_TRUE(client.login());
    server.start(options); // stops the running one first

    // A new client that never logs in: it has only the cookie of the first one, so an accepted
    // query shows that the restarted server knows the session. The port is asked for again after
    // the restart.
    RpcTestClient again(server.port());
    again.setCookie(client.cookie());
    const QJsonObject reply = again.query(QStringLiteral("select 1 from dual"));
    EXPECT_TRUE(reply.value(QStringLiteral("error")).isNull()) << errorMessage(reply).toStdString();
}

} // namespace
