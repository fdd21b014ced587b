#pragma once
// Test fixture: the local updater service on a free loopback port. It answers the
// JSON-RPC calls "serverinfo.get", "updater.install" and "updater.uninstall" with
// prepared replies, in the order they were queued, and records every call.

#include "scriptedpeer.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qiro::test {

class FakeUpdater
{
public:
    struct Call
    {
        QString method;
        QString params; // the JSON text of the params array
        QByteArray path;
    };

    FakeUpdater();

    // "http://127.0.0.1:<port>/", the service URL the client manager is given.
    QString url() const { return m_peer.url(); }
    quint16 port() const { return m_peer.port(); }

    // The reply to "serverinfo.get".
    void answerServerInfo(const QByteArray &description = "Updater Service",
                          const QByteArray &name = "zupdater", const QByteArray &version = "1.0.0.3");
    // A reply of "updater.install" or "updater.uninstall": logs when not empty, and the
    // member `result` when withResult.
    void answerDone(const QByteArray &logs, bool withResult);
    // A null result (the service said nothing).
    void answerNothing();
    void answerError(const QByteArray &message);
    // Stops accepting connections (the service is not running).
    void stop() { m_peer.stopListening(); }

    QList<Call> calls() const;
    QStringList methods() const;

private:
    ScriptedPeer m_peer;
};

} // namespace qiro::test
