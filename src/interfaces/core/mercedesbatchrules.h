#pragma once
// The file rules of the Mercedes-Benz batch exchanges, without widgets: which files of
// an import folder a run picks up, how an over-long xPart name is shortened, where a
// job's result file lands locally and whether it is an archive to unpack.

#include <QString>
#include <QStringList>

namespace qiro::mercedes {

// The CRM files received from the manufacturer: "Outgoing*<GSSN dealer id>*.csv".
QString CrmImportMask(const QString &gssnDealerId);
// The xPart files of an operation: prefix + "*." + extension.
QString XpartImportMask(const QString &prefix, const QString &extension);
// The files of the folder (no subfolders) that match the mask, by full name.
QStringList MatchingFiles(const QString &folder, const QString &mask);

// An xPart file name of more than seven "_"-separated parts loses its last part (the
// extension is put back); any other name is returned as it stands.
QString XpartShortenedName(const QString &fileName, const QString &extension);

// The local path of a job's result file: its last name part in the folder; empty when
// the server name has no usable name part.
QString ResultLocalPath(const QString &serverName, const QString &folder);
// The CRM export unpacks a result whose extension is ".zip" in any case; the MRA export
// one whose path holds ".zip" anywhere.
bool CrmResultIsArchive(const QString &localPath);
bool MraResultIsArchive(const QString &localPath);

} // namespace qiro::mercedes
