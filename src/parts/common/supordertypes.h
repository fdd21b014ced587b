#pragma once
// What the sale and order line editors ask the server about a supplier order type and a
// part on a supplier's price list: the type's add charge, whether the part is on a price
// list, and the part's list price read again for the type.

#include "base/decimal.h"

#include <QString>

class QComboBox;

namespace qiro::parts {

// The supplier order types a brand offers (those of no brand as well) added to a combo, in
// the list's order: the type id as the item's data, the type's own add charge as its data
// of role Qt::UserRole + 1.
void AddSupplierOrderTypes(QComboBox *combo, int brandId);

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
// The part's list price for the buyer, at the raised price when asked, of the given price
// kind (1 the order's list price, 4 the sale price).
Decimal ReadOrderListPrice(int partId, const QString &partNumber, int priceListSupplier, int customerId,
                           bool raisedPrice, int priceType = 1);

} // namespace qiro::parts
