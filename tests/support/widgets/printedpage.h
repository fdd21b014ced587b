#pragma once
// The page a print preview asks for, printed to a PDF file instead and read back: the
// preview's paper, and the function its paint request runs.

#include <QPageLayout>
#include <QStringList>

#include <functional>

class QPrinter;

namespace qiro::test {

// What keeps the page from being read (PdfPageFaults, pdfread.h): words outside the paper,
// an expected text not printed whole or printed larger than maxHeight points. Empty
// when the page reads.
QStringList PrintedPageFaults(const QPageLayout &paper, const std::function<void(QPrinter *)> &paint,
                              const QStringList &expected, double maxHeight = 20);

} // namespace qiro::test
