#pragma once
// Who may use a name of the file store. Every folder the server or a window writes is listed
// in the table of filedoors.cpp with the rights of the window that owns it (reading, and
// writing and removing); a name in no listed folder is refused. A job's output is its
// user's alone, whatever folder it lies in; of a folder whose files are their writers' own
// (the exports, the working files) each file is its writer's alone; the print of an invoice
// is also its site's, and there is none of an invoice not written.

#include <QJsonArray>
#include <QString>

namespace qiro::server {

class Database;
class FileStore;

enum class FileUse
{
    Read,   // a download, files.exists
    Write,  // an upload
    Remove, // files.remove
};

// The store-relative name of a name given from outside, as the store resolves it ("a//b",
// "/a/./b" and "a/b" are one name); FileStoreError 400 for a name outside the store.
QString storeName(const FileStore &files, const QString &given);

// Whether the name lies in a folder of the store's list (a store-relative name, as
// storeName gives it; inListedFolder resolves a given one first).
bool isListedFolder(const QString &name);
bool inListedFolder(const FileStore &files, const QString &given);

// Refuses (SecurityError -20403) unless the user may use the stored name so.
void requireFileUse(Database &db, const FileStore &files, qint64 userId, const QString &given, FileUse use);

// files.list: the folder's entries that the user may read; refused for a folder the user
// may not read.
QJsonArray listForUser(Database &db, const FileStore &files, qint64 userId, const QString &path,
                       const QString &mask);

// The name of an invoice's print in the store's "invoice" folder, made from its number
// with nothing that could leave a folder.
QString invoicePdfName(const QString &number);

// The user of the job whose output the stored name is (0: no job's).
qint64 jobOutputOwner(Database &db, const QString &name);

} // namespace qiro::server
