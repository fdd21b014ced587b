/*
 * Builds a plain text mail with optional attachments and sends it through libcurl's SMTP client,
 * or just tests the connection. Both public functions get a configured handle from openHandle, run
 * it on the calling thread and turn a failed transfer into an ESmtpError through fail. The address
 * helpers split typed recipient fields, and the header helpers make the texts fit for a single
 * header line. The buffers and lists given to the handle belong to the calling function and have
 * to live until the transfer is over.
 */
#include "framework/mailmessage.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace qiro::detail {

// Keeps the first address of a field: each stop character shortens what the one before it left, so
// "one, two;three" becomes "one, two" and then "one".
QString cutMailAddress(const QString &text)
{
    QString address = text;
    for (QChar stop : {u';', u',', u' '}) {
        const qsizetype at = address.indexOf(stop);
        if (at >= 0)
            address.truncate(at);
    }
    return address.trimmed();
}

// Commas become semicolons so that one split handles both. Blank parts are dropped, so "a; ,b"
// gives a and b; duplicates stay, and a space inside a part does not separate.
QStringList splitMailAddresses(const QString &text)
{
    QStringList addresses;
    QString normalised = text;
    normalised.replace(u',', u';');
    for (const QString &part : normalised.split(u';')) {
        const QString address = part.trimmed();
        if (!address.isEmpty())
            addresses << address;
    }
    return addresses;
}

} // namespace qiro::detail

namespace {

void initCurl()
{
    // The global set-up runs once per process; a second thread arriving meanwhile waits until it
    // is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Header values never carry a line break: a typed name cannot add headers.
QString oneLine(const QString &text)
{
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line.trimmed();
}

// RFC 2047 for texts outside ASCII.
QByteArray headerText(const QString &text)
{
    const QString line = oneLine(text);
    // One character above 0x7E encodes the whole text: "ü" becomes "=?UTF-8?B?w7w=?=". Text that
    // passes the loop is plain ASCII, so the Latin-1 conversion below loses nothing.
    for (QChar c : line) {
        if (c.unicode() > 0x7E)
            return "=?UTF-8?B?" + line.toUtf8().toBase64() + "?=";
    }
    return line.toLatin1();
}

QByteArray mailbox(const QString &name, const QString &address)
{
    const QByteArray addr = oneLine(address).toUtf8();
    if (oneLine(name).isEmpty())
        return "<" + addr + ">";
    QByteArray shown = headerText(name);
    // An encoded word stays unquoted, since mail readers do not decode it inside quotes.
    // Backslashes are escaped before quotes; the other way round, the backslashes added for the
    // quotes would be doubled.
    if (!shown.startsWith("=?"))
        shown = "\"" + shown.replace('\\', "\\\\").replace('"', "\\\"") + "\"";
    return shown + " <" + addr + ">";
}

QByteArray addressList(const QStringList &addresses)
{
    QByteArrayList parts;
    for (const QString &a : addresses)
        parts << oneLine(a).toUtf8();
    return parts.join(", ");
}

// One deleter for the three libcurl types; the pointer type picks the matching free function.
struct CurlDeleter
{
    void operator()(CURL *h) const { curl_easy_cleanup(h); }
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
    void operator()(curl_mime *m) const { curl_mime_free(m); }
};

QByteArray smtpUrl(const QString &host, int port)
{
    const QString h = host.contains(u':') && !host.startsWith(u'[') ? QStringLiteral("[%1]").arg(host) : host;
    return QStringLiteral("smtp://%1:%2").arg(h).arg(port > 0 ? port : 25).toUtf8();
}

// The handle keeps the pointer to errorBuffer, so the caller's array must hold CURL_ERROR_SIZE
// bytes and outlive the transfer.
std::unique_ptr<CURL, CurlDeleter> openHandle(const QString &smtpUser, const QString &host, int port,
                                              QByteArray &url, QByteArray &user, char *errorBuffer)
{
    initCurl();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw ESmtpError(QStringLiteral("Cannot start an SMTP connection"));
    url = smtpUrl(host, port);
    user = smtpUser.toUtf8();
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    if (!user.isEmpty())
        curl_easy_setopt(curl.get(), CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    // Limits the whole transfer in seconds, attachments included, while the 30 above covers only
    // connecting.
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 300L);
    // Keeps libcurl's timeouts from using signals, which do not suit a program with several
    // threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    return curl;
}

[[noreturn]] void fail(CURLcode code, const char *errorBuffer, const QString &host, int port)
{
    // libcurl does not fill the buffer for every error; the general text of the code stands in
    // then.
    const QString detail = errorBuffer && *errorBuffer ? QString::fromUtf8(errorBuffer)
                                                       : QString::fromUtf8(curl_easy_strerror(code));
    throw ESmtpError(QStringLiteral("SMTP %1:%2: %3").arg(host).arg(port).arg(detail));
}

} // namespace

// Throws ESmtpError when there is no recipient, an existing file cannot be attached or the
// transfer fails; attachments are deleted only after a successful transfer.
void SendMailMessage(const QString &smtpUser, const QString &host, int port, const QString &subject,
                     const QStringList &body, const QString &to, const QString &from, const QString &fromName,
                     const QString &replyTo, const QString &cc, const QString &bcc,
                     const QStringList &attachments, bool deleteAttachments)
{
    using qiro::detail::cutMailAddress;
    using qiro::detail::splitMailAddresses;

    char errorBuffer[CURL_ERROR_SIZE] = {};
    QByteArray url, user;
    auto curl = openHandle(smtpUser, host, port, url, user, errorBuffer);

    const QString fromAddress = cutMailAddress(from);
    const QByteArray mailFrom = "<" + oneLine(fromAddress).toUtf8() + ">";
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, mailFrom.constData());

    const QStringList toList = splitMailAddresses(to);
    const QStringList ccList = splitMailAddresses(cc);
    // The bcc addresses join the envelope recipients only; no header below names them.
    QStringList recipients = toList + ccList + splitMailAddresses(bcc);
    if (recipients.isEmpty())
        throw ESmtpError(QStringLiteral("The message has no recipient"));
    std::unique_ptr<curl_slist, CurlDeleter> rcpt;
    for (const QString &r : recipients) {
        const QByteArray a = "<" + oneLine(r).toUtf8() + ">";
        // Appending returns the head of the list, so ownership is released for the call and taken
        // back with the result. libcurl does not copy the finished list, which is why rcpt stays
        // alive past the transfer.
        rcpt.reset(curl_slist_append(rcpt.release(), a.constData()));
    }
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, rcpt.get());

    QByteArrayList headerLines;
    headerLines << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
    // A fresh UUID before the sender's domain makes the id unique for each message.
    headerLines << "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" +
                       oneLine(fromAddress.section(u'@', 1)).toUtf8() + ">";
    headerLines << "From: " + mailbox(fromName, fromAddress);
    headerLines << "Sender: " + mailbox(fromName, from);
    if (!toList.isEmpty())
        headerLines << "To: " + addressList(toList);
    if (!ccList.isEmpty())
        headerLines << "Cc: " + addressList(ccList);
    const QString replyAddress = cutMailAddress(replyTo);
    if (!replyAddress.isEmpty())
        headerLines << "Reply-To: " + mailbox(QString(), replyAddress);
    headerLines << "Subject: " + headerText(subject);
    std::unique_ptr<curl_slist, CurlDeleter> headers;
    for (const QByteArray &line : headerLines)
        headers.reset(curl_slist_append(headers.release(), line.constData()));
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(curl.get()));
    const QByteArray text = body.join(QStringLiteral("\r\n")).toUtf8();
    curl_mimepart *textPart = curl_mime_addpart(mime.get());
    curl_mime_data(textPart, text.constData(), size_t(text.size()));
    curl_mime_type(textPart, "text/plain; charset=UTF-8");
    curl_mime_encoder(textPart, "quoted-printable");
    QStringList attached;
    for (const QString &file : attachments) {
        // A file that does not exist is skipped without an error, and the mail goes out without
        // it.
        if (!QFileInfo::exists(file))
            continue;
        curl_mimepart *part = curl_mime_addpart(mime.get());
        const QByteArray path = QFile::encodeName(file);
        const QByteArray name = QFileInfo(file).fileName().toUtf8();
        if (curl_mime_filedata(part, path.constData()) != CURLE_OK)
            throw ESmtpError(QStringLiteral("Cannot attach \"%1\"").arg(file));
        // Replaces the name libcurl took from the path with the UTF-8 file name, without its
        // folder.
        curl_mime_filename(part, name.constData());
        curl_mime_encoder(part, "base64");
        attached << file;
    }
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK)
        fail(code, errorBuffer, host, port);
    // libcurl reads the files during the transfer, so they can be removed only now. The list holds
    // just the files that were really attached.
    if (deleteAttachments) {
        for (const QString &file : attached)
            QFile::remove(file);
    }
}

void TestSmtpConnection(const QString &smtpUser, const QString &host, int port)
{
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QByteArray url, user;
    auto curl = openHandle(smtpUser, host, port, url, user, errorBuffer);
    // Ends the transfer once the connection is set up, so no sender, recipient or message is
    // needed.
    curl_easy_setopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK)
        fail(code, errorBuffer, host, port);
}
