#pragma once
// The WHERE-text builders of the CRM search panels. A value the user typed never
// reaches the SQL text: it is bound as a named parameter, made unique within the
// statement. Id lists (checked lookup rows, saved criteria) reach the text only as
// integers; anything else in such a list refuses the list.

#include "base/fieldtype.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class QDateTime;

namespace qiro {
class Params;
class CheckedLookup;
} // namespace qiro

// The match kinds of a text condition, in the order the search panels offer them.
enum TCrmMatchKind
{
    cmkStartsWith = 0,
    cmkEquals = 1,
    cmkContains = 2,
    cmkDiffers = 3,
    cmkNotContains = 4,
    cmkEndsWith = 5
};

// " and " when the text holds a condition already, "where " when it is empty.
QString SqlWhereConnector(const QString &where);
// Creates a parameter named base followed by the first number that no parameter of the
// statement has yet, and returns its name.
QString AddUniqueParam(qiro::Params &params, const QString &base, TFieldType type, const QVariant &value);

// column <op> hungstr(:p) with the kind's wildcards around the server's result.
void AddNameCondition(QString &where, qiro::Params &params, const QString &value, const QString &column, int kind);
// With upperCase the bound value is upper-cased and the column compared through
// nls_upper with the session's linguistic sort (a sort name that is not a plain
// identifier is left out).
void AddTextCondition(QString &where, qiro::Params &params, const QString &value, const QString &column, int kind,
                      bool upperCase, const QString &nlsSort = QString());
void AddNullCondition(QString &where, bool notNull, const QString &column);
// A null or zero-day bound adds nothing; the parameters are pfromdate and ptodate.
void AddDateRangeCondition(qiro::Params &params, QString &where, const QString &column, const QDateTime &from,
                           const QDateTime &to);
// prefix column = k / <> k, or in(k1,k2) / not in(...) for the checked rows' integer keys.
// A key that is not an integer is left out (logged); when none is left the condition
// matches nothing, so a damaged list never widens a search.
void AddSelectedKeysCondition(const qiro::CheckedLookup &lookup, const QString &prefix, const QString &column,
                              bool negate, QString &where);

// A list of ids as "1,2,3" or "'1','2'" (blanks and single quotes around items are
// dropped; empty items are skipped). Nothing when an item is not an integer.
std::optional<QList<qint64>> ParseIdList(const QString &text);
QString JoinIdList(const QList<qint64> &ids);
