#pragma once
// A printer for tests that keeps the text of what it printed (the PDF read back with
// pdftotext), so a test checks a print by its words.

#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "pdfread.h"

#include <QString>
#include <QStringList>

namespace qiro::test {

class TextPrinters : public TPrinterBackend
{
public:
    QString file;
    QStringList texts;
    // Per print, the text of each page (laid out as pdftotext -layout reads it).
    QList<QStringList> pages;
    // Per print, whether it was landscape.
    QList<bool> landscape;
    QStringList Printers() override { return {QStringLiteral("Iroda")}; }
    int DefaultPrinter() override { return 0; }
    TPrinterDetails Details(const QString &printer) override
    {
        TPrinterDetails d;
        d.name = printer;
        return d;
    }
    void Print(qiro::report::TZBandReport &report, const QString &) override
    {
        report.ExportPdf(file);
        landscape << report.Landscape;
        texts << PdfText(file);
        pages << PdfPages(file);
    }
};

} // namespace qiro::test
