#include "documents/output/browserform.h"

#include "base/langtext.h"
#include "base/logger.h"
#include "base/programmodule.h"
#include "documents/output/printerbackend.h"
#include "framework/ui/globaldata.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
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

std::function<void(const QString &)> &Tbrowserfrm::OpenExternalHook()
{
    static std::function<void(const QString &)> hook = [](const QString &address) {
        QDesktopServices::openUrl(QUrl::fromUserInput(address));
    };
    return hook;
}

QString &Tbrowserfrm::PdfModuleName()
{
    static QString name = QStringLiteral(QIRO_PDF_MODULE);
    return name;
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
    bottom->addWidget(l_page, 1);
    bottom->addWidget(b_pdf);
    bottom->addWidget(b_close);
    layout->addLayout(bottom);
    statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(statusBar);
    p_timer = new QTimer(this);
    p_timer->setSingleShot(true);
    p_timer->setInterval(1500);
    connect(p_timer, &QTimer::timeout, this, &Tbrowserfrm::p_timerTimer);
    connect(GoBtn, &QPushButton::clicked, this, &Tbrowserfrm::GoBtnClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_pdf, &QPushButton::clicked, this, [this] { b_pdfClick(); });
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
    if (AddressCb->findText(trimmed) < 0)
        AddressCb->addItem(trimmed);
    AddressCb->setCurrentText(trimmed);
    GoBtn->setEnabled(false);
    b_close->setEnabled(false);
    const QUrl url = QUrl::fromUserInput(trimmed, QString(), QUrl::AssumeLocalFile);
    bool ok = false;
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0) {
        ok = m_document && m_document->Load(url.toLocalFile());
        m_file = ok ? url.toLocalFile() : QString();
        b_pdf->setEnabled(ok);
        if (ok) {
            const QString title = m_document->Title();
            setWindowTitle(QStringLiteral("Web - ") + (title.isEmpty() ? QFileInfo(url.toLocalFile()).fileName() : title));
            l_page->setText(QStringLiteral("1 / %1").arg(m_document->PageCount()));
        } else {
            statusBar->showMessage(GetLangText(1013399, QStringLiteral("Hiba a webview ablak megnyitásakor:")) +
                                   QLatin1Char(' ') + url.toLocalFile() +
                                   (m_document ? QString() : QStringLiteral(" (") + m_missing + QLatin1Char(')')));
        }
    } else if (OpenExternalHook()) {
        // Web pages go to the desktop's browser: this window draws documents only.
        OpenExternalHook()(trimmed);
    }
    navigationCompleted(ok);
    return ok;
}

void Tbrowserfrm::navigationCompleted(bool)
{
    // A document that could not be opened is told by the print step too, which ends the
    // print window.
    if (printMode)
        p_timer->start();
    GoBtn->setEnabled(true);
    b_close->setEnabled(true);
}

bool Tbrowserfrm::b_pdfClick()
{
    if (m_file.isEmpty())
        return false;
    QString error;
    if (SavePdfFileCopy(m_file, windowTitle().startsWith(QStringLiteral("Web - ")) ? windowTitle().mid(6) : m_file,
                        &error))
        return true;
    if (!error.isEmpty() && TZGlobalData::Instance())
        TZGlobalData::Instance()->ShowMessage(error);
    return false;
}

void Tbrowserfrm::p_timerTimer()
{
    p_timer->stop();
    // No printer named: the workstation's default, which is the PDF file where none is installed.
    QString printer = printerName;
    if (printer.isEmpty()) {
        TPrinterBackend &printers = TPrinterBackend::Current();
        printer = printers.Printers().value(printers.DefaultPrinter());
    }
    while (copiesLeft > 0) {
        QString error;
        if (!m_document)
            error = m_missing;
        if (m_document && IsPdfFilePrinter(printer)) {
            // One file holds the document however many copies were asked.
            if (!b_pdfClick())
                break;
            printedCopies += copiesLeft;
            copiesLeft = 0;
            break;
        }
        if (m_document && m_file.isEmpty())
            error = statusBar->currentMessage();
        if (!m_document || m_file.isEmpty() || !PrintHook() || !PrintHook()(*m_document, m_file, printer, &error)) {
            if (TZGlobalData::Instance())
                TZGlobalData::Instance()->ShowMessage(error);
            break;
        }
        --copiesLeft;
        ++printedCopies;
    }
    // A modal print window is minimised: it closes whether or not every copy printed,
    // so that the run that opened it goes on instead of waiting for a window nobody sees.
    if (modal)
        done(copiesLeft == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void ShowBrowser(const QString &address, bool modal, bool printMode, int copies, const QString &printerName,
                 bool showAddressBar)
{
    auto *w = new Tbrowserfrm(QApplication::activeWindow());
    w->printerName = printerName;
    w->printMode = printMode;
    w->copiesLeft = printMode ? copies : 0;
    w->modal = modal;
    w->p_address->setVisible(showAddressBar);
    if (!address.isEmpty())
        w->Navigate(address);
    if (modal) {
        if (printMode)
            w->showMinimized();
        w->exec();
        delete w;
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
}
