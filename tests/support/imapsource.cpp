/*
 * Plays the server's side of an IMAP conversation over the socket that serve() is given. serve()
 * reads one command line at a time, records it and sends back what answer() returns, which is the
 * complete reply with its tagged last line. Login, selected folder and the wish to quit are locals
 * of serve(), so they last as long as one connection. Folders, the uid counter and the recorded
 * commands are shared with the test's thread and are touched under m_lock once serving has begun.
 */
#include "imapsource.h"
#include "socketio.h"


namespace qiro::test {

namespace {

// The words of a command line; quoted strings lose their quotes and escapes.
QStringList words(const QString &line)
{
    // "any" marks that the word had quotes, so that "" still counts as a word: LOGIN "a b" ""
    // gives LOGIN, a b and an empty word.
    QStringList out;
    QString current;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Within quotes a backslash takes the next character as it is, so an escaped quote
            // does not end the word.
            if (c == u'\\' && i + 1 < line.size())
                current += line.at(++i);
            else if (c == u'"')
                quoted = false;
            else
                current += c;
        } else if (c == u'"') {
            quoted = any = true;
        } else if (c == u' ') {
            if (any || !current.isEmpty())
                out << current;
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.isEmpty())
        out << current;
    return out;
}

// The uids of a set ("3", "1,4", "2:5", "1:*") among the folder's.
QList<int> positions(const QList<ImapSource::Mail> &mails, const QString &set)
{
    // The result holds indexes into mails, not uids, in folder order and each once: with uids 1, 3
    // and 7 the set "2:5" gives index 1. A missing set reads as 0 to 0 and matches nothing, since
    // uids start at 1.
    QList<int> out;
    for (int i = 0; i < mails.size(); ++i) {
        const quint32 uid = mails.at(i).Uid;
        for (const QString &range : set.split(u',')) {
            const QString from = range.section(u':', 0, 0), to = range.contains(u':') ? range.section(u':', 1) : from;
            const quint32 low = from.toUInt(), high = to == QLatin1String("*") ? UINT32_MAX : to.toUInt();
            if (uid >= low && uid <= high) {
                out << i;
                break;
            }
        }
    }
    return out;
}

} // namespace

ImapSource::ImapSource(const QString &user, const QString &password)
    : LoopbackPeer("the IMAP source"), m_user(user), m_password(password)
{
    // The folders must exist before serving starts, as the server's thread may look them up from
    // then on.
    m_folders[QStringLiteral("INBOX")];
    m_folders[QStringLiteral("Trash")];
    startServing();
}

ImapSource::~ImapSource()
{
    // Stopped here and not left to the base class: serve() uses this class's members, which are
    // gone by the time the base destructor runs.
    stopServing();
}

quint32 ImapSource::addMail(const QByteArray &raw, const QStringList &flags, const QString &folder)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // One counter serves all folders, so a uid is never given out twice. A folder not yet known is
    // created by the append.
    const quint32 uid = m_nextUid++;
    m_folders[folder].append(Mail{uid, flags, raw});
    return uid;
}

QList<ImapSource::Mail> ImapSource::mails(const QString &folder) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_folders.find(folder);
    // The caller gets a copy, which later commands do not change; an unknown folder gives an empty
    // list.
    return it == m_folders.end() ? QList<Mail>() : it->second;
}

QStringList ImapSource::commands() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_commands;
}

void ImapSource::serve(int fd)
{
    QByteArray buffer;
    const auto readLine = [&](QByteArray &line) { return LoopbackPeer::readLine(fd, buffer, line); };
    if (!sendAll(fd, "* OK IMAP source ready\r\n"))
        return;
    QString selected;
    bool loggedIn = false, quit = false;
    QByteArray raw;
    while (!quit && readLine(raw)) {
        const QString line = QString::fromUtf8(raw);
        // "a1 UID FETCH 3 (FLAGS)" splits into the tag a1 and the command after the first space.
        const QByteArray tag = raw.left(raw.indexOf(' '));
        const QString command = line.section(u' ', 1);
        {
            // The lock ends with this block because answer() takes the same mutex, which is not
            // recursive. Recording comes before the reply, so a client that has its answer finds
            // the command in the list.
            std::lock_guard<std::mutex> guard(m_lock);
            m_commands << (command.startsWith(QLatin1String("LOGIN"), Qt::CaseInsensitive)
                               ? QStringLiteral("LOGIN ") + words(command).value(1)
                               : command);
        }
        // The reply goes out before quit is looked at again, so LOGOUT still gets its answer.
        if (!sendAll(fd, answer(tag, command, selected, loggedIn, quit)))
            return;
    }
}

QByteArray ImapSource::answer(const QByteArray &tag, const QString &command, QString &selected, bool &loggedIn,
                              bool &quit)
{
    const QStringList w = words(command);
    const QString verb = w.value(0).toUpper();
    const QByteArray ok = tag + " OK " + verb.toUtf8() + " completed\r\n";
    const QByteArray bad = tag + " BAD command not understood\r\n";
    if (verb == QLatin1String("CAPABILITY"))
        return "* CAPABILITY IMAP4rev1\r\n" + ok;
    if (verb == QLatin1String("NOOP"))
        return ok;
    if (verb == QLatin1String("LOGOUT")) {
        quit = true;
        return "* BYE\r\n" + ok;
    }
    if (verb == QLatin1String("LOGIN")) {
        // A failed LOGIN also cancels an earlier good one on the same connection.
        loggedIn = w.value(1) == m_user && w.value(2) == m_password;
        return loggedIn ? ok : tag + " NO [AUTHENTICATIONFAILED] Invalid credentials\r\n";
    }
    if (!loggedIn)
        return tag + " NO not logged in\r\n";
    // Held to the end of the method, since the code below works on references into m_folders.
    std::lock_guard<std::mutex> guard(m_lock);
    if (verb == QLatin1String("SELECT") || verb == QLatin1String("EXAMINE")) {
        const auto it = m_folders.find(w.value(1));
        if (it == m_folders.end())
            return tag + " NO no such mailbox\r\n";
        // Set only once the folder is found; after an unknown name the earlier selection stays.
        selected = w.value(1);
        return QByteArray("* ") + QByteArray::number(it->second.size()) + " EXISTS\r\n* OK [UIDVALIDITY 7]\r\n" + tag +
               " OK [READ-WRITE] SELECT completed\r\n";
    }
    if (selected.isEmpty())
        return tag + " NO no mailbox selected\r\n";
    QList<Mail> &mails = m_folders[selected];
    if (verb == QLatin1String("EXPUNGE")) {
        QByteArray out;
        // Runs from the last mail to the first, because each removal renumbers the mails behind
        // it. With mails 2 and 4 marked it reports 4, then 2, and both numbers are right when the
        // client applies them in turn.
        for (int i = int(mails.size()) - 1; i >= 0; --i)
            if (mails.at(i).Flags.contains(QStringLiteral("\\Deleted"))) {
                out += "* " + QByteArray::number(i + 1) + " EXPUNGE\r\n";
                mails.removeAt(i);
            }
        return out + ok;
    }
    if (verb != QLatin1String("UID"))
        return bad;
    const QString sub = w.value(1).toUpper();
    if (sub == QLatin1String("SEARCH")) {
        // Only UNSEEN as the first criterion narrows the result; otherwise the uids of the whole
        // folder are listed.
        const bool unseen = w.value(2).toUpper() == QLatin1String("UNSEEN");
        QByteArray out = "* SEARCH";
        for (const Mail &m : std::as_const(mails))
            if (!unseen || !m.Flags.contains(QStringLiteral("\\Seen")))
                out += ' ' + QByteArray::number(m.Uid);
        return out + "\r\n" + ok;
    }
    const QList<int> hit = positions(mails, w.value(2));
    if (sub == QLatin1String("FETCH")) {
        const QString items = w.mid(3).join(u' ').toUpper();
        QByteArray out;
        for (const int i : hit) {
            Mail &m = mails[i];
            out += "* " + QByteArray::number(i + 1) + " FETCH (UID " + QByteArray::number(m.Uid);
            if (items.contains(QLatin1String("BODY[]"))) {
                // Reading a body marks the mail as seen, so a later UNSEEN search leaves it out.
                if (!m.Flags.contains(QStringLiteral("\\Seen")))
                    m.Flags << QStringLiteral("\\Seen");
                // The number in braces is the size in bytes, and exactly that many raw bytes must
                // follow the line break; the client counts them to find the closing bracket.
                out += " BODY[] {" + QByteArray::number(m.Raw.size()) + "}\r\n" + m.Raw;
            } else {
                out += " FLAGS (" + m.Flags.join(u' ').toUtf8() + ")";
            }
            out += ")\r\n";
        }
        return out + ok;
    }
    if (sub == QLatin1String("STORE")) {
        const QString op = w.value(3).toUpper();
        // words() leaves backslashes outside quotes alone, so (\Seen \Deleted) arrives as two
        // flags with their backslashes once the brackets are gone.
        const QStringList flags = w.mid(4).join(u' ').remove(u'(').remove(u')').split(u' ', Qt::SkipEmptyParts);
        for (const int i : hit)
            for (const QString &flag : flags) {
                if (op.startsWith(u'+') && !mails[i].Flags.contains(flag))
                    mails[i].Flags << flag;
                else if (op.startsWith(u'-'))
                    mails[i].Flags.removeAll(flag);
            }
        return ok;
    }
    if (sub == QLatin1String("COPY")) {
        // Looked up with find() so that a missing target is refused and not created.
        const auto target = m_folders.find(w.value(3));
        if (target == m_folders.end())
            return tag + " NO [TRYCREATE] no such mailbox\r\n";
        QList<Mail> copies;
        for (const int i : hit) {
            Mail copy = mails.at(i);
            // A copy keeps flags and content but gets a fresh uid: with 5 next, copying two mails
            // gives 5 and 6. The originals stay until they are flagged and expunged.
            copy.Uid = m_nextUid++;
            copies << copy;
        }
        target->second += copies;
        return ok;
    }
    return bad;
}

} // namespace qiro::test
