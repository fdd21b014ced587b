#pragma once
// File routines and the folder chooser: copying with a progress display, moving,
// clearing folders, name checks, and TZBrowseFolderDlg (the desktop's folder dialog).
// Linux has no drive letters, file attribute bits or short 8.3 names: the read-only
// attribute is the owner's write permission, and the short path of a name is its
// full path.

#include <QObject>
#include <QString>
#include <functional>

#include "base/exception.h"

QIRO_DECLARE_EXCEPTION(EFileUtilError, Exception)

class QWidget;

// Progress displays of any class: the first registered class (from the last
// registered back) that the control inherits names its maximum, minimum and
// position properties. QProgressBar ("maximum", "minimum", "value") is registered.
void RegisterProgressClass(const char *className, const char *maxName, const char *minName, const char *posName);
bool SetProgressMax(QObject *control, qint64 value);
bool SetProgressMin(QObject *control, qint64 value);
bool SetProgressValue(QObject *control, qint64 value);

// The folder with a trailing "/" ("" stays "").
QString NormalDir(const QString &dir);
bool DirExists(const QString &name);
// Readable attributes containing all of: 1 read-only (no write permission for the
// owner), 16 folder, 2 hidden (a name starting with ".").
bool HasAttr(const QString &name, int attributes);
// The size of the file, or -1.
qint64 GetFileSize(const QString &name);
// Copies in 8,192-byte blocks; into a folder the file keeps its name; the copy gets
// the source's modification time. Raises EFileError "Cannot open file %s", "Cannot
// create file %s", "Stream read error" or "Stream write error".
void CopyFileWithProgress(const QString &source, const QString &destination, QObject *progress = nullptr);
// Renames; when that fails (another file system) copies and deletes the source.
void MoveFileForced(const QString &source, const QString &destination);
// Deletes what the folder holds (sub-folders too); with removeFolder the folder as
// well. False when the folder does not exist or anything could not be deleted.
bool ClearDir(const QString &folder, bool removeFolder);
// Not empty and none of < > " [ ] |.
bool ValidFileName(const QString &name);
// ValidFileName, and no control characters.
bool IsUsableFileName(const QString &name);
// The name in double quotes when it holds a blank and does not start with one.
QString QuoteFileName(const QString &name);
QString ExpandToFullPath(const QString &name);
QString ShortPathName(const QString &name);

// The desktop's folder chooser. Tests replace it (SetFolderChooser).
class TZBrowseFolderDlg : public QObject
{
    Q_OBJECT
public:
    explicit TZBrowseFolderDlg(QObject *parent = nullptr);
    QString DialogText;
    QString Directory;
    int HelpContext = 0;
    // True when a folder was chosen; it is then in Directory.
    bool Execute(QWidget *parent = nullptr);
};

// (start folder, title) -> the chosen folder, or empty when cancelled.
using FolderChooser = std::function<QString(const QString &start, const QString &title)>;
FolderChooser SetFolderChooser(FolderChooser chooser);
// (start name, title, save?) -> the chosen file, or empty when cancelled.
using FileChooser = std::function<QString(const QString &start, const QString &title, const QString &filter,
                                          bool save)>;
FileChooser SetFileChooser(FileChooser chooser);
QString ChooseFileName(const QString &start, const QString &title, const QString &filter, bool save);

bool BrowseDirectory(QString &folder, const QString &title, int helpContext = 0);
