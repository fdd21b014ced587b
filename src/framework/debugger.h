#pragma once
// Whether a debugger is attached to this process: a non-zero TracerPid in
// /proc/self/status. Developer runs under a debugger keep their files beside the
// program and may take their socket port from DEVEL_LISTENING_PORT.

#include <QByteArray>

namespace qiro {
bool IsDebuggerAttached();
// The TracerPid field of a /proc/<pid>/status text; 0 when it is missing.
long TracerPidFromStatus(const QByteArray &statusText);
} // namespace qiro
