#pragma once
// The tyre-storage label sheets without widgets: the sheet settings and their presets,
// the label size a sheet leaves, the label records of a stored set (one per measured
// wheel after the positions already used on the sheet) and the band height of each
// label. Millimetres throughout; sizes are rounded to whole millimetres, an exact
// half to the even neighbour.

#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::serviceadmin {

// The sheet as the window edits it; the first-use values of the profile.
struct TLabelSheet
{
    double paperLength = 125, paperWidth = 154;
    double marginLeft = 5, marginTop = 5, marginRight = 9, marginBottom = 5;
    double columns = 2, columnSpace = 5;
    double rows = 5, rowSpace = 4;
};

struct TLabelPreset
{
    QString caption;
    TLabelSheet sheet;
    // The sheet's edits cannot be changed while the preset is chosen.
    bool locked = false;
};

// The presets in the order the window offers them.
const QList<TLabelPreset> &LabelPresets();
// The first preset whose caption begins with the stored name (letter case ignored);
// -1 for none, also for an empty name.
int FindLabelPreset(const QString &storedName);

// To the nearest whole number, an exact half (within rounding of the inputs) to the
// even neighbour: 95.5 gives 96, 96.5 gives 96.
double RoundHalfEven(double value);
// A count of the sheet (columns, rows) rounded, at least 1.
int SheetCount(double value);

struct TLabelSize
{
    double width = 0, height = 0;
};
// What the paper leaves for one label after the margins and the spaces between the
// columns and rows, rounded.
TLabelSize LabelSize(const TLabelSheet &sheet);

// The wheels of a set in print order.
enum TWheel
{
    WheelFL,
    WheelFR,
    WheelRL,
    WheelRR,
    WheelCount
};

// The stored set's row as the labels need it.
struct TTyreLabelSource
{
    QString voucherNo, location, plate, payer, voucherDate;
    QString depths[WheelCount]; // as text; empty when the wheel was not measured
};

// One label; an empty voucher number is a position left blank.
struct TTyreLabel
{
    QString voucherNo, position, location, state, plate, payer, voucherDate, barcode;
    bool Blank() const { return voucherNo.isEmpty(); }
};

// The labels of one print: `blanks` blank positions (rounded, none when negative), then
// one label per wheel with a depth. positionTexts: the texts of FL, FR, RL, RR.
QList<TTyreLabel> TyreLabels(const TTyreLabelSource &source, double blanks, const QStringList &positionTexts);

// The height of the count-th band of a print (from 1) in tenths of a millimetre: the
// label height, and the row space below it unless the label ends a column (count a
// multiple of the rows).
int LabelBandHeight(int count, double rows, double labelHeight, double rowSpace);

} // namespace qiro::serviceadmin
