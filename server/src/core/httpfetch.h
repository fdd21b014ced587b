#pragma once
// One GET of an outside service over HTTP(S) with libcurl, as the reference server's
// interfaces to public registers and manufacturers' services make it: certificates
// checked, TLS 1.2 at least, no redirects, time limits and a limit on the answer's size.

#include <QByteArray>
#include <QList>
#include <QString>

namespace qiro::server {

struct HttpFetchReply
{
    long status = 0;
    QByteArray body;
    bool ok = false;       // the transfer completed (whatever the status)
    bool tooLarge = false; // the answer passed the size limit
    bool timedOut = false;
    QString error; // the transfer's failure, when not ok
};

HttpFetchReply HttpFetch(const QByteArray &url, const QList<QByteArray> &headers, qsizetype maxSize,
                         long timeoutSeconds = 15);

} // namespace qiro::server
