#pragma once
// A query result as the text of an export file: one line of captions, then one line per
// row, ";" between the values (quoted where a value holds ";", a quote or a line break).

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace qiro::server {

// The fields of the description (a JSON object of upper-case field name to caption, in
// its order) or, without one, every column under its own name.
QByteArray ExportResultText(const QJsonObject &result, const QString &fields);

} // namespace qiro::server
