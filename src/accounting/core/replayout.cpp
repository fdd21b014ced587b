/*
 * Converts a report's layout and row lines between stored text and structs, and does the placing
 * arithmetic for pages, the grid and spreadsheet columns. A layout is written by encoding each
 * record into a fixed-size byte block and turning the blocks into hexadecimal; reading cuts the
 * text at that same size, so encoder and decoder must agree on every offset. Writing a label's
 * field and parsing a row line are paired in the same way. Nothing is kept between calls.
 */
#include "accounting/core/replayout.h"

#include "base/cp1250.h"

#include <QtEndian>

#include <cstdlib>

namespace {

void putInt(QByteArray &b, int at, qint32 v)
{
    qToLittleEndian<qint32>(v, b.data() + at);
}

qint32 getInt(const QByteArray &b, int at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}

// The field takes maxChars + 1 bytes with its length byte. The cut protects what follows: the key
// at 152 with 41 characters ends at 193, and one more would overwrite the flag at 194.
void putString(QByteArray &b, int at, int maxChars, const QString &text)
{
    const QByteArray bytes = UnicodeToCp1250(text.left(maxChars));
    b[at] = char(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        b[at + 1 + i] = bytes.at(i);
}

QString getString(const QByteArray &b, int at, int maxChars)
{
    // A length byte above the field's capacity is capped, so the text never runs into the next
    // field.
    const int n = qMin(int(quint8(b.at(at))), maxChars);
    return Cp1250ToUnicode(b.mid(at + 1, n));
}

} // namespace

QByteArray RepEncodeLayoutRecord(const TRepLayoutRecord &r)
{
    // Bytes no line below writes, such as 2 to 7 and 195 to 379, stay zero. The decoder does not
    // read them either, so decoding and encoding again drops whatever a stored record held there.
    QByteArray b(RepLayoutRecordSize, '\0');
    b[0] = char(r.spare);
    b[1] = char(r.hAlign);
    b[8] = char(r.vAlign);
    putInt(b, 12, r.x);
    putInt(b, 16, r.frameWord);
    b[20] = char(r.font.charset);
    putInt(b, 24, qint32(r.font.color));
    putInt(b, 28, qint32(r.labelColor));
    putInt(b, 32, qint32(r.rowColor));
    putInt(b, 36, r.font.height);
    putString(b, 40, 80, r.font.name);
    putInt(b, 124, r.font.pitch);
    putInt(b, 128, r.font.size);
    b[132] = char(r.font.bold);
    b[133] = char(r.font.italic);
    b[134] = char(r.font.underline);
    b[135] = char(r.font.strikeout);
    putInt(b, 136, r.labelHeight);
    putInt(b, 140, r.rowHeight);
    putInt(b, 144, r.rowFlags);
    putInt(b, 148, r.labelWidth);
    putString(b, 152, 41, r.key);
    b[194] = char(r.flag);
    return b;
}

TRepLayoutRecord RepDecodeLayoutRecord(const QByteArray &b)
{
    TRepLayoutRecord r;
    // A short block gives the struct's defaults with an empty key instead of reading past its end.
    if (b.size() < RepLayoutRecordSize)
        return r;
    r.spare = quint8(b.at(0));
    r.hAlign = quint8(b.at(1));
    r.vAlign = quint8(b.at(8));
    r.x = getInt(b, 12);
    r.frameWord = getInt(b, 16);
    // Without the unsigned cast a byte above 127 could come back negative: 238 as -18.
    r.font.charset = quint8(b.at(20));
    r.font.color = quint32(getInt(b, 24));
    r.labelColor = quint32(getInt(b, 28));
    r.rowColor = quint32(getInt(b, 32));
    r.font.height = getInt(b, 36);
    r.font.name = getString(b, 40, 80);
    r.font.pitch = getInt(b, 124);
    r.font.size = getInt(b, 128);
    r.font.bold = b.at(132) != 0;
    r.font.italic = b.at(133) != 0;
    r.font.underline = b.at(134) != 0;
    r.font.strikeout = b.at(135) != 0;
    r.labelHeight = getInt(b, 136);
    r.rowHeight = getInt(b, 140);
    r.rowFlags = getInt(b, 144);
    r.labelWidth = getInt(b, 148);
    r.key = getString(b, 152, 41);
    r.flag = quint8(b.at(194));
    return r;
}

QString RepLayoutHex(const QList<TRepLayoutRecord> &records)
{
    QByteArray all;
    for (const TRepLayoutRecord &r : records)
        all += RepEncodeLayoutRecord(r);
    return QString::fromLatin1(all.toHex().toUpper());
}

QList<TRepLayoutRecord> RepParseLayoutHex(const QString &hex)
{
    QList<TRepLayoutRecord> out;
    // Two hex digits per byte make 760 characters a record, so a text of 1600 gives two records
    // and leaves 80 unread.
    const int step = RepLayoutRecordSize * 2;
    for (int at = 0; at + step <= hex.size(); at += step)
        out.prepend(RepDecodeLayoutRecord(QByteArray::fromHex(hex.mid(at, step).toLatin1())));
    return out;
}

// The pointer refers into the caller's list and holds only as long as that list is neither changed
// nor destroyed.
const TRepLayoutRecord *RepFindLayoutRecord(const QList<TRepLayoutRecord> &records, const QString &labelKey)
{
    for (const TRepLayoutRecord &r : records)
        if (r.key == labelKey || QStringLiteral("999.") + r.key == labelKey)
            return &r;
    return nullptr;
}

// For example -3 becomes 3 | 128 = 131; its width bits are set but no side is, so the sides (120)
// are added, giving 251. A word of 0 becomes 128 and gets no sides.
int RepNormaliseFrameWord(int word)
{
    if (word <= 0)
        word = std::abs(word) | RepFrame::FullHeight;
    const int sides = RepFrame::Top | RepFrame::Right | RepFrame::Bottom | RepFrame::Left;
    if ((word & RepFrame::WidthMask) != 0 && (word & sides) == 0)
        word |= sides;
    return word;
}

int RepNormaliseWidth(QChar kind, int width, int textWidth)
{
    // Only a positive width is set to 0; a negative one passes through unchanged.
    if (kind == u' ' || kind == u'a')
        return width > 0 ? 0 : width;
    if (kind == u'E')
        return width > 4 ? textWidth + 3 : width;
    return width <= 4 ? 5 : width;
}

// A chunk is no multiple of the 760-character record, so records run across chunk borders and the
// chunks must be joined in order before parsing. An empty text gives no chunk.
QStringList RepLayoutChunks(const QString &hex)
{
    QStringList out;
    for (int at = 0; at < hex.size(); at += RepLayoutChunkSize)
        out << hex.mid(at, RepLayoutChunkSize);
    return out;
}

// "0012" gives "12", "00.5" gives "0.5", and an id of zeros alone gives an empty key.
QString RepReportKey(const QString &reportId)
{
    QString key = reportId.trimmed();
    int i = 0;
    while (i < key.size() && key.at(i) == u'0')
        ++i;
    key = key.mid(i);
    if (key.startsWith(u'.'))
        key.prepend(u'0');
    return key;
}

namespace {

// The next ";"-terminated field of a descriptor; a field without ";" runs to its end.
QString takeField(QString &rest)
{
    const int semi = rest.indexOf(u';');
    QString f = semi < 0 ? rest : rest.left(semi);
    rest = semi < 0 ? QString() : rest.mid(semi + 1);
    return f;
}

} // namespace

TRepRowLine RepParseRowLine(const QString &line)
{
    TRepRowLine out;
    const QStringList fields = line.split(u'\t');
    // Steps over descriptor and text together; a last descriptor without a text is dropped, and an
    // empty line gives no labels.
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        const QString descriptor = fields.at(i);
        TRepRowLabel l;
        l.text = fields.at(i + 1);
        l.kind = descriptor.isEmpty() ? QChar(u' ') : descriptor.at(0);
        QString rest = descriptor.mid(1);
        if (l.kind == u' ') {
            l.key = rest;
            out.rowKey = rest;
        } else if (l.kind == u'N') {
            // The fields must be taken in the order RepRowLineField writes them:
            // "N12;Sum;100.1;B7;" gives excelId "12", description "Sum", key "100.1" and boxId
            // "B7".
            l.excelId = takeField(rest).left(20);
            if (l.excelId.isEmpty() || l.excelId == u";")
                l.excelId = QStringLiteral("-- ");
            l.description = takeField(rest).left(100);
            l.key = takeField(rest);
            l.boxId = takeField(rest).left(20);
        } else if (descriptor.contains(u';')) {
            l.key = takeField(rest);
            l.boxId = takeField(rest).left(20);
        } else {
            l.key = rest;
        }
        // This kind's letter belongs to the key, so the whole descriptor replaces the key split
        // off above.
        if (l.kind == u'a') {
            l.key = descriptor;
            out.rowKey = descriptor;
        }
        if (l.kind == u'B' || l.kind == u'S') {
            ++out.cycleStarts;
            out.lastCycleKey = l.key;
            out.lastCycleText = l.text;
        } else if (l.kind == u'E') {
            ++out.cycleEnds;
        }
        out.labels.append(l);
    }
    return out;
}

QString RepRowLineField(const TRepRowLabel &l)
{
    if (l.kind == u' ')
        return QStringLiteral(" ") + l.key + QStringLiteral("\t");
    // The texts go into one arg call, which replaces all markers in a single pass; chained calls
    // would also replace a "%4" occurring inside a key or text.
    if (l.kind == u'N')
        return QStringLiteral("N%1;%2;%3;%4;\t%5").arg(l.excelId, l.description, l.key, l.boxId, l.text);
    return QStringLiteral("%1%2;%3;\t%4").arg(l.kind).arg(l.key, l.boxId, l.text);
}

int RepPaginate(QList<TRepRowPlace> &rows, int pageHeight)
{
    int page = 1, y = 0;
    for (TRepRowPlace &r : rows) {
        // The y > 0 test keeps a page from staying empty when its first row is too tall or carries
        // the break flag. With a page of 100, rows of 60, 50 and 120 land on pages 1, 2 and 3.
        if (y > 0 && ((r.flags & RepRowFlag::PageBreak) || y + r.height > pageHeight)) {
            ++page;
            y = 0;
        }
        r.page = page;
        r.y = y;
        y += r.height;
    }
    return page;
}

int RepSnap(int value, int grid)
{
    // Also keeps a grid of 0 from reaching the division.
    if (grid <= 1)
        return value;
    const int rest = value % grid;
    return rest <= grid / 2 ? value - rest : value - rest + grid;
}

QList<TRepColumn> RepSpreadsheetColumns(const QList<QPair<int, int>> &labelSpans)
{
    QList<TRepColumn> columns;
    for (const auto &[x, width] : labelSpans) {
        // The columns found so far decide, so the label order matters: spans (0, 50), (50, 30),
        // (60, 40) give columns at 0 and 60, because 50 still lies in the first.
        if (width <= 0 || RepColumnOf(columns, x) >= 0)
            continue;
        int at = 0;
        while (at < columns.size() && columns.at(at).start < x)
            ++at;
        columns.insert(at, {x, width});
    }
    return columns;
}

int RepColumnOf(const QList<TRepColumn> &columns, int x)
{
    // Both ends of a span count, so an X on a shared edge goes to the left column.
    for (int i = 0; i < columns.size(); ++i)
        if (x >= columns.at(i).start && x <= columns.at(i).start + columns.at(i).width)
            return i;
    return -1;
}

QVariant RepCellValue(const QString &text)
{
    QString digits = text;
    digits.remove(QChar(0x00A0));
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    // Text that is no whole number, such as "12,5" or an empty one, is returned with its
    // non-breaking spaces intact.
    return ok ? QVariant(n) : QVariant(text);
}
