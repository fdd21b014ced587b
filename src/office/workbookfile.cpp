/*
 * Loads a workbook file into a WorkbookData and writes one back out as XLSX. Reading chooses a
 * format by the first bytes of the file and then by its suffix; XLSX is taken apart here with
 * libzip and QXmlStreamReader, the other forms go to their own readers. Relationships, shared
 * strings and styles are loaded before the sheets, because cells refer to them by id or index.
 * Writing hands the model to libxlsxwriter, which builds a temporary file that then replaces the
 * target. Rows and columns count from 0 in the model and from 1 in the files.
 */
#include "office/workbookfile.h"

#include "base/filepermissions.h"
#include "office/ovbase.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <cstdio>
#include <xlsxwriter.h>
#include <zip.h>

namespace qiro::office {

// Rows differ in length, so the column is checked against its own row. Null means nothing is
// stored there. The pointer should not be kept across CellRef, which may grow the containers and
// move the cells.
const WorkbookCell *WorkbookSheet::Cell(int row, int col) const
{
    if (row < 0 || row >= int(rows.size()))
        return nullptr;
    const auto &line = rows[size_t(row)];
    if (col < 0 || col >= int(line.size()))
        return nullptr;
    return &line[size_t(col)];
}

// Grows the grid just far enough to hold the cell, so asking for a cell creates it, and a
// reference taken earlier may no longer hold. Both indices must be 0 or more; only the upper end
// is handled here.
WorkbookCell &WorkbookSheet::CellRef(int row, int col)
{
    if (row >= int(rows.size()))
        rows.resize(size_t(row) + 1);
    auto &line = rows[size_t(row)];
    if (col >= int(line.size()))
        line.resize(size_t(col) + 1);
    return line[size_t(col)];
}

// Compares addresses without looking into the sheet, so it also answers -1 for null or for a
// pointer to a sheet that is no longer in the workbook. WriteWorkbookFile relies on this before it
// uses the sheet of a range name.
int WorkbookData::IndexOf(const WorkbookSheet *sheet) const
{
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].get() == sheet)
            return int(i);
    return -1;
}

WorkbookSheet *WorkbookData::SheetByName(const QString &name) const
{
    for (const auto &s : sheets)
        if (s->name.compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

// An index below 0 or past the end appends. The workbook owns the sheet through a unique_ptr, so
// the returned pointer stays good when later insertions shift the list.
WorkbookSheet *WorkbookData::AddSheet(const QString &name, int index)
{
    auto sheet = std::make_unique<WorkbookSheet>();
    sheet->name = name;
    WorkbookSheet *result = sheet.get();
    if (index < 0 || index > int(sheets.size()))
        sheets.push_back(std::move(sheet));
    else
        sheets.insert(sheets.begin() + index, std::move(sheet));
    return result;
}

// An empty result means the name may be used. The sheet passed as self may keep its own name; with
// null, a match with any sheet counts as a duplicate.
QString WorkbookSheetNameProblem(const WorkbookData &data, const QString &name, const WorkbookSheet *self)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("A sheet name cannot be empty.");
    if (name.size() > WorkbookMaxSheetName)
        return QStringLiteral("The sheet name \"%1\" is longer than %2 characters.").arg(name).arg(WorkbookMaxSheetName);
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    for (QChar ch : name)
        if (forbidden.contains(ch))
            return QStringLiteral("The sheet name \"%1\" contains the character \"%2\".").arg(name, ch);
    // Sheet names stand between apostrophes in references, so one at either end is refused. One in
    // the middle is allowed, and wbQuotedSheet doubles it.
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return QStringLiteral("The sheet name \"%1\" starts or ends with an apostrophe.").arg(name);
    // The lookup ignores case and gives the first match. With sheets "Data" and "data" the first
    // passes when checked as self, and the second is reported.
    WorkbookSheet *other = data.SheetByName(name);
    if (other && other != self)
        return QStringLiteral("The workbook already has a sheet named \"%1\".").arg(name);
    return {};
}

// Turns a reference such as "AB12" into column 27 and row 11. col and row are set only on success,
// so callers may fill them with defaults first.
bool WorkbookParseCell(const QString &ref, int &col, int &row)
{
    int i = 0;
    int c = 0;
    while (i < ref.size() && ref.at(i).isLetter() && ref.at(i).unicode() < 128) {
        // Letters are digits from 1 to 26 with no zero: "AB" gives 1, then 1 * 26 + 2 = 28, which
        // becomes index 27.
        c = c * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        // Tested inside the loop, so a long run of letters ends here before c can overflow.
        if (c > WorkbookMaxColumns)
            return false;
        ++i;
    }
    // Refuses letters alone, digits alone and an empty reference.
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > WorkbookMaxRows)
        return false;
    col = c - 1;
    row = r - 1;
    return true;
}

namespace {

// ------------------------------------------------------------------ reading

class WbZip
{
public:
    // Holds a libzip archive opened for reading and releases it at the end of the scope, also when
    // an exception passes. A failed open shows only in IsOpen, which must be checked before Has or
    // Read.
    explicit WbZip(const QString &fileName)
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error);
    }
    ~WbZip()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    WbZip(const WbZip &) = delete;
    WbZip &operator=(const WbZip &) = delete;
    bool IsOpen() const { return m_zip != nullptr; }
    bool Has(const QString &name) const { return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0; }
    // A part that is not in the archive gives empty bytes, the same as an empty part; callers that
    // must tell them apart ask Has first. A part that exists but does not deliver its full stated
    // size throws.
    QByteArray Read(const QString &name) const
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(m_zip, name.toUtf8().constData(), 0, &st) != 0)
            return {};
        zip_file_t *file = zip_fopen(m_zip, name.toUtf8().constData(), 0);
        if (!file)
            return {};
        QByteArray data;
        data.resize(qsizetype(st.size));
        const zip_int64_t got = zip_fread(file, data.data(), st.size);
        zip_fclose(file);
        if (got != zip_int64_t(st.size))
            throw EWorkbookFileError(QStringLiteral("The part %1 of the workbook is damaged.").arg(name));
        return data;
    }

private:
    zip_t *m_zip = nullptr;
};

// Child elements are included because their text would otherwise be a parse error; custom
// properties, for one, keep their value in a child. The reader is left on the end tag of the
// element.
QString wbReadText(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

// Joins every <t> below the current element (a rich text run list or a plain text).
QString wbReadStringItem(QXmlStreamReader &xml)
{
    QString text;
    // Copied to a string, since xml.name() is only a view into the reader and changes with the
    // next token. The end tag of this same element, "si" or "is", stops the loop.
    const QString end = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            text += xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("rPh"))
            xml.skipCurrentElement();
        else if (xml.isEndElement() && xml.name() == end)
            break;
    }
    return text;
}

// Reads "$B$3:$A$1" as left 0, top 0, right 1, bottom 2: dollar signs are dropped and the corners
// put in order. A single cell gives an area of one by one. The area is left alone when the
// reference cannot be read.
bool wbParseRef(const QString &ref, QRect &area)
{
    const QString plain = QString(ref).remove(QLatin1Char('$'));
    const QStringList parts = plain.split(QLatin1Char(':'));
    int c1, r1, c2, r2;
    if (!WorkbookParseCell(parts.at(0), c1, r1))
        return false;
    c2 = c1;
    r2 = r1;
    if (parts.size() > 1 && !WorkbookParseCell(parts.at(1), c2, r2))
        return false;
    area = QRect(QPoint(qMin(c1, c2), qMin(r1, r2)), QPoint(qMax(c1, c2), qMax(r1, r2)));
    return true;
}

// Targets are relative to the xl folder unless they start with a slash: "worksheets/sheet1.xml"
// and "/xl/worksheets/sheet1.xml" both give "xl/worksheets/sheet1.xml". Entry names in the archive
// have no leading slash.
QString wbPartPath(const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QDir::cleanPath(QStringLiteral("xl/") + target);
}

// Fills the sheet in one pass over the XML, acting on start tags. The shared strings and wrap
// styles must be complete by now. On an exception the sheet stays half filled, which is harmless
// as the caller builds into a local workbook.
void wbReadSheet(const QByteArray &bytes, WorkbookSheet &sheet, const QStringList &shared, const QSet<int> &wrapStyles)
{
    QXmlStreamReader xml(bytes);
    int nextRow = 0;
    int currentRow = 0;
    int nextCol = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A view that holds only until the reader moves on. The branches that read further do not
        // look at it again.
        const auto name = xml.name();
        if (name == QLatin1String("col")) {
            const auto a = xml.attributes();
            const int first = a.value(QLatin1String("min")).toInt() - 1;
            const int last = a.value(QLatin1String("max")).toInt() - 1;
            // The file holds the width with the cell padding of 5 pixels of 7-pixel digits
            // added, as the writer puts it.
            double width = a.value(QLatin1String("width")).toDouble();
            if (width > 1.0)
                width -= 5.0 / 7.0;
            // A width of 0 is kept only if the file marks it as custom. One element may span the
            // whole sheet, so at most 1025 columns are taken from it: min 1 and max 16384 fill
            // indices 0 to 1024.
            if (a.value(QLatin1String("customWidth")) == QLatin1String("1") || width > 0)
                for (int c = qMax(0, first); c <= qMin(last, first + 1024); ++c)
                    sheet.columnWidths[c] = width * WorkbookWidthFactor;
        } else if (name == QLatin1String("row")) {
            const auto a = xml.attributes();
            // The row number is optional in the file; a row without one follows the row before it.
            // With r="5" the current row is 4 and the next unnumbered row gets 5.
            currentRow = a.hasAttribute(QLatin1String("r")) ? a.value(QLatin1String("r")).toInt() - 1 : nextRow;
            nextRow = currentRow + 1;
            nextCol = 0;
            if (a.value(QLatin1String("customHeight")) == QLatin1String("1"))
                sheet.rowHeights[currentRow] = a.value(QLatin1String("ht")).toDouble();
        } else if (name == QLatin1String("c")) {
            const auto a = xml.attributes();
            int col = nextCol;
            int row = currentRow;
            // A cell without a reference keeps the position counted so far, while one with an
            // unreadable reference fails the whole load, as its value would land in the wrong
            // place.
            if (a.hasAttribute(QLatin1String("r")) && !WorkbookParseCell(a.value(QLatin1String("r")).toString(), col, row))
                throw EWorkbookFileError(QStringLiteral("The workbook has a bad cell reference."));
            nextCol = col + 1;
            const QString type = a.value(QLatin1String("t")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            QString raw;
            QString formula;
            bool hasValue = false;
            // Consumes everything up to the end tag of the cell. If the XML breaks off here, the
            // loop ends through atEnd and the error is raised after the outer loop.
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                    break;
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == QLatin1String("v")) {
                    raw = xml.readElementText();
                    hasValue = true;
                } else if (xml.name() == QLatin1String("f")) {
                    formula = xml.readElementText();
                } else if (xml.name() == QLatin1String("is")) {
                    // Inline text sits in the cell itself. The helper stops at the end tag of
                    // "is", so this loop still meets the end tag of "c".
                    raw = wbReadStringItem(xml);
                    hasValue = true;
                }
            }
            WorkbookCell &cell = sheet.CellRef(row, col);
            cell.formula = formula;
            cell.wrap = wrapStyles.contains(style);
            // A cell with only a style or a formula is still created, with its value left unset.
            if (!hasValue)
                continue;
            // The type decides how the raw text is read: with "s", a raw 3 means the fourth shared
            // string, and an index out of range gives an empty string. Error values stay as their
            // text. Anything else is a number, so dates arrive as serial numbers, because number
            // formats are not looked at.
            if (type == QLatin1String("s"))
                cell.value = shared.value(raw.toInt());
            else if (type == QLatin1String("str") || type == QLatin1String("inlineStr") || type == QLatin1String("e"))
                cell.value = raw;
            else if (type == QLatin1String("b"))
                cell.value = raw == QLatin1String("1");
            else
                cell.value = raw.toDouble();
        } else if (name == QLatin1String("mergeCell")) {
            // Unlike a bad cell reference, an unreadable merge area is just left out.
            QRect area;
            if (wbParseRef(xml.attributes().value(QLatin1String("ref")).toString(), area))
                sheet.merges << area;
        }
    }
    // atEnd is also true after a parse error, so only this check tells a finished sheet from a
    // broken one.
    if (xml.hasError())
        throw EWorkbookFileError(QStringLiteral("The sheet %1 of the workbook is damaged: %2").arg(sheet.name, xml.errorString()));
}

// All three property parts are optional, and an XML error in them is not reported: what was read
// before it is kept, and the workbook still loads.
void wbReadProperties(const WbZip &zip, WorkbookData &data)
{
    if (zip.Has(QStringLiteral("docProps/core.xml"))) {
        QXmlStreamReader xml(zip.Read(QStringLiteral("docProps/core.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const auto name = xml.name();
            if (name == QLatin1String("title"))
                data.title = wbReadText(xml);
            else if (name == QLatin1String("subject"))
                data.subject = wbReadText(xml);
            else if (name == QLatin1String("creator"))
                data.author = wbReadText(xml);
            else if (name == QLatin1String("lastModifiedBy"))
                data.lastModifier = wbReadText(xml);
        }
    }
    if (zip.Has(QStringLiteral("docProps/app.xml"))) {
        QXmlStreamReader xml(zip.Read(QStringLiteral("docProps/app.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Company"))
                data.company = wbReadText(xml);
        }
    }
    if (zip.Has(QStringLiteral("docProps/custom.xml"))) {
        QXmlStreamReader xml(zip.Read(QStringLiteral("docProps/custom.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("property")) {
                // Taken as a string before wbReadText moves the reader past the start tag and its
                // attributes.
                const QString name = xml.attributes().value(QLatin1String("name")).toString();
                data.custom << qMakePair(name, wbReadText(xml));
            }
        }
    }
}

} // namespace

// The content goes before the suffix: the old binary form is known by its signature under any
// name, and a ZIP file named .csv is still read as XLSX. For XLSX, data is replaced only after
// everything has been read, so an exception leaves it as it was.
void ReadWorkbookFile(const QString &fileName, WorkbookData &data)
{
    if (!QFileInfo(fileName).isFile())
        throw EWorkbookFileError(QStringLiteral("The file %1 does not exist.").arg(fileName));
    // Stays empty if the file cannot be opened; the reader chosen below then has to deal with the
    // failure.
    QByteArray magic;
    {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly))
            magic = file.read(8);
    }
    // The compound file of the old binary form.
    if (magic == QByteArray::fromHex("d0cf11e0a1b11ae1")) {
        ReadXlsWorkbookFile(fileName, data);
        return;
    }
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (!magic.startsWith("PK") && (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))) {
        ReadCsvWorkbookFile(fileName, data);
        return;
    }
    WbZip zip(fileName);
    if (!zip.IsOpen() || !zip.Has(QStringLiteral("xl/workbook.xml")))
        throw EWorkbookFileError(QStringLiteral("The file %1 is not a workbook (XLSX) file.").arg(fileName));

    // Maps relationship ids to part names; the workbook part names its sheets by id only.
    QHash<QString, QString> targets;
    {
        QXmlStreamReader xml(zip.Read(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship"))
                targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                               xml.attributes().value(QLatin1String("Target")).toString());
        }
    }
    // Cells refer to these by position, so every "si" must add exactly one entry, an empty one
    // included.
    QStringList shared;
    if (zip.Has(QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader xml(zip.Read(QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                shared << wbReadStringItem(xml);
        }
    }
    // Holds the indices of the cell formats that wrap text. Only "xf" elements inside cellXfs are
    // counted, since cellStyleXfs has "xf" elements of its own that would shift the numbers.
    // Counting starts at -1, so the first format is 0, as in the "s" attribute of a cell.
    QSet<int> wrapStyles;
    if (zip.Has(QStringLiteral("xl/styles.xml"))) {
        QXmlStreamReader xml(zip.Read(QStringLiteral("xl/styles.xml")));
        bool inCellXfs = false;
        int xf = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf"))
                ++xf;
            else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("alignment") &&
                     xml.attributes().value(QLatin1String("wrapText")) == QLatin1String("1"))
                wrapStyles.insert(xf);
        }
    }

    WorkbookData result;
    // Collected first and resolved after the loop, when every sheet a name may point to exists.
    QList<QPair<QString, QString>> definedNames;
    {
        QXmlStreamReader xml(zip.Read(QStringLiteral("xl/workbook.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("sheet")) {
                const auto a = xml.attributes();
                QString rid;
                // The attribute is written with a namespace prefix, as in r:id, so it is matched
                // by its local name; sheetId does not match.
                for (const auto &attr : a)
                    if (attr.name() == QLatin1String("id"))
                        rid = attr.value().toString();
                WorkbookSheet *sheet = result.AddSheet(a.value(QLatin1String("name")).toString());
                // No state means visible; "hidden" and "veryHidden" both end up as not visible.
                sheet->visible = a.value(QLatin1String("state")).isEmpty() ||
                                 a.value(QLatin1String("state")) == QLatin1String("visible");
                const QString part = wbPartPath(targets.value(rid));
                if (!zip.Has(part))
                    throw EWorkbookFileError(QStringLiteral("The workbook %1 lacks its sheet %2.").arg(fileName, sheet->name));
                wbReadSheet(zip.Read(part), *sheet, shared, wrapStyles);
            } else if (xml.name() == QLatin1String("definedName")) {
                const QString name = xml.attributes().value(QLatin1String("name")).toString();
                definedNames << qMakePair(name, wbReadText(xml));
            } else if (xml.name() == QLatin1String("workbookView")) {
                result.activeSheet = xml.attributes().value(QLatin1String("activeTab")).toInt();
            }
        }
        if (xml.hasError())
            throw EWorkbookFileError(QStringLiteral("The workbook %1 is damaged: %2").arg(fileName, xml.errorString()));
    }
    if (result.sheets.empty())
        throw EWorkbookFileError(QStringLiteral("The workbook %1 has no sheet.").arg(fileName));
    for (const auto &[name, formula] : definedNames) {
        // Names with this prefix are built in, such as print areas, and are not the user's range
        // names.
        if (name.startsWith(QStringLiteral("_xlnm.")))
            continue;
        // The last exclamation mark is the separator, as a sheet name may contain one itself.
        // 'Bob''s'!$A$1:$B$2 gives the sheet Bob's and an area of two by two. Names that do not
        // lead to a known sheet and a plain area, such as constants, are dropped.
        const int bang = formula.lastIndexOf(QLatin1Char('!'));
        QString sheetName = formula.left(qMax(0, bang));
        if (sheetName.startsWith(QLatin1Char('\'')))
            sheetName = sheetName.mid(1, sheetName.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        WorkbookName entry;
        entry.name = name;
        entry.sheet = result.SheetByName(sheetName);
        if (entry.sheet && wbParseRef(formula.mid(bang + 1), entry.area))
            result.names << entry;
    }
    // Needs at least one sheet, which the check above ensures; otherwise the upper bound would be
    // -1.
    result.activeSheet = qBound(0, result.activeSheet, int(result.sheets.size()) - 1);
    wbReadProperties(zip, result);
    // Moving hands over the sheet pointers and not the sheets, so the sheet pointers inside the
    // range names stay valid.
    data = std::move(result);
}

// ------------------------------------------------------------------ writing

namespace {

// Quotes every name, needed or not: Bob's becomes 'Bob''s'. ReadWorkbookFile undoes the same
// quoting.
QByteArray wbQuotedSheet(const QString &name)
{
    QString quoted = name;
    quoted.replace(QStringLiteral("'"), QStringLiteral("''"));
    return (QLatin1Char('\'') + quoted + QLatin1Char('\'')).toUtf8();
}

QByteArray wbAbsoluteRef(const QRect &area)
{
    auto cell = [](int col, int row) {
        QString letters;
        // The reverse of the letter sum in WorkbookParseCell. Column 27 starts as 28: 27 % 26 = 1
        // gives B, then 27 / 26 = 1 gives A in front, so "AB".
        for (int c = col + 1; c > 0; c = (c - 1) / 26)
            letters.prepend(QChar('A' + (c - 1) % 26));
        return QStringLiteral("$%1$%2").arg(letters).arg(row + 1);
    };
    QString ref = cell(area.left(), area.top());
    // A single cell is written without a colon, as in $A$1.
    if (area.width() > 1 || area.height() > 1)
        ref += QLatin1Char(':') + cell(area.right(), area.bottom());
    return ref.toUtf8();
}

void wbCheck(lxw_error error, const QString &what)
{
    if (error != LXW_NO_ERROR)
        throw EWorkbookFileError(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(lxw_strerror(error))));
}

// Carries the libxlsxwriter workbook and the formats shared by its cells. The formats belong to
// the workbook and are gone after workbook_close, so a writer must not be used after that.
struct WbWriter
{
    lxw_workbook *book = nullptr;
    lxw_format *wrap = nullptr;
    lxw_format *date = nullptr;
    lxw_format *dateTime = nullptr;
    lxw_format *wrapDate = nullptr;

    void writeCell(lxw_worksheet *ws, int r, int c, const WorkbookCell &cell)
    {
        const auto row = lxw_row_t(r);
        const auto col = lxw_col_t(c);
        lxw_format *format = cell.wrap ? wrap : nullptr;
        // A formula takes precedence: the value stored with it is not written.
        if (!cell.formula.isEmpty()) {
            wbCheck(worksheet_write_formula(ws, row, col, cell.formula.toUtf8().constData(), format),
                    QStringLiteral("The formula of a cell cannot be written"));
            return;
        }
        const QVariant &v = cell.value;
        // Every kind of number goes out as a double, so integers beyond 2^53 can lose their last
        // digits.
        if (VarIsNumber(v)) {
            worksheet_write_number(ws, row, col, v.toDouble(), format);
            return;
        }
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            // An empty cell is written only to keep its wrap format.
            if (format)
                worksheet_write_blank(ws, row, col, format);
            return;
        case QMetaType::Bool:
            worksheet_write_boolean(ws, row, col, v.toBool(), format);
            return;
        case QMetaType::QDate:
        // XLSX stores dates as numbers, so the cell needs a date format to show as one. That takes
        // the place of the wrap format. Fractions of a second are dropped.
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(),
                           dt.time().hour(), dt.time().minute(), double(dt.time().second())};
            worksheet_write_datetime(ws, row, col, &d, v.typeId() == QMetaType::QDate ? date : dateTime);
            return;
        }
        default: {
            // Any other type is written as its text. Text longer than a cell can hold is refused
            // by libxlsxwriter and ends the save with an exception.
            const QByteArray text = v.toString().toUtf8();
            if (text.isEmpty()) {
                if (format)
                    worksheet_write_blank(ws, row, col, format);
                return;
            }
            wbCheck(worksheet_write_string(ws, row, col, text.constData(), format),
                    QStringLiteral("The text of a cell cannot be written"));
        }
        }
    }

    void writeSheet(const WorkbookSheet &sheet, lxw_worksheet *ws)
    {
        // Areas are merged before any cell is written: the merge passes an empty text, and the top
        // left cell gets its real value from writeCell below.
        for (const QRect &m : sheet.merges)
            wbCheck(worksheet_merge_range(ws, lxw_row_t(m.top()), lxw_col_t(m.left()), lxw_row_t(m.bottom()),
                                          lxw_col_t(m.right()), "", nullptr),
                    QStringLiteral("Cells cannot be merged"));
        // A copy, so that fitted columns can override the stored widths without changing the
        // model.
        QMap<int, double> widths = sheet.columnWidths;
        QHash<int, int> longest;
        const bool autoFit = !sheet.autoFitColumns.isEmpty();
        for (int r = 0; r < sheet.RowCount(); ++r) {
            const auto &line = sheet.rows[size_t(r)];
            for (int c = 0; c < int(line.size()); ++c) {
                const WorkbookCell &cell = line[size_t(c)];
                if (cell.IsEmpty())
                    continue;
                writeCell(ws, r, c, cell);
                if (autoFit && sheet.autoFitColumns.contains(c)) {
                    // Measured on the stored value, so a formula counts by its last known result
                    // and not by its own text.
                    const int length = int(cell.value.toString().size());
                    if (length > longest.value(c))
                        longest[c] = length;
                }
            }
        }
        // Two characters of space are added: a longest text of 10 gives 12 * WorkbookWidthFactor.
        // Columns without text still get the default width at least.
        for (int c : sheet.autoFitColumns)
            widths[c] = qMax(WorkbookDefaultColumnWidth, (longest.value(c) + 2) * WorkbookWidthFactor);
        // The model keeps widths multiplied by the factor; libxlsxwriter expects character units,
        // so it is divided out again.
        for (auto it = widths.cbegin(); it != widths.cend(); ++it)
            worksheet_set_column(ws, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value() / WorkbookWidthFactor, nullptr);
        for (auto it = sheet.rowHeights.cbegin(); it != sheet.rowHeights.cend(); ++it)
            worksheet_set_row(ws, lxw_row_t(it.key()), it.value(), nullptr);
    }
};

} // namespace

// Checks the target first, then builds the workbook, closes it and renames it into place. Being in
// the same folder keeps the temporary file on the same file system, without which the rename would
// fail.
void WriteWorkbookFile(const WorkbookData &data, const QString &fileName)
{
    const QFileInfo info(fileName);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        throw EWorkbookFileError(QStringLiteral("The folder %1 does not exist.").arg(info.absolutePath()));
    if (data.sheets.empty())
        throw EWorkbookFileError(QStringLiteral("A workbook needs at least one sheet."));
    // Written beside the target under a temporary name and renamed over it only when
    // complete: a failure leaves the target as it was.
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.qiro-workbook-XXXXXX.xlsx"));
    if (!temp.open())
        throw EWorkbookFileError(QStringLiteral("The folder %1 cannot be written.").arg(info.absolutePath()));
    // libxlsxwriter opens the file by name, so only the path is passed on. Closing the
    // QTemporaryFile keeps the file and its automatic removal.
    const QByteArray path = QFile::encodeName(temp.fileName());
    temp.close();

    WbWriter w;
    w.book = workbook_new(path.constData());
    if (!w.book)
        throw EWorkbookFileError(QStringLiteral("The file %1 cannot be created.").arg(fileName));
    // From here until the normal close, each failure must pass through the handler below, or the
    // libxlsxwriter workbook would leak.
    try {
        w.wrap = workbook_add_format(w.book);
        format_set_text_wrap(w.wrap);
        w.date = workbook_add_format(w.book);
        format_set_num_format(w.date, "yyyy-mm-dd");
        w.dateTime = workbook_add_format(w.book);
        format_set_num_format(w.dateTime, "yyyy-mm-dd hh:mm:ss");

        // Named variables, because props only stores pointers into them; temporaries would be gone
        // before workbook_set_properties reads them.
        const QByteArray title = data.title.toUtf8(), subject = data.subject.toUtf8(), author = data.author.toUtf8(),
                         company = data.company.toUtf8();
        lxw_doc_properties props{};
        props.title = const_cast<char *>(title.constData());
        props.subject = const_cast<char *>(subject.constData());
        props.author = const_cast<char *>(author.constData());
        props.company = const_cast<char *>(company.constData());
        wbCheck(workbook_set_properties(w.book, &props), QStringLiteral("The document properties cannot be written"));
        for (const auto &[name, value] : data.custom)
            wbCheck(workbook_set_custom_property_string(w.book, name.toUtf8().constData(), value.toUtf8().constData()),
                    QStringLiteral("The custom property %1 cannot be written").arg(name));

        std::vector<lxw_worksheet *> sheets;
        for (const auto &sheet : data.sheets) {
            // Checked again here, as names can enter the model through AddSheet, which does not
            // test them.
            const QString problem = WorkbookSheetNameProblem(data, sheet->name, sheet.get());
            if (!problem.isEmpty())
                throw EWorkbookFileError(problem);
            lxw_worksheet *ws = workbook_add_worksheet(w.book, sheet->name.toUtf8().constData());
            if (!ws)
                throw EWorkbookFileError(QStringLiteral("The sheet %1 cannot be added.").arg(sheet->name));
            sheets.push_back(ws);
            w.writeSheet(*sheet, ws);
        }
        int active = qBound(0, data.activeSheet, int(sheets.size()) - 1);
        // The active sheet has to be visible. If the chosen one is hidden, the first visible sheet
        // takes its place; if all are hidden, the choice stands and the loop below leaves that
        // sheet shown, since a workbook needs one visible sheet.
        if (!data.sheets[size_t(active)]->visible)
            for (size_t i = 0; i < data.sheets.size(); ++i)
                if (data.sheets[i]->visible) {
                    active = int(i);
                    break;
                }
        worksheet_activate(sheets[size_t(active)]);
        for (size_t i = 0; i < sheets.size(); ++i)
            if (!data.sheets[i]->visible && int(i) != active)
                worksheet_hide(sheets[i]);
        for (const WorkbookName &n : data.names) {
            // This test comes before n.sheet is used, so names without a sheet, or whose sheet has
            // left the workbook, are skipped.
            if (data.IndexOf(n.sheet) < 0)
                continue;
            const QByteArray formula = "=" + wbQuotedSheet(n.sheet->name) + "!" + wbAbsoluteRef(n.area);
            wbCheck(workbook_define_name(w.book, n.name.toUtf8().constData(), formula.constData()),
                    QStringLiteral("The range name %1 cannot be written").arg(n.name));
        }
    } catch (...) {
        // workbook_close is also what frees the workbook, so it is called even though the
        // half-built file it may write is deleted at once.
        workbook_close(w.book);
        QFile::remove(temp.fileName());
        throw;
    }
    // The XLSX is put together only in this call, so errors such as a full disk appear here. The
    // workbook is freed in either case and must not be closed twice.
    const lxw_error error = workbook_close(w.book);
    if (error != LXW_NO_ERROR) {
        QFile::remove(temp.fileName());
        throw EWorkbookFileError(
            QStringLiteral("The file %1 cannot be written: %2").arg(fileName, QString::fromUtf8(lxw_strerror(error))));
    }
    // Done before the rename, while the old target is still in place: QTemporaryFile creates its
    // file for the owner alone.
    qiro::GiveUserFilePermissions(temp.fileName());
    // rename(2) replaces the target in one step.
    if (std::rename(path.constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        QFile::remove(temp.fileName());
        throw EWorkbookFileError(QStringLiteral("The file %1 cannot be replaced.").arg(fileName));
    }
    // The temporary name no longer exists after the rename, so the destructor must not try to
    // delete it.
    temp.setAutoRemove(false);
}

} // namespace qiro::office
