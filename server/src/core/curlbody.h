#pragma once
// The body of a libcurl transfer gathered in memory up to a limit: past it the
// transfer stops and `tooLarge` tells why.

#include <QByteArray>

#include <cstddef>

namespace qiro::server {

struct CurlBody
{
    explicit CurlBody(qsizetype maxSize) : limit(maxSize) {}
    QByteArray data;
    qsizetype limit;
    bool tooLarge = false;

    // CURLOPT_WRITEFUNCTION, with the body as CURLOPT_WRITEDATA.
    static size_t Write(char *ptr, size_t size, size_t count, void *user)
    {
        auto *body = static_cast<CurlBody *>(user);
        const size_t n = size * count;
        if (body->data.size() + qsizetype(n) > body->limit) {
            body->tooLarge = true;
            return 0; // stops the transfer
        }
        body->data.append(ptr, qsizetype(n));
        return n;
    }
};

} // namespace qiro::server
