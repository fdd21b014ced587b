#pragma once
// Where the deal card takes the value of a change position and which of its controls mark
// it: one row per position the card writes from a single control, by the controls' names.
// The card connects every listed control once and the save reads the same rows. Qt Core only.

#include <QList>

namespace qiro::vhc {

struct TNcarPositionSource
{
    int position;
    // The control whose value the save writes.
    const char *control;
    // The controls whose change marks the position.
    QList<const char *> markedBy;
};

const QList<TNcarPositionSource> &NcarPositionSources();
// The row of the position, or nullptr.
const TNcarPositionSource *FindNcarPositionSource(int position);

} // namespace qiro::vhc
