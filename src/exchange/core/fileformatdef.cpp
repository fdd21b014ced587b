/*
 * Turns a server reply into a format definition, tests that definition against the storing rules
 * and builds the document that saves it. Everything travels in TFileFormatDefinition, whose rows
 * are maps keyed by column name; nothing is kept between calls. Loading lower-cases the keys, and
 * the later lookups depend on that because map lookup is case-sensitive. The writer does not run
 * the rule check itself, so a caller that wants only sound definitions stored has to check first.
 */
#include "exchange/core/fileformatdef.h"

#include "base/jsondoc.h"

#include <QSet>

namespace qiro::exchange {

namespace {

// Ties a line to its line type by code: a line type with a line code needs a row with this field
// id, and the field may therefore recur across line types.
const QString LineTypeField = QStringLiteral("line_type");

// A missing key, a null and an empty text all come back as empty text, so the rules below treat
// them alike.
QString str(const QVariantMap &row, const char *key)
{
    return row.value(QLatin1String(key)).toString();
}

// The rows of a reply member: a dataset result ({cols, rows}) or an array of objects.
QList<QVariantMap> rowsOf(const QVariant &member)
{
    QList<QVariantMap> rows;
    // A member that is absent or no document yields no rows instead of an error.
    if (!holdsDocument(member))
        return rows;
    const NamedValueDocument doc = documentOf(member);
    if (doc.isArray()) {
        for (int i = 0; i < doc.count(); ++i) {
            const QVariant item = doc.value(i);
            if (!holdsDocument(item))
                continue;
            const NamedValueDocument object = documentOf(item);
            QVariantMap row;
            // Names differing only in case fall together here, and the later one wins.
            for (int m = 0; m < object.count(); ++m)
                row.insert(object.name(m).toLower(), object.value(m));
            rows << row;
        }
        return rows;
    }
    QStringList names;
    const QVariant cols = doc.value(QStringLiteral("cols"));
    // In the dataset form the names stand once and cells are matched by position: cols FIELD_ID,
    // REQUIRED with the row a, y gives field_id = a and required = y.
    for (int c = 0; c < JsonCount(cols); ++c) {
        QVariant col;
        JsonGetItem(cols, c, col);
        names << JsonReadStr(col, QStringLiteral("name")).toLower();
    }
    const QVariant data = doc.value(QStringLiteral("rows"));
    for (int r = 0; r < JsonCount(data); ++r) {
        QVariant line;
        JsonGetItem(data, r, line);
        QVariantMap row;
        for (int c = 0; c < names.size(); ++c) {
            QVariant cell;
            JsonGetItem(line, c, cell);
            // A JSON null is stored as an invalid QVariant, which str() reads as empty text.
            row.insert(names.at(c), JsonIsNone(cell) ? QVariant() : cell);
        }
        rows << row;
    }
    return rows;
}

// Judges by the text form, so 0 and false survive as "0" and "false", while empty text becomes an
// invalid value.
QVariant plainOrNull(const QVariant &value)
{
    return value.isValid() && !value.toString().isEmpty() ? value : QVariant();
}

QVariant rowDocument(const QVariantMap &row, std::initializer_list<const char *> keys)
{
    NamedValueDocument doc;
    // A key the row lacks is still added, with an invalid value, so each document built from one
    // key list has the same members in the same order.
    for (const char *key : keys)
        doc.add(QLatin1String(key), row.value(QLatin1String(key)));
    return doc;
}

} // namespace

bool LayoutHasSeparator(const QString &layoutKey)
{
    return layoutKey.startsWith(QLatin1String("tab"), Qt::CaseInsensitive);
}

bool LayoutIgnoresPositions(const QString &layoutKey)
{
    // Matches anywhere in the key, so it holds whenever LayoutHasSeparator does; a key such as
    // "x_tab" passes here but not there.
    return layoutKey.contains(QLatin1String("tab"), Qt::CaseInsensitive);
}

bool LayoutHasHeaderNames(const QString &layoutKey)
{
    return layoutKey.contains(QLatin1String("heder"), Qt::CaseInsensitive);
}

QString TFileFormatDefinition::FieldDescription(const QString &fieldId) const
{
    // Rows with an empty description are passed over, so a later row with the same id can still
    // supply the name.
    for (const QVariantMap &f : fields)
        if (str(f, "field_id") == fieldId && !str(f, "field_description").isEmpty())
            return str(f, "field_description");
    return fieldId;
}

TFileFormatDefinition FileFormatFromReply(const QVariant &reply)
{
    TFileFormatDefinition def;
    const QVariant head = JsonReadVar(reply, QStringLiteral("head"));
    // Without a head document the head stays empty, and CheckFileFormatRules then reports
    // MissingHead.
    if (holdsDocument(head)) {
        const NamedValueDocument doc = documentOf(head);
        for (int m = 0; m < doc.count(); ++m)
            def.head.insert(doc.name(m).toLower(), JsonIsNone(doc.value(m)) ? QVariant() : doc.value(m));
    }
    def.fields = rowsOf(JsonReadVar(reply, QStringLiteral("fields")));
    def.headfields = rowsOf(JsonReadVar(reply, QStringLiteral("headfields")));
    def.lines = rowsOf(JsonReadVar(reply, QStringLiteral("lines")));
    def.fitems = rowsOf(JsonReadVar(reply, QStringLiteral("fitems")));
    // The rows are numbered as they came; a new row takes the last number + 1.
    for (auto *rows : {&def.headfields, &def.lines, &def.fitems})
        for (int i = 0; i < rows->size(); ++i)
            (*rows)[i].insert(QStringLiteral("rownum"), i + 1);
    return def;
}

bool IsValidSequence(const QString &sequence)
{
    // At least one digit must follow the operator: "=" alone fails, ">1000" passes.
    if (sequence.size() < 2 || !QStringLiteral("=<>").contains(sequence.at(0)))
        return false;
    for (int i = 1; i < sequence.size(); ++i)
        if (sequence.at(i) < u'0' || sequence.at(i) > u'9')
            return false;
    return true;
}

QString SequenceText(const QString &op, qint64 number)
{
    // The operator is not checked, and a negative number gives a text such as "=-5" that
    // IsValidSequence refuses.
    return op.isEmpty() ? QString() : op + QString::number(number);
}

// Stops at the first broken rule, so the order of the checks decides which message the user sees
// when several are broken.
TFileFormatRuleFailure CheckFileFormatRules(const TFileFormatDefinition &d)
{
    const auto fail = [](TFileFormatRule rule, QStringList names = {}) {
        return TFileFormatRuleFailure{rule, std::move(names)};
    };
    for (const char *key : {"format_head_id", "description", "line_tab_type_id"})
        if (d.head.value(QLatin1String(key)).toString().trimmed().isEmpty())
            return fail(TFileFormatRule::MissingHead, {QLatin1String(key)});

    QSet<QString> headIds, lineIds;
    for (const QVariantMap &h : d.headfields)
        headIds.insert(str(h, "field_id"));
    for (const QVariantMap &f : d.fitems)
        lineIds.insert(str(f, "field_id"));
    // Gathers all unused required fields before failing, so one message can list them together.
    // Use in the head fields or in any line type is enough.
    QStringList unused;
    for (const QVariantMap &f : d.fields)
        if (str(f, "required") == QLatin1String("y") && !headIds.contains(str(f, "field_id")) &&
            !lineIds.contains(str(f, "field_id")))
            unused << d.FieldDescription(str(f, "field_id"));
    if (!unused.isEmpty())
        return fail(TFileFormatRule::RequiredFieldUnused, unused);

    const auto lineName = [&d](const QString &lineType) {
        for (const QVariantMap &l : d.lines)
            if (str(l, "line_type_id") == lineType && !str(l, "line_description").isEmpty())
                return str(l, "line_description");
        return lineType;
    };
    QSet<QString> seenLines;
    for (const QVariantMap &l : d.lines) {
        const QString type = str(l, "line_type_id");
        if (seenLines.contains(type))
            return fail(TFileFormatRule::DuplicateLineType, {lineName(type)});
        seenLines.insert(type);
        const QString code = str(l, "line_code");
        const QString sequence = str(l, "sequence");
        if (code.isEmpty() && sequence.isEmpty())
            return fail(TFileFormatRule::LineTypeWithoutRange, {lineName(type)});
        // The range matters only where no line code identifies the line type; beside a code it is
        // not examined.
        if (code.isEmpty() && !IsValidSequence(sequence))
            return fail(TFileFormatRule::BadSequence, {lineName(type)});
        if (!code.isEmpty()) {
            bool hasField = false;
            // The field must belong to this very line type; a row of another line type does not
            // count.
            for (const QVariantMap &f : d.fitems)
                hasField = hasField || (str(f, "line_type_id") == type && str(f, "field_id") == LineTypeField);
            if (!hasField)
                return fail(TFileFormatRule::LineCodeWithoutField, {lineName(type)});
        }
    }
    // Reached with no line fields only if no line type has a code, since a coded one has already
    // failed with LineCodeWithoutField.
    if (d.fitems.isEmpty())
        return fail(TFileFormatRule::NoLineField);

    QSet<QString> seenHead;
    for (const QVariantMap &h : d.headfields) {
        const QString id = str(h, "field_id");
        if (seenHead.contains(id))
            return fail(TFileFormatRule::HeadFieldTwice, {d.FieldDescription(id)});
        seenHead.insert(id);
    }
    QSet<QPair<QString, int>> ordinals;
    QSet<QString> seenLineFields;
    for (const QVariantMap &f : d.fitems) {
        const QString id = str(f, "field_id");
        // Ordinals are unique within a line type: (A, 1) and (B, 1) go together, a second (A, 1)
        // fails. A missing or non-numeric tab_number reads as 0, so two of those in one line type
        // collide.
        const QPair<QString, int> key{str(f, "line_type_id"), f.value(QStringLiteral("tab_number")).toInt()};
        if (ordinals.contains(key))
            return fail(TFileFormatRule::DuplicateOrdinal, {lineName(key.first)});
        ordinals.insert(key);
        if (headIds.contains(id))
            return fail(TFileFormatRule::HeadFieldAsLineField, {d.FieldDescription(id)});
        // For IN formats a field may occur once across all line types, not just once per line;
        // other formats may repeat it.
        if (d.IsIn() && id != LineTypeField && seenLineFields.contains(id))
            return fail(TFileFormatRule::LineFieldTwice, {d.FieldDescription(id)});
        seenLineFields.insert(id);
    }
    return {};
}

QVariant FileFormatWriteDocument(const TFileFormatDefinition &d)
{
    // Works on a copy, so the definition being edited keeps its own write_mode and functioncode.
    QVariantMap head = d.head;
    if (d.IsIn())
        head.insert(QStringLiteral("write_mode"), QString());
    // When both are missing they compare equal too, and an empty functioncode is added.
    if (head.value(QStringLiteral("functioncode")).toString() == head.value(QStringLiteral("t_functioncode")).toString())
        head.insert(QStringLiteral("functioncode"), QString());
    QVariantList headfields, lines, fitems;
    for (const QVariantMap &r : d.headfields)
        headfields << rowDocument(r, {"field_id", "field_type_id", "fix_value", "nullable"});
    for (const QVariantMap &r : d.lines)
        lines << rowDocument(r, {"line_type_id", "line_code", "sequence", "min_length", "max_length"});
    for (const QVariantMap &r : d.fitems)
        fitems << rowDocument(r, {"line_type_id", "field_id", "field_type_id", "start_pos", "field_length",
                                  "field_name", "tab_number", "field_format", "fix_value", "nullable"});
    NamedValueDocument doc;
    NamedValueDocument headDoc;
    // Nulls in the head go out as empty text, whereas nulls in the rows stay null. The map yields
    // the head's keys in sorted order, not in the reply's.
    for (auto it = head.cbegin(); it != head.cend(); ++it)
        headDoc.add(it.key(), plainOrNull(it.value()).isValid() ? it.value() : QVariant(QString()));
    doc.add(QStringLiteral("head"), QVariant(headDoc));
    doc.add(QStringLiteral("headfields"), QVariant(NamedValueDocument::arrayOf(headfields)));
    doc.add(QStringLiteral("lines"), QVariant(NamedValueDocument::arrayOf(lines)));
    doc.add(QStringLiteral("fitems"), QVariant(NamedValueDocument::arrayOf(fitems)));
    return QVariant(doc);
}

} // namespace qiro::exchange
