#pragma once
// Builders of the WHERE and SELECT parts of the SQL text that search and list windows send to
// the server (Oracle dialect), and the descriptions of the active filter shown to the user.
//
// Every value that reaches the SQL text does so as a literal written by EscapeSqlQuotes (in
// apostrophes, each apostrophe doubled); numbers and dates only in the fixed forms below.
// Conditions start with CR LF; select-list and formatted lines end with CR LF.

#include <QString>
#include <QStringList>

class QDate;

// Condition builders: true when something was appended to s.
bool AddStrCondition(QString &s, const QString &value, const QString &column, bool leadingWildcard,
                     bool negate, bool addAnd, bool useLike, bool upper);
bool AddHungStrCondition(QString &s, const QString &value, const QString &column, bool leadingWildcard,
                         bool negate, bool addAnd, bool unused = false);
bool AddSynonymCondition(QString &s, const QString &value, const QString &column, bool leadingWildcard,
                         bool negate, bool addAnd, bool unused = false);
// The number is always written with a "." decimal point, whatever the user's settings.
bool AddNumCondition(QString &s, const QString &column, bool negate, double value, bool addAnd, bool always);
// No date (a null date, or the zero day 1899-12-30 and before) appends nothing.
bool AddDateFromCondition(QString &s, const QString &column, bool addAnd, const QDate &date);
bool AddDateToCondition(QString &s, const QString &column, bool addAnd, const QDate &date);

// Expression formatters. Texts that the result puts between apostrophes are escaped; the
// expression, value and alias arguments are SQL written by the program and go in as they are.
// "to_date(NULL)" for no date.
QString SqlDateLiteral(const QDate &date);
QString SqlDecode4(const QString &expression, const QString &value, const QString &thenText,
                   const QString &elseText);
QString SqlDecode4As(const QString &expression, const QString &value, const QString &thenText,
                     const QString &elseText, const QString &alias);
QString SqlDecode6(const QString &expression, const QString &t1, const QString &t2, const QString &t3,
                   const QString &t4, const QString &t5);
QString SqlDecode8As(const QString &expression, const QString &t1, const QString &t2, const QString &t3,
                     const QString &t4, const QString &t5, const QString &t6, const QString &t7,
                     const QString &alias);
QString SqlDecode10As(const QString &expression, const QString &t1, const QString &t2, const QString &t3,
                      const QString &t4, const QString &t5, const QString &t6, const QString &t7,
                      const QString &t8, const QString &t9, const QString &alias);
// A language number of 0 stands for the active language of the database language store.
QString SqlParamsName(const QString &table, const QString &idExpression, int language = 0);
QString SqlParamsNameAs(const QString &table, const QString &idExpression, const QString &alias,
                        int language = 0);
QString SqlParamsNameListAs(const QString &table, const QString &idListExpression, const QString &alias,
                            const QString &separator, int language = 0);

// Select-list and line builders.
void AddSelectColumn(QString &s, const QString &expression, const QString &alias, bool first);
void AddSelectExpr(QString &s, const QString &expression, bool first);
void AppendCommaLine(QString &s, const QString &item);
void AppendAndLine(QString &s, const QString &condition);
int FindOrderByLine(const QStringList &lines);
// A target line that does not exist is skipped.
void ReplaceLineAfterMatch(QStringList &lines, const QString &match, const QString &newText, int offset);

// Text helpers for search values.
QString EscapeSqlQuotes(const QString &text);
QString WildcardToLike(const QString &pattern);
QString UpperNoAccents(const QString &text);

namespace qiro {

// What the multi-select routines read from a multi-select lookup (`TZDBCheckComboBox`): its key
// and list fields and, for each checked record in the order of its checked list, a field's text.
class CheckedLookup
{
public:
    virtual ~CheckedLookup() = default;
    virtual QString KeyField() const = 0;
    // Field names separated by ';'.
    virtual QString ListField() const = 0;
    virtual int CheckedCount() const = 0;
    // Moves the list data set to the index-th checked record and reads the field's text.
    virtual QString CheckedFieldText(int index, const QString &fieldName) const = 0;
};

} // namespace qiro

// "= key" for one checked record, " IN (k1,k2)" for several, empty for none. Keys made only of
// digits are written bare, every other key as an escaped literal.
QString LookupSelectionInClause(const qiro::CheckedLookup &combo);
// bare: the keys joined by ","; otherwise " in (" the keys as literals ")". Even the bare form
// writes a key that is not all digits as an escaped literal, so no text reaches the SQL raw.
QString LookupSelectionKeyList(const qiro::CheckedLookup &combo, bool bare);

// Filter descriptions.
void AppendFilterDesc(QString &description, const QString &caption, const QString &value);
void AppendCheckBoxDesc(QString &description, const QString &caption, bool checked);
QString LookupSelectionCaption(const qiro::CheckedLookup &combo);
QString DateRangeText(const QDate &from, const QDate &to);
