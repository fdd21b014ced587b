#pragma once
// The HTTP client under the RPC session and the file transfers: one libcurl easy
// handle, reset before every request and set up again from this object's settings
// (request headers, proxy, cookie store), so one client can serve many requests.
// Cookies live in a CookieStore that the session owns; a client made without one
// keeps no cookies. Connections are closed after every exchange.
//
// Not thread-safe: a client belongs to the thread that uses it. A cookie store may
// be shared by clients of several threads (it locks itself).

#include "rpc/rpcerrors.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

namespace qiro {

class CookieStore
{
public:
    CookieStore();
    ~CookieStore();
    CookieStore(const CookieStore &) = delete;
    CookieStore &operator=(const CookieStore &) = delete;

    // The libcurl share handle (CURLSH *).
    void *handle() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

struct HttpResponse
{
    int status = 0;
    QByteArray reason; // the reason phrase of the status line
    QByteArray body;
};

// A form field of a multipart upload: a file (by its local path) or a text value.
struct HttpFormField
{
    QByteArray name;
    QByteArray value;
    QString fileName; // not empty: the field is this file, sent under its own name
};

// Opens libcurl and its TLS libraries on a background thread, so that the program's
// first request does not wait for them (they take a noticeable part of the start).
// Called once, early; WaitForHttpPreparation() must be called before the program
// ends, so that no library is still being set up while the process tears down.
void PrepareHttpTransfers();
void WaitForHttpPreparation();

class HttpClient
{
public:
    enum class Direction
    {
        Sending,
        Receiving
    };
    // Transfer progress: the direction, the announced total (0 when unknown) and the
    // bytes moved so far. An exception thrown here ends the transfer and reaches the caller.
    using ProgressHandler = std::function<void(Direction direction, qint64 total, qint64 count)>;

    explicit HttpClient(CookieStore *cookies = nullptr);
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    // Headers sent with every request ("Name: value").
    void setHeader(const QByteArray &name, const QByteArray &value);
    QList<QPair<QByteArray, QByteArray>> headers() const { return m_headers; }
    // An empty host means no proxy (the environment's proxy variables are ignored too).
    void setProxy(const QString &host, int port, const QString &userName, const QString &password,
                  const QString &byPass);
    // The proxy of a "host:port" URL (an optional scheme in front): a port that is no
    // number counts as 0, a missing one as 80; a URL without a host means no proxy.
    void setProxyUrl(const QString &proxyUrl, const QString &userName, const QString &password,
                     const QString &byPass);
    // Seconds allowed for making a connection; 0 means libcurl's default.
    void setConnectTimeout(int seconds) { m_connectTimeout = seconds; }
    // Seconds a transfer may go on without a byte moving either way before it fails as
    // timed out (a server that took the request and stays silent); 0: no limit.
    void setStallTimeout(int seconds) { m_stallTimeoutMs = qint64(seconds) * 1000; }
    // The same in milliseconds.
    void setStallTimeoutMs(qint64 milliseconds) { m_stallTimeoutMs = milliseconds; }
    // Milliseconds the whole next transfers may take, connection included; 0: no limit.
    void setTimeLimit(qint64 milliseconds) { m_timeLimit = milliseconds; }
    void setProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }
    ProgressHandler progressHandler() const { return m_progress; }

    // POST of a body without a content type (the RPC requests).
    HttpResponse post(const QByteArray &url, const QByteArray &body);
    // POST of a multipart form, fields in the given order.
    HttpResponse postForm(const QByteArray &url, const QList<HttpFormField> &fields);
    HttpResponse get(const QByteArray &url);

    CookieStore *cookies() const { return m_cookies; }

    // The program is ending: every transfer under way, in every thread, stops with a
    // non-transient error, and later ones get EndingTimeLimitMs at most (the end of a
    // session still says goodbye to a server that answers). Only bumps an atomic
    // counter: safe in a signal handler.
    static void InterruptTransfers();
    // Grows by one with every interruption; 0 while the program is not ending.
    static quint64 InterruptCount();
    static bool Interrupted() { return InterruptCount() != 0; }
    // Back to normal work (a test that goes on in the same process).
    static void ResetInterruption();
    static constexpr qint64 EndingTimeLimitMs = 5000;

private:
    enum class Kind
    {
        Post,
        Form,
        Get
    };
    HttpResponse perform(Kind kind, const QByteArray &url, const QByteArray &body,
                         const QList<HttpFormField> &fields);

    void *m_curl = nullptr;
    // Runs the transfers of m_curl, so that the wait for the next byte can end at the
    // stall limit itself.
    void *m_multi = nullptr;
    CookieStore *m_cookies = nullptr;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QString m_proxyHost;
    int m_proxyPort = 0;
    QString m_proxyUserName;
    QString m_proxyPassword;
    QString m_proxyByPass;
    int m_connectTimeout = 0;
    qint64 m_stallTimeoutMs = 0;
    qint64 m_timeLimit = 0;
    bool m_cookieEngineOn = false;
    ProgressHandler m_progress;
};

} // namespace qiro
