/*
 * Puts together Oracle conditions, select-list items and filter descriptions as plain text. The
 * condition functions append to the caller's string and return whether they did, so a caller can
 * tell whether the next condition needs an AND. Search values pass through Literal on their way
 * into the SQL, while columns, expressions and aliases are joined in unchanged. A date is written
 * together with the format that reads it back. The multi-select functions read the checked records
 * through CheckedLookup and turn them into key lists or captions. Nothing is remembered between
 * calls: format settings and session language are read each time they are needed.
 */
#include "framework/sqlbuilders.h"

#include "base/advutils.h"
#include "base/conversions.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "framework/numbertext_p.h"
#include "framework/sessionvalues.h"

#include <algorithm>
#include <QDate>
#include <QStringList>

namespace {

// The blanks around AND belong to the constant, so a condition can be joined straight to it.
const QString kCrLf = QStringLiteral("\r\n");
const QString kAnd = QStringLiteral("  AND   ");
// The percent signs are added by SQL concatenation and not inside the literal, so the same pieces
// also fit around a function call such as hungstr('abc').
const QString kWildcardPrefix = QStringLiteral("'%'||");
const QString kWildcardSuffix = QStringLiteral(" || '%'");

// Doubles the inner apostrophes first and adds the outer pair afterwards: O'Neil becomes
// 'O''Neil'. An empty text gives '', which Oracle treats as NULL.
QString Literal(const QString &value)
{
    return QLatin1Char('\'') + EscapeSqlQuotes(value) + QLatin1Char('\'');
}

// Call this only after the value has passed its test: the line break and the AND are written at
// once, and nothing takes them back.
void StartCondition(QString &s, bool addAnd)
{
    s += kCrLf;
    if (addAnd)
        s += kAnd;
}

// A date-time of 0 (the zero day) or earlier counts as no date.
bool HasDate(const QDate &date)
{
    return date.isValid() && date > qiro::ZeroDay();
}

QString ShortDateText(const QDate &date, const TFormatSettings &settings)
{
    return qiro::FormatDateText(QDateTime(date, QTime(0, 0)), settings.ShortDateFormat, settings);
}

// Gives both arguments of to_date. Text and format come from one copy of the settings, so they
// agree with each other: under YYYY.MM.DD, 5 March 2024 gives '2024.03.05','YYYY.MM.DD'.
QString DateAndFormatArgs(const QDate &date)
{
    const TFormatSettings settings = TFormatSettings::Current();
    return Literal(ShortDateText(date, settings)) + QLatin1Char(',') + Literal(settings.ShortDateFormat);
}

// The function is applied to the value and not to the column, so the column must already hold text
// in the form the function gives. For the value kov, the column c and hungstr, without a leading
// wildcard, the result is c LIKE hungstr('kov') || '%', followed by the range from hungstr('kov')
// up to that text with char(1114111) added.
bool AddWrappedCondition(QString &s, const QString &function, const QString &value, const QString &column,
                         bool leadingWildcard, bool negate, bool addAnd)
{
    if (value.isEmpty())
        return false;
    StartCondition(s, addAnd);
    s += column;
    s += negate ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ");
    if (leadingWildcard)
        s += kWildcardPrefix;
    const QString form = function + QLatin1Char('(') + Literal(value) + QLatin1Char(')');
    s += form + kWildcardSuffix;
    // A beginning typed without wildcards is also asked as the range of the texts that begin
    // so, which an index of the column serves: a LIKE of an expression is never served so.
    if (!leadingWildcard && !negate && !value.contains(QLatin1Char('%')) && !value.contains(QLatin1Char('_')))
        s += QStringLiteral(" AND %1 >= %2 AND %1 < %2 || char(1114111)").arg(column, form);
    return true;
}

// Both bounds are inclusive. Oracle counts date arithmetic in days, so 0.99999 is 86399.136 of the
// 86400 seconds and gives 23:59:59, while a whole 1 would let in midnight of the next day.
bool AddDateCondition(QString &s, const QString &column, bool addAnd, const QDate &date, bool upTo)
{
    if (!HasDate(date))
        return false;
    StartCondition(s, addAnd);
    s += column;
    s += upTo ? QStringLiteral(" <= to_date(") : QStringLiteral(" >= to_date(");
    s += DateAndFormatArgs(date);
    // The upper bound reaches the last second of its day.
    s += upTo ? QStringLiteral(") + 0.99999") : QStringLiteral(")");
    return true;
}

// The numbers used in the SQL are one higher than those of ActiveLanguage, so active language 0 is
// sent as 1. This leaves 0 free to mean the active language.
int EffectiveLanguage(int language)
{
    return language == 0 ? qiro::CurrentSessionValues()->ActiveLanguage() + 1 : language;
}

// The bare form lets a numeric key be compared as a number: 1234 stays 1234, while A12 becomes
// 'A12'.
QString KeyText(const QString &key)
{
    return IsAllDigits(key) ? key : Literal(key);
}

// Reading a text moves the list data set of the combo, so do not count on its position afterwards.
// The count is taken once, so the checked list must not change during the loop.
QStringList CheckedTexts(const qiro::CheckedLookup &combo, const QString &field)
{
    QStringList texts;
    const int count = combo.CheckedCount();
    for (int i = 0; i < count; ++i)
        texts << combo.CheckedFieldText(i, field);
    return texts;
}

QStringList CheckedKeys(const qiro::CheckedLookup &combo)
{
    QStringList keys = CheckedTexts(combo, combo.KeyField());
    for (QString &key : keys)
        key = KeyText(key);
    return keys;
}

} // namespace

// With upper, the server folds column and value by the same NLS rules, so neither side is folded
// here. The value ab with useLike and upper gives NLS_UPPER(c) LIKE NLS_UPPER('ab') || '%'; with
// neither it gives c = 'ab'.
bool AddStrCondition(QString &s, const QString &value, const QString &column, bool leadingWildcard,
                     bool negate, bool addAnd, bool useLike, bool upper)
{
    if (value.isEmpty())
        return false;
    StartCondition(s, addAnd);
    s += upper ? QStringLiteral("NLS_UPPER(") + column + QLatin1Char(')') : column;
    if (useLike)
        s += negate ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ");
    else
        s += negate ? QStringLiteral(" <> ") : QStringLiteral(" = ");
    if (leadingWildcard)
        s += kWildcardPrefix;
    s += upper ? QStringLiteral("NLS_UPPER(") + Literal(value) + QLatin1Char(')') : Literal(value);
    if (useLike)
        s += kWildcardSuffix;
    // A beginning typed without wildcards, and without letters where case is folded (a tax
    // number, a post code), is also the range of the column's texts that begin so, which an
    // index of the column serves.
    const bool caseless = !upper || std::none_of(value.cbegin(), value.cend(), [](QChar c) { return c.isLetter(); });
    // LIKE reads % and _ in the value as wildcards, but >= and < take them as ordinary characters:
    // for a%b the range would lose axb. A leading wildcard or a NOT LIKE also asks for texts
    // outside the range. The range uses the bare column, so under case folding it holds only for
    // values without letters: 1234 gets it, 12ab does not.
    if (useLike && !negate && !leadingWildcard && caseless && !value.contains(QLatin1Char('%')) &&
        !value.contains(QLatin1Char('_')))
        s += QStringLiteral(" AND %1 >= %2 AND %1 < %2 || char(1114111)").arg(column, Literal(value));
    return true;
}

bool AddHungStrCondition(QString &s, const QString &value, const QString &column, bool leadingWildcard,
                         bool negate, bool addAnd, bool)
{
    return AddWrappedCondition(s, QStringLiteral("hungstr"), value, column, leadingWildcard, negate, addAnd);
}

bool AddSynonymCondition(QString &s, const QString &value, const QString &column, bool leadingWildcard,
                         bool negate, bool addAnd, bool)
{
    return AddWrappedCondition(s, QStringLiteral("synonym_str"), value, column, leadingWildcard, negate,
                               addAnd);
}

// Without always, zero and negative numbers count as not given. The test is written as a negated
// "greater than" so that NaN, which fails every comparison, is left out too. With always, 0 and -1
// are compared like other numbers.
bool AddNumCondition(QString &s, const QString &column, bool negate, double value, bool addAnd, bool always)
{
    if (!(value > 0) && !always)
        return false;
    StartCondition(s, addAnd);
    s += column;
    s += negate ? QStringLiteral(" <> ") : QStringLiteral(" = ");
    // SQL wants "." whatever the user's decimal separator is: "col = 1,5" would not parse.
    s += qiro::detail::PlainNumberText(value);
    return true;
}

bool AddDateFromCondition(QString &s, const QString &column, bool addAnd, const QDate &date)
{
    return AddDateCondition(s, column, addAnd, date, false);
}

bool AddDateToCondition(QString &s, const QString &column, bool addAnd, const QDate &date)
{
    return AddDateCondition(s, column, addAnd, date, true);
}

// The form for no date is still a date expression, so it fits wherever SQL expects one. It is a
// NULL, so a comparison with it by = or < is never true.
QString SqlDateLiteral(const QDate &date)
{
    if (!HasDate(date))
        return QStringLiteral("to_date(NULL)");
    return QStringLiteral("to_date(") + DateAndFormatArgs(date) + QLatin1Char(')');
}

// The value goes in as SQL and only the two results are quoted: state, 1, Open and Closed give
// DECODE(state, 1, 'Open', 'Closed' ). One arg call inserts all four together, so a %1 inside a
// text is not replaced again.
QString SqlDecode4(const QString &expression, const QString &value, const QString &thenText,
                   const QString &elseText)
{
    return QStringLiteral("DECODE(%1, %2, %3, %4 )")
        .arg(expression, value, Literal(thenText), Literal(elseText));
}

QString SqlDecode4As(const QString &expression, const QString &value, const QString &thenText,
                     const QString &elseText, const QString &alias)
{
    return SqlDecode4(expression, value, thenText, elseText) + QStringLiteral(" as ") + alias;
}

namespace {

// DECODE reads the texts as pairs of search value and result, and an odd one at the end is the
// default. Five texts are therefore two pairs and a default, seven are three pairs, nine are four.
// Unlike in SqlDecode4, the search values are quoted too. The list holds pointers, so the texts
// must live until the call returns.
QString DecodeOfTexts(const QString &expression, std::initializer_list<const QString *> texts)
{
    QString out = QStringLiteral("DECODE(") + expression;
    for (const QString *text : texts)
        out += QStringLiteral(", ") + Literal(*text);
    return out + QStringLiteral(" )");
}

} // namespace

QString SqlDecode6(const QString &expression, const QString &t1, const QString &t2, const QString &t3,
                   const QString &t4, const QString &t5)
{
    return DecodeOfTexts(expression, {&t1, &t2, &t3, &t4, &t5});
}

QString SqlDecode8As(const QString &expression, const QString &t1, const QString &t2, const QString &t3,
                     const QString &t4, const QString &t5, const QString &t6, const QString &t7,
                     const QString &alias)
{
    return DecodeOfTexts(expression, {&t1, &t2, &t3, &t4, &t5, &t6, &t7}) + QStringLiteral(" as ") + alias;
}

QString SqlDecode10As(const QString &expression, const QString &t1, const QString &t2, const QString &t3,
                      const QString &t4, const QString &t5, const QString &t6, const QString &t7,
                      const QString &t8, const QString &t9, const QString &alias)
{
    return DecodeOfTexts(expression, {&t1, &t2, &t3, &t4, &t5, &t6, &t7, &t8, &t9}) + QStringLiteral(" as ") +
           alias;
}

// With the table units, the expression u.id and active language 1, a language of 0 gives
// paramsname('units', 2, u.id).
QString SqlParamsName(const QString &table, const QString &idExpression, int language)
{
    return QStringLiteral("paramsname(") + Literal(table) + QStringLiteral(", ") +
           QString::number(EffectiveLanguage(language)) + QStringLiteral(", ") + idExpression +
           QLatin1Char(')');
}

QString SqlParamsNameAs(const QString &table, const QString &idExpression, const QString &alias, int language)
{
    return SqlParamsName(table, idExpression, language) + QStringLiteral(" as ") + alias;
}

// The third argument, where SqlParamsName puts its single id, is Null here and the id list goes
// fourth. The order of the arguments decides which form the server function sees.
QString SqlParamsNameListAs(const QString &table, const QString &idListExpression, const QString &alias,
                            const QString &separator, int language)
{
    return QStringLiteral("paramsname(") + Literal(table) + QStringLiteral(", ") +
           QString::number(EffectiveLanguage(language)) + QStringLiteral(", Null, ") + idListExpression +
           QStringLiteral(", Null, ") + Literal(separator) + QStringLiteral(" ) as ") + alias;
}

// Ten blanks are as wide as the comma prefix, so the expressions line up. Pass first for the
// opening item alone, or the list gets a comma too few or too many.
void AddSelectColumn(QString &s, const QString &expression, const QString &alias, bool first)
{
    s += first ? QString(10, QLatin1Char(' ')) : QStringLiteral("        , ");
    s += expression + QStringLiteral(" AS ") + alias + kCrLf;
}

void AddSelectExpr(QString &s, const QString &expression, bool first)
{
    s += first ? QString(10, QLatin1Char(' ')) : QStringLiteral("        , ");
    s += expression + kCrLf;
}

void AppendCommaLine(QString &s, const QString &item)
{
    s += QStringLiteral("        , ") + item + QLatin1Char(' ') + kCrLf;
}

void AppendAndLine(QString &s, const QString &condition)
{
    s += kAnd + condition + QLatin1Char(' ') + kCrLf;
}

// Searches from the end, so the ORDER BY of the whole statement is found before one in a subquery
// above it. Case does not matter, and -1 means no such line.
int FindOrderByLine(const QStringList &lines)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).toUpper().contains(QLatin1String("ORDER")))
            return int(i);
    }
    return -1;
}

// Handles every matching line, not just the first; offset may be 0 or negative. The list is
// changed while it is walked, so with a positive offset a new text that itself contains the match
// is found again and replaces a further line.
void ReplaceLineAfterMatch(QStringList &lines, const QString &match, const QString &newText, int offset)
{
    const QString upperMatch = match.toUpper();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).toUpper().contains(upperMatch))
            continue;
        const qsizetype target = i + offset;
        // A match near either end may point past the list: there is nothing to replace then.
        if (target < 0 || target >= lines.size())
            continue;
        // A target line containing "--", the start of an SQL comment, keeps its text.
        if (!lines.at(target).contains(QLatin1String("--")))
            lines[target] = newText;
    }
}

// Apply this once per value: a second pass would turn the two apostrophes into four.
QString EscapeSqlQuotes(const QString &text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('\''), QLatin1String("''"));
}

// Accepts both the * and ? of file patterns and the % and _ of SQL. Without a leading star, a?c
// gives a_c. A doubled star at the start counts once, so **ab gives %ab.
QString WildcardToLike(const QString &pattern)
{
    QString out;
    bool leading = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') || c == QLatin1Char('*')) {
            if (i == 0) {
                out += QLatin1Char('%');
                leading = true;
                continue;
            }
            if (leading && i == 1)
                continue;
            // The first star after the beginning ends the result and the rest is dropped, which
            // widens the search: ab*cd gives ab%, and *ab*cd gives %ab%.
            out += QLatin1Char('%');
            break;
        }
        if (c == QLatin1Char('?') || c == QLatin1Char('_')) {
            if (!leading)
                out += QLatin1Char('_');
            continue;
        }
        out += c;
    }
    return out;
}

QString UpperNoAccents(const QString &text)
{
    // Both tables are read with one index, so a new letter must go into both at the same place.
    // Upper-casing comes first, so capitals are enough: Győr becomes GYOR.
    static const char16_t accented[] = u"ÁÉÍÓŐÖÚŰÜ";
    static const char16_t plain[] = u"AEIOOOUUU";
    QString upper = text.toUpper();
    for (QChar &c : upper) {
        for (int i = 0; accented[i] != 0; ++i) {
            if (c.unicode() == accented[i]) {
                c = QChar(plain[i]);
                break;
            }
        }
    }
    return upper;
}

// The column name is left to the caller. Keys 5 and A1 give " IN (5,'A1')"; an empty result means
// there is no condition to write.
QString LookupSelectionInClause(const qiro::CheckedLookup &combo)
{
    const QStringList keys = CheckedKeys(combo);
    if (keys.isEmpty())
        return QString();
    if (keys.size() == 1)
        return QStringLiteral("= ") + keys.first();
    return QStringLiteral(" IN (") + keys.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Without bare, digit keys are quoted as well, and at least one record must be checked, since
// Oracle takes no empty IN list.
QString LookupSelectionKeyList(const qiro::CheckedLookup &combo, bool bare)
{
    if (bare)
        return CheckedKeys(combo).join(QLatin1Char(','));
    QStringList literals = CheckedTexts(combo, combo.KeyField());
    for (QString &key : literals)
        key = Literal(key);
    return QStringLiteral(" in (") + literals.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Each entry brings its own closing "; ", so entries can be appended in any order without a
// separator between them.
void AppendFilterDesc(QString &description, const QString &caption, const QString &value)
{
    if (value.isEmpty())
        return;
    description += StripAmpersands(caption) + QStringLiteral(": ") + value + QStringLiteral("; ");
}

void AppendCheckBoxDesc(QString &description, const QString &caption, bool checked)
{
    if (checked)
        description += StripAmpersands(caption) + QStringLiteral("; ");
}

QString LookupSelectionCaption(const qiro::CheckedLookup &combo)
{
    // A lookup with several list fields is described by word 2 of the field list, one with a
    // single field by that field.
    QString field = combo.ListField();
    if (field.contains(QLatin1Char(';')))
        field = ExtractNthWord(2, field, QStringLiteral(";"));
    const QStringList texts = CheckedTexts(combo, field);
    if (texts.isEmpty())
        return QString();
    const QString separator =
        QLatin1Char(' ') + GetLangText(-10272, QStringLiteral("vagy")) + QLatin1Char(' ');
    return QLatin1Char('(') + texts.join(separator) + QLatin1Char(')');
}

// A missing end stays blank but the dash remains: with "%s - %s", a start of 2024.03.05 alone
// gives "2024.03.05 - ". A translated pattern must keep the start before the end.
QString DateRangeText(const QDate &from, const QDate &to)
{
    const TFormatSettings settings = TFormatSettings::Current();
    const auto text = [&settings](const QDate &date) {
        return HasDate(date) ? ShortDateText(date, settings) : QString();
    };
    return FormatB(GetLangText(1011178, QStringLiteral("%s - %s")), {text(from), text(to)});
}
