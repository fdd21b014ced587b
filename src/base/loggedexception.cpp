/*
 * Builds exceptions that write themselves to the log during construction, before they are thrown.
 * Constructors given a sender or a source, together with a level, end in one of two that log;
 * those given just a message or a format stay silent. The exception keeps the bare message, while
 * the log line has the class name in front.
 */
#include "base/loggedexception.h"

#include "base/format.h"

namespace {

// For example "ELoggedException" and "disk full" give "ELoggedException: disk full".
QString logTextOf(const char *className, const QString &message)
{
    return QString::fromLatin1(className) + QLatin1String(": ") + message;
}

} // namespace

ELoggedException::ELoggedException(qiro::ObjectRef sender, int level, const QString &message)
    : ELoggedException(qiro::detail::LoggedClass{"ELoggedException"}, sender, level, message)
{}

ELoggedException::ELoggedException(const QString &source, int level, const QString &message)
    : ELoggedException(qiro::detail::LoggedClass{"ELoggedException"}, source, level, message)
{}

ELoggedException::ELoggedException(const QString &message) : Exception(message) {}

ELoggedException::ELoggedException(const QString &format, const QVariantList &args)
    : Exception(AdvFormat(format, args))
{}

// The class name comes in as an argument because a base constructor runs before the derived object
// exists, so a virtual call here could not reach the derived class.
ELoggedException::ELoggedException(qiro::detail::LoggedClass cls, qiro::ObjectRef sender, int level,
                                   const QString &message)
    : Exception(message), m_logText(logTextOf(cls.name, message))
{
    // The text is read as a format without arguments, so "%b" breaks the line.
    if (Logger)
        Logger->SafeLogObj(level, sender, m_logText);
}

ELoggedException::ELoggedException(qiro::detail::LoggedClass cls, const QString &source, int level,
                                   const QString &message)
    : Exception(message), m_logText(logTextOf(cls.name, message))
{
    // Without a Logger the exception is still complete, and m_logText is filled all the same.
    if (Logger)
        Logger->SafeLogSource(level, source, m_logText);
}

// The class name is ignored, as nothing is logged here and m_logText is not filled.
ELoggedException::ELoggedException(qiro::detail::LoggedClass, const QString &message) : Exception(message) {}

ELoggedException::ELoggedException(qiro::detail::LoggedClass, const QString &format, const QVariantList &args)
    : Exception(AdvFormat(format, args))
{}

EFixedLevelLoggedException::EFixedLevelLoggedException(qiro::detail::LoggedClass cls, int level,
                                                       qiro::ObjectRef sender, const QString &message)
    : ELoggedException(cls, sender, level, message)
{}

EFixedLevelLoggedException::EFixedLevelLoggedException(qiro::detail::LoggedClass cls, int level,
                                                       const QString &source, const QString &message)
    : ELoggedException(cls, source, level, message)
{}

// The arguments are merged first, so the exception message and the log line carry the same
// finished text.
EFixedLevelLoggedException::EFixedLevelLoggedException(qiro::detail::LoggedClass cls, int level,
                                                       qiro::ObjectRef sender, const QString &format,
                                                       const QVariantList &args)
    : ELoggedException(cls, sender, level, AdvFormat(format, args))
{}

// A halt without a text of its own uses "EHalt" as its message.
EHalt::EHalt(qiro::ObjectRef sender) : EHalt(sender, QStringLiteral("EHalt")) {}
