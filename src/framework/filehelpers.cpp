/*
 * Path, folder and system helpers that keep no state between calls. splitPath() cuts a path at its
 * last delimiter and matching() lists one folder through QDir; the mask test uses both, the
 * recursive listing only the second. The two name checks at the end work on the text alone and do
 * not look at the disk.
 */
#include "framework/filehelpers.h"

#include "base/advutils.h"
#include "base/langtext.h"
#include "base/versioninfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

namespace {

QString withDelimiter(const QString &folder)
{
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

// The folder part and the name part of a path or mask; an empty folder is the current one.
void splitPath(const QString &path, QString &folder, QString &name)
{
    const qsizetype at = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    folder = at >= 0 ? path.left(at + 1) : QString();
    name = path.mid(at + 1);
}

// Hidden and System are added so that dot files and special files are found too. QDir matches name
// filters without regard to case here, so "*.PDF" also finds "a.pdf".
QStringList matching(const QString &folder, const QString &mask, QDir::Filters filters)
{
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // "*.*" is the all-files mask of stored paths; here a name needs no dot.
    const QString filter = mask == QLatin1String("*.*") ? QStringLiteral("*") : mask;
    return dir.entryList({filter}, filters | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

void FindFilesRecursive(const QString &folder, const QString &mask, bool recurse, QStringList &list)
{
    for (const QString &name : matching(folder, mask, QDir::AllEntries))
        list << folder + name;
    if (!recurse)
        return;
    // The mask is left out here, so a sub-folder whose own name does not match is still searched.
    // Without NoDotAndDotDot the walk would enter "." again and again; NoSymLinks keeps a link to
    // a parent folder from causing the same.
    for (const QString &name : matching(folder, QStringLiteral("*"), QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        FindFilesRecursive(folder + name + u'/', mask, true, list);
}

bool FileExistsMask(const QString &pathOrMask)
{
    QString folder, name;
    splitPath(pathOrMask, folder, name);
    // A path that ends in a delimiter has no name part, so "docs/" gives false even when the
    // folder exists.
    if (name.isEmpty())
        return false;
    if (!name.contains(u'*') && !name.contains(u'?'))
        return QFileInfo::exists(pathOrMask);
    return !matching(folder, name, QDir::AllEntries).isEmpty();
}

bool CanWriteToFolder(const QString &folder)
{
    // Qt replaces XXXXXX so that the name is unused, which keeps the probe from touching an
    // existing file.
    QTemporaryFile file(withDelimiter(folder) + QStringLiteral("ZZXXXXXX.tmp"));
    if (!file.open())
        return false;
    file.close();
    return file.remove();
}

QString GetDocumentsPath()
{
    const QString dir = QFileInfo(GetUserDocumentsDir()).absoluteFilePath();
    // The program saves its documents and PDFs there: a folder the account lacks is made,
    // as the desktop makes it, rather than a save failing.
    QDir().mkpath(dir);
    return withDelimiter(dir);
}

QString ShortPathOf(const QString &path)
{
    QString clean = path;
    clean.remove(u'"');
    if (clean.isEmpty() || !QFileInfo::exists(clean) || clean.size() > 259)
        return QString();
    return clean;
}

QString GetVersionString(const QString &fileName)
{
    if (fileName.isEmpty())
        return QCoreApplication::applicationVersion();
    TZVersionInfo info;
    info.SetFileName(fileName);
    return info.FileVersionText();
}

QString LastErrorText()
{
    // errno is copied first because later calls may change it. The text is taken from the return
    // value, since the strerror_r used here may return a string outside buffer.
    const int code = errno;
    if (code == 0)
        return QString();
    char buffer[256] = {};
    return QString::fromLocal8Bit(strerror_r(code, buffer, sizeof buffer));
}

QString GetEnvironmentText(const QString &name)
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString ValidImportFileName(const QString &path)
{
    QString text = path;
    if (text.startsWith(u'"'))
        text.remove(0, 1);
    if (text.endsWith(u'"'))
        text.chop(1);
    // Scans back from the end and stops at the last delimiter, so accents in folder names are
    // accepted: "C:\Képek\lista.csv" gives "lista.csv". Without a delimiter i ends at -1 and the
    // whole text is returned.
    qsizetype i = text.size() - 1;
    for (; i >= 0 && text[i] != u'/' && text[i] != u'\\'; --i) {
        if (text[i].unicode() >= 0x80) {
            qiro::ShowBaseMessage(qiro::MessageBoxKind::Plain,
                                  GetLangText(1012814, QStringLiteral("A fájlnév nem tartalmazhat ékezetes betűket!")));
            return QString();
        }
        if (text[i] == u'\'') {
            qiro::ShowBaseMessage(
                qiro::MessageBoxKind::Plain,
                GetLangText(1101311, QStringLiteral("A fájlnévben aposztróf ( ' ) karakter nem szerepelhet. "
                                                    "Kérjük nevezze át a fájlt.!")));
            return QString();
        }
    }
    return text.mid(i + 1);
}

QString PlainFileName(const QString &name)
{
    QString plain = name;
    // "..\..\x.txt" becomes "../../x.txt" and then "x.txt"; a name that ends in a delimiter leaves
    // an empty text.
    plain.replace(QLatin1Char('\\'), QLatin1Char('/'));
    plain = plain.section(QLatin1Char('/'), -1);
    if (plain == QLatin1String(".") || plain == QLatin1String(".."))
        return QString();
    for (const QChar c : plain)
        if (c.unicode() < 32)
            return QString();
    return plain;
}
