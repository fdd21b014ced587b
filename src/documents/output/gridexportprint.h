#pragma once
// The print and export window of every list's grid (a table or card view, or the
// chart of a pivot grid), pivot grid and tree list (`Tfrm_cxGridExportPrint`,
// "Nyomtatás"): print the control on a chosen printer or
// preview it, or export its rows, every group and node expanded, as a workbook (the
// binary Excel format through LibreOffice, XLSX where it is not installed),
// HTML, XML, text (";" between a grid's columns, a tab between a pivot grid's or a
// tree list's) or PDF into a file, which is then opened, or as the attachment of an
// e-mail. The last file name per calling window and format is kept in the
// terminal's profile.

#include "controls/zform.h"
#include "documents/report/bandreport.h"
#include "framework/sheetwriter.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TZcxGridDBTableView;
struct TGridExportPrintArgs;

class Tfrm_cxGridExportPrint : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_cxGridExportPrint(QWidget *owner = nullptr);
    ~Tfrm_cxGridExportPrint() override;

    QWidget *panel = nullptr;
    QComboBox *cb_printers = nullptr;
    QLabel *pr_status = nullptr, *pr_type = nullptr, *pr_port = nullptr, *pr_comment = nullptr;
    QWidget *panel_button = nullptr;
    QPushButton *b_preview = nullptr, *b_printer = nullptr, *b_cancel = nullptr;
    QWidget *emailbtnpanel = nullptr;
    QGroupBox *gb_format = nullptr;
    QRadioButton *rb_xls = nullptr, *rb_html = nullptr, *rb_xml = nullptr, *rb_text = nullptr,
                 *rb_pdf = nullptr;
    QRadioButton *rb_tofile = nullptr, *rb_tomail = nullptr;
    QTabWidget *pg_export = nullptr;
    QWidget *filetab = nullptr, *mailtab = nullptr;
    QLineEdit *e_fname = nullptr;
    QPushButton *b_browse = nullptr;
    QLineEdit *ceEmailAddress = nullptr;
    QToolButton *ceEmailAddressButton = nullptr;
    QLineEdit *eSubject = nullptr;
    QPlainTextEdit *mComment = nullptr;
    QPushButton *exportbtn = nullptr, *btnExportCancel = nullptr;

    // The grid's view, or the rows of a pivot grid, a tree list or a plain table as the
    // exports write them; the calling window's name (keys the saved file names); and
    // the control as a report for print and preview.
    TZcxGridDBTableView *view = nullptr;
    qiro::grid::SheetData rows;
    QString ownerName;
    qiro::report::TZBandReport report;
    int chosenPartnerId = 0;
    QString chosenPartnerText;

    void FillPrinterList();
    void cb_printersClick();
    bool b_printerClick();
    bool b_previewClick();
    void b_cancelClick();
    void exportbtnClick();
    void rbExportTypeClick();
    void rb_tofileClick();
    void rb_tomailClick();
    void b_browseClick();
    void ceEmailAddressButtonClick();
    bool ExportToFile();
    bool ExportToMail();
    // Writes the checked format into fileName (in file mode with its extension
    // settled first); returns the name written, empty on failure (shown).
    QString WriteExportFile(const QString &fileName, bool mailMode);

    // The checked format's extension ("xls", or "xlsx" where LibreOffice is not
    // installed; "html", "xml", "txt", "pdf"), or empty.
    QString CheckedExtension() const;
    // The file name of a format: kept when it ends with one of the format's
    // extensions, else with "." and the extension appended.
    static QString ExportFileName(const QString &name, const QString &extension);
    // Trimmed; a name without a folder goes into the documents folder.
    static QString NormalizeExportFileName(const QString &name);

protected:
    void showEvent(QShowEvent *e) override;
};

// Whether a file may be written at target: an existing one only when the user says to
// overwrite it, and its folder must exist and take a new file. Each refusal is shown.
bool ConfirmExportTarget(const QString &target);

// Installs the window behind ShowGridExportPrint.
void InstallGridExportPrint();
// The window for these arguments (what ShowGridExportPrint does once installed).
void RunGridExportPrint(const TGridExportPrintArgs &args);
