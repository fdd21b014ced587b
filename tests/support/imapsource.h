#pragma once
// Test fixture: a tiny IMAP server on a free loopback port, run on a thread of its own
// (the reference server reads it while the test's thread waits for the reply). It keeps
// an "INBOX" and a "Trash" folder of mails with their flags, checks one account's user
// name and password, and answers the commands a mail client needs to list, read, flag,
// copy and expunge mails. Every command line is recorded (a LOGIN without its password).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "socketio.h"

#include <map>
#include <mutex>

namespace qiro::test {

class ImapSource : public LoopbackPeer
{
public:
    struct Mail
    {
        quint32 Uid = 0;
        QStringList Flags; // "\Seen", "\Deleted", ...
        QByteArray Raw;
    };

    ImapSource(const QString &user, const QString &password);
    ~ImapSource() override;

    QString url() const { return QStringLiteral("imap://127.0.0.1:%1").arg(port()); }
    // Puts a mail into the folder; its uid.
    quint32 addMail(const QByteArray &raw, const QStringList &flags = {}, const QString &folder = QStringLiteral("INBOX"));
    QList<Mail> mails(const QString &folder = QStringLiteral("INBOX")) const;
    QStringList commands() const;

private:
    void serve(int fd) override;
    QByteArray answer(const QByteArray &tag, const QString &command, QString &selected, bool &loggedIn, bool &quit);

    QString m_user, m_password;
    mutable std::mutex m_lock;
    std::map<QString, QList<Mail>> m_folders;
    quint32 m_nextUid = 1;
    QStringList m_commands;
};

} // namespace qiro::test
