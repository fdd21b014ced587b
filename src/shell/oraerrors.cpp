// Server error texts: a stored procedure refuses with "ORA-20xxx:" followed by a user
// part; its arguments are written in braces or as a list separated by semicolons.
// Whatever the server wrote, values of passwords and tokens are never shown.

#include "shell/datamod.h"

#include "base/format.h"
#include "base/langtext.h"
#include "shell/shellmessages_p.h"

#include <QRegularExpression>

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
    const qsizetype ora = message.indexOf(QStringLiteral("ORA"));
    if (ora < 0)
        return 0;
    const qsizetype start = ora + 3;
    qsizetype end = message.indexOf(u':', start);
    if (end < 0)
        end = message.size();
    bool ok = false;
    const int code = message.mid(start, end - start).toInt(&ok);
    return ok ? code : 0;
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
    static const QRegularExpression secret(
        // A PIN (the tablet's, a quick code's) is a word of its own or a part of a name
        // ("tablet_pin", "PIN-kód"), not any word holding the letters ("shipping").
        QStringLiteral("(\\b(?:\\w*(?:password|passwd|pwd|token|secret|jelsz[oó])\\w*|(?:\\w+_)?pin(?:_\\w+|-"
                       "k[oó]d)?)\\b\\s*[=:]\\s*)"
                       "(\"[^\"]*\"|'[^']*'|[^\\s,;}]+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString out = text;
    out.replace(secret, QStringLiteral("\\1***"));
    return out;
}

QString Tdata_mod::ServerRefusalText(const QString &message, int errorCode)
{
    QString userPart;
    const int code = errorCode != 0 ? errorCode : ExtractOraErrorCode(message);
    if (code == 0 || !OraErrorUserPart(message, code, userPart) || userPart.trimmed().isEmpty())
        return HideSecrets(message);
    return HideSecrets(userPart.trimmed());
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
