/*
 * Splits multipart upload bodies into their parts, and reads, writes, lists and removes files
 * below one root folder. The parser works on bytes in memory and never touches the disk. Each file
 * operation first passes its path through resolve, which turns a caller's text into an absolute
 * path under m_root or throws with code 400. The constructor settles m_root before anything else,
 * since resolve compares against it.
 */
#include "filestore.h"

#include "compatfunctions.h"
#include "servererror.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

namespace qiro::server {

namespace {

[[noreturn]] void badPath(const QString &path, const QString &why)
{
    throw FileStoreError(QStringLiteral("Invalid file store path \"%1\": %2").arg(path, why), 400);
}

// The name must come in lower case, because the header's key is lowered before the comparison.
// Pieces without "=" are passed over: form-data; name="f"; filename="a.txt" gives f for "name". An
// absent parameter gives an empty array.
QByteArray headerParam(const QByteArray &header, const QByteArray &name)
{
    for (const QByteArray &part : header.split(';')) {
        const QByteArray p = part.trimmed();
        const qsizetype eq = p.indexOf('=');
        if (eq > 0 && p.left(eq).trimmed().toLower() == name) {
            QByteArray v = p.mid(eq + 1).trimmed();
            if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
                v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return {};
}

} // namespace

// Each round of the loop starts with pos at a delimiter; "--" after it ends the body, a line break
// opens another part. A body that stops before the closing delimiter throws, so a truncated upload
// yields no parts at all.
QList<MultipartPart> parseMultipart(const QByteArray &contentType, const QByteArray &body)
{
    if (!contentType.toLower().startsWith("multipart/form-data"))
        throw FileStoreError(QStringLiteral("The upload must be multipart/form-data"), 400);
    const QByteArray boundary = headerParam(contentType, "boundary");
    if (boundary.isEmpty())
        throw FileStoreError(QStringLiteral("The multipart boundary is missing"), 400);
    const QByteArray delimiter = "--" + boundary;
    QList<MultipartPart> parts;
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        throw FileStoreError(QStringLiteral("Malformed multipart body"), 400);
    for (;;) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            return parts;
        if (body.mid(pos, 2) != "\r\n")
            throw FileStoreError(QStringLiteral("Malformed multipart body"), 400);
        pos += 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos);
        if (headersEnd < 0)
            throw FileStoreError(QStringLiteral("Malformed multipart body"), 400);
        MultipartPart part;
        // Splitting at the line feed leaves a carriage return at the line's end; the trimming
        // below removes it.
        for (const QByteArray &line : body.mid(pos, headersEnd - pos).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == "content-disposition") {
                const QByteArray value = line.mid(colon + 1).trimmed();
                part.name = headerParam(value, "name");
                part.fileName = headerParam(value, "filename");
            }
        }
        const qsizetype dataStart = headersEnd + 4;
        // The line break before a delimiter belongs to the delimiter, so it stays out of the
        // part's data.
        const qsizetype next = body.indexOf("\r\n" + delimiter, dataStart);
        if (next < 0)
            throw FileStoreError(QStringLiteral("Malformed multipart body"), 400);
        part.data = body.mid(dataStart, next - dataStart);
        parts.append(part);
        // Steps over that line break, so pos is at the delimiter again when the loop adds its
        // size.
        pos = next + 2;
    }
}

FileStore::FileStore(const QString &root) : m_root(QDir::cleanPath(QDir(root).absolutePath()))
{
    if (!QDir().mkpath(m_root))
        throw FileStoreError(QStringLiteral("Cannot create the file store %1").arg(m_root));
    // The folder must exist by now, as a missing path has no canonical form. With links resolved
    // here, resolve can compare canonical paths with the root.
    m_root = QFileInfo(m_root).canonicalFilePath();
}

// An empty path, "." or, where allowed, "/" gives the root itself. Backslashes count as
// separators, so "a\.\b//c" becomes a/b/c below the root, while ".." is refused even where it
// would stay inside.
QString FileStore::resolve(const QString &relativeIn, bool allowLeadingSlash) const
{
    if (relativeIn.contains(QChar(0)))
        badPath(relativeIn, QStringLiteral("NUL character"));
    QString relative = relativeIn;
    relative.replace(u'\\', u'/');
    if (relative.startsWith(u'/')) {
        if (!allowLeadingSlash)
            badPath(relativeIn, QStringLiteral("absolute path"));
        while (relative.startsWith(u'/'))
            relative.remove(0, 1);
    }
    // Tested after the leading slashes are gone, so "/C:/x" is refused too.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(relative).hasMatch())
        badPath(relativeIn, QStringLiteral("absolute path"));
    QStringList segments;
    for (const QString &s : relative.split(u'/', Qt::SkipEmptyParts)) {
        if (s == QLatin1String(".."))
            badPath(relativeIn, QStringLiteral("\"..\" is not allowed"));
        if (s != QLatin1String("."))
            segments.append(s);
    }
    const QString path = segments.isEmpty() ? m_root : m_root + u'/' + segments.join(u'/');
    // Symbolic links must not lead out of the store either.
    QString existing = path;
    // The target may not exist yet, so the nearest existing ancestor is checked in its place.
    while (!QFileInfo::exists(existing) && existing.size() > m_root.size())
        existing = QFileInfo(existing).path();
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    // The slash matters: without it, /data/store2 would pass as lying inside /data/store.
    if (canonical != m_root && !canonical.startsWith(m_root + u'/'))
        badPath(relativeIn, QStringLiteral("outside the file store"));
    return path;
}

void FileStore::write(const QString &basePath, const QString &name, const QByteArray &data) const
{
    if (name.isEmpty())
        badPath(name, QStringLiteral("no file name"));
    const QString folder = resolve(basePath, false);
    const QString target = resolve(basePath + u'/' + name, false);
    if (target == m_root || QFileInfo(target).isDir())
        badPath(name, QStringLiteral("not a file name"));
    // The name may hold subfolders, so the target's own parent is created, not just the base
    // folder.
    if (!QDir().mkpath(QFileInfo(target).path()))
        throw FileStoreError(QStringLiteral("Cannot create the folder %1").arg(folder), 500);
    // QSaveFile writes to a temporary file and replaces the target at commit; a failed write
    // leaves the earlier content in place.
    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw FileStoreError(QStringLiteral("Cannot write %1/%2").arg(basePath, name), 500);
}

QByteArray FileStore::read(const QString &relative) const
{
    const QString path = resolve(relative, false);
    QFile f(path);
    // A folder is answered with 404, just like a missing or unreadable file.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        throw FileStoreError(QStringLiteral("File not found: %1").arg(relative), 404);
    return f.readAll();
}

// A malformed path throws here instead of giving false.
bool FileStore::exists(const QString &name) const
{
    const QString path = resolve(name, true);
    return path != m_root && QFileInfo(path).isFile();
}

bool FileStore::remove(const QString &name) const
{
    const QString path = resolve(name, true);
    // Folders and the root give false and are left alone.
    return path != m_root && QFileInfo(path).isFile() && QFile::remove(path);
}

QJsonArray FileStore::list(const QString &path, const QString &mask) const
{
    // An empty path lists the root; a folder that doesn't exist gives an empty array, not an
    // error.
    const QDir dir(resolve(path, true));
    QJsonArray out;
    const QStringList filters{mask.isEmpty() ? QStringLiteral("*") : mask};
    for (const QFileInfo &fi :
         dir.entryInfoList(filters, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        out.append(QJsonObject{{QStringLiteral("name"), fi.fileName()},
                               {QStringLiteral("size"), qint64(fi.size())},
                               {QStringLiteral("date"), formatDateText(fi.lastModified())},
                               {QStringLiteral("dir"), fi.isDir()}});
    return out;
}

} // namespace qiro::server
