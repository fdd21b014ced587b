#include "httpserver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <sys/socket.h>

#include <memory>

namespace qiro::server {

// Parse state of one connection.
struct HttpServer::ConnectionState
{
    QByteArray buffer;
    QTimer *idle = nullptr;
    qsizetype maxBody = 0;
    bool headersDone = false;
    bool continueSent = false;
    bool handled = false;
    HttpRequest request;
    qsizetype bodyStart = 0;
    qsizetype contentLength = -1;
    bool chunked = false;
    QPointer<QTcpSocket> socket;
    bool counted = false;        // holds a place under the caps
    bool unauthenticated = true; // no logged-in session's cookie seen (yet)
};

namespace {

void sendPlain(QTcpSocket *socket, int status, const QByteArray &text)
{
    HttpResponse r;
    r.status = status;
    r.contentType = "text/plain; charset=utf-8";
    r.body = text;
    HttpResponder(socket).send(r);
}

// Decodes a chunked body; false while incomplete or (with `malformed` set) broken.
bool decodeChunked(const QByteArray &data, qsizetype maxBody, QByteArray &out, bool &malformed,
                   bool &tooLarge)
{
    out.clear();
    qsizetype pos = 0;
    for (;;) {
        const qsizetype eol = data.indexOf("\r\n", pos);
        if (eol < 0)
            return false;
        bool ok = false;
        const qsizetype size = data.mid(pos, eol - pos).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0) {
            malformed = true;
            return false;
        }
        if (out.size() + size > maxBody) {
            tooLarge = true;
            return false;
        }
        pos = eol + 2;
        if (size == 0)
            return data.indexOf("\r\n", pos) >= 0; // trailers end with an empty line
        if (data.size() < pos + size + 2)
            return false;
        out += data.mid(pos, size);
        pos += size + 2;
    }
}

} // namespace

QByteArray HttpRequest::cookie(const QByteArray &name) const
{
    for (const QByteArray &part : header("cookie").split(';')) {
        const QByteArray p = part.trimmed();
        const qsizetype eq = p.indexOf('=');
        if (eq > 0 && p.left(eq) == name)
            return p.mid(eq + 1);
    }
    return {};
}

void HttpResponder::send(const HttpResponse &response) const
{
    if (!m_socket)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                     HttpServer::reasonPhrase(response.status) + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto &h : response.headers)
        out += h.first + ": " + h.second + "\r\n";
    out += "\r\n";
    out += response.body;
    QTcpSocket *socket = m_socket;
    // Lingering close: end our side once the reply is out and let the peer close, so
    // that request bytes still arriving cannot turn the close into a reset that loses
    // the reply. A peer that never closes is cut off.
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
        if (socket->bytesToWrite() == 0 && !socket->property("qiroShutdown").toBool()) {
            socket->setProperty("qiroShutdown", true);
            ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
        }
    });
    // A timer of the socket's own, gone with it: a free-standing single shot would stay
    // registered with the event loop until it fired, ten seconds of every call's timers
    // that each start and stop of another timer walks through.
    auto *cutOff = new QTimer(socket);
    cutOff->setSingleShot(true);
    QObject::connect(cutOff, &QTimer::timeout, socket, [socket] { socket->abort(); });
    cutOff->start(10000);
    socket->write(out);
}

void HttpResponder::drop() const
{
    if (!m_socket)
        return;
    // Linger 0 makes the close a reset, as a broken network would.
    const linger l{1, 0};
    ::setsockopt(int(m_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &l, sizeof l);
    m_socket->abort();
}

HttpServer::HttpServer(Handler handler, HeadCheck headCheck, const HttpLimits &limits, QObject *parent)
    : QObject(parent), m_handler(std::move(handler)), m_headCheck(std::move(headCheck)), m_limits(limits),
      m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &HttpServer::onNewConnection);
}

bool HttpServer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}
void HttpServer::stopListening()
{
    m_server->close();
}

quint16 HttpServer::port() const
{
    return m_server->serverPort();
}
QString HttpServer::errorString() const
{
    return m_server->errorString();
}

QByteArray HttpServer::reasonPhrase(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

void HttpServer::refuse(QTcpSocket *socket, ConnectionState &state, int status, const QByteArray &text)
{
    state.handled = true;
    state.buffer.clear();
    if (state.idle)
        state.idle->stop();
    sendPlain(socket, status, text);
}

int HttpServer::unauthenticatedCap() const
{
    return m_limits.maxUnauthenticatedConnections >= 0 ? m_limits.maxUnauthenticatedConnections
                                                       : qMax(1, m_limits.maxConnections / 4);
}

void HttpServer::release(ConnectionState &state)
{
    if (!state.counted)
        return;
    state.counted = false;
    --m_connections;
    if (state.unauthenticated)
        --m_unauthenticated;
    const QString &address = state.request.peerAddress;
    if (--m_connectionsOf[address] <= 0)
        m_connectionsOf.remove(address);
    // A connection that ends waits for nothing: its place in the list goes with it (a weak
    // reference left behind would keep the state's memory for as long as the server runs).
    m_waitingHeads.removeIf([&state](const std::weak_ptr<ConnectionState> &w) {
        const std::shared_ptr<ConnectionState> s = w.lock();
        return !s || s.get() == &state;
    });
}

bool HttpServer::evictWaitingHead(const QString &address)
{
    for (qsizetype i = 0; i < m_waitingHeads.size();) {
        const std::shared_ptr<ConnectionState> state = m_waitingHeads.at(i).lock();
        if (!state || !state->counted || state->handled || !state->unauthenticated || !state->socket) {
            m_waitingHeads.removeAt(i);
            continue;
        }
        if (!address.isEmpty() && state->request.peerAddress != address) {
            ++i;
            continue;
        }
        m_waitingHeads.removeAt(i);
        state->handled = true;
        release(*state);
        state->socket->abort();
        return true;
    }
    return false;
}

void HttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        const QString address = socket->peerAddress().toString();
        // A full cap first gives up the unauthenticated connection that has waited longest
        // for its request: a peer that sends its request at once gets through a flood of
        // slow ones, and a logged-in session's connection is never given up.
        bool room = true;
        if (m_connectionsOf.value(address) >= m_limits.maxConnectionsPerAddress)
            room = evictWaitingHead(address);
        if (room && (m_connections >= m_limits.maxConnections || m_unauthenticated >= unauthenticatedCap()))
            room = evictWaitingHead();
        if (!room) {
            // Answered and closed at once: the file handles stay for the connections taken.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
            HttpResponse r;
            r.status = 503;
            r.contentType = "text/plain; charset=utf-8";
            r.body = "Too many connections";
            HttpResponder(socket).send(r);
            socket->disconnectFromHost();
            auto *cutOff = new QTimer(socket);
            cutOff->setSingleShot(true);
            connect(cutOff, &QTimer::timeout, socket, [socket] { socket->abort(); });
            cutOff->start(1000);
            continue;
        }
        auto state = std::make_shared<ConnectionState>();
        state->request.peerAddress = address;
        state->maxBody = m_limits.maxBodyBytes;
        state->socket = socket;
        state->counted = true;
        ++m_connections;
        ++m_unauthenticated;
        ++m_connectionsOf[address];
        m_waitingHeads.append(state);
        QPointer<HttpServer> self(this);
        connect(socket, &QObject::destroyed, this, [self, state] {
            if (self)
                self->release(*state);
        });
        // A peer that stops sending, or sends too slowly, does not hold the connection.
        state->idle = new QTimer(socket);
        state->idle->setSingleShot(true);
        state->idle->setInterval(m_limits.idleTimeoutMs);
        connect(state->idle, &QTimer::timeout, this, [this, socket, state] {
            if (!state->handled)
                refuse(socket, *state, 408, "Request timeout");
        });
        state->idle->start();
        // A timer of the socket's own: it goes with the connection, and with it the state
        // it holds (a free-standing single shot would keep both until it fired).
        auto *deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this, [this, socket, state] {
            if (!state->handled)
                refuse(socket, *state, 408, "Request timeout");
        });
        deadline->start(m_limits.requestTimeoutMs);
        // The head comes at once or not at all: a byte now and then does not keep it open.
        auto *head = new QTimer(socket);
        head->setSingleShot(true);
        connect(head, &QTimer::timeout, this, [this, socket, state] {
            if (!state->handled && !state->headersDone)
                refuse(socket, *state, 408, "Request timeout");
        });
        head->start(m_limits.headerTimeoutMs);
        // The peer's close ends the connection (see the lingering close in send()).
        connect(socket, &QTcpSocket::readChannelFinished, socket, [socket] {
            if (socket->property("qiroShutdown").toBool())
                socket->abort();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, state] { onReadyRead(socket, *state); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void HttpServer::onReadyRead(QTcpSocket *socket, ConnectionState &state)
{
    ConnectionState *st = &state;
    if (st->handled) {
        socket->readAll();
        return;
    }
    st->buffer += socket->readAll();
    st->idle->start();
    if (!st->headersDone) {
        const qsizetype end = st->buffer.indexOf("\r\n\r\n");
        if (end < 0 || end > m_limits.maxHeaderBytes) {
            if (end > m_limits.maxHeaderBytes || st->buffer.size() > m_limits.maxHeaderBytes)
                refuse(socket, *st, 413, "Header too large");
            return;
        }
        const QList<QByteArray> lines = st->buffer.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
            return refuse(socket, *st, 400, "Malformed request line");
        st->request.method = requestLine[0];
        QByteArray target = requestLine[1];
        // A proxy-style absolute URI carries the path after the authority.
        if (target.startsWith("http://") || target.startsWith("https://")) {
            const qsizetype slash = target.indexOf('/', target.indexOf("//") + 2);
            target = slash < 0 ? QByteArray("/") : target.mid(slash);
        }
        st->request.rawPath = target.split('?').first();
        st->request.path = QUrl::fromPercentEncoding(st->request.rawPath);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            // Repeated Cookie headers are joined as one list.
            if (st->request.headers.contains(name) && name == "cookie")
                st->request.headers[name] += "; " + value;
            else
                st->request.headers.insert(name, value);
        }
        st->headersDone = true;
        st->bodyStart = end + 4;
        st->chunked = st->request.header("transfer-encoding").toLower().contains("chunked");
        // Who may send a body, and how large, is known from the head alone.
        if (m_headCheck) {
            HttpHeadDecision decision = m_headCheck(st->request);
            if (decision.refusal) {
                st->handled = true;
                st->buffer.clear();
                st->idle->stop();
                return HttpResponder(socket).send(*decision.refusal);
            }
            if (decision.maxBodyBytes >= 0)
                st->maxBody = decision.maxBodyBytes;
            // A logged-in session's connection counts no longer against the smaller share.
            if (decision.loggedIn && st->unauthenticated && st->counted) {
                st->unauthenticated = false;
                --m_unauthenticated;
            }
        }
        const QByteArray length = st->request.header("content-length");
        if (!length.isEmpty()) {
            bool ok = false;
            st->contentLength = length.toLongLong(&ok);
            if (!ok || st->contentLength < 0)
                return refuse(socket, *st, 400, "Bad Content-Length");
            if (st->contentLength > st->maxBody)
                return refuse(socket, *st, 413, "Body too large");
        } else if (!st->chunked) {
            st->contentLength = 0;
        }
        if (!st->continueSent && st->request.header("expect").toLower() == "100-continue") {
            st->continueSent = true;
            socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
    }
    const QByteArray data = st->buffer.mid(st->bodyStart);
    if (st->chunked) {
        bool malformed = false, tooLarge = false;
        if (!decodeChunked(data, st->maxBody, st->request.body, malformed, tooLarge)) {
            if (malformed)
                refuse(socket, *st, 400, "Malformed chunked body");
            else if (tooLarge || data.size() > st->maxBody + 1024 * 1024)
                refuse(socket, *st, 413, "Body too large");
            return;
        }
    } else {
        if (data.size() < st->contentLength)
            return;
        st->request.body = data.left(st->contentLength);
    }
    st->handled = true;
    st->buffer.clear();
    st->idle->stop();
    m_handler(st->request, HttpResponder(socket));
}

} // namespace qiro::server
