#pragma once
// The program-error box ("Program error", OK button). Base code has no windows: the
// user interface installs the box as a handler; until then the message goes to stderr.

#include <QString>

#include <functional>

void ShowProgramError(const QString &message);

namespace qiro {

using ProgramErrorHandler = std::function<void(const QString &message)>;

// Installs the handler and returns the one it replaces; an empty handler restores stderr.
ProgramErrorHandler setProgramErrorHandler(ProgramErrorHandler handler);

} // namespace qiro
