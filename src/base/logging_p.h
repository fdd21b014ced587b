#pragma once
// The one lock of the logging system. The logger, its backends and the manager
// call each other in every direction (a backend logs, the manager logs while it
// rotates files), so they share a single recursive lock instead of one each,
// which could deadlock.

#include <QRecursiveMutex>

namespace qiro::detail {
QRecursiveMutex &LoggingLock();
} // namespace qiro::detail
