// Server error texts: a stored procedure refuses with "ORA-20xxx:" followed by a user
// part; its arguments are written in braces or as a list separated by semicolons.
// Whatever the server wrote, values of passwords and tokens are never shown.

#include "shell/datamod.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/serverrefusal.h"
#include "shell/shellmessages_p.h"

namespace {

// The server writes a blank after the colon ("ORA-20999: text"): a message never starts
// with it, while a format that follows a colon of its own keeps the value's blank.
QString oraErrorShown(const QString &text)
{
    qsizetype from = 0;
    while (from < text.size() && text.at(from) == u' ')
        ++from;
    return text.mid(from);
}

// A user part with the line-feed pair replaced once, as the server writes "\n" literally.
QString oraErrorNormalized(const QString &message)
{
    QString text = message;
    const qsizetype pair = text.indexOf(QStringLiteral("\\n"));
    if (pair >= 0)
        text.replace(pair, 2, QChar(u'\n'));
    return text;
}

// The display text and the brace arguments of a user part.
void oraErrorBraces(const QString &userPart, QString &display, QStringList &args)
{
    QString current;
    bool open = false;
    for (const QChar c : userPart) {
        if (c == u'{') {
            open = true;
            current.clear();
        } else if (c == u'}') {
            args << (open ? current : QString());
            open = false;
            current.clear();
        } else if (open) {
            current += c;
        }
        display += c;
    }
}

QVariantList oraErrorTextArgs(const QStringList &values)
{
    QVariantList out;
    for (const QString &v : values)
        out << QVariant(v);
    return out;
}

} // namespace

int Tdata_mod::ExtractOraErrorCode(const QString &message)
{
    if (message.contains(QStringLiteral("NAVOnlineInvoice")))
        return 100;
    return qiro::OraCodeOf(message);
}

bool Tdata_mod::OraErrorUserPart(const QString &message, int errorCode, QString &userPart)
{
    userPart.clear();
    const QString text = oraErrorNormalized(message);
    const QString marker = QStringLiteral("ORA") + QString::number(errorCode) + u':';
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return false;
    const qsizetype start = text.indexOf(u':', at) + 1;
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0)
        end = text.size();
    userPart = text.mid(start, end - start);
    // A CR LF line break ends the user part as well.
    if (userPart.endsWith(u'\r') && end < text.size())
        userPart.chop(1);
    return true;
}

QStringList Tdata_mod::GetOraErrorArgs(const QString &message, int errorCode)
{
    QString userPart, display;
    QStringList args;
    if (OraErrorUserPart(message, errorCode, userPart))
        oraErrorBraces(userPart, display, args);
    return args;
}

QString Tdata_mod::HideSecrets(const QString &text)
{
    return qiro::HideSecretValues(text);
}

QString Tdata_mod::ServerRefusalText(const QString &message, int errorCode)
{
    const QString words = qiro::ServerRefusalWords(message, errorCode != 0 ? errorCode : ExtractOraErrorCode(message));
    return words.isEmpty() ? HideSecrets(message) : words;
}

QString Tdata_mod::OraErrorTextByTextId(const QString &message, int errorCode, int textId)
{
    QString userPart;
    if (!OraErrorUserPart(message, errorCode, userPart))
        return QString();
    QString display;
    QStringList args;
    oraErrorBraces(HideSecrets(userPart), display, args);
    if (textId == 0)
        return oraErrorShown(display);
    const QString format = GetLangText(textId, display);
    // A text that frames the server's message and gets no brace argument takes the
    // message itself, so that the server's reason stays in sight.
    if (args.isEmpty() && format != display && format.count(u'%') == 1 &&
        format.contains(QStringLiteral("%s")))
        return oraErrorShown(FormatB(format, {QVariant(oraErrorShown(display).trimmed())}));
    if (args.isEmpty())
        return oraErrorShown(format);
    if (args.size() > 3)
        return QString();
    return oraErrorShown(FormatB(format, oraErrorTextArgs(args)));
}

QString Tdata_mod::OraErrorTextFormatted(const QString &message, int errorCode, int textId,
                                         const QString &defaultText)
{
    QString userPart;
    if (!OraErrorUserPart(message, errorCode, userPart))
        return QString();
    QStringList values = HideSecrets(userPart).split(u';');
    const QString format = GetLangText(textId, defaultText);
    // A refusal is always told: values the format does not take are left out, and a
    // placeholder the server sent no value for stays empty. Each directive starts with
    // a '%', so their count bounds the values the format can take.
    while (values.size() < format.count(u'%'))
        values << QString();
    return oraErrorShown(FormatB(format, oraErrorTextArgs(values)));
}

void Tdata_mod::ShowOraErrorByTextId(const QString &message, int errorCode, int textId)
{
    const QString text = OraErrorTextByTextId(message, errorCode, textId);
    if (!text.isEmpty())
        qiro::detail::ShowShellMessage(text);
}

bool Tdata_mod::ShowRecordLockRefusal(const QString &message)
{
    const int code = ExtractOraErrorCode(message);
    if (code != -20951 && code != -20953)
        return false;
    qiro::detail::ShowShellMessage(ServerRefusalText(message, code));
    return true;
}

void Tdata_mod::ShowOraErrorFormatted(const QString &message, int errorCode, int textId,
                                      const QString &defaultText)
{
    const QString text = OraErrorTextFormatted(message, errorCode, textId, defaultText);
    if (!text.isEmpty())
        qiro::detail::ShowShellMessage(text);
}
