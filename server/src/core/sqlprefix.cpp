#include "sqlprefix.h"

namespace qiro::server {

QString textPastPrefix(const QString &prefix)
{
    // UTF-8's byte order is the code points' order: raising the last code point gives the
    // first text that no longer begins with the prefix.
    QList<uint> points = prefix.toUcs4();
    while (!points.isEmpty()) {
        uint next = points.last() + 1;
        if (next == 0xD800)
            next = 0xE000; // past the surrogates, which no text holds
        if (next <= 0x10FFFF) {
            points.last() = next;
            return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), points.size());
        }
        points.removeLast();
    }
    return QString();
}

PrefixMatch prefixMatch(const QString &expr, const QString &column, const QString &name, const QString &value)
{
    PrefixMatch out;
    out.condition = QStringLiteral("%1 like :%2 || '%'").arg(expr, name);
    QString plain;
    for (const QChar c : value) {
        if (c == u'%' || c == u'_')
            break;
        // NOCASE folds ASCII only: the range is of the beginning up to another letter.
        if (c.unicode() >= 0x80)
            break;
        plain += c;
    }
    if (!plain.isEmpty()) {
        // NOCASE compares the texts with A–Z as a–z: the range is of the folded beginning.
        const QString from = plain.toLower();
        out.condition += QStringLiteral(" and %1 >= :%2_from collate nocase and %1 < :%2_below collate nocase")
                             .arg(column, name);
        out.binds.append({name + QStringLiteral("_from"), from});
        out.binds.append({name + QStringLiteral("_below"), textPastPrefix(from)});
    }
    out.condition = u'(' + out.condition + u')';
    return out;
}

} // namespace qiro::server
