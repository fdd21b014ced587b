/*
 * Settles once which columns to export, as a list of indexes with matching captions, then reads
 * each row through those indexes, so captions and values stay aligned. Both go through the same
 * quoting helper.
 */
#include "exporttext.h"

#include "arearows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QStringList>

#include <algorithm>

namespace qiro::server {

namespace {

QString exportCsvCell(const QJsonValue &v)
{
    // Fifteen significant digits keep 1234567 whole, where the default six would give 1.23457e+06,
    // and still round 0.1 + 0.2 to 0.3.
    QString cell = v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : text(v);
    // Inner quotes are doubled before the cell is wrapped: a"b;c becomes "a""b;c".
    if (cell.contains(u';') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r'))
        cell = u'"' + cell.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return cell;
}

} // namespace

QByteArray ExportResultText(const QJsonObject &result, const QString &fields)
{
    QStringList names;
    for (const QJsonValue &c : result.value(QStringLiteral("cols")).toArray())
        names << c.toObject().value(QStringLiteral("name")).toString();
    QList<int> columns;
    QStringList captions;
    const QByteArray described = fields.toUtf8();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(described, &error);
    // Text that doesn't parse, isn't an object or is empty falls back to all columns.
    if (error.error == QJsonParseError::NoError && doc.isObject() && !doc.object().isEmpty()) {
        // QJsonObject sorts its keys: the description's own order is read from the text.
        const QJsonObject object = doc.object();
        QList<QPair<qsizetype, QString>> ordered;
        // In {"B":"x","A":"y"} B is found at 1 and A at 9, so B sorts first.
        for (auto it = object.begin(); it != object.end(); ++it)
            ordered.append({described.indexOf(u'"' + it.key().toUtf8() + "\":"), it.key()});
        std::sort(ordered.begin(), ordered.end());
        for (const auto &[at, key] : ordered) {
            // A field matching no column is dropped with its caption; one matching several adds
            // each.
            for (qsizetype i = 0; i < names.size(); ++i)
                if (names[i].compare(key, Qt::CaseInsensitive) == 0) {
                    columns << int(i);
                    captions << exportCsvCell(object.value(key));
                }
        }
    } else {
        for (qsizetype i = 0; i < names.size(); ++i) {
            columns << int(i);
            captions << exportCsvCell(names[i]);
        }
    }
    QByteArray out = captions.join(u';').toUtf8() + "\r\n";
    for (const QJsonValue &r : result.value(QStringLiteral("rows")).toArray()) {
        const QJsonArray row = r.toArray();
        QStringList cells;
        // A short row still fills its columns, since at() past the end returns an undefined value.
        for (const int i : columns)
            cells << exportCsvCell(row.at(i));
        out += cells.join(u';').toUtf8() + "\r\n";
    }
    return out;
}

} // namespace qiro::server
