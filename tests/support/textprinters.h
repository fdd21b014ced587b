#pragma once
// A printer for tests that keeps the text of what it printed (the PDF read back with
// pdftotext), so a test checks a print by its words.

#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace qiro::test {

class TextPrinters : public TPrinterBackend
{
public:
    QString file;
    QStringList texts;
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
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        p.waitForFinished(30000);
        texts << QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
};

} // namespace qiro::test
