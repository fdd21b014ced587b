#pragma once
// A minimal HTTP/1.1 server on QTcpServer: one request per connection (the
// connection is closed after the reply), Content-Length or chunked bodies,
// "Expect: 100-continue" answered.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTcpServer;
#include <QTcpSocket>

namespace qiro::server {

struct HttpRequest
{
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

class HttpServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const HttpRequest &, const HttpResponder &)>;

    HttpServer(Handler handler, QObject *parent = nullptr);
    // Listens on 127.0.0.1 only; port 0 picks a free one.
    bool listen(quint16 port);
    quint16 port() const;
    QString errorString() const;

    static QByteArray reasonPhrase(int status);

private:
    void onNewConnection();
    struct ConnectionState;
    void onReadyRead(QTcpSocket *socket, ConnectionState &state);

    Handler m_handler;
    QTcpServer *m_server;
};

} // namespace qiro::server
