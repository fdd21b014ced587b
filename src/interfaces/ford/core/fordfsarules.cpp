/*
 * Classifies the results of an FSA check and words its failures, without keeping any state. There
 * are two ways to fail: FsaCallErrorText serves the interface call and hands whatever is no server
 * error to InterfaceFailureText, while FsaProcedureErrorText goes by the procedure's error number.
 * DecideFsaProcedureAnswer sorts answers that did arrive, and FsaContradictionText words the case
 * where message and value are both filled.
 */
#include "interfaces/ford/core/fordfsarules.h"

#include "base/format.h"
#include "base/langtext.h"

namespace qiro::ford {

// Both limits are allowed: 2 and 120 pass, 1 and 121 don't.
bool FsaTimeoutAllowed(int seconds)
{
    return seconds >= FsaTimeoutMin && seconds <= FsaTimeoutMax;
}

TFsaProcedureAnswer DecideFsaProcedureAnswer(const QString &message, const QString &value)
{
    // Trimming serves only the test for emptiness, so a value of blanks counts as none: with an
    // empty message it means Nothing, with a filled one Refused.
    const bool hasMessage = !message.trimmed().isEmpty();
    const bool hasValue = !value.trimmed().isEmpty();
    if (hasMessage)
        return hasValue ? TFsaProcedureAnswer::Contradiction : TFsaProcedureAnswer::Refused;
    return hasValue ? TFsaProcedureAnswer::Items : TFsaProcedureAnswer::Nothing;
}

QString FsaCallErrorText(bool serverError, const QString &serverClass, const QString &failureClass,
                         const QString &message)
{
    if (serverError) {
        // The ids the checklist's central reporting uses for its own classes hold those
        // classes' names, so these texts have ids of their own.
        static const struct
        {
            const char *cls;
            int id;
            const char *text;
        } classes[] = {{"FordFSAConfigurationError", 9930001, "FordFSAConfigurationError (%s:%s)"},
                       {"FordFSANetworkError", 9930002, "FordFSANetworkError (%s: %s)"},
                       {"FordFSADataError", 9930003, "FordFSADataError (%s:%s)"},
                       {"FordFSASOAPMessageFault", 9930004, "FordFSASOAPMessageFault (%s:%s)"},
                       {"FordFSASOAPFault", 9930005, "FordFSASOAPFault (%s:%s)"}};
        // The class name must match exactly. A server class outside the table falls through to the
        // bare message, and failureClass is not used for server errors at all.
        for (const auto &c : classes)
            if (serverClass == QLatin1String(c.cls))
                return FormatB(GetLangText(c.id, QString::fromLatin1(c.text)), {serverClass, message});
        return message;
    }
    // Names are fixed here because this function serves one call only; other interfaces can call
    // InterfaceFailureText with their own.
    return InterfaceFailureText(QStringLiteral("qiro-ford-fsa"), QStringLiteral("ford_fsa.check_ford_fsa"), failureClass,
                                message);
}

QString InterfaceFailureText(const QString &interfaceName, const QString &method, const QString &failureClass,
                             const QString &message)
{
    // The mark is looked for anywhere in the message, not in failureClass. This text names the
    // interface, whose settings are in question, while the general one below names the method
    // instead.
    if (message.contains(QLatin1String("UnknownInterface")))
        return FormatB(GetLangText(-30134, QStringLiteral("Hibás / hiányos a(z) %s interface beállítása! Kérem "
                                                          "értesítse az üzelemtető céget!%b%b(%s:%s)")),
                       {interfaceName, failureClass, message});
    return FormatB(QStringLiteral("Error while running \"%s\", interface unsuccessful!%b%b!Error %s with message %s."),
                   {method, failureClass, message});
}

QString FsaProcedureErrorText(int errorNumber, const QString &message)
{
    // The numbers are compared with their sign, so 20101 without the minus would be reported as
    // unknown. -20101 is the time-out while sending, -20102 the one while receiving, and all three
    // texts carry number and message.
    if (errorNumber == -20101)
        return FormatB(GetLangText(2205320, QStringLiteral("Időtúllépés az FSA információk küldésekor, a zentho "
                                                           "kiszolgáló szerver nem válaszol.%bÉrtesítse az üzemeltető "
                                                           "céget!%b%bHibakód: %s, üzenet: %s")),
                       {QString::number(errorNumber), message});
    if (errorNumber == -20102)
        return FormatB(GetLangText(2205321, QStringLiteral("Időtúllépés az FSA információk fogadásakor, a zentho "
                                                           "kiszolgáló szerver nem válaszol.%bÉrtesítse az üzemeltető "
                                                           "céget!%b%bHibakód: %s, üzenet: %s")),
                       {QString::number(errorNumber), message});
    return FormatB(GetLangText(2205322, QStringLiteral("Ismeretlen FSA hiba keletkezett.%bÉrtesítse az üzemeltető "
                                                       "céget!%b%bHibakód: %s, üzenet: %s")),
                   {QString::number(errorNumber), message});
}

// All three parameters are QStrings, so the compiler won't notice a swap. The order is code,
// value, message, whereas DecideFsaProcedureAnswer takes the message before the value.
QString FsaContradictionText(const QString &code, const QString &value, const QString &message)
{
    return FormatB(QStringLiteral("checkFordFSA(): Programmer Error!%b wRESULT_CODE: %s%b wRESULT_VALUE: %s%b "
                                  "wRESULT_MESSAGE: %s"),
                   {code, value, message});
}

} // namespace qiro::ford
