#pragma once
// Mail through an SMTP server: the error reports and the mail functions of other
// windows. The connection starts in the clear and switches to TLS (STARTTLS) whenever
// the server offers it; the server's user name is sent without a password, and only
// when the server asks for a log-in.

#include "base/exception.h"

#include <QString>
#include <QStringList>

// A failed connection or a message the server refused.
QIRO_DECLARE_EXCEPTION(ESmtpError, Exception)

// Sends one message; raises ESmtpError on failure. Address lists are separated by ';'
// or ','. The from and reply-to addresses are cut at the first ';', ',' or blank; the
// Sender header keeps the whole from text. Attachments that do not exist are skipped;
// after a successful send they are deleted when deleteAttachments is set.
void SendMailMessage(const QString &smtpUser, const QString &host, int port, const QString &subject,
                     const QStringList &body, const QString &to, const QString &from, const QString &fromName,
                     const QString &replyTo, const QString &cc, const QString &bcc,
                     const QStringList &attachments, bool deleteAttachments);

// Connects to the server as the user (greeting and EHLO) and disconnects; ESmtpError on failure.
void TestSmtpConnection(const QString &smtpUser, const QString &host, int port);

namespace qiro::detail {
// The address of a from or reply-to text: cut before the first ';', then ',', then blank.
QString cutMailAddress(const QString &text);
// The addresses of a list text, trimmed, empty ones left out.
QStringList splitMailAddresses(const QString &text);
} // namespace qiro::detail
