#pragma once
// The framework's own errors write themselves into the log when they are created,
// with the object or text that raised them as the source; whoever catches one
// does not log it again. ELoggedError logs at ERROR, EHalt (the user cancelled) at
// WARNING. A failure while logging never stops the creation.
//
// The log line names the class of the exception being created, which a C++ base
// constructor cannot see; so declare subclasses with the macros at the end:
//   QIRO_DECLARE_LOGGED_ERROR(EAppFrameworkError, ELoggedError)
//   QIRO_DECLARE_LOGGED_EXCEPTION(EZSessionError, ELoggedException)
// A class with members of its own derives by hand and hands
// qiro::detail::LoggedClass{"<its name>"} to its base's protected constructors.

#include "base/exception.h"
#include "base/logger.h"

#include <QString>
#include <QVariant>
#include <cstddef>

namespace qiro::detail {
// The name of the class being created, handed down to the constructor that logs.
struct LoggedClass
{
    const char *name;
};
} // namespace qiro::detail

class ELoggedException : public Exception
{
public:
    // Logged at the given level.
    ELoggedException(qiro::ObjectRef sender, int level, const QString &message);
    ELoggedException(const QString &source, int level, const QString &message);
    ELoggedException(std::nullptr_t, int level, const QString &message)
        : ELoggedException(qiro::ObjectRef(), level, message)
    {}
    // The plain constructors: not logged.
    explicit ELoggedException(const QString &message);
    ELoggedException(const QString &format, const QVariantList &args);

    // "<class name>: <message>", as it was logged; empty when not logged.
    const QString &LogText() const { return m_logText; }

    const char *ClassName() const override { return "ELoggedException"; }

protected:
    ELoggedException(qiro::detail::LoggedClass cls, qiro::ObjectRef sender, int level,
                     const QString &message);
    ELoggedException(qiro::detail::LoggedClass cls, const QString &source, int level, const QString &message);
    ELoggedException(qiro::detail::LoggedClass cls, const QString &message);
    ELoggedException(qiro::detail::LoggedClass cls, const QString &format, const QVariantList &args);

private:
    QString m_logText;
};

// The level is the class's own; every constructor is inherited by subclasses.
class EFixedLevelLoggedException : public ELoggedException
{
public:
    virtual int GetLogLevel() const = 0;

    const char *ClassName() const override { return "EFixedLevelLoggedException"; }

protected:
    EFixedLevelLoggedException(qiro::detail::LoggedClass cls, int level, qiro::ObjectRef sender,
                               const QString &message);
    EFixedLevelLoggedException(qiro::detail::LoggedClass cls, int level, const QString &source,
                               const QString &message);
    // CreateFmt: the message is AdvFormat(format, args); a format error raises
    // EConvertError instead.
    EFixedLevelLoggedException(qiro::detail::LoggedClass cls, int level, qiro::ObjectRef sender,
                               const QString &format, const QVariantList &args);
};

#define QIRO_DETAIL_FIXED_LEVEL_CONSTRUCTORS(Name, Base, Level)                                              \
public:                                                                                                      \
    Name(qiro::ObjectRef sender, const QString &message)                                                     \
        : Base(qiro::detail::LoggedClass{#Name}, Level, sender, message)                                     \
    {}                                                                                                       \
    Name(const QString &source, const QString &message)                                                      \
        : Base(qiro::detail::LoggedClass{#Name}, Level, source, message)                                     \
    {}                                                                                                       \
    Name(std::nullptr_t, const QString &message) : Name(qiro::ObjectRef(), message) {}                       \
    /* CreateFmt */                                                                                          \
    Name(qiro::ObjectRef sender, const QString &format, const QVariantList &args)                            \
        : Base(qiro::detail::LoggedClass{#Name}, Level, sender, format, args)                                \
    {}                                                                                                       \
    static constexpr int ClassLogLevel = Level;                                                              \
    Name(std::nullptr_t, const QString &format, const QVariantList &args)                                    \
        : Name(qiro::ObjectRef(), format, args)                                                              \
    {}                                                                                                       \
    int GetLogLevel() const override                                                                         \
    {                                                                                                        \
        return Level;                                                                                        \
    }                                                                                                        \
    const char *ClassName() const override                                                                   \
    {                                                                                                        \
        return #Name;                                                                                        \
    }                                                                                                        \
                                                                                                             \
protected:                                                                                                   \
    Name(qiro::detail::LoggedClass cls, int level, qiro::ObjectRef sender, const QString &message)           \
        : Base(cls, level, sender, message)                                                                  \
    {}                                                                                                       \
    Name(qiro::detail::LoggedClass cls, int level, const QString &source, const QString &message)            \
        : Base(cls, level, source, message)                                                                  \
    {}                                                                                                       \
    Name(qiro::detail::LoggedClass cls, int level, qiro::ObjectRef sender, const QString &format,            \
         const QVariantList &args)                                                                           \
        : Base(cls, level, sender, format, args)                                                             \
    {}

// Logs at ERROR (40).
class ELoggedError : public EFixedLevelLoggedException
{
    QIRO_DETAIL_FIXED_LEVEL_CONSTRUCTORS(ELoggedError, EFixedLevelLoggedException, qiro::LevelError)
};

// The user cancelled; logs at WARNING (30).
class EHalt : public EFixedLevelLoggedException
{
    QIRO_DETAIL_FIXED_LEVEL_CONSTRUCTORS(EHalt, EFixedLevelLoggedException, qiro::LevelWarning)

public:
    // The message is the class name, "EHalt".
    explicit EHalt(qiro::ObjectRef sender);
};

// A subclass of ELoggedError or EHalt (or of one of their subclasses) that keeps
// its base's level and every constructor of it.
#define QIRO_DECLARE_LOGGED_ERROR(Name, Base)                                                                \
    class Name : public Base                                                                                 \
    {                                                                                                        \
        QIRO_DETAIL_FIXED_LEVEL_CONSTRUCTORS(Name, Base, Base::ClassLogLevel)                                \
    };

// A direct subclass of ELoggedException (level given per call).
#define QIRO_DECLARE_LOGGED_EXCEPTION(Name, Base)                                                            \
    class Name : public Base                                                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        Name(qiro::ObjectRef sender, int level, const QString &message)                                      \
            : Base(qiro::detail::LoggedClass{#Name}, sender, level, message)                                 \
        {}                                                                                                   \
        Name(const QString &source, int level, const QString &message)                                       \
            : Base(qiro::detail::LoggedClass{#Name}, source, level, message)                                 \
        {}                                                                                                   \
        Name(std::nullptr_t, int level, const QString &message) : Name(qiro::ObjectRef(), level, message) {} \
        explicit Name(const QString &message) : Base(qiro::detail::LoggedClass{#Name}, message) {}           \
        Name(const QString &format, const QVariantList &args)                                                \
            : Base(qiro::detail::LoggedClass{#Name}, format, args)                                           \
        {}                                                                                                   \
        const char *ClassName() const override { return #Name; }                                             \
                                                                                                             \
    protected:                                                                                               \
        Name(qiro::detail::LoggedClass cls, qiro::ObjectRef sender, int level, const QString &message)       \
            : Base(cls, sender, level, message)                                                              \
        {}                                                                                                   \
        Name(qiro::detail::LoggedClass cls, const QString &source, int level, const QString &message)        \
            : Base(cls, source, level, message)                                                              \
        {}                                                                                                   \
        Name(qiro::detail::LoggedClass cls, const QString &message) : Base(cls, message) {}                  \
        Name(qiro::detail::LoggedClass cls, const QString &format, const QVariantList &args)                 \
            : Base(cls, format, args)                                                                        \
        {}                                                                                                   \
    };
