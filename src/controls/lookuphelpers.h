#pragma once
// Routines the edit and filter windows call on their lookup combos and check combos:
// opening a lookup's list without losing the chosen value, testing whether a choice
// was made, and filling and reading the checked rows. Routines that read checked
// rows move the list data set to each checked row in turn; it stays on the last.

#include <QString>
#include <QStringList>
#include <QVariant>

class TZDBLookupControl;
class TZDBLookupComboBox;
class TZDBCheckComboBox;

// Without a list source: the program error "Error! ListSource not defined for "name"".
// A null key value becomes NullValue, or -1 when that is null too; a closed list data
// set is opened and the key value put back.
void OpenLookupList(TZDBLookupControl *lookup);
// As OpenLookupList without OnKeyValueChanged; a null key with a null NullValue makes
// both 0. The error names the owner window too ("owner.name").
void OpenLookupListQuiet(TZDBLookupControl *lookup);
// Closes and opens the list data set and puts the key value back (NullValue or 0 when
// it was null); OnKeyValueChanged stays attached.
void ReopenLookupList(TZDBLookupControl *lookup);
// A null key value becomes NullValue, or -1 when that is null too.
void InitLookupNullValue(TZDBLookupControl *lookup);
// Null, NullValue, an empty text, or a number equal to 0 or -1.
bool LookupValueIsEmpty(const TZDBLookupControl *lookup);
// Null, NullValue or an empty text: for a list whose keys start at 0 (the vehicle classes),
// where 0 is a key like any other.
bool LookupKeyIsNone(const TZDBLookupControl *lookup);
// The list data set holds a row whose key field equals the key value.
bool LookupKeyExists(TZDBLookupControl *lookup);
// The Delete key (46) clears the checked rows of a check combo or check list box.
void ClearCheckedOnDeleteKey(QObject *checkControl, int keyCode);
// Checks every row of the open list data set.
void SelectAllCheckCombo(TZDBCheckComboBox *combo);
// Checks the rows whose keys stand in text, split at separator (rows checked before
// stay checked); numericKeys converts each trimmed part to an integer, raising
// EConvertError for one that is no integer. Parts without a row are skipped.
void CheckComboSelectKeys(TZDBCheckComboBox *combo, const QString &text, const QString &separator,
                          bool numericKeys);
// The key texts of the checked rows, in the checked list's order.
QStringList CheckComboSelectedKeys(TZDBCheckComboBox *combo);
// One checked row: its key text; none: the empty text; several: a JSON array of the
// key texts.
void LookupSelectionToVariant(TZDBCheckComboBox *combo, QVariant &value);
// Payment mode 2 (bank transfer) needs a bank that exists in the bank lookup's list;
// otherwise "Nincs bank megadva!" is shown, the bank lookup focused and false returned.
bool CheckBankForPayMode(TZDBLookupControl *payMode, TZDBLookupControl *bank);
