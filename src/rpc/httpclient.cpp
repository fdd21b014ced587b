#include "rpc/httpclient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

namespace qiro {

namespace {

// Lock-free, so that a signal handler may bump it.
std::atomic<quint64> g_transferInterrupts{0};
static_assert(std::atomic<quint64>::is_always_lock_free);

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::thread &preparationThread()
{
    static std::thread thread;
    return thread;
}

NetworkError::Kind kindOf(CURLcode code)
{
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return NetworkError::Kind::TimedOut;
    case CURLE_COULDNT_CONNECT:
        return NetworkError::Kind::Refused;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING: // the peer closed the connection without a reply
        return NetworkError::Kind::Reset;
    default:
        return NetworkError::Kind::Other;
    }
}

// Bytes kept free after a received body (at least what the JSON reader asks for).
constexpr qsizetype HttpBodyPadding = 64;

struct TransferState
{
    QByteArray body;
    HttpResponse *response = nullptr;
    const HttpClient::ProgressHandler *progress = nullptr;
    bool uploading = false;
    quint64 interrupts = 0; // the interruption count when the transfer began
    bool interrupted = false;
    std::exception_ptr failure;
};

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *state = static_cast<TransferState *>(user);
    const qsizetype n = qsizetype(size * count);
    // Room is left after the body: the JSON reader looks a little past the end and
    // would otherwise copy the whole reply first.
    QByteArray &body = state->body;
    if (body.capacity() - body.size() < n + HttpBodyPadding)
        body.reserve(std::max(body.capacity() * 2, body.size() + n + HttpBodyPadding));
    body.append(data, n);
    return size * count;
}

size_t readHeader(char *data, size_t size, size_t count, void *user)
{
    auto *state = static_cast<TransferState *>(user);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    // The last status line wins (a proxy or "100 Continue" may come first).
    if (line.startsWith("HTTP/")) {
        const QList<QByteArray> parts = line.split(' ');
        state->response->reason =
            parts.size() > 2 ? line.mid(parts.at(0).size() + parts.at(1).size() + 2) : QByteArray();
    }
    return size * count;
}

int onProgress(void *user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    auto *state = static_cast<TransferState *>(user);
    // libcurl calls this about once a second also while nothing moves.
    if (g_transferInterrupts.load() != state->interrupts) {
        state->interrupted = true;
        return 1;
    }
    if (!state->progress || !*state->progress)
        return 0;
    try {
        if (state->uploading)
            (*state->progress)(HttpClient::Direction::Sending, ultotal, ulnow);
        else
            (*state->progress)(HttpClient::Direction::Receiving, dltotal, dlnow);
    } catch (...) {
        // No exception may cross libcurl: keep it and abort the transfer.
        state->failure = std::current_exception();
        return 1;
    }
    return 0;
}

// Bytes moved either way so far, headers included.
curl_off_t bytesMoved(CURL *curl)
{
    curl_off_t sent = 0, received = 0;
    long headers = 0;
    curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &sent);
    curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &received);
    curl_easy_getinfo(curl, CURLINFO_HEADER_SIZE, &headers);
    return sent + received + curl_off_t(headers);
}

// Runs one transfer to its end. A transfer that moves no byte either way for stallMs
// (0: no limit) fails as timed out. libcurl's own low-speed check averages the speed over
// several seconds, so a request sent and never answered would run that much longer than
// the limit; here the wait ends at the limit itself.
CURLcode transfer(CURL *curl, CURLM *multi, qint64 stallMs, char *errorBuffer)
{
    if (curl_multi_add_handle(multi, curl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    bool done = false;
    curl_off_t moved = -1;
    auto lastMove = std::chrono::steady_clock::now();
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        while (CURLMsg *message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl) {
                result = message->data.result;
                done = true;
            }
        }
        if (done)
            break;
        if (running == 0) {
            // Ended without saying how: never waited for again.
            result = CURLE_FAILED_INIT;
            break;
        }
        // The wait lasts a second at most, so that the progress check (the program's end,
        // a stop asked for) comes at least that often; libcurl's own timers (the
        // connection's limit, the whole transfer's) shorten it themselves.
        int waitMs = 1000;
        if (stallMs > 0) {
            const auto now = std::chrono::steady_clock::now();
            const curl_off_t count = bytesMoved(curl);
            if (count != moved) {
                moved = count;
                lastMove = now;
            }
            const qint64 quietMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(now - lastMove).count();
            if (quietMs >= stallMs) {
                std::snprintf(errorBuffer, CURL_ERROR_SIZE, "No byte moved for %lld ms",
                              static_cast<long long>(quietMs));
                result = CURLE_OPERATION_TIMEDOUT;
                break;
            }
            waitMs = int(std::min<qint64>(waitMs, stallMs - quietMs));
        }
        if (curl_multi_poll(multi, nullptr, 0, waitMs, nullptr) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
    }
    curl_multi_remove_handle(multi, curl);
    return result;
}

} // namespace

struct CookieStore::Private
{
    CURLSH *share = nullptr;
    std::mutex locks[CURL_LOCK_DATA_LAST];
};

namespace {

void lockShare(CURL *, curl_lock_data data, curl_lock_access, void *user)
{
    static_cast<std::mutex *>(user)[data].lock();
}

void unlockShare(CURL *, curl_lock_data data, void *user)
{
    static_cast<std::mutex *>(user)[data].unlock();
}

} // namespace

CookieStore::CookieStore() : d(std::make_unique<Private>())
{
    initCurlOnce();
    d->share = curl_share_init();
    curl_share_setopt(d->share, CURLSHOPT_LOCKFUNC, lockShare);
    curl_share_setopt(d->share, CURLSHOPT_UNLOCKFUNC, unlockShare);
    curl_share_setopt(d->share, CURLSHOPT_USERDATA, d->locks);
    curl_share_setopt(d->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

CookieStore::~CookieStore()
{
    curl_share_cleanup(d->share);
}

void *CookieStore::handle() const
{
    return d->share;
}

void HttpClient::InterruptTransfers()
{
    g_transferInterrupts.fetch_add(1);
}

quint64 HttpClient::InterruptCount()
{
    return g_transferInterrupts.load();
}

void HttpClient::ResetInterruption()
{
    g_transferInterrupts.store(0);
}

HttpClient::HttpClient(CookieStore *cookies) : m_cookies(cookies)
{
    initCurlOnce();
    m_curl = curl_easy_init();
    m_multi = curl_multi_init();
}

HttpClient::~HttpClient()
{
    curl_multi_cleanup(static_cast<CURLM *>(m_multi));
    curl_easy_cleanup(static_cast<CURL *>(m_curl));
}

void HttpClient::setHeader(const QByteArray &name, const QByteArray &value)
{
    for (auto &h : m_headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    m_headers.append({name, value});
}

void HttpClient::setProxy(const QString &host, int port, const QString &userName, const QString &password,
                          const QString &byPass)
{
    m_proxyHost = host;
    m_proxyPort = port;
    m_proxyUserName = userName;
    m_proxyPassword = password;
    m_proxyByPass = byPass;
}

void HttpClient::setProxyUrl(const QString &proxyUrl, const QString &userName, const QString &password,
                             const QString &byPass)
{
    QString rest = proxyUrl.trimmed();
    const qsizetype scheme = rest.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        rest = rest.mid(scheme + 3);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        rest = rest.left(slash);
    const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
    const QString host = colon >= 0 ? rest.left(colon) : rest;
    int port = 80;
    if (colon >= 0) {
        bool ok = false;
        port = rest.mid(colon + 1).toInt(&ok);
        if (!ok)
            port = 0;
    }
    if (host.isEmpty())
        setProxy(QString(), 0, QString(), QString(), QString());
    else
        setProxy(host, port, userName, password, byPass);
}

HttpResponse HttpClient::post(const QByteArray &url, const QByteArray &body)
{
    return perform(Kind::Post, url, body, {});
}

HttpResponse HttpClient::postForm(const QByteArray &url, const QList<HttpFormField> &fields)
{
    return perform(Kind::Form, url, QByteArray(), fields);
}

HttpResponse HttpClient::get(const QByteArray &url)
{
    return perform(Kind::Get, url, QByteArray(), {});
}

HttpResponse HttpClient::perform(Kind kind, const QByteArray &url, const QByteArray &body,
                                 const QList<HttpFormField> &fields)
{
    CURL *curl = static_cast<CURL *>(m_curl);
    // A reset forgets libcurl's list of cookie files without freeing it: empty it first
    // (the cookies stay in the shared store).
    if (m_cookieEngineOn) {
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, nullptr);
        m_cookieEngineOn = false;
    }
    // A reset keeps nothing of the last request but the handle's caches and its share.
    curl_easy_reset(curl);

    HttpResponse response;
    TransferState state;
    state.response = &response;
    state.progress = &m_progress;
    state.uploading = kind != Kind::Get;
    state.interrupts = g_transferInterrupts.load();

    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    if (m_connectTimeout > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_connectTimeout));
    qint64 timeLimit = m_timeLimit;
    if (state.interrupts != 0)
        timeLimit = timeLimit > 0 ? std::min(timeLimit, EndingTimeLimitMs) : EndingTimeLimitMs;
    if (timeLimit > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeLimit));
    // TLS 1.2 only, with the server's certificate and name checked.
    curl_easy_setopt(curl, CURLOPT_SSLVERSION,
                     long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (m_cookies) {
        curl_easy_setopt(curl, CURLOPT_SHARE, m_cookies->handle());
        // Switches the cookie engine on, with the store's cookies.
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
        m_cookieEngineOn = true;
    }

    const QByteArray proxyHost = m_proxyHost.toUtf8();
    const QByteArray proxyUser = m_proxyUserName.toUtf8();
    const QByteArray proxyPassword = m_proxyPassword.toUtf8();
    const QByteArray noProxy = m_proxyByPass.toUtf8();
    // An empty proxy also keeps libcurl from taking one from the environment.
    curl_easy_setopt(curl, CURLOPT_PROXY, proxyHost.constData());
    if (!proxyHost.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(m_proxyPort));
        if (!proxyUser.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
        if (!noProxy.isEmpty())
            curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.constData());
    }

    curl_slist *headerList = nullptr;
    QList<QByteArray> headerLines;
    for (const auto &h : m_headers)
        headerLines.append(h.first + ": " + h.second);
    if (kind == Kind::Post) {
        // No content type at all, and no "100 Continue" round trip.
        headerLines.append("Content-Type:");
        headerLines.append("Expect:");
    }
    for (const QByteArray &line : headerLines)
        headerList = curl_slist_append(headerList, line.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);

    curl_mime *mime = nullptr;
    switch (kind) {
    case Kind::Post:
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
        break;
    case Kind::Form:
        mime = curl_mime_init(curl);
        for (const HttpFormField &field : fields) {
            curl_mimepart *part = curl_mime_addpart(mime);
            curl_mime_name(part, field.name.constData());
            if (!field.fileName.isEmpty()) {
                const CURLcode rc = curl_mime_filedata(part, field.fileName.toLocal8Bit().constData());
                if (rc != CURLE_OK) {
                    curl_mime_free(mime);
                    curl_slist_free_all(headerList);
                    throw NetworkError(QString::fromUtf8(curl_easy_strerror(rc)), NetworkError::Kind::Other);
                }
            } else {
                curl_mime_data(part, field.value.constData(), size_t(field.value.size()));
            }
        }
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
        break;
    case Kind::Get:
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        break;
    }

    const CURLcode rc = transfer(curl, static_cast<CURLM *>(m_multi), m_stallTimeoutMs, errorBuffer);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headerList);
    if (mime)
        curl_mime_free(mime);

    if (state.failure)
        std::rethrow_exception(state.failure);
    if (state.interrupted)
        throw NetworkError(QStringLiteral("The request was interrupted: the program is ending"),
                           NetworkError::Kind::Other);
    if (rc != CURLE_OK) {
        QString message = QString::fromUtf8(curl_easy_strerror(rc));
        if (errorBuffer[0])
            message += QStringLiteral(": ") + QString::fromUtf8(errorBuffer).trimmed();
        throw NetworkError(message, kindOf(rc));
    }
    response.status = int(status);
    response.body = std::move(state.body);
    return response;
}

void PrepareHttpTransfers()
{
    std::thread &thread = preparationThread();
    if (!thread.joinable())
        thread = std::thread(initCurlOnce);
}

void WaitForHttpPreparation()
{
    std::thread &thread = preparationThread();
    if (thread.joinable())
        thread.join();
}

} // namespace qiro
