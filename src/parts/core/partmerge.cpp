/*
 * Pairs the statistical codes of two parts by type name and words the question about a mismatch.
 */
#include "parts/core/partmerge.h"

QStringList StatcodeMismatches(const QStringList &kept, const QStringList &toDelete)
{
    QStringList out;
    for (const QString &k : kept) {
        // With "OIL 5" kept, "OIL 7" reports "OIL", while "OIL 5" reports nothing.
        const QString type = k.section(u' ', 0, 0);
        for (const QString &d : toDelete)
            if (d.section(u' ', 0, 0) == type && d != k)
                out << type;
    }
    return out;
}

QString StatcodeMismatchQuestion(const QString &question, const QString &typeName)
{
    const qsizetype colon = question.indexOf(u':');
    QString text = question;
    return text.insert(colon < 0 ? 0 : colon + 1, typeName);
}
