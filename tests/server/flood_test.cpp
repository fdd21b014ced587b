// Connections held open without a request: heads must come at once, and a flood of slow
// connections from several addresses does not keep a normal client out.

#include "servertest.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <memory>
#include <vector>

using namespace qiro::test;

namespace {

class FloodTest : public ::testing::Test
{
protected:
    void start(const QStringList &extra)
    {
        ReferenceServer::Options options;
        options.extraArguments = QStringList{QStringLiteral("--clock"), QString::fromLatin1(FixedClock)} + extra;
        server.start(options);
    }
    // A connection from the address that sends the start of a head and no more.
    std::unique_ptr<QTcpSocket> slowSender(const QString &from)
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->bind(QHostAddress(from));
        socket->connectToHost(QStringLiteral("127.0.0.1"), server.port());
        if (!socket->waitForConnected(30000))
            return nullptr;
        socket->write("POST /rpc/ HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        socket->waitForBytesWritten(30000);
        return socket;
    }

    ReferenceServer server;
};

TEST_F(FloodTest, AHeadMustComeWithinItsTime)
{
    start({QStringLiteral("--header-timeout-ms"), QStringLiteral("500")});
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(socket.waitForConnected(30000));
    // One byte every 100 ms keeps the idle limit (30 s) from ever running out; the head
    // limit ends it all the same.
    const QByteArray head = "POST /rpc/ HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + QByteArray(200, 'x');
    QByteArray reply;
    for (qsizetype i = 0; i < head.size() && socket.state() == QAbstractSocket::ConnectedState; ++i) {
        socket.write(head.mid(i, 1));
        if (socket.waitForReadyRead(100))
            reply += socket.readAll();
    }
    reply += socket.readAll();
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 408")) << reply.left(80).constData();
}

TEST_F(FloodTest, ANormalClientGetsThroughAFloodOfSlowConnections)
{
    start({QStringLiteral("--max-connections"), QStringLiteral("16"), QStringLiteral("--header-timeout-ms"),
           QStringLiteral("60000")});
    // Twice the cap, from five addresses, none of which ever finishes its head.
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    for (int i = 0; i < 32; ++i) {
        flood.push_back(slowSender(QStringLiteral("127.0.0.%1").arg(2 + i % 5)));
        ASSERT_TRUE(flood.back());
    }
    RpcTestClient normal(server.port());
    ASSERT_TRUE(normal.login(QStringLiteral("kissa"), QStringLiteral("secret")))
        << normal.lastReply().status << " " << normal.lastReply().body.constData();
    const QJsonObject reply = normal.query(QStringLiteral("select 1 from dual"));
    EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    // The slow ones gave way, the oldest first.
    EXPECT_TRUE(flood.front()->state() == QAbstractSocket::UnconnectedState ||
                flood.front()->waitForDisconnected(30000));
}

} // namespace
