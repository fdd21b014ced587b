#include "documents/output/printerbackend.h"

#include "base/exception.h"
#include "documents/report/bandreport.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

TPrinterBackend *g_printerBackend = nullptr;

} // namespace

TPrinterBackend &TPrinterBackend::Current()
{
    static TCupsPrinterBackend cups;
    return g_printerBackend ? *g_printerBackend : cups;
}

TPrinterBackend *TPrinterBackend::Set(TPrinterBackend *backend)
{
    TPrinterBackend *previous = g_printerBackend;
    g_printerBackend = backend;
    return previous;
}

QStringList TCupsPrinterBackend::Printers()
{
    return QPrinterInfo::availablePrinterNames();
}

int TCupsPrinterBackend::DefaultPrinter()
{
    return int(Printers().indexOf(QPrinterInfo::defaultPrinterName()));
}

TPrinterDetails TCupsPrinterBackend::Details(const QString &printer)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull())
        throw Exception(QStringLiteral("The printer %1 is not available").arg(printer));
    TPrinterDetails d;
    d.name = info.printerName();
    d.driver = info.makeAndModel();
    d.port = info.location();
    d.comment = info.description();
    switch (info.state()) {
    case QPrinter::Idle:
        d.status = 0;
        break;
    case QPrinter::Active:
        d.status = 0x400; // printing
        break;
    case QPrinter::Aborted:
        d.status = 0x1; // paused
        break;
    default:
        d.status = 0x2; // error
        break;
    }
    return d;
}

void TCupsPrinterBackend::Print(qiro::report::TZBandReport &report, const QString &printer)
{
    QPrinter device(QPrinterInfo::printerInfo(printer), QPrinter::HighResolution);
    device.setFullPage(true);
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    QString error;
    if (!report.Print(device, device.resolution(), &error))
        throw Exception(error);
}

QString PrinterStatusText(quint32 status)
{
    static const char *const names[] = {
        "PRINTER_STATUS_PAUSED",          "PRINTER_STATUS_ERROR",         "PRINTER_STATUS_PENDING_DELETION",
        "PRINTER_STATUS_PAPER_JAM",       "PRINTER_STATUS_PAPER_OUT",     "PRINTER_STATUS_MANUAL_FEED",
        "PRINTER_STATUS_PAPER_PROBLEM",   "PRINTER_STATUS_OFFLINE",       "PRINTER_STATUS_IO_ACTIVE",
        "PRINTER_STATUS_BUSY",            "PRINTER_STATUS_PRINTING",      "PRINTER_STATUS_OUTPUT_BIN_FULL",
        "PRINTER_STATUS_NOT_AVAILABLE",   "PRINTER_STATUS_WAITING",       "PRINTER_STATUS_PROCESSING",
        "PRINTER_STATUS_INITIALIZING",    "PRINTER_STATUS_WARMING_UP",    "PRINTER_STATUS_TONER_LOW",
        "PRINTER_STATUS_NO_TONER",        "PRINTER_STATUS_PAGE_PUNT",     "PRINTER_STATUS_USER_INTERVENTION",
        "PRINTER_STATUS_OUT_OF_MEMORY",   "PRINTER_STATUS_DOOR_OPEN",     "PRINTER_STATUS_SERVER_UNKNOWN",
        "PRINTER_STATUS_POWER_SAVE"};
    QStringList set;
    for (int bit = 0; bit < 25; ++bit) {
        if (status & (1u << bit))
            set << QString::fromLatin1(names[bit]);
    }
    return set.join(QStringLiteral(", "));
}
