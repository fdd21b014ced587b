/*
 * Plays the server's side of an SMTP session and collects what the client sends. serve() answers
 * line by line and gathers the envelope and text in a Message, which is stored once its DATA part
 * is complete. The stored messages and the log of commands are guarded by m_lock, as the test
 * reads them through copies.
 */
#include "smtpsink.h"
#include "socketio.h"

namespace qiro::test {

namespace {

// "MAIL FROM:<a@b> SIZE=10" gives a@b, and the empty sender <> gives an empty text. Without the
// brackets it is whatever follows the first colon.
QString between(const QString &line, QChar open, QChar close)
{
    const qsizetype a = line.indexOf(open);
    const qsizetype b = line.lastIndexOf(close);
    return a >= 0 && b > a ? line.mid(a + 1, b - a - 1) : line.section(u':', 1).trimmed();
}

} // namespace

SmtpSink::SmtpSink(bool offerStartTls) : LoopbackPeer("the SMTP sink"), m_offerStartTls(offerStartTls)
{
    // Serving starts only now that m_offerStartTls is set, because serve() reads it.
    startServing();
}

SmtpSink::~SmtpSink()
{
    // Stopped here, before the members that serve() uses are destroyed.
    stopServing();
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

void SmtpSink::serve(int fd)
{
    QByteArray buffer;
    const auto readLine = [&](QByteArray &line) { return LoopbackPeer::readLine(fd, buffer, line); };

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
            // A hyphen after the code says that more lines follow; the last line has a space.
            reply = m_offerStartTls ? "250-sink.test\r\n250-8BITMIME\r\n250 STARTTLS\r\n"
                                    : "250-sink.test\r\n250 8BITMIME\r\n";
        } else if (verb == QLatin1String("HELO")) {
            message.Helo = line.section(u' ', 1);
        } else if (verb == QLatin1String("STARTTLS")) {
            message.StartTlsAsked = true;
            // STARTTLS is refused even when it was offered, and the session goes on unencrypted.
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
                // The client doubles a dot that begins a line, so that a lone dot can end the
                // data; "..x" is stored as ".x".
                if (dataLine.startsWith(".."))
                    dataLine.remove(0, 1);
                message.Data += dataLine + "\r\n";
            }
            // A connection that breaks off within the data leaves no stored message.
            if (!complete)
                return;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                // Stored before the 250 goes out, so a client that has the answer can count on
                // finding the message.
                m_messages << message;
            }
            const QString helo = message.Helo;
            const bool tls = message.StartTlsAsked;
            message = Message();
            // The greeting and the STARTTLS request belong to the session, so they carry over to
            // the next message, while its command list starts empty.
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
