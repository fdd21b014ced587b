#pragma once
// The server's file store: uploads, downloads and the files.* calls, every path
// confined to the store folder. Files are opened relative to a handle of the store,
// never through a symbolic link, and uploads are created fresh (O_EXCL) before they
// take their name.

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <functional>

namespace qiro::server {

struct MultipartPart
{
    QByteArray name;
    QByteArray fileName;
    QByteArray data;
};

// Parts of a multipart/form-data body; throws FileStoreError on a malformed one.
QList<MultipartPart> parseMultipart(const QByteArray &contentType, const QByteArray &body);

class FileStore
{
public:
    explicit FileStore(const QString &root);
    ~FileStore();
    FileStore(const FileStore &) = delete;
    FileStore &operator=(const FileStore &) = delete;
    const QString &root() const { return m_root; }

    // The absolute path of a store-relative name. Refuses NUL, "..", drive letters and,
    // unless leading slashes are allowed (the files.* names are written so), absolute
    // paths; FileStoreError code 400.
    QString resolve(const QString &relative, bool allowLeadingSlash) const;

    void write(const QString &basePath, const QString &name, const QByteArray &data) const;
    QByteArray read(const QString &relative) const; // FileStoreError code 404 when missing
    bool exists(const QString &name) const;
    // The size in bytes of a stored file (FileStoreError code 404 when missing), so that an
    // import refuses a file too large before reading it.
    qint64 size(const QString &relative) const;
    bool remove(const QString &name) const;
    // Entries of a folder matching a wildcard mask: [{"name","size","date","dir"}].
    QJsonArray list(const QString &path, const QString &mask) const;

    // Who writes: the user the current call acts for (0 for the server's own work). Every
    // file written then is marked as that user's, beside the store's names (OwnerFolder),
    // until it is written again or removed.
    void setWriterSource(std::function<qint64()> writer) { m_writer = std::move(writer); }
    // The user who last wrote a stored name (store-relative, as storeName gives it); 0 when
    // none is known.
    qint64 ownerOf(const QString &relative) const;
    // The hidden folder of the owners' marks: no name given from outside reaches it.
    static constexpr const char OwnerFolder[] = ".owners";

private:
    // Writes data under an absolute path of the store, replacing a plain file only.
    void writeAt(const QString &target, const QString &shown, const QByteArray &data) const;
    void markOwner(const QString &target, qint64 userId) const;
    // The folder of a resolved path, opened from the store's handle one name at a time,
    // never through a symbolic link (made when `create`); the file's name in `fileName`.
    int openFolderOf(const QString &path, bool create, QString *fileName) const;

    QString m_root;
    int m_rootFd = -1; // the store folder: every file is reached from this handle
    std::function<qint64()> m_writer;
};

} // namespace qiro::server
