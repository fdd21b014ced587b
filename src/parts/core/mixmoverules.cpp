#include "parts/core/mixmoverules.h"

#include "shell/tempvoucherrecords.h"

#include <cmath>

namespace qiro::parts {

namespace {

// Decimal quantities such as 4.001 are a hair above their value as doubles: the
// tolerance itself still fits.
constexpr double kMixRounding = 1e-9;

} // namespace

bool MixIssueQuantityFits(double quantity, double rowQuantity, double freeStock, bool freeStockCounts)
{
    const double q = std::abs(quantity);
    if (q == 0)
        return false;
    if (q - rowQuantity > MixMoveQuantityTolerance + kMixRounding)
        return false;
    if (freeStockCounts && q - freeStock > MixMoveQuantityTolerance + kMixRounding)
        return false;
    return true;
}

double MixIssueFreeStock(double freeStock, double itemQuantity, bool existingItem)
{
    return existingItem ? freeStock + std::abs(itemQuantity) : freeStock;
}

void MixSetChangePart(TMoveTempItem &item, bool autoChangePart)
{
    item.writeChangePart = autoChangePart;
    item.changeSellprice = autoChangePart ? QStringLiteral("S") : QString();
}

} // namespace qiro::parts
