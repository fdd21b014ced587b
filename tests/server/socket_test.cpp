// The socket listener: TAB-terminated envelopes in, {"data":...,"tabid":...} + TAB out.

#include "servertest.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QTcpSocket>

using namespace qiro::test;

namespace {

// Talks to the server's socket listener over a real TCP connection. SetUp starts the base fixture
// and then connects; a test writes messages built by envelope() and takes the answers one at a
// time with nextReply(), which dataOf() unpacks. Bytes read past one reply wait in pending for the
// next call, so a test may send several messages in one write and still match replies to them by
// order. Google Test makes a new fixture for each test, so no connection or leftover bytes pass
// between tests.
class SocketTest : public ServerTest
{
protected:
    bool withSocket() const override { return true; }

    void SetUp() override
    {
        // The base goes first: the next line already needs the server's port.
        ServerTest::SetUp();
        socket.connectToHost(QStringLiteral("127.0.0.1"), server.socketPort());
        // A fatal failure in SetUp makes Google Test skip the test body, so the tests can count on
        // an open connection.
        ASSERT_TRUE(socket.waitForConnected(30000));
    }

    static QByteArray envelope(const QString &method, const QJsonArray &params,
                               const QString &tabId = QStringLiteral("T1"))
    {
        // QJsonObject sorts its keys, so this comes out as id, method, params. The outer envelope
        // needs an unsorted order and is therefore joined by hand, with tabId pasted in unescaped:
        // pass only ids without quotes or backslashes.
        const QJsonObject data{{QStringLiteral("params"), params},
                               {QStringLiteral("id"), 0},
                               {QStringLiteral("method"), method}};
        // The member order of the envelope is fixed: data, tabid, kerberosusername, request.
        return "{\"data\":" + QJsonDocument(data).toJson(QJsonDocument::Compact) + ",\"tabid\":\"" +
               tabId.toUtf8() + "\",\"kerberosusername\":\"\",\"request\":\"rpc\"}\t\r\n";
    }

    // The next reply text, without its TAB; empty when the connection ended first.
    QByteArray nextReply()
    {
        // One deadline for the whole reply, however many pieces it comes in.
        QDeadlineTimer deadline(30000);
        while (!pending.contains('\t') && socket.state() == QAbstractSocket::ConnectedState &&
               !deadline.hasExpired()) {
            // The result is not needed: after a timeout readAll() just adds nothing. Reading
            // before the state is tested again also keeps bytes that came right before a
            // disconnect.
            socket.waitForReadyRead(100);
            pending += socket.readAll();
        }
        const qsizetype tab = pending.indexOf('\t');
        // Also reached when the deadline passes, so a test that expects a disconnect has to look
        // at the socket's state too.
        if (tab < 0)
            return {};
        const QByteArray reply = pending.left(tab);
        // With "A\tB\t" pending, the call returns "A" and leaves "B\t".
        pending.remove(0, tab + 1);
        return reply;
    }

    static QJsonObject dataOf(const QByteArray &reply)
    {
        return QJsonDocument::fromJson(reply).object().value(QStringLiteral("data")).toObject();
    }

    QTcpSocket socket;
    QByteArray pending;
};

TEST_F(SocketTest, RepliesInTheEnvelopeWithDataFirst)
{
    socket.write(envelope(QStringLiteral("serverinfo.get"), {}, QStringLiteral("tab-7")));
    const QByteArray reply = nextReply();
    // Checked on the raw bytes, since parsing would lose the member order.
    EXPECT_TRUE(reply.startsWith("{\"data\":{")) << reply.constData();
    const QJsonObject outer = QJsonDocument::fromJson(reply).object();
    EXPECT_EQ(outer.value(QStringLiteral("tabid")).toString(), QStringLiteral("tab-7"));
    // value() gives Undefined, not Null, for an absent key, so the error member must be present
    // and null.
    EXPECT_TRUE(dataOf(reply).value(QStringLiteral("error")).isNull());
    EXPECT_TRUE(dataOf(reply).value(QStringLiteral("result")).toObject().contains(QStringLiteral("meta")));
}

TEST_F(SocketTest, ConnectionIsTheSessionAndMessagesKeepTheirOrder)
{
    const QJsonObject login{{QStringLiteral("authentication_data"),
                             QJsonArray{QStringLiteral("admin"), QStringLiteral("admin")}}};
    const QJsonArray query{QStringLiteral("select code from demo_country where country_id = 2"), QJsonArray(),
                           QStringLiteral("default")};
    // Three messages in one write, the first before the log-in.
    socket.write(envelope(QStringLiteral("db.execute_query"), query) +
                 envelope(QStringLiteral("ClientSupportInterface.check_session"), {login}) +
                 envelope(QStringLiteral("db.execute_query"), query));
    // The refusal shows that the log-in queued behind this message had not yet taken effect.
    EXPECT_EQ(dataOf(nextReply())[QStringLiteral("error")][QStringLiteral("cls")].toString(),
              QStringLiteral("SecurityError"));
    EXPECT_TRUE(dataOf(nextReply())[QStringLiteral("error")].isNull());
    EXPECT_EQ(QJsonDocument(dataOf(nextReply())[QStringLiteral("result")][QStringLiteral("rows")].toArray())
                  .toJson(QJsonDocument::Compact),
              QByteArray(R"([["AT"]])"));

    QTcpSocket other;
    other.connectToHost(QStringLiteral("127.0.0.1"), server.socketPort());
    ASSERT_TRUE(other.waitForConnected(30000));
    // Sent without a log-in while the first connection is still logged in.
    other.write(envelope(QStringLiteral("db.execute_query"), query));
    QByteArray otherReply;
    while (!otherReply.contains('\t') && other.waitForReadyRead(30000))
        otherReply += other.readAll();
    EXPECT_TRUE(otherReply.contains("SecurityError")) << "another connection is another session";
}

TEST_F(SocketTest, BrokenEnvelopeGetsAnErrorReply)
{
    // The first text is no JSON at all; the second parses, but its data is an array. Both are
    // answered on one connection, so the first must not close it.
    socket.write("not json\t\r\n{\"data\":[1],\"tabid\":\"x\"}\t\r\n");
    for (int i = 0; i < 2; ++i) {
        const QByteArray reply = nextReply();
        ASSERT_FALSE(reply.isEmpty());
        EXPECT_TRUE(dataOf(reply)[QStringLiteral("error")].isObject()) << reply.constData();
    }
}

TEST_F(SocketTest, FaultsApplyToSocketMessages)
{
    server.injectFault(QStringLiteral("http_500")); // HTTP only: left for an HTTP request
    server.injectFault(QStringLiteral("session_expired"));
    server.injectFault(QStringLiteral("delay"), 1, 20);
    socket.write(envelope(QStringLiteral("serverinfo.get"), {}) +
                 envelope(QStringLiteral("serverinfo.get"), {}) +
                 envelope(QStringLiteral("serverinfo.get"), {}));
    // The first message meets session_expired, the second the delay, and the third none.
    EXPECT_TRUE(nextReply().contains("key not found in CONTEXT.session"));
    EXPECT_TRUE(dataOf(nextReply())[QStringLiteral("error")].isNull()) << "the delayed message is answered";
    EXPECT_TRUE(dataOf(nextReply())[QStringLiteral("error")].isNull());
    RpcTestClient http(server.port());
    // The HTTP fault was injected first, yet three socket messages passed it by.
    EXPECT_EQ(http.call(QStringLiteral("serverinfo.get"))[QStringLiteral("http_status")].toInt(), 500);

    server.injectFault(QStringLiteral("drop"));
    socket.write(envelope(QStringLiteral("serverinfo.get"), {}));
    EXPECT_TRUE(nextReply().isEmpty());
    // Tells a dropped connection from a reply that merely timed out.
    EXPECT_NE(socket.state(), QAbstractSocket::ConnectedState);
}

} // namespace
