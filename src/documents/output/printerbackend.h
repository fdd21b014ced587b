#pragma once
// The printers of the workstation as the print dialog sees them: the list, the
// default printer and one printer's details with its status word (the program's
// printer queries), and printing a prepared report or a PDF file on one of them through
// CUPS. Tests put a fake in place.

#include <QString>
#include <QStringList>

#include <functional>

namespace qiro::report {
class TZBandReport;
}

struct TPrinterDetails
{
    QString name, driver, port, comment;
    quint32 status = 0; // 0 ready, else PRINTER_STATUS_* bits
    // What the queue itself says about its state ("Karbantartás"), as its owner wrote it.
    QString reason;
};

class TPrinterBackend
{
public:
    virtual ~TPrinterBackend() = default;
    virtual QStringList Printers() = 0;
    // The default printer's index, -1 when there is none or the service failed.
    virtual int DefaultPrinter() = 0;
    // Raises (Exception) when the printer cannot be asked.
    virtual TPrinterDetails Details(const QString &printer) = 0;
    // Prints the report once on the printer; raises with the reason on failure.
    virtual void Print(qiro::report::TZBandReport &report, const QString &printer) = 0;
    // Hands a PDF file as it is to the printer, as a job named `title`; raises with the
    // reason on failure. A backend that cannot take files raises.
    virtual void PrintPdf(const QString &file, const QString &title, const QString &printer);

    // The backend in use (CUPS unless a test set another); Set returns the previous.
    // Where the backend lists no printer, Current() offers the PDF file printer instead
    // (unless PdfFilePrinterOffered() is off), so that every print can still be previewed
    // and printed to a file.
    static TPrinterBackend &Current();
    static TPrinterBackend *Set(TPrinterBackend *backend);
};

// The printer a workstation without printers prints on: a PDF file the user names.
QString PdfFilePrinterName();
bool IsPdfFilePrinter(const QString &printer);
// Asks for the PDF file a print goes to, proposing `suggested`; empty when cancelled.
// Tests put their own answer in place.
std::function<QString(const QString &suggested)> &PdfFileNameHook();
// The name proposed for a print to a PDF file: the documents folder, the base name and the time.
QString SuggestedPdfFileName(const QString &baseName);
// Copies a PDF document already made (an invoice) to the file the user names, proposing
// the document's own name (an invoice's is its number) in the documents folder; false with
// the reason when it could not be written, false with an empty reason when cancelled.
bool SavePdfFileCopy(const QString &source, QString *error);

class TCupsPrinterBackend : public TPrinterBackend
{
public:
    QStringList Printers() override;
    int DefaultPrinter() override;
    TPrinterDetails Details(const QString &printer) override;
    // A printer that is not installed or takes no jobs is refused with the reason: a
    // print never goes to another printer than the one named.
    void Print(qiro::report::TZBandReport &report, const QString &printer) override;
    // The file goes to the queue itself, so the printer gets the document's text and
    // fonts instead of pictures of its pages.
    void PrintPdf(const QString &file, const QString &title, const QString &printer) override;
};

// The reason a print to a printer that is not installed is refused.
QString NoSuchPrinterText(const QString &printer);
// The reason a print is refused while the workstation's print service does not answer.
QString PrintServiceDownText();
// Whether a print sent now reaches the printer (the workstation's default when none is
// named): it is installed and takes jobs; false with the reason otherwise.
bool PrinterTakesPrint(const QString &printer, QString *reason);
