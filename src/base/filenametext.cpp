/*
 * Rewrites names as ASCII in two independent ways: one escapes the high bytes of the Windows-1250
 * form, the other decomposes letters and drops their accents.
 */
#include "base/filenametext.h"

#include "base/cp1250.h"

QString EscapeHighBytes(const QString &text)
{
    QString out;
    for (const char c : UnicodeToCp1250(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 128)
            out += QLatin1Char(c);
        else
            out += QStringLiteral("=%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString ToAsciiFileName(const QString &name)
{
    QString out;
    for (const QChar c : name.normalized(QString::NormalizationForm_KD)) {
        // Decomposition turns é into e plus a combining accent; skipping the mark leaves e.
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c.unicode() < 128 ? c : QChar(u'?');
    }
    return out;
}
