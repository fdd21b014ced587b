#include "framework/sheetwriter.h"

#include "base/filepermissions.h"
#include "base/jsondoc.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include <xlsxwriter.h>

namespace qiro::grid {

namespace {

constexpr int sheetProgressBlock = 1000;

// Tells the progress of the rows before `row`; raises when the export is stopped.
void sheetProgress(const SheetData &data, int row)
{
    if (!data.progress || (row % sheetProgressBlock != 0 && row != data.rowCount) || row == 0)
        return;
    const int step = row % sheetProgressBlock == 0 ? sheetProgressBlock : row % sheetProgressBlock;
    if (!data.progress(step))
        throw ESheetExportError(QStringLiteral("The export was stopped."));
}

QString sheetCellText(const SheetData &data, int row, int column)
{
    if (data.text)
        return data.text(row, column);
    return data.value ? data.value(row, column).toString() : QString();
}

QString sheetCsvQuoted(const QString &text, QChar separator)
{
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\t')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A date as a spreadsheet reads it whatever its locale: ISO 8601, the time only when
// there is one.
QString sheetIsoDate(const QVariant &v)
{
    const QDateTime dt = v.toDateTime();
    if (v.typeId() == QMetaType::QDate || dt.time() == QTime(0, 0))
        return v.toDate().toString(Qt::ISODate);
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A date or date-time the server sent as text ("2026-12-22", "2026-12-22 10:30:00") or
// as the program shows it ("2026.12.22.", with its closing point); invalid for any other
// text: "2026.12.01" without the point is a text (a version, a period's name), not a date.
QDateTime sheetDateText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})(?:-(\\d{2})-(\\d{2})|\\.(\\d{2})\\.(\\d{2})\\.)(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const bool iso = !m.captured(2).isEmpty();
    const QDate date(m.captured(1).toInt(), m.captured(iso ? 2 : 4).toInt(), m.captured(iso ? 3 : 5).toInt());
    const QTime time(m.captured(6).toInt(), m.captured(7).toInt(), m.captured(8).toInt());
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

// A text cell of the ";" file as a spreadsheet must take it: a code of digits with a
// leading zero, and text that a spreadsheet would start a formula with ("=", "+", "-",
// "@"; a signed number is a number), get a tab in front: both office packages then keep
// the field as the text it is and show it, the zeros kept and nothing run (an apostrophe
// would be shown, a formula of constant text would be a formula cell). A text the data
// holds as it is shown (`asHeld`) is guarded too where the users' Hungarian import would
// read a number into it ("1,5") or a date ("2026.12.01"); a text the grid shows in a
// number format is an amount, and stays one.
QString sheetCsvTextCell(const QString &text, QChar separator, bool asHeld)
{
    static const QRegularExpression leadingZero(QStringLiteral("^0\\d+$"));
    static const QRegularExpression signedNumber(QStringLiteral("^[+-]\\d+(?:[.,]\\d+)?$"));
    static const QRegularExpression commaNumber(QStringLiteral("^[+-]?\\d+,\\d+$"));
    static const QRegularExpression dottedDate(QStringLiteral("^\\d{4}\\. ?\\d{1,2}\\. ?\\d{1,2}$"));
    const QString trimmed = text.trimmed();
    if (leadingZero.match(text).hasMatch() ||
        (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()) && !signedNumber.match(text).hasMatch()) ||
        (asHeld && (commaNumber.match(trimmed).hasMatch() || dottedDate.match(trimmed).hasMatch())))
        return sheetCsvQuoted(QLatin1Char('\t') + text, separator);
    return sheetCsvQuoted(text, separator);
}

// The field of the ";" file: dates in ISO form, texts made safe, numbers as the grid
// shows them (the file's readers take the program's number format); quoted where the
// text holds a separator, a quote or a line break.
QString sheetCsvCell(const SheetData &data, int row, int column)
{
    const QVariant v = data.value ? data.value(row, column) : QVariant();
    if (qiro::isNumberVariant(v) || v.typeId() == QMetaType::Bool)
        return sheetCsvQuoted(sheetCellText(data, row, column), data.separator);
    switch (v.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() || v.toDate().isValid() ? sheetIsoDate(v) : QString();
    default: {
        const QDateTime dt = sheetDateText(v.toString());
        if (dt.isValid())
            return sheetIsoDate(dt);
        const QString shown = sheetCellText(data, row, column);
        return sheetCsvTextCell(shown, data.separator, shown == v.toString());
    }
    }
}

QString sheetFooterText(const SheetData &data, int column)
{
    return column < data.footer.size() ? data.footer.at(column).text : QString();
}

void sheetCheckFolder(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists() || !folder.isDir())
        throw ESheetExportError(QStringLiteral("The folder %1 does not exist.").arg(info.absolutePath()));
    if (!folder.isWritable())
        throw ESheetExportError(QStringLiteral("The folder %1 cannot be written.").arg(info.absolutePath()));
}

QByteArray sheetTextBytes(const SheetData &data, SheetFormat format)
{
    const int columns = int(data.captions.size());
    QString out;
    if (format == SheetFormat::Csv) {
        QStringList line;
        for (const QString &c : data.captions)
            line << sheetCsvQuoted(c, data.separator);
        out += line.join(data.separator) + QStringLiteral("\r\n");
        for (int r = 0; r < data.rowCount; ++r) {
            sheetProgress(data, r);
            line.clear();
            for (int c = 0; c < columns; ++c)
                line << sheetCsvCell(data, r, c);
            out += line.join(data.separator) + QStringLiteral("\r\n");
        }
        if (!data.footer.isEmpty()) {
            line.clear();
            for (int c = 0; c < columns; ++c)
                line << sheetCsvQuoted(sheetFooterText(data, c), data.separator);
            out += line.join(data.separator) + QStringLiteral("\r\n");
        }
        return out.toUtf8();
    }
    if (format == SheetFormat::Text) {
        // Fixed width: each value followed by two blanks and padded to the longest
        // value of its column.
        std::vector<QStringList> rows;
        std::vector<int> widths(size_t(columns), 0);
        for (int r = 0; r < data.rowCount; ++r) {
            QStringList row;
            for (int c = 0; c < columns; ++c) {
                row << sheetCellText(data, r, c);
                widths[size_t(c)] = std::max(widths[size_t(c)], int(row.last().size()));
            }
            rows.push_back(row);
        }
        if (!data.footer.isEmpty()) {
            QStringList row;
            for (int c = 0; c < columns; ++c) {
                row << sheetFooterText(data, c);
                widths[size_t(c)] = std::max(widths[size_t(c)], int(row.last().size()));
            }
            rows.push_back(row);
        }
        for (const QStringList &row : rows) {
            for (int c = 0; c < columns; ++c)
                out += row.at(c) + QString(widths[size_t(c)] - row.at(c).size() + 2, QLatin1Char(' '));
            out += QStringLiteral("\r\n");
        }
        return out.toUtf8();
    }
    if (format == SheetFormat::Html) {
        out += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body><table border=\"1\">\n<tr>");
        for (const QString &c : data.captions)
            out += QStringLiteral("<th>") + c.toHtmlEscaped() + QStringLiteral("</th>");
        out += QStringLiteral("</tr>\n");
        for (int r = 0; r < data.rowCount; ++r) {
            sheetProgress(data, r);
            out += QStringLiteral("<tr>");
            for (int c = 0; c < columns; ++c)
                out += QStringLiteral("<td>") + sheetCellText(data, r, c).toHtmlEscaped() + QStringLiteral("</td>");
            out += QStringLiteral("</tr>\n");
        }
        if (!data.footer.isEmpty()) {
            out += QStringLiteral("<tr>");
            for (int c = 0; c < columns; ++c)
                out += QStringLiteral("<th>") + sheetFooterText(data, c).toHtmlEscaped() + QStringLiteral("</th>");
            out += QStringLiteral("</tr>\n");
        }
        out += QStringLiteral("</table></body></html>\n");
        return out.toUtf8();
    }
    // XML: one element per row, the captions as the attribute names' texts.
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("rows"));
    for (int r = 0; r < data.rowCount; ++r) {
        xml.writeStartElement(QStringLiteral("row"));
        for (int c = 0; c < columns; ++c) {
            xml.writeStartElement(QStringLiteral("cell"));
            xml.writeAttribute(QStringLiteral("column"), data.captions.at(c));
            xml.writeCharacters(sheetCellText(data, r, c));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    if (!data.footer.isEmpty()) {
        xml.writeStartElement(QStringLiteral("footer"));
        for (int c = 0; c < columns; ++c) {
            xml.writeStartElement(QStringLiteral("cell"));
            xml.writeAttribute(QStringLiteral("column"), data.captions.at(c));
            xml.writeCharacters(sheetFooterText(data, c));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

void sheetWriteXlsx(const SheetData &data, const QString &fileName)
{
    // The library writes to a name of its own choosing: a temporary name in the
    // target folder, renamed when the workbook is closed without error.
    const QFileInfo info(fileName);
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.qiro-export-XXXXXX.xlsx"));
    if (!temp.open())
        throw ESheetExportError(QStringLiteral("The folder %1 cannot be written.").arg(info.absolutePath()));
    const QString tempName = temp.fileName();
    temp.close();
    const QByteArray path = QFile::encodeName(tempName);
    lxw_workbook *workbook = workbook_new(path.constData());
    if (!workbook)
        throw ESheetExportError(QStringLiteral("The file %1 cannot be written.").arg(fileName));
    QByteArray sheetName = data.sheetName.left(31).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName.constData());
    lxw_format *header = workbook_add_format(workbook);
    format_set_bold(header);
    lxw_format *dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "yyyy.mm.dd");
    lxw_format *dateTimeFormat = workbook_add_format(workbook);
    format_set_num_format(dateTimeFormat, "yyyy.mm.dd hh:mm:ss");
    const int columns = int(data.captions.size());
    // Per column: its number format, and the same in bold for the footer.
    std::vector<lxw_format *> numberFormats(size_t(columns), nullptr);
    std::vector<lxw_format *> footerFormats(size_t(columns), header);
    for (int c = 0; c < columns && c < data.numberFormats.size(); ++c) {
        if (data.numberFormats.at(c).isEmpty())
            continue;
        const QByteArray pattern = data.numberFormats.at(c).toUtf8();
        numberFormats[size_t(c)] = workbook_add_format(workbook);
        format_set_num_format(numberFormats[size_t(c)], pattern.constData());
        footerFormats[size_t(c)] = workbook_add_format(workbook);
        format_set_num_format(footerFormats[size_t(c)], pattern.constData());
        format_set_bold(footerFormats[size_t(c)]);
    }
    for (int c = 0; c < columns; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), data.captions.at(c).toUtf8().constData(), header);
    for (int r = 0; r < data.rowCount; ++r) {
        try {
            sheetProgress(data, r);
        } catch (...) {
            workbook_close(workbook);
            QFile::remove(tempName);
            throw;
        }
        for (int c = 0; c < columns; ++c) {
            const QVariant v = data.value ? data.value(r, c) : QVariant(sheetCellText(data, r, c));
            const lxw_row_t row = lxw_row_t(r + 1);
            const lxw_col_t col = lxw_col_t(c);
            if (v.isNull())
                continue;
            if (qiro::isNumberVariant(v)) {
                worksheet_write_number(sheet, row, col, v.toDouble(), numberFormats[size_t(c)]);
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::Bool:
                worksheet_write_boolean(sheet, row, col, v.toBool(), nullptr);
                break;
            case QMetaType::QDate:
            case QMetaType::QDateTime: {
                const QDateTime dt = v.toDateTime();
                lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(),
                               dt.time().hour(), dt.time().minute(), double(dt.time().second())};
                const bool dateOnly = v.typeId() == QMetaType::QDate || dt.time() == QTime(0, 0);
                worksheet_write_datetime(sheet, row, col, &d, dateOnly ? dateFormat : dateTimeFormat);
                break;
            }
            default: {
                // Dates and numbers the server sent as text go as dates and numbers: a date
                // by its form, a number in a column of numbers.
                const QString text = sheetCellText(data, r, c);
                const QDateTime dt = sheetDateText(v.toString());
                bool numeric = false;
                const double number = numberFormats[size_t(c)] ? v.toString().trimmed().toDouble(&numeric) : 0;
                if (dt.isValid()) {
                    lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(),
                                   dt.time().hour(), dt.time().minute(), double(dt.time().second())};
                    worksheet_write_datetime(sheet, row, col, &d, dt.time() == QTime(0, 0) ? dateFormat : dateTimeFormat);
                } else if (numeric) {
                    worksheet_write_number(sheet, row, col, number, numberFormats[size_t(c)]);
                } else {
                    worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr);
                }
            }
            }
        }
    }
    if (!data.footer.isEmpty()) {
        const lxw_row_t row = lxw_row_t(data.rowCount + 1);
        for (int c = 0; c < columns && c < data.footer.size(); ++c) {
            const QVariant &v = data.footer.at(c).value;
            if (v.isNull())
                continue;
            bool numeric = false;
            const double number = v.toDouble(&numeric);
            if (numeric && v.typeId() != QMetaType::QString)
                worksheet_write_number(sheet, row, lxw_col_t(c), number, footerFormats[size_t(c)]);
            else
                worksheet_write_string(sheet, row, lxw_col_t(c), data.footer.at(c).text.toUtf8().constData(), header);
        }
    }
    try {
        sheetProgress(data, data.rowCount);
    } catch (...) {
        workbook_close(workbook);
        QFile::remove(tempName);
        throw;
    }
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) {
        QFile::remove(tempName);
        throw ESheetExportError(
            QStringLiteral("The file %1 cannot be written: %2").arg(fileName, QString::fromUtf8(lxw_strerror(error))));
    }
    qiro::GiveUserFilePermissions(tempName);
    QFile::remove(fileName);
    if (!QFile::rename(tempName, fileName)) {
        QFile::remove(tempName);
        throw ESheetExportError(QStringLiteral("The file %1 cannot be written.").arg(fileName));
    }
}

} // namespace

QString SpreadsheetNumberFormat(const QString &displayFormat)
{
    const QString pattern = displayFormat.section(QLatin1Char(';'), 0, 0);
    if (pattern.trimmed().isEmpty())
        return QString();
    int decimals = 0;
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        for (qsizetype i = point + 1;
             i < pattern.size() && (pattern.at(i) == QLatin1Char('0') || pattern.at(i) == QLatin1Char('#')); ++i)
            ++decimals;
    }
    QString result = pattern.contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        result += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return result;
}

void WriteSheet(const SheetData &data, SheetFormat format, const QString &fileName)
{
    sheetCheckFolder(fileName);
    if (format == SheetFormat::Xlsx) {
        sheetWriteXlsx(data, fileName);
        return;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ESheetExportError(QStringLiteral("The file %1 cannot be written: %2").arg(fileName, file.errorString()));
    const QByteArray bytes = sheetTextBytes(data, format);
    sheetProgress(data, data.rowCount);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw ESheetExportError(QStringLiteral("The file %1 cannot be written: %2").arg(fileName, file.errorString()));
}

QString SheetClipboardText(const SheetData &data, bool withCaptions)
{
    QStringList lines;
    if (withCaptions)
        lines << data.captions.join(QLatin1Char('\t'));
    const int columns = int(data.captions.size());
    for (int r = 0; r < data.rowCount; ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << sheetCellText(data, r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace qiro::grid
