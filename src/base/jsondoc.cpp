/*
 * Holds JSON objects and arrays as shared nodes, and reads and writes them through QVariant
 * values. Parsing keeps the whole text as one simdjson document; a node turns its own level into
 * members when first asked, and nested containers become nodes over the same document. Writing
 * walks either the decoded members or the untouched parsed form. The free functions put defaults,
 * conversions and error messages on top: the named readers go through readMember, then a converter
 * such as JsonToIntDef. The last part converts texts between encodings and escapes and takes URLs
 * apart.
 */
#include "base/jsondoc.h"

#include "base/cp1250.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/invalidoperation.h"
#include "base/params.h"
#include "base/programerror.h"

#include <simdjson.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

namespace qiro {

namespace {

using Element = simdjson::dom::element;
using ElementType = simdjson::dom::element_type;

// Elements point into this document, so it lives on the heap at a fixed address and is shared by
// the nodes decoded from it.
struct ParsedSource
{
    simdjson::dom::document doc;
};

// One entry of a node; array items use the same type with an empty name.
struct Member
{
    QString name;
    QVariant value;
};

// Uses the narrowest fitting type: 5 becomes an int, 3000000000 a qlonglong. A JSON 0 is therefore
// an int, which JsonIsBlank counts as blank.
QVariant integerVariant(qint64 v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return QVariant(int(v));
    return QVariant(qlonglong(v));
}

QString fromUtf8View(std::string_view sv)
{
    return QString::fromUtf8(sv.data(), qsizetype(sv.size()));
}

} // namespace

// A node is either decoded (its members in a list) or still a position in a parsed
// text. The parsed text stays alive as long as a node points into it; it is never
// changed, so writing an undecoded node may read it while another thread decodes.
class NamedValueDocument::Data : public QSharedData
{
public:
    // A node built in memory has nothing to decode, so it starts as decoded and its empty element
    // is never read.
    explicit Data(Kind k) : kind(k) { decoded.store(true, std::memory_order_relaxed); }
    Data(Kind k, std::shared_ptr<const ParsedSource> src, Element e)
        : kind(k), source(std::move(src)), element(e)
    {}
    // Copying decodes the other node first and takes only its members. The copy needs neither
    // source nor element, and its base is built afresh because the reference count must not be
    // copied.
    Data(const Data &other) : QSharedData(), kind(other.kind)
    {
        other.ensureDecoded();
        members = other.members;
        decoded.store(true, std::memory_order_relaxed);
    }

    bool isDecoded() const { return decoded.load(std::memory_order_acquire); }

    // May be called from several threads: call_once lets one of them decode while the others wait.
    // The release store pairs with the acquire load in isDecoded, so a thread that sees true also
    // sees the finished members.
    void ensureDecoded() const
    {
        if (isDecoded())
            return;
        std::call_once(once, [this] {
            decode();
            decoded.store(true, std::memory_order_release);
        });
    }

    // Scalars are converted at once; an array or object becomes a new undecoded node that shares
    // the source, so depth costs nothing until it is visited. JSON null leaves the switch and
    // gives an invalid QVariant. The unchecked value_unsafe calls rely on the type just tested.
    static QVariant decodeElement(const std::shared_ptr<const ParsedSource> &source, Element e)
    {
        switch (e.type()) {
        case ElementType::ARRAY:
            return QVariant::fromValue(NamedValueDocument(new Data(Kind::Array, source, e)));
        case ElementType::OBJECT:
            return QVariant::fromValue(NamedValueDocument(new Data(Kind::Object, source, e)));
        case ElementType::INT64:
            return integerVariant(e.get_int64().value_unsafe());
        case ElementType::UINT64:
            return QVariant(qulonglong(e.get_uint64().value_unsafe()));
        case ElementType::DOUBLE:
            return QVariant(e.get_double().value_unsafe());
        case ElementType::STRING:
            return QVariant(fromUtf8View(e.get_string().value_unsafe()));
        case ElementType::BOOL:
            return QVariant(e.get_bool().value_unsafe());
        case ElementType::NULL_VALUE:
            break;
        }
        return QVariant();
    }

    // Fills one level in document order. Duplicate names are kept as separate members.
    void decode() const
    {
        if (kind == Kind::Array) {
            const auto array = element.get_array().value_unsafe();
            members.reserve(qsizetype(array.size()));
            for (Element item : array)
                members.append(Member{QString(), decodeElement(source, item)});
        } else {
            const auto object = element.get_object().value_unsafe();
            members.reserve(qsizetype(object.size()));
            for (const auto field : object)
                members.append(Member{fromUtf8View(field.key), decodeElement(source, field.value)});
        }
    }

    Kind kind;
    std::shared_ptr<const ParsedSource> source;
    Element element;
    mutable std::once_flag once;
    mutable std::atomic<bool> decoded{false};
    mutable QList<Member> members;
};

NamedValueDocument::NamedValueDocument() : d(new Data(Kind::Object)) {}
NamedValueDocument::NamedValueDocument(Kind kind) : d(new Data(kind)) {}
NamedValueDocument::NamedValueDocument(Data *data) : d(data) {}
// The defaulted members are defined here because handling the pointer needs the complete Data
// type.
NamedValueDocument::NamedValueDocument(const NamedValueDocument &other) = default;
NamedValueDocument::NamedValueDocument(NamedValueDocument &&other) noexcept = default;
NamedValueDocument &NamedValueDocument::operator=(const NamedValueDocument &other) = default;
NamedValueDocument &NamedValueDocument::operator=(NamedValueDocument &&other) noexcept = default;
NamedValueDocument::~NamedValueDocument() = default;

NamedValueDocument NamedValueDocument::arrayOf(const QVariantList &items)
{
    NamedValueDocument doc(Kind::Array);
    doc.d->members.reserve(items.size());
    for (const QVariant &item : items)
        doc.d->members.append(Member{QString(), item});
    return doc;
}

// The result is empty for malformed JSON and for a bare scalar such as 5, since a node is an array
// or an object. The parser is kept per thread to reuse its buffers, while the result goes into its
// own document, so the next parse does not disturb it. The input bytes need not outlive the call.
std::optional<NamedValueDocument> NamedValueDocument::parse(const QByteArray &text)
{
    thread_local simdjson::dom::parser parser;
    auto source = std::make_shared<ParsedSource>();
    Element root;
    auto error = parser.parse_into_document(source->doc, text.constData(), size_t(text.size())).get(root);
    // The second attempt is made only for bytes that are not UTF-8; valid UTF-8 that fails has
    // broken syntax, which another code page would not mend.
    if (error && !IsValidUtf8(text)) {
        // A reply from a peer that writes its own code page, not UTF-8.
        const QByteArray utf8 = Cp1250ToUnicode(text).toUtf8();
        error = parser.parse_into_document(source->doc, utf8.constData(), size_t(utf8.size())).get(root);
    }
    if (error)
        return std::nullopt;
    const auto type = root.type();
    if (type != ElementType::ARRAY && type != ElementType::OBJECT)
        return std::nullopt;
    return NamedValueDocument(
        new Data(type == ElementType::ARRAY ? Kind::Array : Kind::Object, std::move(source), root));
}

std::optional<NamedValueDocument> NamedValueDocument::parse(const QString &text)
{
    return parse(text.toUtf8());
}

NamedValueDocument::Kind NamedValueDocument::kind() const
{
    return d->kind;
}

int NamedValueDocument::count() const
{
    d->ensureDecoded();
    return int(d->members.size());
}

// A linear search that ignores case, so the first of "Id" and "id" is found for either name. An
// array has no names and gives -1.
int NamedValueDocument::indexOf(const QString &name) const
{
    if (d->kind != Kind::Object)
        return -1;
    d->ensureDecoded();
    const auto &members = d->members;
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (members[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// A missing member and a JSON null both give an invalid QVariant; indexOf tells them apart. The
// members can be read directly because indexOf has decoded the node.
QVariant NamedValueDocument::value(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? QVariant() : d->members[i].value;
}

QVariant NamedValueDocument::value(int index) const
{
    d->ensureDecoded();
    if (index < 0 || index >= d->members.size())
        throw EInvalidOperation(QStringLiteral("List index out of bounds (%1)").arg(index));
    return d->members[index].value;
}

QString NamedValueDocument::name(int index) const
{
    d->ensureDecoded();
    if (index < 0 || index >= d->members.size())
        throw EInvalidOperation(QStringLiteral("List index out of bounds (%1)").arg(index));
    return d->members[index].name;
}

// Every change goes through here first. Decoding comes first, as writeDocument would otherwise
// write the old parsed form and a later decode would append to the changed list. Then a node
// shared with other documents is copied, so they keep their values.
void NamedValueDocument::detach()
{
    d->ensureDecoded();
    d.detach();
}

// Replaces the first member of that name, ignoring case, and keeps its place and spelling: putting
// "ID" into {"id":1} changes the value under "id". Otherwise the member goes to the end.
void NamedValueDocument::put(const QString &name, const QVariant &value)
{
    if (d->kind != Kind::Object)
        throw EInvalidOperation(QStringLiteral("Invalid variant operation"));
    // The index stays valid across detach, because a copied node keeps the order of its members.
    const int i = indexOf(name);
    detach();
    if (i >= 0)
        d->members[i].value = value;
    else
        d->members.append(Member{name, value});
}

// Appends without looking for the name, so duplicates can arise; lookups by name then still find
// the earlier one.
void NamedValueDocument::add(const QString &name, const QVariant &value)
{
    if (d->kind != Kind::Object)
        throw EInvalidOperation(QStringLiteral("Invalid variant operation"));
    detach();
    d->members.append(Member{name, value});
}

void NamedValueDocument::append(const QVariant &item)
{
    if (d->kind != Kind::Array)
        throw EInvalidOperation(QStringLiteral("Invalid variant operation"));
    detach();
    d->members.append(Member{QString(), item});
}

void NamedValueDocument::setValue(int index, const QVariant &value)
{
    detach();
    if (index < 0 || index >= d->members.size())
        throw EInvalidOperation(QStringLiteral("List index out of bounds (%1)").arg(index));
    d->members[index].value = value;
}

// Two documents sharing a node are equal at once; others are compared by their JSON text. Member
// order and the case of names therefore count, while [1] and [1.0] are equal because both are
// written as [1].
bool operator==(const NamedValueDocument &a, const NamedValueDocument &b)
{
    return a.d == b.d || a.toJson() == b.toJson();
}

// Writing JSON.

namespace {

void writeString(QString &out, QStringView s)
{
    static const char hex[] = "0123456789abcdef";
    out.append(QLatin1Char('"'));
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        switch (u) {
        case '"':
            out.append(QLatin1String("\\\""));
            break;
        case '\\':
            out.append(QLatin1String("\\\\"));
            break;
        case '\b':
            out.append(QLatin1String("\\b"));
            break;
        case '\f':
            out.append(QLatin1String("\\f"));
            break;
        case '\n':
            out.append(QLatin1String("\\n"));
            break;
        case '\r':
            out.append(QLatin1String("\\r"));
            break;
        case '\t':
            out.append(QLatin1String("\\t"));
            break;
        default:
            if (u < 0x20) {
                const char esc[] = {'\\', 'u', '0', '0', hex[u >> 4], hex[u & 15]};
                out.append(QLatin1String(esc, 6));
            } else {
                out.append(c);
            }
        }
    }
    out.append(QLatin1Char('"'));
}

// JSON has no infinity or NaN, so both become null. to_chars writes the shortest text that reads
// back as the same value, with a point whatever the locale: 0.1 gives 0.1 and 2.0 gives 2.
void writeDouble(QString &out, double v)
{
    if (!std::isfinite(v)) {
        out.append(QLatin1String("null"));
        return;
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(QLatin1String(buf, int(res.ptr - buf)));
}

// Writes straight from the parsed form, without creating nodes or variants, and produces compact
// text with no blanks between tokens.
void writeElement(QString &out, Element e)
{
    switch (e.type()) {
    case ElementType::ARRAY: {
        out.append(QLatin1Char('['));
        bool first = true;
        const simdjson::dom::array array = e.get_array().value_unsafe();
        for (Element item : array) {
            if (!first)
                out.append(QLatin1Char(','));
            first = false;
            writeElement(out, item);
        }
        out.append(QLatin1Char(']'));
        break;
    }
    case ElementType::OBJECT: {
        out.append(QLatin1Char('{'));
        bool first = true;
        const simdjson::dom::object object = e.get_object().value_unsafe();
        for (const auto field : object) {
            if (!first)
                out.append(QLatin1Char(','));
            first = false;
            writeString(out, fromUtf8View(field.key));
            out.append(QLatin1Char(':'));
            writeElement(out, field.value);
        }
        out.append(QLatin1Char('}'));
        break;
    }
    case ElementType::INT64:
        out.append(QString::number(e.get_int64().value_unsafe()));
        break;
    case ElementType::UINT64:
        out.append(QString::number(e.get_uint64().value_unsafe()));
        break;
    case ElementType::DOUBLE:
        writeDouble(out, e.get_double().value_unsafe());
        break;
    case ElementType::STRING:
        writeString(out, fromUtf8View(e.get_string().value_unsafe()));
        break;
    case ElementType::BOOL:
        out.append(e.get_bool().value_unsafe() ? QLatin1String("true") : QLatin1String("false"));
        break;
    case ElementType::NULL_VALUE:
        out.append(QLatin1String("null"));
        break;
    }
}

// Declared ahead because the calls form a circle: writeValue calls toJson, toJson calls
// writeDocument, and that calls writeValue for each member.
void writeValue(QString &out, const QVariant &v);

} // namespace

namespace detail {

void writeDocument(QString &out, const NamedValueDocument::Data &data);

} // namespace detail

void detail::writeDocument(QString &out, const NamedValueDocument::Data &data)
{
    // The flag is read once. If another thread finishes decoding just afterwards, the element is
    // still valid and unchanged, so this path gives the right text without waiting.
    if (!data.isDecoded()) {
        writeElement(out, data.element);
        return;
    }
    const bool isObject = data.kind == NamedValueDocument::Kind::Object;
    out.append(isObject ? QLatin1Char('{') : QLatin1Char('['));
    bool first = true;
    for (const Member &m : data.members) {
        if (!first)
            out.append(QLatin1Char(','));
        first = false;
        if (isObject) {
            writeString(out, m.name);
            out.append(QLatin1Char(':'));
        }
        writeValue(out, m.value);
    }
    out.append(isObject ? QLatin1Char('}') : QLatin1Char(']'));
}

QString NamedValueDocument::toJson() const
{
    QString out;
    detail::writeDocument(out, *d);
    return out;
}

namespace {

// Chooses the JSON form by the type held in the variant. Dates become quoted texts, byte arrays
// are decoded to text first, lists are wrapped as array nodes, and a type without a case of its
// own is written as its string form.
void writeValue(QString &out, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        out.append(QLatin1String("null"));
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        out.append(v.toBool() ? QLatin1String("true") : QLatin1String("false"));
        return;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Long:
    case QMetaType::LongLong:
        out.append(QString::number(v.toLongLong()));
        return;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        out.append(QString::number(v.toULongLong()));
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        writeDouble(out, v.toDouble());
        return;
    case QMetaType::QString:
        writeString(out, *static_cast<const QString *>(v.constData()));
        return;
    case QMetaType::QByteArray:
        writeString(out, DecodeUtf8OrCp1250(v.toByteArray()));
        return;
    case QMetaType::QDateTime:
        writeString(out, dateTimeToJsonText(v.toDateTime()));
        return;
    case QMetaType::QDate:
        writeString(out, dateTimeToJsonText(v.toDate().startOfDay()));
        return;
    case QMetaType::QVariantList: {
        writeValue(out, QVariant(NamedValueDocument::arrayOf(v.toList())));
        return;
    }
    case QMetaType::QStringList: {
        QVariantList items;
        for (const QString &s : v.toStringList())
            items.append(s);
        writeValue(out, QVariant(NamedValueDocument::arrayOf(items)));
        return;
    }
    default:
        break;
    }
    if (holdsDocument(v)) {
        out.append(documentOf(v).toJson());
        return;
    }
    writeString(out, v.toString());
}

} // namespace

bool holdsDocument(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<NamedValueDocument>();
}

QStringList documentTexts(const QVariant &value)
{
    QStringList out;
    if (holdsDocument(value)) {
        const NamedValueDocument doc = documentOf(value);
        for (int i = 0; i < doc.count(); ++i)
            out << doc.value(i).toString();
        return out;
    }
    for (const QVariant &v : value.toList())
        out << v.toString();
    return out;
}

// Returns a document sharing the node with the variant; changing the result does not change the
// variant.
NamedValueDocument documentOf(const QVariant &value)
{
    if (!holdsDocument(value))
        throw EInvalidOperation(QStringLiteral("Invalid variant operation"));
    return *static_cast<const NamedValueDocument *>(value.constData());
}

// Gives access to the document inside the variant for changes in place. QVariant's data()
// separates this variant from its copies, and the document's own detach then separates the node.
// The reference is valid only while the variant keeps its document.
NamedValueDocument &documentIn(QVariant &value)
{
    if (!holdsDocument(value))
        throw EInvalidOperation(QStringLiteral("Invalid variant operation"));
    return *static_cast<NamedValueDocument *>(value.data());
}

QString toJsonText(const QVariant &value)
{
    QString out;
    writeValue(out, value);
    return out;
}

// Whole seconds only; milliseconds and the time zone are not written. parseDateText reads this
// same shape back.
QString dateTimeToJsonText(const QDateTime &value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace qiro

// The routines every caller uses on documents held in variants.

using qiro::documentIn;
using qiro::documentOf;
using qiro::holdsDocument;
using qiro::NamedValueDocument;

namespace {

bool isTextType(const QVariant &v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray;
}

bool isNumberType(const QVariant &v)
{
    return qiro::isNumberVariant(v);
}

bool isIntegralType(const QVariant &v)
{
    return isNumberType(v) && v.metaType().id() != QMetaType::Double && v.metaType().id() != QMetaType::Float;
}

bool isNullValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// The common text form behind the converters and messages. Null gives an empty text, a flag "True"
// or "False", and a document its JSON. Floating values go through the JSON writer to get a point
// and the shortest digits; its "null" for infinity or NaN becomes empty.
QString textOf(const QVariant &v)
{
    if (isNullValue(v))
        return QString();
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return *static_cast<const QString *>(v.constData());
    case QMetaType::QByteArray:
        return DecodeUtf8OrCp1250(v.toByteArray());
    case QMetaType::Bool:
        return BoolToText(v.toBool());
    case QMetaType::Double:
    case QMetaType::Float: {
        const QString json = qiro::toJsonText(v);
        return json == QLatin1String("null") ? QString() : json;
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        // Removes the quotes the JSON writer put around the date; the date format holds nothing
        // that would have been escaped.
        return qiro::toJsonText(v).mid(1).chopped(1);
    default:
        break;
    }
    if (holdsDocument(v))
        return documentOf(v).toJson();
    return v.toString();
}

// The text a message shows for the document argument of a reader.
QString documentText(const QVariant &doc)
{
    // Runs while an error is being reported, so a second failure must not replace the first one.
    try {
        return textOf(doc);
    } catch (const Exception &) {
        return QString();
    }
}

// Both formats take the member name and then the document text; kReadError also takes the
// exception's class and message. The "%b" marks take no argument.
const char kMissingMember[] =
    "Error! Parameter: \"%s\" does not exists in variant list:%b\"\"\"%b%s%b\"\"\"!!";
const char kReadError[] = "Error! Parameter: \"%s\" does not exists in variant list:%b\"\"\"%b%s%b\"\"\"!%b%b"
                          "Error %s with message %s";

// Shared path of the named readers. A blank document gives the default silently; with askFirst
// that shortcut is skipped, so a variant without a document raises and is handled below. A missing
// member gives the default, with a message if showErrors is set. An Exception from the lookup or
// from convert is caught here, reported under the same condition, and ends in the default too.
template <typename T, typename Convert>
T readMember(const QVariant &doc, const QString &name, const T &defaultValue, bool showErrors,
             Convert convert, bool askFirst = false)
{
    try {
        if (!askFirst && JsonIsBlank(doc))
            return defaultValue;
        const NamedValueDocument &d = documentOf(doc);
        const int i = d.indexOf(name);
        if (i >= 0)
            return convert(d.value(i));
        if (showErrors)
            ShowProgramError(FormatB(QString::fromLatin1(kMissingMember), {name, documentText(doc)}));
    } catch (const Exception &e) {
        if (showErrors) {
            ShowProgramError(
                FormatB(QString::fromLatin1(kReadError),
                        {name, documentText(doc), QString::fromLatin1(e.ClassName()), e.Message()}));
        }
    }
    return defaultValue;
}

// ftUnknown belongs here because ResultToParams creates parameters of that type, and their texts
// must go through the decoding in JsonToFieldValue.
bool isStringFieldType(TFieldType t)
{
    switch (t) {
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

bool isDateFieldType(TFieldType t)
{
    return t == ftDate || t == ftTime || t == ftDateTime;
}

// Reads exactly count digits: "2024" grows through 2, 20, 202 to 2024. The caller must have
// checked the length, as s.at does not allow an index past the end.
bool readDigits(const QString &s, int from, int count, int &value)
{
    value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// "yyyy-mm-dd hh:nn:ss", read at its fixed positions.
QDateTime parseDateText(const QString &s)
{
    int y, mo, d, h, mi, sec;
    // The length test stands first because the && chain stops there, before a shorter text is
    // indexed.
    const bool shape = s.size() == 19 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-') &&
                       s.at(10) == QLatin1Char(' ') && s.at(13) == QLatin1Char(':') &&
                       s.at(16) == QLatin1Char(':') && readDigits(s, 0, 4, y) && readDigits(s, 5, 2, mo) &&
                       readDigits(s, 8, 2, d) && readDigits(s, 11, 2, h) && readDigits(s, 14, 2, mi) &&
                       readDigits(s, 17, 2, sec);
    const QDate date(y, mo, d);
    // Fitting digits are not enough: "2024-02-30 10:00:00" has the right shape but names no day,
    // and raises as well.
    if (!shape || !date.isValid())
        throw EConvertError(QStringLiteral("\"%1\" is not a valid date and time").arg(s));
    if (QStringView(s).mid(11) == QLatin1String("00:00:00"))
        return QDateTime(date, QTime(0, 0));
    const QTime time(h, mi, sec);
    if (!time.isValid())
        throw EConvertError(QStringLiteral("\"%1\" is not a valid date and time").arg(s));
    return QDateTime(date, time);
}

// Null equals only null. Numbers compare by value across types, so 5 equals 5.0; a document equals
// only another document. If either side is text, both are compared as text, so 5 equals "5" and
// true equals "True". The order matters: the document test comes before the text test, which keeps
// a document from matching its own JSON text.
bool valuesEqual(const QVariant &a, const QVariant &b)
{
    if (isNullValue(a) || isNullValue(b))
        return isNullValue(a) && isNullValue(b);
    if (isNumberType(a) && isNumberType(b)) {
        if (isIntegralType(a) && isIntegralType(b)) {
            // Values above LLONG_MAX would turn negative in toLongLong: 18446744073709551615 would
            // equal -1. They are compared unsigned, and only with each other.
            const auto big = [](const QVariant &v) {
                return v.metaType().id() == QMetaType::ULongLong && v.toULongLong() > quint64(LLONG_MAX);
            };
            if (big(a) || big(b))
                return big(a) && big(b) && a.toULongLong() == b.toULongLong();
            return a.toLongLong() == b.toLongLong();
        }
        return a.toDouble() == b.toDouble();
    }
    if (holdsDocument(a) || holdsDocument(b))
        return holdsDocument(a) && holdsDocument(b) && documentOf(a) == documentOf(b);
    if (isTextType(a) || isTextType(b))
        return textOf(a) == textOf(b);
    return a == b;
}

} // namespace

// Besides null, the exact text "None" counts as no value; "none" does not.
bool JsonIsNone(const QVariant &value)
{
    if (isNullValue(value))
        return true;
    if (value.metaType().id() == QMetaType::QString)
        return *static_cast<const QString *>(value.constData()) == QLatin1String("None");
    if (value.metaType().id() == QMetaType::QByteArray)
        return value.toByteArray() == "None";
    return false;
}

// Widens JsonIsNone by empty texts and by zero in the number types listed. A false is not blank,
// so the converters return it as a real value rather than the default.
bool JsonIsBlank(const QVariant &value)
{
    if (JsonIsNone(value))
        return true;
    switch (value.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
        return value.toLongLong() == 0;
    case QMetaType::Double:
        return value.toDouble() == 0;
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isEmpty();
    case QMetaType::QByteArray:
        return value.toByteArray().isEmpty();
    default:
        return false;
    }
}

bool JsonNewObject(QVariant &value)
{
    value = QVariant::fromValue(NamedValueDocument());
    return true;
}

// The items start as nulls, so a count of 2 is written as [null,null]; a negative count gives an
// empty array.
bool JsonNewArray(int count, QVariant &value)
{
    value = QVariant::fromValue(NamedValueDocument::arrayOf(QVariantList(qMax(count, 0))));
    return true;
}

bool JsonNewArrayOf(const QVariantList &values, QVariant &value)
{
    value = QVariant::fromValue(NamedValueDocument::arrayOf(values));
    return true;
}

void JsonPut(QVariant &document, const QString &name, const QVariant &value)
{
    documentIn(document).put(name, value);
}

// Bytes are passed on undecoded so that parse can fall back to the other code page. A document is
// written out and parsed again, and null counts as a failure. The output is assigned only after
// parsing, so text and document may be the same variant.
bool JsonParseVar(const QVariant &text, QVariant &document)
{
    std::optional<NamedValueDocument> parsed;
    if (text.metaType().id() == QMetaType::QByteArray)
        parsed = NamedValueDocument::parse(text.toByteArray());
    else if (holdsDocument(text))
        parsed = NamedValueDocument::parse(documentOf(text).toJson());
    else if (!isNullValue(text))
        parsed = NamedValueDocument::parse(textOf(text));
    if (!parsed) {
        document = QVariant();
        return false;
    }
    document = QVariant::fromValue(*parsed);
    return true;
}

void JsonSetNull(QVariant &value)
{
    value = QVariant();
}

// For the text types listed, an empty text is sent as null. Dates become the fixed text form
// whatever the field type says about date or time; values of other types pass unchanged.
void FieldValueToJson(const QVariant &value, TFieldType fieldType, QVariant &result)
{
    if (isNullValue(value)) {
        result = QVariant();
        return;
    }
    switch (fieldType) {
    case ftString:
    case ftBlob:
    case ftMemo:
    case ftWideString: {
        const QString text = textOf(value);
        result = text.isEmpty() ? QVariant() : QVariant(text);
        return;
    }
    case ftDate:
    case ftTime:
    case ftDateTime:
        switch (value.metaType().id()) {
        case QMetaType::QDateTime:
            result = qiro::dateTimeToJsonText(value.toDateTime());
            return;
        case QMetaType::QDate:
            result = qiro::dateTimeToJsonText(value.toDate().startOfDay());
            return;
        case QMetaType::QTime:
            // A time alone sits on the day a date-time number 0 stands for.
            result = qiro::dateTimeToJsonText(QDateTime(QDate(1899, 12, 30), value.toTime()));
            return;
        default:
            result = value;
            return;
        }
    default:
        result = value;
        return;
    }
}

// Builds an array with one object per parameter. An input ftInteger parameter N with value 5
// becomes {"name":"N","kind":"NUMBER","inout":"IN","value":5}. Types without a case are sent as
// "CHAR".
void ParamsToJson(const qiro::Params &params, QVariant &value)
{
    NamedValueDocument list(NamedValueDocument::Kind::Array);
    for (const qiro::Param &p : params) {
        QString kind;
        switch (p.dataType) {
        case ftInteger:
        case ftWord:
        case ftFloat:
            kind = QStringLiteral("NUMBER");
            break;
        case ftDate:
        case ftTime:
        case ftDateTime:
            kind = QStringLiteral("DATE");
            break;
        case ftBlob:
            kind = QStringLiteral("BLOB");
            break;
        default:
            kind = QStringLiteral("CHAR");
            break;
        }
        QString inout = QStringLiteral("IN");
        if (p.paramType == qiro::ParamType::Output || p.paramType == qiro::ParamType::Result)
            inout = QStringLiteral("OUT");
        else if (p.paramType == qiro::ParamType::InputOutput)
            inout = QStringLiteral("INOUT");
        QVariant json;
        // Pure outputs and results carry a null, since their value is to come from the reply.
        if (inout != QLatin1String("OUT"))
            FieldValueToJson(p.value, p.dataType, json);
        NamedValueDocument item;
        item.put(QStringLiteral("name"), p.name);
        item.put(QStringLiteral("kind"), kind);
        item.put(QStringLiteral("inout"), inout);
        item.put(QStringLiteral("value"), json);
        list.append(QVariant::fromValue(item));
    }
    value = QVariant::fromValue(list);
}

QString JsonReadStr(const QVariant &document, const QString &name, const QString &defaultValue,
                    bool showErrors)
{
    // The default is used twice: readMember returns it when the member is missing or fails, and
    // the converter when the member is there but blank.
    return readMember<QString>(document, name, defaultValue, showErrors,
                               [&](const QVariant &v) { return JsonToStrDef(v, defaultValue); });
}

int JsonReadInt(const QVariant &document, const QString &name, int defaultValue, bool showErrors)
{
    return readMember<int>(document, name, defaultValue, showErrors,
                           [&](const QVariant &v) { return JsonToIntDef(v, defaultValue); });
}

double JsonReadFloat(const QVariant &document, const QString &name, double defaultValue, bool showErrors)
{
    return readMember<double>(document, name, defaultValue, showErrors,
                              [&](const QVariant &v) { return JsonToFloatDef(v, defaultValue); });
}

bool JsonReadBool(const QVariant &document, const QString &name, bool defaultValue, bool showErrors)
{
    return readMember<bool>(document, name, defaultValue, showErrors,
                            [&](const QVariant &v) { return JsonToBoolDef(v, defaultValue); });
}

QDateTime JsonReadDateTime(const QVariant &document, const QString &name, const QDateTime &defaultValue,
                           bool showErrors)
{
    return readMember<QDateTime>(
        document, name, defaultValue, showErrors,
        [&](const QVariant &v) {
            // The conversion runs inside readMember, so a malformed date text is caught there and
            // gives the default. A null member becomes a null field and gives the default without
            // a message.
            QVariant field;
            JsonToFieldValue(v, ftDateTime, field);
            return JsonIsBlank(field) ? defaultValue : field.toDateTime();
        },
        true);
}

QVariant JsonReadVar(const QVariant &document, const QString &name, bool showErrors)
{
    // The member keeps its type, so a nested object comes back as a document. Null, missing and
    // failed reads all give an invalid variant.
    return readMember<QVariant>(document, name, QVariant(), showErrors, [](const QVariant &v) { return v; });
}

int JsonCount(const QVariant &document)
{
    // -1 sets a value that is no document apart from an empty one, and makes index checks and
    // loops over the count do nothing.
    if (!holdsDocument(document))
        return -1;
    return documentOf(document).count();
}

void JsonGetItem(const QVariant &document, int index, QVariant &item)
{
    // The item is cleared before the document is read, so the two must be different variants.
    // After an index error it stays null.
    item = QVariant();
    if (index < 0 || index >= JsonCount(document)) {
        ShowProgramError(FormatB(QStringLiteral("Index out of range: \"%s\" in list:%b\"\"\"%b%s%b\"\"\"!!"),
                                 {QString::number(index), documentText(document)}));
        return;
    }
    // Documents are copied on write, so the item is already independent of its list.
    item = documentOf(document).value(index);
}

// Compares with valuesEqual, so an array holding 5 contains "5". An object is searched by its
// member values.
bool JsonArrayContains(const QVariant &document, const QVariant &value)
{
    const int n = JsonCount(document);
    for (int i = 0; i < n; ++i) {
        if (valuesEqual(documentOf(document).value(i), value))
            return true;
    }
    return false;
}

// Copies the members of the reply's "result" object into the parameters by name, converting each
// to its parameter's type. An unknown name gets a new output parameter. A reply that is no
// document raises, while a missing or non-object result changes nothing. If one conversion raises,
// the parameters before it keep their new values.
void ResultToParams(const QVariant &reply, qiro::Params &params)
{
    const QVariant result = documentOf(reply).value(QStringLiteral("result"));
    if (!holdsDocument(result))
        return;
    const NamedValueDocument &members = documentOf(result);
    if (!members.isObject())
        return;
    for (int i = 0; i < members.count(); ++i) {
        const QString name = members.name(i);
        qiro::Param *p = params.findParam(name);
        if (!p)
            p = &params.createParam(name, ftUnknown, qiro::ParamType::Output);
        JsonToFieldValue(members.value(i), p->dataType, p->value);
    }
}

// The way back from JSON to a field. Null stays null for every type, date fields accept dates and
// the fixed text form but no numbers, and types that are neither text nor date take the value as
// it is.
void JsonToFieldValue(const QVariant &value, TFieldType fieldType, QVariant &result)
{
    if (isNullValue(value)) {
        result = QVariant();
        return;
    }
    if (isStringFieldType(fieldType)) {
        // Numbers and flags keep their type; only texts go through the decoding.
        result = isTextType(value) ? QVariant(Utf8ToAnsiChecked(value, true)) : value;
        return;
    }
    if (isDateFieldType(fieldType)) {
        switch (value.metaType().id()) {
        case QMetaType::QDateTime:
            result = value;
            return;
        case QMetaType::QDate:
            result = value.toDate().startOfDay();
            return;
        case QMetaType::QString:
        case QMetaType::QByteArray:
            result = parseDateText(textOf(value));
            return;
        default:
            throw EConvertError(QStringLiteral("\"%1\" is not a valid date and time").arg(textOf(value)));
        }
    }
    result = value;
}

TFieldType JsonKindToFieldType(const QString &kind)
{
    int size = 0;
    return JsonKindToFieldType(kind, 0, size);
}

// The match is case-sensitive and any other kind raises. Only CHAR, BLOB and CLOB report a size,
// CHAR with 10 added: 20 becomes 30. For the rest fieldSize is 0.
TFieldType JsonKindToFieldType(const QString &kind, int size, int &fieldSize)
{
    fieldSize = 0;
    if (kind == QLatin1String("CHAR")) {
        fieldSize = size + 10;
        return ftString;
    }
    if (kind == QLatin1String("INTEGER"))
        return ftInteger;
    if (kind == QLatin1String("FLOAT"))
        return ftFloat;
    if (kind == QLatin1String("DATE"))
        return ftDateTime;
    if (kind == QLatin1String("BLOB")) {
        fieldSize = size;
        return ftBlob;
    }
    if (kind == QLatin1String("CLOB")) {
        fieldSize = size;
        return ftMemo;
    }
    throw Exception(QStringLiteral("JSONKindToDbType: Invalid field kind: \"") + kind +
                    QStringLiteral("\"."));
}

// Zero counts as blank, so a stored 0 gives the default; JsonToStrUnlessNone returns "0" for it
// and keeps an empty text.
QString JsonToStrDef(const QVariant &value, const QString &defaultValue)
{
    return JsonIsBlank(value) ? defaultValue : textOf(value);
}

QString JsonToStrUnlessNone(const QVariant &value, const QString &defaultValue)
{
    return JsonIsNone(value) ? defaultValue : textOf(value);
}

// Blank values, 0 among them, give the default. A value that is there but cannot be an int raises
// EConvertError instead of being cut: 3000000000 and "12.5" both raise, while " 12 " gives 12.
int JsonToIntDef(const QVariant &value, int defaultValue)
{
    if (JsonIsBlank(value))
        return defaultValue;
    const auto overflow = [&] {
        return EConvertError(QStringLiteral("\"%1\" is not a valid integer value").arg(textOf(value)));
    };
    qint64 v = 0;
    if (value.metaType().id() == QMetaType::Bool) {
        v = value.toBool() ? 1 : 0;
    } else if (isIntegralType(value)) {
        // Tested before the conversion, since a large unsigned value would turn negative and could
        // slip through the range check at the end.
        if (value.metaType().id() == QMetaType::ULongLong && value.toULongLong() > quint64(INT_MAX))
            throw overflow();
        v = value.toLongLong();
    } else if (isNumberType(value)) {
        // Rounds by the current floating-point mode, by default to the nearest with halves to
        // even: 2.5 gives 2 and 3.5 gives 4. The range test is negated so that NaN, which fails
        // every comparison, raises too.
        const double d = std::nearbyint(value.toDouble());
        if (!(d >= double(INT_MIN) && d <= double(INT_MAX)))
            throw overflow();
        v = qint64(d);
    } else {
        bool ok = false;
        v = textOf(value).trimmed().toLongLong(&ok);
        if (!ok)
            throw overflow();
    }
    if (v < INT_MIN || v > INT_MAX)
        throw overflow();
    return int(v);
}

double JsonToFloatDef(const QVariant &value, double defaultValue)
{
    if (JsonIsBlank(value))
        return defaultValue;
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (isNumberType(value))
        return value.toDouble();
    bool ok = false;
    const double d = textOf(value).trimmed().toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("\"%1\" is not a valid floating point value").arg(textOf(value)));
    return d;
}

bool JsonToBoolDef(const QVariant &value, bool defaultValue)
{
    if (JsonIsBlank(value))
        return defaultValue;
    // A JSON false is false: its text "False" would otherwise read as set.
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    if (isNumberType(value))
        return value.toDouble() != 0;
    // Other texts count by being present, not by content, so the text "0" reads as true while the
    // number 0 was blank and gave the default.
    return !textOf(value).isEmpty();
}

QString BoolToText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Texts of the RPC layer.

namespace {

int hexValue(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The four characters from `from` as a hexadecimal number; -1 when they are not.
int hex4(QStringView s, qsizetype from)
{
    if (from + 4 > s.size())
        return -1;
    // Each digit shifts the value by four bits: "00e1" runs through 0, 0, 14 and 14 * 16 + 1 =
    // 225, the code of "á".
    int v = 0;
    for (qsizetype i = from; i < from + 4; ++i) {
        const int h = hexValue(s.at(i).unicode());
        if (h < 0)
            return -1;
        v = v * 16 + h;
    }
    return v;
}

bool isAscii(QStringView s)
{
    for (const QChar c : s) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

// Repairs UTF-8 that was read one byte per character. "Ăˇ" goes back to the bytes C3 A1, which are
// valid UTF-8 for "á". Text that is plain ASCII, does not fit the code page or is no valid UTF-8
// comes back as it was, so correct text normally passes unchanged.
QString Utf8ToAnsiChecked(const QVariant &value, bool check)
{
    QByteArray bytes;
    QString undecoded;
    if (value.metaType().id() == QMetaType::QByteArray) {
        bytes = value.toByteArray();
        undecoded = Cp1250ToUnicode(bytes);
    } else {
        undecoded = textOf(value);
        // Text that holds characters the code page lacks cannot be UTF-8 read byte by byte.
        if (isAscii(undecoded) || !IsCp1250Representable(undecoded))
            return undecoded;
        bytes = UnicodeToCp1250(undecoded);
    }
    if (!IsValidUtf8(bytes))
        return undecoded;
    const QString decoded = QString::fromUtf8(bytes);
    if (decoded.isEmpty())
        return undecoded;
    // With check set, the decoded text must also fit the code page. The bytes CE A9 would decode
    // to a Greek omega, which narrows to "?": the count rises from 0 to 1 and the undecoded text
    // is returned.
    if (check) {
        // A character the code page lacks would have become "?" in the single-byte text.
        const QByteArray narrowed = UnicodeToCp1250(decoded);
        if (narrowed.count('?') != bytes.count('?') || narrowed.count('J') != bytes.count('J'))
            return undecoded;
    }
    return decoded;
}

QString EscapeJsonText(const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    const QString decoded = Utf8ToAnsiChecked(text, true);
    QString escaped;
    escaped.reserve(decoded.size() + decoded.size() / 8);
    for (const QChar c : decoded) {
        const char16_t u = c.unicode();
        if (u < 0x7F) {
            escaped.append(c);
            continue;
        }
        const char esc[] = {'\\',       'u', hex[(u >> 12) & 15], hex[(u >> 8) & 15], hex[(u >> 4) & 15],
                            hex[u & 15]};
        escaped.append(QLatin1String(esc, 6));
    }
    // An escape a value already holds reaches the server as an escape, not as text.
    QString out;
    out.reserve(escaped.size());
    const QStringView s(escaped);
    for (qsizetype i = 0; i < s.size();) {
        // Matches two backslashes, "u" and four hex digits, seven characters in all, and writes
        // them with one backslash. Without the digits, the characters are copied singly.
        if (s.at(i) == QLatin1Char('\\') && i + 2 < s.size() && s.at(i + 1) == QLatin1Char('\\') &&
            s.at(i + 2) == QLatin1Char('u') && hex4(s, i + 3) >= 0) {
            out.append(QLatin1String("\\u"));
            out.append(s.mid(i + 3, 4));
            i += 7;
        } else {
            out.append(s.at(i));
            ++i;
        }
    }
    return out;
}

QString UnescapeJsonText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const QStringView s(text);
    for (qsizetype i = 0; i < s.size();) {
        int code;
        // code is set only by the last condition, so it may be read only inside this branch.
        if (s.at(i) == QLatin1Char('\\') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('u') &&
            (code = hex4(s, i + 2)) >= 0) {
            out.append(QChar(char16_t(code)));
            i += 6;
        } else {
            out.append(s.at(i));
            ++i;
        }
    }
    return out;
}

// Strips both ends in the order given below: "/\/a/" first loses its outer slashes to become
// "\/a", then the backslash, and "/a" remains.
QString TrimSlashes(const QString &text)
{
    QStringView s(text);
    // All slashes go first, then all backslashes, so a backslash shields a slash behind it.
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\')}) {
        while (s.startsWith(c))
            s = s.mid(1);
        while (s.endsWith(c))
            s.chop(1);
    }
    return s.toString();
}

// Takes off one slash at most: "a//" becomes "a/".
QString RemoveTrailingSlash(const QString &text)
{
    return text.endsWith(QLatin1Char('/')) ? text.chopped(1) : text;
}

namespace {

// Host and port text of a URL, with or without a scheme.
std::pair<QString, QString> hostAndPort(const QString &url)
{
    QStringView s = QStringView(url).trimmed();
    const qsizetype scheme = s.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        s = s.mid(scheme + 3);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('#')) {
            s = s.left(i);
            break;
        }
    }
    // The last "@" is the divider, so a user part that itself holds one is dropped whole.
    const qsizetype at = s.lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        s = s.mid(at + 1);
    // A bracketed host contains colons of its own, so it is taken up to the "]" before the search
    // for the port's colon could split it.
    if (s.startsWith(QLatin1Char('['))) {
        const qsizetype close = s.indexOf(QLatin1Char(']'));
        if (close > 0) {
            const QStringView rest = s.mid(close + 1);
            return {s.mid(1, close - 1).toString(),
                    rest.startsWith(QLatin1Char(':')) ? rest.mid(1).toString() : QString()};
        }
    }
    const qsizetype colon = s.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return {s.toString(), QString()};
    return {s.left(colon).toString(), s.mid(colon + 1).toString()};
}

} // namespace

QString UrlHost(const QString &url)
{
    return hostAndPort(url).first;
}

// Gives 0 when the port is missing, is no number or lies outside 1 to 65535; no default is derived
// from the scheme.
int UrlPort(const QString &url)
{
    bool ok = false;
    const int port = hostAndPort(url).second.toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 0;
}

// Bool is left out, so callers that accept flags must test for them separately.
bool qiro::isNumberVariant(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}
