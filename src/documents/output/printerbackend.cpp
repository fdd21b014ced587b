#include "documents/output/printerbackend.h"

#include "base/clock.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"
#include "framework/filehelpers.h"
#include "framework/ui/smallhelpers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMutex>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace {

TPrinterBackend *g_printerBackend = nullptr;

// Why a print sent to a queue that takes jobs but does not print them is refused.
QString stoppedPrinterText(const QString &printer, quint32 status, const QString &reason)
{
    return GetLangText(0, QStringLiteral("A(z) %1 nyomtató nem nyomtat: %2")).arg(printer, PrinterStatusText(status, reason));
}

// Why there is no printer to print on: the program cannot print at all, or the
// workstation has none.
QString noPrinterText()
{
    const QString problem = PrintModuleProblem();
    return problem.isEmpty() ? GetLangText(1011017, QStringLiteral("Nincs nyomtató!")) : problem;
}

// A PDF copied to the file the user named; the reason when it could not be written. A file
// named as itself is left as it is.
bool copyPdfFile(const QString &source, const QString &target, QString *error)
{
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
        return true;
    QFile::remove(target);
    if (QFile::copy(source, target))
        return true;
    if (error)
        *error = GetLangText(1013329, QStringLiteral("A %s file írása nem sikerült!"))
                     .replace(QStringLiteral("%s"), target);
    return false;
}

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
        // The file is proposed under the report's title (a document's number where the
        // print names it so).
        const QString file = PdfFileNameHook()(SuggestedPdfFileName(report.Title));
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
    void PrintPdf(const QString &file, const QString &title, const QString &printer) override
    {
        if (!onPdfFile(printer)) {
            installedBackend().PrintPdf(file, title, printer);
            return;
        }
        // Printed to a file: a copy of the document under the name the user gives.
        const QString target = PdfFileNameHook()(
            SuggestedPdfFileName(title.isEmpty() ? QFileInfo(file).completeBaseName() : title));
        if (target.isEmpty())
            throw Exception(GetLangText(9517601, QStringLiteral("Nincs megadva a PDF fájl neve.")));
        QString error;
        if (!copyPdfFile(file, target, &error))
            throw Exception(error);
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

void TPrinterBackend::PrintPdf(const QString &, const QString &, const QString &printer)
{
    throw Exception(NoSuchPrinterText(printer));
}

QString NoSuchPrinterText(const QString &printer)
{
    return GetLangText(9521730, QStringLiteral("Nincs ilyen nyomtató: %1")).arg(printer);
}

QString PrintServiceDownText()
{
    return GetLangText(9521734, QStringLiteral("A nyomtatási szolgáltatás nem válaszol."));
}

bool PrinterTakesPrint(const QString &printer, QString *reason)
{
    TPrinterBackend &backend = TPrinterBackend::Current();
    const QStringList printers = backend.Printers();
    const QString name = printer.isEmpty() ? printers.value(backend.DefaultPrinter()) : printer;
    QString why;
    if (name.isEmpty())
        why = noPrinterText();
    else if (!printers.contains(name))
        why = NoSuchPrinterText(name);
    else
        try {
            const TPrinterDetails d = backend.Details(name);
            if (d.status & PrinterStatusNotAvailable) {
                why = GetLangText(9521731, QStringLiteral("A(z) %1 nyomtató nem fogad nyomtatási feladatot.")).arg(name);
                if (!d.reason.isEmpty())
                    why += QLatin1Char(' ') + d.reason;
            } else if (!PrinterTakesJobs(d.status)) {
                // A stopped queue takes the copies and keeps them: nothing reaches the paper.
                why = stoppedPrinterText(name, d.status, d.reason);
            }
        } catch (const std::exception &e) {
            why = QString::fromUtf8(e.what());
        }
    if (reason)
        *reason = why;
    return why.isEmpty();
}

namespace {

// The queue's state as CUPS tells it: its state, whether it takes jobs, and the message
// its owner gave (cupsdisable -r, cupsreject -r). Raises when there is no such queue.
struct TCupsQueue
{
    QString makeAndModel, info, location, uri;
    int state = 3; // 3 idle, 4 processing, 5 stopped
    bool accepting = true;
    QStringList reasons;
    QString message;
};

// Whether the print service takes a connection at all: a scheduler that does not answer
// is not a workstation without printers.
bool cupsSchedulerAnswers()
{
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

// The printers the print service listed last, and on which server: while it does not
// answer, they stay listed (each telling why it cannot print), so that a document assigned
// to one is not taken for one this workstation lacks and a print meant for the default is
// not offered to a file. Guarded: prints are prepared on worker threads too.
struct TSeenPrinters
{
    QMutex mutex;
    QString server;
    QStringList names;
    int defaultIndex = -1;
};

TSeenPrinters &seenPrinters()
{
    static TSeenPrinters seen;
    return seen;
}

void listCupsPrinters(QStringList &list, int &defaultIndex)
{
    GetPrinterList(list, defaultIndex);
    const QString server = QString::fromUtf8(cupsServer());
    TSeenPrinters &seen = seenPrinters();
    QMutexLocker lock(&seen.mutex);
    if (!list.isEmpty()) {
        seen.server = server;
        seen.names = list;
        seen.defaultIndex = defaultIndex;
        return;
    }
    if (seen.server != server || seen.names.isEmpty())
        return;
    lock.unlock();
    if (cupsSchedulerAnswers()) {
        // It answers and has no queue: they were removed.
        lock.relock();
        seen.names.clear();
        return;
    }
    lock.relock();
    list = seen.names;
    defaultIndex = seen.defaultIndex;
}

QString cupsOption(cups_dest_t *dest, const char *name)
{
    return QString::fromUtf8(cupsGetOption(name, dest->num_options, dest->options));
}

// The message is not among what a destination lists: the queue is asked for it.
QString cupsStateMessage(const QString &uri)
{
    if (uri.isEmpty())
        return QString();
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    const QByteArray uriBytes = uri.toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uriBytes.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString message;
    if (response) {
        if (ipp_attribute_t *attribute = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
            message = QString::fromUtf8(ippGetString(attribute, 0, nullptr)).trimmed();
        ippDelete(response);
    }
    return message;
}

TCupsQueue cupsQueue(const QString &printer)
{
    // No printer named: the workstation has none (and no PDF file printer stands in).
    if (printer.isEmpty())
        throw Exception(noPrinterText());
    const QByteArray name = printer.toUtf8();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        throw Exception(cupsSchedulerAnswers() ? NoSuchPrinterText(printer) : PrintServiceDownText());
    TCupsQueue q;
    q.makeAndModel = cupsOption(dest, "printer-make-and-model");
    q.info = cupsOption(dest, "printer-info");
    q.location = cupsOption(dest, "printer-location");
    q.uri = cupsOption(dest, "printer-uri-supported");
    const QString state = cupsOption(dest, "printer-state");
    if (!state.isEmpty())
        q.state = state.toInt();
    q.accepting = cupsOption(dest, "printer-is-accepting-jobs").compare(QStringLiteral("false"), Qt::CaseInsensitive) != 0;
    q.reasons = cupsOption(dest, "printer-state-reasons").split(QLatin1Char(','), Qt::SkipEmptyParts);
    cupsFreeDests(1, dest);
    // The message says why the queue stopped or refuses jobs, as its owner gave it. A
    // working queue's message is its filters' progress (with spool paths) and CUPS's own
    // words for a queue stopped or refusing without a reason are English: neither is shown.
    if (q.state == 5 || !q.accepting) {
        q.message = cupsStateMessage(q.uri);
        if (q.message == QLatin1String("Paused") || q.message == QLatin1String("Rejecting Jobs"))
            q.message.clear();
    }
    return q;
}

// The spooler status bits of a queue (smallhelpers.h names them).
quint32 cupsStatus(const TCupsQueue &q)
{
    quint32 status = 0;
    if (q.state == 4)
        status |= PrinterStatusPrinting;
    if (q.state == 5)
        status |= PrinterStatusPaused;
    if (!q.accepting)
        status |= PrinterStatusNotAvailable;
    for (const QString &reason : q.reasons) {
        if (reason.startsWith(QStringLiteral("offline")))
            status |= PrinterStatusOffline;
        else if (reason.startsWith(QStringLiteral("media-jam")))
            status |= PrinterStatusPaperJam;
        else if (reason.startsWith(QStringLiteral("media-empty")) || reason.startsWith(QStringLiteral("media-needed")))
            status |= PrinterStatusPaperOut;
        else if (reason.startsWith(QStringLiteral("door-open")) || reason.startsWith(QStringLiteral("cover-open")))
            status |= PrinterStatusDoorOpen;
        else if (reason.startsWith(QStringLiteral("toner-empty")) || reason.startsWith(QStringLiteral("marker-supply-empty")))
            status |= PrinterStatusNoToner;
    }
    return status;
}

// The queue named, when it takes jobs; else raises with the reason. A document handed
// over whole (an invoice's PDF) is refused by a stopped queue too: the queue would keep it
// and nothing would reach the paper, without a word.
void requireAcceptingQueue(const QString &printer, bool refuseStopped = false)
{
    const TCupsQueue q = cupsQueue(printer);
    if (q.accepting && !(refuseStopped && q.state == 5))
        return;
    QString text;
    if (q.accepting) {
        text = stoppedPrinterText(printer, cupsStatus(q), q.message);
    } else {
        text = GetLangText(9521731, QStringLiteral("A(z) %1 nyomtató nem fogad nyomtatási feladatot.")).arg(printer);
        if (!q.message.isEmpty())
            text += QLatin1Char(' ') + q.message;
    }
    throw Exception(text);
}

} // namespace

QStringList TCupsPrinterBackend::Printers()
{
    QStringList list;
    int defaultIndex = -1;
    listCupsPrinters(list, defaultIndex);
    return list;
}

int TCupsPrinterBackend::DefaultPrinter()
{
    QStringList list;
    int defaultIndex = -1;
    listCupsPrinters(list, defaultIndex);
    return defaultIndex;
}

TPrinterDetails TCupsPrinterBackend::Details(const QString &printer)
{
    const TCupsQueue q = cupsQueue(printer);
    TPrinterDetails d;
    d.name = printer;
    d.driver = q.makeAndModel;
    d.comment = q.info;
    d.port = q.location;
    d.status = cupsStatus(q);
    d.reason = q.message;
    return d;
}

void TCupsPrinterBackend::Print(qiro::report::TZBandReport &report, const QString &printer)
{
    requireAcceptingQueue(printer);
    QPrinter device(QPrinterInfo::printerInfo(printer), QPrinter::HighResolution);
    if (device.printerName() != printer)
        throw Exception(NoSuchPrinterText(printer));
    // The pages are recorded in layout units, their fonts too: played at another
    // resolution, every text would be laid out too large and cut at its box. The job is
    // a PDF of vectors and text either way, so the layout's own resolution loses nothing.
    device.setResolution(int(qiro::report::UnitsPerInch));
    device.setFullPage(true);
    device.setPageLayout(report.DevicePageLayout());
    device.setDocName(report.Title.isEmpty() ? QStringLiteral("Qiro") : report.Title);
    if (report.Duplex)
        device.setDuplex(QPrinter::DuplexLongSide);
    QString error;
    if (!report.Print(device, device.resolution(), &error))
        throw Exception(error);
}

void TCupsPrinterBackend::PrintPdf(const QString &file, const QString &title, const QString &printer)
{
    requireAcceptingQueue(printer, true);
    const QByteArray name = printer.toUtf8(), path = QFile::encodeName(file),
                     job = (title.isEmpty() ? QFileInfo(file).completeBaseName() : title).toUtf8();
    if (cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), path.constData(), job.constData(), 0, nullptr) == 0)
        throw Exception(GetLangText(9521732, QStringLiteral("A nyomtatás nem sikerült: %1"))
                            .arg(QString::fromUtf8(cupsLastErrorString())));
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
    // A title, not a path: a document number's slashes stay in the name as underscores.
    QString base = baseName.trimmed();
    if (base.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        base.chop(4);
    base.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    base.replace(QLatin1Char(':'), QLatin1Char('_'));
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
    return copyPdfFile(source, file, error);
}
