/*
 * Turns a failed interface call into one message for the user. ShowInterfaceFailure takes class
 * name, text and code from the exception, InterfaceFailureText picks a format by searching the
 * text for markers, and the result goes to the program error box.
 */
#include "base/interfacefailure.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "base/rpcmessage.h"

#include <array>
#include <exception>

namespace {

struct TFailureKind
{
    const char *marker;
    int textId;
    const char *text;
};

// The order decides: "NetworkError" before "NetworkTimeOut", "SOAPMessageFault" before
// "SOAPFault".
constexpr std::array<TFailureKind, 6> kKinds{{
    {"ConfigurationError", 1005966, "%s ConfigurationError (%s:%s)"},
    {"NetworkError", 1005967, "%s NetworkError (%s: %s)"},
    {"NetworkTimeOut", 1005968, "%s NetworkTimeOut (%s:%s)"},
    {"SOAPMessageFault", 1005969, "%s SOAPMessageFault (%s:%s)"},
    {"SOAPFault", 1005970, "%s SOAPFault (%s:%s)"},
    {"DatabaseFault", 1005971, "%s DatabaseFault (%s:%s)"},
}};

} // namespace

QString InterfaceFailureText(const QString &className, const QString &message, int code,
                             const QString &interfaceName)
{
    // This test comes before the table, so the marker wins over others in the same message. Its
    // format takes the class name where the others take the code.
    if (message.contains(QLatin1String("UnknownInterface")))
        return FormatB(GetLangText(-30134, QStringLiteral("Hibás / hiányos a(z) %s interface beállítása! Kérem "
                                                          "értesítse az üzelemtető céget!%b%b(%s:%s)")),
                       {interfaceName, className, message});
    // Code 0 leaves the place empty: interface "X" with the message "NetworkError" gives "X
    // NetworkError (: NetworkError)" when the built-in text is used.
    const QString codeText = code != 0 ? QString::number(code) : QString();
    for (const TFailureKind &kind : kKinds) {
        if (message.contains(QLatin1String(kind.marker)))
            return FormatB(GetLangText(kind.textId, QString::fromLatin1(kind.text)), {interfaceName, codeText, message});
    }
    // Every other message, whether it names a data error or not; not a language text.
    return FormatB(QStringLiteral("%s DataError (%s:%s)"), {interfaceName, codeText, message});
}

int InterfaceFailureCode(const std::exception &failure)
{
    // The pointer form of dynamic_cast gives null for another exception type instead of throwing,
    // which leads to code 0.
    const auto *server = dynamic_cast<const EZClientDBError *>(&failure);
    return server ? server->ErrorCode() : 0;
}

void ShowInterfaceFailure(const std::exception &failure, const QString &interfaceName)
{
    const auto *own = dynamic_cast<const Exception *>(&failure);
    ShowProgramError(InterfaceFailureText(QString::fromLatin1(own ? own->ClassName() : "Exception"),
                                          own ? own->Message() : QString::fromLocal8Bit(failure.what()),
                                          InterfaceFailureCode(failure), interfaceName));
}
