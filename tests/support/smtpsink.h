#pragma once
// Test fixture: a tiny SMTP server on a free loopback port, run on a thread of its
// own (the client's SMTP send blocks the test's thread). It accepts every message
// and records the envelope and the DATA text. It can offer STARTTLS, which it then
// declines (454), so a test sees that the client asked for TLS and carried on.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "socketio.h"

#include <mutex>

namespace qiro::test {

class SmtpSink : public LoopbackPeer
{
public:
    struct Message
    {
        QString Helo;          // the EHLO/HELO argument
        bool StartTlsAsked = false;
        QString MailFrom;      // without the angle brackets
        QStringList RcptTo;    // without the angle brackets
        QByteArray Data;       // the message text, dot-unstuffed, without the final "."
        QStringList Commands;  // every command line in order
    };

    explicit SmtpSink(bool offerStartTls = false);
    ~SmtpSink() override;

    // The messages received completely so far.
    QList<Message> messages() const;
    // Commands of every connection, including ones that sent no message.
    QStringList commands() const;

private:
    void serve(int fd) override;

    bool m_offerStartTls = false;
    mutable std::mutex m_lock;
    QList<Message> m_messages;
    QStringList m_commands;
};

} // namespace qiro::test
