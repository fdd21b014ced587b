#pragma once
// File, path and system helpers of the import, export and attachment windows.
// Paths take '/' (and, from stored Windows paths, '\') as delimiters.

#include <QString>
#include <QStringList>

// Adds folder + name of every entry matching mask in folder (files and folders alike,
// "." and ".." when the mask matches them), in name order; with recurse, does the same
// for every sub-folder (links to folders are not followed). folder ends with a delimiter.
void FindFilesRecursive(const QString &folder, const QString &mask, bool recurse, QStringList &list);
// True when some entry (file or folder) matches the path or mask.
bool FileExistsMask(const QString &pathOrMask);
// Creates and deletes a temporary file in folder; true when both succeed.
bool CanWriteToFolder(const QString &folder);
// The user's documents folder, absolute, with a trailing '/', made when it is missing;
// ELoggedError (from GetUserDocumentsDir) when the system names none.
QString GetDocumentsPath();
// The path without '"' when it exists; Linux has no 8.3 names, so the path itself
// stands for its short form. Empty when it does not exist or is longer than 259.
QString ShortPathOf(const QString &path);
// The version text of the file; for an empty name the program's own version.
QString GetVersionString(const QString &fileName);
// The system's text of the calling thread's last error code; empty when there is none.
QString LastErrorText();
// The variable's value; empty when it is not set.
QString GetEnvironmentText(const QString &name);
// The file-name part of a path chosen for an import, or empty when the name holds
// an accented letter or an apostrophe (the user is told which).
QString ValidImportFileName(const QString &path);
// The file-name part of a name that came from outside (a server reply, an edit) for
// use inside one folder: '/' and '\\' both delimit; empty for ".", ".." and names with
// control characters.
QString PlainFileName(const QString &name);
