#pragma once
// The columns a user may show in the used-vehicle search: 213 constant definitions
// (0 to 210 offered, 211 and 212 always present and hidden), each with the select
// expression the search adds for it. The user's choice is a list of built captions;
// the captions are mapped back to definitions when the views are rebuilt and when the
// statement is built.

#include <QString>
#include <QStringList>

#include <vector>

struct TZColumnDef;

namespace qiro::vehiclesales {

const std::vector<TZColumnDef> &UcarSearchColumns();
// The select expression of definition `index`; empty for a field of the statement's
// fixed head columns. Expressions that need the user's language use the bound value
// ":plang".
QString UcarSearchColumnExpression(int index);
inline constexpr int UcarSearchOfferedCount = 211;

// The built captions of the definitions listed after a reset, in table order.
QStringList UcarSearchDefaultFields();
// The built captions of the offered definitions, in table order.
QStringList UcarSearchOfferedFields();
// One select item ("expression AS field") per chosen caption that names an offered
// definition with an expression of its own, in the order chosen.
QStringList UcarSearchSelectItems(const QStringList &chosenCaptions);

} // namespace qiro::vehiclesales
