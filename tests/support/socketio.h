#pragma once
// Blocking socket writes shared by the test peers, and the loopback listener they are
// built on.

#include <QByteArray>

#include <atomic>
#include <thread>

namespace qiro::test {

// Sends every byte (retrying on EINTR, no SIGPIPE); false when the other side went away.
bool sendAll(int fd, const QByteArray &bytes);

// A peer listening on a free loopback port that serves one connection after the other
// on a thread of its own (the code under test blocks the test's thread meanwhile).
class LoopbackPeer
{
public:
    explicit LoopbackPeer(const char *what);
    virtual ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer &) = delete;
    LoopbackPeer &operator=(const LoopbackPeer &) = delete;

    quint16 port() const { return m_port; }

protected:
    // The derived peer starts serving at the end of its constructor and stops first
    // thing in its destructor.
    void startServing();
    void stopServing();
    // One line of the connection without its CR LF, `buffer` keeping what came after it;
    // false when the other side went away, was silent for ten seconds or the peer stops.
    bool readLine(int fd, QByteArray &buffer, QByteArray &line);
    virtual void serve(int fd) = 0;

private:
    void run();

    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace qiro::test
