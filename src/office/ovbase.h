#pragma once
// The class-less base of the office library: its error class with the numeric codes,
// cell names ("A1".."IV65537") and their indexes, the text matrix the bulk exporter
// fills before writing a block, variant arrays that keep their bounds, and the small
// helpers the abstract layer and the back ends share.

#include "base/exception.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

// An office error: Code plus a message that starts with the code's category line.
class EOVOfficeError : public Exception
{
public:
    EOVOfficeError(int code, const QString &text);
    // Re-raises an existing error: its whole message becomes the text.
    static EOVOfficeError CreateFrom(const EOVOfficeError &error);
    const char *ClassName() const override { return "EOVOfficeError"; }
    int Code() const { return m_code; }
    // The category name of a code ("Ovelio Technical Error" for 1000..1999, ...).
    static QString CategoryName(int code);

private:
    int m_code;
};

class EMatrixError : public EOVOfficeError
{
public:
    using EOVOfficeError::EOVOfficeError;
    const char *ClassName() const override { return "EMatrixError"; }
};

// A two-dimensional array of values with its own bounds; the first index is the row
// (or what the caller puts first), both bounds inclusive. Ranges give 1-based arrays,
// matrices 0-based ones, and both travel in a QVariant.
class VariantArray2D
{
public:
    VariantArray2D() = default;
    VariantArray2D(int low1, int high1, int low2, int high2);

    int LowBound(int dim) const { return dim == 1 ? m_low1 : m_low2; }
    int HighBound(int dim) const { return dim == 1 ? m_high1 : m_high2; }
    int Length(int dim) const { return HighBound(dim) - LowBound(dim) + 1; }
    bool IsEmpty() const { return Length(1) <= 0 || Length(2) <= 0; }
    QVariant &At(int i, int j);
    const QVariant &At(int i, int j) const;
    bool operator==(const VariantArray2D &other) const;

private:
    int m_low1 = 0, m_high1 = -1, m_low2 = 0, m_high2 = -1;
    QVector<QVariant> m_data;
};
Q_DECLARE_METATYPE(VariantArray2D)

// The rows of a range's value, each a list of its cells; a single cell's value is one row
// of one cell, anything else no rows.
QList<QVariantList> VariantArrayRows(const QVariant &value);

// A one-dimensional array with its bounds (a long document variable travels as one
// with bounds -1..count: element -1 the whole text, then the lines).
struct VariantArray1D
{
    int low = 0;
    QVariantList items;
    int HighBound() const { return low + int(items.size()) - 1; }
    QVariant &At(int i) { return items[i - low]; }
    const QVariant &At(int i) const { return items.at(i - low); }
    bool operator==(const VariantArray1D &other) const { return low == other.low && items == other.items; }
};
Q_DECLARE_METATYPE(VariantArray1D)

// Cell names: column 0..255 ("A".."IV"), row 0..65536; raise 1006 outside.
QString CellIndexToName(int col, int row);
// "B3" gives 1, 2; a range name ("A1:C5", "A1..C5") gives its first cell. Raises 1006.
void CellNameToIndex(const QString &name, int &col, int &row);
// The column name of an index (no range check beyond the table).
QString ColumnName(int col);

// The folder of the running program, with a trailing separator.
QString AppFolder();
// "Author", "Title", ... for 1..7; "<unkown index: N>" otherwise.
QString DocPropName(int index);
QString ReplaceChar(const QString &text, QChar oldChar, QChar newChar);
// The file URL of a local path ("file:///home/x/a.ods"); backslashes become slashes.
QString FileNameToURL(const QString &fileName);
// Bit 0: compare case-insensitively; bit 1: the item contains the text. -1 if none.
int IndexOfText(const QString &text, const QStringList &items, int flags);
bool IsLetter(QChar ch);
bool IsInteger(const QString &text);

bool VarIsAssigned(const QVariant &v);
// Holds a number of any width (not a Boolean, not a date).
bool VarIsNumber(const QVariant &v);
bool VarIsAssignedArray(const QVariant &v);
int VarLowBound(const QVariant &v, int dim);
int VarHighBound(const QVariant &v, int dim);
int VarArrayLength(const QVariant &v, int dim);
// Dest gets the two dimensions of Source swapped, bounds kept.
void TransposeVarArray(const VariantArray2D &source, VariantArray2D &dest);

// A rectangle of text cells (each with an object reference beside it) that the bulk
// exporter fills and then hands over as one variant array.
class TCustomMatrix
{
public:
    using ProgressEvent = std::function<void(TCustomMatrix *sender, int position, int total, bool &carryOn)>;

    bool Assigned() const { return m_assigned; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int ProgressStep = 100;
    int ProgressCounter = 0;
    ProgressEvent OnProgress;

    void SetSize(int w, int h);
    int GetSize(int dim) const;
    QString GetCell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);
    void SetCellObj(int col, int row, void *obj, const QString &text);
    void *GetCellObj(int col, int row) const;
    void Clear();
    // Not transposed: bounds 0..Height-1, 0..Width-1 (row first).
    void ToVariant(VariantArray2D &v, bool transposed);

private:
    void checkBounds(int col, int row) const;
    void progressStep(int position, int total);

    bool m_assigned = false;
    int m_width = 0;
    int m_height = 0;
    QVector<QStringList> m_cells;
    QVector<QVector<void *>> m_objects;
};
