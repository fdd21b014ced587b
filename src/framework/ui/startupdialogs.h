#pragma once
// The dialogs of the program's start: the failure box, and the answer hook that
// headless runs switch on.

#include <QString>

#include <optional>

namespace qiro {

// The environment variable that makes every program dialog answer itself. Its value
// is the modal result to answer with (a number), or anything else for the dialog's
// default button. Each dialog's caption and text go to the log and to stderr.
inline constexpr char AutoAnswerVariable[] = "QIRO_TEST_AUTO_ANSWER";

// Installs the answer hook when the variable is set; true when it did.
bool InstallAutoAnswerFromEnvironment();
// Makes every program dialog answer itself with its default button (or the fixed
// result), writing its caption and text to the log and to stderr. Unattended runs use
// it: nobody is there to press a button.
void InstallAutoAnswer(std::optional<int> fixedResult = std::nullopt);

// The error box of a failed start, with its single Abort button.
void ShowStartupFailure(const QString &text);

} // namespace qiro
