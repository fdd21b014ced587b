#pragma once
// The columns a user may show in the deal search: 630 constant definitions, the first
// 625 offered in the field dialog, the last five (deal key, state, site code, own and
// factory order number) always present and hidden. The user's choice is a list of built
// captions, mapped back to definitions when the views are rebuilt and when the search
// request names its fields.

#include <QString>
#include <QStringList>

#include <vector>

struct TZColumnDef;

namespace qiro::vhc {

const std::vector<TZColumnDef> &NcarSearchColumns();
inline constexpr int NcarSearchOfferedCount = 625;

// The built captions of the definitions chosen after a reset, in table order.
QStringList NcarSearchDefaultFields();
// The field names of the chosen captions that name an offered definition, in the order
// chosen (the request's fields array); captions that name none are left out.
QStringList NcarSearchFieldNames(const QStringList &chosenCaptions);

} // namespace qiro::vhc
