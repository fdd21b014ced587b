/*
 * Picks a deal row's background from its site and state, and its text colour from a table of day
 * ranges. Colours are packed as 0xRRGGBB, and whatever is not set keeps the default.
 */
#include "vehiclesales/core/ncarrowcolours.h"

namespace qiro::vhc {

namespace {

unsigned ncRgb(int r, int g, int b)
{
    return (unsigned(r) << 16) | (unsigned(g) << 8) | unsigned(b);
}

} // namespace

// The first matching row wins, so overlapping ranges are settled by table order. With 1 to 30 and
// 31 to 0, the value 45 finds the second. The pointer leads into the table and lives no longer
// than it does.
const TGateReleaseColor *FindGateReleaseColor(const QList<TGateReleaseColor> &table, int value)
{
    for (const TGateReleaseColor &c : table)
        if ((c.fromDay == 0 || value >= c.fromDay) && (c.toDay == 0 || value <= c.toDay))
            return &c;
    return nullptr;
}

TNcarRowColours NcarRowColours(const TNcarRowFacts &row, const QString &ownSiteCode,
                               const QList<TGateReleaseColor> &table)
{
    TNcarRowColours out;
    // Another site's row returns at once, so neither its state nor its waiting days count.
    if (row.siteCode && *row.siteCode != ownSiteCode) {
        out.background = ncRgb(248, 188, 7);
        return out;
    }
    if (!row.state)
        return out;
    const int state = *row.state;
    const auto textFrom = [&](int value) {
        if (const TGateReleaseColor *c = FindGateReleaseColor(table, value))
            out.text = ncRgb(c->r, c->g, c->b);
    };
    if (row.gateWarning && row.usedSelected && row.daysSinceStockIncoming && state < 4 &&
        *row.daysSinceStockIncoming != 0)
        textFrom(*row.daysSinceStockIncoming);
    // The days since release only switch this on; the free days choose the colour. Coming second,
    // it overrides the used-vehicle colour if both apply.
    if (row.gateWarning && row.newSelected && row.daysFromGateRelease && row.freeDays && state >= 0 && state <= 3 &&
        *row.daysFromGateRelease != 0)
        textFrom(*row.freeDays);
    if (state == 3 || state == 4 || state == 5)
        out.background = ncRgb(179, 255, 179);
    else if (state == 2)
        out.background = ncRgb(100, 200, 100);
    else if (state == 1)
        out.background = ncRgb(179, 179, 255);
    else if (state == 6)
        out.background = ncRgb(255, 179, 179);
    return out;
}

} // namespace qiro::vhc
