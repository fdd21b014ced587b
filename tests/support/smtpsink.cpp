#include "smtpsink.h"
#include "socketio.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace qiro::test {

namespace {

QString between(const QString &line, QChar open, QChar close)
{
    const qsizetype a = line.indexOf(open);
    const qsizetype b = line.lastIndexOf(close);
    return a >= 0 && b > a ? line.mid(a + 1, b - a - 1) : line.section(u':', 1).trimmed();
}

} // namespace

SmtpSink::SmtpSink(bool offerStartTls) : m_offerStartTls(offerStartTls)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        ::listen(m_listen, 4) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len) != 0 ||
        ::pipe(m_wake) != 0)
        throw std::runtime_error("the SMTP sink cannot listen on the loopback");
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { run(); });
}

SmtpSink::~SmtpSink()
{
    m_stop = true;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &byte, 1);
    if (m_thread.joinable())
        m_thread.join();
    for (int fd : {m_listen, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
}

QList<SmtpSink::Message> SmtpSink::messages() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_messages;
}

QStringList SmtpSink::commands() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_commands;
}

void SmtpSink::run()
{
    while (!m_stop) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN))
            continue;
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        serve(fd);
        ::close(fd);
    }
}

void SmtpSink::serve(int fd)
{
    QByteArray buffer;
    // One line without its CR LF; false when the peer went away or the sink stops.
    auto readLine = [&](QByteArray &line) {
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n");
            if (end >= 0) {
                line = buffer.left(end);
                buffer.remove(0, end + 2);
                return true;
            }
            pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            if (::poll(fds, 2, 10000) <= 0 || (fds[1].revents & POLLIN))
                return false;
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                return false;
            buffer.append(chunk, n);
        }
    };

    Message message;
    if (!sendAll(fd, "220 sink.test ESMTP ready\r\n"))
        return;
    QByteArray raw;
    while (readLine(raw)) {
        const QString line = QString::fromUtf8(raw);
        const QString verb = line.section(u' ', 0, 0).toUpper();
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_commands << line;
        }
        message.Commands << line;
        QByteArray reply = "250 OK\r\n";
        if (verb == QLatin1String("EHLO")) {
            message.Helo = line.section(u' ', 1);
            reply = m_offerStartTls ? "250-sink.test\r\n250-8BITMIME\r\n250 STARTTLS\r\n"
                                    : "250-sink.test\r\n250 8BITMIME\r\n";
        } else if (verb == QLatin1String("HELO")) {
            message.Helo = line.section(u' ', 1);
        } else if (verb == QLatin1String("STARTTLS")) {
            message.StartTlsAsked = true;
            reply = "454 TLS not available\r\n";
        } else if (verb == QLatin1String("MAIL")) {
            message.MailFrom = between(line, u'<', u'>');
        } else if (verb == QLatin1String("RCPT")) {
            message.RcptTo << between(line, u'<', u'>');
        } else if (verb == QLatin1String("DATA")) {
            if (!sendAll(fd, "354 End data with <CR><LF>.<CR><LF>\r\n"))
                return;
            QByteArray dataLine;
            bool complete = false;
            while (readLine(dataLine)) {
                if (dataLine == ".") {
                    complete = true;
                    break;
                }
                if (dataLine.startsWith(".."))
                    dataLine.remove(0, 1);
                message.Data += dataLine + "\r\n";
            }
            if (!complete)
                return;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                m_messages << message;
            }
            const QString helo = message.Helo;
            const bool tls = message.StartTlsAsked;
            message = Message();
            message.Helo = helo;
            message.StartTlsAsked = tls;
        } else if (verb == QLatin1String("QUIT")) {
            sendAll(fd, "221 Bye\r\n");
            return;
        } else if (verb == QLatin1String("RSET") || verb == QLatin1String("NOOP")) {
        } else {
            reply = "502 Command not implemented\r\n";
        }
        if (!sendAll(fd, reply))
            return;
    }
}

} // namespace qiro::test
