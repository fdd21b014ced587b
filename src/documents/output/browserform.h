#pragma once
// The browser window (`Tbrowserfrm`, "Böngésző"): shows a document given by address, a
// PDF file (the invoices the print run makes) or a web page, lets the user type addresses
// when the address bar is shown, and in print mode prints the document on the named
// printer (the default one when none is named; a PDF file where no printer is installed)
// as many times as asked, then closes. PDFs are drawn by the PDF module
// (pdfviewmodule.h), opened with the first window; web pages by the web module
// (webviewmodule.h), opened with the first web page, so that a PDF print never starts
// the browser engine.

#include "controls/zform.h"
#include "documents/output/pdfviewmodule.h"
#include "documents/output/webviewmodule.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;
class QWidget;
class Tfrm_Connecting;

class Tbrowserfrm : public TZForm
{
    Q_OBJECT
public:
    explicit Tbrowserfrm(QWidget *owner = nullptr);
    ~Tbrowserfrm() override;

    QWidget *p_address = nullptr;
    QComboBox *AddressCb = nullptr;
    QPushButton *GoBtn = nullptr, *b_close = nullptr;
    // Saves the shown PDF to a file the user names (also where no printer is installed).
    QPushButton *b_pdf = nullptr;
    // Prints the shown PDF on the window's printer, the copies asked (also Ctrl+P): a
    // document shown without printing by itself is printed from here.
    QPushButton *b_print = nullptr;
    // The PDF view, or the label that says why the PDF module is missing.
    QWidget *pdfView = nullptr;
    // The web view, made with the first web page; null before and when the engine
    // cannot start.
    QWidget *webView = nullptr;
    QLabel *l_page = nullptr;
    QStatusBar *statusBar = nullptr;
    // The status bar's four panels; the first shows the address under the mouse.
    QLabel *statusPanels[4] = {};
    QTimer *p_timer = nullptr;

    QString printerName;
    bool printMode = false;
    // The copies one print gives (the print button's; the print mode's to begin with).
    int copies = 1;
    int copiesLeft = 0;
    int printedCopies = 0;
    // The user saved the document as a PDF: it left the window, as a print would.
    bool pdfSaved = false;
    bool modal = false;

    // Opens the address (a local file, a file URL or a web address).
    bool Navigate(const QString &address);
    void GoBtnClick();
    void p_timerTimer();
    // Saves a copy of the shown PDF; false when nothing was written.
    bool b_pdfClick();
    // Prints the shown PDF `copies` times; false (after saying why) when a copy did not
    // reach the printer. A modal window closes after the last copy.
    bool b_printClick();
    // The shown document; null when the PDF module could not be loaded.
    IZPdfView *Document() const { return m_document.get(); }
    // The web page; null until the first web address and when the engine cannot start.
    IZWebView *Web() const { return m_web.get(); }
    // The "Please wait!" window of a print in progress (null when none).
    Tfrm_Connecting *WaitWindow() const { return m_wait.get(); }

    // How one copy of the PDF (the document shown from `file`) reaches the printer (the
    // file handed to the printer's queue by default); false with the reason on failure.
    static std::function<bool(IZPdfView &document, const QString &file, const QString &printer, QString *error)> &
    PrintHook();
    // The module the PDF view is taken from (QIRO_PDF_MODULE).
    static QString &PdfModuleName();
    // The module the web view is taken from (QIRO_WEBVIEW_MODULE).
    static QString &WebModuleName();

private:
    void navigationCompleted(bool ok);
    // Makes the web view; false after the help window when the engine cannot start.
    bool ensureWebView();
    void showView(QWidget *view);
    void printWebCopy(const QString &printer);
    // The printer named, or the workstation's default.
    QString targetPrinter() const;
    // Prints the PDF's remaining copies; false after the message when one failed.
    bool printPdfCopies(const QString &printer);
    void endWebPrint(const QString &error);
    std::unique_ptr<IZPdfView> m_document;
    std::unique_ptr<IZWebView> m_web;
    std::unique_ptr<Tfrm_Connecting> m_wait;
    bool m_webShown = false;
    bool m_printing = false; // a web page's copies are being printed
    QString m_missing; // why there is no PDF view
    QString m_file;    // the PDF file shown
};

// Shows the address in the window; a modal window returns after it closed (a print
// window after its last copy). The main menu opens it empty and non-modal.
// The help window that tells the system administrator to install the browser engine
// (`Twebhiew_help_frm`), with the reason the engine did not start when known.
class Twebhiew_help_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Twebhiew_help_frm(QWidget *owner = nullptr, const QString &reason = QString());
    QLabel *l_help = nullptr;
    QPushButton *b_close = nullptr;
};

// Whether the browser engine can start on this workstation; false with the reason (the
// web module's file or the engine's helper program missing).
bool WebEngineAvailable(QString *why = nullptr);

// A view for HTML that came from outside (an e-mail's body), from the web module: it runs
// no script and fetches nothing (webviewmodule.h); null with the reason when the engine
// cannot start.
std::unique_ptr<IZWebView> CreateSealedWebView(QWidget *parent, QString *why = nullptr);

// Whether any copy reached the printer or the user saved the document as a PDF (a modal
// window; a non-modal one is still open).
bool ShowBrowser(const QString &address, bool modal, bool printMode, int copies, const QString &printerName,
                 bool showAddressBar);
