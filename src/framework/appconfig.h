#pragma once
// The two configuration records of the program's start: the framework's own,
// which the entry point hands to the core, and the application's, which the core
// fills from its product constants and the command line.

#include <QString>

class QIODevice;

struct TZAppFrameworkConfig
{
    // Behave as outside a debugger even while one is attached.
    bool ForceProduction = false;
};

struct TZAppConfig
{
    QString AppName;        // at most 100 characters
    QString Title;          // at most 255 characters
    QString Version;        // major.minor.patch.build, at most 100 characters
    QString Branch;         // at most 100 characters
    QString RepositoryPath; // empty: the location provider's repository path
    QString ServerUrl;
    QString Mode;
    QString Log;
    QString AuthToken;
    bool SocketMode = false;
    QString SocketHost;
    qint32 SocketPort = 0; // 1000000 selects the standard handles (pipe mode)
    QString TabId;
    qint32 NotificationInterval = 0;
    QString KerberosUserName;
    QString ProxyServer;
    qint32 ProxyPort = 0;
    QString ProxyUsername;
    QString ProxyPassword;
    QString ProxyByPass;
    // Open only in pipe mode; owned by the core.
    QIODevice *StdOut = nullptr;
    QIODevice *StdErr = nullptr;
    QIODevice *StdIn = nullptr;
};

namespace qiro {
inline constexpr qint32 PipeModeSocketPort = 1000000;
inline constexpr int AppNameMaxLength = 100;
inline constexpr int TitleMaxLength = 255;

// Whether the word turns file logging on: "1", "on" or "true", in any case.
bool IsLogSwitchOn(const QString &value);
} // namespace qiro
