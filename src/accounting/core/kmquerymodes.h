#pragma once
// The accounting query window's fixed tables and rules, kept apart from the window so
// that they hold without a screen: the opening modes and the built-in definition each
// one loads, the mode a saved definition's kind type belongs to, the kind flags, the
// rights of a kind, the save and delete rules of saved definitions and the result's
// technical columns. Qt Core only.

#include "accounting/core/kmdimensionsql.h"

#include <QString>

namespace kmquery {

// The valid modes are exactly these; any other number behaves as the user-query mode 0.
struct TQueryMode
{
    int mode;
    const char *key;       // the system key of the built-in definition the mode loads
    bool syncPanel;        // the tray modes whose waiting documents can be sent
    const char *syncTypes; // the document types counted and sent
};

// The mode's row; mode 0's row (no key, no sync panel) for an unknown mode.
const TQueryMode &QueryMode(int mode);
// The mode a saved definition of that kind type opens in.
int ModeOfMainType(int mainType);
// The mode of the menu entry Open_KMLekerdezes_<n> (1..14); -1 for another number.
int ModeOfMenuEntry(int entry);

// A kind's flags: the character at the 1-based position is 'Y' (any case).
bool KindFlag(const QString &flags, int position);
// The kind letter of the flags (position 1), blank when none.
QChar KindLetter(const QString &flags);
// The flags of no open kind.
QString BlankKindFlags();

// The post and view rights of a kind type; empty where the kind has none.
struct TKindRights
{
    QString post, view;
};
TKindRights KindRights(int kindType);

// The built-in definitions may be overwritten or deleted only at this site.
inline constexpr const char *kCentralSite = "ZENTHO1";

// A saved definition as the save and load dialogs list it.
struct TSavedQuery
{
    QString id, title, systemKey;
    bool modifiable = true;
};

// What the save dialog does with a typed title.
enum class TSaveVerdict {
    EmptyTitle,    // refused: the title is empty
    NotModifiable, // refused: the definition of that title may not be changed
    BuiltIn,       // refused: a built-in definition outside the central site
    Overwrite,     // asks before replacing the definition of that title
    New,           // a new definition
};
// found: the listed definition with exactly that (trimmed) title, null for none.
TSaveVerdict SaveVerdict(const QString &title, const TSavedQuery *found, const QString &site);
// A definition the load dialog may not delete.
bool DeleteRefused(const TSavedQuery &query, const QString &site);

// The summary commands of a result column by its summary type (' ' none, 'F' plain, 'Y'
// yearly, 'M' monthly, 'D' daily): which are shown and which may be chosen. Date columns
// are summarised by year, month or day, the others plainly.
struct TSummaryCommands
{
    bool showPlain = false, showDates = false;
    bool plain = false, yearly = false, monthly = false, daily = false, remove = false;
};
TSummaryCommands SummaryCommands(QChar summaryType, bool dateColumn);

// The result's technical columns, which the user cannot delete.
bool IsTechnicalColumn(const QString &fieldName);

// The select, from and where texts of a result statement as the server composes them.
struct TResultTexts
{
    QString select, from, where;
};
// The posted-items filter of a kind: after every WHERE of the three texts (in turn) the
// condition that keeps posted, uncorrected items; a "W2HER" (a WHERE the server wants
// left alone) only loses its '2'. Without any WHERE the condition is appended as a where
// clause to the last non-empty text of where, from, select. Kind 'T' gets no condition.
void InsertPostedFilter(TResultTexts &texts, QChar kindLetter);
// The opening-items filter: after the first WHERE of select, else of from, else of where,
// the condition that keeps uncorrected opening items; else appended as above.
void InsertOpeningFilter(TResultTexts &texts);

// The statement that lists a dimension's values in the query tree (columns id, o1, o2):
// the distinct values of the descriptor's filter column in its table. False (and an
// empty text) when either name is not a plain SQL name.
bool ValueLevelSql(const TDimenzioLeiroRec &dim, QString &sql);
// The level below an opened code (empty: the dimension's first level), with the column
// s1 as well (non-zero: the row has codes below it). Codes grouped by prefixes (SN1
// negative) list the distinct prefixes one segment longer than the opened code down to
// |SN5| levels, then the whole codes; every other dimension is one flat level. The codes'
// pattern is never part of the text: it goes as the bound parameter :ppattern (empty when
// the statement takes none). A positive SN1 lists the descriptor's own table (TN, IO,
// ON1, ON2) as a chart of accounts: each level the codes one segment of SN1 characters
// longer than the opened one; the chart itself takes the working year as :pyear.
bool ValueLevelSql(const TDimenzioLeiroRec &dim, const QString &openedCode, QString &sql, QString &pattern);

// One level of the tree: its statement, the statement that counts its rows (column cnt)
// and the codes' pattern both take as :ppattern. Either statement may take :pyear (the
// working year) and :plang_id (the user's language), by their texts.
struct TValueLevel
{
    QString sql, countSql, pattern;
};
// As above. A flat dimension (SN1 0) whose rows show a name (ON2), whose code or name is
// "PARAMS_NAME" (the row's name in the user's language), whose code is "CUS_GUID" (the
// company group's partners by name), whose table is the in/out kinds ("K_BEKI_TIPUS",
// shown by their own texts) or whose ON5 is "GROUP BY ON1" (each code once) lists its
// own table TN; every other flat one the distinct values of its filter column.
bool ValueLevelSql(const TDimenzioLeiroRec &dim, const QString &openedCode, TValueLevel &level);

} // namespace kmquery
