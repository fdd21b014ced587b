/*
 * Picks a margin percentage and converts prices through it, the percentage being taken off the
 * sale or recommended price. No function here rounds its result or keeps state. ProposedSellPrice
 * hands over to MarginSalePrice and passes on its empty result at 100 percent or more.
 */
#include "parts/core/articleprices.h"

#include "parts/core/stockquery.h"

double ArticleMarginPercent(int ownMarginId, int groupMarginId, const QMap<int, double> &marginValues)
{
    // A group with a stored 0 percent counts as found and ends the search; an id missing from the
    // map falls through to the next choice.
    if (ownMarginId > 0 && marginValues.contains(ownMarginId))
        return marginValues.value(ownMarginId);
    if (groupMarginId > 0 && marginValues.contains(groupMarginId))
        return marginValues.value(groupMarginId);
    return 0;
}

std::optional<double> ProposedSellPrice(double newMaxPrice, double loadedMaxPrice, double marginPercent)
{
    if (newMaxPrice <= loadedMaxPrice || marginPercent <= 0)
        return std::nullopt;
    return MarginSalePrice(newMaxPrice, marginPercent);
}

std::optional<double> MarginSalePrice(double purchasePrice, double marginPercent)
{
    if (marginPercent / 100 >= 1)
        return std::nullopt;
    // A purchase price of 80 at 20 percent gives 80 / 0.8 = 100.
    return purchasePrice / (1 - marginPercent / 100);
}

double SupplierNetPrice(double storedPrice, double marginPercent, double statusMarginPercent, double recommendedPrice)
{
    if (storedPrice != 0)
        return storedPrice;
    if (marginPercent != 0)
        return recommendedPrice * (1 - marginPercent / 100);
    if (statusMarginPercent != 0)
        return recommendedPrice * (1 - statusMarginPercent / 100);
    return storedPrice;
}

double SupplierRushPrice(double storedRushPrice, double rushPercent, double recommendedPrice)
{
    return rushPercent != 0 && storedRushPrice == 0 ? recommendedPrice * (1 - rushPercent / 100) : storedRushPrice;
}

QStringList ChunkIds(const QList<int> &ids, int maxChars)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids)
        texts << QString::number(id);
    return qiro::parts::ChunkIdLists(texts, maxChars);
}
