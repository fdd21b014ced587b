#pragma once
// How the shell's data modules show their texts: through the global data object's
// dialogs when it exists, else through the plain program dialogs.

#include <QString>

#include <memory>

class QWidget;
class Tfrm_Connecting;

namespace qiro::detail {

// No icon, the application's title, one OK button.
void ShowShellMessage(const QString &text);
// Error icon, one OK button.
void ShowShellError(const QString &text, const QString &caption = QString());
// Yes/No without icon, Yes the default; true for Yes.
bool AskShellQuestion(const QString &text);
// OK/Cancel without icon; true for OK.
bool AskShellOkCancel(const QString &text);
// Yes/Cancel without icon; true unless Cancel.
bool AskShellYesCancel(const QString &text);
// A message that closes itself after the time-out.
void ShowShellTimedMessage(const QString &text, int timeoutMs);

// The "please wait" window with the text, shown while a call blocks the program; it
// closes when released. Null without a GUI.
std::unique_ptr<Tfrm_Connecting> ShowWaitWindow(const QString &text);
// The same over the owner window, without taking the activation from it: what the user
// goes on typing still reaches the owner. Null when the owner is not shown.
std::unique_ptr<Tfrm_Connecting> ShowWaitWindowOver(QWidget *owner, const QString &text);

} // namespace qiro::detail
