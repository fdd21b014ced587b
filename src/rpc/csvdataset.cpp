/*
 * Presents a separator-delimited text file as an editable data set held wholly in memory. Opening
 * decodes the file, makes the fields from its first line and brings the other lines to the same
 * number of columns. Rows stay whole lines: a read cuts the value out of its line, a post joins
 * the values into a new one, and Save rewrites the entire file. A second list, always changed in
 * step with the lines, gives each row an id that serves as its bookmark. There is no quoting, so a
 * value may hold neither the separator nor a raw line break.
 */
#include "rpc/csvdataset.h"

#include "base/advutils.h"
#include "base/cp1250.h"
#include "base/sessionlocale.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

namespace {

// Lines split at CR LF, CR or LF; a break at the very end makes no empty last line.
QStringList splitLines(const QString &text)
{
    // Empty lines in the middle are kept as rows: "a\r\n\r\nb\r\n" gives "a", an empty line and
    // "b".
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            // The LF of a CR LF pair is skipped, or it would add an empty line after every row.
            if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

// Gives the line exactly as many separators as the columns need. For three columns and ";" the
// line "a" becomes "a;;", and "a;b;c;d" is cut at its third separator to "a;b;c".
QString normaliseLine(const QString &line, const QString &separator, int columns)
{
    qsizetype index = 0;
    int found = 0;
    while (true) {
        const qsizetype next = line.indexOf(separator, index);
        if (next < 0)
            break;
        ++found;
        if (found > columns - 1)
            return line.left(next);
        index = next + separator.size();
    }
    QString result = line;
    for (; found < columns - 1; ++found)
        result += separator;
    return result;
}

} // namespace

// Closing may save and so may throw, and an exception leaving a destructor would end the program.
// It has to happen here, because the base destructor no longer reaches this class's overrides.
TZCsvDataSet::~TZCsvDataSet()
{
    try {
        Close();
    } catch (const std::exception &error) {
        HandleException(error);
    }
}

void TZCsvDataSet::SetFileName(const QString &value)
{
    if (value == m_fileName)
        return;
    // Closed before the name changes, so that whatever is saved on the way goes to the old file.
    // If closing throws, the old name stays.
    Close();
    m_fileName = value;
}

void TZCsvDataSet::SetSeparator(const QString &value)
{
    // An empty separator is ignored, since a search for it would match everywhere without moving
    // on.
    if (value.isEmpty() || value == m_separator)
        return;
    Close();
    m_separator = value;
}

// The limit applies to a single value, not to the line: it becomes the size of every field and
// cuts the text that is read. Values outside 1 to 8191 are ignored.
void TZCsvDataSet::SetMaxLineLength(int value)
{
    if (value < 1 || value > 8191 || value == m_maxLineLength)
        return;
    Close();
    m_maxLineLength = value;
}

void TZCsvDataSet::SetAutoSave(bool value)
{
    if (value == m_autoSave)
        return;
    m_autoSave = value;
    // Changes still pending are written at once, whichever way the switch goes.
    if (m_dirty && Active())
        Save();
}

// With auto-save off, closing discards the changes that Save has not written.
void TZCsvDataSet::SetActive(bool value)
{
    // Save before anything is dropped: a failed save leaves the data set open with
    // its changes, instead of losing them.
    if (!value && Active() && m_dirty && m_autoSave)
        Save();
    TDataSet::SetActive(value);
}

void TZCsvDataSet::InternalOpen()
{
    if (!QFileInfo(m_fileName).isFile())
        throw EDatabaseError(QStringLiteral("File %1 does not exists").arg(m_fileName));
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Cannot open file \"%1\". %2").arg(m_fileName, file.errorString()));
    m_lines = splitLines(DecodeUtf8OrCp1250(file.readAll()));
    // An exception while the fields are made must not leave the lines of a failed opening behind.
    try {
        if (!m_lines.isEmpty())
            ReadHeader();
    } catch (...) {
        m_lines.clear();
        throw;
    }
    // The header line is gone by now, so the ids run from 1 to the number of rows. With 3 rows the
    // counter stands at 3 and the first inserted row gets 4.
    m_ids.resize(m_lines.size());
    for (int i = 0; i < m_lines.size(); ++i)
        m_ids[i] = i + 1;
    m_counter = qint32(m_lines.size());
    BindFields();
    m_dirty = false;
}

void TZCsvDataSet::ReadHeader()
{
    FieldDefs().Clear();
    // Taking the header out of the list makes index 0 the first data row, as the positions
    // elsewhere expect.
    const QString header = m_lines.takeFirst();
    for (const QString &piece : header.split(m_separator)) {
        // A separator at the end of the header makes no field: "a;b;" gives two columns, and a row
        // "1;2;" is then cut to "1;2".
        if (!piece.isEmpty())
            FieldDefs().Add(piece, ftString, m_maxLineLength);
    }
    const int columns = FieldDefs().Count();
    for (QString &line : m_lines)
        line = normaliseLine(line, m_separator, columns);
}

// Numbering starts over at the next opening, so a bookmark must not be kept beyond this point.
void TZCsvDataSet::InternalClose()
{
    m_lines.clear();
    m_ids.clear();
    m_counter = 0;
}

// A field that does not come from the file has no column and gives -1, which callers take as "not
// mine".
int TZCsvDataSet::ColumnOf(const TField *field) const
{
    return field->IsDataField() ? FieldDefs().IndexOf(field->FieldName()) : -1;
}

// Skips one separator per preceding column: in "7;Oil;12" column 1 starts at 2 and ends at 5,
// giving "Oil". A position or column that does not exist gives an empty text.
QString TZCsvDataSet::FieldText(int position, int column) const
{
    if (position < 0 || position >= m_lines.size() || column < 0)
        return QString();
    const QString &line = m_lines.at(position);
    qsizetype start = 0;
    for (int i = 0; i < column; ++i) {
        const qsizetype next = line.indexOf(m_separator, start);
        if (next < 0)
            return QString();
        start = next + m_separator.size();
    }
    const qsizetype end = line.indexOf(m_separator, start);
    // The length limit is applied before trimming and before the line breaks are put back, so the
    // final text can be longer than the limit.
    QString text = TrimControl(line.mid(start, end < 0 ? -1 : end - start).left(m_maxLineLength));
    if (ConvertLineBreaks && !LineBreak.isEmpty())
        text.replace(LineBreak, QStringLiteral("\r\n"), Qt::CaseInsensitive);
    return text;
}

QVariant TZCsvDataSet::InternalGetValue(int position, const TField *field) const
{
    const int column = ColumnOf(field);
    if (column < 0)
        return QVariant();
    return QVariant(FieldText(position, column));
}

// File columns start as empty text instead of null, the same value an empty column gives when it
// is read.
void TZCsvDataSet::InternalInitRecord(QVector<QVariant> &buffer)
{
    TDataSet::InternalInitRecord(buffer);
    for (int i = 0; i < FieldCount(); ++i) {
        if (ColumnOf(Fields(i)) >= 0)
            buffer[i] = QString();
    }
}

void TZCsvDataSet::SetFieldValue(TField *field, const QVariant &value)
{
    if (ColumnOf(field) >= 0 && !value.isNull()) {
        // Only this copy is converted, for the test. A CR LF becomes the line-break mark first and
        // so passes when conversion is on; a single CR or LF is still refused. The original value
        // is what goes on to the base class.
        QString text = value.toString();
        if (ConvertLineBreaks && !LineBreak.isEmpty())
            text.replace(QStringLiteral("\r\n"), LineBreak);
        // Without quoting such a value would shift the columns of its line.
        if (text.contains(m_separator) || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
            throw EDatabaseError(
                QStringLiteral("The value of field %1 holds the separator or a line break").arg(field->FieldName()));
    }
    TDataSet::SetFieldValue(field, value);
}

TBookmark TZCsvDataSet::InternalPost(bool inserting, bool appending, int position, const QVector<QVariant> &buffer)
{
    QStringList values;
    for (int column = 0; column < FieldDefs().Count(); ++column) {
        const TField *field = FindField(FieldDefs().Items(column).Name);
        QString text = field ? buffer.value(field->Index()).toString() : QString();
        // The buffer can still hold CR LF, since SetFieldValue passes values on unconverted; here
        // they become the mark that is stored in the line.
        if (ConvertLineBreaks && !LineBreak.isEmpty())
            text.replace(QStringLiteral("\r\n"), LineBreak);
        values.append(text);
    }
    const QString line = values.join(m_separator);
    qint32 id = 0;
    // An edited row keeps its id, so bookmarks to it stay valid. A new row gets the next number,
    // and ids are not reused while the data set is open: after row 4 is deleted, the next one is
    // 5.
    if (!inserting) {
        m_lines[position] = line;
        id = m_ids.at(position);
    } else {
        id = ++m_counter;
        const int at = appending ? int(m_lines.size()) : qBound(0, position, int(m_lines.size()));
        m_lines.insert(at, line);
        m_ids.insert(at, id);
    }
    m_dirty = true;
    return id;
}

// Both lists must lose the same index, or every later row would answer to its neighbour's
// bookmark.
void TZCsvDataSet::InternalDelete(int position)
{
    m_lines.removeAt(position);
    m_ids.removeAt(position);
    // A deletion is a change like any other: it must reach the file.
    m_dirty = true;
}

void TZCsvDataSet::InternalChangesPosted()
{
    if (m_autoSave && m_dirty)
        Save();
}

TBookmark TZCsvDataSet::InternalGetBookmark(int position) const
{
    if (position < 0 || position >= m_ids.size())
        return std::nullopt;
    return m_ids.at(position);
}

int TZCsvDataSet::InternalBookmarkPosition(const TBookmark &bookmark) const
{
    // The id is searched from the start of the list; a deleted row's bookmark is no longer found
    // and gives -1.
    return bookmark ? int(m_ids.indexOf(*bookmark)) : -1;
}

int TZCsvDataSet::CompareBookmarks(const TBookmark &a, const TBookmark &b) const
{
    if (!a || !b)
        return TDataSet::CompareBookmarks(a, b);
    // Subtracted in 64 bits, so that distant ids can't overflow.
    const qint64 difference = qint64(*a) - qint64(*b);
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// Counts from 1, so the cursor position 0 is record 1; a closed data set gives -1.
int TZCsvDataSet::RecNo() const
{
    if (!Active())
        return -1;
    if (State() == dsInsert)
        return TDataSet::RecNo();
    return CursorPosition() + 1;
}

void TZCsvDataSet::SetRecNo(int value)
{
    if (!Active() || value <= 0 || value > RecordCount())
        return;
    CheckBrowseMode();
    SetCursor(value - 1);
    DataEvent(deDataSetScroll);
}

// Scans from the first row, regardless of the cursor, and returns the first row in which every key
// field matches, else -1. Full matches follow the session's collation rather than the character
// codes.
int TZCsvDataSet::FindPosition(const QString &keyFields, const QVariant &keyValues, TLocateOptions options)
{
    const QList<TField *> fields = GetFieldList(keyFields);
    const QVariantList keys = KeyValueList(int(fields.size()), keyValues);
    const QCollator &collator = qiro::SessionCollator(options & loCaseInsensitive);
    const QLocale locale = qiro::SessionLocale();
    for (int position = 0; position < RecordCount(); ++position) {
        bool match = true;
        for (int i = 0; i < fields.size() && match; ++i) {
            const QString text = ValueAt(position, fields[i]).toString();
            const QString key = keys[i].toString();
            if (options & loPartialKey) {
                // A partial key may stand anywhere in the text, not just at its start: "oil" finds
                // "Engine oil". An empty key matches every text.
                match = (options & loCaseInsensitive) ? locale.toUpper(text).contains(locale.toUpper(key))
                                                      : text.contains(key);
            } else {
                match = collator.compare(text, key) == 0;
            }
        }
        if (match)
            return position;
    }
    return -1;
}

// Writes UTF-8 with CR LF after every line, whatever encoding and line breaks the file had when it
// was read. The header is rebuilt from the field definitions.
void TZCsvDataSet::Save()
{
    QStringList names;
    for (int i = 0; i < FieldDefs().Count(); ++i)
        names.append(FieldDefs().Items(i).Name);
    QString text = names.join(m_separator) + QStringLiteral("\r\n");
    for (const QString &line : std::as_const(m_lines))
        text += line + QStringLiteral("\r\n");
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves the old file as it was. The changed mark is cleared after the commit, which keeps the
    // changes pending if an exception is thrown.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EDatabaseError(QStringLiteral("Cannot create file \"%1\". %2").arg(m_fileName, file.errorString()));
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EDatabaseError(QStringLiteral("Cannot create file \"%1\". %2").arg(m_fileName, file.errorString()));
    m_dirty = false;
}
