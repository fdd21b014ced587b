#include "filedoors.h"
#include "arearows.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"

#include <QDir>
#include <QJsonObject>

namespace qiro::server {

namespace {

// The folders a window guards: its right to read them, and to write and remove in them; of
// a folder whose every file is its writer's own, each file its writer's alone, the rights
// standing for a file of no known writer.
struct FolderDoor
{
    const char *folder; // store-relative, no trailing slash
    RightNeed read;
    RightNeed change;
    bool ownFiles = false;
};

const QList<FolderDoor> &folderDoors()
{
    static const QList<FolderDoor> doors{
        // The attachments' central folder: the attachment window's rights (viewing reads,
        // editing changes).
        {"mellekletek",
         {{QStringLiteral("attachment_view"), QStringLiteral("attachment_edit")}},
         {{QStringLiteral("attachment_edit")}}},
        // The exports and imports: every file is the user's whose call or upload wrote it.
        {"expimp", {}, {}, true},
        // The working files a window hands the server: its writer's own.
        {"tmp", {}, {}, true},
    };
    return doors;
}

const FolderDoor *doorOf(const QString &name)
{
    for (const FolderDoor &d : folderDoors()) {
        const QString folder = QLatin1String(d.folder);
        if (name.compare(folder, Qt::CaseInsensitive) == 0 ||
            name.startsWith(folder + u'/', Qt::CaseInsensitive))
            return &d;
    }
    return nullptr;
}

SecurityError refusal(const QString &name)
{
    return SecurityError(QStringLiteral("Access denied: the file %1 is not yours to use").arg(name), -20403);
}

bool mayUse(Database &db, const FileStore &files, qint64 userId, const QString &name, FileUse use)
{
    if (userId == 0)
        return false;
    if (const qint64 owner = jobOutputOwner(db, name); owner != 0)
        return owner == userId;
    if (const FolderDoor *door = doorOf(name)) {
        if (door->ownFiles) {
            if (const qint64 writer = files.ownerOf(name); writer != 0)
                return writer == userId;
        }
        return db.meetsNeed(userId, use == FileUse::Read ? door->read : door->change);
    }
    return true;
}

} // namespace

QString storeName(const FileStore &files, const QString &given)
{
    const QString absolute = files.resolve(given, true);
    const QString relative = QDir(files.root()).relativeFilePath(absolute);
    return relative == QLatin1String(".") ? QString() : relative;
}

qint64 jobOutputOwner(Database &db, const QString &name)
{
    if (name.isEmpty())
        return 0;
    return integer(firstRow(db,
                            QStringLiteral("select min(user_id) u from server_job where result_file is not null and "
                                           "ltrim(replace(result_file, '//', '/'), '/') = :f"),
                            {{"f", name}})
                       .value(QStringLiteral("u")));
}

void requireFileUse(Database &db, const FileStore &files, qint64 userId, const QString &given, FileUse use)
{
    const QString name = storeName(files, given);
    if (!mayUse(db, files, userId, name, use))
        throw refusal(name);
}

QJsonArray listForUser(Database &db, const FileStore &files, qint64 userId, const QString &path,
                       const QString &mask)
{
    const QString folder = storeName(files, path);
    if (!folder.isEmpty() && !mayUse(db, files, userId, folder, FileUse::Read))
        throw refusal(folder);
    QJsonArray out;
    for (const QJsonValue &entry : files.list(path, mask)) {
        const QString name = entry.toObject().value(QStringLiteral("name")).toString();
        const QString stored = folder.isEmpty() ? name : folder + u'/' + name;
        // Of a folder whose files are their writers' own, a user is shown his own files and
        // every subfolder (whose files are listed so in turn).
        const FolderDoor *door = doorOf(stored);
        const bool ownFolder = door && door->ownFiles && entry.toObject().value(QStringLiteral("dir")).toBool();
        if (ownFolder ? db.meetsNeed(userId, door->read) : mayUse(db, files, userId, stored, FileUse::Read))
            out.append(entry);
    }
    return out;
}

} // namespace qiro::server
