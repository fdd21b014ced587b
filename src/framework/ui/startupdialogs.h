#pragma once
// The dialogs of the program's start: the failure box, and the answer hook that
// headless runs switch on.

#include <QString>

namespace qiro {

// The environment variable that makes every program dialog answer itself. Its value
// is the modal result to answer with (a number), or anything else for the dialog's
// default button. Each dialog's caption and text go to the log and to stderr.
inline constexpr char AutoAnswerVariable[] = "QIRO_TEST_AUTO_ANSWER";

// Installs the answer hook when the variable is set; true when it did.
bool InstallAutoAnswerFromEnvironment();

// The error box of a failed start, with its single Abort button.
void ShowStartupFailure(const QString &text);

} // namespace qiro
