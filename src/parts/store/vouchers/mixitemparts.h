#pragma once
// What the two mixed movement item editors share: their number edits, refusal messages,
// the bar-code scanner set-up and keys, the quick-add key and the item type list.

class QComboBox;
class QKeyEvent;
class QWidget;
class TZCustomNumEdit;
class TZForm;

namespace qiro::parts {

// A number edit with the decimals; three decimals show as ",##0.000".
TZCustomNumEdit *MixNumEdit(QWidget *parent, const char *name, int decimals);
// The refusal's text (by id, with its default) and the focus on the field.
void MixWarn(int textId, const char *text, QWidget *focus);
// The scan prefix and postfix from the system parameters, when bar codes are in use.
void MixSetUpScanner(TZForm *form);
// True for the bar-code suffix key typed into the part field.
bool MixIsBarcodeSuffix(const QKeyEvent *key);
// True for the numeric keypad "+" that saves a new item and opens the next one.
bool MixIsQuickAddKey(const QKeyEvent *key);
// The booking titles of the direction (1 in, 2 out), an empty entry first.
void MixFillItemTypes(QComboBox *box, int direction);

} // namespace qiro::parts
