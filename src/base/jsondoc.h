#pragma once
// Named-value documents: the JSON objects and arrays through which every caller
// builds request arguments and reads results. A document travels in a QVariant.
// Members keep their order, names are matched without regard to case, a name may
// occur more than once (a read finds the first), and a missing member reads as null.
// Copies are cheap (shared until written); parsed documents decode a nested object
// or array only when it is first read, so the rows of a large result cost nothing
// until they are looked at.

#include "base/fieldtype.h"

#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace qiro {

class Params;

class NamedValueDocument
{
public:
    enum class Kind
    {
        Object,
        Array
    };

    // An empty object.
    NamedValueDocument();
    explicit NamedValueDocument(Kind kind);
    NamedValueDocument(const NamedValueDocument &other);
    NamedValueDocument(NamedValueDocument &&other) noexcept;
    NamedValueDocument &operator=(const NamedValueDocument &other);
    NamedValueDocument &operator=(NamedValueDocument &&other) noexcept;
    ~NamedValueDocument();

    static NamedValueDocument arrayOf(const QVariantList &items);

    // A JSON object or array; nothing for any other text. Bytes that are not valid
    // UTF-8 are read as Windows-1250.
    static std::optional<NamedValueDocument> parse(const QByteArray &text);
    static std::optional<NamedValueDocument> parse(const QString &text);

    Kind kind() const;
    bool isObject() const { return kind() == Kind::Object; }
    bool isArray() const { return kind() == Kind::Array; }

    int count() const;
    // Position of the first member of that name (any case); -1 when missing.
    int indexOf(const QString &name) const;
    bool exists(const QString &name) const { return indexOf(name) >= 0; }
    // The member's value; null (an invalid QVariant) when missing.
    QVariant value(const QString &name) const;
    // The value of the member or item at a position.
    QVariant value(int index) const;
    // The member's name at a position; empty for array items.
    QString name(int index) const;

    // Replaces the first member of that name in place, or adds it at the end.
    void put(const QString &name, const QVariant &value);
    // Adds a member even when the name is present.
    void add(const QString &name, const QVariant &value);
    void append(const QVariant &item);
    void setValue(int index, const QVariant &value);

    QString toJson() const;

    operator QVariant() const { return QVariant::fromValue(*this); }

    friend bool operator==(const NamedValueDocument &a, const NamedValueDocument &b);
    friend bool operator!=(const NamedValueDocument &a, const NamedValueDocument &b) { return !(a == b); }

    class Data;

private:
    explicit NamedValueDocument(Data *data);
    void detach();

    QExplicitlySharedDataPointer<Data> d;
};

// The document a variant holds (a shared copy); EInvalidOperation when it holds none.
NamedValueDocument documentOf(const QVariant &value);
NamedValueDocument &documentIn(QVariant &value);
bool holdsDocument(const QVariant &value);
// The texts of a reply's array (a document or a list), in their order.
QStringList documentTexts(const QVariant &value);

// The JSON text of any value (documents, texts, numbers, booleans, dates, null).
QString toJsonText(const QVariant &value);

// The fixed date text of the wire: "yyyy-mm-dd hh:nn:ss".
QString dateTimeToJsonText(const QDateTime &value);
// Whether the value holds a number of any integral or floating type (a bool is none).
bool isNumberVariant(const QVariant &value);

} // namespace qiro

Q_DECLARE_TYPEINFO(qiro::NamedValueDocument, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(qiro::NamedValueDocument)

// None: unassigned, null or the text "None". Blank: none, a 0 held as a 16- or 32-bit
// integer, double, byte, word or 32-bit unsigned, or an empty text.
bool JsonIsNone(const QVariant &value);
bool JsonIsBlank(const QVariant &value);

// Building documents.
bool JsonNewObject(QVariant &value);
bool JsonNewArray(int count, QVariant &value);
bool JsonNewArrayOf(const QVariantList &values, QVariant &value);
void JsonPut(QVariant &document, const QString &name, const QVariant &value);
// Parses the text the variant holds; the result is cleared when it is no object or array.
bool JsonParseVar(const QVariant &text, QVariant &document);
void JsonSetNull(QVariant &value);
void ParamsToJson(const qiro::Params &params, QVariant &value);
void FieldValueToJson(const QVariant &value, TFieldType fieldType, QVariant &result);

// Reading documents: the member converted, or the default when the document is blank,
// the member is missing or the conversion fails. With showErrors a missing member or an
// error is shown in the program-error box.
QString JsonReadStr(const QVariant &document, const QString &name, const QString &defaultValue = QString(),
                    bool showErrors = false);
int JsonReadInt(const QVariant &document, const QString &name, int defaultValue = 0, bool showErrors = false);
double JsonReadFloat(const QVariant &document, const QString &name, double defaultValue = 0,
                     bool showErrors = false);
bool JsonReadBool(const QVariant &document, const QString &name, bool defaultValue = false,
                  bool showErrors = false);
QDateTime JsonReadDateTime(const QVariant &document, const QString &name,
                           const QDateTime &defaultValue = QDateTime(), bool showErrors = false);
QVariant JsonReadVar(const QVariant &document, const QString &name, bool showErrors = false);

// Number of members or items; -1 when the value is no document.
int JsonCount(const QVariant &document);
// A copy of the item at a 0-based index; null (and the program-error box) when out of range.
void JsonGetItem(const QVariant &document, int index, QVariant &item);
bool JsonArrayContains(const QVariant &document, const QVariant &value);
// Output parameters from the reply's `result` object; missing ones are made as outputs of unknown type.
void ResultToParams(const QVariant &reply, qiro::Params &params);
// A result value as a field value: texts through the checked UTF-8 decoding, date texts to
// QDateTime (EConvertError for another shape), everything else as it is.
void JsonToFieldValue(const QVariant &value, TFieldType fieldType, QVariant &result);
// "CHAR", "INTEGER", "FLOAT", "DATE", "BLOB", "CLOB"; any other kind raises an error.
TFieldType JsonKindToFieldType(const QString &kind);
// The same, with the field size of the column's `size`.
TFieldType JsonKindToFieldType(const QString &kind, int size, int &fieldSize);

// Value conversions.
QString JsonToStrDef(const QVariant &value, const QString &defaultValue = QString());
QString JsonToStrUnlessNone(const QVariant &value, const QString &defaultValue = QString());
int JsonToIntDef(const QVariant &value, int defaultValue = 0);
double JsonToFloatDef(const QVariant &value, double defaultValue = 0);
bool JsonToBoolDef(const QVariant &value, bool defaultValue = false);
QString BoolToText(bool value);

// Texts of the RPC layer.
QString EscapeJsonText(const QString &text);
QString Utf8ToAnsiChecked(const QVariant &value, bool check);
QString UnescapeJsonText(const QString &text);
QString TrimSlashes(const QString &text);
QString RemoveTrailingSlash(const QString &text);
QString UrlHost(const QString &url);
int UrlPort(const QString &url);
