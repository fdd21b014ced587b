/*
 * Stores files under one root folder and splits an uploaded multipart body into its parts. A name
 * first passes resolve(), which refuses it or gives an absolute path under m_root; openFolderOf()
 * then walks that path from m_rootFd folder by folder, and reading, writing and removing work on
 * the file's own name relative to the handle it returns. write() puts the data in place and then
 * records the writer in a mirror tree below OwnerFolder, which ownerOf() reads and remove()
 * clears. exists() and list() go by path through Qt instead.
 */
#include "filestore.h"

#include "compatfunctions.h"
#include "servererror.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiro::server {

namespace {

[[noreturn]] void badPath(const QString &path, const QString &why)
{
    throw FileStoreError(QStringLiteral("Invalid file store path \"%1\": %2").arg(path, why), 400);
}

// Gives one parameter of a header value without its quotes, or an empty array when it is absent:
// from form-data; name="file" the name "name" yields file. The key is lowercased before comparing,
// so `name` must be passed in lower case.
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

QList<MultipartPart> parseMultipart(const QByteArray &contentType, const QByteArray &body)
{
    if (!contentType.toLower().startsWith("multipart/form-data"))
        throw FileStoreError(QStringLiteral("The upload must be multipart/form-data"), 400);
    const QByteArray boundary = headerParam(contentType, "boundary");
    if (boundary.isEmpty())
        throw FileStoreError(QStringLiteral("The multipart boundary is missing"), 400);
    const QByteArray delimiter = "--" + boundary;
    QList<MultipartPart> parts;
    // Anything before the first delimiter is skipped.
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        throw FileStoreError(QStringLiteral("Malformed multipart body"), 400);
    // At the top of each round pos stands on a delimiter. What follows it decides: "--" ends the
    // body, a line break opens another part, and anything else is malformed.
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
        // Splitting at the line feed leaves a carriage return on the lines, which trimmed() takes
        // off the value.
        for (const QByteArray &line : body.mid(pos, headersEnd - pos).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == "content-disposition") {
                const QByteArray value = line.mid(colon + 1).trimmed();
                part.name = headerParam(value, "name");
                part.fileName = headerParam(value, "filename");
            }
        }
        const qsizetype dataStart = headersEnd + 4;
        // The line break before a delimiter belongs to the delimiter, not to the data, so line
        // breaks inside a file are kept and its last byte is exact.
        const qsizetype next = body.indexOf("\r\n" + delimiter, dataStart);
        if (next < 0)
            throw FileStoreError(QStringLiteral("Malformed multipart body"), 400);
        part.data = body.mid(dataStart, next - dataStart);
        parts.append(part);
        // Steps over that line break only, so that pos is on the delimiter again.
        pos = next + 2;
    }
}

FileStore::FileStore(const QString &root) : m_root(QDir::cleanPath(QDir(root).absolutePath()))
{
    if (!QDir().mkpath(m_root))
        throw FileStoreError(QStringLiteral("Cannot create the file store %1").arg(m_root));
    // Canonical only after mkpath, since a missing folder has no canonical path. resolve()
    // compares canonical paths with m_root, so a root reached through a link would otherwise match
    // nothing.
    m_root = QFileInfo(m_root).canonicalFilePath();
    m_rootFd = ::open(QFile::encodeName(m_root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_rootFd < 0)
        throw FileStoreError(QStringLiteral("Cannot open the file store %1").arg(m_root));
}

FileStore::~FileStore()
{
    if (m_rootFd >= 0)
        ::close(m_rootFd);
}

namespace {

// A file handle closed on every path.
class StoreFd
{
public:
    explicit StoreFd(int fd = -1) : m_fd(fd) {}
    ~StoreFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StoreFd(const StoreFd &) = delete;
    StoreFd &operator=(const StoreFd &) = delete;
    int get() const { return m_fd; }
    // Hands the descriptor to the caller and keeps -1, so the destructor does not close it a
    // second time.
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

} // namespace

// Returns a handle that the caller must close, or -1 when a folder is missing, is a link or cannot
// be made. The path must begin with m_root: with the root /srv/store, /srv/store/a/b.txt opens "a"
// and sets fileName to b.txt. The root itself has no file name and gives -1.
int FileStore::openFolderOf(const QString &path, bool create, QString *fileName) const
{
    QStringList segments = path.mid(m_root.size() + 1).split(u'/', Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return -1;
    *fileName = segments.takeLast();
    // A duplicate, because the walk closes each handle as it moves on and m_rootFd must stay open.
    StoreFd dir(::dup(m_rootFd));
    for (const QString &segment : segments) {
        const QByteArray name = QFile::encodeName(segment);
        // A folder that already exists is fine here; the openat below still refuses the entry if
        // it is a link or no folder.
        if (create && ::mkdirat(dir.get(), name.constData(), 0755) != 0 && errno != EEXIST)
            return -1;
        StoreFd next(::openat(dir.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0)
            return -1;
        dir.reset(next.release());
    }
    return dir.release();
}

QString FileStore::resolve(const QString &relativeIn, bool allowLeadingSlash) const
{
    // The system calls take C strings, which would end at the NUL and name another file than the
    // one checked.
    if (relativeIn.contains(QChar(0)))
        badPath(relativeIn, QStringLiteral("NUL character"));
    QString relative = relativeIn;
    // Done before the other checks, so that "..\x" is split and refused just like "../x".
    relative.replace(u'\\', u'/');
    if (relative.startsWith(u'/')) {
        if (!allowLeadingSlash)
            badPath(relativeIn, QStringLiteral("absolute path"));
        while (relative.startsWith(u'/'))
            relative.remove(0, 1);
    }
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
    // Tested after "." segments are dropped, so "./.owners/a" is caught too.
    if (!segments.isEmpty() && segments.first().compare(QLatin1String(OwnerFolder), Qt::CaseInsensitive) == 0)
        badPath(relativeIn, QStringLiteral("the store's own folder"));
    const QString path = segments.isEmpty() ? m_root : m_root + u'/' + segments.join(u'/');
    // Symbolic links must not lead out of the store either.
    QString existing = path;
    // A file about to be written has no canonical path yet, so the nearest existing folder is
    // checked in its place: for a/b/new.txt with only "a" present, that is "a".
    while (!QFileInfo::exists(existing) && existing.size() > m_root.size())
        existing = QFileInfo(existing).path();
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    // The added slash keeps a sibling such as /srv/store2 from passing as part of /srv/store.
    if (canonical != m_root && !canonical.startsWith(m_root + u'/'))
        badPath(relativeIn, QStringLiteral("outside the file store"));
    return path;
}

void FileStore::write(const QString &basePath, const QString &name, const QByteArray &data) const
{
    if (name.isEmpty())
        badPath(name, QStringLiteral("no file name"));
    resolve(basePath, false);
    // The name may hold folders of its own, which writeAt() creates. An empty basePath is refused,
    // as the joined name then starts with a slash.
    const QString target = resolve(basePath + u'/' + name, false);
    writeAt(target, basePath + u'/' + name, data);
    // Marked only once the data is in place: a failed write throws before this and leaves the
    // former owner's mark.
    if (m_writer)
        markOwner(target, m_writer());
}

void FileStore::markOwner(const QString &target, qint64 userId) const
{
    // The mark has the file's own path below OwnerFolder: docs/a.txt is marked in
    // .owners/docs/a.txt. The path is built directly because resolve() refuses that folder.
    const QString mark = m_root + u'/' + QLatin1String(OwnerFolder) + target.mid(m_root.size());
    if (userId > 0) {
        writeAt(mark, mark.mid(m_root.size() + 1), QByteArray::number(userId));
        return;
    }
    // Written for no user: no longer anyone's.
    QString fileName;
    StoreFd dir(openFolderOf(mark, false, &fileName));
    if (dir.get() >= 0)
        ::unlinkat(dir.get(), QFile::encodeName(fileName).constData(), 0);
}

qint64 FileStore::ownerOf(const QString &relative) const
{
    if (relative.isEmpty())
        return 0;
    const QString mark = m_root + u'/' + QLatin1String(OwnerFolder) + u'/' + relative;
    QString fileName;
    StoreFd dir(openFolderOf(mark, false, &fileName));
    StoreFd fd(dir.get() < 0 ? -1
                             : ::openat(dir.get(), QFile::encodeName(fileName).constData(),
                                        O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    QFile f;
    if (fd.get() < 0 || !f.open(fd.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return 0;
    // The mark is the user's id in decimal, for which 32 bytes are ample; text that is no number
    // gives 0.
    return f.read(32).trimmed().toLongLong();
}

void FileStore::writeAt(const QString &target, const QString &name, const QByteArray &data) const
{
    QString fileName;
    StoreFd dir(openFolderOf(target, true, &fileName));
    if (dir.get() < 0)
        throw FileStoreError(QStringLiteral("Cannot create the folder of %1").arg(name), 500);
    const QByteArray finalName = QFile::encodeName(fileName);
    // Only a plain file is replaced: never a folder, never a link (dangling or not).
    struct stat st;
    if (::fstatat(dir.get(), finalName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode))
        badPath(name, QStringLiteral("not a file name"));
    // The temporary file lies in the target's own folder, since a rename replaces a file in one
    // step only within one file system. Its leading dot keeps it out of list().
    const QByteArray tempName =
        "." + finalName + ".upload-" + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    StoreFd file(::openat(dir.get(), tempName.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    bool ok = file.get() >= 0;
    // A write may take only part of the data, so the loop goes on from `done`. An interrupted call
    // is repeated, and empty data skips the loop and stores an empty file.
    for (qsizetype done = 0; ok && done < data.size();) {
        const ssize_t n = ::write(file.get(), data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += n > 0 ? n : 0;
    }
    // Flushed before the rename, so the final name does not come to stand for data not yet on
    // disk. close() is checked as well, because it can report a late write error.
    ok = ok && ::fsync(file.get()) == 0 && ::close(file.release()) == 0;
    if (ok)
        ok = ::renameat(dir.get(), tempName.constData(), dir.get(), finalName.constData()) == 0;
    // The target was not touched before the rename, so after a failure it still has its former
    // content.
    if (!ok) {
        ::unlinkat(dir.get(), tempName.constData(), 0);
        throw FileStoreError(QStringLiteral("Cannot write %1").arg(name), 500);
    }
}

qint64 FileStore::size(const QString &relative) const
{
    const QString path = resolve(relative, false);
    QString fileName;
    StoreFd dir(openFolderOf(path, false, &fileName));
    struct stat st;
    // A link is looked at itself, not followed, so it counts as not found, as do a folder and the
    // store's root.
    if (dir.get() < 0 ||
        ::fstatat(dir.get(), QFile::encodeName(fileName).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
        throw FileStoreError(QStringLiteral("File not found: %1").arg(relative), 404);
    return qint64(st.st_size);
}

QByteArray FileStore::read(const QString &relative) const
{
    const QString path = resolve(relative, false);
    QString fileName;
    StoreFd dir(openFolderOf(path, false, &fileName));
    StoreFd fd(dir.get() < 0 ? -1
                             : ::openat(dir.get(), QFile::encodeName(fileName).constData(),
                                        O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    QFile f;
    // The type is checked on the opened handle, so the file checked is the file read. fstat must
    // come before release(), which leaves fd empty; from then on the QFile closes the descriptor.
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        !f.open(fd.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw FileStoreError(QStringLiteral("File not found: %1").arg(relative), 404);
    return f.readAll();
}

bool FileStore::exists(const QString &name) const
{
    const QString path = resolve(name, true);
    return path != m_root && QFileInfo(path).isFile();
}

// Returns false, without throwing, for a missing file, a folder, a link or the root; a name that
// resolve() refuses still throws.
bool FileStore::remove(const QString &name) const
{
    const QString path = resolve(name, true);
    QString fileName;
    StoreFd dir(path == m_root ? -1 : openFolderOf(path, false, &fileName));
    const QByteArray entry = QFile::encodeName(fileName);
    struct stat st;
    const bool removed = dir.get() >= 0 && ::fstatat(dir.get(), entry.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                         S_ISREG(st.st_mode) && ::unlinkat(dir.get(), entry.constData(), 0) == 0;
    // User 0 makes markOwner() delete the mark, so a later file of the same name does not inherit
    // this owner.
    if (removed)
        markOwner(path, 0);
    return removed;
}

QJsonArray FileStore::list(const QString &path, const QString &mask) const
{
    const QDir dir(resolve(path, true));
    QJsonArray out;
    // The mask applies to folders as well as files. Hidden entries are not asked for, which leaves
    // out OwnerFolder, and a missing folder gives an empty array.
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
