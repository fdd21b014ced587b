/*
 * Makes one blocking GET with a curl handle of its own and gathers the answer in a CurlBody
 * limited to maxSize. Failures are reported in the reply, not thrown.
 */
#include "httpfetch.h"

#include "curlbody.h"

#include <curl/curl.h>

namespace qiro::server {

HttpFetchReply HttpFetch(const QByteArray &url, const QList<QByteArray> &headers, qsizetype maxSize,
                         long timeoutSeconds)
{
    HttpFetchReply reply;
    CURL *curl = curl_easy_init();
    if (!curl) {
        reply.error = QStringLiteral("no HTTP client");
        return reply;
    }
    CurlBody body(maxSize);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is handed back as an ordinary reply with its 3xx status.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlBody::Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    struct curl_slist *list = nullptr;
    for (const QByteArray &header : headers)
        list = curl_slist_append(list, header.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    // libcurl does not copy the header list, so it may be freed only after the transfer.
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    reply.tooLarge = body.tooLarge;
    reply.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
    // An HTTP error such as 404 still counts as ok; callers must look at status too.
    reply.ok = rc == CURLE_OK && !body.tooLarge;
    if (!reply.ok)
        reply.error = QString::fromUtf8(curl_easy_strerror(rc));
    reply.body = body.data;
    return reply;
}

} // namespace qiro::server
