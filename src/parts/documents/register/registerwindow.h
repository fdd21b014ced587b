#pragma once
// What the store registers' search windows (the miscellaneous movements, the delivery
// notes) build alike: the choice of the movement types they search. Their rows are a
// query of NewRegisterRows (parts/common/tempvoucherhead.h).

#include <QList>

#include <optional>

class QComboBox;
class QWidget;

namespace qiro::parts {

// The movement types of the ids given, each under its name in the session's language,
// after an empty choice (id 0). permittedTo: only those that user may see (none: all);
// byName: ordered by the name, else by the id.
QComboBox *NewMoveTypeChoice(QWidget *parent, const char *name, const QList<int> &types,
                             std::optional<int> permittedTo, bool byName);

} // namespace qiro::parts
