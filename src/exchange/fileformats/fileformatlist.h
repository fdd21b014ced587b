#pragma once
// The stored file formats of one process type ("Export-Import fájl formátumok"): creating,
// modifying, showing, deleting and restoring them through the editor, starting a run, and
// moving a definition between systems with the transfer windows ("fájl formátum export",
// "fájl formátum import").

#include "controls/zform.h"

#include <QString>
#include <QVariant>

#include <memory>

class TDataSource;
class TZButton;
class TZCheckBox;
class TZDBLookupComboBox;
class TZDirectoryEdit;
class TZEdit;
class TZFilenameEdit;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;

// Whether a format may be started: its brand (when it has one) occurs in the main window's
// brand text in any letter case, and the user holds its right.
bool FileFormatStartAllowed(const QString &formatBrand, const QString &mainBrandText, int smRight);

class Tfile_format_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tfile_format_frm(QWidget *owner = nullptr);
    ~Tfile_format_frm() override;

    TZDBLookupComboBox *dbc_file_type = nullptr;
    TZCheckBox *cbx_deleted_too = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_new_rec = nullptr;
    TZButton *b_mod_rec = nullptr;
    TZButton *b_del_rec = nullptr;
    TZButton *b_list = nullptr;
    TZButton *b_start = nullptr;
    TZButton *b_export = nullptr;
    TZButton *b_import = nullptr;
    TZButton *b_exit = nullptr;

    TZRpcClientDBDataset *memData() const { return m_rows.get(); }

    // The opener's settings: the process type (may be empty), the caller document handed to
    // every run and the format code to focus after loading.
    void Prepare(const QString &processType, const QVariant &document, const QString &formatCode);
    void RefreshFormatList();
    void Data_to_panel();

    void b_new_recClick(bool modify);
    void Show_data_Click();
    void b_del_recClick();
    void b_startClick();
    void b_exportClick();
    void b_importClick();

    QString RememberedCode() const { return m_code; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString rowText(const char *field) const;
    bool hasRow() const;
    bool editFormat(int mode, const QString &code, int version, QString &newCode);

    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
    QVariant m_document;
    QString m_code;
    int m_version = 0;
    bool m_newAllowed = true, m_modifyAllowed = true, m_loading = false;
    int m_loadedLanguage = -1;
};

class Texport_file_format_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Texport_file_format_frm(QWidget *owner = nullptr);
    TZEdit *e_type = nullptr;
    TZEdit *e_code = nullptr;
    TZDirectoryEdit *e_outputdir = nullptr;
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;
    void btn_OkClick();
};

class Timport_file_format_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Timport_file_format_frm(QWidget *owner = nullptr);
    TZFilenameEdit *e_inputfile = nullptr;
    TZEdit *e_format_code = nullptr;
    TZEdit *e_version = nullptr;
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;
    void btn_OkClick();
    QString ImportedCode() const { return m_code; }

private:
    QString m_code;
    bool m_done = false;
};

// The list with the process type preselected and a format code focused.
void ShowFileFormatList(QWidget *owner, const QString &processType, const QVariant &document,
                        const QString &formatCode);
void ShowFileFormats(QWidget *owner);
void ShowSupplierPartlistFormats(QWidget *owner);
// The invoice readers, with the caller's customer code, invoice number and report line.
void ShowInvoiceReadFormats(QWidget *owner, const QString &formatCode, const QString &customerCode,
                            const QString &invoiceNumber, int reportLineNo);
void ShowFileFormatExport(QWidget *owner, const QString &processType, const QString &formatCode);
// The imported format's code, or empty text.
QString ShowFileFormatImport(QWidget *owner);

void RegisterFileFormatList();
