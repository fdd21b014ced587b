#pragma once
// Who may use a name of the file store. A folder is read and written under the right of
// the window that owns it (a folder no window guards is every logged-in user's working
// folder, as the table of filedoors.cpp says with its reason); a job's output is its
// user's alone, whatever folder it lies in, and so is every file of a folder whose files
// are their writers' own (the exports, the working files); a removal asks the right to
// change what it removes.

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

// Refuses (SecurityError -20403) unless the user may use the stored name so.
void requireFileUse(Database &db, const FileStore &files, qint64 userId, const QString &given, FileUse use);

// files.list: the folder's entries that the user may read; refused for a folder the user
// may not read.
QJsonArray listForUser(Database &db, const FileStore &files, qint64 userId, const QString &path,
                       const QString &mask);

// The user of the job whose output the stored name is (0: no job's).
qint64 jobOutputOwner(Database &db, const QString &name);

} // namespace qiro::server
