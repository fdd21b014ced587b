#pragma once
// The colours of a row of the deal search: another site's deal orange; otherwise the
// background by the deal state and, with the gate-release warning, the text by the days
// the vehicle has waited, from the server's day table. Qt Core only.

#include <QList>
#include <QString>

#include <optional>

namespace qiro::vhc {

// A row of the day table: from and to day (0 = no bound) and its colour.
struct TGateReleaseColor
{
    int fromDay = 0, toDay = 0;
    int r = 0, g = 0, b = 0;
};

inline constexpr int MaxGateReleaseColors = 100;

// The row of the table whose range holds the value, or nullptr.
const TGateReleaseColor *FindGateReleaseColor(const QList<TGateReleaseColor> &table, int value);

struct TNcarRowFacts
{
    // Empty optionals stand for columns the view lacks.
    std::optional<QString> siteCode;
    std::optional<int> state; // -1 for null
    bool usedSelected = false, newSelected = false, gateWarning = false;
    std::optional<int> daysSinceStockIncoming; // used vehicles: today - arrival day
    std::optional<int> daysFromGateRelease, freeDays; // new vehicles (null read as 0)
};

struct TNcarRowColours
{
    // As 0xRRGGBB; empty keeps the default.
    std::optional<unsigned> background, text;
};

TNcarRowColours NcarRowColours(const TNcarRowFacts &row, const QString &ownSiteCode,
                               const QList<TGateReleaseColor> &table);

} // namespace qiro::vhc
