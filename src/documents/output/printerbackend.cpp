#include "documents/output/printerbackend.h"

#include "base/clock.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "documents/report/bandreport.h"
#include "framework/filehelpers.h"
#include "framework/ui/smallhelpers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

TPrinterBackend *g_printerBackend = nullptr;

TPrinterBackend &installedBackend()
{
    static TCupsPrinterBackend cups;
    return g_printerBackend ? *g_printerBackend : cups;
}

// The installed printers as they are; with none, the PDF file printer alone, ready.
class TPdfFallbackBackend : public TPrinterBackend
{
public:
    QStringList Printers() override
    {
        const QStringList printers = installedBackend().Printers();
        return printers.isEmpty() && PdfFilePrinterOffered() ? QStringList{PdfFilePrinterName()} : printers;
    }
    int DefaultPrinter() override
    {
        if (installedBackend().Printers().isEmpty())
            return PdfFilePrinterOffered() ? 0 : -1;
        return installedBackend().DefaultPrinter();
    }
    TPrinterDetails Details(const QString &printer) override
    {
        if (!onPdfFile(printer))
            return installedBackend().Details(printer);
        TPrinterDetails d;
        d.name = printer;
        d.driver = QStringLiteral("PDF");
        return d;
    }
    void Print(qiro::report::TZBandReport &report, const QString &printer) override
    {
        if (!onPdfFile(printer)) {
            installedBackend().Print(report, printer);
            return;
        }
        const QString file = PdfFileNameHook()(SuggestedPdfFileName(QString()));
        if (file.isEmpty())
            throw Exception(GetLangText(9517601, QStringLiteral("Nincs megadva a PDF fájl neve.")));
        QString error;
        if (!report.ExportPdf(file, &error)) {
            QFile::remove(file);
            throw Exception(error.isEmpty() ? GetLangText(1013329, QStringLiteral("A %s file írása nem sikerült!"))
                                                  .replace(QStringLiteral("%s"), file)
                                            : error);
        }
    }

private:
    // The PDF file printer stands in only where no printer is installed.
    static bool onPdfFile(const QString &printer)
    {
        return IsPdfFilePrinter(printer) && PdfFilePrinterOffered() && installedBackend().Printers().isEmpty();
    }
};

} // namespace

TPrinterBackend &TPrinterBackend::Current()
{
    static TPdfFallbackBackend fallback;
    return fallback;
}

TPrinterBackend *TPrinterBackend::Set(TPrinterBackend *backend)
{
    TPrinterBackend *previous = g_printerBackend;
    g_printerBackend = backend;
    return previous;
}

QStringList TCupsPrinterBackend::Printers()
{
    QStringList list;
    int defaultIndex = -1;
    GetPrinterList(list, defaultIndex);
    return list;
}

int TCupsPrinterBackend::DefaultPrinter()
{
    QStringList list;
    int defaultIndex = -1;
    GetPrinterList(list, defaultIndex);
    return defaultIndex;
}

TPrinterDetails TCupsPrinterBackend::Details(const QString &printer)
{
    const int index = int(Printers().indexOf(printer));
    TPrinterDetails d;
    QString location;
    GetPrinterInfo(index, d.name, d.driver, d.status, d.comment, location, d.port);
    if (d.port.isEmpty())
        d.port = location;
    return d;
}

void TCupsPrinterBackend::Print(qiro::report::TZBandReport &report, const QString &printer)
{
    QPrinter device(QPrinterInfo::printerInfo(printer), QPrinter::HighResolution);
    device.setFullPage(true);
    device.setPageLayout(report.DevicePageLayout());
    if (report.Duplex)
        device.setDuplex(QPrinter::DuplexLongSide);
    QString error;
    if (!report.Print(device, device.resolution(), &error))
        throw Exception(error);
}

QString PdfFilePrinterName()
{
    return GetLangText(9517602, QStringLiteral("PDF fájl"));
}

bool IsPdfFilePrinter(const QString &printer)
{
    return printer == PdfFilePrinterName();
}

std::function<QString(const QString &)> &PdfFileNameHook()
{
    static std::function<QString(const QString &)> hook = [](const QString &suggested) {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), PdfFilePrinterName(), suggested,
                                            QStringLiteral("PDF (*.pdf)"));
    };
    return hook;
}

QString SuggestedPdfFileName(const QString &baseName)
{
    QString base = QFileInfo(baseName).completeBaseName();
    base.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (base.isEmpty())
        base = GetLangText(9517603, QStringLiteral("nyomtatas"));
    return QDir(GetDocumentsPath())
        .filePath(base + QLatin1Char('.') + qiro::ClockNow().toString(QStringLiteral("yyyyMMdd.hhmmss")) +
                  QStringLiteral(".pdf"));
}

bool SavePdfFileCopy(const QString &source, QString *error)
{
    if (error)
        error->clear();
    // The document's own file name, not the window's caption, which may carry more.
    const QString file = PdfFileNameHook()(QDir(GetDocumentsPath()).filePath(QFileInfo(source).fileName()));
    if (file.isEmpty())
        return false;
    if (QFileInfo(file).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
        return true;
    QFile::remove(file);
    if (QFile::copy(source, file))
        return true;
    if (error)
        *error = GetLangText(1013329, QStringLiteral("A %s file írása nem sikerült!")).replace(QStringLiteral("%s"), file);
    return false;
}
