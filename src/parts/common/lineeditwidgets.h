#pragma once
// Pieces the parts line editors (the buyer order item, the sale line) share: their
// number edits and the refusal that names the fault and puts the focus on its field.

#include "base/decimal.h"

class QLineEdit;
class QWidget;
class TZCustomNumEdit;
class TZComboEdit;
class TZDBLookupComboBox;
struct TItemFormContext;

namespace qiro::parts {

// A signed number edit of the decimals; read-only ones take no focus.
TZCustomNumEdit *LineNumEdit(QWidget *parent, const char *name, int decimals, bool readOnly = false);
// An amount edit of the line: two decimals shown as every amount reads ("31 737,30"), and
// wide enough for the largest amount it takes.
TZCustomNumEdit *LineAmountEdit(QWidget *parent, const char *name, bool readOnly = false);
// The unit chooser over the article units (named dbc_unit).
TZDBLookupComboBox *LineUnitCombo(QWidget *parent);
// The unit newly chosen in the unit chooser: its id; 0 while the editor loads, and for no
// unit or the item's own.
int ChangedLineUnit(bool loading, const TZDBLookupComboBox *unit, int itemUnit);
// The part chooser's context of a priced line: its part field, list price, discount, VAT
// rate and unit.
void PricedLineContext(TItemFormContext &ctx, TZComboEdit *part, TZCustomNumEdit *listPrice,
                       TZCustomNumEdit *discount, TZCustomNumEdit *taxRate, TZDBLookupComboBox *unit);
// The hand discount's name in the discount field (cleared when the discount is not by
// hand); the line's discount id comes back: the hand discount's, else 0.
int ShowHandDiscount(QLineEdit *discountName, bool hand);
// A number edit's value as an exact decimal, and a decimal put into one.
qiro::Decimal LineNum(TZCustomNumEdit *edit);
void SetLineNum(TZCustomNumEdit *edit, const qiro::Decimal &value);
// Shows the text of the id (the default when the language has none) and focuses the field.
void RefuseLine(int textId, const char *defaultText, QWidget *focus);
// The project chooser (mode 1) from the guid the edit holds; a choice fills the guid and the name.
void ChooseLineProject(QWidget *owner, QLineEdit *guidEdit, QLineEdit *nameEdit);

} // namespace qiro::parts
