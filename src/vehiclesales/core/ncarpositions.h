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

// How a control's value becomes a parameter of the vehicle update.
enum class TNcarVehicleValueKind
{
    BlankText, // the text, an empty one sent as one blank so the stored value is cleared
    Text,      // the text
    Date,      // the day, null for no date
    Number,    // a decimal number
    Key,       // an integer key, null for none
    Integer,   // the number rounded to an integer
    YearMonth, // "year.month" of the date, the year alone with the only-year box ticked
    Month      // "year.month" of the date, never the year alone
};

// The vehicle's own data the card writes through the vehicle update, one control each.
struct TNcarVehicleSource
{
    int position;
    const char *control;
    QList<const char *> markedBy;
    TNcarVehicleValueKind kind;
};
const QList<TNcarVehicleSource> &NcarVehicleSources();
const TNcarVehicleSource *FindNcarVehicleSource(int position);
// The row of the position, or nullptr.
const TNcarPositionSource *FindNcarPositionSource(int position);

} // namespace qiro::vhc
