#include "framework/ui/advloggercontroller.h"

#include "base/advsignals.h"

#include <QMutexLocker>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QThread>
#include <QTimer>

namespace {

// The lines of a written text; a break at the very end makes no empty last line.
QStringList splitLines(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TZAdvLoggerController::TZAdvLoggerController(QObject *owner)
    : QObject(owner), m_channel(std::make_unique<TAdvSignalChannel>(this))
{
    m_channel->RegisterParamsHandler(qiro::SignalLogTextWritten,
                                     [this](qint32 id, QVariant &a, QVariant &b) { LineWritten(id, a, b); });
    m_channel->RegisterParamsHandler(qiro::SignalLogRecord,
                                     [this](qint32 id, QVariant &a, QVariant &b) { RecordLogged(id, a, b); });
    m_channel->RegisterHandler(qiro::SignalLogAttachOutput,
                               TAdvSignalHandler::Of<&TZAdvLoggerController::AttachOutputSignal>(this));
    m_channel->RegisterHandler(qiro::SignalLogDetachOutput,
                               TAdvSignalHandler::Of<&TZAdvLoggerController::DetachOutputSignal>(this));
    m_timer = new QTimer(this);
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, &TZAdvLoggerController::Flush);
    if (Logger)
        m_channel->ConnectTo(Logger->Channel());
    m_timer->start();
}

TZAdvLoggerController::~TZAdvLoggerController()
{
    // Leaving the logger first: no thread queues anything from here on.
    m_channel.reset();
}

void TZAdvLoggerController::SetOnLogRecord(TZOnLogRecord handler)
{
    QMutexLocker lock(&m_lock);
    m_onLogRecord = std::move(handler);
}

void TZAdvLoggerController::SetOnLogString(TZOnLogString handler)
{
    QMutexLocker lock(&m_lock);
    m_onLogString = std::move(handler);
}

bool TZAdvLoggerController::TimerActive() const
{
    return m_timer->isActive();
}

void TZAdvLoggerController::StartTimer()
{
    // A timer is started on its own thread only.
    if (QThread::currentThread() == m_timer->thread())
        m_timer->start();
    else
        QMetaObject::invokeMethod(m_timer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

void TZAdvLoggerController::LineWritten(qint32, QVariant &first, QVariant &)
{
    QMutexLocker lock(&m_lock);
    if (!m_onLogString && !m_attached)
        return;
    const QString line = first.toString();
    if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
        m_pendingLines.append(splitLines(line));
    else
        m_pendingLines.append(line);
    StartTimer();
}

void TZAdvLoggerController::RecordLogged(qint32, QVariant &first, QVariant &)
{
    QMutexLocker lock(&m_lock);
    if (!m_onLogRecord)
        return;
    const auto *record = static_cast<const TAdvLogRecord *>(first.value<void *>());
    if (!record)
        return;
    m_pendingRecords.append(*record);
    StartTimer();
}

void TZAdvLoggerController::AttachOutputSignal(const TAdvSignalRec &)
{
    Attach(m_output);
}

void TZAdvLoggerController::DetachOutputSignal(const TAdvSignalRec &)
{
    QMutexLocker lock(&m_lock);
    m_attached = nullptr;
}

void TZAdvLoggerController::SetOutput(QPlainTextEdit *memo)
{
    if (memo)
        memo->clear();
    m_output = memo;
    Attach(memo);
}

void TZAdvLoggerController::Attach(QPlainTextEdit *memo)
{
    QString text;
    if (memo)
        m_channel->Send(MakeSignal(qiro::SignalLogReadText, QVariant::fromValue<void *>(&text)));
    QMutexLocker lock(&m_lock);
    m_attached = memo;
    if (!memo)
        return;
    // The backend's text ends with a line break; the memo's paragraphs do not.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    memo->setPlainText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    if (m_autoScrollOutput)
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

void TZAdvLoggerController::SetMaxVisibleLines(int value)
{
    m_maxVisibleLines = value;
    Trim();
}

void TZAdvLoggerController::Trim()
{
    QPlainTextEdit *memo = m_attached;
    if (m_maxVisibleLines == 0 || !memo || memo->blockCount() < m_maxVisibleLines)
        return;
    const int remove = int(m_maxVisibleLines * 0.2) + 1;
    QTextCursor cursor(memo->document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, remove);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

QString TZAdvLoggerController::ChannelName() const
{
    return Logger ? Logger->ChannelName() : QString();
}

void TZAdvLoggerController::SetChannelName(const QString &value)
{
    if (m_changeChannelName && Logger)
        Logger->ChangeChannel(value);
}

int TZAdvLoggerController::LogLevel() const
{
    int level = 0;
    m_channel->Send(MakeSignal(qiro::SignalLogReadLevel, QVariant::fromValue<void *>(&level)));
    return level;
}

void TZAdvLoggerController::SetLogLevel(int level)
{
    m_channel->Send(MakeSignal(qiro::SignalLogSetLevel, level));
}

void TZAdvLoggerController::Flush()
{
    // An event may open a modal window, whose event loop runs this timer again:
    // what arrives meanwhile waits for the outer delivery to end.
    if (m_flushing)
        return;
    m_flushing = true;
    QStringList lines;
    QList<TAdvLogRecord> records;
    TZOnLogString onString;
    TZOnLogRecord onRecord;
    QPlainTextEdit *memo = nullptr;
    {
        // Only the hand-over runs under the lock: the events may log, and a thread
        // that logs holds the logger's lock while it waits for this one.
        QMutexLocker lock(&m_lock);
        lines.swap(m_pendingLines);
        records.swap(m_pendingRecords);
        onString = m_onLogString;
        onRecord = m_onLogRecord;
        memo = m_attached;
        m_timer->stop();
    }
    if (!lines.isEmpty()) {
        if (memo) {
            for (const QString &line : std::as_const(lines))
                memo->appendPlainText(line);
            Trim();
            if (m_autoScrollOutput)
                memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
        }
        if (onString) {
            for (const QString &line : std::as_const(lines))
                onString(this, line);
        }
    }
    if (onRecord) {
        for (const TAdvLogRecord &record : std::as_const(records))
            onRecord(this, record);
    }
    m_flushing = false;
    QMutexLocker lock(&m_lock);
    if (!m_pendingLines.isEmpty() || !m_pendingRecords.isEmpty())
        m_timer->start();
}
