/*
 * Loopback TCP listening for test peers: a thread runs an accept loop and hands each connection to
 * the derived class's serve, which returns before the next is accepted. Stopping goes through a
 * pipe: its one byte is never read, so it stays readable and ends both the accept loop and a
 * readLine that is waiting.
 */
#include "socketio.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace qiro::test {

bool sendAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // send may take only part: if 4 of 10 bytes went out, the next round starts at offset 4
        // with 6 left.
        done += n;
    }
    return true;
}

LoopbackPeer::LoopbackPeer(const char *what)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in addr is still 0, so bind picks a free one; getsockname then writes it back into
    // addr for m_port.
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        ::listen(m_listen, 4) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len) != 0 ||
        ::pipe(m_wake) != 0)
        throw std::runtime_error(std::string(what) + " cannot listen on the loopback");
    m_port = ntohs(addr.sin_port);
}

LoopbackPeer::~LoopbackPeer()
{
    stopServing();
    for (int fd : {m_listen, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
}

void LoopbackPeer::startServing()
{
    m_thread = std::thread([this] { run(); });
}

void LoopbackPeer::stopServing()
{
    if (!m_thread.joinable())
        return;
    // Set before the wake byte, so that the woken loop finds it true when it tests its condition.
    m_stop = true;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &byte, 1);
    m_thread.join();
}

void LoopbackPeer::run()
{
    while (!m_stop) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN))
            continue;
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        serve(fd);
        ::close(fd);
    }
}

bool LoopbackPeer::readLine(int fd, QByteArray &buffer, QByteArray &line)
{
    for (;;) {
        // The buffer is searched before the socket is read, since one recv can bring several
        // lines: "A\r\nB\r\n" yields "A" now and "B" on the next call without waiting.
        const qsizetype end = buffer.indexOf("\r\n");
        if (end >= 0) {
            line = buffer.left(end);
            buffer.remove(0, end + 2);
            return true;
        }
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, 10000) <= 0 || (fds[1].revents & POLLIN))
            return false;
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        buffer.append(chunk, n);
    }
}

} // namespace qiro::test
