/*
 * Reads one line into a table name and a record id: "K12 345" gives KOMPENZAL and 345.
 */
#include "finance/core/sentitemlines.h"

#include <QRegularExpression>

std::optional<TSentItemLine> ParseSentItemLine(const QString &line)
{
    qsizetype start = 0;
    while (start < line.size() && line.at(start) == u' ')
        ++start;
    const qsizetype blank = line.indexOf(u' ', start);
    // Also catches the -1 for a line without a further blank.
    if (blank <= start)
        return std::nullopt;
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    // A second blank stays in this remainder and makes the pattern fail.
    const QString rest = line.mid(blank + 1);
    if (!whole.match(rest).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 id = rest.toLongLong(&ok);
    // Digits too many for 64 bits pass the pattern but end here.
    if (!ok)
        return std::nullopt;
    static const struct
    {
        QChar letter;
        const char *table;
    } tables[] = {
        {u'B', "BANK_FEJ_ROGZ"}, {u'K', "KOMPENZAL"}, {u'P', "PENZTAR_FEJ_ROGZ"}, {u'S', "INVOICE"}};
    for (const auto &t : tables)
        if (line.at(start) == t.letter)
            return TSentItemLine{QLatin1String(t.table), id};
    return std::nullopt;
}
