#pragma once
// One e-mail message decoded (with GMime): the sender, subject and date, the plain and
// the HTML body as text, and the attached files with their decoded contents. A message
// that cannot be read whole still gives what could be read; `looksLikeMail` tells a
// message from a file that is none.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace qiro::server {

struct MailMessage
{
    QString fromName, fromAddress, subject;
    QDateTime date;
    QString bodyText, bodyHtml;
    // File name (as the sender wrote it) and the decoded contents, in message order.
    QList<QPair<QString, QByteArray>> attachments;
    bool looksLikeMail = false;
};

MailMessage DecodeMailMessage(const QByteArray &raw);

} // namespace qiro::server
