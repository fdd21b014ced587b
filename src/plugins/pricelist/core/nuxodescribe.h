#pragma once
// The describers of the storage environments and of the log entries, and the plug-in's
// message dialog by text id.

#include <QString>
#include <QStringList>

#include "controls/zmessagedlg.h"

namespace nuxo {

// Registered by RegisterNuxoPhrasers.
void RegisterEnvironmentPhrasers();

// "%s" placeholders filled in order, "%b" a line break.
QString FormatArgs(QString text, const QStringList &args);

// The text of textId in the current language, formatted with args, in the program's message
// dialog; the pressed button's result.
int MessageDlgById(int textId, const QStringList &args, TMsgDlgType type, TMsgDlgButtons buttons);

} // namespace nuxo
