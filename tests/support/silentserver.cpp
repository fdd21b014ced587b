/*
 * Binds a loopback socket to a port the system picks and listens on it, leaving incoming
 * connections in the queue. The constructor throws if any step fails, so a constructed object has
 * a valid port and url().
 */
#include "silentserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace qiro::test {

SilentServer::SilentServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 64) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("the silent server could not listen");
    m_port = ntohs(address.sin_port);
}

SilentServer::~SilentServer()
{
    if (m_listener >= 0)
        ::close(m_listener);
}

QString SilentServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

// Waiting connections are not taken from the queue, so this does not count them: after the first,
// a later call can return true at once. A negative timeout waits without limit.
bool SilentServer::waitForConnection(int timeoutMs) const
{
    // A listening socket is readable while a connection waits to be accepted.
    pollfd p{m_listener, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN);
}

} // namespace qiro::test
