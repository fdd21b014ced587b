// Workbooks of the other forms people keep spreadsheets in: the old binary form of
// the office programs (.xls, read with FreeXL) and delimited text (.csv, .txt), each
// into the same in-memory workbook the XLSX reader fills. Cells keep the kinds the
// office program would give them: numbers as numbers, dates as dates, text as text.

#include "office/workbookfile.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>

#include <freexl.h>

namespace qiro::office {

namespace {

// Closes the FreeXL handle on every way out.
class XlsHandle
{
public:
    ~XlsHandle()
    {
        if (handle)
            freexl_close(handle);
    }
    const void *handle = nullptr;
};

QVariant xlsCellValue(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return double(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    case FREEXL_CELL_DATE:
        return QDate::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd"));
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FREEXL_CELL_TIME: {
        // A time alone is the fraction of a day, as the office program holds it.
        const QTime t = QTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("HH:mm:ss"));
        return t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : QVariant();
    }
    default:
        return {};
    }
}

// The separator of a delimited text: the one of semicolon, tab and comma that occurs
// most often outside quotes in the first line (the office programs of this region
// write semicolons, as the comma is their decimal mark).
QChar csvSeparator(const QString &text)
{
    int semicolons = 0, tabs = 0, commas = 0;
    bool quoted = false;
    for (QChar ch : text) {
        if (ch == u'"')
            quoted = !quoted;
        else if (!quoted && (ch == u'\n' || ch == u'\r'))
            break;
        else if (!quoted && ch == u';')
            ++semicolons;
        else if (!quoted && ch == u'\t')
            ++tabs;
        else if (!quoted && ch == u',')
            ++commas;
    }
    if (semicolons >= tabs && semicolons >= commas && semicolons > 0)
        return u';';
    if (tabs >= commas && tabs > 0)
        return u'\t';
    return u',';
}

// A field as the office program reads it: a plain number (the decimal mark a point, or
// a comma where the comma does not separate fields) becomes a number, a date written
// year first (2024-03-01, 2024.03.01.) a date; anything else stays text. A number with
// a leading zero is a code ("00123") and stays text, so no digit is lost.
QVariant csvFieldValue(const QString &field, bool quoted, QChar separator)
{
    if (field.isEmpty())
        return {};
    if (quoted)
        return field;
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)([.,][0-9]+)?$"));
    if (number.match(field).hasMatch() && (separator != u',' || !field.contains(u','))) {
        bool ok = false;
        const double value = QString(field).replace(u',', u'.').toDouble(&ok);
        if (ok)
            return value;
    }
    static const QRegularExpression date(QStringLiteral("^([0-9]{4})[-.]([0-9]{2})[-.]([0-9]{2})\\.?$"));
    if (const QRegularExpressionMatch m = date.match(field); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (d.isValid())
            return d;
    }
    return field;
}

// UTF-8 (with or without its byte order mark) when the bytes are valid UTF-8, else the
// Central European code page the office programs of the region save text in.
QString csvDecode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    QStringDecoder cp1250("windows-1250");
    if (cp1250.isValid())
        return cp1250.decode(bytes);
    return QString::fromLatin1(bytes);
}

} // namespace

void ReadXlsWorkbookFile(const QString &fileName, WorkbookData &data)
{
    XlsHandle xls;
    const int opened = freexl_open(QFile::encodeName(fileName).constData(), &xls.handle);
    if (opened != FREEXL_OK)
        throw EWorkbookFileError(QStringLiteral("The file %1 is not a readable workbook (XLS) file (%2).")
                                     .arg(fileName)
                                     .arg(opened));
    unsigned int password = FREEXL_BIFF_PLAIN, sheets = 0;
    freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &password);
    if (password == FREEXL_BIFF_OBFUSCATED)
        throw EWorkbookFileError(QStringLiteral("The workbook %1 is protected by a password.").arg(fileName));
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        throw EWorkbookFileError(QStringLiteral("The workbook %1 has no sheet.").arg(fileName));
    WorkbookData result;
    for (unsigned int s = 0; s < sheets; ++s) {
        const char *name = nullptr;
        freexl_get_worksheet_name(xls.handle, static_cast<unsigned short>(s), &name);
        WorkbookSheet *sheet = result.AddSheet(name ? QString::fromUtf8(name) : QStringLiteral("Sheet%1").arg(s + 1));
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(xls.handle, static_cast<unsigned short>(s)) != FREEXL_OK ||
            freexl_worksheet_dimensions(xls.handle, &rows, &columns) != FREEXL_OK)
            throw EWorkbookFileError(QStringLiteral("The sheet %1 of the workbook is damaged.").arg(sheet->name));
        for (unsigned int r = 0; r < rows && r < unsigned(WorkbookMaxRows); ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(xls.handle, r, c, &cell) != FREEXL_OK)
                    continue;
                const QVariant value = xlsCellValue(cell);
                if (value.isValid())
                    sheet->CellRef(int(r), int(c)).value = value;
            }
    }
    // The old form names no active sheet that FreeXL reports: the first one is.
    result.activeSheet = 0;
    result.sourceForm = WorkbookSourceForm::Xls;
    data = std::move(result);
}

void ReadCsvWorkbookFile(const QString &fileName, WorkbookData &data)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EWorkbookFileError(QStringLiteral("The file %1 cannot be read: %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        throw EWorkbookFileError(QStringLiteral("The file %1 is not a text file.").arg(fileName));
    const QString text = csvDecode(bytes);
    const QChar separator = csvSeparator(text);
    WorkbookData result;
    WorkbookSheet *sheet = result.AddSheet(QFileInfo(fileName).completeBaseName().left(WorkbookMaxSheetName));
    int row = 0, col = 0;
    QString field;
    bool quoted = false, inQuotes = false, rowHasData = false;
    const auto endField = [&] {
        const QVariant value = csvFieldValue(field, quoted, separator);
        if (value.isValid()) {
            if (col >= WorkbookMaxColumns)
                throw EWorkbookFileError(QStringLiteral("Line %1 of %2 has too many fields.").arg(row + 1).arg(fileName));
            sheet->CellRef(row, col).value = value;
        }
        field.clear();
        quoted = false;
        ++col;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (inQuotes) {
            if (ch == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (ch == u'"') {
                inQuotes = false;
            } else {
                field += ch;
            }
            continue;
        }
        if (ch == u'"' && field.isEmpty() && !quoted) {
            inQuotes = quoted = rowHasData = true;
        } else if (ch == separator) {
            endField();
            rowHasData = true;
        } else if (ch == u'\r' || ch == u'\n') {
            if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            endField();
            if (++row >= WorkbookMaxRows)
                throw EWorkbookFileError(QStringLiteral("The file %1 has too many lines.").arg(fileName));
            col = 0;
            rowHasData = false;
        } else {
            field += ch;
            rowHasData = true;
        }
    }
    if (inQuotes)
        throw EWorkbookFileError(QStringLiteral("Line %1 of %2 ends inside a quoted field.").arg(row + 1).arg(fileName));
    if (rowHasData || !field.isEmpty())
        endField();
    result.sourceForm = WorkbookSourceForm::Text;
    data = std::move(result);
}

} // namespace qiro::office
