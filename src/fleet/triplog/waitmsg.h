#pragma once
// The trip log's small wait window ("Kis türelmet..."): a text in a borderless tool
// window over the active window while a long load runs.

#include <QString>

namespace qiro::fleet {

void ShowWaitMsg(const QString &text);
void ShowWaitMsgById(int textId);
void HideWaitMsg();
// The text shown, empty while the window is hidden (for the tests).
QString WaitMsgText();

} // namespace qiro::fleet
