#pragma once
// A minimal HTTP/1.1 server on QTcpServer: one request per connection (the
// connection is closed after the reply), Content-Length or chunked bodies,
// "Expect: 100-continue" answered. A request's head is judged before its body is read;
// slow requests time out, and connections are capped per address and in total.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
#include <QTcpSocket>

namespace qiro::server {

struct HttpRequest
{
    QString peerAddress;
    QByteArray method;
    QString path;                          // percent-decoded
    QByteArray rawPath;                    // as it came, without the query
    QHash<QByteArray, QByteArray> headers; // lower-case names
    QByteArray body;

    QByteArray header(const char *name) const { return headers.value(QByteArray(name).toLower()); }
    // The value of one cookie of the Cookie header.
    QByteArray cookie(const QByteArray &name) const;
};

struct HttpResponse
{
    int status = 200;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// Sends the reply of one request, now or later; dropping resets the connection.
class HttpResponder
{
public:
    explicit HttpResponder(QTcpSocket *socket) : m_socket(socket) {}
    void send(const HttpResponse &response) const;
    void drop() const;

private:
    QPointer<QTcpSocket> m_socket;
};

struct HttpLimits
{
    qsizetype maxHeaderBytes = 64 * 1024;
    qsizetype maxBodyBytes = 8 * 1024 * 1024; // unless the head check allows more
    int idleTimeoutMs = 30000;                // no byte for this long ends a request
    int requestTimeoutMs = 120000;            // the whole request, head and body
    int headerTimeoutMs = 5000;               // the head, from the connection on
    int maxConnections = 512;
    int maxConnectionsPerAddress = 128;
    // Connections not (yet) known to come from a logged-in session: a quarter of the
    // cap (-1), so that those of logged-in sessions always find room.
    int maxUnauthenticatedConnections = -1;
};

// What the server makes of a request's head before reading its body: a refusal sent at
// once, or the largest body it accepts (-1: the default).
struct HttpHeadDecision
{
    std::optional<HttpResponse> refusal;
    qsizetype maxBodyBytes = -1;
    bool loggedIn = false; // the head carries the cookie of a logged-in session
};

class HttpServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const HttpRequest &, const HttpResponder &)>;
    using HeadCheck = std::function<HttpHeadDecision(const HttpRequest &)>;

    HttpServer(Handler handler, HeadCheck headCheck, const HttpLimits &limits, QObject *parent = nullptr);
    // Listens on 127.0.0.1 only; port 0 picks a free one.
    bool listen(quint16 port);
    // Takes no new connection; those open are served as before.
    void stopListening();
    // The connections open, their requests being read or answered.
    int openConnections() const { return m_connections; }
    quint16 port() const;
    QString errorString() const;

    static QByteArray reasonPhrase(int status);

private:
    void onNewConnection();
    struct ConnectionState;
    void onReadyRead(QTcpSocket *socket, ConnectionState &state);

    void refuse(QTcpSocket *socket, ConnectionState &state, int status, const QByteArray &text);
    // Makes room for a new connection by closing the oldest unauthenticated one whose
    // request is not complete (of the address, when one is given); false when none is.
    bool evictWaitingHead(const QString &address = QString());
    void release(ConnectionState &state);
    int unauthenticatedCap() const;

    Handler m_handler;
    HeadCheck m_headCheck;
    HttpLimits m_limits;
    QTcpServer *m_server;
    int m_connections = 0;
    int m_unauthenticated = 0;
    QHash<QString, int> m_connectionsOf; // by peer address
    // Connections whose requests are not complete, oldest first.
    QList<std::weak_ptr<ConnectionState>> m_waitingHeads;
};

} // namespace qiro::server
