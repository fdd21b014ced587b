#include "rpc/rpcdataset.h"

#include <QSet>

#include "base/cp1250.h"
#include "base/format.h"
#include "base/invalidoperation.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "rpc/replycells.h"
#include "rpc/rpcsession.h"
#include "rpc/sqlparams.h"

#include <QMutex>
#include <QSet>
#include <QObject>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

using qiro::documentOf;
using qiro::holdsDocument;

// Screen cursors of the framework: fetching rows, waiting for SQL.
constexpr int SqlFetchCursor = 7;
constexpr int SqlWaitCursor = 9;

EInvalidOperation invalidVariantOperation()
{
    return EInvalidOperation(QStringLiteral("Invalid variant operation"));
}

class CursorScope
{
public:
    explicit CursorScope(int cursor) : m_hooks(qiro::CurrentRpcSessionHooks())
    {
        if (m_hooks.pushScreenCursor)
            m_hooks.pushScreenCursor(cursor);
    }
    ~CursorScope()
    {
        if (m_hooks.popScreenCursor)
            m_hooks.popScreenCursor();
    }
    CursorScope(const CursorScope &) = delete;
    CursorScope &operator=(const CursorScope &) = delete;

private:
    qiro::RpcSessionHooks m_hooks;
};

// The scroll handlers are quiet while rows are loaded; afterwards AfterScroll runs once.
class ScrollHandlersOff
{
public:
    explicit ScrollHandlersOff(TDataSet *dataSet)
        : m_dataSet(dataSet), m_before(std::move(dataSet->BeforeScroll)),
          m_after(std::move(dataSet->AfterScroll))
    {
        dataSet->BeforeScroll = nullptr;
        dataSet->AfterScroll = nullptr;
    }
    ~ScrollHandlersOff() { restore(); }
    ScrollHandlersOff(const ScrollHandlersOff &) = delete;
    ScrollHandlersOff &operator=(const ScrollHandlersOff &) = delete;

    // Puts the handlers back and calls AfterScroll once.
    void finish()
    {
        restore();
        if (m_dataSet->AfterScroll)
            m_dataSet->AfterScroll(m_dataSet);
    }
    // The same on a failure path: an error of AfterScroll must not hide the first one.
    void finishQuietly()
    {
        try {
            finish();
        } catch (const std::exception &error) {
            TDataSet::HandleException(error);
        }
    }

private:
    void restore()
    {
        if (m_restored)
            return;
        m_restored = true;
        m_dataSet->BeforeScroll = std::move(m_before);
        m_dataSet->AfterScroll = std::move(m_after);
    }

    TDataSet *m_dataSet;
    TDataSet::TDataSetNotifyEvent m_before;
    TDataSet::TDataSetNotifyEvent m_after;
    bool m_restored = false;
};

bool isTextField(TFieldType type)
{
    switch (type) {
    case ftUnknown:
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
    case ftBlob:
        return true;
    default:
        return false;
    }
}

// -------------------------------------------------------------------------------
// Parsed reply texts
//
// Rows are read straight from the parser's tape: one 64-bit word per value (type in
// the top byte), a second word for numbers, strings as offsets into the string
// buffer, arrays and objects with the index after their end.

struct ParsedText
{
    simdjson::dom::document doc;
};

class Tape
{
public:
    explicit Tape(const simdjson::dom::document &doc)
        : m_tape(doc.tape.get()), m_strings(doc.string_buf.get())
    {}

    char type(size_t i) const { return char(m_tape[i] >> 56); }
    size_t after(size_t i) const
    {
        // Containers hold the index after their end; numbers take a second word.
        static constexpr std::array<uint8_t, 256> words = [] {
            std::array<uint8_t, 256> t{};
            t.fill(1);
            t['l'] = t['u'] = t['d'] = 2;
            t['['] = t['{'] = 0;
            return t;
        }();
        const uint64_t word = m_tape[i];
        const uint8_t step = words[word >> 56];
        return step ? i + step : uint32_t(word);
    }
    std::string_view string(size_t i) const
    {
        const size_t offset = size_t(m_tape[i] & simdjson::internal::JSON_VALUE_MASK);
        uint32_t length;
        std::memcpy(&length, m_strings + offset, sizeof length);
        return std::string_view(reinterpret_cast<const char *>(m_strings + offset + sizeof length), length);
    }
    template <typename T> T number(size_t i) const
    {
        T value;
        std::memcpy(&value, &m_tape[i + 1], sizeof value);
        return value;
    }
    // The value of the first member of that name (any case) of the object at i.
    bool findMember(size_t object, std::string_view name, size_t &value) const
    {
        if (type(object) != '{')
            return false;
        const size_t end = after(object) - 1;
        for (size_t key = object + 1; key < end; key = after(key + 1)) {
            if (qiro::rpcSameMemberName(string(key), name)) {
                value = key + 1;
                return true;
            }
        }
        return false;
    }
    // Texts stay where they are for as long as the document lives.
    bool stableString(size_t) const { return true; }
    bool knownDateTime(size_t) const { return false; }
    // The value as the document facility gives it.
    QVariant value(size_t i) const;

private:
    const uint64_t *m_tape;
    const uint8_t *m_strings;
};

// Windows-1250 byte of each UTF-16 code unit; 0 where the code page has none.
const std::array<uint8_t, 0x10000> &cp1250Bytes()
{
    static const std::array<uint8_t, 0x10000> table = [] {
        std::array<uint8_t, 0x10000> t{};
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString chars = Cp1250ToUnicode(all);
        for (int b = 1; b < 256 && b < chars.size(); ++b)
            t[chars.at(b).unicode()] = uint8_t(b);
        return t;
    }();
    return table;
}

// The text of a result value through the checked UTF-8 decoding. Text read as UTF-8
// is decoded a second time only when its Windows-1250 bytes could be UTF-8: the first
// non-ASCII character must be a lead byte there and the next one a continuation byte.
// The characters before `from` are known to be ASCII.
QString checkedText(QString text, qsizetype from = 0)
{
    const qsizetype size = text.size();
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype k = from;
    while (k < size && chars[k] < 0x80)
        ++k;
    if (k == size)
        return text;
    const auto &bytes = cp1250Bytes();
    const uint8_t lead = bytes[chars[k]];
    if (lead < 0xC2 || lead > 0xF4 || k + 1 == size)
        return text;
    const uint8_t next = bytes[chars[k + 1]];
    if (next < 0x80 || next > 0xBF)
        return text;
    return Utf8ToAnsiChecked(text, true);
}

QString elementText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A plain value (no array or object) as the document facility gives it.
template <class Cells, class Ref> QVariant scalarValue(const Cells &cells, Ref i)
{
    switch (cells.type(i)) {
    case 'l': {
        const qint64 v = cells.template number<int64_t>(i);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return QVariant(int(v));
        return QVariant(qlonglong(v));
    }
    case 'u':
        return QVariant(qulonglong(cells.template number<uint64_t>(i)));
    case 'd':
        return QVariant(cells.template number<double>(i));
    case '"':
        return QVariant(elementText(cells.string(i)));
    case 't':
        return QVariant(true);
    case 'f':
        return QVariant(false);
    default:
        return QVariant();
    }
}

QVariant Tape::value(size_t i) const
{
    switch (type(i)) {
    case '[': {
        qiro::NamedValueDocument list(qiro::NamedValueDocument::Kind::Array);
        const size_t end = after(i) - 1;
        for (size_t item = i + 1; item < end; item = after(item))
            list.append(value(item));
        return QVariant::fromValue(list);
    }
    case '{': {
        qiro::NamedValueDocument object;
        const size_t end = after(i) - 1;
        for (size_t key = i + 1; key < end; key = after(key + 1))
            object.add(QString::fromUtf8(string(key).data(), qsizetype(string(key).size())), value(key + 1));
        return QVariant::fromValue(object);
    }
    default:
        return scalarValue(*this, i);
    }
}

// The cells of a scanned reply, read as the tape's are.
class ScannedCells
{
public:
    using Ref = qiro::detail::ReplyCell;
    explicit ScannedCells(const qiro::detail::ReplyCells &cells) : m_cells(&cells) {}
    char type(Ref cell) const { return cell.kind == 'e' || cell.kind == 'D' ? '"' : cell.kind; }
    // A text the scan found to be a date-time of the server's form.
    bool knownDateTime(Ref cell) const { return cell.kind == 'D'; }
    // An escaped text is resolved into a buffer that the next one reuses.
    std::string_view string(Ref cell) const
    {
        const std::string_view raw = m_cells->RawText(cell);
        return cell.kind == 'e' ? qiro::detail::ReplyCells::Unescape(raw) : raw;
    }
    bool stableString(Ref cell) const { return cell.kind != 'e'; }
    template <typename T> T number(Ref cell) const
    {
        T value;
        std::memcpy(&value, &cell.slot, sizeof value);
        return value;
    }
    QVariant value(Ref cell) const { return scalarValue(*this, cell); }

private:
    const qiro::detail::ReplyCells *m_cells;
};

struct ParsedReply
{
    std::shared_ptr<const ParsedText> text;
    size_t root = 1; // the tape's first word is the root marker
};

// The parsed text of the last result that was let go, kept for the next one: parsing
// into memory already in use spares the system handing out fresh pages each time.
class SpareText
{
public:
    static std::shared_ptr<ParsedText> take()
    {
        SpareText &self = instance();
        std::unique_ptr<ParsedText> text;
        {
            QMutexLocker locker(&self.m_lock);
            text = std::move(self.m_spare);
        }
        if (!text)
            text = std::make_unique<ParsedText>();
        return std::shared_ptr<ParsedText>(text.release(), [](ParsedText *done) { give(done); });
    }

private:
    // Texts larger than this are not kept when let go: reading a reply of a million
    // rows of ten columns (about 130 MB) again into kept memory takes a tenth of the
    // time fresh memory does, which is worth holding it.
    static constexpr size_t MaxKeptCapacity = 256u << 20;

    static void give(ParsedText *done)
    {
        std::unique_ptr<ParsedText> text(done);
        if (text->doc.capacity() > MaxKeptCapacity)
            return;
        SpareText &self = instance();
        QMutexLocker locker(&self.m_lock);
        if (!self.m_spare || self.m_spare->doc.capacity() < text->doc.capacity())
            self.m_spare = std::move(text);
    }
    static SpareText &instance()
    {
        // Never destroyed: data sets that outlive the statics still give their text back.
        static SpareText *const spare = new SpareText;
        return *spare;
    }

    QMutex m_lock;
    std::unique_ptr<ParsedText> m_spare;
};

// A reply text parsed once; no document for a text that is no JSON object or array.
// Bytes that are not UTF-8 are read as Windows-1250, as every reply is.
ParsedReply parseReply(const QByteArray &bytes)
{
    thread_local simdjson::dom::parser parser;
    std::shared_ptr<ParsedText> text = SpareText::take();
    simdjson::dom::element root;
    // A buffer with room for the parser's look-ahead is read where it is.
    const bool padded = bytes.capacity() - bytes.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
    auto error =
        parser.parse_into_document(text->doc, bytes.constData(), size_t(bytes.size()), !padded).get(root);
    if (error && !IsValidUtf8(bytes)) {
        const QByteArray utf8 = Cp1250ToUnicode(bytes).toUtf8();
        error = parser.parse_into_document(text->doc, utf8.constData(), size_t(utf8.size())).get(root);
    }
    if (error)
        return ParsedReply();
    const char type = Tape(text->doc).type(1);
    if (type != '{' && type != '[')
        return ParsedReply();
    return ParsedReply{std::move(text), 1};
}

// Date-times of the server's wall clock as local date-times, made for the values of
// one result. Making a local date-time from its parts asks the system to search the
// zone's rules each time, and its answer for an hour that occurs twice depends on what
// it was asked before; here a day's offsets from UTC are looked up once, and a value
// is the instant whose local reading is the wall clock's:
// - a day without a clock change has one offset for all its times;
// - an hour that occurs twice is taken at its first occurrence;
// - a time the local clock skips keeps its reading, at the offset before the change,
//   rather than becoming an invalid value that fails the whole load.
class DateTimeCache
{
public:
    QDateTime get(int y, int mo, int d, int h, int mi, int sec)
    {
        const Day &day = find(quint32(y) << 9 | quint32(mo) << 5 | quint32(d));
        if (h == 0 && mi == 0 && sec == 0)
            return day.midnight;
        return make(day, h * 3600 + mi * 60 + sec);
    }

private:
    struct Day
    {
        quint32 key = 0; // 0: a free place
        int startOffset = 0;
        int endOffset = 0;
        qint64 unixDay = 0;
        QDateTime midnight;
    };

    static QDateTime make(const Day &day, int secondOfDay)
    {
        const qint64 wall = day.unixDay * 86400 + secondOfDay;
        if (day.startOffset == day.endOffset)
            return QDateTime::fromMSecsSinceEpoch((wall - day.startOffset) * 1000, Qt::LocalTime);
        const qint64 wallMSecs = qint64(secondOfDay) * 1000;
        for (const int offset : {day.startOffset, day.endOffset}) {
            QDateTime candidate = QDateTime::fromMSecsSinceEpoch((wall - offset) * 1000, Qt::LocalTime);
            if (candidate.date().toJulianDay() - UnixEpochJulianDay == day.unixDay &&
                candidate.time().msecsSinceStartOfDay() == wallMSecs)
                return candidate;
        }
        const QDate date = QDate::fromJulianDay(day.unixDay + UnixEpochJulianDay);
        return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(wallMSecs)), Qt::OffsetFromUTC,
                         day.startOffset);
    }

    // Open addressing on a table kept at most half full.
    const Day &find(quint32 key)
    {
        if (m_days.empty())
            m_days.resize(256);
        size_t mask = m_days.size() - 1;
        size_t i = hash(key) & mask;
        while (m_days[i].key != 0) {
            if (m_days[i].key == key)
                return m_days[i];
            i = (i + 1) & mask;
        }
        if (2 * (m_used + 1) > m_days.size()) {
            grow();
            mask = m_days.size() - 1;
            i = hash(key) & mask;
            while (m_days[i].key != 0)
                i = (i + 1) & mask;
        }
        Day &day = m_days[i];
        day.key = key;
        ++m_used;
        const QDate date(int(key >> 9), int((key >> 5) & 15), int(key & 31));
        day.unixDay = date.toJulianDay() - UnixEpochJulianDay;
        // The offsets in force when the day begins and when it ends.
        const qint64 start = day.unixDay * 86400;
        day.startOffset = offsetNear(start);
        day.endOffset = offsetNear(start + 86400);
        day.midnight = make(day, 0);
        return day;
    }
    // The offset from UTC of the local clock around a wall-clock second.
    static int offsetNear(qint64 wallSeconds)
    {
        // Taken an hour later too, in case a change happens right at that second.
        const int guess =
            QDateTime::fromMSecsSinceEpoch(wallSeconds * 1000, Qt::UTC).toLocalTime().offsetFromUtc();
        return QDateTime::fromMSecsSinceEpoch((wallSeconds - guess) * 1000, Qt::LocalTime).offsetFromUtc();
    }
    void grow()
    {
        std::vector<Day> old(m_days.size() * 2);
        old.swap(m_days);
        const size_t mask = m_days.size() - 1;
        for (Day &day : old) {
            if (day.key == 0)
                continue;
            size_t i = hash(day.key) & mask;
            while (m_days[i].key != 0)
                i = (i + 1) & mask;
            m_days[i] = std::move(day);
        }
    }
    static size_t hash(quint32 key) { return size_t((quint64(key) * 0x9E3779B97F4A7C15ull) >> 32); }

    static constexpr qint64 UnixEpochJulianDay = 2440588;
    std::vector<Day> m_days;
    size_t m_used = 0;
};

// "yyyy-mm-dd hh:nn:ss" read at its fixed places; false for any other text, which
// then takes the slow way to its error.
bool fastDateTime(std::string_view s, QDateTime *result, DateTimeCache *cache)
{
    qiro::detail::DateTimeParts parts;
    if (!qiro::detail::ReadDateTimeText(s, parts))
        return false;
    if (result)
        *result = cache->get(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second);
    return true;
}

// -------------------------------------------------------------------------------
// Columns and their fields

// The short ways of decoding a cell whose field has the column's own type.
enum class Shortcut : quint8
{
    None,
    Text,
    Integer,
    Float,
    Date
};

struct Column
{
    QString name;
    TFieldType type = ftUnknown;
    int size = 0;
    const TField *field = nullptr; // null: the value goes nowhere (a line-number field)
    Shortcut shortcut = Shortcut::None;
    int textLimit = 0; // a text longer than this is cut (0: no limit)
};

QString variantText(const QVariant &value, const char *what)
{
    if (value.isNull() || holdsDocument(value))
        throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                                .arg(value.isNull() ? QStringLiteral("Null") : QStringLiteral("Dispatch"),
                                     QLatin1String(what)));
    return value.toString();
}

int variantInteger(const QVariant &value)
{
    if (value.isNull() || holdsDocument(value))
        throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (Integer)")
                                .arg(value.isNull() ? QStringLiteral("Null") : QStringLiteral("Dispatch")));
    bool ok = false;
    int size = 0;
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        ok = std::isfinite(d) && std::fabs(d) < 2147483648.0;
        size = ok ? int(std::llround(d)) : 0;
    } else {
        size = value.toString().trimmed().toInt(&ok);
    }
    if (!ok)
        throw EConvertError(QStringLiteral("Could not convert variant of type (String) into type (Integer)"));
    return size;
}

QList<Column> readColumns(const QVariant &cols, bool keepRepeated)
{
    const qiro::NamedValueDocument list = documentOf(cols);
    QList<Column> columns;
    columns.reserve(list.count());
    for (int i = 0; i < list.count(); ++i) {
        const QVariant col = list.value(i);
        QString kind;
        Column column;
        try {
            const qiro::NamedValueDocument object = documentOf(col);
            column.name = variantText(object.value(QStringLiteral("name")), "String");
            kind = variantText(object.value(QStringLiteral("kind")), "String");
            column.size = variantInteger(object.value(QStringLiteral("size")));
        } catch (const std::exception &error) {
            const QString message = dynamic_cast<const Exception *>(&error)
                                        ? static_cast<const Exception &>(error).Message()
                                        : QString::fromUtf8(error.what());
            throw Exception(QStringLiteral("Invalid json data: ") + qiro::toJsonText(col) +
                            QStringLiteral("\r\nMessage: ") + message);
        }
        int fieldSize = 0;
        column.type = JsonKindToFieldType(kind, column.size, fieldSize);
        column.size = fieldSize;
        columns.append(column);
    }
    // A name the select list repeats (in any letter case) is one field that takes the
    // later value, unless the data set keeps repeated columns: then each keeps its values
    // in a field of its own, the first under the name (reading by name finds it) and a
    // later one as NAME_1, NAME_2, ..., which a view binds by its position.
    if (!keepRepeated)
        return columns;
    QSet<QString> seen;
    for (const Column &column : columns)
        seen.insert(column.name.toUpper());
    QSet<QString> taken;
    for (Column &column : columns) {
        if (!taken.contains(column.name.toUpper())) {
            taken.insert(column.name.toUpper());
            continue;
        }
        QString renamed;
        for (int n = 1;; ++n) {
            renamed = column.name + QLatin1Char('_') + QString::number(n);
            if (!seen.contains(renamed.toUpper()) && !taken.contains(renamed.toUpper()))
                break;
        }
        taken.insert(renamed.toUpper());
        column.name = renamed;
    }
    return columns;
}

// A value of the reply as the field's value.
QVariant fieldValue(const QVariant &value, const Column &column, DateTimeCache &dates)
{
    QVariant converted;
    QDateTime dateTime;
    if (column.type == ftDateTime && value.typeId() == QMetaType::QString && value.toString().size() == 19 &&
        fastDateTime(value.toString().toLatin1().toStdString(), &dateTime, &dates))
        converted = dateTime;
    else
        JsonToFieldValue(value, column.type, converted);
    return column.field->ConvertValue(converted);
}

bool isContinuation(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

// What a look at the bytes of a text tells: where its first non-ASCII byte is (the
// size when there is none), and how many UTF-16 code units it makes as UTF-8 (one for
// each byte that begins a character, two for a four-byte one).
struct TextShape
{
    size_t firstWide;
    qsizetype units;
};

// How many bytes of the word have bit 7 set (no other bit may be set).
size_t markedBytes(uint64_t bits)
{
    return size_t(((bits >> 7) * 0x0101010101010101ull) >> 56);
}

TextShape shapeOf(std::string_view text)
{
    const size_t size = text.size();
    const auto *bytes = reinterpret_cast<const uint8_t *>(text.data());
    size_t firstWide = size;
    size_t continuations = 0;
    size_t fourByteLeads = 0;
    size_t i = 0;
    // Eight bytes at a time: a byte's bit 7 is tested with the bits below it moved up.
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        const uint64_t high = word & 0x8080808080808080ull;
        if (!high)
            continue;
        if (firstWide == size) {
            firstWide = i;
            while (bytes[firstWide] < 0x80)
                ++firstWide;
        }
        continuations += markedBytes(high & ~(word << 1));
        fourByteLeads += markedBytes(high & (word << 1) & (word << 2) & (word << 3));
    }
    for (; i < size; ++i) {
        const uint8_t byte = bytes[i];
        if (byte < 0x80)
            continue;
        if (firstWide == size)
            firstWide = i;
        continuations += isContinuation(byte) ? 1 : 0;
        fourByteLeads += byte >= 0xF0 ? 1 : 0;
    }
    return TextShape{firstWide, qsizetype(size - continuations + fourByteLeads)};
}

// What QString::fromUtf8 makes of a text, made in a buffer of the size the shape
// gives. Anything but well-formed UTF-8 (and a byte-order mark first, which Qt drops)
// is left to Qt.
QString utf8Text(std::string_view text, qsizetype units)
{
    const auto *p = reinterpret_cast<const uint8_t *>(text.data());
    const uint8_t *const begin = p;
    const uint8_t *const end = p + text.size();
    QString result(units, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    char16_t *const outEnd = out + units;
    while (p < end && out < outEnd) {
        // Eight ASCII bytes at a time where they come in a row.
        if (end - p >= 8 && outEnd - out >= 8) {
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                for (int k = 0; k < 8; ++k)
                    out[k] = char16_t(p[k]);
                out += 8;
                p += 8;
                continue;
            }
        }
        const uint32_t lead = *p;
        if (lead < 0x80) {
            *out++ = char16_t(lead);
            ++p;
            continue;
        }
        if (lead >= 0xC2 && lead < 0xE0 && end - p >= 2 && isContinuation(p[1])) {
            *out++ = char16_t((lead & 0x1F) << 6 | (p[1] & 0x3F));
            p += 2;
            continue;
        }
        if (lead >= 0xE0 && lead < 0xF0 && end - p >= 3 && isContinuation(p[1]) && isContinuation(p[2])) {
            const uint32_t c = (lead & 0x0F) << 12 | uint32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF) && !(c == 0xFEFF && p == begin)) {
                *out++ = char16_t(c);
                p += 3;
                continue;
            }
        } else if (lead >= 0xF0 && lead <= 0xF4 && end - p >= 4 && isContinuation(p[1]) &&
                   isContinuation(p[2]) && isContinuation(p[3]) && outEnd - out >= 2) {
            const uint32_t c = (lead & 0x07) << 18 | uint32_t(p[1] & 0x3F) << 12 |
                               uint32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
            if (c >= 0x10000 && c <= 0x10FFFF) {
                *out++ = char16_t(0xD800 | (c - 0x10000) >> 10);
                *out++ = char16_t(0xDC00 | (c & 0x3FF));
                p += 4;
                continue;
            }
        }
        break;
    }
    if (p != end || out != outEnd)
        return elementText(text);
    return result;
}

// A text cell through the checked decoding, cut to the field's size (limit > 0).
// ASCII reads the same in every decoding and is copied as it is.
QString cellText(std::string_view text, qsizetype limit)
{
    const TextShape shape = shapeOf(text);
    if (shape.firstWide == text.size()) {
        const qsizetype size = limit > 0 ? std::min(qsizetype(text.size()), limit) : qsizetype(text.size());
        return QString::fromLatin1(text.data(), size);
    }
    QString value = utf8Text(text, shape.units);
    if (value.size() != qsizetype(text.size()))
        value = checkedText(std::move(value), qsizetype(shape.firstWide));
    if (limit > 0 && value.size() > limit)
        value.truncate(limit);
    return value;
}

// Which short way a column's cells take: set once the column has its field.
void setShortcut(Column &column)
{
    column.shortcut = Shortcut::None;
    column.textLimit = 0;
    const TField *field = column.field;
    if (!field || field->DataType() != column.type)
        return;
    switch (column.type) {
    case ftString:
        column.textLimit = std::max(field->Size(), 0);
        column.shortcut = Shortcut::Text;
        break;
    case ftMemo:
        column.shortcut = Shortcut::Text;
        break;
    case ftInteger:
        column.shortcut = Shortcut::Integer;
        break;
    case ftFloat:
        column.shortcut = Shortcut::Float;
        break;
    case ftDateTime:
        column.shortcut = Shortcut::Date;
        break;
    default:
        break;
    }
}

// The cell of a parsed reply as the field's value. The common pairs (a text in a text
// field, an integer, a number, a date text) take a short way with the same result.
template <class Cells, class Ref>
QVariant decodeCell(const Cells &tape, Ref i, const Column &column, DateTimeCache &dates)
{
    const char kind = tape.type(i);
    switch (column.shortcut) {
    case Shortcut::Text:
        if (kind == '"')
            return QVariant(cellText(tape.string(i), column.textLimit));
        break;
    case Shortcut::Integer:
        if (kind == 'l') {
            const int64_t v = tape.template number<int64_t>(i);
            if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
                return QVariant(int(v));
        }
        break;
    case Shortcut::Float:
        if (kind == 'd')
            return QVariant(tape.template number<double>(i));
        if (kind == 'l')
            return QVariant(double(tape.template number<int64_t>(i)));
        break;
    case Shortcut::Date:
        if (kind == '"') {
            QDateTime dateTime;
            if (fastDateTime(tape.string(i), &dateTime, &dates))
                return QVariant(dateTime);
        }
        break;
    case Shortcut::None:
        break;
    }
    if (kind == 'n')
        return QVariant();
    return fieldValue(tape.value(i), column, dates);
}

// The cell as a plain value when one of the short ways of decodeCell gives it in the
// wanted type; the value is left unknown otherwise.
template <class Cells, class Ref>
void decodePlainCell(const Cells &tape, Ref i, const Column &column, DateTimeCache &dates,
                     qiro::detail::PlainValue &value)
{
    using qiro::detail::PlainValue;
    const char kind = tape.type(i);
    if (kind == 'n') {
        value.got = PlainValue::Null;
        return;
    }
    switch (column.shortcut) {
    case Shortcut::Text:
        if (kind == '"' && value.wanted == PlainValue::Text) {
            if (value.bytesWanted && tape.stableString(i)) {
                // The text is made from these bytes alone.
                value.bytes = tape.string(i);
                value.bytesToText = &cellText;
                value.bytesLimit = column.textLimit;
                value.got = PlainValue::TextBytes;
            } else {
                *value.text = cellText(tape.string(i), column.textLimit);
                value.got = PlainValue::Text;
            }
        }
        break;
    case Shortcut::Integer:
        if (kind == 'l' && value.wanted == PlainValue::Integer) {
            const int64_t v = tape.template number<int64_t>(i);
            if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) {
                value.integer = int(v);
                value.got = PlainValue::Integer;
            }
        }
        break;
    case Shortcut::Float:
        if (value.wanted != PlainValue::Float)
            break;
        if (kind == 'd') {
            value.number = tape.template number<double>(i);
            value.got = PlainValue::Float;
        } else if (kind == 'l') {
            value.number = double(tape.template number<int64_t>(i));
            value.got = PlainValue::Float;
        }
        break;
    case Shortcut::Date:
        if (kind == '"' && value.wanted == PlainValue::DateTime &&
            fastDateTime(tape.string(i), value.dateTime, &dates))
            value.got = PlainValue::DateTime;
        break;
    case Shortcut::None:
        break;
    }
}

// How the values of a column are checked while rows are taken.
enum class CheckMode
{
    Text,    // any plain value converts
    Integer, // 32-bit integers
    Number,  // any number
    Date,    // date texts
    Full     // decoded once to see
};

CheckMode checkMode(const Column &column)
{
    const TFieldType type = column.field->DataType();
    if (type != column.type)
        return CheckMode::Full;
    if (isTextField(type))
        return CheckMode::Text;
    switch (type) {
    case ftInteger:
        return CheckMode::Integer;
    case ftFloat:
        return CheckMode::Number;
    case ftDateTime:
        return CheckMode::Date;
    default:
        return CheckMode::Full;
    }
}

// Raises what reading the cell would raise; cheap for the common pairs.
template <class Cells, class Ref>
void checkCell(const Cells &tape, Ref i, const Column &column, CheckMode mode, DateTimeCache &dates)
{
    const char kind = tape.type(i);
    if (kind == 'n')
        return;
    switch (mode) {
    case CheckMode::Text:
        if (kind != '[' && kind != '{')
            return;
        break;
    case CheckMode::Integer:
        if (kind == 'l') {
            const int64_t v = tape.template number<int64_t>(i);
            if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
                return;
        }
        break;
    case CheckMode::Number:
        if (kind == 'l' || kind == 'u' || kind == 'd')
            return;
        break;
    case CheckMode::Date:
        if (kind == '"' && (tape.knownDateTime(i) || fastDateTime(tape.string(i), nullptr, nullptr)))
            return;
        break;
    case CheckMode::Full:
        break;
    }
    decodeCell(tape, i, column, dates);
}

// Rows of a reply read cell by cell where a store keeps them: the parsed document's
// tape (TapeStore) or the cells of a scanned reply (ScannedStore). A store gives the
// cells as its reader reads them, and a cell of a row and column.
template <class Store>
class ReplyRows : public TZMemTableRecords::RowSource
{
public:
    ReplyRows(Store store, QList<Column> columns, int fieldCount)
        : m_store(std::move(store)), m_columns(std::move(columns)), m_fieldCount(fieldCount),
          m_fieldColumn(size_t(fieldCount), -1)
    {
        // A field named by two columns takes the later one's value.
        for (qsizetype c = 0; c < m_columns.size(); ++c) {
            setShortcut(m_columns[c]);
            if (m_columns[c].field)
                m_fieldColumn[size_t(m_columns[c].field->Index())] = int(c);
        }
    }
    int count() const { return m_store.count(); }

    QVariant DecodeValue(qint32 row, int index) const override
    {
        const int column = columnOf(index);
        if (column < 0)
            return QVariant();
        return decodeCell(m_store.cells(), m_store.cell(row, column), m_columns[column], m_dates);
    }

    void DecodePlainValue(qint32 row, int index, qiro::detail::PlainValue &value) const override
    {
        const int column = columnOf(index);
        if (column < 0)
            value.got = qiro::detail::PlainValue::Null;
        else
            decodePlainCell(m_store.cells(), m_store.cell(row, column), m_columns[column], m_dates, value);
    }

    bool DecodePlainColumn(int index, int count, qiro::detail::PlainValue &value,
                           const std::function<void(int row)> &each) const override
    {
        using qiro::detail::PlainValue;
        const int column = columnOf(index);
        if (column < 0 || count > m_store.count())
            return false;
        const Column &col = m_columns[column];
        for (int row = 0; row < count; ++row) {
            const auto cell = m_store.cell(row, column);
            value.got = PlainValue::Unknown;
            decodePlainCell(m_store.cells(), cell, col, m_dates, value);
            if (value.got == PlainValue::Unknown)
                qiro::detail::ConvertPlainVariant(decodeCell(m_store.cells(), cell, col, m_dates), value);
            each(row);
        }
        return true;
    }

    void DecodeRow(qint32 row, QVector<QVariant> &values) const override
    {
        values.resize(m_fieldCount);
        for (qsizetype c = 0; c < m_columns.size(); ++c) {
            const Column &column = m_columns[c];
            if (column.field)
                values[column.field->Index()] =
                    decodeCell(m_store.cells(), m_store.cell(row, int(c)), column, m_dates);
        }
    }

protected:
    int columnOf(int index) const
    {
        return index >= 0 && index < m_fieldCount ? m_fieldColumn[size_t(index)] : -1;
    }

    Store m_store;
    QList<Column> m_columns;
    int m_fieldCount;
    std::vector<int> m_fieldColumn;
    mutable DateTimeCache m_dates;
};

// A parsed reply text; each row held as the tape index of its array.
class TapeStore
{
public:
    explicit TapeStore(std::shared_ptr<const ParsedText> text) : m_text(std::move(text)), m_tape(m_text->doc) {}
    const Tape &cells() const { return m_tape; }
    int count() const { return int(m_rows.size()); }
    // The tape index of a cell.
    size_t cell(qint32 row, int column) const
    {
        // Values of a row are mostly read in column order: go on from the last one.
        size_t cell;
        int c;
        if (row == m_lastRow && column >= m_lastColumn) {
            cell = m_lastCell;
            c = m_lastColumn;
        } else {
            cell = m_rows[size_t(row)] + 1;
            c = 0;
        }
        for (; c < column; ++c)
            cell = m_tape.after(cell);
        m_lastRow = row;
        m_lastColumn = column;
        m_lastCell = cell;
        return cell;
    }
    void add(size_t row) { m_rows.push_back(uint32_t(row)); }

private:
    std::shared_ptr<const ParsedText> m_text;
    Tape m_tape;
    std::vector<uint32_t> m_rows;
    mutable qint32 m_lastRow = -1;
    mutable int m_lastColumn = 0;
    mutable size_t m_lastCell = 0;
};

// Rows still in a parsed reply text.
class ParsedRows : public ReplyRows<TapeStore>
{
public:
    ParsedRows(std::shared_ptr<const ParsedText> text, QList<Column> columns, int fieldCount)
        : ReplyRows(TapeStore(std::move(text)), std::move(columns), fieldCount)
    {
    }

    // Takes the rows of the array at index, checking that every row is long enough
    // and every value converts.
    void addRows(size_t array)
    {
        const Tape &tape = m_store.cells();
        const QList<Column> &columns = m_columns;
        const qsizetype columnCount = columns.size();
        std::vector<CheckMode> modes;
        for (const Column &column : columns)
            modes.push_back(column.field ? checkMode(column) : CheckMode::Text);
        const size_t end = tape.after(array) - 1;
        for (size_t row = array + 1; row < end; row = tape.after(row)) {
            if (tape.type(row) != '[')
                throw invalidVariantOperation();
            const size_t rowEnd = tape.after(row) - 1;
            size_t cell = row + 1;
            for (qsizetype c = 0; c < columnCount; ++c, cell = tape.after(cell)) {
                if (cell >= rowEnd)
                    throw EInvalidOperation(QStringLiteral("List index out of bounds (%1)").arg(c));
                if (columns[c].field)
                    checkCell(tape, cell, columns[c], modes[size_t(c)], m_dates);
            }
            m_store.add(row);
        }
    }
};

// The cells of a reply scanned in one pass.
class ScannedStore
{
public:
    explicit ScannedStore(std::shared_ptr<const qiro::detail::ReplyCells> cells)
        : m_cells(std::move(cells)), m_view(*m_cells)
    {
    }
    const ScannedCells &cells() const { return m_view; }
    int count() const { return m_cells->RowCount(); }
    qiro::detail::ReplyCell cell(qint32 row, int column) const { return m_cells->Cell(row, column); }
    template <class Each> void eachCell(int column, Each each) const { m_cells->EachCell(column, each); }

private:
    std::shared_ptr<const qiro::detail::ReplyCells> m_cells;
    ScannedCells m_view;
};

class ScannedRows : public ReplyRows<ScannedStore>
{
public:
    using ReplyRows::ReplyRows;

    // Raises what taking the rows one by one would raise for the first cell that does
    // not convert. Columns are checked one at a time (their cells lie together); only
    // when one fails are the rows gone through in order to find the first.
    void check()
    {
        const int rows = count();
        bool failed = false;
        for (qsizetype c = 0; c < m_columns.size() && !failed; ++c) {
            const Column &column = m_columns[c];
            if (!column.field)
                continue;
            const CheckMode mode = checkMode(column);
            // Every value of a scanned reply is a plain one, which any text field takes.
            if (mode == CheckMode::Text)
                continue;
            try {
                switch (mode) {
                case CheckMode::Integer:
                    checkColumn(int(c), column, mode, [](qiro::detail::ReplyCell cell) {
                        const auto v = int64_t(cell.slot);
                        return cell.kind == 'n' || (cell.kind == 'l' && v >= std::numeric_limits<qint32>::min() &&
                                                    v <= std::numeric_limits<qint32>::max());
                    });
                    break;
                case CheckMode::Number:
                    checkColumn(int(c), column, mode, [](qiro::detail::ReplyCell cell) {
                        return cell.kind == 'n' || cell.kind == 'l' || cell.kind == 'u' || cell.kind == 'd';
                    });
                    break;
                case CheckMode::Date:
                    checkColumn(int(c), column, mode,
                                [](qiro::detail::ReplyCell cell) { return cell.kind == 'n' || cell.kind == 'D'; });
                    break;
                default:
                    checkColumn(int(c), column, mode, [](qiro::detail::ReplyCell) { return false; });
                    break;
                }
            } catch (...) {
                failed = true;
            }
        }
        if (!failed)
            return;
        for (int row = 0; row < rows; ++row)
            for (qsizetype c = 0; c < m_columns.size(); ++c)
                if (m_columns[c].field)
                    checkCell(m_store.cells(), m_store.cell(row, int(c)), m_columns[c], checkMode(m_columns[c]),
                              m_dates);
    }

private:
    // The cells of a column that fits tells at a glance are passed; the others are
    // checked in full.
    template <class Fits>
    void checkColumn(int c, const Column &column, CheckMode mode, Fits fits)
    {
        m_store.eachCell(c, [&](qiro::detail::ReplyCell cell) {
            if (!fits(cell)) [[unlikely]]
                checkCell(m_store.cells(), cell, column, mode, m_dates);
        });
    }
};

// Rows of a document, converted when they are taken.
class DocumentRows : public TZMemTableRecords::RowSource
{
public:
    DocumentRows(const QVariant &rows, const QList<Column> &columns, int fieldCount)
    {
        const qiro::NamedValueDocument list = documentOf(rows);
        DateTimeCache dates;
        m_rows.reserve(list.count());
        for (int r = 0; r < list.count(); ++r) {
            const qiro::NamedValueDocument row = documentOf(list.value(r));
            QVector<QVariant> values(fieldCount);
            for (int c = 0; c < columns.size(); ++c) {
                const QVariant value = row.value(c);
                if (columns[c].field)
                    values[columns[c].field->Index()] = fieldValue(value, columns[c], dates);
            }
            m_rows.push_back(std::move(values));
        }
    }
    int count() const { return int(m_rows.size()); }

    QVariant DecodeValue(qint32 row, int index) const override { return m_rows[size_t(row)].value(index); }

    void DecodeRow(qint32 row, QVector<QVariant> &values) const override
    {
        // Each row is taken once: the record keeps it from then on.
        values = std::move(m_rows[size_t(row)]);
    }

private:
    mutable std::vector<QVector<QVariant>> m_rows;
};

QString ownerText(const QObject *owner)
{
    if (!owner)
        return QStringLiteral("unknown");
    return QString::fromLatin1(owner->metaObject()->className()) + QLatin1Char(':') + owner->objectName();
}

QString paramValueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return qiro::dateTimeToJsonText(value.toDateTime());
    case QMetaType::QDate:
        return qiro::dateTimeToJsonText(value.toDate().startOfDay());
    default:
        return value.toString();
    }
}

} // namespace

// ---------------------------------------------------------------------------------
// Data set base

// Fills the data set from a result: columns first, then rows from a source that the
// caller makes once the fields exist.
class TZRpcClientDBDataset::Loader
{
public:
    using RowsFactory = std::function<std::shared_ptr<TZMemTableRecords::RowSource>(
        const QList<Column> &columns, int fieldCount, int &rowCount)>;

    static void Load(TZRpcClientDBDataset *dataSet, const QVariant &cols, const RowsFactory &makeRows)
    {
        CursorScope cursor(SqlFetchCursor);
        ScrollHandlersOff scroll(dataSet);
        dataSet->EnableDataSources(false);
        try {
            dataSet->TDataSet::SetActive(false);
            QList<Column> columns = readColumns(cols, dataSet->KeepRepeatedColumns());
            TFieldDefs &defs = dataSet->FieldDefs();
            defs.Clear();
            for (const Column &column : columns) {
                // Fields still present after the close are persistent ones.
                if (defs.IndexOf(column.name) >= 0 || dataSet->FindField(column.name))
                    continue;
                defs.Add(column.name, column.type, column.size, false);
            }
            dataSet->TDataSet::SetActive(true);
            for (Column &column : columns) {
                const TField *field = dataSet->FindField(column.name);
                column.field = (field && field->FieldName().compare(QLatin1String("LINENUMBER"),
                                                                    Qt::CaseInsensitive) == 0)
                                   ? nullptr
                                   : field;
            }
            int rowCount = 0;
            std::shared_ptr<TZMemTableRecords::RowSource> rows =
                makeRows(columns, dataSet->FieldCount(), rowCount);
            if (rowCount > 0) {
                // Every column must have its field once there is a value to put in it.
                for (const Column &column : columns)
                    dataSet->FieldByName(column.name);
                dataSet->GetRecords()->AppendRows(std::move(rows), rowCount);
                dataSet->SetCursor(rowCount - 1);
            }
            dataSet->DataEvent(deDataSetChange);
        } catch (...) {
            // No half-loaded data set: a failed load leaves it closed.
            try {
                dataSet->TDataSet::SetActive(false);
            } catch (const std::exception &error) {
                TDataSet::HandleException(error);
            }
            dataSet->EnableDataSources(true);
            scroll.finishQuietly();
            throw;
        }
        dataSet->EnableDataSources(true);
        scroll.finish();
    }

    static void LoadScanned(TZRpcClientDBDataset *dataSet, const std::shared_ptr<const qiro::detail::ReplyCells> &cells)
    {
        // The column list is small: it is read as a document, by the same rules.
        const std::string_view colsText = cells->ColsText();
        const ParsedReply colsParsed = parseReply(QByteArray(colsText.data(), qsizetype(colsText.size())));
        if (!colsParsed.text)
            throw invalidVariantOperation();
        const QVariant cols = Tape(colsParsed.text->doc).value(colsParsed.root);
        Load(dataSet, cols, [&](const QList<Column> &columns, int fieldCount, int &rowCount) {
            auto rows = std::make_shared<ScannedRows>(ScannedStore(cells), columns, fieldCount);
            rows->check();
            rowCount = rows->count();
            return std::shared_ptr<TZMemTableRecords::RowSource>(rows);
        });
    }

    static void LoadParsed(TZRpcClientDBDataset *dataSet, const std::shared_ptr<const ParsedText> &text,
                           size_t result)
    {
        const Tape tape(text->doc);
        if (tape.type(result) != '{')
            throw invalidVariantOperation();
        size_t colsIndex = 0, rowsIndex = 0;
        const QVariant cols = tape.findMember(result, "cols", colsIndex) ? tape.value(colsIndex) : QVariant();
        const bool hasRows = tape.findMember(result, "rows", rowsIndex);
        Load(dataSet, cols, [&](const QList<Column> &columns, int fieldCount, int &rowCount) {
            if (!hasRows)
                throw invalidVariantOperation();
            if (tape.type(rowsIndex) != '[') {
                // Not the shape a server writes: the document rules decide.
                auto rows = std::make_shared<DocumentRows>(tape.value(rowsIndex), columns, fieldCount);
                rowCount = rows->count();
                return std::shared_ptr<TZMemTableRecords::RowSource>(rows);
            }
            auto rows = std::make_shared<ParsedRows>(text, columns, fieldCount);
            rows->addRows(rowsIndex);
            rowCount = rows->count();
            return std::shared_ptr<TZMemTableRecords::RowSource>(rows);
        });
    }
};

TZRpcClientDBDataset::TZRpcClientDBDataset() = default;
TZRpcClientDBDataset::~TZRpcClientDBDataset() = default;

bool TZRpcClientDBDataset::StoresFieldType(TFieldType type) const
{
    // Results carry large objects too.
    return type == ftBlob || type == ftMemo || TZCustomMemTable::StoresFieldType(type);
}

QString TZRpcClientDBDataset::OwnerText() const
{
    return ownerText(m_owner.data());
}

void TZRpcClientDBDataset::LoadJsonResult(const QVariant &result)
{
    const qiro::NamedValueDocument object = documentOf(result);
    const QVariant cols = object.value(QStringLiteral("cols"));
    Loader::Load(this, cols, [&](const QList<Column> &columns, int fieldCount, int &rowCount) {
        auto rows = std::make_shared<DocumentRows>(object.value(QStringLiteral("rows")), columns, fieldCount);
        rowCount = rows->count();
        return std::shared_ptr<TZMemTableRecords::RowSource>(rows);
    });
}

void TZRpcClientDBDataset::LoadJsonReply(const QByteArray &reply)
{
    // A reply of the shape the server writes is read in one pass into compact cells
    // that refer to its texts; any other (an error, another shape, text in the code
    // page, broken JSON) is parsed into a document first.
    if (std::shared_ptr<const qiro::detail::ReplyCells> cells = qiro::detail::ReplyCells::Scan(reply)) {
        Loader::LoadScanned(this, cells);
        return;
    }
    const ParsedReply parsed = parseReply(reply);
    if (!parsed.text)
        throw invalidVariantOperation();
    const Tape tape(parsed.text->doc);
    size_t error = 0, result = 0;
    if (!tape.findMember(parsed.root, "error", error)) {
        if (!Active())
            TDataSet::SetActive(true);
        return;
    }
    if (tape.type(error) != 'n')
        throw Exception(qiro::rpcErrorDescription(tape.value(error)));
    if (tape.findMember(parsed.root, "result", result))
        Loader::LoadParsed(this, parsed.text, result);
}

void TZRpcClientDBDataset::EnableDataSources(bool value)
{
    // Asked anew each time: a source may have gone since the last call.
    for (TZDataSource *source : TZDataSources::Instance().SourcesOf(this))
        source->SetEnabled(value);
}

// ---------------------------------------------------------------------------------
// Query

TZRpcClientDBQuery::TZRpcClientDBQuery() : m_link(std::make_unique<TZRpcClientDBSessionLink>(this)) {}

TZRpcClientDBQuery::~TZRpcClientDBQuery()
{
    try {
        Close();
    } catch (const std::exception &error) {
        HandleException(error);
    }
    ClearFields();
    FieldDefs().Clear();
}

TZRpcClientDBSession *TZRpcClientDBQuery::Session() const
{
    return m_link->Session();
}

void TZRpcClientDBQuery::SetSession(TZRpcClientDBSession *session)
{
    m_link->AssignSession(session);
}

QString TZRpcClientDBQuery::DatabaseName() const
{
    return m_link->Session() ? m_link->DatabaseName() : QString();
}

void TZRpcClientDBQuery::SetDatabaseName(const QString &name)
{
    if (m_link->Session())
        m_link->SetDatabaseName(name);
}

void TZRpcClientDBQuery::SetAutoUpdateProps(bool value)
{
    m_autoUpdateProps = value;
    if (value)
        ParseSqlParams();
}

void TZRpcClientDBQuery::SetSql(const QStringList &lines)
{
    m_sql = lines;
    if (Active())
        Close();
    m_paramNames.clear();
    if (SqlText().trimmed().isEmpty()) {
        ClearFields();
        FieldDefs().Clear();
        m_params.clear();
    }
}

QString TZRpcClientDBQuery::SqlText() const
{
    QString text;
    for (const QString &line : m_sql)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TZRpcClientDBQuery::ParseSqlParams()
{
    m_paramNames.clear();
    QString copy = SqlText();
    ExtractSqlParams(&m_params, copy, &m_paramNames);
}

qiro::Param *TZRpcClientDBQuery::ParamByName(const QString &name)
{
    qiro::Param *param = m_params.findParam(name);
    if (param || !m_autoUpdateProps)
        return param;
    ParseSqlParams();
    param = m_params.findParam(name);
    if (!param)
        throw Exception(QStringLiteral("Parameter %1 in Query %2 not found").arg(name, Name));
    return param;
}

const QByteArray &TZRpcClientDBQuery::Send(const QString &method)
{
    TZRpcClientDBSession *session = m_link->Session();
    if (!session)
        throw EInvalidOperation(QStringLiteral("Query %1 has no session").arg(Name));
    m_method = method;
    const QString request = qiro::rpcDatabaseRequest(method, SqlText(), m_params, m_backendName).toJson();
    m_lastReply = session->GetJSONReply(request, false);
    return m_lastReply;
}

void TZRpcClientDBQuery::SetActive(bool value)
{
    if (value == Active())
        return;
    if (!value) {
        m_paramNames.clear();
        TZRpcClientDBDataset::SetActive(false);
        return;
    }
    OpenQuery();
}

void TZRpcClientDBQuery::OpenQuery()
{
    CursorScope cursor(SqlWaitCursor);
    ScrollHandlersOff scroll(this);
    const auto finishQuietly = [&] {
        EnableDataSources(true);
        scroll.finishQuietly();
    };
    EnableDataSources(false);
    try {
        const QByteArray &reply = Send(QStringLiteral("db.execute_query"));
        if (!Active())
            LoadJsonReply(reply);
        First();
    } catch (const EZClientDBError &error) {
        EZClientDBError rewritten(error);
        const QString text =
            GetLangText(-1, QStringLiteral("SQL error in query \"%s\"; (owner name is \"%s\")%b"
                                           "Error code: %d%bException %s with message%b%s%b%b"
                                           "SQL Text is:%b\"%s\""));
        rewritten.setMessage(
            FormatB(text, {Name, OwnerText(), error.ErrorCode(), QString::fromLatin1(error.ClassName()),
                           error.Message(), SqlText()}));
        finishQuietly();
        throw rewritten;
    } catch (...) {
        finishQuietly();
        throw;
    }
    EnableDataSources(true);
    scroll.finish();
}

void TZRpcClientDBQuery::ExecSQL()
{
    const QByteArray &bytes = Send(QStringLiteral("db.execute_sql"));
    if (Active())
        return;
    const ParsedReply parsed = parseReply(bytes);
    if (!parsed.text)
        throw invalidVariantOperation();
    const Tape tape(parsed.text->doc);
    size_t error = 0, result = 0, rowCount = 0;
    if (!tape.findMember(parsed.root, "error", error))
        return;
    if (tape.type(error) != 'n')
        throw Exception(qiro::rpcErrorDescription(tape.value(error)));
    if (!tape.findMember(parsed.root, "result", result))
        return;
    if (tape.findMember(result, "rowcount", rowCount)) {
        Loader::LoadParsed(this, parsed.text, result);
    } else if (tape.type(result) == '{' && tape.after(result) > result + 2) {
        const auto document = qiro::NamedValueDocument::parse(bytes);
        if (document)
            ResultToParams(QVariant::fromValue(*document), m_params);
    }
}

// ---------------------------------------------------------------------------------
// Stored procedure

TZRpcClientDBStoredProc::TZRpcClientDBStoredProc() : m_link(std::make_unique<TZRpcClientDBSessionLink>(this))
{}

TZRpcClientDBStoredProc::~TZRpcClientDBStoredProc() = default;

TZRpcClientDBSession *TZRpcClientDBStoredProc::Session() const
{
    return m_link->Session();
}

void TZRpcClientDBStoredProc::SetSession(TZRpcClientDBSession *session)
{
    m_link->AssignSession(session);
}

QString TZRpcClientDBStoredProc::DatabaseName() const
{
    return m_link->Session() ? m_link->DatabaseName() : QString();
}

void TZRpcClientDBStoredProc::SetDatabaseName(const QString &name)
{
    if (m_link->Session())
        m_link->SetDatabaseName(name);
}

void TZRpcClientDBStoredProc::SetStoredProcName(const QString &name)
{
    if (name != m_storedProcName)
        m_params.clear();
    m_storedProcName = name;
}

QVariant TZRpcClientDBStoredProc::JSONQuery() const
{
    return QVariant::fromValue(qiro::rpcDatabaseRequest(QStringLiteral("db.execute_procedure"),
                                                        m_storedProcName, m_params, m_backendName));
}

qiro::Param &TZRpcClientDBStoredProc::ParamByName(const QString &name)
{
    if (qiro::Param *param = m_params.findParam(name))
        return *param;
    return m_params.createParam(name);
}

namespace {

QString parameterLinesOf(const qiro::Params &params)
{
    QString lines;
    try {
        for (const qiro::Param &param : params) {
            const QString value =
                qiro::IsSecretParamName(param.name) ? QStringLiteral("***") : paramValueText(param.value);
            lines += param.name + QStringLiteral(": \"") + value + QStringLiteral("\"\r\n");
        }
    } catch (const std::exception &) {
        // The lines as far as they got.
    }
    return lines;
}

// How a refusal of the server reads for a procedure called with these parameters.
QString procedureRefusalText(const QString &procedure, const QObject *owner, const EZClientDBError &error,
                             const qiro::Params &params)
{
    const QString text =
        GetLangText(-1, QStringLiteral("Stored procedure error in \"%s\"; (owner name is \"%s\")%bError code: %d%b"
                                       "Exception %s with message%b%s%b%bParameter Values:%b%s"));
    return FormatB(text, {procedure, ownerText(owner), error.ErrorCode(), QString::fromLatin1(error.ClassName()),
                          error.Message(), parameterLinesOf(params)});
}

} // namespace

QString TZRpcClientDBStoredProc::ParameterLines() const
{
    return parameterLinesOf(m_params);
}

void TZRpcClientDBStoredProc::ExecProc()
{
    CursorScope cursor(SqlWaitCursor);
    try {
        TZRpcClientDBSession *session = m_link->Session();
        if (!session)
            throw EInvalidOperation(
                QStringLiteral("Stored procedure %1 has no session").arg(m_storedProcName));
        const QString request = documentOf(JSONQuery()).toJson();
        m_jsonStr = qiro::rpcDecodeReplyText(session->GetJSONReply(request, false));
        QVariant reply;
        JsonParseVar(m_jsonStr, reply);
        m_reply = reply;
        const qiro::NamedValueDocument document = documentOf(reply);
        if (!document.exists(QStringLiteral("error")))
            return;
        const QVariant error = document.value(QStringLiteral("error"));
        if (!error.isNull()) {
            // Values of passwords and tokens stay out of the text.
            const QString shown =
                qiro::rpcDatabaseRequest(QStringLiteral("db.execute_procedure"), m_storedProcName,
                                         qiro::MaskedParams(m_params), m_backendName)
                    .toJson();
            throw Exception(qiro::rpcErrorDescription(error, shown));
        }
        if (document.exists(QStringLiteral("result")))
            ResultToParams(reply, m_params);
    } catch (const EZClientDBError &error) {
        EZClientDBError rewritten(error);
        rewritten.setMessage(procedureRefusalText(m_storedProcName, m_owner.data(), error, m_params));
        throw rewritten;
    }
}

namespace {

// The JSON-RPC code of a method the server does not serve.
constexpr int MethodNotFoundCode = -32601;

} // namespace

QStringList TZRpcClientDBStoredProc::ExecProcLines(const QList<qiro::Params> &sets)
{
    CursorScope cursor(SqlWaitCursor);
    TZRpcClientDBSession *session = m_link->Session();
    if (!session)
        throw EInvalidOperation(QStringLiteral("Stored procedure %1 has no session").arg(m_storedProcName));
    QVariantList lists;
    lists.reserve(sets.size());
    for (const qiro::Params &set : sets) {
        QVariant list;
        ParamsToJson(set, list);
        lists.append(list);
    }
    // A server that serves no call of many lines is sent one call a set.
    const auto oneByOne = [&] {
        QStringList texts;
        texts.reserve(sets.size());
        const qiro::Params kept = m_params;
        for (const qiro::Params &set : sets) {
            m_params = set;
            try {
                ExecProc();
                texts.append(QString());
            } catch (const Exception &e) {
                texts.append(e.Message());
            }
        }
        m_params = kept;
        return texts;
    };
    const QString request =
        qiro::rpcRequest(QStringLiteral("db.execute_procedure_lines"), {m_storedProcName, lists, m_backendName})
            .toJson();
    try {
        m_jsonStr = qiro::rpcDecodeReplyText(session->GetJSONReply(request, false));
    } catch (const EZClientDBError &error) {
        if (error.ErrorCode() != MethodNotFoundCode)
            throw;
        return oneByOne();
    }
    QVariant reply;
    JsonParseVar(m_jsonStr, reply);
    m_reply = reply;
    const qiro::NamedValueDocument document = documentOf(reply);
    const QVariant error = document.value(QStringLiteral("error"));
    if (document.exists(QStringLiteral("error")) && !error.isNull()) {
        int code = 0;
        qiro::rpcReplyError(reply, nullptr, &code);
        if (code == MethodNotFoundCode)
            return oneByOne();
        throw Exception(qiro::rpcErrorDescription(
            error, QStringLiteral("db.execute_procedure_lines %1 (%2)").arg(m_storedProcName).arg(sets.size())));
    }
    const QVariant result = document.value(QStringLiteral("result"));
    const qiro::NamedValueDocument outcomes =
        holdsDocument(result) ? documentOf(result) : qiro::NamedValueDocument(qiro::NamedValueDocument::Kind::Array);
    QStringList texts;
    texts.reserve(sets.size());
    for (qsizetype i = 0; i < sets.size(); ++i) {
        if (i >= outcomes.count()) {
            texts.append(QStringLiteral("No answer for this line of %1").arg(m_storedProcName));
            continue;
        }
        // A set that ran is answered by a null, a refused one by its error object.
        const QVariant outcome = outcomes.value(int(i));
        if (!holdsDocument(outcome)) {
            texts.append(QString());
            continue;
        }
        // As the refusal of a call of its own reads.
        QString message;
        int code = 0;
        qiro::NamedValueDocument single;
        single.put(QStringLiteral("error"), outcome);
        qiro::rpcReplyError(single, &message, &code);
        texts.append(procedureRefusalText(m_storedProcName, m_owner.data(),
                                          EZClientDBError(message, code, qiro::rpcReplyErrorClass(single)),
                                          sets.at(i)));
    }
    return texts;
}

namespace qiro {

bool IsSecretParamName(const QString &name)
{
    for (const char *word : {"pass", "pwd", "token", "secret", "session", "cookie"}) {
        if (name.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

Params MaskedParams(const Params &params)
{
    Params masked = params;
    for (int i = 0; i < masked.count(); ++i) {
        if (IsSecretParamName(masked[i].name) && !masked[i].value.isNull())
            masked[i].value = QStringLiteral("***");
    }
    return masked;
}

} // namespace qiro
