/*
 * Prints a page through the caller's paint function into a PDF file and has PdfPageFaults compare
 * it with the paper's full size in points.
 */
#include "widgets/printedpage.h"

#include "pdfread.h"

#include <QPrinter>
#include <QTemporaryDir>

namespace qiro::test {

QStringList PrintedPageFaults(const QPageLayout &paper, const std::function<void(QPrinter *)> &paint,
                              const QStringList &expected, double maxHeight)
{
    // Removed with the file on return, after the faults are read.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    printer.setPageLayout(paper);
    paint(&printer);
    return PdfPageFaults(printer.outputFileName(), paper.fullRect(QPageLayout::Point).size(), expected, maxHeight);
}

} // namespace qiro::test
