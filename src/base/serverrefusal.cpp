#include "base/serverrefusal.h"

#include <QRegularExpression>
#include <QStringList>

namespace qiro {

int OraCodeOf(const QString &message)
{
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

bool IsServerRuleCode(int code)
{
    return code <= -20000 && code >= -20999;
}

QString ServerRefusalWords(const QString &message, int code)
{
    if (code == 0)
        return QString();
    QString text = message;
    // The server may write its line break as the two characters "\n".
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    const QString marker = QStringLiteral("ORA") + QString::number(code) + u':';
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return QString();
    QStringList lines = text.mid(at + marker.size()).split(u'\n');
    QStringList words;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (i > 0 && (line.trimmed().isEmpty() || line.trimmed().startsWith(QStringLiteral("ORA"))))
            break;
        words << line;
    }
    return HideSecretValues(words.join(u'\n').trimmed());
}

QString HideSecretValues(const QString &text)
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

} // namespace qiro
