/*
 * Implements the spreadsheet interface on a workbook held in memory, without an office program.
 * The spreadsheet object owns one WorkbookData; the sheet, range and property objects are thin
 * handles that reach it through Data(), which throws while no workbook is open. Sheets and ranges
 * point directly at a WorkbookSheet and must be connected before use. Cells are edited in memory,
 * and files matter only when a document is loaded, saved or exported as PDF. Rows are vectors of
 * differing length, so readers have to allow for absent cells.
 */
#include "office/ovworkbook.h"

#include "base/filepermissions.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTextDocument>

#include <cstdio>
#include <xlsxwriter.h>

using namespace qiro::office;

namespace {

// The test is for null only, so a handle has to be connected again after its sheet was deleted.
WorkbookSheet &wbkConnected(WorkbookSheet *sheet)
{
    if (!sheet)
        throw EWorkbookFileError(QStringLiteral("The sheet is not connected."));
    return *sheet;
}

// Rows and columns count from 0 and the right and bottom of a QRect are inclusive: left 2 with
// width 3 gives right 4, so the largest right edge is WorkbookMaxColumns - 1. Empty areas are
// refused, so an area that passes has at least one cell.
void wbkCheckArea(const QRect &area)
{
    if (area.left() < 0 || area.top() < 0 || area.width() < 1 || area.height() < 1 ||
        area.right() >= WorkbookMaxColumns || area.bottom() >= WorkbookMaxRows)
        throw EWorkbookFileError(QStringLiteral("The range (column %1, row %2, %3 x %4 cells) lies outside the sheet.")
                                     .arg(area.left())
                                     .arg(area.top())
                                     .arg(area.width())
                                     .arg(area.height()));
}

// Moves cells of the columns [c1, c2] from row `at` on by `n` rows (n < 0 moves up and
// drops the cells moved over).
void wbkShiftRows(WorkbookSheet &s, int c1, int c2, int at, int n)
{
    const int count = s.RowCount();
    if (n > 0) {
        // Goes from the bottom up so that a cell is moved before another lands on its place: with
        // at 2 and n 2, row 5 goes to 7, 4 to 6, 3 to 5 and 2 to 4. Top down, row 2 would
        // overwrite row 4 before it was read.
        for (int r = count - 1; r >= at; --r)
            for (int c = c1; c <= c2; ++c)
                if (const WorkbookCell *cell = s.Cell(r, c)) {
                    // Taken by value because the source is blanked next, and CellRef may enlarge
                    // the row storage and leave the pointer dangling.
                    WorkbookCell moved = *cell;
                    s.CellRef(r, c) = WorkbookCell();
                    s.CellRef(r + n, c) = moved;
                }
    } else if (n < 0) {
        // Moving up needs the opposite order: with at 2 and n -3, row 2 takes row 5 and row 3
        // takes row 6. Rows whose source lies past the end become blank.
        for (int r = at; r < count; ++r)
            for (int c = c1; c <= c2; ++c) {
                const WorkbookCell *from = s.Cell(r - n, c);
                WorkbookCell moved = from ? *from : WorkbookCell();
                // When target and source are both absent nothing is written, so no empty cells are
                // created.
                if (s.Cell(r, c) || from)
                    s.CellRef(r, c) = moved;
            }
    }
}

// Shifts inside each stored row. With at 2 and n 2, two blank cells are inserted and cell 2
// becomes cell 4; with n -2, cells 2 and 3 are erased and cell 4 becomes cell 2. The qMin ends the
// erase at the end of a short row.
void wbkShiftColumns(WorkbookSheet &s, int r1, int r2, int at, int n)
{
    for (int r = r1; r <= qMin(r2, s.RowCount() - 1); ++r) {
        auto &line = s.rows[size_t(r)];
        // A row that ends before the column has nothing to shift, and begin() + at could lie past
        // its end.
        if (int(line.size()) <= at)
            continue;
        if (n > 0)
            line.insert(line.begin() + at, size_t(n), WorkbookCell());
        else
            line.erase(line.begin() + at, line.begin() + qMin(int(line.size()), at - n));
    }
}

} // namespace

// ---------------------------------------------------------------- document properties

TWorkbookDocProps::TWorkbookDocProps(TWorkbookSpreadSheet *office) : TOVDocumentProperties(office), m_book(office) {}

WorkbookData &TWorkbookDocProps::doc()
{
    return m_book->Data();
}

// Property names are compared with regard to case, unlike range names; -1 means not found.
int TWorkbookDocProps::indexOf(const QString &name)
{
    const auto &custom = doc().custom;
    for (int i = 0; i < custom.size(); ++i)
        if (custom.at(i).first == name)
            return i;
    return -1;
}

// An index without a field here, such as 5, reads as 0; DoSetByIndex ignores it and does not mark
// the workbook as modified.
QVariant TWorkbookDocProps::DoGetByIndex(int index)
{
    WorkbookData &d = doc();
    switch (index) {
    case 1:
        return d.author;
    case 2:
        return d.title;
    case 3:
        return d.subject;
    case 4:
        return d.company;
    case 6:
        return d.lastModifier;
    default:
        return 0;
    }
}

void TWorkbookDocProps::DoSetByIndex(int index, const QVariant &value)
{
    WorkbookData &d = doc();
    switch (index) {
    case 1:
        d.author = value.toString();
        break;
    case 2:
        d.title = value.toString();
        break;
    case 3:
        d.subject = value.toString();
        break;
    case 4:
        d.company = value.toString();
        break;
    case 6:
        d.lastModifier = value.toString();
        break;
    default:
        return;
    }
    m_book->MarkModified();
}

QString TWorkbookDocProps::DoGetCustomByIndex(int index)
{
    if (index < 0 || index >= doc().custom.size())
        throw EWorkbookFileError(QStringLiteral("The document has no custom property number %1.").arg(index));
    return doc().custom.at(index).second;
}

QString TWorkbookDocProps::DoGetCustomName(int index)
{
    if (index < 0 || index >= doc().custom.size())
        throw EWorkbookFileError(QStringLiteral("The document has no custom property number %1.").arg(index));
    return doc().custom.at(index).first;
}

QString TWorkbookDocProps::DoGetCustomByName(const QString &name)
{
    const int i = indexOf(name);
    if (i < 0)
        throw EWorkbookFileError(QStringLiteral("The document has no custom property \"%1\".").arg(name));
    return doc().custom.at(i).second;
}

int TWorkbookDocProps::DoGetCustomCount()
{
    return int(doc().custom.size());
}

bool TWorkbookDocProps::DoGetCustomExists(const QString &name)
{
    return indexOf(name) >= 0;
}

void TWorkbookDocProps::DoSetCustomByIndex(int index, const QString &value)
{
    if (index < 0 || index >= doc().custom.size())
        throw EWorkbookFileError(QStringLiteral("The document has no custom property number %1.").arg(index));
    doc().custom[index].second = value;
    m_book->MarkModified();
}

void TWorkbookDocProps::DoSetCustomName(int index, const QString &name)
{
    if (index < 0 || index >= doc().custom.size())
        throw EWorkbookFileError(QStringLiteral("The document has no custom property number %1.").arg(index));
    // Names have to stay unique because indexOf returns the first match. Giving a property the
    // name it already has is allowed, since other then equals index.
    const int other = indexOf(name);
    if (other >= 0 && other != index)
        throw EWorkbookFileError(QStringLiteral("The document already has a custom property \"%1\".").arg(name));
    doc().custom[index].first = name;
    m_book->MarkModified();
}

void TWorkbookDocProps::DoSetCustomByName(const QString &name, const QString &value)
{
    const int i = indexOf(name);
    if (i < 0)
        throw EWorkbookFileError(QStringLiteral("The document has no custom property \"%1\".").arg(name));
    doc().custom[i].second = value;
    m_book->MarkModified();
}

// Inserts or replaces: an existing name gets the new value instead of a second entry, whereas
// DoSetCustomByName throws for an absent name.
void TWorkbookDocProps::DoAddCustom(const QString &name, const QString &value)
{
    if (name.isEmpty())
        throw EWorkbookFileError(QStringLiteral("A custom property needs a name."));
    const int i = indexOf(name);
    if (i >= 0)
        doc().custom[i].second = value;
    else
        doc().custom << qMakePair(name, value);
    m_book->MarkModified();
}

// ---------------------------------------------------------------- sheet

WorkbookSheet &TWorkbookSheet::sheet() const
{
    return wbkConnected(m_sheet);
}

bool TWorkbookSheet::GetVisible()
{
    return sheet().visible;
}

int TWorkbookSheet::DoGetIndex()
{
    return static_cast<TWorkbookSpreadSheet *>(Office())->Data().IndexOf(m_sheet);
}

QString TWorkbookSheet::DoGetName()
{
    return sheet().name;
}

void TWorkbookSheet::DoSetName(const QString &name)
{
    auto *book = static_cast<TWorkbookSpreadSheet *>(Office());
    // The name is checked before anything changes; a problem text becomes the exception and the
    // sheet keeps its old name.
    const QString problem = WorkbookSheetNameProblem(book->Data(), name, &sheet());
    if (!problem.isEmpty())
        throw EWorkbookFileError(problem);
    sheet().name = name;
    book->MarkModified();
}

void TWorkbookSheet::DoSetVisible(bool visible)
{
    sheet().visible = visible;
}

// The active sheet is remembered by position and not by pointer, which is why DoDelete has to
// correct the number when the list gets shorter.
void TWorkbookSheet::DoActivate()
{
    WorkbookData &data = static_cast<TWorkbookSpreadSheet *>(Office())->Data();
    data.activeSheet = data.IndexOf(&sheet());
}

void TWorkbookSheet::DoConnectByName(const QString &name)
{
    WorkbookSheet *found = static_cast<TWorkbookSpreadSheet *>(Office())->Data().SheetByName(name);
    if (!found)
        throw EWorkbookFileError(QStringLiteral("The workbook has no sheet named \"%1\".").arg(name));
    m_sheet = found;
}

void TWorkbookSheet::DoConnectByIndex(int index)
{
    WorkbookData &data = static_cast<TWorkbookSpreadSheet *>(Office())->Data();
    if (index < 0 || index >= int(data.sheets.size()))
        throw EWorkbookFileError(QStringLiteral("The workbook has no sheet number %1.").arg(index));
    // The list holds its sheets through smart pointers, so this address stays valid when other
    // sheets are inserted and the vector grows.
    m_sheet = data.sheets[size_t(index)].get();
}

// ---------------------------------------------------------------- sheet list

void TWorkbookSheetList::DoInsert(int index)
{
    auto *book = static_cast<TWorkbookSpreadSheet *>(Office());
    WorkbookData &data = book->Data();
    const int count = int(data.sheets.size());
    if (index < -1 || index > count)
        throw EWorkbookFileError(QStringLiteral("A sheet cannot be inserted at position %1.").arg(index));
    // The search starts above the present count: with 3 sheets it tries "Sheet 4", then "Sheet 5"
    // if that is taken, until a name is free.
    int number = count + 1;
    while (data.SheetByName(QStringLiteral("Sheet %1").arg(number)))
        ++number;
    data.AddSheet(QStringLiteral("Sheet %1").arg(number), index);
    book->MarkModified();
}

void TWorkbookSheetList::DoInsertCopy(TOVAbstractSheet *sheet)
{
    auto *book = static_cast<TWorkbookSpreadSheet *>(Office());
    WorkbookData &data = book->Data();
    const WorkbookSheet &source = wbkConnected(static_cast<TWorkbookSheet *>(sheet)->Data());
    QString name = QStringLiteral("Copy of %1").arg(source.name).left(WorkbookMaxSheetName);
    // Copying "Data" gives "Copy of Data" and the next time "Copy of Data (2)". The base is
    // shortened by the length of the suffix, 4 characters for " (2)", so the number survives and
    // the whole name stays within WorkbookMaxSheetName.
    for (int n = 2; data.SheetByName(name); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        name = QStringLiteral("Copy of %1").arg(source.name).left(WorkbookMaxSheetName - int(suffix.size())) + suffix;
    }
    // The copy gets its new name first, because the assignment below replaces the whole added
    // sheet, name included.
    WorkbookSheet copy = source;
    copy.name = name;
    *data.AddSheet(name) = std::move(copy);
    book->MarkModified();
}

void TWorkbookSheetList::DoDelete(TOVAbstractSheet *sheet)
{
    auto *book = static_cast<TWorkbookSpreadSheet *>(Office());
    WorkbookData &data = book->Data();
    WorkbookSheet *target = &wbkConnected(static_cast<TWorkbookSheet *>(sheet)->Data());
    if (data.sheets.size() <= 1)
        throw EWorkbookFileError(QStringLiteral("A workbook must keep at least one sheet."));
    const int index = data.IndexOf(target);
    // Named ranges point directly at their sheet, so those of this sheet have to go before the
    // erase below destroys it.
    data.names.erase(std::remove_if(data.names.begin(), data.names.end(),
                                    [&](const WorkbookName &n) { return n.sheet == target; }),
                     data.names.end());
    data.sheets.erase(data.sheets.begin() + index);
    // With 3 sheets and number 2 active, deleting one leaves 2 sheets and the active number drops
    // to 1.
    if (data.activeSheet >= int(data.sheets.size()))
        data.activeSheet = int(data.sheets.size()) - 1;
    book->MarkModified();
}

// Data() throws without a workbook, so the open state is asked first and a closed document counts
// 0 sheets.
int TWorkbookSheetList::DoGetCount()
{
    auto *book = static_cast<TWorkbookSpreadSheet *>(Office());
    return book->GetDocOpen() ? int(book->Data().sheets.size()) : 0;
}

// ---------------------------------------------------------------- range

WorkbookSheet &TWorkbookRange::target()
{
    return wbkConnected(m_target);
}

void TWorkbookRange::setArea(const QRect &area)
{
    wbkCheckArea(area);
    m_area = area;
}

// The corners may come in any order: column 3, row 5 and column 1, row 2 give the area from column
// 1, row 2 to column 3, row 5. The sheet is connected only after the area has passed its check.
void TWorkbookRange::DoSetRange(const QString &first, const QString &last)
{
    int c1, r1, c2, r2;
    CellNameToIndex(first, c1, r1);
    CellNameToIndex(last, c2, r2);
    setArea(QRect(QPoint(qMin(c1, c2), qMin(r1, r2)), QPoint(qMax(c1, c2), qMax(r1, r2))));
    m_target = static_cast<TWorkbookSheet *>(Sheet())->Data();
}

// Defined names are tried first, ignoring case, and bring their own sheet with them. Other text is
// taken as an address on the range's sheet: "B2..D4" becomes "B2:D4" and is split into two
// corners, while "B2" serves as both corners.
void TWorkbookRange::DoConnectByName(const QString &name)
{
    WorkbookData &data = static_cast<TWorkbookSpreadSheet *>(Office())->Data();
    for (const WorkbookName &n : data.names)
        if (n.name.compare(name, Qt::CaseInsensitive) == 0) {
            m_target = n.sheet;
            m_area = n.area;
            return;
        }
    // Any address the sheet understands counts as a name too.
    const QStringList corners = QString(name).replace(QStringLiteral(".."), QStringLiteral(":")).split(QLatin1Char(':'));
    DoSetRange(corners.first(), corners.last());
}

// A single cell gives its bare value, or an invalid QVariant when absent. A larger area gives a
// two-dimensional array whose bounds start at 1, so the top left cell sits at (1, 1).
QVariant TWorkbookRange::DoGetValue()
{
    WorkbookSheet &s = target();
    if (m_area.width() == 1 && m_area.height() == 1) {
        const WorkbookCell *cell = s.Cell(m_area.top(), m_area.left());
        return cell ? cell->value : QVariant();
    }
    VariantArray2D result(1, m_area.height(), 1, m_area.width());
    for (int r = 0; r < m_area.height(); ++r)
        for (int c = 0; c < m_area.width(); ++c)
            if (const WorkbookCell *cell = s.Cell(m_area.top() + r, m_area.left() + c))
                result.At(r + 1, c + 1) = cell->value;
    return QVariant::fromValue(result);
}

// The type of the value decides how the area is filled: a two-dimensional array goes in cell by
// cell, a one-dimensional one fills the first row alone, and anything else is repeated in every
// cell. Formulas are cleared along with it, since GetFormula prefers a formula to the value.
void TWorkbookRange::DoSetValue(const QVariant &value)
{
    WorkbookSheet &s = target();
    auto put = [&](int r, int c, const QVariant &v) {
        WorkbookCell &cell = s.CellRef(m_area.top() + r, m_area.left() + c);
        cell.value = v;
        cell.formula.clear();
    };
    if (value.metaType() == QMetaType::fromType<VariantArray2D>()) {
        // Read in place: a block of the bulk exporter is written without a copy.
        const auto &array = *static_cast<const VariantArray2D *>(value.constData());
        // Only the overlap is written: an array of 3 rows and 2 columns in an area of 5 rows and 4
        // columns sets 6 cells and leaves the others as they were.
        const int rows = qMin(m_area.height(), array.Length(1));
        const int cols = qMin(m_area.width(), array.Length(2));
        if (rows <= 0 || cols <= 0)
            return;
        const int top = m_area.top();
        const int left = m_area.left();
        // Rows, and then the cells of each row, are enlarged beforehand and never shortened, so
        // the inner loop can index the vectors directly.
        if (int(s.rows.size()) < top + rows)
            s.rows.resize(size_t(top + rows));
        for (int r = 0; r < rows; ++r) {
            auto &line = s.rows[size_t(top + r)];
            if (int(line.size()) < left + cols)
                line.resize(size_t(left + cols));
            for (int c = 0; c < cols; ++c) {
                WorkbookCell &cell = line[size_t(left + c)];
                // The offsets are added to the array's own lower bounds, so arrays that start at 0
                // and at 1 both fit.
                cell.value = array.At(array.LowBound(1) + r, array.LowBound(2) + c);
                cell.formula.clear();
            }
        }
    } else if (value.metaType() == QMetaType::fromType<VariantArray1D>()) {
        const VariantArray1D array = value.value<VariantArray1D>();
        for (int c = 0; c < qMin(m_area.width(), int(array.items.size())); ++c)
            put(0, c, array.items.at(c));
    } else {
        for (int r = 0; r < m_area.height(); ++r)
            for (int c = 0; c < m_area.width(); ++c)
                put(r, c, value);
    }
    static_cast<TWorkbookSpreadSheet *>(Office())->MarkModified();
}

// Reads the top left cell alone. Without a formula the value comes back as text; a stored formula
// gets back the equals sign that DoSetFormula removed.
QString TWorkbookRange::GetFormula()
{
    const WorkbookCell *cell = target().Cell(m_area.top(), m_area.left());
    if (!cell)
        return {};
    return cell->formula.isEmpty() ? cell->value.toString() : QLatin1Char('=') + cell->formula;
}

// Writes the top left cell alone: "=SUM(A1;B1)" is stored as "SUM(A1,B1)". The old value is
// dropped, as it would not belong to the new formula.
void TWorkbookRange::DoSetFormula(const QString &formula)
{
    QString text = formula;
    if (text.startsWith(QLatin1Char('=')))
        text.remove(0, 1);
    text.replace(QLatin1Char(';'), QLatin1Char(','));
    text.replace(QStringLiteral(".."), QStringLiteral(":"));
    WorkbookCell &cell = target().CellRef(m_area.top(), m_area.left());
    cell.formula = text;
    cell.value = QVariant();
    static_cast<TWorkbookSpreadSheet *>(Office())->MarkModified();
}

bool TWorkbookRange::GetAutoWrap()
{
    const WorkbookCell *cell = target().Cell(m_area.top(), m_area.left());
    return cell && cell->wrap;
}

// Switching wrap on creates the cells that do not exist yet; switching it off touches existing
// ones only, because GetAutoWrap reads an absent cell as not wrapped.
void TWorkbookRange::DoSetAutoWrap(bool wrap)
{
    WorkbookSheet &s = target();
    for (int r = m_area.top(); r <= m_area.bottom(); ++r)
        for (int c = m_area.left(); c <= m_area.right(); ++c)
            if (wrap || s.Cell(r, c))
                s.CellRef(r, c).wrap = wrap;
}

// Heights are stored only for rows that were given one; others report the default. The top row
// answers for the whole area.
int TWorkbookRange::GetRowHeight()
{
    return qRound(target().rowHeights.value(m_area.top(), WorkbookDefaultRowHeight));
}

void TWorkbookRange::SetRowHeight(int height)
{
    WorkbookSheet &s = target();
    for (int r = m_area.top(); r <= m_area.bottom(); ++r)
        s.rowHeights[r] = height;
}

int TWorkbookRange::GetColWidth()
{
    return qRound(target().columnWidths.value(m_area.left(), WorkbookDefaultColumnWidth));
}

// A set width and auto-fit exclude each other: this takes the column out of autoFitColumns, and
// DoAutoSizeColumns removes its stored width.
void TWorkbookRange::DoSetColWidth(int width)
{
    WorkbookSheet &s = target();
    for (int c = m_area.left(); c <= m_area.right(); ++c) {
        s.columnWidths[c] = width;
        s.autoFitColumns.remove(c);
    }
}

void TWorkbookRange::DoSetName(const QString &name)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_\\\\][A-Za-z0-9_.]*$"));
    WorkbookData &data = static_cast<TWorkbookSpreadSheet *>(Office())->Data();
    int c, r;
    // A name that also reads as a cell address, such as "AB12", is refused because DoConnectByName
    // looks at names first and would no longer reach the cell.
    if (!valid.match(name).hasMatch() || WorkbookParseCell(name, c, r))
        throw EWorkbookFileError(QStringLiteral("\"%1\" cannot name a range.").arg(name));
    for (const WorkbookName &n : data.names)
        if (n.name.compare(name, Qt::CaseInsensitive) == 0)
            throw EWorkbookFileError(QStringLiteral("The workbook already has a range named \"%1\".").arg(name));
    data.names << WorkbookName{name, &target(), m_area};
}

// Repeats the shift count times, each by the size of the area: 2 rows with count 3 in mode 1 move
// the cells down by 6. Modes 0 and 1 shift cells right or down beside the area only, modes 2 and 3
// insert entire rows or columns.
void TWorkbookRange::DoInsert(int mode, int count)
{
    WorkbookSheet &s = target();
    for (int i = 0; i < count; ++i) {
        switch (mode) {
        case 0:
            wbkShiftColumns(s, m_area.top(), m_area.bottom(), m_area.left(), m_area.width());
            break;
        case 1:
            wbkShiftRows(s, m_area.left(), m_area.right(), m_area.top(), m_area.height());
            break;
        case 2:
            if (m_area.top() < s.RowCount())
                s.rows.insert(s.rows.begin() + m_area.top(), size_t(m_area.height()), {});
            break;
        case 3:
            wbkShiftColumns(s, 0, s.RowCount() - 1, m_area.left(), m_area.width());
            break;
        default:
            throw EWorkbookFileError(QStringLiteral("Unknown insert mode %1.").arg(mode));
        }
    }
    static_cast<TWorkbookSpreadSheet *>(Office())->MarkModified();
}

// Takes the mode numbers of DoInsert with the opposite direction: cells from the right (0 and 3)
// or from below (1 and 2) close the gap.
void TWorkbookRange::Delete(int mode)
{
    WorkbookSheet &s = target();
    switch (mode) {
    case 0:
        wbkShiftColumns(s, m_area.top(), m_area.bottom(), m_area.left(), -m_area.width());
        break;
    case 1:
        wbkShiftRows(s, m_area.left(), m_area.right(), m_area.top(), -m_area.height());
        break;
    case 2:
        // bottom() is inclusive while erase needs an end one further: rows 4 to 9 of a sheet with
        // 7 rows give the end 7, which erases rows 4 to 6.
        if (m_area.top() < s.RowCount())
            s.rows.erase(s.rows.begin() + m_area.top(), s.rows.begin() + qMin(s.RowCount(), m_area.bottom() + 1));
        break;
    case 3:
        wbkShiftColumns(s, 0, s.RowCount() - 1, m_area.left(), -m_area.width());
        break;
    default:
        throw EWorkbookFileError(QStringLiteral("Unknown delete mode %1.").arg(mode));
    }
    static_cast<TWorkbookSpreadSheet *>(Office())->MarkModified();
}

// The block goes to the spreadsheet object's own Clipboard member. Absent cells are kept in it as
// blank ones, so pasting everything blanks their targets.
void TWorkbookRange::Copy()
{
    WorkbookSheet &s = target();
    auto &clip = static_cast<TWorkbookSpreadSheet *>(Office())->Clipboard;
    clip.cells.assign(size_t(m_area.height()), std::vector<WorkbookCell>(size_t(m_area.width())));
    for (int r = 0; r < m_area.height(); ++r)
        for (int c = 0; c < m_area.width(); ++c)
            if (const WorkbookCell *cell = s.Cell(m_area.top() + r, m_area.left() + c))
                clip.cells[size_t(r)][size_t(c)] = *cell;
    clip.valid = true;
}

// The copy has to come first because the loop blanks the cells; asking Cell() avoids creating
// cells just to empty them.
void TWorkbookRange::Cut()
{
    Copy();
    WorkbookSheet &s = target();
    for (int r = m_area.top(); r <= m_area.bottom(); ++r)
        for (int c = m_area.left(); c <= m_area.right(); ++c)
            if (s.Cell(r, c))
                s.CellRef(r, c) = WorkbookCell();
}

void TWorkbookRange::Paste(int what)
{
    auto &clip = static_cast<TWorkbookSpreadSheet *>(Office())->Clipboard;
    if (!clip.valid)
        return;
    // 0 and 7 take everything; otherwise the bits add up, 1 for the formula, 2 for the value and 4
    // for wrap. So 3 takes formula and value and keeps the target's wrap.
    const bool all = what == 0 || what == 7;
    WorkbookSheet &s = target();
    for (size_t r = 0; r < clip.cells.size(); ++r)
        for (size_t c = 0; c < clip.cells[r].size(); ++c) {
            const WorkbookCell &from = clip.cells[r][c];
            // The copied block decides how much is written; the area supplies only the top left
            // corner and may be smaller.
            WorkbookCell &to = s.CellRef(m_area.top() + int(r), m_area.left() + int(c));
            if (all || (what & 1))
                to.formula = from.formula;
            if (all || (what & 2))
                to.value = from.value;
            if (all || (what & 4))
                to.wrap = from.wrap;
        }
    static_cast<TWorkbookSpreadSheet *>(Office())->MarkModified();
}

void TWorkbookRange::Merge()
{
    WorkbookSheet &s = target();
    // Merges that touch the area go first, as whole merges even when they overlap only partly, so
    // the new one does not overlap another.
    UnMerge();
    s.merges << m_area;
}

void TWorkbookRange::UnMerge()
{
    WorkbookSheet &s = target();
    s.merges.removeIf([&](const QRect &m) { return m.intersects(m_area); });
}

void TWorkbookRange::DoAutoSizeColumns()
{
    WorkbookSheet &s = target();
    for (int c = m_area.left(); c <= m_area.right(); ++c) {
        s.autoFitColumns.insert(c);
        s.columnWidths.remove(c);
    }
}

void TWorkbookRange::DoAutoSizeRows()
{
    WorkbookSheet &s = target();
    for (int r = m_area.top(); r <= m_area.bottom(); ++r)
        s.rowHeights.remove(r);
}

// Like the three setters below, this builds a new area and passes it through setArea, so a move or
// resize beyond the sheet throws and the old area stays.
void TWorkbookRange::DoSetCol(int col)
{
    setArea(QRect(col, m_area.top(), m_area.width(), m_area.height()));
}

void TWorkbookRange::DoSetRow(int row)
{
    setArea(QRect(m_area.left(), row, m_area.width(), m_area.height()));
}

void TWorkbookRange::DoSetWidth(int width)
{
    setArea(QRect(m_area.left(), m_area.top(), width, m_area.height()));
}

void TWorkbookRange::DoSetHeight(int height)
{
    setArea(QRect(m_area.left(), m_area.top(), m_area.width(), height));
}

void TWorkbookRange::DoFixFloats()
{
    WorkbookSheet &s = target();
    // Limits the loops to stored rows and, further down, stored cells, so a large area creates
    // nothing.
    const int lastRow = qMin(m_area.bottom(), s.RowCount() - 1);
    for (int r = m_area.top(); r <= lastRow; ++r) {
        auto &line = s.rows[size_t(r)];
        const int lastCol = qMin(m_area.right(), int(line.size()) - 1);
        for (int c = m_area.left(); c <= lastCol; ++c) {
            QVariant &v = line[size_t(c)].value;
            if (v.typeId() != QMetaType::QString)
                continue;
            const QString text = v.toString();
            const bool numberLike = !text.isEmpty() && (text.at(0).isDigit() ||
                                                        (text.size() > 1 && text.at(0) == QLatin1Char('-') && text.at(1).isDigit()));
            if (!numberLike)
                continue;
            bool ok = false;
            const double number = text.toDouble(&ok);
            // Text that only begins like a number, such as "12 pcs", fails the conversion and
            // stays text.
            if (ok)
                v = number;
        }
    }
}

// ---------------------------------------------------------------- spreadsheet

TWorkbookSpreadSheet::~TWorkbookSpreadSheet()
{
    // Called in this destructor because the members still exist and virtual calls still reach this
    // class; in the base destructor both would be over.
    ReleaseOnDestroy();
}

QString TWorkbookSpreadSheet::GetAppVersion()
{
    return QStringLiteral("libxlsxwriter ") + QStringLiteral(LXW_VERSION);
}

WorkbookData &TWorkbookSpreadSheet::Data()
{
    if (!m_doc)
        throw EWorkbookFileError(QStringLiteral("No workbook is open."));
    return *m_doc;
}

void TWorkbookSpreadSheet::DoNewDoc(const QString &templateFile)
{
    // The new document is built apart, so a template that cannot be read leaves the open workbook
    // as it was. With the location cleared, the first save needs a file name even after a
    // template.
    auto doc = std::make_unique<WorkbookData>();
    if (templateFile.isEmpty())
        doc->AddSheet(QStringLiteral("Sheet1"));
    else
        ReadWorkbookFile(templateFile, *doc);
    m_doc = std::move(doc);
    m_location.clear();
    m_modified = false;
}

void TWorkbookSpreadSheet::DoOpenDoc(const QString &fileName)
{
    auto doc = std::make_unique<WorkbookData>();
    ReadWorkbookFile(fileName, *doc);
    m_doc = std::move(doc);
    // Stored as an absolute path because DoSaveDoc compares it with one to recognise the opened
    // file.
    m_location = QFileInfo(fileName).absoluteFilePath();
    m_modified = false;
}

void TWorkbookSpreadSheet::DoCloseDoc(bool saveChanges)
{
    // A failed save throws before the reset below, so the workbook stays open with its changes.
    // Without a location nothing is saved.
    if (saveChanges && m_modified && !m_location.isEmpty())
        DoSaveDoc(QString());
    m_doc.reset();
    m_location.clear();
    m_modified = false;
}

void TWorkbookSpreadSheet::DoSaveDoc(const QString &fileName)
{
    const QString target = fileName.isEmpty() ? m_location : fileName;
    if (target.isEmpty())
        throw EWorkbookFileError(QStringLiteral("The workbook has no file name yet."));
    // Only the XLSX form is written: an .xls or text file read here keeps its own form
    // and content, and the changes go to a new file.
    const QString absolute = QFileInfo(target).absoluteFilePath();
    if (Data().sourceForm != WorkbookSourceForm::Xlsx && absolute == m_location)
        throw EWorkbookFileError(
            QStringLiteral("The workbook %1 is not an XLSX file and is not overwritten; save it under a new name.")
                .arg(target));
    WriteWorkbookFile(Data(), target);
    // Set only after the write succeeded, so a failed one leaves form, location and flag alone. A
    // later save to the same place then passes the test above.
    Data().sourceForm = WorkbookSourceForm::Xlsx;
    m_location = absolute;
    m_modified = false;
}

void TWorkbookSpreadSheet::DoSavePDF(const QString &fileName)
{
    if (fileName.isEmpty())
        throw EWorkbookFileError(QStringLiteral("A PDF needs a file name."));
    const WorkbookData &data = Data();
    // Every visible sheet as a plain table; formulas show as their text, since the
    // package does not calculate them.
    QString html = QStringLiteral("<html><body>");
    for (const auto &sheet : data.sheets) {
        if (!sheet->visible)
            continue;
        html += QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">").arg(sheet->name.toHtmlEscaped());
        // Rows differ in length, so the longest one sets the column count and shorter ones are
        // filled up with empty cells.
        int width = 0;
        for (const auto &line : sheet->rows)
            width = qMax(width, int(line.size()));
        for (const auto &line : sheet->rows) {
            html += QStringLiteral("<tr>");
            for (int c = 0; c < width; ++c) {
                const WorkbookCell *cell = c < int(line.size()) ? &line[size_t(c)] : nullptr;
                const QString text = !cell ? QString()
                                     : cell->formula.isEmpty() ? cell->value.toString()
                                                               : QLatin1Char('=') + cell->formula;
                html += QStringLiteral("<td>%1</td>").arg(text.toHtmlEscaped());
            }
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
    }
    html += QStringLiteral("</body></html>");
    const QFileInfo info(fileName);
    // Created beside the target so that the rename stays within one file system and the final name
    // never shows a half-written PDF. A throw before the end lets the destructor delete it.
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.qiro-pdf-XXXXXX.pdf"));
    if (!temp.open())
        throw EWorkbookFileError(QStringLiteral("The folder %1 cannot be written.").arg(info.absolutePath()));
    {
        // The inner block ends the writer's life before the file is closed and renamed.
        QPdfWriter writer(&temp);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QTextDocument document;
        document.setHtml(html);
        document.print(&writer);
    }
    temp.close();
    // QTemporaryFile creates its file for the owner alone, so the permissions are changed before
    // it gets the final name.
    qiro::GiveUserFilePermissions(temp.fileName());
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
        throw EWorkbookFileError(QStringLiteral("The file %1 cannot be replaced.").arg(fileName));
    // After the rename the temporary name no longer exists, so nothing is left to remove.
    temp.setAutoRemove(false);
}

// True for a defined name in any case and also for plain addresses: "B2" and "B2..D4" count as
// existing, while "B2:C3:D4" has three parts and does not.
bool TWorkbookSpreadSheet::DoGetNamedRangeExists(const QString &name)
{
    for (const WorkbookName &n : Data().names)
        if (n.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    int c, r;
    const QStringList parts = QString(name).replace(QStringLiteral(".."), QStringLiteral(":")).split(QLatin1Char(':'));
    for (const QString &part : parts)
        if (!WorkbookParseCell(part, c, r))
            return false;
    return parts.size() <= 2;
}

TOVWordProcessor *TWorkbookPackage::NewWordProcessor()
{
    throw EOVOfficeError(1003, QStringLiteral("No WordProcessor program installed."));
}
