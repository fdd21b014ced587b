/*
 * File and path helpers, progress reporting to a control of any registered class, and the file and
 * folder choosers. Copying reports through setProgressProperty, which finds the control's
 * properties by name, so nothing here depends on a progress bar type. Moving falls back on
 * copying. The two choosers live in function-local slots: while a slot is empty the Qt dialog
 * asks, and a function put there by SetFileChooser or SetFolderChooser answers instead.
 */
#include "controls/zfileutil.h"
#include "base/serviceslots.h"


#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QList>
#include <QMetaProperty>

namespace {

struct ProgressClass
{
    QByteArray className, maxName, minName, posName;
};

// Built on first use, so a class can be registered even while other static objects are still being
// initialised.
QList<ProgressClass> &progressClasses()
{
    static QList<ProgressClass> classes = {{"QProgressBar", "maximum", "minimum", "value"}};
    return classes;
}

// Writes the maximum (0), the minimum (1) or the position (any other value of which). The list is
// searched from its end, so a later registration overrides an earlier one for the same class. The
// first match decides: if its property is missing or is neither int nor long long, the answer is
// false and older entries are not tried. A null control also gives false, which lets callers run
// without a display.
bool setProgressProperty(QObject *control, int which, qint64 value)
{
    if (!control)
        return false;
    const QList<ProgressClass> &classes = progressClasses();
    for (qsizetype i = classes.size() - 1; i >= 0; --i) {
        const ProgressClass &entry = classes.at(i);
        if (!control->inherits(entry.className.constData()))
            continue;
        const QByteArray &name = which == 0 ? entry.maxName : which == 1 ? entry.minName : entry.posName;
        const int index = control->metaObject()->indexOfProperty(name.constData());
        if (index < 0)
            return false;
        const QMetaProperty property = control->metaObject()->property(index);
        if (property.typeId() != QMetaType::Int && property.typeId() != QMetaType::LongLong)
            return false;
        // Sizes beyond an int are shown in kilobytes' proportion by the caller's maximum.
        return property.write(control, property.typeId() == QMetaType::Int
                                           ? QVariant(int(qMin<qint64>(value, INT_MAX)))
                                           : QVariant(value));
    }
    return false;
}

FolderChooser &folderChooser()
{
    static FolderChooser chooser;
    QIRO_NOTE_SLOT_OR(chooser, "the desktop's file or folder dialog asks");
    return chooser;
}

FileChooser &fileChooser()
{
    static FileChooser chooser;
    QIRO_NOTE_SLOT_OR(chooser, "the desktop's file or folder dialog asks");
    return chooser;
}

} // namespace

void RegisterProgressClass(const char *className, const char *maxName, const char *minName, const char *posName)
{
    progressClasses().append({className, maxName, minName, posName});
}

bool SetProgressMax(QObject *control, qint64 value)
{
    return setProgressProperty(control, 0, value);
}

bool SetProgressMin(QObject *control, qint64 value)
{
    return setProgressProperty(control, 1, value);
}

bool SetProgressValue(QObject *control, qint64 value)
{
    return setProgressProperty(control, 2, value);
}

QString NormalDir(const QString &dir)
{
    // An empty name must stay empty; with a slash added it would mean the root folder.
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')))
        return dir;
    return dir + QLatin1Char('/');
}

bool DirExists(const QString &name)
{
    return !name.isEmpty() && QFileInfo(name).isDir();
}

// Collects the attributes present as bits and wants all the requested ones. Asking for 18 (16 + 2)
// is true for a folder ".cache" and false for a folder "cache", which has just 16. Asking for 0 is
// true for whatever exists.
bool HasAttr(const QString &name, int attributes)
{
    const QFileInfo info(name);
    if (!info.exists())
        return false;
    int present = 0;
    if (!info.permission(QFileDevice::WriteOwner))
        present |= 1;
    if (info.fileName().startsWith(QLatin1Char('.')))
        present |= 2;
    if (info.isDir())
        present |= 16;
    return (present & attributes) == attributes;
}

qint64 GetFileSize(const QString &name)
{
    const QFileInfo info(name);
    // A folder or a missing file gives -1, which keeps them apart from an empty file with 0.
    return info.isFile() ? info.size() : -1;
}

void CopyFileWithProgress(const QString &source, const QString &destination, QObject *progress)
{
    QString target = destination;
    if (DirExists(target))
        target = NormalDir(target) + QFileInfo(source).fileName();
    // The source is opened before the target is created, so an unreadable source leaves an
    // existing target as it was.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw EFileUtilError(QStringLiteral("Cannot open file %1").arg(source));
    // The range goes first, since QProgressBar ignores a position outside its range.
    SetProgressMax(progress, in.size());
    SetProgressMin(progress, 0);
    SetProgressValue(progress, 0);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFileUtilError(QStringLiteral("Cannot create file %1").arg(target));
    QByteArray block(8192, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        const qint64 read = in.read(block.data(), block.size());
        if (read < 0)
            throw EFileUtilError(QStringLiteral("Stream read error"));
        if (read > 0 && out.write(block.constData(), read) != read)
            throw EFileUtilError(QStringLiteral("Stream write error"));
        copied += read;
        SetProgressValue(progress, copied);
        // A short block ends the copy: 20,000 bytes are read as 8,192, 8,192 and 3,616. A file of
        // exactly 16,384 bytes needs a third read, which returns 0 and writes nothing.
        if (read < block.size())
            break;
    }
    // Closed before the time is set, because writing out buffered data later would change the
    // modification time again.
    out.close();
    QFile stamped(target);
    if (stamped.open(QIODevice::ReadWrite))
        stamped.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
}

void MoveFileForced(const QString &source, const QString &destination)
{
    const QString target = ExpandToFullPath(destination);
    // QFile::rename does not replace an existing target, so that case goes on to the copy, which
    // overwrites a file or copies into a folder. A source that does not exist is passed over
    // silently.
    if (QFile::rename(source, target) || !QFile::exists(source))
        return;
    QFile(source).setPermissions(QFile(source).permissions() | QFileDevice::WriteOwner);
    // Raises on failure, so the source is removed only after the copy has gone through.
    CopyFileWithProgress(source, target);
    QFile::remove(source);
}

bool ClearDir(const QString &folder, bool removeFolder)
{
    if (!DirExists(folder))
        return false;
    bool ok = true;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        // A link to a folder is deleted as a link; following it would clear a folder elsewhere.
        if (entry.isDir() && !entry.isSymLink()) {
            // The call stands before "&& ok" so that one failure does not keep the remaining
            // entries from being processed.
            ok = ClearDir(entry.filePath(), removeFolder) && ok;
            continue;
        }
        QFile file(entry.filePath());
        if (!entry.isWritable())
            file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
        ok = file.remove() && ok;
    }
    // The root folder is never removed, and rmdir takes only an empty folder.
    if (removeFolder && ok && QDir(folder).absolutePath() != QDir::rootPath())
        ok = QDir().rmdir(folder);
    return ok;
}

// A "/" is allowed, so whole paths pass. A name in quotes does not; callers strip them first.
bool ValidFileName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (QStringLiteral("<>\"[]|").contains(c))
            return false;
    }
    return true;
}

bool IsUsableFileName(const QString &name)
{
    if (!ValidFileName(name))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32)
            return false;
    }
    return true;
}

QString QuoteFileName(const QString &name)
{
    if (name.contains(QLatin1Char(' ')) && !name.startsWith(QLatin1Char('"')))
        return QLatin1Char('"') + name + QLatin1Char('"');
    return name;
}

QString ExpandToFullPath(const QString &name)
{
    // A relative name is resolved against the working directory; the file need not exist.
    return name.isEmpty() ? name : QFileInfo(name).absoluteFilePath();
}

QString ShortPathName(const QString &name)
{
    return ExpandToFullPath(name);
}

// Returns the former chooser so that the caller can put it back. Setting an empty one brings the
// Qt dialog back.
FolderChooser SetFolderChooser(FolderChooser chooser)
{
    FolderChooser previous = std::move(folderChooser());
    folderChooser() = std::move(chooser);
    return previous;
}

FileChooser SetFileChooser(FileChooser chooser)
{
    FileChooser previous = std::move(fileChooser());
    fileChooser() = std::move(chooser);
    return previous;
}

QString ChooseFileName(const QString &start, const QString &title, const QString &filter, bool save)
{
    // A replacement chooser gets the filter in its "|" form, not in Qt's.
    if (fileChooser())
        return fileChooser()(start, title, filter, save);
    QString qtFilter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Turns pairs of description and patterns into Qt's form: "Text|*.txt;*.log|All|*" becomes
    // "Text (*.txt *.log);;All (*)". A last description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        qtFilter += (qtFilter.isEmpty() ? QString() : QStringLiteral(";;")) + parts.at(i) + QStringLiteral(" (") +
                    QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    return save ? QFileDialog::getSaveFileName(nullptr, title, start, qtFilter)
                : QFileDialog::getOpenFileName(nullptr, title, start, qtFilter);
}

TZBrowseFolderDlg::TZBrowseFolderDlg(QObject *parent) : QObject(parent) {}

// Directory is both the start folder and the result. It keeps its value on a cancel or when the
// answer is no existing folder, which is checked for a replacement chooser too.
bool TZBrowseFolderDlg::Execute(QWidget *parent)
{
    QString chosen;
    if (folderChooser())
        chosen = folderChooser()(Directory, DialogText);
    else
        chosen = QFileDialog::getExistingDirectory(parent, DialogText, Directory);
    if (chosen.isEmpty() || !DirExists(chosen))
        return false;
    Directory = chosen;
    return true;
}

bool BrowseDirectory(QString &folder, const QString &title, int helpContext)
{
    TZBrowseFolderDlg dialog;
    dialog.DialogText = title;
    dialog.Directory = folder;
    dialog.HelpContext = helpContext;
    if (!dialog.Execute())
        return false;
    folder = dialog.Directory;
    return true;
}
