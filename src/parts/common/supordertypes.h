#pragma once
// What the sale and order line editors ask the server about a supplier order type and a
// part on a supplier's price list: the type's add charge, whether the part is on a price
// list, and the part's list price read again for the type.

#include "base/decimal.h"

#include <QString>

namespace qiro::parts {

// The add charge of a supplier order type and whether it raises a price-list part's price.
struct TSupplierOrderTypeCharge
{
    Decimal addCharge;
    bool raisesListPrice = false;
};
TSupplierOrderTypeCharge SupplierOrderTypeCharge(int type);
// A price raised by an add charge in percent.
Decimal WithAddCharge(const Decimal &price, const Decimal &addCharge);
// Whether the part (or the number of a part not yet an article) is on a supplier's price list.
bool IsArticleOnPriceList(int partId, const QString &partNumber);
// The part's list price for the buyer, at the raised price when asked.
Decimal ReadOrderListPrice(int partId, const QString &partNumber, int priceListSupplier, int customerId,
                           bool raisedPrice);

} // namespace qiro::parts
