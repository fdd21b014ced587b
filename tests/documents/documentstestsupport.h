#pragma once
#include <QApplication>
#include <QLabel>
// Helpers of the documents tests: a measurer with fixed metrics, layout replies built
// as the server sends them, and fake printers.

#include "base/exception.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "documents/report/textmeasure.h"
#include "pdfread.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace doctest {

// Every line is lineHeight high; every character charWidth wide.
class FixedMeasurer : public qiro::report::TTextMeasurer
{
public:
    explicit FixedMeasurer(double lineHeight = 16, double charWidth = 7) : m_line(lineHeight), m_char(charWidth) {}
    double LineHeight(const QFont &) const override { return m_line; }
    double TextWidth(const QFont &, const QString &line) const override { return m_char * line.size(); }

private:
    double m_line, m_char;
};

// Puts the fixed measurer in place while it lives.
class MeasurerScope
{
public:
    explicit MeasurerScope(const qiro::report::TTextMeasurer *m) : m_previous(qiro::report::SetTextMeasurer(m)) {}
    ~MeasurerScope() { qiro::report::SetTextMeasurer(m_previous); }

private:
    const qiro::report::TTextMeasurer *m_previous;
};

// One record of "list_items": column name -> text value.
using LayoutRecord = QList<QPair<QString, QString>>;
// A "get_formatum" reply with these records (all columns as text).
QVariant LayoutReply(const QList<LayoutRecord> &records, const QString &rtfsJson = QStringLiteral("[]"),
                     const QString &picturesJson = QStringLiteral("[]"));

// A result set of text columns as the server sends it (a null cell is a null value).
QJsonObject TextResultSet(const QStringList &columns, const QList<QStringList> &rows);

// The rows of a query reply ({"result": {"cols", "rows"}}) keyed by lower-case column names.
QList<QJsonObject> ReplyRows(const QJsonObject &reply);

// The words of a printed PDF, read by the shared reader.
using qiro::test::FindWord;
using qiro::test::PdfWord;
using qiro::test::PdfWords;

// Printers the print dialogs see: three, the second the default; prints are listed.
class FakePrinters : public TPrinterBackend
{
public:
    QStringList names{QStringLiteral("Iroda"), QStringLiteral("Raktar"), QStringLiteral("Szerviz")};
    int defaultIndex = 1;
    QHash<QString, quint32> status;
    QStringList printed; // printer and the report's Tag per print
    QList<bool> landscape; // the orientation of each print
    QList<bool> duplex;    // whether each print went on both sides of the sheet
    bool failPrint = false;

    QStringList Printers() override { return names; }
    int DefaultPrinter() override { return names.isEmpty() ? -1 : defaultIndex; }
    // The texts of the connecting windows shown while details were read.
    QStringList waitTexts;
    bool failDetails = false;
    TPrinterDetails Details(const QString &printer) override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frm_Connecting") && w->isVisible())
                if (auto *label = w->findChild<QLabel *>(QStringLiteral("Label2")))
                    waitTexts << label->text();
        if (failDetails)
            throw Exception(QStringLiteral("printer offline"));
        TPrinterDetails d;
        d.name = printer;
        d.driver = QStringLiteral("Generic PCL");
        d.port = QStringLiteral("ipp://printers/") + printer;
        d.status = status.value(printer);
        return d;
    }
    void Print(qiro::report::TZBandReport &report, const QString &printer) override
    {
        if (failPrint)
            throw Exception(QStringLiteral("paper jam"));
        report.Prepare();
        printed << QStringLiteral("%1:%2").arg(printer).arg(report.Tag);
        landscape << report.Landscape;
        duplex << report.Duplex;
    }
};

// Printers that keep what they printed last as a PDF in the file.
class PdfPrinters : public FakePrinters
{
public:
    QString file;
    void Print(qiro::report::TZBandReport &report, const QString &printer) override
    {
        FakePrinters::Print(report, printer);
        report.ExportPdf(file);
    }
};

} // namespace doctest
