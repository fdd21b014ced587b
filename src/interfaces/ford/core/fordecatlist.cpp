/*
 * Takes a shopping list apart in stages: content into lines, a line into fields, and fields into
 * an item or the vehicle number. Fields are read with value(), so a short line yields empty texts
 * instead of an index out of range.
 */
#include "interfaces/ford/core/fordecatlist.h"

#include <QRegularExpression>

namespace qiro::ford {

QStringList EcatListLines(const QByteArray &content)
{
    // CR LF must come first in the pattern; otherwise each pair would split twice and leave an
    // empty line between.
    static const QRegularExpression ends(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = QString::fromUtf8(content).split(ends);
    // The last line's terminator leaves no line behind it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList EcatListFields(const QString &line)
{
    QStringList fields = QString(line).remove(QLatin1Char('"')).split(QLatin1Char(','));
    for (QString &field : fields)
        field = field.trimmed();
    return fields;
}

TEcatListItem EcatListItem(const QStringList &fields)
{
    const QString kind = fields.value(0);
    // Part and Labour lines differ in where the quantity stands: index 4 here, index 5 for Labour.
    if (kind == u"Part")
        return {QStringLiteral("SPN"), fields.value(1), fields.value(3), fields.value(4)};
    if (kind == u"Labour")
        return {QStringLiteral("LON"), fields.value(1), fields.value(3), fields.value(5)};
    return {};
}

QString EcatListVin(const QStringList &headerFields)
{
    return headerFields.value(8);
}

} // namespace qiro::ford
