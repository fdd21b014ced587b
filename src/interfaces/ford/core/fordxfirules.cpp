#include "interfaces/ford/core/fordxfirules.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"

#include <QStringList>

namespace qiro::ford {

namespace {

// The message read as a document; a message that is no document gives no members.
QVariant xfiDocument(const QString &message)
{
    QVariant doc;
    if (!JsonParseVar(message, doc)) {
        // The server puts the details behind the tag: "Tag: {...}".
        const qsizetype brace = message.indexOf(u'{');
        if (brace < 0 || !JsonParseVar(message.mid(brace), doc))
            return QVariant();
    }
    return doc;
}

QString xfiMember(const QVariant &doc, const char *name)
{
    return doc.isValid() ? JsonReadStr(doc, QLatin1String(name)) : QString();
}

QString xfiSoapDetails(const QString &message, const QString &location)
{
    const QVariant doc = xfiDocument(message);
    QString text = FormatB(QStringLiteral("Code: %s%bMessage: %s.%bLocation: %s"),
                           {xfiMember(doc, "code"), xfiMember(doc, "message"), location});
    const QString detail = xfiMember(doc, "detail");
    if (!detail.isEmpty())
        text += QStringLiteral("\n\nDetails: ") + detail;
    return text;
}

QString xfiDsrDetails(const QString &message)
{
    const QVariant doc = xfiDocument(message);
    QString text = QStringLiteral("Code: %1 Description: %2.\n").arg(xfiMember(doc, "Code"), xfiMember(doc, "Description"));
    for (const char *name : {"ActionCode", "ExpressionLanguage", "ResponseExpression"}) {
        const QString value = xfiMember(doc, name);
        if (!value.isEmpty())
            text += QStringLiteral("\n%1: %2").arg(QLatin1String(name), value);
    }
    return text;
}

QString xfiSupportLine(const TXfiSupport &support)
{
    return QStringLiteral("======================================\nEmail support at: %1 or call %2")
        .arg(support.email, support.phone);
}

QString xfiJoin(const QStringList &parts)
{
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace

QString FordXfiFaultText(const QString &message, const QString &location, const TXfiSupport &support)
{
    const QString details = xfiSoapDetails(message, location);
    const QString supportLine = xfiSupportLine(support);
    const QString contact = QStringLiteral("If the error persists please contact the dealer system support team.");
    const QString contactNow = QStringLiteral("Please contact the dealer system support team.");
    // The message without the tag and one separator, for the four interface errors.
    const auto rest = [&message](const QString &tag) { return message.mid(tag.size() + 1); };
    const auto formatted = [&](const QString &tag, int id, const char *format, const char *advice) {
        return xfiJoin({FormatB(GetLangText(id, QLatin1String(format)),
                                {QStringLiteral("ford_xfi_interface"), tag, rest(tag)}),
                        QLatin1String(advice), supportLine});
    };
    QString text;
    const auto found = [&message](const char *tag) { return message.contains(QLatin1String(tag)); };
    if (found("FordXfiSoapFaultCommon"))
        text = xfiJoin({QStringLiteral("Ford XFI SOAP Fault received: "), details,
                        QStringLiteral("Please retry data sending. If the error persists please contact the dealer "
                                       "system support team."),
                        supportLine});
    if (found("FordXfiSoapFaultSecurity"))
        text = xfiJoin({QStringLiteral("Ford XFI Authentication failure. Check credentials and retry."), details,
                        contact, supportLine});
    if (found("Server.Unspecified"))
        text = xfiJoin({QStringLiteral("Ford XFI Server issue with Ford Application. Follow instructions in SOAP "
                                       "Fault message."),
                        details, contact, supportLine});
    if (found("soap:Client"))
        text = xfiJoin({QStringLiteral("Ford XFI Bad Request."), details, contactNow, supportLine});
    if (found("FordXfiSoapFaultSchema"))
        text = xfiJoin({QStringLiteral("Ford XFI Missing a required element in soap:envelope."), details, contactNow,
                        supportLine});
    if (found("Request cannot be processed"))
        text = xfiJoin({QStringLiteral("Ford XFI Bad Message Size. Envelope plus payload is over the limit of 2MB."),
                        details, contactNow, supportLine});
    if (found("FordXfiHardErrorDSR"))
        text = xfiJoin({QStringLiteral("Ford XFI DSR HARD Error received. Please correct the problems described "
                                       "below and re-request DSR."),
                        xfiDsrDetails(message)});
    if (found("FordXfiHardErrorCU"))
        text = xfiJoin({QStringLiteral("Ford XFI CU HARD Error received. Please correct the problems described below "
                                       "and re-request CU."),
                        xfiDsrDetails(message)});
    if (found("ConfigurationError"))
        text = formatted(QStringLiteral("ConfigurationError"), 1005966, "%s ConfigurationError (%s:%s)",
                         "Plase retry data sending later. If the error persists please contact the dealer system "
                         "support team.");
    if (found("NetworkError"))
        text = formatted(QStringLiteral("NetworkError"), 1005967, "%s NetworkError (%s: %s)",
                         "Plase retry data sending later. If the error persists please contact the dealer system "
                         "support team.");
    if (found("NetworkTimeOut"))
        text = formatted(QStringLiteral("NetworkTimeOut"), 1005968, "%s NetworkTimeOut (%s:%s)",
                         "Please retry data sending later. If the error persists please contact the dealer system "
                         "support team.");
    if (found("DatabaseFault"))
        text = formatted(QStringLiteral("DatabaseFault"), 1005971, "%s DatabaseFault (%s:%s)",
                         "Please contact the dealer system support team.");
    return text;
}

QString FordXfiSoftErrorQuestion(const QString &message)
{
    if (!message.contains(QLatin1String("FordXfiSoftErrorDSR")))
        return QString();
    return QStringLiteral("Ford XFI DSR warning received. Please check the problems described below.\n\n") +
           xfiDsrDetails(message) +
           QStringLiteral("\n\n\nDo you want to make any modifications?\n"
                          "    - If you choose \"Yes\" you can fix data before resubmitting request.\n"
                          "    - If you choose \"No\", original request will be resubmitting without any "
                          "modification.");
}

QString FordXfiErrorMemo(const QString &errorText)
{
    const QString marker = QStringLiteral("u'full': u'");
    const qsizetype at = errorText.indexOf(marker);
    if (at < 0)
        return errorText;
    QString full = errorText.mid(at + marker.size());
    full.chop(2);
    full.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
    return full + QStringLiteral("\r\r") + errorText;
}

} // namespace qiro::ford
