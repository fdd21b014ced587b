/*
 * Fills dates and strings into letter texts, working on a copy so the caller's text stays as it
 * was.
 */
#include "finance/core/lettertexts.h"

QString FillLetterDate(const QString &text, const QDate &date)
{
    QString out = text;
    out.replace(QLatin1String("yyyy"), QString::number(date.year()));
    // The dots are put back because neighbours share them: in "yyyy.mm.dd." the dot after the
    // month is also the one ".dd." needs.
    out.replace(QLatin1String(".mm."), u'.' + QString::number(date.month()) + u'.');
    out.replace(QLatin1String(".dd."), u'.' + QString::number(date.day()) + u'.');
    return out;
}

QString FillLetterStrings(const QString &text, const QStringList &values)
{
    QString out;
    qsizetype used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'%' && i + 1 < text.size() && text.at(i + 1) == u's') {
            // Inserted values are not scanned again, so a "%s" inside one stays as it is.
            out += values.value(used++);
            ++i;
        } else if (text.at(i) == u'%' && i + 1 < text.size() && text.at(i + 1) == u'%') {
            // A doubled percent sign becomes one: "5%%" gives "5%".
            out += u'%';
            ++i;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

QString FillReminderDate(const QString &text, const QDate &date)
{
    QString out = text;
    const auto first = [&out](const QString &token, const QString &value) {
        const qsizetype at = out.indexOf(token);
        if (at >= 0)
            out.replace(at, token.size(), value);
    };
    first(QStringLiteral("yyyy"), QString::number(date.year()));
    first(QStringLiteral("mm"), QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')));
    first(QStringLiteral("dd"), QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')));
    return out;
}
