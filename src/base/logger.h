#pragma once
// The one global logger. Code anywhere calls Logger with a level, a source (a
// text or an object) and a message; the logger builds a record and sends it on its
// channel to the active backend (which writes the line), to LoggerManager (which
// keeps files and memory within limits) and to any logger controllers.
//
// Until a file backend is set, lines go to MemoryBackend; switching to a file
// backend copies the collected text into the file first.
//
// Every log call may come from any thread: the logger, its backends and the
// manager share one recursive lock, held for the whole of a call.
//
// Signals of the logging protocol carry addresses as void * in the variants:
//   -10002 read level        Param1: int *
//   -10003 read counter      Param1: counter index, Param2: int *
//   -10006 read channel name Param1: QString *
//   -10010 log record        Param1: const TAdvLogRecord * (valid during the call only)
//   -10011 read all text     Param1: QString *

#include "base/advsignals.h"
#include "base/exception.h"
#include "base/tobject.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <type_traits>

class QIODevice;

QIRO_DECLARE_EXCEPTION(EDescriptorError, Exception)

namespace qiro {

inline constexpr int LevelDebug = 10;
inline constexpr int LevelInfo = 20;
inline constexpr int LevelWarning = 30;
inline constexpr int LevelError = 40;
inline constexpr int LevelCritical = 50;

inline constexpr qint32 SignalLogSetLevel = -10001;
inline constexpr qint32 SignalLogReadLevel = -10002;
inline constexpr qint32 SignalLogReadCounter = -10003;
inline constexpr qint32 SignalLogAddCounter = -10004;
inline constexpr qint32 SignalLogSetChannel = -10005;
inline constexpr qint32 SignalLogReadChannel = -10006;
inline constexpr qint32 SignalLogRecord = -10010;
inline constexpr qint32 SignalLogReadText = -10011;
inline constexpr qint32 SignalLogAppendText = -10012;
inline constexpr qint32 SignalLogTextWritten = -10013;
inline constexpr qint32 SignalLogAttachOutput = -10014;
inline constexpr qint32 SignalLogDetachOutput = -10015;

// An object named in the log: a QObject (its class from the meta-object) or one of
// the program's plain classes derived from TObject. Converts from either pointer.
class ObjectRef
{
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(const QObject *object) : m_qobject(object) {}
    ObjectRef(const TObject *object) : m_tobject(object) {}

    bool IsNull() const { return !m_qobject && !m_tobject; }
    const QObject *qobject() const { return m_qobject; }
    const TObject *tobject() const { return m_tobject; }
    const void *address() const;
    QString className() const;

private:
    const QObject *m_qobject = nullptr;
    const TObject *m_tobject = nullptr;
};
using ObjectList = QList<ObjectRef>;

// Shows "Logging error: Exception %s raised: %s" when a safe log call fails. The
// default writes the text to stderr; the program installs its message box here.
// An empty hook restores the default.
using LoggingErrorHook = std::function<void(const QString &text)>;
void SetLoggingErrorHook(LoggingErrorHook hook);

// Sends what Qt and the program write through qDebug, qWarning and the like into the
// log as well (source: the message's category, "qt" for Qt's default one), at the level
// of its kind, then on to the handler that was there before (standard error). A message
// that the log itself raises while it writes goes on to that handler alone.
void InstallQtMessageLog();

} // namespace qiro

inline constexpr char LoggerVersion[] = "1.5";

struct TAdvLogLevelName
{
    int Level;
    const char *Name;
};

// With exact the name of that very level, else of the first named level at or
// above it; "unknown(<level>)" when none qualifies.
QString LevelName(int level, bool exact);

struct TAdvLogRecord
{
    QDateTime TimeStamp;
    int Level = 0;
    QString Channel;
    QString Source;
    QString Message;
    QString Objects;
};

enum TAdvObjectDescMode
{
    dmSenderInfo,
    dmFullDesc
};

// Describes the objects of one class and its descendants.
class TAdvObjectDescriptor : public TObject
{
public:
    using Matcher = std::function<bool(const qiro::ObjectRef &object)>;

    explicit TAdvObjectDescriptor(Matcher matcher) : m_matcher(std::move(matcher)) {}

    // Accepts T and its descendants; TObject accepts every object.
    template <class T> static Matcher MatcherFor()
    {
        if constexpr (std::is_same_v<T, TObject>)
            return [](const qiro::ObjectRef &o) { return !o.IsNull(); };
        else if constexpr (std::is_base_of_v<QObject, T>)
            return [](const qiro::ObjectRef &o) {
                return o.qobject() && o.qobject()->metaObject()->inherits(&T::staticMetaObject);
            };
        else
            return
                [](const qiro::ObjectRef &o) { return o.tobject() && dynamic_cast<const T *>(o.tobject()); };
    }

    bool Describes(const qiro::ObjectRef &object) const { return m_matcher(object); }
    // The class name, or "%s instance at %x%b" with the class name and address.
    virtual QString Describe(TAdvObjectDescMode mode, const qiro::ObjectRef &object) const;

    const char *ClassName() const override { return "TAdvObjectDescriptor"; }

private:
    Matcher m_matcher;
};

class TAdvMethodObjectDescriptor : public TAdvObjectDescriptor
{
public:
    using Method = std::function<QString(TAdvObjectDescMode mode, const qiro::ObjectRef &object)>;

    TAdvMethodObjectDescriptor(Matcher matcher, Method method)
        : TAdvObjectDescriptor(std::move(matcher)), m_method(std::move(method))
    {}
    QString Describe(TAdvObjectDescMode mode, const qiro::ObjectRef &object) const override;

    const char *ClassName() const override { return "TAdvMethodObjectDescriptor"; }

private:
    Method m_method;
};

// Owns its descriptors; the last registered that fits an object describes it.
class TAdvObjectDescriptorList : public TObject
{
public:
    TAdvObjectDescriptorList();
    ~TAdvObjectDescriptorList() override;
    TAdvObjectDescriptorList(const TAdvObjectDescriptorList &) = delete;
    TAdvObjectDescriptorList &operator=(const TAdvObjectDescriptorList &) = delete;

    void Add(std::unique_ptr<TAdvObjectDescriptor> descriptor);
    template <class T> void RegisterDescriptor(TAdvMethodObjectDescriptor::Method method)
    {
        Add(std::make_unique<TAdvMethodObjectDescriptor>(TAdvObjectDescriptor::MatcherFor<T>(),
                                                         std::move(method)));
    }
    // The descriptors of TObject (class name) and of QObject, the program's
    // components (class name and object name; the "Tag" property).
    void RegisterStandardDescriptors();
    int Count() const;

    // "unknown" for no object; EDescriptorError when no descriptor fits.
    QString Describe(TAdvObjectDescMode mode, const qiro::ObjectRef &object) const;

    const char *ClassName() const override { return "TAdvObjectDescriptorList"; }

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// A backend receives records on its channel and writes them somewhere.
class TAdvLoggerBackend : public TObject
{
public:
    TAdvLoggerBackend();
    ~TAdvLoggerBackend() override;
    TAdvLoggerBackend(const TAdvLoggerBackend &) = delete;
    TAdvLoggerBackend &operator=(const TAdvLoggerBackend &) = delete;

    TAdvSignalChannel *Channel() const { return m_channel.get(); }
    TAdvSignalHandler GetHandler() const;

    virtual void HandleRecord(const TAdvLogRecord &record) = 0;
    virtual void WriteText(const QString &text) = 0;
    virtual QString GetText() = 0;
    virtual int GetLogLevel() const = 0;
    virtual void SetLogLevel(int level) = 0;
    virtual int GetCounter(int index) const = 0;
    virtual void AddCounter(int index, int count) = 0;

    // Appends the whole text of "from" to "to" and adds its counters 0 to 254.
    static void TransferBackend(const TAdvSignalHandler &from, const TAdvSignalHandler &to);

    const char *ClassName() const override { return "TAdvLoggerBackend"; }

private:
    void OnSignal(const TAdvSignalRec &signal);

    std::unique_ptr<TAdvSignalChannel> m_channel;
};

// The line of a record: "yyyy-mm-dd hh:nn:ss.zzz", channel, level name, source,
// message, the objects text after a CR when there is one, then CR LF.
QString FormatLogLine(const TAdvLogRecord &record);

class TAdvLoggerStreamBackend : public TAdvLoggerBackend
{
public:
    using TFormatter = std::function<QString(const TAdvLogRecord &record)>;
    static constexpr int CounterCount = 256;

    // The stream must be open; an owned stream is freed with the backend. Adds the
    // backend to LoggerManager's list.
    TAdvLoggerStreamBackend(QIODevice *stream, bool ownsStream);
    ~TAdvLoggerStreamBackend() override;

    void HandleRecord(const TAdvLogRecord &record) override;
    void WriteText(const QString &text) override;
    QString GetText() override;
    int GetLogLevel() const override;
    void SetLogLevel(int level) override;
    int GetCounter(int index) const override;
    void AddCounter(int index, int count) override;

    QIODevice *Stream() const { return m_stream; }
    bool OwnsStream() const { return m_ownsStream; }
    // Replaces the stream (freeing an owned one); a null stream writes nothing.
    void SetStream(QIODevice *stream, bool ownsStream);
    // Size of the stream in bytes, 0 without one.
    qint64 StreamSize() const;

    void SetFormatter(TFormatter formatter);

    const char *ClassName() const override { return "TAdvLoggerStreamBackend"; }

private:
    QIODevice *m_stream = nullptr;
    bool m_ownsStream = false;
    int m_level = 0;
    int m_counters[CounterCount] = {};
    TFormatter m_formatter;
    bool m_reportingFormatError = false;
};

class TAdvLogger : public TObject
{
public:
    TAdvLogger();
    ~TAdvLogger() override;
    TAdvLogger(const TAdvLogger &) = delete;
    TAdvLogger &operator=(const TAdvLogger &) = delete;

    // Each level's ways in: a message from a named source, a format with its values (of
    // no source, of a named source, of an object) and a message of an object.
#define QIRO_LOGGER_LEVEL_METHODS(Name)                                                                             \
    void Name(const QString &source, const QString &message);                                                       \
    void Name##Fmt(const QString &format, const QVariantList &args);                                                \
    void Name##SourceFmt(const QString &source, const QString &format, const QVariantList &args);                   \
    void Name##ObjFmt(qiro::ObjectRef object, const QString &format, const QVariantList &args);                     \
    void Name##Obj(qiro::ObjectRef object, const QString &message);
    QIRO_LOGGER_LEVEL_METHODS(Debug)
    QIRO_LOGGER_LEVEL_METHODS(Info)
    QIRO_LOGGER_LEVEL_METHODS(Warning)
    QIRO_LOGGER_LEVEL_METHODS(Error)
    QIRO_LOGGER_LEVEL_METHODS(Critical)
#undef QIRO_LOGGER_LEVEL_METHODS

    void LogSource(int level, const QString &source, const QString &message);
    void LogObj(int level, qiro::ObjectRef object, const QString &message);
    void LogObjFmt(int level, qiro::ObjectRef object, const QString &format, const QVariantList &args);
    // As LogSource/LogObj, but a failure is shown through the logging-error hook
    // instead of being raised.
    void SafeLogSource(int level, const QString &source, const QString &message) noexcept;
    void SafeLogObj(int level, qiro::ObjectRef object, const QString &message) noexcept;

    // Builds the record (message AdvFormat(format, args); a plain message passes an
    // empty list, so only "%b" is read) and sends it to every peer of the channel.
    void LogRecord(const QString &source, int level, const qiro::ObjectList &objects, const QString &format,
                   const QVariantList &args);

    // Directs the output to a backend's channel handler; empty means MemoryBackend.
    void SetBackend(const TAdvSignalHandler &handler);
    TAdvSignalHandler Backend() const;
    void ChangeChannel(const QString &name);
    QString ChannelName() const;
    TAdvSignalChannel *Channel() const { return m_channel.get(); }

    const char *ClassName() const override { return "TAdvLogger"; }

private:
    void OnSignal(const TAdvSignalRec &signal);

    std::unique_ptr<TAdvSignalChannel> m_channel;
    QString m_channelName;
    TAdvSignalHandler m_backend;
};

// Created before any other static object of the program and freed after them.
extern TAdvObjectDescriptorList *ObjectDescriptors;
extern TAdvLoggerStreamBackend *MemoryBackend;
extern TAdvLogger *Logger;
