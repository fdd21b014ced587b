/*
 * Shows a report page by page in a modal window and sends it to a printer. The constructor
 * prepares the report, since the page range and the images need its recorded pages. The page box
 * and the zoom buttons then all lead to ShowPage, which redraws one image. Printing goes through
 * PrintReportCopies, and a failure leaves the window open. The report is held by reference, so it
 * has to outlive the window.
 */
#include "documents/output/reportpreview.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "documents/output/exportpanels.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

TZReportPreview::TZReportPreview(qiro::report::TZBandReport &report, QWidget *owner, const QString &printer,
                                 int copies)
    : TZForm(owner), m_report(report), m_printer(printer), m_copies(std::max(copies, 1))
{
    SetName(QStringLiteral("ReportPreview"));
    setWindowTitle(GetLangText(4000824, QStringLiteral("Nyomtatási előnézet")));
    m_report.Prepare();
    sp_page = new QSpinBox(this);
    sp_page->setObjectName(QStringLiteral("sp_page"));
    // An empty report still gets the range 1 to 1, while the label beside it reads "/ 0".
    sp_page->setRange(1, std::max(1, m_report.PageCount()));
    l_pages = new QLabel(QStringLiteral("/ %1").arg(m_report.PageCount()), this);
    b_zoomin = new QPushButton(QStringLiteral("+"), this);
    b_zoomin->setObjectName(QStringLiteral("b_zoomin"));
    b_zoomout = new QPushButton(QStringLiteral("-"), this);
    b_zoomout->setObjectName(QStringLiteral("b_zoomout"));
    b_print = new QPushButton(GetLangText(1008670, QStringLiteral("Nyomtatás")), this);
    b_print->setObjectName(QStringLiteral("b_print"));
    b_close = new QPushButton(GetLangText(1000037, QStringLiteral("&Bezárás")), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    img_page = new QLabel(this);
    img_page->setObjectName(QStringLiteral("img_page"));
    scroll = new QScrollArea(this);
    scroll->setWidget(img_page);
    scroll->setAlignment(Qt::AlignHCenter);
    scroll->setBackgroundRole(QPalette::Dark);
    auto *bar = new QHBoxLayout;
    bar->addWidget(sp_page);
    bar->addWidget(l_pages);
    bar->addSpacing(12);
    bar->addWidget(b_zoomout);
    bar->addWidget(b_zoomin);
    bar->addStretch(1);
    bar->addWidget(b_print);
    bar->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);
    // The box counts pages from 1 and ShowPage from 0, so 3 in the box shows index 2.
    connect(sp_page, &QSpinBox::valueChanged, this, [this](int v) { ShowPage(v - 1); });
    connect(b_zoomin, &QPushButton::clicked, this, [this] {
        // Each click multiplies by 1.25 and stops at 4.0: from 3.5 the next step would be 4.375
        // and becomes 4.0.
        m_zoom = std::min(4.0, m_zoom * 1.25);
        ShowPage(m_page);
    });
    connect(b_zoomout, &QPushButton::clicked, this, [this] {
        m_zoom = std::max(0.2, m_zoom / 1.25);
        ShowPage(m_page);
    });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    // Closing gives the same dialog result as a successful print; only Printed() tells the two
    // apart.
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 1000);
    setWindowState(windowState() | Qt::WindowMaximized);
    FinishCreate();
}

TZReportPreview::~TZReportPreview() = default;

void TZReportPreview::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    // Zoomed so that a whole page fits the window.
    const QSizeF page = m_report.PageSize();
    const QSize room = scroll->viewport()->size();
    // The smaller ratio wins: an 800 by 1100 page in a 1600 by 900 viewport gives min(1590/800,
    // 890/1100), about 0.81. A viewport of 20 pixels or less keeps the previous zoom.
    if (room.width() > 20 && room.height() > 20)
        m_zoom = std::min((room.width() - 10) / page.width(), (room.height() - 10) / page.height());
    ShowPage(m_page);
}

void TZReportPreview::ShowPage(int page)
{
    // Without pages the clamp below would get an upper bound of -1, under its lower bound.
    if (m_report.PageCount() == 0)
        return;
    m_page = std::clamp(page, 0, m_report.PageCount() - 1);
    img_page->setPixmap(QPixmap::fromImage(m_report.PageImage(m_page, m_zoom)));
    // The scroll area doesn't resize its widget, so the label must take the new image's size
    // itself.
    img_page->adjustSize();
}

bool TZReportPreview::b_printClick()
{
    TPrinterBackend &printers = TPrinterBackend::Current();
    // An index outside the list yields an empty name, which raises the "no printer" error below.
    const QString printer = m_printer.isEmpty() ? printers.Printers().value(printers.DefaultPrinter()) : m_printer;
    if (m_report.Title.isEmpty())
        m_report.Title = PrintJobTitle(this);
    try {
        if (printer.isEmpty())
            throw Exception(GetLangText(1011017, QStringLiteral("Nincs nyomtató!")));
        PrintReportCopies(m_report, printer, m_copies);
    } catch (const std::exception &e) {
        AppMessageDlg(GetLangText(4000823, QStringLiteral("Nyomtatás sikertelen!")) + QStringLiteral("\n\r") +
                          QString::fromUtf8(e.what()),
                      mtError, mbOK);
        return false;
    }
    m_printed = true;
    accept();
    return true;
}

void PrintReportCopies(qiro::report::TZBandReport &report, const QString &printer, int copies)
{
    report.Tag = copies;
    for (int i = 0; i < copies; ++i) {
        --report.Tag;
        try {
            TPrinterBackend::Current().Print(report, printer);
        } catch (...) {
            // The counter is cleared before the error goes on, so the report doesn't keep the
            // count of an interrupted run.
            report.Tag = 0;
            throw;
        }
    }
}
