#pragma once
// The one builder of a search's conditions: the ANDed condition lines, the values they
// bind (typed: texts, numbers, dates go to the server as what they are) and the readable
// description of the criteria applied, one filter at a time. A typed text reaches the
// server only as a bound parameter and, in a LIKE, matches itself literally ("%", "_" and
// "\" escaped); only the program's own expressions, integer keys written as numbers and the
// digit-only keys of a multi-select list (LookupSelectionInClause) stand in the text.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro {

// A filter's label as the window shows it, with what the user typed or chose.
struct TSearchTextFilter
{
    QString caption, text;
};
// A combo edit's text and integer key (a key above 0 filters).
struct TSearchKeyFilter
{
    QString caption, text;
    int key = 0;
};
// An edit with a text key (e.g. an order number and the vehicle's basic-data key).
struct TSearchTextKeyFilter
{
    QString caption, text, key;
};
struct TSearchDateFilter
{
    QString caption;
    QDate from, to;
    QString fromText, toText;
};
struct TSearchAmountFilter
{
    QString caption;
    double from = 0, to = 0;
    QString fromText, toText;
};
// The checked rows of a multi-select filter: " IN (...)" or "= k" and their captions.
struct TSearchSelectionFilter
{
    QString caption, clause, checkedCaptions;
};
struct TSearchCheckFilter
{
    QString caption;
    bool checked = false;
};

// How a LIKE compares: as typed, upper-cased, or upper-cased by the database's language rules.
enum class TSearchCase
{
    Exact,
    Upper,
    NlsUpper
};

// A typed text as a LIKE value that matches it literally, "%" appended (prefix) or put on
// both sides (contains).
QString SearchLikeValue(const QString &text, bool contains);

// Rounds an amount bound to a whole number, halves to the even neighbour.
qint64 SearchWholeBoundEven(double value);

class TSearchConditions
{
public:
    // Parameters the builder names itself are the prefix and their place among all the
    // parameters, from 1.
    explicit TSearchConditions(QString paramPrefix = QStringLiteral("pflt"));

    // The conditions as lines ("AND c"), and each on its own.
    QString where;
    QStringList conditions;
    QString description;
    // Named parameters (without the colon) with their typed values, in the order bound.
    QList<QPair<QString, QVariant>> params;

    // The parameters with their values as texts, for statements that bind texts only.
    QList<QPair<QString, QString>> textParams() const;

    void condition(const QString &c);
    void describe(const QString &item);
    void describe(const QString &caption, const QString &value);

    // A parameter named by the builder, or by the caller; answers its place in the text.
    QString param(const QVariant &value);
    QString param(const QString &name, const QVariant &value);

    // The column matches the typed text (as a prefix, or anywhere).
    QString like(const QString &column, const QString &text, bool contains,
                 TSearchCase cs = TSearchCase::Upper);
    // The condition alone; nothing for an empty text.
    void match(const QString &column, const QString &text, bool contains, TSearchCase cs);
    // The condition and its description; nothing for an empty text.
    void text(const TSearchTextFilter &f, const QString &column, bool contains,
              TSearchCase cs = TSearchCase::Upper);

    // A key above 0: written as a number after the prefix (e.g. "x.cus_id = "), or bound.
    void keyLiteral(const TSearchKeyFilter &f, const QString &prefix);
    void key(const TSearchKeyFilter &f, const QString &column);
    void key(const QString &column, int key);
    // The column among the ids, each bound; nothing for no id.
    void among(const QString &column, const QList<int> &ids);
    // The checked rows' clause after the column; nothing when none is checked.
    void selection(const TSearchSelectionFilter &f, const QString &column);

    // Dates as literals (a null date is no bound).
    void dateLiterals(const TSearchDateFilter &f, const QString &column);
    // Dates bound, a to date covering its whole day; described unless asked not to.
    void dates(const TSearchDateFilter &f, const QString &column, bool describeIt = true);
    // The same bound as moments from the first day's start to the last day's end.
    void dateTimes(const QString &column, const QDate &from, const QDate &to);

    // Amount bounds compared as whole numbers (halves away from zero); 0 is no bound.
    void amountLiterals(const TSearchAmountFilter &f, const QString &column);
    void amount(const TSearchAmountFilter &f, const QString &expression);
    // Bound, halves to the even neighbour; negatives are bounds, 0 is none.
    void wholeAmounts(const QString &column, double from, double to);

    // A ticked box brings its condition.
    void flag(const TSearchCheckFilter &f, const QString &c);
    // Three states: 1 ticked, 0 unticked, anything else no condition.
    void tristate(int state, const QString &whenTicked, const QString &whenUnticked);
    // A pair of boxes: both (or neither) ticked is no condition.
    void pair(const TSearchCheckFilter &first, const QString &firstCondition,
              const TSearchCheckFilter &second, const QString &secondCondition);

private:
    QString m_prefix;
};

// An SQL condition, true for an invoice that stands: it flags itself neither a storno nor
// written over or corrected, and it is not cancelled, which its row tells by naming its storno
// (inv_st_id) while its flag stays its own; `invoice` is the alias of its row. A list that leaves
// out a storno by its flag leaves out the invoice it cancels by this.
inline QString StandingInvoiceSql(const QString &invoice)
{
    return QStringLiteral("(%1.stornoflag is null and %1.inv_st_id is null)").arg(invoice);
}
// The same for a list that keeps an invoice whose flag is one of its own: `flagCondition` over
// the flag, and the invoice not cancelled.
inline QString UncancelledInvoiceSql(const QString &invoice, const QString &flagCondition)
{
    return QStringLiteral("(%1 and %2.inv_st_id is null)").arg(flagCondition, invoice);
}

} // namespace qiro
