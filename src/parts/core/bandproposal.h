#pragma once
// Where a new or changed band of a banded code table may lie: margin bands for
// discounts (percent, 0 to 100, neighbours 0.01 apart) and vehicle age bands (whole
// years, neighbours sharing their boundary). The rows are the list's, in its order;
// bounds keep a band inside the gap its neighbours leave.

#include <QList>

#include <optional>

namespace qiro::parts {

struct TValueBand
{
    double low = 0;
    double high = 0;
};

struct TBandProposal
{
    double from = 0;
    double to = 0;
    double lowerBound = 0;
    double upperBound = 100;
};

enum class TBandKind
{
    Margin, // neighbours 0.01 apart
    Age     // neighbours share the boundary
};

// A new band in the gap after the current row (current < 0 or no rows: an empty list).
TBandProposal ProposeNewBand(TBandKind kind, const QList<TValueBand> &rows, int current);
// The bounds of a changed band: from its lower neighbour's end (the highest upper end
// wholly below it) to its upper neighbour's start (the lowest lower end wholly above
// it); 0 and 100 where it has no neighbour.
TBandProposal BoundsForChange(TBandKind kind, const TValueBand &band, std::optional<double> belowEnd,
                              std::optional<double> aboveStart);

} // namespace qiro::parts
