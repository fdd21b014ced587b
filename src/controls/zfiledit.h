#pragma once
// Edits that hold a file name or a folder, with a button that opens the desktop's
// file dialog or folder chooser, and that take files dropped onto them.

#include <QStringList>
#include <functional>

#include "controls/zcomboedit.h"

class TZFileDirEdit : public TZCustomComboEdit
{
    Q_OBJECT
public:
    // May change the name or cancel (action false).
    using TExecOpenDialogEvent = std::function<void(QObject *sender, QString &name, bool &action)>;

    explicit TZFileDirEdit(QWidget *parent = nullptr);

    bool AcceptFiles() const { return m_acceptFiles; }
    void SetAcceptFiles(bool value);
    TExecOpenDialogEvent OnBeforeDialog;
    TExecOpenDialogEvent OnAfterDialog;

    virtual QString FullNames() const = 0;
    virtual QString ShortNames() const = 0;
    // Files dropped from the desktop: the first (or, with several folders allowed,
    // every) name.
    void DropFiles(const QStringList &names);

signals:
    void OnDropFiles();

protected:
    virtual void TakeDroppedName(const QString &name) = 0;
    void FireBeforeDialog(QString &name, bool &action);
    void FireAfterDialog(QString &name, bool &action);
    bool Multiple() const { return m_multiple; }
    void SetMultiple(bool value) { m_multiple = value; }
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool m_acceptFiles = false;
    bool m_multiple = false;
};

class TZFilenameEdit : public TZFileDirEdit
{
    Q_OBJECT
public:
    enum TFileDialogKind
    {
        dkOpen,
        dkSave,
        dkOpenPicture,
        dkSavePicture
    };

    explicit TZFilenameEdit(QWidget *parent = nullptr);

    QString FileName() const { return text(); }
    // A name that is not usable raises EComboEditError "Invalid file name - %s";
    // a name with a blank is quoted.
    void SetFileName(const QString &name);
    TFileDialogKind DialogKind() const { return m_dialogKind; }
    void SetDialogKind(TFileDialogKind value) { m_dialogKind = value; }
    QString DefaultExt;
    QString Filter = QStringLiteral("All files (*.*)|*.*");
    int FilterIndex = 1;
    QString InitialDir;
    QString DialogTitle = QStringLiteral("Browse");

    QString FullNames() const override;
    QString ShortNames() const override;

protected:
    void ButtonClick() override;
    void TakeDroppedName(const QString &name) override { SetFileName(name); }

private:
    TFileDialogKind m_dialogKind = dkOpen;
};

class TZDirectoryEdit : public TZFileDirEdit
{
    Q_OBJECT
public:
    explicit TZDirectoryEdit(QWidget *parent = nullptr);

    QString DialogText;
    QString InitialDir;
    bool MultipleDirs() const { return Multiple(); }
    void SetMultipleDirs(bool value) { SetMultiple(value); }

    QString FullNames() const override;
    QString ShortNames() const override;

protected:
    void ButtonClick() override;
    void TakeDroppedName(const QString &name) override;

private:
    void addFolder(const QString &folder);
};
