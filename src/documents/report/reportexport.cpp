/*
 * Writes a report's item list as HTML, as a spreadsheet in XML or as plain XML. Each export first
 * calls Prepare, because the page count and the items it reads come from the recorded pages. It
 * then builds the whole output in memory, with positions rounded to whole units, and hands it to
 * one shared routine that writes the file and reports failure.
 */
#include "documents/report/reportexport.h"

#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"

#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cmath>

namespace qiro::report {

namespace {

// QSaveFile writes to a temporary file and puts it in place of the target only at commit. When
// opening, writing or committing fails, the chain stops there and a file already standing under
// that name keeps its content.
bool reportWriteAll(const QString &fileName, const QByteArray &data, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// Escaping comes first; done the other way round, the angle brackets of the inserted line break
// tags would be escaped too.
QString reportHtmlEscape(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

} // namespace

bool ExportReportHtml(TZBandReport &report, const QString &fileName, QString *error)
{
    report.Prepare();
    // One layout unit becomes one CSS pixel, so an A4 width of 793.7 units is written as 794px.
    const QSizeF page = report.PageSize();
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title></title>\n"
                                  "<style>.page{position:relative;width:%1px;height:%2px;border:1px solid #ccc;"
                                  "margin:8px auto;overflow:hidden}.t{position:absolute;white-space:pre;"
                                  "font-family:Arial,sans-serif;font-size:12px}</style></head><body>\n")
                       .arg(std::lround(page.width()))
                       .arg(std::lround(page.height()));
    for (int p = 0; p < report.PageCount(); ++p) {
        html += QStringLiteral("<div class=\"page\">\n");
        for (const TReportItem &item : report.Items()) {
            // Lines and pictures without text leave nothing in the HTML; only items with a text
            // are written.
            if (item.page != p || item.text.isEmpty())
                continue;
            // The item's text is filled in last, so a "%1" inside it is not taken for a place
            // marker by a later arg call.
            html += QStringLiteral("<div class=\"t\" style=\"left:%1px;top:%2px;width:%3px\">%4</div>\n")
                        .arg(std::lround(item.rect.left()))
                        .arg(std::lround(item.rect.top()))
                        .arg(std::lround(item.rect.width()))
                        .arg(reportHtmlEscape(item.text));
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    return reportWriteAll(fileName, html.toUtf8(), error);
}

bool ExportReportXls(TZBandReport &report, const QString &fileName, QString *error)
{
    report.Prepare();
    QByteArray data;
    QXmlStreamWriter w(&data);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    // This instruction tells Windows to open the XML with Excel; it has to stand before the root
    // element.
    w.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    w.writeStartElement(QStringLiteral("Workbook"));
    w.writeDefaultNamespace(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"));
    // The attributes below are written with a literal "ss:" prefix, so the prefix must be declared
    // on the root.
    w.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"), QStringLiteral("ss"));
    w.writeStartElement(QStringLiteral("Worksheet"));
    w.writeAttribute(QStringLiteral("ss:Name"), QStringLiteral("Report"));
    w.writeStartElement(QStringLiteral("Table"));
    // Texts that share a page and a top form one row, left to right.
    QMap<QPair<int, long>, QMap<long, QString>> rows;
    for (const TReportItem &item : report.Items()) {
        if (item.text.isEmpty())
            continue;
        // Rounding brings nearly equal tops together: 99.8 and 100.2 both go to row 100, while
        // 100.6 starts row 101. The map's order gives pages first, then tops, then lefts, whatever
        // order the items were drawn in.
        rows[{item.page, std::lround(item.rect.top())}].insert(std::lround(item.rect.left()), item.text);
    }
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        w.writeStartElement(QStringLiteral("Row"));
        // Cells are written one after another without a column index, so a gap on the page leaves
        // no empty cell in the row.
        for (const QString &cell : row.value()) {
            w.writeStartElement(QStringLiteral("Cell"));
            w.writeStartElement(QStringLiteral("Data"));
            // Every cell is typed as a string, so a text such as "007" keeps its zeros.
            w.writeAttribute(QStringLiteral("ss:Type"), QStringLiteral("String"));
            w.writeCharacters(cell);
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return reportWriteAll(fileName, data, error);
}

bool ExportReportXml(TZBandReport &report, const QString &fileName, QString *error)
{
    report.Prepare();
    // Indexed by TBandElement::Kind, so the names must follow the order of that enum, and a new
    // kind needs its name here.
    static const char *const kinds[] = {"text", "line", "picture", "richtext"};
    QByteArray data;
    QXmlStreamWriter w(&data);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("pages"), QString::number(report.PageCount()));
    for (int p = 0; p < report.PageCount(); ++p) {
        w.writeStartElement(QStringLiteral("page"));
        // Items count pages from 0, the file from 1.
        w.writeAttribute(QStringLiteral("number"), QString::number(p + 1));
        for (const TReportItem &item : report.Items()) {
            if (item.page != p)
                continue;
            w.writeStartElement(QString::fromLatin1(kinds[item.kind]));
            w.writeAttribute(QStringLiteral("left"), QString::number(std::lround(item.rect.left())));
            w.writeAttribute(QStringLiteral("top"), QString::number(std::lround(item.rect.top())));
            w.writeAttribute(QStringLiteral("width"), QString::number(std::lround(item.rect.width())));
            w.writeAttribute(QStringLiteral("height"), QString::number(std::lround(item.rect.height())));
            // Characters close the start tag, so the attributes have to be written before them.
            if (!item.text.isEmpty())
                w.writeCharacters(item.text);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return reportWriteAll(fileName, data, error);
}

} // namespace qiro::report
