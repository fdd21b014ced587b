/*
 * Turns the choices made in search controls into SQL condition text, key lists and captions, and
 * restores check combos from a saved key list. Checked rows are first collected as key strings,
 * then each key passes through one of two small formatters that decide between bare digits and a
 * quoted literal. The Build functions replace the caller's condition, while the Append functions
 * add to the text and leave it unchanged when nothing is chosen. No state is kept between calls.
 */
#include "shell/filterbuilders.h"

#include "base/advutils.h"
#include "base/conversions.h"
#include "base/exception.h"
#include "base/jsondoc.h"
#include "shell/datamod.h"

#include <QLabel>
#include <QRegularExpression>

namespace {

// A key as SQL: an integer as its digits, anything else as a quoted literal.
QString filterKeyText(const QString &key)
{
    // Static, so the pattern is compiled once. With it -12 stays -12, while 12a becomes '12a' and
    // an empty key becomes ''.
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
    if (integer.match(key).hasMatch())
        return key;
    return u'\'' + EscapeSqlQuotes(key) + u'\'';
}

// quote forces a literal even for keys that look like numbers, as a text column needs: 007 gives
// '007' with quote and 007 without.
QString filterQuoted(const QString &key, bool quote)
{
    return quote ? u'\'' + EscapeSqlQuotes(key) + u'\'' : filterKeyText(key);
}

// Keys come in the order in which the box reports its checked rows, and that order carries over
// into the SQL lists.
QStringList filterCheckedKeys(const qiro::CheckComboAccess &box)
{
    QStringList keys;
    for (int i = 0; i < box.CheckedCount(); ++i)
        keys << box.CheckedFieldText(i, box.KeyField());
    return keys;
}

QString filterListField(const qiro::CheckComboAccess &box)
{
    const QString field = box.ListField();
    // The list field may name several fields separated by semicolons; the caption uses the first,
    // so "name;code" gives "name".
    return field.contains(u';') ? field.section(u';', 0, 0) : field;
}

} // namespace

void BuildLookupFunctionFilter(const QString &function, QString &condition, const QString &column,
                               const qiro::LookupChoice *combo, const qiro::CheckComboAccess *control,
                               int keyId)
{
    // Cleared before anything else, so that every early return below leaves an empty condition and
    // not the text of an earlier call.
    condition.clear();
    const auto term = [&](const QString &value) {
        return function + u'(' + column + QStringLiteral(", ") + filterKeyText(value) +
               QStringLiteral(") is not null");
    };
    // A nonzero id wins outright; neither control is looked at.
    if (keyId != 0) {
        condition = term(QString::number(keyId));
        return;
    }
    // A combo that is given settles the matter: if it is hidden or has no key, the condition stays
    // empty and the check control is not consulted.
    if (combo) {
        const QVariant key = combo->KeyValue();
        // A key of 0 counts as no choice, just like a null or empty one.
        if (combo->IsShown() && !JsonIsNone(key) && JsonToStrDef(key) != QLatin1String("0") &&
            !JsonToStrDef(key).isEmpty())
            condition = term(JsonToStrDef(key));
        return;
    }
    if (!control || !control->IsShown() || control->CheckedCount() == 0)
        return;
    const QStringList keys = filterCheckedKeys(*control);
    if (keys.size() == 1) {
        condition = term(keys.first());
        return;
    }
    // Two checked keys 3 and 5 on column s.id give (f(s.id, 3) is not null or f(s.id, 5) is not
    // null). The parentheses keep the alternatives together when the caller joins the condition to
    // others with "and".
    QStringList terms;
    for (const QString &key : keys)
        terms << term(key);
    condition = u'(' + terms.join(QStringLiteral(" or ")) + u')';
}

// This and the next four functions differ only in the SQL function they name; precedence and empty
// results are those of BuildLookupFunctionFilter.
void BuildArtGroupBrandFilter(QString &condition, const QString &column, const qiro::LookupChoice *combo,
                              const qiro::CheckComboAccess *control, int keyId)
{
    BuildLookupFunctionFilter(QStringLiteral("is_artgroup_brand"), condition, column, combo, control, keyId);
}

void BuildStockBrandFilter(QString &condition, const QString &column, const qiro::LookupChoice *combo,
                           const qiro::CheckComboAccess *control, int keyId)
{
    BuildLookupFunctionFilter(QStringLiteral("is_stock_brand"), condition, column, combo, control, keyId);
}

void BuildPrefixIdBrandFilter(QString &condition, const QString &column, const qiro::LookupChoice *combo,
                              const qiro::CheckComboAccess *control, int keyId)
{
    BuildLookupFunctionFilter(QStringLiteral("is_prefix_brand"), condition, column, combo, control, keyId);
}

void BuildPrefixBrandFilter(QString &condition, const QString &column, const qiro::LookupChoice *combo,
                            const qiro::CheckComboAccess *control, int keyId)
{
    BuildLookupFunctionFilter(QStringLiteral("is_prefixstr_brand"), condition, column, combo, control, keyId);
}

void BuildPrefixSiteFilter(QString &condition, const QString &column, const qiro::LookupChoice *combo,
                           const qiro::CheckComboAccess *control, int keyId)
{
    BuildLookupFunctionFilter(QStringLiteral("is_prefix_site"), condition, column, combo, control, keyId);
}

void AppendCheckComboFilter(const qiro::CheckComboAccess &box, const QString &prefix, const QString &column,
                            QString &sql, bool negate, bool quote)
{
    const QStringList keys = filterCheckedKeys(box);
    // With nothing checked no condition is added, so a negated filter excludes nothing.
    if (keys.isEmpty())
        return;
    if (keys.size() == 1) {
        sql += prefix + column + (negate ? QStringLiteral(" <> ") : QStringLiteral(" = ")) +
               filterQuoted(keys.first(), quote);
        return;
    }
    QStringList written;
    for (const QString &key : keys)
        written << filterQuoted(key, quote);
    // The prefix is written once in front of the column: " and ", x.id and the keys 4 and 7 append
    // " and x.id in(4,7)".
    sql += prefix + column + (negate ? QStringLiteral(" not in(") : QStringLiteral(" in(")) +
           written.join(u',') + u')';
}

// Overwrites list, leaving it empty when nothing is checked; the caller supplies any parentheses.
void GetCheckComboKeyList(const qiro::CheckComboAccess &box, bool quote, QString &list)
{
    QStringList written;
    for (const QString &key : filterCheckedKeys(box))
        written << filterQuoted(key, quote);
    list = written.join(u',');
}

// Rows checked before stay checked. Parts are handled one by one, so for "3,x" without byText row
// 3 is already checked when the exception for x is raised. An empty list splits into one empty
// part, which raises as well unless byText is set.
void CheckComboSetKeys(qiro::CheckComboAccess &box, const QString &list, bool byText)
{
    const QString keyField = box.KeyField();
    for (const QString &part : list.split(u',')) {
        QString wanted = part;
        if (!byText) {
            bool ok = false;
            const int number = part.trimmed().toInt(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(part));
            // Rewriting the number drops blanks, a plus sign and leading zeros, so " 07" looks for
            // the key 7.
            wanted = QString::number(number);
        }
        for (int row = 0; row < box.RowCount(); ++row) {
            const QString key = box.RowFieldText(row, keyField);
            if (byText ? key == wanted : key.trimmed() == wanted) {
                // The row's own untrimmed key is passed because the check compares exactly; the
                // test avoids adding a checked row twice.
                if (!IsCheckComboKeyChecked(box, key))
                    box.CheckRow(row);
                // Only the first row with a matching key is taken.
                break;
            }
        }
    }
}

void CheckComboCheckAll(qiro::CheckComboAccess &box)
{
    // CheckRow adds to what is checked, so clearing first avoids repeats and makes the checked
    // order equal the row order.
    box.ClearChecked();
    for (int row = 0; row < box.RowCount(); ++row)
        box.CheckRow(row);
}

bool IsCheckComboKeyChecked(const qiro::CheckComboAccess &box, const QString &key)
{
    for (int i = 0; i < box.CheckedCount(); ++i)
        if (box.CheckedFieldText(i, box.KeyField()) == key)
            return true;
    return false;
}

void AppendCheckComboCaption(QString &text, const QLabel *label, const qiro::CheckComboAccess &box)
{
    if (box.CheckedCount() == 0)
        return;
    if (label)
        text += StripAmpersands(label->text()) + QStringLiteral(": ");
    const QString field = filterListField(box);
    for (int i = 0; i < box.CheckedCount(); ++i)
        text += box.CheckedFieldText(i, field).trimmed() + u',';
    // The count was tested above, so the loop has written at least one comma and this replaces the
    // last: "Colour: Red,Blue;".
    text[text.size() - 1] = u';';
}

void AppendLikeFilter(QString &sql, const QString &prefix, const QString &value, const QString &column,
                      bool leadingWildcard)
{
    const QString trimmed = value.trimmed();
    // A blank value adds no condition, instead of a pattern that would match any text.
    if (trimmed.isEmpty())
        return;
    QString sort;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        sort = dm->CurrentLanguageData().language_nls_sort;
    // Used when there is no data module or its language names no sort; the nls_sort argument needs
    // some value.
    if (sort.isEmpty())
        sort = QStringLiteral("BINARY");
    // Both sides are upper-cased, the column by the database and the value here. The value ab with
    // a leading wildcard on column name gives nls_upper(name,'nls_sort = BINARY') like '%AB%'.
    sql += prefix + QStringLiteral("nls_upper(") + column + QStringLiteral(",'nls_sort = ") +
           EscapeSqlQuotes(sort) + QStringLiteral("') like '") +
           (leadingWildcard ? QStringLiteral("%") : QString()) + EscapeSqlQuotes(trimmed).toUpper() +
           QStringLiteral("%'");
}

void AppendIntFilter(QString &sql, int value, const QString &prefix, const QString &column)
{
    // Zero and negative numbers mean that no filter was entered.
    if (value <= 0)
        return;
    sql += prefix + column + QStringLiteral(" = ") + QString::number(value);
}

// The comparison is case-sensitive and the first match wins; -1 when there is none.
int IndexOfPrefix(const QStringList &items, const QString &prefix)
{
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).startsWith(prefix))
            return i;
    return -1;
}

void SelectAllLookupRows(qiro::CheckComboAccess *lookup)
{
    if (!lookup)
        return;
    // Unlike CheckComboCheckAll, this keeps the existing checks and their order and adds the
    // missing rows behind them.
    for (int row = 0; row < lookup->RowCount(); ++row)
        if (!IsCheckComboKeyChecked(*lookup, lookup->RowFieldText(row, lookup->KeyField())))
            lookup->CheckRow(row);
}
