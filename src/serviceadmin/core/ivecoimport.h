#pragma once
// The Iveco labour-time catalogue import without widgets: the dBase fields it reads, the
// code-page 852 letters of the descriptions turned into code page 1250, and per file
// the stored procedure a record goes to with its parameters (or none when the record
// is not for this dealer's language or has no key).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace qiro::serviceadmin {

// The field names the import takes (upper case).
const QStringList &IvecoRecognisedFields();
// Whether the field is a description (converted from code page 852).
bool IvecoIsDescription(const QString &field);
// The eighteen Hungarian accented letters of code page 852 as code page 1250; every
// other byte unchanged.
QByteArray IvecoCp852ToCp1250(const QByteArray &bytes);

// The catalogue's seven files in the order of the run.
const QStringList &IvecoFiles();

struct TIvecoCall
{
    QString procedure;
    QList<QPair<QString, QVariant>> params;
};
// The call for the current field values of a record of the file.
std::optional<TIvecoCall> IvecoRecordCall(const QString &file, const QHash<QString, QString> &fields);

} // namespace qiro::serviceadmin
