/*
 * Supplies the groundwork for office automation: coded errors, cell addressing, arrays with
 * explicit bounds and a text grid that is turned into such an array. Bad cell names, indexes and
 * grid coordinates end in an EOVOfficeError or its subclass, whose constructor looks up the
 * category from the code. Cell naming in both directions reads one shared table of 256 column
 * names. A grid must be sized before cells are written, since an unsized one ignores writes;
 * ToVariant then copies its text cell by cell and reports progress on the way.
 */
#include "office/ovbase.h"
#include "base/sessionlocale.h"

#include "base/format.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

namespace {

// One inclusive range of codes and the title shown for it.
struct OvBaseCategory
{
    const char *name;
    int first;
    int last;
};

const OvBaseCategory ovBaseCategories[] = {
    {"Ovelio Posted Error", 0, 999},
    {"Ovelio Technical Error", 1000, 1999},
    {"Ovelio Program Error", 2000, 2999},
    {"Ovelio: Document Property Error", 3000, 3999},
    {"Ovelio: Export Error", 4000, 4999},
};

// Built once on first use, then shared by reference. Index 0..25 gives a single letter; from 26
// on, a leading letter is added. Index 27 gives 27 / 26 - 1 = 0, "A", and 27 % 26 = 1, "B", so
// "AB"; the last index, 255, gives "IV".
const QStringList &ovBaseColumnNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (int i = 0; i < 256; ++i) {
            QString name;
            if (i >= 26)
                name += QChar('A' + i / 26 - 1);
            name += QChar('A' + i % 26);
            list << name;
        }
        return list;
    }();
    return names;
}

} // namespace

// Lines of the message are separated by a bare carriage return. Code 1006 with text "x" becomes
// "Ovelio Technical Error", "Code: 1006", "x". CategoryName is static, so it can be called here
// before the object is built.
EOVOfficeError::EOVOfficeError(int code, const QString &text)
    : Exception(CategoryName(code) + QLatin1Char('\r') + QStringLiteral("Code: ") + QString::number(code) +
                QLatin1Char('\r') + text),
      m_code(code)
{
}

// Keeps the code, and because the constructor adds its own heading, the old category and code
// lines end up below a new pair.
EOVOfficeError EOVOfficeError::CreateFrom(const EOVOfficeError &error)
{
    return EOVOfficeError(error.Code(), error.Message());
}

// The ranges don't overlap, so at most one row matches; a negative code or one above 4999 keeps
// the unknown title.
QString EOVOfficeError::CategoryName(int code)
{
    QString result = QStringLiteral("Ovelio Unknown Error");
    for (const OvBaseCategory &c : ovBaseCategories)
        if (code >= c.first && code <= c.last)
            result = QString::fromLatin1(c.name);
    return result;
}

VariantArray2D::VariantArray2D(int low1, int high1, int low2, int high2)
    : m_low1(low1), m_high1(high1), m_low2(low2), m_high2(high2)
{
    // A high bound below the low one gives a length of zero or less, which is clamped so that the
    // array is simply empty.
    m_data.resize(qMax(0, Length(1)) * qMax(0, Length(2)));
}

// Cells lie in one flat list, first index by first index. With bounds 1..3 and 1..4, At(2, 3) is
// element (2 - 1) * 4 + (3 - 1) = 6. The bounds are checked by assertion only, so callers must
// stay inside them.
QVariant &VariantArray2D::At(int i, int j)
{
    Q_ASSERT(i >= m_low1 && i <= m_high1 && j >= m_low2 && j <= m_high2);
    return m_data[(i - m_low1) * Length(2) + (j - m_low2)];
}

const QVariant &VariantArray2D::At(int i, int j) const
{
    Q_ASSERT(i >= m_low1 && i <= m_high1 && j >= m_low2 && j <= m_high2);
    return m_data.at((i - m_low1) * Length(2) + (j - m_low2));
}

// Bounds count as well as contents: the same cells numbered from 0 and from 1 are not equal.
bool VariantArray2D::operator==(const VariantArray2D &other) const
{
    return m_low1 == other.m_low1 && m_high1 == other.m_high1 && m_low2 == other.m_low2 &&
           m_high2 == other.m_high2 && m_data == other.m_data;
}

// An index outside the table gives an empty string instead of an error, unlike CellIndexToName.
QString ColumnName(int col)
{
    return ovBaseColumnNames().value(col);
}

// Both indexes are 0-based while the row in the name is 1-based, so column 1, row 2 gives "B3".
// The column check must come first, because at() requires an index inside the table.
QString CellIndexToName(int col, int row)
{
    if (col < 0 || col > 255)
        throw EOVOfficeError(1006, QStringLiteral("CellIndexToName: ColumnIndex must be between 0 and 255."));
    if (row < 0 || row > 65536)
        throw EOVOfficeError(1006, QStringLiteral("CellIndexToName: RowIndex must be between 0 and 65536."));
    return ovBaseColumnNames().at(col) + QString::number(row + 1);
}

// Takes one or two leading letters as the column and the rest as the row number. "ab12:C5" is cut
// to "ab12", giving column 27 and row 11. The outputs are assigned last, so a name that raises an
// error leaves them untouched.
void CellNameToIndex(const QString &fullName, int &col, int &row)
{
    QString name = fullName;
    int cut = name.indexOf(QStringLiteral(".."));
    if (cut < 0)
        cut = name.indexOf(QLatin1Char(':'));
    if (cut >= 0)
        name = name.left(cut);
    // Quotes the full name as passed in, not the part left after cutting off the range end.
    auto invalidChar = [&](QChar ch) {
        return EOVOfficeError(1006, QStringLiteral("CellNameToIndex: Invalid character \"%1\" in cell name: \"%2\"")
                                        .arg(ch)
                                        .arg(fullName));
    };
    if (name.isEmpty() || !IsLetter(name.at(0)))
        throw invalidChar(name.isEmpty() ? QChar() : name.at(0));
    int letters = 1;
    if (name.size() > 1) {
        if (IsLetter(name.at(1)))
            letters = 2;
        else if (!name.at(1).isDigit())
            throw invalidChar(name.at(1));
    }
    // At most 20 characters are parsed, and the length test below rejects a longer tail rather
    // than accepting its truncated start. A third letter, as in "ABC1", lands here and fails the
    // conversion, as does a name without digits.
    const QString digits = name.mid(letters, 20);
    bool ok = false;
    const int number = digits.toInt(&ok);
    if (!ok || name.size() - letters > 20)
        throw EOVOfficeError(1006, QStringLiteral("CellNameToIndex: Invalid cell name string: \"%1\"").arg(fullName));
    const QString column = name.left(letters);
    // Lower case is accepted through toUpper; a pair beyond "IV", such as "ZZ", is not in the
    // table.
    const int index = ovBaseColumnNames().indexOf(column.toUpper());
    if (index < 0)
        throw EOVOfficeError(1006, QStringLiteral("CellNameToIndex: Invalid column name \"%1\" in cell name \"%2\"")
                                       .arg(column, fullName));
    col = index;
    row = number - 1;
}

QString AppFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString DocPropName(int index)
{
    static const char *names[] = {"Author", "Title", "Subject", "Company", "LastModified", "LastModifier", "LastPrinted"};
    if (index >= 1 && index <= 7)
        return QString::fromLatin1(names[index - 1]);
    return QStringLiteral("<unkown index: %1>").arg(index);
}

QString ReplaceChar(const QString &text, QChar oldChar, QChar newChar)
{
    QString result = text;
    result.replace(oldChar, newChar);
    return result;
}

// A relative name is resolved against the current directory, and "." and ".." parts are folded
// before encoding.
QString FileNameToURL(const QString &fileName)
{
    // A plain "file://localhost/" prefix would double the leading slash of an absolute
    // Linux path; the URL of the absolute path is what the office expects.
    const QString path = ReplaceChar(fileName, QLatin1Char('\\'), QLatin1Char('/'));
    return QUrl::fromLocalFile(QDir::cleanPath(QDir::current().absoluteFilePath(path))).toString(QUrl::FullyEncoded);
}

// Returns the first match. Whole-text matches go through the session collator, so it decides what
// counts as equal; the contains test is a plain substring search, in which an empty text matches
// the first item.
int IndexOfText(const QString &text, const QStringList &items, int flags)
{
    const bool upper = flags & 1;
    const bool contains = flags & 2;
    const QString wanted = upper ? text.toUpper() : text;
    for (int i = 0; i < items.size(); ++i) {
        const QString item = upper ? items.at(i).toUpper() : items.at(i);
        if (contains ? item.contains(wanted) : qiro::SessionCollator().compare(item, wanted) == 0)
            return i;
    }
    return -1;
}

bool IsLetter(QChar ch)
{
    const QChar u = ch.toUpper();
    return u >= QLatin1Char('A') && u <= QLatin1Char('Z');
}

// Surrounding blanks are allowed, but the number must fit an int: " 42 " passes, "3000000000" does
// not.
bool IsInteger(const QString &text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

bool VarIsAssigned(const QVariant &v)
{
    return v.isValid() && !v.isNull();
}

bool VarIsNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool VarIsAssignedArray(const QVariant &v)
{
    // The exact type decides, not mere convertibility, because the bound functions below also read
    // only these two types.
    return VarIsAssigned(v) && (v.canConvert<VariantArray2D>() || v.canConvert<VariantArray1D>()) &&
           (v.metaType() == QMetaType::fromType<VariantArray2D>() || v.metaType() == QMetaType::fromType<VariantArray1D>());
}

// Anything without the requested dimension gets low 0 here and high -1 from VarHighBound, so a
// loop from low to high does not run and the length is -1 - 0 + 1 = 0.
int VarLowBound(const QVariant &v, int dim)
{
    if (v.metaType() == QMetaType::fromType<VariantArray2D>())
        return v.value<VariantArray2D>().LowBound(dim);
    if (v.metaType() == QMetaType::fromType<VariantArray1D>() && dim == 1)
        return v.value<VariantArray1D>().low;
    return 0;
}

int VarHighBound(const QVariant &v, int dim)
{
    if (v.metaType() == QMetaType::fromType<VariantArray2D>())
        return v.value<VariantArray2D>().HighBound(dim);
    if (v.metaType() == QMetaType::fromType<VariantArray1D>() && dim == 1)
        return v.value<VariantArray1D>().HighBound();
    return -1;
}

int VarArrayLength(const QVariant &v, int dim)
{
    if (!VarIsAssignedArray(v))
        return 0;
    return VarHighBound(v, dim) - VarLowBound(v, dim) + 1;
}

void TransposeVarArray(const VariantArray2D &source, VariantArray2D &dest)
{
    // Filled separately and assigned at the end, so source and dest may be the same array.
    VariantArray2D result(source.LowBound(2), source.HighBound(2), source.LowBound(1), source.HighBound(1));
    for (int i = source.LowBound(1); i <= source.HighBound(1); ++i)
        for (int j = source.LowBound(2); j <= source.HighBound(2); ++j)
            result.At(j, i) = source.At(i, j);
    dest = result;
}

// Negative sizes, or just one side being zero, are ignored and the old contents stay. 0 by 0 makes
// the matrix unassigned; an accepted size replaces all cells and objects with empty ones.
void TCustomMatrix::SetSize(int w, int h)
{
    if (w < 0 || h < 0 || ((w == 0) != (h == 0)))
        return;
    m_assigned = w > 0;
    m_width = w;
    m_height = h;
    m_cells = QVector<QStringList>(h, QStringList(QList<QString>(w)));
    m_objects = QVector<QVector<void *>>(h, QVector<void *>(w, nullptr));
}

// Dimensions count from 0 here, width first, whereas the variant arrays count theirs from 1.
int TCustomMatrix::GetSize(int dim) const
{
    return dim == 0 ? m_width : dim == 1 ? m_height : 0;
}

void TCustomMatrix::checkBounds(int col, int row) const
{
    if (col < 0 || col >= m_width || row < 0 || row >= m_height)
        throw EMatrixError(1, FormatB(QStringLiteral("SetCell: CellIndex Out of Bounds!%bCoords: X: %d Y: %d%bMatrix "
                                                     "Size:  W: %d H: %d"),
                                      {col, row, m_width, m_height}));
}

QString TCustomMatrix::GetCell(int col, int row) const
{
    if (!m_assigned)
        return {};
    checkBounds(col, row);
    return m_cells.at(row).at(col);
}

// Also resets the cell's object reference to null.
void TCustomMatrix::SetCell(int col, int row, const QString &text)
{
    SetCellObj(col, row, nullptr, text);
}

void TCustomMatrix::SetCellObj(int col, int row, void *obj, const QString &text)
{
    if (!m_assigned)
        return;
    checkBounds(col, row);
    m_cells[row][col] = text;
    m_objects[row][col] = obj;
}

void *TCustomMatrix::GetCellObj(int col, int row) const
{
    if (!m_assigned)
        return nullptr;
    checkBounds(col, row);
    return m_objects.at(row).at(col);
}

// Empties texts and references but keeps the size and the assigned state.
void TCustomMatrix::Clear()
{
    for (QStringList &row : m_cells)
        for (QString &cell : row)
            cell.clear();
    for (auto &row : m_objects)
        row.fill(nullptr);
}

// Calls the handler once ProgressStep cells have been counted. With a step of 100 the first report
// comes at cell 101, the next at 201, and a matrix of 100 cells or fewer reports nothing. A
// handler that clears carryOn ends the export by exception.
void TCustomMatrix::progressStep(int position, int total)
{
    if (!OnProgress)
        return;
    if (ProgressCounter >= ProgressStep) {
        ProgressCounter = 0;
        bool carryOn = true;
        OnProgress(this, position, total, carryOn);
        if (!carryOn)
            throw EOVOfficeError(2, QStringLiteral("Cancel Pressed!"));
    }
    ++ProgressCounter;
}

// An unassigned matrix leaves v as it was. On cancel the exception passes through, and v holds
// only the cells copied so far. Object references are not exported.
void TCustomMatrix::ToVariant(VariantArray2D &v, bool transposed)
{
    ProgressCounter = 0;
    if (!m_assigned)
        return;
    v = transposed ? VariantArray2D(0, m_width - 1, 0, m_height - 1) : VariantArray2D(0, m_height - 1, 0, m_width - 1);
    const int total = m_width * m_height;
    int n = 0;
    for (int r = 0; r < m_height; ++r)
        for (int c = 0; c < m_width; ++c) {
            if (transposed)
                v.At(c, r) = m_cells.at(r).at(c);
            else
                v.At(r, c) = m_cells.at(r).at(c);
            progressStep(++n, total);
        }
}

QList<QVariantList> VariantArrayRows(const QVariant &value)
{
    QList<QVariantList> rows;
    if (value.metaType() == QMetaType::fromType<VariantArray2D>()) {
        const VariantArray2D cells = value.value<VariantArray2D>();
        for (int r = cells.LowBound(1); r <= cells.HighBound(1); ++r) {
            QVariantList line;
            for (int c = cells.LowBound(2); c <= cells.HighBound(2); ++c)
                line << cells.At(r, c);
            rows << line;
        }
    } else if (value.isValid()) {
        // A null but valid value still makes a row; only an invalid one makes none.
        rows << QVariantList{value};
    }
    return rows;
}
