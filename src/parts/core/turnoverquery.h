#pragma once
// The turnover speed query without its window: the filters in, the SQL text of the
// itemised (one row per article) or the summary form and its named parameters out, and
// the filter summary printed under the report's title. Every typed value travels as a
// named parameter; the turnover figures are computed by the query (empty for an empty or
// zero divisor, rounded to 3 decimals).

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::parts {

struct TTurnoverCriteria
{
    bool itemised = true;
    // An article chosen through the chooser; the other article filters then do not count.
    int artId = 0;
    QString artNumber, artName;
    int artGroupId = 0;
    int statcodeTypeId = 0;
    // Code beginnings, one per memo line (empty lines do not count).
    QStringList codes;
    bool permanent = false, notPermanent = false;
    // 0: every site.
    int siteId = 0;
    QDate from, to;
    int languageId = 1;
};

struct TTurnoverQuery
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The LIKE pattern of a typed article number: "%" is appended unless the pattern already
// ends with its first "%" after the first character.
QString TurnoverNumberPattern(const QString &typed);

TTurnoverQuery BuildTurnoverQuery(const TTurnoverCriteria &criteria);

// One labelled value of the filter summary.
struct TTurnoverSummaryPart
{
    QString label, value;
};

struct TTurnoverSummaryInput
{
    TTurnoverSummaryPart number, name, group;
    // With codes: the type's label and name, then the code lines.
    QString codeTypeLabel, codeTypeName;
    QStringList codes;
    // The captions of the checked permanent boxes.
    QStringList checkedBoxes;
    TTurnoverSummaryPart from, to;
};

// "label: value; " for each non-empty value (a label's first "&" removed), the codes, the
// checked boxes and the two dates.
QString TurnoverFilterSummary(const TTurnoverSummaryInput &input);

} // namespace qiro::parts
