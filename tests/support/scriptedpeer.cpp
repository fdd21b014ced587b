/*
 * Runs a thread that serves one connection at a time: it reads a whole request, records it and
 * sends the next scripted reply. run() accepts and hands the connection to serveHttp() or
 * serveSocket(), which both work through readMore(), record(), nextReply() and answer(). The
 * test's thread shares the reply queue, the request list, the listener and the stop flag with it
 * under m_lock. A byte written to the m_wake pipe ends a wait in poll(), whether the thread is
 * idle or in the middle of a connection.
 */
#include "scriptedpeer.h"
#include "socketio.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace qiro::test {

namespace {

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

// The first match wins when a header is repeated; headerCount() shows the repetition.
QByteArray ScriptedPeer::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

bool ScriptedPeer::Request::hasHeader(const QByteArray &name) const
{
    return headerCount(name) > 0;
}

int ScriptedPeer::Request::headerCount(const QByteArray &name) const
{
    int n = 0;
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            ++n;
    }
    return n;
}

ScriptedPeer::ScriptedPeer(Mode mode) : m_mode(mode)
{
    m_default = result("null");
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        throw std::runtime_error("ScriptedPeer: no pipe");
    // Port 0 lets the system choose a free port, which getsockname() then reads back. It is kept
    // in m_port so that listen() can open the same one again.
    m_listener = openListener(0);
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    // The thread starts last, because run() uses the pipe, the listener and the default reply at
    // once.
    m_thread = std::thread([this] { run(); });
}

ScriptedPeer::~ScriptedPeer()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // The flag is set before the byte is written, so the woken thread is sure to see it.
        m_stop = true;
    }
    const char c = 's';
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &c, 1);
    // The descriptors may be closed only after the thread has ended. A reply's delay is not cut
    // short by the wake byte, so the join can last that long.
    m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

// SO_REUSEADDR lets listen() bind the same port again while earlier connections on it are still in
// TIME_WAIT.
int ScriptedPeer::openListener(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("ScriptedPeer: cannot listen");
    }
    return fd;
}

QString ScriptedPeer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

void ScriptedPeer::enqueue(const Reply &reply)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_replies.push_back(reply);
}

void ScriptedPeer::setDefaultReply(const Reply &reply)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_default = reply;
}

void ScriptedPeer::stopListening()
{
    // The listener is only touched here and in listen(); the serving thread polls it, so
    // it is swapped under the lock and the thread is woken to pick up the change.
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_listener >= 0) {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        // With -1 here run() polls the wake pipe alone, and listen() knows that it has to open a
        // new socket.
        m_listener = -1;
    }
    const char c = 'l';
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &c, 1);
}

void ScriptedPeer::listen()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_listener < 0)
        m_listener = openListener(m_port);
    const char c = 'l';
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &c, 1);
}

QList<ScriptedPeer::Request> ScriptedPeer::requests() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

int ScriptedPeer::requestCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return int(m_requests.size());
}

// The text is pasted in as it is, so it must be valid JSON itself: a string needs its own quotes.
ScriptedPeer::Reply ScriptedPeer::result(const QByteArray &resultJson,
                                         const QList<QPair<QByteArray, QByteArray>> &headers)
{
    Reply r;
    r.body = "{\"result\":" + resultJson + ",\"error\":null}";
    r.headers = headers;
    return r;
}

ScriptedPeer::Reply ScriptedPeer::error(const QByteArray &message, int code)
{
    Reply r;
    QByteArray escaped = message;
    // Backslashes are doubled before the quotes are escaped; in the other order the backslash
    // added for a quote would be doubled as well. The text a"b becomes a\"b.
    escaped.replace('\\', "\\\\").replace('"', "\\\"");
    r.body =
        "{\"result\":null,\"error\":{\"cls\":\"ServerError\",\"dict\":{\"code\":" + QByteArray::number(code) +
        ",\"context\":\"test\",\"message\":\"" + escaped + "\"}}}";
    return r;
}

ScriptedPeer::Reply ScriptedPeer::status(int status, const QByteArray &body)
{
    Reply r;
    r.status = status;
    r.body = body;
    return r;
}

ScriptedPeer::Reply ScriptedPeer::reset()
{
    Reply r;
    r.action = Reply::Action::Reset;
    return r;
}

// The body goes out unchecked with status 200, which allows a reply that is not JSON.
ScriptedPeer::Reply ScriptedPeer::raw(const QByteArray &body)
{
    Reply r;
    r.body = body;
    return r;
}

ScriptedPeer::Reply ScriptedPeer::nextReply()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // The default reply is not used up: it answers each request that finds the queue empty.
    if (m_replies.empty())
        return m_default;
    Reply r = m_replies.front();
    m_replies.pop_front();
    return r;
}

void ScriptedPeer::record(const Request &request)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_requests.append(request);
}

void ScriptedPeer::run()
{
    while (true) {
        int listener;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_stop)
                return;
            // The listener is copied so that poll() can wait without the lock; otherwise the test
            // could not queue replies or stop the peer meanwhile.
            listener = m_listener;
        }
        pollfd fds[2] = {{m_wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
        const int ready = ::poll(fds, listener >= 0 ? 2 : 1, -1);
        if (ready < 0)
            continue;
        if (fds[0].revents & POLLIN) {
            char buffer[16];
            // One read takes up to 16 wake bytes together. Their values do not matter, since the
            // next round looks at m_stop and m_listener.
            [[maybe_unused]] const ssize_t n = ::read(m_wake[0], buffer, sizeof buffer);
            continue; // look at the flags and the listener again
        }
        if (listener < 0 || !(fds[1].revents & POLLIN))
            continue;
        int fd;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            // The listener may have been closed or replaced since poll() returned. Comparing and
            // accepting under one lock keeps a stale descriptor from being used.
            if (m_listener != listener)
                continue;
            fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        }
        if (fd < 0)
            continue;
        if (m_mode == Mode::Http)
            serveHttp(fd);
        else
            serveSocket(fd);
    }
}

// Appends what has arrived, at most 65536 bytes, and returns true. False means that the client
// closed, the read failed or the peer is stopping; the descriptor is left open, for the caller to
// close.
bool ScriptedPeer::readMore(int fd, QByteArray &buffer)
{
    while (true) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents & POLLIN) {
            std::lock_guard<std::mutex> guard(m_lock);
            // On a stop the wake byte stays in the pipe, so any later wait ends at once too. The
            // lock is held through the drain below, so a stop byte cannot be swallowed there
            // before m_stop is seen.
            if (m_stop)
                return false;
            // A listener change: the connection goes on; drain the wake byte.
            char c[16];
            [[maybe_unused]] const ssize_t n = ::read(m_wake[0], c, sizeof c);
            continue;
        }
        char chunk[65536];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer.append(chunk, n);
        return true;
    }
}

// Closes the connection in every case but one: a sent reply in socket mode leaves it open for the
// next message. In that mode the status and headers of the reply are not used.
void ScriptedPeer::answer(int fd, const Reply &reply)
{
    if (reply.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    switch (reply.action) {
    case Reply::Action::Reset: {
        // Lingering switched on with a time of zero makes close() send an RST instead of an
        // orderly end.
        const linger l{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        ::close(fd);
        return;
    }
    case Reply::Action::Close:
        ::close(fd);
        return;
    case Reply::Action::Send:
        break;
    }
    if (m_mode == Mode::SocketEnvelope) {
        sendAll(fd, reply.body + '\t');
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n";
    for (const auto &h : reply.headers)
        head += h.first + ": " + h.second + "\r\n";
    head += "\r\n";
    sendAll(fd, head + reply.body);
    ::shutdown(fd, SHUT_WR);
    // Let the client read everything before the socket goes.
    QByteArray rest;
    // Closing with unread input would send an RST, which could cost the client the end of the
    // reply. So the input is read and dropped until the client closes; until then no other
    // connection is served.
    while (readMore(fd, rest))
        rest.clear();
    ::close(fd);
}

void ScriptedPeer::serveHttp(int fd)
{
    QByteArray buffer;
    qsizetype headerEnd;
    while ((headerEnd = buffer.indexOf("\r\n\r\n")) < 0) {
        if (!readMore(fd, buffer)) {
            ::close(fd);
            return;
        }
    }
    Request request;
    // Splitting at the line feed leaves a CR on each line, which trimmed() removes. "POST /rpc
    // HTTP/1.1" gives the method POST and the path /rpc, and value() gives an empty text for a
    // part that is absent.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    qsizetype bodyStart = headerEnd + 4;
    if (request.header("Transfer-Encoding").toLower() == "chunked") {
        // This is the place of the next chunk's size line. With "5\r\nhello\r\n0\r\n\r\n" counted
        // from 0, the first size line ends at 1, the data begins at 3 and the next chunk at 10;
        // the zero chunk then moves it to 15, the end of the request.
        qsizetype at = bodyStart;
        while (true) {
            qsizetype lineEnd;
            while ((lineEnd = buffer.indexOf("\r\n", at)) < 0) {
                if (!readMore(fd, buffer)) {
                    ::close(fd);
                    return;
                }
            }
            const qsizetype size = buffer.mid(at, lineEnd - at).toLongLong(nullptr, 16);
            while (buffer.size() < lineEnd + 2 + size + 2) {
                if (!readMore(fd, buffer)) {
                    ::close(fd);
                    return;
                }
            }
            request.body += buffer.mid(lineEnd + 2, size);
            at = lineEnd + 2 + size + 2;
            if (size == 0)
                break;
        }
        // The raw bytes keep the chunk sizes and line ends that the body has lost.
        request.raw = buffer.left(at);
    } else {
        // Without a Content-Length the empty text converts to 0, so the body is empty.
        const qsizetype length = request.header("Content-Length").toLongLong();
        while (buffer.size() < bodyStart + length) {
            if (!readMore(fd, buffer)) {
                ::close(fd);
                return;
            }
        }
        request.body = buffer.mid(bodyStart, length);
        request.raw = buffer.left(bodyStart + length);
    }
    // Recording comes before answering, so a test that has its reply already finds the request in
    // requests().
    record(request);
    answer(fd, nextReply());
}

void ScriptedPeer::serveSocket(int fd)
{
    // The buffer outlives a single message: bytes of the next one that came in the same read stay
    // here for the next round.
    QByteArray buffer;
    while (true) {
        qsizetype tab;
        while ((tab = buffer.indexOf('\t')) < 0) {
            if (!readMore(fd, buffer)) {
                ::close(fd);
                return;
            }
        }
        // The line end after the previous message's TAB belongs to that message.
        qsizetype start = 0;
        while (start < tab && (buffer.at(start) == '\r' || buffer.at(start) == '\n'))
            ++start;
        Request request;
        request.raw = buffer.left(tab + 1);
        request.body = buffer.mid(start, tab - start);
        buffer.remove(0, tab + 1);
        // Keep the CR LF that follows in the raw bytes of this message.
        while (buffer.size() < 2) {
            // The reply waits until two bytes have followed the TAB or the connection has ended.
            // Even at the end the message is still recorded and answered.
            if (!readMore(fd, buffer))
                break;
        }
        if (buffer.startsWith("\r\n")) {
            request.raw += "\r\n";
            buffer.remove(0, 2);
        }
        record(request);
        const Reply reply = nextReply();
        // answer() closes the descriptor for these actions, so it must not be read again.
        if (reply.action != Reply::Action::Send) {
            answer(fd, reply);
            return;
        }
        answer(fd, reply);
    }
}

} // namespace qiro::test
