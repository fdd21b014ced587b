#include "rpc/sqlparams.h"

#include "base/params.h"

#include <QStringList>

namespace {

bool isNameDelimiter(QChar c)
{
    switch (c.unicode()) {
    case '\n':
    case '\r':
    case ' ':
    case ')':
    case '*':
    case '+':
    case ',':
    case '-':
    case '/':
    case ';':
    case '|':
        return true;
    default:
        return false;
    }
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

void stripOne(QString &name, QChar quote)
{
    if (name.startsWith(quote))
        name.remove(0, 1);
    if (name.endsWith(quote))
        name.chop(1);
}

} // namespace

void ExtractSqlParams(qiro::Params *params, QString &sql, QStringList *names)
{
    const QString text = sql;
    const qsizetype length = text.size();
    QString out;
    out.reserve(length);
    bool inLiteral = false;
    bool inLineComment = false;
    bool inBlockComment = false;
    const auto at = [&](qsizetype i) { return i < length ? text.at(i) : QChar(); };

    qsizetype i = 0;
    while (i < length) {
        const QChar c = text.at(i);
        const bool inCode = !inLiteral && !inLineComment && !inBlockComment;
        if (c == QLatin1Char(':') && inCode && at(i + 1) != QLatin1Char(':')) {
            qsizetype j = i + 1;
            bool quotedName = false;
            // "::" after a name (a cast) ends it and is then read as an escaped colon.
            const auto castFollows = [&](qsizetype at) {
                return !inLiteral && text.at(at) == QLatin1Char(':') && at + 1 < length &&
                       text.at(at + 1) == QLatin1Char(':');
            };
            while (j < length && (inLiteral || !isNameDelimiter(text.at(j))) && !castFollows(j)) {
                if (isQuote(text.at(j))) {
                    inLiteral = !inLiteral;
                    if (j == i + 1)
                        quotedName = true;
                }
                ++j;
            }
            QString name = text.mid(i + 1, j - i - 1);
            if (quotedName) {
                stripOne(name, QLatin1Char('\''));
                stripOne(name, QLatin1Char('"'));
            }
            if (params && !params->findParam(name))
                params->createParam(name);
            if (names && !names->contains(name, Qt::CaseInsensitive))
                names->append(name);
            out.append(QLatin1Char('?'));
            if (j < length && castFollows(j)) {
                i = j;
                continue;
            }
            // The character that ended the name is kept but not looked at.
            if (j < length)
                out.append(text.at(j));
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char(':') && inCode) {
            out.append(c);
            i += 2;
            continue;
        }
        out.append(c);
        if (isQuote(c) && !inLineComment) {
            inLiteral = !inLiteral;
        } else if (!inLineComment && !inLiteral && c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
            inLineComment = true;
        } else if (!inLineComment && !inLiteral && c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            inBlockComment = true;
            out.append(text.at(i + 1));
            i += 2;
            continue;
        } else if (inLineComment && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))) {
            inLineComment = false;
        } else if (inBlockComment && c == QLatin1Char('*') && at(i + 1) == QLatin1Char('/')) {
            inBlockComment = false;
            out.append(text.at(i + 1));
            i += 2;
            continue;
        }
        ++i;
    }
    sql = out;
}
