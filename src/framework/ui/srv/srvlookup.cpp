// The DNS module: the SRV look-up on Qt's network library (see srvlookupmodule.h).

#include "framework/ui/srvlookupmodule.h"

#include <QDnsLookup>
#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>

// Makes Qt's asynchronous look-up synchronous: a local event loop runs until the look-up finishes
// or the timer fires, whichever comes first. The caller's thread is blocked meanwhile.
extern "C" Q_DECL_EXPORT QList<QPair<QString, int>> QiroLookupSrvRecords(const QString &name,
                                                                         const QString &dnsServer, int timeoutMs)
{
    QList<QPair<QString, int>> records;
    QDnsLookup lookup(QDnsLookup::SRV, name, QHostAddress(dnsServer));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&lookup, &QDnsLookup::finished, &loop, &QEventLoop::quit);
    lookup.lookup();
    timer.start(timeoutMs);
    // User input is held back while waiting, so no click can start another action inside this
    // call.
    if (!lookup.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Still unfinished means the timer ended the loop; the look-up is cancelled and the list stays
    // empty.
    if (!lookup.isFinished()) {
        lookup.abort();
        return records;
    }
    if (lookup.error() != QDnsLookup::NoError)
        return records;
    for (const QDnsServiceRecord &record : lookup.serviceRecords())
        records.append({record.target(), int(record.port())});
    return records;
}
