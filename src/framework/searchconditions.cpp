/*
 * Builds the condition text of a search together with its bound values and a readable summary. The
 * filter methods end in condition(), which feeds both the joined text and the separate list, while
 * param() stores a value and returns the placeholder to write for it. Filters left empty add
 * nothing. The object gathers state from call to call, so the order of calls sets the order of the
 * lines, of the parameters and of the summary.
 */
#include "framework/searchconditions.h"

#include "framework/sqlbuilders.h"

#include <QtMath>

#include <cfenv>
#include <cmath>

namespace qiro {

// The backslash is escaped along with the two wildcards because the LIKE texts built below name it
// as their escape character. As a prefix, 5%_a becomes 5\%\_a% and only the last percent sign is a
// wildcard.
QString SearchLikeValue(const QString &text, bool contains)
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    return contains ? QLatin1Char('%') + escaped + QLatin1Char('%') : escaped + QLatin1Char('%');
}

qint64 SearchWholeBoundEven(double value)
{
    // Whatever rounding mode the caller left, to the nearest with halves to the even neighbour.
    const int mode = std::fegetround();
    // The rounding mode is shared by the whole thread, so it is set just for this one call and
    // then put back. 2.5 gives 2 and 3.5 gives 4.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    return qint64(rounded);
}

TSearchConditions::TSearchConditions(QString paramPrefix) : m_prefix(std::move(paramPrefix)) {}

QList<QPair<QString, QString>> TSearchConditions::textParams() const
{
    QList<QPair<QString, QString>> out;
    out.reserve(params.size());
    for (const auto &[name, value] : params)
        out.append({name, value.toString()});
    return out;
}

// Keeps the joined text and the list in step; a condition added to only one of them would be lost
// to readers of the other.
void TSearchConditions::condition(const QString &c)
{
    AppendAndLine(where, c);
    conditions << c;
}

void TSearchConditions::describe(const QString &item)
{
    if (!description.isEmpty())
        description += QStringLiteral(", ");
    description += item;
}

void TSearchConditions::describe(const QString &caption, const QString &value)
{
    describe(QStringLiteral("%1 = %2").arg(caption, value));
}

QString TSearchConditions::param(const QVariant &value)
{
    // The number comes from the size of the whole list, parameters named by the caller included.
    // With the prefix pflt and two parameters present the next is pflt3. A name chosen by the
    // caller must not take this form, or two entries could share it.
    return param(QStringLiteral("%1%2").arg(m_prefix).arg(params.size() + 1), value);
}

QString TSearchConditions::param(const QString &name, const QVariant &value)
{
    params.append({name, value});
    return QLatin1Char(':') + name;
}

QString TSearchConditions::like(const QString &column, const QString &text, bool contains, TSearchCase cs)
{
    // The value is stored at once, so a caller of like() has to use the returned text, or a
    // parameter stays behind without a placeholder.
    const QString value = param(SearchLikeValue(text, contains));
    switch (cs) {
    case TSearchCase::Exact:
        return QStringLiteral("%1 LIKE %2 ESCAPE '\\'").arg(column, value);
    case TSearchCase::NlsUpper:
        return QStringLiteral("NLS_UPPER(%1) LIKE NLS_UPPER(%2) ESCAPE '\\'").arg(column, value);
    case TSearchCase::Upper:
        break;
    }
    // Both sides are converted, so the typed text need not be upper case already.
    return QStringLiteral("UPPER(%1) LIKE UPPER(%2) ESCAPE '\\'").arg(column, value);
}

void TSearchConditions::match(const QString &column, const QString &text, bool contains, TSearchCase cs)
{
    if (!text.isEmpty())
        condition(like(column, text, contains, cs));
}

void TSearchConditions::text(const TSearchTextFilter &f, const QString &column, bool contains, TSearchCase cs)
{
    if (f.text.isEmpty())
        return;
    match(column, f.text, contains, cs);
    describe(f.caption, f.text);
}

// Adds no parameter, so the numbering of later ones does not move. The prefix has to bring its own
// operator, as the number follows it directly.
void TSearchConditions::keyLiteral(const TSearchKeyFilter &f, const QString &prefix)
{
    if (f.key <= 0)
        return;
    condition(prefix + QString::number(f.key));
    describe(f.caption, f.text);
}

void TSearchConditions::key(const TSearchKeyFilter &f, const QString &column)
{
    if (f.key <= 0)
        return;
    key(column, f.key);
    describe(f.caption, f.text);
}

void TSearchConditions::key(const QString &column, int key)
{
    if (key > 0)
        condition(QStringLiteral("%1 = %2").arg(column, param(key)));
}

void TSearchConditions::among(const QString &column, const QList<int> &ids)
{
    if (ids.isEmpty())
        return;
    // A single id gets a plain equality. For the ids 4 and 7 on a fresh builder with the prefix
    // pflt the result is IN (:pflt1, :pflt2). Unlike key(), ids of 0 or below are not left out
    // here.
    if (ids.size() == 1) {
        condition(QStringLiteral("%1 = %2").arg(column, param(ids.first())));
        return;
    }
    QStringList names;
    for (int id : ids)
        names << param(id);
    condition(QStringLiteral("%1 IN (%2)").arg(column, names.join(QStringLiteral(", "))));
}

void TSearchConditions::selection(const TSearchSelectionFilter &f, const QString &column)
{
    if (f.clause.trimmed().isEmpty())
        return;
    // The clause goes into the statement as it stands, without a parameter, so it must be finished
    // SQL that starts with its operator.
    condition(column.trimmed() + QLatin1Char(' ') + f.clause.trimmed());
    describe(f.caption, f.checkedCaptions);
}

// The interval as the criteria's description names it: an empty bound names nothing, whatever
// its field's mask shows.
static QString scDateRangeText(const TSearchDateFilter &f)
{
    return QStringLiteral("%1 = %2-%3")
        .arg(f.caption, f.from.isValid() ? f.fromText : QString(), f.to.isValid() ? f.toText : QString());
}

void TSearchConditions::dateLiterals(const TSearchDateFilter &f, const QString &column)
{
    QString c;
    if (AddDateFromCondition(c, column, false, f.from))
        condition(c.trimmed());
    // The same text serves both bounds, so it is emptied before the second; otherwise the from
    // condition could be added twice.
    c.clear();
    if (AddDateToCondition(c, column, false, f.to))
        condition(c.trimmed());
    if (f.from.isValid() || f.to.isValid())
        describe(scDateRangeText(f));
}

void TSearchConditions::dates(const TSearchDateFilter &f, const QString &column, bool describeIt)
{
    if (f.from.isValid())
        condition(QStringLiteral("%1 >= %2").arg(column, param(f.from)));
    // The upper bound is the day after, exclusive: a to date of 31 March becomes < 1 April, which
    // keeps rows with a time of day on the 31st.
    if (f.to.isValid())
        condition(QStringLiteral("%1 < %2").arg(column, param(f.to.addDays(1))));
    if (describeIt && (f.from.isValid() || f.to.isValid()))
        describe(scDateRangeText(f));
}

// Adds no description; a caller that wants the interval in the summary has to describe it itself.
void TSearchConditions::dateTimes(const QString &column, const QDate &from, const QDate &to)
{
    if (from.isValid())
        condition(QStringLiteral("%1 >= %2").arg(column, param(QDateTime(from, QTime(0, 0)))));
    // Before the next day's start: the whole last day.
    if (to.isValid())
        condition(QStringLiteral("%1 < %2").arg(column, param(QDateTime(to.addDays(1), QTime(0, 0)))));
}

void TSearchConditions::amountLiterals(const TSearchAmountFilter &f, const QString &column)
{
    // Rounding comes before the test for zero, so a bound of 0.4 becomes 0 and counts as no bound,
    // both here and in the summary.
    const qint64 from = qRound64(f.from), to = qRound64(f.to);
    if (from != 0)
        condition(QStringLiteral("%1 >= %2").arg(column).arg(from));
    if (to != 0)
        condition(QStringLiteral("%1 <= %2").arg(column).arg(to));
    if (from != 0 || to != 0)
        describe(QStringLiteral("%1 = %2..%3").arg(f.caption, f.fromText, f.toText));
}

void TSearchConditions::amount(const TSearchAmountFilter &f, const QString &expression)
{
    // The same rounding as in amountLiterals, but the whole numbers are bound and the left side
    // may be any expression.
    const qint64 from = qRound64(f.from), to = qRound64(f.to);
    if (from != 0)
        condition(QStringLiteral("%1 >= %2").arg(expression, param(from)));
    if (to != 0)
        condition(QStringLiteral("%1 <= %2").arg(expression, param(to)));
    if (from != 0 || to != 0)
        describe(QStringLiteral("%1 = %2..%3").arg(f.caption, f.fromText, f.toText));
}

void TSearchConditions::wholeAmounts(const QString &column, double from, double to)
{
    // Zero is tested before rounding here, unlike in amount(): a from value of 0.4 is a bound and
    // is bound as 0. Nothing is described.
    if (from != 0)
        condition(QStringLiteral("%1 >= %2").arg(column, param(SearchWholeBoundEven(from))));
    if (to != 0)
        condition(QStringLiteral("%1 <= %2").arg(column, param(SearchWholeBoundEven(to))));
}

void TSearchConditions::flag(const TSearchCheckFilter &f, const QString &c)
{
    if (!f.checked)
        return;
    condition(c);
    describe(f.caption);
}

void TSearchConditions::tristate(int state, const QString &whenTicked, const QString &whenUnticked)
{
    if (state == 1)
        condition(whenTicked);
    else if (state == 0)
        condition(whenUnticked);
}

void TSearchConditions::pair(const TSearchCheckFilter &first, const QString &firstCondition,
                             const TSearchCheckFilter &second, const QString &secondCondition)
{
    // Equal states put no limit on the result, so neither condition nor description is added. Past
    // this point exactly one box is ticked.
    if (first.checked == second.checked)
        return;
    const TSearchCheckFilter &ticked = first.checked ? first : second;
    condition(first.checked ? firstCondition : secondCondition);
    describe(ticked.caption);
}

} // namespace qiro
