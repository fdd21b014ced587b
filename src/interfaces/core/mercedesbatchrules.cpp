/*
 * Builds the masks that select import files, lists the matches, and derives names, local paths and
 * archive checks from file names; apart from the folder listing it works on text alone.
 */
#include "interfaces/core/mercedesbatchrules.h"

#include "framework/filehelpers.h"

#include <QDir>

namespace qiro::mercedes {

QString CrmImportMask(const QString &gssnDealerId)
{
    return QStringLiteral("Outgoing*%1*.csv").arg(gssnDealerId);
}

QString XpartImportMask(const QString &prefix, const QString &extension)
{
    return prefix + QStringLiteral("*.") + extension;
}

QStringList MatchingFiles(const QString &folder, const QString &mask)
{
    // Masks match regardless of case, as the manufacturer's files are named on Windows.
    const QDir dir(folder);
    QStringList paths;
    for (const QString &name : dir.entryList({mask}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
        paths << dir.filePath(name);
    // The listing ignores case in its order; this sort compares whole paths with case, so "B.csv"
    // comes before "a.csv".
    std::sort(paths.begin(), paths.end());
    return paths;
}

QString XpartShortenedName(const QString &fileName, const QString &extension)
{
    QStringList parts = fileName.split(u'_');
    if (parts.size() <= 7)
        return fileName;
    // The last part carries the extension with it, hence the re-adding: "a_b_c_d_e_f_g_h.csv"
    // becomes "a_b_c_d_e_f_g.csv", while seven parts stay untouched.
    parts.removeLast();
    return parts.join(u'_') + u'.' + extension;
}

QString ResultLocalPath(const QString &serverName, const QString &folder)
{
    const QString name = PlainFileName(serverName);
    return name.isEmpty() ? QString() : QDir(folder).filePath(name);
}

bool CrmResultIsArchive(const QString &localPath)
{
    // The suffix is what follows the last dot, so "a.zip.tmp" is no archive here but is one for
    // MraResultIsArchive.
    return QFileInfo(localPath).suffix().toUpper() == QLatin1String("ZIP");
}

bool MraResultIsArchive(const QString &localPath)
{
    return localPath.toUpper().contains(QLatin1String(".ZIP"));
}

} // namespace qiro::mercedes
