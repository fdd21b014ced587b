#pragma once
// Test fixture: a server that takes connections and never answers (a stopped or hung
// application server). The socket listens but accepts nothing: the system completes
// every connection and keeps the request, and no byte ever comes back.

#include <QString>

namespace qiro::test {

class SilentServer
{
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>/"
    QString url() const;
    // Waits until a connection has come in (at most timeoutMs); true when one has.
    bool waitForConnection(int timeoutMs) const;

private:
    int m_listener = -1;
    quint16 m_port = 0;
};

} // namespace qiro::test
