#pragma once
// The program's standard dialogs: the toolkit's file, picture, font and colour dialogs
// whose object names pass through the house naming rule. The print and printer-setup
// dialogs are in controls/print/zprintdialogs.h, with Qt's print support library.
// The server shortcut file and the DNS queries are in framework/ui/zsysfile.h and
// framework/dnsconfig.h.

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

// SetName of the dialogs: the name given, through the house naming rule of the
// dialog's class.
class TZNamedDialog
{
public:
    void SetName(const QString &name);

protected:
    TZNamedDialog() = default;
    virtual ~TZNamedDialog() = default;
};

class TZOpenDialog : public QFileDialog, public TZNamedDialog
{
    Q_OBJECT
public:
    explicit TZOpenDialog(QWidget *parent = nullptr);
};

class TZSaveDialog : public QFileDialog, public TZNamedDialog
{
    Q_OBJECT
public:
    explicit TZSaveDialog(QWidget *parent = nullptr);
    // On, a name in a folder that does not exist is refused with a warning and the dialog
    // stays open for another name.
    void SetFolderMustExist(bool on) { m_folderMustExist = on; }

protected:
    void accept() override;

private:
    bool m_folderMustExist = false;
};

// The warning that a file's folder does not exist, naming the folder.
QString MissingFolderText(const QString &folder);

// An open dialog for the picture formats the toolkit reads.
class TZOpenPictureDialog : public TZOpenDialog
{
    Q_OBJECT
public:
    explicit TZOpenPictureDialog(QWidget *parent = nullptr);
};

class TZFontDialog : public QFontDialog, public TZNamedDialog
{
    Q_OBJECT
public:
    using QFontDialog::QFontDialog;
};

class TZColorDialog : public QColorDialog, public TZNamedDialog
{
    Q_OBJECT
public:
    using QColorDialog::QColorDialog;
};
