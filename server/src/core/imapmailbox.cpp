/*
 * Drives an IMAP folder through one libcurl easy handle, set up once with the login and timeouts
 * and reused for every call. Commands and whole-mail fetches both go through perform, which sets
 * the per-request options, collects the reply in memory and turns a failure into ImapError. Search
 * and Flags then parse the untagged reply lines. As the handle is shared, calls on one object must
 * not overlap between threads.
 */
#include "imapmailbox.h"
#include "curlbody.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>

namespace qiro::server {

namespace {

// A mail larger than this is refused rather than held in memory.
constexpr qsizetype kMaxMailSize = 40 * 1024 * 1024;

// Joins numbers only, so 3, 7 and 12 give "3,7,12". An empty list gives no valid set, hence the
// callers' checks for it.
QString uidSet(const QList<quint32> &uids)
{
    QStringList parts;
    for (const quint32 uid : uids)
        parts << QString::number(uid);
    return parts.join(u',');
}

} // namespace

ImapMailbox::ImapMailbox(const QString &serverUrl, const QString &user, const QString &password, const QString &folder)
{
    const QUrl url(serverUrl.trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("imap") && scheme != QLatin1String("imaps")))
        throw ImapError("the mail server's address is not an IMAP address");
    if (!IsPlainFolderName(folder))
        throw ImapError("the mail folder's name is not valid");
    m_base = (scheme + QStringLiteral("://") + url.host(QUrl::FullyEncoded) +
              (url.port() > 0 ? QStringLiteral(":%1").arg(url.port()) : QString()) + u'/')
                 .toUtf8();
    // Encodes "/" too, so "Work/New mail" stays one path segment, "Work%2FNew%20mail".
    m_folderPath = QUrl::toPercentEncoding(folder);
    m_user = user.toUtf8();
    m_password = password.toUtf8();
    m_curl = curl_easy_init();
    if (!m_curl)
        throw ImapError("no IMAP client");
    CURL *curl = static_cast<CURL *>(m_curl);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "imap,imaps");
    curl_easy_setopt(curl, CURLOPT_USERNAME, m_user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.constData());
    // TLS where the server offers it; an imaps address always has it, checked.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 120L);
    // Keeps curl's timeouts from using signals, which are unsafe in a threaded process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlBody::Write);
}

ImapMailbox::~ImapMailbox()
{
    if (m_curl)
        curl_easy_cleanup(static_cast<CURL *>(m_curl));
    m_password.fill('\0');
}

bool ImapMailbox::IsPlainFolderName(const QString &name)
{
    // Quotes, backslashes and control characters are left out, so Copy can quote the name
    // unescaped. "$" also matches before a final newline; the trimmed() comparison refuses that
    // case.
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}\\p{N} ._/-]{1,100}$"));
    return plain.match(name).hasMatch() && !name.contains(QLatin1String("..")) && name.trimmed() == name;
}

QByteArray ImapMailbox::perform(const QByteArray &url, const QByteArray &customRequest)
{
    CURL *curl = static_cast<CURL *>(m_curl);
    CurlBody received(kMaxMailSize);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Null clears the command of the previous call, which the handle would otherwise send again on
    // a Fetch.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, customRequest.isEmpty() ? nullptr : customRequest.constData());
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode rc = curl_easy_perform(curl);
    // The buffer is local while the handle lives on, so it is detached before returning or
    // throwing.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    // Tested before rc, so that an oversized reply gets its own message rather than curl's.
    if (received.tooLarge)
        throw ImapError("the mail is too large");
    if (rc != CURLE_OK)
        throw ImapError(error[0] ? error : curl_easy_strerror(rc));
    return received.data;
}

QByteArray ImapMailbox::command(const QString &text)
{
    return perform(m_base + m_folderPath, text.toUtf8());
}

QList<quint32> ImapMailbox::Search(bool unseenOnly)
{
    const QByteArray reply = command(unseenOnly ? QStringLiteral("UID SEARCH UNSEEN") : QStringLiteral("UID SEARCH ALL"));
    QList<quint32> uids;
    for (const QByteArray &line : reply.split('\n')) {
        const QByteArray l = line.trimmed();
        if (!l.startsWith("* SEARCH"))
            continue;
        // "* SEARCH 12 7" leaves "12 7" after the eight-character prefix; a bare "* SEARCH" leaves
        // an empty word, which fails toUInt and adds nothing.
        for (const QByteArray &word : l.mid(8).simplified().split(' ')) {
            bool ok = false;
            const quint32 uid = word.toUInt(&ok);
            if (ok && uid > 0)
                uids << uid;
        }
    }
    std::sort(uids.begin(), uids.end());
    return uids;
}

QMap<quint32, QString> ImapMailbox::Flags(const QList<quint32> &uids)
{
    QMap<quint32, QString> out;
    if (uids.isEmpty())
        return out;
    const QByteArray reply = command(QStringLiteral("UID FETCH %1 (UID FLAGS)").arg(uidSet(uids)));
    static const QRegularExpression uidItem(QStringLiteral("\\bUID (\\d+)"));
    static const QRegularExpression flagsItem(QStringLiteral("\\bFLAGS \\(([^)]*)\\)"));
    for (const QByteArray &line : reply.split('\n')) {
        const QString l = QString::fromUtf8(line);
        if (!l.startsWith(QLatin1String("* ")) || !l.contains(QLatin1String("FETCH")))
            continue;
        // From "* 3 FETCH (UID 12 FLAGS (\Seen))" the key is 12, not the sequence number 3. A mail
        // without flags maps to an empty string; a uid the server doesn't report is absent.
        const QRegularExpressionMatch u = uidItem.match(l), f = flagsItem.match(l);
        if (u.hasMatch())
            out.insert(u.captured(1).toUInt(), f.hasMatch() ? f.captured(1).trimmed() : QString());
    }
    return out;
}

QByteArray ImapMailbox::Fetch(quint32 uid)
{
    return perform(m_base + m_folderPath + ";UID=" + QByteArray::number(uid), QByteArray());
}

void ImapMailbox::Store(const QList<quint32> &uids, const QString &change)
{
    if (!uids.isEmpty())
        command(QStringLiteral("UID STORE %1 %2").arg(uidSet(uids), change));
}

void ImapMailbox::Copy(const QList<quint32> &uids, const QString &targetFolder)
{
    // Checked before the list, so a bad name throws even when there is nothing to copy.
    if (!IsPlainFolderName(targetFolder))
        throw ImapError("the mail folder's name is not valid");
    if (!uids.isEmpty())
        command(QStringLiteral("UID COPY %1 \"%2\"").arg(uidSet(uids), targetFolder));
}

void ImapMailbox::Expunge()
{
    // Removes every mail flagged \Deleted in the folder, including those flagged by other clients.
    command(QStringLiteral("EXPUNGE"));
}

} // namespace qiro::server
