#pragma once
// The catalogue of the partner search's result columns: 181 definitions in a fixed
// order (a saved field choice stores positions in the list of offered columns, so the
// order is part of the stored format), the rights rule of each position, and the
// default field choice.

#include "framework/columndefs.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace qiro::partners {

inline constexpr int CustomerSearchColumnCount = 181;

// The catalogue, numbered 0 to 180.
const std::vector<TZColumnDef> &CustomerSearchColumnDefs();
// The rights letter of a position ('-' none), and the rights any one of which allows it.
char SearchColumnRightsLetter(int position);
QStringList SearchColumnRights(char letter);
// Whether the user may see the column at the position; `hasRight` tells a right silently.
bool IsSearchColumnAllowed(int position, const std::function<bool(const QString &)> &hasRight);
// The built captions of the default choice, in catalogue order.
QStringList DefaultSearchFieldChoice();
// The built captions of every offered (non-technical) column, in catalogue order.
QStringList OfferedSearchFieldCaptions();

} // namespace qiro::partners
