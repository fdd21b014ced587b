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

namespace {

// The NOCASE range of the texts that begin as value does, up to its first non-ASCII
// character (NOCASE folds ASCII only) or, for a LIKE's pattern, its first wildcard; nothing
// when that leaves no beginning.
void addCaselessRange(PrefixMatch &out, const QString &column, const QString &name, const QString &value,
                      bool wildcards)
{
    QString plain;
    for (const QChar c : value) {
        if ((wildcards && (c == u'%' || c == u'_')) || c.unicode() >= 0x80)
            break;
        plain += c;
    }
    if (plain.isEmpty())
        return;
    // NOCASE compares the texts with A–Z as a–z: the range is of the folded beginning.
    const QString from = plain.toLower();
    out.condition += QStringLiteral(" and %1 >= :%2_from collate nocase and %1 < :%2_below collate nocase")
                         .arg(column, name);
    out.binds.append({name + QStringLiteral("_from"), from});
    out.binds.append({name + QStringLiteral("_below"), textPastPrefix(from)});
}

} // namespace

PrefixMatch prefixMatch(const QString &expr, const QString &column, const QString &name, const QString &value)
{
    PrefixMatch out;
    out.condition = QStringLiteral("%1 like :%2 || '%'").arg(expr, name);
    addCaselessRange(out, column, name, value, true);
    out.condition = u'(' + out.condition + u')';
    return out;
}

PrefixMatch caselessEqual(const QString &column, const QString &name, const QString &value)
{
    PrefixMatch out;
    out.condition = QStringLiteral("upper(%1) = upper(:%2)").arg(column, name);
    addCaselessRange(out, column, name, value, false);
    out.condition = u'(' + out.condition + u')';
    return out;
}

QString longestPlainPiece(const QString &pattern)
{
    QString best, piece;
    const auto close = [&] {
        piece = piece.trimmed();
        if (piece.size() > best.size())
            best = piece;
        piece.clear();
    };
    for (const QChar c : pattern) {
        // A letter whose capital is two ('ß' → "SS") matches texts the index folds apart.
        if (c == u'%' || c == u'_' || c.isSurrogate() || QString(c).toUpper().size() != 1)
            close();
        else
            piece += c;
    }
    close();
    return best;
}

} // namespace qiro::server
