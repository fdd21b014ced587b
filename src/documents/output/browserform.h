#pragma once
// The browser window (`Tbrowserfrm`, "Böngésző"): shows a document given by address, a
// PDF file above all (the invoices the print run makes), lets the user type addresses
// when the address bar is shown, and in print mode prints the document on the named
// printer (the default one when none is named; a PDF file where no printer is installed)
// as many times as asked, then closes. PDFs are drawn by the PDF module
// (pdfviewmodule.h), opened with the first window; web pages are not shown (the program has no web engine): their address is offered to the
// desktop's browser instead.

#include "controls/zform.h"
#include "documents/output/pdfviewmodule.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;
class QWidget;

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
    // The PDF view, or the label that says why the PDF module is missing.
    QWidget *pdfView = nullptr;
    QLabel *l_page = nullptr;
    QStatusBar *statusBar = nullptr;
    QTimer *p_timer = nullptr;

    QString printerName;
    bool printMode = false;
    int copiesLeft = 0;
    int printedCopies = 0;
    bool modal = false;

    // Opens the address (a local file, a file URL or a web address).
    bool Navigate(const QString &address);
    void GoBtnClick();
    void p_timerTimer();
    // Saves a copy of the shown PDF; false when nothing was written.
    bool b_pdfClick();
    // The shown document; null when the PDF module could not be loaded.
    IZPdfView *Document() const { return m_document.get(); }

    // How one copy of the PDF (the document shown from `file`) reaches the printer (the
    // file handed to the printer's queue by default); false with the reason on failure.
    static std::function<bool(IZPdfView &document, const QString &file, const QString &printer, QString *error)> &
    PrintHook();
    // How an address that is no PDF is opened (the desktop's browser by default).
    static std::function<void(const QString &address)> &OpenExternalHook();
    // The module the PDF view is taken from (QIRO_PDF_MODULE).
    static QString &PdfModuleName();

private:
    void navigationCompleted(bool ok);
    std::unique_ptr<IZPdfView> m_document;
    QString m_missing; // why there is no PDF view
    QString m_file;    // the PDF file shown
};

// Shows the address in the window; a modal window returns after it closed (a print
// window after its last copy). The main menu opens it empty and non-modal.
void ShowBrowser(const QString &address, bool modal, bool printMode, int copies, const QString &printerName,
                 bool showAddressBar);
