#pragma once
// Test fixture: a scripted server on a free loopback port, run in a thread of its
// own (the client blocks the test's thread during a call). A test queues the
// replies, the peer answers the requests in order with them and records every
// request's exact bytes. Two modes: HTTP (one request per connection, closed after
// the reply) and the socket envelope (TAB-ended messages on a kept connection).
//
// When the queue is empty the default reply answers (a null result unless set).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace qiro::test {

class ScriptedPeer
{
public:
    enum class Mode
    {
        Http,
        SocketEnvelope
    };

    struct Reply
    {
        enum class Action
        {
            Send,  // the status, headers and body (socket mode: the body and a TAB)
            Reset, // the connection is reset (RST) without a reply
            Close  // the connection is closed without a reply
        };
        Action action = Action::Send;
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        int delayMs = 0; // waited before answering
    };

    struct Request
    {
        QByteArray raw; // every byte received for this request
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body; // HTTP: the body (de-chunked); socket mode: the message before its TAB
        // The value of a header (any case); empty when missing. hasHeader tells an empty one apart.
        QByteArray header(const QByteArray &name) const;
        bool hasHeader(const QByteArray &name) const;
        // The count of headers of that name.
        int headerCount(const QByteArray &name) const;
    };

    explicit ScriptedPeer(Mode mode = Mode::Http);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer &) = delete;
    ScriptedPeer &operator=(const ScriptedPeer &) = delete;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>/"
    QString url() const;

    void enqueue(const Reply &reply);
    void setDefaultReply(const Reply &reply);
    // Stops accepting: connections are refused until listen() is called again (same port).
    void stopListening();
    void listen();

    QList<Request> requests() const;
    int requestCount() const;

    // Replies of the JSON-RPC shape.
    static Reply result(const QByteArray &resultJson,
                        const QList<QPair<QByteArray, QByteArray>> &headers = {});
    static Reply error(const QByteArray &message, int code = 0);
    static Reply status(int status, const QByteArray &body);
    static Reply reset();
    static Reply raw(const QByteArray &body);

private:
    void run();
    void serveHttp(int fd);
    void serveSocket(int fd);
    Reply nextReply();
    void answer(int fd, const Reply &reply);
    bool readMore(int fd, QByteArray &buffer);
    void record(const Request &request);
    int openListener(quint16 port);

    Mode m_mode;
    quint16 m_port = 0;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    mutable std::mutex m_lock;
    std::deque<Reply> m_replies;
    Reply m_default;
    QList<Request> m_requests;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace qiro::test
