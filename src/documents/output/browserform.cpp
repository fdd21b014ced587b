#include "documents/output/browserform.h"

#include "base/langtext.h"
#include "base/logger.h"
#include "base/programmodule.h"
#include "documents/output/printerbackend.h"
#include "framework/ui/globaldata.h"
#include "controls/zcaptionctrls.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The PDF file goes to the printer as it is, with its text and fonts (the view draws its
// pages for the screen only); the job is named by the document's own title.
bool bfPrintPdf(IZPdfView &document, const QString &file, const QString &printer, QString *error)
{
    try {
        TPrinterBackend::Current().PrintPdf(file, document.Title(), printer);
        return true;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace

std::function<bool(IZPdfView &, const QString &, const QString &, QString *)> &Tbrowserfrm::PrintHook()
{
    static std::function<bool(IZPdfView &, const QString &, const QString &, QString *)> hook = bfPrintPdf;
    return hook;
}

QString &Tbrowserfrm::PdfModuleName()
{
    static QString name = QStringLiteral(QIRO_PDF_MODULE);
    return name;
}

QString &Tbrowserfrm::WebModuleName()
{
    static QString name = QStringLiteral(QIRO_WEBVIEW_MODULE);
    return name;
}

namespace {

// The web module's view maker; null with the reason when the module or its engine is missing.
TZCreateWebView WebViewMaker(QString *why)
{
    QString error;
    auto available = reinterpret_cast<TZWebEngineAvailable>(
        ProgramModuleFunction(Tbrowserfrm::WebModuleName(), QIRO_WEB_ENGINE_AVAILABLE, &error));
    auto create = available ? reinterpret_cast<TZCreateWebView>(
                                  ProgramModuleFunction(Tbrowserfrm::WebModuleName(), QIRO_CREATE_WEB_VIEW, &error))
                            : nullptr;
    if (create && !available(&error))
        create = nullptr;
    if (!create && why)
        *why = error;
    return create;
}

} // namespace

bool WebEngineAvailable(QString *why)
{
    return WebViewMaker(why) != nullptr;
}

std::unique_ptr<IZWebView> CreateSealedWebView(QWidget *parent, QString *why)
{
    TZCreateWebView create = WebViewMaker(why);
    return std::unique_ptr<IZWebView>(create ? create(parent, int(TZWebViewKind::Sealed)) : nullptr);
}

Twebhiew_help_frm::Twebhiew_help_frm(QWidget *owner, const QString &reason) : TZForm(owner)
{
    setObjectName(QStringLiteral("webhiew_help_frm"));
    setWindowTitle(GetLangText(1013401, QStringLiteral("Böngésző")));
    auto *layout = new QVBoxLayout(this);
    QString text = GetLangText(9509004, QStringLiteral("A weboldalak megjelenítéséhez a böngészőmotor szükséges. Kérje a "
                                                       "rendszergazdát, hogy telepítse a Qt WebEngine csomagot "
                                                       "(libqt6webenginewidgets6)!"));
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    l_help = new QLabel(text, this);
    l_help->setObjectName(QStringLiteral("l_help"));
    l_help->setWordWrap(true);
    l_help->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(l_help, 1);
    b_close = new QPushButton(GetLangText(1000037, QStringLiteral("Bezár")), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(b_close);
    layout->addLayout(bottom);
    resize(520, 200);
}

Tbrowserfrm::Tbrowserfrm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("browserfrm"));
    setWindowTitle(GetLangText(1013401, QStringLiteral("Böngésző")));
    auto *layout = new QVBoxLayout(this);
    p_address = new QWidget(this);
    p_address->setObjectName(QStringLiteral("p_address"));
    auto *top = new QHBoxLayout(p_address);
    top->setContentsMargins(0, 0, 0, 0);
    AddressCb = new QComboBox(p_address);
    AddressCb->setObjectName(QStringLiteral("AddressCb"));
    AddressCb->setEditable(true);
    AddressCb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    GoBtn = new QPushButton(QStringLiteral("Go"), p_address);
    GoBtn->setObjectName(QStringLiteral("GoBtn"));
    top->addWidget(AddressCb);
    top->addWidget(GoBtn);
    layout->addWidget(p_address);
    auto create = reinterpret_cast<TZCreatePdfView>(ProgramModuleFunction(PdfModuleName(), QIRO_CREATE_PDF_VIEW, &m_missing));
    if (create)
        m_document.reset(create(this));
    if (m_document) {
        pdfView = m_document->Widget();
    } else {
        // Without the module the window still opens and says why it shows nothing.
        auto *missing = new QLabel(
            GetLangText(9509002, QStringLiteral("A PDF nem jeleníthető meg: %1")).arg(m_missing), this);
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        pdfView = missing;
    }
    pdfView->setObjectName(QStringLiteral("pdfView"));
    layout->addWidget(pdfView, 1);
    auto *bottom = new QHBoxLayout;
    l_page = new QLabel(this);
    l_page->setObjectName(QStringLiteral("l_page"));
    b_close = new QPushButton(GetLangText(1000037, QStringLiteral("Bezár")), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    b_pdf = new QPushButton(GetLangText(4300480, QStringLiteral("&PDF")), this);
    b_pdf->setObjectName(QStringLiteral("b_pdf"));
    b_pdf->setEnabled(false);
    b_print = new QPushButton(GetLangText(1010070, QStringLiteral("&Nyomtatóra")), this);
    b_print->setObjectName(QStringLiteral("b_print"));
    b_print->setEnabled(false);
    b_print->setShortcut(QKeySequence::Print);
    b_print->setToolTip(QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText));
    bottom->addWidget(l_page, 1);
    bottom->addWidget(b_print);
    bottom->addWidget(b_pdf);
    bottom->addWidget(b_close);
    layout->addLayout(bottom);
    statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    const int panelWidths[4] = {400, 100, 100, 400};
    for (int i = 0; i < 4; ++i) {
        statusPanels[i] = new QLabel(statusBar);
        statusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusPanels[i]->setFixedWidth(panelWidths[i]);
        statusBar->addWidget(statusPanels[i]);
    }
    layout->addWidget(statusBar);
    p_timer = new QTimer(this);
    p_timer->setSingleShot(true);
    p_timer->setInterval(1500);
    connect(p_timer, &QTimer::timeout, this, &Tbrowserfrm::p_timerTimer);
    connect(GoBtn, &QPushButton::clicked, this, &Tbrowserfrm::GoBtnClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_pdf, &QPushButton::clicked, this, [this] { b_pdfClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(AddressCb, &QComboBox::editTextChanged, this,
            [this](const QString &text) { GoBtn->setDefault(!text.isEmpty()); });
    if (m_document)
        m_document->OnPageChanged([this](int page) {
            l_page->setText(QStringLiteral("%1 / %2").arg(page + 1).arg(m_document->PageCount()));
        });
    resize(900, 700);
}

// The view object goes before the widgets; its widget is a child and goes with them.
Tbrowserfrm::~Tbrowserfrm() = default;

void Tbrowserfrm::GoBtnClick()
{
    Navigate(AddressCb->currentText());
}

bool Tbrowserfrm::Navigate(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QUrl url = QUrl::fromUserInput(trimmed, QString(), QUrl::AssumeLocalFile);
    const bool pdf =
        url.isLocalFile() && QFileInfo(url.toLocalFile()).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0;
    if (!pdf) {
        // The page's own address joins the list when its navigation starts.
        AddressCb->setCurrentText(trimmed);
        if (!ensureWebView())
            return false;
        showView(webView);
        GoBtn->setEnabled(false);
        b_close->setEnabled(false);
        m_web->Load(url);
        return true;
    }
    if (AddressCb->findText(trimmed) < 0)
        AddressCb->addItem(trimmed);
    AddressCb->setCurrentText(trimmed);
    GoBtn->setEnabled(false);
    b_close->setEnabled(false);
    showView(pdfView);
    const bool ok = m_document && m_document->Load(url.toLocalFile());
    m_file = ok ? url.toLocalFile() : QString();
    b_pdf->setEnabled(ok);
    b_print->setEnabled(ok);
    if (ok) {
        const QString title = m_document->Title();
        setWindowTitle(QStringLiteral("Web - ") + (title.isEmpty() ? QFileInfo(url.toLocalFile()).fileName() : title));
        l_page->setText(QStringLiteral("1 / %1").arg(m_document->PageCount()));
    } else {
        statusBar->showMessage(GetLangText(1013399, QStringLiteral("Hiba a webview ablak megnyitásakor:")) +
                               QLatin1Char(' ') + url.toLocalFile() +
                               (m_document ? QString() : QStringLiteral(" (") + m_missing + QLatin1Char(')')));
    }
    navigationCompleted(ok);
    return ok;
}

void Tbrowserfrm::showView(QWidget *view)
{
    m_webShown = view && view == webView;
    pdfView->setVisible(view == pdfView);
    if (webView)
        webView->setVisible(m_webShown);
    l_page->setVisible(!m_webShown);
    b_pdf->setVisible(!m_webShown);
    b_print->setVisible(!m_webShown);
}

bool Tbrowserfrm::ensureWebView()
{
    if (m_web)
        return true;
    QString why;
    TZCreateWebView create = WebViewMaker(&why);
    if (create)
        m_web.reset(create(this, int(TZWebViewKind::Browser)));
    if (!m_web) {
        statusBar->showMessage(GetLangText(1013399, QStringLiteral("Hiba a webview ablak megnyitásakor:")) +
                               QLatin1Char(' ') + why);
        Twebhiew_help_frm help(this, why);
        help.exec();
        return false;
    }
    webView = m_web->Widget();
    webView->setObjectName(QStringLiteral("webView"));
    static_cast<QVBoxLayout *>(layout())->insertWidget(layout()->indexOf(pdfView) + 1, webView, 1);
    m_web->OnNavigationStarting([this](const QUrl &url) {
        const QString address = url.toDisplayString();
        if (AddressCb->findText(address) < 0)
            AddressCb->addItem(address);
        AddressCb->setCurrentText(address);
        GoBtn->setEnabled(false);
        b_close->setEnabled(false);
    });
    m_web->OnNavigationCompleted([this](bool ok) {
        if (!ok)
            statusBar->showMessage(GetLangText(1013399, QStringLiteral("Hiba a webview ablak megnyitásakor:")) +
                                   QLatin1Char(' ') + AddressCb->currentText());
        if (printMode && ok && copiesLeft > 0 && !m_wait) {
            // The wait window stays until the last copy is printed.
            m_wait = std::make_unique<Tfrm_Connecting>(parentWidget());
            m_wait->show();
            m_wait->Label2->setText(GetLangText(1008670, QStringLiteral("Nyomtatás")));
        } else if (printMode && !ok && isMinimized()) {
            // A print window whose page did not load shows why instead of waiting unseen.
            showNormal();
        }
        // A page that navigates again while it prints does not start a second print.
        navigationCompleted(ok && !m_printing);
    });
    m_web->OnTitleChanged([this](const QString &title) { setWindowTitle(QStringLiteral("Web - ") + title); });
    m_web->OnLinkHovered([this](const QString &url) { statusPanels[0]->setText(url); });
    return true;
}

void Tbrowserfrm::printWebCopy(const QString &printer)
{
    if (copiesLeft <= 0) {
        endWebPrint(QString());
        return;
    }
    m_printing = true;
    // A printer that is not there, or that would keep the copies (stopped, refusing jobs), is
    // told in the program's words before the engine tries.
    QString refusal;
    if (!IsPdfFilePrinter(printer) && !PrinterTakesPrint(printer, &refusal)) {
        endWebPrint(refusal);
        return;
    }
    QString file;
    if (IsPdfFilePrinter(printer)) {
        // Each copy is a file of its own, as each report printed to the PDF printer is.
        file = PdfFileNameHook()(SuggestedPdfFileName(m_web->Title()));
        if (file.isEmpty()) {
            // Cancelled: the window comes up for the user to close instead of waiting unseen.
            endWebPrint(QString());
            if (isMinimized())
                showNormal();
            return;
        }
    }
    m_web->Print(printer, file, [this, printer](bool ok, const QString &error) {
        if (!ok) {
            endWebPrint(error);
            return;
        }
        --copiesLeft;
        ++printedCopies;
        // The next copy goes once the engine has finished with this one.
        QTimer::singleShot(0, this, [this, printer] { printWebCopy(printer); });
    });
}

void Tbrowserfrm::endWebPrint(const QString &error)
{
    m_printing = false;
    m_wait.reset();
    if (!error.isEmpty()) {
        if (isMinimized())
            showNormal();
        if (TZGlobalData::Instance())
            TZGlobalData::Instance()->ShowMessage(error);
        return;
    }
    if (modal && copiesLeft == 0)
        accept();
}

void Tbrowserfrm::navigationCompleted(bool ok)
{
    // A PDF that could not be opened is told by the print step too, which ends the print
    // window; a web page that did not load shows its window instead (OnNavigationCompleted).
    if (printMode && (ok || !m_webShown))
        p_timer->start();
    GoBtn->setEnabled(true);
    b_close->setEnabled(true);
}

bool Tbrowserfrm::b_pdfClick()
{
    if (m_file.isEmpty())
        return false;
    QString error;
    if (SavePdfFileCopy(m_file, &error)) {
        pdfSaved = true;
        return true;
    }
    if (!error.isEmpty() && TZGlobalData::Instance())
        TZGlobalData::Instance()->ShowMessage(error);
    return false;
}

QString Tbrowserfrm::targetPrinter() const
{
    // No printer named: the workstation's default, which is the PDF file where none is installed.
    if (!printerName.isEmpty())
        return printerName;
    TPrinterBackend &printers = TPrinterBackend::Current();
    return printers.Printers().value(printers.DefaultPrinter());
}

bool Tbrowserfrm::printPdfCopies(const QString &printer)
{
    while (copiesLeft > 0) {
        QString error;
        if (!m_document)
            error = m_missing;
        if (m_document && IsPdfFilePrinter(printer)) {
            // One file holds the document however many copies were asked.
            if (!b_pdfClick())
                return false;
            printedCopies += copiesLeft;
            copiesLeft = 0;
            break;
        }
        if (m_document && m_file.isEmpty())
            error = statusBar->currentMessage();
        if (!m_document || m_file.isEmpty() || !PrintHook() || !PrintHook()(*m_document, m_file, printer, &error)) {
            if (TZGlobalData::Instance())
                TZGlobalData::Instance()->ShowMessage(error);
            return false;
        }
        --copiesLeft;
        ++printedCopies;
    }
    return true;
}

bool Tbrowserfrm::b_printClick()
{
    if (m_webShown || !b_print->isEnabled())
        return false;
    copiesLeft = qMax(copies, 1);
    const bool ok = printPdfCopies(targetPrinter());
    // What did not print is not printed later by itself.
    copiesLeft = 0;
    if (ok && modal)
        done(QDialog::Accepted);
    return ok;
}

void Tbrowserfrm::p_timerTimer()
{
    p_timer->stop();
    const QString printer = targetPrinter();
    if (m_webShown) {
        printWebCopy(printer);
        return;
    }
    printPdfCopies(printer);
    // A modal print window is minimised: it closes whether or not every copy printed,
    // so that the run that opened it goes on instead of waiting for a window nobody sees.
    if (modal)
        done(copiesLeft == 0 ? QDialog::Accepted : QDialog::Rejected);
}

bool ShowBrowser(const QString &address, bool modal, bool printMode, int copies, const QString &printerName,
                 bool showAddressBar)
{
    auto *w = new Tbrowserfrm(QApplication::activeWindow());
    w->printerName = printerName;
    w->printMode = printMode;
    w->copies = qMax(copies, 1);
    w->copiesLeft = printMode ? copies : 0;
    w->modal = modal;
    w->p_address->setVisible(showAddressBar);
    const bool opened = !address.isEmpty() && w->Navigate(address);
    if (modal) {
        // A print window with nothing coming to print (no address, or a page whose engine
        // could not start, which was told) is not waited for: nobody would close it.
        if (printMode && !opened && !w->p_timer->isActive()) {
            delete w;
            return false;
        }
        if (printMode)
            w->showMinimized();
        w->exec();
        const bool printed = w->printedCopies > 0 || w->pdfSaved;
        delete w;
        return printed;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->showMaximized();
    return false;
}
