/*
 * Plays the updater service on top of a scripted HTTP peer: the answer methods queue JSON-RPC
 * replies, and the calls are read back from the requests the peer recorded. Replies must be queued
 * before the code under test makes the matching calls.
 */
#include "fakeupdater.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qiro::test {

FakeUpdater::FakeUpdater() : m_peer(ScriptedPeer::Mode::Http)
{
    m_peer.setDefaultReply(ScriptedPeer::error("unexpected call"));
}

void FakeUpdater::answerServerInfo(const QByteArray &description, const QByteArray &name,
                                   const QByteArray &version)
{
    // The three texts are pasted into the JSON unescaped, so a quote or a backslash in them would
    // break the reply.
    m_peer.enqueue(ScriptedPeer::result("{\"meta\":{\"description\":\"" + description + "\",\"name\":\"" +
                                        name + "\",\"version\":\"" + version + "\"}}"));
}

void FakeUpdater::answerDone(const QByteArray &logs, bool withResult)
{
    // For example, logs "abc" with a result gives {"logs":"abc","result":0}; empty logs without
    // one give {}, which is not the null of answerNothing.
    QJsonObject reply;
    if (!logs.isEmpty())
        reply.insert(QStringLiteral("logs"), QString::fromUtf8(logs));
    if (withResult)
        reply.insert(QStringLiteral("result"), 0);
    m_peer.enqueue(ScriptedPeer::result(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
}

void FakeUpdater::answerNothing()
{
    m_peer.enqueue(ScriptedPeer::result("null"));
}

void FakeUpdater::answerError(const QByteArray &message)
{
    m_peer.enqueue(ScriptedPeer::error(message));
}

QList<FakeUpdater::Call> FakeUpdater::calls() const
{
    QList<Call> result;
    for (const ScriptedPeer::Request &request : m_peer.requests()) {
        // A body that is not a JSON object parses to an empty one, and the call then shows an
        // empty method and "[]" as params.
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        Call call;
        call.method = body.value(QStringLiteral("method")).toString();
        call.params = QString::fromUtf8(
            QJsonDocument(body.value(QStringLiteral("params")).toArray()).toJson(QJsonDocument::Compact));
        call.path = request.path;
        result.append(call);
    }
    return result;
}

QStringList FakeUpdater::methods() const
{
    QStringList result;
    for (const Call &call : calls())
        result.append(call.method);
    return result;
}

} // namespace qiro::test
