#include "parts/core/bandproposal.h"

namespace qiro::parts {

namespace {

constexpr double kMarginStep = 0.01;

} // namespace

TBandProposal ProposeNewBand(TBandKind kind, const QList<TValueBand> &rows, int current)
{
    TBandProposal p;
    if (rows.isEmpty() || current < 0 || current >= rows.size()) {
        p.from = 0;
        p.to = kind == TBandKind::Margin ? 100 : 1;
        return p;
    }
    const bool last = current == rows.size() - 1;
    if (kind == TBandKind::Margin) {
        p.from = rows[current].high + kMarginStep;
        p.to = last ? 100 : rows[current + 1].low - kMarginStep;
        p.lowerBound = p.from;
        p.upperBound = p.to;
    } else {
        p.from = rows[current].high;
        p.to = p.from + 1;
        p.lowerBound = p.from;
        p.upperBound = last ? 100 : rows[current + 1].low;
    }
    return p;
}

TBandProposal BoundsForChange(TBandKind kind, const TValueBand &band, std::optional<double> belowEnd,
                              std::optional<double> aboveStart)
{
    TBandProposal p;
    p.from = band.low;
    p.to = band.high;
    // The step keeps a margin band off its neighbour; without a neighbour the band may
    // reach the end of the scale (a band from 0 stays from 0 when it is changed).
    const double step = kind == TBandKind::Margin ? kMarginStep : 0;
    p.lowerBound = belowEnd ? *belowEnd + step : 0;
    p.upperBound = aboveStart ? *aboveStart - step : 100;
    return p;
}

} // namespace qiro::parts
