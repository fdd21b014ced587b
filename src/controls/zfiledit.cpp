/*
 * Edits whose button opens a chooser and which take dropped files, with the result kept as the
 * edit's text. The button path is the same for a file and a folder: OnBeforeDialog may change the
 * start value or cancel, the chooser runs, OnAfterDialog may change or refuse the result, and then
 * the text is written. Drops go through DropFiles to the subclass's TakeDroppedName. InitialDir
 * carries the last folder from one use of the button to the next. File names with a blank are
 * stored in quotes, so code that needs the bare path strips them first.
 */
#include "controls/zfiledit.h"

#include "controls/zfileutil.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>

namespace {

// With multiple set, text is a ";" list: parts are trimmed, converted one by one, and dropped when
// the result is empty, so "/a; ;/b" gives "/a;/b". Otherwise a ";" is just part of the one name.
QString joinConverted(const QString &text, bool multiple, const std::function<QString(const QString &)> &convert)
{
    if (!multiple)
        return convert(text);
    QStringList parts;
    for (const QString &part : text.split(QLatin1Char(';'))) {
        const QString converted = convert(part.trimmed());
        if (!converted.isEmpty())
            parts.append(converted);
    }
    return parts.join(QLatin1Char(';'));
}

QString unquoted(const QString &name)
{
    // The length check keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        return name.mid(1, name.size() - 2);
    return name;
}

} // namespace

TZFileDirEdit::TZFileDirEdit(QWidget *parent) : TZCustomComboEdit(parent)
{
    SetGlyphKind(gkEllipsis);
}

void TZFileDirEdit::SetAcceptFiles(bool value)
{
    m_acceptFiles = value;
    setAcceptDrops(value);
}

void TZFileDirEdit::FireBeforeDialog(QString &name, bool &action)
{
    if (OnBeforeDialog)
        OnBeforeDialog(this, name, action);
}

void TZFileDirEdit::FireAfterDialog(QString &name, bool &action)
{
    if (OnAfterDialog)
        OnAfterDialog(this, name, action);
}

void TZFileDirEdit::DropFiles(const QStringList &names)
{
    if (names.isEmpty())
        return;
    // A list takes the names one after the other; a single edit takes the first, cut to 255
    // characters.
    if (m_multiple) {
        for (const QString &name : names)
            TakeDroppedName(name);
    } else {
        TakeDroppedName(names.first().left(255));
    }
    // Sent once per drop, after the text holds the new names; an empty list sends nothing.
    emit OnDropFiles();
}

void TZFileDirEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_acceptFiles && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        TZCustomComboEdit::dragEnterEvent(event);
}

void TZFileDirEdit::dropEvent(QDropEvent *event)
{
    if (!m_acceptFiles || !event->mimeData()->hasUrls()) {
        TZCustomComboEdit::dropEvent(event);
        return;
    }
    QStringList names;
    for (const QUrl &url : event->mimeData()->urls()) {
        // Links to anything but local files are left out; if none remain, DropFiles does nothing.
        if (url.isLocalFile())
            names.append(url.toLocalFile());
    }
    DropFiles(names);
    event->acceptProposedAction();
}

// ---------------------------------------------------------------------------------
// TZFilenameEdit

TZFilenameEdit::TZFilenameEdit(QWidget *parent) : TZFileDirEdit(parent) {}

void TZFilenameEdit::SetFileName(const QString &name)
{
    // Checked without its quotes, because IsUsableFileName refuses the quote character itself. An
    // empty name is allowed and clears the edit.
    if (!name.isEmpty() && !IsUsableFileName(unquoted(name)))
        throw EComboEditError(QStringLiteral("Invalid file name - %1").arg(name));
    setText(QuoteFileName(name));
}

QString TZFilenameEdit::FullNames() const
{
    return ExpandToFullPath(unquoted(text()));
}

QString TZFilenameEdit::ShortNames() const
{
    return ShortPathName(unquoted(text()));
}

void TZFilenameEdit::ButtonClick()
{
    TZCustomComboEdit::ButtonClick();
    QString name = unquoted(text());
    bool action = true;
    FireBeforeDialog(name, action);
    if (!action)
        return;
    QString start = name;
    if (IsUsableFileName(name)) {
        const QString folder = QFileInfo(name).absolutePath();
        if (DirExists(folder))
            InitialDir = folder;
    }
    // An empty name gets here with InitialDir untouched: "/data" makes the dialog start at
    // "/data/".
    if (QFileInfo(start).isRelative() && !InitialDir.isEmpty())
        start = NormalDir(InitialDir) + start;
    const QString chosen = ChooseFileName(start, DialogTitle, Filter, m_dialogKind != dkOpen);
    if (!chosen.isEmpty())
        name = chosen;
    if (focusPolicy() != Qt::NoFocus)
        setFocus();
    // Also called after a cancelled dialog; name then still holds what OnBeforeDialog left in it.
    FireAfterDialog(name, action);
    if (!action)
        return;
    setText(QuoteFileName(name));
    if (!chosen.isEmpty())
        InitialDir = QFileInfo(chosen).absolutePath();
}

// ---------------------------------------------------------------------------------
// TZDirectoryEdit

TZDirectoryEdit::TZDirectoryEdit(QWidget *parent) : TZFileDirEdit(parent) {}

QString TZDirectoryEdit::FullNames() const
{
    return joinConverted(text(), Multiple(), [](const QString &part) { return ExpandToFullPath(part); });
}

QString TZDirectoryEdit::ShortNames() const
{
    return joinConverted(text(), Multiple(), [](const QString &part) { return ShortPathName(part); });
}

// Selected text gives way to the new folder. In a list the folder is appended to what remains:
// "/a" becomes "/a;/b", but with the whole text selected only "/b" is left.
void TZDirectoryEdit::addFolder(const QString &folder)
{
    QString current = text();
    if (hasSelectedText())
        current.remove(selectionStart(), selectedText().size());
    if (!current.isEmpty() && Multiple())
        setText(current + QLatin1Char(';') + folder);
    else
        setText(folder);
}

void TZDirectoryEdit::ButtonClick()
{
    TZCustomComboEdit::ButtonClick();
    QString folder = text();
    bool action = true;
    FireBeforeDialog(folder, action);
    if (!action)
        return;
    if (folder.isEmpty())
        folder = InitialDir.isEmpty() ? QStringLiteral("/") : InitialDir;
    else if (!DirExists(folder))
        folder = QStringLiteral("/");
    TZBrowseFolderDlg dialog;
    dialog.DialogText = DialogText;
    dialog.Directory = folder;
    const bool chosen = dialog.Execute(this);
    if (focusPolicy() != Qt::NoFocus)
        setFocus();
    // A cancel hands OnAfterDialog an empty result. A handler that fills it in still gets its
    // folder added.
    QString result = chosen ? dialog.Directory : QString();
    FireAfterDialog(result, action);
    if (!action || result.isEmpty())
        return;
    addFolder(result);
    // Tested again because OnAfterDialog may have put in a folder that does not exist.
    if (DirExists(result))
        InitialDir = result;
}

void TZDirectoryEdit::TakeDroppedName(const QString &name)
{
    const QFileInfo info(name);
    // A dropped file stands for the folder it lies in: "/data/a.txt" adds "/data".
    addFolder(info.isFile() ? info.absolutePath() : name);
}
