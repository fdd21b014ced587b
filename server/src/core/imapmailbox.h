#pragma once
// A mailbox on an IMAP server, reached with libcurl over one connection: the uids of
// the mails (all or only the unread ones), their flags, a whole mail, and the flag,
// copy and expunge commands. Every failure is raised as ImapError with the mail
// server's (or the connection's) reason. Uids, flags and folder names go into the
// commands only after they were checked to be what they claim to be.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <stdexcept>

namespace qiro::server {

class ImapError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ImapMailbox
{
public:
    // serverUrl: "imap://host:port" or "imaps://host:port" (a path in it is ignored).
    ImapMailbox(const QString &serverUrl, const QString &user, const QString &password, const QString &folder);
    ~ImapMailbox();
    ImapMailbox(const ImapMailbox &) = delete;
    ImapMailbox &operator=(const ImapMailbox &) = delete;

    QList<quint32> Search(bool unseenOnly);
    QMap<quint32, QString> Flags(const QList<quint32> &uids); // "\Seen \Answered"
    QByteArray Fetch(quint32 uid);
    // "+FLAGS.SILENT (\Seen)" and the like, for the uids.
    void Store(const QList<quint32> &uids, const QString &change);
    void Copy(const QList<quint32> &uids, const QString &targetFolder);
    void Expunge();

    // A mailbox name that can go into a command as it is.
    static bool IsPlainFolderName(const QString &name);

private:
    QByteArray command(const QString &text);
    QByteArray perform(const QByteArray &url, const QByteArray &customRequest);

    void *m_curl = nullptr;
    QByteArray m_base; // "imap://host:port/"
    QByteArray m_folderPath;
    QByteArray m_user, m_password;
};

} // namespace qiro::server
