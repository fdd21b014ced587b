#pragma once
// Office print templates kept on the application server: the active version of a
// template code for the office application and kind in use is found and downloaded
// (FetchDotTemplate); the template editor adds a template, a new version of one, marks
// one deleted (a new active version without a file) or downloads one for editing.
//
// Applications: 1 Microsoft Office, 2 OpenOffice.org. Kinds: 1 word processor, 2
// spreadsheet (callers name the kind by index: 0 word processor, 1 spreadsheet).

#include "controls/zform.h"

#include <QString>
#include <exception>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TZButton;

// The template the document filling works on, shared by the whole program.
struct TCurrentDotTemplate
{
    QString fileName;    // the server's file name (SABLON_ID)
    QString displayName;
    int kind = 1;
    QString templatePath; // the local copy of the template
    QString documentPath; // where the filled document goes
};
TCurrentDotTemplate &CurrentDotTemplate();

bool IsDotEnabled();
// The extensions of an application's kind: the template's, the document's, and the
// further ones an upload accepts.
QString DotTemplateExtension(int application, int kind);
QString DotDocumentExtension(int application, int kind);
QStringList DotAcceptedExtensions(int application, int kind);
// The application of an office kind of the office library (Microsoft 1, else 2).
int DotApplicationOfOffice(int officeKind);
// The application of the office provider in use.
int ActiveDotApplication();

// Finds the active template of the code for the application in use and the kind index
// and downloads it into the session's temporary folder; every failure is shown.
bool FetchDotTemplate(const QString &code, int brandId, int kindIndex);
// The message of a file the server store could not give: the head with the file, the
// error's class and text, then (after hintBreaks line breaks) what the user may do.
QString DotDownloadFailure(const QString &head, const QString &file, const std::exception &e, int hintBreaks = 1);

struct TDotTemplateEdit
{
    int templateId = 0; // 0 or less: a new template
    int brandId = 0;
    int templateType = 0;
    QString serverFileName, activeFlag, oneRecordFlag, standardFlag, fileName, code, displayName;
    int application = 1;
    int kind = 1;
    int version = 0;
    int newTemplateId = 0; // out: the row written
};

class TfrmPrintDots : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmPrintDots(QWidget *owner = nullptr);
    QLineEdit *e_name = nullptr;
    QLabel *l_version = nullptr;
    QLineEdit *e_code = nullptr;
    QRadioButton *rb_app[2] = {};
    QRadioButton *rb_kind[2] = {};
    QCheckBox *cbx_standard = nullptr;
    TZButton *b_read = nullptr;
    TZButton *b_save = nullptr;
    TZButton *b_cancel = nullptr;
    TZButton *b_delete = nullptr;

    void Setup(const TDotTemplateEdit &edit);
    const TDotTemplateEdit &Edit() const { return m_edit; }
    int Application() const;
    int Kind() const;
    // False (with the message and focus) when the code is taken.
    bool CheckCode();
    void b_saveClick();
    void b_deleteClick();
    void b_readClick();

private:
    bool checkFields(const QString &name);
    bool writeDot(const QString &name, const QString &code, const QString &fileName, const QVariant &serverFile);
    TDotTemplateEdit m_edit;
    QString m_uploadName;
};

// True when the user saved or deleted; edit.newTemplateId receives the row written.
bool ShowDotTemplateEditor(TDotTemplateEdit &edit);
