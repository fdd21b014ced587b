#pragma once
// Blocking socket writes shared by the test peers.

#include <QByteArray>

namespace qiro::test {

// Sends every byte (retrying on EINTR, no SIGPIPE); false when the other side went away.
bool sendAll(int fd, const QByteArray &bytes);

} // namespace qiro::test
