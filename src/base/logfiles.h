#pragma once
// The logger manager creates the file and memory backends and keeps them within
// limits: a log file that grows large continues in a numbered file ("--2.log",
// "--3.log" ...), the oldest log files are deleted when the logs folder holds too
// much, and memory backends lose their oldest text when they hold too much. It
// counts the records it sees on its channel and does its upkeep every 51st one.
// A limit of 0 switches its upkeep off.

#include "base/logger.h"

#include <QList>
#include <QString>
#include <memory>

class QFile;

class TAdvLoggerManager : public TObject
{
public:
    TAdvLoggerManager();
    ~TAdvLoggerManager() override;
    TAdvLoggerManager(const TAdvLoggerManager &) = delete;
    TAdvLoggerManager &operator=(const TAdvLoggerManager &) = delete;

    qint64 MaxFileSize = 10485760;
    qint64 MinFreeSize = 2097152;
    qint64 MaxMemorySize = 102400;

    void SetLogDir(const QString &folder);
    QString GetLogDir() const;
    void SetAutoCreateDir(bool flag);
    bool AutoCreateDir() const;

    // A backend on the file in the logs folder (appending), or nullptr after the
    // failure was logged at CRITICAL. The caller owns the backend.
    TAdvLoggerStreamBackend *CreateFileBackend(const QString &fileName);
    // A backend owning a new empty memory stream. The caller owns the backend.
    TAdvLoggerStreamBackend *CreateMemoryBackend();
    // An open file positioned at its end, or nullptr after the failure was logged.
    QFile *OpenLogFile(const QString &path);

    // The backend list; stream backends add and remove themselves.
    void AddBackend(TAdvLoggerStreamBackend *backend);
    void RemoveBackend(TAdvLoggerStreamBackend *backend);
    QList<TAdvLoggerStreamBackend *> Backends() const;

    // The channel's answer to a log record: upkeep on the 51st record and every
    // 51st after it.
    void CountRecord();
    void Maintain();
    void RotateFiles();
    void CleanupLogFolder();
    void TrimMemoryBackends();

    TAdvSignalChannel *Channel() const { return m_channel.get(); }

    const char *ClassName() const override { return "TAdvLoggerManager"; }

private:
    void OnSignal(const TAdvSignalRec &signal);

    std::unique_ptr<TAdvSignalChannel> m_channel;
    QList<TAdvLoggerStreamBackend *> m_backends;
    QString m_logDir;
    bool m_autoCreateDir = false;
    int m_recordCounter = 0;
};

namespace qiro {
// The path a log file continues in: "<name>--<n>.log", n one more than the number
// after "--" in the file name (2 when there is none or it is not a number).
QString NextLogFileName(const QString &path);
} // namespace qiro

extern TAdvLoggerManager *LoggerManager;
