#include "documents/output/printerbackend.h"

#include "base/exception.h"
#include "documents/report/bandreport.h"
#include "framework/ui/smallhelpers.h"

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
