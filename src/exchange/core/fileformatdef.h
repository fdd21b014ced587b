#pragma once
// A file format's definition as the client edits it: the head document (kept whole, so
// keys the editor does not touch go back unchanged), the field catalogue of its process
// type, the fields asked when a run starts, the line types and the fields of the lines.
// The rules a definition must keep before the server stores it, and the document that
// stores it, live here without widgets.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace qiro::exchange {

// What the layout kind's key tells: "tab…" separated fields (a separator is kept),
// "…tab…" no start positions and lengths, "…heder…" a header line with column names.
bool LayoutHasSeparator(const QString &layoutKey);
bool LayoutIgnoresPositions(const QString &layoutKey);
bool LayoutHasHeaderNames(const QString &layoutKey);

struct TFileFormatDefinition
{
    QVariantMap head;
    QList<QVariantMap> fields;     // field_id, field_description, required
    QList<QVariantMap> headfields; // field_id, field_description, field_type_id, fix_value, nullable
    QList<QVariantMap> lines;      // line_type_id, line_description, line_code, sequence, min_length, max_length
    QList<QVariantMap> fitems;     // line_type_id, field_id, field_type_id, start_pos, field_length, field_name,
                                   // tab_number, field_format, fix_value, nullable

    QString InOut() const { return head.value(QStringLiteral("in_out")).toString(); }
    bool IsIn() const { return InOut().compare(QLatin1String("IN"), Qt::CaseInsensitive) == 0; }
    // The catalogue's name of a field (its id when the catalogue lacks it).
    QString FieldDescription(const QString &fieldId) const;
};

// The definition from expimp.load_file_format's reply (its rows as datasets or as plain
// rows of objects).
TFileFormatDefinition FileFormatFromReply(const QVariant &reply);

// The first rule a definition breaks, with what its message names.
enum class TFileFormatRule {
    None,
    MissingHead,          // code, name or layout kind empty; `names` holds the empty one's key
    RequiredFieldUnused,  // `names`: the unused required fields' descriptions
    LineCodeWithoutField, // `names`: the line type's description
    NoLineField,
    DuplicateLineType,    // `names`: the line type's description
    LineTypeWithoutRange, // neither a line code nor a sequence range
    DuplicateOrdinal,     // `names`: the line type's description
    HeadFieldTwice,       // `names`: the field's description
    HeadFieldAsLineField, // `names`: the field's description
    LineFieldTwice,       // IN formats: `names`: the field's description
    BadSequence,          // a range that is not "=", "<" or ">" and plain digits
};

struct TFileFormatRuleFailure
{
    TFileFormatRule rule = TFileFormatRule::None;
    QStringList names;
    explicit operator bool() const { return rule != TFileFormatRule::None; }
};

// A sequence range: one of "=", "<", ">" followed by plain decimal digits.
bool IsValidSequence(const QString &sequence);
// The range as stored: the operator and the number in plain digits (">1000"); empty text
// without an operator.
QString SequenceText(const QString &op, qint64 number);

TFileFormatRuleFailure CheckFileFormatRules(const TFileFormatDefinition &definition);

// The expimp.write_file_format document: head as kept and edited, the rows with their
// keys in the order the server reads them, no row numbers or display columns; write_mode
// empty for IN formats; functioncode empty when it is the process type's own.
QVariant FileFormatWriteDocument(const TFileFormatDefinition &definition);

} // namespace qiro::exchange
