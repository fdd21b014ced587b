#pragma once
// The fields a user may list in the negotiation search: 136 constant column definitions
// (0 to 131 offered, 132 to 135 always present and hidden), each with the select
// expression the search adds for it. The user's choice is a list of built captions (the
// group's caption, " - " and the field's own), mapped back to definitions when the views
// are rebuilt and when the statement is built, so a saved choice works in any language.

#include <QString>
#include <QStringList>

#include <vector>

struct TZColumnDef;

namespace qiro::vhcneg {

const std::vector<TZColumnDef> &NegSearchColumns();
inline constexpr int NegSearchOfferedCount = 132;
// The built captions of the default choice, in its order.
QStringList NegSearchDefaultFields();
// The built captions of the offered definitions, in table order.
QStringList NegSearchOfferedFields();
// The select list of the chosen captions, a line per field that has an expression of its
// own (the head's columns and the counties have none), in the order chosen.
QString NegSearchSelectList(const QStringList &chosenCaptions);
// Whether a requested-vehicle field is among the chosen ones.
bool NegSearchVehicleFieldChosen(const QStringList &chosenCaptions);

} // namespace qiro::vhcneg
