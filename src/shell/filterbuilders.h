#pragma once
// The filter routines of the global data module: the WHERE conditions, key lists and
// printed captions that search windows build from their lookup combos, check combos,
// text edits and numbers, and the reverse: checking a check combo's rows from a saved
// key list.
//
// Values reach the SQL text only as digits (keys made of digits, integers) or as
// quoted literals with every apostrophe doubled; no key or typed text is spliced raw.
// The controls are seen through small interfaces, so that the routines work on any
// lookup control (and on plain test fakes).

#include "framework/sqlbuilders.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QLabel;

namespace qiro {

// A single-choice lookup combo: whether it is shown and its key value.
class LookupChoice
{
public:
    virtual ~LookupChoice() = default;
    virtual bool IsShown() const = 0;
    // Unassigned or null when nothing is chosen.
    virtual QVariant KeyValue() const = 0;
};

// A multi-choice check combo: its list rows and the checked ones.
class CheckComboAccess : public CheckedLookup
{
public:
    virtual bool IsShown() const { return true; }
    virtual int RowCount() const = 0;
    virtual QString RowFieldText(int row, const QString &fieldName) const = 0;
    // Adds the row to the checked ones (in the order of the calls).
    virtual void CheckRow(int row) = 0;
    virtual void ClearChecked() = 0;
};

} // namespace qiro

// function(column, value) is not null for the key id, else for the combo's key, else for
// the control's checked rows joined by " or " in one pair of parentheses; empty when
// nothing is chosen.
void BuildLookupFunctionFilter(const QString &function, QString &condition, const QString &column,
                               const qiro::LookupChoice *combo, const qiro::CheckComboAccess *control,
                               int keyId);
void BuildArtGroupBrandFilter(QString &condition, const QString &column, const qiro::LookupChoice *combo,
                              const qiro::CheckComboAccess *control, int keyId);
void BuildStockBrandFilter(QString &condition, const QString &column, const qiro::LookupChoice *combo,
                           const qiro::CheckComboAccess *control, int keyId);
void BuildPrefixIdBrandFilter(QString &condition, const QString &column, const qiro::LookupChoice *combo,
                              const qiro::CheckComboAccess *control, int keyId);
void BuildPrefixBrandFilter(QString &condition, const QString &column, const qiro::LookupChoice *combo,
                            const qiro::CheckComboAccess *control, int keyId);
void BuildPrefixSiteFilter(QString &condition, const QString &column, const qiro::LookupChoice *combo,
                           const qiro::CheckComboAccess *control, int keyId);

// prefix + column = key, <> key, in(...) or not in(...) for the checked rows.
void AppendCheckComboFilter(const qiro::CheckComboAccess &box, const QString &prefix, const QString &column,
                            QString &sql, bool negate, bool quote);
void GetCheckComboKeyList(const qiro::CheckComboAccess &box, bool quote, QString &list);
// Checks the rows whose keys are in the comma list; unknown keys are skipped. Without
// byText a part that is not an integer raises EConvertError.
void CheckComboSetKeys(qiro::CheckComboAccess &box, const QString &list, bool byText);
void CheckComboCheckAll(qiro::CheckComboAccess &box);
bool IsCheckComboKeyChecked(const qiro::CheckComboAccess &box, const QString &key);
// The label's caption (without accelerator ampersands) and ": ", then each checked
// row's text followed by ",", the last one by ";".
void AppendCheckComboCaption(QString &text, const QLabel *label, const qiro::CheckComboAccess &box);
// A case- and accent-insensitive LIKE on the trimmed value.
void AppendLikeFilter(QString &sql, const QString &prefix, const QString &value, const QString &column,
                      bool leadingWildcard);
void AppendIntFilter(QString &sql, int value, const QString &prefix, const QString &column);
int IndexOfPrefix(const QStringList &items, const QString &prefix);
// Marks every row of the lookup's list as checked (rows checked before stay so).
void SelectAllLookupRows(qiro::CheckComboAccess *lookup);
