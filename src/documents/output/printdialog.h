#pragma once
// The print dialog of every report (`Tfrm_choose_printer`, "Nyomtatás"): choose a
// printer and see its state, then print, preview, write a PDF, or export as PDF, XLS,
// HTML or XML into a file or as an e-mail attachment. The last export file per
// calling window and format is remembered in the terminal's profile on the server.

#include "controls/zform.h"

#include <exception>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace qiro::report {
class TZBandReport;
}

// Export format bits of the callers: PDF, HTML, XML (XLS goes with PDF or HTML).
inline constexpr int ExportPdf = 1;
inline constexpr int ExportHtml = 2;
inline constexpr int ExportXml = 4;

class Tfrm_choose_printer : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_choose_printer(QWidget *owner = nullptr);
    ~Tfrm_choose_printer() override;

    QComboBox *cb_printers = nullptr;
    QLabel *l_status = nullptr, *l_type = nullptr, *l_port = nullptr, *l_comment = nullptr;
    QPushButton *b_preview = nullptr, *b_printer = nullptr, *b_cancel = nullptr, *b_pdf = nullptr;
    QWidget *p_export = nullptr;
    QTabWidget *pg_export = nullptr;
    QLineEdit *e_filename = nullptr;
    QPushButton *b_browse = nullptr;
    QLineEdit *ceEmailAddress = nullptr;
    QToolButton *b_emailchoose = nullptr;
    QLineEdit *e_subject = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *exportbtn = nullptr;
    QRadioButton *rb_pdf = nullptr, *rb_xls = nullptr, *rb_html = nullptr, *rb_xml = nullptr;
    QRadioButton *rb_tofile = nullptr, *rb_tomail = nullptr;

    // State of one opening.
    QString title;
    int copies = 1;
    QString ownerName;
    qiro::report::TZBandReport *report = nullptr;
    // A document made elsewhere as a PDF (an office template's print), printed as it is
    // instead of a report: the printer gets the file, the screen shows it in the program's
    // viewer, the PDF button saves a copy.
    QString pdfFile;
    bool noPrinter = false;
    int defaultPrinterIndex = -1;
    int printCount = 0, previewCount = 0, exportCount = 0;
    int chosenPartnerId = 0;
    QString chosenPartnerText;

    void cb_printersClick();
    bool b_printerClick();
    void b_previewClick();
    void b_cancelClick();
    void b_pdfClick();
    void exportbtnClick();
    void rb_tofileClick();
    void rb_tomailClick();
    void rb_pdfClick();
    void b_browseClick();
    void ceEmailAddressButtonClick();
    bool exporttofile();
    bool exporttomail();
    // The proposed file name of the title (or remembered name) in the folder.
    QString normalize_filename(const QString &titleText, const QString &rememberedName) const;
    void checkFilename();
    bool SendRiportInEMail(const QString &recipients, const QString &subject, const QString &text,
                           const QString &fileName, const QString &smtpUserId);

    // The checked format: "pdf", "html", "xls", "xml", or empty.
    QString CheckedExtension() const;

    // Hooks the program and tests set: the file opener after an export, the save
    // dialog of "Tallóz", the partner e-mail chooser and the time of the proposals.
    static std::function<void(const QString &fileName)> &OpenFileHook();
    // What the file opener shows the file with: false when no program took it.
    static std::function<bool(const QString &fileName)> &ViewerHook();
    static std::function<QString(QWidget *owner, const QString &startName, const QString &filter)> &SaveDialogHook();
    static std::function<bool(QWidget *owner, int &partnerId, QString &partnerText, QString &address)> &
    ChooseCusEmailAddress();
    static std::function<QDateTime()> &Clock();

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool exportTo(const QString &extension, const QString &fileName);
    QString profileSection(const QString &extension) const;
    QString m_initialDir;
};

// Opens the dialog modally (see the class); returns after it closed. The counts and
// the printer index are written back unless no printer is installed.
void ShowChoosePrinter(QObject *owner, int &printerIndex, bool directPrint, bool printerIsDefault,
                       bool optionsAllowed, int &printCount, int &previewCount, int &exportCount,
                       qiro::report::TZBandReport *report, int exportFormats, bool flag, int copies,
                       const QString &title, const QString &emailAddress);
// The dialog for a PDF file already made (see pdfFile), without the export panel; the
// job is named by the title. True when the document reached a printer, the screen or a file.
bool ShowChoosePrinterForPdf(QObject *owner, const QString &pdfFile, const QString &title, int copies = 1);
void PrintQuickReport(QObject *owner, qiro::report::TZBandReport *report, bool flag);
void PrintQuickReportNoExport(QObject *owner, qiro::report::TZBandReport *report, bool flag);
// Writes the report as a PDF file; shows text 1013329 and returns false on failure.
bool SaveReportAsPdf(qiro::report::TZBandReport &report, const QString &fileName);
// What keeps a file of this name from being written (a folder's name, a folder that does not
// exist or may not be written), in words for the user; empty when nothing is seen to.
QString ExportFileNameProblem(const QString &fileName);

// Shared by the export windows. "Error %s with message %s" of an exception.
QString ExportErrorText(const std::exception &e);
// Whether the user and the own site can send a report by e-mail (the user's
// address, the site's SMTP server and port); shows why not. smtpUserId: the part of
// the user's address before "@".
bool CheckExportMailSender(QString &smtpUserId);
// Sends the file as the one attachment of a mail to the recipients (separated by
// ";", "," or blanks) and deletes it; shows the failure and returns false.
bool SendExportMail(const QString &recipients, const QString &subject, const QString &text, const QString &fileName,
                    const QString &smtpUserId);
