#pragma once
// The rules of the Sprint exchange that need no server: the warning about an order
// whose sequence number does not follow the last loaded one, and the local name of a
// file the server made. Qt Core only.

#include <QString>

namespace qiro::ford {

// Empty when akt follows last directly; otherwise the warning (texts 1012854 and, when
// orders were skipped, 1012855 with their count), lines joined by CR LF.
QString SprintSequenceWarning(qint64 last, qint64 akt);
// The last part of a server file name ("/" and "\" both separate), so that a name from
// the server never leaves the folder it is stored in; empty for "." and "..".
QString SprintLocalFileName(const QString &serverName);

} // namespace qiro::ford
