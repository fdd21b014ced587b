#pragma once
// The choosers the sale vouchers of the parts counter (delivery note, counter voucher)
// take their lines from: stock rows of the site's sale stores, the buyer's open order
// items and his tender items. Each gives the chosen ids as the source loaders take them.

#include <QString>
#include <QStringList>

class QWidget;

namespace qiro::parts {

// Stock rows of the site's stores of kinds 4, 6 and 7, the default stock first; wholeRows
// says that whole rows were chosen rather than one piece of each.
bool ChooseSaleStockRows(QWidget *owner, int defaultStockId, QStringList &ids, bool &wholeRows);
// The buyer's open order items (types 1, 13, 15): ready to sell (24), or with unreserved
// orders sold also open ones (30) when the button itself was pressed.
struct TSaleOrderChoice
{
    int customerId = 0;
    QString customerText;
    bool pressed = true, otherCustomersOrders = false, statesLocked = false;
};
bool ChooseSaleOrderItems(QWidget *owner, const TSaleOrderChoice &choice, QStringList &ids);
bool ChooseSaleTenderItems(QWidget *owner, int customerId, const QString &customerText, QStringList &ids);
// The same at another site than the session's own.
bool ChooseSaleTenderItems(QWidget *owner, int siteId, int customerId, const QString &customerText, QStringList &ids);

} // namespace qiro::parts
