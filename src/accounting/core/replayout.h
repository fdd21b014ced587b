#pragma once
// The stored layout of a user-defined report: one 380-byte record per label (with its
// row's colour, height and flags), kept as upper-case hexadecimal text in chunks of 2000
// characters; the report key the layout is stored under; the row lines that carry a
// report row's labels between the label query and the editor; and the pagination of
// rows on the page. Integers are little-endian 32-bit, strings a length byte followed by
// code page 1250 characters. Qt Core only.

#include <QList>
#include <QPair>
#include <QVariant>
#include <QString>
#include <QStringList>

struct TRepLabelFont
{
    int charset = 1;
    quint32 color = 0;
    int height = -13;
    QString name = QStringLiteral("Arial");
    int pitch = 0;
    int size = 10;
    bool bold = false, italic = false, underline = false, strikeout = false;
};

// Frame word bits.
namespace RepFrame {
inline constexpr int WidthMask = 7;
inline constexpr int Top = 8;
inline constexpr int Right = 16;
inline constexpr int Bottom = 32;
inline constexpr int Left = 64;
inline constexpr int FullHeight = 128;
} // namespace RepFrame

// Row flag bits.
namespace RepRowFlag {
inline constexpr int PageBreak = 1;
inline constexpr int Header = 2;
inline constexpr int Underline = 4;
} // namespace RepRowFlag

struct TRepLayoutRecord
{
    int spare = 0;
    int hAlign = 0; // 0 left, 1 right, 2 centre
    int vAlign = 2; // 1 top, 2 bottom, 5 middle
    int x = 0;
    int frameWord = 0;
    TRepLabelFont font;
    quint32 labelColor = 0xFFFFFF;
    quint32 rowColor = 0xFFFFFF;
    int labelHeight = 16;
    int rowHeight = 16;
    int rowFlags = 0;
    int labelWidth = 40;
    QString key;
    int flag = 0;
};

inline constexpr int RepLayoutRecordSize = 380;
inline constexpr int RepLayoutChunkSize = 2000;

QByteArray RepEncodeLayoutRecord(const TRepLayoutRecord &record);
TRepLayoutRecord RepDecodeLayoutRecord(const QByteArray &bytes);
// The records one after the other as upper-case hexadecimal text.
QString RepLayoutHex(const QList<TRepLayoutRecord> &records);
// The records of a stored text, the one read last first (so that it wins a key match);
// characters that do not complete a record at the end are ignored.
QList<TRepLayoutRecord> RepParseLayoutHex(const QString &hex);
// The record of a label key: the first whose key equals it, or equals it with "999." in
// front; null when none does.
const TRepLayoutRecord *RepFindLayoutRecord(const QList<TRepLayoutRecord> &records, const QString &labelKey);
// A stored frame word of 0 or below is its absolute value with the full-height bit; a
// width without a side gets all four sides.
int RepNormaliseFrameWord(int word);
// A stored width by label kind: hidden first labels 0, cycle ends their text width plus 3
// when wider than 4, others at least 5.
int RepNormaliseWidth(QChar kind, int width, int textWidth);
// Chunks of at most 2000 characters.
QStringList RepLayoutChunks(const QString &hex);
// The report id without its leading zeros, with "0" in front when it then begins with ".".
QString RepReportKey(const QString &reportId);

// One label of a row line.
struct TRepRowLabel
{
    QChar kind;
    QString key, excelId, description, boxId, text;
};
// A report row's line: the row key and its labels.
struct TRepRowLine
{
    QString rowKey;
    QList<TRepRowLabel> labels;
    int cycleStarts = 0, cycleEnds = 0;
    QString lastCycleKey, lastCycleText;
};
// The tab-separated descriptor and text pairs of a row line.
TRepRowLine RepParseRowLine(const QString &line);
QString RepRowLineField(const TRepRowLabel &label);

// Page and Y of every row from the top: a row that passes the page's height or has the
// page-break flag begins the next page. Returns the page count.
struct TRepRowPlace
{
    int height = 16;
    int flags = 0;
    int page = 1;
    int y = 0;
};
int RepPaginate(QList<TRepRowPlace> &rows, int pageHeight);

// A position or size snapped to the grid: a remainder up to half the grid rounds down,
// more rounds up.
int RepSnap(int value, int grid);

// The columns of a spreadsheet export: every label (by X and width, in report order)
// whose X lies within a column's span belongs to it, any other opens a new column; the
// columns in X order.
struct TRepColumn
{
    int start = 0, width = 0;
};
QList<TRepColumn> RepSpreadsheetColumns(const QList<QPair<int, int>> &labelSpans);
// The column whose span holds the X; -1 when none does.
int RepColumnOf(const QList<TRepColumn> &columns, int x);
// A cell's value: the text as a whole number when it is one (non-breaking spaces
// removed), else the text.
QVariant RepCellValue(const QString &text);
