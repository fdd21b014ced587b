#include "serviceadmin/core/tyrelabels.h"

#include <algorithm>
#include <cmath>

namespace qiro::serviceadmin {

const QList<TLabelPreset> &LabelPresets()
{
    // The A4 and A5 presets carry the manual values and only lock them; the last one
    // is 155 mm long although its caption says 153, as the sheets are cut.
    static const TLabelSheet a4{297, 210, 9, 9, 5, 5, 2, 5, 5, 4};
    static const QList<TLabelPreset> presets{
        {QStringLiteral("Manual settings"), a4, false},
        {QStringLiteral("Format A4 - 70x37mm, 24 pcs"), a4, true},
        {QStringLiteral("Format A4 - 105x42.3mm, 14 pcs"), a4, true},
        {QStringLiteral("Format A5 - 56x26mm, 10 pcs"), a4, true},
        {QStringLiteral("Format 125x153mm - 56x26mm, 10 pcs"), TLabelSheet{155, 125, 9, 9, 5, 5, 2, 5, 5, 4}, false},
    };
    return presets;
}

int FindLabelPreset(const QString &storedName)
{
    if (storedName.isEmpty())
        return -1;
    const QList<TLabelPreset> &presets = LabelPresets();
    for (int i = 0; i < presets.size(); ++i)
        if (presets.at(i).caption.startsWith(storedName, Qt::CaseInsensitive))
            return i;
    return -1;
}

double RoundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    // Inputs with decimals (9.5 mm margins) reach a half only within rounding.
    if (std::abs(fraction - 0.5) < 1e-9)
        return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
    return std::round(value);
}

int SheetCount(double value)
{
    return std::max(1, int(RoundHalfEven(value)));
}

TLabelSize LabelSize(const TLabelSheet &s)
{
    // The counts are at least 1, so a sheet read from a damaged profile cannot divide by 0.
    const int columns = SheetCount(s.columns), rows = SheetCount(s.rows);
    return {RoundHalfEven((s.paperWidth - s.marginLeft - s.marginRight - (columns - 1) * s.columnSpace) / columns),
            RoundHalfEven((s.paperLength - s.marginTop - s.marginBottom - (rows - 1) * s.rowSpace) / rows)};
}

QList<TTyreLabel> TyreLabels(const TTyreLabelSource &source, double blanks, const QStringList &positionTexts)
{
    QList<TTyreLabel> labels;
    const int blankCount = std::max(0, int(RoundHalfEven(blanks)));
    for (int i = 0; i < blankCount; ++i)
        labels.append(TTyreLabel());
    for (int wheel = WheelFL; wheel < WheelCount; ++wheel) {
        if (source.depths[wheel].isEmpty())
            continue;
        TTyreLabel l;
        l.voucherNo = source.voucherNo;
        l.position = QStringLiteral("Position : ") + positionTexts.value(wheel);
        l.location = source.location;
        l.state = QStringLiteral("Stav : ") + source.depths[wheel];
        l.plate = source.plate;
        l.payer = source.payer;
        l.voucherDate = source.voucherDate;
        // The start and stop signs of Code 39.
        l.barcode = u'*' + source.plate + u'*';
        labels.append(l);
    }
    return labels;
}

int LabelBandHeight(int count, double rows, double labelHeight, double rowSpace)
{
    const bool endsColumn = count % SheetCount(rows) == 0;
    return int(RoundHalfEven(labelHeight * 10 + (endsColumn ? 0 : rowSpace * 10)));
}

} // namespace qiro::serviceadmin
