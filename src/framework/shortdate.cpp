/*
 * Rewrites a short date pattern as three parts joined by the separator it settles on; both
 * arguments change only on success, since every throw comes before the assignments.
 */
#include "framework/shortdate.h"

#include <QStringList>

void qiro::NormalizeShortDateFormat(QChar &separator, QString &format)
{
    QChar sep = separator;
    QString text = format;
    if (sep == QLatin1Char(' ') || sep.isNull())
        sep = QLatin1Char('.');
    else if (sep == QLatin1Char('/') && !text.contains(QLatin1Char('/')))
        sep = QLatin1Char('.');

    // With ".", "yyyy. MM. dd." becomes "yyyy..MM..dd." and then "yyyy.MM.dd."; the empty fourth
    // part is ignored below.
    text.replace(QLatin1Char(' '), sep);
    const QString doubled = QString(2, sep);
    while (text.contains(doubled))
        text.replace(doubled, QString(sep));

    if (!text.contains(sep)) {
        // The loop runs on after a match, so "-" wins over "/", and "/" over ".".
        for (const QChar candidate : {QLatin1Char('.'), QLatin1Char('/'), QLatin1Char('-')})
            if (text.contains(candidate))
                sep = candidate;
    }

    QStringList parts = text.remove(QLatin1Char(' ')).toUpper().split(sep);
    if (parts.size() < 3)
        throw EShortDateFormatError(QStringLiteral("Invalid short date format: %1").arg(format));
    for (int i = 0; i < 3; ++i) {
        QString &part = parts[i];
        if (part.isEmpty())
            throw EShortDateFormatError(QStringLiteral("Invalid short date format: %1").arg(format));
        // The first letter decides: "D" becomes "DD" and "YY" becomes "YYYY".
        if (part.startsWith(QLatin1Char('D')))
            part = QStringLiteral("DD");
        else if (part.startsWith(QLatin1Char('M')))
            part = QStringLiteral("MM");
        else if (part.startsWith(QLatin1Char('Y')))
            part = QStringLiteral("YYYY");
    }
    separator = sep;
    format = parts.at(0) + sep + parts.at(1) + sep + parts.at(2);
}
