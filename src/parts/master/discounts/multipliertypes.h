#pragma once
// The price-multiplier types, the prices a discount's price shift starts from, as the
// promotional and the contract discount windows offer them: the session's cached list,
// shown by name and kept by the code the discount stores.

class QComboBox;
class QString;

// Fills the box with the types (name shown, code as the item's data); nothing chosen.
void FillPriceMultiplierTypes(QComboBox *combo);
// Chooses the type of the code; an empty code leaves nothing chosen, and a stored code the
// list lacks is added as it is, so that saving the discount keeps it.
void SelectPriceMultiplierType(QComboBox *combo, const QString &code);
// The code of the chosen type; empty when none is chosen.
QString PriceMultiplierTypeOf(const QComboBox *combo);
// The name of the type of the code in the session's list; the code itself when the list
// lacks it or names it not.
QString PriceMultiplierTypeName(const QString &code);
