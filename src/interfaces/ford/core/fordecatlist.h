#pragma once
// The parts catalogue's shopping-list file: comma-separated lines whose first line names
// the vehicle and whose "Part" and "Labour" lines name the items.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qiro::ford {

// The lines of the file; a line ends at CR, LF or CR LF.
QStringList EcatListLines(const QByteArray &content);
// The fields of a line: every double quote is dropped wherever it stands (so a quote
// cannot protect a comma), the rest is split at commas and each field trimmed.
QStringList EcatListFields(const QString &line);

// One item line read: type "SPN" (part) or "LON" (labour), code, description and
// quantity as written; empty type for a line that names no item.
struct TEcatListItem
{
    QString type, code, description, quantity;
};
TEcatListItem EcatListItem(const QStringList &fields);
// The vehicle identification number of the header line (its ninth field).
QString EcatListVin(const QStringList &headerFields);

} // namespace qiro::ford
