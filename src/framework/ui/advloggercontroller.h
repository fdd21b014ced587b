#pragma once
// Puts the logger on screen: receives every record and every written line of the
// global logger, queues them (from any thread) under a lock, and delivers them from
// a 10 ms timer on its own thread into a memo and the two events.

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRecursiveMutex>
#include <QStringList>
#include <functional>
#include <memory>

#include "base/logger.h"

class QTimer;
class TAdvSignalChannel;

using TZOnLogRecord = std::function<void(QObject *sender, const TAdvLogRecord &log)>;
using TZOnLogString = std::function<void(QObject *sender, const QString &log)>;

class TZAdvLoggerController : public QObject
{
    Q_OBJECT
public:
    explicit TZAdvLoggerController(QObject *owner = nullptr);
    ~TZAdvLoggerController() override;

    bool AutoScrollOutput() const { return m_autoScrollOutput; }
    void SetAutoScrollOutput(bool value) { m_autoScrollOutput = value; }
    QPlainTextEdit *Output() const { return m_output; }
    // Clears the memo, then fills it with everything the active backend holds.
    void SetOutput(QPlainTextEdit *memo);
    int MaxVisibleLines() const { return m_maxVisibleLines; }
    void SetMaxVisibleLines(int value);
    QString ChannelName() const;
    // Renames the logger's channel only while ChangeChannelName is on.
    void SetChannelName(const QString &value);
    bool ChangeChannelName() const { return m_changeChannelName; }
    void SetChangeChannelName(bool value) { m_changeChannelName = value; }
    // The level of the logger's active backend.
    int LogLevel() const;
    void SetLogLevel(int level);

    // Events, run on the controller's thread, never with the queue lock held.
    void SetOnLogRecord(TZOnLogRecord handler);
    void SetOnLogString(TZOnLogString handler);

    // Delivers what is queued (the timer calls it).
    void Flush();
    bool TimerActive() const;

private:
    void LineWritten(qint32 signal, QVariant &first, QVariant &second);
    void RecordLogged(qint32 signal, QVariant &first, QVariant &second);
    void AttachOutputSignal(const TAdvSignalRec &signal);
    void DetachOutputSignal(const TAdvSignalRec &signal);
    void Attach(QPlainTextEdit *memo);
    void Trim();
    void StartTimer();

    mutable QRecursiveMutex m_lock;
    std::unique_ptr<TAdvSignalChannel> m_channel;
    QList<TAdvLogRecord> m_pendingRecords;
    QStringList m_pendingLines;
    QTimer *m_timer = nullptr;
    QPointer<QPlainTextEdit> m_output;
    QPointer<QPlainTextEdit> m_attached;
    TZOnLogRecord m_onLogRecord;
    TZOnLogString m_onLogString;
    bool m_autoScrollOutput = true;
    int m_maxVisibleLines = 0;
    bool m_changeChannelName = false;
    bool m_flushing = false;
};
