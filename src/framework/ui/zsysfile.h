#pragma once
// Server shortcut files (".zsys"): a small text file that names one application
// server, so that a launcher can start the client against it. Written, never read.

#include <QString>

// "[server]", "url=", "name=", "version=", "description=" and, when given, "mode="
// and "authtoken=", each on its own line (CR LF), without a line end after the last.
QString ComposeZsysText(const QString &url, const QString &name, const QString &version,
                        const QString &description, const QString &mode, const QString &authToken);
inline QString ZsysFileText(const QString &url, const QString &name, const QString &version,
                            const QString &description, const QString &mode, const QString &authToken)
{
    return ComposeZsysText(url, name, version, description, mode, authToken);
}

class QWidget;

// folder/instance name.zsys, the instance name's "/", "\\", "[", "]", ":", ";" and ","
// written as blanks.
QString ZsysFileName(const QString &folder, const QString &instanceName);

// Asks where to write the launcher file of a server instance: a save dialog on the
// user's desktop proposing ZsysFileName; empty when cancelled. The dialog is named dialogName.
QString AskZsysFileName(QWidget *owner, const QString &instanceName, const QString &dialogName);

// Writes the file, asking first when it exists (No leaves it as it is). A failure is
// shown in an error dialog, never raised. A file that carries a token is readable by
// its owner only.
void SaveZsysFile(const QString &fileName, const QString &url, const QString &name, const QString &version,
                  const QString &description, const QString &mode, const QString &authToken);
