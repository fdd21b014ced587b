#pragma once
// Pieces the parts line editors (the buyer order item, the sale line) share: their
// number edits and the refusal that names the fault and puts the focus on its field.

class QLineEdit;
class QWidget;
class TZCustomNumEdit;
class TZDBLookupComboBox;

namespace qiro::parts {

// A signed number edit of the decimals; read-only ones take no focus.
TZCustomNumEdit *LineNumEdit(QWidget *parent, const char *name, int decimals, bool readOnly = false);
// The unit chooser over the article units (named dbc_unit).
TZDBLookupComboBox *LineUnitCombo(QWidget *parent);
// Shows the text of the id (the default when the language has none) and focuses the field.
void RefuseLine(int textId, const char *defaultText, QWidget *focus);
// The project chooser (mode 1) from the guid the edit holds; a choice fills the guid and the name.
void ChooseLineProject(QWidget *owner, QLineEdit *guidEdit, QLineEdit *nameEdit);

} // namespace qiro::parts
