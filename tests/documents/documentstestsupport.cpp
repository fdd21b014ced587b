/*
 * Builds and reads JSON replies in the server's "cols" and "rows" form, so tests can feed layouts
 * and result sets to the code and look into answers. LayoutReply and TextResultSet go from plain
 * text values to JSON; ReplyRows goes the other way, from rows of bare cells to objects keyed by
 * column name. Cells and columns are matched by position alone.
 */
#include "documentstestsupport.h"

#include "base/jsondoc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace doctest {

QVariant LayoutReply(const QList<LayoutRecord> &records, const QString &rtfsJson, const QString &picturesJson)
{
    // Records may name different columns; the reply takes their union in the order of first
    // appearance.
    QStringList columns;
    for (const LayoutRecord &r : records)
        for (const auto &cell : r)
            if (!columns.contains(cell.first))
                columns << cell.first;
    QJsonArray cols;
    for (const QString &c : columns)
        cols.append(QJsonObject{{QStringLiteral("name"), c}, {QStringLiteral("kind"), QStringLiteral("CHAR")},
                                {QStringLiteral("size"), 4000}});
    QJsonArray rows;
    for (const LayoutRecord &r : records) {
        QJsonArray row;
        for (const QString &c : columns) {
            // Stays a JSON null when this record lacks the column, so every row has as many cells
            // as there are columns.
            QJsonValue v;
            for (const auto &cell : r)
                if (cell.first == c)
                    v = cell.second;
            row.append(v);
        }
        rows.append(row);
    }
    // One arg() call with three texts fills the markers in a single pass, so a percent sign inside
    // the JSON is not taken for a marker.
    const QString text =
        QStringLiteral("{\"list_items\":%1,\"rtfs\":%2,\"pictures\":%3}")
            .arg(QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("cols"), cols}, {QStringLiteral("rows"), rows}})
                                       .toJson(QJsonDocument::Compact)),
                 rtfsJson, picturesJson);
    QVariant doc;
    JsonParseVar(text, doc);
    return doc;
}

QJsonObject TextResultSet(const QStringList &columns, const QList<QStringList> &rows)
{
    QJsonArray cols, data;
    for (const QString &c : columns)
        cols.append(QJsonObject{{QStringLiteral("name"), c}, {QStringLiteral("kind"), QStringLiteral("CHAR")},
                                {QStringLiteral("size"), 200}});
    for (const QStringList &r : rows) {
        QJsonArray row;
        for (const QString &cell : r)
            row.append(cell.isNull() ? QJsonValue() : QJsonValue(cell));
        data.append(row);
    }
    return QJsonObject{{QStringLiteral("cols"), cols}, {QStringLiteral("rows"), data}};
}

QList<QJsonObject> ReplyRows(const QJsonObject &reply)
{
    const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    QStringList names;
    for (const QJsonValue &c : result.value(QStringLiteral("cols")).toArray())
        names << c.toObject().value(QStringLiteral("name")).toString().toLower();
    QList<QJsonObject> rows;
    for (const QJsonValue &r : result.value(QStringLiteral("rows")).toArray()) {
        QJsonObject row;
        const QJsonArray cells = r.toArray();
        // Stops at the shorter of the two lists; a short row just lacks its last keys.
        for (int i = 0; i < names.size() && i < cells.size(); ++i)
            row.insert(names.at(i), cells.at(i));
        rows << row;
    }
    return rows;
}

} // namespace doctest
