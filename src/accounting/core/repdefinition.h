#pragma once
// The user-defined report's definition as the client reads it, and the pure halves of
// its computation: label and item kinds, the variable keys, the chart membership code,
// the dimension status, an item's constant operation and limits, the number formats by
// round type, the variables' values and the statement of one BOX item. Every value an
// item or a run brings reaches the statement as a bound parameter; only the stored
// vehicle filter fragment is appended as it stands. Qt Core only.

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// Label kinds (label_type).
namespace RepLabelKind {
inline constexpr char16_t Text = u'C';
inline constexpr char16_t Computed = u'N';
inline constexpr char16_t Variable = u'V';
inline constexpr char16_t CycleBegin = u'B';
inline constexpr char16_t CycleBeginWithTotal = u'S';
inline constexpr char16_t CycleEnd = u'E';
inline constexpr char16_t Picture = u'P';
} // namespace RepLabelKind

// One variable of a variable label: the caption's text id and the stored key.
struct TRepVariableKey
{
    int textId;
    const char *key; // UTF-8
};
// The 28 variables in the order the label dialog offers them.
const QList<TRepVariableKey> &RepVariableKeys();

// The chart membership of a computed label's excel_id: in the pie chart, and the bar
// chart's number 1 to 15 (0 for none). Shorter than two characters: in neither.
bool RepExcelInPie(const QString &excelId);
int RepExcelBarChart(const QString &excelId);

// The dimension status padded with 'N' to 40 characters; the character of dimension n
// (counting from 1) tells whether the item filters on it ('I').
QString RepPadDimensionStatus(const QString &status);

// An item's constant operation: none for a constant of 0; '*', '+', '-', '/' as they
// read, any other character adds.
double RepApplyConstant(double value, QChar op, double constant);
// 'X' turns a value above 0 into 0, 'N' one below 0; abs 'Y' takes the absolute value.
double RepApplyLimits(double value, QChar maxmin, QChar abs);

// A computed value as the round type shows it (5 and 6 in thousands), with the
// program's thousand and decimal separators.
QString RepFormatByRoundType(double value, int roundType);

// What a variable's value is taken from.
struct TRepVariableContext
{
    QDate from, to, priorFrom, priorTo;
    QDateTime now;
    QString companyName, companyTaxNumber, companyPostcode, companyCity, companyPhone, companyStreet,
        companyStatNumber;
    QString siteName; // empty when no site is chosen
    QString filterDescription;
    int pageNumber = 1;
};
// The value of a variable key (any letter case); text 9200328 for an unknown key, "?"
// for an empty value.
QString RepEvalVariable(const QString &key, const TRepVariableContext &context);

// One dimension of the computation's dimension table: key kind ('C', 'N', 'D'), the
// turnover column it filters on ("table.column") and its number.
struct TRepDimension
{
    QChar kind;
    QString column;
    int dimId = 0;
};

// One BOX item with its label's and its series' fields, as the item query reads them.
struct TRepItem
{
    QString id, labelId, gyujtoId;
    QChar kind; // adat_tipus
    QString adatId;
    QString seriesType;
    QString muvelet;
    double konstans = 0;
    QString boxmuvelet, boxMaxmin, boxAbs;
    QString tetelFilter, dimenzioStatus, carFilter;
    QString lastYear;
    QString mainMaxmin, mainAbs, mainMuvelet, mainKonstans;
    QStringList dims; // dim1 .. dim36 (index 0 is dim1)

    QString Dim(int dimId) const;
};

// The run values a statement reads.
struct TRepRunValues
{
    QDate from, to, priorFrom, priorTo;
    QDate subFrom, subTo; // the repetition's bucket where a filter text holds "DATUM"
    QString site;
    QString statusCondition = QStringLiteral(" = 'K' ");
};

struct TRepStatement
{
    QString sql; // empty: the item has no value
    QList<QPair<QString, QVariant>> binds;
};

// The statement of one item: in sum mode one column "osszeg", otherwise one row per
// turnover item (with the three literal columns first when listColumns). prefix keeps
// the parameter names of statements joined by UNION ALL apart. A dimension column that
// is no plain SQL name gives no statement.
TRepStatement RepItemStatement(const TRepItem &item, const TRepRunValues &run, const QList<TRepDimension> &dims,
                               bool sumMode, const QString &filterText, const QString &prefix = QString(),
                               bool listColumns = false);

// The value of a cycle repetition's collector item: the entry of the list (label id,
// ";", value) whose label id is exactly the collected one; 0 when there is none.
double RepCollectorValue(const QStringList &collectors, const QString &labelId);

// One bucket of a date cycle: its sort key, its caption, and the dates it covers.
struct TRepDateBucket
{
    QString shortcol, name1;
    QDate start, end;
};
// The buckets of the period by the breakdown code (1 day, 2 ISO week, 3 month, 4 quarter,
// 5 ISO year; 11 to 15 the same cumulated from the start of the bucket's year). captions
// holds the translated texts 30 to 36 of the period names (index 0 is text 30).
QList<TRepDateBucket> RepDateBuckets(const QDate &from, const QDate &to, int breakdown, const QStringList &captions);

// One open cycle's value: the key kind, the turnover column, the value and its technical
// mark ("ELSE" the values no other repetition takes, "SUM" the total).
struct TRepCycleLevel
{
    QChar kind;
    QString column, value, tech;
    QStringList validValues;
};
// The condition of a repetition from the open cycles, outermost first; values as SQL
// literals of their kind. A date level is " DATUM", which the item statement replaces
// by the bucket's dates. Null when a column is no plain name.
QString RepCycleCondition(const QList<TRepCycleLevel> &levels, bool *ok = nullptr);
// A text as an SQL string literal.
QString RepSqlLiteral(const QString &text);

// The run parameters' filter text: "id:keys;" per dimension, text keys quoted.
struct TRepFilterEntry
{
    int dimensionId = 0;
    QChar kind;
    QStringList keys;
};
QString RepFilterText(const QList<TRepFilterEntry> &entries);
// The keys the filter text holds for a dimension; false when it has no entry for it.
bool RepFilterKeys(const QString &filterText, int dimensionId, QStringList &keys);
// 1 to 5 by the option (3 when none), plus 10 cumulated; 0 without a date dimension.
int RepBreakdownCode(int option, bool cumulative, bool hasDateDimension);

// The AIM files' lines, without their CR LF: the names file's header and one line per
// BOX (running number within its row), the values file's header, one value line per BOX
// and its last line. Fields are padded, never cut.
QString RepAimNamesHeader();
QString RepAimNameLine(const QString &boxId, const QString &rowText, int runningNumber);
QString RepAimValuesHeader(const QString &aimCode, const QDate &periodEnd, QChar decimalSeparator);
QString RepAimValueLine(const QString &boxId, const QString &wholeValue);
QString RepAimValuesTrailer(const QString &aimCode, const QDate &periodEnd);

// A line of an XML template with every "#NAME#" replaced by the value lookup gives for
// NAME (nothing for an unknown name).
QString RepFillTemplateLine(const QString &line, const std::function<QString(const QString &)> &lookup);
// The proposed name of a filled template: its base name, "_", the period end's year, "_"
// and the time as yyyyMMdd_hhmmss, ".xml".
QString RepFilledTemplateName(const QString &templatePath, const QDate &periodEnd, const QDateTime &now);
