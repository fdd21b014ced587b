/*
 * Carries log records from callers and from Qt's message handler to a backend that filters,
 * formats and writes them as text. TAdvLogger builds a TAdvLogRecord on the stack and sends its
 * address over a signal channel; the backend's OnSignal hands it to HandleRecord, which writes the
 * line and announces it with a further signal. With no other backend set, records go to the memory
 * backend, whose text and counters are passed on when another one takes over. One recursive lock
 * guards loggers and backends; the descriptor list has its own mutex. A static object at the end
 * creates and frees the global pointers.
 */
#include "base/logger.h"

#include "base/format.h"
#include "base/logfiles.h"
#include "base/logging_p.h"

#include <QBuffer>
#include <QFile>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <cstdio>

// These four are null before the static LoggingUnit below is built and again after it is
// destroyed, which is why the code here tests them before use.
TAdvObjectDescriptorList *ObjectDescriptors = nullptr;
TAdvLoggerManager *LoggerManager = nullptr;
TAdvLoggerStreamBackend *MemoryBackend = nullptr;
TAdvLogger *Logger = nullptr;

namespace qiro::detail {

// Must be recursive: a backend's OnSignal holds it while calling HandleRecord, which takes it
// again and calls WriteText, which takes it a third time. Logging from inside a backend also comes
// back through here on the same thread.
QRecursiveMutex &LoggingLock()
{
    // Never destroyed: objects freed late at exit may still log.
    static QRecursiveMutex *lock = new QRecursiveMutex;
    return *lock;
}

} // namespace qiro::detail

namespace {

using qiro::detail::LoggingLock;

// Guards the error hook alone, apart from LoggingLock. It is not recursive, so no foreign code may
// be called while it is held.
QMutex &hookLock()
{
    static QMutex *lock = new QMutex;
    return *lock;
}

// Returns a reference to the shared hook, so callers must hold hookLock while they read or assign
// it. Like the locks, it is never freed and stays usable late at exit.
qiro::LoggingErrorHook &hook()
{
    static qiro::LoggingErrorHook *h = new qiro::LoggingErrorHook;
    return *h;
}

void showLoggingError(const QString &className, const QString &message) noexcept
{
    try {
        const QString text = QStringLiteral("Logging error: Exception %1 raised: %2").arg(className, message);
        qiro::LoggingErrorHook h;
        {
            // The hook is copied under the lock and called after the lock is released; a hook that
            // itself calls SetLoggingErrorHook would otherwise deadlock.
            QMutexLocker lock(&hookLock());
            h = hook();
        }
        // An empty hook means the text goes to stderr.
        if (h)
            h(text);
        else
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    } catch (...) {
        // Nothing is left to report a failing report with.
    }
}

// Runs a logging step; a failure is shown through the logging-error hook instead of
// leaving the caller (a destructor or an error path that cannot take another exception).
template <typename Step> void logSafely(Step &&step) noexcept
{
    // Exception is caught first because it knows its class name; other standard exceptions are
    // reported under the name "Exception" with their what() text, and anything else with an empty
    // message.
    try {
        step();
    } catch (const Exception &error) {
        showLoggingError(QString::fromLatin1(error.ClassName()), error.Message());
    } catch (const std::exception &error) {
        showLoggingError(QStringLiteral("Exception"), QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showLoggingError(QStringLiteral("Exception"), QString());
    }
}

// Signals carry the address of a caller's variable as void* inside a QVariant. A value that holds
// no such pointer gives null, which callers test for; the pointed-to type is not checked, so
// sender and receiver must agree on it.
template <class T> T *addressIn(const QVariant &value)
{
    return static_cast<T *>(value.value<void *>());
}

// Keep the levels ascending: the inexact lookup in LevelName takes the first entry at or above the
// given level.
const TAdvLogLevelName LevelNames[] = {
    {10, "DEBUG"}, {20, "INFO"}, {30, "WARNING"}, {40, "ERROR"}, {50, "CRITICAL"},
};

} // namespace

// ---- object references and descriptors

const void *qiro::ObjectRef::address() const
{
    if (m_qobject)
        return m_qobject;
    return m_tobject;
}

QString qiro::ObjectRef::className() const
{
    // The meta-object gives the run-time class, but a QObject subclass without the Q_OBJECT macro
    // appears under the name of its nearest base that has it.
    if (m_qobject)
        return QString::fromLatin1(m_qobject->metaObject()->className());
    if (m_tobject)
        return QString::fromLatin1(m_tobject->ClassName());
    return QString();
}

// Passing an empty hook brings back the output to stderr.
void qiro::SetLoggingErrorHook(LoggingErrorHook h)
{
    QMutexLocker lock(&hookLock());
    hook() = std::move(h);
}

namespace {

// The handler that was active before ours; null means there is nothing to pass messages on to.
QtMessageHandler &qtMessageNext()
{
    static QtMessageHandler next = nullptr;
    return next;
}

void qtMessageToLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Set while this thread is logging a Qt message. If writing the record makes Qt emit another
    // message, that one skips the log and goes straight to the next handler, which stops an
    // endless recursion. Other threads have their own flag and keep logging.
    static thread_local bool writing = false;
    if (Logger && !writing) {
        writing = true;
        int level = qiro::LevelWarning;
        switch (type) {
        case QtDebugMsg:
            level = qiro::LevelDebug;
            break;
        case QtInfoMsg:
            level = qiro::LevelInfo;
            break;
        case QtWarningMsg:
            level = qiro::LevelWarning;
            break;
        case QtCriticalMsg:
            level = qiro::LevelError;
            break;
        // Qt ends the program once the handler returns from a fatal message, so the record has to
        // be written here, before that.
        case QtFatalMsg:
            level = qiro::LevelCritical;
            break;
        }
        // Qt's unnamed category "default", or a missing one, gives the source "qt"; a named
        // category such as "qt.network.ssl" is kept as the source.
        const QString source = context.category && qstrcmp(context.category, "default") != 0
                                   ? QString::fromLatin1(context.category)
                                   : QStringLiteral("qt");
        try {
            // The message is passed as an argument to "%s", not as the format, so a percent sign
            // in it, as in "50% done", is not read as a format directive.
            Logger->LogRecord(source, level, {}, QStringLiteral("%s"), {message});
        } catch (...) {
            // The message still reaches the handler after this one.
        }
        writing = false;
    }
    if (QtMessageHandler next = qtMessageNext())
        next(type, context, message);
}

} // namespace

void qiro::InstallQtMessageLog()
{
    // On a second call the previous handler is qtMessageToLog itself. Storing it as the next one
    // would make the handler call itself without end, so the first stored handler is kept.
    const QtMessageHandler previous = qInstallMessageHandler(qtMessageToLog);
    if (previous != qtMessageToLog)
        qtMessageNext() = previous;
}

// Exact lookup names only the listed levels, so 25 gives "unknown(25)". Inexact lookup rounds up:
// 25 gives "WARNING", as 30 is the first entry not below it, and 5 gives "DEBUG". Above 50 both
// give the "unknown" form.
QString LevelName(int level, bool exact)
{
    for (const TAdvLogLevelName &entry : LevelNames) {
        if (exact ? entry.Level == level : entry.Level >= level)
            return QString::fromLatin1(entry.Name);
    }
    return QStringLiteral("unknown(%1)").arg(level);
}

// The fallback description: the class name for dmSenderInfo, and for any other mode a line with
// the object's address in upper-case hex.
QString TAdvObjectDescriptor::Describe(TAdvObjectDescMode mode, const qiro::ObjectRef &object) const
{
    if (mode == dmSenderInfo)
        return object.className();
    return QStringLiteral("%1 instance at %2\r\n")
        .arg(object.className(), QString::number(quintptr(object.address()), 16).toUpper());
}

// Without a method set, the base class's description is used.
QString TAdvMethodObjectDescriptor::Describe(TAdvObjectDescMode mode, const qiro::ObjectRef &object) const
{
    return m_method ? m_method(mode, object) : TAdvObjectDescriptor::Describe(mode, object);
}

struct TAdvObjectDescriptorList::Private
{
    // Guards the vector only; it is released before a descriptor is run.
    mutable QMutex lock;
    std::vector<std::unique_ptr<TAdvObjectDescriptor>> items;
};

TAdvObjectDescriptorList::TAdvObjectDescriptorList() : d(std::make_unique<Private>()) {}

// Defined here, where Private is a complete type, because the unique_ptr needs that to delete it.
TAdvObjectDescriptorList::~TAdvObjectDescriptorList() = default;

// Takes ownership. Describe searches from the end, so a descriptor added later takes precedence
// over earlier ones that match the same object.
void TAdvObjectDescriptorList::Add(std::unique_ptr<TAdvObjectDescriptor> descriptor)
{
    QMutexLocker lock(&d->lock);
    d->items.push_back(std::move(descriptor));
}

// These cover the broad base classes and so must be registered first; a descriptor for a more
// specific class, added later, is then found before them.
void TAdvObjectDescriptorList::RegisterStandardDescriptors()
{
    RegisterDescriptor<TObject>([](TAdvObjectDescMode mode, const qiro::ObjectRef &object) {
        return mode == dmSenderInfo ? object.className() : QStringLiteral("\r");
    });
    // The program's components: a QObject's name is its objectName, its tag the
    // dynamic property "Tag".
    RegisterDescriptor<QObject>([](TAdvObjectDescMode mode, const qiro::ObjectRef &object) {
        if (mode == dmSenderInfo)
            return QStringLiteral("%1 (\"%2\")").arg(object.className(), object.qobject()->objectName());
        // An object without a "Tag" property yields an invalid QVariant, whose toInt() is 0, so it
        // shows as "Tag: 0".
        return AdvFormat(QStringLiteral("Tag: %d%b"), {object.qobject()->property("Tag").toInt()});
    });
}

int TAdvObjectDescriptorList::Count() const
{
    QMutexLocker lock(&d->lock);
    return int(d->items.size());
}

QString TAdvObjectDescriptorList::Describe(TAdvObjectDescMode mode, const qiro::ObjectRef &object) const
{
    // A null reference is a valid sender and needs no descriptor; it does not raise the error
    // below.
    if (object.IsNull())
        return QStringLiteral("unknown");
    // The pointer stays good after the lock is released even if another thread adds a descriptor:
    // growing the vector moves the unique_ptrs, not the descriptors they own. Removing items from
    // the list would break this.
    const TAdvObjectDescriptor *found = nullptr;
    {
        QMutexLocker lock(&d->lock);
        for (auto it = d->items.rbegin(); it != d->items.rend(); ++it) {
            if ((*it)->Describes(object)) {
                found = it->get();
                break;
            }
        }
    }
    if (!found)
        throw EDescriptorError(
            QStringLiteral("Unable to find FormatObject for class: %1").arg(object.className()));
    // Descriptors live as long as the list, so the call needs no lock.
    return found->Describe(mode, object);
}

// ---- backends

TAdvLoggerBackend::TAdvLoggerBackend() : m_channel(std::make_unique<TAdvSignalChannel>(this))
{
    // One handler serves all the signals; OnSignal tells them apart by their id.
    const TAdvSignalHandler handler = TAdvSignalHandler::Of<&TAdvLoggerBackend::OnSignal>(this);
    for (qint32 id : {qiro::SignalLogSetLevel, qiro::SignalLogReadLevel, qiro::SignalLogReadCounter,
                      qiro::SignalLogAddCounter, qiro::SignalLogRecord, qiro::SignalLogReadText,
                      qiro::SignalLogAppendText})
        m_channel->RegisterHandler(id, handler);
}

TAdvLoggerBackend::~TAdvLoggerBackend()
{
    QMutexLocker lock(&LoggingLock());
    // The logger must not keep a handler to a freed backend.
    if (Logger && Logger->Backend() == GetHandler())
        Logger->SetBackend(TAdvSignalHandler());
    // Comes after the comparison above, since GetHandler reads the channel.
    m_channel.reset();
}

TAdvSignalHandler TAdvLoggerBackend::GetHandler() const
{
    return m_channel->GetHandler();
}

// Read requests carry the address of the sender's variable and are answered by writing into it, so
// that variable must stay alive until Send returns. A null address is ignored.
void TAdvLoggerBackend::OnSignal(const TAdvSignalRec &signal)
{
    QMutexLocker lock(&LoggingLock());
    switch (signal.Signal) {
    case qiro::SignalLogSetLevel: {
        const int level = signal.Param1.toInt();
        // Logged before the new level is applied, so the old threshold decides whether this
        // backend writes the note. As an INFO record (20) it appears when the level goes from 10
        // to 40, but not when it goes from 40 to 10.
        if (Logger)
            Logger->InfoObjFmt(this, QStringLiteral("LogLevel Changed to %s."), {LevelName(level, true)});
        SetLogLevel(level);
        break;
    }
    case qiro::SignalLogReadLevel:
        if (int *target = addressIn<int>(signal.Param1))
            *target = GetLogLevel();
        break;
    case qiro::SignalLogReadCounter:
        if (int *target = addressIn<int>(signal.Param2))
            *target = GetCounter(signal.Param1.toInt());
        break;
    case qiro::SignalLogAddCounter:
        AddCounter(signal.Param1.toInt(), signal.Param2.toInt());
        break;
    case qiro::SignalLogRecord:
        if (const TAdvLogRecord *record = addressIn<const TAdvLogRecord>(signal.Param1))
            HandleRecord(*record);
        break;
    case qiro::SignalLogReadText:
        if (QString *target = addressIn<QString>(signal.Param1))
            *target = GetText();
        break;
    case qiro::SignalLogAppendText:
        WriteText(signal.Param1.toString());
        break;
    default:
        break;
    }
}

// Copies the text and the counters of one backend to another. Both are needed because appended
// text bypasses HandleRecord and so counts nothing. Counts are added, not assigned: 3 errors moved
// to a backend that already has 2 make 5. The lock is held throughout, so no record can slip in
// between the steps.
void TAdvLoggerBackend::TransferBackend(const TAdvSignalHandler &from, const TAdvSignalHandler &to)
{
    QMutexLocker lock(&LoggingLock());
    QString text;
    from(MakeSignal(qiro::SignalLogReadText, QVariant::fromValue<void *>(&text)));
    to(MakeSignal(qiro::SignalLogAppendText, text));
    for (int index = 0; index <= 254; ++index) {
        // Starts at 0 for each index, so a source that does not answer adds nothing.
        int count = 0;
        from(MakeSignal(qiro::SignalLogReadCounter, index, QVariant::fromValue<void *>(&count)));
        to(MakeSignal(qiro::SignalLogAddCounter, index, count));
    }
}

// Gives "<time> <channel> <level>: <source>: <message>", for instance "default WARNING: qt: text"
// after the time. The level name is rounded up, so 25 also prints as WARNING. Object descriptions
// follow a lone carriage return, and the record ends with CR LF.
QString FormatLogLine(const TAdvLogRecord &record)
{
    QString line = record.TimeStamp.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    line += QLatin1Char(' ') + record.Channel + QLatin1Char(' ');
    line += LevelName(record.Level, false) + QLatin1String(": ");
    line += record.Source + QLatin1String(": ");
    line += record.Message;
    if (!record.Objects.isEmpty())
        line += QLatin1Char('\r') + record.Objects;
    line += QLatin1String("\r\n");
    return line;
}

// With ownsStream the backend deletes the stream in its destructor or when SetStream replaces it;
// otherwise the caller must keep it alive as long as it is in use here. A null stream is accepted.
TAdvLoggerStreamBackend::TAdvLoggerStreamBackend(QIODevice *stream, bool ownsStream)
    : m_stream(stream), m_ownsStream(ownsStream), m_formatter(&FormatLogLine)
{
    QMutexLocker lock(&LoggingLock());
    if (LoggerManager)
        LoggerManager->AddBackend(this);
}

// Detaches from logger and manager here and not only in the base destructor: by then the overrides
// of this class are gone and a record could no longer be handled. The lock keeps other threads
// from logging to it meanwhile.
TAdvLoggerStreamBackend::~TAdvLoggerStreamBackend()
{
    QMutexLocker lock(&LoggingLock());
    if (Logger && Logger->Backend() == GetHandler())
        Logger->SetBackend(TAdvSignalHandler());
    if (LoggerManager)
        LoggerManager->RemoveBackend(this);
    if (m_ownsStream)
        delete m_stream;
    m_stream = nullptr;
}

void TAdvLoggerStreamBackend::HandleRecord(const TAdvLogRecord &record)
{
    QMutexLocker lock(&LoggingLock());
    // Records below the threshold are dropped before formatting and are not counted.
    if (record.Level < m_level)
        return;
    QString line;
    try {
        line = m_formatter ? m_formatter(record) : FormatLogLine(record);
    } catch (const std::exception &error) {
        // Reported once: when this very backend also fails to format the report,
        // logging it again would never end.
        if (!m_reportingFormatError && Logger) {
            // The report below travels through the logger and can come back to this same function.
            // If formatting fails again, the flag is already set, so the inner call only rethrows
            // and the empty catch ends it.
            m_reportingFormatError = true;
            const auto *known = dynamic_cast<const Exception *>(&error);
            const QString className =
                known ? QString::fromLatin1(known->ClassName()) : QStringLiteral("Exception");
            const QString message = known ? known->Message() : QString::fromLocal8Bit(error.what());
            try {
                Logger->ErrorObjFmt(
                    this,
                    QStringLiteral("Error %s raised with message: \"%s\" while tried to format log: %s"),
                    {className, message, record.Message});
            } catch (...) {
            }
            m_reportingFormatError = false;
        }
        // Rethrows the first formatting error, not the one swallowed inside, so the original log
        // call fails too. The record is neither counted nor written.
        throw;
    }
    // Index 0 holds the total and the other indexes one level each: a WARNING adds one to [0] and
    // one to [30]. A level outside 1 to 255 is still written but not counted. Counting comes
    // first, so a record whose write fails is counted as well.
    if (record.Level >= 1 && record.Level <= 255) {
        ++m_counters[0];
        ++m_counters[record.Level];
    }
    WriteText(line);
}

void TAdvLoggerStreamBackend::WriteText(const QString &text)
{
    QMutexLocker lock(&LoggingLock());
    // A file that could not be continued leaves the backend without a stream; the
    // program goes on without its lines.
    if (!m_stream)
        return;
    const QByteArray bytes = text.toUtf8();
    // write() reports bytes, so the comparison uses the encoded size; an "é" is one character but
    // two bytes in UTF-8.
    if (m_stream->write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Stream write error"));
    // QFile buffers its writes; flushing after each text hands it to the system, so the last lines
    // are not lost if the program crashes.
    if (auto *file = qobject_cast<QFile *>(m_stream))
        file->flush();
    // Sent only after a successful write, for records and for appended text alike.
    Channel()->Send(MakeSignal(qiro::SignalLogTextWritten, text));
}

QString TAdvLoggerStreamBackend::GetText()
{
    QMutexLocker lock(&LoggingLock());
    if (!m_stream)
        return QString();
    // A QBuffer's data can be read without moving its position, unlike the other devices below.
    if (auto *buffer = qobject_cast<QBuffer *>(m_stream))
        return QString::fromUtf8(buffer->data());
    if (!m_stream->seek(0))
        return QString();
    const QByteArray bytes = m_stream->readAll();
    // Back to the end, so that the next line is appended and does not overwrite older text.
    m_stream->seek(m_stream->size());
    return QString::fromUtf8(bytes);
}

int TAdvLoggerStreamBackend::GetLogLevel() const
{
    QMutexLocker lock(&LoggingLock());
    return m_level;
}

void TAdvLoggerStreamBackend::SetLogLevel(int level)
{
    QMutexLocker lock(&LoggingLock());
    m_level = level;
}

int TAdvLoggerStreamBackend::GetCounter(int index) const
{
    QMutexLocker lock(&LoggingLock());
    // An index out of range reads as 0, and AddCounter ignores one.
    return index >= 0 && index < CounterCount ? m_counters[index] : 0;
}

void TAdvLoggerStreamBackend::AddCounter(int index, int count)
{
    QMutexLocker lock(&LoggingLock());
    if (index >= 0 && index < CounterCount)
        m_counters[index] += count;
}

// Deletes the old stream only if it was owned and is really being replaced; passing the same
// pointer again just changes the ownership. Null is allowed and makes WriteText do nothing. No
// text is carried over to the new stream.
void TAdvLoggerStreamBackend::SetStream(QIODevice *stream, bool ownsStream)
{
    QMutexLocker lock(&LoggingLock());
    if (m_ownsStream && m_stream != stream)
        delete m_stream;
    m_stream = stream;
    m_ownsStream = ownsStream;
}

qint64 TAdvLoggerStreamBackend::StreamSize() const
{
    QMutexLocker lock(&LoggingLock());
    return m_stream ? m_stream->size() : 0;
}

// An empty formatter selects FormatLogLine again.
void TAdvLoggerStreamBackend::SetFormatter(TFormatter formatter)
{
    QMutexLocker lock(&LoggingLock());
    m_formatter = std::move(formatter);
}

// ---- logger

TAdvLogger::TAdvLogger()
    : m_channel(std::make_unique<TAdvSignalChannel>(this)), m_channelName(QStringLiteral("default"))
{
    QMutexLocker lock(&LoggingLock());
    // The listed log signals use the channel's forwarding handler; only the two signals about the
    // channel name are handled by the logger itself.
    const TAdvSignalHandler forward = m_channel->ForwardHandler();
    for (qint32 id :
         {qiro::SignalLogSetLevel, qiro::SignalLogReadLevel, qiro::SignalLogRecord, qiro::SignalLogReadText,
          qiro::SignalLogTextWritten, qiro::SignalLogAttachOutput, qiro::SignalLogDetachOutput})
        m_channel->RegisterHandler(id, forward);
    const TAdvSignalHandler own = TAdvSignalHandler::Of<&TAdvLogger::OnSignal>(this);
    m_channel->RegisterHandler(qiro::SignalLogSetChannel, own);
    m_channel->RegisterHandler(qiro::SignalLogReadChannel, own);

    if (LoggerManager)
        m_channel->ConnectTo(LoggerManager->Channel());
    // An empty handler selects the memory backend when there is one. It has to be connected before
    // the "initialized" line at the end, or that line would have nowhere to go.
    SetBackend(TAdvSignalHandler());

    // Further loggers must not add the same descriptor again; the flag is protected by the logging
    // lock. Registering comes before the first log line so that its source reads "logger" and not
    // the class name.
    static bool descriptorRegistered = false;
    if (ObjectDescriptors && !descriptorRegistered) {
        descriptorRegistered = true;
        ObjectDescriptors->RegisterDescriptor<TAdvLogger>(
            [](TAdvObjectDescMode mode, const qiro::ObjectRef &object) {
                if (mode == dmSenderInfo)
                    return QStringLiteral("logger");
                const auto *logger = static_cast<const TAdvLogger *>(object.tobject());
                return AdvFormat(QStringLiteral("Version: %s %bChannel: %s"),
                                 {QString::fromLatin1(LoggerVersion), logger->ChannelName()});
            });
    }
    InfoObjFmt(this, QStringLiteral("Version %s initialized."), {QString::fromLatin1(LoggerVersion)});
}

TAdvLogger::~TAdvLogger()
{
    QMutexLocker lock(&LoggingLock());
    // The last line has to go out while the channel still exists, and through the Safe form,
    // because a destructor must not throw.
    SafeLogObj(qiro::LevelInfo, this, QStringLiteral("Logger destroyed."));
    m_channel.reset();
}

// Every level has the same five ways in; they differ only in the level they log at.
#define QIRO_LOGGER_LEVEL_DEFINITIONS(Name, level)                                                                  \
    void TAdvLogger::Name(const QString &source, const QString &message) { LogSource(level, source, message); }     \
    void TAdvLogger::Name##Fmt(const QString &format, const QVariantList &args)                                     \
    {                                                                                                                \
        LogRecord(QString(), level, {}, format, args);                                                               \
    }                                                                                                                \
    void TAdvLogger::Name##SourceFmt(const QString &source, const QString &format, const QVariantList &args)        \
    {                                                                                                                \
        LogRecord(source, level, {}, format, args);                                                                  \
    }                                                                                                                \
    void TAdvLogger::Name##ObjFmt(qiro::ObjectRef object, const QString &format, const QVariantList &args)          \
    {                                                                                                                \
        LogObjFmt(level, object, format, args);                                                                      \
    }                                                                                                                \
    void TAdvLogger::Name##Obj(qiro::ObjectRef object, const QString &message) { LogObj(level, object, message); }

// Debug here makes Debug, DebugFmt, DebugSourceFmt, DebugObjFmt and DebugObj. The plain Fmt form
// has no source, so its lines show "unknown".
QIRO_LOGGER_LEVEL_DEFINITIONS(Debug, qiro::LevelDebug)
QIRO_LOGGER_LEVEL_DEFINITIONS(Info, qiro::LevelInfo)
QIRO_LOGGER_LEVEL_DEFINITIONS(Warning, qiro::LevelWarning)
QIRO_LOGGER_LEVEL_DEFINITIONS(Error, qiro::LevelError)
QIRO_LOGGER_LEVEL_DEFINITIONS(Critical, qiro::LevelCritical)
#undef QIRO_LOGGER_LEVEL_DEFINITIONS

void TAdvLogger::LogObjFmt(int level, qiro::ObjectRef object, const QString &format, const QVariantList &args)
{
    // Can throw EDescriptorError when no descriptor matches the object. Without a descriptor list
    // the source is empty and LogRecord turns it into "unknown".
    LogRecord(ObjectDescriptors ? ObjectDescriptors->Describe(dmSenderInfo, object) : QString(), level, {}, format,
              args);
}

void TAdvLogger::LogSource(int level, const QString &source, const QString &message)
{
    LogRecord(source, level, {}, message, {});
}

void TAdvLogger::LogObj(int level, qiro::ObjectRef object, const QString &message)
{
    LogRecord(ObjectDescriptors ? ObjectDescriptors->Describe(dmSenderInfo, object) : QString(), level, {},
              message, {});
}

// For destructors and error paths: any failure, in describing, formatting or writing, ends up at
// the logging-error hook and not at the caller.
void TAdvLogger::SafeLogSource(int level, const QString &source, const QString &message) noexcept
{
    logSafely([&] { LogSource(level, source, message); });
}

void TAdvLogger::SafeLogObj(int level, qiro::ObjectRef object, const QString &message) noexcept
{
    logSafely([&] { LogObj(level, object, message); });
}

// Every log call ends here. The message and the object descriptions are built before this function
// takes the logging lock, so it adds no waiting for other threads while they are formatted. The
// time is taken first too, so lines from two threads may be written in a slightly different order
// than their times.
void TAdvLogger::LogRecord(const QString &source, int level, const qiro::ObjectList &objects,
                           const QString &format, const QVariantList &args)
{
    TAdvLogRecord record;
    record.TimeStamp = QDateTime::currentDateTime();
    record.Level = level;
    record.Source = source.isEmpty() ? QStringLiteral("unknown") : source;
    record.Message = AdvFormat(format, args);
    if (!objects.isEmpty()) {
        record.Objects = AdvFormat(QStringLiteral("   <%d object(s) attached>%b"), {int(objects.size())});
        for (const qiro::ObjectRef &object : objects)
            record.Objects += ObjectDescriptors ? ObjectDescriptors->Describe(dmFullDesc, object)
                                                : QStringLiteral("unknown");
    }
    QMutexLocker lock(&LoggingLock());
    record.Channel = m_channelName;
    // The record lives on this stack frame and only its address is sent. A receiver must finish
    // with it before Send returns, or take a copy.
    m_channel->Send(MakeSignal(qiro::SignalLogRecord, QVariant::fromValue<void *>(&record)));
}

// The old backend is disconnected, the new one is given the memory backend's text if that was in
// use, and only then is it connected. Lines logged at startup thus also reach a log file set
// later, ahead of any new record.
void TAdvLogger::SetBackend(const TAdvSignalHandler &handler)
{
    QMutexLocker lock(&LoggingLock());
    if (!m_backend.IsEmpty())
        m_channel->Disconnect(m_backend);
    TAdvSignalHandler next = handler;
    if (next.IsEmpty() && MemoryBackend)
        next = MemoryBackend->GetHandler();
    // Transfers only when leaving the memory backend for a different one. A change from one file
    // to another, or back to memory, copies nothing, and without the last test the memory text
    // would be appended to itself.
    if (MemoryBackend && m_backend == MemoryBackend->GetHandler() && !next.IsEmpty() && !(next == m_backend))
        TAdvLoggerBackend::TransferBackend(m_backend, next);
    m_backend = next;
    if (!m_backend.IsEmpty())
        m_channel->Connect(m_backend);
}

TAdvSignalHandler TAdvLogger::Backend() const
{
    QMutexLocker lock(&LoggingLock());
    return m_backend;
}

void TAdvLogger::ChangeChannel(const QString &name)
{
    QMutexLocker lock(&LoggingLock());
    // Logged before the name changes, so the notice itself still carries the old channel.
    InfoObjFmt(this, QStringLiteral("Channel has been changed to %s."), {name});
    m_channelName = name;
}

QString TAdvLogger::ChannelName() const
{
    QMutexLocker lock(&LoggingLock());
    return m_channelName;
}

// ChangeChannel takes the lock itself; the read needs it here because it copies m_channelName
// directly.
void TAdvLogger::OnSignal(const TAdvSignalRec &signal)
{
    if (signal.Signal == qiro::SignalLogSetChannel) {
        ChangeChannel(signal.Param1.toString());
    } else if (signal.Signal == qiro::SignalLogReadChannel) {
        QMutexLocker lock(&LoggingLock());
        if (QString *target = addressIn<QString>(signal.Param1))
            *target = m_channelName;
    }
}

// ---- the logging unit

namespace {

// Made before every other static object of the program and freed after them, in
// the order the logging system needs: descriptors, manager, memory backend, logger.
struct LoggingUnit
{
    // The order matters: the logger's constructor connects to the manager, falls back to the
    // memory backend and logs a line that needs the descriptors, so all three must exist by then.
    LoggingUnit()
    {
        ObjectDescriptors = new TAdvObjectDescriptorList;
        ObjectDescriptors->RegisterStandardDescriptors();
        LoggerManager = new TAdvLoggerManager;
        MemoryBackend = LoggerManager->CreateMemoryBackend();
        // Set directly and not by signal, so no "LogLevel Changed" note is logged. At DEBUG the
        // memory backend keeps everything from level 10 up for a later backend.
        MemoryBackend->SetLogLevel(qiro::LevelDebug);
        Logger = new TAdvLogger;
    }
    ~LoggingUnit()
    {
        QMutexLocker lock(&LoggingLock());
        // The logger goes first because it writes its last line to the memory backend; that one
        // goes before the manager, from which it removes itself. Each pointer is cleared right
        // after its delete, so the destructors that follow, and code running later at exit, see
        // null and skip that part.
        delete Logger;
        Logger = nullptr;
        delete MemoryBackend;
        MemoryBackend = nullptr;
        delete LoggerManager;
        LoggerManager = nullptr;
        delete ObjectDescriptors;
        ObjectDescriptors = nullptr;
    }
};

// Lower priorities are built first, and static objects without one come after all that have one,
// so their constructors can already log. Destruction runs in reverse.
__attribute__((init_priority(200))) LoggingUnit loggingUnit;

} // namespace
